#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the dungeon displays, as the game's tables lay them out:
//   32   boss-dungeon HUD 140 x 44, no frame: the home button 964 ("나가기")
//   1162 dungeon menu 1280 x 720: the family buttons 1043 (punitive force), 1054 (special dungeon) and
//        1055 (virtual dungeon)
//   1512 event-dungeon HUD 300 x 110: zone name 1371, time left 1393, monsters to go 1407
std::vector<UiWindow> DungeonLayouts();

} // namespace umbtest
