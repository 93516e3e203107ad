/*
 * Shows one piece of equipment with its sockets and lets the player pick a gem, fit it or take it
 * out again. A choice from the list or the window's grid ends in SetStrengthenShortCut, which
 * records the item's id and redraws the sockets. A gem goes from InputGem to SetGemItem and waits
 * there as an id until OnFit hands item and gem to the item executer. The handlers for finished
 * socket actions play an effect and call UpdateStatus, which looks the item up again and redraws
 * it. Since the lookup can come back empty at any time, the methods test GetSelectedItem before
 * using its result.
 */
#include "enhance/TabSocketEquip.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropItemBlock.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/SocketPopups.h"
#include "enhance/TabEnhanceSocketCreate.h"
#include "enhance/WndEnhance.h"
#include "features/PropGem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemExecuter.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/ValueControls.h"
#include "menus/WndReadyToFitEquip.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SoundPlayer.h"
#include "shell/SystemNotice.h"
#include "ui/CheckControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabSocketEquip, CFrameLayer)

namespace {

// Both values lie in 1000 to 1006, the range OnShortcutClick takes as filter tabs instead of grid
// positions.
constexpr int kEquipmentFilter = 1001, kGemFilter = 1002;

// Gives the most sockets the item's kind and grade allow, not how many are open. A null item, a
// missing record or a missing gem table gives 0, which callers read as an item that takes no gems.
int SocketCount(const CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CPropGem* gems = CPropGem::GetInstance();
    return prop && gems ? gems->GetMaxSlotNum(prop->itemKind, prop->grade) : 0;
}

// The Korean text is itself the key handed to LocalText, so rewording a message at a call also
// changes what is looked up.
void Alert(const char* key) {
    CWndAlert::OpenWindow(LocalText(key), 1, nullptr, 300, 144, false, true, false, 0);
}

// List entries are panels that wrap the row frame, so two casts are needed. A null node or a
// different kind of node gives null, and callers test for that.
CTabEnhanceSocketEquipPanel* RowOf(plat::scene::Node* node) {
    auto* panel = dynamic_cast<CPanelControl*>(node);
    return panel ? dynamic_cast<CTabEnhanceSocketEquipPanel*>(panel->GetFrameLayer()) : nullptr;
}

void CloseTooltip() {
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
}

} // namespace

// Clears the shared pointer only while it still points here, so destroying one tab cannot wipe out
// another that has registered since.
CTabSocketEquip::~CTabSocketEquip() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CListControl* CTabSocketEquip::List() {
    return Control<CListControl>(kList);
}

// Stops first, so that a call made while the effect is still running starts it over.
void CTabSocketEquip::Effect(int id) {
    if (auto* effect = Control<FRKParticleNode3D>(id)) {
        effect->Stop();
        effect->Start();
    }
}

// Needs both the flag and a successful lookup. It can return null while m_bSelected is still true,
// when the item has left the player's packs.
CItem* CTabSocketEquip::GetSelectedItem() const {
    return m_bSelected ? enhance_player::Item(m_nItemId) : nullptr;
}

// A fitted gem takes precedence; the waiting id is looked up only when the item holds nothing in
// that socket.
CItem* CTabSocketEquip::GetSocketGem(int socket) const {
    if (socket < 0 || socket >= kSockets) return nullptr;
    if (CItem* item = GetSelectedItem(); item && item->GetSocketItem(socket)) return item->GetSocketItem(socket);
    return enhance_player::Item(m_anChosenGem[socket]);
}

bool CTabSocketEquip::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int s = 0; s < kSockets; ++s) {
        ShowControl(kGemSlots[s], false);
        ShowControl(kGemButtons[s], false);
        ShowControl(kOpenButtons[s], false);
        // Automatic removal is turned off because Effect finds these nodes by id and replays them
        // for as long as the tab lives.
        for (int id : {kOpenEffects[s], kExtractEffects[s]})
            if (auto* effect = Control<FRKParticleNode3D>(id)) {
                effect->SetAutoRemove(false);
                effect->Stop();
            }
    }
    // Fit stays disabled until SetGemItem puts a waiting gem into a socket.
    if (auto* fit = Control<CBaseControl>(kFit)) fit->SetEnabled(false);
    ShowControl(kClear, false);
    for (int id : {static_cast<int>(kBaseEffect1), static_cast<int>(kBaseEffect2)})
        if (auto* effect = Control<FRKParticleNode3D>(id)) effect->SetAutoRemove(false);
    // The list has to be built first, because SelFirstItem walks its rows to find an item to show.
    UpdateEquipItemPanel();
    SelFirstItem();
    return built;
}

