#pragma once
#include <cstdint>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CButtonControl;
class CLabel;
namespace plat::scene {
class ClippingNode;
class Sprite;
} // namespace plat::scene

// The player's own bar at the top left of the field: the class portrait (it opens the character
// window), the level, the HP gauge with a silver part for the base maximum HP a reduction takes away
// and an overlay for the HP a potion of regeneration still gives, the MP gauge with its overlay (a
// vampire, race 2, has no MP row), "HP / max" and "MP / max", the HP and MP potion buttons with the
// count of the potion in quick slot 12 or 13 and its cool time, and, until the character's second
// promotion, a glowing button that opens the promotion popup. Every value comes from the player; the
// bar keeps none of its own.
//
// Gauges are cropped to value / maximum of their full width. The HUD layer makes the bar (frame id 10)
// and clears the instance when it goes.
class CCharacterStatusBar : public CFrameLayer {
    RTTI_DECLARE(CCharacterStatusBar)
public:
    static constexpr int kFrameId = 10;
    static constexpr int kHpPotionId = 74;
    static constexpr int kMpPotionId = 75;
    static constexpr int kPortraitId = 76;
    static constexpr int kVipId = 140;
    static constexpr int kPromotionId = 1715;
    static constexpr int kHpPotionSlot = 12;
    static constexpr int kMpPotionSlot = 13;

    static CRTTI* CreateObject();
    static CCharacterStatusBar* create();
    static CCharacterStatusBar* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    void InitGuideFrame(const CGuideContent*, bool) override {}

    // ---- refreshes ------------------------------------------------------------------------------------
    // Experience, HP, MP and level; the portrait on the first call with a player.
    void UpdateStatus();
    // The HP and MP gauges, then the skill panel's enable check.
    void UpdateStatusHpMp();
    void UpdateStatusExp();
    void UpdateStatusPotion() { UpdatePotionBtn(); }
    void SetExpGauge(uint64_t exp, uint64_t expMax);
    // Draws the experience where it is shown (the field quick menu registers it).
    using ExpDrawHook = void (*)(uint64_t exp, uint64_t expMax, const std::string& text);
    static void SetExpDrawHook(ExpDrawHook hook);
    static ExpDrawHook GetExpDrawHook();
    void SetHpGauge(int hp, int maxHp);
    void SetMpGauge(int mp, int maxMp);
    void SetHpGaugeRegen(int amount);
    void SetMpGaugeRegen(int amount);
    void SetHpLabel(int hp, int maxHp);
    void SetMpLabel(int mp, int maxMp);
    void SetLevel(int level);
    void SetExpLabel(float percent);
    // The experience label's text for the amounts: "EXP 12.346%", never 100 ("EXP 99.999%" from
    // 99.99 on); "" without an amount needed.
    static std::string ExpText(uint64_t exp, uint64_t expMax);

    // ---- potions --------------------------------------------------------------------------------------
    // The two potion buttons with the race's images and layout (race 2: no MP row).
    void MakePotionButton();
    // Each button shows the bag's count of its slot's potion and is enabled while there is one; a slot
    // holding no item leaves its button as it is.
    void UpdatePotionBtn();
    // Uses the potion of slot 12 or 13 from the bag: a potion (kind 15) of the slot's record, or the
    // slot's very item (by id) for any other kind.
    void PotionUse(int slot);
    // Whether the bag holds a usable item of second kind 14 or 15.
    bool CheckRemainingPotion(int secondKind);

    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The potion buttons use their slot; the portrait opens the inventory, the VIP mark the VIP window.
    void OnButton_HpPotion();
    void OnButton_MpPotion();
    void OnButton_Portrait();
    void OnButton_Vip();
    void OnPromo();
    // Every frame: the promotion button comes and goes with the promotion step; the potions' cool
    // times are drawn over their buttons.
    void OnUpdate(float dt) override;
    static bool IsAdmissionClick();
    // The guild's notices to act on; the guild, a floor above, registers how they are counted (none
    // until it does).
    using GuildAlarmHook = int (*)();
    static void SetGuildAlarmHook(GuildAlarmHook hook);
    static int GetGuildAlarmCount();

    // What the bar does not show: accepted and ignored.
    void SetName(const char*) {}
    void SetQuestBadge(int) {}
    void SetEmptyCoverButton() {}
    void SetPotionIcon() {}
    void SetWifiIcon() {}
    int SetWifiIState(int) { return 0; }
    void UpdateVipLevel() {}
    void SetVipBtnVisible(bool) {}

