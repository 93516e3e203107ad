#pragma once
// The battlefield's window layouts and pictures, as the battlefield's tests, its road and its fuzz
// target write them:
//   1093 in-war HUD 300 x 120: clock 1371, red points 1382, blue points 1393, side marks 1529 and 1540
//   1095 live top six 300 x 200: six rows of five labels (CWndBattleFieldRanking::kLabels)
//   1130 notice 400 x 60: text 1371, arrows 1529 (red) and 1518 (blue)
//   1089 result 500 x 400: close 1043, switch 1054, tab place 1087; its list tab 1059 (red 1423, blue
//        1424, winner images 1540, 1548-1552) and the player's page 1087 (labels 1371 ... 1379, marks
//        1518, 1549, 1550)
//   1132 entry countdown 400 x 160: close 1043
//   1165 macro bar 600 x 60: toggle 1043 and the five macro buttons; 1163 macro options 600 x 400 (the
//        five rows' edit box and two checks, confirm 1043, cancel 1054)
//   1017 lobby 1000 x 680: tabs 1686, 1690, 1691, medals 1371, page place 1087; its pages 1026
//        (apply 1043, macro options 1054, labels 1408-1411 and 1374), 1031 (list 1423, own row labels)
//        and 1050 (goods list 1423, bag grid 1718, sort 1043), 980 x 600 each
//   1101 purchase question 400 x 200: question 1371, total 1089, close 1043, buy 1054
#include <map>
#include <string>
#include <vector>

#include "support/WindowStage.h"

namespace umbtest {

std::vector<UiWindow> BattleFieldLayouts();
// The pictures those layouts and the battlefield's windows load: the count-down digits
// ("hit_effect.bin"), the home button, the shop rows' images, the stars of the macro bar's trail and the
// windows' close button.
std::map<std::string, std::string> BattleFieldStageFiles();

} // namespace umbtest
