#pragma once
#include "ui/FrameLayer.h"

class CLabel;
class CRadioControl;

// The field's left pane (frame 1926), which the HUD layer makes once per HUD. A row of four tab
// buttons across its top switches between four contents stacked beneath it, in tab order: the quest
// tracker (two units below the button row), the party member list, the target list and the bible-war
// list. Exactly one content shows once a tab has been chosen; until then (the first zone entry) all of
// them do. A pair of toggle buttons pushes the pane off the left edge and brings it back.
class CWndLeftPane : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLeftPane)
public:
    static constexpr int kFrameId = 1926;
    static constexpr int kTabs = 4;
    static constexpr int kQuestTabButton = 1364;
    static constexpr int kPartyTabButton = 1509;
    static constexpr int kTargetTabButton = 1575;
    static constexpr int kBibleTabButton = 1576;
    static constexpr int kCollapseButton = 1367;
    static constexpr int kExpandButton = 1368;
    static constexpr int kContentZOrder = -100;
    static constexpr int kBattlefieldZones[2] = {1250, 1251};
    // Units each toggle button moves against the pane when it collapses or expands.
    static constexpr float kToggleShift = 60.0f;

    int GetFrameId() const override { return kFrameId; }

    // The pane from its layout, placed 190 units (less the quest tab button's height) below the top of
    // the HUD; then its four contents (z order -100), the quest tab chosen in the button row, the
    // expand button hidden and the target tab button's "(0)" count. The tracker is made even when the
    // layout is missing, and only when none exists (one tracker).
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    // No full-area touch catcher: touches on the pane's empty areas reach the HUD and the world.
    plat::scene::MenuItem* AddTouchLayer(const plat::core::Size&, bool, const plat::core::Vec2&,
                                         const plat::core::Vec2&, float, int, const plat::core::Color3B&) override {
        return nullptr;
    }
    bool OnControlEventHandler(CEvent* event) override;

    // Shows content `tab` alone and marks its button; a value outside 0-3 is kept and hides all four.
    void ShowLeftFrame(int tab);
    // The quest tab: the tracker shows and refreshes itself.
    void ShowQuest();
    void ShowParty() { ShowLeftFrame(1); }
    // The target tab, without the re-sort its button adds.
    void ShowTarget() { ShowLeftFrame(2); }
    // The current tab again: its content alone and its button marked.
    void ChangeTab() { ShowLeftFrame(m_nCurrentTab); }
    int GetCurrentTab() const { return m_nCurrentTab; }
    // Which tab buttons the zone shows: the HUD-block table's element 31 trades the quest tab for the
    // party tab; the bible-war zone shows its own tab and chooses it.
    void BlockWncCheck();
    // The battlefield zones have no party tab: hidden again every frame there.
    void UpdatePartyState();
    // The target tab button's "(N)": the enemy players the target list holds.
    void UpdateEnemyRaceCnt(int count);

    // False: out to the left by its width, fading out; true: back to its place, fading in; 0.3 s each.
    // The targets are its place from Initialize (less its width while collapsed), so that a slide cut
    // short by the other never leaves the pane elsewhere; asked for the side it is on (or going to),
    // it does nothing.
    void ActionSlide(bool in);
    bool IsSlidOut() const { return m_bSlidOut; }
    const plat::core::Vec2& GetHomePosition() const { return m_vecHome; }
    // The toggle buttons: collapsed, the pane stands its width left of its place and the two buttons 60
    // units right of theirs in it, so that the expand button stays on screen.
    void Collapse() { SetCollapsed(true); }
    void Expand() { SetCollapsed(false); }
    bool IsCollapsed() const { return m_bCollapsed; }

    plat::scene::Node* GetContent(int tab) const { return tab >= 0 && tab < kTabs ? m_pContent[tab] : nullptr; }
    CRadioControl* GetTabButton(int tab) const { return tab >= 0 && tab < kTabs ? m_pTabButton[tab] : nullptr; }
    CLabel* GetCountLabel() const { return m_pCountLabel; }

    // Puts the party member list into a new pane and answers it; the party (social/) registers it.
    using PartyListHook = plat::scene::Node* (*)(CWndLeftPane* pane);
    static void SetPartyListHook(PartyListHook hook);
    static PartyListHook GetPartyListHook();

    // Refreshes the bible-war list's rows when the pane shows it in the war's zone; the PvP modes set it.
    using BibleListHook = void (*)();
    static void SetBibleListHook(BibleListHook hook);
    // A HUD that rearranges the pane while it stands (the dungeons' HUD) lays its arrangement over the
    // pane's own: asked again after every tab change and zone check, so that a zone entry's rebuild
    // cannot undo it. Null: the pane's own arrangement alone.
    using ArrangementHook = void (*)(CWndLeftPane* pane);
    static void SetArrangementHook(ArrangementHook hook);
    static ArrangementHook GetArrangementHook();

protected:
    ~CWndLeftPane() override;

private:
    void OnButton_TargetTab();
    void OnButton_BibleTab();
    // The pane's place from Initialize, moved left by its width while collapsed.
    plat::core::Vec2 RestingPosition() const;
    void SetTabButtonVisible(int tab, bool visible);
    void KeepArrangement();
    void SetCollapsed(bool collapsed);

    int m_nCurrentTab = 0;
    plat::scene::Node* m_pContent[kTabs] = {};
    CRadioControl* m_pTabButton[kTabs] = {};
    plat::scene::Node* m_pCollapseButton = nullptr;
    plat::scene::Node* m_pExpandButton = nullptr;
    plat::core::Vec2 m_vecCollapseHome, m_vecExpandHome;
    CLabel* m_pCountLabel = nullptr;
    plat::core::Vec2 m_vecHome;
    bool m_bSlidOut = false;
    bool m_bCollapsed = false;
};
