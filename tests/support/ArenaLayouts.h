#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The arena's layouts, as the game's tables lay them out (1280 x 720 unless told; labels left-aligned,
// pictures 40 x 40 of "interface/arena_icon.png"):
//   1932 PvP menu: buttons 1043 arena, 1054, 1055 (off), 1056 five-battle
//   1498 ranking menu: buttons 1043 all, 1054 race 1, 1055 race 2
//   1015 lobby: figure place 1018 (kind 18), buttons 1043 enter, 1054 ranking, 1055 reward table, 1056
//        claim; labels 1371 tier, 1372 entries, 1379 next score (nodes 1378, 1381 beside it), 1382 name,
//        1393 rank, 1409 score, 1410 wins and losses, 1411 times; pictures 1518 class, 1529 tier
//   1009 versus screen: pictures 1518, 1529; labels 1371, 1409, 1410, 1404, 1411, 1372, 1407; button 1043
//   1010 match HUD: gauges 1555, 1556, 1557 (kind 24), count place 1371, labels 1393, 1404, 1407,
//        pictures 1529, 1540
//   1012 win, 1013 lose (600 x 400): labels 1407, 1408, 1409, 1411, 1373; nodes 1410, 1372, 1374 (win) or
//        1382 (lose); gold 1278 (kind 21), currency 1293 (kind 21); buttons 1043, 1054
//   1011 reward table (700 x 500): button 1043, labels 1371 and 1393, picture 1518
//   1922 ranking frame (1100 x 700): tabs 1686, 1690, 1691 (kind 10), sub-window place 1035
//   1923 ranking info (1060 x 580): list 1423, own entry (the row's controls), labels 1408 and 1407
//   1924 ranking row (1040 x 60): place marks 1518, 1529, 1540; labels 1404, 1371, 1382, 1393; class
//        buttons 1043, 1054, 1057, 1055, 1056, 1058; tier picture 1548
std::vector<UiWindow> ArenaLayouts();
// The pictures those layouts and the arena windows show: the class icons of classes 0-3 and 6-8, the
// tier icons 1-20, "interface/arena_icon.png".
std::map<std::string, std::string> ArenaImages();

} // namespace umbtest
