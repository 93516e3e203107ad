/*
 * String helpers of CScript are checked with tables of inputs and expected results: cutting and
 * wrapping text, testing login names, stripping markup, splitting, and handling paths and code
 * sets. Many cases hold Hangul or broken UTF-8, because the helpers treat characters by their byte
 * length. Markup is stripped through a scanner that the caller drives in a loop, which the Strip
 * helper imitates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Script.h"
#include "resource/Scanner.h"

namespace {

// The notice windows' loop: strip until the scanner has finished.
std::string Strip(std::string text) {
    // The scanner reads the characters in place. Since text is taken by value, the buffer belongs
    // to this function and lasts as long as the scanner.
    CScanner scanner(text.data(), false);
    std::string out;
    // Each call takes a piece of the input and appends to out. The limit of 1000 turns a scanner
    // that stops advancing into a failed check instead of an endless loop.
    for (int guard = 0; guard < 1000 && !scanner.IsFinished(); ++guard) CScript::HtmlStringDelete(scanner, out);
    EXPECT_TRUE(scanner.IsFinished());
    return out;
}

} // namespace

// StringCut counts characters, not bytes. A text with more than n of them keeps n + 1 and gets
// "..", so "abcd" cut at 3 even grows to "abcd..". Meeting a character of two or four bytes before
// the cut empties the result; in "abcdé" with 2 the cut comes first and gives "abc..".
TEST(ScriptText, CutAndLineBreak) {
    struct Cut {
        const char* text;
        unsigned n;
        const char* expected;
    };
    const Cut cuts[] = {
        {"abcdef", 3, "abcd.."},       {"abcd", 3, "abcd.."}, {"abc", 3, "abc"},      {"", 3, ""},
        {"가나다라마", 2, "가나다.."}, {"ab\xC3\xA9", 5, ""}, {"\xC3\xA9xyz", 0, ""}, {"abcdé", 2, "abc.."},
        {"a\xF0\x9F\x98\x80", 3, ""},  {"a\xEA", 3, "a\xEA"},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CScript::StringCut(c.text, c.n), c.expected);
    }
    struct Break {
        const char* text;
        unsigned n;
        const char* expected;
    };
    // The count covers a run of letters and starts again at a space or a Hangul character, so "ab
    // cd ef" stays whole at 3. In "abcd가efgh" at 4 the break falls before 가, and the four letters
    // after it fit again. With 0 there is a break before each letter.
    const Break breaks[] = {
        {"abcdefgh", 3, "abc\ndef\ngh"}, {"ab cd ef", 3, "ab cd ef"},       {"ab", 0, "\na\nb"},
        {"가나다라", 1, "가나다라"},     {"abcd가efgh", 4, "abcd\n가efgh"},
    };
    for (const Break& c : breaks) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CScript::GetLineBreak(c.text, c.n), c.expected);
    }
}

// Despite its name the check answers true for any character outside ASCII letters and digits,
// including a space, an underscore and a lone 0x80 byte. An empty name gives false.
TEST(ScriptText, LoginNameTest) {
    for (const char* name : {"user01", "", "ABCxyz789"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CScript::CheckUsingHangul(name));
    }
    for (const char* name : {"user 01", "user_01", "가", "a.b", "x~", "\x80"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(CScript::CheckUsingHangul(name));
    }
}

TEST(ScriptText, MarkupStripping) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Font tags vanish and <br> becomes a line break, while the unknown <b> leaves a space behind.
    const Case cases[] = {
        {"<font color = '#ffc200'>Gold</font> x2", "Gold x2"},
        {"a<br>c", "a\nc"},
        {"x</font>y", "xy"},
        {"<b>bold</b> after", " bold after"},
        {"< font color='#00ff00' >공지 사항< /font >", "공지 사항"},
        {"a <= c", "a <= c"},
        {"a <= b", "a <= "}, // a tag word is one wherever a token starts
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Strip(c.text), c.expected);
    }
    // Deep nesting ends within the bound instead of recursing once per '<'.
    const std::string deep = std::string(100000, '<') + "x";
    // Strip allows 1000 calls for 100,000 brackets, so a single call has to consume many of them.
    EXPECT_EQ(Strip(deep), "x");
}

TEST(ScriptText, KeysSplitsAndPaths) {
    EXPECT_EQ(CScript::GetJsonParse("{\"code\":200}", "code"), "200");
    EXPECT_EQ(CScript::GetJsonParse("{\"code\":200}", "missing"), "");
    EXPECT_EQ(CScript::GetJsonParse("{\"code\"", "code"), "");

    struct Split {
        const char* text;
        std::vector<std::string> parts;
    };
    // An empty part is kept at the front and in the middle, but a delimiter at the very end adds
    // none: "a,b," gives two parts. Empty text gives no parts.
    const Split splits[] = {
        {"a,b", {"a", "b"}}, {"a,b,", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"", {}}, {",a", {"", "a"}},
    };
    for (const Split& c : splits) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CScript::StrSplit(c.text, ','), c.parts);
    }
    std::vector<std::string> kept = {"z"};
    // This overload appends to the vector it is given and does not clear it, so "z" stays in
    // front.
    CScript::StrSplit("a|b", '|', kept);
    EXPECT_EQ(kept, (std::vector<std::string>{"z", "a", "b"}));

    // The number is how many characters to drop from the end: 11 less 6 leaves the five of
    // "icon_". Dropping the whole length or more gives an empty string.
    EXPECT_EQ(CScript::CutLastFileName("icon_01.png", 6), "icon_");
    EXPECT_EQ(CScript::CutLastFileName("icon_01.png", 11), "");
    EXPECT_EQ(CScript::CutLastFileName("icon_01.png", 40), "");
    EXPECT_EQ(CScript::GetDirectoryFileName("a/b\\c.txt"), "c.txt");
    EXPECT_EQ(CScript::GetDirectoryFileName("dir/"), "");
    EXPECT_EQ(CScript::GetDirectoryFileName(std::string("name")), "name");
    char out[16];
    EXPECT_EQ(CScript::GetRSlushDirectory("a/b\\c", out), 5);
    EXPECT_STREQ(out, "a\\b\\c");
    EXPECT_EQ(CScript::GetLSlushDirectory("a/b\\c", out), 5);
    EXPECT_STREQ(out, "a/b/c");
}

// The failures differ in what they leave behind: UTF8ToMulti and UTF8ToWide empty their output,
// while WideToUTF8 does not touch it. WCharToChar does copy plain letters and returns their count.
TEST(ScriptText, CodeSetConversionsConvertNothing) {
    EXPECT_EQ(CScript::StringToUTF8("가나"), "");
    std::string out = "kept";
    CScript::UTF8ToMulti("가", out);
    EXPECT_EQ(out, "");
    out = "kept";
    CScript::WideToUTF8(L"abc", out);
    EXPECT_EQ(out, "kept");
    std::wstring wide = L"x";
    CScript::UTF8ToWide("abc", wide);
    EXPECT_EQ(wide, L"");
    char dst[16];
    EXPECT_EQ(CScript::WCharToChar(L"ab", dst), 2);
    EXPECT_STREQ(dst, "ab");
}
