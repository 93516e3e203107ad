#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/FeatureTableWriter.h"
#include "support/UiTableWriter.h"

namespace umbtest {

// The bible war's layouts, as the game's tables lay them out (labels 120 x 16, marks and icons 16 x 16
// of "interface/biblewar_mark.png"):
//   1465 lobby 800 x 500: tabs 1686, 1690, page place 1087
//   1456 information page: buttons 1043 enter, 1054 bible list; text box 1703; labels 1409-1411, 1372,
//        1373; the 24 bible marks
//   1453 bible list popup: list 1423; 1455 its row: icon 1518, name 1371, the option and grade labels
//   1458 ranking page: lists 1423, 1424 and the seven labels; 1460 its row: 1518, 1393, 1404, 1407, 1408
//   1520 HUD panel 240 x 200: button 1043, map place 1087 (-20, 330) below it, labels 1371, 1410, 1411,
//        1404, 1407, 1372
//   1518 HUD map 520 x 520: map image 1521 ("bible_map.png", 512 x 512), boss 1200, labels 1371, 1382,
//        buttons 1043, 1054
//   1501 bible list 260 x 398: the twelve rows of 23 (button, icon, three marks, name) at its top,
//        popup place 1035
//   1523 bible popup: labels 1404, 1407, 1408, 1410
//   1464 result popup 900 x 600: tabs 1686, 1690, page place 1087; 1462 result page: map image 1521,
//        boss 1200, the labels and the twelve slots' button, name, icon and three state images
//   1504 revival map 200 x 200, which the death window places at its control 1087: map area 1529
//        ("revival_map.png", 200 x 200) and the 36 tower buttons, a tower's three on one place
std::vector<UiWindow> BibleWarLayouts();
// The pictures those layouts and the bible-war maps show (the map icons each of one colour).
std::map<std::string, std::string> BibleWarImages();

// The bible-war table of the sample: balance buff from 3 kills, race 1 enters 5 times, point factors
// 2, 3 and 4; settings 1 and 2 for the two bibles (option 44, attack, of value type 1, values 10n + g),
// kept in race 1's tower at (1000, 2000) and race 2's at (3000, 4000); race 1's grades 1-7 (ids 1-7)
// for results of 100 (grade - 1) to 100 grade - 1; four regen towers at (1000 (n + 1), 500).
BibleWarFile SampleBibleWarTable(int red, int blue);

} // namespace umbtest
