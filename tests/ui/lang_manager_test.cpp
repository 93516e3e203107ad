/*
 * Builds font tables as bytes, reads them with CLangManager and checks which font records survive
 * for the language given to SetLanguage. The bytes come from BuildLangDat or, where a list must
 * stop short of its own count, from a TableFileWriter filled by hand. They reach the manager as a
 * file through Write and LoadBinary, or directly through LoadFromBytes. The language is set before
 * each load, because it decides which fonts are kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_tables_fixture.h"

using umbtest::LangEntry;
using umbtest::LangFont;

namespace {

std::vector<LangEntry> TwoLanguages() {
    // Font 1 exists in this language alone, so a record left over from it would show up in a slot
    // that English never fills.
    LangEntry korean{0, "kor", 1, 2, 3, {{0, "Korean.ttf", 30}, {1, "KoreanBold.ttf", 31}}};
    LangEntry english{1, "eng", 0x12345678, 0xABCD1234, 6, {}};
    english.fonts = {
        {0, "NanumGothic.TTF", 20, 7, 0x00FF8040, 0xFF102030, -3},
        {2, "Digits.FNT", 24},
        {9, "outside.ttf", 10},        // past the 6 slots: skipped
        {-1, "negative.ttf", 10},      // skipped
        {3, std::string(512, 'a'), 5}, // a file name too long: refused, the rest read in step
        {4, "Last.ttf", 26},
    };
    return {korean, english};
}

} // namespace

TEST_F(UiTablesTest, OnlyTheCurrentLanguagesFontsAreKept) {
    SetLanguage(1);
    Write({{"config_ui/lang.dat", umbtest::BuildLangDat(TwoLanguages())}});
    CLangManager fonts;
    ASSERT_TRUE(fonts.LoadBinary("config_ui/lang.dat", false));

    const tagLANGDATA& language = fonts.GetLangData();
    EXPECT_TRUE(language.m_bValid);
    EXPECT_STREQ(language.m_szName, "eng");
    EXPECT_EQ(language.m_dwParam, 0x12345678u);
    // Only the low 16 bits are kept: 0xABCD1234 gives 0x1234.
    EXPECT_EQ(language.m_wParam, 0x1234);
    ASSERT_EQ(language.m_arrFont.size(), 6u);

    const tagFONTDATA* first = fonts.GetCurrentFontData(0);
    ASSERT_NE(first, nullptr);
    // The stored path is the file's name in lower case behind "font/"; lookups by path below use
    // that form.
    EXPECT_EQ(first->m_strFile, "font/nanumgothic.ttf");
    EXPECT_FALSE(first->IsBitmapFont());
    EXPECT_EQ(first->m_nSize, 20);
    EXPECT_EQ(first->m_dwParam, 7u);
    // Colours are packed as 0xRRGGBB, so 0x00FF8040 gives red 0xFF, green 0x80 and blue 0x40.
    EXPECT_EQ(first->m_clrFont, plat::core::Color3B(0xFF, 0x80, 0x40));
    EXPECT_EQ(first->m_clrFont2, plat::core::Color3B(0x10, 0x20, 0x30)) << "the top byte is ignored";
    EXPECT_EQ(first->m_nParam, -3);

    const tagFONTDATA* digits = fonts.GetFontData(2);
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->m_strFile, "font/digits.fnt");
    EXPECT_TRUE(digits->IsBitmapFont());
    EXPECT_EQ(fonts.GetFontData_Fnt("font/digits.fnt"), digits);
    EXPECT_EQ(fonts.GetFontData("font/nanumgothic.ttf"), first);
    EXPECT_EQ(fonts.GetFontData_Fnt("font/nanumgothic.ttf"), nullptr) << "not a bitmap-font path";
    EXPECT_EQ(fonts.GetFontData("font/korean.ttf"), nullptr) << "language 0's fonts were dropped";
    EXPECT_EQ(fonts.GetFontData(""), nullptr) << "an unfilled slot is no font";

    // -1, 6 and 9 lie outside the six slots. Slots 1, 3 and 5 exist but stay empty: 1 is filled
    // only for Korean, the name for 3 was refused and 5 has no entry.
    for (int n : {-1, 1, 3, 5, 6, 9}) EXPECT_EQ(fonts.GetCurrentFontData(n), nullptr) << n;
    EXPECT_EQ(fonts.GetCurrentFontName(4), "font/last.ttf");
    EXPECT_EQ(fonts.GetCurrentFontName(1), "");
}

TEST_F(UiTablesTest, DamagedFontTablesKeepWhatWasReadBeforeTheDamage) {
    SetLanguage(1);
    const std::string whole = umbtest::BuildLangDat(TwoLanguages());
    // Every length is tried, from no bytes at all up to the whole table, so the end falls once
    // inside or beside each field.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        CLangManager fonts;
        fonts.LoadFromBytes(reinterpret_cast<const unsigned char*>(whole.data()), static_cast<unsigned>(cut));
        // Font 4 is whole, or its entry was cut inside the name (read as empty).
        if (const tagFONTDATA* font = fonts.GetFontData(4)) {
            ASSERT_TRUE(font->m_strFile == "font/last.ttf" || font->m_strFile == "font/") << font->m_strFile;
        }
        for (const tagFONTDATA& font : fonts.GetLangData().m_arrFont) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the path begins with the prefix. A valid record has it even when its name
            // was read as empty.
            ASSERT_TRUE(!font.m_bValid || font.m_strFile.rfind("font/", 0) == 0);
        }
    }

    // The name is 72 bytes in UTF-8, 70 letters and a two-byte character; 63 bytes of it are kept.
    LangEntry longName{1, std::string(70, 'n') + "é", 0, 0, 1, {{0, "a.ttf", 12}}};
    CLangManager fonts;
    const std::string bytes = umbtest::BuildLangDat({longName});
    fonts.LoadFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    EXPECT_EQ(std::string(fonts.GetLangData().m_szName), std::string(63, 'n')) << "cut to its field";
    EXPECT_NE(fonts.GetFontData(0), nullptr) << "read in step after the long name";

    // This has to run before the Write below, while this test has not yet put a table on disk.
    CLangManager missing;
    EXPECT_FALSE(missing.LoadBinary("config_ui/lang.dat", false));
    EXPECT_FALSE(missing.GetLangData().m_bValid);

    SetLanguage(7); // a language the file does not list
    Write({{"config_ui/lang.dat", whole}});
    CLangManager other;
    // The result tells that the file was read, not that the language was found in it.
    EXPECT_TRUE(other.LoadBinary("config_ui/lang.dat", false));
    EXPECT_EQ(other.GetFontData(0), nullptr);
}

// A font list cut short by the end of the file, written by hand: the entries past the end read as
// values of 0 and empty names, so they fill font number 0 with a zero-filled record.
TEST_F(UiTablesTest, AFontListCutShortGivesZeroFilledRecords) {
    SetLanguage(1);
    const auto header = [](umbtest::TableFileWriter& out, int16_t fonts) {
        out.U16(1);
        out.U16(1); // one language
        out.U16(1); // language code 1
        out.Str("eng");
        out.U32(0), out.U32(0);
        out.U16(3);                            // font slots
        out.U16(static_cast<uint16_t>(fonts)); // font count
    };
    const auto font = [](umbtest::TableFileWriter& out, int16_t number, const std::string& file) {
        out.U16(static_cast<uint16_t>(number));
        out.Str(file);
        out.U16(18);
        out.U32(5), out.U32(0x00FF0000), out.U32(0x0000FF00);
        out.U16(2);
    };
    const struct {
        const char* name;
        int wholeFonts; // entries written before the end
        bool fontTwo;   // font 2 was among them
    } cases[] = {{"the file ends after the font count", 0, false}, {"one of two entries written", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        umbtest::TableFileWriter out;
        // The header promises two fonts but at most one follows, so one or both entries are read
        // past the end. Their number reads as 0, which sends them to slot 0.
        header(out, 2);
        // Number 2 keeps the written font clear of slot 0, where the zero-filled record lands.
        if (c.wholeFonts > 0) font(out, 2, "A.ttf");
        CLangManager fonts;
        fonts.LoadFromBytes(reinterpret_cast<const unsigned char*>(out.bytes().data()),
                            static_cast<unsigned>(out.size()));
        const tagFONTDATA* zero = fonts.GetFontData(0);
        ASSERT_NE(zero, nullptr);
        // The prefix is added to the empty name too, so the record is found by number although it
        // names no file.
        EXPECT_EQ(zero->m_strFile, "font/");
        EXPECT_EQ(zero->m_nSize, 0);
        EXPECT_EQ(zero->m_dwParam, 0u);
        EXPECT_EQ(zero->m_clrFont, plat::core::Color3B(0, 0, 0));
        EXPECT_EQ(zero->m_clrFont2, plat::core::Color3B(0, 0, 0));
        EXPECT_EQ(zero->m_nParam, 0);
        EXPECT_FALSE(zero->IsBitmapFont());
        EXPECT_EQ(fonts.GetFontData(1), nullptr) << "no entry names it";
        const tagFONTDATA* two = fonts.GetFontData(2);
        ASSERT_EQ(two != nullptr, c.fontTwo);
        if (two) {
            EXPECT_EQ(two->m_strFile, "font/a.ttf");
            EXPECT_EQ(two->m_clrFont, plat::core::Color3B(0xFF, 0, 0));
        }
    }
}
