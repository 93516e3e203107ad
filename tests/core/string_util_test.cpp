/*
 * Checks the text, number, path and directory helpers against exact expected results. The
 * expectations sit in local case tables that a loop walks, and SCOPED_TRACE names the running row,
 * so a failure in a shared assertion can be traced to its input. Narrow, wide, pointer and
 * std::string variants of a helper are often run on the same row, which holds them to one answer.
 * The directory tests work on a real file system under a TempDir of their own, and the last one
 * changes the process-wide umask and puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/StringUtil.h"
#include "platform/core/log.h"
#include "support/TempDir.h"

TEST(StringFormat, FormatsAnyLength) {
    // 511, 512 and 513 surround a power of two, where a formatter with a buffer of that size would
    // lose the last character or the terminator. 5000 is far beyond it.
    for (size_t length : {0u, 1u, 511u, 512u, 513u, 600u, 5000u}) {
        SCOPED_TRACE(length);
        std::string text(length, 'x');
        EXPECT_EQ(StringFormat("%s", text.c_str()), text);
        // The frame and the number add five characters, so the same loop also covers totals such
        // as 516 and 517, with an argument that follows the long one.
        EXPECT_EQ(StringFormat("<%s|%d>", text.c_str(), -5), "<" + text + "|-5>");
    }
    EXPECT_EQ(StringFormat(nullptr), "");
}

TEST(StringFormat, FailedConversionGivesEmptyText) {
    // A wide character with no multibyte form in the C locale makes the formatter fail.
    const wchar_t wide[] = {0x10FFFF, 0};
    // The "abc" ahead of the failing conversion is dropped too: a failure gives empty text, not
    // the part formatted so far.
    EXPECT_EQ(StringFormat("abc%ls", wide), "");
}

TEST(NumbersToText, Itoa) {
    struct Case {
        int value;
        int radix;
        const char* text;
    };
    // Radixes 1 and 37 lie outside 2 to 36 and fall back to decimal. A negative value keeps its
    // minus sign in other radixes as well, so -255 in base 16 is "-ff". The lowest int is written
    // as a subtraction because 2147483648 does not fit an int, and it has no positive counterpart
    // to negate into.
    const Case cases[] = {
        {-255, 16, "-ff"},
        {255, 1, "255"},
        {255, 37, "255"},
        {0, 2, "0"},
        {5, 2, "101"},
        {35, 36, "z"},
        {-2147483647 - 1, 10, "-2147483648"},
        {-2147483647 - 1, 2, "-10000000000000000000000000000000"},
        {2147483647, 10, "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The longest row needs 34 bytes: a sign, 32 binary digits and the terminator.
        char buffer[40];
        // With the buffer full of 'Z', a terminator that itoa leaves out shows up as trailing
        // letters instead of being hidden by a zero already there.
        std::memset(buffer, 'Z', sizeof(buffer));
        itoa(c.value, buffer, c.radix);
        EXPECT_STREQ(buffer, c.text);
    }
    // There is no result to compare; the call has to return without writing through the null
    // buffer.
    itoa(5, nullptr, 10);
    EXPECT_EQ(IntToStr(-42), "-42");
}

TEST(NumbersToText, ItowSigningAndFit) {
    struct Case {
        int value;
        int size;
        int radix;
        const wchar_t* text;
        int result;
    };
    // Unlike itoa, the sign is kept in decimal alone: -10 in base 2 prints the 32 bits of its
    // two's complement form. The size counts the terminator, so 123 fits in 4 but gives 34 and
    // empty text in 3, and the lowest int fills its 12 exactly. Radix 99 falls back to decimal.
    const Case cases[] = {
        {-1, 16, 16, L"ffffffff", 0},
        {-1, 16, 10, L"-1", 0},
        {-10, 40, 2, L"11111111111111111111111111110110", 0},
        {123, 2, 10, L"", 34},
        {123, 3, 10, L"", 34},
        {123, 4, 10, L"123", 0},
        {255, 10, 99, L"255", 0},
        {-2147483647 - 1, 12, 10, L"-2147483648", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        wchar_t buffer[40];
        std::fill(std::begin(buffer), std::end(buffer), L'Z');
        EXPECT_EQ(_itow_s(c.value, buffer, c.size, c.radix), c.result);
        // This also holds for the rows that do not fit: the buffer must come back as an empty
        // text, not with the 'Z' filling or a few leading digits.
        EXPECT_EQ(std::wstring(buffer), c.text);
    }
    EXPECT_EQ(_itow_s(1, nullptr, 4, 10), 22);
    EXPECT_EQ(IntToStrW(-7), L"-7");
}

TEST(NumbersToText, ThousandsGrouping) {
    struct Case {
        const char* digits;
        const char* grouped;
    };
    // Groups of three are counted from the right and the sign is left out of the count, so "-123"
    // gets no comma although it has four characters.
    const Case cases[] = {
        {"", ""},
        {"-", "-"},
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"-123", "-123"},
        {"-1234", "-1,234"},
        {"1234567", "1,234,567"},
        {"-1234567", "-1,234,567"},
        {"123456", "123,456"},
        {"abcd", "a,bcd"}, // not checked to be digits
        {"9223372036854775807", "9,223,372,036,854,775,807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(StringToComma(c.digits), c.grouped);
        EXPECT_EQ(GetNumberFormatEx(c.digits), c.grouped);
        char dst[64];
        // This form takes no size, so the caller must provide the room. The longest row needs 26
        // bytes: 19 digits, 6 commas and the terminator.
        NumToComma(c.digits, dst);
        EXPECT_STREQ(dst, c.grouped);
    }
    // A digit text longer than any fixed buffer is grouped whole.
    std::string many(3000, '7');
    // 3000 digits make 1000 groups, with 999 commas between them.
    EXPECT_EQ(StringToComma(many.c_str()).size(), 3000u + 999u);
}

TEST(NumbersToText, SixtyFourBitValuesPrintSigned) {
    struct Case {
        unsigned long long value;
        const char* grouped;
    };
    // The parameter is unsigned but its bits are read as a signed 64-bit value: 2^64 - 1 prints as
    // -1, and 2^63 as the lowest value, which cannot be negated within 64 bits.
    const Case cases[] = {
        {1234567, "1,234,567"},
        {999, "999"},
        {0, "0"},
        {static_cast<unsigned long long>(-1234LL), "-1,234"},
        {static_cast<unsigned long long>(-1500LL), "-1,500"},
        {18446744073709551615ULL, "-1"},
        {9223372036854775808ULL, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grouped);
        EXPECT_EQ(NumberToComma(c.value), c.grouped);
        EXPECT_EQ(NumToCommaString(c.value), c.grouped);
        char dst[64];
        NumToComma(c.value, dst);
        EXPECT_STREQ(dst, c.grouped);
    }
}

TEST(TextToNumbers, Atoi64) {
    struct Case {
        const char* text;
        long long value;
    };
    // Leading whitespace is skipped, one sign may follow, and reading ends at the first character
    // that is no digit. In "- 5" the blank after the sign ends it before a digit is seen, so the
    // result is 0.
    const Case cases[] = {
        {"  -42abc", -42},
        {"+7", 7},
        {"x", 0},
        {"", 0},
        {"-", 0},
        {"\t\n 12", 12},
        {"9223372036854775807", 9223372036854775807LL},
        {"18446744073709551617", 1}, // wraps modulo 2^64
        {"- 5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(_atoi64(c.text), c.value);
    }
    EXPECT_EQ(_atoi64(nullptr), 0);
}

TEST(TextToNumbers, StrToNumber) {
    struct Case {
        const char* text;
        bool ok;
        double stored;
        double value;
    };
    // The whole text must be a number, apart from whitespace around it. A refused text still
    // stores what was read: "12.5x" returns false and stores 12.5, while the one-argument form
    // gives 0 for it.
    const Case cases[] = {
        {"12.5 ", true, 12.5, 12.5}, {"12.5x", false, 12.5, 0}, {"0x10", true, 16, 16},    {"", false, 0, 0},
        {"  -3\t\n", true, -3, -3},  {"abc", false, 0, 0},      {"1e3", true, 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from -99 proves that the refused rows write as well: "abc" has to replace it
        // with 0.
        double out = -99;
        EXPECT_EQ(StrToNumber(c.text, &out), c.ok);
        EXPECT_DOUBLE_EQ(out, c.stored);
        EXPECT_DOUBLE_EQ(StrToNumber(c.text), c.value);

        std::wstring wide(c.text, c.text + std::strlen(c.text));
        // Reset so that the wide form cannot pass on the value the narrow form left behind.
        out = -99;
        EXPECT_EQ(StrToNumberW(wide.c_str(), &out), c.ok);
        EXPECT_DOUBLE_EQ(out, c.stored);
        EXPECT_DOUBLE_EQ(StrToNumberW(wide.c_str()), c.value);
    }
}

TEST(TextToNumbers, DigitsAndPrimes) {
    struct DigitCase {
        const char* text;
        bool digits;
    };
    // A sign, a point or a blank makes the answer false, and so does an empty text, which has no
    // digit at all.
    for (const DigitCase& c :
         {DigitCase{"", false}, {"0123", true}, {"-1", false}, {"1.5", false}, {" 1", false}, {"7", true}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsDigit(c.text), c.digits);
        EXPECT_EQ(IsDigit(std::string(c.text)), c.digits);
        std::wstring wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(IsDigitW(wide.c_str()), c.digits);
        EXPECT_EQ(IsDigitW(wide), c.digits);
    }
    EXPECT_FALSE(IsDigit(static_cast<const char*>(nullptr)));

    std::vector<unsigned> primes;
    for (unsigned v = 0; v <= 30; ++v)
        if (IsPrimeNumber(v)) primes.push_back(v);
    EXPECT_EQ(primes, (std::vector<unsigned>{0, 1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29}));
    // 49 is 7 * 7, so a divisor search that stops just short of the square root would take it for
    // a prime.
    EXPECT_FALSE(IsPrimeNumber(49));
    // These two values lie near the top of the 32-bit range. There a trial divisor of 65536
    // squared is 2^32, which wraps to 0 in 32-bit arithmetic, so a search bounded by the square
    // has to work in a wider type or by division.
    EXPECT_FALSE(IsPrimeNumber(4294967295u));
    EXPECT_TRUE(IsPrimeNumber(4294967291u));
}

TEST(Trimming, ZeroTerminatedForms) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
    };
    // Bytes of value 32 or less count as blank here, control characters included: 0x01 goes on the
    // left and the carriage return on the right.
    const Case cases[] = {
        {"  a ", "a ", "  a"}, {"   ", "", "   "}, {"", "", ""}, {"\x01\x20x\r", "x\r", "\x01\x20x"}, {"a", "a", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char left[16], right[16];
        std::strcpy(left, c.text);
        std::strcpy(right, c.text);
        // Comparing char pointers compares addresses: the trim works in place and returns the
        // buffer it was given, so the remaining text has to move to the front.
        EXPECT_EQ(TrimLeftString(left), left);
        EXPECT_STREQ(left, c.left);
        EXPECT_EQ(TrimRightString(right), right);
        EXPECT_STREQ(right, c.right);
    }
    wchar_t wide[] = {L' ', 0x10020, L'b', L' ', 0x20000, 0}; // low 16 bits 32 or less count as blank
    // From the right, 0x20000 (low bits 0) and the blank go, and 'b' stops the trim. The left trim
    // then drops the blank and 0x10020, whose low bits are 32.
    TrimRightStringW(wide);
    EXPECT_EQ(std::wstring(wide), (std::wstring{L' ', 0x10020, L'b'}));
    TrimLeftStringW(wide);
    EXPECT_EQ(std::wstring(wide), L"b");
}

TEST(Trimming, StringForms) {
    struct Case {
        std::string text, left, right, both;
    };
    // These forms follow other rules than the zero-terminated ones: a carriage return is not
    // trimmed, and a text made up of nothing but blanks comes back unchanged.
    const Case cases[] = {
        {"  a ", "a ", "  a", "a"},
        {" \t ", " \t ", " \t ", " \t "},
        {"a\r", "a\r", "a\r", "a\r"},
        {"\v\na\t", "a\t", "\v\na", "a"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimLeft(c.text), c.left);
        EXPECT_EQ(TrimRight(c.text), c.right);
        EXPECT_EQ(Trim(c.text), c.both);
        std::wstring wide(c.text.begin(), c.text.end());
        EXPECT_EQ(Trim(wide), std::wstring(c.both.begin(), c.both.end()));
    }
}

TEST(Trimming, Utf8FormsTrimOnlyAtOneByteCharacters) {
    struct Case {
        std::string text, left, right, all;
    };
    // Trimming steps by whole UTF-8 characters. 0xE0 announces three bytes, so a blank right after
    // it is taken as part of that character and stays. TrimAll also removes whitespace inside the
    // text, turning "a b\tc\n" into "abc".
    const Case cases[] = {
        {" a ", "a ", " a", "a"},
        {"\xea\xb0\x80 ", "\xea\xb0\x80 ", "\xea\xb0\x80", "\xea\xb0\x80"},
        {" \xea\xb0\x80", "\xea\xb0\x80", " \xea\xb0\x80", "\xea\xb0\x80"},
        {" a\xea\xb0", "a\xea\xb0", " a\xea\xb0", "a\xea\xb0"}, // cut-short last character
        {" \xe0", "\xe0", " \xe0", "\xe0"},                     // lead byte alone at the end
        {"\xe0 ", "\xe0 ", "\xe0 ", "\xe0 "},                   // the blank belongs to the sequence
        {"a b\tc\n", "a b\tc\n", "a b\tc", "abc"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimLeftUTF8(c.text), c.left);
        EXPECT_EQ(TrimRightUTF8(c.text), c.right);
        EXPECT_EQ(TrimAll(c.text), c.all);
    }
    EXPECT_EQ(TrimUTF8(" \xea\xb0\x80 "), "\xea\xb0\x80");
}

TEST(Case, AsciiLettersOnly) {
    std::string text = "aZ\xea\xb0\x80-q";
    MakeUpper(text);
    EXPECT_EQ(text, "AZ\xea\xb0\x80-Q");
    MakeLower(text);
    EXPECT_EQ(text, "az\xea\xb0\x80-q");
    std::wstring wide = L"a\u00e9Z";
    MakeUpper(wide);
    EXPECT_EQ(wide, L"A\u00e9Z");
    MakeLower(wide);
    EXPECT_EQ(wide, L"a\u00e9z");
    // An array and not a pointer to a literal, because strupr and strlwr write into the text they
    // are given. The two bytes after the letters are one accented letter in UTF-8 and must stay as
    // they are.
    char buffer[] = "MiXeD\xc3\x89";
    EXPECT_STREQ(strupr(buffer), "MIXED\xc3\x89");
    EXPECT_STREQ(strlwr(buffer), "mixed\xc3\x89");
}

TEST(Replacing, ReplaceString) {
    struct Case {
        std::string text, from, to;
        bool ignoreCase;
        std::string result;
    };
    // Replaced text is not searched again: "aa" with "a" to "ab" ends as "abab", where a rescan
    // would keep finding the new "a". Ignoring case affects the matching alone, so the rest keeps
    // its letters, and an empty search text changes nothing.
    const Case cases[] = {
        {"A_IOS/b_ios", "_ios", "", true, "A/b"},
        {"A_IOS/b_ios", "_ios", "", false, "A_IOS/b"},
        {"aa", "a", "ab", false, "abab"},
        {"aaa", "a", "aa", false, "aaaaaa"},
        {"abc", "", "x", false, "abc"},
        {"xAx", "a", "[A]", true, "x[A]x"},
        {"", "a", "b", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.from);
        std::string text = c.text;
        ReplaceString(text, c.from, c.to, c.ignoreCase);
        EXPECT_EQ(text, c.result);
    }
}

TEST(Replacing, ReplaceStringExMasksTheTokenFromTheMatch) {
    const std::string ga = "\xea\xb0\x80"; // one Hangul syllable
    struct Case {
        std::string text, word, mask, result;
    };
    // Masking runs from the match to the next blank or carriage return, one mask per character and
    // not per byte. "badword" and two Hangul syllables give 7 + 2 = 9 marks, and the "x" before
    // the match stays. With the two-character mask, the six characters of "badbad" give twelve.
    const Case cases[] = {
        {"hi badword123 you", "badword", "*", "hi ********** you"},
        {"BadWord", "badword", "*", "*******"},
        {"xbadword" + ga + ga + " z", "badword", "*",
         "x*********"
         " z"},
        {"bad\rbad", "bad", "#", "###\r###"},
        {" bad", " bad", "*", " bad"}, // a match at a blank masks nothing; the search goes on
        {"badbad", "bad", "**", "************"},
        {"clean text", "bad", "*", "clean text"},
        {"abc", "", "*", "abc"},
        {"bad\xea\xb0", "bad", "*", "****"}, // cut-short sequence at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        ReplaceStringEx(text, c.word, c.mask);
        EXPECT_EQ(text, c.result);
    }
}

TEST(Replacing, BlindTextSeparatorsAndReversing) {
    std::string out = "old";
    // Two syllables and a letter give three marks, and the old content of out is replaced. The
    // literal is split because "a" is a hex digit and would otherwise be read as part of the
    // escape before it.
    MakeBlindText(out,
                  "\xea\xb0\x80\xeb\x82\x98"
                  "a",
                  '*');
    EXPECT_EQ(out, "***");
    MakeBlindText(out, "a\xea", '#');
    EXPECT_EQ(out, "##");
    MakeBlindText(out, "", '#');
    EXPECT_EQ(out, "");

    char dst[16] = "keep";
    RemoveSeparate(dst, sizeof(dst), "1,234.5", ",.");
    EXPECT_STREQ(dst, "12345");
    RemoveSeparate(dst, 4, "1,234.5", ",."); // the caller's size bounds the result
    EXPECT_STREQ(dst, "123");
    std::strcpy(dst, "ab");
    RemoveSeparate(dst, 0, "c-d", "-"); // size 0 appends
    EXPECT_STREQ(dst, "abcd");
    wchar_t wdst[16];
    // wdst holds no text yet, so with a nonzero size the result has to be written from the start
    // and not appended.
    RemoveSeparateW(wdst, 16, L"a b c", L" ");
    EXPECT_EQ(std::wstring(wdst), L"abc");

    char text[] = "abcdef";
    // Both pointers are inclusive: the range covers "bcde", and the letters outside it keep their
    // places. Passing the same pointer twice, as below, is a range of one character and changes
    // nothing.
    strreverse(text + 1, text + 4);
    EXPECT_STREQ(text, "aedcbf");
    strreverse64(text, text);
    EXPECT_STREQ(text, "aedcbf");
    wchar_t wtext[] = L"xyz";
    strreversew(wtext, wtext + 2);
    EXPECT_EQ(std::wstring(wtext), L"zyx");
}

TEST(PathNames, SeparatorRewriting) {
    char dst[32];
    EXPECT_EQ(GetLSlushDirectory("a\\b/c\\", dst), 6);
    EXPECT_STREQ(dst, "a/b/c/");
    EXPECT_EQ(GetRSlushDirectory("a\\b/c", dst), 5);
    EXPECT_STREQ(dst, "a\\b\\c");
    // The colon and both slashes become underscores one for one, so the returned length is that of
    // the input, 15.
    EXPECT_EQ(GetBarSlushDirectory("http://h:80/a\\b", dst), 15);
    EXPECT_STREQ(dst, "http___h_80_a_b");
}

TEST(PathNames, ExtensionsAndNames) {
    struct ExtCase {
        std::string path, ext, changedToBin, stripped;
    };
    // The extension starts at the last dot of the whole path, even one in a directory name:
    // "a/b.c/file" yields ".c/file", and changing it cuts the file name off as well. A name that
    // begins with its one dot is all extension.
    const ExtCase cases[] = {
        {"a/b.c/file", ".c/file", "a/b.bin", "a/b"}, {"noext", "", "noext.bin", "noext"},
        {"map.zon", ".zon", "map.bin", "map"},       {"x.tar.gz", ".gz", "x.tar.bin", "x.tar"},
        {".hidden", ".hidden", ".bin", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileExt(c.path), c.ext);
        EXPECT_EQ(GetChangeFileExt(c.path, std::string(".bin")), c.changedToBin);
        EXPECT_EQ(GetChangeFileExt(c.path.c_str(), ".bin"), c.changedToBin);
        EXPECT_EQ(GetChangeFileExt(c.path, std::string()), c.stripped);

        char dst[64];
        EXPECT_EQ(ChangeFileExt(dst, 1, c.path.c_str(), ".bin"), dst);
        EXPECT_STREQ(dst, c.changedToBin.c_str());
        // A path without an extension must leave the destination alone, which this marker text
        // makes visible.
        std::strcpy(dst, "untouched");
        GetFileExt(dst, 1, c.path.c_str());
        EXPECT_STREQ(dst, c.ext.empty() ? "untouched" : c.ext.c_str());
    }
    // Longer than any fixed buffer, and written over its own source.
    std::string longPath = std::string(1000, 'p') + ".dat";
    std::vector<char> inPlace(longPath.begin(), longPath.end());
    // The resize adds the terminator the copied characters lack and the room to grow: ".index" is
    // two characters longer than ".dat".
    inPlace.resize(longPath.size() + 8, '\0');
    ChangeFileExt(inPlace.data(), 0, inPlace.data(), ".index");
    EXPECT_EQ(std::string(inPlace.data()), std::string(1000, 'p') + ".index");

    struct CompareCase {
        const char* name;
        const char* ext;
        bool same;
    };
    // The end of the name is compared without regard to case. "png" is shorter than ".png" and so
    // cannot match, while an empty extension matches.
    for (const CompareCase& c : {CompareCase{"IMAGE.PNG", ".png", true},
                                 {"png", ".png", false},
                                 {"a.png", ".PnG", true},
                                 {"a.pnq", ".png", false},
                                 {"a", "", true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompareExt(c.name, c.ext), c.same);
        EXPECT_EQ(CompareExt(std::string(c.name), std::string(c.ext)), c.same);
    }

    struct DivideCase {
        const char* path;
        const char* file;
        const char* dir;
    };
    // The split is at the last slash of either kind, which belongs to neither part. Without one,
    // both functions return the whole text, and "/abs" has an empty directory part.
    for (const DivideCase& c : {DivideCase{"ui/icon.png", "icon.png", "ui"},
                                {"ui/", "", "ui"},
                                {"ui/img/a.png", "a.png", "ui/img"},
                                {"a.png", "a.png", "a.png"},
                                {"c:\\x\\y.txt", "y.txt", "c:\\x"},
                                {"/abs", "abs", ""}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetDivideFileName(c.path), c.file);
        EXPECT_EQ(GetDividePathName(c.path), c.dir);
    }
}

TEST(Directories, CreateFindAndList) {
    umbtest::TempDir dir;
    // The mixed separators are deliberate: a backslash is an ordinary name character on POSIX
    // systems, so the tree comes out as save/img/a only if it is converted first.
    std::string tree = dir.file("save\\img/a");
    EXPECT_FALSE(FindDirectory(dir.file("save")));
    CreateDir(tree.c_str());
    EXPECT_TRUE(FindDirectory(dir.file("save/img/a")));
    EXPECT_TRUE(FindDirectory(dir.file("save\\img\\a\\")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("save/img/a")));
    EXPECT_FALSE(FindDirectory(""));
    EXPECT_FALSE(CreateDirectoryTree(nullptr));
    EXPECT_TRUE(CreateDirectoryTree(tree.c_str())); // every step fails: still true

    // One directory at a time, and a second try reports it was not created.
    EXPECT_TRUE(MakeDirOneTree(dir.file("one").c_str()));
    EXPECT_FALSE(MakeDirOneTree(dir.file("one").c_str()));
    EXPECT_FALSE(MakeDirOneTree(dir.file("missing/child").c_str()));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", dir.file("one")));

    dir.write("list/b.txt", "b");
    dir.write("list/.hidden", "h");
    dir.write("list/sub/x", "x");
    // The entries already present show that FileList adds to the names it is given, and that the
    // third argument is left as it was.
    std::vector<std::string> names = {"kept"}, untouched = {"u"};
    EXPECT_TRUE(FileList(dir.file("list").c_str(), &names, &untouched));
    // Directory order is unspecified, so the new names are sorted, starting after "kept" to leave
    // it in front. The hidden file is skipped, and "sub" is listed by name without its content.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "b.txt", "sub"}));
    EXPECT_EQ(untouched, std::vector<std::string>{"u"});
    EXPECT_FALSE(FileList(dir.file("nope").c_str(), &names, &untouched));

    std::vector<std::string> scanned;
    ScanDirectory(dir.file("list").c_str(), &scanned);
    EXPECT_EQ(scanned.size(), 2u);
}

TEST(Directories, CreationKeepsTheFileCreationMask) {
    umbtest::TempDir dir;
    mode_t previous = umask(027);
    EXPECT_TRUE(MakeDirOneTree(dir.file("masked").c_str()));
    // umask can be read only by setting it, so this one call restores the old mask and returns the
    // one creation left behind. It comes before the assertion below, which could leave the test
    // early with the changed mask in force.
    mode_t during = umask(previous);
    EXPECT_EQ(during, 027u);
    struct stat info {};
    ASSERT_EQ(stat(dir.file("masked").c_str(), &info), 0);
    // A mode of 0777 less the masked bits 027 is 0750; the & 0777 drops the file type bits that
    // stat also reports.
    EXPECT_EQ(info.st_mode & 0777, 0750u);
}
