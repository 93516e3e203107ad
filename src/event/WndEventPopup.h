#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CPanelControl;
struct PropEventPopUp;

// One row of the event popup's category list: the category's title. A buff category keeps its record's
// id (0 for the fixed categories); the row's tag is the page kind or that id.
class CEventPopupCategoryPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CEventPopupCategoryPanel)
public:
    enum { kRegisteredId = 1307, kLayoutId = 1322, kTitle = 1371, kButton = 1043 };
    int GetFrameId() const override { return kLayoutId; }
    void SetInfo(const std::string& title, int recordId);
    int GetRecordId() const { return m_nRecordId; }
    // The row's button covers the row: a touch on it chooses the row as a touch on the row does.
    bool OnControlEventHandler(CEvent* event) override;

private:
    int m_nRecordId = 0;
};

// The event popup: the running events as category rows on the left, the selected category's page on
// the right. Its pages are made once, hidden, and one is shown at a time; the rows are built once per
// opening, in a fixed order (growth support, special attendance, the buff categories by category number,
// exchange, event dungeons, returning-player attendance, campaign).
class CWndEventPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopup)
public:
    enum { kFrameId = 1234, kList = 1423, kPagePlace = 1035, kTooltipPlace = 1011, kRowGap = 2 };
    // Page kinds: each the frame id of its page.
    enum PageKind {
        kBuffTab = 1303,
        kAttend = 1446,
        kExchange = 1469,
        kDungeon = 1505,
        kSupport = 1525,
        kAttendReturn = 1546,
        kCampaign = 1549
    };
    ~CWndEventPopup() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Rebuilds the category list from the events' state.
    void Make();
    // Shows the page of `kind` (a buff tab filled from `record`), keeps `tag` as the selected row; with
    // `selectRow` the row tagged `kind` is marked. Another kind hides every page.
    void OnList_Listctrl1(int kind, int tag, bool selectRow, const PropEventPopUp* record);
    // The buff tooltip shown with that buff; hidden again by any touch in the popup or the buff tab.
    void SetEventTooltip(int buffId);
    void OffEventTooltip();
    int GetSelectedTag() const { return m_nSelectedTag; }
    // The row chosen by a touch on it: its page is shown, unless it is the shown one.
    void ChooseRow(const CEventPopupCategoryPanel* row);
    // The page of that kind, or null.
    CFrameLayer* GetPage(int kind) const;
    // The shown page's kind; 0 when none is shown.
    int GetShownPage() const;

private:
    void ChooseRow(CPanelControl* panel);

    plat::core::Vec2 m_ptPage;
    plat::core::Vec2 m_ptTooltip;
    CFrameLayer* m_pBuffTab = nullptr; // sub-windows of the popup: they go with it
    CFrameLayer* m_pBuffTooltip = nullptr;
    CFrameLayer* m_pAttend = nullptr;
    CFrameLayer* m_pExchange = nullptr;
    CFrameLayer* m_pSupport = nullptr;
    CFrameLayer* m_pDungeon = nullptr;
    CFrameLayer* m_pAttendReturn = nullptr;
    CFrameLayer* m_pCampaign = nullptr;
    int m_nSelectedTag = 0;
};
