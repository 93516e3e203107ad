#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The community window's layouts, as the game's tables lay them out:
//   1043 community window 1000 x 680: tabs 1686 friends, 1690 requests, 1694 suggestions (kind 10, one
//        group); the pages' place 1087 (kind 18) 20 from the left, 80 from the top, 960 x 580;
//        picture 1518
//   1035 friend page 960 x 580: list 1423, online-only check 1144, count label 1382, invite 1043
//   1605 request page 960 x 580: list 1423, count label 1371, refuse all 1043, accept all 1054
//   1606 suggestion page 960 x 580: list 1423, count label 1371, invite 1043
//   1840 friend row 920 x 80: portrait 1518, hidden label 1371, name 1382, level 1393, battle power
//        1404, zone 1407, buttons 1043 party, 1054 information, 1055 delete, 1056 ask, 1057 accept,
//        1058 refuse
std::vector<UiWindow> CommunityLayouts();

} // namespace umbtest
