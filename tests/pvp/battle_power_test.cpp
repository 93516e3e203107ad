// An item's battle power: the base part by kind, second kind, base abilities and enhance level.
#include <gtest/gtest.h>

#include "pvp/BattleMatchMgr.h"

// Enhancement changes the second base before the weight per point is applied: with a base of 200
// at level 10, (200 * 1.7 + 10) * 20 = 7000. The weapon's first base of 100 adds nothing.
TEST(BattlePower, TheBasePartFollowsTheKindAndTheEnhanceLevel) {
    const struct {
        const char* what;
        int kind, secondKind;
        float base1, base2;
        // The rate stops growing at level 30 but the added level does not, so 31 gives (470 + 31)
        // * 20 = 10020 and 99 gives 11380.
        int level;
        float power;
    } cases[] = {
        {"a weapon counts its second base, 20 a point", 8, 0, 100, 200, 0, 4000},
        {"level 10 multiplies by 1.7 and adds the level", 8, 0, 100, 200, 10, 7000},
        {"a negative level takes the rate 1.0 and still adds itself", 8, 0, 100, 200, -3, (200 - 3) * 20},
        {"level 1", 8, 0, 0, 100, 1, (105 + 1) * 20},
        {"level 31 is level 30's rate", 8, 0, 0, 100, 31, (470 + 31) * 20},
        {"and so is 99", 8, 0, 0, 100, 99, (470 + 99) * 20},
        {"armour of second kind 638", 9, 638, 10, 20, 0, 10 * 16 + 20 * 20},
        {"other armour", 9, 1, 10, 20, 0, 10 * 16 + 20 * 1},
        {"an accessory of second kind 29", 39, 29, 10, 20, 0, 10 + 20},
        {"of second kind 25", 39, 25, 10, 20, 0, 10 + 20 * 20},
        {"of second kind 27", 39, 27, 10, 20, 0, 10 + 20 * 16},
        {"any other accessory is worth 10", 39, 3, 500, 900, 12, 10},
        {"an assistant item", 68, 0, 10, 20, 0, 10 * 14 + 20},
        {"a seal has no base part", 54, 0, 100, 200, 5, 0},
        {"nor has a potion", 15, 0, 100, 200, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The float comparison allows for rounding, since a rate such as 1.7 has no exact binary
        // form.
        EXPECT_FLOAT_EQ(CBattleMatchMgr::BattlePower_CalcItemBase(c.kind, c.secondKind, c.base1, c.base2, c.level),
                        c.power);
    }
}

TEST(BattlePower, AnOptionCountsByItsGroup) {
    const struct {
        int kind;
        // Fractions must survive until the weight is applied: 1.5 of kind 74 gives 30, where a
        // value cut to 1 would give 20.
        double value;
        float power;
    } cases[] = {
        {0, 100, 0}, {26, 3, 60}, {74, 1.5, 30}, {58, 2, 32}, {25, 1, 16}, {57, 1, 14},
        {9, 7, 7},   {17, 2, 16}, {18, 1, 20},   {31, 3, 7},  {43, 5, 0},  {47, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_FLOAT_EQ(CBattleMatchMgr::BattlePower_CalcItemOption(c.kind, c.value), c.power);
    }
}
