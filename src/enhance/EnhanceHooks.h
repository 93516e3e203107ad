#pragma once

// What the enhance and crafting windows ask of the floors above them. Each floor registers its function
// when its floor is installed; a missing function leaves the value as it is.
struct CEnhanceHooks {
    // A cost after the in-game event buffs of its kind (6 strengthening gold, 7 dismantling gold, 8 option
    // change gold, 9 socket rubies, 10 gem synthesis gold, 11 making gold).
    int (*pfnEventValue)(int kind, int value) = nullptr;

    static CEnhanceHooks& Get() {
        static CEnhanceHooks hooks;
        return hooks;
    }
    static int EventValue(int kind, int value) {
        return Get().pfnEventValue ? Get().pfnEventValue(kind, value) : value;
    }
};
