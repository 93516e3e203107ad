/*
 * Holds the smaller item windows: using many of a stack at once, choosing one item from a box,
 * restoring items from a server list, showing the result of a draw, and the rows of the making
 * list. Each window is opened through CFrameLayer, then filled by a separate call such as SetItem,
 * SetData or ShowDraw, and ends by sending a request or closing. The restore window owns the items
 * it lists, and its rows and tab lists borrow them, so they must be released in the right order.
 * The draw result leaves the reveal to an animation layer, which it drives every frame and whose
 * progress decides which buttons show.
 */
#include "itemwindows/ItemPopups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropSelectBox.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "itemwindows/WindowControls.h"
#include "platform/scene/actions.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/ColorDefs.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/Action.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::core::Vec2;
using plat::scene::Node;
using namespace itemwnd;

FRAME_INSTANCE_IMPLEMENT(CWndGiftBoxAuto, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSelectBoxPopupPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSelectBoxPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelItemRestoreList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndItemRestoreWindow, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndItemRestorePopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndItemSelectResultWindow, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelMakingGroup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelMakingSubGroup, CFrameLayer)

namespace {

// An item without a property record takes the colour of grade 0.
plat::core::Color3B GradeColour(const CItem& item) {
    const PropItem* prop = item.GetProp();
    return CColorDefs::GetTextColor(prop ? prop->grade : 0);
}

// Counts decimal digits without the sign: 0 and 9 give 1, 100 gives 3 after two divisions.
int Digits(long long n) {
    int digits = 1;
    for (n = std::llabs(n); n >= 10; n /= 10) ++digits;
    return digits;
}

} // namespace

// ---- batch use ----------------------------------------------------------------------------------------

CWndGiftBoxAuto::~CWndGiftBoxAuto() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The field starts at "0" and gets its real value from SetItem. The edit handler captures this
// window, so it may run just as long as the window exists.
bool CWndGiftBoxAuto::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pEdit = Control<CEditControl>(kCount);
    if (m_pEdit) {
        m_pEdit->SetString("0");
        m_pEdit->SetEditType(3, 2);
        m_pEdit->SetEventTarget([this](CEvent* event) { OnEventLinstner(event); });
    }
    return built;
}

// The most pieces that may be used now, never below 0, which the clamps in this class rely on. For
// most kinds it is the stack. For items of kSoulKind2 it is also limited by the room left in the
// wallet, and without a player or wallet it is 0.
int CWndGiftBoxAuto::GetItemSum() const {
    const PropItem* prop = m_item.GetProp();
    const int stack = std::max(0, m_item.GetItemSum());
    if (!prop || prop->itemKind2 != kSoulKind2) return stack;
    CWallet* wallet = CWallet::GetInstance();
    if (!CUser2D::GetActiveUser() || !wallet) return 0;
    const int each = prop->GetValue(14);
    // A record without a per-item amount caps nothing: the stack.
    if (each <= 0) return stack;
    const long long room = static_cast<long long>(wallet->GetSoulMax()) - static_cast<int32_t>(wallet->GetSoul());
    if (room < 1) return 0;
    // Rounds up, so the last piece may overshoot the room: with 50 left and 20 per piece, 50 / 20
    // = 2 plus 1 for the remainder gives 3. A stack of 2 would lower that to 2.
    const long long n = room / each + (room % each ? 1 : 0);
    return static_cast<int>(std::min<long long>(n, stack));
}

// Works on a copy, so the window does not depend on the bag's item staying alive. The field
// accepts as many digits as the largest stack has, but at least 2: a maximum of 999 allows 3, one
// of 5 still allows 2. The count starts at the most that may be used.
void CWndGiftBoxAuto::SetItem(CItem* item) {
    if (!item) return;
    m_item.Copy(item);
    const PropItem* prop = m_item.GetProp();
    if (m_pEdit) m_pEdit->SetMaxLength(std::max(2, Digits(prop ? prop->stackMax : 0)));
    SetCount(GetItemSum());
}

