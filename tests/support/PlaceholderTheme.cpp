#include "support/PlaceholderTheme.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "support/ImageFixtures.h"

namespace umbtest {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

// One cell of a strip: its fill, its edge, and optionally a mark (a smaller filled square in the
// middle: the tick of a check box).
struct Cell {
    Rgb fill, edge;
    bool mark = false;
    Rgb markColour{0, 0, 0};
};

constexpr int kEdge = 3; // within the nine-slice insets (5 on each side without an entry of their own)

// Cells of cellWidth x height side by side, RGBA.
std::string Strip(int cellWidth, int height, const std::vector<Cell>& cells) {
    const int width = cellWidth * static_cast<int>(cells.size());
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell& cell = cells[static_cast<size_t>(x / cellWidth)];
            const int cx = x % cellWidth;
            const bool edge = cx < kEdge || cx >= cellWidth - kEdge || y < kEdge || y >= height - kEdge;
            const int inset = std::min(cellWidth, height) / 4;
            const bool mark = cell.mark && cx >= inset && cx < cellWidth - inset && y >= inset && y < height - inset;
            const Rgb colour = edge ? cell.edge : mark ? cell.markColour : cell.fill;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = 255;
        }
    }
    return encodePng(pixels, width, height, true);
}

constexpr Rgb kDisabledFill{72, 72, 78}, kDisabledEdge{118, 118, 126};

constexpr const char* kFrame = "sample_frame.png";
constexpr const char* kSlot = "sample_slot.png";
constexpr const char* kTab = "sample_tab.png";
constexpr const char* kRadio = "sample_radio.png";

// Image styles of the layout records: 5 stretches a strip's cells as nine-slices over the rectangle
// (buttons, tabs and radios), 2 a single image (window frames).
constexpr uint8_t kStretchedCells = 5;
constexpr uint8_t kNineSlice = 2;
constexpr uint32_t kBackdropAlpha = 0x4000;
constexpr uint32_t kCaptionStyle = 0x2000000;

// The control kinds the theme dresses.
constexpr int16_t kButton = 7, kCheck = 8, kRadioKind = 9, kTabKind = 10;

constexpr int16_t kCheckCaptionWidth = 220;

// The windows that ask the player something and keep the screen behind them dimmed.
const std::set<int16_t> kModal = {1005, 55, 1057, 1180, 1207, 1305, 1311, 1578, 1589, 1590, 1592, 1620};
// The windows that are rows of a list.
const std::set<int16_t> kRows = {1443, 1593, 1594};

bool SmallerThanTheScreen(const UiWindow& window) {
    return window.width < 1280 || window.height < 720;
}

} // namespace

