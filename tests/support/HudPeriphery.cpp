/*
 * Builds test fixtures in memory: window layouts with fixed control ids and rectangles, small PNG
 * pictures, and two Spine skeletons with their atlases. The pictures are painted pixel by pixel
 * into RGBA buffers and handed to encodePng, and the two map-returning functions key the results
 * by resource name. For a skeleton, PagePng paints the page, Regions names the rectangles on it,
 * Atlas writes those out and Json refers to them by name, so these four must change together.
 * Nothing is kept between calls: each function returns a fresh value, and the order of calls does
 * not matter.
 */
#include "support/HudPeriphery.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/ImageFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {
namespace {

// 3 x 5 glyphs, a row of three bits (left is 4) per line, top line first.
struct Glyph {
    char c;
    uint8_t rows[5];
};
// A row's bits read left to right as 4, 2, 1. '7' is {7, 1, 1, 1, 1}: a full top line, then four
// lines with just the right pixel set. Only the characters listed here can be drawn, so a new
// caption may need new glyphs.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'-', {0, 0, 7, 0, 0}}, {'L', {4, 4, 4, 4, 7}},
    {'V', {5, 5, 5, 5, 2}}, {'U', {5, 5, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}}, {'T', {7, 2, 2, 2, 2}},
    {'I', {7, 2, 2, 2, 7}}, {'E', {7, 4, 7, 4, 7}}, {'R', {7, 5, 6, 5, 5}}, {' ', {0, 0, 0, 0, 0}},
};

// These sizes also appear as the literal "size: 256,64" in Atlas, which has to follow any change
// here.
constexpr int kPageWidth = 256, kPageHeight = 64, kPixel = 4; // a glyph pixel is 4 x 4 page pixels

// An RGBA canvas, four bytes a pixel and row by row from the top. It starts all zero, so whatever
// is not painted stays transparent.
struct Page {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kPageWidth * kPageHeight * 4, 0);
    // Overwrites all four channels, alpha included, without blending, so later fills win. Nothing
    // is clipped: the rectangle must lie wholly within the page, or the write runs past the row or
    // the buffer.
    void Fill(int x0, int y0, int w, int h, const uint8_t rgba[4]) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                for (int k = 0; k < 4; ++k) pixels[static_cast<size_t>(y * kPageWidth + x) * 4 + k] = rgba[k];
    }
    // Draws the text with its top-left corner at (x, y); each glyph is 4 pixels wide with its gap.
    void Text(int x, int y, const std::string& text, const uint8_t rgba[4]) {
        for (char c : text) {
            // A character without a glyph draws nothing but still advances the pen, so it leaves a
            // gap just as a space does.
            for (const Glyph& g : kGlyphs)
                if (g.c == c)
                    for (int row = 0; row < 5; ++row)
                        for (int col = 0; col < 3; ++col)
                            if (g.rows[row] & (4 >> col))
                                Fill(x + col * kPixel, y + row * kPixel, kPixel, kPixel, rgba);
            // Three columns of ink and one of gap, 16 page pixels in all. "TIER UP" is seven
            // characters, so it takes 112 of its banner's 128.
            x += 4 * kPixel;
        }
    }
};

// A named rectangle of the page, in page pixels from the top-left corner.
struct Region {
    std::string name;
    int x, y, w, h;
};

// Digit cells are 16 x 24 (the glyph 12 x 20 with a margin); "10" is 32 wide; the banners 128 x 24.
std::vector<Region> Regions() {
    // The rectangles repeat the positions PagePng paints at, so moving one means moving the other.
    // Digit 7, for example, is the cell at x = 112, where PagePng starts its glyph at 114.
    std::vector<Region> regions;
    for (int d = 0; d <= 9; ++d) regions.push_back({"digit_" + std::to_string(d), d * 16, 0, 16, 24});
    regions.push_back({"digit_10", 160, 0, 32, 24});
    regions.push_back({"digit_dash", 192, 0, 16, 24});
    regions.push_back({"banner_level", 0, 32, 128, 24});
    regions.push_back({"banner_tier", 128, 32, 128, 24});
    return regions;
}

// Paints the whole page; only the digits, the "10" and the dash take the given colour, while the
// banners look the same on every page.
std::string PagePng(const uint8_t digit[4]) {
    Page page;
    const uint8_t shade[4] = {30, 30, 60, 220};
    // The backing has to go down before the glyphs, which would otherwise be overwritten. Its
    // width of 208 covers ten digit cells (160), the double cell (32) and the dash (16).
    page.Fill(0, 0, 208, 24, shade);
    for (int d = 0; d <= 9; ++d) page.Text(d * 16 + 2, 2, std::to_string(d), digit);
    page.Text(160 + 2, 2, "10", digit);
    page.Text(192 + 2, 2, "-", digit);
    const uint8_t gold[4] = {230, 180, 40, 255}, cyan[4] = {40, 200, 230, 255}, ink[4] = {20, 20, 20, 255};
    page.Fill(0, 32, 128, 24, gold);
    page.Text(4, 34, "LV UP", ink);
    page.Fill(128, 32, 128, 24, cyan);
    page.Text(132, 34, "TIER UP", ink);
    return encodePng(page.pixels, kPageWidth, kPageHeight, true);
}

