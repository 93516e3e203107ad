/*
 * Implements a scrollable list whose rows are children of one container layer inside a scroll
 * control. Rows come in finished, as lazy panels that build their window when first drawn, or as
 * bare entries that become panels only when they may show; while entries exist, m_vecEntries runs
 * parallel to m_vecListItems. The scroll has to be attached and the rows added before Sort, which
 * places the rows and sizes the scroll, and the container's visit then builds and draws what is in
 * view. Touches select their row and go to the event listener or, failing that, to the notify
 * target.
 */
#include "controls/ListControl.h"

#include <algorithm>
#include <functional>
#include <new>
#include <typeinfo>
#include <utility>

#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollMenu.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "shell/GuideService.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/ScrollViewEx.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using Direction = plat::scene::ScrollView::Direction;

RTTI_IMPLEMENT(CListControl, CBaseControl, &CListControl::CreateObject, nullptr)

namespace {

// A list's row as a panel, null for a row of another kind. Nearly every row is a panel of that very
// class: its exact type, one comparison, is tried before the general cast a derived panel needs, which
// walks the class tree for every row of every layout and every frame.
CPanelControl* AsPanel(Node* row) {
    // The null test comes first because typeid on a dereferenced null pointer throws
    // std::bad_typeid. A null row falls through to dynamic_cast, which answers null, so callers
    // may pass the null slots of unmade entries.
    if (row && typeid(*row) == typeid(CPanelControl)) return static_cast<CPanelControl*>(row);
    return dynamic_cast<CPanelControl*>(row);
}

// InitWithProp registers the parent's handler under this name and both touch handlers dispatch
// under it, so they have to share the one constant.
constexpr const char* kEventName = "key";
// Values of m_ListInfo.nListType. A list of another type gets no scroll from MakeScroll and no
// placing from Sort.
constexpr int kVertical = 1;
constexpr int kHorizontal = 0;
const plat::core::Color4B kClear(0, 0, 0, 0);

void StopTouches() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
}

// Whether a row's box shows in the view: it comes within its own height and width of it. A row of no
// size always shows.
bool BoxShows(const plat::core::Rect& box, const plat::core::Rect& view) {
    // Written as a negated comparison so that a NaN size also counts as no size.
    if (!(box.size.width > 0) || !(box.size.height > 0)) return true;
    const float dx = box.size.width, dy = box.size.height;
    // Take a row 40 high and a view from y 0 to 100. At y -70 the row's upper edge is -30, and -30
    // + 40 = 10 lies above 0, so it shows; at y -90 the sum is -10 and it does not.
    return box.getMaxX() + dx > view.getMinX() && box.getMinX() - dx < view.getMaxX() &&
           box.getMaxY() + dy > view.getMinY() && box.getMinY() - dy < view.getMaxY();
}

// The row container. Its visit draws only the rows that show through the scroll view around it (the
// scissor the view records): a list of a thousand rows costs a frame what its few visible rows cost.
// A row counts as showing while its box comes within its own height and width of the view, since a
// row's parts (a badge, an outline) may stand a little outside its box; a row of no size is always
// visited. Without a scissor (a list not on a clipping view) every row is visited. A lazy row not
// built yet is built when it is first visited so; a row the list keeps as an entry is first made a
// panel by the list's hook when it may show.
class CListRowsLayer : public plat::scene::Layer {
public:
    static CListRowsLayer* create() {
        return plat::scene::createWith<CListRowsLayer>([](CListRowsLayer* layer) { return layer->init(); });
    }

    void visit(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& parentTransform,
               uint32_t flags) override {
        plat::scene::AffineTransform transform;
        if (!enterVisit(parentTransform, transform)) return;
        const bool culling = renderer->isScissorEnabled();
        plat::core::Rect view;
        // Brings the scissor into the container's own space, the one the rows' boxes are given in,
        // so the comparison holds at whatever offset the container is scrolled to.
        if (culling) view = transform.inverse().applyToRect(renderer->currentScissor());
        // Runs before the loop because making an entry adds a child to the container; rows made
        // here are drawn in this same visit.
        if (m_fnMakeEntries) m_fnMakeEntries(culling ? &view : nullptr);
        const std::vector<Node*>& rows = getChildren();
        bool drawn = false;
        // The count is read again each round: a draw may add or take children.
        for (size_t i = 0; i < rows.size(); ++i) {
            Node* row = rows[i];
            // The container draws itself once, after the children of negative z-order and before
            // the first one at zero or above. This relies on the children being sorted by z-order.
            if (!drawn && row->getLocalZOrder() >= 0) drawn = DrawSelf(renderer, transform, flags);
            if (culling && !Shows(*row, view)) continue;
            if (auto* panel = AsPanel(row); panel && !panel->IsBuilt()) panel->Build();
            row->visit(renderer, transform, flags);
        }
        // With no children, or only ones of negative z-order, the loop did not reach the
        // container's own draw.
        if (!drawn) DrawSelf(renderer, transform, flags);
    }
    // Called with the view (null without one) before each visit while the list keeps rows as entries.
    void SetEntryMaker(std::function<void(const plat::core::Rect*)> maker) { m_fnMakeEntries = std::move(maker); }

private:
    static bool Shows(const Node& row, const plat::core::Rect& view) {
        const Size& size = row.getContentSize();
        if (!(size.width > 0) || !(size.height > 0)) return true;
        return BoxShows(row.getBoundingBox(), view);
    }
    bool DrawSelf(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) {
        // A container outside the current camera's mask is not drawn, yet the answer is still
        // true: the turn is used up and the loop does not ask again at the next row.
        if (getCameraMask() & renderer->cameraMask()) {
            renderer->setDrawingNode(this);
            draw(renderer, transform, flags);
            renderer->setDrawingNode(nullptr);
        }
        return true;
    }

    std::function<void(const plat::core::Rect*)> m_fnMakeEntries;
};

// The cast relies on m_pListGroupView holding the CListRowsLayer that NewGroupView put there. A
// layer of another class would make every use of the hook undefined.
CListRowsLayer* RowsLayer(plat::scene::Layer* layer) {
    return static_cast<CListRowsLayer*>(layer);
}

} // namespace

CRTTI* CListControl::CreateObject() {
    // Unlike create(), this hands out the bare object without running init; a failed allocation
    // gives null instead of an exception.
    return new (std::nothrow) CListControl;
}

CListControl* CListControl::create() {
    return plat::scene::createWith<CListControl>([](CListControl* list) { return list->init(); });
}

CListControl::~CListControl() {
    DropSpareRows();
    if (!m_pListGroupView) return;
    // Something else may still hold a reference to the container and visit it after the list is
    // gone. Its hook captures the list, so it is taken off before the reference is released.
    RowsLayer(m_pListGroupView)->SetEntryMaker(nullptr);
    m_pListGroupView->release();
}

// --- building ----------------------------------------------------------------------------------

void CListControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    // Without a record the list stays as it was and has no container from here, in which case the
    // methods that add rows do nothing.
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    m_sizeBackground = Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    ComputeScrollRect();
    NewGroupView();
    if (!record->IsWndStyle(WSTYLE_NO_IMAGE) && !record->m_strImage.empty())
        SetBackGround(record->m_strImage, m_sizeBackground, record->m_nImageStyle);
    m_pOwner = parent;
    // Drops the listener of an earlier call ahead of the parent check, so a list set up again
    // without a parent no longer reports under this key.
    DeleteEventListner(kEventName);
    if (!parent) return;
    m_NotifyTarget.pTarget = parent;
    // Both lambdas hold the parent as a bare pointer, so the parent has to live for as long as
    // touches can reach the list. This one is the fallback, called when DispatchEvent returns
    // false.
    m_NotifyTarget.fnNotify = [parent](Node* row, Node* sub) { parent->OnControlNotify(row, sub); };
    AddEventListener2(kEventName, [parent](CEvent* event) { return parent->OnControlEventHandler(event); });
}

void CListControl::ComputeScrollRect() {
    const CTRect<tagRECTI, int>& margin = Prop().m_rcMargin;
    m_rcScroll.size =
        ApplyMarginSize(Vec2(static_cast<float>(margin.left), static_cast<float>(margin.top)),
                        Vec2(static_cast<float>(margin.right), static_cast<float>(margin.bottom)), m_sizeBackground);
    // The origin is the lower left corner with y growing upwards, hence the bottom margin. A
    // background of 300 by 200 with margins left 10, top 20, right 10 and bottom 30 gives an area
    // of 280 by 150 at (10, 30).
    m_rcScroll.origin = Vec2(static_cast<float>(margin.left), static_cast<float>(margin.bottom));
}

Size CListControl::ApplyMarginSize(const Vec2& topLeft, const Vec2& bottomRight, const Size& size) {
    return Size(size.width - (bottomRight.x + topLeft.x), size.height - (bottomRight.y + topLeft.y));
}

// Swaps in an empty container and gives up the list's reference to the old one without detaching
// it. If the old one hangs in a scroll, it lives on there with its rows until that scroll is
// removed, which ClearList does right after.
void CListControl::NewGroupView() {
    plat::scene::Layer* old = m_pListGroupView;
    m_pListGroupView = CListRowsLayer::create();
    if (m_pListGroupView) {
        m_pListGroupView->retain();
        m_pListGroupView->setPosition(Vec2(0, 0));
    }
    // The highlight sprite hung on the old container.
    m_pSelectSprite = nullptr;
    if (!old) return;
    // The old container can still be visited while it hangs in the scene, and its hook would then
    // make entries for the new one.
    RowsLayer(old)->SetEntryMaker(nullptr);
    old->release();
}

void CListControl::SetBackGround(const std::string& image, const Size& size, int style) {
    Node* sprite =
        CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, image), Vec2(0, 0), size, style, 0, 1);
    if (!sprite) return;
    sprite->setPosition(Vec2(0, 0));
    addChild(sprite, 0);
}

// An attached scroll is not touched here; a vertical list passes the new area on to it at its next
// layout.
void CListControl::SetBackGroundSize(const Size& size) {
    if (!GetPropWnd()) return;
    m_sizeBackground = size;
    ComputeScrollRect();
}

void CListControl::SetBackGroundHeight(float extra) {
    if (!GetPropWnd()) return;
    // The extra is added to the record's height, not to the current one, so calls do not add up: a
    // record 200 high given 50 and then 30 ends at 230.
    m_sizeBackground.height = static_cast<float>(Prop().m_rect.Height()) + extra;
    ComputeScrollRect();
}

void CListControl::AttachScroll(CScrollControl* scroll, int zOrder) {
    if (!scroll || !m_pListGroupView) {
        CLogText::LogMobile(plat::core::kWarn, "list %d: no scroll control could be made", getTag());
        return;
    }
    m_pListGroupView->setPosition(Vec2(0, 0));
    scroll->setVisible(true);
    // A node can have only one parent, so the container leaves its old scroll first. It leaves
    // without cleanup, since its rows stay in use and cleanup would end their actions and timers.
    if (m_pListGroupView->getParent()) m_pListGroupView->removeFromParentAndCleanup(false);
    if (plat::scene::LayerColor* layer = scroll->GetLayer()) {
        layer->addChild(m_pListGroupView);
        layer->setVisible(true);
    }
    addChild(scroll, zOrder);
    // The child tree owns the scroll; this is a plain pointer, which is why ClearList sets it to
    // null as it removes the node.
    m_pScroll = scroll;
}

// Takes its direction from the list type, so the type has to be set beforehand. For types other
// than 0 and 1 the list stays without a scroll, and UpdateScroll then does nothing.
void CListControl::MakeScroll() {
    int direction = 0;
    if (m_ListInfo.nListType == 1)
        direction = CScrollControl::kDirectionVertical;
    else if (m_ListInfo.nListType == 0)
        direction = CScrollControl::kDirectionHorizontal;
    else
        return;
    // Content and view start at the same size, so there is nothing to scroll until a layout passes
    // the real extent of the rows to UpdateScroll.
    AttachScroll(CFactoryControl::MakeScrollControl(m_rcScroll.origin, m_rcScroll.size, m_rcScroll.size, direction,
                                                    false, false, kClear),
                 0);
}

// Vertical whatever the list type says, and at z-order 10, above the background, which is added at
// 0.
void CListControl::AddScrollView() {
    AttachScroll(CFactoryControl::MakeScrollControl(m_rcScroll.origin, m_rcScroll.size, m_rcScroll.size,
                                                    CScrollControl::kDirectionVertical, false, false, kClear),
                 10);
}

void CListControl::ResetScroll() {
    ClearList();
    MakeScroll();
}

// Switching on has an effect at the next ClearList, where rows are set aside; switching off frees
// the spares at once.
void CListControl::SetRecycleLazyRows(bool on) {
    m_bRecycleLazyRows = on;
    if (!on) DropSpareRows();
}

void CListControl::KeepSpareRows() {
    // More than a list of the largest fill would ever take are not kept.
    constexpr size_t kMaxSpareRows = 1024;
    if (!m_bRecycleLazyRows || !m_pListGroupView) return;
    std::vector<Node*> kept;
    for (Node* row : m_vecListItems) {
        if (m_vecSpareRows.size() + kept.size() >= kMaxSpareRows) break;
        CPanelControl* panel = AsPanel(row);
        // Only direct children of the container qualify, because removeChildren below is what
        // detaches them. Entries not yet made are null here and drop out as well.
        if (!panel || panel->getParent() != m_pListGroupView || !panel->IsRecyclable()) continue;
        // This reference carries the row past removeChildren, where the container lets go of its
        // own. It passes to m_vecSpareRows and ends in AddLazyRow or DropSpareRows.
        panel->retain();
        kept.push_back(panel);
    }
    if (kept.empty()) return;
    // Out of the container as its rows leave with it: off the scene, their actions and timers ended.
    m_pListGroupView->removeChildren(kept, true);
    for (Node* row : kept) {
        auto* panel = static_cast<CPanelControl*>(row);
        panel->Recycle();
        m_vecSpareRows.push_back(panel);
    }
}

void CListControl::DropSpareRows() {
    std::vector<CPanelControl*> rows;
    // The member is emptied before the first release, so code that comes back to this list from a
    // row's destructor finds no spares instead of pointers already released.
    rows.swap(m_vecSpareRows);
    for (CPanelControl* row : rows) row->release();
}