// Text that gives no finite number, or one beyond two billion either way, counts as 0. The bounds
// lie inside the int range, so the cast is defined and the plus and minus buttons cannot overflow.
// The result may still be negative or above the limit; callers clamp it.
int CWndGiftBoxAuto::GetCount() const {
    if (!m_pEdit) return 0;
    const double typed = StrToNumber(m_pEdit->GetString().c_str());
    if (!std::isfinite(typed) || typed < -2e9 || typed > 2e9) return 0;
    return static_cast<int>(typed);
}

void CWndGiftBoxAuto::SetCount(int count) {
    if (m_pEdit) m_pEdit->SetString(IntToStr(count));
}

// Reacts to one event value and ignores the rest. It then writes the held count back into the
// field: with 12 usable, a typed 50 becomes 12 and -3 becomes 0.
void CWndGiftBoxAuto::OnEventLinstner(CEvent* event) {
    if (!event || event->GetEventValue() != 3) return;
    SetCount(std::clamp(GetCount(), 0, GetItemSum()));
}

bool CWndGiftBoxAuto::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGiftBoxAuto> kTaps[] = {
        {kPlus, &CWndGiftBoxAuto::OnButton_Plus},
        {kMinus, &CWndGiftBoxAuto::OnButton_Minus},
        {kUseOne, &CWndGiftBoxAuto::OnButton_UseOne},
        {kUseAll, &CWndGiftBoxAuto::OnButton_UseAll},
    };
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    return event->GetControlId() == kCount; // the edit box's taps are its own
}

void CWndGiftBoxAuto::OnButton_Plus() {
    // The limit is asked for again on every tap, since the wallet may have changed since the
    // window opened. A typed 99 with 12 usable drops to 12.
    SetCount(std::min(GetCount() + 1, GetItemSum()));
}

void CWndGiftBoxAuto::OnButton_Minus() {
    SetCount(std::max(GetCount() - 1, 0));
}

// Uses a single piece whatever the field says. The item passed on is this window's own copy, so
// Delete has to follow the call.
void CWndGiftBoxAuto::OnButton_UseOne() {
    CItemExecuter::GetInstance()->UseItem(&m_item, true, false, 0);
    Delete();
}

void CWndGiftBoxAuto::OnButton_UseAll() {
    // The argument points at the member m_item, so the request must be sent before the window is
    // deleted.
    CActionArgArray arguments;
    CActionArg argument;
    argument.SetItem(&m_item);
    arguments.Add(argument);
    // What the edit box shows, held to what may be used: a count typed past it is not sent.
    CNetMsgItem::GetInstance()->SendUseItemAll(arguments, std::clamp(GetCount(), 0, GetItemSum()));
    Delete();
}

// ---- the select box -----------------------------------------------------------------------------------

CWndSelectBoxPopupPanel* CWndSelectBoxPopupPanel::create() {
    // The list takes over this reference when the row is added.
    return new (std::nothrow) CWndSelectBoxPopupPanel;
}

// Shows one choice. No such item exists in a bag yet, so a temporary one is built from the index
// and count to supply the icon, name and grade colour. A bound choice is marked on the slot and
// also by a prefix to the name.
void CWndSelectBoxPopupPanel::SetItem(int itemIndex, int count, bool bound) {
    CItem choice(itemIndex);
    choice.SetItemNum(count);
    if (auto* slot = Control<CItemControl>(kSlot)) slot->SetItem(&choice, true, false, false, bound, false);
    if (CLabelControl* name = Control<CLabelControl>(kName)) {
        name->SetString(bound ? LocalText("[귀속] ") + choice.GetName(true) : choice.GetName(true));
        name->SetColor(GradeColour(choice));
    }
}

CWndSelectBoxPopup::~CWndSelectBoxPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSelectBoxPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* list = Control<CListControl>(kList)) list->SetHeightInterval(5);
    // Stays disabled until a row is tapped, which OnList_Listctrl1 reports.
    EnableControl(kConfirm, false);
    return built;
}

