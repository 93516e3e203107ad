/*
 * Opens fonts with FreeType, measures their text and renders characters on first request into
 * shared coverage pages. A face index, 0 for the default font, selects an open face, which is set
 * to the wanted pixel size before its metrics or glyphs are read. Advances and rendered glyphs are
 * kept in maps, so a repeated request does no font work. A new bitmap gets room from a shelf
 * packer, is copied into the last page and widens that page's range of changed rows. When
 * something fails, callers get fallback metrics or a glyph with nothing to draw.
 */
#include "platform/gl/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace plat::gl {
namespace {

const char* const kTag = "plat.gl";
constexpr int kPadding = 1; // empty texels around each glyph, so linear filtering takes nothing of a neighbour
// Sizes are clamped to 1..256 before they enter a cache key, so requests for 0 and 1 share one
// entry.
constexpr int kMaxPixelSize = 256;
constexpr int kMaxOutline = 16;

} // namespace

struct GlyphAtlas::Library {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    // The stroker was made from the library, so it has to go first.
    ~Library() {
        if (stroker) FT_Stroker_Done(stroker);
        if (library) FT_Done_FreeType(library);
    }
};

struct GlyphAtlas::Face {
    FT_Face face = nullptr;
    // Must stay alive and unmoved while the face is open. The destructor's body closes the face
    // before this member is destroyed.
    std::vector<uint8_t> data; // the font file's bytes for a face made from memory (FreeType reads them)
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // The size is state of the FreeType face, shared by all callers, so each one sets it before
    // reading metrics or loading a glyph. A failed change leaves the remembered size as it was.
    bool setSize(int size) {
        if (size == pixelSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        pixelSize = size;
        return true;
    }
};

GlyphAtlas::GlyphAtlas() : m_library(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&m_library->library) != 0) {
        m_library->library = nullptr;
        core::Log::write(core::kError, kTag, "FreeType did not start");
    } else if (FT_Stroker_New(m_library->library, &m_library->stroker) != 0) {
        // Without a stroker, glyph() renders the plain shape even when an outline is asked for.
        m_library->stroker = nullptr;
    }
    // Slot 0 exists from here on, though it may hold null, so falling back to index 0 never reads
    // past the vector.
    m_faces.emplace_back(); // the default face's slot
}

GlyphAtlas::~GlyphAtlas() {
    m_faces.clear(); // before the library
}

