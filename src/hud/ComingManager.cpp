/*
 * Flies pictures of gained items from the bottom of the screen to the inventory button, and
 * afterwards shows the level-up effect and the waiting quest dialogs. The manager keeps a queue
 * and the index of the first fly-in not yet started: IsNeedNext starts that one, and each fly-in
 * calls it again as its own flight begins, so flights overlap. A fly-in runs from AnimationBegin
 * through StepFirst, StepSecond and StepThird to Destroy, where AniComplete takes it off the
 * queue. LevelUpEffect closes the sequence.
 */
#include "hud/ComingManager.h"

#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "hud/HudWindows.h"
#include "hud/UILayer.h"
#include "hud/WndNewSkill.h"
#include "item/Item.h"
#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"

CComingManager* CComingManager::m_pInstance = nullptr;

namespace {

constexpr int kComingItemSound = 183;
constexpr int kButtonTag = 9001;
constexpr int kRgba4444 = 8;

} // namespace

// ---- the manager ---------------------------------------------------------------------------------

IMPLEMENT_REGISTERED_SLOT_GETTER(CComingManager::BetterItemOffer, s_pfnBetterItem, CComingManager::SetBetterItemOffer,
                                 CComingManager::GetBetterItemOffer)
IMPLEMENT_REGISTERED_SLOT_GETTER(CComingItem::InventoryButtonCentre, s_pfnInventoryCentre,
                                 CComingItem::SetInventoryButtonCentre, CComingItem::GetInventoryButtonCentre)

CComingManager* CComingManager::create() {
    // The manager is autoreleased, so the caller has to add it to a parent or retain it to keep
    // it. The newest manager becomes the instance at once, even if an older one still exists.
    CComingManager* manager = plat::core::createAutoreleased<CComingManager>();
    m_pInstance = manager;
    return manager;
}

bool CComingManager::init() {
    return CFrameLayer::init();
}

