/*
 * Runs CScanner over short texts and compares each token and its kind with a written list. The
 * Scan helper carries a text to its end token and returns the pairs; other tests hold a scanner
 * themselves to reach marks, PutBack, number conversions and file loading. In the tables kind 1 is
 * an operator, 2 a name, 3 a number, 4 the digits of a hex number, 6 a quoted string and 8 the
 * end. Names are looked up in a CDefine attached to the scanner and then in g_define, which all
 * tests share, so whoever fills it must empty it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "resource/Define.h"
#include "resource/Scanner.h"
#include "support/TempDir.h"

namespace {

using Tokens = std::vector<std::pair<std::string, int>>;

// Every token of a text up to and including the end.
Tokens Scan(std::string text, bool replace = false, CDefine* define = nullptr) {
    // The scanner gets a pointer into the text, not a copy made here. The parameter is taken by
    // value, so the buffer belongs to this call and outlives the scanner.
    CScanner scanner(text.data(), define != nullptr);
    scanner.SetDefine(define);
    Tokens tokens;
    // The bound stops a scanner that fails to reach its end; the 1000 tokens then differ from the
    // expected list, and the test fails instead of hanging.
    for (int guard = 0; guard < 1000; ++guard) {
        const std::string token = scanner.GetToken(replace);
        tokens.emplace_back(token, scanner.GetTokenKind());
        EXPECT_EQ(scanner.TokenString(), token);
        // The check comes after the token is stored, so a finished list closes with the end token,
        // as in {"", 8}.
        if (scanner.IsFinished()) break;
    }
    return tokens;
}

} // namespace

TEST(Scanner, CutsTextsIntoTokenKinds) {
    struct Case {
        const char* text;
        Tokens tokens;
    };
    // Operators take the longest match, so "<=" is one token while "= =" stays two. A single '&'
    // comes back as a name, unlike "&&". Escapes stay as written, a string without its quote stops
    // at the line end, and an unclosed comment gives an empty token of kind 1 before the end.
    const Case cases[] = {
        {"a<=b", {{"a", 2}, {"<=", 1}, {"b", 2}, {"", 8}}},
        {"x = = y", {{"x", 2}, {"=", 1}, {"=", 1}, {"y", 2}, {"", 8}}},
        {"a==b!=c>=d<e>f!g",
         {{"a", 2},
          {"==", 1},
          {"b", 2},
          {"!=", 1},
          {"c", 2},
          {">=", 1},
          {"d", 2},
          {"<", 1},
          {"e", 2},
          {">", 1},
          {"f", 2},
          {"!", 1},
          {"g", 2},
          {"", 8}}},
        {"a&&b||c&d", {{"a", 2}, {"&&", 1}, {"b", 2}, {"||", 1}, {"c", 2}, {"&", 2}, {"d", 2}, {"", 8}}},
        {"// note\n42", {{"42", 3}, {"", 8}}},
        {"1/* a */2", {{"1", 3}, {"2", 3}, {"", 8}}},
        {"7 /* never closed", {{"7", 3}, {"", 1}, {"", 8}}},
        {"a / b", {{"a", 2}, {"/", 1}, {"b", 2}, {"", 8}}},
        {"\"ab\\n\"", {{"ab\\n", 6}, {"", 8}}},
        {"\"open\nnext", {{"open", 6}, {"next", 2}, {"", 8}}},
        {"\"open", {{"open", 6}, {"", 8}}},
        {"0x1F 0X1F", {{"1F", 4}, {"0X1F", 3}, {"", 8}}},
        {"3.5 12abc 1.2.3", {{"3.5", 3}, {"12abc", 3}, {"1.2.3", 3}, {"", 8}}},
        {"file.png #define a.b _x @y $z ?w",
         {{"file.png", 2}, {"#define", 2}, {"a.b", 2}, {"_x", 2}, {"@y", 2}, {"$z", 2}, {"?w", 2}, {"", 8}}},
        {"이름=값", {{"이름", 2}, {"=", 1}, {"값", 2}, {"", 8}}},
        {"[a] .5", {{"[", 2}, {"a]", 2}, {".", 1}, {"5", 3}, {"", 8}}}, // '[' starts no name
        {"\x80x", {{"\x80", 2}, {"x", 2}, {"", 8}}},
        {"", {{"", 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Scan(c.text), c.tokens);
    }
}

