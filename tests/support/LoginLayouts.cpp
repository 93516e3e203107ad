/*
 * Builds window records with their controls, and small generated pictures, for the login,
 * character select, disconnect, queue and loading windows. Local helpers fill in the image and
 * size that recur, and the public functions place controls by fixed coordinates and return the
 * result by value, so a caller can alter its own copy. A control id has meaning only inside its
 * window: 1054 cancels in the deletion popup but creates in the creation window. LoadClassRaces is
 * the exception, since it writes a data file and loads it into the shared CPropMisc instance.
 */
#include "support/LoginLayouts.h"

#include <string>
#include <utility>

#include "data/PropMisc.h"
#include "support/ImageFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// A button, radio or tab (kinds 7, 9, 10) in the message box's button image, or another control without
// an image.
UiControl Ctrl(int16_t id, int16_t kind, int16_t left, int16_t top, int16_t width = 120, int16_t height = 40,
               const std::string& text = "") {
    // Kinds outside these three get an empty image name, so a check box (kind 8) made here must
    // have its image set afterwards, as control 1144 does below.
    const bool pressed = kind == 7 || kind == 9 || kind == 10; // buttons, radios and tabs
    return Control(id, kind, left, top, width, height, pressed ? "butt_alert.png" : "", text);
}

// Takes the image from the caller instead of deriving it from the kind, which lets check boxes and
// unusually sized buttons name their own picture.
UiControl Make(int16_t id, int16_t kind, int16_t left, int16_t top, int16_t width, int16_t height,
               const std::string& image = "", const std::string& text = "") {
    return Control(id, kind, left, top, width, height, image, text);
}

// The size is fixed at 100 x 40, so a button of any other size has to go through Make with kind 7.
UiControl Button(int16_t id, int16_t left, int16_t top, const std::string& text = "") {
    return Make(id, 7, left, top, 100, 40, "butt_alert.png", text);
}

// The height is fixed at 30 and there is no image; only the width varies.
UiControl Label(int16_t id, int16_t left, int16_t top, int16_t width, const std::string& text = "") {
    return Make(id, 4, left, top, width, 30, "", text);
}

// Encodes a uniform, opaque picture. Both sizes must be non-negative, because the casts to size_t
// would turn a negative one into a huge allocation.
std::string Png(int width, int height, uint8_t grey) {
    // Four bytes per pixel, all set to the grey: a 20 x 20 picture takes 1600 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, grey);
    // Starts at the first pixel's alpha byte and steps a whole pixel, so alpha becomes 255 while
    // the three colour bytes keep the grey.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return encodePng(pixels, width, height, true);
}

} // namespace

