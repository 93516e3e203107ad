/*
 * Builds window layouts and solid PNG pictures in memory for tests of the arena windows.
 * ArenaLayouts fills one UiWindow at a time with the help of small builders for pictures, gauges
 * and screens, sets a few captions afterwards by index, and appends a copy to the result.
 * ArenaImages maps image paths to encoded bytes, with icon sizes that let a test recognise a
 * picture by measuring it. Control ids are reused from window to window, so an id identifies a
 * control only together with its window. The two functions share no state and can be called in
 * either order.
 */
#include "support/ArenaLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// The full-screen windows' opaque black backdrop (nothing of the screen behind shows).
constexpr uint32_t kOpaqueBackdrop = 0x8000;

UiControl Picture(int16_t id, int16_t left, int16_t top) {
    return Control(id, 2, left, top, 40, 40, "arena_icon.png", "");
}

UiControl Gauge(int16_t id, int16_t left, int16_t top) {
    return Control(id, 24, left, top, 400, 30, "", "");
}

// Starts from what Window gives, with no controls, and sets the second margin entry to 8. Windows
// 1923 and 1924 call Window directly and so keep the margin they come with.
UiWindow Screen(int16_t id, int16_t width = 1280, int16_t height = 720) {
    UiWindow window = Window(id, width, height, {});
    window.margin[1] = 8;
    return window;
}

// The controls a ranking row and the own entry share.
std::vector<UiControl> RankEntry(int16_t top) {
    // Pictures and buttons stand at top and labels 8 below it, so one builder serves both the row
    // (top 10, labels at 18) and the foot of the info window (top 510, labels at 518). The three
    // place pictures and label 1404 start at the same point.
    std::vector<UiControl> controls = {Picture(1518, 10, top),
                                       Picture(1529, 10, top),
                                       Picture(1540, 10, top),
                                       LeftLabel(1404, 10, static_cast<int16_t>(top + 8), 60),
                                       LeftLabel(1371, 200, static_cast<int16_t>(top + 8), 90),
                                       LeftLabel(1382, 300, static_cast<int16_t>(top + 8), 200),
                                       LeftLabel(1393, 520, static_cast<int16_t>(top + 8), 160),
                                       Picture(1548, 80, top)};
    const int16_t marks[] = {1043, 1054, 1057, 1055, 1056, 1058};
    // The six buttons lie on one rectangle with the same caption, so only the id tells them apart.
    for (int16_t mark : marks) controls.push_back(AlertButton(mark, 140, top, 44, "C"));
    return controls;
}

} // namespace

