#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The skill window, as the game's tables lay it out:
//   1438 window 1280 x 720: the tabs 1686 1690 1691 1692 1693 (kind 10, one group) along the top, cash
//        1080 and gold 1278, the cash-shop buttons 1043 1054 1055, the pages' place 1087 (custom) at
//        (10, 60) 1260 x 650
//   1440 page 1260 x 650: the list 1423 (10, 10) 560 x 520, the info place 1087 (custom) at (600, 10)
//        640 x 300, level-up 1043, register 1044, the hot-key slots 1054-1061 (each with a count badge,
//        badge/badge_num02.png) and their remove buttons 1046-1053 and checks 1144-1148 1726 1733 1734,
//        the book slot 1320, its count 1404, gold 1278, the nodes 1382 1407 1518 1529 and the level-up
//        effect 1296 (kPromoParticle)
//   1816 row 540 x 90: the selection mark 1540, the icon place 1518, name 1371, step 1382, register 1043
//   1818 info panel 640 x 300: name 1371, level 1382, the nodes 1393 1404 1407 1409 1408, description
//        1703 (label), icon place 1518, the level switch 1043, the particle effects 1296 and 1297
//        (kPromoParticle)
std::vector<UiWindow> SkillLayouts();

// The traits windows:
//   1049 traits window 700 x 600: the list 1423, points 1404, reset 1043, the page tabs 1686 1690 1691
//        (kind 10, one group), the popup's place 1087 (custom) at (700, 0) 400 x 500
//   1052 row 660 x 110: the slots' list 1423, the level 1371
//   1080 slot 200 x 100: name 1371, icon 1518 (image), level 1382
//   1377 detail popup 400 x 500: name 1371, icon 1518, level 1382, caption 1393, the effects 1703 and
//        1704 (labels), points 1410, gold 1278, the button 1043, the effect places 1296 1297
std::vector<UiWindow> TraitLayouts();

// The promotion reward window 1437, 600 x 300: the reward slots 1320 1331 1342 and their names 1382
// 1393 1404, the animation's place 1035 (custom) at (400, 20) 180 x 260.
UiWindow PromotionRewardLayout();

// The collection book 1895, 1280 x 720: the zone tabs' list 1423 (10, 60) 220 x 600, the cards' list
// 1424 (240, 60) 1030 x 600, the group's bar 1555 under them, gold 1278 and ruby 1080; the card 1893, 250 x 560: name
// 1404, levels 1382 and 1373, cost 1393, bar 1555, move 1043 and coin 1054 buttons, the coin group 1381 and its count
// 1383, the complete mark 1550, the monster's level 1380, its frame picture 1552 (check_alert.png), the
// figure's place 1518 (230 x 140), and four bonus rows: names 1407-1410, values 1411 1374 1375 1376,
// next values 1372 1377 1378 1379 and their markers 1553 1519 1520 1521.
std::vector<UiWindow> CollectionBookLayouts();

// The skill window's pictures: the hot-key slot's highlight (interface/skill/ui_skill_select.bin), a
// 64 x 64 yellow ring whose four frames brighten in turn, looping.
std::map<std::string, std::string> SkillImages();
// The collection book's pictures: the zone tab "butt_tab0_00.png" (1200 x 47: its plain, pressed and
// disabled looks, each 400 wide) and the tab's click effect "_particle/c_inside_click.psb".
std::map<std::string, std::string> CollectionBookImages();

} // namespace umbtest
