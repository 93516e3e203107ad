#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The party windows' layouts, as the game's tables lay them out:
//   1220 dice window 360 x 240: item slot 1320, item name 1371, seconds left 1382, give up 1043, roll 1054
//   1450 invitation window 560 x 620: tabs 1686 nearby, 1690 friends, 1691 guild; list 1423; page label
//        1408 between previous 1056 and next 1057; tick-all 1144; invite 1043; name edit 1206 and its
//        invite button 1055
//   1449 invitation row 500 x 44: class icon 1518, name 1371, level 1382, attack power 1393, invite
//        check 1144, information 1043
std::vector<UiWindow> PartyLayouts();

} // namespace umbtest
