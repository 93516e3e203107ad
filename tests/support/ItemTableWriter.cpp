/*
 * Turns in-memory item tables into the bytes of the game's binary configuration files. Each
 * builder walks its struct through a TableFileWriter and returns the bytes, with variable lists
 * preceded by their count. The output carries no field names, so the order and width of the writes
 * are the format, and moving one write shifts everything a reader takes after it. The last
 * function fills a small sample of each struct, with ids that refer to each other across tables,
 * and runs the samples through the builders.
 */
#include "support/ItemTableWriter.h"

#include <algorithm>
#include <cstring>

#include "support/TableWriter.h"

namespace umbtest {

namespace {

// Narrows to the low 16 bits: -1 is written as 65535 and 70000 as 4464.
void U16(TableFileWriter& out, int v) {
    out.U16(static_cast<uint16_t>(v));
}
// Negative values keep their bit pattern: -1 is written as 0xFFFFFFFF.
void U32(TableFileWriter& out, int v) {
    out.U32(static_cast<uint32_t>(v));
}

// Writes exactly the given number of item and count pairs, so that a record's size does not depend
// on its lists. Missing entries become 0 and surplus ones are dropped: items {20001} with counts
// {2} give 20001, 2 and then zero pairs.
void Pairs(TableFileWriter& out, const std::vector<int>& items, const std::vector<int>& counts, size_t pairs) {
    for (size_t i = 0; i < pairs; ++i) {
        U32(out, i < items.size() ? items[i] : 0);
        U32(out, i < counts.size() ? counts[i] : 0);
    }
}

} // namespace

std::string BuildMiscFile(const MiscFile& file) {
    TableFileWriter out;
    // No count precedes the two gold arrays, so a reader has to know their length.
    for (uint32_t gold : file.socketGold) out.U32(gold);
    for (uint32_t gold : file.socketGoldSub38) out.U32(gold);
    out.U8(static_cast<uint8_t>(file.classes.size()));
    for (const PROPCLASS& cls : file.classes) {
        out.U8(static_cast<uint8_t>(cls.race));
        out.I32(cls.modelIds[0]);
        out.I32(cls.modelIds[1]);
        // A one-byte count, as for the classes above: a list of more than 255 entries would not
        // fit.
        out.U8(static_cast<uint8_t>(cls.skills.size()));
        for (int skill : cls.skills) U16(out, skill);
    }
    U16(out, static_cast<int>(file.enhance.size()));
    for (const ENHANCE& row : file.enhance) {
        U16(out, row.enhanceLevel);
        U16(out, row.successRate);
        U32(out, row.gold);
        out.F32(row.increaseRate);
        // All three material slots are written, used or not, each item directly followed by its
        // count. This keeps the enhance rows at one size.
        for (int m = 0; m < 3; ++m) {
            U32(out, row.materialItem[m]);
            U16(out, row.materialCount[m]);
        }
        U16(out, row.enhanceKind);
    }
    U16(out, static_cast<int>(file.seals.size()));
    for (const EnhanceSeal& row : file.seals) {
        U32(out, row.sealItem);
        U16(out, row.sealLevel);
        U16(out, row.sealSuccessRate);
        U32(out, row.sealGold);
        U32(out, row.sealMaterialItem);
        U16(out, row.sealMaterialCount);
        // Seal rows vary in length with this count, so a reader has to walk them in order and
        // cannot jump to the n-th one.
        out.U8(static_cast<uint8_t>(row.sealAttrs.size()));
        for (const ItemAttrModif& modif : row.sealAttrs) {
            U16(out, modif.nAttribute);
            U16(out, modif.nValueType);
            out.F32(static_cast<float>(modif.dValue));
        }
    }
    out.U16(file.virtualGold);
    out.U16(file.virtualItem);
    out.U16(file.virtualExp);
    return out.bytes();
}

// Seven sections follow one another, each a 32-bit count and then its rows. An empty section still
// writes its 0, without which the next section would be read in its place.
std::string BuildItemAttributeFile(const ItemAttributeFile& file) {
    TableFileWriter out;
    U32(out, static_cast<int>(file.attributes.size()));
    for (const PropItemAttribute& row : file.attributes) {
        // The braces list the fields in file order; they must share one type for the loop to
        // accept them.
        for (int v : {row.attrId, row.valueType, row.levelBased, row.integerValue, row.valueBase}) U16(out, v);
    }
    U32(out, static_cast<int>(file.values.size()));
    for (const PropOptionValue& row : file.values) {
        U16(out, row.valueId);
        out.F32(static_cast<float>(row.baseValue));
        out.F32(static_cast<float>(row.stepValue));
        U16(out, row.divisor);
    }
    U32(out, static_cast<int>(file.grades.size()));
    for (const PropOptionGrade& row : file.grades) {
        U16(out, row.gradeRowId);
        U16(out, row.itemGrade);
        U16(out, row.optionCount);
        // The two option grades take a byte each, unlike the 16-bit fields before them.
        out.U8(static_cast<uint8_t>(row.minOptionGrade));
        out.U8(static_cast<uint8_t>(row.maxOptionGrade));
    }
    U32(out, static_cast<int>(file.changes.size()));
    for (const PropOptionChange& row : file.changes) {
        for (int v : {row.changeId, row.itemKind2, row.attrId, row.changeValue}) U16(out, v);
    }
    U32(out, static_cast<int>(file.changeLevels.size()));
    for (const PropOptionChangeLevel& row : file.changeLevels) {
        U16(out, row.minLevel);
        U16(out, row.maxLevel);
        U16(out, row.levelValue);
        U32(out, row.changeCost);
    }
    U32(out, static_cast<int>(file.mergeOptions.size()));
    for (const ItemAttributeFile::MergeOption& row : file.mergeOptions) {
        // A fixed word leads each row here. It does not come from the row, but leaving it out
        // would shift the two values after it.
        out.U16(0xBEEF);
        out.U16(row.kind2);
        out.U16(row.attr);
    }
    U32(out, static_cast<int>(file.battlePower.size()));
    for (const BattlePower& row : file.battlePower) {
        for (int v : {row.battleId, row.userAttr, row.itemAttr}) U16(out, v);
    }
    return out.bytes();
}

std::string BuildSetItemFile(const SetItemFile& file) {
    TableFileWriter out;
    // Two numbers precede the sets: the slots announced, then the records that follow. A setSlots
    // of 0 means as many slots as sets; any other value is written as it stands, so 200 with one
    // set gives 200 and 1.
    U32(out, file.setSlots ? static_cast<int>(file.setSlots) : static_cast<int>(file.sets.size()));
    U32(out, static_cast<int>(file.sets.size()));
    for (const PropSetItem& set : file.sets) {
        out.U16(set.setId);
        out.LangStrings(set.setName);
        for (int piece : set.pieces) U16(out, piece);
        out.Bool(set.setFlag);
        out.I32(set.setValue);
        out.I32(set.auraEffect1);
        out.I32(set.auraEffect2);
        // The count is written as the set states it, and all kEffects slots follow whatever it
        // says, so the record's size does not depend on it.
        out.U16(set.effectCount);
        for (int e = 0; e < PropSetItem::kEffects; ++e) {
            out.U16(set.effectAttr[e]);
            out.U16(set.effectValueType[e]);
            out.F32(set.effectValue[e]);
            out.U16(set.effectPieces[e]);
        }
    }
    // The same slot rule as for the sets, with its own override.
    U32(out, file.groupSlots ? static_cast<int>(file.groupSlots) : static_cast<int>(file.groups.size()));
    U32(out, static_cast<int>(file.groups.size()));
    for (const PropSuggestGroup& group : file.groups) {
        out.U8(group.groupId);
        out.U8(group.groupKind);
        out.U8(group.minLevel);
        out.U8(group.maxLevel);
        // The set ids go out without a count, so a reader must know how many there are.
        for (short set : group.suggestSets) out.U16(static_cast<uint16_t>(set));
        out.Str(group.groupName);
        out.I32(group.groupValue1);
        out.I32(group.groupValue2);
    }
    return out.bytes();
}

std::string BuildGemFile(const GemFile& file) {
    TableFileWriter out;
    U32(out, static_cast<int>(file.slots.size()));
    for (const GemItemSlot& row : file.slots) {
        for (int v : {row.slotRowId, row.itemKind, row.grade, row.slotCount, row.slotPriceId}) U16(out, v);
    }
    U32(out, static_cast<int>(file.gems.size()));
    for (const GemItemGem& row : file.gems) {
        U16(out, row.gemKind);
        U16(out, row.gemGrade);
        U16(out, row.gemExtra);
        out.I32(row.gemCost);
    }
    return out.bytes();
}

std::string BuildItemBlockFile(const std::vector<PropItemBlock>& rules) {
    TableFileWriter out;
    // Slots are the number of rules plus one, which leaves room for ids counted from 1: a single
    // rule with id 1 writes 2, then 1. The ids themselves are not examined, so one above the
    // number of rules does not raise it.
    U32(out, static_cast<int>(rules.size()) + 1);
    U32(out, static_cast<int>(rules.size()));
    for (const PropItemBlock& rule : rules) {
        U16(out, rule.blockId);
        U16(out, rule.blockItem);
        U16(out, rule.blockItemKind2);
        out.Bool(rule.blockEnhance);
        out.Bool(rule.blockSocket);
        out.Bool(rule.blockOption);
        U16(out, rule.blockTextId);
    }
    return out.bytes();
}

std::string BuildSynthesisFile(const SynthesisFile& file) {
    TableFileWriter out;
    U32(out, static_cast<int>(file.recipes.size()));
    for (const PropSynthesis& recipe : file.recipes) {
        U32(out, recipe.recipeKey);
        out.U8(static_cast<uint8_t>(recipe.category));
        out.I32(recipe.subCategory);
        out.U8(static_cast<uint8_t>(recipe.recipeByte));
        out.Bool(recipe.resultBound);
        U32(out, recipe.resultItem);
        U32(out, recipe.resultCount);
        U32(out, recipe.resultSpecialLevel);
        U32(out, recipe.recipeValue);
        U16(out, recipe.minLevel);
        U16(out, recipe.maxLevel);
        U16(out, recipe.makeLimit);
        // Both lists are padded or cut to a fixed number of pairs, so neither needs a count in the
        // file.
        Pairs(out, recipe.materialItems, recipe.materialCounts, CPropSynthesis::kMaterials);
        Pairs(out, recipe.replaceItems, recipe.replaceCounts, CPropSynthesis::kReplacements);
    }
    U32(out, static_cast<int>(file.categories.size()));
    for (const PropSynthesisCategory& category : file.categories) {
        out.I32(category.categoryId);
        out.Str(category.categoryKey);
        out.LangStrings(category.categoryName);
        out.I32(category.categoryValue);
    }
    return out.bytes();
}

std::string BuildSynthesisMenuLinkFile(const SynthesisMenuLinkFile& file) {
    TableFileWriter out;
    // Again one slot more than there are entries, whatever their keys.
    U32(out, static_cast<int>(file.entries.size()) + 1);
    U32(out, static_cast<int>(file.entries.size()));
    for (const SynthesisMenuLinkFile::Entry& entry : file.entries) {
        // A fixed word before each entry, not taken from the entry's own fields.
        out.U16(0x7777);
        out.I32(entry.menuKey);
        out.U8(entry.linkIndex);
        out.U8(entry.cls);
    }
    // A linkSlots of 0 asks for the smallest number that covers each index: links 0 and 1 give 2,
    // and no links leave 0. The sum is unsigned and wider than the index byte, so index 255 gives
    // 256 without wrapping.
    uint32_t slots = file.linkSlots;
    if (slots == 0)
        for (const PropClassOpenLink& link : file.links) slots = std::max<uint32_t>(slots, link.linkIndex + 1u);
    out.U32(slots);
    U32(out, static_cast<int>(file.links.size()));
    for (const PropClassOpenLink& link : file.links) {
        out.U8(link.linkIndex);
        out.U16(static_cast<uint16_t>(link.linkValue));
        out.Str(link.linkName);
        out.I32(link.linkParam);
    }
    return out.bytes();
}

std::string BuildTooltipUseItemFile(const TooltipUseItemFile& file) {
    TableFileWriter out;
    U32(out, static_cast<int>(file.commons.size()));
    for (const PropTooltipUseCommonItem& row : file.commons) {
        for (int v : {row.useItem, row.useFrameId, row.useTab1, row.useTab2}) U32(out, v);
    }
    U32(out, static_cast<int>(file.makes.size()));
    for (const PropTooltipUseMakeItem& row : file.makes) {
        U32(out, row.makeItem);
        out.U8(static_cast<uint8_t>(row.makeKind));
        // The keys are written without a count, unlike the rows around them, so their number is
        // part of the format.
        for (int key : row.makeKeys) U32(out, key);
    }
    return out.bytes();
}

std::string BuildSelectBoxFile(const SelectBoxFile& file) {
    TableFileWriter out;
    // As with the menu links, 0 derives the slots from the largest id: a single box with id 1
    // gives 2. A nonzero value is kept even when it is smaller than an id needs.
    uint32_t slots = file.slots;
    if (slots == 0)
        for (const PropSelectBox& box : file.boxes)
            slots = std::max<uint32_t>(slots, static_cast<uint32_t>(box.boxId) + 1);
    out.U32(slots);
    // Any recordCount from 0 up replaces the real count, and a negative one asks for the real
    // count. The rows written below remain those of file.boxes in either case: 5 with one box
    // states five records and writes one.
    U32(out, file.recordCount >= 0 ? static_cast<int>(file.recordCount) : static_cast<int>(file.boxes.size()));
    for (const PropSelectBox& box : file.boxes) {
        U32(out, box.boxId);
        U32(out, box.boxItem);
        out.U8(static_cast<uint8_t>(box.boxClass));
        out.U8(static_cast<uint8_t>(box.choiceItems.size()));
        // The item list decides how many choices there are. A missing count is written as 0 and a
        // missing bound flag as false, while surplus counts and flags are ignored.
        for (size_t c = 0; c < box.choiceItems.size(); ++c) {
            U32(out, box.choiceItems[c]);
            U32(out, c < box.choiceCounts.size() ? box.choiceCounts[c] : 0);
            out.Bool(c < box.choiceBound.size() && box.choiceBound[c]);
        }
    }
    return out.bytes();
}

// The argument scales the tables that grow by level or by recipe; the others have a fixed sample.
// At 0 or below the structs keep their defaults, and each path still gets a file.
std::map<std::string, std::string> BuildItemTableFiles(int rows) {
    MiscFile misc;
    ItemAttributeFile attributes;
    SetItemFile sets;
    GemFile gems;
    std::vector<PropItemBlock> blocks;
    SynthesisFile synthesis;
    SynthesisMenuLinkFile links;
    TooltipUseItemFile uses;
    SelectBoxFile boxes;
    if (rows > 0) {
        for (int g = 0; g < 7; ++g) {
            // Prices rise in even steps: g = 2 gives 3000 here and 4500 in the second array.
            misc.socketGold[g] = 1000u * (g + 1);
            misc.socketGoldSub38[g] = 1500u * (g + 1);
        }
        for (int cls = 0; cls < 9; ++cls) {
            PROPCLASS row;
            // Class 0 gets race 0, classes 1 to 3 race 1, and classes 4 to 8 race 2.
            row.race = cls == 0 ? 0 : cls <= 3 ? 1 : 2;
            row.modelIds[0] = 100 + cls;
            row.modelIds[1] = 200 + cls;
            // The step of 10 keeps the skill ids of the classes apart: class 3 gets 30030 and
            // 30031.
            row.skills = {30000 + cls * 10, 30001 + cls * 10};
            misc.classes.push_back(row);
        }
        for (int kind : {8, 9, 39, 68}) {
            // Level 0 is included, so each kind gets rows + 1 entries: 10 rows make 44 over the
            // four kinds.
            for (int level = 0; level <= rows; ++level) {
                ENHANCE row;
                row.enhanceLevel = level;
                // Falls by 500 a level and reaches 0 at level 20. Keep rows at 20 or less, as a
                // negative rate would wrap in its 16-bit field.
                row.successRate = 10000 - 500 * level;
                row.gold = 100 * level;
                row.increaseRate = 1.0f + 0.1f * static_cast<float>(level);
                row.materialItem[0] = 20000 + level;
                row.materialCount[0] = 1;
                row.enhanceKind = kind;
                misc.enhance.push_back(row);
            }
        }
        // One seal item at levels 0 to rows, its cost growing with the level: level 3 takes 150
        // gold and 4 of the material, and gives 15 of attribute 44.
        for (int level = 0; level <= rows; ++level) {
            EnhanceSeal seal;
            seal.sealItem = 15000;
            seal.sealLevel = level;
            seal.sealSuccessRate = 9000;
            seal.sealGold = 50 * level;
            seal.sealMaterialItem = 21000;
            seal.sealMaterialCount = 1 + level;
            ItemAttrModif modif;
            modif.nAttribute = 44;
            modif.nValueType = 1;
            modif.dValue = 5.0 * level;
            seal.sealAttrs.push_back(modif);
            misc.seals.push_back(seal);
        }
        misc.virtualGold = 100, misc.virtualItem = 50, misc.virtualExp = 150;

        attributes.attributes = {{44, 1, 1, 1, 100}, {45, 6, 0, 0, 200}};
        // Ids run upward from 100, and the single row after the loop uses 200. Up to 100 rows the
        // run ends at 199 or below; more would repeat that id.
        for (int i = 0; i < rows; ++i) attributes.values.push_back({100 + i, 10.0 + i, 2.0, 1});
        attributes.values.push_back({200, 0.05, 0.01, 2});
        attributes.grades = {{1, 1, 2, 1, 3}, {2, 2, 3, 2, 5}};
        // Attribute 45 of sub-kind 10 changes for two of the sample's stones (853) from level 100 on.
        attributes.changes = {{1, 10, 44, 0}, {2, 10, 45, 853}};
        // The three bands, 1 to 50, 51 to 99 and 100 to 120, join without gap or overlap, so a
        // level in that range falls in exactly one.
        attributes.changeLevels = {{1, 50, 0, 1000}, {51, 99, 0, 5000}, {100, 120, 2, 3000}};
        // These rows and the battle power rows use 44 and 45, the two attributes defined above.
        attributes.mergeOptions = {{10, 44}, {10, 45}};
        attributes.battlePower = {{1, 1, 44}, {2, 2, 45}};

        PropSetItem set;
        set.setId = 1;
        // The name is a fixed character array, and strcpy does no bounds check: it must hold the
        // ten characters and the closing zero.
        std::strcpy(set.setName, "Sample set");
        set.pieces[0] = 10000;
        set.pieces[1] = 12144;
        set.effectAttr[0] = 44;
        set.effectValueType[0] = 1;
        set.effectValue[0] = 10;
        // Two pieces, the same number as the pieces filled in above.
        set.effectPieces[0] = 2;
        sets.sets.push_back(set);
        PropSuggestGroup group;
        group.groupId = 1;
        group.minLevel = 10;
        group.maxLevel = 60;
        // Each suggestion slot holds 1, the id of the sample set, so that no slot points to a set
        // the table lacks.
        for (short& suggested : group.suggestSets) suggested = 1;
        group.groupName = "Sample suggestion";
        sets.groups.push_back(group);

        gems.slots = {{1, 8, 1, 2, 7}, {2, 9, 1, 1, 8}};
        gems.gems = {{38, 1, 0, 500}};
        blocks = {{1, 10000, 0, true, false, false, 1}};

        // Counted from 1, unlike the level loops, so there are exactly as many recipes as rows.
        // Recipe 3 makes one item 10003 from two of item 20003, which is also the enhance material
        // of level 3.
        for (int i = 1; i <= rows; ++i) {
            PropSynthesis recipe;
            recipe.recipeKey = i;
            recipe.category = 1;
            // Has to match the id of the second category row below, as the category 1 above
            // matches the first.
            recipe.subCategory = 10001;
            recipe.resultItem = 10000 + i;
            recipe.resultCount = 1;
            recipe.materialItems = {20000 + i};
            recipe.materialCounts = {2};
            synthesis.recipes.push_back(recipe);
        }
        synthesis.categories = {{1, "weapon", "Weapons", 0}, {10001, "sword", "Swords", 0}};
        links.entries = {{1, 0, 1}, {1, 1, 6}};
        links.links = {{0, 1, "slayer", 0}, {1, 2, "vampire", 0}};
        uses.commons = {{25000, 1, 2, 0}};
        PropTooltipUseMakeItem make;
        make.makeItem = 25001;
        make.makeKind = 1;
        make.makeKeys = {1};
        uses.makes.push_back(make);
        PropSelectBox box;
        box.boxId = 1;
        box.boxItem = 26000;
        // The three choice lists run in parallel: item 10000 is bound and item 10144 is not, one
        // of each.
        box.choiceItems = {10000, 10144};
        box.choiceCounts = {1, 1};
        box.choiceBound = {true, false};
        boxes.boxes.push_back(box);
    }
    return {
        {"configure/propmisc.dat", BuildMiscFile(misc)},
        {"configure/propitemattribute.dat", BuildItemAttributeFile(attributes)},
        {"configure/propsetitem.dat", BuildSetItemFile(sets)},
        {"configure/propgem.dat", BuildGemFile(gems)},
        {"configure/propitemblock.dat", BuildItemBlockFile(blocks)},
        {"configure/propsynthesis.dat", BuildSynthesisFile(synthesis)},
        {"configure/propsynthesismenulink.dat", BuildSynthesisMenuLinkFile(links)},
        {"configure/proptooltipuseitem.dat", BuildTooltipUseItemFile(uses)},
        {"configure/propselectbox.dat", BuildSelectBoxFile(boxes)},
    };
}

} // namespace umbtest
