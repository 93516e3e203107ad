#pragma once
#include <string>

#include "shell/WindowLayer.h"

namespace plat::scene {
class Node;
}
namespace plat::spine {
class SkeletonAnimation;
}

// The window layer as the start-up makes it, with the growth celebrations that play on it: the
// level-up, tier-up and class-up effect at the centre of the screen with the race's skeleton, its
// text and digits, and the level-up sound.
class CUILayer : public CWindowLayer, public IGrowthCelebration {
public:
    static constexpr int kEffectZOrder = 1;
    static constexpr int kSkeletonZOrder = 2;
    static constexpr int kLevelUpSound = 150;
    static constexpr const char* kEffectFile = "it_field_level_up_blue.csb";
    static constexpr const char* kSlayerSkeleton = "it_levelup_ui_slayer";
    static constexpr const char* kVampireSkeleton = "it_levelup_ui_vampire";
    static constexpr const char* kTextSlot = "levelup_text";
    static constexpr const char* kTensSlot = "1";
    static constexpr const char* kOnesSlot = "0";

    // The layer, or null before CreateInstance.
    static CUILayer* GetInstance() { return dynamic_cast<CUILayer*>(CWindowLayer::GetInstance()); }
    // Makes the layer on first call (the start-up does it with the root layer) and keeps one reference
    // to it; later calls return the same layer. DestroyInstance takes it away again.
    static CUILayer* CreateInstance();

    // The celebrations, each with the effect file and the skeleton of the player's race at the centre of
    // the UI area. Level-up and tier-up show their text and the new value's digits (up to 100), class-up
    // opens the promotion popup after half a second; tier-up opens the tier reward popup when its
    // skeleton is done.
    void LevelUpAni(int level) override;
    void TierUpAni(int tierLevel) override;
    void ClassUpAni() override;
    // Plays the level-up skeleton's "action" once; 0.5 s after it completes, the skeleton that is
    // current then goes.
    void LevelUpAniAction(plat::scene::Node* node);
    static void LevelUpAniActionEnd(plat::scene::Node* node);
    static void LevelUpAniActionStart(plat::scene::Node* node);
    static void PromoUpPopup();
    static void TierRewardPopup(plat::scene::Node* node);
    // The reward popup belongs to a floor above the HUD, which registers how it lists a tier
    // promotion's rewards (from the tier before to the tier now, of the race).
    using TierRewardFill = void (*)(int beforeGroup, int beforeLevel, int group, int level, int race);
    static void SetTierRewardFill(TierRewardFill fill);
    // The class promotion popup belongs to a floor above the HUD, which registers how it opens with its
    // particles (kind 0 on a plain opening, 1 after a promotion); false when it did not open.
    using PromoPopupOpener = bool (*)(int kind);
    static void SetPromoPopupOpener(PromoPopupOpener opener);
    static PromoPopupOpener GetPromoPopupOpener();
    static bool OpenPromoPopup(int kind);
    // The main menu (a floor above) forgets its instance when the layer goes; the notice badges (a floor
    // above) judge a badge again. Each registered by its floor; none: nothing happens.
    using MainMenuClear = void (*)();
    static void SetMainMenuClear(MainMenuClear clear);
    static MainMenuClear GetMainMenuClear();
    static constexpr int kPromotionNotice = 17;
    using NoticeCheck = void (*)(int type, bool setOn);
    static void SetNoticeCheck(NoticeCheck check);
    static NoticeCheck GetNoticeCheck();

    // The skeleton of the celebration started last (null before the first).
    plat::spine::SkeletonAnimation* GetEffectSkeleton() const { return m_pEffectSkeleton; }
    // The skeleton file's stem a race's celebration plays.
    static const char* SkeletonFor(int race) { return race == 1 ? kSlayerSkeleton : kVampireSkeleton; }
    // The attachments of the digit slots for a value: tens (10 for 100) and ones; false below 0 and above
    // 100, where the slots keep their setup pose.
    static bool DigitsOf(int value, std::string& tens, std::string& ones);

    // The layer's scale and position are the UI resolution's, anchored at (0, 0).
    bool init() override;
    ~CUILayer() override;

private:
    // The common start: the effect node (returned, for its own ending) and the race's skeleton, made
    // current; null when the effect node cannot be made.
    plat::scene::Node* StartCelebration();
    void ShowDigits(int value);
    static void PlayLevelUpSound();
    // Runs the end of a celebration on its own skeleton when that skeleton's animation completes (a
    // later celebration may have started meanwhile): 0.5 s, then it goes (and, for a tier-up, the
    // reward popup follows). The listener lives on the skeleton, so the skeleton is alive when it runs.
    static void EndSkeleton(plat::spine::SkeletonAnimation* skeleton, bool tierReward);

    // Kept referenced (the node tree also owns it while it is shown): a completion or a reset of the
    // windows may take it off the layer while the layer still remembers it.
    plat::spine::SkeletonAnimation* m_pEffectSkeleton = nullptr;
};