std::map<std::string, std::string> PlaceholderThemeImages() {
    const Cell button{{46, 78, 132}, {150, 182, 232}};
    const Cell pressed{{28, 50, 94}, {226, 204, 120}};
    const Cell disabled{kDisabledFill, kDisabledEdge};
    const Cell box{{30, 34, 46}, {176, 176, 190}};
    const Cell boxPressed{{50, 54, 70}, {226, 204, 120}};
    Cell ticked = box;
    ticked.mark = true;
    ticked.markColour = {118, 214, 138};
    Cell tickedPressed = boxPressed;
    tickedPressed.mark = true;
    tickedPressed.markColour = {118, 214, 138};
    std::map<std::string, std::string> images = {
        // Three cells: normal, pressed, disabled.
        {"interface/butt_alert.png", Strip(100, 40, {button, pressed, disabled})},
        // Six cells: unchecked normal and pressed, checked normal and pressed, disabled normal and pressed.
        {"interface/check_alert.png", Strip(30, 30, {box, boxPressed, ticked, tickedPressed, disabled, disabled})},
        {std::string("interface/") + kTab,
         Strip(60, 40, {{{36, 74, 72}, {104, 168, 158}}, {{58, 126, 114}, {206, 242, 222}}, disabled})},
        {std::string("interface/") + kRadio,
         Strip(60, 40, {{{74, 48, 100}, {160, 124, 200}}, {{118, 76, 160}, {232, 206, 250}}, disabled})},
        {std::string("interface/") + kFrame, Strip(64, 64, {{{34, 38, 54}, {122, 132, 172}}})},
        {std::string("interface/") + kSlot, Strip(64, 64, {{{54, 46, 34}, {176, 150, 104}}})},
        // The edit controls' input field.
        {"interface/list_btn.png", Strip(64, 40, {{{18, 20, 26}, {98, 102, 118}}})},
        // The server buttons (normal, pressed, disabled), the state lamps and the marks of the lists.
        {"interface/ui_server_select_btt.png",
         Strip(313, 118, {{{40, 62, 58}, {120, 184, 166}}, {{28, 44, 42}, {226, 204, 120}}, disabled})},
        {"interface/ui_server_status_normal.png", Strip(20, 20, {{{70, 200, 90}, {20, 60, 26}}})},
        {"interface/ui_server_status_normal1.png", Strip(20, 20, {{{70, 170, 200}, {20, 50, 60}}})},
        {"interface/ui_server_status_busy.png", Strip(20, 20, {{{230, 140, 40}, {70, 40, 10}}})},
        {"interface/base/ui_server_recommend_icon.png", Strip(40, 40, {{{214, 176, 60}, {90, 70, 20}}})},
        {"interface/base/ui_server_new_icon.png", Strip(40, 40, {{{206, 70, 70}, {90, 24, 24}}})},
        // The windows' close button (the layout tables' fourth fixed texture): a red square with a mark,
        // normal, pressed and disabled.
        {"interface/butt_close_00.png", Strip(40, 40,
                                              {{{150, 52, 52}, {236, 170, 170}, true, {236, 220, 220}},
                                               {{96, 30, 30}, {226, 204, 120}, true, {236, 220, 220}},
                                               disabled})},
    };
    // The character rows of both races: a slot, the chosen slot, the empty slot's creation mark and the
    // locked slot's; and a portrait of each class, each of its own hue.
    for (const char* race : {"slayer", "vampire"}) {
        const std::string stem = std::string("interface/char_select/") + race;
        images[stem + "_non_select_image.png"] = Strip(400, 110, {{{54, 46, 34}, {176, 150, 104}}});
        images[stem + "_select_image.png"] = Strip(400, 110, {{{92, 76, 46}, {250, 226, 150}}});
        images[stem + "_produce_image.png"] = Strip(80, 80, {{{40, 96, 52}, {130, 210, 140}}});
        images[stem + "_lock_image.png"] = Strip(80, 80, {{{44, 44, 48}, {96, 96, 104}}});
    }
    const std::pair<const char*, Rgb> portraits[] = {
        {"slayer_assault", {150, 60, 52}},  {"slayer_chaser", {60, 120, 150}},
        {"slayer_titan", {120, 110, 60}},   {"vampire_bloodwalker", {130, 30, 60}},
        {"vampire_darkeye", {70, 50, 120}}, {"vampire_demonica", {150, 60, 130}},
    };
    for (const auto& [name, fill] : portraits)
        images[std::string("interface/char_select/") + name + "_image.png"] = Strip(80, 80, {{fill, {230, 230, 230}}});
    // The loading window's six pages, each the whole screen in a dark hue of its own: the window covers
    // the field and its HUD while the zone loads.
    for (int page = 0; page < 6; ++page) {
        const auto shade = [page](int base, int step) { return static_cast<uint8_t>(base + step * page); };
        images["interface/loading/loading_background_0" + std::to_string(page) + ".png"] = Strip(
            1280, 720, {{{shade(28, 6), shade(34, 3), shade(52, -3)}, {shade(70, 10), shade(80, 6), shade(110, -4)}}});
    }
    return images;
}

void ApplyPlaceholderTheme(std::vector<UiWindow>& windows) {
    for (UiWindow& window : windows) {
        if (kRows.count(window.id)) {
            window.image = kSlot;
            window.imageStyle = kNineSlice;
        } else if (window.image.empty() && SmallerThanTheScreen(window)) {
            window.image = kFrame;
            window.imageStyle = kNineSlice;
        }
        if (kModal.count(window.id)) window.style |= kBackdropAlpha;
        for (UiControl& control : window.controls) {
            if (control.kind == kButton && control.image == "butt_alert.png") control.imageStyle = kStretchedCells;
            if (control.kind == kTabKind) {
                control.image = kTab;
                control.imageStyle = kStretchedCells;
            }
            if (control.kind == kRadioKind) {
                control.image = kRadio;
                control.imageStyle = kStretchedCells;
            }
            // A tab or a radio shows its caption only with the caption style: every one that has a
            // caption shows it.
            if ((control.kind == kTabKind || control.kind == kRadioKind) && !control.text.empty() &&
                control.text != " ")
                control.style |= kCaptionStyle;
            // The caption's box is the control's rectangle less its margins: a box as wide as the
            // caption beside the 30-pixel square, the caption starting past it.
            if (control.kind == kCheck && !control.text.empty()) {
                const int16_t box = static_cast<int16_t>(control.bottom - control.top);
                control.right = static_cast<int16_t>(control.left + box + 8 + kCheckCaptionWidth);
                control.margin[0] = static_cast<int16_t>(box + 8);
                control.alignH = 0; // from the left, beside the box
            }
        }
    }
}

} // namespace umbtest
