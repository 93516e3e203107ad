/*
 * Builds the item screens' windows in code and supplies a few small PNGs for them. Helpers fix the
 * size, kind or style of common controls, and the layout functions place them at pixel positions
 * and return the finished windows by value. BodyHead starts all three tooltip bodies, and
 * InventoryAndTooltipLayouts joins two of the lists. Window ids differ across the lists, but
 * control ids are unique only inside one window: 1054 is captioned "옵션" in the equipment tooltip
 * and "창고" in the bag tab. No function here keeps state, so they can be called in any order.
 */
#include "support/ItemWindowLayouts.h"

#include <string>

#include "support/ImageFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

// The height is fixed at 24, which the row steps below rely on: rows 24 or more apart do not
// overlap. alignH is set on the finished control, so it holds whatever Control puts there.
UiControl LeftLabel(int16_t id, int16_t left, int16_t top, int16_t width) {
    UiControl label = Control(id, 4, left, top, width, 24, "", "");
    label.alignH = 0;
    return label;
}

// Buttons are 34 high, so the tooltip rows at 560 and 600 keep 6 pixels between them and the last
// one ends at 634, inside the 640 high body.
UiControl AlertButton(int16_t id, int16_t left, int16_t top, int16_t width, const char* caption) {
    return Control(id, 7, left, top, width, 34, "butt_alert.png", caption);
}

namespace {

UiControl Label(int16_t id, int16_t left, int16_t top, int16_t width) {
    return LeftLabel(id, left, top, width);
}

// With the width fixed at 90, a step of 95 between buttons leaves a gap of 5, as in 10, 105, 200.
UiControl Button(int16_t id, int16_t left, int16_t top, const char* caption) {
    return AlertButton(id, left, top, 90, caption);
}

// What the three bodies share: the head, the lines, the texts and the price.
UiWindow BodyHead(int16_t id) {
    // The blocks below stack with fixed tops, so a taller block or an extra row means moving
    // everything under it. The price line ends at 550, and callers put their buttons from 560
    // down.
    UiWindow body;
    body.id = id;
    body.width = 400;
    body.height = 640;
    body.image = "";
    // Refers to the list inside body, so pushes go straight into the window. Below, c.back()
    // changes the label pushed just before it, so nothing may be inserted between such a pair.
    std::vector<UiControl>& c = body.controls;
    c.push_back(Control(1320, 27, 10, 10, 84, 84, "", ""));
    c.push_back(Label(1369, 104, 10, 290));
    c.push_back(Label(1375, 104, 38, 130));
    c.push_back(Label(1363, 240, 38, 150));
    c.back().text = "[E]";
    c.push_back(Label(1372, 104, 66, 100));
    c.push_back(Label(1373, 204, 66, 90));
    UiControl lock = Control(1144, 8, 300, 62, 30, 30, "check_alert.png", "Lock");
    c.push_back(lock);
    c.push_back(Label(1388, 10, 100, 80));
    c.back().text = "직업:";
    c.push_back(Label(1374, 90, 100, 300));
    const int16_t basic[5][3] = {
        {1371, 1404, 1409}, {1382, 1407, 1410}, {1393, 1408, 1411}, {1394, 1395, 1396}, {1399, 1400, 1401}};
    // Each row gives three ids for columns at 10, 160 and 310, which together fill the body to its
    // 400 width. The last row starts at 132 + 28 * 4 = 244 and ends at 268, just above the next
    // block at 276.
    for (int i = 0; i < 5; ++i) {
        const auto top = static_cast<int16_t>(132 + 28 * i);
        c.push_back(Label(basic[i][0], 10, top, 150));
        c.push_back(Label(basic[i][1], 160, top, 150));
        c.push_back(Label(basic[i][2], 310, top, 90));
    }
    const int16_t added[4][2] = {{1381, 1385}, {1383, 1386}, {1384, 1387}, {1377, 1378}};
    // Two columns here, the second 230 wide. The last row starts at 276 + 26 * 3 = 354 and ends at
    // 378, before the sockets at 384.
    for (int i = 0; i < 4; ++i) {
        const auto top = static_cast<int16_t>(276 + 26 * i);
        c.push_back(Label(added[i][0], 10, top, 150));
        c.push_back(Label(added[i][1], 160, top, 230));
    }
    const int16_t sockets[4] = {1397, 1398, 1379, 1380};
    const int16_t icons[4] = {1548, 1549, 1518, 1529};
    // Entry i of icons and of sockets share a line, so both arrays must keep the same order. The
    // step equals the label height, so lines touch without overlapping, and the last ends at 480,
    // 2 above the next control.
    for (int i = 0; i < 4; ++i) {
        const auto top = static_cast<int16_t>(384 + 24 * i);
        UiControl icon = Control(icons[i], 5, 10, top, 22, 22, "", "");
        icon.style = 0x40000;
        c.push_back(icon);
        c.push_back(Label(sockets[i], 40, top, 350));
    }
    UiControl desc = Control(1704, 20, 10, 482, 380, 40, "", "");
    c.push_back(desc);
    c.push_back(Label(1313, 10, 526, 90));
    c.back().text = "시세";
    c.push_back(Control(1080, 21, 100, 526, 150, 24, "", ""));
    return body;
}

} // namespace

