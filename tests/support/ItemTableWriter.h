#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/PropItemAttribute.h"
#include "data/PropItemBlock.h"
#include "data/PropMisc.h"
#include "data/PropSelectBox.h"
#include "data/PropSetItem.h"
#include "data/PropSynthesis.h"
#include "data/PropSynthesisClassOpenLink.h"
#include "data/PropTooltipUseItem.h"
#include "features/PropGem.h"

// Writers of the item tables under configure/ (misc, item attributes, set items, gems, item blocks,
// synthesis and its menu links, tooltip use links, select boxes). The record structs of the tables are
// written back field by field in file order; fields that the file holds narrower are cut the same way.
// Language column groups carry the text in column 0 and other texts in the other columns.
namespace umbtest {

// configure/propmisc.dat. Class rows are written in order as class values 0, 1, ...
struct MiscFile {
    std::array<uint32_t, 7> socketGold{};
    std::array<uint32_t, 7> socketGoldSub38{};
    std::vector<PROPCLASS> classes;
    std::vector<ENHANCE> enhance;
    std::vector<EnhanceSeal> seals;
    uint16_t virtualGold = 0, virtualItem = 0, virtualExp = 0;
};
std::string BuildMiscFile(const MiscFile& file);

// configure/propitemattribute.dat.
struct ItemAttributeFile {
    struct MergeOption {
        uint16_t kind2 = 0;
        uint16_t attr = 0;
    };
    std::vector<PropItemAttribute> attributes;
    std::vector<PropOptionValue> values; // base and step are written as floats
    std::vector<PropOptionGrade> grades;
    std::vector<PropOptionChange> changes;
    std::vector<PropOptionChangeLevel> changeLevels;
    std::vector<MergeOption> mergeOptions;
    std::vector<BattlePower> battlePower;
};
std::string BuildItemAttributeFile(const ItemAttributeFile& file);

// configure/propsetitem.dat. Slots 0 write the record count.
struct SetItemFile {
    uint32_t setSlots = 0;
    std::vector<PropSetItem> sets;
    uint32_t groupSlots = 0;
    std::vector<PropSuggestGroup> groups;
};
std::string BuildSetItemFile(const SetItemFile& file);

// configure/propgem.dat.
struct GemFile {
    std::vector<GemItemSlot> slots;
    std::vector<GemItemGem> gems;
};
std::string BuildGemFile(const GemFile& file);

// configure/propitemblock.dat.
std::string BuildItemBlockFile(const std::vector<PropItemBlock>& rules);

// configure/propsynthesis.dat. Every recipe is written with five material and three replacement
// pairs: the ones its lists hold (as they are, zeros included), then {0, 0}.
struct SynthesisFile {
    std::vector<PropSynthesis> recipes;
    std::vector<PropSynthesisCategory> categories;
};
std::string BuildSynthesisFile(const SynthesisFile& file);

// configure/propsynthesismenulink.dat. Link slots 0 write one more than the largest link index.
struct SynthesisMenuLinkFile {
    struct Entry {
        int32_t menuKey = 0;
        uint8_t linkIndex = 0;
        uint8_t cls = 0;
    };
    std::vector<Entry> entries;
    uint32_t linkSlots = 0;
    std::vector<PropClassOpenLink> links;
};
std::string BuildSynthesisMenuLinkFile(const SynthesisMenuLinkFile& file);

// configure/proptooltipuseitem.dat. A make row's keys are written as its list holds them, whatever
// its kind says.
struct TooltipUseItemFile {
    std::vector<PropTooltipUseCommonItem> commons;
    std::vector<PropTooltipUseMakeItem> makes;
};
std::string BuildTooltipUseItemFile(const TooltipUseItemFile& file);

// configure/propselectbox.dat. Slots 0 write one more than the largest box id; a record count of -1
// writes the number of boxes.
struct SelectBoxFile {
    uint32_t slots = 0;
    int64_t recordCount = -1;
    std::vector<PropSelectBox> boxes;
};
std::string BuildSelectBoxFile(const SelectBoxFile& file);

// The nine files under their names: empty but valid tables with `rows` 0, else a small data set of
// every table (class rows, enhancement and seal steps, a set with a suggestion group, gem rows, a block
// rule, recipes with categories and links, use links and a select box).
std::map<std::string, std::string> BuildItemTableFiles(int rows);

} // namespace umbtest
