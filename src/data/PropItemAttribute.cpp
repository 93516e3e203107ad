/*
 * Loads the rows that govern item options and works out from them the highest value an option can
 * reach. An attribute row yields a key, shifted by level if it is level based; the key finds a
 * value row, and that row combined with an option grade gives the number. The grade comes from the
 * grade row matching the item's own grade. Methods taking a CItem reach its record through
 * ItemView() and fall back to a default when a step finds nothing.
 */
#include "data/PropItemAttribute.h"

#include <cmath>

#include "core/Ar.h"
#include "data/ItemView.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "data/TableRows.h"

IMPLEMENT_PROP_INSTANCE(CPropItemAttribute)

double PropOptionValue::GetValue(int gradeValue) const {
    // A divisor of 0 would make every value of the row infinite or undefined: it counts as 1.
    const int by = divisor != 0 ? divisor : 1;
    // Base 10, step 2 and divisor 4 at grade 6 give 10 + 12 / 4 = 13.
    return baseValue + gradeValue * stepValue / by;
}

void CPropItemAttribute::Clear() {
    m_vecAttribute.clear();
    m_vecGrade.clear();
    m_vecChange.clear();
    m_vecChangeLevel.clear();
    m_mapOptionTable.clear();
    m_mapOptionValue.clear();
    m_vecBattlePower.clear();
}

// Option values count once per distinct id, and the merge options in m_mapOptionTable are not
// counted.
int CPropItemAttribute::GetRecordCount() const {
    return static_cast<int>(m_vecAttribute.size() + m_mapOptionValue.size() + m_vecGrade.size() + m_vecChange.size() +
                            m_vecChangeLevel.size() + m_vecBattlePower.size());
}

// The seven sections have no tags to find them by, so the order and width of these reads must
// match the file exactly.
void CPropItemAttribute::Load(CAr& ar) {
    ReadRows(ar, 10, "propitemattribute attributes", m_vecAttribute, [](CAr& in, PropItemAttribute& row) {
        row.attrId = in.GetWord();
        row.valueType = in.GetWord();
        row.levelBased = in.GetWord();
        row.integerValue = in.GetWord();
        row.valueBase = in.GetWord();
    });

    // Lookups go by id, so the rows land in a temporary list and are then copied into the map.
    std::vector<PropOptionValue> values;
    ReadRows(ar, 12, "propitemattribute values", values, [](CAr& in, PropOptionValue& row) {
        row.valueId = in.GetWord();
        row.baseValue = in.GetFloat();
        row.stepValue = in.GetFloat();
        row.divisor = in.GetWord();
    });
    for (const PropOptionValue& row : values) m_mapOptionValue[row.valueId] = row; // a later id replaces

    ReadRows(ar, 8, "propitemattribute grades", m_vecGrade, [](CAr& in, PropOptionGrade& row) {
        row.gradeRowId = in.GetWord();
        row.itemGrade = in.GetWord();
        row.optionCount = in.GetWord();
        row.minOptionGrade = in.GetByte();
        row.maxOptionGrade = in.GetByte();
    });

    ReadRows(ar, 8, "propitemattribute changes", m_vecChange, [](CAr& in, PropOptionChange& row) {
        row.changeId = in.GetWord();
        row.itemKind2 = in.GetWord();
        row.attrId = in.GetWord();
        row.changeValue = in.GetWord();
    });

    ReadRows(ar, 10, "propitemattribute change levels", m_vecChangeLevel, [](CAr& in, PropOptionChangeLevel& row) {
        row.minLevel = in.GetWord();
        row.maxLevel = in.GetWord();
        row.levelValue = in.GetWord();
        row.changeCost = static_cast<int>(in.GetDWord());
    });

    const unsigned merges = BoundedCount(ar.GetDWord(), RemainingBytes(ar), 6, "propitemattribute merge options");
    for (unsigned i = 0; i < merges; ++i) {
        // Read only to step over it: each entry is three words, the 6 bytes given to BoundedCount.
        ar.GetWord();
        const int kind2 = ar.GetWord();
        const int attr = ar.GetWord();
        m_mapOptionTable[kind2].push_back(attr);
    }

    m_vecBattlePower.clear();
    ReadRows(ar, 6, "propitemattribute battle power", m_vecBattlePower, [](CAr& in, BattlePower& row) {
        row.battleId = in.GetWord();
        row.userAttr = in.GetWord();
        row.itemAttr = in.GetWord();
    });
}

