/*
 * Shows the player's inventory and bank as two grids, and a popup that asks for more slots in
 * either bag. Both windows read the active player's container afresh whenever they need it and
 * change nothing in it themselves: taps become requests through CNetMsgItem, and the hooks
 * installed at the end redraw the bank when the server answers. In the bank, a tap on an item
 * either opens a tooltip or, in selection mode, toggles an entry in that grid's selection map,
 * which MoveSelected later turns into one request. The popup has to be given its bag through
 * MakeBagId before its labels, step limit and payment mode mean anything.
 */
#include "itemwindows/ItemBank.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "controls/SlideBar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "features/PropCashItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/WindowControls.h"
#include "platform/scene/control.h"
#include "shell/SystemNotice.h"
#include "ui/ButtonControl.h"
#include "ui/CashShopTabs.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::scene::Node;
using namespace itemwnd;

FRAME_INSTANCE_IMPLEMENT(CWndItemBank, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndInventorySlotOpen, CFrameLayer)

namespace {

// Null while there is no active player. Callers ask again each time instead of keeping the
// pointer, so a change of player between two taps cannot leave them with an old container.
CContainer* PlayerContainer() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetContainer() : nullptr;
}

const plat::core::Color3B kNoticeColour(255, 255, 128);

} // namespace

// ---- the bank -----------------------------------------------------------------------------------------

CWndItemBank::~CWndItemBank() {
    // Another window of this class may already have registered itself by the time this one is
    // destroyed, so the shared pointer is cleared just when it still names this object.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The base class runs first because the grids are looked up among its controls. Either lookup may
// give null, and the methods that use the grids test for that. Both move buttons start disabled,
// since no grid is in selection mode yet.
bool CWndItemBank::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pInventory = Control<CInventoryControl>(kInventoryGrid);
    m_pBank = Control<CInventoryControl>(kBankGrid);
    EnableControl(kToInventory, false);
    EnableControl(kToBank, false);
    m_bInventorySelect = m_bBankSelect = false;
    MakeInventory();
    UpdateGoldCash();
    return built;
}

// Fills both grids. The bank grid is bound to its bag slot by slot and has a fixed shape of 72 /
// 24 = 3 pages of 6 by 4, whatever number of slots is open, while the inventory grid's page count
// follows its contents. The locks and counts are refreshed last, once both grids hold their bags.
void CWndItemBank::MakeInventory() {
    MakeInventoryType();
    CContainer* container = PlayerContainer();
    if (m_pBank && container) {
        m_pBank->MakeBagItem(CScrollControl::kDirectionHorizontal, 6, 4, kBankSlots / kSlotsPerPage, false, false);
        m_pBank->SetBag(container->GetBag(CContainer::kBank));
        m_pBank->SetBagID(CContainer::kBank);
        m_pBank->ItemAllSetting(nullptr);
        m_pBank->SetSlotBarVisible(false);
    }
    OnUpdateInventory();
}

// Rebuilds the inventory grid without gaps: the items are gathered in slot order and handed over
// as a list, so an item in slot 30 may well stand at grid position 5. Anything that takes a
// position from this grid must resolve it through the grid, as ItemAt does, and not through the
// bag.
void CWndItemBank::MakeInventoryType() {
    CContainer* container = PlayerContainer();
    if (!m_pInventory || !container) return;
    CBag* bag = container->GetInventory();
    const int held = GetCountSlotInItem(bag);
    // Rounds up to whole pages and keeps at least one: 0 items give max(1, 23 / 24) = 1 page, 24
    // items give 47 / 24 = 1, and 25 items give 48 / 24 = 2.
    const int pages = std::max(1, (held + kSlotsPerPage - 1) / kSlotsPerPage);
    // When the page count has not changed, the existing cells are kept and just receive new items;
    // clearing and rebuilding is done for a new shape alone. The answer is taken before anything
    // is altered, because both later steps depend on it.
    const bool sameShape = m_pInventory->HoldsPages(6, 4, pages);
    std::vector<CItem*> packed;
    packed.reserve(static_cast<size_t>(held));
    const int open = std::min(bag->GetPackCount(), bag->GetPackSize());
    for (int slot = 0; slot < open; ++slot) {
        CItem* item = bag->GetItemAt(slot);
        if (!item || item->IsEmpty()) continue;
        packed.push_back(item);
    }
    if (!sameShape) m_pInventory->ClearInventory(false, true);
    m_pInventory->SetPackedItems(packed);
    if (!sameShape) m_pInventory->MakeBagItem(CScrollControl::kDirectionHorizontal, 6, 4, pages, false, true);
    // Bound without refilling: grid position n is the n-th item, not slot n.
    m_pInventory->BindBag(bag);
    m_pInventory->SetBagID(CContainer::kInventory);
    m_pInventory->ItemAllSetting(nullptr);
    m_pInventory->SetSlotBarVisible(false);
}

