#include <gtest/gtest.h>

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
        EXPECT_EQ(
            parseBitmapFontHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), header),
            c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(header.size, c.size);
            EXPECT_FLOAT_EQ(header.lineHeight, c.lineHeight);
        }
    }
}
