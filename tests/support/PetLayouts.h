#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The pet screens as the game's tables lay them out (images "butt_alert.png" and "check_alert.png"):
//   1351 pet window 1240 x 700: tabs 1686 (pets) and 1690 (collections), shop 1043, gold 1054, ruby
//        1055, gold 1080 and ruby 1278 shows, the filter's place 1150 at (980, 10) 240 x 40, the page
//        place 1087 (custom) at (10, 60)
//   1353 list page 1220 x 630: grade tabs 1686 (all), 1690 to 1695 (grades 7 to 2) in one group, the
//        sub-tabs 1696, 1697, 1687 in another, previous 1043 and next 1054 with the page label 1371, the
//        sub-page place 1087 (custom) at (700, 60), the nine card places (custom) in rows of three at
//        (20, 60), 130 x 150 apart
//   1360 card 120 x 140: the image 1518 (an empty sprite, 120 x 140), the count 1371, the check 1144
//   1356 info page 500 x 560: name 1371, captions 1382 and 1377, grade 1393, seconds 1378, five option
//        rows (1404 1407, 1408 1409, 1410 1411, 1372 1373, 1374 1375), summon 1043, scrolls 1376 and
//        their picture 1518, the view 1087 (custom) at (100, 20) 300 x 240
//   1364 quick page 500 x 560: six card places (custom) in rows of three, the labels 1371 1382 1393 1376
//        1377 and the five option rows
//   1362 synthesis page 500 x 560: four card places (custom) in a row, synthesize 1043, auto 1054, the
//        presentation check 1144
//   1276 result popup 500 x 400: the card place 1087 (custom) at (190, 60), the banner 1404, redraw 1054,
//        confirm 1043
//   1373 collection page 1220 x 630: the list 1423 at (10, 10) 700 x 560, options 1043, previous 1054,
//        next 1055, page 1382, the name 1371, the options place 1035 (custom) and the view 1087 (custom)
//   1375 collection row 700 x 60: title 1371, options box 1704; 1370 member row 700 x 150: five card
//        places (custom); 1383 options panel 400 x 300: the text box 1703
//   1379 quick popup 820 x 220: tabs 1686 and 1690, the pet window 1043, back 1054, close 1055, the
//        page place 1087 (custom) at (10, 50); 1381 grade page 800 x 160: grade buttons 1686, 1690 to
//        1695; 1348 list page 800 x 160: previous 1043, next 1054, page 1371, six select buttons 1055 to
//        1060 of 120 x 120 ("butt_pet_select.png", three 120 x 120 cells)
std::vector<UiWindow> PetLayouts();

// The pieces the card screens' layouts are made of: a window on "frame_basic3.png", a placeholder
// (custom control), an empty sprite, a tab of "butt_alert.png" (leading its group or not), a button.
UiWindow CardFrame(int16_t id, int16_t width, int16_t height);
UiControl CardPlace(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height);
UiControl CardMark(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height);
UiControl CardTab(int16_t id, int16_t left, int16_t top, const char* caption, bool leads);
UiControl CardButton(int16_t id, int16_t left, int16_t top, const char* caption);

} // namespace umbtest
