#pragma once
#include "item/Bag.h"
#include "item/Container.h"
#include "world/User2D.h"

namespace umbtest {

// The player the item windows' tests open their windows for: level 40, class 1, the active player, every
// pack at its login size with 30 bag slots open, and with `wearing` every equipment slot open.
inline void MakeItemWindowPlayer(CUser2D& player, bool wearing) {
    player.SetLevel(40);
    player.SetClass(1);
    player.ApplyActiveObj();
    CContainer* c = player.GetContainer();
    for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    c->GetInventory()->SetPackCount(30);
    if (wearing) c->GetEquipment()->SetPackCount(c->GetEquipment()->GetPackSize());
}

} // namespace umbtest
