/*
 * Builds the windows, result files and sample rows that tests use for the enhancement screens.
 * EnhanceLayouts puts together four windows and appends those of
 * EnhanceOptionAndResolutionLayouts, so its result holds both sets. The windows are filled through
 * small helpers that fix a control's kind and look, and coordinates count from the window's own
 * top left corner. A control id has meaning only together with its window, since 1043, 1320 and
 * 1371 recur in many. The result sparks and marks named by the controls are supplied by
 * EnhanceResultFiles, whose keys put "interface/" before the name the control uses.
 */
#include "support/EnhanceLayouts.h"

#include <array>

#include "support/CaptionedPictures.h"
#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

UiControl Label(int16_t id, int16_t left, int16_t top, int16_t width) {
    return LeftLabel(id, left, top, width);
}

// The width is fixed at 110, so buttons set 120 apart keep a gap of 10. Narrower ones, such as the
// 70 and 84 wide buttons of the gem sub-tabs, call AlertButton directly.
UiControl Button(int16_t id, int16_t left, int16_t top, const char* caption) {
    return AlertButton(id, left, top, 110, caption);
}

// Kind 5 is also the kind of the result pictures 1518 and 1529, but a mark names no file and no
// caption: it gives an id a place in the window and nothing more.
UiControl Mark(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    UiControl mark = Control(id, 5, left, top, width, height, "", "");
    mark.style = 0x40000;
    return mark;
}

// A particle kit effect over the rectangle, centred in it.
UiControl Sparks(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height, const char* file) {
    UiControl sparks = Control(id, 31, left, top, width, height, "", "");
    sparks.effectBlock = true, sparks.effect = file, sparks.effectType = 3;
    return sparks;
}

// Two columns of four stat lines, 30 apart, the second `step` to the right of the first.
void StatLines(std::vector<UiControl>& controls, std::array<int16_t, 4> left, std::array<int16_t, 4> right, int16_t x,
               int16_t y, int16_t step) {
    // The arrays are paired by index, so left[i] and right[i] share a line. The width of step - 20
    // keeps 20 free between the columns: with x 120 and step 240 the labels run from 120 to 340
    // and from 360 to 580, inside a window 600 wide.
    for (size_t i = 0; i < 4; ++i) {
        const auto top = static_cast<int16_t>(y + 30 * static_cast<int>(i));
        controls.push_back(Label(left[i], x, top, static_cast<int16_t>(step - 20)));
        controls.push_back(Label(right[i], static_cast<int16_t>(x + step), top, static_cast<int16_t>(step - 20)));
    }
}

} // namespace

