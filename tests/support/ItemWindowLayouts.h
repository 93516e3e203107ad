#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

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

} // namespace umbtest
