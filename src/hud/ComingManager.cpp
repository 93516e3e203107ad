#include "hud/ComingManager.h"

#include "app/Resolution.h"
#include "app/SoundPlayer.h"
#include "edition/PrefixPath.h"
#include "hud/HudWindows.h"
#include "hud/UILayer.h"
#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "resource/ResourcePath.h"
#include "ui/FactoryControl.h"

CComingManager* CComingManager::m_pInstance = nullptr;

namespace {

constexpr int kComingItemSound = 183;
constexpr int kButtonTag = 9001;

} // namespace

// ---- the manager ---------------------------------------------------------------------------------

CComingManager* CComingManager::create() {
    CComingManager* manager = plat::core::createAutoreleased<CComingManager>();
    m_pInstance = manager;
    return manager;
}

bool CComingManager::init() {
    return CFrameLayer::init();
}

CComingManager::~CComingManager() {
    for (CComingItem* item : m_vecQueue) item->removeFromParentAndCleanup(true);
    m_vecQueue.clear();
    m_vecItems.clear();
    removeAllChildren();
    m_bLevelUp = m_bComingItem = false;
    m_bQuestDialog[0] = m_bQuestDialog[1] = false;
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CComingManager::LevelUpEffect(bool immediate) {
    if (!m_bComingItem) return;
    stopAllActions();
    if (!m_bLevelUp) {
        QuestDialogAndWindowShow();
        m_bComingItem = false;
        return;
    }
    m_bLevelUp = false;
    CUILayer* ui = CUILayer::GetInstance();
    if (!ui) return;
    if (CAniSpritePack* animation = CFactoryControl::MakeAniSpritePack(
            MakePathWithDir(PrefixPath::gui, "anisprite/level_up.bin"), 0.2f, false, true, true)) {
        animation->setPosition(g_uiResolution.GetCenter());
        animation->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
        ui->addChild(animation, 900);
    }
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(CUILayer::kLevelUpSound, 1.0f, false);
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(immediate ? 0.0f : 1.5f),
                                            plat::scene::CallFunc::create([this] { QuestDialogAndWindowShowEx(); }),
                                            nullptr));
}

void CComingManager::QuestDialogAndWindowShowEx() {
    // The better-equipment offer for the new level is a window still to come.
    QuestDialogAndWindowShow();
    m_bComingItem = false;
}

void CComingManager::IsNeedNext() {
    if (m_nNextIndex < 0 || m_nNextIndex >= static_cast<int>(m_vecQueue.size())) return;
    m_vecQueue[static_cast<size_t>(m_nNextIndex)]->AnimationBegin(static_cast<float>(m_nNextIndex) * kStagger);
    ++m_nNextIndex;
}

void CComingManager::AniComplete(CComingItem* item) {
    if (m_vecQueue.empty() || m_vecQueue.front() != item) return;
    m_vecQueue.erase(m_vecQueue.begin());
    item->removeFromParentAndCleanup(true);
    --m_nNextIndex;
}

// ---- one fly-in ----------------------------------------------------------------------------------

CComingItem* CComingItem::create() {
    return plat::core::createAutoreleased<CComingItem>();
}

bool CComingItem::init() {
    if (!CBaseControl::init()) return false;
    m_vStart = plat::core::Vec2(g_hudResolution.GetCenter().x, static_cast<float>(g_hudResolution.GetBottom() + 60));
    // The menu bar's inventory button is not built yet: the fly-in goes to (0, 0).
    m_vTarget = plat::core::Vec2(0, 0);
    plat::scene::MenuItemImage* button =
        CFactoryControl::MakeShortcut(this, "", "", "", plat::core::Vec2(0, 0), kButtonTag, plat::core::Vec2(0, 0));
    m_pButton = button ? static_cast<plat::scene::Node*>(button) : plat::scene::Node::create();
    m_pButton->setPosition(0, 0);
    m_pButton->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    m_pButton->addChild(plat::scene::Sprite::create());
    addChild(m_pButton);
    setVisible(false);
    return true;
}

void CComingItem::PlayEffectSound() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kComingItemSound, 1.0f, false);
}

void CComingItem::AnimationBegin(float delay) {
    Show();
    m_pButton->setScale(0);
    m_pButton->setPosition(m_vStart);
    m_pButton->runAction(plat::scene::Sequence::create(
        plat::scene::DelayTime::create(delay), plat::scene::CallFunc::create([this] { PlayEffectSound(); }),
        plat::scene::Spawn::create(plat::scene::MoveTo::create(0.3f, m_vStart), plat::scene::RotateTo::create(0.3f, 720),
                                   plat::scene::ScaleTo::create(0.3f, 1.0f), nullptr),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { StepFirst(node); }), nullptr));
}

void CComingItem::StepFirst(plat::scene::Node*) {
    m_pButton->stopAllActions();
    plat::scene::BezierConfig curve;
    curve.endPosition = m_vTarget;
    curve.controlPoint_1 = m_vStart + plat::core::Vec2(300, 50);
    curve.controlPoint_2 = m_vStart + plat::core::Vec2(0, -300);
    m_pButton->runAction(plat::scene::EaseIn::create(
        plat::scene::Sequence::create(
            plat::scene::ScaleTo::create(0.1f, 1.2f),
            plat::scene::Spawn::create(plat::scene::BezierTo::create(1.8f, curve), plat::scene::ScaleTo::create(1.8f, 0.5f),
                                       nullptr),
            plat::scene::CallFuncN::create([this](plat::scene::Node* node) { StepSecond(node); }), nullptr),
        2.0f));
    if (CComingManager* manager = CComingManager::GetInstance()) manager->IsNeedNext();
}

void CComingItem::StepSecond(plat::scene::Node*) {
    m_pButton->runAction(plat::scene::Sequence::create(
        plat::scene::ScaleTo::create(0.5f, 0),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { StepThird(node); }), nullptr));
}

void CComingItem::StepThird(plat::scene::Node*) {
    Destroy();
}

void CComingItem::Destroy() {
    m_pButton->stopAllActions();
    m_pButton->removeAllChildren();
    if (CComingManager* manager = CComingManager::GetInstance()) manager->AniComplete(this);
}