std::vector<UiWindow> EnhanceLayouts() {
    UiWindow window;
    window.id = 1366;
    window.width = 1240;
    window.height = 660;
    // The references w, t and p write straight into their windows' control lists. The windows are
    // copied into the result at the end, so a control must be added before that copy to appear in
    // it.
    std::vector<UiControl>& w = window.controls;
    const std::pair<int16_t, const char*> tabs[] = {{1213, "강화"}, {1116, "분해"}, {1691, "옵션"}, {1686, "소켓"}};
    int16_t left = 10;
    for (const auto& [id, caption] : tabs) {
        UiControl tab = Control(id, 10, left, 10, 110, 40, "butt_alert.png", caption);
        // The flag is set on 1213 alone, which opens the group; the three tabs pushed after it
        // belong to the same group, so the four must stay together and in this order.
        tab.group = id == 1213;
        w.push_back(tab);
        left = static_cast<int16_t>(left + 120);
    }
    // The place has the size of the tab windows 1355, 1137, 1155 and 1357, 600 x 590. A change
    // here has to be made in those four as well. It ends at 610, just short of the grid at 620.
    w.push_back(Control(1087, 18, 10, 60, 600, 590, "", ""));
    UiControl grid = Control(1718, 30, 620, 60, 610, 430, "", "");
    grid.image = "";
    grid.style = 0x40000000; // horizontal pages
    w.push_back(grid);
    w.push_back(Label(1371, 1080, 500, 150));
    w.push_back(Control(1144, 8, 620, 500, 30, 30, "check_alert.png", "All"));
    w.push_back(Control(1278, 21, 620, 540, 200, 24, "", ""));
    w.push_back(Control(1080, 22, 840, 540, 200, 24, "", ""));
    for (int16_t id : {int16_t(1540), int16_t(1548), int16_t(1551), int16_t(1553)})
        w.push_back(Mark(id, 620, 495, 4, 4));
    // Five buttons stand in a row from 620 to 1210 in steps of 120; 1109 sits 40 above the last of
    // them, 1058.
    for (UiControl button :
         {Button(1043, 620, 610, "가방"), Button(1054, 740, 610, "도움말"), Button(1055, 860, 610, "루비"),
          Button(1057, 980, 610, "정렬"), Button(1058, 1100, 610, "골드"), Button(1109, 1100, 570, "-")})
        w.push_back(button);

    UiWindow tab;
    tab.id = 1355;
    tab.width = 600;
    tab.height = 590;
    tab.image = "";
    std::vector<UiControl>& t = tab.controls;
    t.push_back(Control(1350, 27, 20, 20, 84, 84, "", ""));
    // The mark takes exactly the rectangle of slot 1350, as 1384 below does with slot 1320, so a
    // slot and its mark must be moved together.
    t.push_back(Mark(1383, 20, 20, 84, 84));
    t.push_back(Control(1320, 27, 20, 300, 84, 84, "", ""));
    t.push_back(Mark(1384, 20, 300, 84, 84));
    t.push_back(Label(1371, 120, 20, 460));
    // The first array holds the present values and the second the next ones. The lines start at
    // 60, 90, 120 and 150, which leaves the rate line at 190 clear.
    StatLines(t, {1404, 1373, 1379, 1409}, {1407, 1378, 1380, 1410}, 120, 60, 240);
    t.push_back(Label(1372, 120, 190, 100));
    t.push_back(Label(1374, 230, 190, 350));
    t.push_back(Control(1278, 21, 120, 230, 200, 24, "", ""));
    t.push_back(Label(1408, 120, 320, 120));
    t.push_back(Label(1381, 120, 350, 300));
    for (UiControl button : {Button(1043, 20, 520, "시작"), Button(1056, 140, 520, "초기화"),
                             Button(1057, 260, 520, "재료 해제"), Button(1055, 380, 520, "-")})
        t.push_back(button);
    // The strengthening's sparkle over the item slot (the particle kit's effect kPromoParticle).
    UiControl sparkle = Control(1296, 31, 20, 20, 84, 84, "", "");
    sparkle.effectBlock = true, sparkle.effect = kPromoParticle, sparkle.effectType = 3;
    t.push_back(sparkle);

    UiWindow overlay;
    overlay.id = 1915;
    overlay.width = 1280;
    overlay.height = 720;
    overlay.image = "";
    UiControl touch = Control(1043, 7, 0, 0, 1280, 720, "", "");
    touch.image = "";
    overlay.controls.push_back(touch);
    // A square of 200 at (540, 260) has its middle at (640, 360), the middle of the 1280 x 720
    // overlay.
    overlay.controls.push_back(Sparks(1296, 540, 260, 200, 200, kEnhanceSuccessParticle));
    UiControl hint = Label(1371, 440, 520, 400);
    hint.text = "화면을 터치하세요";
    // Replaces the alignment that LeftLabel gave. The line spans 440 to 840, so its middle is at
    // 640, under the sparks.
    hint.alignH = 1;
    overlay.controls.push_back(hint);

    UiWindow popup;
    popup.id = 1435;
    popup.width = 600;
    popup.height = 500;
    popup.image = ""; // the theme's frame
    std::vector<UiControl>& p = popup.controls;
    p.push_back(Control(1320, 27, 20, 20, 84, 84, "", ""));
    p.push_back(Label(1371, 120, 20, 460));
    p.push_back(Label(1382, 120, 60, 80));
    p.push_back(Label(1373, 260, 60, 80));
    p.push_back(Label(1393, 120, 90, 460));
    StatLines(p, {1404, 1407, 1408, 1375}, {1409, 1410, 1411, 1376}, 20, 130, 290);
    // Success and failure share one rectangle, and so do their sparks 1296 and 1297 over the item
    // slot. The layout holds both outcomes at once and does not choose between them.
    p.push_back(Control(1518, 5, 480, 20, 100, 50, "enhance/ui_enhance_result_success.png", ""));
    p.push_back(Control(1529, 5, 480, 20, 100, 50, "enhance/ui_enhance_result_fail.png", ""));
    p.push_back(Sparks(1296, 20, 20, 84, 84, kEnhanceSuccessParticle));
    p.push_back(Sparks(1297, 20, 20, 84, 84, kEnhanceFailParticle));
    // The three decorations share the gap between the level labels: 1382 ends at 200 and 1373
    // begins at 260, while the marks cover 200 to 240.
    for (int16_t id : {int16_t(1372), int16_t(1374), int16_t(1550)}) p.push_back(Mark(id, 200, 64, 40, 16));
    p.push_back(Button(1043, 245, 440, "확인"));
    // Slots of 84 in steps of 100 start at 20, 120, 220 and 320, so there are 16 between
    // neighbours.
    const int16_t materials[4] = {1331, 1342, 1350, 1351};
    for (int i = 0; i < 4; ++i)
        p.push_back(Control(materials[i], 27, static_cast<int16_t>(20 + 100 * i), 290, 84, 84, "", ""));
    std::vector<UiWindow> all{window, tab, overlay, popup};
    for (const UiWindow& more : EnhanceOptionAndResolutionLayouts()) all.push_back(more);
    return all;
}

