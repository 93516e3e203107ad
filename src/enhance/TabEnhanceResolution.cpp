/*
 * Keeps copies of chosen equipment in fifteen slots, prices their dismantling and asks the server
 * to carry it out. Items come in by a touch on the enhance window's grid or through the check
 * boxes, and a change to the slots ends by recomputing the total that the gold checks rely on
 * before sending. The slots and the marks on the grid are two separate records of the same choice,
 * so code that changes one has to bring the other along. The server's answer arrives in
 * OnDisassembleResult, which empties the slots and fills the result popup.
 */
#include "enhance/TabEnhanceResolution.h"

#include <algorithm>

#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "enhance/EnhanceHooks.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/WndEnhance.h"
#include "features/PropLevelTable.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/ValueControls.h"
#include "shell/SoundPlayer.h"
#include "shell/SystemNotice.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CTabEnhanceResolution, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainEnhanceResolutionPopup, CFrameLayer)

namespace {

// Arrives in OnShortcutClick as a position, but is a request to filter the grid and not a slot of
// it.
constexpr int kFilterTab = 1001;

// Looked up at each use instead of being kept, and null while the enhance window is not there;
// callers then change the slots and skip the marks.
CInventoryControl* EnhanceGrid() {
    CWndEnhance* window = CWndEnhance::GetInstance();
    return window ? window->GetInventory() : nullptr;
}

int Grade(const CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return prop ? prop->grade : 0;
}

// A held item of the slot (its copy), null when the slot is empty.
CItem* Held(CItemControl* slot) {
    return slot && !slot->IsEmpty() ? slot->GetItem() : nullptr;
}

} // namespace

CTabEnhanceResolution::~CTabEnhanceResolution() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabEnhanceResolution::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The base must have built the frame before controls can be found by id, and
    // ClearRegItemInventory needs these pointers in turn. A control that is not found leaves a
    // null entry, which the loops over the arrays test for.
    for (int i = 0; i < kSlotCount; ++i) m_apSlot[i] = Control<CItemControl>(kSlots[i]);
    for (int i = 0; i < kFilterCount; ++i) m_apFilter[i] = Control<CCheckControl>(kFilters[i]);
    m_pGold = Control<CGoldControl>(kGold);
    CreateResultInventory();
    ClearRegItemInventory();
    return built;
}

std::vector<unsigned> CTabEnhanceResolution::GetRegisteredIds() const {
    std::vector<unsigned> ids;
    for (CItemControl* slot : m_apSlot) {
        CItem* item = Held(slot);
        // An empty slot adds 0 instead of being skipped, so entry i of the result is still slot i.
        ids.push_back(item ? item->GetId() : 0);
    }
    return ids;
}

bool CTabEnhanceResolution::Filter(int n) const {
    // Indices 2 to 6 equal the item grade they let in: a grade 4 item depends on kFilters[4],
    // control 1148. An index outside 0 to 6 counts as not ticked, so a grade of 7 is harmless
    // here.
    return n >= 0 && n < kFilterCount && m_apFilter[n] && m_apFilter[n]->GetCheck();
}

void CTabEnhanceResolution::TotalResolutionGold() {
    long long total = 0;
    CPropLevelTable* levels = CPropLevelTable::GetInstance();
    for (CItemControl* slot : m_apSlot)
        if (CItem* item = Held(slot); item && item->GetProp() && levels)
            total += levels->GetCostDecomposing(item->GetProp()->reqLevel);
    // The sum is built in 64 bits and capped at 2147483647 before the cast, so a large total
    // cannot wrap to a negative int. The event adjustment comes after the cap, and m_nTotalGold
    // holds the adjusted price.
    m_nTotalGold = CEnhanceHooks::EventValue(7, static_cast<int>(std::min<long long>(total, 0x7fffffff)));
    if (m_pGold) m_pGold->SetGold(static_cast<int64_t>(m_nTotalGold));
    // The button follows the slots and not the price: a registered piece keeps it enabled even
    // when the total is 0.
    if (auto* button = Control<CBaseControl>(kDismantle))
        button->SetEnabled(
            std::any_of(std::begin(m_apSlot), std::end(m_apSlot), [](CItemControl* s) { return Held(s); }));
}

