/*
 * Plays the growth celebrations on the window layer and opens the popups that follow some of them.
 * Each celebration begins with StartCelebration and then ends its two nodes separately: the effect
 * node removes itself after five seconds, the skeleton goes through a completion listener that
 * leads to EndSkeleton. Things on higher floors are reached through registered function pointers
 * or a window's class name, and a null pointer is skipped.
 */
#include "hud/UILayer.h"

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "effects/ModelNode.h"
#include "platform/scene/actions.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

CUILayer* CUILayer::CreateInstance() {
    if (CUILayer* layer = GetInstance()) return layer;
    CUILayer* layer = new CUILayer();
    // The new object starts with one reference: a failed init gives it up here, otherwise it stays
    // with the installed layer.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    Install(layer, layer);
    return layer;
}

bool CUILayer::init() {
    if (!CWindowLayer::init()) return false;
    // The windows stand in the UI area as the UI resolution fits it to the device.
    setScale(static_cast<float>(g_uiResolution.GetScaleRate()));
    setPosition(static_cast<float>(g_uiResolution.GetPosWidth()), static_cast<float>(g_uiResolution.GetPosHeight()));
    setAnchorPoint(plat::core::Vec2(0, 0));
    return true;
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CUILayer::MainMenuClear, s_pfnMainMenuClear, CUILayer::SetMainMenuClear,
                                 CUILayer::GetMainMenuClear)
IMPLEMENT_REGISTERED_SLOT_GETTER(CUILayer::NoticeCheck, s_pfnNoticeCheck, CUILayer::SetNoticeCheck,
                                 CUILayer::GetNoticeCheck)

CUILayer::~CUILayer() {
    // The main menu's instance pointers are forgotten with the layer that held it.
    if (MainMenuClear clear = s_pfnMainMenuClear) clear();
    // Balances the retain in StartCelebration.
    if (m_pEffectSkeleton) m_pEffectSkeleton->release();
}

bool CUILayer::DigitsOf(int value, std::string& tens, std::string& ones) {
    // A refused value leaves both strings untouched.
    if (value < 0 || value > 100) return false;
    // A single digit keeps its leading zero: 7 gives "0" and "7", 45 gives "4" and "5".
    tens = std::to_string(value / 10);
    ones = std::to_string(value % 10);
    return true;
}

plat::scene::Node* CUILayer::StartCelebration() {
    const plat::core::Vec2 centre = g_uiResolution.GetCenter();
    CModelNode* effect = CModelNode::CreateModelNode(kEffectFile, 0, nullptr);
    // Leaves before the current skeleton is touched, so a failed start keeps the earlier one. The
    // callers then stop as well, without a sound.
    if (!effect) return nullptr;
    effect->setPosition(centre);
    addChild(effect, kEffectZOrder);

    CUser2D* player = CUser2D::GetActiveUser();
    // Without a player, race 0 is asked for, which SkeletonFor answers with the vampire skeleton.
    const std::string path =
        MakePathWithDir(PrefixPath::sprite + "/spine", SkeletonFor(player ? player->GetRace() : 0));
    plat::spine::SkeletonAnimation* skeleton =
        plat::spine::SkeletonAnimation::createWithJsonFile(path + ".json", path + ".atlas", 1.0f);
    // Gives up only this layer's own reference. An earlier skeleton still on show is held by the
    // node tree, plays on and is taken off by its own listener.
    if (m_pEffectSkeleton) m_pEffectSkeleton->release();
    m_pEffectSkeleton = skeleton;
    if (skeleton) {
        // The created skeleton is autoreleased, so the remembered pointer needs a reference of its
        // own; the next start or the destructor gives it back.
        skeleton->retain();
        // Puts the slots back to their setup attachments, so it must run before the callers set
        // text and digits, or it would undo them.
        skeleton->setToSetupPose();
        skeleton->setPosition(centre);
        addChild(skeleton, kSkeletonZOrder);
    }
    return effect;
}

void CUILayer::ShowDigits(int value) {
    std::string tens, ones;
    if (!m_pEffectSkeleton) return;
    if (!DigitsOf(value, tens, ones)) {
        // A level past what the slots show (the server's, past any level table) is refused for display.
        CLogText::LogMobile(plat::core::kInfo,
                            "celebration: %d has no digits (0 to 100): the digit slots keep their pose", value);
        return;
    }
    m_pEffectSkeleton->setAttachment(kTensSlot, tens);
    m_pEffectSkeleton->setAttachment(kOnesSlot, ones);
}

void CUILayer::PlayLevelUpSound() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kLevelUpSound, 1.0f, false);
}

void CUILayer::EndSkeleton(plat::spine::SkeletonAnimation* skeleton, bool tierReward) {
    // A skeleton already taken off the layer (a reset of the windows) has nothing left to end.
    if (!skeleton || !skeleton->getParent()) return;
    // The removal is only scheduled here, so the skeleton is not taken off from inside its own
    // completion callback.
    std::vector<plat::scene::FiniteTimeAction*> steps = {
        plat::scene::DelayTime::create(0.5f), plat::scene::CallFuncN::create(&CUILayer::LevelUpAniActionEnd)};
    if (tierReward) steps.push_back(plat::scene::CallFuncN::create(&CUILayer::TierRewardPopup));
    skeleton->runAction(plat::scene::Sequence::create(steps));
}

