#include "support/DungeonLayouts.h"

#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"

namespace umbtest {

std::vector<UiWindow> DungeonLayouts() {
    UiWindow boss;
    boss.id = 32, boss.width = 140, boss.height = 44, boss.image = "";
    boss.controls = {AlertButton(964, 10, 4, 120, "나가기")};

    UiWindow menu;
    menu.id = 1162, menu.width = 1280, menu.height = 720;
    menu.controls = {AlertButton(1043, 140, 320, 300, "토벌대"), AlertButton(1054, 490, 320, 300, "스페셜 던전"),
                     AlertButton(1055, 840, 320, 300, "가상 던전")};

    UiWindow event;
    event.id = 1512, event.width = 300, event.height = 110;
    event.controls = {LeftLabel(1371, 14, 10, 272), LeftLabel(1393, 14, 44, 272), LeftLabel(1407, 14, 76, 272)};
    std::vector<UiWindow> windows = {boss, menu, event};
    for (const UiWindow& labyrinth : LabyrinthLayouts()) windows.push_back(labyrinth);
    return windows;
}

std::vector<UiWindow> LabyrinthLayouts() {
    auto mark = [](int16_t id, int16_t left, int16_t top, const char* text) { return Control(id, 4, left, top, 160, 30, "", text); };
    auto label = [](int16_t id, int16_t left, int16_t top, int16_t width) { return Control(id, 4, left, top, width, 30, "", ""); };
    auto slot = [](int16_t id, int16_t left, int16_t top) { return Control(id, 27, left, top, 64, 64, "", ""); };

    UiWindow menu;
    menu.id = 1262, menu.width = 1280, menu.height = 720, menu.style = 0x2000000; // a close button
    menu.controls = {AlertButton(1043, 140, 320, 300, "메네그로스"), AlertButton(1054, 490, 320, 300, "지옥정원"),
                     AlertButton(1055, 840, 320, 300, "잃어버린 은신처")};

    std::vector<UiWindow> windows = {menu};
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
        panel.controls = {label(1371, 10, 8, 360), Control(1054, 7, 40, 46, 300, 240, "butt_alert.png", ""),
                          label(1393, 10, 296, 170), label(1407, 190, 296, 170),
                          AlertButton(1043, 130, 366, 120, "보상")};
        if (id == 1268) {
            panel.controls.insert(panel.controls.end(), {mark(1518, 220, 330, "보상"), mark(1529, 10, 330, "슬레이어 점령"),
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
    popup.controls = {label(1371, 20, 40, 460), Control(1382, 5, 20, 96, 460, 90, "check_alert.png", ""),
                      slot(1320, 40, 110), label(1393, 130, 126, 300), AlertButton(1043, 60, 230, 160, "입장"),
                      AlertButton(1054, 280, 230, 160, "취소")};
    windows.push_back(popup);

    UiWindow drops;
    drops.id = 1256, drops.width = 600, drops.height = 520;
    UiControl dropTab = Control(1686, 10, 20, 10, 140, 40, "butt_alert.png", "드롭");
    dropTab.group = true;
    drops.controls = {dropTab, Control(1690, 10, 170, 10, 140, 40, "butt_alert.png", "보상"),
                      Control(1423, 12, 20, 60, 560, 380, "", ""), AlertButton(1043, 230, 460, 140, "닫기")};
    windows.push_back(drops);

    UiWindow row;
    row.id = 1257, row.width = 540, row.height = 76;
    row.controls = {slot(1320, 6, 6), label(1371, 90, 22, 440)};
    windows.push_back(row);
    return windows;
}

} // namespace umbtest
