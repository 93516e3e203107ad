/*
 * Fills the rows of the option lists and holds the text and touch helpers that the option windows
 * share. Each Make first stores what the row stands for, so its owner can ask for it later, and
 * then writes the labels, skipping a label the layout lacks. Values and costs come from the
 * attribute table at that moment, so a row does not follow later changes and must be made again.
 * The install function at the end registers the four row classes.
 */
#include "enhance/EnhanceOptionPanels.h"

#include <new>

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "data/Script.h"
#include "enhance/TabEnhanceOptionChange.h"
#include "enhance/WndEnhance.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"

using plat::core::Color3B;

FRAME_INSTANCE_IMPLEMENT(CEnhanceOptionPanel01, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CEnhanceOptionPanel02, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CEnhanceOptionPanel03, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CEnhanceOptionPanel04, CFrameLayer)

namespace {

constexpr int kName = 1371, kValue = 1382;
// Panel 04 paints both of its labels in this colour for an option of the top grade.
const Color3B kTopGrade(255, 194, 0);

void SetLabels(CFrameLayer* row, const std::string& name, const std::string& value) {
    if (CLabelControl* label = row->Control<CLabelControl>(kName)) label->SetString(name);
    if (CLabelControl* label = row->Control<CLabelControl>(kValue)) label->SetString(value);
}

} // namespace

namespace enhance_rows {

// The value is narrowed to float before it is formatted, so whole numbers are exact only up to
// 16777216: 16777217 would be shown as 16777216.
std::string ValueText(int attr, int kind, double value) {
    return CScript::GetOptionNumberString(attr, kind, static_cast<float>(value), false);
}

std::string OptionText(const ItemAttrModif& modif) {
    return CScript::GetAttribute(modif.nAttribute) + " " + ValueText(modif.nAttribute, modif.nValueType, modif.dValue);
}

// The order of the tests matters. The item already held is recognised first, so touching it again
// empties the window whatever kind of item it is. An empty cell changes nothing, while a missing
// grid clears. With registeredId 0 the test for the held item is skipped.
void TakeFromGrid(CFrameLayer* owner, int position, unsigned registeredId, bool (*refused)(CItem& item),
                  const std::function<void()>& clear, const std::function<void(CItem*)>& take) {
    CWndEnhance* window = CWndEnhance::GetInstance();
    CInventoryControl* grid = window ? window->GetInventory() : nullptr;
    if (!grid) {
        clear();
        return;
    }
    CItem* item = grid->GetItem(position);
    if (!item) return;
    if (registeredId && item->GetId() == registeredId) {
        clear();
        return;
    }
    if (item->IsWeaponAndArmorAndAccAndAssistant() && !item->IsUnidentified()) {
        // The callback sees only identified equipment. When it refuses, the touch ends here: no
        // mark, no take and no tooltip.
        if (refused(*item)) return;
        window->SetSelectedSprite(item);
        take(item);
        return;
    }
    CWndItemTooltip::OpenWindow(12, item, owner, nullptr, nullptr);
}

} // namespace enhance_rows

// ---- 01 -----------------------------------------------------------------------------------------------

CEnhanceOptionPanel01* CEnhanceOptionPanel01::create() {
    // The nothrow form gives null instead of an exception when memory runs out, so callers test
    // the result. The other three create functions do the same.
    return new (std::nothrow) CEnhanceOptionPanel01;
}

CEnhanceOptionPanel01::~CEnhanceOptionPanel01() {
    // The class has one instance pointer but a list can hold many rows. A row that goes away
    // clears the pointer only if it names that row, so the entry of a living row is kept. The
    // other row destructors follow the same rule.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CEnhanceOptionPanel01::Make(int index, const ItemAttrModif& modif) {
    m_nIndex = index;
    m_AttrModif = modif;
    // A null record marks the current-option form, so a row used earlier for a choice does not
    // hand out its old record.
    m_pOptionChange = nullptr;
    SetLabels(this, CScript::GetAttribute(modif.nAttribute),
              enhance_rows::ValueText(modif.nAttribute, modif.nValueType, modif.dValue));
}

