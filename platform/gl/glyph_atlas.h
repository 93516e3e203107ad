#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Glyphs rendered with FreeType into atlas pages that the GL replay draws text from. Each page is a
// 1024 x 1024 luminance-alpha texture whose two channels are the coverage: sampled, it is white
// premultiplied by coverage, so text draws with the same program and blending as sprites and takes its
// colour from the vertices, in half the bytes of an RGBA page. Main thread only.
namespace plat::gl {

// Where a face's lines sit at a pixel size (pixels, y up from the baseline).
struct LineMetrics {
    float ascender = 0;
    float descender = 0; // negative below the baseline
};

struct AtlasGlyph {
    int page = -1;        // -1: nothing to draw (a space, or a glyph that did not render)
    float u0 = 0, v0 = 0; // texture coordinates of the bitmap's top-left corner
    float u1 = 0, v1 = 0; // and of its bottom-right corner
    int width = 0, height = 0;
    int left = 0, top = 0; // bitmap offset from the pen on the baseline (top is up)
    float advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font every text falls back to; false (and a log line) when FreeType cannot open it.
    bool setDefaultFont(const std::string& path);
    bool hasDefaultFont() const;
    // The face for a font file of the game, read through the file utilities (so the resource packs
    // serve it); the default face when the file is missing or not a font. Tried once per name.
    int faceFor(const std::string& fontFile);

    // The glyph of the character at a pixel size (1..256), with an outline of outlinePixels around it
    // when above 0; rendered into a page on first use.
    const AtlasGlyph& glyph(int face, char32_t ch, int pixelSize, int outlinePixels = 0);
    LineMetrics lineMetrics(int face, int pixelSize);
    // The pen advance of the character at a pixel size, without rendering it (0 when the face has no
    // such character or no face is open).
    float advance(int face, char32_t ch, int pixelSize);
    // The distance between two baselines at a pixel size.
    float lineHeight(int face, int pixelSize);

    // Pages and what changed on them since they were last taken (the replay uploads those rows).
    struct Page {
        std::vector<uint8_t> pixels; // kPageSize x kPageSize luminance-alpha, rows top first
        int dirtyTop = kPageSize, dirtyBottom = 0;
        unsigned glName = 0; // the replay's GL texture for the page, 0 before its first upload
    };
    size_t pageCount() const { return m_pages.size(); }
    Page& page(int index) { return m_pages[static_cast<size_t>(index)]; }
    size_t glyphCount() const { return m_glyphs.size(); }

private:
    struct Face;
    bool place(int width, int height, int& x, int& y, int& pageIndex);

    struct Library;
    std::unique_ptr<Library> m_library;
    std::vector<std::unique_ptr<Face>> m_faces; // [0] the default face once set
    std::map<std::string, int> m_faceByFile;
    std::map<std::tuple<int, char32_t, int, int>, AtlasGlyph> m_glyphs;
    std::map<std::tuple<int, char32_t, int>, float> m_advances;
    std::vector<Page> m_pages;
    // Shelf packing: glyphs go left to right on the current shelf, a new shelf starts below.
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

} // namespace plat::gl
