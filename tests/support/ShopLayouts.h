#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The cash shop's windows as the game's tables lay them out, on buttons of "butt_alert.png":
//   1601 the shop 1280 x 720 on an opaque backdrop: eight tabs 1686, 1690-1696 along the top, the
//        featured list 1423 on the left, the pages' place 1035 on the right, the ruby balance 1080
//        (kind 22) and gold 1224 (21)
//   1097 a list page 920 x 600: list 1423
//   1854 / 1224 a goods row 440 x 140 / 300 x 140: name 1371, the amount 1408, levels 1409 1407, guild
//        1373, limit 1382 1393, countdown 1404, prices 1372 1410 1411, pictures 1529 1540 1549 1519
//        1553 1550 1551 1548 (the shop icon's and the currencies' on clear pictures of their sizes), the
//        goods' item 1320, buy 1043 and details 1054
//   1144 / 1253 the purchase popups 600 x 420: buttons 1043 1054 1055-1059, quantity box 1206, labels
//        1382 1408 1409, 1404, icon 1518, description 1609 (kind 26), the price and balance pairs
//   1212 the detail popup: name 1382, text 1609, close 1054
//   1107 / 1849 the charge popups 400 x 240: labels 1371 1382 and the rest of the sentence 1393, to the
//        shop 1043, close 1054
std::vector<UiWindow> ShopLayouts();
// The goods' shop icons ("interface/icon/shop/<n>.png", 1 to 9: one for each tab's goods and one for
// a featured offer) and the currencies' small icons ("interface/base/small_*_bar.png").
std::map<std::string, std::string> ShopImages();

} // namespace umbtest