// The first row with the id wins, unlike option values, where the last one does. The pointer goes
// into m_vecAttribute and dies when that list is cleared or refilled.
PropItemAttribute* CPropItemAttribute::GetItemAttrIndex(int attrId) {
    for (PropItemAttribute& row : m_vecAttribute)
        if (row.attrId == attrId) return &row;
    return nullptr;
}

PropOptionValue* CPropItemAttribute::GetOptionValue(int valueId) {
    const auto it = m_mapOptionValue.find(valueId);
    return it == m_mapOptionValue.end() ? nullptr : &it->second;
}

// isInteger is written only once both rows are found, so the caller must give it a starting value.
double CPropItemAttribute::GetItemAttrMaxValue(int, int level, int attrId, bool& isInteger, int gradeValue) {
    const PropItemAttribute* attr = GetItemAttrIndex(attrId);
    if (!attr) return 0;
    // Level 1 uses the base row itself: valueBase 100 at level 5 gives key 104.
    const int key = attr->levelBased == 1 ? attr->valueBase + level - 1 : attr->valueBase;
    const PropOptionValue* row = GetOptionValue(key);
    if (!row) return 0;
    isInteger = attr->integerValue == 1;
    const double value = row->GetValue(gradeValue);
    // Truncation is toward zero, so 17.9 becomes 17 and -2.5 becomes -2.
    return isInteger ? std::trunc(value) : value;
}

const PropOptionGrade* CPropItemAttribute::FindGrade(int itemGrade) const {
    for (const PropOptionGrade& row : m_vecGrade)
        if (row.itemGrade == itemGrade) return &row;
    return nullptr;
}

double CPropItemAttribute::GetOptionMaxData(int valueId, CItem* item, int) {
    const PropOptionValue* row = GetOptionValue(valueId);
    if (!row) return 0;
    const PropItem* prop = item ? ItemView().GetProp(*item) : nullptr;
    const PropOptionGrade* grade = prop ? FindGrade(prop->grade) : nullptr;
    // Without an item, a record or a grade row the option grade is 0, which leaves just baseValue.
    return row->GetValue(grade ? grade->maxOptionGrade : 0);
}

double CPropItemAttribute::GetOptionValueIndex(CItem* item, int attrId, bool& isInteger) {
    const PropItemAttribute* attr = GetItemAttrIndex(attrId);
    if (!attr) return 0;
    isInteger = attr->integerValue != 0;
    int key = attr->valueBase;
    const PropItem* prop = item ? ItemView().GetProp(*item) : nullptr;
    // Without a record there is no level to add, so the unshifted base row is used.
    if (attr->levelBased == 1 && prop) key += prop->level - 1;
    const double value = GetOptionMaxData(key, item, attrId);
    return attr->integerValue == 1 ? std::trunc(value) : value;
}