// Returns four windows: the outer shell, the equipment body 1176 and the two bodies 1179 and 1181.
std::vector<UiWindow> ItemTooltipLayouts() {
    UiWindow shell;
    shell.id = 1326;
    shell.width = 420;
    shell.height = 660;
    // This area is 400 x 640, the size BodyHead gives each body, with a margin of 10 on all sides.
    // Change the three sizes together.
    shell.controls.push_back(Control(1087, 18, 10, 10, 400, 640, "", ""));

    UiWindow equip = BodyHead(1176);
    // Buttons 1242 and 1710 take the same rectangle with opposite captions, so they cover each
    // other whenever both are shown.
    for (UiControl button :
         {Button(1242, 10, 560, "장착"), Button(1710, 10, 560, "해제"), Button(1093, 105, 560, "강화"),
          Button(1179, 200, 560, "세트"), Button(1149, 300, 560, "닫기"), Button(1175, 10, 600, "경매"),
          Button(1110, 105, 600, "분해"), Button(1054, 200, 600, "옵션"), Button(1055, 300, 600, "소켓")})
        equip.controls.push_back(button);
    // One pixel that starts at the body's right edge, so it lies just outside the 400 wide area
    // and covers none of the other controls.
    equip.controls.push_back(Control(1087, 18, 400, 0, 1, 1, "", ""));

    // The list holds copies, so equip must be complete here; later changes to it would not reach
    // the result.
    std::vector<UiWindow> windows = {shell, equip};
    // These two bodies differ only in their id. Their buttons 1040 and 1447 share the place at
    // 105, 560.
    for (int16_t id : {int16_t(1179), int16_t(1181)}) {
        UiWindow body = BodyHead(id);
        for (UiControl button :
             {Button(1711, 10, 560, "사용"), Button(1040, 105, 560, "보관"), Button(1447, 105, 560, "꺼내기"),
              Button(1093, 200, 560, "강화"), Button(1149, 300, 560, "닫기"), Button(1175, 10, 600, "경매")})
            body.controls.push_back(button);
        windows.push_back(body);
    }
    return windows;
}

