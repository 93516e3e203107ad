#include "support/ItemViewImages.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "support/ImageFixtures.h"

namespace umbtest {

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

// A picture drawn pixel by pixel: `paint(x, y)` gives the colour of each pixel, rows top first.
template <class Paint> std::string Picture(int width, int height, Paint paint) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x, y);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return encodePng(pixels, width, height, true);
}

bool Edge(int x, int y, int width, int height, int thickness) {
    return x < thickness || y < thickness || x >= width - thickness || y >= height - thickness;
}

// A frame of the colour `thickness` wide, clear inside.
std::string Frame(int size, int thickness, Rgba colour) {
    return Picture(size, size, [&](int x, int y) {
        return Edge(x, y, size, size, thickness) ? colour : Rgba{0, 0, 0, 0};
    });
}

} // namespace

std::map<std::string, std::string> ItemViewImages() {
    std::map<std::string, std::string> files;
    // The empty slot: a dark well with a lighter rim (90 x 90, the grid's cell).
    files["interface/ui_item_default_slot.png"] = Picture(90, 90, [](int x, int y) {
        return Edge(x, y, 90, 90, 3) ? Rgba{120, 110, 96, 255} : Rgba{38, 34, 30, 255};
    });
    // Icon 0, the picture every item shows while the records carry no icon number: a pouch.
    files["interface/icon/item/0.png"] = Picture(84, 84, [](int x, int y) {
        const int dx = x - 42, dy = y - 48;
        if (dx * dx + dy * dy < 30 * 30) return Rgba{176, 118, 60, 255};
        if (y >= 12 && y < 22 && x >= 30 && x < 54) return Rgba{120, 78, 40, 255};
        return Rgba{0, 0, 0, 0};
    });
    // The lock button: three cells (normal, pressed, disabled) of a grey slot with a padlock.
    files["interface/ui_item_bag_lockslot_00.png"] = Picture(270, 90, [](int x, int y) {
        const int cx = x % 90;
        const uint8_t shade = static_cast<uint8_t>(x < 90 ? 70 : x < 180 ? 50 : 40);
        const bool body = cx >= 30 && cx < 60 && y >= 42 && y < 70;
        const bool shackle = cx >= 34 && cx < 56 && y >= 24 && y < 42 && !(cx >= 40 && cx < 50 && y >= 30);
        if (body || shackle) return Rgba{200, 200, 210, 255};
        return Rgba{shade, shade, static_cast<uint8_t>(shade + 10), 230};
    });
    files["interface/ui_enhance_00_select_item_check_icon.png"] = Picture(30, 30, [](int x, int y) {
        const bool tick =
            (y > 12 && y < 24 && x > 4 && x < 12 && y - x > 6) || (x >= 10 && x < 26 && x + y > 26 && x + y < 33);
        return tick ? Rgba{60, 220, 90, 255} : Rgba{0, 0, 0, 0};
    });
    // The enhance window's socket pictures: a closed socket (grey ring) and the first gem colour (red).
    files["interface/socket/soket_close.png"] = Picture(30, 30, [](int x, int y) {
        const int dx = x - 15, dy = y - 15, r = dx * dx + dy * dy;
        return r < 196 && r > 100 ? Rgba{150, 150, 160, 255} : Rgba{0, 0, 0, 0};
    });
    files["interface/socket/soket_cr01.png"] = Picture(30, 30, [](int x, int y) {
        const int dx = x - 15, dy = y - 15;
        return dx * dx + dy * dy < 196 ? Rgba{220, 40, 60, 255} : Rgba{0, 0, 0, 0};
    });
    files["interface/base/ui_equip_new.png"] = Picture(34, 16, [](int x, int y) {
        return Edge(x, y, 34, 16, 1) ? Rgba{160, 20, 10, 255} : Rgba{236, 60, 40, 255};
    });
    // Borders n of the grade caps: 0 grade 3 (green), 1 grade 4 (blue), 2 grade 5 (purple), 4 grade 6
    // (orange), 5 quest (yellow), 6 unidentified (grey), 7 unusable (red), 9 plain (brown), 11
    // time-limited (cyan), 12 better (green), 13 worse (red).
    const Rgba caps[14] = {{70, 200, 80, 255},  {70, 130, 230, 255}, {170, 80, 220, 255},  {0, 0, 0, 0},
                           {240, 150, 40, 255}, {240, 220, 60, 255}, {150, 150, 150, 255}, {220, 40, 40, 255},
                           {0, 0, 0, 0},        {140, 110, 80, 255}, {0, 0, 0, 0},         {60, 210, 220, 255},
                           {60, 220, 90, 255},  {220, 60, 60, 255}};
    for (int n = 0; n < 14; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "interface/ui_item_grade_cap_%02d.png", n);
        files[name] = Frame(84, 4, caps[n]);
    }
    // The five filter tabs: each a strip of six cells (the grid takes a sixth as its tab size).
    const char* tabs[] = {"all", "equipment", "jewelry", "potion", "etc"};
    const Rgba tints[] = {
        {200, 190, 160, 255}, {200, 120, 100, 255}, {120, 170, 220, 255}, {220, 100, 140, 255}, {160, 200, 120, 255}};
    for (int i = 0; i < 5; ++i) {
        const Rgba tint = tints[i];
        files[std::string("interface/inventory/tab_inventory_") + tabs[i] + ".png"] =
            Picture(480, 40, [tint](int x, int y) {
                return Edge(x % 80, y, 80, 40, 2) ? Rgba{60, 50, 40, 255} : tint;
            });
    }
    return files;
}

} // namespace umbtest