// The order matters. Spares are taken while the rows still hang in the current container, then the
// container is replaced, and removing the scroll lets go of the old one with its remaining rows.
// Afterwards the list has no scroll, and the next lazy row sets the common size anew.
void CListControl::ClearList() {
    KeepSpareRows();
    NewGroupView();
    m_vecListItems.clear();
    ClearEntries();
    m_sizeLazyRow = Size();
    if (m_pScroll) {
        m_pScroll->removeFromParentAndCleanup(true);
        m_pScroll = nullptr;
    }
}

// Empties the list but keeps its container and scroll, so new rows can be added and sorted without
// ResetScroll. Unlike ClearList it sets no rows aside for reuse.
void CListControl::ClearChatList() {
    if (m_pListGroupView) m_pListGroupView->removeAllChildrenWithCleanup(true);
    m_lstItem.clear();
    // Every row was a child of the container: none may stay listed.
    m_vecListItems.clear();
    ClearEntries();
    m_sizeLazyRow = Size();
    m_pSelectSprite = nullptr;
}

// The sprite joins the container but not m_vecListItems, so layout, searches and deletion by index
// pass it over. It stays hidden until it is given a position, and has to be set again after the
// list is cleared, because the pointer is dropped with the rows.
void CListControl::SetSelectSprite(plat::scene::Sprite* sprite) {
    if (!sprite || !m_pListGroupView) return;
    m_pSelectSprite = sprite;
    sprite->setPosition(Vec2(0, 0));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setVisible(false);
    m_pListGroupView->addChild(sprite);
}

void CListControl::SetSelectSpritePosistion(const Vec2& position, bool visible) {
    if (!m_pSelectSprite) return;
    m_pSelectSprite->setPosition(position);
    m_pSelectSprite->setVisible(visible);
}

// --- rows --------------------------------------------------------------------------------------

void CListControl::Push_Back(Node* node) {
    if (!node || !m_pListGroupView) return;
    m_vecListItems.push_back(node);
    // While entries exist, each index needs its RowEntry, so a finished row gets a blank one. With
    // m_vecEntries empty there is no pairing to keep.
    if (!m_vecEntries.empty()) m_vecEntries.emplace_back();
    m_pListGroupView->addChild(node);
}

void CListControl::Insert(int index, Node* node) {
    if (!node || !m_pListGroupView || !CheckIndexSize(index)) return;
    // The node goes behind the given index, not in front of it: Insert(0, node) on rows A, B gives
    // A, node, B. Its place on screen comes with the next layout.
    m_vecListItems.insert(m_vecListItems.begin() + index + 1, node);
    if (!m_vecEntries.empty()) m_vecEntries.insert(m_vecEntries.begin() + index + 1, RowEntry());
    m_pListGroupView->addChild(node);
}

// Uses up the caller's reference to the frame, whether the build succeeds or not. The panel
// returned is not in the list yet; the callers push or insert it.
CPanelControl* CListControl::WrapFrame(CFrameLayer* frame, int tag, bool keepData) {
    if (!frame) {
        CLogText::LogMobile(plat::core::kWarn, "list %d: no row window for row %d", getTag(), tag);
        return nullptr;
    }
    CPanelControl* panel = CPanelControl::create();
    const bool built = panel && panel->MakePanelEx(this, frame, tag);
    if (built && keepData) panel->SetDataPtr(frame);
    // The frame hangs in the row now (or nowhere, when its build stopped early): the reference it was
    // made with goes.
    frame->release();
    if (!built) {
        CLogText::LogMobile(plat::core::kWarn, "list %d: the window of row %d could not be built", getTag(), tag);
        return nullptr;
    }
    return panel;
}

CPanelControl* CListControl::AddPanelFrameEx(CFrameLayer* frame, int tag, bool keepData) {
    CPanelControl* panel = WrapFrame(frame, tag, keepData);
    if (panel) Push_Back(panel);
    return panel;
}

CPanelControl* CListControl::InsertPanelFrameEx(int index, CFrameLayer* frame, int tag, bool keepData) {
    if (!CheckIndexSize(index)) {
        // A refused index still uses up the frame, so the caller hands over its reference for good
        // whatever is returned.
        if (frame) frame->release();
        return nullptr;
    }
    CPanelControl* panel = WrapFrame(frame, tag, keepData);
    if (panel) Insert(index, panel);
    return panel;
}

CPanelControl* CListControl::AddLazyPanelFrameEx(int tag, std::function<CFrameLayer*()> make,
                                                 std::function<void(CFrameLayer*)> fill) {
    return AddLazyRow(tag, std::move(make), std::move(fill), false);
}

// Differs from AddLazyPanelFrameEx in the holder flag alone: this is the lazy counterpart of
// AddPanelFrame, the other that of AddPanelFrameEx.
CPanelControl* CListControl::AddLazyPanelFrame(int tag, std::function<CFrameLayer*()> make,
                                               std::function<void(CFrameLayer*)> fill) {
    return AddLazyRow(tag, std::move(make), std::move(fill), true);
}

// Adds a row whose window is made later. Rows after the first take m_sizeLazyRow as their size,
// which lets Sort place them before a window exists. Null means that nothing was added: no make
// function, no container, no panel, or a first row that could not be built.
CPanelControl* CListControl::AddLazyRow(int tag, std::function<CFrameLayer*()> make,
                                        std::function<void(CFrameLayer*)> fill, bool holder) {
    if (!make || !m_pListGroupView) return nullptr;
    // A kept row comes with the reference the spares held; a new one is autoreleased.
    CPanelControl* spare = nullptr;
    if (!m_vecSpareRows.empty()) {
        spare = m_vecSpareRows.back();
        m_vecSpareRows.pop_back();
    }
    CPanelControl* panel = spare ? spare : CPanelControl::create();
    if (!panel) return nullptr;
    // A first row that fails to build leaves the size at zero, so the next row added takes over
    // the part of the first.
    const bool first = !(m_sizeLazyRow.width > 0) && !(m_sizeLazyRow.height > 0);
    panel->MakeLazyPanel(this, tag, m_sizeLazyRow, std::move(make), std::move(fill), holder);
    bool built = true;
    if (first) {
        // The row that gives the others their size.
        panel->setContentSize(Size());
        built = panel->Build();
        if (built) m_sizeLazyRow = panel->getContentSize();
    }
    if (built) Push_Back(panel);
    // Comes after Push_Back, when the container holds its own reference; released earlier, the row
    // could be destroyed before it is added. If the build failed, this gives up the spare.
    if (spare) spare->release();
    return built ? panel : nullptr;
}

// Stores just a tag, a size and the two functions, with a null in m_vecListItems to hold the
// place. The caller gets no panel back; GetItemAt, FindItemAt and the visit make one when it is
// needed.
bool CListControl::AddLazyPanelEntry(int tag, std::function<CFrameLayer*()> make,
                                     std::function<void(CFrameLayer*)> fill) {
    if (!make || !m_pListGroupView) return false;
    // The first row is built at once, for the size the others take.
    if (!(m_sizeLazyRow.width > 0) && !(m_sizeLazyRow.height > 0))
        return AddLazyRow(tag, std::move(make), std::move(fill), false) != nullptr;
    // The first entry pads m_vecEntries with blanks up to the rows already listed. With three rows
    // present it grows to three, and the new entry lands at index 3 in both vectors.
    if (m_vecEntries.empty()) {
        m_vecEntries.resize(m_vecListItems.size());
        // The hook stays on the container after the last entry has been made; MakeEntriesNear then
        // ends at once, as m_nEntries is 0.
        RowsLayer(m_pListGroupView)->SetEntryMaker([this](const plat::core::Rect* view) { MakeEntriesNear(view); });
    }
    RowEntry& entry = m_vecEntries.emplace_back();
    entry.tag = tag;
    entry.size = m_sizeLazyRow;
    entry.make = std::move(make);
    entry.fill = std::move(fill);
    m_vecListItems.push_back(nullptr);
    ++m_nEntries;
    return true;
}