// Refreshes the locked slots and the two counters without touching which items the grids show. Use
// UpdateStatus when the contents have changed.
void CWndItemBank::OnUpdateInventory() {
    if (m_pInventory) m_pInventory->UpdateLockItems();
    if (m_pBank) m_pBank->UpdateLockItems();
    UpdateSlotCount();
}

// Redraws after a change in the bags. Rebuilding the inventory grid can lose the page the player
// was looking at, so the page is noted before and set again after, and ChangeTab then puts the
// selection marks back on the new cells.
void CWndItemBank::UpdateStatus() {
    if (m_pInventory && m_pInventory->GetScrollPage()) m_nInventoryPage = m_pInventory->GetScrollPage()->GetNowPage();
    MakeInventoryType();
    if (m_pBank) m_pBank->UpdateStatus();
    if (m_pInventory) m_pInventory->SetPage(m_nInventoryPage);
    ChangeTab();
    UpdateSlotCount();
}

void CWndItemBank::UpdateGoldCash() {
    if (CLabelControl* cash = Control<CLabelControl>(kCash)) cash->Update(0);
    CWallet* wallet = CWallet::GetInstance();
    // A negative balance is raised to 0 before the unsigned cast; without that, -1 would be shown
    // as a twenty-digit number.
    if (CLabelControl* gold = Control<CLabelControl>(kGoldDisplay); gold && wallet)
        gold->SetString(NumberToComma(
            static_cast<unsigned long long>(std::max<int64_t>(0, static_cast<int64_t>(wallet->GetGold())))));
}

// Writes each counter as occupied slots over open slots: 37 items in a bag with 60 open slots read
// "37/60". The bags are taken from the container and not from the grids, so the counters work even
// if a grid is missing.
void CWndItemBank::UpdateSlotCount() {
    CContainer* container = PlayerContainer();
    if (!container) return;
    for (const auto& [label, bag] : {std::pair{static_cast<int>(kInventoryFill), container->GetInventory()},
                                     std::pair{static_cast<int>(kBankFill), container->GetBank()}})
        SetControlText<CLabelControl>(
            label, NumberToComma(static_cast<unsigned long long>(GetCountSlotInItem(bag))) + "/" +
                       NumberToComma(static_cast<unsigned long long>(std::max(0, bag->GetPackCount()))));
}

// Counts occupied slots, not pieces: a stack of 50 adds one. The loop ends at the smaller of the
// open count and the bag's size, so slots beyond either are not read. MakeInventoryType walks the
// same range with the same test, so its reserve matches what it gathers.
int CWndItemBank::GetCountSlotInItem(CBag* bag) {
    if (!bag) return 0;
    int held = 0;
    const int open = std::min(bag->GetPackCount(), bag->GetPackSize());
    for (int slot = 0; slot < open; ++slot)
        if (CItem* item = bag->GetItemAt(slot); item && !item->IsEmpty()) ++held;
    return held;
}