void CUILayer::LevelUpAniAction(plat::scene::Node* node) {
    // The cast of a null pointer is null, so LevelUpAni may hand over m_pEffectSkeleton unchecked.
    auto* skeleton = dynamic_cast<plat::spine::SkeletonAnimation*>(node);
    if (!skeleton) return;
    skeleton->setAnimation(0, "action", false);
    skeleton->setCompleteListener([skeleton](plat::spine::TrackEntry*) { EndSkeleton(skeleton, false); });
}

void CUILayer::LevelUpAniActionEnd(plat::scene::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void CUILayer::LevelUpAniActionStart(plat::scene::Node* node) {
    if (node) node->setVisible(true);
}

void CUILayer::LevelUpAni(int level) {
    plat::scene::Node* effect = StartCelebration();
    if (!effect) return;
    // Timed independently of the skeleton: when that could not be made, the effect and the sound
    // still play. The closing nullptr ends the argument list.
    effect->runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(5.0f),
                                                    plat::scene::RemoveSelf::create(true), nullptr));
    LevelUpAniAction(m_pEffectSkeleton);
    if (m_pEffectSkeleton) m_pEffectSkeleton->setAttachment(kTextSlot, "levelup_text");
    ShowDigits(level);
    PlayLevelUpSound();
}

void CUILayer::TierUpAni(int tierLevel) {
    plat::scene::Node* effect = StartCelebration();
    if (!effect) return;
    effect->runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(5.0f),
                                                    plat::scene::RemoveSelf::create(true), nullptr));
    if (m_pEffectSkeleton) {
        // Set up here and not through LevelUpAniAction, whose listener would end the skeleton
        // without the reward popup.
        m_pEffectSkeleton->setAnimation(0, "action", false);
        plat::spine::SkeletonAnimation* skeleton = m_pEffectSkeleton;
        skeleton->setCompleteListener([skeleton](plat::spine::TrackEntry*) { EndSkeleton(skeleton, true); });
        m_pEffectSkeleton->setAttachment(kTextSlot, "tierup_text");
    }
    ShowDigits(tierLevel);
    PlayLevelUpSound();
}

void CUILayer::ClassUpAni() {
    plat::scene::Node* effect = StartCelebration();
    if (!effect) return;
    // The popup hangs on the effect node's actions, so it opens even without a skeleton. 0.5 s and
    // 4.5 s add up to the same 5 s the other celebrations give this node.
    effect->runAction(plat::scene::Sequence::create(
        plat::scene::DelayTime::create(0.5f), plat::scene::CallFunc::create(&CUILayer::PromoUpPopup),
        plat::scene::DelayTime::create(4.5f), plat::scene::RemoveSelf::create(true), nullptr));
    if (m_pEffectSkeleton) {
        m_pEffectSkeleton->setAnimation(0, "action2", false);
        plat::spine::SkeletonAnimation* skeleton = m_pEffectSkeleton;
        skeleton->setCompleteListener([skeleton](plat::spine::TrackEntry*) { EndSkeleton(skeleton, false); });
    }
    PlayLevelUpSound();
}

void CUILayer::PromoUpPopup() {
    // A missing opener counts as not opened and is logged too; the notice check below runs in
    // either case.
    if (!OpenPromoPopup(1)) CLogText::LogMobile(plat::core::kInfo, "class-up: the promotion popup did not open");
    // The promotion's notice badge is judged again.
    if (NoticeCheck check = s_pfnNoticeCheck) check(kPromotionNotice, false);
}

namespace {
// Returns a reference, so the setter, the getter and OpenPromoPopup all work on this one pointer.
CUILayer::PromoPopupOpener& PromoOpener() {
    static CUILayer::PromoPopupOpener opener = nullptr;
    return opener;
}
} // namespace

void CUILayer::SetPromoPopupOpener(PromoPopupOpener opener) {
    PromoOpener() = opener;
}

CUILayer::PromoPopupOpener CUILayer::GetPromoPopupOpener() {
    return PromoOpener();
}

bool CUILayer::OpenPromoPopup(int kind) {
    return PromoOpener() && PromoOpener()(kind);
}

namespace {

CUILayer::TierRewardFill& TierRewardFiller() {
    static CUILayer::TierRewardFill fill = nullptr;
    return fill;
}

} // namespace

void CUILayer::SetTierRewardFill(TierRewardFill fill) {
    TierRewardFiller() = fill;
}

// The node is unused; the parameter is there because CallFuncN passes its target.
void CUILayer::TierRewardPopup(plat::scene::Node*) {
    CFrameLayer* popup = CFrameLayer::OpenUIFrame("CWndRewardPopup", 0, true, true);
    if (!popup) {
        CLogText::LogMobile(plat::core::kInfo, "tier-up: the reward popup did not open");
        return;
    }
    const CUser2D* player = CUser2D::GetActiveUser();
    // The popup is already open at this point; without a player or a registered fill it stays
    // open, unfilled from here.
    if (!player || !TierRewardFiller()) return;
    // Both tiers are read as the popup opens, not when the celebration started, so a further
    // change of tier in between would show here.
    const CTierLevel& tier = player->GetTierLevel();
    TierRewardFiller()(tier.GetBeforeGroup(), tier.GetBeforeLevel(), tier.GetGroup(), tier.GetLevel(),
                       player->GetRace());
}
