/*
 * Image names that CScript builds from class, race, gender, level or item kind are compared as
 * plain strings. The fixture only sets a resource root and writes no images, so the tests cover
 * the naming rules and not whether a picture exists. Some functions return a full path under the
 * root, others a path relative to it or a bare file name, and the expected values keep these forms
 * apart.
 */
#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "data/Script.h"

namespace {

class ScriptImage : public ::testing::Test {
protected:
    void SetUp() override { SetResourcePath("/res"); }
    // Gives the full path of an interface image; expectations written without it are for functions
    // that leave out the root.
    static std::string Gui(const std::string& name) { return "/res/interface/" + name; }
};

TEST_F(ScriptImage, ClassPictures) {
    struct Case {
        std::string got, expect;
    };
    // An unmatched class is handled differently from function to function: an empty string, a bare
    // folder such as "tier/", the npc icon, or the assault picture for 99. In
    // GetPartsNudeFileNamePng a class without a word leaves two underscores in a row.
    // GetCharFileName pads its number to two digits, and with no matching race, class or gender
    // just "07.png" remains.
    const Case cases[] = {
        {CScript::GetClassTierSpriteName(6), Gui("tier/ui_tier_bloody_walker_icon.png")},
        {CScript::GetClassTierSpriteName(4), ""},
        {CScript::GetTierClassFileName(7), "tier/ui_tier_dark_eye_icon.png"},
        {CScript::GetTierClassFileName(4), "tier/"},
        {CScript::GetClassSpriteName(5, 0), Gui("battle/ui_battle_npc_icon.png")},
        {CScript::GetClassSpriteName(5, 1), Gui("battle/ui_battle_npc_icon.png")},
        {CScript::GetClassSpriteName(3, 1), Gui("battle/ui_battle_titan_icon.png")},
        {CScript::GetClassWithCirclePortrait(7, 0), Gui("char_select/vampire_darkeye_image.png")},
        {CScript::GetClassWithCirclePortrait(0, 0), ""},
        {CScript::GetClassWithCirclePortraitBig(2, 1), Gui("circle_char11.png")},
        {CScript::GetClassWithCirclePortraitBig(6, 0), Gui("circle_char05.png")},
        {CScript::GetClassWithCirclePortraitBig(3, 0), ""},
        {CScript::GetClassWithCirclePortraitBig(8, 1), ""},
        {CScript::GetClassEngName(6), "bloodwalker"},
        {CScript::GetClassPngName(99), "class_assault.png"},
        {CScript::GetTransformCardClassFileName(8), "buddy/vampire_demonica_image.png"},
        {CScript::GetTransformCardClassFileName(0), "buddy/"},
        {CScript::GetPartsNudeFileNamePng(0, "01", 1), "interface/char_parts_image/pm_armwar_nude_01.png"},
        {CScript::GetPartsNudeFileNamePng(1, "03", 3), "interface/char_parts_image/pf__nude_03.png"},
        {CScript::GetCharFileName(1, 1, 0, 3), "s_assault_male_03.png"},
        {CScript::GetCharFileName(2, 7, 1, 12), "v_dark_eye_female_12.png"},
        {CScript::GetCharFileName(3, 3, 2, 7), "07.png"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].got, cases[i].expect);
    }
}

TEST_F(ScriptImage, EnhancementSkinsSetPartsAndRanks) {
    struct Case {
        int level;
        const char* expect;
    };
    // The levels sit on the edges of the bands: 5 and the negative -3 still have no effect, 6 is
    // the first yellow one, and purple at 19 turns red at 20.
    for (const Case& c : {Case{-3, "enhance_fx_none"}, Case{5, "enhance_fx_none"}, Case{6, "enhance_fx_yellow"},
                          Case{10, "enhance_fx_blue"}, Case{19, "enhance_fx_purple"}, Case{20, "enhance_fx_red"}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CScript::GetCharEquipEnhanceSkinName(c.level), c.expect);
    }
    EXPECT_EQ(CScript::GetSetItemIconString(3), Gui("itemtootip/item_tooltip_set_weapon_"));
    // Kinds 27 and 12 share one icon, so they are compared with each other instead of with a
    // written path. These set icon names stop at an underscore and carry no extension.
    EXPECT_EQ(CScript::GetSetItemIconString(27), CScript::GetSetItemIconString(12));
    EXPECT_EQ(CScript::GetSetItemIconString(638), Gui("itemtootip/item_tooltip_set_acc2_"));
    EXPECT_EQ(CScript::GetSetItemIconString(26), "");
    EXPECT_EQ(CScript::GetRankFileName(2), Gui("battle_field/rank_icon_02.png"));
    EXPECT_EQ(CScript::GetRankFileName(4), "");
    EXPECT_EQ(CScript::GetRankFileName(0), "");
}

} // namespace
