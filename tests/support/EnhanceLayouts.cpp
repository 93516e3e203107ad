#include "support/EnhanceLayouts.h"

#include <array>

#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

UiControl Label(int16_t id, int16_t left, int16_t top, int16_t width) {
    return LeftLabel(id, left, top, width);
}

UiControl Button(int16_t id, int16_t left, int16_t top, const char* caption) {
    return AlertButton(id, left, top, 110, caption);
}

UiControl Mark(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
    UiControl mark = Control(id, 5, left, top, width, height, "", "");
    mark.style = 0x40000;
    return mark;
}

// Two columns of four stat lines, 30 apart, the second `step` to the right of the first.
void StatLines(std::vector<UiControl>& controls, std::array<int16_t, 4> left, std::array<int16_t, 4> right, int16_t x,
               int16_t y, int16_t step) {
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
    std::vector<UiControl>& w = window.controls;
    const std::pair<int16_t, const char*> tabs[] = {{1213, "강화"}, {1116, "분해"}, {1691, "옵션"}, {1686, "소켓"}};
    int16_t left = 10;
    for (const auto& [id, caption] : tabs) {
        UiControl tab = Control(id, 10, left, 10, 110, 40, "butt_alert.png", caption);
        tab.group = id == 1213;
        w.push_back(tab);
        left = static_cast<int16_t>(left + 120);
    }
    w.push_back(Control(1087, 18, 10, 60, 600, 590, "", ""));
    UiControl grid = Control(1718, 30, 620, 60, 610, 430, "", "");
    grid.image = "";
    w.push_back(grid);
    w.push_back(Label(1371, 1080, 500, 150));
    w.push_back(Control(1144, 8, 620, 500, 30, 30, "check_alert.png", "All"));
    w.push_back(Control(1278, 21, 620, 540, 200, 24, "", ""));
    w.push_back(Control(1080, 22, 840, 540, 200, 24, "", ""));
    for (int16_t id : {int16_t(1540), int16_t(1548), int16_t(1551), int16_t(1553)}) w.push_back(Mark(id, 620, 495, 4, 4));
    for (UiControl button : {Button(1043, 620, 610, "가방"), Button(1054, 740, 610, "도움말"), Button(1055, 860, 610, "루비"),
                             Button(1057, 980, 610, "정렬"), Button(1058, 1100, 610, "골드"), Button(1109, 1100, 570, "-")})
        w.push_back(button);

    UiWindow tab;
    tab.id = 1355;
    tab.width = 600;
    tab.height = 590;
    tab.image = "";
    std::vector<UiControl>& t = tab.controls;
    t.push_back(Control(1350, 27, 20, 20, 84, 84, "", ""));
    t.push_back(Mark(1383, 20, 20, 84, 84));
    t.push_back(Control(1320, 27, 20, 300, 84, 84, "", ""));
    t.push_back(Mark(1384, 20, 300, 84, 84));
    t.push_back(Label(1371, 120, 20, 460));
    StatLines(t, {1404, 1373, 1379, 1409}, {1407, 1378, 1380, 1410}, 120, 60, 240);
    t.push_back(Label(1372, 120, 190, 100));
    t.push_back(Label(1374, 230, 190, 350));
    t.push_back(Control(1278, 21, 120, 230, 200, 24, "", ""));
    t.push_back(Label(1408, 120, 320, 120));
    t.push_back(Label(1381, 120, 350, 300));
    for (UiControl button : {Button(1043, 20, 520, "시작"), Button(1056, 140, 520, "초기화"), Button(1057, 260, 520, "재료 해제"),
                             Button(1055, 380, 520, "-")})
        t.push_back(button);

    UiWindow overlay;
    overlay.id = 1915;
    overlay.width = 1280;
    overlay.height = 720;
    overlay.image = "";
    UiControl touch = Control(1043, 7, 0, 0, 1280, 720, "", "");
    touch.image = "";
    overlay.controls.push_back(touch);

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
    p.push_back(Mark(1518, 500, 20, 60, 60));
    p.push_back(Mark(1529, 500, 20, 60, 60));
    for (int16_t id : {int16_t(1372), int16_t(1374), int16_t(1550)}) p.push_back(Mark(id, 200, 64, 40, 16));
    p.push_back(Button(1043, 245, 440, "확인"));
    const int16_t materials[4] = {1331, 1342, 1350, 1351};
    for (int i = 0; i < 4; ++i) p.push_back(Control(materials[i], 27, static_cast<int16_t>(20 + 100 * i), 290, 84, 84, "", ""));
    return {window, tab, overlay, popup};
}

std::vector<ENHANCE> SampleEnhanceRows(const EnhanceSample& materials) {
    std::vector<ENHANCE> rows;
    for (int level = 0; level <= 15; ++level) {
        ENHANCE row;
        row.enhanceLevel = level;
        row.successRate = level == 10 ? 10000 : 9000;
        row.gold = 1000;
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
