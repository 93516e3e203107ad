#pragma once

// What the growth messages show through the floors above: the reward popup belongs to the events
// floor, which registers the opener. Without one nothing is shown (logged).
using GrowthRewardOpener = void (*)(int gold, int statPoints);
void SetGrowthRewardOpener(GrowthRewardOpener opener);
// Opens "CWndRewardPopup" cleared and filled with the gold and the stat points alone.
void ShowGrowthReward(int gold, int statPoints);

class CAr;
// True, with one log line, when a read of the message ran past its end.
bool IsCutShort(CAr& ar, const char* feature, const char* what);
