/*
 * Lets the player replace one option of an item and shows the text before and after. The merge
 * popup is a chain of three lists: picking a current option fills the attributes, picking an
 * attribute fills the grades, and the change button needs a selection in each. SendOptionChange
 * checks the choice, sends it and remembers the old text and slot; OnOptionChange later refreshes
 * the windows and gives that text to the result popup. The item is held by id and looked up at
 * each step, so each method must cope with it having gone.
 */
#include "enhance/OptionChangePopups.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "enhance/EnhanceOptionPanels.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/TabEnhanceOptionChange.h"
#include "enhance/WndEnhance.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/ValueControls.h"
#include "shell/SoundPlayer.h"
#include "ui/ColorDefs.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using plat::core::Color3B;

FRAME_INSTANCE_IMPLEMENT(CWndOptionChangeResult, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndOptionMergePopup, CFrameLayer)

namespace {

// A null item blanks the name but leaves its colour as it was.
void ShowItem(CFrameLayer* window, int slotId, int nameId, CItem* item) {
    if (auto* slot = window->Control<CItemControl>(slotId)) slot->SetItem(item, true, true, false, false, false);
    if (auto* name = window->Control<CLabelControl>(nameId)) {
        name->SetString(item ? item->GetName(true) : "");
        if (item && item->GetProp()) name->SetColor(CColorDefs::GetTextColor(item->GetProp()->grade));
    }
}

void Alert(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144);
}

// Dropping the rows also drops the selection, which CheckChangeBtn relies on when an earlier
// choice changes.
void Rebuild(CListControl* list) {
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
}

// Returns null for a missing list, for no selection and for a row window of another type, so
// callers can read null simply as "not chosen".
template <class Row> Row* Selected(CListControl* list) {
    CPanelControl* panel = list ? list->GetSelect() : nullptr;
    return panel ? dynamic_cast<Row*>(panel->GetFrameLayer()) : nullptr;
}

} // namespace

// ---- result -------------------------------------------------------------------------------------------

CWndOptionChangeResult::~CWndOptionChangeResult() {
    // Leaves the shared pointer alone if another window has registered itself since.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndOptionChangeResult::Make(CItem* item, const std::string& before, const std::string& after, bool topGrade) {
    ShowItem(this, kItem, kName, item);
    if (auto* label = Control<CLabelControl>(kBefore)) label->SetString(before);
    if (auto* label = Control<CLabelControl>(kAfter)) {
        label->SetString(after);
        // Gold marks a top grade and near-white the rest. The merge popup passes false, so its
        // results use the second colour.
        label->SetColor(topGrade ? Color3B(255, 194, 0) : Color3B(240, 240, 240));
    }
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(151, 1.0f, false);
}

