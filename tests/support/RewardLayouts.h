#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The reward screens as the game's tables lay them out:
//   1007 reward popup 600 x 300: title 1404, the slot row 1609 across its middle
//   1418 reward window 1240 x 700: tabs 1686, 1693, 1694 (attendance leads), cash shop 1043 and 1054,
//        gold 1080 and cash 1278 shows, the page place 1087 at (10, 60)
//   1660 attendance page 1220 x 630: the 28 day slots (kind 27, 70 x 70, from (160, 120)) in 4 rows of 7 with their
//   taken
//        marks and animations (marks over the slot), the 5 serial slots in a row below, label 1393
//   1298 access-time page: 5 slots with marks, minute labels 1411, 1372-1375, names 1371, 1382, 1393,
//        1404, 1407 and the minutes played 1410
//   1426 level-up page: level label 1410 and list 1423; 1553 its row: slot 1320, marks 1518 and 1296,
//        labels 1371, 1378, 1411
std::vector<UiWindow> RewardLayouts();
UiWindow RewardPopupLayout();

} // namespace umbtest
