#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the dungeon displays, as the game's tables lay them out:
//   32   boss-dungeon HUD 140 x 44, no frame: the home button 964 ("나가기")
//   1162 dungeon menu 1280 x 720: the family buttons 1043 (punitive force), 1054 (special dungeon) and
//        1055 (virtual dungeon)
//   1512 event-dungeon HUD 300 x 110: zone name 1371, time left 1393, monsters to go 1407
//   and the labyrinth windows (LabyrinthLayouts), the special dungeon's (SpecialDungeonLayouts), the
//   punitive force's (PunitiveForceLayouts) and the field bosses' (FieldBossLayouts)
std::vector<UiWindow> DungeonLayouts();

// The labyrinth windows:
//   1262 labyrinth menu 1280 x 720 with its close button: buttons 1043 (Menegroth), 1054 (hell garden), 1055 (lost
//   shelter) 1254, 1265, 1530 labyrinth windows 1280 x 720 over an opaque backdrop: area list 1423, gauge 1555, shop
//   buttons 1043 and
//        1054, time charging 1055
//   1258, 1532 area panels 380 x 410: zone 1371, picture 1054, values 1393 and 1407, cost 1408, reward
//        mark 1529, drops 1043; 1268 the same without the cost, reward mark 1518, owner marks 1529 and 1540
//        (the marks are labels)
//   1261 time charging 500 x 300: item slot 1320, gauge 1555, buttons 1043, 1054, 1055
//   1259 entry popup 500 x 300: question 1371, cost frame 1382, slot 1320, cost 1393, enter 1043,
//        cancel 1054
//   1256 drop list 600 x 520: tabs 1686 and 1690, list 1423, close 1043; 1257 its row: slot 1320, name 1371
std::vector<UiWindow> LabyrinthLayouts();

// The special and virtual dungeon windows and the dungeon result popups:
//   1175 special dungeon 1280 x 720: info place 1035 (custom, 40,100 1200 x 560), play-type tabs 1696,
//        1697, 1687, 1688, ruby 1080 and gold 1278 displays, charge buttons 1043 (gold) and 1055 (ruby)
//   1177 info page 1200 x 560: difficulty tabs 1686, 1690, 1691, 1692 with captions 1379..1376 and values
//        1372..1375, labels 1371, 1382, 1392, 1388, 1407, 1409, 1411, 1381, 1383, 1384, 1385, reward
//        slots 1320, 1331, 1342, background 1518, create 1043, public list 1054
//   1392 invite page 600 x 560: tabs 1686 (friends), 1690 (guild), list 1423, count 1382, public box 1144,
//        enter 1043; 1407 its row 540 x 80: portrait 1518, name 1371, level 1382, invite box 1144
//   1406 room list 700 x 560: list 1423, entries 1393, members place 1087 (custom); 1410 its row 640 x 80:
//        zone 1371, difficulty 1382, members 1393, join 1043, members 1054
//   1067 members 400 x 400: list 1423; 1068 its row 360 x 70: portrait 1518, name 1371, value 1382,
//        marker 1529
//   1417 invitation 500 x 300: inviter 1393, zone 1407, accept 1043, decline 1054
//   1422 in-game HUD 300 x 110: zone 1371, time 1393, stage 1407
//   1823 clear result 800 x 500: zone 1410, amounts 1278 and 1293, grid 1718, leave 1043, 1054, re-create
//        1055; 1492 the other result 600 x 400: zone 1410, amounts 1278 and 1293, leave 1043
//   1317 training 1000 x 600: time labels 1408, 1409, bars 1555, 1556, ruby 1080, gold 1278, rates 1374,
//        1373, 1372, shop buttons 1043, 1054, enter 1055, charge 1056, enter at once 1057
//   1324 charge popup 600 x 400: slide bar 1264, less 1054, more 1055, charge 1043, labels 1382, 1404,
//        ticket group 1407, 1408, 1411, ruby group 1080 (ruby display), 1409, 1076 (ruby display)
//   1338 time display 300 x 150: bars 1556 and 1557, gains 1293 and 1278 (gold controls), 1393
std::vector<UiWindow> SpecialDungeonLayouts();

// The field-boss windows:
//   1044 live ranking 400 x 500: list 1423, collapse 1043, expand 1054, own rank 1382, name 1393, share
//        1404, icon 1529, mark 1540; 1046 its row 360 x 30: rank 1371, name 1382, share 1393, icon 1518
//   1114 clear result 600 x 500: rank 1393, share 1404, reward slot 1320, marks 1551 and 1552, list 1423,
//        close 1043; 1048 its row 560 x 40: rank 1371, name 1382, share 1393, portrait 1518, icon 1529
//   1215 boss list 1280 x 720: bosses 1423, rewards 1424 (rows of 1229, PunitiveForceLayouts), labels 1382,
//        1381, 1408, 1393 and the hours 1410, 1411, 1372..1377, move gold 1279, reward slots 1320, 1322,
//        1323, 1324, move 1056, shop 1043 and 1054, cash 1080 and gold 1278; 1217 its row 280 x 100: image
//        holder 1518, dead overlay 1540 (FieldBossImages), button 1043
std::vector<UiWindow> FieldBossLayouts();
// The pictures the boss list's layout names: the veil over a dead boss, a see-through dark tile of 80 x 80
// ("interface/fieldboss/boss_dead.png"), through which the boss's grey picture shows.
std::map<std::string, std::string> FieldBossImages();

// The punitive-force windows:
//   1149 lobby 1280 x 720: difficulty tabs 1686, 1690, 1691, 1692, cash 1080 and gold 1278 displays, shop
//        buttons 1043 and 1054, info place 1035 (custom, 40,100 1200 x 560)
//   1154 info page 1200 x 560: labels 1371, 1382, 1408, 1410, 1378, gauge 1555, enter 1043, drops 1054, popup
//        place 1035 (custom), item slots 1320, 1331, 1342, 1350, 1351, clear rewards 1352, 1353, 1354 with
//        their glows 1296, 1297, 1263 (kPromoParticle) and taken marks 1529, 1540, 1548
//   1226 drop popup 460 x 380: list 1423; 1229 its row 80 x 80: item slot 1320
std::vector<UiWindow> PunitiveForceLayouts();

} // namespace umbtest
