#include "support/ItemWindowLayouts.h"

#include <string>

#include "support/ImageFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

UiControl LeftLabel(int16_t id, int16_t left, int16_t top, int16_t width) {
    UiControl label = Control(id, 4, left, top, width, 24, "", "");
    label.alignH = 0;
    return label;
}

UiControl AlertButton(int16_t id, int16_t left, int16_t top, int16_t width, const char* caption) {
    return Control(id, 7, left, top, width, 34, "butt_alert.png", caption);
}

namespace {

UiControl Label(int16_t id, int16_t left, int16_t top, int16_t width) {
    return LeftLabel(id, left, top, width);
}

UiControl Button(int16_t id, int16_t left, int16_t top, const char* caption) {
    return AlertButton(id, left, top, 90, caption);
}

// What the three bodies share: the head, the lines, the texts and the price.
UiWindow BodyHead(int16_t id) {
    UiWindow body;
    body.id = id;
    body.width = 400;
    body.height = 640;
    body.image = "";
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
    const int16_t basic[5][3] = {{1371, 1404, 1409}, {1382, 1407, 1410}, {1393, 1408, 1411}, {1394, 1395, 1396}, {1399, 1400, 1401}};
    for (int i = 0; i < 5; ++i) {
        const auto top = static_cast<int16_t>(132 + 28 * i);
        c.push_back(Label(basic[i][0], 10, top, 150));
        c.push_back(Label(basic[i][1], 160, top, 150));
        c.push_back(Label(basic[i][2], 310, top, 90));
    }
    const int16_t added[4][2] = {{1381, 1385}, {1383, 1386}, {1384, 1387}, {1377, 1378}};
    for (int i = 0; i < 4; ++i) {
        const auto top = static_cast<int16_t>(276 + 26 * i);
        c.push_back(Label(added[i][0], 10, top, 150));
        c.push_back(Label(added[i][1], 160, top, 230));
    }
    const int16_t sockets[4] = {1397, 1398, 1379, 1380};
    const int16_t icons[4] = {1548, 1549, 1518, 1529};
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

std::vector<UiWindow> ItemTooltipLayouts() {
    UiWindow shell;
    shell.id = 1326;
    shell.width = 420;
    shell.height = 660;
    shell.controls.push_back(Control(1087, 18, 10, 10, 400, 640, "", ""));

    UiWindow equip = BodyHead(1176);
    for (UiControl button : {Button(1242, 10, 560, "장착"), Button(1710, 10, 560, "해제"), Button(1093, 105, 560, "강화"),
                             Button(1179, 200, 560, "세트"), Button(1149, 300, 560, "닫기"), Button(1175, 10, 600, "경매"),
                             Button(1110, 105, 600, "분해"), Button(1054, 200, 600, "옵션"), Button(1055, 300, 600, "소켓")})
        equip.controls.push_back(button);
    equip.controls.push_back(Control(1087, 18, 400, 0, 1, 1, "", ""));

    std::vector<UiWindow> windows = {shell, equip};
    for (int16_t id : {int16_t(1179), int16_t(1181)}) {
        UiWindow body = BodyHead(id);
        for (UiControl button : {Button(1711, 10, 560, "사용"), Button(1040, 105, 560, "보관"), Button(1447, 105, 560, "꺼내기"),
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
    inven.controls = {Control(1087, 18, 10, 60, 660, 590, "", ""), Control(1035, 18, 680, 60, 550, 590, "", ""),
                      Control(1011, 18, 680, 60, 550, 590, "", ""), Button(1691, 10, 10, "장비"), Button(1692, 105, 10, "확장")};

    UiWindow tab;
    tab.id = 1331;
    tab.width = 660;
    tab.height = 590;
    tab.image = "";
    UiControl grid = Control(1718, 30, 10, 10, 640, 500, "", "");
    tab.controls = {grid, Button(1043, 10, 530, "정렬"), Button(1054, 105, 530, "창고"), Button(1057, 200, 530, "판매"),
                    Button(1058, 295, 530, "확장"), Label(1371, 500, 536, 140)};

    UiWindow slots;
    slots.id = 1591;
    slots.width = 550;
    slots.height = 590;
    slots.image = "figure_clear.png";
    slots.imageStyle = 0;
    const int16_t places[10][3] = {{1095, 20, 40},  {1099, 20, 140}, {1100, 20, 240}, {1101, 20, 340}, {1102, 20, 440},
                                   {1103, 446, 40}, {1098, 446, 140}, {1104, 446, 240}, {1106, 446, 340}, {1096, 446, 440}};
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
    const int16_t labels[8][3] = {{1371, 130, 10}, {1404, 130, 36}, {1382, 260, 36}, {1408, 130, 496},
                                  {1410, 260, 496}, {1372, 130, 520}, {1373, 260, 520}, {1374, 330, 520}};
    for (const auto& label : labels) slots.controls.push_back(Label(label[0], label[1], label[2], 120));

    UiWindow more;
    more.id = 1222;
    more.width = 550;
    more.height = 590;
    more.image = "figure_clear.png";
    more.imageStyle = 0;
    for (int i = 0; i < 4; ++i) {
        UiControl frame = Control(places[i][0], 5, places[i][1], places[i][2], 84, 84, "", "");
        frame.style = 0x40000;
        more.controls.push_back(frame);
    }
    return {inven, tab, slots, more};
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

std::map<std::string, std::string> ItemWindowImages() {
    return {{"interface/figure_clear.png", encodePng(std::vector<uint8_t>(8 * 8 * 4, 0), 8, 8, true)}};
}

} // namespace umbtest