void CTabEnhanceResolution::ClearRegItemInventory() {
    // The slots are emptied before the total is taken, so that the price and the button state
    // follow from an empty set. The marks on the grid are not touched here.
    for (CItemControl* slot : m_apSlot)
        if (slot) slot->SetEmpty();
    TotalResolutionGold();
    for (CCheckControl* filter : m_apFilter)
        if (filter) filter->SetCheck(false);
}

void CTabEnhanceResolution::UpdateStatus() {
    ClearResultInventory();
    ClearRegItemInventory();
}

// True while at least one slot is still free, which is the question callers ask before adding.
// With 14 of 15 slots filled it returns true; with 15 filled it returns false.
bool CTabEnhanceResolution::IsEmptyResolutionBag() const {
    return std::any_of(std::begin(m_apSlot), std::end(m_apSlot), [](CItemControl* s) { return s && s->IsEmpty(); });
}

bool CTabEnhanceResolution::PushResolutionBag(CItem* item) {
    if (!item) return false;
    // Identity is the item id, not the pointer, because a slot holds a copy. A second push of the
    // same item returns false and leaves the slots as they were.
    for (CItemControl* slot : m_apSlot)
        if (CItem* held = Held(slot); held && held->GetId() == item->GetId()) return false;
    for (CItemControl* slot : m_apSlot)
        if (slot && slot->IsEmpty()) {
            slot->SetItem(item, true, true, false, false, false);
            slot->SetTooltip(false);
            TotalResolutionGold();
            return true;
        }
    TotalResolutionGold();
    return false;
}

// Returns true just when a slot was emptied; UpdateCheck relies on that to switch the grid mark
// for real changes alone. Pointers may differ, since ids are compared.
bool CTabEnhanceResolution::RemoveResolutionBag(CItem* item) {
    bool removed = false;
    for (CItemControl* slot : m_apSlot)
        if (CItem* held = Held(slot); item && held && held->GetId() == item->GetId()) {
            slot->SetEmpty();
            removed = true;
            break;
        }
    TotalResolutionGold();
    return removed;
}

void CTabEnhanceResolution::RemoveResolutionBag(int controlId) {
    for (CItemControl* slot : m_apSlot) {
        if (!slot || slot->getTag() != controlId) continue;
        CItem* held = Held(slot);
        if (!held) return;
        // The id is read before the removal because held belongs to the slot that is about to be
        // emptied. It is needed afterwards to find the item in the grid and switch its mark.
        const unsigned id = held->GetId();
        if (!RemoveResolutionBag(held)) return;
        if (CInventoryControl* grid = EnhanceGrid())
            if (CItem* shown = grid->GetItemId(id)) grid->SetSelectedSpritePosMulti(shown);
        return;
    }
}

void CTabEnhanceResolution::OnShortcutClick(plat::core::Ref* sender, int position, int) {
    CInventoryControl* grid = EnhanceGrid();
    if (position < 0 || !sender || !grid) return;
    if (position == kFilterTab) {
        grid->SetFilter(CInventoryControl::kTabUnlocked);
        return;
    }
    CItem* item = grid->GetItem(position);
    if (!item || item->IsLock(true) || item->IsSeal()) return;
    // The call changes the mark first and its result picks the branch: true registers the item,
    // false takes it out again. When no slot is free, the second call takes the new mark back, so
    // that the grid does not show an item that was not registered.
    if (grid->SetSelectedSpritePosMulti(position)) {
        if (!IsEmptyResolutionBag()) {
            grid->SetSelectedSpritePosMulti(item);
            return;
        }
        // The bag map is asked first for the item at this position; the item the grid shows is the
        // fallback when the map has no such entry.
        const auto& map = grid->GetBagMap();
        auto at = map.find(position);
        PushResolutionBag(at != map.end() ? at->second : item);
    } else {
        RemoveResolutionBag(item);
    }
}

bool CTabEnhanceResolution::IsCheckGrade() const {
    for (int n = 2; n <= 6; ++n)
        if (Filter(n)) return true;
    return false;
}

// True means the item is to be kept out, so UpdateCheck removes on true and pushes on false.
bool CTabEnhanceResolution::CheckItem(CItem* item) const {
    if (!item || item->IsLock(false)) return true;
    // The grade is used directly as the filter index. Grades 0 and 1 would hit the enhanced and
    // tradable filters instead, which is why UpdateCheck skips grades outside 2 to 6 before
    // calling this.
    if (!Filter(Grade(item))) return true;
    if (!item->IsWeaponAndArmor() && !item->IsAccessory() && !item->IsAssistant()) return true;
    // Filters 0 and 1 widen the choice and do not select alone. An enhanced, tradable piece of
    // grade 3 passes with 0, 1 and 3 ticked; without 0 it is kept out for its enhance level.
    if (!Filter(0) && item->GetEnhanceLevel() > 0) return true;
    if (!Filter(1) && !item->IsBelonging() && !item->IsForbidTrade()) return true;
    return false;
}

