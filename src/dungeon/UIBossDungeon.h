#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CEvent;
class CLabel;
class CWndLeftPane;

// The HUD overlay of the dungeons fought until the last monster falls: the destroyed sanctuaries
// (instance type 3), the giant dungeon (10), the siege dungeon (16) and the destroyed dungeon (zone 1222).
// It shows the monsters left ("남은 몬스터 : %d"), in zone 1222 also the time left, rearranges the left
// pane for the sanctuary's kind while it stands, announces the giant dungeon, asks before the player
// leaves (home button 964 of frame 32's layout) and keeps death prompts closed once the dungeon is clear.
// The field quick menu makes it on zone entry and removes it on the next instance zone.
class CUIBossDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CUIBossDungeon)
public:
    static constexpr int kFrameId = 32;
    static constexpr int kHomeButton = 964;
    static constexpr const char* kHomeKey = "OnDungeonHome";

    // The HUD with frame 32's layout built (when the tables have it) and its monster line; null when it
    // cannot be made.
    static CUIBossDungeon* create();
    CUIBossDungeon();
    ~CUIBossDungeon() override;

    int GetFrameId() const override { return kFrameId; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void OnUpdate(float dt) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetLayOut();
    // The monster line shows the count; a count below 1 closes the leave question.
    void SetLabelCount(int count);
    int GetMonsterCount() const { return m_nMonsterCount; }
    // The leave question by the zone, and its answer.
    void OnBnClickedHome();
    static void OnHome(CEvent* event);
    void SetVisibleSubMenu(bool) {}
    void ReEnterGiant();
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }

    // Seconds left as minutes, a colon and two-digit seconds ("10:05", "0:09"); a negative time as
    // "0:00".
    static std::string FormatRemainTime(int seconds);

    // Lays the HUD's arrangement over the left pane: the quest tracker and the tab group hidden, the
    // party tab and list by the sanctuary's kind. The pane asks for it again after its own updates.
    void ArrangePane(CWndLeftPane* pane);

    CLabel* GetLabelCount() const { return m_pLabelCount; }
    CLabel* GetLabelTime() const { return m_pLabelTime; }
    CLabel* GetLabelTimeTitle() const { return m_pLabelTimeTitle; }

private:
    void MakeTimer();
    // Holds the left pane's tab group and party tab (null: lets go of them).
    void KeepPaneNodes(plat::scene::Node* tabs, plat::scene::Node* party);

    plat::core::Vec2 m_vPartyTabPos;
    plat::scene::Node* m_pPaneTabs = nullptr; // retained from the enter to the exit
    plat::scene::Node* m_pPartyTab = nullptr; // retained from the enter to the exit
    CLabel* m_pLabelCount = nullptr;
    CLabel* m_pLabelTimeTitle = nullptr;
    CLabel* m_pLabelTime = nullptr;
    int m_nMonsterCount = -1;
};
