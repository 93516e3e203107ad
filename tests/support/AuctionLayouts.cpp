/*
 * Builds the window layouts for tests of the auction: the frame with its tabs, the three pages,
 * the rows their lists show, and the registration and tip windows. AuctionLayouts fills local
 * windows through helpers for amounts, sort marks and the grade place, then returns them together
 * in one vector. The sizes depend on one another, since pages match the frame's sub-window place
 * and rows fit the width of their lists. Amounts of kind 21 and kind 22 often share a rectangle,
 * so the two have to be moved together.
 */
#include "support/AuctionLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/LoginLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

UiControl Amount(int16_t id, int16_t kind, int16_t left, int16_t top) {
    return Control(id, kind, left, top, 160, 24, "", "");
}

// A sort mark: a small label with its arrow.
UiControl Mark(int16_t id, int16_t left, int16_t top) {
    // The arrow follows from the id alone: 1550 and 1540 point up, any other id points down.
    return Control(id, 4, left, top, 18, 24, "", id == 1550 || id == 1540 ? "▲" : "▼");
}

// The place of the grade combo box, which the page makes of the place's size: a picture sized to its
// rectangle (not to its image).
UiControl GradePlace(int16_t left, int16_t top, int16_t width, int16_t height) {
    UiControl place = Control(1150, 5, left, top, width, height, "butt_alert.png", "");
    place.imageStyle = 1;
    return place;
}

} // namespace

