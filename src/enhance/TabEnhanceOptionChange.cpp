/*
 * Runs the tab that changes one option of a registered item. Registering an item fills the cost
 * display and the list of its present options; picking a row fixes the slot and lists the
 * attributes on offer; the button then checks gold and material and sends the request. The item is
 * held by id and looked up in the container at each use, since the packs can change in between.
 * Slot, item id and old option text of a sent request are kept apart from the selection, because
 * OnOptionChange needs them after the refresh has cleared it.
 */
#include "enhance/TabEnhanceOptionChange.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "enhance/EnhanceHooks.h"
#include "enhance/EnhanceOptionPanels.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/OptionChangePopups.h"
#include "enhance/WndEnhance.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/ValueControls.h"
#include "shell/SystemNotice.h"
#include "ui/ColorDefs.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::core::Color3B;

FRAME_INSTANCE_IMPLEMENT(CTabEnhanceOptionChange, CFrameLayer)

namespace {

const Color3B kRefusal(255, 162, 2);
const Color3B kChanged(255, 255, 128);
const Color3B kBlack(0, 0, 0);

void Toast(const std::string& text, Color3B colour) {
    ShowSystemNotice(text, colour, 0, kBlack, true, 3.0f, false);
}

// Both parts must be non-zero: attribute 5 with value 0.0 counts as an empty slot.
bool Present(const ItemAttrModif& modif) {
    return modif.nAttribute != 0 && modif.dValue != 0.0;
}

// Null when the table, the item, its record or a cost row for its level is missing. Callers treat
// all of these as having no cost row.
PropOptionChangeLevel* LevelRecord(CItem* item) {
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return table && prop ? table->GetPropOptionChangeLevel(prop->level) : nullptr;
}

// Accepts null, so callers can pass the result of List directly. Code that adds rows afterwards
// finishes with UpdateList.
void Rebuild(CListControl* list) {
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
}

} // namespace

CTabEnhanceOptionChange::~CTabEnhanceOptionChange() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The count stays hidden until ShowMaterial has an option change row to show it for.
bool CTabEnhanceOptionChange::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(kCount, false);
    return built;
}

// Null when nothing is registered or the item can no longer be found, so every caller has to test
// the result.
CItem* CTabEnhanceOptionChange::GetMainItem() const {
    CContainer* container = enhance_player::Container();
    return container && m_nMainId ? container->GetItem(m_nMainId) : nullptr;
}

CListControl* CTabEnhanceOptionChange::List(int id) {
    return Control<CListControl>(id);
}

CItemControl* CTabEnhanceOptionChange::Slot(int id) {
    return Control<CItemControl>(id);
}

void CTabEnhanceOptionChange::OnShortcutClick(plat::core::Ref*, int position, int) {
    // A locked item says so and stays out.
    enhance_rows::TakeFromGrid(
        this, position, m_nMainId, [](CItem& item) { return item.IsLock(true); }, [this] { ItemClear(); },
        [this](CItem* item) { SetStrengthenShortCut(item); });
}

// One present option is enough. A null item counts as having none and gets the same alert if
// showAlert is set.
bool CTabEnhanceOptionChange::CheckNowOptionList(CItem* item, bool showAlert) {
    if (item)
        for (const ItemAttrModif& modif : item->m_aAttrModifEx)
            if (Present(modif)) return true;
    if (showAlert) CWndAlert::OpenWindow(LocalText("변경할 옵션이 없습니다."), 1, nullptr, 300, 144);
    return false;
}

