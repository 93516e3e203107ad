/*
 * Builds window layouts in memory, so tests can open the dungeon windows without the game's own
 * layout data. Each public layout function returns a fresh list for one group of windows, and
 * DungeonLayouts joins those groups with three windows of its own. Window ids are unique across
 * the joined list, while control ids such as 1043 return in many windows and have meaning only
 * within their own. FieldBossImages supplies a picture that the field boss layouts refer to by
 * name.
 */
#include "support/DungeonLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {
// A label 30 high, an item slot 64 x 64 and a tab 140 x 40 (the first of its group leads it).
UiControl label(int16_t id, int16_t left, int16_t top, int16_t width) {
    // The second argument of Control is the control's kind, 4 for a label here. The empty strings
    // are its picture and its text.
    return Control(id, 4, left, top, width, 30, "", "");
}
UiControl slot(int16_t id, int16_t left, int16_t top) {
    return Control(id, 27, left, top, 64, 64, "", "");
}
// The flag goes into `group`, so pass true for one tab of a row and false for those after it. All
// tabs sit at top 10, and callers space them 150 or 160 apart, which leaves a gap of 10 or 20.
UiControl tab(int16_t id, int16_t left, bool first, const char* text) {
    UiControl control = Control(id, 10, left, 10, 140, 40, "butt_alert.png", text);
    control.group = first;
    return control;
}
} // namespace

// The joined list holds 39 windows: 3 made here, 11 labyrinth, 15 special dungeon, 4 punitive
// force and 6 field boss. A window added to any group needs an id that none of the others uses.
std::vector<UiWindow> DungeonLayouts() {
    UiWindow boss;
    boss.id = 32, boss.width = 140, boss.height = 44, boss.image = "";
    boss.controls = {AlertButton(964, 10, 4, 120, "나가기")};

    UiWindow menu;
    menu.id = 1162, menu.width = 1280, menu.height = 720;
    // Three buttons 300 wide start 350 apart, so the row runs from 140 to 1140 and leaves 140 free
    // on both sides of the 1280 wide window.
    menu.controls = {AlertButton(1043, 140, 320, 300, "토벌대"), AlertButton(1054, 490, 320, 300, "스페셜 던전"),
                     AlertButton(1055, 840, 320, 300, "가상 던전")};

    UiWindow event;
    event.id = 1512, event.width = 300, event.height = 110;
    event.controls = {LeftLabel(1371, 14, 10, 272), LeftLabel(1393, 14, 44, 272), LeftLabel(1407, 14, 76, 272)};
    std::vector<UiWindow> windows = {boss, menu, event};
    for (const UiWindow& labyrinth : LabyrinthLayouts()) windows.push_back(labyrinth);
    for (const UiWindow& special : SpecialDungeonLayouts()) windows.push_back(special);
    // Both lists live in the braces' temporary array until the loop ends, so the windows are
    // copied from it rather than moved.
    for (const auto& more : {PunitiveForceLayouts(), FieldBossLayouts()})
        windows.insert(windows.end(), more.begin(), more.end());
    return windows;
}

