#pragma once
#include "item/Container.h"
#include "world/User2D.h"

// The played character's packs, which the enhance windows look their items up in at each use.
namespace enhance_player {

inline CContainer* Container() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetContainer() : nullptr;
}

// The player's item of an id (0 names none).
inline CItem* Item(unsigned id) {
    CContainer* container = Container();
    return container && id ? container->GetItem(id) : nullptr;
}

} // namespace enhance_player