// Returns the row at an index, making its panel first if it is still an entry. The index has to be
// in range. The window itself is not built here but by a later Build.
Node* CListControl::MakeEntryRow(size_t index) const {
    Node* row = m_vecListItems[index];
    if (row || !m_pListGroupView) return row;
    // Made from a const getter as from the others: the rows it answers are the same either way.
    auto* self = const_cast<CListControl*>(this);
    RowEntry& entry = self->m_vecEntries[index];
    // The panel is created before the functions are moved out of the entry, so after a failure the
    // entry is still whole and a later call can try again.
    CPanelControl* panel = CPanelControl::create();
    if (!panel) {
        CLogText::LogMobile(plat::core::kWarn, "list %d: no panel could be made for row %d", getTag(), entry.tag);
        return nullptr;
    }
    panel->MakeLazyPanel(self, entry.tag, entry.size, std::move(entry.make), std::move(entry.fill), false);
    // An entry that a layout has already placed hands its position to the panel, so becoming a
    // panel needs no new Sort. An unplaced one waits for the next layout.
    if (entry.placed) {
        panel->setPosition(entry.position);
        panel->setAnchorPoint(Vec2(0, 0));
    }
    self->m_vecListItems[index] = panel;
    m_pListGroupView->addChild(panel);
    // With the last entry made, the parallel vector is dropped. That ends the life of entry above,
    // so nothing may read it from here on.
    if (--self->m_nEntries == 0) self->m_vecEntries.clear();
    return panel;
}

// For the operations that compare or move row pointers, such as SetItemOrder, SwapPosition and
// DeleteSubPanels: a null slot has no identity to compare. It makes panels for all entries at
// once, so on a long list it costs far more than a single getter.
void CListControl::MakeEntryRows() const {
    if (m_nEntries == 0) return;
    for (size_t i = 0; i < m_vecListItems.size() && m_nEntries > 0; ++i) MakeEntryRow(i);
    if (m_nEntries == 0) return;
    // Rows whose panel could not be made go (logged above): no caller meets a null row.
    auto* self = const_cast<CListControl*>(this);
    std::vector<Node*> kept;
    for (Node* row : m_vecListItems)
        if (row) kept.push_back(row);
    // Leaving out slots shifts the indices, after which m_vecEntries no longer matches; it is
    // cleared together with the swap.
    self->m_vecListItems.swap(kept);
    self->ClearEntries();
}

void CListControl::MakeEntriesNear(const plat::core::Rect* view) {
    for (size_t i = 0; i < m_vecListItems.size() && m_nEntries > 0; ++i) {
        if (m_vecListItems[i]) continue;
        const RowEntry& entry = m_vecEntries[i];
        // Only an entry that has a place, and one outside the view, is put off. One that was not
        // laid out yet is made at once, as is each entry when there is no view, so running Sort
        // after adding entries is what keeps them unmade.
        if (view && entry.placed &&
            !BoxShows(plat::core::Rect(entry.position.x, entry.position.y, entry.size.width, entry.size.height), *view))
            continue;
        MakeEntryRow(i);
    }
}

// Reads a tag without making the row. A null slot exists only while the two vectors are parallel,
// which is what allows the index into m_vecEntries.
int CListControl::TagAt(size_t index) const {
    const Node* row = m_vecListItems[index];
    return row ? row->getTag() : m_vecEntries[index].tag;
}

// Does not touch m_vecListItems, so it may run only when no null slot is left there; otherwise
// TagAt and the sorting would index an empty vector.
void CListControl::ClearEntries() {
    m_vecEntries.clear();
    m_nEntries = 0;
}

CPanelControl* CListControl::AddPanelFrameEx(std::vector<CFrameLayer*>& frames, int tag) {
    CPanelControl* last = nullptr;
    for (CFrameLayer* frame : frames)
        if (CPanelControl* panel = AddPanelFrameEx(frame, tag, false)) last = panel;
    // The frames' references are used up by now, whether or not a row came of them, so the vector
    // is emptied to leave the caller no stale pointers.
    frames.clear();
    return last;
}

CPanelControl* CListControl::InsertPanelFrameEx(int index, std::vector<CFrameLayer*>& frames, int tag) {
    CPanelControl* last = nullptr;
    for (CFrameLayer* frame : frames) {
        // The index moves on only when a row went in, which keeps the frames together and in
        // order. From index 2 with frames A, B, C, where B fails, A lands at 3 and C at 4.
        if (CPanelControl* panel = InsertPanelFrameEx(index, frame, tag, false)) {
            last = panel;
            ++index; // the next frame after this one
        }
    }
    frames.clear();
    return last;
}

CPanelControl* CListControl::AddPanelFrame(CFrameLayer* frame, int tag) {
    if (!frame) return nullptr;
    CPanelControl* panel = CPanelControl::create();
    if (!panel) {
        frame->release();
        return nullptr;
    }
    const bool built = panel->MakePanelHolder(this, frame, tag);
    frame->release();
    if (!built) {
        CLogText::LogMobile(plat::core::kWarn, "list %d: the window of row %d could not be built", getTag(), tag);
        return nullptr;
    }
    Push_Back(panel);
    return panel;
}

// Gathers frames into one row over several calls: the group returned is passed back in, with the
// same buttons vector, until null comes back. With perRow 3 the third call finds three children
// and makes the row; finish closes a shorter row early. Until then the list holds no reference to
// the group.
Node* CListControl::AddPanelFrame(CFrameLayer* frame, Node* group, std::vector<plat::scene::MenuItem*>& buttons,
                                  int perRow, int groupTag, int buttonTag, bool finish, int direction) {
    if (!frame) return group;
    if (!group) {
        group = Node::create();
        group->setTag(groupTag);
    }
    const Size frameSize = PutInGroup(frame, group, buttons, groupTag, buttonTag, direction);
    const int count = static_cast<int>(group->getChildrenCount());
    if (!finish && count <= perRow - 1) return group;

    CPanelControl* panel = CPanelControl::create();
    if (!panel) return nullptr;
    // The row's tag is the item count read before the row is pushed.
    MakeGroupPanel(panel, group, buttons, GetListItemCount(), frameSize, direction);
    Push_Back(panel);
    return nullptr;
}