// Covers the labyrinth menu, three area windows, three panels, the time charge, the entry popup,
// the drop list and its row. The lambdas `label` and `slot` hide the file's helpers of the same
// names and give the same sizes; `mark` is a label whose text is fixed in the layout.
std::vector<UiWindow> LabyrinthLayouts() {
    auto mark = [](int16_t id, int16_t left, int16_t top, const char* text) {
        return Control(id, 4, left, top, 160, 30, "", text);
    };
    auto label = [](int16_t id, int16_t left, int16_t top, int16_t width) {
        return Control(id, 4, left, top, width, 30, "", "");
    };
    auto slot = [](int16_t id, int16_t left, int16_t top) { return Control(id, 27, left, top, 64, 64, "", ""); };

    UiWindow menu;
    menu.id = 1262, menu.width = 1280, menu.height = 720, menu.style = 0x2000000; // a close button
    menu.controls = {AlertButton(1043, 140, 320, 300, "메네그로스"), AlertButton(1054, 490, 320, 300, "지옥정원"),
                     AlertButton(1055, 840, 320, 300, "잃어버린 은신처")};

    std::vector<UiWindow> windows = {menu};
    // The three areas differ in nothing but their id, so a change in this body reaches all of
    // them.
    for (int16_t id : {1254, 1265, 1530}) {
        UiWindow area;
        area.id = id, area.width = 1280, area.height = 720, area.style = 0x8000; // over an opaque backdrop
        area.controls = {Control(1423, 12, 40, 100, 1200, 420, "", ""), Control(1555, 24, 340, 570, 600, 30, "", ""),
                         AlertButton(1043, 40, 640, 160, "루비 충전"), AlertButton(1054, 220, 640, 160, "골드 충전"),
                         AlertButton(1055, 1080, 640, 160, "시간 충전")};
        windows.push_back(area);
    }
    for (int16_t id : {1258, 1268, 1532}) {
        UiWindow panel;
        panel.id = id, panel.width = 380, panel.height = 410;
        // These controls are common to the three panels and stack from top to bottom: a label, the
        // large picture button from 46 to 286, two labels side by side at 296, and the button at
        // 366. The strip at 330 is left for the controls added below.
        panel.controls = {label(1371, 10, 8, 360), Control(1054, 7, 40, 46, 300, 240, "butt_alert.png", ""),
                          label(1393, 10, 296, 170), label(1407, 190, 296, 170),
                          AlertButton(1043, 130, 366, 120, "보상")};
        // Panel 1268 uses its ids differently from the other two. Here 1518 is the mark on the
        // right, while 1529 and 1540 lie on the same rectangle at the left, so showing both would
        // print one text over the other. In panels 1258 and 1532 the mark on the right is 1529,
        // and the left place belongs to label 1408.
        if (id == 1268) {
            panel.controls.insert(panel.controls.end(),
                                  {mark(1518, 220, 330, "보상"), mark(1529, 10, 330, "슬레이어 점령"),
                                   mark(1540, 10, 330, "뱀파이어 점령")});
        } else {
            panel.controls.insert(panel.controls.end(), {label(1408, 10, 330, 200), mark(1529, 220, 330, "보상")});
        }
        windows.push_back(panel);
    }

    UiWindow time;
    time.id = 1261, time.width = 500, time.height = 300;
    time.controls = {slot(1320, 40, 40), Control(1555, 24, 40, 140, 420, 30, "", ""),
                     AlertButton(1043, 20, 230, 140, "1개 충전"), AlertButton(1054, 180, 230, 140, "최대 충전"),
                     AlertButton(1055, 340, 230, 140, "닫기")};
    windows.push_back(time);

    UiWindow popup;
    popup.id = 1259, popup.width = 500, popup.height = 300;
    // Control 1382 covers 96 to 186 from the top, and the slot and label 1393, listed after it,
    // lie inside that area. The id does not settle the kind: 1382 is of kind 5 here but a label in
    // several other windows.
    popup.controls = {label(1371, 20, 40, 460),
                      Control(1382, 5, 20, 96, 460, 90, "check_alert.png", ""),
                      slot(1320, 40, 110),
                      label(1393, 130, 126, 300),
                      AlertButton(1043, 60, 230, 160, "입장"),
                      AlertButton(1054, 280, 230, 160, "취소")};
    windows.push_back(popup);

    UiWindow drops;
    drops.id = 1256, drops.width = 600, drops.height = 520;
    // Built by hand to the same size and place as the `tab` helper gives; setting `group` makes it
    // the leader, and 1690 beside it follows.
    UiControl dropTab = Control(1686, 10, 20, 10, 140, 40, "butt_alert.png", "드롭");
    dropTab.group = true;
    drops.controls = {dropTab, Control(1690, 10, 170, 10, 140, 40, "butt_alert.png", "보상"),
                      Control(1423, 12, 20, 60, 560, 380, "", ""), AlertButton(1043, 230, 460, 140, "닫기")};
    windows.push_back(drops);

    UiWindow row;
    // The slot has a margin of 6 on three sides: 6 + 64 + 6 is the row's height of 76. The width
    // of 540 fits inside the 560 of control 1423 in window 1256.
    row.id = 1257, row.width = 540, row.height = 76;
    row.controls = {slot(1320, 6, 6), label(1371, 90, 22, 440)};
    windows.push_back(row);
    return windows;
}