// Remembers the box by id, index and name and not by pointer, because the box may disappear while
// the player decides. Calling it again replaces the earlier choices; a null box leaves an empty
// list.
void CWndSelectBoxPopup::SetItem(CItem* box) {
    m_vecChoices.clear();
    m_dwBoxId = box ? box->GetId() : 0;
    m_nBoxIndex = box ? box->GetIndex() : 0;
    m_strBoxName = box ? box->GetName(true) : std::string();
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    CUser2D* player = CUser2D::GetActiveUser();
    CPropSelectBox* table = CPropSelectBox::GetInstance();
    // The choices depend on the player's class as well as on the box, so without a player no
    // record is looked up.
    const PropSelectBox* record = box && player && table ? table->GetData(m_nBoxIndex, player->GetClass()) : nullptr;
    if (record) {
        // The three lists describe the same choices side by side. Taking the shortest keeps every
        // index valid: 5 items, 5 counts and 4 bound flags give 4 rows.
        const size_t n =
            std::min({record->choiceItems.size(), record->choiceCounts.size(), record->choiceBound.size()});
        for (size_t i = 0; i < n; ++i) {
            // Row number i and m_vecChoices[i] must stay the same choice, since confirming turns
            // the selected row straight into an index here.
            m_vecChoices.push_back(record->choiceItems[i]);
            CWndSelectBoxPopupPanel* row = CWndSelectBoxPopupPanel::create();
            if (row && list->AddPanelFrameEx(row, static_cast<int>(i), false))
                row->SetItem(record->choiceItems[i], record->choiceCounts[i], record->choiceBound[i]);
        }
    }
    list->UpdateList();
}

void CWndSelectBoxPopup::OnList_Listctrl1() {
    EnableControl(kConfirm, true);
}

void CWndSelectBoxPopup::OnButton_Button1() {
    if (m_vecChoices.empty()) return;
    auto* list = Control<CListControl>(kList);
    // A negative row means no usable selection. It is logged and the popup stays open, so the
    // player can still choose.
    const int row = list ? list->GetSelectPanel() : 0;
    if (row < 0 || row >= static_cast<int>(m_vecChoices.size())) {
        CLogText::LogMobile(plat::core::kInfo, "select box %u: row %d has no choice", m_dwBoxId, row);
        return;
    }
    // The box may have left the bag while the popup was open.
    CUser2D* player = CUser2D::GetActiveUser();
    // Looks the box up again by id. The index is compared too, so that an id now naming a
    // different item does not pass for the box.
    CItem* box = player ? player->GetContainer()->GetItem(m_dwBoxId) : nullptr;
    if (!box || box->IsEmpty() || box->GetIndex() != m_nBoxIndex) {
        CLogText::LogMobile(plat::core::kInfo, "select box %u (%s) is no longer held: nothing sent", m_dwBoxId,
                            m_strBoxName.c_str());
        Delete();
        return;
    }
    // The request carries the chosen item's index, not the row number.
    CNetMsgItem::GetInstance()->SendSelectBoxItem(m_dwBoxId, m_vecChoices[static_cast<size_t>(row)]);
    Delete();
}

bool CWndSelectBoxPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndSelectBoxPopup> kTaps[] = {
        {kList, &CWndSelectBoxPopup::OnList_Listctrl1},
        {kConfirm, &CWndSelectBoxPopup::OnButton_Button1},
    };
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

// ---- item restore -------------------------------------------------------------------------------------

std::string ItemTitleText(const CItem& item) {
    // Stays empty for an item that is not enhanced. The longest possible text, a plus sign, ten
    // digits and a space, fits well within the 24 bytes.
    char prefix[24] = "";
    if (item.GetEnhanceLevel() > 0) std::snprintf(prefix, sizeof prefix, "+%d ", item.GetEnhanceLevel());
    const std::string name = item.GetName(true);
    return LocalText(item.IsBelonging() ? "[귀속] %s %s" : "%s %s", prefix, name.c_str());
}

// Reports every event as handled, but acts on the restore button alone.
bool CPanelItemRestoreList::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kRestore) OnButton_Button1();
    return true;
}

// The row borrows the item and does not free it. Passing null detaches the row, after which its
// button does nothing; ClearEntries depends on this before it deletes the items.
void CPanelItemRestoreList::SetData(CItem* item, long long key) {
    m_pItem = item;
    m_nKey = key;
    if (!item) return;
    if (auto* slot = Control<CItemControl>(kSlot)) slot->SetItem(item, true, false, false, false, false);
    if (CLabelControl* name = Control<CLabelControl>(kName)) {
        name->SetString(ItemTitleText(*item));
        name->SetColor(GradeColour(*item));
    }
}

