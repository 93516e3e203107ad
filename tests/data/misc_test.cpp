/*
 * Builds small misc table files in memory, loads them as CPropMisc and checks what its lookups
 * return at and past their bounds. Each test fills an umbtest::MiscFile, which the fixture turns
 * into bytes and loads, and then queries the table that comes back. CScript is asked without being
 * handed a table, so its answers depend on the load done just before. Tests that need item kinds
 * call LoadItems first.
 */
#include <gtest/gtest.h>

#include "data/PropMisc.h"
#include "data/Script.h"
#include "item/Item.h"
#include "item_tables_fixture.h"
#include "platform/core/log.h"
#include "support/ItemTableWriter.h"

namespace {

// The material goes into slot 1 of materialItem, where the IsEnhanceMaterial checks below find it
// again. The default rate of 1.0 means no increase, so a row that only needs a level and a kind
// can leave it out.
ENHANCE Row(int level, int kind, float rate = 1.0f, int material = 0) {
    ENHANCE row;
    row.enhanceLevel = level;
    row.enhanceKind = kind;
    row.increaseRate = rate;
    row.materialItem[1] = material;
    return row;
}

EnhanceSeal Seal(int item, int level, int material = 0) {
    EnhanceSeal seal;
    seal.sealItem = item;
    seal.sealLevel = level;
    seal.sealMaterialItem = material;
    return seal;
}

class MiscTable : public ItemTablesTest {
protected:
    CPropMisc* Load(const umbtest::MiscFile& file) {
        return LoadTable<CPropMisc>("configure/propmisc.dat", umbtest::BuildMiscFile(file));
    }
};

TEST_F(MiscTable, EnhancementRowsAreFoundByPositionWithinTheirKind) {
    umbtest::MiscFile file;
    // Kind 8 has rows at positions 0..15, interleaved with rows of other kinds.
    for (int level = 0; level < 16; ++level) {
        file.enhance.push_back(Row(level, 8, 1.0f + 0.1f * level, 20000 + level));
        // Levels 40 to 42 differ from the positions 0 to 2 these rows take within kind 9. A lookup
        // that compared enhanceLevel instead of counting rows would fail here: asking for level 1
        // must give the row holding 41.
        if (level < 3) file.enhance.push_back(Row(level + 40, 9));
    }
    file.enhance.push_back(Row(99, 54)); // a kind without a list: kept, never found, still the maximum
    CPropMisc* misc = Load(file);

    struct Case {
        int level, kind;
        int expectLevel; // -1: null
    };
    // The level asked for is a position among the rows of that kind, and position 0 is never
    // handed out. Kind 8 has 16 rows, so 1 to 15 are found while 0, 16 and -1 give null.
    const Case cases[] = {
        {0, 8, -1}, {1, 8, 1},  {15, 8, 15}, {16, 8, -1}, {-1, 8, -1},
        {1, 9, 41}, {2, 9, 42}, {3, 9, -1},  {3, 54, -1}, {1, 39, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
        const ENHANCE* row = misc->GetEnhance(c.level, c.kind);
        if (c.expectLevel < 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->enhanceLevel, c.expectLevel);
        }
    }
    EXPECT_FLOAT_EQ(misc->GetIncreaseRate(5, 8), 1.5f);
    EXPECT_FLOAT_EQ(misc->GetIncreaseRate(0, 8), 1.0f);  // level 0 has no row
    EXPECT_FLOAT_EQ(misc->GetIncreaseRate(16, 8), 1.0f); // past the rows
    EXPECT_TRUE(misc->IsEnhanceMaterial(8, 20003, 3));
    EXPECT_FALSE(misc->IsEnhanceMaterial(8, 20003, 4));
    // The row at position 0 does carry material 20000, but level 0 finds no row, so nothing
    // matches.
    EXPECT_FALSE(misc->IsEnhanceMaterial(8, 20000, 0));
    EXPECT_EQ(misc->GetMaxEnhanceLevel(), 99);
}

TEST_F(MiscTable, SealRowsGroupByItemAndTheMaximumSpansTheFile) {
    LoadItems({{500, 54}, {501, 8}});
    umbtest::MiscFile file;
    // The row of item 600 stands between those of 500, so positions must be counted per item:
    // position 1 of item 500 is the third row of the file.
    file.seals = {Seal(500, 0, 7), Seal(600, 9), Seal(500, 1, 8), Seal(500, 2, 9)};
    CPropMisc* misc = Load(file);

    // Unlike GetEnhance, a seal lookup does hand out position 0.
    ASSERT_NE(misc->GetEnhanceSeal(500, 0), nullptr);
    EXPECT_EQ(misc->GetEnhanceSeal(500, 0)->sealLevel, 0);
    EXPECT_EQ(misc->GetEnhanceSeal(500, 2)->sealMaterialItem, 9);
    EXPECT_EQ(misc->GetEnhanceSeal(500, 3), nullptr);
    EXPECT_EQ(misc->GetEnhanceSeal(500, -1), nullptr);
    EXPECT_EQ(misc->GetEnhanceSeal(700, 0), nullptr);
    EXPECT_TRUE(misc->IsSealEnhanceMaterial(500, 8)); // the row at position 1
    EXPECT_FALSE(misc->IsSealEnhanceMaterial(500, 7));
    // The only row of item 600 has material 0, and asking for 0 must still not match, since there
    // is no row at position 1.
    EXPECT_FALSE(misc->IsSealEnhanceMaterial(600, 0)); // one row only

    CItem seal, weapon;
    seal.SetIndex(500);
    weapon.SetIndex(501);
    // The 9 comes from the row of item 600; the highest level among the rows of item 500 itself is
    // 2.
    EXPECT_EQ(misc->GetMaxLevel(&seal), 9); // the largest seal level of any seal
    EXPECT_EQ(misc->GetMaxLevel(&weapon), 0);
    EXPECT_EQ(misc->GetMaxLevel(nullptr), 0);
}

TEST_F(MiscTable, ClassRowsSocketPricesRatesAndDefaultItems) {
    // Items 77 and 78 share kind 38 and differ in the third value, which decides the socket price
    // list used below.
    LoadItems({{10000, 8}, {10144, 8}, {12144, 9}, {77, 38, 38}, {78, 38, 5}});
    umbtest::MiscFile file;
    for (int g = 0; g < 7; ++g) {
        file.socketGold[g] = 100u + g;
        file.socketGoldSub38[g] = 900u + g;
    }
    for (int cls = 0; cls < 11; ++cls) { // two rows more than the slots: read and dropped
        PROPCLASS row;
        row.race = cls;
        row.modelIds[1] = 50 + cls;
        row.skills = {cls, cls + 1000};
        file.classes.push_back(row);
    }
    file.virtualGold = 11, file.virtualItem = 22, file.virtualExp = 33;
    CPropMisc* misc = Load(file);

    ASSERT_NE(misc->GetClass(8), nullptr);
    EXPECT_EQ(misc->GetClass(8)->race, 8);
    EXPECT_EQ(misc->GetClass(8)->modelIds[1], 58);
    // The skill list differs per row in both values, so a list left over from a neighbouring row
    // would show.
    EXPECT_EQ(misc->GetClass(8)->skills, (std::vector<int>{8, 1008}));
    EXPECT_EQ(misc->GetClass(9), nullptr);
    EXPECT_EQ(misc->GetClass(-1), nullptr);
    EXPECT_EQ(CScript::GetRace(2), 2);
    // The rates come after the dropped class rows: the reader stayed in step.
    EXPECT_EQ(misc->GetVirtualGoldRate(), 11);
    EXPECT_EQ(misc->GetVirtualItemRate(), 22);
    EXPECT_EQ(misc->GetVirtualExpRate(), 33);

    PropItem* gem = CPropItem::GetInstance()->GetPropItem(77);
    PropItem* other = CPropItem::GetInstance()->GetPropItem(78);
    // Grades run from 1 to 7 and index the seven prices from 0: grade 1 of item 78 gives 100 + 0,
    // grade 7 of item 77 gives 900 + 6. Grades 0 and 8 cost 0.
    EXPECT_EQ(misc->GetSocketGradeGold(1, other), 100);
    EXPECT_EQ(misc->GetSocketGradeGold(7, gem), 906);
    EXPECT_EQ(misc->GetSocketGradeGold(0, other), 0);
    EXPECT_EQ(misc->GetSocketGradeGold(8, gem), 0);

    EXPECT_EQ(misc->GetDefaultWeaponItem(2)->GetIndex(), 10144);
    EXPECT_NE(misc->GetDefaultWeaponItem(2)->GetProp(), nullptr);
    EXPECT_EQ(misc->GetDefaultArmorItem(1)->GetIndex(), 12144);
    // 12895, like 10720 below, is not among the items loaded above; the default item keeps its
    // index all the same.
    EXPECT_EQ(misc->GetDefaultArmorItem(7)->GetIndex(), 12895);
    EXPECT_EQ(misc->GetDefaultWeaponItem(8)->GetIndex(), 10720);
    // Slot 4 has an item object with index 0, not a null pointer; null is what slot 9, past the
    // end, gives.
    EXPECT_EQ(misc->GetDefaultWeaponItem(4)->GetIndex(), 0);
    EXPECT_EQ(misc->GetDefaultArmorItem(4)->GetIndex(), 0);
    EXPECT_EQ(misc->GetDefaultWeaponItem(9), nullptr);
    // Type 2 must lead to the very same object as GetDefaultArmorItem, as the pointers are
    // compared.
    EXPECT_EQ(misc->GetDefaultItem(1, 2), misc->GetDefaultArmorItem(1));
    EXPECT_EQ(misc->GetDefaultItem(1, 3), nullptr);
    EXPECT_EQ(misc->GetTutorialItem(1, 2), 0);
}

TEST_F(MiscTable, AFileCutShortIsRefusedWhole) {
    umbtest::MiscFile file;
    file.enhance = {Row(0, 8), Row(1, 8)};
    std::string bytes = umbtest::BuildMiscFile(file);
    CPropMisc* misc = LoadTable<CPropMisc>("configure/propmisc.dat", bytes);
    // Proves that the whole bytes load and the row is found, so the null after the cut can only
    // come from the cut.
    ASSERT_NE(misc->GetEnhance(1, 8), nullptr);
    bytes.resize(bytes.size() - 3); // inside the virtual dungeon rates
    misc = LoadTable<CPropMisc>("configure/propmisc.dat", bytes, false);
    EXPECT_EQ(misc->GetEnhance(1, 8), nullptr) << "not even the rows before the cut";
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "propmisc.dat: the file ends"));
}

// The result is base * (rate - 1) + level, so the level is added even when no row is found. For
// base -100 at level 2 that is -100 * 0.25 + 2 = -23.
TEST_F(MiscTable, EnhanceCalcScalesTheBaseByTheRateAboveLevelZero) {
    umbtest::MiscFile file;
    file.enhance = {Row(0, 8, 1.0f), Row(1, 8, 1.1f), Row(2, 8, 1.25f)};
    Load(file);
    struct Case {
        int base, level, kind, expect;
    };
    const Case cases[] = {
        {100, 1, 8, 11},   // 100 * 0.1 + 1
        {100, 2, 8, 27},   // 100 * 0.25 + 2
        {100, 3, 8, 3},    // no row: rate 1.0, only the level
        {100, 2, 9, 2},    // another kind has no rows
        {-100, 2, 8, -23}, // truncated toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " at " << c.level);
        EXPECT_EQ(CScript::GetEnhanceCalc(c.base, c.level, c.kind), c.expect);
    }
}

} // namespace
