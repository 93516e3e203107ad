/*
 * Builds in memory the window layouts and pictures that tests of the guild windows need, with no
 * layout file read. Small helpers make the recurring controls, and each window is a plain value
 * filled step by step and then copied into one flat vector. Pages, list rows and popups are
 * separate entries that do not point at each other: what ties them together is matching sizes, so
 * a page is as large as the area that holds it and a row is a little narrower than its list. A
 * control id has a meaning just within its window, so the same number can be a different button
 * elsewhere.
 */
#include "support/GuildLayouts.h"

#include <utility>

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// Makes one option of a set. Kind 9 is a 160 wide option with its caption drawn beside the mark,
// other kinds are a bare 30 x 30 box. Pass first as true for the option that opens a set and false
// for those that follow it, in the order in which they are added to the window.
UiControl Choice(int16_t id, int16_t kind, int16_t left, int16_t top, const char* caption, bool first) {
    UiControl choice = Control(id, kind, left, top, kind == 9 ? 160 : 30, 30, "check_alert.png", caption);
    choice.group = first;
    choice.alignH = 0;
    // The wide kind needs the caption style and a margin of 16, which keeps its text off the edge.
    // For the small box the caption is still stored in the control, but neither setting is made.
    if (kind == 9) {
        choice.style = kCaptionStyle;
        choice.margin[0] = 16;
    }
    return choice;
}

// Gives a window its id and size and no background picture. Style, title text, margins and
// controls keep the defaults of UiWindow, so a window with a title must set style and text itself
// after this call.
UiWindow Plain(int16_t id, int16_t width, int16_t height) {
    UiWindow w;
    w.id = id;
    w.width = width;
    w.height = height;
    w.image = "";
    return w;
}

// An item slot of the size used in rows, 68 x 68. The larger 90 x 90 slots of the founding, mark
// and information windows are made with Control directly, so a change here does not reach them.
UiControl Item(int16_t id, int16_t left, int16_t top) {
    return Control(id, 27, left, top, 68, 68, "", "");
}

// A square picture; size is both width and height.
UiControl Picture(int16_t id, int16_t left, int16_t top, int16_t size) {
    return Control(id, 2, left, top, size, size, "check_alert.png", "");
}