void CPanelItemRestoreList::OnButton_Button1() {
    if (!m_pItem) return;
    if (auto* popup =
            dynamic_cast<CWndItemRestorePopup*>(CFrameLayer::OpenUIFrame("CWndItemRestorePopup", 0, true, true)))
        popup->SetData(m_pItem, m_nKey);
}

CWndItemRestoreWindow::~CWndItemRestoreWindow() {
    // The popup shows one of these entries: it goes with them.
    if (CWndItemRestorePopup::GetInstance()) CFrameLayer::DeleteFrame("CWndItemRestorePopup");
    ClearEntries();
    if (m_pInstance == this) m_pInstance = nullptr;
}

// m_vecItems owns the items, while the tab list and the rows hold plain pointers to them. Those
// are dropped first, so that no row can hand a deleted item to the popup.
void CWndItemRestoreWindow::ClearEntries() {
    m_vecTabItems.clear();
    m_vecTabKeys.clear();
    for (CPanelItemRestoreList* row : m_vecRows) row->SetData(nullptr, 0);
    for (CItem* item : m_vecItems) delete item;
    m_vecItems.clear();
    m_vecKeys.clear();
}

// The row positions are collected by MakeCustomControl, so the rows are made after the base class
// has run. A row that cannot be made is skipped, which leaves m_vecRows shorter; SetPage allows
// for that. The rows stay hidden until a page is shown.
bool CWndItemRestoreWindow::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (const Vec2& at : m_vRowPos)
        if (auto* row = dynamic_cast<CPanelItemRestoreList*>(
                CFrameLayer::CreateSubFrame("CPanelItemRestoreList", this, at, false))) {
            row->setVisible(false);
            m_vecRows.push_back(row);
        }
    if (auto* tab = Control<CTabControl>(kWeapons)) SetBaseTabControl(tab);
    SelectTab(kWeapons);
    m_nPage = m_nPageCount = 1;
    SetPageBtn();
    return built;
}

// Makes no control and returns null every time. For the records that mark a row's place it just
// notes the position, which Initialize uses for the rows.
Node* CWndItemRestoreWindow::MakeCustomControl(CPropWndCtrl* record) {
    if (!record) return nullptr;
    for (int i = 0; i < kRowsPerPage; ++i)
        if (record->m_nId == kRowPlaces[i]) m_vRowPos[i] = Corner(this, record);
    return nullptr;
}

namespace {
// Decides which tab shows an item. Tabs run from 1 to 4, and an item matching none of the four
// tests is listed in no tab.
bool InTab(const CItem* item, int tab) {
    switch (tab) {
    case 1: return item->IsWeapon();
    case 2: return item->IsArmor();
    case 3: return item->IsAccessory();
    case 4: return item->IsAssistant();
    default: return false;
    }
}
// In the order of the tab numbers, so tab n has its control at index n - 1.
constexpr int kTabIds[4] = {CWndItemRestoreWindow::kWeapons, CWndItemRestoreWindow::kArmour,
                            CWndItemRestoreWindow::kAccessories, CWndItemRestoreWindow::kAssistant};
// The smallest entry: the key and a record of at least its id.
constexpr unsigned long long kSmallestEntry = 8 + 4;
} // namespace

