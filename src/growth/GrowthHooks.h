#pragma once

// What the growth messages show through the floors above: the reward popup belongs to the events
// floor, which registers the opener. Without one nothing is shown (logged).
using GrowthRewardOpener = void (*)(int gold, int statPoints);
void SetGrowthRewardOpener(GrowthRewardOpener opener);
// Opens "CWndRewardPopup" cleared and filled with the gold and the stat points alone.
void ShowGrowthReward(int gold, int statPoints);
