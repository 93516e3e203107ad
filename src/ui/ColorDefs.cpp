#include "ui/ColorDefs.h"

#include <cstdio>

#include "core/Registered.h"
#include "data/PropItem.h"

using plat::core::Color3B;

namespace {

constexpr int kKindCrystal = 31;
constexpr int kKindGem = 38;

const Color3B kWhite(255, 255, 255);

struct ValueColor {
    int value = 0;
    Color3B color;
};

const ValueColor kSpiritColors[] = {{1, {255, 215, 21}}, {2, {0, 160, 233}}, {3, {242, 46, 38}}};
const ValueColor kCrystalColors[] = {
    {5, {214, 207, 242}}, {6, {93, 98, 255}}, {7, {242, 46, 38}}, {8, {136, 217, 255}}, {9, {87, 229, 93}},
};
const ValueColor kGemColors[] = {
    {1, {255, 162, 0}}, {2, {170, 242, 86}}, {3, {255, 215, 21}},   {4, {136, 217, 255}},
    {8, {87, 229, 93}}, {11, {93, 98, 255}}, {17, {142, 184, 143}}, {18, {214, 207, 242}},
};

// The table's length comes from its type, so rows can be added without touching the callers. A
// value without a row gives white: crystal grade 7 finds {242, 46, 38}, grade 4 finds nothing.
template <size_t N> Color3B Lookup(const ValueColor (&table)[N], int value) {
    for (const ValueColor& row : table)
        if (row.value == value) return row.color;
    return kWhite;
}

// The first socket image of each gem sort; sorts from 898 on count their levels from 3, the others
// from 2.
struct GemSortBase {
    short sort;
    int base;
};
// The bases leave six images for each of the sorts 865 to 868 and five for the later ones: 865
// starts at 7 and 866 at 13, 898 at 31 and 920 at 36.
const GemSortBase kGemSortBases[] = {
    {865, 7},  {866, 13}, {867, 19}, {868, 25}, {898, 31}, {920, 36},
    {921, 41}, {922, 46}, {923, 51}, {924, 56}, {925, 61}, {926, 66},
};

} // namespace

Color3B CColorDefs::GetTextColor(int type) {
    switch (type) {
    case 2: return {255, 255, 255};
    case 3: return {54, 217, 0};
    case 4: return {0, 191, 255};
    case 5: return {184, 61, 255};
    case 6: return {255, 229, 0};
    case 7: return {255, 64, 64};
    default: return {169, 169, 169};
    }
}

std::string CColorDefs::GetTextColorString(int type) {
    if (type < 1 || type > 7) return "000000";
    const Color3B color = GetTextColor(type);
    // Six digits and the closing zero need seven characters. Type 3 is {54, 217, 0} and gives
    // "36d900".
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", color.r, color.g, color.b);
    return text;
}

namespace {

struct CNoItemSocketFacts final : IItemSocketFacts {
    PropItem* GetProp(CItem*) override { return nullptr; }
    bool IsSpiritItem(CItem*) override { return false; }
};

IItemSocketFacts& SocketFacts() {
    // Static, because a reference to it is handed out and must stay valid after the return.
    static CNoItemSocketFacts none;
    return CRegistered<IItemSocketFacts>::Get(none);
}

} // namespace

void SetItemSocketFacts(IItemSocketFacts* facts) {
    CRegistered<IItemSocketFacts>::Set(facts);
}

Color3B CColorDefs::defineSocketColor(CItem* item) {
    PropItem* prop = item ? SocketFacts().GetProp(item) : nullptr;
    if (!prop) return kWhite;
    // Asked before the kind, so a spirit item is coloured by its level whatever kind its record
    // names.
    if (SocketFacts().IsSpiritItem(item)) return Lookup(kSpiritColors, prop->level);
    if (prop->itemKind == kKindCrystal) return Lookup(kCrystalColors, prop->grade);
    if (prop->itemKind == kKindGem) return Lookup(kGemColors, prop->socketColor);
    return kWhite;
}

int CColorDefs::defineSocketImageIndex(CItem* item) {
    PropItem* prop = item ? SocketFacts().GetProp(item) : nullptr;
    if (!prop || SocketFacts().IsSpiritItem(item)) return 0;
    if (prop->itemKind == kKindCrystal) {
        switch (prop->grade) {
        case 6: return 3;
        case 7: return 4;
        case 8: return 5;
        case 9: return 6;
        // Grade 5 has no case of its own and lands here, as does any grade outside 6 to 9.
        default: return 2;
        }
    }
    if (prop->itemKind == kKindGem) {
        const short sort = prop->itemKind2;
        // A sort missing from the table counts from image 1.
        int base = 1;
        for (const GemSortBase& row : kGemSortBases)
            if (row.sort == sort) base = row.base;
        // Sort 866 at level 4 gives 13 + 4 - 2 = 15; sort 921 at level 5 gives 41 + 5 - 3 = 43.
        // The level is not clamped, so it has to start at 2 or 3 as its sort demands.
        const bool fromThree = sort == 898 || (sort >= 920 && sort <= 926);
        return base + prop->level - (fromThree ? 3 : 2);
    }
    return 0;
}
