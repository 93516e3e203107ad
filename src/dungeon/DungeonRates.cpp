#include "dungeon/DungeonRates.h"

namespace {
DungeonEventValueHook s_pfnValue = nullptr;
// The rate is read off a scaled round figure: exact for rates of up to four decimals.
constexpr int kRateScale = 10000;
} // namespace

DungeonEventValueHook SetDungeonEventValueHook(DungeonEventValueHook hook) {
    const DungeonEventValueHook before = s_pfnValue;
    s_pfnValue = hook;
    return before;
}

int DungeonEventValue(int kind, int value) {
    return s_pfnValue ? s_pfnValue(kind, value) : value;
}

float DungeonEventRate(int kind) {
    return static_cast<float>(DungeonEventValue(kind, kRateScale)) / static_cast<float>(kRateScale);
}