// Reads the list from a message without trusting its entry count. It returns true when everything
// announced was read; on false, out still holds the complete entries that came before the trouble.
// The bot form has its own item layout, so the flag must match what was sent.
bool CWndItemRestoreWindow::ReadList(CAr& body, bool botForm, RestoreList& out) {
    out = RestoreList();
    // The header is two four-byte values, the id and the entry count, so a body under 8 bytes is
    // already incomplete.
    bool whole = body.GetBytesLeft() >= 8;
    out.restoreItemId = body.GetUnsigned();
    const int count = body.GetInt();
    // Each entry takes at least 12 bytes, which caps the count: 100 bytes left can hold 8 entries
    // at most, so a count of 20 is logged and reading stops at 8. A negative count reads none.
    const unsigned long long fits = body.GetBytesLeft() / kSmallestEntry;
    if (count < 0 || static_cast<unsigned long long>(count) > fits) {
        CLogText::LogMobile(plat::core::kInfo, "restore list: %d entries in %llu bytes, %llu read at most", count,
                            body.GetBytesLeft(), fits);
        whole = false;
    }
    const unsigned long long wanted =
        count < 0 ? 0 : std::min<unsigned long long>(static_cast<unsigned long long>(count), fits);
    for (unsigned long long n = 0; n < wanted; ++n) {
        // The cap assumed the smallest size. Real entries may be larger, so the bytes left are
        // checked again before each one.
        if (body.GetBytesLeft() < kSmallestEntry) {
            whole = false;
            break;
        }
        const long long key = body.GetInt64();
        auto item = std::make_unique<CItem>();
        const bool read = botForm ? item->SerializeBot(body) : item->Serialize(body);
        // After a failed entry the start of the next is unknown, so reading ends here. The
        // unfinished item is freed with its unique_ptr, and neither it nor its key is added, which
        // keeps the two lists the same length.
        if (!read || body.IsShortRead()) {
            CLogText::LogMobile(plat::core::kInfo, "restore list: entry %llu of %d did not read: the list ends there",
                                n, count);
            whole = false;
            break;
        }
        out.items.push_back(std::move(item));
        out.keys.push_back(key);
    }
    return whole;
}

// Replaces the whole list. Ownership passes from the unique_ptrs to m_vecItems, where ClearEntries
// frees it, and m_vecKeys keeps the same order. The result tells whether the message was complete,
// not whether there was anything to show.
bool CWndItemRestoreWindow::SetData(CAr& body) {
    ClearEntries();
    CMover2D* mover = CMover2D::GetActMover();
    RestoreList list;
    const bool whole = ReadList(body, mover && mover->IsBotMode(), list);
    m_dwItemId = list.restoreItemId;
    for (size_t i = 0; i < list.items.size(); ++i) {
        m_vecItems.push_back(list.items[i].release());
        m_vecKeys.push_back(list.keys[i]);
    }
    if (m_vecItems.empty()) {
        CWndAlert::OpenWindow(LocalText("복원 가능한 아이템이 없습니다."), 1, nullptr);
        // The window closes itself when there is nothing to restore, so a caller must not go on
        // using it after this call.
        Delete();
        return whole;
    }
    // Opens on the first tab that has an entry, so the player does not start on an empty one: with
    // armour and accessories alone, tab 2 is chosen.
    for (int tab = 1; tab <= 4; ++tab)
        if (std::any_of(m_vecItems.begin(), m_vecItems.end(), [tab](const CItem* item) { return InTab(item, tab); })) {
            SetTabSelect(tab);
            SelectTab(kTabIds[tab - 1]);
            break;
        }
    return whole;
}

// Rebuilds the tab's view from the full list and returns to page 1. Items and keys are copied
// together, so an index into one fits the other.
void CWndItemRestoreWindow::SetTabSelect(int tab) {
    m_nTab = tab;
    m_nPage = 1;
    m_vecTabItems.clear();
    m_vecTabKeys.clear();
    for (size_t i = 0; i < m_vecItems.size(); ++i)
        if (InTab(m_vecItems[i], tab)) {
            m_vecTabItems.push_back(m_vecItems[i]);
            m_vecTabKeys.push_back(m_vecKeys[i]);
        }
    const int entries = static_cast<int>(m_vecTabItems.size());
    // Rounds up: one entry more than a full page adds a page. An empty tab has 0 pages, which
    // makes SetPageBtn hide the page text and both arrows.
    m_nPageCount = entries / kRowsPerPage + (entries % kRowsPerPage ? 1 : 0);
    ShowControl(kEmptyTab, m_vecTabItems.empty());
    SetPage();
}

// Hides all rows first, so a short last page shows no leftovers from the page before. The loop is
// bounded by the tab's entries and by the rows that were really made.
void CWndItemRestoreWindow::SetPage() {
    for (CPanelItemRestoreList* row : m_vecRows) row->setVisible(false);
    const size_t first = static_cast<size_t>(std::max(0, (m_nPage - 1) * kRowsPerPage));
    const size_t end = std::min(first + kRowsPerPage, m_vecTabItems.size());
    size_t next = 0;
    for (size_t i = first; i < end && next < m_vecRows.size(); ++i, ++next) {
        m_vecRows[next]->SetData(m_vecTabItems[i], m_vecTabKeys[i]);
        m_vecRows[next]->setVisible(true);
    }
    SetPageBtn();
}

