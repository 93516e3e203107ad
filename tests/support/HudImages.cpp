#include "support/HudImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/ResourcePath.h"
#include "data/Script.h"
#include "platform/core/clock.h"
#include "support/CaptionedPictures.h"
#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"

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

// A gauge's sheet of three cells of width x height side by side: its frame (the empty gauge), its bar
// (the filled part) and a cover left clear.
std::string GaugeSheet(int width, int height, Rgba frame, Rgba bar) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * 3 * static_cast<size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 2 * width; ++x) {
            const Rgba c = x < width ? frame : bar;
            uint8_t* p =
                &pixels[(static_cast<size_t>(y) * 3 * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return encodePng(pixels, width * 3, height, true);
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

// A button's three pictures side by side (normal, pressed darker, disabled grey) in cells of width x
// height; `part(x, y)` says what a pixel of a cell is: 0 nothing, 1 fill, 2 edge, 3 the second fill
// (the disabled cell fills it grey too).
template <typename Part>
std::string Cells3(int width, int height, Rgba fill, Rgba edge, Part part, std::optional<Rgba> second = std::nullopt) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * 3 * static_cast<size_t>(height) * 4, 0);
    const auto darker = [](Rgba c) {
        return Rgba{static_cast<uint8_t>(c.r * 0.6), static_cast<uint8_t>(c.g * 0.6), static_cast<uint8_t>(c.b * 0.6),
                    c.a};
    };
    const Rgba other = second.value_or(fill);
    const Rgba grey{110, 110, 110, 255};
    const Rgba cells[3][3] = {
        {fill, edge, other}, {darker(fill), edge, darker(other)}, {grey, {170, 170, 170, 255}, grey}};
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int what = part(x, y);
                if (what == 0) continue;
                const Rgba c = cells[cell][what == 2 ? 1 : what == 3 ? 2 : 0];
                uint8_t* p = &pixels[(static_cast<size_t>(y) * 3 * static_cast<size_t>(width) +
                                      static_cast<size_t>(cell * width + x)) *
                                     4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    return encodePng(pixels, width * 3, height, true);
}

// Three discs; with a right-half colour, the normal and pressed discs are filled in it on their right half.
std::string Discs3(int size, Rgba fill, Rgba edge, std::optional<Rgba> rightHalf = std::nullopt) {
    const float r = size * 0.5f;
    const bool halves = rightHalf.has_value();
    return Cells3(
        size, size, fill, edge,
        [r, halves](int x, int y) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d2 = dx * dx + dy * dy;
            return d2 > r * r ? 0 : d2 > (r - 3) * (r - 3) ? 2 : halves && dx > 0 ? 3 : 1;
        },
        rightHalf);
}

// A menu bar button's three pictures of 60 x 60: its symbol and its caption on its colour.
std::string Bar(PictureColour fill, const char* symbol, const char* caption) {
    const PictureColour edge{static_cast<uint8_t>(std::min(255, fill.r + 80)),
                             static_cast<uint8_t>(std::min(255, fill.g + 80)),
                             static_cast<uint8_t>(std::min(255, fill.b + 80))};
    return CaptionedTiles3(60, 60, fill, edge, symbol, caption);
}

// Three page arrows: triangles pointing left or right.
std::string Arrows3(int width, int height, bool right, Rgba fill, Rgba edge) {
    const float half = height * 0.5f;
    return Cells3(width, height, fill, edge, [=](int x, int y) {
        // How far the pixel lies inside the triangle whose point is at the arrow's side.
        const float along = right ? static_cast<float>(x) : static_cast<float>(width - 1 - x);
        const float inside = half * (1.0f - along / static_cast<float>(width)) - std::fabs(y + 0.5f - half);
        return inside < 0 ? 0 : inside < 2 || along < 2 ? 2 : 1;
    });
}

// An ani-sprite pack of `count` frames of width x height side by side on one sheet, in one section of
// the play mode given (1 loops, 5 plays once and stops). `center` is each frame's anchor point in
// pixels from its top-left corner; `pixel(frame, x, y)` draws a frame.
template <typename Pixel>
std::string AniPack(int count, int width, int height, int16_t centerX, int16_t centerY, uint8_t playMode, Pixel pixel) {
    std::vector<uint8_t> sheet(
        static_cast<size_t>(width) * static_cast<size_t>(count) * static_cast<size_t>(height) * 4, 0);
    SprPackSpec spec;
    SprSectionSpec section;
    section.name = "play";
    section.frameCount = static_cast<uint16_t>(count);
    section.playMode = playMode;
    spec.sections.push_back(section);
    for (int f = 0; f < count; ++f) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba c = pixel(f, x, y);
                uint8_t* p = &sheet[(static_cast<size_t>(y) * static_cast<size_t>(width * count) +
                                     static_cast<size_t>(f * width + x)) *
                                    4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        SprFrameSpec frame;
        frame.name = "f" + std::to_string(f);
        frame.centerX = centerX;
        frame.centerY = centerY;
        frame.region.width = width;
        frame.region.height = height;
        frame.region.x = f * width;
        frame.region.y = 0;
        spec.frames.push_back(frame);
    }
    spec.image = encodePng(sheet, width * count, height, true);
    return BuildSprPack(spec);
}

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// A colour at a share (0..1) of its strength, over a transparent ground.
Rgba Faded(Rgba c, float share) {
    return {c.r, c.g, c.b, Channel(static_cast<float>(c.a) * share)};
}

// The skill panel's and the status bar's animations, in the colour of each rage: the hit rage (a) orange,
// the damage rage (d) violet. The fills rise in bands, the bars and the full glows pulse, the clicks are
// rings that widen once and go, the gauge shines are a light streak sweeping along the bar.
std::map<std::string, std::string> HudAnimations() {
    const std::string dir = "interface/anisprite/";
    std::map<std::string, std::string> packs;
    const Rgba rage[2] = {{250, 130, 30, 255}, {170, 80, 250, 255}};
    const char* const name[2] = {"a", "d"};
    for (int g = 0; g < 2; ++g) {
        const Rgba c = rage[g];
        // 70 x 70 from its bottom-left corner (the gauge's clip shows it up to the fill height); a
        // lighter band climbs the fill.
        packs[dir + "c_runaway_" + name[g] + "_fill.bin"] = AniPack(4, 70, 70, 0, 70, 1, [c](int f, int x, int y) {
            // Translucent, so the slot's icon shows through the rage.
            const bool band = ((69 - y) + 70 - f * 18) % 35 < 6;
            const bool edge = x < 2 || x > 67;
            const float light = band ? 1.35f : 1.0f;
            return Rgba{Channel(c.r * light), Channel(c.g * light), Channel(c.b * light),
                        static_cast<uint8_t>(edge   ? 170
                                             : band ? 150
                                                    : 105)};
        });
        // 80 x 6 from its left end, centred on the fill's top.
        packs[dir + "c_runaway_" + name[g] + "_bar.bin"] = AniPack(2, 80, 6, 0, 3, 1, [c](int f, int, int y) {
            const bool core = y >= 2 && y <= 3;
            return core ? Rgba{255, 250, 220, 255} : Faded(c, f == 0 ? 0.9f : 0.6f);
        });
        // A glowing ring round the slot, centred.
        packs[dir + "c_runaway_" + name[g] + "_end.bin"] = AniPack(3, 90, 90, 45, 45, 1, [c](int f, int x, int y) {
            const float dx = x + 0.5f - 45, dy = y + 0.5f - 45;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float ring = 41.0f - static_cast<float>(f);
            const float near = std::fabs(d - ring);
            if (near > 4) return Rgba{0, 0, 0, 0};
            return near < 1.5f ? Rgba{255, 250, 200, 255} : Faded(c, 1.0f - near / 4.0f);
        });
        // The outrage tap: a ring of the rage's colour that widens from the slot's middle once.
        packs[dir + "c_runaway_" + name[g] + "_click.bin"] = AniPack(4, 96, 96, 48, 48, 5, [c](int f, int x, int y) {
            const float dx = x + 0.5f - 48, dy = y + 0.5f - 48;
            const float near = std::fabs(std::sqrt(dx * dx + dy * dy) - (14.0f + 10.0f * static_cast<float>(f)));
            const Rgba light{Channel(c.r + 90.0f), Channel(c.g + 90.0f), Channel(c.b + 90.0f), 255};
            return near < 4 ? Faded(light, 1.0f - 0.2f * static_cast<float>(f)) : Rgba{0, 0, 0, 0};
        });
    }
    // A skill's tap: a white ring widening over the icon once.
    packs[dir + "c_skill_icon_click.bin"] = AniPack(4, 96, 96, 48, 48, 5, [](int f, int x, int y) {
        const float dx = x + 0.5f - 48, dy = y + 0.5f - 48;
        const float near = std::fabs(std::sqrt(dx * dx + dy * dy) - (16.0f + 9.0f * static_cast<float>(f)));
        return near < 3 ? Rgba{230, 250, 255, Channel(255 - 50.0f * static_cast<float>(f))} : Rgba{0, 0, 0, 0};
    });
    // The gauges' shine: a soft streak of light along a 200 x 16 bar, centred.
    for (const char* gauge : {"c_hp_bar_effect.bin", "c_mp_bar_effect.bin"})
        packs[dir + gauge] = AniPack(5, 200, 16, 100, 8, 1, [](int f, int x, int) {
            const float d = std::fabs(static_cast<float>(x) - (20.0f + 40.0f * static_cast<float>(f)));
            return d < 14 ? Rgba{255, 255, 255, Channel(110.0f * (1.0f - d / 14.0f))} : Rgba{0, 0, 0, 0};
        });
    // The quest tracker's completion: a light streak that runs along a row's middle once.
    packs[dir + "eff_quest_trace_complete.bin"] = AniPack(4, 240, 24, 0, 12, 5, [](int f, int x, int y) {
        const int head = 60 * (f + 1);
        if (x > head || x < head - 80) return Rgba{0, 0, 0, 0};
        const float share = 1.0f - static_cast<float>(head - x) / 80.0f;
        const bool core = y >= 9 && y <= 14;
        return Faded(core ? Rgba{255, 250, 200, 255} : Rgba{120, 255, 120, 255}, share * (core ? 1.0f : 0.5f));
    });
    // The followed row's highlight: a gold edge round the row that pulses.
    packs[dir + "quest_select_effect.bin"] = AniPack(4, 300, 40, 0, 0, 1, [](int f, int x, int y) {
        const bool edge = y < 3 || y > 36 || x < 3 || x > 296;
        return edge ? Faded(Rgba{255, 210, 80, 255}, 0.6f + 0.1f * static_cast<float>(f)) : Rgba{0, 0, 0, 0};
    });
    // The quick menu's auto-play banners above the bottom centre: hunting a red band, walking a cyan one
    // with a light stripe running along it; and the finger hint, a yellow wedge that nods.
    packs[dir + "main_auto_attack.bin"] = AniPack(4, 180, 36, 90, 18, 1, [](int f, int x, int y) {
        const bool edge = y < 3 || y > 32 || x < 3 || x > 176;
        return Faded(edge ? Rgba{255, 200, 180, 255} : Rgba{200, 40, 40, 255}, 0.7f + 0.1f * static_cast<float>(f));
    });
    packs[dir + "main_auto_move.bin"] = AniPack(4, 180, 36, 90, 18, 1, [](int f, int x, int y) {
        const bool edge = y < 3 || y > 32 || x < 3 || x > 176;
        const bool stripe = std::abs(x - 45 * f - 20) < 10;
        return edge ? Rgba{200, 250, 255, 255} : stripe ? Rgba{220, 255, 255, 230} : Rgba{30, 150, 190, 200};
    });
    packs[dir + "ui_questcomplete_finger.bin"] = AniPack(2, 40, 40, 20, 20, 1, [](int f, int x, int y) {
        const int tip = 4 + 4 * f;
        return y >= tip && std::abs(x - 20) <= (y - tip) / 2 ? Rgba{250, 220, 60, 255} : Rgba{0, 0, 0, 0};
    });
    return packs;
}

} // namespace