// Writes the libGDX text atlas that Spine reads: a page header, then one block per region. The
// regions are neither trimmed nor rotated, so "orig" equals "size" and the offset is zero.
std::string Atlas(const std::string& page) {
    std::string out = "\n" + page + "\nsize: 256,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Region& r : Regions())
        out += r.name + "\n  rotate: false\n  xy: " + std::to_string(r.x) + ", " + std::to_string(r.y) +
               "\n  size: " + std::to_string(r.w) + ", " + std::to_string(r.h) + "\n  orig: " + std::to_string(r.w) +
               ", " + std::to_string(r.h) + "\n  offset: 0, 0\n  index: -1\n";
    return out;
}

// One entry of a skin slot: the key is the name the slot selects by, and the path is the atlas
// region it draws. The strings go in unescaped, so they must hold no quotes or backslashes.
std::string Attachment(const std::string& name, const std::string& region, int w, int h) {
    return "\"" + name + "\":{\"path\":\"" + region + "\",\"width\":" + std::to_string(w) +
           ",\"height\":" + std::to_string(h) + "}";
}

std::string Json() {
    // Both digit slots begin with the dash, which is also their setup attachment, so they show
    // "--" until digits are set.
    std::string tens = Attachment("-", "digit_dash", 16, 24), ones = tens;
    for (int d = 0; d <= 9; ++d) {
        tens += "," + Attachment(std::to_string(d), "digit_" + std::to_string(d), 16, 24);
        ones += "," + Attachment(std::to_string(d), "digit_" + std::to_string(d), 16, 24);
    }
    // Only the tens slot gets the double-width "10"; with a 0 in the ones slot the two read 100.
    tens += "," + Attachment("10", "digit_10", 32, 24);
    // Scales the root bone from 1 to 1.5 over one second. The banner and both digit bones are its
    // children, so they grow with it, and neither animation changes an attachment.
    const std::string grow = R"({"bones":{"root":{"scale":[{"time":0,"x":1,"y":1},{"time":1,"x":1.5,"y":1.5}]}}})";
    // The slot names "1" and "0" must match the keys under the skin's attachments. The
    // levelup_text slot has no setup attachment, so no banner shows until one of its two is
    // chosen.
    return R"({"skeleton":{"spine":"3.8.99","width":160,"height":80},)"
           R"("bones":[{"name":"root"},{"name":"text","parent":"root","y":30},)"
           R"({"name":"tens","parent":"root","x":-10},{"name":"ones","parent":"root","x":10}],)"
           R"("slots":[{"name":"levelup_text","bone":"text"},)"
           R"({"name":"1","bone":"tens","attachment":"-"},{"name":"0","bone":"ones","attachment":"-"}],)"
           R"("skins":[{"name":"default","attachments":{)"
           R"("levelup_text":{)" +
           Attachment("levelup_text", "banner_level", 128, 24) + "," +
           Attachment("tierup_text", "banner_tier", 128, 24) + R"(},"1":{)" + tens + R"(},"0":{)" + ones +
           R"(}}}],"animations":{"action":)" + grow + R"(,"action2":)" + grow + "}}";
}

// The bubble: dark inside (the text is white), a two-pixel light edge, the corners cut by four pixels.
std::string BubblePng() {
    constexpr int n = 32;
    std::vector<uint8_t> pixels(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distances to the nearest side, which fold the four corners into one: x = 31 gives cx
            // = 0, the same as x = 0.
            const int cx = x < n / 2 ? x : n - 1 - x, cy = y < n / 2 ? y : n - 1 - y;
            if (cx + cy < 4) continue;
            // The sum test carries the light edge along the cut corners. At (2, 2) the sum is 4,
            // so the pixel is edge though it is two in from both sides; at (3, 3) the sum is 6 and
            // it is inside.
            const bool edge = cx < 2 || cy < 2 || cx + cy < 6;
            uint8_t* p = &pixels[static_cast<size_t>(y * n + x) * 4];
            p[0] = edge ? 235 : 28, p[1] = edge ? 230 : 32, p[2] = edge ? 215 : 46, p[3] = edge ? 255 : 235;
        }
    return encodePng(pixels, n, n, true);
}