// Turns a grid position into an item, and the meaning of position depends on the container. For
// the inventory it is a place in the packed grid, so the grid answers; for the bank it is the slot
// number itself and is checked against the open slots. An empty slot, a bad position or another
// container gives null.
CItem* CWndItemBank::ItemAt(int position, int container) const {
    if (container == CContainer::kInventory) return m_pInventory ? m_pInventory->GetItem(position) : nullptr;
    CContainer* containers = PlayerContainer();
    if (container != CContainer::kBank || !containers) return nullptr;
    CBag* bank = containers->GetBank();
    if (position < 0 || position >= bank->GetPackCount()) return nullptr;
    CItem* item = bank->GetItemAt(position);
    return item && !item->IsEmpty() ? item : nullptr;
}

// A tap on a cell has three outcomes: without a usable item it just restores the selection marks,
// in selection mode it toggles the item, and otherwise it opens the tooltip with this bag as
// source and the other as target.
void CWndItemBank::OnShortcutClick(plat::core::Ref*, int position, int container) {
    CItem* item = ItemAt(position, container);
    if (!item || (container != CContainer::kInventory && container != CContainer::kBank)) {
        ChangeTab();
        return;
    }
    const bool inventory = container == CContainer::kInventory;
    // An item without a property record is not refused here. The flag matters for the way into the
    // bank alone; items already in the bank can be selected and moved out regardless of it.
    const bool refused = item->GetProp() && (item->IsLegacy() || item->IsForbidBank());
    if (inventory ? m_bInventorySelect : m_bBankSelect) {
        if (inventory && refused) {
            ShowSystemNotice(LocalText("보관이 불가능한 아이템입니다."), kNoticeColour, 6, plat::core::Color3B(0, 0, 0),
                             true, 3.0f, false);
            return;
        }
        std::map<int, int>& selection = inventory ? m_mapInventorySelect : m_mapBankSelect;
        CInventoryControl* grid = inventory ? m_pInventory : m_pBank;
        const int id = static_cast<int>(item->GetId());
        // erase returns 1 if the id was selected, so one call both tests and removes. In the grid
        // call, true takes the mark off and false puts it on, which is also how ChangeTab uses it.
        if (selection.erase(id)) {
            if (grid) grid->SetSelectedSpritePosMultiEx(item, true);
        } else {
            selection[id] = position;
            if (grid) grid->SetSelectedSpritePosMultiEx(item, false);
        }
        return;
    }
    // The kind passed to the tooltip depends on the side and on whether the bank accepts the item:
    // 7 for an inventory item that may be stored, 16 for one that may not, 8 for a bank item.
    const int openKind = inventory ? (refused ? 16 : 7) : 8;
    auto* tooltip = dynamic_cast<CWndItemTooltip*>(CFrameLayer::OpenUIFrame("CWndItemTooltip", 0, true, true));
    if (!tooltip) return;
    tooltip->SetSourceContainer(inventory ? CContainer::kInventory : CContainer::kBank);
    tooltip->SetTargetContainer(inventory ? CContainer::kBank : CContainer::kInventory);
    tooltip->SetTooltip(openKind, item, this, nullptr);
}

// Outside selection mode this acts like a tap. During selection it has to do nothing, because
// passing it on would toggle the item a second time.
void CWndItemBank::OnUpdateToolTip(plat::core::Ref* sender, int position, int container) {
    const bool selecting = container == CContainer::kInventory ? m_bInventorySelect : m_bBankSelect;
    if (!selecting) OnShortcutClick(sender, position, container);
}

// Switches no tab: it marks the selected items again in both grids, which is needed after a
// redraw. Entries whose position holds no item are skipped but stay in the map.
void CWndItemBank::ChangeTab() {
    for (const auto& [selection, grid, container] :
         {std::tuple{&m_mapInventorySelect, m_pInventory, static_cast<int>(CContainer::kInventory)},
          std::tuple{&m_mapBankSelect, m_pBank, static_cast<int>(CContainer::kBank)}}) {
        if (!grid) continue;
        for (const auto& [id, position] : *selection)
            if (CItem* item = ItemAt(position, container)) grid->SetSelectedSpritePosMultiEx(item, false);
    }
}