int CPropItemAttribute::GetCountItemAttrMaxGrade(CItem* item) {
    if (!item) return 0;
    IItemView& view = ItemView();
    const PropItem* prop = view.GetProp(*item);
    int entries = (prop ? prop->GetAttrCount() : 0) + view.GetCountAttrModifEx(*item);
    // -1 means the item has no attributes at all; 0 means none is at its maximum, or that item was
    // null.
    if (entries < 1) return -1;
    // The count adds the base attributes to the options but walks the option list only: never past it.
    if (entries > kItemOptionAttributes) entries = kItemOptionAttributes;
    int atMax = 0;
    for (int i = 0; i < entries; ++i) {
        const ItemAttrModif& modif = view.GetAttrModifEx(*item, i);
        bool isInteger = false;
        const double max = GetOptionValueIndex(item, modif.nAttribute, isInteger);
        // Current and best values are compared as formatted text, so two numbers that print alike
        // count as equal. Both go through the same float cast to keep rounding the same.
        const std::string shown =
            CScript::GetOptionNumberString(modif.nAttribute, modif.nValueType, static_cast<float>(modif.dValue), true);
        const std::string best =
            CScript::GetOptionNumberString(modif.nAttribute, modif.nValueType, static_cast<float>(max), true);
        if (shown == best) ++atMax;
    }
    return atMax;
}

// The item is tested only for null; the result is the whole grade list, not the rows for that
// item.
std::vector<PropOptionGrade>* CPropItemAttribute::GetVecOptionGradeItem(CItem* item) {
    return item ? &m_vecGrade : nullptr;
}

// Answers the lowest option grade of the item's grade row, or 0 if the lookup breaks off at any
// step.
int CPropItemAttribute::GetFixedOptionGrade(CItem* item) {
    const PropItem* prop = item ? ItemView().GetProp(*item) : nullptr;
    const PropOptionGrade* grade = prop ? FindGrade(prop->grade) : nullptr;
    return grade ? grade->minOptionGrade : 0;
}

int CPropItemAttribute::GetOptionNum(CItem* item) {
    const PropItem* prop = item ? ItemView().GetProp(*item) : nullptr;
    const PropOptionGrade* grade = prop ? FindGrade(prop->grade) : nullptr;
    return grade ? grade->optionCount : 0;
}

// Both outputs keep their old values when the grade has no row, so callers must set them first.
void CPropItemAttribute::GetOptionGradeItem(int itemGrade, int& minGrade, int& maxGrade) {
    if (const PropOptionGrade* grade = FindGrade(itemGrade)) {
        minGrade = grade->minOptionGrade;
        maxGrade = grade->maxOptionGrade;
    }
}

// A grade without a row answers false for every value.
bool CPropItemAttribute::IsMaxOptionGradeItem(int itemGrade, int value) {
    const PropOptionGrade* grade = FindGrade(itemGrade);
    return grade && grade->maxOptionGrade == value;
}

PropOptionChange* CPropItemAttribute::GetPropOptionChange(int itemKind2, int attrId) {
    for (PropOptionChange& row : m_vecChange)
        if (row.itemKind2 == itemKind2 && row.attrId == attrId) return &row;
    return nullptr;
}

// Both ends are inclusive: with ranges 1-10 and 11-20, level 10 gets the first. Where ranges
// overlap, the earlier row wins.
PropOptionChangeLevel* CPropItemAttribute::GetPropOptionChangeLevel(int level) {
    for (PropOptionChangeLevel& row : m_vecChangeLevel)
        if (row.minLevel <= level && level <= row.maxLevel) return &row;
    return nullptr;
}

std::vector<int>& CPropItemAttribute::GetPropOptionTable(int itemKind2) {
    // Indexing inserts an empty list for an unknown kind, so there is always something to refer
    // to, but a lookup can grow the map.
    return m_mapOptionTable[itemKind2];
}

bool CPropItemAttribute::IsUseBattleItemAttr(int attr) const {
    // 0 is refused before the scan, since a row holding 0 in this column would otherwise match.
    if (attr == 0) return false;
    for (const BattlePower& row : m_vecBattlePower)
        if (row.itemAttr == attr) return true;
    return false;
}

// Same scan as IsUseBattleItemAttr over the other column; an id can pass one test and fail the
// other.
bool CPropItemAttribute::IsUseBattleUserAttr(int attr) const {
    if (attr == 0) return false;
    for (const BattlePower& row : m_vecBattlePower)
        if (row.userAttr == attr) return true;
    return false;
}
