#pragma once
#include <functional>
#include <list>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/EventDispatcher.h"

class CFrameLayer;
class CPanelControl;
class CScrollControl;
class CScrollMenu;
namespace plat::scene {
class Layer;
class Sprite;
} // namespace plat::scene

// The list's layout settings.
struct CListInfo {
    int nListType = 1; // 1 a column, 0 a row; other values lay nothing out
    float fStartA = 0, fStartB = 0;
    float fWidthInterval = 0;  // gap between the items of a row
    float fHeightInterval = 0; // gap between the rows of a column; a row's items all stand at this y
    float fExtraWidth = 0, fExtraHeight = 0;
};

// Who hears of a row touch that the window's event handler did not take: (row, control in the row or
// null). The target is the object the call goes to; it is not owned.
struct NotifyTarget {
    std::function<void(plat::scene::Node*, plat::scene::Node*)> fnNotify;
    plat::core::Ref* pTarget = nullptr;
};

// The event a list sends its window under the name "key": event value 0, the list's control id, the
// touched row as sender, and the touched control inside the row (null for the row itself).
class CEventListControl : public CEvent {
public:
    CEventListControl(int controlId, plat::core::Ref* row, plat::scene::Node* subControl)
        : CEvent(controlId, row, 0), pSubControl(subControl) {}
    plat::scene::Node* pSubControl;
};

// The scrolling list of the window system: a column (type 1) or a row (type 0) of rows on a scroll
// control. Rows are nearly always panels (controls/PanelControl.h) wrapping a sub-window built from
// its own layout record. A window fills the list in code: ClearList, MakeScroll, one add per row,
// UpdateList. The list keeps one row selected (the selection lives in the panels), turns a touch on a
// row, or on a control inside a row, into a CEventListControl for its window (OnControlEventHandler)
// and, when the window does not take it, into the window's OnControlNotify(row, control).
//
// Layout of a column: the last row stands at y 0 and every row above the one after it, gap
// fHeightInterval below each; an invisible row takes no space and keeps the place it had. The content
// height is the sum of the visible rows' heights and gaps.
//
// The rows are children of the row container (GetListGroupView), which stands on the scroll control's
// content layer; m_vecListItems lists them in list order and never keeps a row the container dropped.
// A row added by AddLazyPanelEntry has no node until it is made: the container takes its panel then,
// after the rows made before it.
// The list holds a reference to the row container, so rows added before the scroll control exists
// stay alive. Main thread only.
class CListControl : public CBaseControl, public CEventDispatcher {
    RTTI_DECLARE(CListControl)
public:
    static CRTTI* CreateObject();
    static CListControl* create();

    // --- building -------------------------------------------------------------------------------
    // Size, place and id from the record, the scroll rectangle inside its margins, a new row container,
    // the record's background image (unless style 0x40000), and the parent as the receiver of the
    // list's events and notifications. No scroll control yet.
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // A vertical scroll control over the scroll rectangle (z 10), the row container on it.
    void AddScrollView();
    // A scroll control over the scroll rectangle in the list's direction; nothing for other list types.
    void MakeScroll();
    void ResetScroll();
    // A new, empty row container; the scroll control goes, and every row with it (a recycling list keeps
    // its recyclable rows for the next fill instead).
    void ClearList();
    // With `on`, the lazy rows a ClearList lets go that nothing else holds or changed (see
    // CPanelControl::IsRecyclable) are kept, what they would have been built from let go, and the next
    // lazy rows added are made of them, as new ones would be: a list filled again and again with
    // hundreds of rows makes and frees no panel for the rows that never came into view. Off (the
    // default) keeps none; a list that leaves the scene lets its kept rows go.
    void SetRecycleLazyRows(bool on);
    // The chat window's rows: the container's children and m_lstItem go; the row vector stays.
    void ClearChatList();
    void SetBackGround(const std::string& image, const plat::core::Size& size, int style);
    // The size the next MakeScroll uses (scroll rectangle inside the record's margins); nothing without
    // a record.
    void SetBackGroundSize(const plat::core::Size& size);
    void SetBackGroundHeight(float extra);
    static plat::core::Size ApplyMarginSize(const plat::core::Vec2& topLeft, const plat::core::Vec2& bottomRight,
                                            const plat::core::Size& size);
    void SetListType(int type) { m_ListInfo.nListType = type; }
    void SetWidthInterval(float gap) { m_ListInfo.fWidthInterval = gap; }
    void SetHeightInterval(float gap) { m_ListInfo.fHeightInterval = gap; }
    void SetVariableScroll(int on) { m_bVariableScroll = on != 0; }
    void SetUseScrollBar(bool on) { m_bUseScrollBar = on; }
    bool IsUsingScrollBar() const { return m_bUseScrollBar; }
    void SetNotifyListener(const NotifyTarget& target) { m_NotifyTarget = target; }
    void SetSelectSprite(plat::scene::Sprite* sprite);
    void SetSelectSpritePosistion(const plat::core::Vec2& position, bool visible);