Size CListControl::PutInGroup(CFrameLayer* frame, Node* group, std::vector<plat::scene::MenuItem*>& buttons,
                              int groupTag, int buttonTag, int direction) {
    frame->InitializeFrame(group, true, m_pScroll);
    frame->FrameTouchBtnRemove();
    frame->release();
    // The count already includes this frame, which InitializeFrame hung in the group. In direction
    // 1 the third frame of width 100 stands at x 200. In direction 0 frames go down from the top:
    // in a list 300 high, the second frame of height 80 stands at y 140.
    const int count = static_cast<int>(group->getChildrenCount());
    const Size frameSize = frame->getContentSize();
    if (direction == 1)
        frame->setPositionX(static_cast<float>(count - 1) * frameSize.width);
    else if (direction == 0)
        frame->setPositionY(getContentSize().height - static_cast<float>(count) * frameSize.height);
    frame->setTag(groupTag);
    if (plat::scene::MenuItemImage* button =
            CFactoryControl::MakeTouchButton(m_pOwner, buttonTag, frameSize, frame->getPosition(), Vec2(0, 0))) {
        // The callback keeps a copy of the owner pointer and not the list, so it does not depend
        // on the list, but the owner has to outlive the button.
        CBaseControl* owner = m_pOwner;
        button->setCallback([owner](plat::core::Ref* sender) {
            if (owner) owner->OnPanelSub(sender);
        });
        // The button waits in the vector because the menu it belongs to is asked for only after
        // MakeGroupPanel has made the panel.
        buttons.push_back(button);
    }
    return frameSize;
}

void CListControl::MakeGroupPanel(CPanelControl* panel, Node* group, std::vector<plat::scene::MenuItem*>& buttons,
                                  int tag, const Size& frameSize, int direction) {
    panel->AddItem(group);
    // The row takes one frame's extent along the scrolling direction and the list's extent across
    // it. frameSize is that of the last frame put in, so the frames of a group are taken to be
    // equal in size.
    if (direction == 1)
        panel->MakePanel(this, tag, Size(getContentSize().width, frameSize.height), Vec2(0, 0));
    else if (direction == 0)
        panel->MakePanel(this, tag, Size(frameSize.width, getContentSize().height), Vec2(0, 0));
    if (CScrollMenu* menu = panel->GetMenu())
        for (plat::scene::MenuItem* button : buttons) menu->addChild(button);
    // Emptied so that the caller's next group does not start with this row's buttons.
    buttons.clear();
}

// Does for a whole group what AddLazyRow does for a single window: one make call delivers all the
// frames of the row, and fill gets the same vector, null places included. It does not draw on the
// spare rows.
CPanelControl* CListControl::AddLazyPanelGroup(int groupTag, int firstButtonTag, int direction,
                                               std::function<std::vector<CFrameLayer*>()> make,
                                               std::function<void(const std::vector<CFrameLayer*>&)> fill) {
    if (!make || !m_pListGroupView) return nullptr;
    CPanelControl* panel = CPanelControl::create();
    if (!panel) return nullptr;
    const int tag = GetListItemCount();
    const bool first = !(m_sizeLazyRow.width > 0) && !(m_sizeLazyRow.height > 0);
    // The builder captures this list and runs only when the row is built, so the row must not be
    // built once the list is gone.
    panel->MakeLazyPanel(this, tag, m_sizeLazyRow,
                         [this, groupTag, firstButtonTag, direction, make = std::move(make),
                          fill = std::move(fill)](CPanelControl* row) {
                             std::vector<CFrameLayer*> frames = make();
                             Node* group = Node::create();
                             if (!group) {
                                 // Without a group nobody takes over the frames, so the references
                                 // they were made with are released here.
                                 for (CFrameLayer* frame : frames)
                                     if (frame) frame->release();
                                 return false;
                             }
                             group->setTag(groupTag);
                             std::vector<plat::scene::MenuItem*> buttons;
                             Size frameSize;
                             bool any = false;
                             for (size_t i = 0; i < frames.size(); ++i) {
                                 // A null frame leaves a gap in the button tags but not in the
                                 // layout. With first tag 100 and frames A, null, C the tags are
                                 // 100 and 102, while C stands right next to A.
                                 if (!frames[i]) continue;
                                 frameSize = PutInGroup(frames[i], group, buttons, groupTag,
                                                        firstButtonTag + static_cast<int>(i), direction);
                                 any = true;
                             }
                             if (!any) return false;
                             MakeGroupPanel(row, group, buttons, row->getTag(), frameSize, direction);
                             if (fill) fill(frames);
                             return true;
                         });
    if (first) {
        // The row that gives the others their size.
        panel->setContentSize(Size());
        if (!panel->Build()) return nullptr;
        // Single lazy rows and groups share this one size; whichever is added first sets it for
        // both.
        m_sizeLazyRow = panel->getContentSize();
    }
    Push_Back(panel);
    return panel;
}

void CListControl::Delete(int index) {
    if (m_vecListItems.empty() || !CheckIndexSize(index)) return;
    // Null for a row that is still an entry. Its slot and record are then simply dropped, with no
    // panel made just to be removed.
    Node* row = m_vecListItems[static_cast<size_t>(index)];
    m_vecListItems.erase(m_vecListItems.begin() + index);
    if (!m_vecEntries.empty()) {
        m_vecEntries.erase(m_vecEntries.begin() + index);
        if (!row && --m_nEntries == 0) ClearEntries();
    }
    // Comes last because it may destroy the row, and by now the list no longer refers to it.
    if (row && m_pListGroupView) m_pListGroupView->removeChild(row, true);
}

void CListControl::Delete(Node* node) {
    const int index = IndexOf(node);
    if (index >= 0) Delete(index);
}

// Accepts the new order only if it holds exactly the listed rows: both sides are sorted by address
// and compared, so a missing, foreign or repeated row leaves the order alone. Nothing moves on
// screen until the next Sort.
void CListControl::SetItemOrder(const std::vector<Node*>& order) {
    MakeEntryRows();
    if (order.size() != m_vecListItems.size()) return;
    std::vector<Node*> mine = m_vecListItems, theirs = order;
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    if (mine != theirs) return;
    m_vecListItems = order;
}

int CListControl::IndexOf(const Node* node) const {
    // A null has to be refused here, as it would match the slot of the first unmade entry.
    if (!node) return -1;
    auto found = std::find(m_vecListItems.begin(), m_vecListItems.end(), node);
    return found == m_vecListItems.end() ? -1 : static_cast<int>(found - m_vecListItems.begin());
}

void CListControl::DeleteSubPanels() {
    MakeEntryRows();
    std::vector<Node*> kept;
    std::vector<Node*> gone;
    for (Node* row : m_vecListItems) {
        auto* panel = AsPanel(row);
        (panel && panel->IsSubPanel() ? gone : kept).push_back(row);
    }
    // The list lets go of the sub panels before the container removes them, so no destroyed row
    // stays listed in between.
    m_vecListItems.swap(kept);
    for (Node* row : gone)
        if (m_pListGroupView) m_pListGroupView->removeChild(row, true);
}

int CListControl::GetSubPanelCount() const {
    int count = 0;
    for (Node* row : m_vecListItems)
        if (auto* panel = AsPanel(row); panel && panel->IsSubPanel()) ++count;
    return count;
}

std::vector<CFrameLayer*> CListControl::GetRowFrames(bool all) const {
    if (all) MakeEntryRows();
    std::vector<CFrameLayer*> frames;
    for (Node* row : m_vecListItems) {
        auto* panel = AsPanel(row);
        // Without all, only rows already built answer, so the call builds nothing. With it,
        // entries have been made panels above and unbuilt rows are asked for their frame too.
        if (!panel || (!all && !panel->IsBuilt())) continue;
        if (CFrameLayer* frame = panel->GetFrameLayer()) frames.push_back(frame);
    }
    return frames;
}

// Const, yet it may turn an entry into a panel and add it to the container. Gives null for an
// index that CheckIndexSize refuses.
Node* CListControl::GetItemAt(int index) const {
    return CheckIndexSize(index) ? MakeEntryRow(static_cast<size_t>(index)) : nullptr;
}

