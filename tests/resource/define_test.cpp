/*
 * Fills a table of names and text values from C headers or by hand, queries it by name, head or
 * value, and writes it back as a header. Values stay text, so 0x1F comes back as written, and
 * become numbers when a query needs one. Saving either writes a fresh, sorted header or edits an
 * existing one line by line; both results are loaded again, because the loader has to read what
 * the saver writes. The log and the script callback outlive a single test, so the tests that use
 * them clear or reset them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "resource/Define.h"
#include "support/TempDir.h"

namespace {

// Counts matches because the caller wants exactly one line, and a plain search would also accept a
// repeat. Each comparison adds 0 or 1.
size_t CountLogLines(const std::string& text) {
    size_t n = 0;
    for (const auto& entry : plat::core::Log::entries()) n += entry.text.find(text) != std::string::npos;
    return n;
}

} // namespace

TEST(DefineLoad, DefinesAndEnums) {
    umbtest::TempDir dir;
    dir.write("a.h", "#pragma once\n"
                     "#define MAX_LV 100 // the cap\n"
                     "#define NO_VALUE\n"
                     "#define HEX_V 0x1F\n"
                     "#define EXPR_V (A | B) /* note */\n"
                     "#define TEXT_V \"a b\"\n"
                     "enum { RED, GREEN = 5, BLUE };\n"
                     "enum Named { N_A = -3, N_B, N_C = 0x10, N_D, };\n"
                     "#define MAX_LV 120\n");
    CDefine table;
    plat::core::Log::clear();
    ASSERT_TRUE(table.Load(dir.file("a.h").c_str()));
    struct Case {
        const char* name;
        const char* value;
    };
    // A define keeps its text without the trailing comment, quotes included. An enum member is
    // stored as a decimal number that counts on from the one before: GREEN = 5 gives BLUE 6, and
    // 0x10 becomes 16, followed by 17. The second MAX_LV replaces the first.
    const Case cases[] = {
        {"MAX_LV", "120"},     {"NO_VALUE", ""}, {"HEX_V", "0x1F"}, {"EXPR_V", "(A | B)"},
        {"TEXT_V", "\"a b\""}, {"RED", "0"},     {"GREEN", "5"},    {"BLUE", "6"},
        {"N_A", "-3"},         {"N_B", "-2"},    {"N_C", "16"},     {"N_D", "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(table.GetDefineStr(c.name), nullptr);
        EXPECT_STREQ(table.GetDefineStr(c.name), c.value);
    }
    // Five different defines and seven enum members; the repeated MAX_LV and the enum's own name
    // add nothing.
    EXPECT_EQ(table.GetCount(), 12);
    // One debug line for the duplicate, in the header's code page.
    EXPECT_EQ(CountLogLines(" Define \xC1\xDF\xBA\xB9"), 1u);
}