CComingManager::~CComingManager() {
    // Removing a fly-in does not lead back to AniComplete, which is called from Destroy, so the
    // queue does not change under this loop.
    for (CComingItem* item : m_vecQueue) item->removeFromParentAndCleanup(true);
    m_vecQueue.clear();
    m_vecItems.clear();
    removeAllChildren();
    m_bLevelUp = m_bComingItem = false;
    m_bQuestDialog[0] = m_bQuestDialog[1] = false;
    // A newer manager may already have taken the pointer; clearing it without this test would lose
    // that one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Does nothing unless a sequence is marked as running. Without a level-up the dialogs are shown at
// once; with one, the effect and its sound come first and the dialogs follow after a delay.
void CComingManager::LevelUpEffect(bool immediate) {
    if (!m_bComingItem) return;
    // Drops a delayed callback still waiting from an earlier call. A second call during the 1.5
    // second wait therefore finds no level-up left and shows the dialogs immediately.
    stopAllActions();
    if (!m_bLevelUp) {
        QuestDialogAndWindowShow();
        m_bComingItem = false;
        return;
    }
    m_bLevelUp = false;
    CUILayer* ui = CUILayer::GetInstance();
    if (!ui) return;
    // The animation is optional: if it can't be loaded, the sound and the dialogs still follow.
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
    // The new level may let the player wear better equipment: the field menus offer it.
    if (CUser2D* player = CUser2D::GetActiveUser())
        if (BetterItemOffer offer = s_pfnBetterItem) offer(player);
    QuestDialogAndWindowShow();
    // Ends the sequence: from here LevelUpEffect returns at its first line until the flag is set
    // again.
    m_bComingItem = false;
}

// Entries before m_nNextIndex have been started, and the one at the index is next. An index at the
// end of the queue means nothing is waiting.
void CComingManager::IsNeedNext() {
    if (m_nNextIndex < 0 || m_nNextIndex >= static_cast<int>(m_vecQueue.size())) return;
    // The delay grows with the position in the queue: the entry at index 0 starts at once, the one
    // at index 2 after twice kStagger.
    m_vecQueue[static_cast<size_t>(m_nNextIndex)]->AnimationBegin(static_cast<float>(m_nNextIndex) * kStagger);
    ++m_nNextIndex;
}

void CComingManager::AniComplete(CComingItem* item) {
    // Just the front entry can be completed; a call for another one, or on an empty queue, changes
    // nothing.
    if (m_vecQueue.empty() || m_vecQueue.front() != item) return;
    // The entry leaves the queue before it is taken off its parent, since that removal may free it
    // and the queue must not keep a dead pointer.
    m_vecQueue.erase(m_vecQueue.begin());
    item->removeFromParentAndCleanup(true);
    // The remaining entries moved up by one, so the index follows. With A, B, C queued and the
    // index at 2, finishing A leaves B, C and an index of 1, which is still C.
    --m_nNextIndex;
}

// ---- one fly-in ----------------------------------------------------------------------------------

CComingItem* CComingItem::create() {
    return plat::core::createAutoreleased<CComingItem>();
}

CComingItem::~CComingItem() {
    DropParticles();
    // Gives back the reference taken in init; the button is null if init failed before making it.
    if (m_pButton) m_pButton->release();
}

void CComingItem::DropParticles() {
    // Loops over the addresses of the two members so that each can be set to null. That makes a
    // repeated call harmless: Destroy runs this first and the destructor runs it again. The
    // release matches the retain made when the particle was created.
    for (plat::scene::ParticleSystem** particle : {&m_pTail, &m_pBurst}) {
        if (!*particle) continue;
        (*particle)->stopAllActions();
        (*particle)->removeFromParentAndCleanup(true);
        (*particle)->release();
        *particle = nullptr;
    }
}

void CComingItem::SetItem(CItem* item) {
    m_nItemIndex = item ? item->GetIndex() : 0;
    CFactoryControl::UpdateShortcut(m_pButton, item, true, false, 1.0f, true, true, false, false, false, false);
}

// Kinds 0 to 5 index both tables. The small set has no picture for kinds 3 and 5, and the button
// then stays as it was.
void CComingItem::SetItemQuest(int kind, int count, bool large) {
    static const char* const kLarge[] = {"/ui_npc_dialog_exp_icon.png",   "/ui_npc_dialog_gold_icon.png",
                                         "/ui_npc_dialog_medal_icon.png", "/ui_npc_dialog_constribution_icon.png",
                                         "/ui_npc_dialog_coin_icon.png",  "/ui_npc_dialog_sapphire_icon.png"};
    static const char* const kSmall[] = {"/ui_npc_dialog_exp_small_icon.png",   "/ui_npc_dialog_gold_small_icon.png",
                                         "/ui_npc_dialog_medal_small_icon.png", nullptr,
                                         "/ui_npc_dialog_coin_small_icon.png",  nullptr};
    if (kind < 0 || kind > 5) return;
    const char* file = large ? kLarge[kind] : kSmall[kind];
    if (!file) return;
    // The small form passes a count of 1, which hides the number: kind 1 with a count of 500 shows
    // 500 on the large icon and no number on the small one.
    UpdateShortcutQuest(m_pButton, std::string(PrefixPath::gui) + file, large ? count : 1);
}

void CComingItem::UpdateShortcutQuest(plat::scene::Node* node, const std::string& path, int count) {
    // The button can be a plain node, when init could not make a shortcut; the cast then gives
    // null and nothing is changed.
    auto* button = dynamic_cast<plat::scene::MenuItemSprite*>(node);
    if (!button) return;
    button->setVisible(true);
    const std::string file = MakePath(path);
    plat::scene::Sprite* images[3] = {};
    // Three separate sprites are made from the same picture because each becomes a child of the
    // button, and a node can have just one parent.
    for (plat::scene::Sprite*& image : images) {
        image = CFactoryControl::MakeSprite(file, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
        if (image) image->setScale(1.0f);
    }
    // The images are replaced together or not at all, so the button can't end up with a mix of old
    // and new states.
    if (images[0] && images[1] && images[2]) {
        button->setNormalImage(images[0]);
        button->setSelectedImage(images[1]);
        button->setDisabledImage(images[2]);
        button->setContentSize(images[0]->getContentSize());
    }
    if (auto* label = dynamic_cast<CLabel*>(button->getChildByTag(kCountLabelTag))) {
        label->setString(count <= 1 ? "" : NumToCommaString(static_cast<unsigned long long>(count)));
        label->setVisible(count > 1);
    }
}

// Needs the holder and makes one tail at most. Being a child of the holder, the emitter travels
// with the button.
void CComingItem::SetParticleTail() {
    if (m_pTail || !m_pHolder) return;
    plat::scene::ParticleFlower* tail = plat::scene::ParticleFlower::create();
    if (!tail) return;
    if (plat::gfx::Texture2D* stars =
            CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, "particles/stars.png"), kRgba4444))
        tail->setTexture(stars);
    tail->setPosition(42, 42);
    tail->setPosVar(plat::core::Vec2(0, 0));
    tail->setLife(1);
    tail->setLifeVar(0);
    tail->setAngle(0);
    tail->setAngleVar(360);
    tail->setGravity(plat::core::Vec2(0, 0));
    tail->setStartSize(15);
    tail->setStartSizeVar(0);
    tail->setEndSize(-1);
    tail->setStartColor(plat::core::Color4F(1, 1, 1, 0.8f));
    tail->setEndColor(plat::core::Color4F(1, 1, 1, 0));
    // Free particles stay where they were emitted while the emitter moves on, which is what draws
    // the trail behind the button.
    tail->setPositionType(plat::scene::ParticleSystem::PositionType::FREE);
    tail->retain();
    m_pTail = tail;
    m_pHolder->addChild(tail);
}

