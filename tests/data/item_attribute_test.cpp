/*
 * Checks how the item attribute table computes attribute maxima, option grades and option changes.
 * Each test loads small hand-made rows and compares the answers with sums that can be done by
 * hand. Questions about a CItem also need the item table, because the item's grade and level come
 * from its record there, so those tests call LoadItems before they set an item's index. Duplicate
 * rows are planted on purpose, since the lists differ in whether the first or the last one counts.
 */
#include <gtest/gtest.h>

#include "data/PropItemAttribute.h"
#include "item/Item.h"
#include "item_tables_fixture.h"
#include "support/ItemTableWriter.h"

namespace {

class ItemAttributeTable : public ItemTablesTest {
protected:
    CPropItemAttribute* Load(const umbtest::ItemAttributeFile& file) {
        return LoadTable<CPropItemAttribute>("configure/propitemattribute.dat", umbtest::BuildItemAttributeFile(file));
    }
};

TEST_F(ItemAttributeTable, MaxValueByLevelGradeAndIntegerRule) {
    umbtest::ItemAttributeFile file;
    // attr, value type, level based, integer, value base
    file.attributes = {{1, 1, 1, 0, 100}, {2, 1, 0, 0, 100}, {3, 1, 0, 1, 100}, {4, 1, 0, 0, 300}, {1, 1, 0, 0, 999}};
    // Each row holds an index, a base, a step per grade and a divisor, and the maximum is base +
    // grade * step / divisor. Attribute 2 at grade 1 gives 10 + 1 * 3 / 2 = 11.5; attribute 4 at
    // grade 2 gives 7 + 2 * 4 / 1 = 15.
    file.values = {{100, 10, 3, 2}, {104, 50, 1, 1}, {300, 7, 4, 0}};
    CPropItemAttribute* table = Load(file);

    struct Case {
        int level, attr, grade;
        double expect;
        bool expectInteger;
    };
    const Case cases[] = {
        {5, 1, 0, 50, false},   // level based: row 100 + 5 - 1
        {5, 2, 1, 11.5, false}, // not level based: row 100 at any level
        {5, 3, 1, 11, true},    // integer attribute: truncated
        {1, 4, 2, 15, false},   // a divisor of 0 counts as 1
        {2, 1, 0, 0, false},    // row 101 is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attr " << c.attr << " level " << c.level);
        bool isInteger = false;
        EXPECT_DOUBLE_EQ(table->GetItemAttrMaxValue(0, c.level, c.attr, isInteger, c.grade), c.expect);
        EXPECT_EQ(isInteger, c.expectInteger);
    }
    // Starts as true because a lookup that wrote the flag for an unknown attribute would most
    // likely clear it.
    bool untouched = true;
    EXPECT_EQ(table->GetItemAttrMaxValue(0, 1, 77, untouched, 0), 0);
    EXPECT_TRUE(untouched);                                // no attribute: left alone
    EXPECT_EQ(table->GetItemAttrIndex(1)->valueBase, 100); // the first record of an id
}

TEST_F(ItemAttributeTable, OptionValuesFollowTheItemGrade) {
    LoadItems({{1, 8, 0, 3, 4}, {2, 8, 0, 9, 4}}); // index, kind, kind2, grade, level
    umbtest::ItemAttributeFile file;
    file.attributes = {{44, 1, 1, 1, 100}, {45, 1, 0, 0, 200}};
    file.values = {{103, 10, 3, 2}, {200, 1.5, 0.5, 1}, {200, 2, 1, 1}}; // the later 200 replaces
    // Both rows are for item grade 3, and the first one counts: 4 options, grades 2 to 5. Value
    // rows work the other way round, so index 200 reads base 2, step 1, divisor 1.
    file.grades = {{1, 3, 4, 2, 5}, {2, 3, 9, 9, 9}};
    CPropItemAttribute* table = Load(file);
    CItem graded, ungraded;
    graded.SetIndex(1);
    ungraded.SetIndex(2);

    EXPECT_DOUBLE_EQ(table->GetOptionMaxData(200, &graded, 45), 7);   // 2 + 5 * 1
    EXPECT_DOUBLE_EQ(table->GetOptionMaxData(200, &ungraded, 45), 2); // no grade row: the base value
    EXPECT_DOUBLE_EQ(table->GetOptionMaxData(200, nullptr, 45), 2);
    EXPECT_DOUBLE_EQ(table->GetOptionMaxData(201, &graded, 45), 0);
    bool isInteger = false;
    // Attribute 44 is level based and the item has level 4, which selects row 100 + 4 - 1 = 103.
    // The uncut value is 17.5.
    EXPECT_DOUBLE_EQ(table->GetOptionValueIndex(&graded, 44, isInteger), 17); // row 103: 10 + 5*3/2, cut
    EXPECT_TRUE(isInteger);

    EXPECT_EQ(table->GetFixedOptionGrade(&graded), 2);
    EXPECT_EQ(table->GetOptionNum(&graded), 4);
    EXPECT_EQ(table->GetOptionNum(&ungraded), 0);
    EXPECT_EQ(table->GetOptionNum(nullptr), 0);
    int minGrade = -1, maxGrade = -1;
    // No row has item grade 9, so both outputs keep what the caller put in them. Callers have to
    // set them beforehand.
    table->GetOptionGradeItem(9, minGrade, maxGrade);
    EXPECT_EQ(minGrade, -1);
    table->GetOptionGradeItem(3, minGrade, maxGrade);
    EXPECT_EQ(minGrade, 2);
    EXPECT_EQ(maxGrade, 5);
    EXPECT_TRUE(table->IsMaxOptionGradeItem(3, 5));
    EXPECT_FALSE(table->IsMaxOptionGradeItem(3, 9)); // only the first row of the grade counts
    EXPECT_EQ(table->GetVecOptionGradeItem(nullptr), nullptr);
}

TEST_F(ItemAttributeTable, CountOfOptionsAtTheirMaximum) {
    LoadItems({{1, 8, 0, 3, 1}, {2, 8}, {3, 8, 0, 3, 1, -1, 0, 0, {44, 1, 3.0, 0}}});
    umbtest::ItemAttributeFile file;
    file.attributes = {{44, 1, 0, 1, 100}, {45, 1, 0, 0, 200}};
    file.values = {{100, 10, 1, 1}, {200, 0.5, 0.25, 1}};
    // Item grade 3 allows option grades up to 2, and that upper grade is the one used for the
    // maxima below.
    file.grades = {{1, 3, 2, 0, 2}};
    CPropItemAttribute* table = Load(file);

    CItem item;
    item.SetIndex(1);
    item.m_aAttrModifEx[0] = {44, 1, 12.0, 0}; // the maximum, 10 + 2
    item.m_aAttrModifEx[1] = {45, 1, 0.9, 0};  // below 1.0
    item.m_aAttrModifEx[2] = {45, 1, 1.0, 0};  // 0.5 + 2 * 0.25
    EXPECT_EQ(table->GetCountItemAttrMaxGrade(&item), 2);

    CItem bare;
    bare.SetIndex(2);
    // Item 2 has no row for its grade and gives -1, while a null item gives 0, so the two cases
    // can be told apart.
    EXPECT_EQ(table->GetCountItemAttrMaxGrade(&bare), -1);
    EXPECT_EQ(table->GetCountItemAttrMaxGrade(nullptr), 0);

    // Base attributes count too, but the walk never leaves the ten option entries.
    CItem full;
    full.SetIndex(3);
    for (ItemAttrModif& modif : full.m_aAttrModifEx) modif = {44, 1, 12.0, 0};
    EXPECT_EQ(table->GetCountItemAttrMaxGrade(&full), 10);
}

TEST_F(ItemAttributeTable, ChangesLevelsMergeListsAndBattlePower) {
    umbtest::ItemAttributeFile file;
    file.changes = {{1, 10, 44, 0}, {2, 10, 45, 0}, {3, 11, 44, 0}};
    // The level ranges include both ends and overlap from 40 to 50, which makes 45 match both
    // rows.
    file.changeLevels = {{1, 50, 0, 100}, {40, 99, 0, 200}};
    // The rows of group 10 are not next to each other. They are gathered in file order, giving 44
    // and then 45.
    file.mergeOptions = {{10, 44}, {11, 46}, {10, 45}};
    // The second number is a user attribute, the third an item attribute. 0 means that the row
    // names none, so asking for 0 must not match.
    file.battlePower = {{1, 3, 0}, {2, 0, 44}};
    CPropItemAttribute* table = Load(file);

    ASSERT_NE(table->GetPropOptionChange(10, 45), nullptr);
    EXPECT_EQ(table->GetPropOptionChange(10, 45)->changeId, 2);
    EXPECT_EQ(table->GetPropOptionChange(12, 44), nullptr);
    EXPECT_EQ(table->GetPropOptionChangeLevel(45)->changeCost, 100); // overlapping: the first
    EXPECT_EQ(table->GetPropOptionChangeLevel(99)->changeCost, 200);
    EXPECT_EQ(table->GetPropOptionChangeLevel(100), nullptr);
    EXPECT_EQ(table->GetPropOptionTable(10), (std::vector<int>{44, 45}));
    EXPECT_TRUE(table->GetPropOptionTable(12).empty());
    EXPECT_TRUE(table->IsUseBattleItemAttr(44));
    EXPECT_FALSE(table->IsUseBattleItemAttr(0)); // even though a row has item attribute 0
    EXPECT_TRUE(table->IsUseBattleUserAttr(3));
    EXPECT_FALSE(table->IsUseBattleUserAttr(0));
    EXPECT_EQ(table->GetBattlePower().size(), 2u);
}

} // namespace