// The skill, mission and dungeon pages with their rows, and the dungeon's result window.
std::vector<UiWindow> ActivityLayouts() {
    // The page is 1200 x 560, exactly the size of area 1087 in the main window 1404. The list
    // takes the left part up to 20 + 560 = 580, and the details of a skill start at 620.
    UiWindow skill = Plain(1569, 1200, 560);
    skill.controls = {Control(1423, 12, 20, 10, 560, 520, "", ""),
                      Item(1320, 620, 20),
                      LeftLabel(1371, 710, 30, 400),
                      LeftLabel(1382, 620, 120, 260),
                      LeftLabel(1393, 900, 120, 260),
                      LeftLabel(1404, 620, 160, 260),
                      LeftLabel(1407, 900, 160, 260),
                      LeftLabel(1408, 620, 220, 200),
                      LeftLabel(1409, 900, 220, 200),
                      AlertButton(1043, 620, 480, 160, "사용"),
                      AlertButton(1054, 900, 480, 160, "레벨업")};
    // The row is 540 wide in a list of 560. The other rows here keep the same difference of 20 to
    // their list, for example 1140 in 1160 and 940 in 960, so change both numbers together.
    UiWindow skillRow = Plain(1246, 540, 86);
    // A skill row is touched through its whole-row check box.
    skillRow.controls = {RowToggle(1144, 540, 86),     Item(1320, 8, 8),
                         LeftLabel(1371, 86, 8, 280),  LeftLabel(1382, 86, 46, 280),
                         LeftLabel(1393, 380, 8, 150), LeftLabel(1404, 380, 46, 150)};

    UiWindow mission = Plain(1248, 1200, 560);
    mission.controls = {LeftLabel(1382, 20, 10, 200), Control(1423, 12, 20, 50, 1160, 500, "", "")};
    UiWindow missionRow = Plain(1251, 1140, 96);
    // Buttons 1054, 1055 and 1056 share one rectangle at 1000, 30, and picture 1518 lies across
    // the same place. The layout hides none of them: which one counts for a mission must be
    // decided by whoever shows the row. Button 1043 stands apart at 860.
    missionRow.controls = {LeftLabel(1371, 10, 8, 300),
                           LeftLabel(1382, 320, 8, 120),
                           LeftLabel(1393, 10, 50, 500),
                           Item(1320, 560, 14),
                           Item(1331, 650, 14),
                           Item(1342, 740, 14),
                           AlertButton(1043, 860, 30, 120, "이동"),
                           AlertButton(1054, 1000, 30, 120, "수락"),
                           AlertButton(1055, 1000, 30, 120, "보상"),
                           AlertButton(1056, 1000, 30, 120, "포기"),
                           Picture(1518, 1040, 18, 60)};

    UiWindow dungeon = Plain(1534, 1200, 560);
    dungeon.controls = {Control(1423, 12, 20, 10, 1160, 540, "", "")};
    UiWindow dungeonRow = Plain(1536, 1140, 120);
    // The five slots stand 80 apart, from 440 to 760, which leaves a gap of 12 between slots of
    // 68. The last ends at 828, before the label and button at 880.
    dungeonRow.controls = {Picture(1518, 8, 8, 100),      LeftLabel(1382, 120, 8, 300),
                           LeftLabel(1393, 120, 48, 300), Item(1320, 440, 26),
                           Item(1331, 520, 26),           Item(1342, 600, 26),
                           Item(1350, 680, 26),           Item(1351, 760, 26),
                           LeftLabel(1409, 880, 20, 120), AlertButton(1043, 880, 60, 120, "소환"),
                           Picture(1529, 1040, 30, 60)};

    UiWindow result = Plain(1542, 1000, 600);
    result.style = kCaptionStyle;
    result.text = "길드 던전 결과";
    // The list ends at 50 + 390 = 440, the line of totals with its two slots starts at 456 and
    // ends at 524, and the button follows at 530. A taller list would run into the slots.
    result.controls = {Control(1423, 12, 20, 50, 960, 390, "", ""),
                       LeftLabel(1393, 20, 470, 100),
                       LeftLabel(1404, 130, 470, 160),
                       Item(1320, 320, 456),
                       LeftLabel(1371, 396, 470, 110),
                       Item(1331, 520, 456),
                       LeftLabel(1407, 596, 470, 110),
                       AlertButton(1043, 800, 530, 160, "나가기")};
    UiWindow resultRow = Plain(1544, 940, 76);
    // The slots of 68 at top 4 end at 72, inside the row height of 76. Picture 1518 is built
    // without an image name here, unlike those from Picture.
    resultRow.controls = {
        Control(1518, 2, 8, 8, 60, 60, "", ""), LeftLabel(1371, 80, 24, 60), LeftLabel(1382, 150, 24, 200),
        LeftLabel(1393, 370, 24, 120),          Item(1320, 520, 4),          Item(1331, 600, 4)};
    UiWindow history = Plain(1507, 800, 600);
    int16_t left = 20;
    // Five tabs of 140, each 150 after the last: 20, 170, 320, 470 and 620, so the row ends at 760
    // of 800. The ids jump from 1686 to 1690 and so are listed, not counted up. Tab 1686 comes
    // first because it carries the group flag that opens the set.
    for (int16_t id : {int16_t(1686), int16_t(1690), int16_t(1691), int16_t(1692), int16_t(1693)}) {
        UiControl tab = Control(id, 10, left, 10, 140, 34, "check_alert.png", "기록");
        tab.group = id == 1686;
        history.controls.push_back(tab);
        // Sums of int16_t are computed as int, so the cast makes the narrowing back explicit. The
        // values stay far below the limit of 32767.
        left = static_cast<int16_t>(left + 150);
    }
    history.controls.push_back(Control(1423, 12, 20, 60, 760, 460, "", ""));
    // Paging ids differ between windows: here 1055, 1043 and 1054 are "<<", "<" and ">", while in
    // window 1201 the buttons 1054 and 1055 are "<" and ">" and 1043 declares war. A test must
    // take the id from the window it drives.
    history.controls.push_back(AlertButton(1055, 200, 540, 60, "<<"));
    history.controls.push_back(AlertButton(1043, 270, 540, 60, "<"));
    history.controls.push_back(LeftLabel(1371, 340, 546, 100));
    history.controls.push_back(AlertButton(1054, 450, 540, 60, ">"));
    UiWindow donatePopup = Plain(1911, 600, 480);
    UiControl goldTab = Control(1686, 10, 20, 10, 140, 34, "check_alert.png", "골드");
    // Set on the first tab alone; tab 1690 right after it belongs to the same set.
    goldTab.group = true;
    donatePopup.controls = {goldTab, Control(1690, 10, 170, 10, 140, 34, "check_alert.png", "아이템"),
                            Control(1018, 18, 20, 60, 560, 400, "", "")};
    // As large as control 1018 of the popup 1911, 560 x 400, so its coordinates count from the
    // corner of that area and not from the popup's.
    UiWindow donateBody = Plain(1910, 560, 400);
    // Several controls lie on the same place on purpose of sharing it: 1278 with 1372, 1279 with
    // 1373, 1408 with 1410, 1409 with 1411, 1379 with 1383 and 1518 with 1529. A test that looks
    // by position finds two there, so look them up by id. The slide bar 1264 runs from 90 to 470,
    // between the "-" button that ends at 80 and the "+" button that starts at 480.
    donateBody.controls = {Control(1278, 21, 20, 10, 160, 24, "", ""),
                           Control(1279, 21, 300, 10, 160, 24, "", ""),
                           LeftLabel(1372, 20, 10, 160),
                           LeftLabel(1373, 300, 10, 160),
                           LeftLabel(1408, 20, 50, 120),
                           LeftLabel(1409, 300, 50, 120),
                           LeftLabel(1410, 20, 50, 120),
                           LeftLabel(1411, 300, 50, 120),
                           LeftLabel(1404, 20, 90, 160),
                           LeftLabel(1407, 300, 90, 160),
                           LeftLabel(1375, 20, 130, 160),
                           LeftLabel(1376, 20, 170, 80),
                           LeftLabel(1374, 110, 170, 200),
                           LeftLabel(1379, 400, 130, 60),
                           LeftLabel(1383, 400, 130, 60),
                           Picture(1518, 480, 10, 40),
                           Picture(1529, 480, 10, 40),
                           AlertButton(1043, 20, 230, 60, "-"),
                           Control(1264, 25, 90, 240, 380, 20, "slide_bar.png", ""),
                           AlertButton(1054, 480, 230, 60, "+"),
                           AlertButton(1055, 200, 320, 160, "기부")};
    // Four tabs of 150, 160 apart, end at 650 of 700. Area 1087 below them is 660 x 480, the size
    // of window 1236, which holds the check boxes.
    UiWindow position = Plain(1238, 700, 560);
    int16_t tabLeft = 20;
    for (int16_t id : {int16_t(1686), int16_t(1690), int16_t(1691), int16_t(1692)}) {
        UiControl tab = Control(id, 10, tabLeft, 10, 150, 34, "check_alert.png", "직위");
        tab.group = id == 1686;
        position.controls.push_back(tab);
        tabLeft = static_cast<int16_t>(tabLeft + 160);
    }
    position.controls.push_back(Control(1087, 18, 20, 60, 660, 480, "", ""));
    UiWindow rights = Plain(1236, 660, 480);
    // The position in this array decides the place on the page, and the ids are not in rising
    // order, so sorting them would move the boxes. The loop below runs to 16 and must change with
    // the array.
    const int16_t checks[16] = {1144, 1145, 1146, 1147, 1148, 1726, 1733, 1734,
                                1735, 1736, 1178, 1181, 1182, 1261, 1185, 1346};
    // Two columns 320 apart and eight rows 56 apart, filled left to right. For i = 5, id 1726, the
    // left is 20 + 1 * 320 = 340 and the top is 10 + 2 * 56 = 122. The last row starts at 402 and
    // ends at 432, within the height of 480.
    for (int i = 0; i < 16; ++i)
        rights.controls.push_back(Control(checks[i], 8, static_cast<int16_t>(20 + (i % 2) * 320),
                                          static_cast<int16_t>(10 + (i / 2) * 56), 30, 30, "check_alert.png", ""));
    UiWindow levels = Plain(1241, 600, 400);
    levels.controls = {AlertButton(1043, 20, 10, 60, "<"), LeftLabel(1382, 200, 16, 200),
                       AlertButton(1054, 520, 10, 60, ">"), Control(1087, 18, 20, 60, 560, 320, "", "")};
    // Matches area 1087 of window 1241, 560 x 320; its one text control leaves a border of 10 on
    // each side.
    UiWindow levelText = Plain(1243, 560, 320);
    levelText.controls = {Control(1703, 20, 10, 10, 540, 300, "", "")};
    // Holds a title and no controls.
    UiWindow attendance = Plain(1158, 600, 400);
    attendance.style = kCaptionStyle;
    attendance.text = "출석부";
    UiWindow war = Plain(1201, 1000, 600);
    war.controls = {Control(1423, 12, 20, 10, 960, 460, "", ""),
                    AlertButton(1043, 800, 540, 160, "전쟁 선포"),
                    AlertButton(1054, 300, 490, 60, "<"),
                    LeftLabel(1411, 370, 496, 100),
                    AlertButton(1055, 480, 490, 60, ">"),
                    AlertButton(1056, 20, 540, 60, "?"),
                    LeftLabel(1409, 500, 546, 160),
                    Control(1080, 22, 660, 546, 120, 24, "", "")};
    UiWindow warRow = Plain(1213, 940, 80);
    int16_t warLeft = 10;
    // Eight columns of 100, 115 apart, from 10 to 815; the last ends at 915 of 940. The order of
    // the ids is the order on screen, so 1409 is the leftmost column.
    for (int16_t id : {int16_t(1409), int16_t(1371), int16_t(1382), int16_t(1393), int16_t(1404), int16_t(1407),
                       int16_t(1408), int16_t(1410)}) {
        warRow.controls.push_back(LeftLabel(id, warLeft, 24, 100));
        warLeft = static_cast<int16_t>(warLeft + 115);
    }
    // The braces copy each window into the result, so every change to a window has to come before
    // this line.
    return {skill,       skillRow,   mission,  missionRow, dungeon, dungeonRow, result,     resultRow, history,
            donatePopup, donateBody, position, rights,     levels,  levelText,  attendance, war,       warRow};
}

} // namespace

