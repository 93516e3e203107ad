#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the login road's windows, with the control ids and kinds the windows rely on, and the
// images they show, for tests and the sample folder:
//   1327 ID and password login 1280 x 720: edits 1001 and 1516 (kind 16), check 1608 and 1144, buttons
//        1425 (log in), 1274 (server) and 1043 (settings), labels 1371, 1180, 1713, 1712, 1517, 1002
//   1473 server select 1280 x 720: buttons 1043, 1426, 1623, 1622, 1624; labels 1518, 1382, 1529, 1404,
//        1371, 1393
//   1474 all-servers list 1300 x 600: group list 1423 (kind 12, 270 x 400 at (20, 100)), close 1059,
//        label 1518
//   1443 group row 270 x 60: the whole-row toggle 1000 (kind 35), labels 1371 (name), 1518
//        (recommended) and 1529 (new)
//   1057 disconnect 500 x 300: label 1371, buttons 1425 and 1151
//   1578 connection queue 400 x 250: labels 1420 and 1422, cancel 1078
//   1141 title 1280 x 720: nodes 1518 (the glint's holder) and 1529
std::vector<UiWindow> LoginLayouts();
// The images of those windows (relative to the resource root): the server button strip, the state
// and corner icons.
std::map<std::string, std::string> LoginImages();
// The disconnect window and the connection queue, which the window stage lays out for every test.
UiWindow DisconnectLayout();
UiWindow QueueLayout();

// The loading window: frame 1306 over the whole screen, gauge 1555 at the bottom, labels 1371 and
// 1382 above it; and the battle-match panel 1009 with one label.
std::vector<UiWindow> LoadingLayouts();
// The loading window's six background pages (plain grey pictures), by their names under the resource root.
std::map<std::string, std::string> LoadingPages();

// The layouts of the character select window and the windows it opens, on a 1280 x 720 frame:
//   1024 select: start 1090 / 1269, delete 1094 / 1271, rename 1174 / 1270 and merged-race 1434 / 1435
//        (buttons along the bottom, captioned), server change 1138, the slot list 1424 (420 x 560 at
//        (20, 60)), the preview point 1088 at (800, 600), the user number label 1248
//   1620 deletion popup: input box 1206, confirm 1043, cancel 1054, description label 1382 "설명"
//   1305 rename popup and 1180 withdrawal popup: input box 1206, OK 1043, cancel 1054
//   1207 blocked account: labels 1393 and 1371, confirm 1016, help 1043
//   1337 creation: class tabs 1686 (group), 1692, 1693 and 1691 (group), 1690, 1694, skill buttons 1575 to
//        1578, step frames 1552 / 1549 and switch 1579 (group) / 1007, name input 1177 and hint 1382,
//        description 1704, create 1054 / 1057, back 1043 / 1056, the preview point 1088, panels and marks
//   1076 race choice: heading 1371, back 1043, choose 1058 / 1059, notices 1393 / 1382, the two views'
//        labels and their create 1054 / 1055 and back 1056 / 1057 buttons
//   1588 merged-server race choice: radios 1575 (group) / 1576, list buttons 1054 / 1055, counts 1393 /
//        1407, back 1043; 1589 its confirmation: race label 1382, OK 1484, Cancel 1078
//   1590 race list and 1592 placement (600 x 600): list 1423; the placement also tabs 1686 (group) / 1690,
//        count caption 1408 and count 1409, confirm 1043
//   1593 and 1594 rows (560 x 80): portrait 1518, name 1371, level 1382 / 1393, info button 1043 / 1054;
//        1594 also check box 1144
std::vector<UiWindow> CharacterSelectLayouts();

class TempDir;
// Writes and loads configure/propmisc.dat with the races of the classes: 1 to 3 slayers (race 1), 6 to 8
// vampires (race 2). False when the table does not load.
bool LoadClassRaces(const TempDir& dir);

} // namespace umbtest