void CWndItemRestoreWindow::SetPageBtn() {
    ShowControl(kPrevious, false);
    ShowControl(kNext, false);
    ShowControl(kPageText, false);
    if (m_nPageCount < 1) return;
    // On page 1 of 3 just the next arrow shows, on page 3 just the previous one, and a single page
    // shows "1/1" without arrows.
    ShowControl(kPrevious, m_nPage > 1);
    ShowControl(kNext, m_nPage < m_nPageCount);
    ShowControl(kPageText, true);
    if (CLabelControl* text = Control<CLabelControl>(kPageText))
        text->SetString(LocalText("%d/%d", m_nPage, m_nPageCount));
}

// At the first page the number stays put and the page is merely drawn again; the next button does
// the same at the last page.
void CWndItemRestoreWindow::OnButton_Button1() {
    if (m_nPage > 1) --m_nPage;
    SetPage();
}

void CWndItemRestoreWindow::OnButton_Button2() {
    if (m_nPage < m_nPageCount) ++m_nPage;
    SetPage();
}

bool CWndItemRestoreWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndItemRestoreWindow> kTaps[] = {
        {kWeapons, &CWndItemRestoreWindow::OnTab_Weapons},
        {kArmour, &CWndItemRestoreWindow::OnTab_Armour},
        {kAccessories, &CWndItemRestoreWindow::OnTab_Accessories},
        {kAssistant, &CWndItemRestoreWindow::OnTab_Assistant},
        {kPrevious, &CWndItemRestoreWindow::OnButton_Button1},
        {kNext, &CWndItemRestoreWindow::OnButton_Button2},
    };
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

// The numbers the four tab handlers pass are those InTab tests for, so a new tab needs changes
// there, in kTabIds and in the loop of SetData.
bool CWndItemRestoreWindow::OnTab_Weapons(CEvent*) {
    SetTabSelect(1);
    return false;
}

bool CWndItemRestoreWindow::OnTab_Armour(CEvent*) {
    SetTabSelect(2);
    return false;
}

bool CWndItemRestoreWindow::OnTab_Accessories(CEvent*) {
    SetTabSelect(3);
    return false;
}

bool CWndItemRestoreWindow::OnTab_Assistant(CEvent*) {
    SetTabSelect(4);
    return false;
}

CWndItemRestorePopup::~CWndItemRestorePopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Keeps the key and a copy of the title, not the item, so confirming later reads nothing from the
// list's entries.
void CWndItemRestorePopup::SetData(CItem* item, long long key) {
    m_nKey = key;
    m_strName = item ? ItemTitleText(*item) : std::string();
    if (CLabelControl* name = Control<CLabelControl>(kName)) {
        name->SetString(m_strName);
        if (item) name->SetColor(GradeColour(*item));
    }
}

// The request needs two parts: the item id held by the list window and the key held here. Without
// the list window the first is unknown, so nothing is sent.
void CWndItemRestorePopup::OnButton_Button1() {
    CWndItemRestoreWindow* list = CWndItemRestoreWindow::GetInstance();
    if (!list) {
        CLogText::LogMobile(plat::core::kInfo, "restore of %s: the list window is gone, nothing sent",
                            m_strName.c_str());
        Delete();
        return;
    }
    CNetMsgItem::GetInstance()->SendItemRestore(list->GetItemId(), m_nKey);
    // The list pointer is a local, so it can still be used once this popup has been told to close.
    // The list closes as well, because its entries are out of date after a restore request.
    Delete();
    list->Delete();
}

bool CWndItemRestorePopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndItemRestorePopup> kTaps[] = {
        {kConfirm, &CWndItemRestorePopup::OnButton_Button1},
        {kCancel, &CWndItemRestorePopup::OnButton_Button2},
    };
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

// ---- the draw result ----------------------------------------------------------------------------------

IMPLEMENT_REGISTERED_SLOT(CWndItemSelectResultWindow::OnceMoreHook, s_pfnOnceMore,
                          CWndItemSelectResultWindow::SetOnceMoreHook)