std::vector<UiWindow> ArenaLayouts() {
    std::vector<UiWindow> windows;

    UiWindow menu = Screen(1932);
    // Adds the backdrop bit to the style the window already has; the HUD below replaces its style
    // instead.
    menu.style |= kOpaqueBackdrop;
    menu.controls = {AlertButton(1043, 100, 200, 200, "아레나"), AlertButton(1054, 340, 200, 200, "-"),
                     AlertButton(1055, 580, 200, 200, "-"), AlertButton(1056, 820, 200, 200, "5:5")};
    windows.push_back(menu);

    UiWindow select = Screen(1498);
    select.controls = {AlertButton(1043, 100, 200, 200, "종합"), AlertButton(1054, 340, 200, 200, "슬레이어"),
                       AlertButton(1055, 580, 200, 200, "뱀파이어")};
    windows.push_back(select);

    UiWindow lobby = Screen(1015);
    lobby.style |= kOpaqueBackdrop;
    lobby.controls = {Control(1018, 18, 100, 200, 300, 400, "", ""),
                      AlertButton(1043, 900, 600, 200, "입장"),
                      AlertButton(1054, 700, 600, 180, "랭킹"),
                      AlertButton(1055, 500, 600, 180, "보상"),
                      AlertButton(1056, 1100, 600, 160, "받기"),
                      LeftLabel(1382, 700, 100, 400),
                      LeftLabel(1393, 700, 140, 200),
                      LeftLabel(1409, 700, 180, 200),
                      LeftLabel(1410, 700, 220, 200),
                      LeftLabel(1411, 700, 260, 200),
                      LeftLabel(1371, 760, 300, 300),
                      LeftLabel(1372, 700, 340, 200),
                      LeftLabel(1378, 700, 380, 80),
                      LeftLabel(1379, 790, 380, 100),
                      LeftLabel(1381, 900, 380, 80),
                      Picture(1518, 640, 100),
                      Picture(1529, 700, 300)};
    // Captions are set by position in the list above: 12 is label 1378 and 14 is label 1381, on
    // either side of 1379. Adding or moving a control before them shifts these indices.
    lobby.controls[12].text = "다음 티어까지";
    lobby.controls[14].text = "점";
    windows.push_back(lobby);

    UiWindow loading = Screen(1009);
    loading.controls = {Picture(1518, 100, 300),        LeftLabel(1371, 150, 300, 300),
                        LeftLabel(1409, 150, 340, 200), LeftLabel(1410, 150, 380, 200),
                        Picture(1529, 800, 300),        LeftLabel(1404, 850, 300, 300),
                        LeftLabel(1411, 850, 340, 200), LeftLabel(1372, 850, 380, 200),
                        LeftLabel(1407, 560, 600, 200), AlertButton(1043, 560, 640, 160, "")};
    // Index 8 is label 1407, between the left side's controls (from 100) and the right side's
    // (from 800).
    loading.controls[8].text = "VS";
    windows.push_back(loading);

    UiWindow hud = Screen(1010);
    hud.style = kNoCloseStyle;
    hud.image = "";
    // The two upper gauges mirror each other on the 1280 wide screen: 40 to 440 and 840 to 1240.
    // The third spans the gap between them, 440 to 840, and label 1371 is centred at 640.
    hud.controls = {Gauge(1555, 40, 40),           Gauge(1556, 840, 40),         Gauge(1557, 440, 90),
                    LeftLabel(1371, 620, 340, 40), LeftLabel(1393, 90, 80, 300), LeftLabel(1404, 890, 80, 300),
                    LeftLabel(1407, 600, 40, 80),  Picture(1529, 40, 76),        Picture(1540, 840, 76)};
    windows.push_back(hud);

    // The two result windows differ only in their id and in the last label of the lower line, 1374
    // for 1012 and 1382 for 1013.
    for (int16_t id : {int16_t(1012), int16_t(1013)}) {
        UiWindow result = Screen(id, 600, 400);
        result.controls = {LeftLabel(1407, 200, 60, 200),
                           LeftLabel(1408, 200, 100, 200),
                           LeftLabel(1409, 200, 140, 200),
                           LeftLabel(1410, 40, 260, 150),
                           LeftLabel(1411, 200, 260, 150),
                           LeftLabel(1372, 40, 300, 150),
                           LeftLabel(1373, 200, 300, 150),
                           LeftLabel(id == 1012 ? 1374 : 1382, 360, 300, 150),
                           Control(1278, 21, 200, 180, 180, 30, "icon_gold.png", ""),
                           Control(1293, 21, 200, 220, 180, 30, "icon_gold.png", ""),
                           AlertButton(1043, 220, 340, 160, "확인")};
        // Index 3 is label 1410. Captions and extra controls have to be in place before push_back,
        // which stores a copy.
        result.controls[3].text = "다음 티어";
        result.controls.push_back(AlertButton(1054, 400, 340, 160, "다시"));
        windows.push_back(result);
    }

    UiWindow reward = Screen(1011, 700, 500);
    reward.controls = {AlertButton(1043, 270, 440, 160, "받기"), LeftLabel(1371, 40, 60, 300),
                       LeftLabel(1393, 40, 100, 300), Picture(1518, 400, 60)};
    reward.controls[1].text = "1위 보상";
    windows.push_back(reward);

    UiWindow ranking = Screen(1922, 1100, 700);
    const int16_t tabs[] = {1686, 1690, 1691};
    for (int16_t i = 0; i < 3; ++i) {
        // The tabs start at 20, 170 and 320; being 140 wide, they leave gaps of 10.
        UiControl tab = Control(tabs[i], 10, static_cast<int16_t>(20 + 150 * i), 20, 140, 40, "butt_alert.png",
                                ("종류 " + std::to_string(i + 1)).c_str());
        // The comparison gives 1 for the first tab and 0 for the other two.
        tab.group = i == 0;
        ranking.controls.push_back(tab);
    }
    ranking.controls.push_back(Control(1035, 18, 20, 100, 1060, 580, "", ""));
    windows.push_back(ranking);

    UiWindow info = Window(1923, 1060, 580, {});
    info.style = kNoCloseStyle;
    info.controls = RankEntry(510);
    // The list goes in front of the entry's controls and moves their indices up by one, which is
    // why the caption below is set through back(). It ends at 500, 10 above the entry.
    info.controls.insert(info.controls.begin(), Control(1423, 12, 0, 0, 1060, 500, "", ""));
    info.controls.push_back(LeftLabel(1408, 700, 518, 200));
    info.controls.push_back(LeftLabel(1407, 300, 518, 400));
    info.controls.back().text = "다른 종족";
    windows.push_back(info);

    UiWindow row = Window(1924, 1040, 60, {});
    row.style = kNoCloseStyle;
    row.image = "butt_alert.png";
    // With top 10, the 40 high pictures end at 50 and leave 10 free above and below in the 60 high
    // row.
    row.controls = RankEntry(10);
    windows.push_back(row);
    return windows;
}

std::map<std::string, std::string> ArenaImages() {
    // Four bytes a pixel, each 200, so the picture is one flat colour; 40 x 40 takes 6400 bytes.
    auto picture = [](int width, int height) {
        return encodePng(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 200), width, height, true);
    };
    std::map<std::string, std::string> files = {{"interface/arena_icon.png", picture(40, 40)},
                                                {"interface/icon_gold.png", picture(24, 24)}};
    // The class icons told apart by their widths: the class number + 20 (the computer's 20).
    const struct {
        int cls;
        const char* name;
    } classes[] = {{0, "npc"},           {1, "assault"},  {2, "chaser"},  {3, "titan"},
                   {6, "bloody_walker"}, {7, "dark_eye"}, {8, "demonica"}};
    for (const auto& c : classes)
        files[std::string("interface/battle/ui_battle_") + c.name + "_icon.png"] = picture(20 + c.cls, 20 + c.cls);
    // The tier icons by their widths: the icon number + 10.
    for (int icon = 1; icon <= 20; ++icon)
        files["interface/battle/icon/" + std::to_string(icon) + ".png"] = picture(10 + icon, 16);
    return files;
}

} // namespace umbtest
