#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The guild window's layouts, as the game's tables lay them out:
//   1404 guild window 1240 x 680, caption: the seven tabs 1686 .. 1695 (kind 10, one group, 1686 its
//        head) along the top, the founding picture 1518, seals 1382, gold 1278 (kind 21) and rubies 1080
//        (kind 22) with their shop buttons 1054 and 1043, the page place 1087 (kind 18) 1200 x 560
//   1369 list page 1200 x 560: the row list 1423 (kind 12) 1160 x 420, the search box 1206 (kind 16)
//        and its button 1055, first 1057, previous 1043, page label 1409, next 1054, last 1056
//   1843 list row 1140 x 80: rank 1371, name 1382, level 1393, leader 1404, status 1407, mark 1518
//        (kind 2), the hidden 1043, join 1054, cancel 1055, free join 1056
//   1368 founding page 1200 x 560: name box 1206, cost 1278, radios 1575 and 1576 (one group), twelve
//        mark slots (kind 27), create 1043
//   1193 member page 1200 x 560: radios 1575 and 1576 (one group), online check 1144, member list 1423
//        and waiter list 1424 (kind 12), log-on count 1382, captions 1410, 1373, 1374
//   1847 member row 1140 x 70: portrait 1518, tier 1540, attendance 1548 (kind 2), level 1371, name 1382,
//        rank 1393, log-on 1404, contributions 1407 and 1408, 1409, menu 1043
//   1198 waiter row 1140 x 70: portrait 1518, tier 1540, level 1371, name 1382, refuse 1043, accept 1054,
//        information 1055
//   1194 member menu 200 x 300: background 1518, buttons 1043, 1054, 1057, 1055, 1056 top down (the two
//        a rank may lack at the bottom)
//   1380 authorization popup 240 x 400: buttons 1043 .. 1059 top down
//   1394 mark change popup 700 x 400: ten mark slots (kind 27), previous 1043, next 1054, price 1080
//        (kind 22), Ok 1484
//   1500 information page 1200 x 560: the labels of the page's controls, mark 1320 (kind 27), gauge 1555
//        (kind 24), notice 1703 (kind 20), the buttons, radios 1575 and 1576, join picture 1548, 1381
//   1402 information and notice editor 500 x 300: text 1206, 1043, send 1054, guild message 1055, push
//        message 1056, notice box 1703 (kind 20)
//   1308 rename window 500 x 300: captions 1371, 1382, name 1206, description 1393, confirm 1043, cancel 1054
//   1389 invitation window 500 x 260, caption: prompt 1371, name 1206, send 1043, close 1054
//   1115 invitation answer 500 x 240: text 1382, accept 1484, refuse 1078
//   36 member statistics 500 x 400: the nine text labels 1393 .. 1380 top down
//   1569 skill page 1200 x 560: row list 1423, icon 1320 (kind 27), name 1371, levels 1382 and 1393,
//        effects 1404 and 1407, costs 1408 and 1409, use 1043, raise 1054; 1246 its row 540 x 86: icon
//        1320, name 1371, description 1382, level gate 1393, buff time 1404
//   1248 mission page 1200 x 560: count 1382, row list 1423; 1251 its row 1140 x 96: name 1371,
//        progress 1382, description 1393, rewards 1320 1331 1342, go 1043, accept 1054, reward 1055,
//        give up 1056, done mark 1518
//   1534 dungeon page 1200 x 560: row list 1423; 1536 its row 1140 x 120: boss 1518, level gate 1382,
//        time left 1393, rewards 1320 1331 1342 1350 1351, cost 1409, summon or enter 1043, closed 1529
//   1542 dungeon result 1000 x 600, caption: row list 1423, own rank 1393 and damage 1404, own rewards
//        1320 and 1331 with their names 1371 and 1407, leave 1043; 1544 its row 940 x 76: class 1518,
//        rank 1371, name 1382, share 1393, rewards 1320 and 1331
//   1507 history 800 x 600: the five tabs 1686 1690 .. 1693 (one group), list 1423, first 1055, previous
//        1043, page label 1371, next 1054
//   1911 donation popup 600 x 480: gold 1686 and item 1690 tabs, the body's place 1018 (kind 18); 1910 its
//        body 560 x 400: gold 1278 and to give 1279 (kind 21), the labels 1372 .. 1411, pictures 1518
//        and 1529, one less 1043, slide bar 1264 (kind 25), one more 1054, donate 1055
//   1238 positions 700 x 560: the four tabs 1686 1690 1691 1692, the rights list's place 1087; 1236 the
//        rights list 660 x 480: sixteen check boxes (kind 8)
//   1241 guild levels 600 x 400: previous 1043, title 1382, next 1054, the text's place 1087; 1243 the
//        text 560 x 320: text box 1703
//   1158 attendance 600 x 400, caption
//   1201 guild war 1000 x 600: row list 1423, declare 1043, previous 1054, page label 1411, next 1055,
//        help 1056, cost caption 1409 and cost 1080 (kind 22); 1213 its row 940 x 80: the eight labels
//        1371 .. 1410
std::vector<UiWindow> GuildLayouts();
// The images the guild windows draw beside the layouts' own: the mark choice's tick and the slide bar.
std::map<std::string, std::string> GuildImages();

} // namespace umbtest