// Maps file paths to contents. The particle files are plain text with one setting to a line, and
// their names come from the constants that the controls use too. The two picture names are written
// out both here and in popup 1435, so a rename has to be made in both places; their size of 100 x
// 50 is that of the controls 1518 and 1529.
std::map<std::string, std::string> EnhanceResultFiles() {
    return {
        {std::string("interface/") + kEnhanceSuccessParticle,
         "duration 30\n\nemitter sparks\nburst 40\nrate 30\nlife 1.5 0.5\nvelocity 0 40 0 220 220 0\n"
         "acceleration 0 -60 0\nsize 22 4\ncolour 255 230 140 255 255 150 40 0\n"},
        {std::string("interface/") + kEnhanceFailParticle,
         "duration 30\n\nemitter smoke\nrate 12\nlife 2 0.5\nvelocity 0 30 0 40 20 0\nsize 30 60\n"
         "colour 150 150 170 200 60 60 80 0\n"},
        {"interface/enhance/ui_enhance_result_success.png",
         CaptionedTile(100, 50, {40, 120, 60}, {150, 230, 160}, "○", "성공")},
        {"interface/enhance/ui_enhance_result_fail.png",
         CaptionedTile(100, 50, {120, 50, 50}, {230, 150, 150}, "×", "실패")},
    };
}

