/*
 * Builds picture names and resource paths from class, gender, level, rank and equipment codes.
 * Most class pictures come from one table searched through FindClassImages, and each getter
 * chooses its own answer for a class without a row. Some results pass through GuiPath and carry
 * the gui directory, while others are bare or folder-relative names, so the two sorts are not
 * interchangeable. The spine names are read from CPropScriptText instead.
 */
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/PropText.h"
#include "data/Script.h"

namespace {

// Names of one class's pictures, as the image files are named (two spellings of the vampire class
// words live in different folders).
struct ClassImages {
    int cls;
    const char* tierIcon;   // under "tier/"
    const char* battleIcon; // under "battle/"
    const char* portrait;   // under "char_select/"
    const char* engName;
    const char* cardName; // under "buddy/"
};

// Rows are found by their cls value, not by index: the ids jump from 3 to 6. The switches further
// down that choose portraits, parts and character files list only 1, 2, 6 and 7, so adding a class
// means looking at those as well as at this table.
constexpr ClassImages kClassImages[] = {
    {1, "ui_tier_assault_icon.png", "ui_battle_assault_icon.png", "slayer_assault_image.png", "assault",
     "slayer_assault_image.png"},
    {2, "ui_tier_chaser_icon.png", "ui_battle_chaser_icon.png", "slayer_chaser_image.png", "chaser",
     "slayer_chaser_image.png"},
    {3, "ui_tier_titan_icon.png", "ui_battle_titan_icon.png", "slayer_titan_image.png", "titan",
     "slayer_titan_image.png"},
    {6, "ui_tier_bloody_walker_icon.png", "ui_battle_bloody_walker_icon.png", "vampire_bloodwalker_image.png",
     "bloodwalker", "vampire_bloodwalker_image.png"},
    {7, "ui_tier_dark_eye_icon.png", "ui_battle_dark_eye_icon.png", "vampire_darkeye_image.png", "darkeye",
     "vampire_darkeye_image.png"},
    {8, "ui_tier_demonica_icon.png", "ui_battle_demonica_icon.png", "vampire_demonica_image.png", "demonica",
     "vampire_demonica_image.png"},
};

// The pointer refers to the constant table, so it stays valid for the whole run and nobody frees
// it. Callers must handle null for a class without a row.
const ClassImages* FindClassImages(int cls) {
    for (const ClassImages& images : kClassImages)
        if (images.cls == cls) return &images;
    return nullptr;
}

std::string GuiPath(const std::string& name) {
    return MakePathWithDir(PrefixPath::gui, name);
}

} // namespace

std::string CScript::GetClassTierSpriteName(int cls) {
    const ClassImages* images = FindClassImages(cls);
    return images ? GuiPath(std::string("tier/") + images->tierIcon) : std::string();
}

// Names the same picture as GetClassTierSpriteName but without the gui directory. An unknown class
// gives "tier/" alone, so an emptiness test does not detect it.
std::string CScript::GetTierClassFileName(int cls) {
    const ClassImages* images = FindClassImages(cls);
    return std::string("tier/") + (images ? images->tierIcon : "");
}

// An unlisted class gets the npc icon, so this getter has a picture for any class number. The
// second argument is not read.
std::string CScript::GetClassSpriteName(int cls, int) {
    const ClassImages* images = FindClassImages(cls);
    return GuiPath(std::string("battle/") + (images ? images->battleIcon : "ui_battle_npc_icon.png"));
}

std::string CScript::GetClassWithCirclePortrait(int cls, int) {
    const ClassImages* images = FindClassImages(cls);
    return images ? GuiPath(std::string("char_select/") + images->portrait) : std::string();
}

// A nonzero flag selects the second picture of the pair: class 7 gives circle_char03.png for flag
// 0 and circle_char04.png for flag 1.
std::string CScript::GetClassWithCirclePortraitBig(int cls, int flag) {
    const char* name = nullptr;
    switch (cls) {
    case 1: name = flag ? "circle_char02.png" : "circle_char01.png"; break;
    case 2: name = flag ? "circle_char11.png" : "circle_char10.png"; break;
    case 6: name = flag ? "circle_char06.png" : "circle_char05.png"; break;
    case 7: name = flag ? "circle_char04.png" : "circle_char03.png"; break;
    default: return std::string();
    }
    return GuiPath(name);
}

