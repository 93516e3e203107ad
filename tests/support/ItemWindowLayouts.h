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
//        at (680, 60), the status place 1011 (in the slot window's space: over it), the page tabs 1691 and 1692
//        (buttons) at the top
//   1331 equipment tab 660 x 590: the bag grid 1718 (kind 30) at (10, 10) 640 x 500, arrange 1043, bank
//        1054, sell 1057, expand 1058 and the bag count label 1371 below it
//   1591 slot window 550 x 590: the ten slot places (1095 ... 1106, kind 5 images) on either side of
//        the figure, the page decoration 1548, status buttons 1043 and 1055, the summary labels 1371
//        (battle power), 1404, 1382, 1408, 1410, 1372, 1373, 1374
//   1222 extended slots 550 x 590: the four places 1095, 1099, 1100, 1101
//   1867 shop sell tab 550 x 590 (in the slot window's place): the sell grid 1718 (kind 30), the eleven
//        check boxes (weapons 1144, armour 1145, accessories 1146, assistant 1178, gems 1147, materials
//        1148, grades 2-6 1726, 1733, 1734, 1735, 1736), labels 1371 and 1382, the total 1278 (a gold
//        display), sell 1043 and close 1054
//   The inventory's balances: 1080 rubies, 1278 gold, 1224 sapphires.
//   The slot windows' background is clear ("interface/figure_clear.png"), so the figure behind shows.
std::vector<UiWindow> CharacterInvenLayouts();
// The tooltip's layouts and the inventory's together, as the inventory's tests write them.
std::vector<UiWindow> InventoryAndTooltipLayouts();
// The set information and its member row:
//   1104 set window 380 x 420: title 1371, the member list 1423 (kind 12) below it, the five step
//        headers 1382, 1393, 1404, 1407, 1377 and the five bonus lines 1408, 1409, 1410, 1411, 1378
//   1273 member row 340 x 28: the member's name 1372
std::vector<UiWindow> SetWindowLayouts();
// The character page, the bank and the item popups:
//   1184 character page 1240 x 660: the page place 1087, the slot window's place 1035 and the status
//        place 1011 (custom), the shop buttons 1043 and 1055, the inventory button 1054, the page tabs
//        1686 and 1690 and the slot page tabs 1691 and 1692, the transform mark 1382, the currency
//        displays 1080 (cash), 1278 (gold) and 1224 (soul)
//   1332 status tab 560 x 560: the scroll view 1609 over all of it
//   1003 slot opening 460 x 360: the labels 1409 (now), 1410 (after), 1411 (added), the slider 1264
//        ("slide_bar.png"), minus 1055, plus 1056, confirm 1043, cancel 1054, the cash displays 1076
//        and 1080, the mode marks 1393, 1382 (cash) and 1372, 1373 (tickets), the ticket labels 1374-1377
//   1323 bank 1240 x 660: the inventory grid 1719 and the bank grid 1718 side by side, the selection
//        buttons 1159 and 1160, the move buttons 1165 and 1109, slots 1054, sort 1057, the shops 1043
//        and 1056, the fill labels 1371 and 1382, cash 1080 and gold 1278
//   1586 batch use 400 x 240: plus 1043, minus 1054, one 1055, all 1056, the count box 1206
//   1161 select box 460 x 480 with its list 1423 and confirm 1043; 1164 its row 420 x 90 (slot 1320,
//        name 1371)
//   1579 restore list 760 x 600: the tabs 1686, 1690, 1691, 1692, previous 1043, next 1054, the page
//        text 1404, the empty mark 1548, the eight row places (custom, two columns of four); 1581 its
//        row 350 x 108 (slot 1320, name 1371, restore 1043); 1583 the popup 400 x 200 (name 1382,
//        confirm 1043, cancel 1054)
//   1231 draw result 1240 x 660: skip 1043, all 1020, confirm 1715, once more 1097, redraw 1054 and the
//        eleven result labels
//   1871 and 1106 making rows 300 x 40 with the name 1371
std::vector<UiWindow> ItemPopupLayouts();
// The images those layouts name beyond the placeholder theme's, by resource name.
std::map<std::string, std::string> ItemWindowImages();

} // namespace umbtest