// The arrow: a wedge 20 wide at the top narrowing to a point 12 rows down.
std::string ArrowPng() {
    constexpr int w = 20, h = 12;
    std::vector<uint8_t> pixels(w * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Half the wedge's width on this row: 10 at y = 0, which keeps all 20 pixels, 5 at y =
            // 6, which keeps x = 5 to 14, and about 0.83 on the last row, which still keeps the
            // middle two.
            const float half = (w / 2.0f) * (1 - static_cast<float>(y) / h);
            if (std::abs(x + 0.5f - w / 2.0f) > half) continue;
            uint8_t* p = &pixels[static_cast<size_t>(y * w + x) * 4];
            p[0] = 235, p[1] = 230, p[2] = 215, p[3] = 255;
        }
    return encodePng(pixels, w, h, true);
}

} // namespace

// The three buttons are 100 wide with gaps of 50 and margins of 80. From left to right their ids
// run 1054, 1043, 1055, not in numeric order.
UiWindow HotkeySetLayout() {
    UiWindow window;
    window.id = 1468;
    window.width = 560;
    window.height = 360;
    window.image = ""; // the theme's frame
    window.controls = {Control(1612, 4, 40, 50, 84, 84, "", ""),
                       Control(1613, 4, 150, 70, 360, 40, "", ""),
                       Control(1615, 4, 40, 150, 480, 40, "", "Touch a quick slot to put the item there."),
                       Control(1054, 7, 80, 220, 100, 100, "butt_alert.png", ""),
                       Control(1043, 7, 230, 220, 100, 100, "butt_alert.png", ""),
                       Control(1055, 7, 380, 220, 100, 100, "butt_alert.png", "")};
    return window;
}

UiWindow LeftPaneLayout() {
    UiWindow window;
    window.id = 1926;
    window.width = 330;
    window.height = 440;
    window.image = "main_ui/left/leftpane_back.png"; // clear: the rows show through
    window.imageStyle = 2;
    // The tab row across the top (quest, party, target, bible war) and the two toggles at the right edge.
    const int16_t tabs[4] = {1364, 1509, 1575, 1576};
    const char* const captions[4] = {"Quest", "Party", "Target", "Bible"};
    for (int n = 0; n < 4; ++n) {
        // Tabs are 80 wide at a step of 82, so they start at 2, 84, 166 and 248, and the last ends
        // at 328 in a window 330 wide.
        UiControl tab = Control(tabs[n], 9, static_cast<int16_t>(2 + 82 * n), 2, 80, 36, "butt_alert.png", captions[n]);
        tab.group = n == 0;
        tab.style = 0x2000000; // the caption shows
        tab.alignH = 0;        // left, clear of the target tab's count
        window.controls.push_back(tab);
    }
    // Both toggles occupy the same rectangle, so they cover each other if shown together.
    window.controls.push_back(Control(1367, 7, 294, 200, 34, 60, "butt_alert.png", "<"));
    window.controls.push_back(Control(1368, 7, 294, 200, 34, 60, "butt_alert.png", ">"));
    return window;
}

UiWindow TargetTabLayout() {
    UiWindow window;
    window.id = 1058;
    window.width = 270;
    window.height = 300;
    window.image = "";
    // The single control fills the window, so its size has to follow the window's.
    window.controls = {Control(1423, 12, 0, 0, 270, 300, "", "")};
    return window;
}

UiWindow TargetRowLayout() {
    UiWindow row;
    row.id = 1061;
    row.width = 260;
    row.height = 60;
    const std::string status = "main_ui/target_status/";
    UiControl place = Control(1529, 2, 52, 36, 160, 12, "", "");
    // Set before the list below is built, because the list takes a copy of the control. The 160 x
    // 12 area is also the size of the pictures BarPng draws.
    place.style = 0x40000; // no picture: the row draws its gauges there
    // The row is touched through its whole-row check box: its selection selects the row's mover.
    row.controls = {RowToggle(1144, 260, 60),
                    Control(1518, 2, 6, 6, 40, 40, status + "target_pc.png", ""),
                    Control(1371, 4, 52, 4, 140, 24, "", ""),
                    Control(1393, 4, 196, 4, 60, 24, "", ""),
                    Control(1382, 4, 216, 30, 40, 24, "", ""),
                    place};
    return row;
}

UiWindow MainMenuLayout() {
    UiWindow window;
    window.id = 1060;
    window.width = 560;
    window.height = 300;
    window.image = "";        // the theme's frame
    window.style = 0x2000000; // the caption and its close button
    window.text = "Menu";
    UiControl icons = Control(1609, 26, 20, 60, 520, 220, "", "");
    icons.style = 0x40000000; // paged sideways
    window.controls = {icons};
    return window;
}

namespace {

// A toast: one line of text across the window, no background.
UiWindow ToastLayout(int id, int16_t label = 1702) {
    UiWindow window;
    window.id = id;
    window.width = 600;
    window.height = 40;
    window.image = "";
    UiControl text = Control(label, 4, 0, 5, 600, 30, "", "");
    text.image = "";
    window.controls = {text};
    return window;
}

} // namespace