// Clears first, so a null or refused item leaves the tab empty instead of showing the previous
// one. This also drops the picked slot, even when the same item is registered again.
void CTabEnhanceOptionChange::SetStrengthenShortCut(CItem* item) {
    ItemClear();
    if (!item) return;
    CContainer* container = enhance_player::Container();
    // The container's own object is used from here on, not the one passed in.
    CItem* live = container ? container->GetItem(item->GetId()) : nullptr;
    if (!live || !live->GetProp()) {
        CLogText::LogMobile(plat::core::kInfo, "option change: item %u is not in the player's packs", item->GetId());
        return;
    }
    if (!CheckNowOptionList(live, true)) return;
    // Stored only after the checks have passed, and before MakeNowOptionList, which finds the item
    // through this id.
    m_nMainId = live->GetId();
    if (CItemControl* slot = Slot(kItemSlot)) slot->SetItem(live, true, true, false, false, false);
    const PropItem* prop = live->GetProp();
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    m_pOptionChange = nullptr;
    // Matches the item's kind and the attribute in its first option slot, whichever option is
    // picked later; the first match in table order wins. The loop variable must stay a reference,
    // because its address is kept after the loop. Without a match the pointer stays null,
    // ShowMaterial shows nothing and the button refuses.
    if (table)
        for (PropOptionChange& change : table->GetVecChange())
            if (change.itemKind2 == prop->itemKind2 && change.attrId == live->m_aAttrModifEx[0].nAttribute) {
                m_pOptionChange = &change;
                break;
            }
    ShowMaterial(live);
    if (auto* name = Control<CLabelControl>(kName)) {
        name->SetString(live->GetName(true));
        name->SetColor(CColorDefs::GetTextColor(prop->grade));
    }
    // The hook is optional and a missing one gives 0. Negative power is raised to 0 before the
    // unsigned cast, which would turn -1 into a huge number.
    const int power = CItemWindowHooks::Get().pfnItemPower ? CItemWindowHooks::Get().pfnItemPower(live) : 0;
    SetControlText<CLabelControl>(
        kPower, LocalText("전투력 %s", NumberToComma(static_cast<unsigned long long>(power > 0 ? power : 0)).c_str()));
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetSelectedSprite(live);
    ShowControl(kEmptyMark, false);
    ShowControl(kRegisteredMark, true);
    ShowControl(kEmptyMark2, false);
    ShowControl(kClear, true);
    if (auto* change = Control<CBaseControl>(kChange)) change->SetEnabled(true);
    MakeNowOptionList(live);
}

// Does nothing without an option change row, so the count stays hidden as ItemClear left it.
void CTabEnhanceOptionChange::ShowMaterial(CItem* item) {
    if (!m_pOptionChange) return;
    ShowControl(kCount, true);
    const PropOptionChangeLevel* level = LevelRecord(item);
    if (!level) {
        // No cost row covers the item's level: the cost and the count cannot be shown.
        CLogText::LogMobile(plat::core::kInfo, "option change: no cost row for item level %d", item->GetProp()->level);
        SetControlText<CLabelControl>(kCount, "");
        return;
    }
    // This is the event-adjusted cost; the button tests the unadjusted changeCost.
    if (auto* gold = Control<CGoldControl>(kGold)) gold->SetValue(CEnhanceHooks::EventValue(8, level->changeCost));
    CContainer* container = enhance_player::Container();
    const int held = container ? container->SumInventoryItemNum(m_pOptionChange->changeValue) : 0;
    // With 5 needed, 4 held shows "4/5" in red and 5 held shows "5/5" in green. The button refuses
    // on the same comparison.
    if (auto* count = Control<CLabelControl>(kCount)) {
        count->SetString(LocalText("%d/%d", held, level->levelValue));
        count->SetColor(held < level->levelValue ? Color3B(255, 0, 0) : Color3B(0, 255, 0));
    }
    if (CItemControl* slot = Slot(kMaterialSlot)) {
        // changeValue is the material's item number: the same value is counted in the packs and
        // used here to build a temporary item for the slot.
        CItem material(m_pOptionChange->changeValue);
        slot->SetItem(&material, true, true, false, false, false);
    }
}

// Ignores its argument and reads the registered item, so m_nMainId must be set first. The list is
// emptied even if there is no item.
void CTabEnhanceOptionChange::MakeNowOptionList(CItem*) {
    CListControl* list = List(kNowList);
    CItem* item = GetMainItem();
    if (!list) return;
    Rebuild(list);
    if (!item || !item->GetProp()) return;
    for (int slot = 0; slot < CItem::kOptionAttributes; ++slot) {
        const ItemAttrModif& modif = item->m_aAttrModifEx[slot];
        // Empty slots get no row, but the others keep their slot number as tag. With slots 0 and 2
        // filled, the second row has position 1 and tag 2, so position must not be used as slot.
        if (!Present(modif)) continue;
        CEnhanceOptionPanel04* row = CEnhanceOptionPanel04::create();
        if (!row || !list->AddPanelFrameEx(row, slot, false)) continue;
        row->Make(slot, modif, item->GetProp()->itemKind2, item->GetProp()->grade);
    }
    list->UpdateList();
}

