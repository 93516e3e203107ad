#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// A left-aligned label record of the item windows' layouts: 24 high, no caption.
UiControl LeftLabel(int16_t id, int16_t left, int16_t top, int16_t width);
// A button record on "butt_alert.png" with its caption.
UiControl AlertButton(int16_t id, int16_t left, int16_t top, int16_t width, const char* caption);

// The layouts of the item tooltip and its bodies, as the game's tables lay them out:
//   1326 tooltip shell 420 x 660, the body's place (custom control 1087) 10 from its lower-left corner
//   1176 equipment body 400 x 640: icon 1320, title 1369, trade mark 1375, equipped mark 1363, level
//        1372, sub-kind 1373, lock check 1144, requirement 1388/1374, five basic lines (name, value,
//        mark), four added-option lines, four socket labels and icons, description 1704, price
//        1313/1080, and the buttons equip 1242 (unequip 1710 in its place), enhance 1093, set 1179,
//        close 1149, auction 1175, dismantle 1110, option change 1054, sockets 1055
//   1179 other-item body and 1181 buff-item body 400 x 640: the same head and lines, and the buttons
//        use 1711, to bank 1040 (to bag 1447 in its place), close 1149, auction 1175, enhance 1093
// Every control's caption is empty except the buttons' and the check box's.
std::vector<UiWindow> ItemTooltipLayouts();

// The character inventory and its parts:
//   1025 inventory 1240 x 660: the equipment tab's place 1087 at (10, 60) and the slot window's 1035
//        at (680, 60), the status place 1011, the page tabs 1691 and 1692 (buttons) at the top
//   1331 equipment tab 660 x 590: the bag grid 1718 (kind 30) at (10, 10) 640 x 500, arrange 1043, bank
//        1054, sell 1057, expand 1058 and the bag count label 1371 below it
//   1591 slot window 550 x 590: the ten slot places (1095 ... 1106, kind 5 images) on either side of
//        the figure, the page decoration 1548, status buttons 1043 and 1055, the summary labels 1371
//        (battle power), 1404, 1382, 1408, 1410, 1372, 1373, 1374
//   1222 extended slots 550 x 590: the four places 1095, 1099, 1100, 1101
//   The slot windows' background is clear ("interface/figure_clear.png"), so the figure behind shows.
std::vector<UiWindow> CharacterInvenLayouts();
// The set information and its member row:
//   1104 set window 380 x 420: title 1371, the member list 1423 (kind 12) below it, the five step
//        headers 1382, 1393, 1404, 1407, 1377 and the five bonus lines 1408, 1409, 1410, 1411, 1378
//   1273 member row 340 x 28: the member's name 1372
std::vector<UiWindow> SetWindowLayouts();
// The images those layouts name beyond the placeholder theme's, by resource name.
std::map<std::string, std::string> ItemWindowImages();

} // namespace umbtest
