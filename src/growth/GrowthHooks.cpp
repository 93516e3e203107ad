#include "growth/GrowthHooks.h"

#include "core/Ar.h"
#include "core/LogText.h"

namespace {
GrowthRewardOpener s_rewardOpener = nullptr;
PetShopOpener s_petShopOpener = nullptr;
} // namespace

void SetGrowthRewardOpener(GrowthRewardOpener opener) {
    s_rewardOpener = opener;
}

void ShowGrowthReward(int gold, int statPoints) {
    if (!s_rewardOpener)
        return CLogText::LogMobile(plat::core::kInfo, "growth: a reward (gold %d, points %d) without its popup", gold,
                                   statPoints);
    s_rewardOpener(gold, statPoints);
}

bool IsCutShort(CAr& ar, const char* feature, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "%s: %s is cut short: dropped", feature, what);
    return true;
}

void SetPetShopOpener(PetShopOpener opener) {
    s_petShopOpener = opener;
}

void OpenPetShop(int which) {
    if (!s_petShopOpener) return CLogText::LogMobile(plat::core::kInfo, "pets: no cash shop to open (%d)", which);
    s_petShopOpener(which);
}