// Lays out the special dungeon's lobby, its room, invitation and result windows, and the training,
// charge and time displays. Rows such as 1407, 1410 and 1068 are windows of their own, sized to
// fit inside a control of another window.
std::vector<UiWindow> SpecialDungeonLayouts() {
    auto check = [](int16_t id, int16_t left, int16_t top, const char* text) {
        return Control(id, 8, left, top, 160, 30, "check_alert.png", text);
    };
    auto sprite = [](int16_t id, int16_t left, int16_t top, int16_t size) {
        return Control(id, 5, left, top, size, size, "check_alert.png", "");
    };
    std::vector<UiWindow> windows;

    UiWindow main = Window(1175, 1280, 720, {}, "frame_basic3.png");
    // Control 1035 measures 1200 x 560, exactly the size of window 1177 below, so the two should
    // change together. The "+" buttons are 1043 and 1055 here, but 1043 and 1054 in the similar
    // lobby 1149.
    main.controls = {Control(1035, 18, 40, 100, 1200, 560, "", ""),
                     tab(1696, 40, true, "일반"),
                     tab(1697, 200, false, "파티"),
                     tab(1687, 360, false, "보스"),
                     tab(1688, 520, false, "시련"),
                     Control(1080, 22, 800, 20, 160, 30, "", ""),
                     Control(1278, 21, 980, 20, 160, 30, "", ""),
                     AlertButton(1043, 1150, 20, 60, "+"),
                     AlertButton(1055, 1210, 20, 60, "+")};
    windows.push_back(main);

    UiWindow info = Window(1177, 1200, 560, {}, "frame_basic3.png");
    info.controls = {tab(1686, 20, true, "쉬움"), tab(1690, 170, false, "보통"), tab(1691, 320, false, "어려움"),
                     tab(1692, 470, false, "매우 어려움")};
    // Captions and values pair by position, not by number: the captions count down while the
    // values count up, so 1379 goes with 1372 and 1376 with 1375. Each caption is 70 wide and its
    // value starts where it ends, at 20 and 90 for the first pair and 470 and 540 for the last.
    const int16_t captions[4] = {1379, 1378, 1377, 1376}, values[4] = {1372, 1373, 1374, 1375};
    for (int i = 0; i < 4; ++i) {
        info.controls.push_back(label(captions[i], static_cast<int16_t>(20 + 150 * i), 52, 70));
        info.controls.push_back(label(values[i], static_cast<int16_t>(90 + 150 * i), 52, 70));
    }
    // Eleven labels fill two columns, even positions at 660 and odd ones at 930, with rows 36
    // apart. Position 3, id 1388, lands at 930, 136. The last, 1385, stands alone at 660, 280 and
    // ends at 310, just above the slots at 330; another row would run into them.
    const int16_t texts[] = {1371, 1382, 1392, 1388, 1407, 1409, 1411, 1381, 1383, 1384, 1385};
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i)
        info.controls.push_back(
            label(texts[i], static_cast<int16_t>(660 + 270 * (i % 2)), static_cast<int16_t>(100 + 36 * (i / 2)), 260));
    info.controls.insert(info.controls.end(),
                         {slot(1320, 660, 330), slot(1331, 740, 330),
                          Control(1342, 27, 820, 330, 64, 64, "butt_alert.png", ""), sprite(1518, 20, 100, 400),
                          AlertButton(1043, 660, 480, 240, "생성"), AlertButton(1054, 920, 480, 240, "공개방")});
    windows.push_back(info);

    UiWindow invite = Window(1392, 600, 560, {}, "frame_basic3.png");
    invite.controls = {
        tab(1686, 20, true, "친구"), tab(1690, 170, false, "길드"),   Control(1423, 12, 20, 60, 560, 380, "", ""),
        label(1382, 20, 450, 200),   check(1144, 240, 450, "공개방"), AlertButton(1043, 420, 500, 160, "입장")};
    windows.push_back(invite);
    UiWindow inviteRow = Window(1407, 540, 80);
    inviteRow.controls = {sprite(1518, 6, 8, 64), label(1371, 80, 10, 220), label(1382, 80, 44, 220),
                          check(1144, 340, 24, "초대 요청")};
    windows.push_back(inviteRow);

    UiWindow rooms = Window(1406, 700, 560, {}, "frame_basic3.png");
    // Control 1087 lies over the right part of list 1423, both ending at 680, 460. Its 400 x 400
    // equals the size of window 1067, the member window.
    rooms.controls = {Control(1423, 12, 20, 20, 660, 440, "", ""), label(1393, 20, 480, 300),
                      Control(1087, 18, 280, 60, 400, 400, "", "")};
    windows.push_back(rooms);
    UiWindow room = Window(1410, 640, 80);
    room.controls = {label(1371, 10, 24, 200), label(1382, 210, 24, 120), label(1393, 330, 24, 80),
                     AlertButton(1043, 420, 20, 100, "참여"), AlertButton(1054, 530, 20, 100, "인원")};
    windows.push_back(room);
    UiWindow members = Window(1067, 400, 400, {}, "frame_basic3.png");
    // The list is 360 wide, which is exactly the width of member row 1068.
    members.controls = {Control(1423, 12, 20, 20, 360, 360, "", "")};
    windows.push_back(members);
    UiWindow member = Window(1068, 360, 70);
    member.controls = {sprite(1518, 4, 4, 60), label(1371, 70, 20, 200), label(1382, 270, 20, 80),
                       Control(1529, 4, 300, 4, 50, 20, "", "방장")};
    windows.push_back(member);

    UiWindow invitation = Window(1417, 500, 300, {}, "frame_basic3.png");
    invitation.controls = {label(1393, 20, 40, 460), label(1407, 20, 90, 460), AlertButton(1043, 60, 230, 160, "수락"),
                           AlertButton(1054, 280, 230, 160, "거절")};
    windows.push_back(invitation);
    // Has the same size, label ids and positions as window 1512 in DungeonLayouts.
    UiWindow hud = Window(1422, 300, 110, {}, "frame_basic3.png");
    hud.controls = {label(1371, 14, 10, 272), label(1393, 14, 44, 272), label(1407, 14, 76, 272)};
    windows.push_back(hud);

    // Windows 1823 and 1492 share ids 1410, 1278, 1293 and 1043. The first adds control 1718 and
    // the buttons 1054 and 1055, so code serving both must not expect those three in 1492.
    UiWindow result = Window(1823, 800, 500, {}, "frame_basic3.png");
    result.controls = {label(1410, 20, 20, 760),
                       Control(1278, 21, 40, 80, 300, 30, "", ""),
                       Control(1293, 21, 420, 80, 300, 30, "", ""),
                       Control(1718, 30, 130, 160, 540, 90, "", ""),
                       AlertButton(1043, 100, 420, 180, "나가기"),
                       AlertButton(1054, 310, 420, 180, "-"),
                       AlertButton(1055, 520, 420, 180, "재생성")};
    windows.push_back(result);
    UiWindow result2 = Window(1492, 600, 400, {}, "frame_basic3.png");
    result2.controls = {label(1410, 20, 20, 560), Control(1278, 21, 40, 100, 240, 30, "", ""),
                        Control(1293, 21, 320, 100, 240, 30, "", ""), AlertButton(1043, 210, 320, 180, "나가기")};
    windows.push_back(result2);

    UiWindow training = Window(1317, 1000, 600, {}, "frame_basic3.png");
    // Labels 1408 and 1409 each stand 40 above their own control of kind 24, 1555 and 1556. The
    // lower labels run from 1374 down to 1372, left to right.
    training.controls = {label(1408, 40, 80, 400),
                         label(1409, 40, 180, 400),
                         Control(1555, 24, 40, 120, 600, 30, "", ""),
                         Control(1556, 24, 40, 220, 600, 30, "", ""),
                         Control(1080, 22, 700, 20, 120, 30, "", ""),
                         Control(1278, 21, 840, 20, 140, 30, "", ""),
                         label(1374, 40, 300, 200),
                         label(1373, 260, 300, 200),
                         label(1372, 480, 300, 200),
                         AlertButton(1043, 700, 60, 120, "루비"),
                         AlertButton(1054, 840, 60, 120, "골드"),
                         AlertButton(1055, 40, 500, 200, "입장"),
                         AlertButton(1056, 280, 500, 200, "충전"),
                         AlertButton(1057, 520, 500, 200, "바로 입장")};
    windows.push_back(training);
    UiWindow charge = Window(1324, 600, 400, {}, "frame_basic3.png");
    // The "-" and "+" buttons flank control 1264: 20 to 80, 100 to 500 and 520 to 580. Below it
    // two rows, at 180 and 230, share columns starting at 20, 220 and 380.
    charge.controls = {Control(1264, 25, 100, 120, 400, 30, "", ""),
                       AlertButton(1054, 20, 120, 60, "-"),
                       AlertButton(1055, 520, 120, 60, "+"),
                       AlertButton(1043, 200, 320, 200, "충전"),
                       label(1382, 20, 30, 560),
                       label(1404, 20, 70, 560),
                       label(1407, 20, 180, 200),
                       label(1408, 220, 180, 160),
                       label(1411, 380, 180, 160),
                       Control(1080, 22, 220, 230, 160, 30, "", ""),
                       label(1409, 20, 230, 200),
                       Control(1076, 22, 380, 230, 160, 30, "", "")};
    windows.push_back(charge);
    UiWindow display = Window(1338, 300, 150, {}, "frame_basic3.png");
    // 1293 is on the left and 1278 on the right, the reverse of the result windows, so neither id
    // tells the side. Label 1393 ends at 150, the window's lower edge.
    display.controls = {Control(1556, 24, 10, 10, 280, 30, "", ""), Control(1557, 24, 10, 50, 280, 30, "", ""),
                        Control(1293, 21, 10, 90, 130, 30, "", ""), Control(1278, 21, 150, 90, 130, 30, "", ""),
                        label(1393, 10, 120, 280)};
    windows.push_back(display);
    return windows;
}