void CTabEnhanceOptionChange::OnList_Listctrl1(CEvent* event) {
    auto* picked = enhance_rows::RowOf<CEnhanceOptionPanel04>(event->GetSender());
    CItem* item = GetMainItem();
    // Picking the slot that is already selected changes nothing and leaves both lists as they are.
    if (!picked || !item || !item->GetProp() || picked->GetIndex() == m_nSelectSlot) return;
    CListControl* chosen = List(kChosenList);
    CListControl* choices = List(kChoiceList);
    Rebuild(choices);
    Rebuild(chosen);
    m_nSelectSlot = picked->GetIndex();
    const ItemAttrModif modif = picked->GetAttrModif();
    const int kind2 = item->GetProp()->itemKind2, grade = item->GetProp()->grade;
    if (chosen) {
        if (CEnhanceOptionPanel04* row = CEnhanceOptionPanel04::create(); row && chosen->AddPanelFrameEx(row, 0, false))
            row->Make(0, modif, kind2, grade);
        chosen->UpdateList();
    }
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    if (!choices || !table) return;
    int position = 0;
    for (PropOptionChange& change : table->GetVecChange()) {
        // Counted before the filters, so a row carries its position in the whole table. If the
        // kinds are 3, 7, 7 and the item is of kind 7, the rows get 1 and 2.
        const int p = position++;
        if (change.itemKind2 != kind2) continue;
        bool elsewhere = false;
        for (const ItemAttrModif& slot : item->m_aAttrModifEx)
            elsewhere = elsewhere || slot.nAttribute == change.attrId;
        // Leaves out attributes the item already has, except the picked option's own. With
        // attributes 5 and 8 on the item and 5 picked, 5 and 9 can be offered but 8 cannot.
        if (change.attrId != modif.nAttribute && elsewhere) continue;
        CEnhanceOptionPanel01* row = CEnhanceOptionPanel01::create();
        if (!row || !choices->AddPanelFrameEx(row, p, false)) continue;
        row->Make(p, &change);
    }
    choices->UpdateList();
}

// Checks item, slot, table rows, gold and material in that order and stops at the first that
// fails, before anything is sent or recorded.
void CTabEnhanceOptionChange::OnBnClickedButton1() {
    CItem* item = GetMainItem();
    if (!item || !item->GetProp()) {
        Toast(LocalText("옵션 변경할 장비를 등록해주세요."), kRefusal);
        return;
    }
    // -1 is the state after ItemClear, meaning no row has been picked.
    if (m_nSelectSlot < 0 || m_nSelectSlot >= CItem::kOptionAttributes) {
        Toast(LocalText("변경할 옵션을 선택해주세요."), kRefusal);
        return;
    }
    const PropOptionChangeLevel* level = LevelRecord(item);
    if (!m_pOptionChange || !level) {
        // Without the item's option change row or cost row neither the material nor the gold is known.
        CLogText::LogMobile(plat::core::kInfo, "option change: item %d has no option change %s; nothing is sent",
                            item->GetIndex(), m_pOptionChange ? "cost row" : "row");
        Toast(LocalText("재료가 부족해 옵션 변경을 할 수 없습니다."), kRefusal);
        return;
    }
    // The check is against the stored cost, not the event-adjusted amount shown.
    CWallet* wallet = CWallet::GetInstance();
    // Ends without a toast from this tab, unlike the other refusals.
    if (!wallet || !wallet->CheckGold(level->changeCost, true)) return;
    CContainer* container = enhance_player::Container();
    if (!container || container->SumInventoryItemNum(m_pOptionChange->changeValue) < level->levelValue) {
        Toast(LocalText("재료가 부족해 옵션 변경을 할 수 없습니다."), kRefusal);
        return;
    }
    const ItemAttrModif& modif = item->m_aAttrModifEx[m_nSelectSlot];
    // Slot, attribute and flag describe the option as it stands now. The attributes in the choice
    // list are not part of the request.
    const std::vector<int> choice{m_nSelectSlot, modif.nAttribute, modif.byFlag};
    CNetMsgItem::GetInstance()->SendItemOptionChange(item, &choice);
    // Recorded for OnOptionChange. The old text has to be taken now, because by then the slot is
    // read for the new option. ItemClear leaves these three fields alone.
    m_nChangeSlot = m_nSelectSlot;
    m_nChangeId = item->GetId();
    m_strBeforeOption = enhance_rows::OptionText(modif);
}