TEST(DefineLoad, MalformedHeadersEndWithALogLine) {
    umbtest::TempDir dir;
    struct Case {
        const char* text;
        bool loaded;
        const char* kept; // a name read before the fault
    };
    // The stray brace makes Load return false, while a header that merely breaks off still counts
    // as loaded. Either way the names read before the fault stay, even X_2 from the enum that
    // never closes, so false does not mean an empty table.
    const Case cases[] = {
        {"#define A_1 1\n{ stray }\n#define B_1 2\n", false, "A_1"},
        {"#define A_1 1\nenum { X_1, X_2", true, "X_2"}, // enum not closed
        {"#define A_1 1\nenum", true, "A_1"},
        {"#define A_1 1\n#define", true, "A_1"},
        {"#define A_1 \"open\n", true, "A_1"},
        {"#define A_1 1 /* open", true, "A_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dir.write("bad.h", c.text);
        // A new table for each case, since an A_1 left from an earlier header would satisfy the
        // check below.
        CDefine table;
        EXPECT_EQ(table.Load(dir.file("bad.h").c_str()), c.loaded);
        EXPECT_TRUE(table.FindDefine(c.kept));
    }
    EXPECT_FALSE(CDefine().Load(dir.file("missing.h").c_str()));
}

TEST(DefineQueries, HeadsValuesAndNumbers) {
    CDefine table;
    table.AddDefine("APP_LOGIN", 100);
    table.AddDefine("APP_MAIN", 101);
    table.AddDefine("APP_SHOP", 103);
    table.AddDefine("WIDC_OK_BUTTON", 7);
    table.AddDefine("FLAG_A", "0x10");
    table.AddDefine("ABC", "x");

    // The head runs up to and including the first underscore; a name without one is its own head.
    EXPECT_STREQ(CDefine::GetDefineHead("WIDC_OK_BUTTON"), "WIDC_");
    EXPECT_STREQ(CDefine::GetDefineHead("ABC"), "ABC");
    // The search goes upwards from the start value: 100 and 101 are taken under APP_, so the gap
    // at 102 is found although 103 is in use. No define has the head NONE_, so there the start
    // value itself is free.
    EXPECT_EQ(table.NewDefineId(100, "APP_"), 102);
    EXPECT_EQ(table.NewDefineId(100, "NONE_"), 100);
    table.RemoveDefine("APP_SHOP");
    EXPECT_EQ(table.NewDefineId(100, "APP_"), 102);

    // Each part between bars is a name or a number, and the parts are or-ed: 0x10 | 4 is 20. A
    // negative number keeps its 32-bit pattern, so -1 sets every bit.
    EXPECT_EQ(table.GetNumberWithOr("FLAG_A|4"), 20u);
    EXPECT_EQ(table.GetNumberWithOr("FLAG_A| 4"), 20u); // " 4" is a number string
    EXPECT_EQ(table.GetNumberWithOr("-1"), 0xFFFFFFFFu);
    int n = 0;
    EXPECT_TRUE(table.GetDefineNum("WIDC_OK_BUTTON", &n));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(table.GetDefineNum("12", &n));
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(table.GetDefineNum("", &n));
    EXPECT_FALSE(table.GetDefineNum("UNKNOWN_X", &n));
    // Too large for a double; the result is 0 and not infinity.
    EXPECT_DOUBLE_EQ(table.GetNumber("1e400"), 0);

    EXPECT_TRUE(table.FindDefineHead("APP_"));
    // A head has to match from the first character, so PP_ inside APP_LOGIN does not count.
    EXPECT_FALSE(table.FindDefineHead("PP_"));
    EXPECT_FALSE(table.FindDefineHead(""));
    EXPECT_TRUE(table.FindDefineHead("APP_", 101));
    EXPECT_TRUE(table.FindDefineHead("FLAG_", "0x10"));
    EXPECT_EQ(table.GetFindHeadStr("APP_", 101), "APP_MAIN");
    EXPECT_EQ(table.GetFindHeadStr("APP_", 5), "");
    // With an empty head the number itself comes back as text, where a head without a match gives
    // an empty string.
    EXPECT_EQ(table.GetFindHeadStr("", 5), "5");

    CSTLArray<std::string> names;
    table.GetFindHeadToArray("APP_", &names);
    EXPECT_EQ(names, (CSTLArray<std::string>{"APP_LOGIN", "APP_MAIN"}));
    names.clear();
    table.GetAllDefineHeadToArray(&names);
    // A head is listed once however many defines share it, and the list is sorted.
    EXPECT_EQ(names, (CSTLArray<std::string>{"ABC", "APP_", "FLAG_", "WIDC_"}));
    names.clear();
    // Compares numbers and not text: 16 finds FLAG_A, which is stored as "0x10".
    EXPECT_TRUE(table.GetWithValue(16, &names));
    EXPECT_EQ(names, (CSTLArray<std::string>{"FLAG_A"}));

    // Changes a value under an existing name but never adds one, so a missing name gives false.
    EXPECT_FALSE(table.UpdateDefine("MISSING_X", 1));
    EXPECT_TRUE(table.UpdateDefine("ABC", 9));
    EXPECT_STREQ(table.GetDefineStr("ABC"), "9");
    CDefine copy(&table);
    CDefine apps;
    apps.CloneWithHead("APP_", &table);
    EXPECT_EQ(copy.GetCount(), table.GetCount());
    EXPECT_EQ(apps.GetCount(), 2);
}

TEST(DefineSave, FreshHeaderHasItsBannerAndColumns) {
    umbtest::TempDir dir;
    CDefine empty;
    ASSERT_TRUE(empty.SaveAuto(dir.file("empty.h").c_str()));
    const std::string banner = dir.read("empty.h");
    EXPECT_EQ(banner.substr(banner.size() - 16), "\n\n#pragma once\n\n");
    EXPECT_EQ(std::count(banner.begin(), banner.end(), '\n'), 6);

    CDefine table;
    table.AddDefine("B_VALUE", 2);
    table.AddDefine("A_VALUE", "0x1");
    table.AddDefine(std::string(70, 'L').c_str(), "3");
    ASSERT_TRUE(table.Save(dir.file("t.h").c_str(), false));
    // Cutting by length relies on both ways of saving writing a banner of the same length.
    const std::string text = dir.read("t.h").substr(banner.size());
    const std::string a = "#define A_VALUE";
    const std::string b = "#define B_VALUE";
    // Names are sorted, whatever the order they were added in. Values start at offset 65: "#define
    // A_VALUE" has 15 characters and gets 50 blanks. The long name already takes 8 + 70 = 78, so a
    // single blank separates its value.
    EXPECT_EQ(text, a + std::string(65 - a.size(), ' ') + "0x1\n" + b + std::string(65 - b.size(), ' ') +
                        "2\n#define " + std::string(70, 'L') + " 3\n");

    // What is saved loads back.
    CDefine back;
    ASSERT_TRUE(back.Load(dir.file("t.h").c_str()));
    EXPECT_STREQ(back.GetDefineStr("A_VALUE"), "0x1");
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_FALSE(table.SaveAuto(dir.file("no/such/dir/t.h").c_str()));
}

TEST(DefineSave, MaintenanceKeepsTheLayout) {
    umbtest::TempDir dir;
    dir.write("m.h", "#ifndef M_H\n"
                     "#define APP_A 1 // first\n"
                     "#define APP_C 3\n"
                     "#define OLD_X 9\n"
                     "#define WIDC_A 5\n"
                     "#endif");
    CDefine table;
    table.AddDefine("APP_A", 1);   // unchanged
    table.AddDefine("APP_C", 30);  // changed
    table.AddDefine("APP_B", 2);   // new, after the last APP_ define
    table.AddDefine("APP_D", 4);   // new, after APP_B
    table.AddDefine("WIDC_A", ""); // emptied
    table.AddDefine("ZED_Q", 7);   // new head: before the #endif
    ASSERT_TRUE(table.SaveMaintenance(dir.file("m.h").c_str()));
    const std::string text = dir.read("m.h");
    // Old lines keep their places. An unchanged define keeps its comment, and a changed one is
    // rewritten with its value at offset 65 and a trailing blank. New names follow the last old
    // line with the same head. A define that the table lacks is commented out instead of deleted,
    // and the last line gains the line end it did not have.
    const std::string expected = "#ifndef M_H\n"
                                 "#define APP_A 1 // first\n"
                                 "#define APP_C" +
                                 std::string(65 - 13, ' ') + "30 \n" + MakeDefineLine("APP_B", "2") +
                                 MakeDefineLine("APP_D", "4") +
                                 "// Formwright - #define OLD_X 9\n"
                                 "#define WIDC_A\n" +
                                 MakeDefineLine("ZED_Q", "7") + "#endif\n";
    EXPECT_EQ(text, expected);

    CDefine back;
    ASSERT_TRUE(back.Load(dir.file("m.h").c_str()));
    EXPECT_FALSE(back.FindDefine("OLD_X"));
    EXPECT_STREQ(back.GetDefineStr("APP_C"), "30");

    // Without an old file the table is written as new lines.
    CDefine one;
    one.AddDefine("K_1", 1);
    ASSERT_TRUE(one.SaveMaintenance(dir.file("new.h").c_str()));
    // No banner is written here, unlike with Save.
    EXPECT_EQ(dir.read("new.h"), MakeDefineLine("K_1", "1"));
}

TEST(DefineLoad, CallbackSeesEveryDefine) {
    // Static, so the lambda can reach it without a capture.
    static std::string seen;
    seen.clear();
    CDefine::SetCallBackAddExternScript(
        [](const char* name, const char* value) { seen += std::string(name) + "=" + value + ";"; });
    umbtest::TempDir dir;
    dir.write("c.h", "#define A_1 1\n#define B_1 x\n");
    CDefine table;
    ASSERT_TRUE(table.Load(dir.file("c.h").c_str(), true));
    EXPECT_EQ(seen, "A_1=1;B_1=x;");
    seen.clear();
    table.AddAllDefineToExternScript();
    EXPECT_EQ(seen, "A_1=1;B_1=x;");
    // The callback belongs to the class and not to one table, so it would otherwise stay set for
    // later tests.
    CDefine::SetCallBackAddExternScript(nullptr);
}
