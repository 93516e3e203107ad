#include "render/ScreenEffectLayer.h"

#include <new>

#include "render/DangerScreenEffect.h"
#include "shell/Resolution.h"

CScreenEffectLayer* CScreenEffectLayer::m_pInstance = nullptr;

CScreenEffectLayer* CScreenEffectLayer::create() {
    auto* layer = new (std::nothrow) CScreenEffectLayer();
    if (!layer) {
        m_pInstance = nullptr;
        return nullptr;
    }
    m_pInstance = layer;
    if (!layer->init()) {
        m_pInstance = nullptr;
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CScreenEffectLayer::~CScreenEffectLayer() {
    CDangerScreenEffect::ClearInstance();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CScreenEffectLayer::init() {
    if (!CBaseControl::init()) return false;
    // Before the HUD resolution is worked out its scale rate is 0, which would shrink every effect to
    // nothing: the layer keeps its own scale until then.
    const double scale = g_hudResolution.GetScaleRate();
    if (scale > 0) setScale(static_cast<float>(scale));
    setPosition(static_cast<float>(g_hudResolution.GetPosWidth()), static_cast<float>(g_hudResolution.GetPosHeight()));
    setAnchorPoint(plat::core::Vec2(0, 0));
    if (CDangerScreenEffect* danger = CDangerScreenEffect::create()) addChild(danger);
    return true;
}