std::string CScript::GetClassEngName(int cls) {
    const ClassImages* images = FindClassImages(cls);
    // The fallback keeps GetClassPngName complete for unknown classes: class 99 becomes
    // "class_assault.png".
    return images ? images->engName : "assault";
}

std::string CScript::GetClassPngName(int cls) {
    return "class_" + GetClassEngName(cls) + ".png";
}

std::string CScript::GetTransformCardClassFileName(int cls) {
    const ClassImages* images = FindClassImages(cls);
    return std::string("buddy/") + (images ? images->cardName : "");
}

std::string CScript::GetPartsClassName(int cls) {
    switch (cls) {
    case 1: return "armwar";
    case 2: return "armarc";
    case 6: return "armsha";
    case 7: return "armmag";
    default: return std::string();
    }
}

// Gender 0, part "head" and class 1 give "/char_parts_image/pm_armwar_nude_head.png" after the gui
// prefix. The literal brings its own leading slash because the prefix is joined directly here, not
// through GuiPath. Any gender other than 0 takes the "pf_" form.
std::string CScript::GetPartsNudeFileNamePng(int gender, const std::string& part, int cls) {
    return PrefixPath::gui + (gender == 0 ? "/char_parts_image/pm_" : "/char_parts_image/pf_") +
           GetPartsClassName(cls) + "_nude_" + part + ".png";
}

// Each recognised code adds one piece ending in an underscore, and an unrecognised one adds
// nothing. Race 1, class 2, gender 1 and number 3 give "s_chaser_female_03.png".
std::string CScript::GetCharFileName(int race, int cls, int gender, int number) {
    std::string name;
    if (race == 1)
        name += "s_";
    else if (race == 2)
        name += "v_";
    switch (cls) {
    case 1: name += "assault_"; break;
    case 2: name += "chaser_"; break;
    case 6: name += "bloody_walker_"; break;
    case 7: name += "dark_eye_"; break;
    default: break;
    }
    if (gender == 0)
        name += "male_";
    else if (gender == 1)
        name += "female_";
    return name + StringFormat("%02d.png", number);
}

// Unlike the four-argument overload, this one composes nothing: the name comes from the script
// text table, or is empty without it.
std::string CScript::GetCharFileName(int cls, int number) {
    CPropScriptText* texts = CPropScriptText::GetInstance();
    return texts ? texts->GetClassSpineSelect(cls, number) : std::string();
}

std::string CScript::GetCharEquipFileName(int cls, int number) {
    CPropScriptText* texts = CPropScriptText::GetInstance();
    return texts ? texts->GetClassSpineUi(cls, number) : std::string();
}

std::string CScript::GetCharEquipEnhanceSkinName(int level) {
    const char* colour = "none";
    // The thresholds are tested from the highest down, so the first match is the right band: level
    // 17 is purple, level 6 yellow, level 5 none. Reordering them would let a lower band catch
    // higher levels.
    if (level >= 20)
        colour = "red";
    else if (level >= 15)
        colour = "purple";
    else if (level >= 10)
        colour = "blue";
    else if (level >= 6)
        colour = "yellow";
    return std::string("enhance_fx_") + colour;
}

// The result ends in an underscore and has no extension, so it is the start of a file name rather
// than a whole one. Parts 1 to 4 share the weapon picture, and 12 and 27 share acc1; an unlisted
// part gives empty text.
std::string CScript::GetSetItemIconString(int equipPart) {
    const char* name = nullptr;
    switch (equipPart) {
    case 1:
    case 2:
    case 3:
    case 4: name = "itemtootip/item_tooltip_set_weapon_"; break;
    case 10: name = "itemtootip/item_tooltip_set_helmet_"; break;
    case 11: name = "itemtootip/item_tooltip_set_armor_"; break;
    case 12:
    case 27: name = "itemtootip/item_tooltip_set_acc1_"; break;
    case 13: name = "itemtootip/item_tooltip_set_leggings_"; break;
    case 25: name = "itemtootip/item_tooltip_set_ring_"; break;
    case 29: name = "itemtootip/item_tooltip_set_necklace_"; break;
    case 638: name = "itemtootip/item_tooltip_set_acc2_"; break;
    default: return std::string();
    }
    return GuiPath(name);
}

std::string CScript::GetRankFileName(int rank) {
    // Only the first three ranks have an icon; rank 2 gives "battle_field/rank_icon_02.png" under
    // the gui directory.
    if (rank < 1 || rank > 3) return std::string();
    return GuiPath(StringFormat("battle_field/rank_icon_%02d.png", rank));
}
