#include "support/DungeonLayouts.h"

#include "support/ItemWindowLayouts.h"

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
    return {boss, menu, event};
}

} // namespace umbtest
