#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CLabelControl;

// The quest book: five tab buttons whose pages (main, daily, local, promotion and sub quests) the tab
// control makes on their first selection, the gold and cash displays with their charge buttons, and a
// badge on the daily tab while an accumulated daily reward waits. The zone behind is hidden while the
// book is open. The book selects no tab itself: its opener does.
class CWndQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndQuest)
public:
    static constexpr int kTabMain = 1574;
    static constexpr int kTabDaily = 1571;
    static constexpr int kTabLocal = 1019;
    static constexpr int kTabPromo = 1034;
    static constexpr int kTabSub = 1686;
    static constexpr int kGold = 1278;
    static constexpr int kCash = 1080;
    static constexpr int kPagePlace = 1087;
    static constexpr int kContentDaily = 16;
    static constexpr int kContentLocal = 14;

    // Hides the zone; the destructor shows it again, once for each book.
    CWndQuest();
    ~CWndQuest() override;
    int GetFrameId() const override { return 1411; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetDailyQuestTab() { SelectTab(kTabDaily); }
    void SetLocalQuestTab(int index);
    void UpdateGoldCash();
    // 1 (never a count) while an accumulated daily reward has been reached and not taken, else 0.
    void UpdateBadge();
    int GetBadge() const { return m_nBadge; }
    const plat::core::Vec2& GetTabPagePos() const { return m_vecTabPagePos; }

    // The local tab's selection for its page to read when it builds.
    static int m_selectQuestIndex;

private:
    // A gated tab: its content open, it is remembered; closed, the remembered tab comes back.
    void OnGatedTab(int id, int content);
    // The main and promotion tabs, remembered by the event's id.
    void OnButton_Tab(CEvent* event);
    void OnButton_TabDaily();
    void OnButton_TabLocal();
    void OnButton_TabSub();
    void OnButton_ShopRuby();
    void OnButton_ShopGold();
    void OnButton_ShopRubyTab();

    plat::core::Vec2 m_vecTabPagePos;
    CLabelControl* m_pGoldControl = nullptr; // children of the window
    CLabelControl* m_pCashControl = nullptr;
    int m_nRemembered = 0;
    int m_nBadge = 0;
    bool m_bZoneHidden = false;
};
