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
//   the other pages (1303, 1314, 1446, 1469, 1505, 1525, 1546) as empty 900 x 580 frames
std::vector<UiWindow> EventPopupLayouts();

} // namespace umbtest
