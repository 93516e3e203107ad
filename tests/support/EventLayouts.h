#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The event popup's screens as the game's tables lay them out:
//   1234 event popup 1240 x 680: category list 1423 (260 x 580 at (20, 70)), the page place 1035 at
//        (300, 70), the tooltip place 1011 at (600, 120)
//   1322 category row 260 x 60: title 1371, button 1043 (does nothing)
//   1549 campaign page 900 x 580: title 1371, notice 1382, list 1423; 1550 its row 880 x 100: reward slot
//        1320, name 1371, amount 1382, period 1393, progress 1404, claim button 1043
//   1446 and 1546 attendance pages 900 x 580: period 1382, days taken 1404, name 1407, level 1409 between
//        1408 and 1410, the days' list 1423 (880 x 200); 1447 and 1548 their day 120 x 190: caption 1382,
//        reward slot 1320 under the taken and claimable marks 1529 and 1296, reward text 1393, 1371
//   1469 exchange page 900 x 580: name 1371, period 1393, list 1423; 1472 its row 880 x 110: reward 1320,
//        material 1331, labels 1371, 1382, 1393, 1404, 1407, 1408, less 1054, count edit 1206, more 1055,
//        exchange 1043
//   1525 growth-support page 900 x 580: list 1423; 1527 its row 880 x 100: reward 1320, goal text 1371
//        (two lines), claim 1043
//   1303 buff tab 900 x 580: banner holder 1529, list 1423; 1304 its panel 200 x 420: picture holder 1518,
//        title 1371, marks 1407-1409 at (10, 360) under the go button 1043; 1314 buff tooltip 400 x 300:
//        labels 1371, 1382, 1393, 1404, close 1043, holder 1529
//   1505 event-dungeon tab 900 x 580: the cards' list 1423 (900 x 260), the detail place 1035 below it;
//        1509 a card 200 x 250: picture 1518, name 1393, entries 1382, button 1043; 1510 the detail
//        900 x 310: labels 1371, 1393, 1407, 1408, 1410, 1411, 1372, reward slots 1320, 1331, 1342, enter
//        1043, close 1054
//   1515 and 1516 event-dungeon results 600 x 360: zone 1410, leave 1043; 1515 also the reward grid 1718
std::vector<UiWindow> EventPopupLayouts();

} // namespace umbtest
