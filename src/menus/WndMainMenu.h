#pragma once
#include <map>
#include <set>

#include "ui/FrameLayer.h"

class CButtonControl;
class CScrollControl;

// The main menu (frame 1060), which the menu bar's main-menu button opens on the HUD: one icon per main
// summary page (configure/propmainsummarypage.dat, in page id order) in its paged scroll control 1609,
// each with a hidden count badge (pages 58 and 59 have none), an "Event" mark for pages with a running
// event and the disabled cell of its image strip while its content is locked. A touched icon opens its
// page's window by class name on the UI layer and, for pages with a button, presses it and selects the
// tab of the same number there; the menu stays open. It stands in the top-right corner of the HUD.
class CWndMainMenu : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainMenu)
public:
    static constexpr int kFrameId = 1060;
    static constexpr int kScroll = 1609;
    static constexpr int kComingSoonButton = 1043;
    static constexpr int kHomepagePage = 59;
    static constexpr int kSleepPage = 58;
    static constexpr int kAlwaysOpenPage = 228;
    static constexpr int kAuctionPage = 218;
    static constexpr int kDungeonPage = 215;

    CWndMainMenu();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    // The top-right corner of the HUD area.
    void OnCreateEnd() override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void MakeIcon();
    // Locked contents show the disabled cell of their strip; they stay touchable.
    void CheckMenuContentOpen();
    // Each new-content mark does nothing yet; other windows call them when their data change.
    void CheckContentAlarm(int kind);
    // The enhance window's new-content mark: nothing yet.
    void SetEnhanceNewContent() {}
    void MenuClose() { OnTouchClose(nullptr); }
    CButtonControl* GetSummaryButton(int pageId) const;
    // A guide step of kind 2 on the menu disables (enable false) or enables again every icon but its
    // target: the icon tagged with the step's first value when its second is not 0, else the icon at the
    // first value's place among the icons (in the order they were made). Other kinds change nothing.
    void InitGuideFrame(const CGuideContent* step, bool enable) override;
    const std::map<int, CButtonControl*>& GetSummaryButtons() const { return m_mapSummaryButton; }

    // The pages with a running event; the events register it.
    using EventPagesHook = std::set<int> (*)();
    static void SetEventPagesHook(EventPagesHook hook);
    // The window the menu covers while it is open (the field boss's live ranking registers it, null
    // while none is open): hidden as the menu is made, shown again as it goes.
    using CoveredWindowHook = plat::scene::Node* (*)();
    static void SetCoveredWindowHook(CoveredWindowHook hook);

protected:
    ~CWndMainMenu() override;

private:
    void OnButton_ComingSoon();
    void OnButton_Homepage();
    void OnButton_Sleep();

    CScrollControl* m_pScroll = nullptr;
    std::map<int, CButtonControl*> m_mapSummaryButton;
};