std::vector<UiWindow> CharacterInvenLayouts() {
    UiWindow inven;
    inven.id = 1025;
    inven.width = 1240;
    inven.height = 660;
    // Area 1087 has the size of window 1331 below (660 x 590), and 1035 and 1011 have that of
    // 1591, 1222 and 1867 (550 x 590). Area 1011 lies over 1087.
    inven.controls = {Control(1087, 18, 10, 60, 660, 590, "", ""), Control(1035, 18, 680, 60, 550, 590, "", ""),
                      Control(1011, 18, 0, 60, 550, 590, "", ""), Button(1691, 10, 10, "장비"),
                      Button(1692, 105, 10, "확장")};
    // The balances: rubies, gold and sapphires.
    inven.controls.push_back(Control(1080, 22, 700, 16, 150, 24, "", ""));
    inven.controls.push_back(Control(1278, 21, 860, 16, 180, 24, "", ""));
    inven.controls.push_back(Control(1224, 32, 1050, 16, 150, 24, "", ""));

    UiWindow tab;
    tab.id = 1331;
    tab.width = 660;
    tab.height = 590;
    tab.image = "";
    UiControl grid = Control(1718, 30, 10, 10, 640, 500, "", "");
    tab.controls = {grid,
                    Button(1043, 10, 530, "정렬"),
                    Button(1054, 105, 530, "창고"),
                    Button(1057, 200, 530, "판매"),
                    Button(1058, 295, 530, "확장"),
                    Label(1371, 500, 536, 140)};

    UiWindow slots;
    slots.id = 1591;
    slots.width = 550;
    slots.height = 590;
    // This picture comes from ItemWindowImages, where all its bytes are zero, alpha included, so
    // it draws nothing behind the slots.
    slots.image = "figure_clear.png";
    slots.imageStyle = 0;
    const int16_t places[10][3] = {{1095, 20, 40},   {1099, 20, 140}, {1100, 20, 240},  {1101, 20, 340},
                                   {1102, 20, 440},  {1103, 446, 40}, {1098, 446, 140}, {1104, 446, 240},
                                   {1106, 446, 340}, {1096, 446, 440}};
    // Each entry is id, left, top. The columns mirror each other: 20 free on the left, and 446 +
    // 84 = 530 leaves 20 of 550 on the right.
    for (const auto& place : places) {
        UiControl frame = Control(place[0], 5, place[1], place[2], 84, 84, "", "");
        frame.style = 0x40000;
        slots.controls.push_back(frame);
    }
    UiControl decoration = Control(1548, 5, 120, 540, 310, 4, "", "");
    decoration.style = 0x40000;
    slots.controls.push_back(decoration);
    slots.controls.push_back(Button(1043, 440, 546, "상태"));
    slots.controls.push_back(Button(1055, 440, 546, "닫기"));
    const int16_t labels[8][3] = {{1371, 130, 10},  {1404, 130, 36},  {1382, 260, 36},  {1408, 130, 496},
                                  {1410, 260, 496}, {1372, 130, 520}, {1373, 260, 520}, {1374, 330, 520}};
    for (const auto& label : labels) slots.controls.push_back(Label(label[0], label[1], label[2], 120));

    UiWindow more;
    more.id = 1222;
    more.width = 550;
    more.height = 590;
    more.image = "figure_clear.png";
    more.imageStyle = 0;
    // Takes the first four entries of places, the upper left column, with the same ids and
    // positions. Reordering that table therefore changes this window too.
    for (int i = 0; i < 4; ++i) {
        UiControl frame = Control(places[i][0], 5, places[i][1], places[i][2], 84, 84, "", "");
        frame.style = 0x40000;
        more.controls.push_back(frame);
    }
    UiWindow sell;
    sell.id = 1867;
    sell.width = 550;
    sell.height = 590;
    sell.controls.push_back(Control(1718, 30, 10, 10, 530, 430, "", ""));
    const int16_t boxes[11] = {1144, 1145, 1146, 1178, 1147, 1148, 1726, 1733, 1734, 1735, 1736};
    // Six boxes fit in a row: i = 5 lands at 460, 450, then i = 6 wraps to 10, 486. The second row
    // ends at 516, above the labels at 530.
    for (int i = 0; i < 11; ++i) {
        const auto left = static_cast<int16_t>(10 + 90 * (i % 6)), top = static_cast<int16_t>(450 + 36 * (i / 6));
        sell.controls.push_back(Control(boxes[i], 8, left, top, 30, 30, "check_alert.png", ""));
    }
    sell.controls.push_back(Label(1371, 10, 530, 120));
    sell.controls.push_back(Label(1382, 140, 530, 120));
    sell.controls.push_back(Control(1278, 21, 270, 530, 170, 24, "", ""));
    sell.controls.push_back(Button(1043, 360, 552, "모두 판매"));
    sell.controls.push_back(Button(1054, 455, 552, "닫기"));
    return {inven, tab, slots, more, sell};
}

std::vector<UiWindow> InventoryAndTooltipLayouts() {
    // The four tooltip windows come first, then the five inventory windows.
    std::vector<UiWindow> windows = ItemTooltipLayouts();
    for (const UiWindow& window : CharacterInvenLayouts()) windows.push_back(window);
    return windows;
}

std::vector<UiWindow> SetWindowLayouts() {
    UiWindow set;
    set.id = 1104;
    set.width = 380;
    set.height = 420;
    set.controls.push_back(Label(1371, 10, 10, 360));
    set.controls.push_back(Control(1423, 12, 10, 40, 360, 150, "", ""));
    const int16_t headers[5] = {1382, 1393, 1404, 1407, 1377};
    const int16_t lines[5] = {1408, 1409, 1410, 1411, 1378};
    // headers[i] and lines[i] form one row, so the arrays must stay parallel. The last row starts
    // at 200 + 42 * 4 = 368 and ends at 392 of 420.
    for (int i = 0; i < 5; ++i) {
        set.controls.push_back(Label(headers[i], 10, static_cast<int16_t>(200 + 42 * i), 100));
        set.controls.push_back(Label(lines[i], 110, static_cast<int16_t>(200 + 42 * i), 260));
    }
    UiWindow row;
    row.id = 1273;
    row.width = 340;
    row.height = 28;
    row.controls.push_back(Label(1372, 4, 2, 330));
    return {set, row};
}

