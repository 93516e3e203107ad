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

// The cash shop the pet window's buttons open belongs to the shop floor, which registers the opener:
// 0 the shop on its tab 1692, 1 its gold tab, 2 its ruby tab. Without one nothing opens (logged).
using PetShopOpener = void (*)(int which);
void SetPetShopOpener(PetShopOpener opener);
void OpenPetShop(int which);
