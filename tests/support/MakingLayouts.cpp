/*
 * Builds the crafting window, its browser, the rows and panels for the browser's lists, and three
 * popups. Sizes depend on each other across windows: the browser fills the crafting window's place
 * 1087, and a row is as wide as the list that holds it. Each window is completed before it is
 * copied into the returned vector, so changes made to a local afterwards would be lost.
 */
#include "support/MakingLayouts.h"

#include "support/FieldWindowLayouts.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

// Sets only the id, size and empty image; every other field keeps the record's default. The popups
// below assign a frame image afterwards.
UiWindow PlainWindow(int16_t id, int16_t width, int16_t height) {
    UiWindow window;
    window.id = id;
    window.width = width;
    window.height = height;
    window.image = "";
    return window;
}

UiControl PlaceNode(int16_t id, int16_t left, int16_t top) {
    UiControl mark = Control(id, 5, left, top, 8, 8, "", "");
    mark.style = 0x40000;
    return mark;
}

namespace {

UiWindow Frame(int16_t id, int16_t width, int16_t height) {
    return PlainWindow(id, width, height);
}

UiControl List(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    UiControl list = Control(id, 12, left, top, width, height, "", "");
    list.image = "";
    return list;
}

UiControl Place(int16_t id, int16_t left, int16_t top) {
    return PlaceNode(id, left, top);
}

// The id is always 1320, so a second slot in the same window would duplicate it.
UiControl Slot(int16_t left, int16_t top) {
    return Control(1320, 27, left, top, 84, 84, "", "");
}

} // namespace

