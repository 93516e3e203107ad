/*
 * Builds the ranking screen's tabbed window, its four list pages and one list row, returned in
 * that order. Control ids repeat from window to window, so an id means something only together
 * with its window: 1548 is a place mark on a page but the tier icon in the row.
 */
#include "support/RankingLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// A place mark or an icon: a small label standing in for the table's image.
UiControl Mark(int16_t id, int16_t left, int16_t top, const char* text) {
    return Control(id, 4, left, top, 40, 40, "", text);
}

// A tier icon: a picture the window gives the tier's image.
UiControl Picture(int16_t id, int16_t left, int16_t top) {
    return Control(id, 2, left, top, 40, 40, "icon_test.png", "");
}

} // namespace

std::vector<UiWindow> RankingLayouts() {
    UiWindow window = Window(1522, 1100, 700, {});
    window.style = kCaptionStyle;
    window.margin[1] = 8;
    window.controls.push_back(LeftLabel(1371, 440, 8, 220));
    const int16_t tabs[] = {1306, 1302, 1303, 1304};
    const char* captions[] = {"캐릭터", "아이템", "PvP", "게임"};
    for (int16_t i = 0; i < 4; ++i) {
        // Tabs 140 wide stand 150 apart, at 20, 170, 320 and 470. The sum is an int, hence the
        // cast back to int16_t.
        UiControl tab =
            Control(tabs[i], 10, static_cast<int16_t>(20 + 150 * i), 40, 140, 36, "butt_alert.png", captions[i]);
        // The first tab alone carries the flag, as the one that leads the group.
        tab.group = i == 0;
        tab.style = kCaptionStyle;
        window.controls.push_back(tab);
    }

    std::vector<UiWindow> windows = {window};
    const struct {
        int16_t id;
        int radios;
    } pages[] = {{1540, 5}, {1551, 2}, {1597, 4}, {1622, 2}};
    for (const auto& p : pages) {
        // The page's 620 of the window's 700 leave 80 above it, where the tabs end at 40 + 36 =
        // 76.
        UiWindow page = Window(p.id, 1100, 620, {});
        for (int16_t r = 0; r < p.radios; ++r) {
            UiControl radio = Control(static_cast<int16_t>(1575 + r), 9, static_cast<int16_t>(20 + 120 * r), 4, 110, 32,
                                      "butt_alert.png", ("종류 " + std::to_string(r + 1)).c_str());
            radio.group = r == 0;
            page.controls.push_back(radio);
        }
        // The three marks share one spot, and the notice 1408 runs from 200 to 700 across the
        // level, name and guild labels: showing both at once would overprint them.
        page.controls.insert(page.controls.end(),
                             {Control(1423, 12, 20, 44, 1060, 480, "", ""), Mark(1529, 20, 540, "1st"),
                              Mark(1540, 20, 540, "2nd"), Mark(1548, 20, 540, "3rd"), LeftLabel(1407, 20, 548, 60),
                              LeftLabel(1404, 880, 548, 180), LeftLabel(1371, 200, 548, 90),
                              LeftLabel(1382, 300, 548, 200), LeftLabel(1393, 520, 548, 200), Picture(1549, 90, 540),
                              AlertButton(1043, 140, 540, 44, ""), LeftLabel(1408, 200, 548, 500)});
        windows.push_back(page);
    }

    UiWindow row = Window(1545, 1040, 64, {});
    row.image = "butt_alert.png";
    row.controls = {Mark(1518, 10, 12, "1st"),     Mark(1529, 10, 12, "2nd"),     Mark(1540, 10, 12, "3rd"),
                    LeftLabel(1407, 10, 20, 60),   LeftLabel(1404, 860, 20, 170), LeftLabel(1371, 200, 20, 90),
                    LeftLabel(1382, 300, 20, 200), LeftLabel(1393, 520, 20, 200)};
    // The tier icon and the class portrait are pictures of about 60 points: they fill the row's height.
    row.controls.push_back(Control(1548, 2, 66, 0, 64, 64, "icon_test.png", ""));
    // The tier icon ends at 66 + 64 = 130 and this button at 132 + 60 = 192, just short of the
    // level label at 200.
    row.controls.push_back(Control(1043, 7, 132, 2, 60, 60, "butt_alert.png", ""));
    windows.push_back(row);
    return windows;
}

} // namespace umbtest
