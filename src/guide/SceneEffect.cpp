/*
 * Shows full-screen colour flashes and blinking colour filters as scene nodes, and sets off the
 * zone's distortion. A factory makes the node and fixes its type, the caller adds it, and the
 * fades start in onEnter, so the type has to be set before the node enters the scene. A flash runs
 * fade-in, update callback, fade-out and end callback, then takes itself out of its parent.
 * Filters borrow the effect's layer and update callback but enter in their own way, and their
 * factory keeps them in a map by type.
 */
#include "guide/SceneEffect.h"

#include <new>

#include "platform/scene/actions.h"
#include "platform/scene/director.h"
#include "platform/scene/layer.h"
#include "shell/SceneHooks.h"
#include "world/ZoneLayer2D.h"

namespace act = plat::scene;
using plat::core::Color3B;
using plat::core::Color4B;

namespace {

constexpr int kIdleSceneEffectZ = 1010;
constexpr int kScreenFilterZ = 1000;

struct Flash {
    Color3B colour;
    float in = 0, out = 0;
};

// Types 1 to 4.
bool FlashOf(int type, Flash& flash) {
    switch (type) {
    case 1: flash = {Color3B(0, 0, 0), 0.8f, 0.8f}; return true;
    case 2: flash = {Color3B(255, 255, 255), 0.8f, 0.8f}; return true;
    case 3: flash = {Color3B(255, 255, 255), 0.1f, 0.15f}; return true;
    case 4: flash = {Color3B(255, 0, 0), 0.1f, 0.15f}; return true;
    default: return false;
    }
}

// The object comes back autoreleased, or null when memory or init fails; the caller has to add or
// retain it before the autorelease pool drains.
template <class T> T* CreateNothrow() {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

CSceneEffectFactory s_sceneEffectFactory;
CScreenFilterFactory s_screenFilterFactory;

} // namespace

CSceneEffect* CSceneEffect::create() {
    return CreateNothrow<CSceneEffect>();
}

bool CSceneEffect::init() {
    return Node::init();
}

void CSceneEffect::MakeColorLayer() {
    // A later call keeps the layer already made. When none can be made the pointer stays null,
    // which the users below check for.
    if (m_pColorLayer) return;
    const plat::core::Size screen = plat::scene::Director::getInstance()->getWinSize();
    m_pColorLayer = plat::scene::LayerColor::create(Color4B(0, 0, 0, 0), screen.width, screen.height);
    if (!m_pColorLayer) return;
    m_pColorLayer->setCascadeOpacityEnabled(true);
    m_pColorLayer->setCascadeColorEnabled(true);
    addChild(m_pColorLayer);
}

void CSceneEffect::InitWithSceneEffectType(int type) {
    m_nType = type;
    MakeColorLayer();
    Flash flash;
    if (FlashOf(type, flash)) {
        if (m_pColorLayer) {
            m_pColorLayer->setColor(flash.colour);
            m_pColorLayer->setOpacity(255);
        }
    } else if (type == 5 || type == 6) {
        // Type 5 becomes distortion 0 and type 6 distortion 1.
        if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) zone->StartDistortion(type - 5);
    } else {
        // Reached by type 7, for example, or a negative one. No action is run for such a node, so
        // it does not remove itself.
        setLocalZOrder(kIdleSceneEffectZ);
    }
}

// Type 1 lasts 0.8 + 0.8 = 1.6 s, type 3 0.1 + 0.15 = 0.25 s. The opacity goes from the 255 set at
// creation to 0 first, or the fade-in would have nothing to bring up.
void CSceneEffect::onEnter() {
    Flash flash;
    if (FlashOf(m_nType, flash) && m_pColorLayer) {
        m_pColorLayer->setOpacity(0);
        m_fDuration = flash.in + flash.out;
        m_pColorLayer->runAction(act::Sequence::create({
            act::FadeIn::create(flash.in),
            act::CallFuncN::create([this](plat::scene::Node* node) { OnUpdate(node); }),
            act::FadeOut::create(flash.out),
            act::CallFuncN::create([this](plat::scene::Node* node) { OnEnd(node); }),
        }));
    }
    Node::onEnter();
    // The distortion started at creation; the node leaves on its first frame, never while its parent
    // is still adding it.
    if (m_nType == 5 || m_nType == 6) runAction(act::RemoveSelf::create(true));
}

