#include <gtest/gtest.h>

#include "core/Language.h"

TEST(HangulPostPosition, ChoosesTheFormByTheCharacterBefore) {
    struct Case {
        const char* text;
        bool all;
        const char* expected;
    };
    const Case cases[] = {
        {"기사#를 만났다", false, "기사를 만났다"},
        {"가방#를", false, "가방을"},
        {"책을(를) 샀다", false, "책을 샀다"},
        {"기사이(가) 왔다", false, "기사가 왔다"},
        {"친구과(와) 함께", false, "친구와 함께"},
        {"영웅은(는) 간다", false, "영웅은 간다"},
        {"기사#가", false, "기사가"},
        // Markup: the syllable before the tag that ends right before the marker decides.
        {"<color=red>기사</color>을(를) 보냈다", false, "<color=red>기사</color>를 보냈다"},
        {"<color=red>가방</color>#를", false, "<color=red>가방</color>을"},
        {"<b>을(를)", false, "<b>을(를)"},
        // Only the first marker, or all of them.
        {"사과과(와) 배과(와)", false, "사과와 배과(와)"},
        {"사과과(와) 배과(와)", true, "사과와 배와"},
        // A marker that opens the text has nothing before it.
        {"#를 처음", false, "#를 처음"},
        {"을(를)", true, "을(를)"},
        // Any character goes through the syllable arithmetic.
        {"3을(를)", false, "3을"},
        {"Lv.10이(가)", false, "Lv.10이"},
        {"", false, ""},
        {"plain text", true, "plain text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChangeHangulPostPosition(c.text, c.all), c.expected);
    }
}

TEST(HangulPostPosition, CutSequencesAtTheEndStayWithinTheText) {
    // A three-byte lead byte with one byte after it, and a marker prefix cut short.
    const std::string cut = std::string("가") + "\xEA\xB0";
    EXPECT_EQ(ChangeHangulPostPosition(cut, true), cut);
    const std::string shortMarker = std::string("가#") + "\xEB\xA5";
    EXPECT_EQ(ChangeHangulPostPosition(shortMarker, true), shortMarker);
}

TEST(LanguageValues, NamesCodesAndLabel) {
    const char* names[] = {"kor", "eng", "jap", "chi", "twn", "tha", "ene", "ger", "fra", "ita", "tur", "pol"};
    for (int code = 0; code < 12; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(GetLangName(code), names[code]);
        EXPECT_EQ(FindLanguageCode(names[code]), code);
    }
    EXPECT_EQ(GetLangName(12), "");
    EXPECT_EQ(GetLangName(-1), "");
    EXPECT_EQ(FindLanguageCode("xyz"), -1);

    EXPECT_EQ(GetLanguage(), 0);
    EXPECT_EQ(GetCurrentLangName(), "kor");
    EXPECT_EQ(SetLanguage(1), 1);
    EXPECT_EQ(GetCurrentLangName(), "eng");

    const int n = SetVersion();
    const std::string label = GetVersionString();
    EXPECT_EQ(static_cast<int>(label.size()), n);
    EXPECT_EQ(label.substr(label.size() - 6), " - eng");
    SetLanguage(0);
}

TEST(LanguageValues, CodePage949HangulTest) {
    struct Case {
        unsigned short code;
        bool hangul;
    };
    const Case cases[] = {
        {0xB0A1, true},                   // first KS X 1001 syllable
        {0xC8FE, true},                   // last KS X 1001 syllable
        {0x8141, true},                   // extension area
        {0xC652, true},  {0xA1A1, false}, // symbol rows
        {0xACFE, false}, {0xA141, true},  // symbol lead byte with an extension-area trail byte
        {0xC9A1, false}, {0x4141, false}, {0xB0FF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(IsHangul(c.code), c.hangul);
    }
}