namespace {
// Text and Picture are for the field boss windows, whose rows are as low as 30: a text is 24 high,
// where `label` gives 30, and a picture is 30 x 30.
UiControl Text(int16_t id, int16_t left, int16_t top) {
    return Control(id, 4, left, top, 150, 24, "", "");
}
UiControl Picture(int16_t id, int16_t left, int16_t top) {
    return Control(id, 5, left, top, 30, 30, "check_alert.png", "");
}
} // namespace

// Returns the ranking, result and boss list windows, together with the rows 1046, 1048 and 1217 as
// separate windows. Tests that draw row 1217 also need FieldBossImages, which holds the veil
// picture named there.
std::vector<UiWindow> FieldBossLayouts() {
    UiWindow ranking = Window(1044, 400, 500);
    ranking.controls = {Control(1423, 12, 10, 10, 380, 300, "", ""),
                        Control(1043, 7, 10, 320, 100, 30, "butt_alert.png", ""),
                        Control(1054, 7, 120, 320, 100, 30, "butt_alert.png", ""),
                        Text(1382, 10, 420),
                        Text(1393, 80, 420),
                        Text(1404, 240, 420),
                        Picture(1529, 360, 420),
                        Picture(1540, 360, 450)};
    UiWindow rankingRow = Window(1046, 360, 30);
    rankingRow.controls = {Text(1371, 0, 0), Text(1382, 60, 0), Text(1393, 200, 0), Picture(1518, 320, 0)};
    UiWindow result = Window(1114, 600, 500);
    result.controls = {Text(1393, 10, 10),
                       Text(1404, 200, 10),
                       Control(1320, 27, 400, 10, 64, 64, "", ""),
                       Picture(1551, 10, 60),
                       Picture(1552, 60, 60),
                       Control(1423, 12, 10, 100, 580, 340, "", ""),
                       Control(1043, 7, 250, 450, 100, 30, "butt_alert.png", "")};
    UiWindow resultRow = Window(1048, 560, 40);
    resultRow.controls = {Text(1371, 0, 0), Text(1382, 60, 0), Text(1393, 220, 0), Picture(1518, 400, 0),
                          Picture(1529, 440, 0)};
    UiWindow list = Window(1215, 1280, 720, {}, "frame_basic3.png");
    list.controls = {Control(1423, 12, 20, 80, 300, 600, "", ""),
                     Control(1424, 12, 700, 420, 540, 100, "", ""),
                     Text(1382, 360, 80),
                     Text(1381, 520, 80),
                     Text(1408, 680, 80),
                     Text(1393, 360, 120),
                     Control(1279, 21, 360, 620, 160, 30, "", ""),
                     Control(1320, 27, 700, 540, 64, 64, "", ""),
                     Control(1322, 27, 780, 540, 64, 64, "", ""),
                     Control(1323, 27, 860, 540, 64, 64, "", ""),
                     Control(1324, 27, 940, 540, 64, 64, "", ""),
                     Control(1056, 7, 560, 620, 160, 40, "butt_alert.png", "이동"),
                     Control(1043, 7, 1100, 20, 60, 30, "butt_alert.png", "+"),
                     Control(1054, 7, 1170, 20, 60, 30, "butt_alert.png", "+"),
                     Control(1080, 22, 800, 20, 140, 30, "", ""),
                     Control(1278, 21, 950, 20, 140, 30, "", "")};
    // The order in the array gives the place, and it is not numeric: 1410 and 1411 come before
    // 1372. Four columns are 110 apart and two rows 40 apart, so n = 5, id 1375, lands at 470,
    // 240.
    const int16_t hours[8] = {1410, 1411, 1372, 1373, 1374, 1375, 1376, 1377};
    for (int n = 0; n < 8; ++n)
        list.controls.push_back(
            Text(hours[n], static_cast<int16_t>(360 + 110 * (n % 4)), static_cast<int16_t>(200 + 40 * (n / 4))));
    // A boss's row: its picture (80 x 80) in the holder on the left, inside the row, and over it the
    // veil shown while the boss is dead.
    UiWindow boss = Window(1217, 280, 100);
    boss.controls = {Control(1518, 5, 10, 10, 80, 80, "icon_test.png", ""),
                     Control(1540, 2, 10, 10, 80, 80, "fieldboss/boss_dead.png", ""),
                     Control(1043, 7, 110, 30, 150, 40, "butt_alert.png", "보스 정보")};
    return {ranking, rankingRow, result, resultRow, list, boss};
}

