#include "support/LoginLayouts.h"

#include <string>
#include <utility>

#include "data/PropMisc.h"
#include "support/ItemTableWriter.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"

namespace umbtest {
namespace {

// A button (kind 7) in the message box's button image, or another control without an image.
UiControl Ctrl(int16_t id, int16_t kind, int16_t left, int16_t top, int16_t width = 120, int16_t height = 40,
               const std::string& text = "") {
    return Control(id, kind, left, top, width, height, kind == 7 ? "butt_alert.png" : "", text);
}

UiWindow Window(int16_t id, int16_t width, int16_t height, std::vector<UiControl> controls) {
    UiWindow window;
    window.id = id;
    window.width = width;
    window.height = height;
    window.image = "";
    window.controls = std::move(controls);
    return window;
}

} // namespace

std::vector<UiWindow> CharacterSelectLayouts() {
    std::vector<UiControl> select;
    for (int16_t id : {1090, 1269}) select.push_back(Ctrl(id, 7, 1100, 640, 150, 50, "게임 시작"));
    for (int16_t id : {1094, 1271}) select.push_back(Ctrl(id, 7, 940, 640, 150, 50, "캐릭터 삭제"));
    for (int16_t id : {1174, 1270}) select.push_back(Ctrl(id, 7, 780, 640, 150, 50, "이름 변경"));
    for (int16_t id : {1434, 1435}) select.push_back(Ctrl(id, 7, 620, 640, 150, 50, "통합"));
    select.push_back(Ctrl(1138, 7, 20, 10, 150, 40, "서버 변경"));
    select.push_back(Ctrl(1424, 10, 20, 60, 420, 560));
    select.push_back(Ctrl(1088, 10, 800, 600, 10, 10));
    select.push_back(Ctrl(1248, 4, 1100, 10, 100, 30, "0"));
    const std::vector<UiControl> word = {Ctrl(1206, 10, 50, 60, 300, 40), Ctrl(1043, 7, 50, 200),
                                         Ctrl(1054, 7, 230, 200), Ctrl(1382, 4, 20, 10, 360, 40, "설명")};
    const std::vector<UiControl> input = {Ctrl(1206, 10, 50, 60, 300, 40), Ctrl(1043, 7, 50, 200),
                                          Ctrl(1054, 7, 230, 200)};
    const std::vector<UiControl> blocked = {Ctrl(1393, 4, 20, 20, 360, 40), Ctrl(1371, 4, 20, 80, 360, 40),
                                            Ctrl(1016, 7, 50, 200), Ctrl(1043, 7, 230, 200)};
    return {Window(1024, 1280, 720, select), Window(1620, 400, 300, word),  Window(1305, 400, 300, input),
            Window(1207, 400, 300, blocked), Window(1180, 400, 300, input), Window(1592, 400, 300, {}),
            Window(1337, 1280, 720, {}),     Window(1076, 1280, 720, {})};
}

bool LoadClassRaces(const TempDir& dir) {
    MiscFile misc;
    for (int cls = 0; cls <= 8; ++cls) {
        PROPCLASS row;
        row.race = cls >= 1 && cls <= 3 ? 1 : cls >= 6 ? 2 : 0;
        misc.classes.push_back(row);
    }
    dir.write("configure/propmisc.dat", BuildMiscFile(misc));
    CPropMisc::GetInstance()->SetFileName("configure/propmisc.dat");
    return static_cast<CPropBase*>(CPropMisc::GetInstance())->Load();
}

} // namespace umbtest
