/*
 * Checks the strings an item builds about itself: the name shown to the player, the name with its
 * bound mark and level, and the file names of its effects and sprites. Each test makes items by
 * index from the fixture's sample table, sets a level or a name of its own where that matters, and
 * compares whole strings, so a changed separator, prefix or suffix is caught.
 */
#include "item_fixture.h"

using namespace itemfix;

// The rows follow the order in which the name is decided: a missing prop first, then kind 37 with
// its level, then the item's own name, then the prop's.
TEST_F(ItemTest, NamesOfAnItem) {
    struct Case {
        const char* what;
        int index;
        int level;
        const char* ownName;
        std::string name;
    };
    const Case cases[] = {
        {"no prop", 9999, 0, "", "not found prop"},
        {"kind 37 of level 3", kScroll, 3, "", "Lv 3 Scroll"},
        {"kind 37 of level 0 ignores its own name", kScroll, 0, "Mine", "Scroll"},
        {"own name over the prop's", kCard, 0, "Ace", "Ace"},
        {"the prop's name", kPotion, 0, "", "Potion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItem item(c.index);
        item.SetSpecialLevel(c.level);
        item.SetOwnName(c.ownName);
        EXPECT_EQ(item.GetName(true), c.name);
    }
}

TEST_F(ItemTest, NameWithBelongingAddsTheBoundMarkAndTheLevel) {
    CItem potion(kPotion);
    EXPECT_EQ(potion.GetNameWithBelonging(), "Potion");
    // A level shows from above 0: neither 0 nor -1 puts a number before the name.
    potion.SetSpecialLevel(-1);
    EXPECT_EQ(potion.GetNameWithBelonging(), "Potion");
    CItem charm(kBoundCharm);
    charm.SetSpecialLevel(7);
    EXPECT_EQ(charm.GetNameWithBelonging(), "[귀속] +7 Charm");
}

TEST_F(ItemTest, WeaponEffectFileNames) {
    CItem sword(kSword); // second kind 5, aura 2, track 3
    // False gives the pm prefix and true pf. Aura 2 becomes "aura02" and track 3 "track03"; the
    // attack names come back before any level is set, unlike the dead-stay name below.
    EXPECT_EQ(sword.GetWeaponName(), "wpntitan");
    EXPECT_EQ(sword.GetSfxAuraFileName(false, "attack"), "parts/pm_wpntitanaura02_attack_03.bin");
    EXPECT_EQ(sword.GetSfxTrackFileName(true, "attack"), "parts/pf_wpntitantrack03_attack_00.bin");
    sword.SetSpecialLevel(2);
    EXPECT_EQ(sword.GetSfxAuraDeadStayFileName(false), "") << "no aura below level 3";
    EXPECT_FALSE(sword.IsSfxAura());
    sword.SetSpecialLevel(3);
    EXPECT_TRUE(sword.IsSfxAura());
    EXPECT_EQ(sword.GetSfxAuraDeadStayFileName(true), "parts/pf_wpntitanaura02_deadsty_03.bin");

    CItem emblem(kEmblem); // second kind 75: no weapon word
    EXPECT_EQ(emblem.GetWeaponName(), "");
    EXPECT_EQ(emblem.GetSfxAuraFileName(false, "attack"), "");
    EXPECT_EQ(emblem.GetSfxTrackFileName(false, "attack"), "");
}

TEST_F(ItemTest, SpriteFileNamesFollowTheBodyAndTheMotion) {
    // With an empty label the two underscores around it meet, as in "pm_" + "" + "_stand".
    CItem sword(kSword); // no model catalogue: the label is empty
    EXPECT_EQ(sword.GetPartsFileName(false, "stand"), "parts/pm__stand.bin");
    EXPECT_EQ(sword.GetPartsFileName(true, "stand"), "parts/pf__stand.bin");
    EXPECT_EQ(sword.GetAvatarPartsFileName("walk"), "m__walk.bin");
    EXPECT_EQ(sword.GetPartsFileNamePng(true, "walk"), "interface/char_parts_image/pf__walk.png");
    EXPECT_EQ(sword.GetPartsFileNamePngEx(false), "interface/equipped_mover/pm__stop.bin");
    EXPECT_EQ(sword.GetAvatarPartsFileNamePng(0, nullptr), "interface/char_parts_image/.png");
}