TEST(Scanner, NumberConversions) {
    struct Case {
        const char* text;
        int number;
        double real;
        long long wide;
    };
    // The three readers differ on purpose-built inputs. "- - 3" is 3 for GetDouble and GetInt64
    // but 0 for GetNumber. "=" gives -1, and from GetInt64 4294967295, which is -1 seen as 32
    // unsigned bits. Too many decimal digits stop at 2147483647, while 0x123456789 keeps its low
    // 32 bits, 0x23456789.
    const Case cases[] = {
        {"-12", -12, -12, -12},
        {"=", -1, -1, 4294967295LL},
        {"+5", 0, 5, 0},
        {"0x1F", 31, 1, 0}, // strtod of the digits after "0x"
        {"0X1F", 0, 31, 0},
        {"12abc", 12, 12, 12},
        {"name", 0, 0, 0},
        {"", 0, 0, 0},
        {"2.5", 2, 2.5, 2},
        {"- - 3", 0, 3, 3},
        {"99999999999", 2147483647, 99999999999.0, 99999999999LL},
        {"0x123456789", 0x23456789, 123456789, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Reading a number moves the scanner on, so each conversion gets its own scanner and its
        // own copy of the text.
        std::string a = c.text, b = c.text, d = c.text;
        CScanner s1(a.data(), false), s2(b.data(), false), s3(d.data(), false);
        EXPECT_EQ(s1.GetNumber(), c.number);
        EXPECT_DOUBLE_EQ(s2.GetDouble(), c.real);
        EXPECT_EQ(s3.GetInt64(), c.wide);
    }
    std::string hex = "ff";
    // GetHex needs no "0x" in front: 15 * 16 + 15 = 255.
    EXPECT_EQ(CScanner(hex.data(), false).GetHex(), 255);
}

TEST(Scanner, DefinesReplaceNames) {
    CDefine table;
    table.AddDefine("MAX_HP", "100");
    table.AddDefine("ALIAS_HP", "MAX_HP other");
    table.AddDefine("EMPTY_VAL", "");
    // The kind follows the replacement, so a name turns into a number, 3. Without the replace flag
    // the attached table has no effect.
    EXPECT_EQ(Scan("MAX_HP", true, &table), (Tokens{{"100", 3}, {"", 8}}));
    EXPECT_EQ(Scan("MAX_HP", false, &table), (Tokens{{"MAX_HP", 2}, {"", 8}}));
    // Only the value's first token counts, and it is replaced again.
    EXPECT_EQ(Scan("ALIAS_HP 7", true, &table), (Tokens{{"100", 3}, {"7", 3}, {"", 8}}));
    // An empty value stands for nothing and does not end the text.
    EXPECT_EQ(Scan("EMPTY_VAL 7", true, &table), (Tokens{{"", 2}, {"7", 3}, {"", 8}}));

    // The global table answers after the attached one.
    g_define.AddDefine("GLOBAL_ONE", "1");
    // The same name now stands in both tables with different values, so the result tells which
    // table was asked first.
    table.AddDefine("GLOBAL_ONE", "2");
    EXPECT_EQ(Scan("GLOBAL_ONE", true, &table), (Tokens{{"2", 3}, {"", 8}}));
    CDefine none;
    EXPECT_EQ(Scan("GLOBAL_ONE", true, &none), (Tokens{{"1", 3}, {"", 8}}));
    // g_define outlives this test; left filled, it would replace GLOBAL_ONE in later scans.
    g_define.Free();
}

TEST(Scanner, SelfReferringDefinesEnd) {
    CDefine table;
    table.AddDefine("LOOP_A", "LOOP_B");
    table.AddDefine("LOOP_B", "LOOP_A");
    table.AddDefine("SELF_X", "SELF_X");
    // Old messages are dropped first, so the one found below must come from this scan.
    plat::core::Log::clear();
    const Tokens loop = Scan("LOOP_A 1", true, &table);
    ASSERT_EQ(loop.size(), 3u);
    // Just the kind is checked, leaving open at which of the two names the loop stops. The "1"
    // after it shows that scanning goes on.
    EXPECT_EQ(loop[0].second, TOKEN_NAME);
    EXPECT_EQ(loop[1], (std::pair<std::string, int>{"1", 3}));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "leads back to itself"));
    EXPECT_EQ(Scan("SELF_X", true, &table), (Tokens{{"SELF_X", 2}, {"", 8}}));
}

