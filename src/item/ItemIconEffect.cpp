/*
 * Loads the animations that item icons share and keeps them running on hidden sprites. The
 * holder's Make creates one effect layer for each entry of kFiles, lets it load its sprite pack
 * and start its loop, and adds it as a child. Both create() functions also make their result the
 * class's instance, and each destructor clears that pointer only if it still names the dying
 * object.
 */
#include "item/ItemIconEffect.h"

#include <cstdio>
#include <new>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/scene/actions.h"
#include "platform/scene/animation.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/TextureManager.h"

namespace act = plat::scene;

// ---- one effect --------------------------------------------------------------------------------------

CItemGuideEffect* CItemGuideEffect::m_pInstance = nullptr;

CItemGuideEffect* CItemGuideEffect::create() {
    auto* effect = new (std::nothrow) CItemGuideEffect();
    if (!effect || !effect->init()) {
        delete effect;
        return nullptr;
    }
    // From here the reference belongs to the autorelease pool, so the effect must be added to a
    // parent or retained to last.
    effect->autorelease();
    m_pInstance = effect;
    return effect;
}

CItemGuideEffect::~CItemGuideEffect() {
    // Make creates several effects in a row and the instance is the last of them, so the end of an
    // earlier one must leave the pointer alone.
    if (m_pInstance == this) m_pInstance = nullptr;
    // Pairs with the retain in CreateAniFile or CreateAniList.
    if (m_pAnimation) m_pAnimation->release();
    if (m_pSprPack) m_pSprPack->release();
}

bool CItemGuideEffect::init() {
    if (!act::Layer::init()) return false;
    m_bFlag = false;
    return true;
}

// Needs m_pSprite to exist, which is why both callers return early without one.
void CItemGuideEffect::Play() {
    m_pAnimate = act::Animate::create(m_pAnimation);
    m_pRepeat = m_pAnimate ? act::RepeatForever::create(m_pAnimate) : nullptr;
    if (m_pRepeat) m_pSprite->runAction(m_pRepeat);
    m_pSprite->setVisible(false);
}

void CItemGuideEffect::CreateAniFile(const char* path) {
    m_pSprite = act::Sprite::create();
    if (!m_pSprite) return;
    addChild(m_pSprite);
    // A pack that is already loaded is kept, whatever path a later call passes.
    if (!m_pSprPack) m_pSprPack = CSprPack::Load(path, false, true);
    act::Animation* animation =
        m_pSprPack ? CreateAnimationWithSpritePack(m_pSprPack, CFactoryControl::kPixelFormat) : nullptr;
    if (!animation) {
        m_pSprite->setVisible(false);
        return;
    }
    animation->setDelayPerUnit(kFrameDelay);
    // The animation is kept in a member beyond this call, so it needs its own reference.
    animation->retain();
    m_pAnimation = animation;
    Play();
}

void CItemGuideEffect::CreateAniList() {
    plat::gfx::SpriteFrameCache* frames = plat::gfx::SpriteFrameCache::getInstance();
    m_pSprite = act::Sprite::createWithSpriteFrame(frames->getSpriteFrameByName("ui_item_guide_0.png"));
    if (!m_pSprite) return;
    addChild(m_pSprite);
    std::vector<plat::gfx::SpriteFrame*> list;
    for (int n = 0; n < kGuideFrames; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "ui_item_guide_%d.png", n);
        // Frames that are not in the cache are skipped, so the animation can be shorter than
        // kGuideFrames.
        if (plat::gfx::SpriteFrame* frame = frames->getSpriteFrameByName(name)) list.push_back(frame);
    }
    act::Animation* animation = act::Animation::createWithSpriteFrames(list, kFrameDelay);
    if (!animation) {
        m_pSprite->setVisible(false);
        return;
    }
    animation->retain();
    m_pAnimation = animation;
    Play();
}

// ---- the holder --------------------------------------------------------------------------------------

CItemIconEffect* CItemIconEffect::m_pInstance = nullptr;

// The order must match EEffect, because Make stores the effect of kFiles[n] at index n and
// GetEffect reads it by enum value.
const char* const CItemIconEffect::kFiles[EFFECT_COUNT] = {
    "iconborder/ui_item_guide.bin",         "iconborder/ui_item_border.bin",
    "iconborder/c_item_outline_purple.bin", "iconborder/c_item_outline_orange.bin",
    "iconborder/c_item_sweep_orange.bin",
};

CItemIconEffect* CItemIconEffect::create() {
    auto* holder = new (std::nothrow) CItemIconEffect();
    if (!holder || !holder->init()) {
        delete holder;
        return nullptr;
    }
    holder->autorelease();
    m_pInstance = holder;
    return holder;
}

CItemIconEffect::~CItemIconEffect() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CItemIconEffect::init() {
    if (!CBaseControl::init()) return false;
    setScale(static_cast<float>(g_hudResolution.GetScaleRate()));
    setPosition(static_cast<float>(g_hudResolution.GetPosWidth()), static_cast<float>(g_hudResolution.GetPosHeight()));
    setAnchorPoint(plat::core::Vec2(0, 0));
    return true;
}

void CItemIconEffect::Make() {
    for (int n = 0; n < EFFECT_COUNT; ++n) {
        // A repeated call fills only the entries that are still null, so an effect that could not
        // be created gets another try.
        if (m_apEffect[n]) continue;
        CItemGuideEffect* effect = CItemGuideEffect::create();
        if (!effect) continue;
        effect->CreateAniFile(MakePathWithDir(PrefixPath::gui, kFiles[n]).c_str());
        // The child list keeps the effect alive; m_apEffect holds plain pointers to it.
        addChild(effect);
        m_apEffect[n] = effect;
    }
}
