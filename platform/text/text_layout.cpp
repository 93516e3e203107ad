#include "platform/text/text_layout.h"

#include <algorithm>
#include <utility>

namespace plat::text {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The advances of a unit are measured once into this many slots; a longer unit is measured again
// as it is placed.
constexpr size_t kUnitSlots = 32;

// Where the text's first line starts from the top of the label's height: a box taller than the text
// places it by the vertical alignment.
float TopOfText(const LayoutOptions& options, float height, float textHeight) {
    if (options.box.height <= 0) return height;
    if (options.vAlign == VAlign::CENTER) return height - (height - textHeight) / 2;
    if (options.vAlign == VAlign::BOTTOM) return textHeight;
    return height;
}

// How far a line of the given width moves right in the label's width, by the horizontal alignment.
float LineOffset(const LayoutOptions& options, float width, float lineWidth) {
    if (options.hAlign == HAlign::CENTER) return (width - lineWidth) / 2;
    if (options.hAlign == HAlign::RIGHT) return width - lineWidth;
    return 0;
}

// One line, neither wrapped nor broken (a name, a caption, a number): every character is placed in turn,
// on its line's final height, and the line trimmed and aligned as the full layout does. A line as wide
// as its trimmed text moves nothing when aligned, so the glyphs are written once. Kept out of line so
// that a label's path runs through this alone.
[[gnu::noinline]] void layOutOneLine(std::u32string_view text, const FontSpec& font, const LayoutOptions& options,
                                     TextLayout& out, const TextMetrics& metrics) {
    const size_t n = text.size();
    const float lineHeight = out.lineHeight;
    out.size.height = options.box.height > 0 ? options.box.height : lineHeight;
    const float y = TopOfText(options, out.size.height, lineHeight) - lineHeight;
    Glyph* placed = out.glyphs.extend(n);
    float width = 0;
    for (size_t k = 0; k < n; ++k) {
        const float w = metrics.advance(text[k], font);
        Glyph& g = placed[k];
        g.ch = text[k];
        g.index = static_cast<uint32_t>(k);
        g.line = 0;
        g.x = width;
        g.y = y;
        g.width = w;
        g.height = lineHeight;
        width += w;
    }
    // Trailing spaces do not count for alignment.
    float trimmed = width;
    for (size_t k = n; k-- > 0 && isSpace(placed[k].ch);) trimmed -= placed[k].width;
    trimmed = std::max(0.0f, trimmed);
    out.lineWidths.push_back(trimmed);
    out.size.width = options.box.width > 0 ? options.box.width : trimmed;
    const float offset = LineOffset(options, out.size.width, trimmed);
    // No glyph's x is -0, so adding a zero offset changes none.
    if (!(offset == 0))
        for (size_t k = 0; k < n; ++k) placed[k].x = offset + placed[k].x;
}

} // namespace

// The glyphs are placed straight into the result in text order, each knowing its line, with x
// positions within the line; the spaces where a line wraps are taken off as it wraps, and a last pass
// aligns the lines.
TextLayout layoutText(std::u32string_view text, const FontSpec& font, const LayoutOptions& options,
                      const TextMetrics& metrics) {
    TextLayout out;
    layoutText(text, font, options, out, metrics);
    return out;
}

void layoutText(std::u32string_view text, const FontSpec& font, const LayoutOptions& options, TextLayout& out,
                const TextMetrics& metrics) {
    out.glyphs.clear();
    out.lineWidths.clear();
    out.lineHeight = options.lineHeight > 0 ? options.lineHeight : metrics.lineHeight(font);
    const float limit = options.maxWidth > 0 ? options.maxWidth : options.box.width;
    if (limit <= 0 && !text.empty() && text.find(U'\n') == text.npos) {
        layOutOneLine(text, font, options, out, metrics);
        return;
    }
    GlyphList& glyphs = out.glyphs;
    LineWidths& widths = out.lineWidths;
    int line = 0;
    if (!text.empty()) {
        glyphs.reserve(text.size());
        widths.push_back(0);
    }

    auto lineEmpty = [&] { return glyphs.empty() || glyphs.back().line != line; };
    auto newLine = [&](bool byWrap) {
        if (byWrap)
            while (!lineEmpty() && isSpace(glyphs.back().ch)) {
                widths.back() -= glyphs.back().width;
                glyphs.pop_back();
            }
        ++line;
        widths.push_back(0);
    };
    auto place = [&](char32_t c, size_t index, float w) {
        Glyph g;
        g.ch = c;
        g.index = static_cast<uint32_t>(index);
        g.line = line;
        g.x = widths.back();
        g.width = w;
        glyphs.push_back(g);
        widths.back() += w;
    };

    float advances[kUnitSlots];
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = text[i];
        if (c == U'\n') {
            newLine(false);
            ++i;
            continue;
        }
        // The next unit that may not be split: a word, a run of spaces, or one wide character.
        size_t end = i + 1;
        if (!options.breakWithoutSpace && !isWide(c)) {
            bool spaces = isSpace(c);
            while (end < text.size() && text[end] != U'\n' && !isWide(text[end]) && isSpace(text[end]) == spaces) ++end;
        }
        const bool measured = end - i <= kUnitSlots;
        float unitWidth = 0;
        for (size_t k = i; k < end; ++k) {
            const float w = metrics.advance(text[k], font);
            if (measured) advances[k - i] = w;
            unitWidth += w;
        }
        const bool spaceRun = isSpace(c);
        if (limit > 0 && widths.back() + unitWidth > limit && !lineEmpty()) {
            // Wrap here; the spaces at the wrap are dropped.
            newLine(true);
            if (spaceRun) {
                i = end;
                continue;
            }
        }
        for (size_t k = i; k < end; ++k) {
            float w = measured ? advances[k - i] : metrics.advance(text[k], font);
            // A unit wider than a whole line is cut between characters.
            if (limit > 0 && widths.back() + w > limit && !lineEmpty()) {
                if (spaceRun) break;
                newLine(true);
            }
            place(text[k], k, w);
        }
        i = end;
    }

    // Trailing spaces do not count for alignment: each line's run is walked back from its end.
    GlyphList::const_reverse_iterator back = std::as_const(glyphs).rbegin();
    for (size_t l = widths.size(); l-- > 0;) {
        float w = widths[l];
        while (back != glyphs.rend() && static_cast<size_t>(back->line) > l) ++back;
        for (; back != glyphs.rend() && static_cast<size_t>(back->line) == l && isSpace(back->ch); ++back)
            w -= back->width;
        widths[l] = std::max(0.0f, w);
    }
    float widest = 0;
    for (float w : widths) widest = std::max(widest, w);
    const float textHeight = out.lineHeight * static_cast<float>(widths.size());
    out.size.width = options.box.width > 0 ? options.box.width : widest;
    out.size.height = options.box.height > 0 ? options.box.height : textHeight;

    const float top = TopOfText(options, out.size.height, textHeight);
    int aligned = -1;
    float offset = 0, y = 0;
    for (Glyph& g : glyphs) {
        if (g.line != aligned) {
            aligned = g.line;
            const size_t l = static_cast<size_t>(aligned);
            offset = LineOffset(options, out.size.width, widths[l]);
            y = top - out.lineHeight * static_cast<float>(l + 1);
        }
        g.x = offset + g.x;
        g.y = y;
        g.height = out.lineHeight;
    }
}

} // namespace plat::text