TEST(Scanner, LongTokensAreCutAndSkippedWhole) {
    const std::string longName(5000, 'n');
    const std::string longString = "\"" + std::string(6000, 's') + "\" tail";
    Tokens tokens = Scan(longName + " next");
    // Three tokens mean that the part of the name past the limit was skipped and did not return as
    // a second name.
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].first, std::string(CScanner::kTokenSize - 1, 'n'));
    EXPECT_EQ(tokens[1].first, "next");
    tokens = Scan(longString);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], (std::pair<std::string, int>{std::string(4095, 's'), 6}));
    EXPECT_EQ(tokens[1].first, "tail");

    // A cut never splits a UTF-8 character: 4095 is not a multiple of 3.
    std::string hangul;
    // Each of these characters takes three bytes in UTF-8, so the text has 6000 bytes and must be
    // cut.
    for (int i = 0; i < 2000; ++i) hangul += "가";
    tokens = Scan(hangul);
    EXPECT_EQ(tokens[0].first.size(), 4095u / 3 * 3);
}

TEST(Scanner, MarksPutBackAndLines) {
    std::string text = "first \"two\" three\n  rest of line  \nlast";
    CScanner scanner(text.data(), false);
    scanner.GoMark(); // no mark: stays
    EXPECT_STREQ(scanner.GetToken(false), "first");
    // The mark lies after "first", so the GoMark at the end leads back to "two", even across the
    // lines read in between.
    scanner.SetMark();
    EXPECT_STREQ(scanner.GetToken(false), "two");
    scanner.PutBack();
    EXPECT_STREQ(scanner.GetToken(false), "two");
    EXPECT_STREQ(scanner.GetToken(false), "three");
    EXPECT_STREQ(scanner.GetLastFull(), ""); // the rest of the line after "three" is empty
    EXPECT_STREQ(scanner.GetLastFull(), "rest of line");
    EXPECT_EQ(scanner.GetLineNum(), 2);
    EXPECT_STREQ(scanner.SkipToken(1), "last");
    scanner.GoMark();
    EXPECT_STREQ(scanner.GetToken(false), "two");
}

// PutBack returns to where the token began, also where the token text is not what the text holds: a
// string without its closing quote, a replaced define, a cut name. Counting back by the token's length
// would land inside the name or before the text.
TEST(Scanner, PutBackReReadsTheSameToken) {
    CDefine table;
    table.AddDefine("MAX_HP", "100");
    const std::string longName(5000, 'n');
    // The last text is the first two bytes of a three-byte UTF-8 character, a name that ends in
    // the middle of a character.
    const char* texts[] = {"\"ab", "\"open\nnext", "x \"ab\"", "MAX_HP 7", "a<=b", "\xEA\xB0"};
    std::vector<std::string> cases(std::begin(texts), std::end(texts));
    cases.push_back(longName + " next");
    for (std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 16));
        CScanner scanner(text.data(), true);
        scanner.SetDefine(&table);
        // The expected list comes from an undisturbed run. Scan works on its own copy, so the
        // scanner above keeps its position.
        const Tokens expected = Scan(text, true, &table);
        auto next = [&scanner] {
            const std::string token = scanner.GetToken(true);
            return std::pair<std::string, int>(token, scanner.GetTokenKind());
        };
        Tokens again;
        // Each token before the end is read, put back and read again, and the second reading is
        // kept. The end token is read once, after the loop.
        for (size_t i = 0; i + 1 < expected.size(); ++i) {
            next();
            scanner.PutBack();
            again.push_back(next());
        }
        again.push_back(next());
        EXPECT_EQ(again, expected);
    }
}