void CSceneEffect::onExit() {
    // The layer's actions call this effect through a plain pointer, so they stop when it leaves
    // the scene. Entering again plays the flash from its start.
    if (m_pColorLayer) m_pColorLayer->stopAllActions();
    Node::onExit();
}

void CSceneEffect::OnUpdate(plat::scene::Node*) {
    if (m_fnUpdate) m_fnUpdate(this);
}

void CSceneEffect::OnEnd(plat::scene::Node*) {
    // The end callback still finds the effect in its parent. The removal comes last because it can
    // give up the last reference, after which no member may be touched.
    if (m_fnEnd) m_fnEnd(this);
    removeFromParentAndCleanup(true);
}

CScreenFilterEffect* CScreenFilterEffect::create() {
    return CreateNothrow<CScreenFilterEffect>();
}

void CScreenFilterEffect::InitWithScreenFilterType(int type) {
    m_nFilterType = type;
    const plat::core::Size screen = plat::scene::Director::getInstance()->getWinSize();
    if (!m_pColorLayer) {
        m_pColorLayer = plat::scene::LayerColor::create();
        if (m_pColorLayer) {
            m_pColorLayer->setContentSize(screen);
            m_pColorLayer->setCascadeOpacityEnabled(true);
            m_pColorLayer->setCascadeColorEnabled(true);
            addChild(m_pColorLayer);
        }
    }
    setLocalZOrder(kScreenFilterZ);
}

// One blink takes 0.04 + 0.1 = 0.14 s and calls the update callback twice, once after each fade.
// The base onEnter must not run here: a filter's m_nType keeps its default of 1, so the base would
// add the black flash and remove the filter after it.
void CScreenFilterEffect::onEnter() {
    if ((m_nFilterType == 1 || m_nFilterType == 2) && m_pColorLayer) {
        m_pColorLayer->setOpacity(0);
        m_pColorLayer->runAction(act::RepeatForever::create(act::Sequence::create({
            act::FadeIn::create(0.04f),
            act::CallFuncN::create([this](plat::scene::Node* node) { CSceneEffect::OnUpdate(node); }),
            act::FadeOut::create(0.1f),
            act::CallFuncN::create([this](plat::scene::Node* node) { CSceneEffect::OnUpdate(node); }),
        })));
    }
    Node::onEnter(); // NOLINT(bugprone-parent-virtual-call): a filter has no flash: only the node's entering
}

CSceneEffectFactory* CSceneEffectFactory::GetInstance() {
    return &s_sceneEffectFactory;
}

CSceneEffect* CSceneEffectFactory::Create(int type) {
    if (type == 0) return nullptr;
    CSceneEffect* effect = CSceneEffect::create();
    if (effect) effect->InitWithSceneEffectType(type);
    return effect;
}

CScreenFilterFactory* CScreenFilterFactory::GetInstance() {
    return &s_screenFilterFactory;
}

CScreenFilterFactory::~CScreenFilterFactory() {
    for (auto& [type, filter] : m_mapFilter) filter->release();
}

CScreenFilterEffect* CScreenFilterFactory::Create(int type) {
    if (type == 0 || m_mapFilter.count(type)) return nullptr;
    CScreenFilterEffect* filter = CScreenFilterEffect::create();
    if (!filter) return nullptr;
    filter->InitWithScreenFilterType(type);
    filter->SetUpdateFunction([this](CSceneEffect* effect) { OnUpdate(effect); });
    // The map's own reference keeps the filter alive even after it leaves its parent, so its type
    // stays taken until RemoveAllFilters.
    filter->retain();
    m_mapFilter[type] = filter;
    return filter;
}

void CScreenFilterFactory::RemoveAllFilters() {
    std::map<int, CScreenFilterEffect*> filters;
    // The member map is emptied before the first filter leaves, so a Create called meanwhile fills
    // the fresh map and not the one being walked.
    filters.swap(m_mapFilter);
    for (auto& [type, filter] : filters) {
        filter->removeFromParentAndCleanup(true);
        filter->release();
    }
}

// ---- Installed by the floor list.
void InstallSceneEffect() {
    GetSceneHooks().makeSceneEffect = [](int type) -> plat::scene::Node* {
        return CSceneEffectFactory::GetInstance()->Create(type);
    };
}