std::vector<UiWindow> CharacterSelectLayouts() {
    std::vector<UiControl> select;
    // Both ids of each pair get the same rectangle, so they cover each other exactly when both are
    // shown. The four pairs stand 160 apart at 620, 780, 940 and 1100, each 150 wide, which leaves
    // gaps of 10.
    for (int16_t id : {1090, 1269}) select.push_back(Ctrl(id, 7, 1100, 640, 150, 50, "게임 시작"));
    for (int16_t id : {1094, 1271}) select.push_back(Ctrl(id, 7, 940, 640, 150, 50, "캐릭터 삭제"));
    for (int16_t id : {1174, 1270}) select.push_back(Ctrl(id, 7, 780, 640, 150, 50, "이름 변경"));
    for (int16_t id : {1434, 1435}) select.push_back(Ctrl(id, 7, 620, 640, 150, 50, "통합"));
    select.push_back(Ctrl(1138, 7, 20, 10, 150, 40, "서버 변경"));
    select.push_back(Ctrl(1424, 12, 20, 60, 420, 560));
    select.push_back(Ctrl(1088, 18, 800, 600, 10, 10));
    select.push_back(Ctrl(1248, 4, 1100, 10, 100, 30, "0"));
    // Differs from the input set below only by the extra label 1382; the box and the two buttons
    // have the same ids and places.
    const std::vector<UiControl> word = {Ctrl(1206, 16, 50, 60, 300, 40), Ctrl(1043, 7, 50, 200),
                                         Ctrl(1054, 7, 230, 200), Ctrl(1382, 4, 20, 10, 360, 40, "설명")};
    const std::vector<UiControl> input = {Ctrl(1206, 16, 50, 60, 300, 40), Ctrl(1043, 7, 50, 200),
                                          Ctrl(1054, 7, 230, 200)};
    const std::vector<UiControl> blocked = {Ctrl(1393, 4, 20, 20, 360, 40), Ctrl(1371, 4, 20, 80, 360, 40),
                                            Ctrl(1016, 7, 50, 200), Ctrl(1043, 7, 230, 200)};
    // Creation: the class tabs (two groups), the skill buttons, the step frames and switch, the name input.
    std::vector<UiControl> creation;
    // Kind 2 gets no image from Ctrl, and the style flag marks the control as an empty sprite.
    auto image = [](int16_t id, int16_t left, int16_t top) {
        UiControl control = Ctrl(id, 2, left, top, 60, 60);
        control.style = 0x40000; // an empty sprite
        return control;
    };
    // All ten land on the same 60 x 60 square at (20, 600), so their positions cannot tell them
    // apart; only the ids do.
    for (int16_t id : {1415, 1267, 1552, 1549, 1550, 1551, 1521, 1540, 1548, 1522})
        creation.push_back(image(id, 20, 600));
    int16_t left = 20;
    // The order matters, because a set group flag starts a new group and the tabs after it join
    // that group: 1686, 1692, 1693 form the first and 1691, 1690, 1694 the second.
    for (int16_t id : {1686, 1692, 1693, 1691, 1690, 1694}) {
        UiControl tab = Ctrl(id, 10, left, 20, 100, 40, "직업");
        tab.group = id == 1686 || id == 1691;
        creation.push_back(tab);
        // The sum is an int, hence the cast back. The tabs start at 20, 130, 240, 350, 460 and
        // 570, with 10 between them.
        left = static_cast<int16_t>(left + 110);
    }
    // The skill buttons begin a row of their own, so the running position is reset; without this
    // they would continue from 680, where the tabs ended.
    left = 20;
    for (int16_t id : {1575, 1576, 1577, 1578}) {
        creation.push_back(Ctrl(id, 7, left, 500, 70, 40));
        // Steps of 80 put the buttons at 20, 100, 180 and 260; the last ends at 330, left of the
        // step switch at 400.
        left = static_cast<int16_t>(left + 80);
    }
    UiControl step1 = Ctrl(1579, 9, 400, 500, 80, 40, "1차");
    // Only the first radio carries the flag; 1007 follows directly without it and so belongs to
    // the same group.
    step1.group = true;
    creation.push_back(step1);
    creation.push_back(Ctrl(1007, 9, 490, 500, 80, 40, "2차"));
    creation.push_back(Ctrl(1177, 16, 700, 560, 300, 40));
    creation.push_back(Ctrl(1382, 4, 700, 610, 300, 30, "이름을 입력하세요"));
    creation.push_back(Ctrl(1704, 20, 20, 100, 400, 200));
    for (int16_t id : {1054, 1057}) creation.push_back(Ctrl(id, 7, 1100, 640, 150, 50, "생성"));
    for (int16_t id : {1043, 1056}) creation.push_back(Ctrl(id, 7, 940, 640, 150, 50, "뒤로"));
    creation.push_back(Ctrl(1088, 18, 800, 600, 10, 10));

    // Race choice: the overview's heading, back and choose buttons, the notices, the two views.
    std::vector<UiControl> races = {Ctrl(1371, 4, 500, 20, 280, 40, "종족 선택"),
                                    Ctrl(1043, 7, 20, 640),
                                    Ctrl(1058, 7, 300, 300, 200, 80),
                                    Ctrl(1059, 7, 780, 300, 200, 80),
                                    Ctrl(1393, 4, 300, 400, 200, 30, "생성 불가"),
                                    Ctrl(1382, 4, 780, 400, 200, 30, "생성 불가")};
    // Eighteen labels share one rectangle and one caption, so text drawn there does not show which
    // label it came from.
    for (int16_t id :
         {1518, 1540, 1548, 1404, 1407, 1408, 1409, 1410, 1411, 1529, 1551, 1550, 1372, 1373, 1374, 1375, 1376, 1377})
        races.push_back(Ctrl(id, 4, 20, 100, 200, 30, "설명"));
    // The pairing differs from the creation window: here 1057 is a back button, while there it
    // creates.
    for (int16_t id : {1054, 1055}) races.push_back(Ctrl(id, 7, 1100, 640, 150, 50, "생성"));
    for (int16_t id : {1056, 1057}) races.push_back(Ctrl(id, 7, 940, 640, 150, 50, "뒤로"));

    // The merged-server windows and their rows.
    UiControl slayers = Ctrl(1575, 9, 300, 300, 200, 80, "슬레이어");
    // Must be set before the list below is built, because the initializer copies the control.
    slayers.group = true;
    const std::vector<UiControl> merged = {slayers,
                                           Ctrl(1576, 9, 780, 300, 200, 80, "뱀파이어"),
                                           Ctrl(1054, 7, 300, 400),
                                           Ctrl(1055, 7, 780, 400),
                                           Ctrl(1393, 4, 300, 250),
                                           Ctrl(1407, 4, 780, 250),
                                           Ctrl(1043, 7, 20, 640)};
    const std::vector<UiControl> mergedAlert = {Ctrl(1382, 4, 20, 20, 360, 40), Ctrl(1484, 7, 50, 200),
                                                Ctrl(1078, 7, 230, 200)};
    UiControl slayerTab = Ctrl(1686, 10, 20, 20, 100, 40, "슬레이어");
    slayerTab.group = true;
    // The list is 560 wide, the same as row windows 1593 and 1594, so a row fills its width
    // exactly.
    const std::vector<UiControl> placement = {Ctrl(1423, 12, 20, 70, 560, 420),
                                              slayerTab,
                                              Ctrl(1690, 10, 130, 20, 100, 40, "뱀파이어"),
                                              Ctrl(1408, 4, 300, 20, 100, 30, "선택"),
                                              Ctrl(1409, 4, 400, 20, 100, 30),
                                              Ctrl(1043, 7, 440, 540)};
    const std::vector<UiControl> raceList = {Ctrl(1423, 12, 20, 70, 560, 420)};
    // The portrait and the tier icon take their pictures from the character: no image of their own.
    auto rowImage = [](int16_t id, int16_t left, int16_t side) {
        // Always a square of the given side, 10 from the row's top: 60 for the portrait and 40 for
        // the tier icon.
        UiControl control = Ctrl(id, 2, left, 10, side, side);
        control.style = 0x40000;
        return control;
    };
    const std::vector<UiControl> row = {rowImage(1518, 10, 60),          Ctrl(1371, 4, 80, 10, 200, 30),
                                        Ctrl(1382, 4, 80, 45, 100, 30),  rowImage(1540, 290, 40),
                                        Ctrl(1393, 4, 290, 50, 100, 24), Ctrl(1043, 7, 400, 20, 100, 40)};
    UiControl check = Ctrl(1144, 8, 500, 20, 30, 30);
    // Ctrl gives images only to kinds 7, 9 and 10, so the check box's picture is named here.
    check.image = "check_alert.png";
    // The check box takes 500 to 530 in a row 560 wide, so the button starts at 380 here, not at
    // 400 as in the other row, and ends at 480. The level label is 1393 here and 1382 there.
    const std::vector<UiControl> row2 = {rowImage(1518, 10, 60),
                                         Ctrl(1371, 4, 80, 10, 200, 30),
                                         Ctrl(1393, 4, 80, 45, 100, 30),
                                         rowImage(1540, 290, 40),
                                         Ctrl(1404, 4, 240, 50, 100, 24),
                                         Ctrl(1054, 7, 380, 20, 100, 40),
                                         check};

    // The popup after an item rename: OK back to the character list, cancel.
    const std::vector<UiControl> renamed = {Ctrl(1371, 4, 20, 40, 360, 60, "캐릭터 선택 화면으로 이동합니다."),
                                            Ctrl(1043, 7, 60, 200, 120, 50, "확인"),
                                            Ctrl(1054, 7, 220, 200, 120, 50, "취소")};

    // The input controls serve two windows, 1305 and 1180, so changing that list changes both
    // popups.
    return {Window(1311, 400, 300, renamed),   Window(1024, 1280, 720, select),     Window(1620, 400, 300, word),
            Window(1305, 400, 300, input),     Window(1207, 400, 300, blocked),     Window(1180, 400, 300, input),
            Window(1592, 600, 600, placement), Window(1337, 1280, 720, creation),   Window(1076, 1280, 720, races),
            Window(1588, 1280, 720, merged),   Window(1589, 400, 300, mergedAlert), Window(1590, 600, 600, raceList),
            Window(1593, 560, 80, row),        Window(1594, 560, 80, row2)};
}