// Rebuilds the list from scratch: worn equipment first, then the inventory if the show-all box is
// ticked, keeping only items that can have sockets. It does not touch the shown item, so callers
// choose the selection themselves.
void CTabSocketEquip::UpdateEquipItemPanel() {
    CListControl* list = List();
    CContainer* container = enhance_player::Container();
    if (!list || !container) return;
    list->SetHeightInterval(2.0f);
    list->ClearList();
    list->MakeScroll();
    std::vector<CItem*> items;
    CBag* worn = container->GetEquipment();
    // The kinds form the outer loop, so worn items are ordered by kind and not by slot: an item of
    // kind 8 in slot 5 comes before one of kind 9 in slot 0. Worn items of other kinds are left
    // out.
    for (int kind : {8, 9, 39, 54, 68})
        for (int slot = 0; slot < worn->GetPackSize(); ++slot)
            if (CItem* item = worn->GetItemAt(slot); item && item->GetProp() && item->GetProp()->itemKind == kind)
                items.push_back(item);
    const auto* all = Control<CCheckControl>(kShowAll);
    if (all && all->GetCheck()) {
        CBag* bag = container->GetInventory();
        for (int slot = 0; slot < bag->GetPackSize(); ++slot)
            if (CItem* item = bag->GetItemAt(slot)) items.push_back(item);
    }
    int number = 0;
    for (CItem* item : items) {
        if (!item->IsWeaponAndArmorAndAccAndAssistant() || SocketCount(item) <= 0) continue;
        CTabEnhanceSocketEquipPanel* row = CTabEnhanceSocketEquipPanel::create();
        // A row that cannot be created or added is skipped without using up a number, so the
        // finished rows are numbered 0, 1, 2 without gaps.
        if (!row || !list->AddPanelFrameEx(row, number, false)) continue;
        row->Make(number++, item);
    }
    list->UpdateList();
}

// Hides the sockets, then shows as many as the item allows. With a limit of 3 and only socket 0
// open, slots 0 to 2 appear, sockets 1 and 2 get their open button and the fourth stays hidden.
void CTabSocketEquip::SetGemSlotVisible() {
    CItem* item = GetSelectedItem();
    for (int s = 0; s < kSockets; ++s) {
        ShowControl(kOpenButtons[s], false);
        ShowControl(kGemSlots[s], false);
    }
    for (int id : kHiddenNodes) ShowControl(id, false);
    // The cap keeps the index inside the control arrays if the table allows more than four.
    // Without an item the count is 0, so the loop that dereferences it does not run.
    const int count = std::min(kSockets, SocketCount(item));
    for (int s = 0; s < count; ++s) {
        ShowControl(kOpenButtons[s], !item->IsSocketSlotOpen(s));
        ShowControl(kGemSlots[s], true);
    }
}

// Makes an item the shown one; selection by row, by grid and by refresh all meet here. An item
// without a record or one on the block list is refused before anything changes, so the earlier
// item stays shown.
void CTabSocketEquip::SetStrengthenShortCut(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) return;
    if (CPropItemBlock* blocks = CPropItemBlock::GetInstance();
        blocks && blocks->IsBlock(item->GetIndex(), prop->itemKind2, false, true, false, false))
        return;
    // The id and flag must be set before the socket loop, because SetGemItem and GemClear ask
    // GetSelectedItem which item they are working on.
    m_nItemId = item->GetId();
    m_bSelected = true;
    ShowControl(kClear, true);
    if (auto* slot = Control<CItemControl>(kItemSlot)) slot->SetItem(item, true, true, false, false, false);
    if (auto* name = Control<CLabelControl>(kName)) {
        name->SetString(item->GetName(true));
        name->SetColor(CColorDefs::GetTextColor(prop->grade));
    }
    // Either branch sets the socket's waiting id to 0, so showing an item again, even the same
    // one, drops a gem that was chosen but not fitted.
    for (int s = 0; s < kSockets; ++s) {
        if (CItem* gem = item->GetSocketItem(s))
            SetGemItem(s, gem);
        else
            GemClear(s);
    }
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetSelectedSprite(item);
    // Must follow the loop: GemClear shows a slot without checking how many the item allows, and
    // this call hides the surplus ones.
    SetGemSlotVisible();
}