bool CWndOptionChangeResult::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndOptionChangeResult> kTaps[] = {{kConfirm, &CWndOptionChangeResult::Delete}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- merge --------------------------------------------------------------------------------------------

CWndOptionMergePopup::~CWndOptionMergePopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Id 0 stands for no registered item. Looking it up each time avoids holding a pointer to an item
// that may have been removed.
CItem* CWndOptionMergePopup::GetItem() const {
    CContainer* container = enhance_player::Container();
    return container && m_nItemId ? container->GetItem(m_nItemId) : nullptr;
}

CListControl* CWndOptionMergePopup::List(int id) {
    return Control<CListControl>(id);
}

void CWndOptionMergePopup::OnShortcutClick(plat::core::Ref*, int position, int) {
    // Seals and slates are passed over without a word.
    enhance_rows::TakeFromGrid(
        this, position, m_nItemId, [](CItem& item) { return item.IsSeal() || item.IsSlate(); }, [this] { ItemClear(); },
        [this](CItem* item) { SetStrengthenShortCut(item); });
}

// The order matters: ItemClear resets the id, so the new one is stored after it, and
// MakeNowOptionList reads the item through that id, so it comes later still. A null item keeps the
// current registration.
void CWndOptionMergePopup::SetStrengthenShortCut(CItem* item) {
    if (!item) return;
    ItemClear();
    m_nItemId = item->GetId();
    ShowItem(this, kItem, kName, item);
    MakeNowOptionList(item);
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->SetSelectedSprite(item);
}

// The parameter is unused; the item comes from GetItem, so m_nItemId must be set before the call.
void CWndOptionMergePopup::MakeNowOptionList(CItem*) {
    CListControl* list = List(kNowList);
    CItem* item = GetItem();
    if (!list) return;
    Rebuild(list);
    if (item)
        for (int slot = 0; slot < CItem::kOptionAttributes; ++slot) {
            const ItemAttrModif& modif = item->m_aAttrModifEx[slot];
            // A slot with no attribute or a value of 0 is empty and gets no row. Rows keep the
            // slot number as their tag: with options in slots 0 and 2 the tags are 0 and 2, and
            // the slot sent later is the item's own, not the position in the list.
            if (modif.nAttribute == 0 || modif.dValue == 0.0) continue;
            CEnhanceOptionPanel01* row = CEnhanceOptionPanel01::create();
            if (!row || !list->AddPanelFrameEx(row, slot, false)) continue;
            row->Make(slot, modif);
        }
    list->UpdateList();
    // Also reached when the item cannot be found, since the list is then empty too.
    if (list->GetListItemCount() == 0) Alert(LocalText("변경할 옵션이 없습니다."));
}

// Offers the attributes the table gives for the item's itemKind2. The tag here is just a position;
// the attribute itself is kept in the row and read back with GetAttr.
void CWndOptionMergePopup::MakeChangeOptionList() {
    CListControl* list = List(kAttrList);
    CItem* item = GetItem();
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    if (!list) return;
    Rebuild(list);
    if (item && item->GetProp() && table) {
        const std::vector<int> attrs = table->GetPropOptionTable(item->GetProp()->itemKind2);
        for (size_t p = 0; p < attrs.size(); ++p) {
            CEnhanceOptionPanel02* row = CEnhanceOptionPanel02::create();
            if (!row || !list->AddPanelFrameEx(row, static_cast<int>(p), false)) continue;
            row->Make(attrs[p]);
        }
    }
    list->UpdateList();
}

// Needs the item, its record and the table to find the change record. Without one the list is left
// empty, so no grade can be selected and the change button stays disabled.
void CWndOptionMergePopup::MakeGradeList(int attr) {
    CListControl* list = List(kGradeList);
    if (!list) return;
    Rebuild(list);
    // One row for each option grade the item's grade allows, with the attribute's change record.
    CItem* item = GetItem();
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    PropOptionChange* change =
        item && item->GetProp() && table ? table->GetPropOptionChange(item->GetProp()->itemKind2, attr) : nullptr;
    if (!change) {
        if (item)
            CLogText::LogMobile(plat::core::kInfo,
                                "option merge: attribute %d has no change record for the item; no grade rows", attr);
        list->UpdateList();
        return;
    }
    // These starting values form an empty range, so no row is made unless the lookup widens it.
    // Grade 0 is skipped: a range of 0 to 3 gives rows 1, 2 and 3, each tagged with its grade.
    int low = 0, high = -1;
    table->GetOptionGradeItem(item->GetProp()->grade, low, high);
    for (int grade = std::max(low, 1); grade <= high; ++grade) {
        CEnhanceOptionPanel03* row = CEnhanceOptionPanel03::create();
        if (!row || !list->AddPanelFrameEx(row, grade, false)) continue;
        row->Make(change, grade, item);
    }
    list->UpdateList();
}

// Derives the button from the three selections instead of tracking a flag, so it has to run after
// anything that changes a list or its selection.
void CWndOptionMergePopup::CheckChangeBtn() {
    const bool ready = Selected<CEnhanceOptionPanel01>(List(kNowList)) &&
                       Selected<CEnhanceOptionPanel02>(List(kAttrList)) &&
                       Selected<CEnhanceOptionPanel03>(List(kGradeList));
    if (auto* button = Control<CBaseControl>(kChange)) button->SetEnabled(ready);
}

// Tells whether the new attribute already sits in another filled slot. With attributes 5, 8 and
// 11, changing 5 to 8 is a duplicate, while 5 to 9 is not. Changing 5 to 5 is allowed, because the
// option only replaces itself.
bool CWndOptionMergePopup::IsDuplicationOption(CItem* item, int currentAttr, int newAttr) {
    if (currentAttr == newAttr || !item) return false;
    for (const ItemAttrModif& modif : item->m_aAttrModifEx)
        if (modif.nAttribute != 0 && modif.dValue != 0.0 && modif.nAttribute == newAttr) return true;
    return false;
}

void CWndOptionMergePopup::SendOptionChange() {
    CItem* item = GetItem();
    auto* now = Selected<CEnhanceOptionPanel01>(List(kNowList));
    auto* attr = Selected<CEnhanceOptionPanel02>(List(kAttrList));
    auto* grade = Selected<CEnhanceOptionPanel03>(List(kGradeList));
    // The selections are read again here, so a click that arrives after the item or a choice has
    // gone sends nothing.
    if (!item || !now || !attr || !grade) return;
    if (IsDuplicationOption(item, now->GetAttrModif().nAttribute, attr->GetAttr())) {
        Alert(LocalText("중복된 옵션이 있습니다. 다시 선택해주세요."));
        return;
    }
    CItemControl* material = grade->GetItemControl();
    CContainer* container = enhance_player::Container();
    // The grade row's slot holds the material with the amount needed; an empty slot means none is
    // required. Needing 5 and holding 4 is refused, holding 5 passes. A missing container counts
    // as a shortage.
    if (material && !material->IsEmpty() &&
        (!container ||
         container->SumInventoryItemNum(material->GetItem()->GetIndex()) < material->GetItem()->GetItemNum())) {
        Alert(LocalText("재료 아이템이 부족합니다."));
        return;
    }
    // The receiver reads these by position: option slot, new attribute, grade.
    const std::vector<int> choice{now->GetIndex(), attr->GetAttr(), grade->GetGrade()};
    CNetMsgItem::GetInstance()->SendItemOptionChange(item, &choice);
    // Taken now because the slot will already hold the new option when OnOptionChange runs.
    m_strBeforeOption = enhance_rows::OptionText(now->GetAttrModif());
    m_nChangeSlot = now->GetIndex();
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
}

// Returns the popup to its state without an item. The id goes first, so anything that asks for the
// item during the clearing finds none.
void CWndOptionMergePopup::ItemClear() {
    CWndEnhance* window = CWndEnhance::GetInstance();
    m_nItemId = 0;
    for (int id : {static_cast<int>(kNowList), static_cast<int>(kAttrList), static_cast<int>(kGradeList)})
        Rebuild(List(id));
    ShowItem(this, kItem, kName, nullptr);
    if (auto* slot = Control<CItemControl>(kItem)) slot->SetEmpty();
    if (window) window->SetSelectedSprite(nullptr);
    if (auto* gold = Control<CGoldControl>(kGold)) gold->SetGold(0);
    // With the lists emptied there is no selection left, so this disables the change button.
    CheckChangeBtn();
}

// Rewrites the selected rows in place rather than rebuilding the lists, so the player's three
// choices survive a change. Unless the item and the three selections are present, nothing is
// refreshed.
void CWndOptionMergePopup::UpdateStatus() {
    CItem* item = GetItem();
    auto* now = Selected<CEnhanceOptionPanel01>(List(kNowList));
    auto* grade = Selected<CEnhanceOptionPanel03>(List(kGradeList));
    if (!item || !now || !Selected<CEnhanceOptionPanel02>(List(kAttrList)) || !grade) return;
    // The index is checked because it addresses the item's fixed array of option slots.
    if (now->GetIndex() >= 0 && now->GetIndex() < CItem::kOptionAttributes)
        now->Make(now->GetIndex(), item->m_aAttrModifEx[now->GetIndex()]);
    grade->Make(grade->GetPropOptionChange(), grade->GetIndex(), item);
    if (auto* slot = Control<CItemControl>(kItem)) slot->SetItem(item, true, true, false, false, false);
}

// Runs once the change is in the item. The open windows are refreshed first, then the new text is
// read from the remembered slot and paired with the text saved on sending.
void CWndOptionMergePopup::OnOptionChange() {
    UpdateStatus();
    if (CWndEnhance* window = CWndEnhance::GetInstance()) window->UpdateStatus();
    if (CTabEnhanceOptionChange* tab = CTabEnhanceOptionChange::GetInstance()) tab->UpdateStatus();
    CItem* item = GetItem();
    // Without the item or a valid slot there is no "after" text to read, so only the refresh above
    // takes effect.
    if (!item || m_nChangeSlot < 0 || m_nChangeSlot >= CItem::kOptionAttributes) {
        CLogText::LogMobile(plat::core::kInfo, "option merge applied; no item is registered, no result is shown");
        return;
    }
    OPEN_UIFRAME("CWndOptionChangeResult", 0, true, true);
    // The instance is fetched after opening the frame; if the window could not be created, the
    // result is skipped.
    if (CWndOptionChangeResult* popup = CWndOptionChangeResult::GetInstance())
        popup->Make(item, m_strBeforeOption, enhance_rows::OptionText(item->m_aAttrModifEx[m_nChangeSlot]), false);
}

// A different current option invalidates the later choices, so the grades are emptied and the
// attributes listed anew. The button is checked even when the sender is not a row.
void CWndOptionMergePopup::OnList_NowList(CEvent* event) {
    if (enhance_rows::RowOf<CEnhanceOptionPanel01>(event->GetSender())) {
        Rebuild(List(kAttrList));
        Rebuild(List(kGradeList));
        MakeChangeOptionList();
    }
    CheckChangeBtn();
}

// The grade rows depend on the attribute, so each pick replaces them, and a grade must then be
// chosen again.
void CWndOptionMergePopup::OnList_AttrList(CEvent* event) {
    if (auto* row = enhance_rows::RowOf<CEnhanceOptionPanel02>(event->GetSender())) MakeGradeList(row->GetAttr());
    CheckChangeBtn();
}

// The last choice in the chain: it rebuilds nothing and only shows the gold the grade costs.
void CWndOptionMergePopup::OnList_GradeList(CEvent* event) {
    if (auto* row = enhance_rows::RowOf<CEnhanceOptionPanel03>(event->GetSender()))
        if (auto* gold = Control<CGoldControl>(kGold)) gold->SetGold(row->GetNeedGold());
    CheckChangeBtn();
}

bool CWndOptionMergePopup::OnControlEventHandler(CEvent* event) {
    // The list handlers take the event, since they find the tapped row through its sender; the two
    // button handlers need no argument.
    static const TapRow<CWndOptionMergePopup> kTaps[] = {
        {kChange, &CWndOptionMergePopup::SendOptionChange},    {kClose, &CWndOptionMergePopup::Delete},
        {kNowList, &CWndOptionMergePopup::OnList_NowList},     {kAttrList, &CWndOptionMergePopup::OnList_AttrList},
        {kGradeList, &CWndOptionMergePopup::OnList_GradeList},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallOptionChangePopups() {
    INSTALL_FRAME_WINDOW(CWndOptionChangeResult, CWndOptionChangeResult::kFrameId);
    INSTALL_FRAME_WINDOW(CWndOptionMergePopup, CWndOptionMergePopup::kFrameId);
}