// Drops the selections of both grids, maps and marks together, so that the two do not disagree.
// The modes themselves stay as they are.
void CWndItemBank::ClearSelectItem() {
    m_mapInventorySelect.clear();
    m_mapBankSelect.clear();
    if (m_pInventory) m_pInventory->SelectItemAllCancel();
    if (m_pBank) m_pBank->SelectItemAllCancel();
}

// Turns one grid's selection mode on or off. Either way its selection starts empty, so leaving the
// mode drops what was picked. Turning it on for the inventory enables the button that moves to the
// bank and hides the bank's own select and move buttons; turning it off reverses both.
void CWndItemBank::ToggleSelectMode(bool inventory) {
    bool& mode = inventory ? m_bInventorySelect : m_bBankSelect;
    mode = !mode;
    EnableControl(inventory ? kToBank : kToInventory, mode);
    (inventory ? m_mapInventorySelect : m_mapBankSelect).clear();
    if (CInventoryControl* grid = inventory ? m_pInventory : m_pBank) grid->SelectItemAllCancel();
    // One grid at a time selects: the other's buttons step aside.
    ShowControl(inventory ? kBankSelect : kInventorySelect, !mode);
    ShowControl(inventory ? kToInventory : kToBank, !mode);
    if (auto* button = Control<CButtonControl>(inventory ? kInventorySelect : kBankSelect))
        if (CLabel* caption = button->GetLabel()) caption->setString(LocalText(mode ? "선택모드 취소" : "선택모드"));
}

// Sends the selected items as one request. The map is ordered by server id, so the items go out in
// ascending id and not in the order they were tapped. Positions without an item are left out, and
// if none remains nothing is sent, but the selection is cleared all the same.
void CWndItemBank::MoveSelected(bool toBank) {
    const std::map<int, int>& selection = toBank ? m_mapInventorySelect : m_mapBankSelect;
    if (selection.empty()) return;
    const int from = toBank ? CContainer::kInventory : CContainer::kBank;
    std::vector<CItem*> items;
    for (const auto& [id, position] : selection)
        if (CItem* item = ItemAt(position, from)) items.push_back(item);
    if (!items.empty())
        CNetMsgItem::GetInstance()->SendMoveItemAll(items, from, toBank ? CContainer::kBank : CContainer::kInventory,
                                                    255);
    ClearSelectItem();
}

void CWndItemBank::OnSlotOpen() {
    CContainer* container = PlayerContainer();
    if (!container) return;
    // A bank at its 72 slots gets the message here, so the popup is not opened with no step left
    // to buy.
    if (container->GetBank()->GetPackCount() >= kBankSlots) {
        CWndAlert::OpenWindow(LocalText("최대 확장 상태라 더 확장할 수 없습니다"), 1, nullptr);
        return;
    }
    if (auto* popup =
            dynamic_cast<CWndInventorySlotOpen*>(CFrameLayer::OpenUIFrame("CWndInventorySlotOpen", 0, true, true)))
        popup->MakeBagId(CContainer::kBank);
}

void CWndItemBank::OnBankArrange() {
    CNetMsgItem::GetInstance()->SendItemArrange(CContainer::kBank);
}

void CWndItemBank::OnCashShop() {
    // The shop is found through its registered interface. With none registered the tap has no
    // effect.
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabRuby(true);
}

void CWndItemBank::OnGoldShop() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabGold();
}

