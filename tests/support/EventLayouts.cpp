/*
 * Builds in code the windows that the event popup's tests work on: the popup itself, its pages,
 * the rows and cards of their lists, the buff tooltip and the dungeon results. EventPopupLayouts
 * pushes one UiWindow after another into a vector and returns it by value, so a caller may change
 * its copy freely. Control numbers come back in window after window with other uses, so a number
 * means something only together with its window's id. Windows that share a layout come from one
 * loop body.
 */
#include "support/EventLayouts.h"

#include "support/WindowStage.h"

namespace umbtest {

namespace {

// Makes a control of kind 4, 24 high, with neither picture nor text. A holder that needs another
// height, such as 1529 or 1518, is written out with Control and the same kind 4.
UiControl Label(int16_t id, int16_t left, int16_t top, int16_t width) {
    return Control(id, 4, left, top, width, 24, "", "");
}

} // namespace

std::vector<UiWindow> EventPopupLayouts() {
    std::vector<UiWindow> windows;
    // The window moves its close button 45 points down: its pages start below it.
    windows.push_back(Window(1234, 1240, 680,
                             {Control(1423, 12, 20, 95, 260, 580, "", ""), Control(1035, 18, 300, 95, 900, 580, "", ""),
                              Control(1011, 18, 600, 145, 400, 300, "", "")},
                             "frame_basic3.png"));
    // The category row is touched through its whole-row toggle, over the button that does nothing.
    windows.push_back(Window(
        1322, 260, 60,
        {Control(1043, 7, 0, 0, 260, 60, "butt_alert.png", ""), Label(1371, 20, 18, 220), RowToggle(1144, 260, 60)},
        ""));
    windows.push_back(
        Window(1549, 900, 580,
               {Label(1371, 20, 10, 600), Label(1382, 20, 40, 860), Control(1423, 12, 10, 80, 880, 490, "", "")}, ""));
    // The row is 880 wide, the same as list 1423 of page 1549 above, so it fills the list from
    // side to side.
    windows.push_back(Window(1550, 880, 100,
                             {Control(1320, 27, 10, 15, 70, 70, "", ""), Label(1371, 100, 10, 400),
                              Label(1382, 100, 40, 200), Label(1393, 100, 70, 500), Label(1404, 620, 20, 120),
                              Control(1043, 7, 740, 30, 120, 40, "butt_alert.png", "보상 받기")},
                             ""));
    // A change here reaches both attendance pages. A control wanted on one of them alone has to be
    // added after the loop, as is done for 1515 at the end.
    for (int16_t page : {1446, 1546}) {
        windows.push_back(Window(page, 900, 580,
                                 {Label(1382, 20, 10, 400), Label(1404, 20, 40, 200), Label(1407, 20, 70, 600),
                                  Label(1408, 600, 10, 60), Label(1409, 660, 10, 60), Label(1410, 720, 10, 60),
                                  Control(1423, 12, 10, 120, 880, 200, "", "")},
                                 ""));
    }
    // The reward slot 1320 and the marks 1529 and 1296 share one place, 70 x 70 at (25, 40), so a
    // shown mark lies on the reward it belongs to. Moving one means moving all three.
    for (int16_t row : {1447, 1548}) {
        windows.push_back(Window(row, 120, 190,
                                 {Label(1382, 10, 5, 100), Control(1320, 27, 25, 40, 70, 70, "", ""),
                                  Control(1529, 4, 25, 40, 70, 70, "", ""), Control(1296, 4, 25, 40, 70, 70, "", ""),
                                  Label(1393, 5, 120, 110), Label(1371, 5, 150, 110)},
                                 ""));
    }
    windows.push_back(
        Window(1469, 900, 580,
               {Label(1371, 20, 10, 600), Label(1393, 20, 40, 860), Control(1423, 12, 10, 80, 880, 490, "", "")}, ""));
    // Less, count edit and more stand in one line from 660 to 700, 705 to 765 and 770 to 810, so
    // their touch areas do not overlap.
    windows.push_back(Window(
        1472, 880, 110,
        {Control(1320, 27, 10, 20, 70, 70, "", ""), Control(1331, 27, 420, 20, 70, 70, "", ""),
         Label(1371, 90, 10, 300), Label(1382, 90, 40, 100), Label(1393, 500, 40, 150), Label(1404, 500, 70, 150),
         Label(1407, 90, 70, 250), Label(1408, 340, 70, 60), Control(1054, 7, 660, 20, 40, 40, "butt_alert.png", "-"),
         Control(1206, 16, 705, 20, 60, 40, "", ""), Control(1055, 7, 770, 20, 40, 40, "butt_alert.png", "+"),
         Control(1043, 7, 660, 65, 150, 40, "butt_alert.png", "교환")},
        ""));
    windows.push_back(Window(1525, 900, 580, {Control(1423, 12, 10, 10, 880, 560, "", "")}, ""));
    windows.push_back(Window(1527, 880, 100,
                             {Control(1320, 27, 10, 15, 70, 70, "", ""), Control(1371, 4, 100, 10, 500, 80, "", ""),
                              Control(1043, 7, 700, 30, 150, 40, "butt_alert.png", "보상 받기")},
                             ""));
    windows.push_back(Window(
        1303, 900, 580, {Control(1529, 4, 0, 0, 900, 120, "", ""), Control(1423, 12, 0, 130, 900, 440, "", "")}, ""));
    // A buff panel: touched through its whole-row toggle, under its go button.
    windows.push_back(Window(1304, 200, 420,
                             {RowToggle(1144, 200, 420), Control(1518, 4, 10, 10, 180, 300, "", ""),
                              Label(1371, 10, 320, 180), Control(1407, 4, 10, 360, 100, 30, "", ""),
                              Control(1408, 4, 10, 360, 100, 30, "", ""), Control(1409, 4, 10, 360, 100, 30, "", ""),
                              Control(1043, 7, 10, 360, 110, 40, "butt_alert.png", "이동")},
                             ""));
    windows.push_back(Window(1314, 400, 300,
                             {Label(1371, 20, 20, 360), Label(1382, 20, 60, 360), Label(1393, 20, 100, 360),
                              Label(1404, 20, 140, 360), Control(1043, 7, 140, 240, 120, 40, "butt_alert.png", "닫기"),
                              Control(1529, 4, 0, 0, 10, 10, "", "")},
                             ""));
    // List and detail place divide the tab's height: 260 for the list, 10 between them and 310 for
    // the place, 580 together. Window 1510 below is 900 x 310, exactly the size of that place.
    windows.push_back(Window(
        1505, 900, 580, {Control(1423, 12, 0, 0, 900, 260, "", ""), Control(1035, 18, 0, 270, 900, 310, "", "")}, ""));
    windows.push_back(Window(1509, 200, 250,
                             {Control(1518, 4, 10, 10, 180, 140, "", ""), Label(1393, 10, 155, 180),
                              Label(1382, 10, 180, 180), Control(1043, 7, 40, 205, 120, 40, "butt_alert.png", "보기")},
                             ""));
    windows.push_back(Window(1510, 900, 310,
                             {Label(1371, 20, 10, 400), Label(1393, 20, 40, 600), Label(1407, 20, 70, 600),
                              Label(1408, 20, 100, 600), Label(1410, 20, 130, 200), Label(1411, 20, 160, 200),
                              Label(1372, 230, 160, 200), Control(1320, 27, 20, 200, 70, 70, "", ""),
                              Control(1331, 27, 100, 200, 70, 70, "", ""), Control(1342, 27, 180, 200, 70, 70, "", ""),
                              Control(1043, 7, 700, 250, 150, 40, "butt_alert.png", "입장"),
                              Control(1054, 7, 840, 10, 40, 40, "butt_alert.png", "X")},
                             ""));
    // These two have to stay the last windows pushed, because the reward grid is added below by
    // its position from the end of the vector.
    for (int16_t result : {1515, 1516})
        windows.push_back(
            Window(result, 600, 360,
                   {Label(1410, 100, 20, 400), Control(1043, 7, 230, 300, 140, 40, "butt_alert.png", "나가기")}, ""));
    windows.back().id = 1516;
    // Counted from the end, size() - 2 is window 1515, the first of the loop's two, so that result
    // alone gets the grid 1718. A window pushed between the loop and this line would move the grid
    // to another window.
    windows[windows.size() - 2].controls.push_back(Control(1718, 30, 30, 100, 540, 110, "", ""));
    return windows;
}

} // namespace umbtest