bool LoadClassRaces(const TempDir& dir) {
    MiscFile misc;
    // Nine rows are pushed in class order, so a row's position is its class number; skipping a
    // class would shift every later one.
    for (int cls = 0; cls <= 8; ++cls) {
        PROPCLASS row;
        // Classes 1 to 3 give race 1 and 6 to 8 give race 2. Classes 0, 4 and 5 fall through to 0:
        // for 5, the first test fails and so does cls >= 6.
        row.race = cls >= 1 && cls <= 3 ? 1 : cls >= 6 ? 2 : 0;
        misc.classes.push_back(row);
    }
    // The file has to exist before Load runs. The same relative path is used for writing and
    // loading, so resource lookups must reach this directory.
    dir.write("configure/propmisc.dat", BuildMiscFile(misc));
    CPropMisc::GetInstance()->SetFileName("configure/propmisc.dat");
    // The result of Load is passed on, so a caller should check it before relying on the races.
    return static_cast<CPropBase*>(CPropMisc::GetInstance())->Load();
}

UiWindow DisconnectLayout() {
    UiWindow window = Window(1057, 500, 300);
    // The buttons span 80 to 180 and 320 to 420, which leaves 80 on either side of the 500 wide
    // window.
    window.controls = {Label(1371, 20, 40, 460, "서버와의 연결이 끊어졌습니다."), Button(1425, 80, 220, "로그인"),
                       Button(1151, 320, 220, "재접속")};
    return window;
}

