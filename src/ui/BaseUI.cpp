/*
 * Supplies the start state and default touch answers of UI layers, plus a helper that adds an
 * image child. init must run before touches are tracked, since it clears the flag that
 * onTouchMoved sets. Derived classes build on these defaults.
 */
#include "ui/BaseUI.h"

#include <new>

#include "platform/scene/sprite.h"
#include "ui/TextureManager.h"

RTTI_IMPLEMENT(CBaseUI, CRTTI, &CBaseUI::CreateObject, nullptr)

CRTTI* CBaseUI::CreateObject() {
    return new (std::nothrow) CBaseUI;
}

CBaseUI::CBaseUI() = default;
CBaseUI::~CBaseUI() = default;

bool CBaseUI::init() {
    const bool ok = plat::scene::Layer::init();
    setAnchorPoint(plat::core::Vec2(0, 0));
    m_bTouchMoved = false;
    return ok;
}

void CBaseUI::draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, bool flags) {
    // The qualified call runs the engine layer's own draw, with the bool turned into 1 or 0.
    plat::scene::Layer::draw(renderer, transform, flags ? 1u : 0u);
}

bool CBaseUI::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event*) {
    return touch != nullptr;
}

void CBaseUI::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch && !m_bTouchMoved) m_bTouchMoved = true;
}

void CBaseUI::onTouchEnded(plat::scene::Touch*, plat::scene::Event*) {}

plat::scene::Sprite* CBaseUI::AddImage(const char* file, const plat::core::Vec2& position) {
    constexpr int kPixelFormat = 8; // 16-bit RGBA 4-4-4-4, not applied
    // A sprite without a texture counts as a failure too, and the check comes before addChild so
    // that nothing is left attached.
    plat::scene::Sprite* sprite = CreateGameSprite(file, kPixelFormat);
    if (!sprite || !sprite->getTexture()) return nullptr;
    addChild(sprite);
    sprite->setAnchorPoint(plat::core::Vec2(0, 0));
    sprite->setPosition(position);
    return sprite;
}

// ---- Installed by the floor list.
void InstallBaseUI() {
    INSTALL_RTTI_CLASS(CBaseUI);
}
