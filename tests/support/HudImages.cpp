#include "support/HudImages.h"

#include <cstdint>
#include <vector>

#include "support/ImageFixtures.h"

namespace umbtest {
namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

// A filled rectangle with a one-pixel edge of its own colour.
std::string Box(int width, int height, Rgba fill, Rgba edge) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const Rgba c = border ? edge : fill;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return encodePng(pixels, width, height, true);
}

// A disc of that diameter (transparent outside), with a ring of the edge colour.
std::string Disc(int size, Rgba fill, Rgba edge) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d2 = dx * dx + dy * dy;
            if (d2 > r * r) continue;
            const Rgba c = d2 > (r - 3) * (r - 3) ? edge : fill;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return encodePng(pixels, size, size, true);
}

} // namespace

std::map<std::string, std::string> HudImages() {
    const std::string ui = "interface/main_ui/";
    const std::string target = ui + "target_status/";
    std::map<std::string, std::string> images = {
        {ui + "left/mainui_back.png", Disc(200, {40, 44, 56, 150}, {120, 130, 160, 220})},
        {ui + "left/mainui_joystick_normal.png", Disc(84, {150, 160, 190, 230}, {230, 235, 250, 255})},
        {ui + "left/mainui_joystick_push.png", Disc(84, {90, 170, 250, 240}, {200, 230, 255, 255})},
        {target + "mainui_target_name_backpanel.png", Box(330, 52, {24, 26, 34, 220}, {110, 110, 130, 255})},
        {target + "mainui_target_statusbar_hpbar.png", Box(320, 16, {200, 40, 40, 255}, {250, 120, 120, 255})},
        {target + "mainui_target_statusbar_silverbar.png", Box(320, 16, {150, 150, 160, 255}, {200, 200, 210, 255})},
        {target + "mainui_target_statusbar_silverbar_end.png", Box(4, 16, {240, 240, 240, 255}, {240, 240, 240, 255})},
        {target + "target_pc.png", Box(40, 40, {60, 120, 220, 255}, {255, 255, 255, 255})},
        {target + "target_npc.png", Box(40, 40, {60, 200, 90, 255}, {255, 255, 255, 255})},
        {target + "target_monster.png", Box(40, 40, {190, 120, 50, 255}, {255, 255, 255, 255})},
        {target + "target_monster_metal.png", Box(40, 40, {140, 150, 170, 255}, {255, 255, 255, 255})},
        {target + "target_monster_fiber.png", Box(40, 40, {120, 170, 60, 255}, {255, 255, 255, 255})},
        {target + "target_monster_leather.png", Box(40, 40, {150, 100, 60, 255}, {255, 255, 255, 255})},
        {target + "target_boss.png", Box(40, 40, {200, 30, 160, 255}, {255, 220, 60, 255})},
        {target + "target_pc_s.png", Box(40, 40, {60, 140, 240, 255}, {255, 255, 255, 255})},
        {target + "target_pc_v.png", Box(40, 40, {160, 40, 60, 255}, {255, 255, 255, 255})},
        {"interface/base/charater_info.png", Box(32, 32, {220, 200, 80, 255}, {255, 255, 255, 255})},
        // The skill panel: slot backs, frames (open in the middle, over the icon), the special frames.
        {ui + "right/mainui_right_quick_skill_button2_00.png", Box(80, 80, {30, 32, 44, 200}, {70, 74, 96, 255})},
        {ui + "right/mainui_right_quick_skill_button2_01.png", Box(80, 80, {0, 0, 0, 0}, {190, 170, 110, 255})},
        {ui + "right/mainui_right_quick_skill_button2_02.png", Box(80, 80, {255, 255, 255, 40}, {250, 230, 150, 255})},
        {ui + "right/mainui_right_sp_skill_button00.png", Box(80, 80, {0, 0, 0, 0}, {120, 200, 240, 255})},
        {ui + "right/mainui_right_sp_skill_button01.png", Box(80, 80, {255, 255, 255, 40}, {170, 230, 255, 255})},
        {"interface/skill/skill_hud_image.png", Box(24, 10, {90, 220, 120, 255}, {200, 255, 210, 255})},
        {"interface/icon/skill/-1.png", Box(70, 70, {0, 0, 0, 0}, {0, 0, 0, 0})},
        {"interface/icon/skill/803.png", Disc(70, {230, 120, 40, 255}, {255, 220, 120, 255})},
        {"interface/icon/item/1.png", Disc(70, {200, 40, 60, 255}, {255, 160, 170, 255})},
        // The balloons' bars and gain icons.
        {"interface/mainui_button_message_bar.png", Box(360, 40, {20, 22, 30, 200}, {90, 90, 110, 255})},
    };
    return images;
}

} // namespace umbtest