namespace {

// Callers fill in controls afterwards, and those that need no background clear image again. The
// unnamed namespace keeps this apart from the Frame in ItemViewImages.cpp.
UiWindow Frame(int16_t id, int16_t width, int16_t height) {
    return Window(id, width, height, {}, "frame_basic3.png");
}

UiControl Custom(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    return Control(id, 18, left, top, width, height, "", "");
}

UiControl Mark(int16_t id, int16_t left, int16_t top) {
    UiControl mark = Control(id, 5, left, top, 24, 24, "", "");
    // Every control of kind 5 in these layouts carries this style value; a new one built directly
    // through Control has to set it as well.
    mark.style = 0x40000;
    return mark;
}

// Pass first as true for the tab that opens a run and false for those after it. The character
// window has two runs of two tabs, the restore window one run of four.
UiControl Tab(int16_t id, int16_t left, int16_t top, const char* caption, bool first) {
    UiControl tab = Control(id, 10, left, top, 90, 34, "check_alert.png", caption);
    tab.group = first;
    return tab;
}

// The kind is left to the caller because the values differ in it, for example 22 for 1080 and 21
// for 1278.
UiControl Value(int16_t id, int16_t kind, int16_t left, int16_t top) {
    UiControl value = Control(id, kind, left, top, 150, 24, "", "");
    value.alignH = 2;
    return value;
}

} // namespace

