#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/bitmap_font.h"
#include "platform/text/text_layout.h"
#include "platform/text/utf8.h"

using namespace plat::text;

namespace {

// The lines of a layout as text, for comparing.
std::vector<std::string> linesOf(const TextLayout& layout) {
    std::vector<std::string> lines(layout.lineWidths.size());
    for (const Glyph& g : layout.glyphs) lines[static_cast<size_t>(g.line)] += encodeUtf8(g.ch);
    return lines;
}

// The layout worked line by line, one list of placed characters a line, trimmed and aligned at the
// end: the plain form the layout's single glyph list must match glyph for glyph.
TextLayout lineByLineLayout(const std::u32string& text, const FontSpec& font, const LayoutOptions& options) {
    struct Placed {
        char32_t ch;
        size_t index;
        float x, width;
    };
    auto space = [](char32_t c) { return c == U' ' || c == U'\t'; };
    const TextMetrics& metrics = TextMetrics::current();
    TextLayout out;
    out.lineHeight = options.lineHeight > 0 ? options.lineHeight : metrics.lineHeight(font);
    std::vector<std::vector<Placed>> lines;
    std::vector<float> widths;
    std::vector<bool> wrapped;
    if (!text.empty()) lines.emplace_back(), widths.push_back(0), wrapped.push_back(false);
    const float limit = options.maxWidth > 0 ? options.maxWidth : options.box.width;
    auto newLine = [&](bool byWrap) {
        wrapped.back() = byWrap;
        lines.emplace_back();
        widths.push_back(0);
        wrapped.push_back(false);
    };
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n') {
            newLine(false);
            ++i;
            continue;
        }
        size_t end = i + 1;
        if (!options.breakWithoutSpace && !isWide(c))
            while (end < text.size() && text[end] != U'\n' && !isWide(text[end]) && space(text[end]) == space(c)) ++end;
        float unit = 0;
        for (size_t k = i; k < end; ++k) unit += metrics.advance(text[k], font);
        const bool spaceRun = space(c);
        if (limit > 0 && widths.back() + unit > limit && !lines.back().empty()) {
            newLine(true);
            if (spaceRun) {
                i = end;
                continue;
            }
        }
        for (size_t k = i; k < end; ++k) {
            const float w = metrics.advance(text[k], font);
            if (limit > 0 && widths.back() + w > limit && !lines.back().empty()) {
                if (spaceRun) break;
                newLine(true);
            }
            lines.back().push_back({text[k], k, widths.back(), w});
            widths.back() += w;
        }
        i = end;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        if (wrapped[l])
            while (!lines[l].empty() && space(lines[l].back().ch)) {
                widths[l] -= lines[l].back().width;
                lines[l].pop_back();
            }
        float w = widths[l];
        for (auto it = lines[l].rbegin(); it != lines[l].rend() && space(it->ch); ++it) w -= it->width;
        widths[l] = std::max(0.0f, w);
    }
    // The label is the box where it has one, else as wide as the widest line and as tall as its lines;
    // in a box the lines stand at its top, its middle or its bottom.
    const float linesHeight = out.lineHeight * static_cast<float>(lines.size());
    const float widest = widths.empty() ? 0.0f : std::max(0.0f, *std::max_element(widths.begin(), widths.end()));
    out.size = plat::core::Size(options.box.width > 0 ? options.box.width : widest,
                                options.box.height > 0 ? options.box.height : linesHeight);
    float top = out.size.height;
    if (options.box.height > 0 && options.vAlign == VAlign::BOTTOM) top = linesHeight;
    if (options.box.height > 0 && options.vAlign == VAlign::CENTER)
        top = out.size.height - (out.size.height - linesHeight) / 2;
    for (size_t l = 0; l < lines.size(); ++l) {
        float offset = 0;
        if (options.hAlign == HAlign::CENTER) offset = (out.size.width - widths[l]) / 2;
        if (options.hAlign == HAlign::RIGHT) offset = out.size.width - widths[l];
        const float y = top - out.lineHeight * static_cast<float>(l + 1);
        for (const Placed& p : lines[l])
            out.glyphs.push_back(
                {p.ch, static_cast<uint32_t>(p.index), static_cast<int>(l), offset + p.x, y, p.width, out.lineHeight});
    }
    out.lineWidths = std::move(widths);
    return out;
}

} // namespace