std::vector<UiWindow> AuctionLayouts() {
    UiWindow window = Window(1205, 1240, 680, {});
    window.controls = {Amount(1278, 21, 700, 16), AlertButton(1054, 865, 12, 40, "+"), Amount(1080, 22, 930, 16),
                       AlertButton(1043, 1095, 12, 40, "+")};
    const struct {
        int16_t id;
        const char* caption;
    } tabs[] = {{1686, "구매"}, {1690, "판매"}, {1691, "정산"}};
    for (int16_t i = 0; i < 3; ++i) {
        UiControl tab =
            Control(tabs[i].id, 10, static_cast<int16_t>(10 + 130 * i), 12, 120, 36, "butt_alert.png", tabs[i].caption);
        // Only the first tab gets group 1; the others get 0.
        tab.group = i == 0;
        tab.style = kCaptionStyle;
        window.controls.push_back(tab);
    }
    // The place is 1220 x 610, exactly the size of the pages 1208, 1210 and 1069. In the 1240 x
    // 680 frame it leaves 10 at the left, right and bottom, so a page that changes size needs this
    // rectangle and the frame changed too.
    window.controls.push_back(Control(1219, 18, 10, 60, 1220, 610, "", ""));

    UiWindow purchase = Window(1208, 1220, 610, {});
    // The sort buttons are 120 wide and their marks begin 2 to the right of them: the first button
    // ends at 400, with its marks at 402 and 420. The marks are 18 wide, so the two of a pair
    // touch without overlapping. The list runs from 94 to 542 and stays clear of the page buttons
    // at 560.
    purchase.controls = {Control(1424, 12, 10, 0, 250, 600, "", ""),
                         Control(1206, 16, 280, 0, 300, 40, "", ""),
                         AlertButton(1043, 590, 3, 80, "검색"),
                         Control(1144, 8, 690, 5, 30, 30, "check_alert.png", "필터"),
                         GradePlace(800, 3, 220, 34),
                         AlertButton(1061, 280, 50, 120, "수량"),
                         AlertButton(1044, 600, 50, 120, "가격"),
                         AlertButton(1054, 780, 50, 120, "개당"),
                         Mark(1548, 402, 58),
                         Mark(1518, 420, 58),
                         Mark(1549, 722, 58),
                         Mark(1550, 740, 58),
                         Mark(1529, 902, 58),
                         Mark(1540, 920, 58),
                         Control(1423, 12, 280, 94, 930, 448, "", ""),
                         AlertButton(1055, 600, 560, 50, "<"),
                         LeftLabel(1407, 670, 565, 80),
                         AlertButton(1056, 760, 560, 50, ">"),
                         LeftLabel(1408, 900, 565, 140),
                         Amount(1080, 22, 1050, 565)};

    // A first-level row is as wide as the tree; the list stands a narrower second-level row against its
    // right edge, indented.
    UiWindow base = Window(1490, 250, 44, {});
    base.controls = {LeftLabel(1371, 12, 10, 230)};
    // Set against the right edge of the 250 wide tree, this row begins at 30, so its label starts
    // at 50 where a first-level label starts at 12.
    UiWindow sub = Window(1110, 220, 44, {});
    sub.controls = {LeftLabel(1371, 20, 10, 190)};

    // As wide as list 1423 of the purchase page, 930.
    UiWindow row = Window(1342, 930, 84, {});
    row.image = "butt_alert.png";
    // Two amounts lie on each of the two lines: 1278 with 1076 at 10, and 1279 with 1080 at 48.
    // The sold row pairs them differently, 1278 with 1080 and 1279 with 1076, so look amounts up
    // by id and not by position.
    row.controls = {Control(1320, 27, 8, 8, 68, 68, "", ""),
                    LeftLabel(1371, 86, 10, 300),
                    LeftLabel(1382, 86, 48, 80),
                    Amount(1278, 21, 400, 10),
                    Amount(1076, 22, 400, 10),
                    Amount(1279, 21, 400, 48),
                    Amount(1080, 22, 400, 48),
                    LeftLabel(1393, 600, 30, 180),
                    AlertButton(1043, 810, 24, 100, "")};

    UiWindow enrollment = Window(1210, 1220, 610, {});
    enrollment.controls = {Control(1018, 18, 0, 0, 660, 590, "", ""), Control(1423, 12, 680, 0, 530, 540, "", ""),
                           LeftLabel(1408, 690, 560, 300)};
    // The row is 520 wide and fits the enrollment page's 530 wide list.
    UiWindow own = Window(1084, 520, 84, {});
    own.image = "butt_alert.png";
    own.controls = {Control(1320, 27, 8, 8, 68, 68, "", ""),
                    LeftLabel(1371, 86, 10, 260),
                    LeftLabel(1382, 86, 48, 60),
                    Amount(1278, 21, 86, 48),
                    Amount(1080, 22, 86, 48),
                    LeftLabel(1393, 260, 48, 150),
                    AlertButton(1043, 420, 24, 90, "취소")};

    UiWindow reg = Window(1344, 600, 420, {});
    // Amounts 1278 and 1080 share one place and 1279 and 1076 another, as do marks 1548 and 1529.
    // Control 1718 begins at 620, to the right of the 600 wide window itself.
    reg.controls = {Control(1320, 27, 20, 20, 68, 68, "", ""),
                    LeftLabel(1371, 100, 30, 400),
                    Control(1206, 16, 100, 110, 120, 40, "", ""),
                    Control(1207, 16, 100, 170, 220, 40, "", ""),
                    Amount(1278, 21, 340, 175),
                    Amount(1080, 22, 340, 175),
                    Amount(1279, 21, 340, 230),
                    Amount(1076, 22, 340, 230),
                    Mark(1548, 320, 180),
                    Mark(1529, 320, 180),
                    Mark(1409, 320, 235),
                    Mark(1540, 320, 260),
                    AlertButton(1043, 150, 360, 120, "등록"),
                    AlertButton(1054, 330, 360, 120, "닫기"),
                    Control(1718, 30, 620, 20, 400, 320, "", "")};

    UiWindow tip = Window(1051, 300, 160, {});
    tip.controls = {LeftLabel(1393, 10, 10, 100)};
    const int16_t golds[] = {1278, 1279, 1307}, rubies[] = {1080, 1076, 1005};
    // Three lines, 40 apart, at 10, 50 and 90. The arrays are read in step, so entry i of both
    // lands on the same rectangle, for example 1279 and 1076 at 50.
    for (int16_t i = 0; i < 3; ++i) {
        tip.controls.push_back(Amount(golds[i], 21, 120, static_cast<int16_t>(10 + 40 * i)));
        tip.controls.push_back(Amount(rubies[i], 22, 120, static_cast<int16_t>(10 + 40 * i)));
    }

    UiWindow calculate = Window(1069, 1220, 610, {});
    // The page buttons are 1043 and 1054 here but 1055 and 1056 on the purchase page, where 1043
    // is the search button and 1054 a sort button.
    calculate.controls = {Control(1423, 12, 10, 0, 1190, 540, "", ""), AlertButton(1043, 450, 560, 50, "<"),
                          LeftLabel(1407, 520, 565, 90), AlertButton(1054, 620, 560, 50, ">")};
    // At 1180 the row is 10 narrower than the list of the page above.
    UiWindow sold = Window(1070, 1180, 84, {});
    sold.image = "butt_alert.png";
    sold.controls = {Control(1320, 27, 8, 8, 68, 68, "", ""),
                     LeftLabel(1371, 86, 10, 300),
                     LeftLabel(1382, 86, 48, 60),
                     Amount(1278, 21, 420, 10),
                     Amount(1080, 22, 420, 10),
                     Amount(1279, 21, 420, 48),
                     Amount(1076, 22, 420, 48),
                     LeftLabel(1393, 700, 30, 300)};
    // The braces copy the windows into the vector, so they have to be finished by this point.
    return {window, purchase, base, sub, row, enrollment, own, reg, tip, calculate, sold};
}

} // namespace umbtest
