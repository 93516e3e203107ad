#pragma once
#include <map>
#include <string>
#include <vector>

#include "features/PropTransform.h"
#include "support/UiTableWriter.h"

// The transform screens' fixtures, shared by their tests, the sample folder and the host road:
//   the table (redraw count 3, price lists 1301 for grades 1-5 and 1302 for grade 6):
//     1 "Wolf" grade 5, race 1, classes (3, 0, 7), model 1
//     2 "Drake" grade 6, race 1, class 1, skin model 12 with skin 3
//     3 "Imp" grade 2, race 1, classes (1, 2, 0), model 1
//     4 "Bat" grade 7, race 2, class 6, model 1
//     5 to 11 "Tiger" of grades 7, 6, 5, 4, 3, 2 and 7, race 1, class 3, model 1
//     12 "Gull" grade 3, race 2, class 3, model 1
//   sort orders: each card its id, but cards 1, 7 and 11 sort as 1; card 1 has options 1 and 3
//   (attribute 10 value 5, attribute 12 2.5 %), option 2 empty
//   collections of race 1: 1 "Pack" (cards 1 and 3; attribute 10 + 2, attribute 12 + 1.5 of type 1),
//   2 "Trio" (cards 1, 2 and 5; attribute 10 + 3 alone), 3 "Solo" (card 9; attribute 11 + 4 as its
//   second option alone)
//   the price lists: 1301 steps 100, 200, 300; 1302 steps 600, 700 (no third step)
//   (asked for, more collections from id 4 on: each "More", card 1 alone, no options)
//   the figures: skeletons "interface/spine/tran/1_tran" (with "idle") and "interface/spine/tran/12_tran"
//   (the skins "03" and "enhance_fx_yellow" .. "enhance_fx_red"), the class icons of classes 1, 2, 3, 6 and 7 (40 x
//   30), the grade effects' looping glow "interface/_particle/transform_grade.psb"
class CFrameLayer;

namespace umbtest {

std::string TransformTableFile(int moreCollections = 0);
std::string TransformPriceFile();
std::map<std::string, std::string> TransformFigureFiles();
// The skeletons of every card of a table file: "interface/spine/tran/<n>_tran" (n its skin model, else
// its model) with "idle", a card with a skin model wearing its skin "<skin number, two digits>".
std::map<std::string, std::string> TransformSkeletonFiles(const std::vector<PropTransform>& cards);

// The transform screens as the game's tables lay them out (images "butt_alert.png" and
// "check_alert.png"):
//   1481 redraw window 900 x 600: shop 1043, ruby 1054, gold 1055, gold 1080 and ruby 1278 shows, the
//        row list 1423 at (10, 60) 880 x 530
//   1479 redraw row 860 x 160: the view 1087 (custom) at (10, 10) 140 x 140, name 1371, class icons
//        1529, grade marks 1518 and 1540, redraws left 1382, time left 1393, change 1043, select 1054
//   1484 change popup 500 x 360: the view, name, icons and marks as the row, redraws left 1407, price
//        1080, yes 1043, no 1054; 1491 select popup 500 x 360: the view, name, icons, marks, yes, no
//   1387 transform window 1240 x 700: tabs 1686 and 1690, shop 1043, gold 1054, ruby 1055, the gold
//        1080 and ruby 1278 shows, the combos' places 1150 and 1186, the page place 1087 (custom)
//   1405 list page 1220 x 630 as the pet list page; 1412 info page 500 x 560: the view 1087 (custom)
//        at (100, 20) 300 x 240, transform 1043, scrolls 1376 and their picture 1518, name 1371,
//        caption 1382, grade 1393, seven option rows, the grade effects 1296, 1297, 1263, 1041 and 1071
//        over the view
//   1414 quick page 500 x 560: six card places (custom) in rows of three, the labels 1371 1382 1393
//        and the seven option rows (1404 1407, 1408 1409, 1410 1411, 1372 1373, 1374 1375, 1376 1377,
//        1378 1379)
//   1416 synthesis page 500 x 560: four card places (custom) in a row, synthesize 1043, auto 1054,
//        the presentation check 1144
//   1393 collection page 1220 x 630: the list 1423 at (10, 10) 700 x 560, options 1043, previous 1054,
//        next 1055, page 1382, the name 1371, the options place 1035 (custom) and the view 1087 (custom)
//   1401 collection title row 700 x 60: title 1371, options box 1704; 1396 member row 700 x 150: four
//        card places (custom); 1399 options panel 400 x 300: the text box 1703
//   1390 card 120 x 140: the image 1518 (an empty sprite, 120 x 140), class icons 1529, count 1371,
//        check 1144
//   1421 quick popup 820 x 220: tabs 1686 and 1690, the transform window 1043, back 1054, close 1055,
//        the page place 1035 (custom) at (10, 50); 1424 grade page 800 x 160: grade buttons 1686, 1690
//        to 1695; 1427 list page 800 x 160: previous 1043, next 1054, page 1371, six select buttons
//        1055 to 1060 of 120 x 120 ("butt_pet_select.png")
std::vector<UiWindow> TransformLayouts();
// The grade effects of grades 2 to 6 a page plays now (shown and running), of 1296, 1297, 1263, 1041
// and 1071; a missing one is a test failure.
std::vector<int> PlayingGradeEffects(CFrameLayer* page);

} // namespace umbtest