UiWindow QueueLayout() {
    UiWindow window = Window(1578, 400, 250);
    // The button is 100 wide, so starting at 150 centres it in the 400 wide window.
    window.controls = {Label(1420, 20, 40, 360), Label(1422, 20, 100, 360), Button(1078, 150, 190, "취소")};
    return window;
}

// Returns five windows; 1057 and 1578 come from DisconnectLayout and QueueLayout, so a caller that
// needs them must add them.
std::vector<UiWindow> LoginLayouts() {
    UiWindow login = Window(1327, 1280, 720);
    // The two edits run from 490 to 790, centred on the 1280 wide window, and the log in button's
    // 590 to 690 has the same centre.
    login.controls = {
        Make(1001, 16, 490, 300, 300, 40),
        Make(1516, 16, 490, 350, 300, 40),
        Make(1608, 8, 490, 400, 30, 30, "check_alert.png", "비밀번호 저장"),
        Button(1425, 590, 460, "로그인"),
        Make(1274, 7, 490, 240, 200, 40, "butt_alert.png", ""),
        Label(1371, 700, 245, 300),
        Label(1180, 20, 20, 200),
        Label(1713, 20, 60, 200),
        Label(1712, 20, 100, 200),
        Label(1517, 480, 290, 10),
        Label(1002, 480, 340, 10),
        Make(1144, 8, 20, 660, 30, 30, "check_alert.png", ""),
        Make(1043, 7, 1180, 660, 80, 40, "butt_alert.png", "설정"),
    };
    UiWindow select = Window(1473, 1280, 720);
    // Buttons 1623 and 1622 share a rectangle, as do marks 1518 and 1529 and captions 1382 and
    // 1404, so each pair overlaps when both are visible.
    select.controls = {
        Button(1043, 590, 500, "전체 서버"),
        Button(1426, 20, 660, "뒤로"),
        Make(1623, 7, 590, 300, 100, 40, "butt_alert.png", ""),
        Make(1622, 7, 590, 300, 100, 40, "butt_alert.png", ""),
        Button(1624, 590, 580),
        Label(1518, 420, 315, 60, "추천"),
        Label(1382, 800, 315, 200, "추천 서버"),
        Label(1529, 420, 315, 60, "최근"),
        Label(1404, 800, 315, 200, "최근 접속 서버"),
        Label(1371, 490, 380, 100),
        Label(1393, 490, 420, 100),
    };
    UiWindow all = Window(1474, 1300, 600);
    all.controls = {Make(1423, 12, 20, 100, 270, 400), Button(1059, 1180, 540, "닫기"), Label(1518, 1180, 20, 100)};
    // As wide as group list 1423 in the all-servers window, 270.
    UiWindow row = Window(1443, 270, 60);
    // The first control, a kind-35 check box, is the whole-row toggle a touch on the row presses.
    row.controls = {Make(1000, 35, 0, 0, 270, 60, "check_alert.png"), Label(1371, 10, 15, 190),
                    Label(1518, 200, 15, 60, "추천"), Label(1529, 200, 15, 60, "신규")};
    UiWindow title = Window(1141, 1280, 720);
    title.controls = {Label(1518, 600, 300, 80), Label(1529, 600, 400, 80)};
    return {login, select, all, row, title};
}