// Serves two cases: drawing a gem the item already holds, and placing a chosen gem that waits for
// fit. Only the second one selects the socket, enables the fit button and shows a cost.
void CTabSocketEquip::SetGemItem(int socket, CItem* gem) {
    if (!gem || socket < 0 || socket >= kSockets) return;
    CItem* item = GetSelectedItem();
    // The gem counts as fitted only if it is the very object the item holds in this socket; a gem
    // from the player's packs is therefore a waiting one.
    const bool fitted = item && item->GetSocketItem(socket) == gem;
    m_anChosenGem[socket] = fitted ? 0 : gem->GetId();
    if (auto* slot = Control<CItemControl>(kGemSlots[socket])) {
        slot->SetItem(gem, true, true, false, false, false);
        // Shows 1 whatever the size of the stack, as a socket takes a single gem.
        slot->SetItemNum(1);
    }
    ShowControl(kGemButtons[socket], true);
    if (fitted) return;
    m_nSelectSocket = socket;
    if (auto* fit = Control<CBaseControl>(kFit)) fit->SetEnabled(true);
    CPropGem* gems = CPropGem::GetInstance();
    // The cost follows the gem's kind and grade; the equipment plays no part in it.
    if (auto* gold = Control<CGoldControl>(kGold); gold && gems && gem->GetProp())
        gold->SetGold(gems->GetSlotCost(gem->GetProp()->itemKind, gem->GetProp()->grade));
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetSelectedSprite(gem);
}

// Empties a socket's display and drops its waiting gem. It changes nothing on the item itself. The
// selected socket, the fit button and the gold belong to the whole tab, so they are reset
// whichever socket is cleared.
void CTabSocketEquip::GemClear(int socket) {
    if (socket < 0 || socket >= kSockets) return;
    m_nSelectSocket = -1;
    m_anChosenGem[socket] = 0;
    ShowControl(kOpenButtons[socket], true);
    ShowControl(kGemSlots[socket], true);
    ShowControl(kGemButtons[socket], false);
    if (auto* slot = Control<CItemControl>(kGemSlots[socket])) slot->SetEmpty();
    // The open button was shown above and is hidden again only for a socket already open. With no
    // item it stays visible, which is why ItemClear hides the buttons after calling this.
    if (CItem* item = GetSelectedItem(); item && item->IsSocketSlotOpen(socket))
        ShowControl(kOpenButtons[socket], false);
    if (auto* fit = Control<CBaseControl>(kFit)) fit->SetEnabled(false);
    if (auto* gold = Control<CGoldControl>(kGold)) gold->SetGold(0);
}

void CTabSocketEquip::InputGem(CItem* gem) {
    if (!gem) return;
    CItem* item = GetSelectedItem();
    if (!item) {
        Alert("장비 아이템을 등록해주세요.");
        return;
    }
    // A waiting gem is not yet a socket item, so its socket still counts as empty here. With
    // socket 0 fitted and socket 1 open, a first choice goes to socket 1 and a second choice
    // replaces it there.
    for (int s = 0; s < kSockets; ++s)
        if (item->IsSocketSlotOpen(s) && !item->GetSocketItem(s)) {
            SetGemItem(s, gem);
            return;
        }
    // No open socket is free, so the message depends on whether another can be opened. With a
    // limit of 2, socket 0 fitted and socket 1 closed, the player is asked to open one; with both
    // fitted, he is told none is left. Closed sockets beyond the limit do not count.
    const int count = SocketCount(item);
    for (int s = 0; s < kSockets; ++s)
        if (!item->IsSocketSlotOpen(s) && s < count) {
            Alert("보석 슬롯을 열어주세요.");
            return;
        }
    Alert("장착 가능한 슬롯이 없습니다.");
}