// Resets the registration, the selection and every display tied to them. It also runs at the start
// of each registration, so it must work on a tab that is already empty.
void CTabEnhanceOptionChange::ItemClear() {
    CWndEnhance* window = CWndEnhance::GetInstance();
    m_nMainId = 0;
    m_pOptionChange = nullptr;
    for (int id : {static_cast<int>(kItemSlot), static_cast<int>(kMaterialSlot)})
        if (CItemControl* slot = Slot(id)) slot->SetEmpty();
    if (window) window->SetSelectedSprite(nullptr);
    ShowControl(kEmptyMark, true);
    ShowControl(kRegisteredMark, false);
    ShowControl(kEmptyMark2, true);
    ShowControl(kClear, false);
    SetControlText<CLabelControl>(kName, "");
    SetControlText<CLabelControl>(kPower, "");
    for (int id : {static_cast<int>(kNowList), static_cast<int>(kChosenList), static_cast<int>(kChoiceList)})
        Rebuild(List(id));
    if (auto* gold = Control<CGoldControl>(kGold)) gold->SetValue(0);
    // Has to go with the emptied lists: a slot left over from the previous item would let the
    // button act on the next one without a pick.
    m_nSelectSlot = -1;
    ShowControl(kCount, false);
}

// Registers the same item again to refresh all displays. The pointer is fetched first because
// ItemClear, called inside, sets the id to 0.
void CTabEnhanceOptionChange::UpdateStatus() {
    CItem* item = GetMainItem();
    if (!item) {
        ItemClear();
        return;
    }
    SetStrengthenShortCut(item);
}

// Takes the item out with a notice if it was changed; otherwise only refreshes the tab.
void CTabEnhanceOptionChange::UpdateItemChangeCheck(bool changed) {
    if (!changed) {
        UpdateStatus();
        return;
    }
    ItemClear();
    Toast(LocalText("아이템 정보가 변경되었습니다. 다시 시도해주세요."), kChanged);
}

void CTabEnhanceOptionChange::OnOptionChange() {
    // The request's item must still be the registered one: a result for an item the player took out (or
    // that a change of the packs removed) has nothing to show.
    CItem* item = GetMainItem();
    if (!item || item->GetId() != m_nChangeId || m_nChangeSlot < 0 || m_nChangeSlot >= CItem::kOptionAttributes) {
        CLogText::LogMobile(plat::core::kInfo,
                            "option change applied to item %u; it is no longer registered, no result is shown",
                            m_nChangeId);
        UpdateStatus();
        return;
    }
    UpdateStatus();
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->UpdateStatus();
    if (CTabEnhanceOptionChange* tab = GetInstance()) tab->UpdateStatus();
    // Looked up again because the refresh can drop the item: if it has no present option left,
    // SetStrengthenShortCut refuses it and nothing is registered.
    item = GetMainItem();
    if (!item) return;
    OPEN_UIFRAME("CWndOptionChangeResult", 0, true, true);
    if (CWndOptionChangeResult* popup = CWndOptionChangeResult::GetInstance()) {
        // Reads the new option from the requested slot; the text from before comes from the saved
        // string.
        const ItemAttrModif& modif = item->m_aAttrModifEx[m_nChangeSlot];
        std::string after = enhance_rows::OptionText(modif);
        CPropItemAttribute* table = CPropItemAttribute::GetInstance();
        // Without the attribute table the result is shown as not top grade.
        const bool top = table && table->IsMaxOptionGradeItem(item->GetProp()->grade, modif.byFlag);
        popup->Make(item, m_strBeforeOption, after, top);
    }
    if (CListControl* list = List(kNowList)) {
        // The rows are tagged by slot: the requested slot's row is chosen again, as by a touch.
        const std::vector<plat::scene::Node*>& rows = list->GetListItems();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] && rows[i]->getTag() == m_nChangeSlot) {
                list->Select(static_cast<int>(i));
                break;
            }
    }
    // The refresh set this to -1. Setting it here keeps the changed slot selected for another
    // press of the button, even if no row carried its tag.
    m_nSelectSlot = m_nChangeSlot;
}

// The table mixes handlers with and without an event parameter. The result is true whether or not
// a row matched.
bool CTabEnhanceOptionChange::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabEnhanceOptionChange> kTaps[] = {
        {kChange, &CTabEnhanceOptionChange::OnBnClickedButton1},
        {kClear, &CTabEnhanceOptionChange::ItemClear},
        {kNowList, &CTabEnhanceOptionChange::OnList_Listctrl1},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallTabEnhanceOptionChange() {
    INSTALL_RTTI_CLASS(CTabEnhanceOptionChange);
}
