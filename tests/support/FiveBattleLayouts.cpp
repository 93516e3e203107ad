/*
 * Builds, in memory, the window tables and pictures that tests of the five-battle windows run on.
 * Small helpers fix the kind, size and picture of a control, so a layout states little more than
 * ids and positions; one of them makes the controls shared by the ranking page and the ranking
 * row. The windows are assembled one after another into a vector returned by value, and the
 * pictures come separately as a map from path to PNG bytes. Nothing is kept between calls.
 */
#include "support/FiveBattleLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

constexpr uint32_t kOpaqueBackdrop = 0x8000;

UiControl Picture(int16_t id, int16_t left, int16_t top) {
    return Control(id, 2, left, top, 40, 40, "arena_icon.png", "");
}

UiControl Place(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    return Control(id, 18, left, top, width, height, "", "");
}

UiControl Tab(int16_t id, int16_t left, int16_t top, const char* caption, bool leads) {
    UiControl tab = Control(id, 10, left, top, 140, 36, "butt_alert.png", caption);
    // Set on the first tab of each run only: in the ranking window 1686 and 1692 lead, which parts
    // the race tabs from the period tabs.
    tab.group = leads;
    tab.style = kCaptionStyle; // the tab shows its caption
    return tab;
}

// Takes the control by value and returns the changed copy, so it can wrap a label inside an
// initialiser list.
UiControl Caption(UiControl control, const char* text) {
    control.text = text;
    return control;
}

// A ranking row's controls and the own row's, from `top`.
std::vector<UiControl> RankEntry(int16_t top) {
    // The sum is an int and is narrowed back to the table's 16 bits. With top 420, at(13) gives
    // 433, the height at which the ranking page puts its two extra labels.
    const auto at = [top](int d) { return static_cast<int16_t>(top + d); };
    std::vector<UiControl> controls = {Picture(1518, 10, at(5)),         Picture(1529, 10, at(5)),
                                       Picture(1540, 10, at(5)),         LeftLabel(1404, 14, at(13), 50),
                                       LeftLabel(1371, 120, at(13), 90), LeftLabel(1382, 220, at(13), 300),
                                       LeftLabel(1393, 560, at(13), 160)};
    // The six buttons share one spot at left 64, as the three marks do at left 10, so they differ
    // only by id and by their order in the list.
    for (int16_t mark : {1043, 1054, 1057, 1055, 1056, 1058}) controls.push_back(AlertButton(mark, 64, at(8), 44, "C"));
    return controls;
}

} // namespace

