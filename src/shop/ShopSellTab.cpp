/*
 * Collects the items the player wants to sell and sends them as one request. The grid, the running
 * total and the marks in the equipment tab describe the same selection and have to change
 * together. SelectItem serves the inventory window and the check boxes, OnShortcutClick takes an
 * item out from the grid itself, and SetUp empties everything. OnSell gathers the ids and goes to
 * SendSell, directly or after a confirmation.
 */
#include "shop/ShopSellTab.h"

#include <algorithm>

#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/ValueControls.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CTabShopSell, CFrameLayer)

namespace {

CTabCharacterEquip* EquipTab() {
    return CTabCharacterEquip::GetInstance();
}

// The item kinds the check boxes choose among.
bool IsSellKind(CItem* item) {
    return item->IsWeaponAndArmorAndAccAndAssistant() || item->IsGem() || item->IsMaterial();
}

} // namespace

CTabShopSell::~CTabShopSell() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabShopSell::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The controls can be looked up only after the base class has built the layout. One that is
    // missing stays null, which is why each use of the array checks it.
    for (int i = 0; i < kCheckCount; ++i) m_apCheck[i] = Control<CCheckControl>(kCheckIds[i]);
    m_pTotal = GetNodeAt(kTotal);
    for (CCheckControl* box : m_apCheck)
        if (box) box->SetCheck(false);
    // The first four kinds (weapon, armor, accessory, assistant) start checked; gems, materials
    // and the grades start off. Nothing is picked by this, since a grade box is needed as well.
    for (int i = 0; i < 4; ++i)
        if (m_apCheck[i]) m_apCheck[i]->SetCheck(true);
    CreateSellInventory();
    return built;
}

CCheckControl* CTabShopSell::GetCheck(int index) const {
    return index >= 0 && index < kCheckCount ? m_apCheck[index] : nullptr;
}

void CTabShopSell::CreateSellInventory() {
    m_pGrid = Control<CInventoryControl>(kGrid);
    if (m_pGrid) {
        m_pGrid->MakeBagItem(CScrollControl::kDirectionHorizontal, 5, 4, 1, false, false);
        m_pGrid->SetSlotBarVisible(false);
        m_pGrid->ClearInventory(false, false);
        m_pGrid->UpdateStatus();
    }
    ShowTotal();
}

void CTabShopSell::ShowTotal() {
    // The sum lives in m_nTotal, so it stays right even when the layout has no gold control.
    if (auto* gold = dynamic_cast<CGoldControl*>(m_pTotal)) gold->SetGold(m_nTotal);
}

void CTabShopSell::AddGold(int64_t amount) {
    m_nTotal += amount;
    ShowTotal();
}

int64_t CTabShopSell::GetSellPrice(CItem* item) {
    if (!item) return 0;
    // Widened before multiplying: 3,000 pieces at 1,000,000 each make 3,000,000,000, which does
    // not fit in 32 bits.
    return static_cast<int64_t>(item->GetSellPrice()) * item->GetItemNum();
}

std::vector<CItem*> CTabShopSell::GetSellItems() const {
    std::vector<CItem*> items;
    if (!m_pGrid) return items;
    for (int slot = 0; slot < kSlots; ++slot)
        if (CItem* item = m_pGrid->GetItem(slot)) items.push_back(item);
    return items;
}

// With remove false the item is put in, with true it is taken out. Putting in an item already
// held, or taking out one that is not, leaves the total alone, so callers may repeat a call.
// Locked items are refused both ways.
void CTabShopSell::SelectItem(CItem* item, bool remove) {
    if (!item || !m_pGrid || item->IsLock(true)) return;
    int found = -1, free = -1;
    // One pass finds both the item's own slot and the first free one; the free one matters only if
    // the item is not held yet.
    for (int slot = 0; slot < kSlots; ++slot) {
        CItem* held = m_pGrid->GetItem(slot);
        if (held == item && found < 0) found = slot;
        if (!held && free < 0) free = slot;
    }
    if (found >= 0) {
        if (!remove) return;
        m_pGrid->PopItemAt(found, true);
        AddGold(-GetSellPrice(item));
        if (CTabCharacterEquip* tab = EquipTab()) tab->SetSelectedItemMulti(item, true);
        return;
    }
    if (remove) return;
    // With a full grid the item is neither added, counted nor marked, and the caller is not told.
    if (free >= 0) {
        m_pGrid->PushItemAt(item, free);
        AddGold(GetSellPrice(item));
        if (CTabCharacterEquip* tab = EquipTab()) tab->SetSelectedItemMulti(item, false);
    }
    m_pGrid->UpdateStatus();
}

