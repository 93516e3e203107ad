#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The auction's layouts, as the game's tables lay them out:
//   1205 auction window 1240 x 680: gold 1278 and rubies 1080 with their shop buttons 1054 and 1043, the
//        tabs 1686, 1690, 1691 at the top, the page place 1219 (custom) at (10, 60) 1220 x 610
//   1208 purchase page 1220 x 610: the category list 1424 (260 x 590) on the left; on the right the name
//        edit 1206 and search 1043, sort buttons 1044 (price), 1054 (per piece), 1061 (count) with their
//        marks 1548, 1549, 1550, 1518, 1529, 1540, the check filter 1144, the grade combo's place 1150,
//        the sale list 1423, previous 1055, the page label 1407, next 1056, the balance caption 1408
//        and the balance 1080
//   1490 / 1110 category rows 250 x 44: the name 1371
//   1342 sale row 930 x 84: slot 1320, name 1371, count 1382, total 1278 / 1076, per piece 1279 / 1080,
//        time 1393, buy 1043
//   1210 registration page 1220 x 610: the equipment tab's place 1018 (custom) at (0, 0), the own list
//        1423 and the slots label 1408 to its right
//   1084 own listing row 520 x 84: slot 1320, name 1371, price 1278 / 1080, time 1393, cancel 1043, 1382
//   1344 registration window 600 x 420: slot 1320, name 1371, count 1206, price 1207, per unit
//        1278 / 1080, market 1279 / 1076, marks 1548, 1529, 1409, 1540, register 1043, close 1054, and
//        the listable grid 1718 (kind 30) of the inventory window that shares the frame
//   1051 price box 300 x 160: count 1393, gold 1278, 1279, 1307, rubies 1080, 1076, 1005
//   1069 settlement page 1220 x 610: list 1423, previous 1043, label 1407, next 1054
//   1070 settlement row 1180 x 84: slot 1320, name 1371, count 1382, amounts 1278 / 1080 and 1279 /
//        1076, date 1393
std::vector<UiWindow> AuctionLayouts();

} // namespace umbtest