void CComingItem::SetParticleExplosion(const plat::core::Vec2& point, float life) {
    if (m_pBurst) return;
    // The same star burst as the new-skill notice's, for the given life.
    plat::scene::ParticleSystem* burst = CWndNewSkill::LaunchExplosionParticle();
    if (!burst) return;
    burst->setLife(life);
    burst->setPosition(point);
    burst->retain();
    m_pBurst = burst;
    // Added to the fly-in and not to the button, so the burst stays at its point when the button
    // flies off.
    addChild(burst);
}

bool CComingItem::init() {
    if (!CBaseControl::init()) return false;
    m_vStart = plat::core::Vec2(g_hudResolution.GetCenter().x, static_cast<float>(g_hudResolution.GetBottom() + 60));
    // The menu bar's inventory button, where it is now (the origin without one).
    m_vTarget = plat::core::Vec2(0, 0);
    // The position is read once, when the fly-in is made; a button that moves later does not
    // change the target.
    if (InventoryButtonCentre centre = s_pfnInventoryCentre) centre(m_vTarget);
    plat::scene::MenuItemImage* button =
        CFactoryControl::MakeShortcut(this, "", "", "", plat::core::Vec2(0, 0), kButtonTag, plat::core::Vec2(0, 0));
    // The plain node stands in when no shortcut can be made, because the steps that follow use
    // m_pButton without testing it.
    m_pButton = button ? static_cast<plat::scene::Node*>(button) : plat::scene::Node::create();
    // Held for the fly-in's life: its own action may run the end that takes it off the fly-in.
    m_pButton->retain();
    m_pButton->setPosition(0, 0);
    m_pButton->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    // The holder carries the tail inside the button.
    m_pHolder = plat::scene::Sprite::create();
    if (m_pHolder) {
        m_pHolder->setPosition(0, 0);
        m_pButton->addChild(m_pHolder);
    }
    addChild(m_pButton);
    // Stays hidden while it waits in the queue; AnimationBegin shows it.
    setVisible(false);
    return true;
}

void CComingItem::PlayEffectSound() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kComingItemSound, 1.0f, false);
}

void CComingItem::AnimationBegin(float delay) {
    Show();
    // At scale 0 the button can't be seen during the delay; it then grows to full size in 0.3
    // seconds while making two turns.
    m_pButton->setScale(0);
    m_pButton->setPosition(m_vStart);
    m_pButton->runAction(plat::scene::Sequence::create(
        plat::scene::DelayTime::create(delay), plat::scene::CallFunc::create([this] { PlayEffectSound(); }),
        plat::scene::Spawn::create(plat::scene::MoveTo::create(0.3f, m_vStart),
                                   plat::scene::RotateTo::create(0.3f, 720), plat::scene::ScaleTo::create(0.3f, 1.0f),
                                   nullptr),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { StepFirst(node); }), nullptr));
    SetParticleExplosion(m_vStart, 0.3f);
}

void CComingItem::StepFirst(plat::scene::Node*) {
    m_pButton->stopAllActions();
    plat::scene::BezierConfig curve;
    curve.endPosition = m_vTarget;
    // With a start at (400, 60) the control points are (700, 110) and (400, -240), so the path
    // swings right and then dips below the screen's edge before it reaches the target.
    curve.controlPoint_1 = m_vStart + plat::core::Vec2(300, 50);
    curve.controlPoint_2 = m_vStart + plat::core::Vec2(0, -300);
    // The easing covers the whole 1.9 seconds of the sequence, not one step of it. With a rate of
    // 2, half the time brings it a quarter of the way, so the flight starts slowly and speeds up.
    m_pButton->runAction(plat::scene::EaseIn::create(
        plat::scene::Sequence::create(
            plat::scene::ScaleTo::create(0.1f, 1.2f),
            plat::scene::Spawn::create(plat::scene::BezierTo::create(1.8f, curve),
                                       plat::scene::ScaleTo::create(1.8f, 0.5f), nullptr),
            plat::scene::CallFuncN::create([this](plat::scene::Node* node) { StepSecond(node); }), nullptr),
        2.0f));
    SetParticleTail();
    // The next fly-in is requested as this one sets off, not when it lands.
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

// Takes the parts down from the inside out: particles, holder, button, then the remaining
// children. The button's own reference keeps it valid after its removal, even though an action of
// that button led here.
void CComingItem::Destroy() {
    DropParticles();
    if (m_pHolder) {
        m_pHolder->stopAllActions();
        m_pHolder->removeFromParentAndCleanup(true);
        m_pHolder = nullptr;
    }
    m_pButton->stopAllActions();
    m_pButton->removeAllChildren();
    m_pButton->removeFromParentAndCleanup(true);
    removeAllChildren();
    // Has to come last: AniComplete takes this fly-in off its parent, which may free it, so no
    // member may be touched afterwards.
    if (CComingManager* manager = CComingManager::GetInstance()) manager->AniComplete(this);
}