// The key carries the "interface/" folder, while control 1540 names the picture without it; the
// rest of both paths has to match. The size is that of the control, 80 x 80.
std::map<std::string, std::string> FieldBossImages() {
    std::vector<uint8_t> veil(80 * 80 * 4);
    // Each step fills one pixel of four bytes. The alpha of 110 out of 255 is about 43 percent, so
    // the boss's picture stays visible through the dark veil.
    for (size_t i = 0; i < veil.size(); i += 4) veil[i] = 8, veil[i + 1] = 8, veil[i + 2] = 14, veil[i + 3] = 110;
    return {{"interface/fieldboss/boss_dead.png", encodePng(veil, 80, 80, true)}};
}

// Returns the lobby, the info window, the drop window and a row holding a single slot. The info
// window is 1200 x 560 like control 1035 of the lobby, and the drop window is 460 x 380 like
// control 1035 of the info window.
std::vector<UiWindow> PunitiveForceLayouts() {
    UiWindow lobby = Window(1149, 1280, 720, {}, "frame_basic3.png");
    lobby.controls = {tab(1686, 40, true, "쉬움"),
                      tab(1690, 200, false, "보통"),
                      tab(1691, 360, false, "어려움"),
                      tab(1692, 520, false, "매우 어려움"),
                      Control(1080, 22, 800, 20, 160, 30, "", ""),
                      Control(1278, 21, 980, 20, 160, 30, "", ""),
                      AlertButton(1043, 1150, 20, 60, "+"),
                      AlertButton(1054, 1210, 20, 60, "+"),
                      Control(1035, 18, 40, 100, 1200, 560, "", "")};
    UiWindow info = Window(1154, 1200, 560, {}, "frame_basic3.png");
    info.controls = {label(1371, 20, 20, 400),
                     label(1382, 440, 20, 200),
                     label(1408, 20, 60, 300),
                     label(1410, 340, 60, 300),
                     label(1378, 20, 100, 600),
                     Control(1555, 24, 20, 460, 600, 30, "", ""),
                     AlertButton(1043, 900, 480, 240, "입장"),
                     AlertButton(1054, 640, 480, 240, "드롭"),
                     Control(1035, 18, 700, 60, 460, 380, "", "")};
    const int16_t items[5] = {1320, 1331, 1342, 1350, 1351};
    for (int n = 0; n < 5; ++n) info.controls.push_back(slot(items[n], static_cast<int16_t>(20 + 80 * n), 150));
    // The three arrays run in parallel, one position for each reward: n = 2 puts slot 1354, glow
    // 1263 and mark 1548 at left 260. The glow ids are not consecutive, so they cannot be computed
    // from the first.
    const int16_t rewards[3] = {1352, 1353, 1354}, glows[3] = {1296, 1297, 1263}, marks[3] = {1529, 1540, 1548};
    for (int n = 0; n < 3; ++n) {
        const int16_t left = static_cast<int16_t>(20 + 120 * n);
        info.controls.push_back(slot(rewards[n], left, 300));
        // The glow takes the same 64 x 64 rectangle as the reward slot and is added right after
        // it. The effect fields are set before push_back, because the list stores a copy.
        UiControl glow = Control(glows[n], 31, left, 300, 64, 64, "", "");
        glow.effectBlock = true, glow.effect = kPromoParticle, glow.effectType = 3;
        info.controls.push_back(glow);
        // The mark starts at 370, 6 below the slot's end at 364. Its width of 100 leaves 20 free
        // before the next reward, 120 further on.
        info.controls.push_back(Control(marks[n], 4, left, 370, 100, 24, "", "받음"));
    }
    UiWindow drops = Window(1226, 460, 380, {}, "frame_basic3.png");
    drops.controls = {Control(1423, 12, 10, 10, 440, 360, "", "")};
    UiWindow row = Window(1229, 80, 80);
    // A margin of 8 on every side centres the slot: 8 + 64 + 8 = 80.
    row.controls = {slot(1320, 8, 8)};
    return {lobby, info, drops, row};
}

} // namespace umbtest