// Compares tags without making rows, so at most the row found is made. Where several rows share a
// tag, the first in list order is returned.
Node* CListControl::FindItemAt(int tag) const {
    for (size_t i = 0; i < m_vecListItems.size(); ++i)
        if (TagAt(i) == tag) return MakeEntryRow(i);
    return nullptr;
}

int CListControl::GetItemOrderAt(int tag) const {
    for (size_t i = 0; i < m_vecListItems.size(); ++i)
        if (TagAt(i) == tag) return static_cast<int>(i);
    return -1;
}

CFrameLayer* CListControl::FindFrameLayerAt(int tag) const {
    auto* panel = AsPanel(FindItemAt(tag));
    return panel ? panel->GetFrameLayer() : nullptr;
}

// --- selection ---------------------------------------------------------------------------------

void CListControl::SelectPanel(Node* selected) {
    // A null leaves the selection as it is; clearing it takes ClearSelectPanel. Unmade entries are
    // passed over, as they have no panel to unselect.
    if (!selected) return;
    for (Node* row : m_vecListItems)
        if (auto* panel = AsPanel(row)) panel->SetSelect(row == selected);
}

void CListControl::SelectPanel(int tag) {
    // A row still an entry is unselected as it stands: only the row selected is made.
    for (size_t i = 0; i < m_vecListItems.size(); ++i) {
        Node* row = m_vecListItems[i];
        if (!row && m_vecEntries[i].tag == tag) row = MakeEntryRow(i);
        // Selects each row that carries the tag, while the overload taking a node selects just
        // that one. For a null row AsPanel gives null, so getTag is not reached.
        if (auto* panel = AsPanel(row)) panel->SetSelect(row->getTag() == tag);
    }
}

void CListControl::ClearSelectPanel() {
    for (Node* row : m_vecListItems)
        if (auto* panel = AsPanel(row)) panel->SetSelect(false);
}

CPanelControl* CListControl::GetSelect() const {
    for (Node* row : m_vecListItems)
        if (auto* panel = AsPanel(row); panel && panel->GetSelect()) return panel;
    return nullptr;
}

// 0 stands for no selection, but also for a selected row whose tag is 0; GetSelect tells the two
// apart.
int CListControl::GetSelectPanel() const {
    CPanelControl* panel = GetSelect();
    return panel ? panel->getTag() : 0;
}

void CListControl::Select(int index) {
    auto* panel = AsPanel(GetItemAt(index));
    // Goes through the touch handler with the row's own menu item, so the guide, the selection and
    // the event run as they do for a real touch.
    if (panel && panel->GetMenuItem()) OnPanelControl(panel->GetMenuItem());
}

// --- layout ------------------------------------------------------------------------------------

void CListControl::Sort(int) {
    // The argument has no effect; the list type alone picks the layout.
    if (m_ListInfo.nListType == kVertical)
        SortVertical();
    else if (m_ListInfo.nListType == kHorizontal)
        SortHorizontal(0, 1);
}

void CListControl::SortVertical() {
    int y = 0;
    float widest = 0;
    // Runs from the last row up because y grows upwards and the first row belongs on top. With
    // heights 50 and 40 and an interval of 5, the second row stands at 0, the first at 45, and the
    // content ends at 100.
    for (size_t i = m_vecListItems.size(); i-- > 0;) {
        Node* row = m_vecListItems[i];
        if (!row) {
            RowEntry& entry = m_vecEntries[i];
            entry.position = Vec2(entry.position.x, static_cast<float>(y));
            // From here on MakeEntriesNear can judge the entry by its box and leave it unmade
            // while it is out of view.
            entry.placed = true;
            widest = std::max(widest, entry.size.width);
            y = static_cast<int>(static_cast<float>(y) + (entry.size.height + m_ListInfo.fHeightInterval));
            continue;
        }
        if (!row->isVisible()) continue; // keeps its place, takes no space
        auto* panel = AsPanel(row);
        const Size& size = row->getContentSize();
        // A sub panel is set flush with the right edge: 260 wide in a list of 300, it stands at x
        // 40. Other rows keep the x they have.
        const float x = panel && panel->IsSubPanel() ? getContentSize().width - size.width : row->getPosition().x;
        row->setPosition(Vec2(x, static_cast<float>(y)));
        row->setAnchorPoint(Vec2(0, 0));
        widest = std::max(widest, size.width);
        y = static_cast<int>(static_cast<float>(y) + (size.height + m_ListInfo.fHeightInterval));
        if (panel) panel->SetScrollView(this);
    }
    UpdateScroll(Size(widest, static_cast<float>(y)), m_rcScroll.size, 0);
}

void CListControl::SortHorizontal(int order, int scrollEnd) {
    int x = 0;
    // The slot comes by reference because an entry's index is worked out from the slot's address
    // within m_vecListItems; a copy of the pointer would give a wrong index. Reverse iterators
    // also yield the real elements, so both directions work.
    auto place = [&](Node*& slot) {
        Node* row = slot;
        if (!row) {
            RowEntry& entry = m_vecEntries[static_cast<size_t>(&slot - m_vecListItems.data())];
            // In a horizontal list the height interval is not a gap between rows but the y at
            // which each row stands.
            entry.position = Vec2(static_cast<float>(x), m_ListInfo.fHeightInterval);
            entry.placed = true;
            x = static_cast<int>(static_cast<float>(x) + (entry.size.width + m_ListInfo.fWidthInterval));
            return;
        }
        if (!row->isVisible()) return;
        row->setPosition(Vec2(static_cast<float>(x), m_ListInfo.fHeightInterval));
        row->setAnchorPoint(Vec2(0, 0));
        x = static_cast<int>(static_cast<float>(x) + (row->getContentSize().width + m_ListInfo.fWidthInterval));
        if (auto* panel = AsPanel(row)) panel->SetScrollView(this);
    };
    // Order 1 puts the last row leftmost; any other value keeps the list order from left to right.
    if (order == 1)
        std::for_each(m_vecListItems.rbegin(), m_vecListItems.rend(), place);
    else
        std::for_each(m_vecListItems.begin(), m_vecListItems.end(), place);
    UpdateScroll(Size(static_cast<float>(x), m_rcScroll.size.height), m_rcScroll.size, scrollEnd);
}