void CTabEnhanceResolution::UpdateCheck(int filter) {
    const bool set = Filter(filter);
    // Ticking a box does nothing until a grade is ticked and a slot is free. Unticking always goes
    // on, since it may have to remove items.
    if (set && (!IsCheckGrade() || !IsEmptyResolutionBag())) return;
    CContainer* container = enhance_player::Container();
    CBag* bag = container ? container->GetInventory() : nullptr;
    if (!bag) return;
    CInventoryControl* grid = EnhanceGrid();
    for (int position = 0; position < bag->GetPackSize(); ++position) {
        CItem* item = bag->GetItemAt(position);
        if (!item || item->IsSeal()) continue;
        if (!item->IsWeaponAndArmorAndAccAndAssistant() && !item->IsGem() && !item->IsMaterial()) continue;
        if (set && !IsEmptyResolutionBag()) break;
        const int grade = Grade(item);
        if (grade < 2 || grade > 6) continue;
        // The whole rule is applied again to the item, not just the box that changed, so a piece
        // registered by hand that the filters keep out is removed in this pass too.
        const bool changed = CheckItem(item) ? RemoveResolutionBag(item) : PushResolutionBag(item);
        if (changed && grid) grid->SetSelectedSpritePosMulti(item);
    }
}

void CTabEnhanceResolution::OnBnClickedButton2() {
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckGold(m_nTotalGold, true)) return;
    const bool hero = std::any_of(std::begin(m_apSlot), std::end(m_apSlot), [](CItemControl* slot) {
        CItem* held = Held(slot);
        // Above 4 means grade 5 or higher asks for confirmation; a set of grade 4 and below is
        // sent at once.
        return held && held->GetProp() && Grade(held) > 4;
    });
    if (!hero) {
        DecomposingItem();
        return;
    }
    // The box may answer after the tab went: the answer finds the tab again rather than keeping it.
    CWndAlert::OpenWindow(
        LocalText("영웅급 이상 장비가 등록되어 있습니다.\n분해하시겠습니까?"), 3,
        [](CEvent* event) {
            if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
            if (CTabEnhanceResolution* tab = GetInstance()) tab->DecomposingItem();
        },
        300, 144, false, true, false, 0);
}

void CTabEnhanceResolution::DecomposingItem() {
    CWallet* wallet = CWallet::GetInstance();
    // Gold is compared again because it may have changed while the question was open. The cast to
    // unsigned makes a negative total huge, so it is refused; a total equal to the gold held goes
    // through.
    if (!wallet || static_cast<uint64_t>(static_cast<int64_t>(m_nTotalGold)) > wallet->GetGold()) {
        CWndAlert::OpenWindow(LocalText("골드가 부족합니다."), 1, nullptr, 300, 144, false, true, false, 0);
        return;
    }
    std::vector<int> ids;
    // Slates are left out of the request, and nothing is sent if no id remains. The slots stay
    // filled until the answer arrives.
    for (CItemControl* slot : m_apSlot)
        if (CItem* held = Held(slot); held && held->GetProp() && !held->IsSlate())
            ids.push_back(static_cast<int>(held->GetId()));
    if (!ids.empty()) CNetMsgItem::GetInstance()->SendDecomposingItem(&ids);
}

void CTabEnhanceResolution::OnDisassembleResult(const std::vector<ITEM_INDEX>& items) {
    if (CInventoryControl* grid = EnhanceGrid()) grid->UpdateStatus();
    ClearRegItemInventory();
    // An earlier popup is removed first, so that the results go into a newly built grid, which
    // SetResult moves from its starting place.
    if (CWndMainEnhanceResolutionPopup* open = CWndMainEnhanceResolutionPopup::GetInstance()) open->Delete();
    OPEN_UIFRAME("CWndMainEnhanceResolutionPopup", 0, true, true);
    if (CWndMainEnhanceResolutionPopup* popup = CWndMainEnhanceResolutionPopup::GetInstance()) {
        popup->setLocalZOrder(getLocalZOrder() + 1);
        popup->SetResult(items);
    }
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(166, 1.0f, false);
}

