#pragma once
#include "platform/core/geometry.h"
#include "ui/MainMenuFrameLayer.h"

class CTabControl;

// The guild window (frame 1404), a full-screen main-menu window over seven tab pages in two layouts:
// without a guild the list (1693) and the founding page (1686); in a guild the information (1690),
// members (1691), skills (1692), ranking list (1693), missions (1694) and dungeon (1695) pages. It owns
// no guild data: the guild record and manager hold it, and the guild's messages call the refreshes.
// While it is open the zone is not drawn (one hide at construction, one show at destruction).
class CWndGuild : public CMainMenuFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuild)
public:
    static constexpr int kFrameId = 1404;
    enum : int {
        kTabCreate = 1686,
        kTabInfo = 1690,
        kTabMember = 1691,
        kTabSkill = 1692,
        kTabList = 1693,
        kTabMission = 1694,
        kTabDungeon = 1695,
        kCreatePicture = 1518,
        kSeals = 1382,
        kGold = 1278,
        kRuby = 1080,
        kRubyShop = 1043,
        kGoldShop = 1054,
        kPagePlace = 1087
    };

    CWndGuild();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetTabCreateAfterLayout();
    void SetTabCreateBeforeLayout();
    // Tab 1690 in a guild, else 1693; the list page then reloads around the player's guild.
    void SetBeginTab();
    void UpdateStatus();
    void UpdateAlarm() {}
    void SetMemberTabAlram(int count);
    void UpdateCoin();
    void UpdateGuildPoint();
    // 0 without an active user, the rank of the player's member record, -1 without one.
    static int CheckUserStateInGuild();
    static bool IsGuildActive();
    // Records the tab; false when it was already the current one.
    bool SetTab(int tab);

    int GetCurrentTab() const { return m_nCurrentTab; }
    bool IsGuildLayout() const { return m_bGuildLayout; }
    const plat::core::Vec2& GetPageOrigin() const { return m_vPageOrigin; }

protected:
    ~CWndGuild() override;

private:
    void OnTab(int tab);
    // The list asks for its page only when it was not the current tab.
    void OnTab_List();
    void OnTab_Mission();
    void OnTab_Dungeon();
    void OnButton_RubyShop();
    void OnButton_GoldShop();
    void InitGuildBase();
    void SetUiLayoutFromAuth() {}
    void ShowTab(int tab, bool on);
    void MoveTab(int tab, int slot);

    int m_nCurrentTab = 0;
    bool m_bGuildLayout = false;
    CTabControl* m_pTabHead = nullptr;
    plat::core::Vec2 m_avTabSlot[6];
    plat::core::Vec2 m_vPageOrigin;
    bool m_bZoneHidden = false;
};