// Window ids and control ids are separate numberings: 1726 is the gem removal window here and also
// a filter box inside window 1155, and 1355 is both the strengthening tab and a dismantling slot.
std::vector<UiWindow> EnhanceOptionAndResolutionLayouts() {
    // Gives an empty window with its size and no picture of its own; the caller adds the controls.
    auto frame = [](int id, int16_t width, int16_t height) {
        UiWindow w;
        w.id = id;
        w.width = width;
        w.height = height;
        w.image = "";
        return w;
    };
    auto list = [](int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
        UiControl l = Control(id, 12, left, top, width, height, "", "");
        l.image = "";
        return l;
    };
    // The option change tab.
    UiWindow option = frame(1137, 600, 590);
    std::vector<UiControl>& o = option.controls;
    o.push_back(Control(1320, 27, 20, 20, 84, 84, "", ""));
    o.push_back(Control(1331, 27, 20, 420, 84, 84, "", ""));
    o.push_back(Label(1371, 120, 20, 460));
    o.push_back(Label(1382, 120, 50, 300));
    o.push_back(Label(1372, 120, 440, 120));
    o.push_back(Control(1278, 21, 260, 440, 200, 24, "", ""));
    // The left list runs from 110 to 410. On the right the chosen options take 110 to 150 and the
    // choices 160 to 410, so both sides end level.
    o.push_back(list(1423, 20, 110, 270, 300));
    o.push_back(list(1092, 310, 110, 270, 40));
    o.push_back(list(1424, 310, 160, 270, 250));
    o.push_back(Button(1043, 20, 520, "변경"));
    o.push_back(Button(1054, 140, 520, "해제"));
    o.push_back(Mark(1409, 20, 20, 84, 84));
    o.push_back(Mark(1529, 300, 200, 40, 40));
    o.push_back(Mark(1404, 110, 16, 4, 4));
    // The option rows: an attribute name and a value (01, 04), a name (02), an item slot (03); each is
    // touched through its whole-row check box.
    auto row = [&](int id, bool value, bool slot) {
        // The two switches select the variant: 1454 and 1074 have a value, 1480 has a slot, and
        // 1459 has neither and shows the name alone. The toggle has the size of the frame, so both
        // must change together.
        UiWindow r = frame(id, 260, 36);
        r.controls.push_back(RowToggle(1144, 260, 36));
        r.controls.push_back(Label(1371, 6, 6, 130));
        if (value) r.controls.push_back(Label(1382, 138, 6, 118));
        if (slot) r.controls.push_back(Control(1320, 27, 6, 2, 32, 32, "", ""));
        return r;
    };
    // The option change result and the merge popup.
    UiWindow result = frame(1936, 500, 300);
    result.controls = {Control(1320, 27, 20, 20, 84, 84, "", ""), Label(1371, 120, 20, 360), Label(1404, 20, 130, 460),
                       Label(1409, 20, 170, 460), Button(1043, 195, 240, "확인")};
    // Three lists of 280 start at 20, 310 and 600, with 10 between them, and end at 880 in a
    // window 900 wide.
    UiWindow merge = frame(1072, 900, 500);
    merge.controls = {Control(1320, 27, 20, 20, 84, 84, "", ""),
                      Label(1371, 120, 20, 360),
                      list(1423, 20, 110, 280, 300),
                      list(1424, 310, 110, 280, 300),
                      list(1619, 600, 110, 280, 300),
                      Control(1278, 21, 20, 420, 200, 24, "", ""),
                      Button(1043, 600, 440, "변경"),
                      Button(1054, 740, 440, "닫기")};
    // The dismantling tab: fifteen slots in three rows of five, seven filters, the cost and the button.
    UiWindow resolution = frame(1155, 600, 590);
    // The array order is the order on screen, and the ids do not simply count up: 1355 is followed
    // by 1321.
    const int16_t slots[15] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354,
                               1355, 1321, 1322, 1323, 1324, 1325, 1326};
    // The column is i % 5 and the row i / 5. For i = 8 that is column 3 and row 1, which puts slot
    // 1355 at (350, 120). The last row ends at 304, above the filters at 330.
    for (int i = 0; i < 15; ++i)
        resolution.controls.push_back(Control(slots[i], 27, static_cast<int16_t>(20 + 110 * (i % 5)),
                                              static_cast<int16_t>(20 + 100 * (i / 5)), 84, 84, "", ""));
    const std::pair<int16_t, const char*> filters[7] = {{1144, "강화됨"}, {1145, "거래"},  {1146, "2등급"},
                                                        {1147, "3등급"},  {1148, "4등급"}, {1726, "5등급"},
                                                        {1733, "6등급"}};
    // Four filters fit in a row, so the fifth wraps: i = 5, id 1726, gets column 1 and row 1 and
    // lands at (170, 380).
    for (int i = 0; i < 7; ++i)
        resolution.controls.push_back(Control(filters[i].first, 8, static_cast<int16_t>(20 + 150 * (i % 4)),
                                              static_cast<int16_t>(330 + 50 * (i / 4)), 30, 30, "check_alert.png",
                                              filters[i].second));
    resolution.controls.push_back(Control(1278, 21, 20, 450, 200, 24, "", ""));
    resolution.controls.push_back(Button(1054, 20, 520, "분해하기"));
    resolution.controls.push_back(Mark(1371, 0, 0, 4, 4));
    resolution.controls.push_back(Mark(1382, 0, 0, 4, 4));
    // What a dismantling gave: a grid of 6 x 3 cells of 94 and the confirm button.
    UiWindow obtained = frame(1635, 600, 420);
    // The size must stay a whole number of cells: 6 x 94 is 564 and 3 x 94 is 282. The left edge
    // of 18 centres the grid in the 600 wide window.
    UiControl grid = Control(1718, 30, 18, 60, 564, 282, "", "");
    grid.image = "";
    obtained.controls = {grid, Button(1043, 245, 360, "확인"), list(1423, 0, 0, 4, 4), Mark(1371, 0, 0, 4, 4),
                         Mark(1549, 0, 0, 4, 4)};
    // The equipment level-down popup: the list of names, the inventory and close buttons, four texts.
    UiWindow levelDown = frame(1230, 500, 400);
    levelDown.controls = {Control(1609, 26, 20, 120, 460, 200, "", ""),
                          Button(1043, 80, 340, "장비 변경"),
                          Button(1054, 300, 340, "닫기"),
                          Label(1371, 20, 20, 460),
                          Label(1382, 20, 50, 460),
                          Label(1393, 20, 80, 460),
                          Label(1404, 20, 330, 40)};
    // The socket tab: the two sub-tab buttons, the gem list and the sub-tab place.
    UiWindow sockets = frame(1357, 600, 590);
    // 1686 must remain the first entry, because the group flag below is set by index. The place
    // 1035 has the size of the sub-tabs 1709 and 1730, 320 x 550, and the gem list starts to the
    // right of it at 330.
    sockets.controls = {Control(1686, 10, 10, 0, 140, 36, "butt_alert.png", "보석 장착"),
                        Control(1690, 10, 160, 0, 140, 36, "butt_alert.png", "보석 합성"),
                        list(1423, 330, 40, 260, 540), Control(1035, 18, 0, 40, 320, 550, "", "")};
    sockets.controls[0].group = true; // the sub-tab buttons are one group
    // A gem row and an equipment row, each touched through its whole-row check box.
    UiWindow gemRow = frame(1233, 250, 90);
    gemRow.controls = {RowToggle(1144, 250, 90), Control(1320, 27, 3, 3, 84, 84, "", ""), Label(1371, 95, 10, 150),
                       Label(1382, 95, 50, 150)};
    UiWindow equipRow = frame(1225, 300, 90);
    equipRow.controls = {RowToggle(1144, 300, 90), Control(1320, 27, 3, 3, 84, 84, "", ""), Label(1371, 95, 10, 200)};
    // Image and mark with the same index belong to one socket. For s = 2 these are 1540 and 1551
    // at x 175, the mark 2 below its image. The four images all start as the closed one.
    for (int s = 0; s < 4; ++s) {
        const auto x = static_cast<int16_t>(95 + 40 * s);
        const int16_t images[4] = {1518, 1529, 1540, 1548}, marks[4] = {1549, 1550, 1551, 1552};
        equipRow.controls.push_back(Control(images[s], 5, x, 50, 30, 30, "socket/soket_close.png", ""));
        equipRow.controls.push_back(Mark(marks[s], x, 82, 30, 4));
    }
    // The gem socket sub-tab: the item, four sockets with their gem and open buttons, fit, clear, the
    // cost, the show-all box and the equipment list.
    UiWindow equip = frame(1709, 320, 550);
    std::vector<UiControl>& e = equip.controls;
    e.push_back(Control(1320, 27, 118, 20, 84, 84, "", ""));
    e.push_back(Label(1371, 20, 110, 280));
    // The three arrays are read with one index, so their order ties a slot to its buttons, and the
    // ids follow no sequence. The second socket is slot 1342 with gem button 1058 and open button
    // 1057.
    const int16_t gemSlots[4] = {1331, 1342, 1350, 1351}, gemButtons[4] = {1055, 1058, 1060, 1044},
                  openButtons[4] = {1056, 1057, 1059, 1061};
    for (int s = 0; s < 4; ++s) {
        const auto x = static_cast<int16_t>(10 + 76 * s);
        e.push_back(Control(gemSlots[s], 27, x, 150, 70, 70, "", ""));
        e.push_back(AlertButton(gemButtons[s], x, 225, 70, "빼기"));
        // The open button lies over the top of the slot, at the same 150, while the gem button
        // sits below it at 225, past the slot's end at 220.
        e.push_back(AlertButton(openButtons[s], x, 150, 70, "열기"));
    }
    e.push_back(Button(1043, 20, 300, "장착"));
    e.push_back(Button(1054, 150, 300, "해제"));
    e.push_back(Control(1278, 21, 20, 270, 200, 24, "", ""));
    e.push_back(Control(1144, 8, 20, 345, 30, 30, "check_alert.png", "전체"));
    e.push_back(list(1423, 10, 385, 300, 160));
    for (int16_t id : {int16_t(1404), int16_t(1407), int16_t(1408), int16_t(1409)}) e.push_back(Mark(id, 0, 0, 4, 4));
    // The socket opening and the gem removal popups.
    UiWindow opening = frame(1359, 460, 260);
    // In this popup and the removal one 1043 closes and the action is on 1054 or 1055; in the
    // merge popup 1043 acts and 1054 closes.
    opening.controls = {Label(1371, 20, 20, 420), Control(1080, 22, 20, 80, 200, 24, "", ""), Label(1404, 20, 120, 200),
                        Button(1043, 60, 200, "닫기"), Button(1054, 280, 200, "열기")};
    UiWindow removal = frame(1726, 460, 260);
    removal.controls = {Control(1080, 22, 20, 80, 200, 24, "", ""), Button(1043, 20, 200, "닫기"),
                        Button(1054, 170, 200, "제거"), Button(1055, 320, 200, "추출")};
    // The gem synthesis sub-tab: three slots with their clear buttons, the cost and the button.
    UiWindow synthesis = frame(1730, 320, 550);
    // Slot and clear button are paired by index, so 1331 goes with 1055 at x 120. The button is as
    // wide as its slot, 84.
    const int16_t synthesisSlots[3] = {1320, 1331, 1342}, synthesisClears[3] = {1054, 1055, 1056};
    for (int s = 0; s < 3; ++s) {
        const auto x = static_cast<int16_t>(20 + 100 * s);
        synthesis.controls.push_back(Control(synthesisSlots[s], 27, x, 60, 84, 84, "", ""));
        synthesis.controls.push_back(AlertButton(synthesisClears[s], x, 150, 84, "빼기"));
    }
    synthesis.controls.push_back(Control(1278, 21, 20, 220, 200, 24, "", ""));
    synthesis.controls.push_back(Button(1043, 100, 270, "합성"));
    // The synthesis result: the new gem, its name and option, close.
    UiWindow made = frame(1734, 400, 300);
    // Slot and button are centred in the width of 400: (400 - 84) / 2 is 158 and (400 - 110) / 2
    // is 145.
    made.controls = {Control(1320, 27, 158, 30, 84, 84, "", ""), Label(1371, 20, 130, 360), Label(1382, 20, 170, 360),
                     Button(1043, 145, 240, "확인")};
    return {sockets,
            gemRow,
            equipRow,
            equip,
            synthesis,
            made,
            opening,
            removal,
            levelDown,
            option,
            row(1454, true, false),
            row(1459, false, false),
            row(1480, false, true),
            row(1074, true, false),
            result,
            merge,
            resolution,
            obtained};
}

std::vector<ENHANCE> SampleEnhanceRows(const EnhanceSample& materials) {
    std::vector<ENHANCE> rows;
    // Both ends are included, which gives 16 rows. The material ids are copied as passed in, so a
    // field left at its default of 0 ends up as 0 in each row.
    for (int level = 0; level <= 15; ++level) {
        ENHANCE row;
        row.enhanceLevel = level;
        // Rates count in ten-thousandths, so 9000 is 90 percent and 10000 cannot fail. Level 10
        // gives a test an outcome that does not depend on chance.
        row.successRate = level == 10 ? 10000 : 9000;
        row.gold = 1000;
        // Grows by a tenth per level: 1.0 at level 0, 2.0 at level 10 and 2.5 at level 15.
        row.increaseRate = 1.0f + 0.1f * static_cast<float>(level);
        row.materialItem[0] = materials.stone;
        row.materialItem[1] = materials.stone2;
        row.materialItem[2] = materials.rareStone;
        row.materialCount[0] = 1;
        row.materialCount[1] = 2;
        row.materialCount[2] = 1;
        row.enhanceKind = 8;
        rows.push_back(row);
    }
    return rows;
}

} // namespace umbtest
