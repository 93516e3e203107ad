/*
 * Paints a sheet of damage-number images in memory with a tiny built-in font and wraps it as a
 * sprite pack. One table, built on first use, holds each image's text, colour and place in the
 * sheet. The pixel painter and the pack description both read that table, so a frame's region and
 * the pixels under it agree as long as neither keeps positions of its own. An image's position in
 * the table is also its frame number, so the order of the entries must stay as it is.
 */
#include "support/HitEffectPack.h"

#include <array>
#include <map>

#include "support/ImageFixtures.h"

namespace umbtest {
namespace {

// A 3 x 5 font, one row of three bits a line, top first.
const std::map<char, std::array<uint8_t, 5>>& Glyphs() {
    // Bit 4 is the left column, 2 the middle and 1 the right: 'L' is four rows of 4 and a last row
    // of 7. A new label needs each of its characters here, as the painter skips those it does not
    // find.
    static const std::map<char, std::array<uint8_t, 5>> glyphs = {
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
        {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
        {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
        {'M', {5, 7, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'S', {7, 4, 7, 1, 7}}, {'C', {7, 4, 4, 4, 7}},
        {'R', {6, 5, 6, 5, 5}}, {'E', {7, 4, 6, 4, 7}}, {'X', {5, 5, 2, 5, 5}}, {'P', {7, 5, 7, 4, 4}},
        {'G', {7, 4, 5, 5, 7}}, {'B', {6, 5, 6, 5, 6}}, {'Y', {5, 5, 2, 2, 2}}, {'T', {7, 2, 2, 2, 2}},
        {'N', {5, 7, 7, 7, 5}}, {'L', {4, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'A', {2, 5, 7, 5, 5}},
    };
    return glyphs;
}

constexpr int kScale = 4;                  // screen pixels a font pixel
// 3 * 4 + 4 gives cells 16 pixels wide, and 5 * 4 + 4 gives 24 high.
constexpr int kCharWidth = 3 * kScale + 4; // the glyph, a 2-pixel black edge on each side
constexpr int kCharHeight = 5 * kScale + 4;
struct Rgb {
    uint8_t r, g, b;
};
// The colour of each set of 15 images: white, red, blue, yellow, green, the red ability set.
constexpr Rgb kSetColors[6] = {{255, 255, 255}, {230, 40, 20},   {110, 130, 255},
                               {242, 242, 0},   {110, 255, 110}, {170, 0, 90}};

std::vector<HitEffectImage> MakeImages() {
    std::vector<HitEffectImage> images(kHitEffectImageCount);
    auto set = [&](int index, const std::string& text, Rgb color) {
        images[static_cast<size_t>(index)].text = text;
        images[static_cast<size_t>(index)].red = color.r;
        images[static_cast<size_t>(index)].green = color.g;
        images[static_cast<size_t>(index)].blue = color.b;
    };
    // A set takes 15 indices but fills 14: digits at 0 to 9, then two labels and two signs. The
    // last index, such as 14 or 29, keeps its empty text.
    for (int s = 0; s < 6; ++s) {
        const int base = s * 15;
        for (int d = 0; d < 10; ++d) set(base + d, std::string(1, static_cast<char>('0' + d)), kSetColors[s]);
        set(base + 10, "CRI", kSetColors[s]);
        set(base + 11, "MISS", kSetColors[s]);
        set(base + 12, "+", kSetColors[s]);
        set(base + 13, "-", kSetColors[s]);
    }
    set(70, "EXP", kSetColors[4]); // the green set's critical mark is the experience label
    // Indices 90 to 125 read A0 to A9 over and over, so 90 and 100 look the same.
    for (int n = 0; 90 + n < 126; ++n) set(90 + n, "A" + std::to_string(n % 10), {200, 160, 255});
    set(126, "G", {255, 200, 40});
    set(127, "B", {220, 140, 60});
    set(129, "S", {60, 170, 255});
    set(162, "CRY", {120, 230, 255});
    set(163, "STN", {255, 230, 120});
    set(164, "BLD", {200, 20, 40});
    // Rows of images left to right over the sheet.
    int x = 0, y = 0;
    // Blank images take 8 pixels of the row too. Set 0 ends at x 312 and the digits of set 1 at
    // 472; its "CRI" is 48 wide and would reach 520, past 512, so it starts the next row at x 0, y
    // 24.
    for (HitEffectImage& image : images) {
        image.width = image.text.empty() ? 8 : kCharWidth * static_cast<int>(image.text.size());
        image.height = image.text.empty() ? 8 : kCharHeight;
        if (x + image.width > kHitEffectSheetWidth) {
            x = 0;
            y += kCharHeight;
        }
        image.x = x;
        image.y = y;
        x += image.width;
    }
    return images;
}

} // namespace

const std::vector<HitEffectImage>& HitEffectImages() {
    // Built once, so the references handed out stay valid and every caller sees the same layout.
    static const std::vector<HitEffectImage> images = MakeImages();
    return images;
}

std::vector<uint8_t> HitEffectSheetPixels() {
    // Zero bytes leave everything that is not drawn fully transparent.
    std::vector<uint8_t> pixels(static_cast<size_t>(kHitEffectSheetWidth) * kHitEffectSheetHeight * 4, 0);
    auto put = [&](int px, int py, uint8_t r, uint8_t g, uint8_t b) {
        // Pixels outside the sheet are dropped, which keeps the index below within the buffer.
        if (px < 0 || py < 0 || px >= kHitEffectSheetWidth || py >= kHitEffectSheetHeight) return;
        uint8_t* p = &pixels[(static_cast<size_t>(py) * kHitEffectSheetWidth + static_cast<size_t>(px)) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    for (const HitEffectImage& image : HitEffectImages()) {
        for (size_t i = 0; i < image.text.size(); ++i) {
            const auto glyph = Glyphs().find(image.text[i]);
            if (glyph == Glyphs().end()) continue;
            // The offset of 2 leaves room for the black edge, which therefore stays inside the
            // character's own cell.
            const int left = image.x + static_cast<int>(i) * kCharWidth + 2, top = image.y + 2;
            // The black edge first, then the glyph over it.
            for (int pass = 0; pass < 2; ++pass)
                for (int gy = 0; gy < 5; ++gy)
                    for (int gx = 0; gx < 3; ++gx) {
                        // Shifting 4 right by the column tests the bits from left to right.
                        if (!(glyph->second[static_cast<size_t>(gy)] & (4 >> gx))) continue;
                        // The first pass paints each font pixel as an 8 x 8 block, the second as 4
                        // x 4. The whole glyph must get its edge before any colour, or the edge of
                        // one block would cover its coloured neighbour.
                        const int grow = pass == 0 ? 2 : 0;
                        for (int dy = -grow; dy < kScale + grow; ++dy)
                            for (int dx = -grow; dx < kScale + grow; ++dx) {
                                const int px = left + gx * kScale + dx, py = top + gy * kScale + dy;
                                if (pass == 0)
                                    put(px, py, 0, 0, 0);
                                else
                                    put(px, py, image.red, image.green, image.blue);
                            }
                    }
        }
    }
    return pixels;
}

SprPackSpec HitEffectPackSpec() {
    SprPackSpec spec;
    SprSectionSpec section;
    section.name = "hit";
    // The single section spans all frames, so this count must equal the number of frames pushed
    // below.
    section.frameCount = kHitEffectImageCount;
    spec.sections.push_back(section);
    for (size_t i = 0; i < HitEffectImages().size(); ++i) {
        const HitEffectImage& image = HitEffectImages()[i];
        SprFrameSpec frame;
        frame.name = "h" + std::to_string(i);
        // The anchor is the middle of the image: "MISS", 64 x 24, gets (32, 12).
        frame.centerX = static_cast<int16_t>(image.width / 2);
        frame.centerY = static_cast<int16_t>(image.height / 2);
        frame.region.width = image.width;
        frame.region.height = image.height;
        frame.region.x = image.x;
        frame.region.y = image.y;
        spec.frames.push_back(frame);
    }
    spec.image = encodePng(HitEffectSheetPixels(), kHitEffectSheetWidth, kHitEffectSheetHeight, true);
    return spec;
}

std::string BuildHitEffectPack() {
    return BuildSprPack(HitEffectPackSpec());
}

} // namespace umbtest