std::vector<UiWindow> ItemPopupLayouts() {
    // Compared with window 1025, areas 1087 and 1035 swap sides: here 1087 is on the right at 680
    // and 1035 on the left.
    UiWindow character = Frame(1184, 1240, 660);
    // The currencies end left of the close button.
    character.controls = {Custom(1087, 680, 60, 550, 590),
                          Custom(1035, 10, 60, 550, 590),
                          Custom(1011, 0, 60, 550, 590),
                          Button(1043, 700, 10, "루비"),
                          Button(1055, 795, 10, "골드"),
                          Button(1054, 890, 10, "가방"),
                          Tab(1686, 10, 10, "특성", true),
                          Tab(1690, 105, 10, "티어", false),
                          Tab(1691, 200, 10, "장비", true),
                          Tab(1692, 295, 10, "확장", false),
                          Mark(1382, 400, 14),
                          Value(1080, 22, 990, 14),
                          Value(1278, 21, 1030, 40),
                          Value(1224, 28, 1030, 66)};

    UiWindow status = Frame(1332, 560, 560);
    status.image = "";
    status.controls = {Control(1609, 26, 0, 0, 560, 560, "", "")};

    // The lower part has two halves 220 apart. Labels 1374 and 1376 share one rectangle, and 1375
    // and 1377 another, so only one of each pair can be read at a time.
    UiWindow slots = Frame(1003, 460, 360);
    slots.controls = {Label(1409, 20, 40, 120),
                      Label(1410, 160, 40, 120),
                      Label(1411, 300, 40, 120),
                      Control(1264, 25, 40, 100, 380, 20, "slide_bar.png", ""),
                      Button(1055, 20, 140, "-"),
                      Button(1056, 350, 140, "+"),
                      Button(1043, 100, 300, "확인"),
                      Button(1054, 270, 300, "취소"),
                      Value(1076, 22, 20, 200),
                      Value(1080, 22, 240, 200),
                      Mark(1393, 0, 200),
                      Mark(1382, 220, 200),
                      Mark(1372, 0, 240),
                      Mark(1373, 220, 240),
                      Label(1374, 20, 240, 150),
                      Label(1375, 240, 240, 150),
                      Label(1376, 20, 240, 150),
                      Label(1377, 240, 240, 150)};

    // Two grids of 600 stand side by side, at 10 and 630, with the buttons 1159 and 1165 under the
    // left one and the other six under the right one.
    UiWindow bank = Frame(1323, 1240, 660);
    bank.controls = {Control(1719, 30, 10, 60, 600, 480, "", ""),
                     Control(1718, 30, 630, 60, 600, 480, "", ""),
                     Button(1159, 10, 560, "선택모드"),
                     Button(1165, 105, 560, "보관"),
                     Button(1160, 630, 560, "선택모드"),
                     Button(1109, 725, 560, "꺼내기"),
                     Button(1054, 820, 560, "확장"),
                     Button(1057, 915, 560, "정렬"),
                     Button(1043, 1010, 560, "루비"),
                     Button(1056, 1105, 560, "골드"),
                     Label(1371, 400, 566, 200),
                     Label(1382, 1020, 606, 200),
                     Value(1080, 22, 10, 610),
                     Value(1278, 21, 200, 610)};

    UiWindow gifts = Frame(1586, 400, 240);
    UiControl count = Control(1206, 16, 150, 60, 100, 40, "", "");
    count.alignH = 1;
    gifts.controls = {Button(1054, 40, 64, "-"), count, Button(1043, 270, 64, "+"), Button(1055, 60, 160, "하나"),
                      Button(1056, 250, 160, "모두")};

    UiWindow select = Frame(1161, 460, 480);
    select.controls = {Control(1423, 12, 20, 40, 420, 340, "", ""), Button(1043, 185, 410, "확인")};
    UiWindow choice = Frame(1164, 420, 90);
    choice.image = "";
    // A choice row is touched through its whole-row check box.
    choice.controls = {RowToggle(1144, 420, 90), Control(1320, 27, 4, 3, 84, 84, "", ""), Label(1371, 100, 33, 300)};

    UiWindow restore = Frame(1579, 760, 600);
    restore.controls = {Tab(1686, 20, 10, "무기", true),     Tab(1690, 115, 10, "방어구", false),
                        Tab(1691, 210, 10, "장신구", false), Tab(1692, 305, 10, "보조", false),
                        Button(1043, 200, 540, "이전"),      Button(1054, 470, 540, "다음"),
                        Label(1404, 320, 546, 120),          Mark(1548, 368, 280)};
    // Each area is 350 x 108, the size of window 1581 below, so both must change together. For i =
    // 5 the place is 390, 178; the left column ends at 522, above the buttons at 540.
    const int16_t rowPlaces[8] = {1035, 1011, 1065, 1066, 1067, 1074, 1075, 1416};
    // Two columns of four rows, each row wide enough for its icon: rows 1 to 4 on the left, 5 to 8 on the right.
    for (int i = 0; i < 8; ++i)
        restore.controls.push_back(Custom(rowPlaces[i], static_cast<int16_t>(20 + 370 * (i / 4)),
                                          static_cast<int16_t>(60 + 118 * (i % 4)), 350, 108));
    UiWindow restoreRow = Frame(1581, 350, 108);
    restoreRow.controls = {Control(1320, 27, 10, 12, 84, 84, "", ""), Label(1371, 106, 20, 230),
                           Button(1043, 106, 62, "복구")};
    UiWindow restorePopup = Frame(1583, 400, 200);
    restorePopup.controls = {Label(1382, 20, 50, 360), Button(1043, 60, 140, "확인"), Button(1054, 250, 140, "취소")};

    UiWindow result = Frame(1231, 1240, 660);
    // Buttons 1043 and 1020 occupy the same place at 1100, 600.
    result.controls = {Button(1043, 1100, 600, "건너뛰기"), Button(1020, 1100, 600, "모두"),
                       Button(1715, 575, 600, "확인"), Button(1097, 700, 600, "한번 더"),
                       Button(1054, 450, 600, "재뽑기")};
    const int16_t resultLabels[11] = {1371, 1382, 1393, 1404, 1407, 1408, 1409, 1410, 1411, 1372, 1373};
    // Eleven labels in one line: the last starts at 40 + 100 * 10 = 1040 and ends at 1130, inside
    // the 1240 wide window.
    for (int i = 0; i < 11; ++i)
        result.controls.push_back(Label(resultLabels[i], static_cast<int16_t>(40 + 100 * i), 500, 90));

    // Copies the eleven windows as they are now, so they must be finished before this point. The
    // loop below adds two more.
    std::vector<UiWindow> windows = {character, status,  slots,      bank,         gifts, select,
                                     choice,    restore, restoreRow, restorePopup, result};
    for (int16_t id : {int16_t(1871), int16_t(1106)}) {
        // The making tree's group panels are touched through a whole-row check box.
        UiWindow row = Frame(id, 300, 40);
        row.image = "";
        row.controls = {RowToggle(1144, 300, 40), Label(1371, 10, 8, 280)};
        windows.push_back(row);
    }
    return windows;
}

std::map<std::string, std::string> ItemWindowImages() {
    // Every byte is 200, alpha too, which gives an even, slightly see-through grey.
    auto picture = [](int width, int height) {
        return encodePng(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 200), width, height, true);
    };
    // The parentheses matter: (8 * 8 * 4, 0) means 256 zero bytes, while braces would list two
    // elements. Layouts name these pictures without the interface/ prefix.
    return {{"interface/figure_clear.png", encodePng(std::vector<uint8_t>(8 * 8 * 4, 0), 8, 8, true)},
            {"interface/slide_bar.png", picture(380, 12)},
            {"interface/slide_prgs.png", picture(380, 12)},
            {"interface/slide_knob.png", picture(24, 24)}};
}

} // namespace umbtest
