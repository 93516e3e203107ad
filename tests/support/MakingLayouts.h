#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The item making windows, as the game's tables lay them out:
//   1202 crafting window 1280 x 720: the seven tab buttons 1686 1690 1691 1692 1693 1694 1695 (kind 10,
//        one group) along the top, ruby 1043, gold 1055, inventory 1054 and back 1056 buttons, the
//        check 1144, gold 1278 and ruby 1080 amounts, the browser's place 1087 (custom) at (10, 60)
//        1260 x 650
//   1787 browser 1260 x 650: the tree 1423 (0, 0) 300 x 560, the recipes 1424 (310, 0) 420 x 560, the
//        materials 1619 (740, 0) 500 x 400, race-only check 1144, count 1382, cost 1279 (gold), the
//        buttons make 1043, largest 1054, -1 1055, +1 1056, +10 1057 and +50 1058
//   1814 row 420 x 90: slot 1320, name 1371, count 1382, bound mark 1393 ("귀속"), level range 1404,
//        the buttons go-to 1043, info 1054, replace 1055 and drop 1056, the made item's sparkle 1296 (kPromoParticle)
//   1871 group and 1106 sub-group panels 300 x 40: the name 1371
//   1897 result popup 600 x 500: slot 1320, name 1371, bar 1555, list 1423, OK 1043, the sparkle 1296
//        (kPromoParticle)
//   1899 replacement popup 500 x 400: list 1619, confirm 1043
//   1014 drop-list popup 500 x 400: slot 1320, name 1371, the scroll texts 1609 and 1003, close 1043
std::vector<UiWindow> MakingLayouts();

// A window record without a background image, and an 8 x 8 empty node record that only marks a place.
UiWindow PlainWindow(int16_t id, int16_t width, int16_t height);
UiControl PlaceNode(int16_t id, int16_t left, int16_t top);

} // namespace umbtest