    CScrollControl* GetScroll() const { return m_pScroll; }
    plat::scene::Layer* GetListGroupView() const { return m_pListGroupView; }
    // Every row a panel or node: rows kept as entries are made first.
    const std::vector<plat::scene::Node*>& GetListItems() const {
        MakeEntryRows();
        return m_vecListItems;
    }
    int GetListItemCount() const { return static_cast<int>(m_vecListItems.size()); }
    std::list<plat::scene::Node*>& GetItemlist() { return m_lstItem; }
    const plat::core::Size& GetSizeBackground() const { return m_sizeBackground; }
    plat::scene::Sprite* GetSelectSprite() const { return m_pSelectSprite; }
    const CListInfo& GetListInfo() const { return m_ListInfo; }
    const plat::core::Rect& GetScrollRect() const { return m_rcScroll; }

    // --- rows -----------------------------------------------------------------------------------
    void Push_Back(plat::scene::Node* node);
    // After the row at `index`; nothing for an index that names no row (an empty list takes none).
    void Insert(int index, plat::scene::Node* node);
    // A panel wrapping the frame, appended (inserted after `index`). The list takes over the reference
    // the frame was made with: the row's node tree owns the frame from here, and a frame whose build
    // fails is released (null answered, logged). With `keepData` the frame is also the row's data.
    CPanelControl* AddPanelFrameEx(CFrameLayer* frame, int tag, bool keepData);
    CPanelControl* InsertPanelFrameEx(int index, CFrameLayer* frame, int tag, bool keepData);
    // A row appended whose window is built only when it is first needed (see CPanelControl's lazy
    // rows): the visit of the rows builds those that come within a row of the view, so a list of a
    // thousand rows builds what shows. `make` answers a new row window (reference taken over), `fill`
    // puts the row's data on it once built; neither may keep a pointer into data a message may replace.
    // The lazy rows of one fill are of one kind: the first is built at once and every later one takes
    // its size. Null (logged) when the first row could not be built.
    CPanelControl* AddLazyPanelFrameEx(int tag, std::function<CFrameLayer*()> make,
                                       std::function<void(CFrameLayer*)> fill);
    // The same lazy row built as AddPanelFrame builds its row (the frame in a holder, the frame the
    // row's data).
    CPanelControl* AddLazyPanelFrame(int tag, std::function<CFrameLayer*()> make,
                                     std::function<void(CFrameLayer*)> fill);
    // The same lazy row kept as a plain entry (its tag, size and builders) until it is needed: its
    // panel is made only when the row comes within a row of the view, is selected, or is asked for
    // (GetItemAt, FindItemAt, GetListItems make it then, as AddLazyPanelFrameEx would have made it), so
    // a fill of a thousand rows makes the few panels that show. Of one kind with the fill's other lazy
    // rows; false when the first row could not be built.
    bool AddLazyPanelEntry(int tag, std::function<CFrameLayer*()> make, std::function<void(CFrameLayer*)> fill);
    // One panel per frame, all tagged `tag`; answers the last panel made (null for none).
    CPanelControl* AddPanelFrameEx(std::vector<CFrameLayer*>& frames, int tag);
    CPanelControl* InsertPanelFrameEx(int index, std::vector<CFrameLayer*>& frames, int tag);
    // The older row: the frame in a holder under a touch item of the frame's size (reference taken over
    // as above).
    CPanelControl* AddPanelFrame(CFrameLayer* frame, int tag);
    // Several frames in one row, `perRow` side by side (direction 1) or stacked (0). Answers the group
    // while the row is open (pass it back with the next frame), null once the row was added.
    plat::scene::Node* AddPanelFrame(CFrameLayer* frame, plat::scene::Node* group,
                                     std::vector<plat::scene::MenuItem*>& buttons, int perRow, int groupTag,
                                     int buttonTag, bool finish, int direction);
    // The same row of frames built lazily (see AddLazyPanelFrameEx): `make` answers the row's frames
    // (references taken over; a null one is left out) when the row is first needed, their touch items
    // tagged firstButtonTag on; `fill` puts their data on them, given them in order (null where one could
    // not be made). The lazy rows of one fill are of one kind.
    CPanelControl* AddLazyPanelGroup(int groupTag, int firstButtonTag, int direction,
                                     std::function<std::vector<CFrameLayer*>()> make,
                                     std::function<void(const std::vector<CFrameLayer*>&)> fill);
    void Delete(int index);
    void Delete(plat::scene::Node* node);
    void DeleteSubPanels();
    int GetSubPanelCount() const;

