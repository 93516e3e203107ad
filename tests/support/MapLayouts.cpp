#include "support/MapLayouts.h"

#include <cstdint>

#include "support/FieldWindowLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/WindowStage.h"
#include "support/WorldFileWriter.h"

namespace umbtest {

std::vector<UiWindow> MapLayouts() {
    // Pictures on the theme's slot image, stretched over their rectangle.
    auto image = [](int16_t id, int16_t left, int16_t top, int16_t width, int16_t height) {
        UiControl c = Control(id, 5, left, top, width, height, "sample_slot.png", "");
        c.imageStyle = 2;
        return c;
    };
    auto radio = [](int16_t id, int16_t left, const char* caption, bool first) {
        UiControl c = Control(id, 9, left, 12, 150, 30, "check_alert.png", caption);
        c.group = first;
        c.alignH = 0;
        c.style = kCaptionStyle;
        c.margin[0] = 16;
        return c;
    };
    UiWindow minimap = Window(1744, 240, 220);
    minimap.controls = {LeftLabel(1371, 10, 4, 180),
                        Control(1018, 18, 10, 30, 220, 150, "", ""),
                        LeftLabel(1404, 14, 150, 80),
                        LeftLabel(1407, 100, 150, 80),
                        AlertButton(1056, 184, 32, 44, "지도"),
                        AlertButton(1043, 10, 184, 60, "접기"),
                        AlertButton(1054, 80, 184, 60, "펴기"),
                        image(1550, 0, 0, 240, 28),
                        image(1551, 0, 216, 240, 4),
                        image(1552, 200, 186, 26, 26),
                        image(1553, 200, 186, 26, 26),
                        Control(1055, 7, 200, 186, 26, 26, "", "")};

    UiWindow window = Window(1123, 1000, 640);
    const struct {
        int16_t id;
        const char* caption;
    } tabs[] = {{1010, "월드"},     {1014, "에슬라니아"}, {1021, "림보"},   {1030, "드로베타"},
                {1031, "브란코"},   {1032, "페로나"},     {1039, "티모레"}, {1063, "로딘"},
                {1125, "카사레아"}, {1012, "상세"},       {1077, "상세"}};
    for (const auto& tab : tabs) {
        // Only a few show at once: the local tabs share the second place, the detail tabs the third.
        const int16_t at = tab.id == 1010 ? 20 : tab.id == 1012 || tab.id == 1077 ? 260 : 140;
        window.controls.push_back(AlertButton(tab.id, at, 14, 110, tab.caption));
    }
    window.controls.push_back(Control(1087, 18, 20, 60, 960, 560, "", ""));
    // The gold and ruby displays with their shop buttons, right of the tabs and the caption and left of
    // the close button, which takes the window's top right corner (40 x 40, 7 in from the edges).
    window.controls.push_back(Control(1278, 21, 530, 18, 110, 28, "", ""));
    window.controls.push_back(AlertButton(1043, 646, 14, 60, "+"));
    window.controls.push_back(Control(1080, 22, 716, 18, 110, 28, "", ""));
    window.controls.push_back(AlertButton(1054, 836, 14, 60, "+"));

    UiWindow detail = Window(1125, 960, 560, {}, "");
    detail.controls = {image(1518, 10, 10, 600, 500),
                       AlertButton(1054, 14, 240, 40, "<"),
                       AlertButton(1055, 566, 240, 40, ">"),
                       radio(1575, 630, "NPC", true),
                       radio(1576, 790, "몬스터", false),
                       Control(1423, 12, 630, 56, 310, 380, "", ""),
                       LeftLabel(1382, 630, 450, 200),
                       Control(1278, 21, 830, 450, 110, 24, "", ""),
                       AlertButton(1043, 630, 490, 310, "즉시이동")};
    UiWindow row = Window(1134, 300, 60);
    row.controls = {image(1518, 8, 8, 44, 44), LeftLabel(1371, 60, 18, 160), AlertButton(1054, 230, 13, 60, "이동")};
    UiWindow monsterRow = Window(1169, 300, 75);
    monsterRow.controls = {LeftLabel(1371, 60, 10, 160), LeftLabel(1382, 60, 42, 160),
                           AlertButton(1054, 230, 20, 60, "이동")};
    return {minimap, window, detail, row, monsterRow};
}

namespace {

// A square marker of `side` pixels: a dark rim round a disc of the colour.
std::string Marker(int side, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 0);
    const float c = (side - 1) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d2 = (x - c) * (x - c) + (y - c) * (y - c);
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * side + x) * 4;
            if (d2 > c * c) continue;
            const bool rim = d2 > (c - 2) * (c - 2);
            p[0] = rim ? 20 : r, p[1] = rim ? 20 : g, p[2] = rim ? 20 : b, p[3] = 255;
        }
    return encodePng(pixels, side, side, true);
}

// A zone's minimap picture: grass with a sandy road across the middle and a pond in the upper left.
std::string MinimapPicture(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
            const bool road = y >= height / 2 - 2 && y <= height / 2 + 2;
            const int px = x - width / 4, py = y - height / 4;
            const bool pond = px * px + py * py < (height / 6) * (height / 6);
            p[0] = pond   ? 40
                   : road ? 200
                          : 70,
            p[1] = pond   ? 90
                   : road ? 180
                          : 130,
            p[2] = pond   ? 200
                   : road ? 120
                          : 60;
            p[3] = 255;
        }
    return encodePng(pixels, width, height, true);
}

} // namespace

std::map<std::string, std::string> MapImages() {
    std::map<std::string, std::string> files;
    files["interface/minimap/e_field51_base.png"] = MinimapPicture(80, 60);
    files["interface/minimap/e_base50_base.png"] = MinimapPicture(40, 40);
    // The field's own map: its ground and walls at a twelfth of its size.
    files["interface/minimap/field01_base.png"] = GroundMapPicture(SampleWorld().backgrounds.at(1), 12);
    // The minimap's icons: monsters 50, the own race 930, users 940 and party members 950, NPC
    // functions and quest marks below 20, and the player's arrow 1000.
    const std::string minimap = "interface/main_ui/minimap/icon/ui_mini_map_icon_";
    for (int i = 0; i < 20; ++i) files[minimap + std::to_string(i) + ".png"] = Marker(10, 250, 210, 40);
    files[minimap + "50.png"] = Marker(8, 230, 50, 40);
    files[minimap + "930.png"] = Marker(8, 80, 200, 80);
    files[minimap + "940.png"] = Marker(8, 220, 220, 220);
    files[minimap + "950.png"] = Marker(8, 90, 160, 250);
    files[minimap + "1000.png"] = Marker(12, 255, 255, 255);
    // The detail map's markers: NPCs below 16, portals 16, 17, 19 and 21, the player 18, a party member 20.
    const std::string detail = "interface/mini_map_icon/ui_mini_map_icon_";
    for (int i = 0; i < 16; ++i) files[detail + std::to_string(i) + ".png"] = Marker(16, 250, 210, 40);
    for (int i : {16, 17, 19, 21}) files[detail + std::to_string(i) + ".png"] = Marker(16, 150, 90, 230);
    files[detail + "18.png"] = Marker(20, 255, 255, 255);
    files[detail + "20.png"] = Marker(18, 90, 160, 250);
    files["interface/main_ui/target_status/target_monster.png"] = Marker(16, 230, 50, 40);
    return files;
}

} // namespace umbtest
