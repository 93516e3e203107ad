#include "dungeon/DungeonRates.h"

namespace {
DungeonEventValueHook s_pfnValue = nullptr;
// The rate is read off a scaled round figure: exact for rates of up to four decimals.
constexpr int kRateScale = 10000;
} // namespace

void SetDungeonEventValueHook(DungeonEventValueHook hook) {
    s_pfnValue = hook;
}

int DungeonEventValue(int kind, int value) {
    return s_pfnValue ? s_pfnValue(kind, value) : value;
}

float DungeonEventRate(int kind) {
    return static_cast<float>(DungeonEventValue(kind, kRateScale)) / static_cast<float>(kRateScale);
}
