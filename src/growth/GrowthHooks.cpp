/*
 * Lets growth code open a reward popup or the pet shop without depending on the code that owns
 * them: each opener sits in a registered slot, and an empty slot gives a log line instead of a
 * call. The short-read test shared by message handlers is here too.
 */
#include "growth/GrowthHooks.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"

IMPLEMENT_REGISTERED_SLOT(GrowthRewardOpener, s_rewardOpener, SetGrowthRewardOpener)
IMPLEMENT_REGISTERED_SLOT(PetShopOpener, s_petShopOpener, SetPetShopOpener)

void ShowGrowthReward(int gold, int statPoints) {
    if (!s_rewardOpener)
        return CLogText::LogMobile(plat::core::kInfo, "growth: a reward (gold %d, points %d) without its popup", gold,
                                   statPoints);
    s_rewardOpener(gold, statPoints);
}

// Call it after the last read of a message and before using the values. It only reports; leaving
// the handler is up to the caller.
bool IsCutShort(CAr& ar, const char* feature, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "%s: %s is cut short: dropped", feature, what);
    return true;
}

void OpenPetShop(int which) {
    if (!s_petShopOpener) return CLogText::LogMobile(plat::core::kInfo, "pets: no cash shop to open (%d)", which);
    s_petShopOpener(which);
}