void CTabShopSell::OnShortcutClick(plat::core::Ref*, int position, int) {
    if (!m_pGrid) return;
    CItem* item = m_pGrid->GetItem(position);
    if (!item) return;
    m_pGrid->PopItemAt(position, true);
    // The total and the mark are undone here just as SelectItem does it on removal.
    AddGold(-GetSellPrice(item));
    if (CTabCharacterEquip* tab = EquipTab()) tab->SetSelectedItemMulti(item, true);
}

bool CTabShopSell::IsCheckGrade() const {
    // Boxes 0 to 5 choose the item kind; those from 6 on choose the grade.
    for (int i = 6; i < kCheckCount; ++i)
        if (m_apCheck[i] && m_apCheck[i]->GetCheck()) return true;
    return false;
}

// True means the item does not belong in the sale, because the result is passed on as SelectItem's
// remove argument. An item belongs only if its grade box and a box of its kind are both on.
bool CTabShopSell::CheckItem(CItem* item) const {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) return true;
    auto on = [this](int index) { return m_apCheck[index] && m_apCheck[index]->GetCheck(); };
    const int grade = static_cast<int>(prop->grade);
    // Grades 2 to 6 sit at boxes 6 to 10, so grade 3 asks box 7.
    if (grade < 2 || grade > 6 || !on(grade + 4)) return true;
    if (item->IsWeapon() && on(0)) return false;
    if (item->IsArmor() && on(1)) return false;
    if (item->IsAccessory() && on(2)) return false;
    if (item->IsAssistant() && on(3)) return false;
    if (item->IsGem() && on(4)) return false;
    if (item->IsMaterial() && on(5)) return false;
    return true;
}

void CTabShopSell::UpdateCheck(int index) {
    if (!m_pGrid || index < 0 || index >= kCheckCount) return;
    const bool nowOn = m_apCheck[index] && m_apCheck[index]->GetCheck();
    // Without a grade box no item can match, so switching a kind on needs no walk through the bag.
    // Switching a box off always goes on, because items may have to leave the grid.
    if (nowOn && !IsCheckGrade()) return;
    if (nowOn && static_cast<int>(GetSellItems().size()) >= kSlots) return;
    CUser2D* player = CUser2D::GetActiveUser();
    CBag* bag = player ? player->GetContainer()->GetInventory() : nullptr;
    if (bag) {
        for (int slot = 0; slot < bag->GetPackSize(); ++slot) {
            CItem* item = bag->GetItemAt(slot);
            const PropItem* prop = item ? item->GetProp() : nullptr;
            if (!prop || item->IsEmpty() || item->IsLock(false) || !IsSellKind(item)) continue;
            if (prop->grade < 2 || prop->grade > 6) continue;
            // Each item is judged by all the boxes, not just the one that changed. An item picked
            // by hand is therefore taken out again if the boxes do not cover it, while items of
            // grades outside 2 to 6 were skipped above and stay.
            SelectItem(item, CheckItem(item));
        }
    }
    m_pGrid->UpdateStatus();
}

void CTabShopSell::ChangeTab() {
    CTabCharacterEquip* tab = EquipTab();
    if (!tab) return;
    // All marks are dropped first and then set again from the grid, which is the record of what is
    // selected.
    tab->SelectItemAllCancel();
    for (CItem* item : GetSellItems()) tab->SetSelectedItemMulti(item, false);
}

