/*
 * Lets the player assign bag items to the quick slots and keeps the result in two places. Make()
 * fills a grid with candidate items, OnShortcutClick() selects one, and a touch on a slot goes
 * through OnControlEventHandler() to RegQuickSlot(), which places the selection or, with none,
 * toggles automatic use. Saves go to CUserAddInfo, which the potion pane reads, and to
 * UserDefault, from which MakeQuickSlot() restores the slots. On closing, OnTouchClose() has an
 * open pane rebuild itself.
 */
#include "hud/WndRightPotionSetting.h"

#include "core/PrefixPath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropQuickSetting.h"
#include "hud/WndRightPotionPane.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "platform/store/user_default.h"
#include "render/AniSpritePack.h"
#include "shell/SystemNotice.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

FRAME_INSTANCE_IMPLEMENT(CWndRightPotionSetting, CFrameLayer)

using plat::core::Vec2;

namespace {

constexpr const char* kAniName = "Ani";

// The hook lives in a function-local static, so it is ready whenever it is first set or read.
// Until one is installed, SaveQuickAuto() refuses automatic use for the transform and pet kinds.
CWndRightPotionSetting::CompanionSavedHook& CompanionSaved() {
    static CWndRightPotionSetting::CompanionSavedHook hook = nullptr;
    return hook;
}

uint64_t PlayerId() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetUserId() : 0;
}

std::string Key(CUserAddInfo::QuickKey key, int slot) {
    return CUserAddInfo::QuickSlotKey(key, PlayerId(), slot);
}

template <size_t N> int SlotOf(const std::array<int, N>& ids, int id) {
    for (size_t i = 0; i < N; ++i)
        if (ids[i] == id) return static_cast<int>(i);
    return -1;
}

} // namespace

void CWndRightPotionSetting::SetCompanionSavedHook(CompanionSavedHook hook) {
    CompanionSaved() = hook;
}

CWndRightPotionSetting::~CWndRightPotionSetting() {
    // The grid points at the candidates; it goes with the window, but never reads them after this.
    if (m_pGrid) m_pGrid->ClearInventory(false, false);
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Goes from the item index to its itemKind2 and from there to the setting, so items of one kind
// share their setting; null when a table or an entry is missing.
const PropQuickSetting* CWndRightPotionSetting::SettingOf(int itemIndex) {
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* prop = items ? items->GetPropItem(itemIndex) : nullptr;
    CPropQuickSetting* settings = CPropQuickSetting::GetInstance();
    return prop && settings ? settings->GetInfoKind2(prop->itemKind2) : nullptr;
}

bool CWndRightPotionSetting::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    m_pGrid = Control<CInventoryControl>(kGrid);
    // The slot controls, check boxes and remove buttons have to be collected before
    // MakeQuickSlot() below, which reaches them by slot. Boxes and buttons start hidden and are
    // shown again only for filled slots.
    for (int slot = 0; slot < kSlots; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        m_slots[i] = Control<CItemControl>(kSlotIds[i]);
        m_checks[i] = Control<CCheckControl>(kCheckIds[i]);
        m_removes[i] = GetNodeAt(static_cast<unsigned>(kRemoveIds[i]));
        if (CItemControl* control = m_slots[i]) {
            // The slot's whole area takes the touch, shown item or not, under the slot's id.
            control->SetTooltip(false);
            if (CMenuEx* block = CFactoryControl::MakeBlockTouchLayer(control->getContentSize(), control, kSlotIds[i]))
                control->addChild(block);
        }
        if (m_checks[i]) m_checks[i]->setVisible(false);
        if (m_removes[i]) m_removes[i]->setVisible(false);
    }
    Make();
    MakeQuickSlot();
    return true;
}

void CWndRightPotionSetting::Make() {
    if (!m_pGrid) return;
    m_pGrid->MakeBagItem(CScrollControl::kDirectionHorizontal, 5, 4, 1, false, false);
    m_pGrid->SetSlotBarVisible(false);
    // The grid keeps plain pointers to the candidates, so it is emptied before the vector destroys
    // them.
    m_pGrid->ClearInventory(false, false);
    m_vecCandidates.clear();
    CUser2D* player = CUser2D::GetActiveUser();
    CBag* bag = player ? player->GetContainer()->GetInventory() : nullptr;
    CPropQuickSetting* settings = CPropQuickSetting::GetInstance();
    // The outer loop runs over the settings, so cells follow the order of the settings and not
    // that of the bag. Stacks of 30 and 20 of one item end as one cell of 50.
    if (bag && settings)
        for (const auto& setting : settings->GetInfo())
            for (int i = 0; i < bag->GetPackSize(); ++i) {
                CItem* item = bag->GetItemAt(i);
                const PropItem* prop = item ? item->GetProp() : nullptr;
                if (!prop || prop->itemKind2 != setting->nItemKind2 || !item->CanUseItem(player)) continue;
                // Stacks of one item make one cell with their counts summed.
                CItem* same = nullptr;
                for (const auto& candidate : m_vecCandidates)
                    if (candidate->GetIndex() == item->GetIndex()) same = candidate.get();
                if (same) {
                    same->SetItemNum(same->GetItemNum() + item->GetItemNum());
                    continue;
                }
                // The cell gets its own CItem, so summing the counts never alters the stack in the
                // bag.
                auto candidate = std::make_unique<CItem>(item->GetIndex());
                candidate->SetItemNum(item->GetItemNum());
                m_vecCandidates.push_back(std::move(candidate));
            }
    for (size_t p = 0; p < m_vecCandidates.size(); ++p) {
        m_vecCandidates[p]->SetId(static_cast<unsigned>(p));
        m_pGrid->PushItemAt(m_vecCandidates[p].get(), static_cast<int>(p));
    }
    m_pGrid->ItemAllSetting(nullptr);
}

