#include "growth/GrowthHooks.h"

#include "core/LogText.h"

namespace {
GrowthRewardOpener s_rewardOpener = nullptr;
} // namespace

void SetGrowthRewardOpener(GrowthRewardOpener opener) {
    s_rewardOpener = opener;
}

void ShowGrowthReward(int gold, int statPoints) {
    if (!s_rewardOpener) return CLogText::LogMobile(4, "growth: a reward (gold %d, points %d) without its popup", gold, statPoints);
    s_rewardOpener(gold, statPoints);
}
