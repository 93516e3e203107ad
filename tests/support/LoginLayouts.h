#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the character select window and the windows it opens, on a 1280 x 720 frame:
//   1024 select: start 1090 / 1269, delete 1094 / 1271, rename 1174 / 1270 and merged-race 1434 / 1435
//        (buttons along the bottom, captioned), server change 1138, the slot list 1424 (420 x 560 at
//        (20, 60)), the preview point 1088 at (800, 600), the user number label 1248
//   1620 deletion popup: input box 1206, confirm 1043, cancel 1054, description label 1382 "설명"
//   1305 rename popup and 1180 withdrawal popup: input box 1206, OK 1043, cancel 1054
//   1207 blocked account: labels 1393 and 1371, confirm 1016, help 1043
//   1592, 1337 and 1076: empty windows
std::vector<UiWindow> CharacterSelectLayouts();

class TempDir;
// Writes and loads configure/propmisc.dat with the races of the classes: 1 to 3 slayers (race 1), 6 to 8
// vampires (race 2). False when the table does not load.
bool LoadClassRaces(const TempDir& dir);

} // namespace umbtest
