#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the chat windows, with the controls each reads:
//   1027 chat window 600 x 560: the channel tabs 1020 (their leader, the world tab), 1276, 1714, 1509,
//        1314, 1068, 1684, 1195, 1260, 1412 along the top; the row list 1423 (kind 12) 580 x 420; the
//        input line 1206, send 1621, block list 1043, emoji 1054; the whisper popup's place 1087 (kind 18)
//   1371 menu on a sender 220 x 290, caption (the name): friend 1043, whisper 1054, party 1055,
//        information 1056, block 1057
//   1142 whisper target 300 x 150: the name 1206 and confirm 1043
//   1636 custom view filter 300 x 270: check boxes 1253 to 1257 (kind 8) and close 1043
//   1204 block list 400 x 470: the name 1206, add 1043, close 1054, the row list 1423, the count 1382;
//        1112 its row 360 x 50: the name 1371, remove 1043, 1054
//   1693 emoji picker 600 x 360: the grid 1609 (kind 26, horizontal) 530 x 246, the page tabs 1686
//        (their leader), 1690, 1691, 1692, 1694 and close 1043
std::vector<UiWindow> ChatLayouts();

} // namespace umbtest
