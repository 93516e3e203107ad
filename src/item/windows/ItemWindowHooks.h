#pragma once

class CItem;
class CUser2D;

// What the item windows ask of the battle-power rules, which live on a floor above them (pvp/); it
// registers its functions when the library loads. A missing function reads as 0.
struct CItemWindowPower {
    int (*pfnUserPower)(CUser2D* user) = nullptr; // a character's battle power
    int (*pfnItemPower)(CItem* item) = nullptr;   // an item's, base part plus option part
    int (*pfnItemBase)(CItem* item) = nullptr;    // an item's base part at its enhance level
    // The base formula for a kind, second kind and two base values at an enhance level.
    float (*pfnBase)(int kind, int secondKind, float base1, float base2, int level) = nullptr;
    // One option's contribution.
    float (*pfnOption)(int kind, double value) = nullptr;

    static CItemWindowPower& Get() {
        static CItemWindowPower power;
        return power;
    }
    static int UserPower(CUser2D* user) { return Get().pfnUserPower ? Get().pfnUserPower(user) : 0; }
    static int ItemPower(CItem* item) { return Get().pfnItemPower ? Get().pfnItemPower(item) : 0; }
    static int ItemBase(CItem* item) { return Get().pfnItemBase ? Get().pfnItemBase(item) : 0; }
    static float Base(int kind, int secondKind, float base1, float base2, int level) {
        return Get().pfnBase ? Get().pfnBase(kind, secondKind, base1, base2, level) : 0.0f;
    }
    static float Option(int kind, double value) { return Get().pfnOption ? Get().pfnOption(kind, value) : 0.0f; }
};
