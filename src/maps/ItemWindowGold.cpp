// The item tooltip's price shows in the gold control of its layout.
#include "itemwindows/ItemWindowHooks.h"
#include "maps/ValueControls.h"

// ---- Installed by the floor list.
void InstallItemWindowGold() {
    CItemWindowHooks::Get().pfnShowGold = [](plat::scene::Node* control, uint64_t whole, double fraction) {
        auto* gold = dynamic_cast<CGoldControl*>(control);
        if (!gold) return;
        if (fraction > 0)
            gold->SetGold(whole, fraction);
        else
            gold->SetGold(whole);
    };
}