TEST(TextLayout, WrapsAtSpacesAndBetweenWideCharacters) {
    // Font size 20: a narrow character is 10 wide, a wide one 20.
    struct Case {
        const char* text;
        float maxWidth;
        bool anywhere;
        std::vector<std::string> lines;
        float width;
    };
    const Case cases[] = {
        {"hello world", 0, false, {"hello world"}, 110},
        {"hello world", 60, false, {"hello", "world"}, 50},
        {"a bb ccc dddd", 50, false, {"a bb", "ccc", "dddd"}, 40},
        {"abcdefghij", 40, false, {"abcd", "efgh", "ij"}, 40}, // a word longer than a line is cut
        {"가나다라마", 50, false, {"가나", "다라", "마"}, 40}, // Hangul breaks anywhere
        {"漢字ab漢字", 60, false, {"漢字ab", "漢字"}, 60},
        {"ab 가나다라", 60, false, {"ab 가", "나다라"}, 60},
        {"a\n\nb", 0, false, {"a", "", "b"}, 10},
        {"abcdef", 40, true, {"abcd", "ef"}, 40},
        {"", 0, false, {}, 0},
    };
    FontSpec font{"f.ttf", 20, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LayoutOptions options;
        options.maxWidth = c.maxWidth;
        options.breakWithoutSpace = c.anywhere;
        TextLayout layout = layoutText(decodeUtf8(c.text), font, options);
        EXPECT_EQ(linesOf(layout), c.lines);
        EXPECT_FLOAT_EQ(layout.size.width, c.width);
        EXPECT_FLOAT_EQ(layout.size.height, 20.0f * static_cast<float>(c.lines.size()));
    }
}

TEST(TextLayout, AlignsLinesInTheBox) {
    struct Case {
        HAlign h;
        VAlign v;
        float firstX, firstY;
    };
    // "abc" is 30 wide and 20 tall in a 100 x 100 box.
    const Case cases[] = {
        {HAlign::LEFT, VAlign::TOP, 0, 80},
        {HAlign::CENTER, VAlign::CENTER, 35, 40},
        {HAlign::RIGHT, VAlign::BOTTOM, 70, 0},
        {HAlign::CENTER, VAlign::TOP, 35, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        LayoutOptions options;
        options.box = plat::core::Size(100, 100);
        options.hAlign = c.h;
        options.vAlign = c.v;
        TextLayout layout = layoutText(U"abc", FontSpec{"f", 20, false}, options);
        ASSERT_EQ(layout.glyphs.size(), 3u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.firstX);
        EXPECT_FLOAT_EQ(layout.glyphs[0].y, c.firstY);
        EXPECT_EQ(layout.size, plat::core::Size(100, 100));
    }
    // Two lines centred: each on its own width; trailing spaces are not counted.
    LayoutOptions options;
    options.maxWidth = 60;
    options.hAlign = HAlign::CENTER;
    options.lineHeight = 30;
    TextLayout layout = layoutText(U"ab cdef", FontSpec{"f", 20, false}, options);
    ASSERT_EQ(layout.lineWidths, (std::vector<float>{20, 40}));
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, 10); // "ab" in a 40-wide label
    EXPECT_FLOAT_EQ(layout.glyphs[0].y, 30);
    EXPECT_FLOAT_EQ(layout.size.height, 60);
}

TEST(TextLayout, PlacesEveryGlyphAsTheLineByLineLayoutDoes) {
    // Texts of words, space and tab runs, hard breaks and wide characters, drawn from a fixed seed,
    // laid out with and without wrapping, in boxes and with every alignment.
    const std::u32string alphabet = U"ab  \t\n가漢xyz ";
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    std::vector<std::u32string> texts = {U"", U" ", U"\n", U"a b", U"  lead", U"trail  ", U"a\tb\t\tc", U"가 나\n다  "};
    for (int n = 0; n < 300; ++n) {
        std::u32string text;
        for (uint32_t length = next(24); length > 0; --length)
            text += alphabet[next(static_cast<uint32_t>(alphabet.size()))];
        texts.push_back(text);
    }
    const float limits[] = {0, 10, 25, 40, 65};
    const plat::core::Size boxes[] = {plat::core::Size(), plat::core::Size(55, 0), plat::core::Size(80, 90)};
    const FontSpec font{"f.ttf", 20, false};
    TextLayout fresh, kept;
    int compared = 0;
    for (const std::u32string& text : texts)
        for (float limit : limits)
            for (const plat::core::Size& box : boxes) {
                LayoutOptions options;
                options.maxWidth = limit;
                options.box = box;
                options.breakWithoutSpace = (compared % 3) == 0;
                options.hAlign = static_cast<HAlign>(compared % 3);
                options.vAlign = static_cast<VAlign>((compared / 3) % 3);
                options.lineHeight = (compared % 4) == 0 ? 24.0f : 0.0f;
                ++compared;
                const TextLayout plain = lineByLineLayout(text, font, options);
                SCOPED_TRACE(encodeUtf8(text) + " limit " + std::to_string(limit) + " box " +
                             std::to_string(box.width));
                // A fresh layout, and one into the lists the previous case left (a label laid out again).
                layoutText(text, font, options, kept);
                for (const TextLayout* layout : {&fresh, &kept}) {
                    if (layout == &fresh) fresh = layoutText(text, font, options);
                    ASSERT_EQ(layout->glyphs.size(), plain.glyphs.size());
                    for (size_t g = 0; g < plain.glyphs.size(); ++g) {
                        const Glyph& a = layout->glyphs[g];
                        const Glyph& b = plain.glyphs[g];
                        EXPECT_EQ(a.ch, b.ch);
                        EXPECT_EQ(a.index, b.index);
                        EXPECT_EQ(a.line, b.line);
                        EXPECT_EQ(a.x, b.x);
                        EXPECT_EQ(a.y, b.y);
                        EXPECT_EQ(a.width, b.width);
                        EXPECT_EQ(a.height, b.height);
                    }
                    EXPECT_EQ(layout->lineWidths, plain.lineWidths);
                    EXPECT_EQ(layout->lineHeight, plain.lineHeight);
                    EXPECT_EQ(layout->size, plain.size);
                }
            }
}

