#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/Format.h"

namespace {

// The formatter over a caller's buffer, checking the returned length against the text.
std::string Fmt(const char* format, ...) {
    char out[kFormatTextSize];
    std::memset(out, 'Z', sizeof out);
    va_list args;
    va_start(args, format);
    const int n = vostrformat(out, format, args);
    va_end(args);
    EXPECT_EQ(static_cast<size_t>(n), std::strlen(out));
    return out;
}

std::string D2a(double value, int conversion, int precision) {
    char out[kD2aBufferSize];
    return d2a(out, value, conversion, 0, precision);
}

} // namespace

TEST(Ostrformat, PositionListsMoveConvertedTexts) {
    struct Case {
        std::string got;
        const char* expected;
    };
    const Case cases[] = {
        {Fmt("Lv %d", 7), "Lv 7"},
        {Fmt("{2,1}%s: %d", "Potion", 3), "3: Potion"},
        {Fmt("{2,1}%s/%s", "a", "b"), "b/a"},
        {Fmt("{1}%s %s", "a", "b"), "a b"}, // past the list a marker takes its own index
        {Fmt("{}%s", "a"), ""},             // an empty piece is position -1
        {Fmt("{3}%s", "a"), ""},            // no third converted text
        {Fmt("{1,1}%s-%s", "a", "b"), "a-a"},
        {Fmt("{1,2 %s", "x"), "{1,2 x"}, // no '}': the list is ordinary text
        {Fmt("{2,1}%s and %%, %s", "a", "b"), "b and %, a"},
        {Fmt("@+ %s", "a"), "a "}, // the marker bytes in a format count as a marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Ostrformat, Conversions) {
    struct Case {
        std::string got;
        const char* expected;
    };
    const Case cases[] = {
        {Fmt("[%s]", ""), "[]"},
        {Fmt("[%s]", static_cast<const char*>(nullptr)), "[(null)]"},
        {Fmt("%lld %d", 1LL << 40, 5), "1099511627776 5"},
        {Fmt("%llx", -255LL), "-ff"},
        {Fmt("%ld|%lu", 3, 4), "3|4"},
        {Fmt("%u", 0x80000000u), "-2147483648"},
        {Fmt("%.3s", "abcdef"), "abc"},
        {Fmt("%.2d", 12345), "12"},
        {Fmt("%-5d|", 42), "42   |"},
        {Fmt("%5d|", 42), "   42|"},
        {Fmt("%05d|", -42), "-0042|"},
        {Fmt("%~6s|", "ab"), "  ab  |"},
        {Fmt("%~5s|", "ab"), "  ab |"},
        {Fmt("%*d|%-*d|", 4, 1, 3, 2), "   1|2  |"},
        {Fmt("%.*s", 2, "abcdef"), "ab"},
        {Fmt("%x", -1), "-1"},
        {Fmt("%X", 255), "FF"},
        {Fmt("%o", 8), "10"},
        {Fmt("%b", 5), "101"},
        {Fmt("%p", 26), "0x0000001a"},
        {Fmt("%P", 26), "0000001a"},
        {Fmt("%4r", 26), "0x001a"},
        {Fmt("%R", 26), "1a"},
        {Fmt("%c%c", 'A', 'B'), "AB"},
        {Fmt("[%c]", 0), "[]"},
        {Fmt("%.05f", 1.5), "1.50000"}, // '0' after the point is the zero flag
        {Fmt("%.2f", 0.125), "0.13"},
        {Fmt("%f", 1.5), "1.500000"},
        {Fmt("%g", 1234567.0), "1.23457e+06"},
        {Fmt("%%"), "%"},
        {Fmt("100%"), "100"},
        {Fmt("50% off"), "50 off"}, // a '%' of no conversion writes nothing
        {Fmt("%hd", 5), "hd"},
        {Fmt("%s", "%"), "%"},
        {Fmt("{2,1}%s%s", "%", "x"), "%"}, // "%" takes no marker: "x" is converted text 0, shown nowhere
        {Fmt("%n", nullptr), "n"},         // "%n" is no conversion here: nothing is written through it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Ostrformat, KeepsUtf8CharactersWhole) {
    EXPECT_EQ(Fmt("{2,1}가%s나%d다", "라", 1), "가1나라다");
    // A lead byte takes the bytes behind it as its character, a '%' among them: the conversion check
    // walks the text the same way.
    EXPECT_EQ(Fmt("{1}\xC3%d %s", "name"), "\xC3%d name");
    EXPECT_EQ(Fmt("{1}ab\xE2%"), "ab\xE2%");
}

TEST(Ostrformat, TextsStopAtTheBufferAtACharacterBoundary) {
    // A 3-byte character pattern that cannot end exactly on the limit.
    std::string hangul;
    for (int i = 0; i < 1000; ++i) hangul += "가";
    const std::string text = Fmt("a%s", hangul.c_str());
    EXPECT_LE(text.size(), kFormatTextSize - 1);
    EXPECT_EQ(text.size(), 1 + 682 * 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "가");

    // Sized form: the whole text is cut, placeholders included.
    char small[8];
    EXPECT_EQ(ostrnformat(small, sizeof small, "{2,1}%s%s", "abc", "defgh"), 7);
    EXPECT_STREQ(small, "defghab");

    // A width far past the buffer pads only up to it.
    EXPECT_EQ(Fmt("%100000d", 1).size(), kFormatTextSize - 1);
    EXPECT_EQ(Fmt("%*s", 1 << 30, "x").size(), kFormatTextSize - 1);
    // A long format alone is cut too.
    const std::string longFormat(5000, 'q');
    EXPECT_EQ(Fmt(longFormat.c_str()).size(), kFormatTextSize - 1);

    char one[1] = {'x'};
    EXPECT_EQ(ostrnformat(one, 1, "abc"), 0);
    EXPECT_STREQ(one, "");
}

TEST(Ostrformat, AnArgumentThatFillsTheBufferEndsOnAWholeCharacter) {
    // Texts of 2-, 3- and 4-byte characters longer than the buffer, taken by one conversion alone, so
    // the converted argument itself reaches the limit.
    struct Case {
        const char* character;
        const char* format;
        size_t bufferSize;
    };
    const Case cases[] = {
        {"가", "%s", kFormatTextSize},
        {"é", "%s", kFormatTextSize},
        {"😀", "%s", kFormatTextSize},
        {"가", "%s", 8},
        {"😀", "%s", 7},
        {"가", "{1}%s", 9},
        {"가", "%10s", 6},
        {"😀", "%-9s", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " " << c.format << " in " << c.bufferSize);
        std::string long_text;
        while (long_text.size() < 3 * kFormatTextSize) long_text += c.character;
        std::vector<char> out(c.bufferSize, 'Z');
        const int n = ostrnformat(out.data(), out.size(), c.format, long_text.c_str());
        const std::string text(out.data());
        EXPECT_EQ(static_cast<size_t>(n), text.size());
        const size_t width = std::strlen(c.character);
        const size_t whole = (c.bufferSize - 1) / width * width;
        EXPECT_EQ(text.size(), whole);
        EXPECT_TRUE(long_text.compare(0, whole, text) == 0);
    }
}

TEST(D2a, Styles) {
    struct Case {
        double value;
        int conversion;
        int precision;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {3.14159265, 'g', 0, "3.14159"},
        {100, 'g', 0, "100"},
        {100000, 'g', 0, "100000"},
        {0.5, 'g', 0, "0.5"},
        {0, 'g', 0, "0"},
        {1234567, 'g', 0, "1.23457e+06"},
        {1234567, 'G', 0, "1.23457E+06"},
        {0.00001234, 'g', 0, "1.234e-05"},
        {0.0123, 'g', 0, "0.0123"},
        {99.5, 'g', 2, "100"},
        {0.99999999, 'g', 0, "1"},
        {-2.5, 'g', 0, "-2.5"},
        {1.5, 'f', 0, "1.500000"},
        {0.125, 'f', 2, "0.13"},
        {9.999, 'f', 2, "10.00"},
        {-9.999, 'f', 2, "-10.00"},
        {-0.0001, 'f', 2, "0.00"},
        {-1.25, 'f', 1, "-1.3"},
        {0, 'f', 3, "0.000"},
        {12, 'f', 50, "12.000000000000000000000000000000000000000"}, // 39 decimals at most
        {9.9999, 'e', 2, "1.00e+01"},
        {0, 'e', 0, "0.000000e+00"},
        {123.456, 'E', 0, "1.234560E+02"},
        {0.00123, 'e', 2, "1.23e-03"},
        {1e100, 'e', 2, "1.00e+100"},
        {1234567.89, 'e', 6, "1.234568e+06"},
        {nan, 'g', 0, "NaN"},
        {-inf, 'f', 0, "-Infinity"},
        {inf, 'e', 0, "Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(D2a(c.value, c.conversion, c.precision), c.expected);
    }
}

TEST(D2a, ExtremeValuesStayInTheBuffer) {
    for (double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(), 1e-300}) {
        for (const char conversion : {'e', 'f', 'g'}) {
            SCOPED_TRACE(v);
            const std::string text = D2a(v, conversion, 39);
            EXPECT_LT(text.size(), kD2aBufferSize);
            EXPECT_EQ(text.find_first_not_of("-+0123456789.e"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(D2a(std::numeric_limits<double>::max(), 'f', 1).size(), 309u + 2);
}

TEST(StrFmt, PaddingModes) {
    struct Case {
        const char* text;
        int width;
        unsigned mode;
        const char* expected;
    };
    const Case cases[] = {
        {"ab", 5, FORMAT_ALIGN_LEFT, "ab   "},      {"ab", 5, FORMAT_ALIGN_DEFAULT, "   ab"},
        {"-7", 4, FORMAT_ALIGN_ZERO, "-007"},       {"ab", 5, FORMAT_ALIGN_CENTRE, "  ab "},
        {"abcdef", 3, FORMAT_ALIGN_LEFT, "abcdef"}, {"ab", 0, FORMAT_ALIGN_ZERO, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char buf[16];
        std::strcpy(buf, c.text);
        str_fmt(buf, c.width, c.mode);
        EXPECT_STREQ(buf, c.expected);
    }
}