CWndItemSelectResultWindow::~CWndItemSelectResultWindow() {
    // Brings the reward popup back into view if there is one. The root layer itself may be absent
    // by then, hence the test.
    if (CRootLayer* root = CRootLayer::PeekInstance())
        if (CFrameLayer* reward = root->FindFrame("CWndRewardPopup")) reward->setVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndItemSelectResultWindow::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // These buttons wait for the reveal to reach its later stages; ShowOpenAllBTN and ShowYesBTN
    // bring them up.
    for (int id :
         {static_cast<int>(kYes), static_cast<int>(kOnceMore), static_cast<int>(kOpenAll), static_cast<int>(kRedraw)})
        ShowControl(id, false);
    // The controls at order 7 draw above the labels at 5, so the labels cannot cover a button.
    for (int id : {kSkip, kOpenAll, kYes, kOnceMore, kRedraw, kRedrawEffect})
        if (Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(7);
    m_pLayer = CGachaItemSelectAniLayer::create();
    if (m_pLayer) m_pLayer->Init(this);
    scheduleUpdate();
    for (int id : kLabels)
        if (Node* label = GetNodeAt(static_cast<unsigned>(id))) {
            label->setVisible(false);
            label->setLocalZOrder(5);
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
        }
    if (auto* effect = Control<FRKParticleNode3D>(kRedrawEffect)) {
        effect->Stop();
        // The effect must survive being stopped, because ShowYesBTN starts it again.
        effect->SetAutoRemove(false);
    }
    return built;
}

// The layer has no clock of its own here: scheduleUpdate in Initialize makes this run every frame,
// and it passes the time on.
void CWndItemSelectResultWindow::update(float dt) {
    if (m_pLayer) m_pLayer->Update(dt);
}

// Closes a result still on screen first. SetUi just appends, so reusing the old window would mix
// the previous draw's items with the new ones.
CWndItemSelectResultWindow* CWndItemSelectResultWindow::OpenAnew() {
    if (CWndItemSelectResultWindow* open = GetInstance()) open->Delete();
    return dynamic_cast<CWndItemSelectResultWindow*>(OpenUIFrame("CWndItemSelectResultWindow", 0, true, true));
}

// Every item is added before the animation starts, since PlayResultAni hands over the list as it
// stands at that moment.
void CWndItemSelectResultWindow::ShowDraw(const std::vector<int>& itemIndexes) {
    CWndItemSelectResultWindow* window = OpenAnew();
    if (!window) return;
    for (size_t i = 0; i < itemIndexes.size(); ++i) window->SetUi(itemIndexes[i], 1, static_cast<int>(i));
    window->PlayResultAni();
}

// The count and the position are ignored; the order of the calls decides the order of the results.
void CWndItemSelectResultWindow::SetUi(int itemIndex, int, int) {
    m_lstResults.push_back(itemIndex);
}

void CWndItemSelectResultWindow::PlayResultAni() {
    if (m_pLayer) m_pLayer->PlayResultAni(this, m_lstResults);
}

void CWndItemSelectResultWindow::ShowOpenAllBTN() {
    ShowControl(kOpenAll, true);
    ShowControl(kSkip, false);
}

// Shows the closing buttons after kYesDelay and not at once. The callback runs as an action on
// this window, and the final nullptr ends the list of actions.
void CWndItemSelectResultWindow::OnShowYesBTN() {
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(kYesDelay),
                                            plat::scene::CallFunc::create([this] { ShowYesBTN(); }), nullptr));
}

// Ends the reveal. Drawing again is offered while the cash shop is open, and redrawing when the
// layer allows it. The effect is stopped before it is started, so a second call plays it from the
// beginning.
void CWndItemSelectResultWindow::ShowYesBTN() {
    ShowControl(kYes, true);
    CRootLayer* root = CRootLayer::PeekInstance();
    ShowControl(kOnceMore, root && root->FindFrame("CWndCashShop"));
    ShowControl(kOpenAll, false);
    if (m_pLayer && m_pLayer->IsShowRedrawBtn()) {
        ShowControl(kRedraw, true);
        if (auto* effect = Control<FRKParticleNode3D>(kRedrawEffect)) {
            effect->Stop();
            effect->Start();
        }
    }
}