// Layouts copied and moved keep their glyphs and line widths, whether those are kept in place (a short
// text) or on the heap (a longer one), and a moved-from layout is left empty and usable.
TEST(TextLayout, CopiesAndMovesKeepGlyphsInPlaceAndOnTheHeap) {
    const FontSpec font{"f.ttf", 20, false};
    LayoutOptions wrapped;
    wrapped.maxWidth = 30; // three narrow characters a line
    struct Case {
        std::u32string text;
        LayoutOptions options;
    };
    const Case cases[] = {
        {U"Orc", {}},   // fewer glyphs than are kept in place
        {U"Imps", {}},  // exactly as many
        {U"Slime", {}}, // one past them
        {std::u32string(40, U'x'), {}},
        {U"abcdefghi", wrapped}, // three lines: one past the widths kept in place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(encodeUtf8(c.text));
        const TextLayout made = layoutText(c.text, font, c.options);
        ASSERT_EQ(made.glyphs.size(), c.text.size());
        auto same = [&](const TextLayout& other) {
            ASSERT_EQ(other.glyphs.size(), made.glyphs.size());
            for (size_t g = 0; g < made.glyphs.size(); ++g) {
                EXPECT_EQ(other.glyphs[g].ch, made.glyphs[g].ch);
                EXPECT_EQ(other.glyphs[g].x, made.glyphs[g].x);
                EXPECT_EQ(other.glyphs[g].y, made.glyphs[g].y);
            }
            EXPECT_EQ(other.lineWidths, made.lineWidths);
            EXPECT_EQ(other.size, made.size);
        };
        TextLayout copy = made;
        same(copy);
        TextLayout moved = std::move(copy);
        same(moved);
        // NOLINTNEXTLINE(bugprone-use-after-move): what the move leaves of the layout is what is checked
        EXPECT_TRUE(copy.glyphs.empty());
        EXPECT_TRUE(copy.lineWidths.empty());
        // The emptied layout takes a new text, and a layout assigned over another drops what it held.
        layoutText(U"ab", font, LayoutOptions(), copy);
        EXPECT_EQ(copy.glyphs.size(), 2u);
        TextLayout over = layoutText(std::u32string(50, U'y'), font, LayoutOptions());
        over = moved;
        same(over);
        over = std::move(moved);
        same(over);
        const TextLayout& self = over;
        over = self;
        same(over);
    }
}

TEST(TextUtf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string chars;
    };
    const Case cases[] = {
        {"a\xea\xb0\x80z", U"a\uAC00z"},
        {"\xea\xb0", U"\uFFFD\uFFFD"}, // cut short
        {"\x80x", U"\uFFFDx"},         // stray continuation byte
        {"\xff", U"\uFFFD"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(decodeUtf8(c.bytes), c.chars);
        // Into a caller's buffer of one character a byte: the same characters and their count.
        std::u32string buffer(c.bytes.size(), U'#');
        const size_t count = decodeUtf8(std::string_view(c.bytes), buffer.data());
        EXPECT_EQ(buffer.substr(0, count), c.chars);
    }
    EXPECT_EQ(encodeUtf8(U"a\uAC00\U0001F600"), "a\xea\xb0\x80\xf0\x9f\x98\x80");
}

TEST(BitmapFontHeader, ReadsTextAndBinaryFormsAndRefusesJunk) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        float size, lineHeight;
    };
    const std::string binary = std::string("BMF\3", 4) + std::string("\1\2\0\0\0\xe0\xff", 7) + // size -32
                               std::string("\2\2\0\0\0\x26\0", 7);                              // line 38
    const Case cases[] = {
        {"text", "info face=\"x\" size=24 bold=0\ncommon lineHeight=30 base=20\n", true, 24, 30},
        {"negative size", "info face=\"x\" size=-32\n", true, 32, 0},
        {"binary", binary, true, 32, 38},
        {"binary block longer than the file", std::string("BMF\3\1\xff\0\0\0\x10", 10), false, 0, 0},
        {"no size", "common lineHeight=30\n", false, 0, 0},
        {"not a font", "\x89PNG....", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapFontHeader header;
        EXPECT_EQ(parseBitmapFontHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), header),
                  c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(header.size, c.size);
            EXPECT_FLOAT_EQ(header.lineHeight, c.lineHeight);
        }
    }
}