void CWndRightPotionSetting::MakeQuickSlot() {
    // An index of 0 is an empty slot; it stays as Initialize() left it, with its box and remove
    // button hidden.
    for (int slot = 0; slot < kSlots; ++slot)
        if (const int index = GetQuickIndex(slot); index > 0) UpdateQuickSlot(slot, index);
}

void CWndRightPotionSetting::UpdateQuickSlot(int slot, int index) {
    CItemControl* control = GetSlot(slot);
    if (!control) return;
    // The item is built from the saved index alone, so a slot whose item has run out is still
    // shown, with count 0.
    CItem item(index);
    item.SetItemNum(CWndRightPotionPane::InventoryCount(index));
    control->SetItem(&item, true, true, false, false, true);
    if (plat::scene::Node* remove = GetRemove(slot)) remove->setVisible(true);
    const PropQuickSetting* setting = SettingOf(index);
    if (CCheckControl* check = GetCheck(slot); check && setting && setting->bAutoOption) {
        check->setVisible(true);
        check->SetCheck(GetQuickAuto(slot));
    }
}

void CWndRightPotionSetting::OnShortcutClick(plat::core::Ref*, int position, int) {
    if (!m_pGrid) return;
    CItem* touched = m_pGrid->GetItem(position);
    m_pGrid->SetSelectedItem(touched);
    if (!touched) return;
    // Marks go only on empty slots, but a filled slot accepts the selection too: RegQuickSlot()
    // then replaces its item.
    for (CItemControl* control : m_slots) {
        if (!control || !control->IsEmpty()) continue;
        // One selection mark a slot, however often the player picks.
        if (control->getChildByName(kAniName)) continue;
        CAniSpritePack* mark =
            CFactoryControl::MakeAniSpritePack(PrefixPath::gui + "/skill/ui_skill_select.bin", 0, false, true, false);
        if (!mark) continue;
        const plat::core::Size size = control->getContentSize();
        mark->setPosition(size.width * 0.5f, size.height * 0.5f);
        mark->setName(kAniName);
        control->addChild(mark, 0);
    }
}

void CWndRightPotionSetting::ClearSelectionMarks() {
    for (CItemControl* control : m_slots)
        if (control)
            while (plat::scene::Node* mark = control->getChildByName(kAniName)) mark->removeFromParentAndCleanup(true);
}

void CWndRightPotionSetting::ShowInSlot(int slot, CItem* item) {
    CItemControl* control = GetSlot(slot);
    if (control) control->SetItem(item, true, true, false, false, true);
    if (plat::scene::Node* remove = GetRemove(slot)) remove->setVisible(true);
}

void CWndRightPotionSetting::RegQuickSlot(int slot) {
    CItemControl* control = GetSlot(slot);
    if (!control || !m_pGrid) return;
    CItem* selected = m_pGrid->GetSelectedItem();
    // A selection takes precedence over the toggle further down: touching a filled slot while an
    // item is selected replaces the content and leaves automatic use off.
    if (selected) {
        const int index = selected->GetIndex();
        const PropItem* prop = selected->GetProp();
        const int kind2 = prop ? prop->itemKind2 : 0;
        m_pGrid->SelectItemAllCancel();
        ClearSelectionMarks();
        // An item may occupy only one slot. Moving it from slot 2 to slot 5 first empties slot 2
        // and saves index 0 there; picking the slot it is already in clears and refills that slot.
        for (int other = 0; other < kSlots; ++other)
            if (CItemControl* shown = GetSlot(other);
                shown && !shown->IsEmpty() && shown->GetItem()->GetIndex() == index)
                RemoveQuickSlot(other);
        // SaveQuickAuto() finds the kind through the item shown in the slot, so the item is placed
        // before that call.
        ShowInSlot(slot, selected);
        const PropQuickSetting* setting = SettingOf(index);
        if (CCheckControl* check = GetCheck(slot)) {
            check->setVisible(setting && setting->bAutoOption);
            check->SetCheck(false);
        }
        SaveQuickAuto(slot, false);
        SaveQuickIndex(slot, index, kind2);
        return;
    }
    if (control->IsEmpty()) return;
    const PropQuickSetting* setting = SettingOf(control->GetItem()->GetIndex());
    CCheckControl* check = GetCheck(slot);
    if (!setting || !setting->bAutoOption || !check) return;
    check->SetCheck(!check->GetCheck());
    // The value passed is only a request: for a transform or pet item the hook does not approve,
    // SaveQuickAuto() turns the box off again.
    SaveQuickAuto(slot, check->GetCheck());
}

