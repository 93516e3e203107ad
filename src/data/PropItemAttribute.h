#pragma once
#include <map>
#include <vector>

#include "data/PropBase.h"

class CItem;

// How an attribute ("option") gets its value.
struct PropItemAttribute {
    int attrId = 0;
    int valueType = 0;    // how the value is printed (CScript::GetOptionNumberString)
    int levelBased = 0;   // 1: the value row depends on the item level
    int integerValue = 0; // 1: the value is an integer
    int valueBase = 0;    // key of the first option value row
};

// A value curve: baseValue + g * stepValue / divisor at grade value g (a divisor of 0 counts as 1).
struct PropOptionValue {
    int valueId = 0;
    double baseValue = 0;
    double stepValue = 0;
    int divisor = 0;

    double GetValue(int gradeValue) const;
};

// How many options, and of which grades, items of an item grade have.
struct PropOptionGrade {
    int gradeRowId = 0;
    int itemGrade = 0;
    int optionCount = 0;
    int minOptionGrade = 0;
    int maxOptionGrade = 0;
};

// An attribute that may be changed on items of a sub-kind.
struct PropOptionChange {
    int changeId = 0;
    int itemKind2 = 0;
    int attrId = 0;
    int changeValue = 0;
};

// The option-change cost of an item level range (both ends inclusive).
struct PropOptionChangeLevel {
    int minLevel = 0;
    int maxLevel = 0;
    int levelValue = 0;
    int changeCost = 0;
};

// An attribute of a character (userAttr) and of an item (itemAttr) that count for battle power.
struct BattlePower {
    int battleId = 0;
    int userAttr = 0;
    int itemAttr = 0;
};

// configure/propitemattribute.dat, seven sections, each a u32 count and its rows (u16 read as int):
//   attributes:    u16 attrId, u16 valueType, u16 levelBased, u16 integerValue, u16 valueBase
//   value curves:  u16 valueId, f32 base, f32 step, u16 divisor        (a later id replaces an earlier)
//   option grades: u16 gradeRowId, u16 itemGrade, u16 optionCount, u8 minOptionGrade, u8 maxOptionGrade
//   changes:       u16 changeId, u16 itemKind2, u16 attrId, u16 changeValue
//   change levels: u16 minLevel, u16 maxLevel, u16 levelValue, u32 changeCost
//   merge options: u16 not used, u16 item sub-kind, u16 attribute id   (appended to the sub-kind's list)
//   battle power:  u16 battleId, u16 userAttr, u16 itemAttr
class CPropItemAttribute : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropItemAttribute)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override;

    // The first attribute record of the id, null when none.
    PropItemAttribute* GetItemAttrIndex(int attrId);
    PropOptionValue* GetOptionValue(int valueId);

    // The value of the attribute's row at the grade value (the row of the item level for a level-based
    // attribute), truncated for an integer attribute; 0 without a record or row. `isInteger` is set
    // whenever a row was found. `itemKind` is not used.
    double GetItemAttrMaxValue(int itemKind, int level, int attrId, bool& isInteger, int gradeValue);
    // The row's value at the largest option grade of the item's grade (grade value 0 when the grade has
    // no row or there is no item); 0 without the row.
    double GetOptionMaxData(int valueId, CItem* item, int attrId);
    // The largest value the attribute can have on the item; 0 without the attribute.
    double GetOptionValueIndex(CItem* item, int attrId, bool& isInteger);
    // How many of the item's options have their largest value (as printed); 0 for no item, -1 for an
    // item without any attribute.
    int GetCountItemAttrMaxGrade(CItem* item);

    std::vector<PropOptionGrade>* GetVecOptionGradeItem(CItem* item);
    int GetFixedOptionGrade(CItem* item);
    int GetOptionNum(CItem* item);
    // Writes the two grades of the item grade's first row; leaves them when there is none.
    void GetOptionGradeItem(int itemGrade, int& minGrade, int& maxGrade);
    bool IsMaxOptionGradeItem(int itemGrade, int value);

    std::vector<PropOptionChange>& GetVecChange() { return m_vecChange; }
    PropOptionChange* GetPropOptionChange(int itemKind2, int attrId);
    PropOptionChangeLevel* GetPropOptionChangeLevel(int level);
    // The merge options of a sub-kind; a sub-kind not in the file gets an empty list.
    std::vector<int>& GetPropOptionTable(int itemKind2);

    std::vector<BattlePower>& GetBattlePower() { return m_vecBattlePower; }
    const std::vector<BattlePower>& GetBattlePower() const { return m_vecBattlePower; }
    bool IsUseBattleItemAttr(int attr) const;
    bool IsUseBattleUserAttr(int attr) const;

private:
    CPropItemAttribute() = default;
    const PropOptionGrade* FindGrade(int itemGrade) const;

    std::vector<PropItemAttribute> m_vecAttribute;
    std::vector<PropOptionGrade> m_vecGrade;
    std::vector<PropOptionChange> m_vecChange;
    std::vector<PropOptionChangeLevel> m_vecChangeLevel;
    std::map<int, std::vector<int>> m_mapOptionTable;
    std::map<int, PropOptionValue> m_mapOptionValue;
    std::vector<BattlePower> m_vecBattlePower;
};
DECLARE_PROP_GLOBAL(CPropItemAttribute)
