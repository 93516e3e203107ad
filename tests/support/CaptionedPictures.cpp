/*
 * Paints button pictures into an RGBA buffer in memory and returns them as PNG data. Tiles fills
 * the rounded shape of each cell, then DrawText lays the symbol and caption over it, both through
 * Canvas::Blend. All text goes through one shared font face whose pixel size changes from call to
 * call, without a lock, so pictures must be made on one thread at a time.
 */
#include "support/CaptionedPictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/gl/gl_renderer.h"
#include "platform/text/utf8.h"
#include "support/ImageFixtures.h"

namespace umbtest {
namespace {

// One face of the renderer's fallback font for the whole process; null when it cannot be opened.
FT_Face Face() {
    static FT_Library library = nullptr;
    static FT_Face face = nullptr;
    // Remembers the attempt and not just its success, so a missing font is looked for and logged
    // once. The library and face are kept until the process ends.
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, plat::gl::GlRenderer::defaultFontPath(), 0, &face) != 0) {
            std::fprintf(stderr, "captioned pictures: no font at %s, the pictures carry no words\n",
                         plat::gl::GlRenderer::defaultFontPath());
            face = nullptr;
        }
    }
    return face;
}

struct Canvas {
    int width, height;
    std::vector<uint8_t> pixels;

    // Mixes the colour over the pixel: 255 over 0 at alpha 128 gives 128. The pixel's own alpha
    // only grows, so the soft rims of glyphs leave an opaque tile opaque. Clipping is to the whole
    // canvas, not to a cell.
    void Blend(int x, int y, PictureColour c, uint8_t alpha) {
        if (x < 0 || y < 0 || x >= width || y >= height || alpha == 0) return;
        uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        const unsigned a = alpha, keep = 255 - a;
        p[0] = static_cast<uint8_t>((c.r * a + p[0] * keep) / 255);
        p[1] = static_cast<uint8_t>((c.g * a + p[1] * keep) / 255);
        p[2] = static_cast<uint8_t>((c.b * a + p[2] * keep) / 255);
        p[3] = static_cast<uint8_t>(std::max<unsigned>(p[3], a));
    }
};

// The text's advance at a pixel size, in pixels.
int TextWidth(FT_Face face, const std::u32string& text, int size) {
    // The size stays set on the face after the return, and DrawText relies on that when it
    // renders.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // Advances come in 64ths of a pixel, so 640 counts as 10. A character that fails to load adds
    // no width, just as DrawText skips it.
    long width = 0;
    for (char32_t c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
    return static_cast<int>(width);
}

// Draws the text centred on `centreX` of the cell [left, left + cellWidth) with its baseline at
// `baseline`, at the largest size up to `size` that fits the cell's width less a margin.
void DrawText(Canvas& canvas, const std::string& utf8, int left, int cellWidth, int baseline, int size,
              PictureColour colour) {
    FT_Face face = Face();
    if (!face || utf8.empty()) return;
    // The text shrinks a pixel at a time until it leaves 8 pixels of the cell free, or reaches
    // size 8, where it may still be too wide.
    const std::u32string text = plat::text::decodeUtf8(utf8);
    while (size > 8 && TextWidth(face, text, size) > cellWidth - 8) --size;
    // This measuring also puts the face at the final size, which the loop does not do when it
    // stops at 8: it then ends before measuring.
    int x = left + (cellWidth - TextWidth(face, text, size)) / 2;
    for (char32_t c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        // bitmap_left counts from the pen to the right and bitmap_top from the baseline upwards,
        // hence the minus sign for the row.
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col)
                canvas.Blend(x + glyph->bitmap_left + static_cast<int>(col),
                             baseline - glyph->bitmap_top + static_cast<int>(row), colour,
                             bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col]);
        x += static_cast<int>(glyph->advance.x >> 6);
    }
}

PictureColour Scaled(PictureColour c, float f) {
    return {static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f)};
}

std::string Tiles(int cells, int width, int height, PictureColour fill, PictureColour edge, const std::string& symbol,
                  const std::string& caption) {
    Canvas canvas{width * cells, height,
                  std::vector<uint8_t>(static_cast<size_t>(width * cells) * static_cast<size_t>(height) * 4, 0)};
    const PictureColour grey{96, 96, 102}, greyEdge{150, 150, 156};
    // An 80 x 80 cell gets corners of radius 10.
    const int corner = std::min(width, height) / 8;
    for (int cell = 0; cell < cells; ++cell) {
        // The look follows the cell's index, so a picture of one cell has the normal look alone.
        const PictureColour f = cell == 0 ? fill : cell == 1 ? Scaled(fill, 0.6f) : grey;
        const PictureColour e = cell == 2 ? greyEdge : edge;
        const int left = cell * width;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The corners cut round: a pixel outside the quarter circle of a corner stays clear.
                const int dx = std::max({corner - x, x - (width - 1 - corner), 0});
                // With width 80 and radius 10, dx is 10 at x = 0, falls to 0 for x from 10 to 69,
                // and is 10 again at x = 79.
                const int dy = std::max({corner - y, y - (height - 1 - corner), 0});
                if (dx * dx + dy * dy > corner * corner) continue;
                // The edge is 3 pixels wide, and in the corners it is the ring beyond radius - 3.
                // At radius 10, dx = dy = 5 gives 50, more than 49, so edge; dx = dy = 4 gives 32,
                // so fill.
                const bool border = x < 3 || y < 3 || x >= width - 3 || y >= height - 3 ||
                                    (dx > 0 && dy > 0 && dx * dx + dy * dy > (corner - 3) * (corner - 3));
                canvas.Blend(left + x, y, border ? e : f, 255);
            }
        const bool captioned = !caption.empty();
        // For a captioned cell 80 high: caption size 16, room for the symbol 56, symbol size 33
        // and its baseline at 42.
        const int captionSize = std::max(10, std::min(height / 5, 20));
        const int symbolRoom = captioned ? height - captionSize - 8 : height;
        const int symbolSize = std::max(10, symbolRoom * 3 / 5);
        const PictureColour ink = cell == 2 ? PictureColour{200, 200, 200} : PictureColour{255, 255, 255};
        DrawText(canvas, symbol, left, width, (symbolRoom + symbolSize * 3 / 4) / 2 + 2, symbolSize,
                 cell == 2 ? ink : edge);
        if (captioned) DrawText(canvas, caption, left, width, height - 8, captionSize, ink);
    }
    return encodePng(canvas.pixels, canvas.width, canvas.height, true);
}

} // namespace

std::string CaptionedTiles3(int width, int height, PictureColour fill, PictureColour edge, const std::string& symbol,
                            const std::string& caption) {
    return Tiles(3, width, height, fill, edge, symbol, caption);
}

std::string CaptionedTile(int width, int height, PictureColour fill, PictureColour edge, const std::string& symbol,
                          const std::string& caption) {
    return Tiles(1, width, height, fill, edge, symbol, caption);
}

} // namespace umbtest