void CTabShopSell::SetUp() {
    if (auto* sell = Control<CBaseControl>(kSell)) sell->SetEnabled(true);
    // Only the grade boxes are cleared; the chosen kinds stay for the next selection.
    for (int i = 6; i < kCheckCount; ++i)
        if (m_apCheck[i]) m_apCheck[i]->SetCheck(false);
    if (m_pGrid) {
        m_pGrid->ClearInventory(false, false);
        m_pGrid->UpdateStatus();
    }
    if (CTabCharacterEquip* tab = EquipTab()) tab->SelectItemAllCancel();
    // Clearing the grid does not pass through AddGold, so the total has to be reset by hand.
    m_nTotal = 0;
    ShowTotal();
}

void CTabShopSell::OnSell() {
    // The ids are kept in a member because SendSell may run later, from the answer to the alert.
    m_vecSellIds.clear();
    bool heroic = false;
    for (CItem* item : GetSellItems()) {
        const PropItem* prop = item->GetProp();
        if (!prop) continue;
        m_vecSellIds.push_back(item->GetId());
        // Grade 5 and above asks first, and one such item is enough to hold back the whole sale
        // until the answer.
        if (prop->grade > 4) heroic = true;
    }
    if (m_vecSellIds.empty()) return;
    if (!heroic) return SendSell();
    // The answer finds the tab again: it may have closed meanwhile.
    CWndAlert::OpenWindow(LocalText("영웅급 이상 장비가 등록되어 있습니다.\n판매 하시겠습니까?"), 3, [](CEvent* event) {
        if (CTabShopSell* tab = CTabShopSell::GetInstance()) tab->OnSendSellPop(event);
    });
}

void CTabShopSell::OnSendSellPop(CEvent* event) {
    // Any other answer sends nothing and leaves the selection in the grid.
    if (event && event->GetControlId() == kYes) SendSell();
}

void CTabShopSell::SendSell() {
    CNetMsgItem::GetInstance()->SendItemSell(m_vecSellIds);
    // The tab is emptied right after sending, without waiting for the server; the item-sold hook
    // empties it once more.
    SetUp();
}

void CTabShopSell::OnClose() {
    if (CWndCharacterInven* inven = CWndCharacterInven::GetInstance()) inven->TabShopSellVisible(false);
    SetUp();
}

bool CTabShopSell::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabShopSell> kTaps[] = {
        {kSell, &CTabShopSell::OnSell},
        {kClose, &CTabShopSell::OnClose},
    };
    if (!event) return false;
    if (DispatchTap(this, event, kTaps)) return true;
    // A check box is known by its place among kCheckIds.
    const int* box = std::find(std::begin(kCheckIds), std::end(kCheckIds), event->GetControlId());
    if (box == std::end(kCheckIds)) return false;
    // The distance from the start is the box's index: the third id gives 2, the accessory box.
    UpdateCheck(static_cast<int>(box - std::begin(kCheckIds)));
    return true;
}

// ---- Installed by the floor list.
void InstallShopSellTab() {
    // The inventory window and the item messages reach the tab through the item windows' hooks.
    {
        // The hooks look the tab up at each call instead of keeping a pointer, since it may be
        // closed and destroyed between calls; without a tab they do nothing.
        CItemWindowHooks& hooks = CItemWindowHooks::Get();
        hooks.pfnShopSellTab = []() -> CFrameLayer* { return CTabShopSell::GetInstance(); };
        hooks.pfnShopSellSetUp = [] {
            if (CTabShopSell* tab = CTabShopSell::GetInstance()) tab->SetUp();
        };
        hooks.pfnShopSellSelect = [](CItem* item, bool remove) {
            if (CTabShopSell* tab = CTabShopSell::GetInstance()) tab->SelectItem(item, remove);
        };
        hooks.pfnShopSellChangeTab = [] {
            if (CTabShopSell* tab = CTabShopSell::GetInstance()) tab->ChangeTab();
        };
        CNetMsgItem::GetHooks().pfnItemSold = [] {
            if (CTabShopSell* tab = CTabShopSell::GetInstance()) tab->SetUp();
        };
    }
    INSTALL_RTTI_CLASS(CTabShopSell);
}