void CListControl::UpdateScroll(const Size& content, const Size& view, int scrollEnd) {
    if (!m_pScroll) return;
    if (plat::scene::LayerColor* layer = m_pScroll->GetLayer()) {
        layer->setAnchorPoint(Vec2(0, 0));
        layer->setPosition(Vec2(0, 0));
    }
    // The size has to be known before the offset is set at the end, because the scroll's limits
    // follow from it.
    m_pScroll->SetLayerSize(content);
    CScrollViewEx* scrollView = m_pScroll->GetScrollView();
    if (!scrollView) return;
    scrollView->setAnchorPoint(Vec2(0, 0));
    scrollView->setPosition(Vec2(0, 0));
    if (m_ListInfo.nListType == kVertical) {
        scrollView->setDirection(Direction::VERTICAL);
        if (m_bVariableScroll) {
            if (m_rcScroll.size.height < content.height) {
                // An earlier layout with fewer rows may have shrunk and raised the view, so its
                // size and position are both set back.
                m_pScroll->SetViewSize(m_rcScroll.size);
                m_pScroll->SetLayerSize(content);
                m_pScroll->setPosition(Vec2(0, 0));
            } else {
                // A short list stands at the top of the list's area, its view no taller than its rows.
                m_pScroll->SetViewSize(Size(m_rcScroll.size.width, content.height));
                m_pScroll->SetLayerSize(content);
                // With an area 300 high and rows of 120 in all, the view is 120 high and stands at
                // y 180.
                m_pScroll->setPosition(Vec2(0, m_rcScroll.size.height - content.height));
            }
        } else {
            scrollView->setViewSize(view);
            scrollView->setContentSize(content);
        }
    } else if (m_ListInfo.nListType == kHorizontal) {
        scrollView->setDirection(Direction::HORIZONTAL);
    }
    // In a vertical list the minimum offset shows the top of the rows, which is where SortVertical
    // starts it. SortHorizontal as called from Sort asks for the maximum instead.
    scrollView->setContentOffset(scrollEnd == 0 ? scrollView->minContainerOffset() : scrollView->maxContainerOffset(),
                                 false);
}

// Moves one row instead of exchanging two, and the index counts after the row has been taken out:
// in A, B, C, D, moving A to 2 gives B, C, A, D. A negative index means the front, one too large
// the end.
void CListControl::SwapPosition(int index, Node* node, bool relayout) {
    MakeEntryRows();
    auto found = std::find(m_vecListItems.begin(), m_vecListItems.end(), node);
    if (found == m_vecListItems.end()) return;
    m_vecListItems.erase(found);
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), m_vecListItems.size());
    m_vecListItems.insert(m_vecListItems.begin() + static_cast<std::ptrdiff_t>(at), node);
    if (relayout) UpdateList();
}

void CListControl::UpdatePanelControls() {
    for (Node* row : m_vecListItems)
        if (auto* panel = AsPanel(row)) panel->OnUpdate(0);
}

void CListControl::ChangeScrollPosition(int key, bool animate, bool select, bool byIndex, bool vertical) {
    CScrollViewEx* scrollView = m_pScroll ? m_pScroll->GetScrollView() : nullptr;
    // Makes the row if it is still an entry. The scroll goes by the row's position, so the list
    // has to be laid out first.
    Node* row = byIndex ? GetItemAt(key) : FindItemAt(key);
    if (!scrollView || !row) return;
    const Size& size = row->getContentSize();
    const Vec2& position = row->getPosition();
    // Never past the top of the rows: a list shorter than its view keeps its rows at the top.
    const float top = scrollView->minContainerOffset().y;
    // Brings the row's upper edge to the top of the view. In a view 200 high, a row 50 high at y
    // 300 with no interval gives 200 - 350 = -150. The last row at y 0 would give 150, which the
    // cap at 0 cuts so that the view stops at the lower end.
    Vec2 offset(scrollView->getContentOffset().x,
                std::max(top, std::min(0.0f, scrollView->getViewSize().height -
                                                 (position.y + size.height + m_ListInfo.fHeightInterval))));
    // A row at x 250 gives -250, which brings its left edge to the left edge of the view.
    if (!vertical) offset = Vec2(std::min(0.0f, -position.x), 0);
    scrollView->setContentOffset(offset, animate);
    // The row found, whether the key was its index or its tag.
    if (select) Select(IndexOf(row));
}

void CListControl::ChangeScrollPositionView(int key, bool animate, bool select, bool byIndex, bool keepInView) {
    CScrollViewEx* scrollView = m_pScroll ? m_pScroll->GetScrollView() : nullptr;
    Node* row = byIndex ? GetItemAt(key) : FindItemAt(key);
    if (!scrollView || !row) return;
    const int rowY = static_cast<int>(row->getPosition().y);
    const int rowHeight = static_cast<int>(row->getContentSize().height);
    const Size view = scrollView->getViewSize();
    const plat::scene::LayerColor* layer = m_pScroll->GetLayer();
    const float layerHeight = layer ? layer->getContentSize().height : 0;
    const float layerY = layer ? layer->getPosition().y : 0;
    Vec2 offset = scrollView->getContentOffset();
    // Without this flag the current offset is simply set again, so the call does no more than
    // select the row if asked to.
    if (keepInView) {
        const auto y = static_cast<float>(rowY);
        // With y growing upwards this is the row's upper edge. A view 200 high and an edge at 350
        // give the offset -150 below, which puts that edge at the top of the view.
        const auto bottom = static_cast<float>(rowY + rowHeight);
        if (y < layerHeight - view.height) {
            if (y > y + layerY) offset.y -= y + layerY;
        } else if (bottom > view.height - layerY) {
            offset.y = view.height - bottom;
        }
    }
    scrollView->setContentOffset(offset, animate);
    if (select) Select(IndexOf(row));
}

// Common body of the SetScrollList methods: it replaces the listed rows by the given nodes, stacks
// them and makes a scroll of matching content size. It does its own placing, without Sort.
void CListControl::PlaceNodes(const std::vector<Node*>& nodes, bool lastAtBottom, bool tallestStep, float rowHeight,
                              float x, float gap, float extraWidth, float extraHeight, bool bar) {
    if (!m_pListGroupView) return;
    m_vecListItems.clear();
    ClearEntries();
    int y = 0;
    float tallest = 0;
    auto place = [&](Node* node) {
        if (!node) return;
        node->setPosition(Vec2(x, static_cast<float>(y)));
        node->setAnchorPoint(Vec2(0, 0));
        // A node that already has a parent stays under it and is only given its position.
        if (!node->getParent()) m_pListGroupView->addChild(node);
        tallest = std::max(tallest, node->getContentSize().height);
        // With tallestStep the step is the greatest height met so far in placing order, not the
        // node's own. Heights 30, 50, 40 with no gap stand at 0, 30 and 80, and the content ends
        // at 130.
        const float step = (tallestStep ? tallest : rowHeight) + gap;
        y = static_cast<int>(static_cast<float>(y) + step);
    };
    if (lastAtBottom)
        std::for_each(nodes.rbegin(), nodes.rend(), place);
    else
        std::for_each(nodes.begin(), nodes.end(), place);
    const Size content(m_rcScroll.size.width + extraWidth, static_cast<float>(y) + extraHeight);
    const Size view(m_rcScroll.size.width + extraWidth, m_rcScroll.size.height + extraHeight);
    AttachScroll(CFactoryControl::MakeScrollControl(m_rcScroll.origin, content, view,
                                                    CScrollControl::kDirectionVertical, bar, false, kClear),
                 0);
    // Listed in the order given, even when stacked in reverse. Nulls are left out because a null
    // slot stands for an entry and would need a RowEntry.
    for (Node* node : nodes)
        if (node) m_vecListItems.push_back(node);
}

void CListControl::SetScrollList(const std::vector<CScrollMenu*>& menus, float, float rowHeight, float x, float gap,
                                 float extraWidth, float extraHeight, bool bar) {
    PlaceNodes(std::vector<Node*>(menus.begin(), menus.end()), false, false, rowHeight, x, gap, extraWidth, extraHeight,
               bar);
    // Only now does m_pScroll point to the scroll that PlaceNodes made for these menus.
    for (CScrollMenu* menu : menus)
        if (menu) menu->SetScrollView(m_pScroll);
}