std::vector<UiWindow> MakingLayouts() {
    UiWindow window = Frame(1202, 1280, 720);
    // A reference, so the controls pushed through it land in the window itself.
    std::vector<UiControl>& w = window.controls;
    const int16_t tabs[7] = {1686, 1690, 1691, 1692, 1693, 1694, 1695};
    for (int i = 0; i < 7; ++i) {
        // Steps of 130 put the seventh tab at 790, ending at 910, just before the first button at
        // 915. An eighth tab would run under the buttons.
        UiControl tab = Control(tabs[i], 10, static_cast<int16_t>(10 + 130 * i), 10, 120, 40, "butt_alert.png",
                                std::string("제작 ") + std::to_string(i + 1));
        tab.group = i == 0;
        w.push_back(tab);
    }
    // The buttons between the tabs and the close button in the top right corner.
    w.push_back(AlertButton(1043, 915, 10, 70, "루비"));
    w.push_back(AlertButton(1055, 990, 10, 70, "골드"));
    w.push_back(AlertButton(1054, 1065, 10, 70, "가방"));
    // Ends at 1228, which leaves 52 free at the right edge for the close button.
    w.push_back(AlertButton(1056, 1140, 10, 88, "뒤로"));
    w.push_back(Control(1278, 21, 940, 670, 150, 24, "", ""));
    w.push_back(Control(1080, 22, 1100, 670, 150, 24, "", ""));
    w.push_back(Control(1087, 18, 10, 60, 1260, 600, "", ""));

    UiWindow browser = Frame(1787, 1260, 600);
    std::vector<UiControl>& b = browser.controls;
    // The three lists stand side by side with gaps of 10: 0 to 300, 310 to 730 and 740 to 1240.
    b.push_back(List(1423, 0, 0, 300, 560));
    b.push_back(List(1424, 310, 0, 420, 560));
    b.push_back(List(1619, 740, 0, 500, 400));
    b.push_back(Control(1144, 8, 310, 565, 30, 30, "check_alert.png", "종족"));
    b.push_back(LeftLabel(1382, 870, 420, 60));
    b.push_back(Control(1279, 21, 740, 470, 200, 24, "", ""));
    // The count label at 870 sits between this button, which ends at 800, and +1 at 940.
    b.push_back(AlertButton(1055, 740, 415, 60, "-1"));
    b.push_back(AlertButton(1056, 940, 415, 60, "+1"));
    b.push_back(AlertButton(1057, 1010, 415, 60, "+10"));
    b.push_back(AlertButton(1058, 1080, 415, 60, "+50"));
    b.push_back(AlertButton(1054, 1150, 415, 90, "최대"));
    b.push_back(AlertButton(1043, 1040, 540, 200, "제작"));

    // A making row, and below the group panels, are touched through a whole-row check box.
    UiWindow row = Frame(1814, 420, 90);
    // Buttons 1043, 1054 and 1055 share one place, so they overlap if shown together. Two entries
    // are changed by position below, so adding or reordering controls here needs those steps
    // adjusted.
    row.controls = {RowToggle(1144, 420, 90),
                    Slot(3, 3),
                    LeftLabel(1371, 140, 8, 200),
                    LeftLabel(1393, 92, 8, 44),
                    LeftLabel(1382, 92, 36, 150),
                    LeftLabel(1404, 92, 62, 250),
                    AlertButton(1043, 340, 6, 70, "이동"),
                    AlertButton(1054, 340, 6, 70, "정보"),
                    AlertButton(1055, 340, 6, 70, "교체"),
                    AlertButton(1056, 340, 48, 70, "획득처"),
                    Place(1296, 40, 40)};
    // Index 3 is the bound mark 1393, after the toggle, the slot and the name.
    row.controls[3].text = "귀속";
    // The made item's sparkle: the particle kit's effect over the slot.
    UiControl sparkle = Control(1296, 31, 10, 10, 60, 60, "", "");
    sparkle.effectBlock = true, sparkle.effect = kPromoParticle, sparkle.effectType = 3;
    // Overwrites the last entry, the node with the same id 1296, so that node has to stay at the
    // end of the list.
    row.controls.back() = sparkle;

    std::vector<UiWindow> windows = {window, browser, row};
    // The group and sub-group panels differ only in their id; both are 300 wide like tree 1423.
    for (int16_t id : {int16_t(1871), int16_t(1106)}) {
        UiWindow panel = Frame(id, 300, 40);
        panel.controls = {RowToggle(1144, 300, 40), LeftLabel(1371, 10, 8, 280)};
        windows.push_back(panel);
    }

    UiWindow result = Frame(1897, 600, 500);
    result.image = "frame_basic3.png";
    // The slot is centred: 258 plus half of 84 is 300, the middle of the 600 wide popup. The bar
    // and the button share that centre.
    result.controls = {Slot(258, 20), LeftLabel(1371, 150, 110, 300), Control(1555, 24, 100, 145, 400, 20, "", ""),
                       List(1423, 20, 180, 560, 250), AlertButton(1043, 245, 445, 110, "확인")};
    // The first made item's sparkle (kPromoParticle).
    UiControl resultSparkle = Control(1296, 31, 300, 60, 60, 60, "", "");
    resultSparkle.effectBlock = true, resultSparkle.effect = kPromoParticle, resultSparkle.effectType = 3;
    result.controls.push_back(resultSparkle);
    UiWindow replacement = Frame(1899, 500, 400);
    replacement.image = "frame_basic3.png";
    replacement.controls = {List(1619, 20, 20, 460, 300), AlertButton(1043, 195, 340, 110, "확인")};
    UiWindow drop = Frame(1014, 500, 400);
    drop.image = "frame_basic3.png";
    // The two scroll texts span 120 to 220 and 230 to 330, so the button at 345 stays clear of
    // them.
    drop.controls = {Slot(20, 20), LeftLabel(1371, 120, 40, 360), Control(1609, 26, 20, 120, 460, 100, "", ""),
                     Control(1003, 26, 20, 230, 460, 100, "", ""), AlertButton(1043, 195, 345, 110, "닫기")};
    windows.push_back(result);
    windows.push_back(replacement);
    windows.push_back(drop);
    return windows;
}

} // namespace umbtest