void CTabEnhanceResolution::UpdateItemChangeCheck(bool changed) {
    if (!changed) return;
    UpdateStatus();
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->UpdateEnhanceResolution();
    ShowSystemNotice(LocalText("아이템 정보가 변경되었습니다. 다시 시도해주세요."), plat::core::Color3B(255, 255, 128),
                     6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

void CTabEnhanceResolution::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CTabEnhanceResolution> kTaps[] = {{kDismantle, &CTabEnhanceResolution::OnBnClickedButton2}};
    CEvent event(id);
    if (DispatchTap(this, &event, kTaps)) return;
    // The filter check boxes and the bag's slots, by their place.
    for (int n = 0; n < kFilterCount; ++n)
        if (id == kFilters[n]) {
            UpdateCheck(n);
            return;
        }
    for (int slot : kSlots)
        if (id == slot) {
            RemoveResolutionBag(id);
            return;
        }
}

bool CTabEnhanceResolution::OnControlEventHandler(CEvent*) {
    // The tab's controls are answered by OnButtonClick.
    return false;
}

// ---- result popup -------------------------------------------------------------------------------------

CWndMainEnhanceResolutionPopup::~CWndMainEnhanceResolutionPopup() {
    if (auto* grid = Control<CInventoryControl>(kGrid)) grid->ClearInventory(true, true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndMainEnhanceResolutionPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->Play(std::string("sound_ui_item_disassemble.mp3"), 1.0f, false);
    return built;
}

void CWndMainEnhanceResolutionPopup::SetResult(const std::vector<ITEM_INDEX>& items) {
    auto* grid = Control<CInventoryControl>(kGrid);
    if (!grid) return;
    const int n = static_cast<int>(items.size());
    // Pages round up: 18 items give 1 page, 19 give 2, and an empty list still gives 1. Up to 6
    // items use one row with a column per item, 7 to 12 use 6 x 2, and more use 6 x 3.
    int columns = 6, rows = 3, pages = std::max(1, (n + 17) / 18);
    if (n <= 6)
        columns = std::max(1, n), rows = 1;
    else if (n <= 12)
        rows = 2;
    grid->MakeBagItem(CScrollControl::kDirectionHorizontal, columns, rows, pages, false, false);
    grid->SetSlotBarVisible(false);
    grid->ClearInventory(true, false);
    int position = 0;
    for (const ITEM_INDEX& entry : items) {
        auto* item = new CItem(entry.m_nIndex);
        item->SetItemNum(entry.m_nCount);
        if (entry.m_bBound) item->SetBelongingType(1);
        // The id is just the place in this list, because these items are made for display. It must
        // not be taken for the id of an item in the packs.
        item->SetId(static_cast<unsigned>(position));
        grid->PushItemAt(item, position++);
    }
    grid->UpdateStatus();
    // Moves the short row right by 47 for each missing column and up by 80: 4 items shift it by
    // 94. The shift adds to the present position, so this is meant to run once per popup.
    if (n <= 6) grid->setPosition(grid->getPosition() + plat::core::Vec2(47.0f * static_cast<float>(6 - n), 80.0f));
}

void CWndMainEnhanceResolutionPopup::OnShortcutClick(plat::core::Ref*, int position, int) {
    auto* grid = Control<CInventoryControl>(kGrid);
    CItem* item = grid ? grid->GetItem(position) : nullptr;
    if (!item) return;
    CRootLayer* root = CRootLayer::PeekInstance();
    auto* tooltip =
        root ? dynamic_cast<CWndItemTooltip*>(root->OpenUIFrame("CWndItemTooltip", 0, true, true)) : nullptr;
    if (!tooltip) return;
    tooltip->SetTooltip(16, item, this, nullptr);
    tooltip->setLocalZOrder(getLocalZOrder() + 1);
}

bool CWndMainEnhanceResolutionPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainEnhanceResolutionPopup> kTaps[] = {{kConfirm, &CWndMainEnhanceResolutionPopup::Delete}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallTabEnhanceResolution() {
    INSTALL_RTTI_CLASS(CTabEnhanceResolution);
    // OnDisassembleResult opens the popup by its class name, so the name here and there must stay
    // the same.
    INSTALL_FRAME_WINDOW(CWndMainEnhanceResolutionPopup, CWndMainEnhanceResolutionPopup::kFrameId);
}