void CWndRightPotionSetting::RemoveQuickSlot(int slot) {
    SaveQuickAuto(slot, false);
    // Index 0 is also what GetQuickIndex() returns for a slot never saved, so a removed slot and
    // an untouched one look the same at the next opening.
    SaveQuickIndex(slot, 0, 0);
    if (CItemControl* control = GetSlot(slot)) control->SetEmpty();
    if (plat::scene::Node* remove = GetRemove(slot)) remove->setVisible(false);
    if (CCheckControl* check = GetCheck(slot)) check->setVisible(false);
}

void CWndRightPotionSetting::SaveQuickAuto(int slot, bool flag) {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    CItemControl* control = GetSlot(slot);
    const PropItem* prop = control && !control->IsEmpty() ? control->GetItem()->GetProp() : nullptr;
    const int kind2 = prop ? prop->itemKind2 : 0;
    // The transform and pet kinds need the hook's consent. With no hook or a false answer, a
    // request of true shows the notice, unticks the box and stores false; a request of false does
    // the same without the notice.
    if ((kind2 == kTransformKind || kind2 == kPetKind) && !(CompanionSaved() && CompanionSaved()(kind2))) {
        if (flag)
            ShowSystemNotice(LocalText(kind2 == kTransformKind ? "변신을 한번 해야만 자동사용이 가능합니다."
                                                               : "펫소환을 한번 해야만 자동사용이 가능합니다."),
                             plat::core::Color3B(255, 162, 2), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
        if (CCheckControl* check = GetCheck(slot)) check->SetCheck(false);
        flag = false;
    }
    if (info) info->SetQuickAuto(slot, flag);
    store->setBoolForKey(Key(CUserAddInfo::QuickKey::Auto, slot).c_str(), flag);
    store->flush();
}

bool CWndRightPotionSetting::GetQuickAuto(int slot) const {
    // A slot whose flag was never saved reads as true; assigning or removing an item writes false,
    // so the default applies only to entries not yet written.
    return plat::store::UserDefault::getInstance()->getBoolForKey(Key(CUserAddInfo::QuickKey::Auto, slot).c_str(),
                                                                  true);
}

void CWndRightPotionSetting::SaveQuickIndex(int slot, int index, int kind2) {
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetQuickInfo(slot, index, kind2);
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setIntegerForKey(Key(CUserAddInfo::QuickKey::Index, slot).c_str(), index);
    store->setIntegerForKey(Key(CUserAddInfo::QuickKey::Kind2, slot).c_str(), kind2);
    store->flush();
}

int CWndRightPotionSetting::GetQuickIndex(int slot) const {
    return plat::store::UserDefault::getInstance()->getIntegerForKey(Key(CUserAddInfo::QuickKey::Index, slot).c_str(),
                                                                     0);
}

bool CWndRightPotionSetting::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    if (const int slot = SlotOf(kSlotIds, id); slot >= 0) {
        RegQuickSlot(slot);
    } else if (const int box = SlotOf(kCheckIds, id); box >= 0) {
        // The box's current state is saved as it stands, unlike a slot touch, which flips the box
        // itself; a missing box saves false.
        CCheckControl* check = GetCheck(box);
        SaveQuickAuto(box, check && check->GetCheck());
    } else if (const int remove = SlotOf(kRemoveIds, id); remove >= 0) {
        RemoveQuickSlot(remove);
    }
    return true;
}

void CWndRightPotionSetting::OnTouchClose(plat::core::Ref* sender) {
    // The pane does not follow the slots by itself, so it is rebuilt here, before the base class
    // handles the close.
    if (CWndRightPotionPane* pane = CWndRightPotionPane::GetInstance()) pane->Make();
    CFrameLayer::OnTouchClose(sender);
}

// ---- Installed by the floor list.
void InstallWndRightPotionSetting() {
    INSTALL_FRAME_WINDOW(CWndRightPotionSetting, CWndRightPotionSetting::kFrameId);
}
