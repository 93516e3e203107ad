/*
 * Builds the reward popup, the tabbed reward window, its three pages and the level-up list's row,
 * in that order. Small helpers fix the kind and size of slots, marks, labels and tabs, and loops
 * place them from parallel id tables. The pages are 1220 x 630, the size of the window's page
 * place 1087, and the row is as wide as the list 1423, so these sizes have to change together.
 */
#include "support/RewardLayouts.h"

#include "support/WindowStage.h"

namespace umbtest {

namespace {

UiControl Slot(int16_t id, int16_t left, int16_t top) {
    return Control(id, 27, left, top, 70, 70, "", "");
}

// A taken mark or a waiting animation over a slot: an empty label, which takes no touch.
UiControl Mark(int16_t id, int16_t left, int16_t top) {
    return Control(id, 4, left, top, 70, 70, "", "");
}

UiControl Label(int16_t id, int16_t left, int16_t top, int16_t width) {
    return Control(id, 4, left, top, width, 24, "", "");
}

// The leads flag marks the tab that heads the group; the reward window sets it on the first of its
// three.
UiControl Tab(int16_t id, int16_t left, const char* caption, bool leads) {
    UiControl tab = Control(id, 10, left, 10, 100, 40, "butt_alert.png", caption);
    tab.group = leads;
    return tab;
}

} // namespace

// Fields not set here keep the defaults of UiWindow. RewardLayouts puts this same popup first in
// its list.
UiWindow RewardPopupLayout() {
    UiWindow popup;
    popup.id = 1007, popup.width = 600, popup.height = 300;
    popup.controls = {Control(1404, 4, 100, 20, 400, 30, "", "layout title"),
                      Control(1609, 26, 20, 80, 560, 160, "", "")};
    return popup;
}

std::vector<UiWindow> RewardLayouts() {
    std::vector<UiWindow> windows;
    windows.push_back(RewardPopupLayout());
    windows.push_back(Window(1418, 1240, 700,
                             {Tab(1686, 10, "출석", true), Tab(1693, 120, "접속", false), Tab(1694, 230, "레벨", false),
                              Control(1043, 7, 700, 10, 100, 40, "butt_alert.png", "루비"),
                              Control(1054, 7, 810, 10, 100, 40, "butt_alert.png", "골드"),
                              Control(1080, 21, 920, 14, 140, 24, "", ""), Control(1278, 22, 1070, 14, 140, 24, "", ""),
                              Control(1087, 18, 10, 60, 1220, 630, "", "")},
                             "frame_basic3.png"));
    // Entry i of day, taken and ani belongs to day i + 1. The ids do not run in day order (day 2
    // is 1331, day 10 is 1321), so the tables must not be sorted or replaced by a base id plus i.
    // Nothing checks the index: the loop's 28 has to match the length of all three.
    const int16_t day[] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321, 1322, 1323, 1324, 1325,
                           1326, 1327, 1328, 1329, 1330, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340};
    const int16_t taken[] = {1518, 1529, 1540, 1548, 1549, 1550, 1551, 1552, 1553, 1519, 1520, 1521, 1522, 1523,
                             1524, 1525, 1526, 1527, 1528, 1530, 1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538};
    const int16_t ani[] = {1296, 1297, 1263, 1041, 1071, 1072, 1073, 1081, 1083, 1084, 1085, 1091, 1114, 1115,
                           1189, 1220, 1233, 1236, 1238, 1241, 1243, 1244, 1245, 1266, 1280, 1286, 1287, 1288};
    UiWindow attend = Window(1660, 1220, 630, {}, "");
    for (int i = 0; i < 28; ++i) {
        // Seven slots to a row, 90 apart: i = 9 is column 2 of row 1, at (340, 210). The last row
        // ends at 390 + 70 = 460, where label 1393 begins.
        const int16_t left = static_cast<int16_t>(160 + (i % 7) * 90), top = static_cast<int16_t>(120 + (i / 7) * 90);
        attend.controls.push_back(Slot(day[i], left, top));
        attend.controls.push_back(Mark(taken[i], left, top));
        attend.controls.push_back(Mark(ani[i], left, top));
    }
    const int16_t serial[] = {1167, 1168, 1169, 1171, 1173}, serialTaken[] = {1023, 1036, 1037, 1038, 1062},
                  serialAni[] = {1289, 1298, 1299, 1300, 1301};
    for (int n = 0; n < 5; ++n) {
        const int16_t left = static_cast<int16_t>(700 + n * 90);
        attend.controls.push_back(Slot(serial[n], left, 500));
        attend.controls.push_back(Mark(serialTaken[n], left, 500));
        attend.controls.push_back(Mark(serialAni[n], left, 500));
    }
    attend.controls.push_back(Label(1393, 700, 460, 200));
    windows.push_back(attend);

    UiWindow time = Window(1298, 1220, 630, {Label(1410, 20, 20, 200)}, "");
    // The slot, animation and taken ids repeat the first five of the attendance page, which works
    // because they belong to another window.
    const int16_t tSlot[] = {1320, 1331, 1342, 1350, 1351}, tAni[] = {1296, 1297, 1263, 1041, 1071},
                  tTaken[] = {1518, 1529, 1540, 1548, 1549}, tMinutes[] = {1411, 1372, 1373, 1374, 1375},
                  tName[] = {1371, 1382, 1393, 1404, 1407};
    for (int i = 0; i < 5; ++i) {
        // Columns are 200 apart for labels 180 wide, so the fifth runs from 820 to 1000, inside
        // the page's 1220.
        const int16_t left = static_cast<int16_t>(20 + i * 200);
        time.controls.push_back(Slot(tSlot[i], left, 100));
        time.controls.push_back(Mark(tAni[i], left, 100));
        time.controls.push_back(Mark(tTaken[i], left, 100));
        time.controls.push_back(Label(tMinutes[i], left, 180, 180));
        time.controls.push_back(Label(tName[i], left, 210, 180));
    }
    windows.push_back(time);
    windows.push_back(
        Window(1426, 1220, 630, {Label(1410, 20, 20, 200), Control(1423, 12, 20, 60, 1180, 560, "", "")}, ""));
    // The slot's 70 with 10 above and below gives the row its height of 90.
    windows.push_back(Window(1553, 1180, 90,
                             {Slot(1320, 10, 10), Mark(1518, 10, 10), Mark(1296, 10, 10), Label(1371, 100, 10, 400),
                              Label(1378, 100, 50, 100), Label(1411, 600, 30, 120)},
                             ""));
    return windows;
}

} // namespace umbtest