void CTabSocketEquip::OnShortcutClick(plat::core::Ref*, int position, int) {
    CWndEnhance* window = CWndEnhance::GetInstance();
    CInventoryControl* grid = window ? window->GetInventory() : nullptr;
    if (!grid) return;
    // A change of filter tab arrives through the same callback as a grid click. It only moves the
    // highlight to the shown item or the selected socket's gem, whichever the new tab lists.
    if (position >= 1000 && position <= 1006) {
        if (position == kEquipmentFilter) {
            if (CItem* item = GetSelectedItem()) window->SetSelectedSprite(item);
        } else if (position == kGemFilter && m_nSelectSocket >= 0) {
            if (CItem* gem = GetSocketGem(m_nSelectSocket)) window->SetSelectedSprite(gem);
        }
        return;
    }
    CItem* item = grid->GetItem(position);
    // Clicking an empty cell or the item already shown takes the item out again.
    if (!item || (m_bSelected && item->GetId() == m_nItemId)) {
        ItemClear();
        return;
    }
    if (item->IsWeaponAndArmorAndAccAndAssistant() && !item->IsUnidentified()) {
        // Sealed or locked equipment is ignored without a message.
        if (item->IsSeal() || item->IsLock(true)) return;
        SetStrengthenShortCut(item);
        // With the equipment chosen, the grid turns to gems for the next step.
        window->SetInventoryFilter(kGemFilter);
        return;
    }
    if (item->IsGem()) {
        if (GetSelectedItem())
            InputGem(item);
        else
            Alert("장비 아이템을 등록해주세요.");
        return;
    }
    // Reached by whatever is neither a gem nor identified equipment, so unidentified equipment
    // gets a tooltip too.
    CWndItemTooltip::OpenWindow(12, item, this, nullptr, nullptr);
}

// An index out of range is ignored, and callers rely on it: they pass -1 when there is no row to
// select.
void CTabSocketEquip::SelectRow(int index) {
    CListControl* list = List();
    if (!list || index < 0 || index >= list->GetListItemCount()) return;
    list->SelectPanel(list->GetListItems()[static_cast<size_t>(index)]);
}

// Shows the tapped row's item. If the item is locked or blocked, the list's selection is moved
// back to the row of the item still shown.
void CTabSocketEquip::OnList_Listctrl1(CEvent* event) {
    CTabEnhanceSocketEquipPanel* row = RowOf(dynamic_cast<plat::scene::Node*>(event->GetSender()));
    CItem* item = row ? row->GetItem() : nullptr;
    CListControl* list = List();
    if (!item || !list) return;
    const std::vector<plat::scene::Node*>& rows = list->GetListItems();
    // Finds the shown item's row by id, or returns -1 if nothing is shown or its row is not in the
    // list.
    auto shownRow = [&]() {
        for (size_t i = 0; i < rows.size(); ++i)
            if (CTabEnhanceSocketEquipPanel* other = RowOf(rows[i]);
                other && m_bSelected && other->GetItemId() == m_nItemId)
                return static_cast<int>(i);
        return -1;
    };
    if (item->IsLock(true)) {
        const int at = shownRow();
        // Without a row for the shown item, the last one is selected. The blocked case below
        // passes -1 on instead, which leaves the selection as it is.
        SelectRow(at >= 0 ? at : static_cast<int>(rows.size()) - 1);
        return;
    }
    CPropItemBlock* blocks = CPropItemBlock::GetInstance();
    if (blocks && item->GetProp() &&
        blocks->IsBlock(item->GetIndex(), item->GetProp()->itemKind2, false, true, false, true)) {
        SelectRow(shownRow());
        return;
    }
    SetStrengthenShortCut(item);
}

// Both ids are looked up again at the tap, so nothing is sent if the item or the gem has gone in
// the meantime. The socket's number is not passed on, only the item and the gem.
void CTabSocketEquip::OnFit() {
    CItem* item = GetSelectedItem();
    CItem* gem = m_nSelectSocket >= 0 ? enhance_player::Item(m_anChosenGem[m_nSelectSocket]) : nullptr;
    if (!item || !gem) return;
    if (CItemExecuter* executer = CItemExecuter::GetInstance()) executer->UseItemToTargetItem(item, gem, false);
}

// The same button removes both kinds of gem. A fitted gem needs the popup's confirmation, while a
// waiting one exists only in this tab and is simply dropped.
void CTabSocketEquip::OnGemButton(int socket) {
    CItem* item = GetSelectedItem();
    if (!item) return;
    if (item->GetSocketItem(socket)) {
        OPEN_UIFRAME("CWndSocketEnchantPop2", 0, true, true);
        if (CWndSocketEnchantPop2* popup = CWndSocketEnchantPop2::GetInstance()) popup->SetItem(item, socket);
        // Socket 1's button leaves the item tooltip open; the other sockets' close it.
        if (socket != 1) CloseTooltip();
        return;
    }
    GemClear(socket);
    if (socket != 1)
        if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetSelectedSprite(nullptr);
}