// The six greys all differ, so the colour of a drawn pixel tells which picture it came from.
std::map<std::string, std::string> LoginImages() {
    return {
        {"interface/ui_server_select_btt.png", Png(939, 118, 90)},
        {"interface/ui_server_status_normal.png", Png(20, 20, 250)},
        {"interface/ui_server_status_normal1.png", Png(20, 20, 120)},
        {"interface/ui_server_status_busy.png", Png(20, 20, 200)},
        {"interface/base/ui_server_recommend_icon.png", Png(40, 40, 230)},
        {"interface/base/ui_server_new_icon.png", Png(40, 40, 60)},
    };
}

std::map<std::string, std::string> LoadingPages() {
    // Encoded once and stored under all six names, 00 to 05. At 64 x 36 it has the proportions of
    // the 1280 x 720 window, so filling it does not distort the page.
    const std::string page = encodePng(std::vector<uint8_t>(64 * 36 * 4, 90), 64, 36, true);
    std::map<std::string, std::string> pages;
    for (int i = 0; i < 6; ++i) pages["interface/loading/loading_background_0" + std::to_string(i) + ".png"] = page;
    return pages;
}

std::vector<UiWindow> LoadingLayouts() {
    // The gauge along the bottom edge, below the pages' tips (centred 59 above it) and their indicator.
    const UiWindow loading =
        Window(1306, 1280, 720,
               {Control(1555, 24, 140, 690, 1000, 26, "gauge_loading.png", ""),
                Control(1371, 4, 140, 600, 1000, 30, "", "label"), Control(1382, 4, 140, 560, 1000, 30, "", "hidden")},
               "frame_basic3.png");
    const UiWindow panel =
        Window(1009, 1280, 200, {Control(1371, 4, 10, 10, 300, 30, "", "versus")}, "frame_basic3.png");
    return {loading, panel};
}

} // namespace umbtest