std::vector<UiWindow> FiveBattleLayouts() {
    std::vector<UiWindow> windows;

    UiWindow lobby = Window(1562, 1280, 720, {});
    lobby.margin[1] = 8;
    // Or-ed in, so the style that Window gave stays; the assignments to style further down replace
    // it.
    lobby.style |= kOpaqueBackdrop;
    // Place 1006 is 860 x 540, the size of windows 1554, 1555 and 1559, and ends at 1240 x 600,
    // above the row of buttons at 640.
    lobby.controls = {Picture(1548, 40, 60),
                      LeftLabel(1371, 90, 68, 250),
                      Place(1018, 40, 110, 300, 380),
                      Caption(LeftLabel(1382, 40, 500, 300), "주간 기록"),
                      LeftLabel(1393, 40, 530, 150),
                      LeftLabel(1409, 200, 530, 150),
                      LeftLabel(1410, 40, 560, 150),
                      LeftLabel(1411, 200, 560, 150),
                      Caption(LeftLabel(1379, 40, 590, 150), "-/-"),
                      Place(1006, 380, 60, 860, 540),
                      AlertButton(1043, 380, 640, 160, "랭킹"),
                      AlertButton(1054, 560, 640, 160, "보상"),
                      AlertButton(1055, 800, 640, 200, "일반"),
                      AlertButton(1056, 1020, 640, 200, "숙련자")};
    windows.push_back(lobby);

    UiWindow matching = Window(1554, 860, 540, {});
    matching.text = "5:5";
    matching.style = kCaptionStyle;
    matching.margin[1] = 8;
    matching.controls = {LeftLabel(1371, 30, 30, 400), LeftLabel(1382, 30, 470, 800), Picture(1518, 60, 110),
                         LeftLabel(1393, 110, 118, 300)};
    // Icons and names are paired by index, 1529 with 1404 and so on; the mini indicator reuses the
    // icons in this order, so a change here moves both windows.
    const int16_t icons[] = {1529, 1540, 1548, 1549}, names[] = {1404, 1407, 1408, 1409};
    // Rows are 60 apart with each label 8 below its icon's top: the last icon starts at 350 and
    // ends at 390, just clear of the buttons at 400.
    for (int16_t i = 0; i < 4; ++i) {
        matching.controls.push_back(Picture(icons[i], 60, static_cast<int16_t>(170 + 60 * i)));
        matching.controls.push_back(LeftLabel(names[i], 110, static_cast<int16_t>(178 + 60 * i), 300));
    }
    matching.controls.push_back(AlertButton(1043, 480, 400, 160, "축소"));
    matching.controls.push_back(AlertButton(1054, 660, 400, 160, "취소"));
    windows.push_back(matching);

    UiWindow mini = Window(1564, 360, 130, {});
    mini.style = kCaptionStyle;
    mini.controls = {LeftLabel(1371, 10, 8, 340), LeftLabel(1382, 10, 96, 340), Picture(1518, 10, 44)};
    for (int16_t i = 0; i < 4; ++i) mini.controls.push_back(Picture(icons[i], static_cast<int16_t>(60 + 46 * i), 44));
    mini.controls.push_back(AlertButton(1043, 250, 48, 50, "+"));
    mini.controls.push_back(AlertButton(1054, 304, 48, 50, "x"));
    windows.push_back(mini);

    UiWindow ranking = Window(1555, 860, 540, {});
    ranking.controls = {Tab(1686, 10, 10, "전체", true),       Tab(1690, 160, 10, "슬레이어", false),
                        Tab(1691, 310, 10, "뱀파이어", false), Tab(1692, 560, 10, "주간", true),
                        Tab(1693, 710, 10, "월간", false),     Place(1018, 0, 60, 860, 480)};
    windows.push_back(ranking);

    UiWindow page = Window(1556, 860, 480, {});
    page.style = kNoCloseStyle;
    page.controls = RankEntry(420);
    // Put at the front so that the list precedes the own row's controls; it ends at 410, above
    // that row's start at 420.
    page.controls.insert(page.controls.begin(), Control(1423, 12, 10, 0, 840, 410, "", ""));
    page.controls.push_back(LeftLabel(1408, 740, 433, 100));
    page.controls.push_back(Caption(LeftLabel(1407, 220, 433, 400), "순위 정보가 없습니다"));
    windows.push_back(page);

    UiWindow row = Window(1557, 840, 50, {});
    row.style = kNoCloseStyle;
    row.image = "butt_alert.png";
    row.controls = RankEntry(0);
    windows.push_back(row);

    UiWindow reward = Window(1559, 860, 540, {});
    // Ids are unique only within a window: 1686 is the first race tab in the ranking window and
    // the weekly tab here.
    reward.controls = {Tab(1686, 10, 10, "주간", true), Tab(1690, 160, 10, "월간", false),
                       LeftLabel(1371, 330, 16, 300), Control(1423, 12, 10, 60, 840, 400, "", ""),
                       AlertButton(1055, 350, 480, 160, "받기")};
    windows.push_back(reward);

    UiWindow tier = Window(1575, 840, 76, {});
    tier.style = kNoCloseStyle;
    tier.image = "butt_alert.png";
    tier.controls = {Picture(1518, 10, 18), LeftLabel(1371, 60, 26, 120), Control(1320, 27, 190, 4, 68, 68, "", ""),
                     LeftLabel(1382, 270, 26, 300), LeftLabel(1393, 600, 26, 200)};
    windows.push_back(tier);

    UiWindow versus = Window(1561, 1280, 720, {});
    versus.style = kNoCloseStyle | kOpaqueBackdrop;
    const int16_t leftIcons[] = {1524, 1525, 1526, 1527, 1528}, leftNames[] = {1408, 1409, 1410, 1411, 1372};
    const int16_t rightIcons[] = {1519, 1520, 1521, 1522, 1523}, rightNames[] = {1371, 1382, 1393, 1404, 1407};
    // Each pass adds one place of either side at the same height, tops running from 160 to 520 in
    // steps of 90.
    for (int16_t i = 0; i < 5; ++i) {
        const int16_t top = static_cast<int16_t>(160 + 90 * i);
        versus.controls.push_back(Picture(leftIcons[i], 160, top));
        versus.controls.push_back(LeftLabel(leftNames[i], 220, static_cast<int16_t>(top + 8), 300));
        versus.controls.push_back(Picture(rightIcons[i], 760, top));
        versus.controls.push_back(LeftLabel(rightNames[i], 820, static_cast<int16_t>(top + 8), 300));
    }
    versus.controls.push_back(Caption(LeftLabel(1000, 610, 340, 80), "VS"));
    windows.push_back(versus);

    UiWindow hud = Window(1573, 400, 100, {});
    hud.style = kNoCloseStyle;
    hud.controls = {LeftLabel(1371, 60, 10, 140),  LeftLabel(1382, 60, 40, 140), LeftLabel(1393, 250, 10, 140),
                    LeftLabel(1404, 250, 40, 140), Picture(1518, 10, 10),        Picture(1529, 200, 10)};
    windows.push_back(hud);

    // The two result windows differ in id, title and button ids only; 1054 is the second button of
    // a win and the first of a defeat.
    const struct {
        int16_t id;
        const char* title;
        int16_t buttons[3];
    } results[] = {{1570, "승리", {1043, 1054, 1055}}, {1568, "패배", {1054, 1055, 1056}}};
    for (const auto& result : results) {
        UiWindow window = Window(result.id, 600, 400, {Caption(LeftLabel(1371, 250, 60, 200), result.title)});
        for (int16_t i = 0; i < 3; ++i)
            window.controls.push_back(
                AlertButton(result.buttons[i], static_cast<int16_t>(30 + 190 * i), 330, 160, "확인"));
        windows.push_back(window);
    }
    return windows;
}

std::map<std::string, std::string> FiveBattleImages() {
    auto picture = [](int width, int height) {
        return encodePng(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 180), width, height, true);
    };
    std::map<std::string, std::string> files;
    // The numbers skip 4 and 5; titan comes out 33 x 33 and bloody_walker 36 x 36.
    const struct {
        int cls;
        const char* name;
    } classes[] = {{1, "assault"}, {2, "chaser"}, {3, "titan"}, {6, "bloody_walker"}, {7, "dark_eye"}, {8, "demonica"}};
    for (const auto& c : classes)
        files[std::string("interface/tier/ui_tier_") + c.name + "_icon.png"] = picture(30 + c.cls, 30 + c.cls);
    files["interface/base/fivebattle/minimatch/ui_mini_match_popup_circle.png"] = picture(24, 24);
    return files;
}

} // namespace umbtest