// Takes no socket number because the popup is given only the item; the four open buttons all lead
// here.
void CTabSocketEquip::OnOpenButton() {
    CItem* item = GetSelectedItem();
    if (!item) {
        Alert("아이템을 등록해주세요.");
        return;
    }
    OPEN_UIFRAME("CWndSocketExtractPop", 0, true, true);
    if (CWndSocketExtractPop* popup = CWndSocketExtractPop::GetInstance()) popup->SetItem(item);
}

// Empties the whole tab, unless the flag was switched off beforehand. In that case this one call
// is swallowed and the flag set again: after SetItemClearFlag(false) the first call leaves the
// item shown and the second clears it.
void CTabSocketEquip::ItemClear() {
    if (!m_bItemClearFlag) {
        m_bItemClearFlag = true;
        return;
    }
    m_nSelectSocket = -1;
    if (auto* slot = Control<CItemControl>(kItemSlot)) slot->SetEmpty();
    if (auto* name = Control<CLabelControl>(kName)) name->SetString("");
    ShowControl(kClear, false);
    m_nItemId = 0;
    m_bSelected = false;
    CWndEnhance* window = CWndEnhance::GetInstance();
    if (window) window->SetSelectedSprite(nullptr);
    for (int s = 0; s < kSockets; ++s) GemClear(s);
    if (window) window->SetInventoryFilter(kEquipmentFilter);
    // Has to come after the GemClear calls, which show the slots and open buttons that an empty
    // tab must hide.
    for (int s = 0; s < kSockets; ++s) {
        ShowControl(kGemButtons[s], false);
        ShowControl(kOpenButtons[s], false);
        ShowControl(kGemSlots[s], false);
    }
    for (int id : kHiddenNodes) ShowControl(id, false);
}

// The box is ticked first because the rebuild reads it to decide whether to include the inventory.
void CTabSocketEquip::ShowAllEquipment() {
    if (auto* all = Control<CCheckControl>(kShowAll)) all->SetCheck(true);
    UpdateEquipItemPanel();
}

// Keeps an item that is already shown; otherwise takes the first row whose item is not locked.
void CTabSocketEquip::SelFirstItem() {
    if (CItem* item = GetSelectedItem()) {
        SetStrengthenShortCut(item);
        return;
    }
    CListControl* list = List();
    if (!list) return;
    int count = 0;
    for (plat::scene::Node* node : list->GetListItems()) {
        ++count;
        CTabEnhanceSocketEquipPanel* row = RowOf(node);
        CItem* item = row ? row->GetItem() : nullptr;
        if (item && !item->IsLock(false)) {
            SetStrengthenShortCut(item);
            break;
        }
    }
    // count - 1 is the row where the loop stopped: if the third row is the first unlocked one,
    // count is 3 and row 2 is selected. If all are locked, the last row is selected but no item is
    // shown; an empty list gives -1, which SelectRow ignores.
    SelectRow(count - 1);
}

// Selects the item's row and scrolls to it; the sockets are redrawn only with reload. If no row
// matches, the loop runs to the end and the last row is selected.
void CTabSocketEquip::SelItem(CItem* item, bool reload) {
    CListControl* list = List();
    if (!list || !item) return;
    int count = 0;
    for (plat::scene::Node* node : list->GetListItems()) {
        ++count;
        CTabEnhanceSocketEquipPanel* row = RowOf(node);
        CItem* rowItem = row ? row->GetItem() : nullptr;
        if (rowItem && !rowItem->IsLock(false) && rowItem->GetId() == item->GetId()) {
            if (reload) SetStrengthenShortCut(rowItem);
            break;
        }
    }
    SelectRow(count - 1);
    list->ChangeScrollPosition(count - 1, false, false, false, true);
}

void CTabSocketEquip::SelMainItemPanel() {
    if (CItem* item = GetSelectedItem()) SelItem(item, false);
}