bool CWndItemBank::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndItemBank> kTaps[] = {
        {kToInventory, &CWndItemBank::OnButton_CharInfoBagCleanButton1},
        {kToBank, &CWndItemBank::OnButton_CharInfoBagCleanButton2},
        {kInventorySelect, &CWndItemBank::OnButton_CharInfoBagCleanButton3},
        {kBankSelect, &CWndItemBank::OnButton_CharInfoBagCleanButton4},
        {kSlotOpen, &CWndItemBank::OnSlotOpen},
        {kArrange, &CWndItemBank::OnBankArrange},
        {kRuby, &CWndItemBank::OnCashShop},
        {kGold, &CWndItemBank::OnGoldShop},
    };
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

// ---- slot opening -------------------------------------------------------------------------------------

namespace {

// What differs between the two bags: the item that pays for slots, the id of the price, the
// largest number of slots the bag can reach, and the message shown when tickets run short.
struct BagKind {
    int ticket, priceId, limit;
    const char* shortage;
};

// Null for any bag other than the two that can grow, and callers treat that as nothing to sell.
// The records are static, so the returned pointer stays valid.
const BagKind* KindOf(int bag) {
    static const BagKind kInventory{18023, 8, 144, "가방 확장권이 부족합니다."};
    static const BagKind kBank{18024, 324, 72, "창고 확장권이 부족합니다."};
    return bag == CContainer::kInventory ? &kInventory : bag == CContainer::kBank ? &kBank : nullptr;
}

} // namespace

CWndInventorySlotOpen::~CWndInventorySlotOpen() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndInventorySlotOpen::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* slider = Control<CSlideBar>(kSlider))
        slider->SetEventTargetChangedValue(
            this, static_cast<plat::scene::Control::Handler>(&CWndInventorySlotOpen::OnSliderChanged),
            plat::scene::Control::EventType::VALUE_CHANGED);
    return built;
}

int CWndInventorySlotOpen::OpenSlots() const {
    CContainer* container = PlayerContainer();
    if (!container || !KindOf(m_nBagKind)) return 0;
    return (m_nBagKind == CContainer::kInventory ? container->GetInventory() : container->GetBank())->GetPackCount();
}

// Tickets are counted in the inventory for both kinds, so a bank ticket that has itself been put
// in the bank does not count.
int CWndInventorySlotOpen::TicketsHeld() const {
    CContainer* container = PlayerContainer();
    const BagKind* kind = KindOf(m_nBagKind);
    return container && kind ? container->GetInventory()->SumItemNum(kind->ticket) : 0;
}

// Depends on both the bag and m_bCashMode, so MakeBagId has to set them before any price is asked
// for. Without a bag kind or a price table the answer is 0, which OnButton_Button1 refuses.
int CWndInventorySlotOpen::GetStepPrice() const {
    const BagKind* kind = KindOf(m_nBagKind);
    CPropCashItem* prices = CPropCashItem::GetInstance();
    return kind && prices ? prices->GetCashItemPrice(kind->priceId, m_bCashMode) : 0;
}