// The yes button serves as the sign that the reveal has finished; before that a request to close
// is ignored.
void CWndItemSelectResultWindow::DeleteCheck() {
    if (IsControlShown(kYes)) Delete();
}

// There are 11 label places, 0 to 10. Any other slot gives null instead of reading past kLabels.
Node* CWndItemSelectResultWindow::GetLabelCtrl(int slot) {
    return slot >= 0 && slot < 11 ? GetNodeAt(static_cast<unsigned>(kLabels[slot])) : nullptr;
}

bool CWndItemSelectResultWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndItemSelectResultWindow> kTaps[] = {
        {kSkip, &CWndItemSelectResultWindow::OnButton_Skip},
        {kOpenAll, &CWndItemSelectResultWindow::OnButton_OpenAll},
        {kYes, &CWndItemSelectResultWindow::OnButton_Yes},
        {kOnceMore, &CWndItemSelectResultWindow::OnButton_OnceMore},
        {kRedraw, &CWndItemSelectResultWindow::OnButton_Redraw},
    };
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

void CWndItemSelectResultWindow::OnButton_Skip() {
    if (m_pLayer) m_pLayer->AniSkip();
}

void CWndItemSelectResultWindow::OnButton_OpenAll() {
    if (m_pLayer) m_pLayer->OpenAll();
    // Hidden at once, so the cards cannot be opened twice.
    ShowControl(kOpenAll, false);
}

void CWndItemSelectResultWindow::OnButton_Yes() {
    OnTouchClose(this);
}

void CWndItemSelectResultWindow::OnButton_OnceMore() {
    // The shop is checked again at the tap, as it may have closed since the button was shown. With
    // no hook set, nothing happens.
    if (CRootLayer* root = CRootLayer::PeekInstance(); root && root->FindFrame("CWndCashShop") && s_pfnOnceMore)
        s_pfnOnceMore();
}

void CWndItemSelectResultWindow::OnButton_Redraw() {
    CFrameLayer::OpenUIFrame("CWndTransformRedrawingWindow", 0, true, true);
}

// ---- the making rows ----------------------------------------------------------------------------------

// The list takes over the reference a row is made with (see CListControl::AddPanelFrameEx).
CPanelMakingGroup* CPanelMakingGroup::create() {
    // Gives null when memory runs out, so the caller has to test the row before adding it.
    return new (std::nothrow) CPanelMakingGroup;
}

bool CPanelMakingGroup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    GetNodeAt(kName);
    return built;
}

CPanelMakingSubGroup* CPanelMakingSubGroup::create() {
    return new (std::nothrow) CPanelMakingSubGroup;
}

bool CPanelMakingSubGroup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    GetNodeAt(kName);
    return built;
}

// ---- Installed by the floor list.
void InstallItemPopups() {
    // The server's restore list opens the window and fills it.
    CNetMsgItem::GetHooks().pfnItemRestoreList = [](CAr& body) {
        // If the window cannot be opened, the message is left unread. SetData may close the window
        // on an empty list, so nothing may follow it here.
        if (auto* list =
                dynamic_cast<CWndItemRestoreWindow*>(CFrameLayer::OpenUIFrame("CWndItemRestoreWindow", 0, true, true)))
            list->SetData(body);
    };
    INSTALL_FRAME_WINDOW(CWndGiftBoxAuto, CWndGiftBoxAuto::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSelectBoxPopupPanel, CWndSelectBoxPopupPanel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSelectBoxPopup, CWndSelectBoxPopup::kFrameId);
    // The restore rows are made by class name in CWndItemRestoreWindow::Initialize, so the class
    // has to be registered under that name although no frame id is given for it.
    INSTALL_RTTI_CLASS(CPanelItemRestoreList);
    INSTALL_FRAME_WINDOW(CWndItemRestoreWindow, CWndItemRestoreWindow::kFrameId);
    INSTALL_FRAME_WINDOW(CWndItemRestorePopup, CWndItemRestorePopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndItemSelectResultWindow, CWndItemSelectResultWindow::kFrameId);
    INSTALL_RTTI_CLASS(CPanelMakingGroup);
    INSTALL_FRAME_WINDOW(CPanelMakingSubGroup, CPanelMakingSubGroup::kFrameId);
}