// Fills the row in steps and stops at the first thing that is missing. Without a record only the
// index and the null pointer are stored; without the tab's item or the table the name is written
// but no range.
void CEnhanceOptionPanel01::Make(int index, PropOptionChange* change) {
    m_nIndex = index;
    m_pOptionChange = change;
    if (!change) return;
    if (CLabelControl* label = Control<CLabelControl>(kName)) label->SetString(CScript::GetAttribute(change->attrId));
    CTabEnhanceOptionChange* tab = CTabEnhanceOptionChange::GetInstance();
    CItem* item = tab ? tab->GetMainItem() : nullptr;
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    if (!prop || !table) return;
    int low = 0, high = 0;
    // Turns the item's grade into the lowest and highest option grade it can have. The two lookups
    // that follow differ only in that grade, and their results are the ends of the range.
    table->GetOptionGradeItem(prop->grade, low, high);
    bool isInteger = false;
    const double lowest = table->GetItemAttrMaxValue(prop->itemKind, prop->level, change->attrId, isInteger, low);
    const double highest = table->GetItemAttrMaxValue(prop->itemKind, prop->level, change->attrId, isInteger, high);
    const PropItemAttribute* attribute = table->GetItemAttrIndex(change->attrId);
    if (!attribute) {
        // Without the attribute's record there is no value kind to write the range in.
        if (CLabelControl* label = Control<CLabelControl>(kValue)) label->SetString("");
        return;
    }
    // Both ends are written in the attribute's own value kind, so texts of 5 and 20 give "5~20".
    if (CLabelControl* label = Control<CLabelControl>(kValue))
        label->SetString(enhance_rows::ValueText(change->attrId, attribute->valueType, lowest) + "~" +
                         enhance_rows::ValueText(change->attrId, attribute->valueType, highest));
}

// ---- 02 -----------------------------------------------------------------------------------------------

CEnhanceOptionPanel02* CEnhanceOptionPanel02::create() {
    return new (std::nothrow) CEnhanceOptionPanel02;
}

CEnhanceOptionPanel02::~CEnhanceOptionPanel02() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CEnhanceOptionPanel02::Make(int attr) {
    m_nAttr = attr;
    if (CLabelControl* label = Control<CLabelControl>(kName)) label->SetString(CScript::GetAttribute(attr));
}

// ---- 03 -----------------------------------------------------------------------------------------------

CEnhanceOptionPanel03::~CEnhanceOptionPanel03() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CEnhanceOptionPanel03* CEnhanceOptionPanel03::create() {
    return new (std::nothrow) CEnhanceOptionPanel03;
}

void CEnhanceOptionPanel03::Make(PropOptionChange* change, int index, CItem* item) {
    m_pOptionChange = change;
    m_nIndex = index;
    // Gold and slot are reset before any test can end the method, so a row made again without a
    // record or level row keeps nothing from its previous item.
    m_nNeedGold = 0;
    // Inside this class kName is the enum member of the header, which hides the constant at the
    // top of this file; both are 1371.
    if (auto* name = Control<CLabelControl>(kName)) name->SetString(LocalText("%d등급", index));
    CItemControl* slot = GetItemControl();
    if (slot) slot->SetEmpty();
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    const PropItem* prop = item ? item->GetProp() : nullptr;
    const PropOptionChangeLevel* level = table && prop ? table->GetPropOptionChangeLevel(prop->level) : nullptr;
    if (!change || !level) return;
    // The gold is set apart from the material. A level row with cost 500 and a record whose
    // changeValue is 0 gives a need of 500 gold and an empty slot.
    m_nNeedGold = level->changeCost;
    if (slot && change->changeValue > 0) {
        CItem material(change->changeValue);
        material.SetItemNum(level->levelValue);
        slot->SetItem(&material, true, true, false, false, false);
    }
}

CItemControl* CEnhanceOptionPanel03::GetItemControl() {
    return Control<CItemControl>(kItem);
}

// ---- 04 -----------------------------------------------------------------------------------------------

CEnhanceOptionPanel04* CEnhanceOptionPanel04::create() {
    return new (std::nothrow) CEnhanceOptionPanel04;
}

CEnhanceOptionPanel04::~CEnhanceOptionPanel04() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The third argument is accepted but not used; only the item's grade decides the colour.
void CEnhanceOptionPanel04::Make(int slot, const ItemAttrModif& modif, int, int itemGrade) {
    m_nIndex = slot;
    m_AttrModif = modif;
    SetLabels(this, CScript::GetAttribute(modif.nAttribute),
              enhance_rows::ValueText(modif.nAttribute, modif.nValueType, modif.dValue));
    CPropItemAttribute* table = CPropItemAttribute::GetInstance();
    // The modifier's byFlag is passed as the option's grade. Only when the table calls it the
    // highest for this item grade are both labels recoloured; without the table the row keeps its
    // normal colours.
    if (table && table->IsMaxOptionGradeItem(itemGrade, modif.byFlag))
        for (int id : {kName, kValue})
            if (CLabelControl* label = Control<CLabelControl>(id)) label->SetColor(kTopGrade);
}

// ---- Installed by the floor list.
void InstallEnhanceOptionPanels() {
    INSTALL_RTTI_CLASS(CEnhanceOptionPanel01);
    INSTALL_RTTI_CLASS(CEnhanceOptionPanel02);
    INSTALL_RTTI_CLASS(CEnhanceOptionPanel03);
    INSTALL_RTTI_CLASS(CEnhanceOptionPanel04);
}