// Sets the popup up for one bag. The kind is stored first because TicketsHeld and OpenSlots read
// it. A single ticket is enough to choose ticket mode, and the mode is not changed afterwards: a
// player holding 1 ticket who needs 3 gets the shortage message, not a price in cash.
void CWndInventorySlotOpen::MakeBagId(int bagKind) {
    const BagKind* kind = KindOf(bagKind);
    if (!kind) return;
    m_nBagKind = bagKind;
    const int tickets = TicketsHeld();
    m_bCashMode = tickets < 1;
    const bool inventory = bagKind == CContainer::kInventory;
    if (!m_bCashMode)
        SetControlText<CLabelControl>(inventory ? kInventoryHeld : kBankHeld, IntToStr(tickets));
    else if (CLabelControl* held = Control<CLabelControl>(kCashHeld))
        if (CWallet* wallet = CWallet::GetInstance()) held->SetString(NumberToComma(wallet->GetCash()));
    // One group of controls is visible at a time: the cash ones, or the ticket ones with just the
    // pair of labels for this bag.
    for (int id : {static_cast<int>(kCashHeld), static_cast<int>(kCashCost), 1393, 1382}) ShowControl(id, m_bCashMode);
    for (int id : {1372, 1373}) ShowControl(id, !m_bCashMode);
    ShowControl(kInventoryHeld, !m_bCashMode && inventory);
    ShowControl(kInventoryNeeded, !m_bCashMode && inventory);
    ShowControl(kBankHeld, !m_bCashMode && !inventory);
    ShowControl(kBankNeeded, !m_bCashMode && !inventory);
    const int open = OpenSlots();
    // Counts the whole steps that still fit: a bank with 48 open slots has (72 - 48) / 6 = 4, one
    // with 70 has 2 / 6 = 0. The slider's maximum is held at 1 even then, so its range stays
    // valid, and OnButton_Button1 refuses the purchase because 1 step exceeds 0.
    m_nMaxSteps = std::max(0, (kind->limit - open) / m_nSlotsPerStep);
    SetControlText<CLabelControl>(kOpenNow, LocalText("%d", open));
    m_nSteps = 1;
    if (auto* slider = Control<CSlideBar>(kSlider)) {
        slider->SetSliderMinValue(1);
        slider->SetSliderMaxValue(std::max(1, m_nMaxSteps));
        slider->SetSliderValue(0);
    }
    ChangeOpenSlot(false);
}

// Redraws every label that depends on the step count. With 48 slots open, 3 steps and a step price
// of 5, it shows 66 slots, "+18" and a cost of 15. Pass true when the buttons changed the count
// and the slider must follow, false when the slider itself was the source.
void CWndInventorySlotOpen::ChangeOpenSlot(bool moveSlider) {
    if (!KindOf(m_nBagKind)) return;
    const long long cost = static_cast<long long>(GetStepPrice()) * m_nSteps;
    const int added = m_nSteps * m_nSlotsPerStep;
    SetControlText<CLabelControl>(kOpenAfter, LocalText("%d", OpenSlots() + added));
    SetControlText<CLabelControl>(kAdded, added < 1 ? std::string() : LocalText("+%d", added));
    // A missing price can make the product zero or negative; it is shown as 0 and never reaches
    // the unsigned cast.
    const std::string shown = cost > 0 ? NumberToComma(static_cast<unsigned long long>(cost)) : "0";
    if (m_bCashMode) {
        SetControlText<CLabelControl>(kCashCost, shown);
    } else {
        for (int id : {static_cast<int>(kInventoryNeeded), static_cast<int>(kBankNeeded)})
            if (CLabelControl* label = Control<CLabelControl>(id)) {
                label->SetSeperate1000(true);
                label->SetString(shown);
            }
    }
    if (moveSlider)
        if (auto* slider = Control<CSlideBar>(kSlider)) slider->SetSliderValue(m_nSteps);
}

void CWndInventorySlotOpen::OnSliderChanged(plat::core::Ref* sender, plat::scene::Control::EventType event) {
    OnSliderPotionChanged(sender, static_cast<int>(event));
}

// A missing slider or a value under 1 counts as one step, so the labels never show a purchase of
// nothing.
void CWndInventorySlotOpen::OnSliderPotionChanged(plat::core::Ref*, int) {
    auto* slider = Control<CSlideBar>(kSlider);
    m_nSteps = std::max(1, slider ? slider->GetSliderValue() : 1);
    ChangeOpenSlot(false);
}

void CWndInventorySlotOpen::OnButton_Button3() {
    if (m_nSteps <= 1) return;
    --m_nSteps;
    ChangeOpenSlot(true);
}

// The upper bound is the number of steps that fit, not the slider's maximum. In a full bag that is
// 0, so the count stays at 1.
void CWndInventorySlotOpen::OnButton_Button4() {
    if (m_nSteps >= m_nMaxSteps) return;
    ++m_nSteps;
    ChangeOpenSlot(true);
}