    bool CheckIndexSize(int index) const { return index >= 0 && index < GetListItemCount(); }
    plat::scene::Node* GetItemAt(int index) const;
    plat::scene::Node* FindItemAt(int tag) const;
    int GetItemOrderAt(int tag) const;
    // The row's index, -1 for a node that is no row.
    int IndexOf(const plat::scene::Node* node) const;
    CFrameLayer* FindFrameLayerAt(int tag) const;
    // The rows' windows in list order (rows that wrap none left out); with `all` the lazy rows not
    // built yet (and rows kept as entries) are built now, else they are left out too.
    std::vector<CFrameLayer*> GetRowFrames(bool all) const;

    // --- selection ------------------------------------------------------------------------------
    void SelectPanel(plat::scene::Node* panel);
    void SelectPanel(int tag);
    void ClearSelectPanel();
    CPanelControl* GetSelect() const;
    // The selected row's tag; 0 also when none is selected.
    int GetSelectPanel() const;
    // As a touch on the row at the index.
    void Select(int index);

    // --- layout and scrolling -------------------------------------------------------------------
    void UpdateList() { Sort(m_ListInfo.nListType); }
    // By the list type; the argument is not read.
    void Sort(int);
    void SortVertical();
    void SortHorizontal(int order, int scrollEnd);
    void UpdateScroll(const plat::core::Size& content, const plat::core::Size& view, int scrollEnd);
    void SwapPosition(int index, plat::scene::Node* node, bool relayout);
    // Puts the rows in this order (the list's own rows, each once; anything else leaves the order as
    // it was); UpdateList lays them out.
    void SetItemOrder(const std::vector<plat::scene::Node*>& order);
    void UpdatePanelControls();
    // Scrolls the row (by index or by tag) to the start of the view; with `select` the row found is
    // selected as if touched.
    void ChangeScrollPosition(int key, bool animate, bool select, bool byIndex, bool vertical);
    // Scrolls the least that shows the row.
    void ChangeScrollPositionView(int key, bool animate, bool select, bool byIndex, bool keepInView);
    // Fill from ready nodes on a new vertical scroll control: menus first at the bottom, menus last at
    // the bottom, nodes last at the bottom stepping by the tallest node so far, panels last at the
    // bottom (the list becomes a row list). See the source for the steps.
    void SetScrollList(const std::vector<CScrollMenu*>& menus, float start, float rowHeight, float x, float gap,
                       float extraWidth, float extraHeight, bool bar);
    void SetScrollListInverse(const std::vector<CScrollMenu*>& menus, float start, float rowHeight, float x, float gap,
                              float extraWidth, float extraHeight, bool bar);
    void SetScrollListInverseToNode(const std::vector<plat::scene::Node*>& nodes, float start, float rowHeight, float x,
                                    float gap, float extraWidth, float extraHeight, bool bar);
    void SetScrollListWithPanelControl(const std::vector<CPanelControl*>& panels, float start, float rowHeight, float x,
                                       float gap, float extraWidth, float extraHeight, bool bar);