    // ---- the enhancement notice flags -------------------------------------------------------------
    // Two flags (index 0 and 1), false at first; each zone entry sets the second to the negation of the
    // first, and the enhance window clears them as its strengthening tab is seen.
    bool IsEnhanceNotice(int index) const { return index == 0 ? m_bEnhanceNotice1 : m_bEnhanceNotice2; }
    void SetEnhanceNotice(int index, bool on) { (index == 0 ? m_bEnhanceNotice1 : m_bEnhanceNotice2) = on; }
    void OnZoneJoined() { m_bEnhanceNotice2 = !m_bEnhanceNotice1; }

    // ---- what the bar shows, for the views that read it -------------------------------------------
    plat::scene::Sprite* GetHpBar() const { return m_pHpBar; }
    plat::scene::Sprite* GetHpRegenBar() const { return m_pHpRegenBar; }
    plat::scene::Sprite* GetSilverBar() const { return m_pSilverBar; }
    plat::scene::Sprite* GetMpBar() const { return m_pMpBar; }
    plat::scene::Sprite* GetHpEnd() const { return m_pHpEnd; }
    const plat::core::Size& GetHpBarSize() const { return m_hpBarSize; }
    const plat::core::Size& GetMpBarSize() const { return m_mpBarSize; }
    const plat::core::Size& GetSilverSize() const { return m_silverSize; }
    CLabel* GetHpLabel() const { return m_pHpLabel; }
    CLabel* GetMpLabel() const { return m_pMpLabel; }
    CLabel* GetLevelLabel() const { return m_pLevelLabel; }
    CButtonControl* GetPotionButton(bool mp) const { return mp ? m_pMpPotion : m_pHpPotion; }
    CButtonControl* GetPortraitButton() const { return m_pPortrait; }
    CButtonControl* GetPromotionButton() const { return m_pPromotion; }
    plat::scene::ClippingNode* GetHpShine() const { return m_pHpShine; }

    static CCharacterStatusBar* m_pInstance;

private:
    plat::scene::ClippingNode* InitClippingNode(const plat::core::Size& size, const plat::core::Vec2& position,
                                                const char* pack);
    static void SetClippingRect(const plat::core::Size& size, plat::scene::ClippingNode* clip);
    CButtonControl* PotionButton(int slot) const { return slot == kHpPotionSlot ? m_pHpPotion : m_pMpPotion; }

    bool m_bEnhanceNotice1 = false;
    bool m_bEnhanceNotice2 = false;
    plat::scene::Sprite* m_pBack = nullptr;
    plat::scene::Sprite* m_pBack2 = nullptr;
    plat::scene::Sprite* m_pHpBar = nullptr;
    plat::scene::Sprite* m_pHpRegenBar = nullptr;
    plat::scene::Sprite* m_pSilverBar = nullptr;
    plat::scene::Sprite* m_pSilverEnd = nullptr;
    plat::scene::Sprite* m_pHpEnd = nullptr;
    plat::scene::Sprite* m_pMpBar = nullptr;
    plat::scene::Sprite* m_pMpRegenBar = nullptr;
    plat::scene::Sprite* m_pMpEnd = nullptr;
    plat::scene::ClippingNode* m_pHpShine = nullptr;
    plat::scene::ClippingNode* m_pHpRegenShine = nullptr;
    plat::scene::ClippingNode* m_pMpShine = nullptr;
    plat::scene::ClippingNode* m_pMpRegenShine = nullptr;
    plat::core::Size m_hpBarSize;
    plat::core::Size m_mpBarSize;
    plat::core::Size m_silverSize;
    plat::core::Vec2 m_vSilverOrigin;
    CLabel* m_pLevelLabel = nullptr;
    CLabel* m_pHpLabel = nullptr;
    CLabel* m_pMpLabel = nullptr;
    CLabel* m_pExpLabel = nullptr;
    CButtonControl* m_pPortrait = nullptr;
    CButtonControl* m_pHpPotion = nullptr;
    CButtonControl* m_pMpPotion = nullptr;
    CButtonControl* m_pPromotion = nullptr;
    int m_nHpRegen = 0;
    int m_nMpRegen = 0;
};