// Checks the request before sending it, in an order that matters: the bag, the step count, the
// price, then the total. Each refusal leaves the popup open with nothing sent.
void CWndInventorySlotOpen::OnButton_Button1() {
    const BagKind* kind = KindOf(m_nBagKind);
    if (!kind) return;
    if (m_nSteps < 1 || m_nSteps > m_nMaxSteps) {
        CLogText::LogMobile(plat::core::kInfo, "slot opening: %d steps of %d refused", m_nSteps, m_nMaxSteps);
        return;
    }
    const int price = GetStepPrice();
    // A price table without steps answers -1: never a free purchase.
    if (price <= 0) {
        CLogText::LogMobile(plat::core::kInfo, "slot opening: price %d of price id %d refused", price, kind->priceId);
        return;
    }
    // Multiplied in 64 bits and compared with INT_MAX before the narrowing cast below: 3 steps at
    // 1,000,000,000 make 3,000,000,000, which would not fit an int.
    const long long cost = static_cast<long long>(price) * m_nSteps;
    if (cost > INT_MAX) {
        CLogText::LogMobile(plat::core::kInfo, "slot opening: cost %lld too large", cost);
        return;
    }
    if (m_bCashMode) {
        CWallet* wallet = CWallet::GetInstance();
        if (!wallet || !wallet->CheckCash(0, static_cast<int>(cost), true, 0)) return;
    } else if (TicketsHeld() < cost) {
        CWndAlert::OpenWindow(LocalText(kind->shortage), 1, nullptr);
        return;
    }
    // The server is told steps, not slots: 2 stands for 12 slots. The popup closes right after
    // sending, without waiting for the answer.
    if (m_nBagKind == CContainer::kInventory)
        CNetMsgItem::GetInstance()->SendInventorySlotOpen(m_nSteps);
    else
        CNetMsgItem::GetInstance()->SendBankSlotOpen(m_nSteps);
    Delete();
}

bool CWndInventorySlotOpen::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndInventorySlotOpen> kTaps[] = {
        {kConfirm, &CWndInventorySlotOpen::OnButton_Button1},
        {kCancel, &CWndInventorySlotOpen::OnButton_Button2},
        {kMinus, &CWndInventorySlotOpen::OnButton_Button3},
        {kPlus, &CWndInventorySlotOpen::OnButton_Button4},
    };
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

// ---- Installed by the floor list.
void InstallItemBank() {
    // The bank's balances follow the cash while it is open.
    CWallet::SetRefresh(CWallet::kViewItemBank, {EWalletBalance::kCash}, [] {
        // Balances can change while no bank is open, in which case there is nothing to redraw.
        if (CWndItemBank* bank = CWndItemBank::GetInstance()) bank->UpdateGoldCash();
    });
    // The grids' locked slots and the expand buttons open this popup for their bag.
    CInventoryControl::SetSlotOpener([](int bag) {
        if (auto* popup =
                dynamic_cast<CWndInventorySlotOpen*>(CFrameLayer::OpenUIFrame("CWndInventorySlotOpen", 0, true, true)))
            popup->MakeBagId(bag);
    });
    // Redraws a bank that is open and does not open one; the next hook does that.
    CNetMsgItem::GetHooks().pfnBankWindow = [] {
        if (CWndItemBank* bank = CWndItemBank::GetInstance()) bank->UpdateStatus();
    };
    CNetMsgItem::GetHooks().pfnBankArrived = [] {
        // An open bank is left alone here, so a repeated arrival does not open a second window or
        // throw away the player's page and selection.
        if (CWndItemBank::GetInstance()) return;
        if (auto* bank = dynamic_cast<CWndItemBank*>(CFrameLayer::OpenUIFrame("CWndItemBank", 0, true, true)))
            bank->MakeInventory();
    };
    INSTALL_FRAME_WINDOW(CWndItemBank, CWndItemBank::kFrameId);
    INSTALL_FRAME_WINDOW(CWndInventorySlotOpen, CWndInventorySlotOpen::kFrameId);
}