// Goes by the remembered id and not by m_bSelected, so it can bring back an item whose flag
// UpdateStatus has dropped.
void CTabSocketEquip::SelMainItembyItemId() {
    if (m_nItemId == 0) return;
    CListControl* list = List();
    if (list) {
        const std::vector<plat::scene::Node*>& rows = list->GetListItems();
        for (size_t i = 0; i < rows.size(); ++i)
            if (CTabEnhanceSocketEquipPanel* row = RowOf(rows[i]);
                row && row->GetItemId() == m_nItemId && row->GetItem()) {
                SetStrengthenShortCut(row->GetItem());
                SelectRow(static_cast<int>(i));
                return;
            }
    }
    // The flag must go first, or SelFirstItem would find the old item still selected and return
    // early with it.
    m_bSelected = false;
    SelFirstItem();
    ShowSystemNotice(LocalText("아이템 정보가 변경되었습니다. 다시 시도해주세요."), plat::core::Color3B(255, 255, 128),
                     6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// Brings the tab, the window and the gem list up to date after a socket has changed. It goes
// through SetStrengthenShortCut, so a waiting gem is dropped as well.
void CTabSocketEquip::UpdateStatus() {
    CItem* item = GetSelectedItem();
    // Only the flag is dropped; the id stays for SelMainItembyItemId.
    if (!item || !item->GetProp()) m_bSelected = false;
    if (CItem* shown = GetSelectedItem()) SetStrengthenShortCut(shown);
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->UpdateStatus();
    CListControl* list = List();
    CTabEnhanceSocketEquipPanel* selected =
        list && list->GetSelect() ? dynamic_cast<CTabEnhanceSocketEquipPanel*>(list->GetSelect()->GetFrameLayer())
                                  : nullptr;
    // A selected row only needs its socket pictures redrawn. With none selected, the shown item's
    // row is searched for and selected again.
    if (selected)
        selected->UpdateSocketImg();
    else if (CItem* shown = GetSelectedItem())
        SelItem(shown, true);
    if (CTabEnhanceSocketCreate* tab = CTabEnhanceSocketCreate::GetInstance()) tab->UpdateGemList();
}

void CTabSocketEquip::OnSocketPiercing(unsigned socket) {
    // The number is unsigned, so one comparison covers the range. A number out of range skips the
    // effect, but the sound and the refresh still follow.
    if (socket < kSockets) Effect(kOpenEffects[socket]);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->Play(std::string("sound_ui_item_jewelslot_remove.mp3"), 1.0f, false);
    UpdateStatus();
}

void CTabSocketEquip::OnSocketEnchant(unsigned socket) {
    CContainer* container = enhance_player::Container();
    // The offer to put the item on appears only if it lies in the inventory; worn equipment needs
    // none. The check comes before UpdateStatus, which may drop the selection.
    if (CItem* item = GetSelectedItem(); item && container && container->GetInventory()->FindItemId(item->GetId()))
        CWndReadyToFitEquip::OpenWindow("", 1, item);
    UpdateStatus();
    if (socket < kSockets) Effect(kOpenEffects[socket]);
}

void CTabSocketEquip::OnExtractSocket(bool, int socket) {
    if (socket >= 0 && socket < kSockets) Effect(kExtractEffects[socket]);
    UpdateStatus();
}

void CTabSocketEquip::RefreshBaseAni() {
    for (int id : {static_cast<int>(kBaseEffect1), static_cast<int>(kBaseEffect2)}) Effect(id);
}

void CTabSocketEquip::OnButton_Clear() {
    ItemClear();
    CloseTooltip();
}

// The box has changed state by itself, so only the list is rebuilt to match. No new item is
// chosen, and the tab stays empty until the player picks one.
void CTabSocketEquip::OnButton_ShowAll() {
    ItemClear();
    UpdateEquipItemPanel();
}

bool CTabSocketEquip::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabSocketEquip> kTaps[] = {
        {kFit, &CTabSocketEquip::OnFit},
        {kClear, &CTabSocketEquip::OnButton_Clear},
        {kShowAll, &CTabSocketEquip::OnButton_ShowAll},
        {kList, &CTabSocketEquip::OnList_Listctrl1},
    };
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    // The sockets' gem and open buttons, by the socket.
    const int id = event->GetControlId();
    // The position in the id arrays is the socket number: control 1060 is gem button 2 and calls
    // OnGemButton(2), while 1059 is the open button of the same socket.
    for (int s = 0; s < kSockets; ++s) {
        if (id == kGemButtons[s]) OnGemButton(s);
        if (id == kOpenButtons[s]) OnOpenButton();
    }
    return true;
}

// ---- Installed by the floor list.
void InstallTabSocketEquip() {
    INSTALL_RTTI_CLASS(CTabSocketEquip);
}