TEST(Scanner, WideTextsAndUtf16Files) {
    std::wstring wide = L"abc = 0x10 \"q\" \u00e9t\u00e9 \uAC00\uB098";
    CScanner scanner(wide.data(), false);
    // Tokens of a wide text come out as UTF-8. Two Hangul syllables side by side are two names
    // here, whereas in the UTF-8 table above they form one.
    const Tokens expected = {{"abc", 2}, {"=", 1}, {"10", 4}, {"q", 6}, {"été", 2}, {"가", 2}, {"나", 2}, {"", 8}};
    Tokens got;
    do {
        const std::string token = scanner.GetToken(false);
        got.emplace_back(token, scanner.GetTokenKind());
    } while (!scanner.IsFinished());
    EXPECT_EQ(got, expected);

    // The literal below is split before '1' and '2' because "\01" would be read as a single octal
    // escape. The length 10 is given since the text holds zero bytes.
    umbtest::TempDir dir;
    // FF FE, then "x 12" in UTF-16LE.
    dir.write("w.txt", std::string("\xFF\xFEx\0 \0"
                                   "1\0"
                                   "2\0",
                                   10));
    CScanner file(false);
    ASSERT_TRUE(file.Load_FileIO(dir.file("w.txt").c_str()));
    EXPECT_TRUE(file.IsWide());
    EXPECT_STREQ(file.GetToken(false), "x");
    EXPECT_EQ(file.GetNumber(), 12);

    // With true as the second argument the same file is not treated as wide, despite its FF FE
    // start.
    CScanner kept(false);
    ASSERT_TRUE(kept.Load_FileIO(dir.file("w.txt").c_str(), true));
    EXPECT_FALSE(kept.IsWide());
    EXPECT_FALSE(CScanner(false).Load_FileIO(dir.file("missing.txt").c_str()));
}

TEST(ScannerTests, CharacterAndStringClasses) {
    EXPECT_TRUE(IsHex('f'));
    EXPECT_FALSE(IsHex('F'));
    // -20 is the byte 0xEC in a signed char, as found at the start of many Hangul characters;
    // negative values must count as no letter.
    EXPECT_FALSE(IsAlpha(-20));
    EXPECT_TRUE(IsComment("// x"));
    EXPECT_TRUE(IsComment("/* x"));
    EXPECT_FALSE(IsComment("/ x"));
    struct Case {
        const char* text;
        bool digits, define, number;
    };
    // An empty string passes as digits and as a number but not as a define. A define name needs an
    // underscore and no small letters. Hex digits must be small here, although the scanner itself
    // reads "0x1F" as 31.
    const Case cases[] = {
        {"", true, false, true},        {"123", true, false, true},      {"MAX_HP", false, true, false},
        {"MAXHP", false, false, false}, {"Max_HP", false, false, false}, {" -1.5", false, false, true},
        {"0x1f", false, false, true},   {"0x1F", false, false, false},   {"+7", false, false, true},
        {"1e5", false, false, false},   {"가", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsDigitString(c.text), c.digits);
        EXPECT_EQ(IsDefineString(c.text), c.define);
        EXPECT_EQ(IsNumberString(c.text), c.number);
    }
    char text[] = " \t padded \r\n";
    EXPECT_STREQ(TrimString(text), "padded");
}