UiWindow QuestNoticeLayout() {
    return ToastLayout(1494);
}

UiWindow SystemNoticeLayout() {
    return ToastLayout(1452);
}

UiWindow GmNoticeLayout() {
    return ToastLayout(1310, 1277);
}

UiWindow PartyRowLayout() {
    UiWindow row;
    row.id = 1833;
    row.width = 260;
    row.height = 80;
    row.image = "";
    const std::string status = "main_ui/target_status/";
    // The first two pictures span the whole 260 x 80 row. The "+" button at the end overlaps the
    // name text and the "F" and "I" buttons, so showing it along with them makes them collide.
    row.controls = {Control(1057, 2, 0, 0, 260, 80, status + "mainui_target_name_backpanel.png", ""),
                    Control(1529, 2, 0, 0, 260, 80, status + "mainui_target_statusbar_silverbar.png", ""),
                    Control(1518, 2, 8, 8, 40, 40, status + "target_pc.png", ""),
                    Control(1371, 4, 56, 6, 200, 30, "", ""),
                    Control(1540, 2, 56, 44, 4, 16, status + "mainui_target_statusbar_silverbar_end.png", ""),
                    Control(1043, 7, 60, 50, 60, 26, "butt_alert.png", "F"),
                    Control(1054, 7, 130, 50, 60, 26, "butt_alert.png", "I"),
                    Control(1055, 7, 200, 50, 56, 26, "butt_alert.png", "L"),
                    Control(1056, 7, 80, 10, 100, 60, "butt_alert.png", "+")};
    return row;
}

namespace {

// A flat bar with a one-pixel white edge.
// A red count badge, 24 x 24.
std::string BadgePng() {
    constexpr int side = 24;
    std::vector<uint8_t> pixels(side * side * 4, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Offsets from the centre in half pixels, which keeps the maths in whole numbers: they
            // run over the odd values from -23 to 23, and the radius of 12 pixels becomes 24. A
            // corner gives 1058 against 576 and stays clear; the top row keeps its middle six
            // pixels.
            const int dx = 2 * x + 1 - side, dy = 2 * y + 1 - side;
            if (dx * dx + dy * dy > side * side) continue;
            uint8_t* p = &pixels[static_cast<size_t>(y * side + x) * 4];
            p[0] = 220, p[1] = 40, p[2] = 40, p[3] = 255;
        }
    return encodePng(pixels, side, side, true);
}

// Opaque throughout, edge included; only the inside takes the given colour.
std::string BarPng(uint8_t r, uint8_t g, uint8_t b) {
    constexpr int w = 160, h = 12;
    std::vector<uint8_t> pixels(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            uint8_t* p = &pixels[static_cast<size_t>(y * w + x) * 4];
            p[0] = edge ? 255 : r, p[1] = edge ? 255 : g, p[2] = edge ? 255 : b, p[3] = 255;
        }
    return encodePng(pixels, w, h, true);
}

} // namespace

std::map<std::string, std::string> PeripheryImages() {
    // Keys carry the "interface/" prefix that the layouts leave out: LeftPaneLayout names its back
    // "main_ui/left/leftpane_back.png". That picture is 4 x 4 pixels of zeros, hence fully
    // transparent.
    return {{"interface/speechballon/speechballon.png", BubblePng()},
            {"interface/speechballon/speechballon_arrow.png", ArrowPng()},
            {"interface/main_ui/party/mainui_party_member_status_gaugebar.png", BarPng(210, 40, 40)},
            {"interface/main_ui/party/mainui_party_member_silver_gaugebar.png", BarPng(160, 160, 170)},
            {"interface/main_ui/left/leftpane_back.png", encodePng(std::vector<uint8_t>(4 * 4 * 4, 0), 4, 4, true)},
            {"interface/badge/badge_num01.png", BadgePng()}};
}

std::map<std::string, std::string> CelebrationSkeletonFiles() {
    std::map<std::string, std::string> files;
    // The pairs below hold pointers to these arrays, not copies, so the arrays must outlive the
    // loop.
    const uint8_t white[4] = {255, 255, 255, 255}, red[4] = {230, 40, 40, 255};
    for (const auto& [stem, colour] : {std::pair{std::string("it_levelup_ui_slayer"), white},
                                       std::pair{std::string("it_levelup_ui_vampire"), red}}) {
        const std::string base = "sprite/spine/" + stem;
        // The three files share one stem, and the atlas names its page by bare file name, without
        // the folder. The two skeletons differ only in digit colour and page name; their JSON is
        // identical.
        files[base + ".png"] = PagePng(colour);
        files[base + ".atlas"] = Atlas(stem + ".png");
        files[base + ".json"] = Json();
    }
    return files;
}

} // namespace umbtest
