#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the quest windows, as the game's tables lay them out:
// 1023 dialogue 1280 x 300: text 1702, name 1162, skip 1163, guide skip 1043, picture anchor 1518.
// 1750 popup 500 x 400: title 1407, slots 1320/1331/1342, experience 1293, gold 1278, extra 1224,
// complete 1054, close 1055, local again 1043. 1335 chapter popup 600 x 400: title 1371 ("layout
// title"), icon row 1609, close 1043. 1002 remote talk and 1120 contents talk 400 x 160: speaker 1371,
// text 1382, portrait icon 1518 (a bare sprite), skip 1043.
std::vector<UiWindow> QuestTalkLayouts();
// 1411 book 1280 x 720: tabs 1574, 1571, 1019, 1034, 1686 along the top, gold 1278 and cash 1080 with
// their charge buttons 1054 (gold), 1043 and 1055 (cash) under them, the pages' place 1087 at its
// lower-left corner. 1755 main tab 1200 x 640: list 1423 over most of it, chapter tabs
// 1686, 1690 ... 1694, notice 1548, completion back 1549, the image's place 1035. 1856 row 1100 x 80.
// 1289 sub tab 1200 x 640: list 1423 at the left, the detail at the right with state 1043 and go 1054.
// 1294 sub row 480 x 80.
std::vector<UiWindow> QuestBookLayouts();
// The book's daily, local and promotion pages and the challenge window with its pages:
// 1753 daily page 1200 x 640: done 1382, renew 1043 with price 1278, gauge 1555, the four row places
// 1035/1011/1065/1066 (two by two), accumulated rewards 1320/1331/1342 with taken marks 1518/1529/1540
// and ready effects 1296/1297/1263. 1760 daily row 580 x 250: name 1371, text 1703, time 1407, accept
// 1054, complete 1043, reward 1055, gold 1278, price 1279, experience 1293.
// 1782 challenge window 1280 x 720: tabs 1158, 1157, 1691 along the top, the pages' place 1087 at its
// lower-left corner. 1663 daily-mission page 1200 x 640: list 1423 below the gauge 1555 and its text
// 1393, milestones 1320/1331/1342 with particle effects 1296/1297/1263 (kPromoParticle) and taken marks 1518/1529/1540,
// 1056. 1696 daily-mission row 1100 x 90: background 1529, title 1371, progress 1382, description 1393, reward 1320, go
// 1043, claim 1054, done 1518. 1189 race-mission page 1200 x 640: list 1423 at the left, the detail at the right (title
// 1371, description 1382, tier 1404, rewards 1320/1331/1342/1350, action 1043, field 1054, reward 1055). 1192 race row
// 500 x 80: title 1371, progress 1382, condition 1393, tier 1404, marks 1529/1540/1548. 1384 achievement page 1200 x
// 640: group list 1423 at the left, radios 1575-1579 and 1007 above the achievement list 1424, the rank area at the
// right (text 1371, gauge 1555, icon 1518, button 1043, bonus names 1393/1404/1407/1408/1409 with values
// 1410/1411/1372/ 1373/1374). 1865 group row 200 x 60: check 1144. 1784 achievement row 700 x 90: title 1371,
// description 1382, claim 1043, gauge 1555, rewards 1320/1331, points 1342, done 1540. 1908 local page
// 1200 x 640: group tabs 1686, 1690-1694 along the top, counter 1382, list 1423. 1909 local row 1100 x
// 90: name 1371, progress 1382, description 1393, gold 1278, experience 1293, accept 1043, give up
// 1054, complete 1055, done 1518, level lock 1529, level 1404. 1085 promotion page 1200 x 640: five
// rows down the page (closed, open, title, summary, target, button, two marks), the class pictures,
// the all-done nodes 1535/1536 and the popup button 1058. 1876 level popup 900 x 500: list 1423. 1878
// rank row 280 x 440: icon 1518, current mark 1540, rank 1371, bonus names 1382/1393/1404/1407/1408
// with values 1409/1410/1411/1372/1373.
std::vector<UiWindow> QuestMissionLayouts();

} // namespace umbtest
