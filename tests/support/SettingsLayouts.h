#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The settings window and its auto-hunting page, as the sample lays them out:
//   1486 settings window 1000 x 620, captioned with its close button: the seven tabs 1686 and
//        1690-1695 along the top (1686 the auto-hunting page), the page area 1609 (kind 26,
//        vertical) below them and the page place 1087 at its layer's origin
//   1434 auto-hunting page 960 x 500, no frame of its own: the potion-order radios 1686 / 1690, the
//        target radios 1691 / 1692, the checks 1144, 1145 and 1146, the search-range radios 1693-1696,
//        the HP slider 1024 with its label 1026 and the MP slider 1025 with its label 1027 on the
//        strip 1029, the MP mark 1549 beside it
// and the pages of SettingsPageLayouts.
std::vector<UiWindow> SettingsLayouts();

// The other pages, 960 x 500 each, captions left, controls from x 240 (radios) or beside their titles
// (checks, two to a line):
//   1476 targeting: checks 1144-1148, 1726, 1733
//   1917 game: checks 1144, 1145, 1146, 1148, 1726; radios 1686 / 1691 / 1692, 1688 / 1309,
//        1575-1577, 1578 / 1579 / 1007, 1187 / 1197 / 1198 / 1199
//   1902 graphics: radios 1686 / 1690 / 1691 / 1692, 1693-1695, 1696 / 1697 / 1687, 1688 / 1309 / 1318,
//        1310 / 1311 / 1315 / 1319, 1341 / 1343 / 1344 / 1345; checks 1144, 1145, 1148, 1726
//   1921 sound: sliders 1193 (music) and 1025 (effects) with labels 1409 and 1410
//   1919 interface: radios 1686 / 1690 / 1691 / 1692; checks 1144, 1145, 1146; lists 1423 and 1424
//   1082 a notice row 440 x 40: label 1371, check 1144
//   1827 account: labels 1382, 1408, 1410; buttons 1043, 1054-1061, 1046-1048, four to a line from y 160
//   1837 coupon popup 500 x 240, captioned: edit box 1206, button 1043
//   1302 login graphics popup 600 x 300, captioned: checks 1144 / 1145 (device), 1146 / 1147 (quality)
std::vector<UiWindow> SettingsPageLayouts();

} // namespace umbtest