std::map<std::string, std::string> HudImages() {
    const std::string ui = "interface/main_ui/";
    const std::string target = ui + "target_status/";
    const std::string status = ui + "character_status/";
    std::map<std::string, std::string> images = {
        {ui + "left/mainui_back.png", Disc(200, {40, 44, 56, 150}, {120, 130, 160, 220})},
        {ui + "left/mainui_joystick_normal.png", Disc(84, {150, 160, 190, 230}, {230, 235, 250, 255})},
        {ui + "left/mainui_joystick_push.png", Disc(84, {90, 170, 250, 240}, {200, 230, 255, 255})},
        // The target bar is 250 wide, so that centred on a 1280-wide screen its type mark stays clear of
        // the status bar's potion buttons on the left.
        {target + "mainui_target_name_backpanel.png", Box(250, 52, {24, 26, 34, 220}, {110, 110, 130, 255})},
        {target + "mainui_target_statusbar_hpbar.png", Box(240, 16, {200, 40, 40, 255}, {250, 120, 120, 255})},
        {target + "mainui_target_statusbar_silverbar.png", Box(240, 16, {150, 150, 160, 255}, {200, 200, 210, 255})},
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
        {ui + "right/mainui_right_2_rooting_button00.png", Discs3(90, {60, 170, 90, 255}, {200, 250, 200, 255})},
        {ui + "right/ui_skill_swap_left.png", Arrows3(20, 40, false, {90, 200, 230, 255}, {220, 250, 255, 255})},
        {ui + "right/ui_skill_swap_right.png", Arrows3(20, 40, true, {90, 200, 230, 255}, {220, 250, 255, 255})},
        // A page control's slots (hollow), its mark (filled) and its own arrows.
        {"interface/pageslot/bag_slot_page_button_1.png", Disc(14, {0, 0, 0, 0}, {220, 220, 230, 255})},
        {"interface/pageslot/bag_slot_page_button_0.png", Disc(14, {250, 230, 150, 255}, {250, 230, 150, 255})},
        {"interface/pageslot/allow_left.png", Arrows3(12, 18, false, {200, 200, 210, 255}, {250, 250, 255, 255})},
        {"interface/pageslot/allow_right.png", Arrows3(12, 18, true, {200, 200, 210, 255}, {250, 250, 255, 255})},
        {ui + "right/mainui_right_sp_skill_button01.png", Box(80, 80, {255, 255, 255, 40}, {170, 230, 255, 255})},
        // The item quick slots and the potion pane's button.
        {ui + "right/mainui_right_quick_item_button2_00.png", Box(60, 60, {30, 32, 44, 200}, {70, 74, 96, 255})},
        {ui + "right/mainui_right_quick_item_button2_01.png", Box(60, 60, {0, 0, 0, 0}, {190, 170, 110, 255})},
        {ui + "right/mainui_right_quick_item_button2_02.png", Box(60, 60, {255, 255, 255, 40}, {250, 230, 150, 255})},
        {ui + "right/mainui_right_2_potion_button00.png", Box(56, 56, {150, 40, 60, 255}, {255, 190, 200, 255})},
        {"interface/icon/item/-1.png", Box(70, 70, {0, 0, 0, 0}, {0, 0, 0, 0})},
        {"interface/skill/skill_hud_image.png", Box(24, 10, {90, 220, 120, 255}, {200, 255, 210, 255})},
        {"interface/icon/skill/-1.png", Box(70, 70, {0, 0, 0, 0}, {0, 0, 0, 0})},
        {"interface/icon/skill/803.png", Disc(70, {230, 120, 40, 255}, {255, 220, 120, 255})},
        {"interface/icon/skill/806.png", Disc(70, {60, 120, 230, 255}, {170, 210, 255, 255})},
        {"interface/icon/item/1.png", Disc(70, {200, 40, 60, 255}, {255, 160, 170, 255})},
        // The skill window's icon of every skill.
        {"interface/icon/skill/0.png", Disc(70, {120, 90, 220, 255}, {220, 200, 255, 255})},
        // What a held slot may be given: three skills, an elixir and a scroll; the mark of the held quick
        // slot; the new-skill notice and its stars.
        {"interface/icon/skill/830.png", Disc(70, {200, 60, 200, 255}, {250, 190, 250, 255})},
        {"interface/icon/skill/831.png", Disc(70, {60, 190, 90, 255}, {190, 250, 200, 255})},
        {"interface/icon/skill/832.png", Disc(70, {230, 200, 50, 255}, {255, 245, 180, 255})},
        {"interface/icon/skill/837.png", Disc(70, {90, 200, 230, 255}, {210, 245, 255, 255})},
        {"interface/icon/item/834.png", Disc(70, {230, 90, 40, 255}, {255, 200, 160, 255})},
        {"interface/icon/item/835.png", Box(70, 70, {200, 180, 130, 255}, {120, 90, 50, 255})},
        {"interface/ui_enhance_00_select_item_check_icon.png", Box(24, 24, {90, 220, 120, 255}, {255, 255, 255, 255})},
        {"interface/notice_new_menu_item_skill_alarm.png", Box(420, 120, {30, 30, 60, 230}, {240, 210, 120, 255})},
        // The pictures of the sample's emojis (configure/propemoji.dat: numbers 2, 1002 and 2002).
        {"interface/emoji/static/2.png", Disc(48, {250, 210, 40, 255}, {160, 90, 20, 255})},
        {"interface/emoji/dynamic/1002.png", Disc(48, {240, 90, 140, 255}, {120, 30, 60, 255})},
        {"interface/emoji/static/2002.png", Disc(48, {90, 180, 250, 255}, {20, 60, 130, 255})},
        // Dropped gold: the coin's sprite pack, the star, the three gold lights and the sweeping bar.
        {"interface/event/giant/gold_coin.bin", BuildSprPack(GridSprPack(3, 1, 64))},
        {"interface/event/giant/coin-light.png", Disc(12, {255, 250, 200, 255}, {255, 255, 255, 255})},
        {"interface/event/giant/gold_light_small.png", Disc(60, {255, 220, 90, 160}, {255, 240, 160, 200})},
        {"interface/event/giant/gold_light_middle.png", Disc(80, {255, 220, 90, 160}, {255, 240, 160, 200})},
        {"interface/event/giant/gold_light_big.png", Disc(140, {255, 220, 90, 160}, {255, 240, 160, 200})},
        {"interface/ui_m_skill_list_bar_light.png", Box(40, 160, {255, 255, 255, 200}, {255, 255, 255, 230})},
        // The character status bar: the two panels, the gauges (HP red, its regeneration overlay pink,
        // the silver part grey, MP blue, its overlay light blue), the end marks, the potion buttons
        // (56 across, the step from the HP button to the MP button, so that neither covers the other
        // and the MP button ends short of the target bar's mark; each count, right-aligned at (77, -12),
        // hangs below and past its button's lower right corner) and the promotion button.
        {status + "mainui_char_statusbar_back_panel.png", Box(210, 50, {24, 26, 34, 220}, {110, 110, 130, 255})},
        {status + "mainui_char_statusbar_back_panel2.png", Box(210, 30, {24, 26, 34, 220}, {110, 110, 130, 255})},
        {status + "mainui_char_statusbar_02_hpbar.png", Box(200, 16, {210, 40, 40, 255}, {250, 120, 120, 255})},
        {status + "mainui_char_statusbar_04_hpbar.png", Box(200, 16, {250, 150, 170, 255}, {250, 200, 210, 255})},
        {status + "mainui_char_statusbar_06_silverbar.png", Box(200, 16, {150, 150, 160, 255}, {200, 200, 210, 255})},
        {status + "mainui_char_statusbar_silver_end_image.png", Box(4, 16, {240, 240, 240, 255}, {240, 240, 240, 255})},
        {status + "mainui_char_statusbar_hp_end_image.png", Box(6, 20, {255, 240, 200, 255}, {255, 255, 255, 255})},
        {status + "mainui_char_statusbar_03_mpbar.png", Box(200, 14, {40, 80, 220, 255}, {120, 160, 250, 255})},
        {status + "mainui_char_statusbar_05_mpbar.png", Box(200, 14, {140, 190, 250, 255}, {200, 220, 255, 255})},
        {status + "mainui_char_statusbar_mp_end_image.png", Box(6, 18, {220, 240, 255, 255}, {255, 255, 255, 255})},
        {status + "slayer_hp_potion.png", Discs3(56, {220, 50, 60, 255}, {255, 200, 200, 255})},
        {status + "slayer_mp_potion.png", Discs3(56, {50, 90, 220, 255}, {200, 210, 255, 255})},
        {status + "vampire_hp_potion.png", Discs3(56, {160, 20, 60, 255}, {255, 160, 190, 255})},
        {status + "vampire_mp_potion.png", Discs3(56, {90, 40, 160, 255}, {210, 180, 255, 255})},
        {status + "mainui_char_promo_button.png", Discs3(40, {230, 190, 60, 255}, {255, 240, 160, 255})},
        // The quick menu's hunt button: off slate, full hunting orange, half hunting half orange.
        {ui + "free_battle/ui_freebattle_01.png", Discs3(80, {70, 80, 100, 235}, {190, 200, 225, 255})},
        {ui + "free_battle/ui_freebattle_00.png", Discs3(80, {235, 110, 30, 255}, {255, 220, 150, 255})},
        {ui + "free_battle/ui_freebattle_02.png",
         Discs3(80, {235, 110, 30, 255}, {255, 220, 150, 255}, Rgba{70, 80, 100, 235})},
        // The quick menu's target button (green), its phone row (backdrop, three signal bars growing
        // in height, the battery gauge's frame, bar and cover side by side), the experience bar
        // (frame, bar, cover), the combat-power caption, the buff-popup button and the timed buff's icon.
        {ui + "free_battle/ui_freebattle_04.png", Discs3(80, {60, 170, 90, 255}, {200, 250, 200, 255})},
        // The auto-run button (blue, in the hunt buttons' place while walking), the flash move (yellow)
        // and the fire that circles the hunt button.
        {ui + "free_battle/ui_freebattle_03.png", Discs3(80, {40, 110, 220, 255}, {190, 220, 255, 255})},
        {ui + "quest_trace/quest_quick_move.png", Discs3(44, {240, 200, 40, 255}, {255, 250, 200, 255})},
        // The quest tracker's row: a dim bar the lines stand on (stretched to them), and the completion
        // badge at its right end.
        {ui + "quest_trace/select_bar1.png", Box(300, 40, {20, 24, 36, 150}, {90, 100, 140, 200})},
        {ui + "quest_trace/quest_complete.png", Disc(28, {60, 200, 90, 255}, {220, 255, 220, 255})},
        {"interface/particles/fire.png", Disc(16, {250, 140, 30, 255}, {255, 220, 120, 255})},
        // The portal (violet) and storage (brown) buttons, and the tier help call (red) and its return
        // (amber).
        {ui + "right/mainui_right_2_portal_button.png", Discs3(70, {130, 70, 200, 255}, {220, 200, 255, 255})},
        {ui + "right/mainui_right_2_storage_button.png", Discs3(70, {150, 100, 50, 255}, {240, 210, 170, 255})},
        {"interface/tier/ui_tier_help_call_button.png", Discs3(60, {210, 50, 50, 255}, {255, 200, 200, 255})},
        {"interface/tier/ui_tier_help_call_button4.png", Discs3(60, {170, 40, 90, 255}, {255, 190, 220, 255})},
        {"interface/tier/ui_tier_help_recall_button.png", Discs3(60, {230, 160, 40, 255}, {255, 235, 180, 255})},
        {ui + "wifi/state_back.png", Box(200, 26, {20, 22, 30, 200}, {90, 90, 110, 255})},
        {ui + "wifi/wifi_state01.png", Box(8, 6, {120, 220, 120, 255}, {120, 220, 120, 255})},
        {ui + "wifi/wifi_state02.png", Box(18, 10, {120, 220, 120, 255}, {120, 220, 120, 255})},
        {ui + "wifi/wifi_state03.png", Box(28, 14, {120, 220, 120, 255}, {120, 220, 120, 255})},
        {ui + "wifi/battery_gauge.png", Box(93, 14, {60, 200, 90, 255}, {220, 240, 220, 255})},
        {status + "mainui_char_statusbar_01_expbar.png", GaugeSheet(10, 4, {40, 36, 24, 220}, {230, 200, 60, 255})},
        {status + "mainui_player_power_text.png", Box(50, 18, {230, 190, 60, 255}, {255, 240, 160, 255})},
        {"interface/base/buff_button.png", Discs3(40, {150, 110, 200, 255}, {230, 210, 255, 255})},
        {"interface/icon/item/824.png", Disc(70, {60, 170, 220, 255}, {200, 240, 255, 255})},
        // The menu bar: the top row's buttons (mail blue, shop gold, bag brown, main menu violet, notice
        // white), the alarms', the leave button red and the bible war's three strips, each lettered with
        // its caption (the bar gives its buttons none).
        {ui + "menu_btn/mainui_menubutton_04.png", Bar({50, 110, 200}, "〓", "Mail")},
        {"interface/ui_main_summary_05.png", Bar({110, 110, 120}, "⊙", "Settings")},
        {ui + "menu_btn/main_shop_button_3.png", Bar({190, 150, 40}, "◆", "Shop")},
        {ui + "menu_btn/mainui_menubutton_inven.png", Bar({150, 100, 60}, "▣", "Bag")},
        {ui + "menu_btn/main_menu_button_1.png", Bar({130, 70, 190}, "≡", "Menu")},
        {ui + "menu_btn/main_notice_button.png", Bar({200, 200, 190}, "", "")},
        {ui + "menu_btn/mainui_menubutton_19_exit.png", Bar({200, 50, 50}, "←", "Leave")},
        {ui + "alarm/ui_main_alarm_00.png", Bar({230, 120, 40}, "◎", "Result")},
        {ui + "alarm/ui_main_alarm_01.png", Bar({160, 40, 40}, "▼", "Raid")},
        {ui + "alarm/ui_main_alarm_02.png", Bar({60, 170, 90}, "♬", "Event")},
        {ui + "alarm/ui_main_alarm_03.png", Bar({60, 150, 200}, "◐", "Redraw")},
        {ui + "alarm/ui_main_alarm_04.png", Bar({90, 90, 160}, "¶", "Bible")},
        {ui + "alarm/ui_main_alarm_05.png", Bar({190, 60, 160}, "¶", "War")},
        {ui + "alarm/ui_main_alarm_06.png", Bar({240, 200, 60}, "¶", "Result")},
        {"interface/ui_main_summary_16.png", Bar({200, 60, 30}, "◆", "Boss")},
        // The balloons' bars and gain icons.
        {"interface/mainui_button_message_bar.png", Box(360, 40, {20, 22, 30, 200}, {90, 90, 110, 255})},
    };
    // The class portraits of the status bar, one colour a class.
    for (int cls = 1; cls <= 8; ++cls)
        images[status + CScript::GetClassPngName(cls)] =
            Discs3(60, {static_cast<uint8_t>(40 + 25 * cls), 120, static_cast<uint8_t>(240 - 25 * cls), 255},
                   {255, 255, 255, 255});
    for (auto& [name, bytes] : HudAnimations()) images[name] = std::move(bytes);
    return images;
}

void UseHudFolder(const std::string& root) {
    plat::core::Clock::useStepped();
    SetResourcePath(root.c_str());
    for (const auto& [name, bytes] : HudImages()) {
        const std::filesystem::path path = std::filesystem::path(root) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
}

} // namespace umbtest
