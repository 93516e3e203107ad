#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The five-battle's layouts, as the game's tables lay them out (labels left-aligned, pictures 40 x 40
// of "interface/arena_icon.png", buttons on "butt_alert.png"):
//   1562 lobby 1280 x 720: class icon 1548, name 1371, figure place 1018 (kind 18), rank panel 1382,
//        rank 1393, points 1409, wins and losses 1410, count 1411, entries 1379, sub-window place 1006
//        (kind 18, 380, 60, 860 x 540); buttons 1043 ranking, 1054 rewards, 1055 normal, 1056 expert
//   1554 matching 860 x 540 with its caption and close button: title 1371, state 1382, own icon 1518 and name 1393,
//   members' icons 1529,
//        1540, 1548, 1549 and names 1404, 1407, 1408, 1409; buttons 1043 shrink, 1054 cancel
//   1564 mini indicator 360 x 130 with its close button: title 1371, state 1382, icons 1518, 1529, 1540, 1548, 1549;
//   buttons
//        1043 restore, 1054 cancel
//   1555 ranking 860 x 540: race tabs 1686, 1690, 1691 and period tabs 1692, 1693 (kind 10), the page's
//        place 1018 (kind 18, 0, 60, 860 x 480)
//   1556 ranking page 860 x 480: list 1423, the own row (the row's controls) at its foot, labels 1407
//        (not ranked) and 1408
//   1557 ranking row 840 x 50: marks 1518, 1529, 1540; labels 1404, 1371, 1382, 1393; class buttons
//        1043, 1054, 1057, 1055, 1056, 1058
//   1559 ranking rewards 860 x 540: tabs 1686, 1690 (kind 10), title 1371, list 1423, receive 1055
//   1575 reward row 840 x 76: icon 1518, bound 1371, item slot 1320 (kind 27), item name 1382, 1393
//   1561 versus screen 1280 x 720: the left places' icons 1524-1528 with names 1408-1411, 1372, the
//        right places' icons 1519-1523 with names 1371, 1382, 1393, 1404, 1407
//   1573 HUD 400 x 100, 1570 win and 1568 lose 600 x 400: labels and buttons of their layouts
std::vector<UiWindow> FiveBattleLayouts();
// The pictures the five-battle windows show besides the arena's: the tier class icons of classes 1-3
// and 6-8 (told apart by their widths: class + 30) and the mini indicator's empty circle (24 x 24).
std::map<std::string, std::string> FiveBattleImages();

} // namespace umbtest
