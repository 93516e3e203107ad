#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The ranking window's layouts, as the game's tables lay them out:
//   1522 ranking window 1100 x 700: title 1371; tabs 1306 character, 1302 item, 1303 PvP, 1304 gameplay
//        (kind 10, one group); the pages at its lower-left corner
//   1540, 1551, 1597, 1622 pages 1100 x 620: radios from 1575 (kind 9, one group: five, two, four, two),
//        list 1423, the own-rank line: marks 1529 1540 1548, rank 1407, value 1404, level 1371, name
//        1382, guild 1393, tier icon 1549, class button 1043, other-race notice 1408
//   1545 ranking row 1040 x 64: medals 1518 1529 1540, place 1407, value 1404, level 1371, name 1382,
//        guild 1393, tier icon 1548, class button 1043; the marks and icons are small labels here
std::vector<UiWindow> RankingLayouts();

} // namespace umbtest
