#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/PropMisc.h"
#include "support/UiTableWriter.h"

namespace umbtest {

// The enhance window and its strengthening parts, as the game's tables lay them out:
//   1366 window 1240 x 660: the four tabs 1213, 1116, 1691, 1686 (kind 10, one group) along the top, the
//        tab place 1087 (custom) at (10, 60) 600 x 590, the grid 1718 (kind 30, horizontal pages) at (620, 60) 610 x
//        430, the fill count 1371, the all-items check 1144, gold 1278 and cash 1080, the buttons 1043, 1054, 1055,
//        1057, 1058, 1109
//   1355 strengthening tab 600 x 590: the item slot 1350 and its empty mark 1383, the material slot
//        1320 and its mark 1384, the name line 1371, the stat lines 1404 1373 1379 1409 (now) and 1407
//        1378 1380 1410 (next), rate 1372, note 1374, gold 1278, count 1408, material name 1381, the
//        buttons start 1043, clear 1056, clear material 1057 and 1055, the sparkle 1296 (kPromoParticle)
//   1915 overlay 1280 x 720: one button 1043 over all of it (the touch that takes the result in), the
//        result's sparks 1296 (kEnhanceSuccessParticle) in the middle and the line "화면을 터치하세요"
//   1435 result popup 600 x 500: the item slot 1320, the name 1371, levels 1382 and 1373, the unchanged
//        line 1393, the stat lines 1404 1407 1408 1375 and 1409 1410 1411 1376, the marks 1518 (success,
//        "성공") and 1529 (failure, "실패"), the sparks 1296 (success) and 1297 (failure), the
//        decorations 1372 1374 1550, confirm 1043 and four material slots
// Captions are empty except the buttons' and the tabs'.
std::vector<UiWindow> EnhanceLayouts();
// The strengthening result's own files: the success sparks (gold, bursting and glowing on for half a
// minute, while the overlay waits for its touch), the failure's grey smoke, and the popup's two marks.
constexpr const char* kEnhanceSuccessParticle = "_particle/enhance_success.psb";
constexpr const char* kEnhanceFailParticle = "_particle/enhance_fail.psb";
std::map<std::string, std::string> EnhanceResultFiles();
// Part of EnhanceLayouts, the option change, dismantling, socket and level-down windows:
//   1137 option change tab 600 x 590: the item slot 1320, the material slot 1331, name 1371, battle
//        power 1382, count 1372, gold 1278, the lists 1423 (current), 1092 (chosen), 1424 (choices), the
//        buttons change 1043 and clear 1054, the marks 1409, 1529 (empty) and 1404 (registered)
//   1454, 1459, 1480, 1074 option rows 260 x 36: the name 1371, the value 1382 (1454, 1074), the item
//        slot 1320 (1480)
//   1936 option change result 500 x 300: slot 1320, name 1371, before 1404, after 1409, confirm 1043
//   1072 merge popup 900 x 500: slot 1320, name 1371, the lists 1423, 1424, 1619, gold 1278, 1043, 1054
//   1155 dismantling tab 600 x 590: fifteen slots in rows of five, the filters (rows of four) 1144 1145 1146 1147 1148
//        1726 1733 (check boxes), gold 1278, dismantle 1054
//   1635 dismantling result 600 x 420: the grid 1718, confirm 1043
//   1357 socket tab 600 x 590: the sub-tab buttons 1686 and 1690, the gem list 1423, the sub-tab place
//        1035 (custom) at (0, 40) 320 x 550
//   1233 gem row 250 x 90: slot 1320, name 1371, option 1382
//   1225 equipment row 300 x 90: slot 1320, name 1371, the socket images 1518 1529 1540 1548 (the
//        closed image "socket/soket_close.png") and the open marks 1549 to 1552
//   1709 gem socket sub-tab 320 x 550: the item slot 1320, name 1371, the gem slots 1331 1342 1350 1351
//        with their gem buttons 1055 1058 1060 1044 and open buttons 1056 1057 1059 1061, fit 1043,
//        clear 1054, cost 1278, show-all 1144, the equipment list 1423, the nodes 1404 1407 1408 1409
//   1730 gem synthesis sub-tab 320 x 550: the slots 1320 1331 1342 with their clear buttons 1054 1055
//        1056, cost 1278, synthesize 1043
//   1734 synthesis result 400 x 300: the gem 1320, name 1371, option 1382, close 1043
//   1359 socket opening popup: name 1371, rubies 1080, stones 1404, close 1043, open 1054
//   1726 gem removal popup: rubies 1080, close 1043, remove 1054, extract 1055
//   1230 equipment level-down popup 500 x 400: the scroll list 1609, to the inventory 1043, close 1054,
//        the texts 1371 1382 1393 1404
std::vector<UiWindow> EnhanceOptionAndResolutionLayouts();

// Strengthening in the sample tables: the rows of weapons (kind 8) for levels 0 to 15, each wanting one
// or two stones (third material the rare stone), at 90 percent and 1,000 gold; level 10 certain (10000).
// The first and second materials are kStone and kStone2, the third kRareStone.
struct EnhanceSample {
    int stone = 0, stone2 = 0, rareStone = 0;
};
std::vector<ENHANCE> SampleEnhanceRows(const EnhanceSample& materials);

} // namespace umbtest
