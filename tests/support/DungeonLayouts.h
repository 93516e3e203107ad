#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the dungeon displays, as the game's tables lay them out:
//   32   boss-dungeon HUD 140 x 44, no frame: the home button 964 ("나가기")
//   1162 dungeon menu 1280 x 720: the family buttons 1043 (punitive force), 1054 (special dungeon) and
//        1055 (virtual dungeon)
//   1512 event-dungeon HUD 300 x 110: zone name 1371, time left 1393, monsters to go 1407
//   and the labyrinth windows (LabyrinthLayouts)
std::vector<UiWindow> DungeonLayouts();

// The labyrinth windows:
//   1262 labyrinth menu 1280 x 720 with its close button: buttons 1043 (Menegroth), 1054 (hell garden), 1055 (lost shelter)
//   1254, 1265, 1530 labyrinth windows 1280 x 720 over an opaque backdrop: area list 1423, gauge 1555, shop buttons 1043 and
//        1054, time charging 1055
//   1258, 1532 area panels 380 x 410: zone 1371, picture 1054, values 1393 and 1407, cost 1408, reward
//        mark 1529, drops 1043; 1268 the same without the cost, reward mark 1518, owner marks 1529 and 1540
//        (the marks are labels)
//   1261 time charging 500 x 300: item slot 1320, gauge 1555, buttons 1043, 1054, 1055
//   1259 entry popup 500 x 300: question 1371, cost frame 1382, slot 1320, cost 1393, enter 1043,
//        cancel 1054
//   1256 drop list 600 x 520: tabs 1686 and 1690, list 1423, close 1043; 1257 its row: slot 1320, name 1371
std::vector<UiWindow> LabyrinthLayouts();

} // namespace umbtest