    // --- events ---------------------------------------------------------------------------------
    void OnPanelControl(plat::core::Ref* sender) override;
    void OnPanelSub(plat::core::Ref* sender) override;
    // A guide step on a row of this list: scrolling locked, the row scrolled to, the other rows
    // disabled (enable false), or everything back (enable true).
    void InitGuideControl(const CGuideContent* step, bool enable) override;
    void setTouchPriority(int priority) override;
    void onExit() override;
    virtual void Update(float) {}

protected:
    ~CListControl() override;

private:
    // A row not made yet (AddLazyPanelEntry): what its panel is made from, and where the last layout
    // put it.
    struct RowEntry {
        int tag = 0;
        plat::core::Size size;
        std::function<CFrameLayer*()> make;
        std::function<void(CFrameLayer*)> fill;
        plat::core::Vec2 position;
        bool placed = false;
    };
    // The row at the index as a panel: a row kept as an entry is made one now (not built), at the place
    // the layout gave it.
    plat::scene::Node* MakeEntryRow(size_t index) const;
    // Every row kept as an entry made a panel.
    void MakeEntryRows() const;
    // The entries that may show in the view (every one without a view) made panels, for the row
    // container's visit to build those it draws.
    void MakeEntriesNear(const plat::core::Rect* view);
    // A row's tag, whether it is made or an entry.
    int TagAt(size_t index) const;
    void ClearEntries();
    void NewGroupView();
    // The recyclable rows of the row container taken out of it and kept (recycling lists only).
    void KeepSpareRows();
    void DropSpareRows();
    void ComputeScrollRect();
    void AttachScroll(CScrollControl* scroll, int zOrder);
    CPanelControl* WrapFrame(CFrameLayer* frame, int tag, bool keepData);
    CPanelControl* AddLazyRow(int tag, std::function<CFrameLayer*()> make, std::function<void(CFrameLayer*)> fill,
                              bool holder);
    // A frame of the group form put in its group, with its touch item for the row's menu; its size.
    plat::core::Size PutInGroup(CFrameLayer* frame, plat::scene::Node* group,
                                std::vector<plat::scene::MenuItem*>& buttons, int groupTag, int buttonTag,
                                int direction);
    // The group put on the panel, the panel made of the group's size, the touch items in its menu.
    void MakeGroupPanel(CPanelControl* panel, plat::scene::Node* group, std::vector<plat::scene::MenuItem*>& buttons,
                        int tag, const plat::core::Size& frameSize, int direction);
    // The row of a touched item (the item's menu's parent) when it is one of this list's rows.
    plat::scene::Node* RowOfItem(plat::scene::Node* item) const;
    // Whether the front guide step targets this row (by tag or index) in the notified window.
    bool GuideTargets(int rowTag, int neededIds, int subTag) const;
    void Notify(plat::scene::Node* row, plat::scene::Node* sub);
    void PlaceNodes(const std::vector<plat::scene::Node*>& nodes, bool lastAtBottom, bool tallestStep, float rowHeight,
                    float x, float gap, float extraWidth, float extraHeight, bool bar);

    NotifyTarget m_NotifyTarget;
    CBaseControl* m_pOwner = nullptr; // the window the events go to; not owned
    plat::core::Rect m_rcScroll;
    plat::scene::Sprite* m_pSelectSprite = nullptr;
    plat::scene::Layer* m_pListGroupView = nullptr; // one reference held
    std::vector<plat::scene::Node*> m_vecListItems; // null where a row is still an entry
    std::vector<RowEntry> m_vecEntries;             // beside m_vecListItems while any row is an entry
    size_t m_nEntries = 0;                          // rows still entries
    CScrollControl* m_pScroll = nullptr;
    plat::core::Size m_sizeBackground;
    bool m_bUseScrollBar = false;
    std::list<plat::scene::Node*> m_lstItem;
    bool m_bVariableScroll = false;
    CListInfo m_ListInfo;
    plat::core::Size m_sizeLazyRow; // the size of this fill's lazy rows; none before the first
    bool m_bRecycleLazyRows = false;
    std::vector<CPanelControl*> m_vecSpareRows; // one reference held on each
};
