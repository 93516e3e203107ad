#pragma once
#include "social/Party.h"
#include "ui/FrameLayer.h"

namespace plat::scene {
class Sprite;
}

// One row of the HUD's party member list (frame 1833): the member's class icon, "name Lv.N" and an HP
// gauge with a silver part for the maximum lost to reductions; touched, its action buttons (add as
// friend and character information for another member, leave for the player's own row). An empty
// row offers the invite button. The row keeps its own copy of the member it shows, never a pointer
// into the party, so a member who leaves cannot leave the row reading freed memory.
class CPanelPartyList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelPartyList)
public:
    static constexpr int kFrameId = 1833;
    static constexpr int kClassIcon = 1518, kName = 1371, kAddFriend = 1043, kInfo = 1054, kLeave = 1055,
                         kInvite = 1056, kSelected = 1529, kMemberBack = 1057, kGaugePlace = 1540;

    static CPanelPartyList* create();

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Shows the member (null: none) or, without one, the empty invite row when `showEmpty` is set;
    // hidden otherwise. A member row is drawn again on every call, an empty row once.
    void SetPanel(CPartyMember* member, bool showEmpty);
    void UpdatePanel(CPartyMember* member);
    void UpdateBtn();
    void UpdateInfo(CPartyMember* member);
    void SetHpGauge(int hp, int maxHp, int baseMaxHp);
    // With `on` toggles the selection; without it clears it.
    void OnSelect(bool on);

    bool HasMember() const { return m_bHasMember; }
    const CPartyMember& GetShown() const { return m_member; }
    bool IsSelected() const { return m_bSelect; }
    bool IsEmptyShown() const { return m_bEmptyShown; }
    plat::scene::Sprite* GetHpGauge() const { return m_pHpGauge; }
    plat::scene::Sprite* GetSilverGauge() const { return m_pSilverGauge; }
    // The gauges' whole sizes, as their images came.
    const plat::core::Size& GetHpGaugeFullSize() const { return m_sizeHpGauge; }
    const plat::core::Size& GetSilverGaugeFullSize() const { return m_sizeSilverGauge; }

private:
    void OnButton_Info();
    void OnButton_Invite();
    void OnButton_AddFriend();
    void OnButton_Leave();

    CPartyMember m_member; // a copy of the member shown
    bool m_bHasMember = false;
    bool m_bSelect = false;
    bool m_bEmptyShown = false;
    plat::scene::Sprite* m_pHpGauge = nullptr;
    plat::core::Size m_sizeHpGauge;
    plat::scene::Sprite* m_pSilverGauge = nullptr;
    plat::core::Size m_sizeSilverGauge;
    plat::core::Vec2 m_posSilverGauge;
};