// Returns the main window, its pages, rows and popups, then the windows of ActivityLayouts, each
// with its own window id. Window and control ids are separate numbers: 1404 is the main window
// here and also a label in several windows. Each call builds the whole set anew, so a test may
// change its copy.
std::vector<UiWindow> GuildLayouts() {
    UiWindow window = Plain(1404, 1240, 680);
    window.style = kCaptionStyle;
    window.text = "길드";
    window.margin[1] = 8;
    // Listed by id, while left gives the place on screen: 1690 stands leftmost at 20, and 1686
    // second at 170. The places are 150 apart for tabs of 140.
    const struct {
        int16_t id;
        const char* caption;
        int16_t left; // the places, left to right: information, founding, list, members, skills, missions, dungeon
    } tabs[] = {{1686, "길드 생성", 170},   {1690, "정보", 20},  {1691, "길드원", 470}, {1692, "스킬", 620},
                {1693, "길드 리스트", 320}, {1694, "미션", 770}, {1695, "던전", 920}};
    for (const auto& t : tabs) {
        UiControl tab = Control(t.id, 10, t.left, 50, 140, 34, "check_alert.png", t.caption);
        // The flag goes to the tab that is added first, not to the leftmost one. If the table is
        // reordered, 1686 has to stay in front to open the set.
        tab.group = t.id == 1686;
        tab.style = kCaptionStyle;
        window.controls.push_back(tab);
    }
    window.controls.push_back(Control(1518, 2, 1100, 44, 40, 40, "check_alert.png", ""));
    // The currencies and their "+" buttons end left of the close button in the top right corner.
    window.controls.push_back(LeftLabel(1382, 700, 10, 120));
    window.controls.push_back(Control(1278, 21, 850, 10, 120, 24, "", ""));
    // The button starts 5 after its amount, which ends at 850 + 120 = 970. The second pair follows
    // the same way, and its button ends at 1130 + 40 = 1170, which leaves 70 of the width of 1240
    // for the close button.
    window.controls.push_back(AlertButton(1054, 975, 8, 40, "+"));
    window.controls.push_back(Control(1080, 22, 1025, 10, 100, 24, "", ""));
    window.controls.push_back(AlertButton(1043, 1130, 8, 40, "+"));
    // The area for the page of the chosen tab. The seven pages 1369, 1368, 1193, 1500, 1569, 1248
    // and 1534 have this very size of 1200 x 560; a page made larger would no longer fit.
    window.controls.push_back(Control(1087, 18, 20, 100, 1200, 560, "", ""));

    UiWindow list = Plain(1369, 1200, 560);
    list.controls = {Control(1423, 12, 20, 10, 1160, 420, "", ""), Control(1206, 16, 20, 450, 300, 40, "", ""),
                     AlertButton(1055, 330, 450, 100, "검색"),     AlertButton(1057, 600, 450, 60, "<<"),
                     AlertButton(1043, 670, 450, 60, "<"),         LeftLabel(1409, 740, 456, 80),
                     AlertButton(1054, 830, 450, 60, ">"),         AlertButton(1056, 900, 450, 60, ">>")};

    UiWindow row = Plain(1843, 1140, 80);
    // Buttons 1054, 1055 and 1056 (apply, withdraw, join at once) share the rectangle at 1000, 20.
    // The layout shows no preference, so the state of the guild in that row has to pick one.
    row.controls = {LeftLabel(1371, 10, 24, 60),
                    Control(1518, 2, 80, 10, 60, 60, "check_alert.png", ""),
                    LeftLabel(1382, 150, 24, 220),
                    LeftLabel(1393, 380, 24, 80),
                    LeftLabel(1404, 470, 24, 200),
                    LeftLabel(1407, 680, 24, 260),
                    AlertButton(1043, 950, 20, 50, ""),
                    AlertButton(1054, 1000, 20, 130, "가입 신청"),
                    AlertButton(1055, 1000, 20, 130, "신청 취소"),
                    AlertButton(1056, 1000, 20, 130, "바로 가입")};

    UiWindow create = Plain(1368, 1200, 560);
    create.controls = {LeftLabel(1371, 20, 20, 200), Control(1206, 16, 20, 60, 320, 40, "", ""),
                       Control(1278, 21, 20, 120, 200, 24, "", ""), Choice(1575, 9, 20, 170, "자유 가입", true),
                       Choice(1576, 9, 200, 170, "승인 가입", false)};
    // The array order is the slot order: after 1355 come 1321 to 1323, not a higher number.
    const int16_t slots[12] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321, 1322, 1323};
    // Six slots a row, 110 apart, which leaves 20 between slots of 90. For i = 9, id 1321, the
    // left is 400 + 3 * 110 = 730 and the top is 40 + 1 * 110 = 150.
    for (int i = 0; i < 12; ++i)
        create.controls.push_back(Control(slots[i], 27, static_cast<int16_t>(400 + (i % 6) * 110),
                                          static_cast<int16_t>(40 + (i / 6) * 110), 90, 90, "", ""));
    create.controls.push_back(AlertButton(1043, 540, 480, 160, "길드 생성"));

    UiWindow member = Plain(1193, 1200, 560);
    // Lists 1423 and 1424 cover the same rectangle, as members and waiting applicants use
    // different rows. The layout hides neither, so one has to be hidden when the window is used.
    // Option 1144 is of kind 8 and so a small box outside the pair 1575 and 1576.
    member.controls = {Choice(1575, 9, 20, 10, "길드원", true),
                       Choice(1576, 9, 200, 10, "가입 대기", false),
                       Choice(1144, 8, 400, 10, "접속중", false),
                       LeftLabel(1382, 560, 14, 120),
                       LeftLabel(1410, 20, 50, 100),
                       LeftLabel(1373, 300, 50, 100),
                       LeftLabel(1374, 600, 50, 100),
                       Control(1423, 12, 20, 80, 1160, 460, "", ""),
                       Control(1424, 12, 20, 80, 1160, 460, "", "")};

    UiWindow memberRow = Plain(1847, 1140, 70);
    memberRow.controls = {Control(1518, 2, 6, 6, 56, 56, "butt_alert.png", ""),
                          Control(1540, 2, 70, 20, 30, 30, "butt_alert.png", ""),
                          Control(1548, 2, 1000, 20, 30, 30, "butt_alert.png", ""),
                          LeftLabel(1371, 110, 20, 80),
                          LeftLabel(1382, 200, 20, 200),
                          LeftLabel(1393, 410, 20, 120),
                          LeftLabel(1404, 540, 20, 140),
                          LeftLabel(1407, 690, 20, 100),
                          LeftLabel(1408, 800, 20, 100),
                          LeftLabel(1409, 910, 20, 60),
                          AlertButton(1043, 1040, 14, 90, "메뉴")};

    UiWindow waiter = Plain(1198, 1140, 70);
    waiter.controls = {Control(1518, 2, 6, 6, 56, 56, "butt_alert.png", ""),
                       Control(1540, 2, 70, 20, 30, 30, "butt_alert.png", ""),
                       LeftLabel(1371, 110, 20, 80),
                       LeftLabel(1382, 200, 20, 200),
                       AlertButton(1043, 760, 14, 110, "거절"),
                       AlertButton(1054, 880, 14, 110, "수락"),
                       AlertButton(1055, 1000, 14, 110, "정보")};

    UiWindow menu = Plain(1194, 200, 300);
    // Picture 1518 covers the whole menu and is listed before the buttons that lie on it. Keep it
    // first, so that the buttons stay after their background.
    menu.controls = {Control(1518, 2, 0, 0, 200, 300, "butt_alert.png", ""),
                     AlertButton(1043, 10, 10, 180, "정보"),
                     AlertButton(1054, 10, 68, 180, "친구 신청"),
                     AlertButton(1057, 10, 126, 180, "파티 초대"),
                     AlertButton(1055, 10, 184, 180, "권한"),
                     AlertButton(1056, 10, 242, 180, "추방")};

    UiWindow authority = Plain(1380, 240, 400);
    const struct {
        int16_t id;
        const char* caption;
    } buttons[] = {{1043, "추방"}, {1054, "정보"},      {1055, "길드장 위임"}, {1056, "부길드장 임명"},
                   {1057, "설정"}, {1058, "파티 초대"}, {1059, "귓속말"}};
    int16_t top = 10;
    // Seven buttons 54 apart: the first is at 10 and the last at 10 + 6 * 54 = 334, in a window of
    // 400. An eighth would start at 388 and need a taller window.
    for (const auto& b : buttons) {
        authority.controls.push_back(AlertButton(b.id, 10, top, 220, b.caption));
        top = static_cast<int16_t>(top + 54);
    }
    UiWindow marks = Plain(1394, 700, 400);
    const int16_t markSlots[10] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321};
    // The same ids as the first ten slots of the founding page, but five a row and 120 apart. For
    // i = 7, id 1354, the left is 40 + 2 * 120 = 280 and the top is 40 + 120 = 160. The second row
    // ends at 250, above the paging buttons at 300.
    for (int i = 0; i < 10; ++i)
        marks.controls.push_back(Control(markSlots[i], 27, static_cast<int16_t>(40 + (i % 5) * 120),
                                         static_cast<int16_t>(40 + (i / 5) * 120), 90, 90, "", ""));
    marks.controls.push_back(AlertButton(1043, 40, 300, 60, "<"));
    marks.controls.push_back(AlertButton(1054, 600, 300, 60, ">"));
    marks.controls.push_back(Control(1080, 22, 200, 300, 120, 24, "", ""));
    marks.controls.push_back(AlertButton(1484, 400, 340, 120, "확인"));
    UiWindow info = Plain(1500, 1200, 560);
    // The mark slot 1320 ends at 20 + 90 = 110, with its button 1054 under it at 120. The buttons
    // along the bottom are 110 wide and 120 apart, from 20 to 500, and button 1061 for leaving
    // stands far off at 1060.
    info.controls = {LeftLabel(1410, 120, 20, 240),
                     LeftLabel(1374, 120, 56, 120),
                     LeftLabel(1372, 380, 20, 100),
                     LeftLabel(1393, 120, 92, 240),
                     LeftLabel(1375, 120, 128, 360),
                     LeftLabel(1387, 120, 164, 100),
                     Control(1320, 27, 20, 20, 90, 90, "", ""),
                     LeftLabel(1373, 500, 20, 120),
                     LeftLabel(1376, 500, 56, 120),
                     LeftLabel(1378, 500, 92, 120),
                     LeftLabel(1379, 500, 128, 320),
                     Control(1555, 24, 120, 210, 500, 30, "", ""),
                     Control(1703, 20, 660, 20, 520, 240, "", ""),
                     AlertButton(1043, 660, 270, 120, "공지 수정"),
                     AlertButton(1044, 20, 480, 110, "초대"),
                     AlertButton(1052, 140, 480, 110, "기부"),
                     AlertButton(1053, 260, 480, 110, "기록"),
                     AlertButton(1054, 20, 120, 90, "마크"),
                     AlertButton(1056, 380, 480, 110, "레벨"),
                     AlertButton(1057, 500, 480, 110, "직위"),
                     AlertButton(1058, 380, 14, 90, "이름 변경"),
                     AlertButton(1061, 1060, 480, 120, "탈퇴"),
                     AlertButton(1222, 500, 164, 120, "출석체크"),
                     AlertButton(1225, 640, 164, 120, "출석부"),
                     Choice(1575, 9, 120, 260, "자유", true),
                     Choice(1576, 9, 300, 260, "승인", false),
                     Control(1548, 2, 20, 260, 30, 30, "check_alert.png", ""),
                     LeftLabel(1381, 20, 300, 90)};

    UiWindow infoChange = Plain(1402, 500, 300);
    infoChange.controls = {Control(1206, 16, 20, 40, 460, 160, "", ""), AlertButton(1043, 100, 230, 120, "취소"),
                           AlertButton(1054, 300, 230, 120, "보내기")};

    UiWindow rename = Plain(1308, 500, 300);
    // Here 1043 confirms and 1054 cancels, the reverse of window 1402, where 1043 cancels and 1054
    // sends.
    rename.controls = {LeftLabel(1371, 20, 20, 300),
                       Control(1206, 16, 20, 60, 300, 40, "", ""),
                       LeftLabel(1382, 20, 110, 300),
                       LeftLabel(1393, 20, 150, 460),
                       AlertButton(1043, 100, 230, 120, "확인"),
                       AlertButton(1054, 300, 230, 120, "취소")};

    UiWindow invite = Plain(1389, 500, 260);
    invite.style = kCaptionStyle;
    invite.text = "길드 초대";
    invite.controls = {LeftLabel(1371, 20, 50, 460), Control(1206, 16, 20, 100, 460, 40, "", ""),
                       AlertButton(1043, 100, 190, 120, "보내기"), AlertButton(1054, 300, 190, 120, "닫기")};

    UiWindow answer = Plain(1115, 500, 240);
    // The two answers use 1484 and 1078 rather than the 1043 and 1054 of the invitation window.
    answer.controls = {LeftLabel(1382, 20, 60, 460), AlertButton(1484, 100, 170, 120, "수락"),
                       AlertButton(1078, 300, 170, 120, "거절")};
    // The statistics: each text on its row after its caption (the last three texts have none and stay
    // empty).
    UiWindow stats = Plain(36, 500, 400);
    int16_t statTop = 10;
    const std::pair<int16_t, const char*> statRows[] = {{1393, "평균 레벨"}, {1407, "리더 표시"}, {1409, "클래스 1"},
                                                        {1410, "클래스 7"},  {1411, "클래스 6"},  {1376, "최고 기여"},
                                                        {1377, ""},          {1378, ""},          {1380, ""}};
    // Captions get ids of their own from 1601 upward, counted just for rows that have one. The six
    // captions take 1601 to 1606, so a caption added in the middle of the table shifts the ids
    // after it.
    int16_t captionId = 1601;
    for (const auto& [id, caption] : statRows) {
        if (*caption) {
            stats.controls.push_back(Control(captionId++, 4, 20, statTop, 180, 24, "", caption));
            stats.controls.back().alignH = 0;
        }
        stats.controls.push_back(LeftLabel(id, 220, statTop, 260));
        // Advances for rows without a caption too, so each text keeps its own line: the nine tops
        // run from 10 to 330.
        statTop = static_cast<int16_t>(statTop + 40);
    }
    // These three join window 1402 well after it was first filled, and they must stay above the
    // list below, which takes copies: a control added to infoChange later would not reach the
    // result.
    infoChange.controls.push_back(AlertButton(1055, 20, 230, 70, "길드"));
    infoChange.controls.push_back(AlertButton(1056, 410, 230, 70, "푸시"));
    infoChange.controls.push_back(Control(1703, 20, 20, 210, 460, 20, "", ""));
    std::vector<UiWindow> all = {window,    list,  row,  create,     member, memberRow, waiter, menu,
                                 authority, marks, info, infoChange, rename, invite,    answer, stats};
    // Appends copies after the 16 windows above. The vector returned by the call lives until the
    // loop ends, so the references stay valid.
    for (UiWindow& activity : ActivityLayouts()) all.push_back(activity);
    return all;
}

// Returns the pictures by their path in the resource folder: the item windows' set plus one of its
// own. An entry already there under the same path would be replaced.
std::map<std::string, std::string> GuildImages() {
    // The slide bar's pictures come with the item windows' images.
    std::map<std::string, std::string> images = ItemWindowImages();
    // A plain 40 x 40 square with four bytes a pixel, 6400 in all, each set to 220. The buffer
    // length must agree with the width and height passed to encodePng.
    images["interface/ui_enhance_00_select_item_check_icon.png"] =
        encodePng(std::vector<uint8_t>(static_cast<size_t>(40 * 40 * 4), 220), 40, 40, true);
    return images;
}

} // namespace umbtest