bool GlyphAtlas::setDefaultFont(const std::string& path) {
    if (!m_library->library) return false;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(m_library->library, path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        core::Log::write(core::kError, kTag, "FreeType cannot open the font " + path);
        return false;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    m_faces[0] = std::move(face);
    // Both caches are keyed by face index, and index 0 now means another font. Clearing also drops
    // the empty results stored while no default was open, and ends references returned by glyph().
    m_glyphs.clear();
    m_advances.clear();
    return true;
}

bool GlyphAtlas::hasDefaultFont() const {
    return m_faces[0] != nullptr;
}

int GlyphAtlas::faceFor(const std::string& fontFile) {
    if (fontFile.empty()) return 0;
    auto found = m_faceByFile.find(fontFile);
    if (found != m_faceByFile.end()) return found->second;
    int index = 0;
    files::FileUtils* files = files::FileUtils::getInstance();
    if (m_library->library && files->isFileExist(fontFile)) {
        auto face = std::make_unique<Face>();
        face->data = files->getDataFromFile(fontFile);
        if (!face->data.empty() && FT_New_Memory_Face(m_library->library, face->data.data(),
                                                      static_cast<FT_Long>(face->data.size()), 0, &face->face) == 0) {
            FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
            m_faces.push_back(std::move(face));
            index = static_cast<int>(m_faces.size() - 1);
        } else {
            face->face = nullptr;
            core::Log::write(core::kWarn, kTag, "not a font FreeType reads, the default is used: " + fontFile);
        }
    }
    // Failures are stored as 0 too, so such a name uses whichever font currently fills slot 0.
    m_faceByFile[fontFile] = index;
    return index;
}

LineMetrics GlyphAtlas::lineMetrics(int face, int pixelSize) {
    LineMetrics metrics;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (face < 0 || static_cast<size_t>(face) >= m_faces.size() || !m_faces[static_cast<size_t>(face)]) face = 0;
    Face* f = m_faces[static_cast<size_t>(face)].get();
    if (!f || !f->setSize(pixelSize)) {
        // With no usable face the line is split 80/20 around the baseline: size 20 gives 16 and
        // -4.
        metrics.ascender = static_cast<float>(pixelSize) * 0.8f;
        metrics.descender = -static_cast<float>(pixelSize) * 0.2f;
        return metrics;
    }
    // FreeType gives these in 1/64 pixel: 1216 becomes 19.
    metrics.ascender = static_cast<float>(f->face->size->metrics.ascender) / 64.0f;
    metrics.descender = static_cast<float>(f->face->size->metrics.descender) / 64.0f;
    return metrics;
}

float GlyphAtlas::advance(int face, char32_t ch, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (face < 0 || static_cast<size_t>(face) >= m_faces.size() || !m_faces[static_cast<size_t>(face)]) face = 0;
    const auto key = std::make_tuple(face, ch, pixelSize);
    auto found = m_advances.find(key);
    if (found != m_advances.end()) return found->second;
    float advance = 0;
    Face* f = m_faces[static_cast<size_t>(face)].get();
    // Index 0 means that the face lacks the character; the advance then stays 0 and is cached like
    // any other.
    if (f && f->setSize(pixelSize) && FT_Get_Char_Index(f->face, ch) != 0 &&
        FT_Load_Char(f->face, ch, FT_LOAD_DEFAULT) == 0)
        advance = static_cast<float>(f->face->glyph->advance.x) / 64.0f;
    m_advances[key] = advance;
    return advance;
}

float GlyphAtlas::lineHeight(int face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (face < 0 || static_cast<size_t>(face) >= m_faces.size() || !m_faces[static_cast<size_t>(face)]) face = 0;
    Face* f = m_faces[static_cast<size_t>(face)].get();
    if (!f || !f->setSize(pixelSize)) return static_cast<float>(pixelSize);
    return static_cast<float>(f->face->size->metrics.height) / 64.0f;
}

// Reserves a padded cell and returns the bitmap's corner inside it. A 20 x 30 bitmap takes 22 x
// 32; anything over 1022 on a side is refused.
bool GlyphAtlas::place(int width, int height, int& x, int& y, int& pageIndex) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    if (m_pages.empty()) {
        m_pages.emplace_back();
        m_pages.back().pixels.assign(static_cast<size_t>(kPageSize) * kPageSize * 2, 0);
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    // With cells 22 wide, 46 fill 1012 texels and the 47th would reach 1034, so it starts a new
    // shelf. This comes before the height check, which needs the final shelf position.
    if (m_shelfX + w > kPageSize) { // the next shelf
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    // Earlier pages are not searched for gaps. Adding a page may move the others in memory, so a
    // Page reference must not be held across this call.
    if (m_shelfY + h > kPageSize) { // the next page
        m_pages.emplace_back();
        m_pages.back().pixels.assign(static_cast<size_t>(kPageSize) * kPageSize * 2, 0);
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    x = m_shelfX + kPadding;
    y = m_shelfY + kPadding;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    pageIndex = static_cast<int>(m_pages.size() - 1);
    return true;
}

const AtlasGlyph& GlyphAtlas::glyph(int face, char32_t ch, int pixelSize, int outlinePixels) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outlinePixels = std::clamp(outlinePixels, 0, kMaxOutline);
    if (face < 0 || static_cast<size_t>(face) >= m_faces.size() || !m_faces[static_cast<size_t>(face)]) face = 0;
    const auto key = std::make_tuple(face, ch, pixelSize, outlinePixels);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return found->second;
    // Inserted before rendering, so a failure is remembered as page -1 and not retried. Map
    // entries do not move, so the reference survives later insertions.
    AtlasGlyph& out = m_glyphs[key];

    Face* f = m_faces[static_cast<size_t>(face)].get();
    if (!f || !f->setSize(pixelSize)) return out;
    if (FT_Load_Char(f->face, ch, FT_LOAD_DEFAULT) != 0) return out;
    out.advance = static_cast<float>(f->face->glyph->advance.x) / 64.0f;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(f->face->glyph, &glyph) != 0) return out;
    if (outlinePixels > 0 && m_library->stroker) {
        // The radius is in 1/64 pixel, so an outline of 2 passes 128. The outer border replaces
        // the glyph, giving one filled, grown shape; the advance read above stays that of the
        // plain character.
        FT_Stroker_Set(m_library->stroker, outlinePixels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&glyph, m_library->stroker, 0, 1);
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        // On failure the glyph is still the unconverted one and has to be released here.
        FT_Done_Glyph(glyph);
        return out;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    int x = 0, y = 0, pageIndex = -1;
    // A space has an empty bitmap: it takes no room and keeps page -1, but its advance is already
    // set.
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && place(width, height, x, y, pageIndex)) {
        Page& page = m_pages[static_cast<size_t>(pageIndex)];
        for (int row = 0; row < height; ++row) {
            const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            // A negative pitch means rows are stored bottom first. With 3 rows and pitch -8, the
            // top row starts at byte 16.
            if (bitmap.pitch < 0) src = bitmap.buffer + static_cast<ptrdiff_t>(height - 1 - row) * -bitmap.pitch;
            uint8_t* dst = page.pixels.data() + (static_cast<size_t>(y + row) * kPageSize + static_cast<size_t>(x)) * 2;
            for (int col = 0; col < width; ++col) dst[col * 2 + 0] = dst[col * 2 + 1] = src[col];
        }
        // The changed rows run from dirtyTop up to, but not including, dirtyBottom.
        page.dirtyTop = std::min(page.dirtyTop, y);
        page.dirtyBottom = std::max(page.dirtyBottom, y + height);
        const float size = static_cast<float>(kPageSize);
        out.page = pageIndex;
        out.u0 = static_cast<float>(x) / size;
        out.v0 = static_cast<float>(y) / size;
        out.u1 = static_cast<float>(x + width) / size;
        out.v1 = static_cast<float>(y + height) / size;
        out.width = width;
        out.height = height;
        out.left = bitmapGlyph->left;
        out.top = bitmapGlyph->top;
    }
    FT_Done_Glyph(glyph);
    return out;
}

} // namespace plat::gl