void CListControl::SetScrollListInverse(const std::vector<CScrollMenu*>& menus, float, float rowHeight, float x,
                                        float gap, float extraWidth, float extraHeight, bool bar) {
    PlaceNodes(std::vector<Node*>(menus.begin(), menus.end()), true, false, rowHeight, x, gap, extraWidth, extraHeight,
               bar);
    for (CScrollMenu* menu : menus)
        if (menu) menu->SetScrollView(m_pScroll);
}

void CListControl::SetScrollListInverseToNode(const std::vector<Node*>& nodes, float, float, float x, float gap,
                                              float extraWidth, float extraHeight, bool bar) {
    // The row height passed is 0 because the tallest node sets the step here.
    PlaceNodes(nodes, true, true, 0, x, gap, extraWidth, extraHeight, bar);
}

void CListControl::SetScrollListWithPanelControl(const std::vector<CPanelControl*>& panels, float start,
                                                 float rowHeight, float x, float gap, float extraWidth,
                                                 float extraHeight, bool bar) {
    m_ListInfo.fStartA = m_ListInfo.fStartB = start;
    m_ListInfo.fWidthInterval = x;
    m_ListInfo.fHeightInterval = gap;
    m_ListInfo.fExtraWidth = extraWidth;
    m_ListInfo.fExtraHeight = extraHeight;
    m_ListInfo.nListType = 0;
    PlaceNodes(std::vector<Node*>(panels.begin(), panels.end()), true, false, rowHeight, x, gap, extraWidth,
               extraHeight, bar);
    // Panels are given the list itself, whereas the menus above are given the scroll control.
    for (CPanelControl* panel : panels)
        if (panel) panel->SetScrollView(this);
}

// --- events ------------------------------------------------------------------------------------

Node* CListControl::RowOfItem(Node* item) const {
    // An item sits in a menu and the menu in its row, so the row is two parents up. The search in
    // the list then turns away items that hang elsewhere in the scene.
    Node* menu = item ? item->getParent() : nullptr;
    Node* row = menu ? menu->getParent() : nullptr;
    if (!row || std::find(m_vecListItems.begin(), m_vecListItems.end(), row) == m_vecListItems.end()) return nullptr;
    return row;
}

// Tells whether the running guide step points at this row, or at one control in it when subTag is
// given. The step must have target type 1 and name the frame of the window that the list reports
// to.
bool CListControl::GuideTargets(int rowTag, int neededIds, int subTag) const {
    IGuideService& guide = GetGuideService();
    auto* window = dynamic_cast<CFrameLayer*>(m_NotifyTarget.pTarget);
    // After a true answer the callers static_cast the same target to CFrameLayer; this check is
    // what makes that cast valid.
    if (!guide.IsRunning() || !window) return false;
    const CGuideContent* step = guide.FrontContent();
    if (!step || step->m_nTargetType != 1 || step->m_nFrameId != window->GetFrameId()) return false;
    const std::vector<int>& ids = step->m_vecTargetId;
    // neededIds is the highest index that must exist, so a caller that passes a subTag has to pass
    // 3 for ids[3] to be readable.
    if (static_cast<int>(ids.size()) <= neededIds) return false;
    if (subTag != -1 && ids[3] != subTag) return false;
    // ids[1] says how to read ids[0]: non-zero means a row tag, zero a position. With ids 7 and 0
    // the row at index 7 matches, whatever its tag.
    return ids[1] != 0 ? rowTag == ids[0] : GetItemOrderAt(rowTag) == ids[0];
}

void CListControl::Notify(Node* row, Node* sub) {
    if (m_NotifyTarget.fnNotify) m_NotifyTarget.fnNotify(row, sub);
}

void CListControl::OnPanelControl(plat::core::Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) {
        CFrameLayer::ClosePopupMenu();
        return;
    }
    // The window's handler may close the window and this list with it.
    retain();
    StopTouches();
    const int tag = item->getParent() ? item->getParent()->getTag() : item->getTag();
    Node* row = RowOfItem(item);
    if (!row) {
        CLogText::LogMobile(plat::core::kWarn, "list %d: a touch on an item %d of no row of the list", getTag(), tag);
    } else {
        // The guide moves on before the event goes out, while the window is still there; the
        // handler may close it.
        if (tag != CFrameLayer::kTouchLayerTag && GuideTargets(tag, 2, -1))
            static_cast<CFrameLayer*>(m_NotifyTarget.pTarget)->NextGuideControl(nullptr, false);
        SelectPanel(row);
        CEventListControl event(getTag(), row, nullptr);
        // The event lives on the stack, so a listener must not keep its address beyond the call.
        // The notify target hears of the touch only if DispatchEvent returns false.
        if (!DispatchEvent(kEventName, &event)) Notify(row, nullptr);
    }
    CFrameLayer::ClosePopupMenu();
    // May destroy the list if the handler has already let go of it, so nothing may use a member
    // after this.
    release();
}

// Follows the path of OnPanelControl for a control inside a row: the control goes along as the
// second argument, and open popup menus are left alone. The retain serves the same purpose here.
void CListControl::OnPanelSub(plat::core::Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    retain();
    StopTouches();
    const int tag = item->getTag();
    if (Node* row = RowOfItem(item)) {
        if (GuideTargets(row->getTag(), 3, tag))
            static_cast<CFrameLayer*>(m_NotifyTarget.pTarget)->NextGuideControl(nullptr, false);
        SelectPanel(row);
        CEventListControl event(getTag(), row, item);
        if (!DispatchEvent(kEventName, &event)) Notify(row, item);
    } else {
        CLogText::LogMobile(plat::core::kWarn, "list %d: a touch on a control %d of no row of the list", getTag(), tag);
    }
    release();
}

void CListControl::InitGuideControl(const CGuideContent* step, bool enable) {
    if (!step || step->m_nTargetType != 1) return;
    if (m_pScroll) m_pScroll->InitGuideControl(step, enable);
    const std::vector<int>& ids = step->m_vecTargetId;
    if (ids.size() < 2) {
        CLogText::LogMobile(plat::core::kWarn, "list %d: a guide step without its row", getTag());
        return;
    }
    // Turns the step's row into an index, reading the ids as GuideTargets does: if the row tagged
    // 12 is third in the list, ids 12 and 1 give index 2.
    const int index = ids[1] != 0 ? GetItemOrderAt(ids[0]) : ids[0];
    ChangeScrollPosition(index, false, false, true, true);
    // The rows other than the target have to take the enabled state even when they are out of
    // view, so entries must be panels first.
    MakeEntryRows();
    for (size_t i = 0; i < m_vecListItems.size(); ++i)
        if (auto* panel = AsPanel(m_vecListItems[i]); panel && static_cast<int>(i) != index) panel->SetEnabled(enable);
}

void CListControl::setTouchPriority(int priority) {
    if (m_pScroll) m_pScroll->setTouchPriority(priority);
}

void CListControl::onExit() {
    // Nothing is kept for a list off the scene.
    const bool recycle = std::exchange(m_bRecycleLazyRows, false);
    ClearList();
    m_bRecycleLazyRows = recycle;
    // Frees the rows set aside by earlier clears, which ClearList itself leaves alone.
    DropSpareRows();
    CBaseControl::onExit();
}

// ---- Installed by the floor list.
void InstallListControl() {
    INSTALL_RTTI_CLASS(CListControl);
}
