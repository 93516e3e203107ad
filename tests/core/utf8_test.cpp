#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Utf8.h"

namespace {

const char* const kGa = "\xEA\xB0\x80";        // U+AC00
const char* const kSmile = "\xF0\x9F\x98\x80"; // U+1F600

} // namespace

TEST(Utf8, LeadByteLengths) {
    const std::pair<unsigned char, int> cases[] = {{0x00, 1}, {0x41, 1}, {0x80, 1}, {0xBF, 1}, {0xC0, 2},
                                                   {0xC3, 2}, {0xDF, 2}, {0xE0, 3}, {0xEA, 3}, {0xF0, 4},
                                                   {0xF7, 4}, {0xF8, 5}, {0xFB, 5}, {0xFC, 6}, {0xFF, 6}};
    for (auto [lead, length] : cases) {
        SCOPED_TRACE(static_cast<int>(lead));
        EXPECT_EQ(GetNumBytesForUTF8(lead), length);
    }
}

TEST(Utf8, CharacterWalksStopAtTheEnd) {
    struct Case {
        std::string text;
        int characters;
    };
    const Case cases[] = {
        {std::string(kGa) + "a", 2},
        {"", 0},
        {"ab\xEA", 3}, // a cut-short lead counts as one character
        {"\xFF"
         "a",
         1},             // a 6-byte lead swallows what is left
        {"\x80\x80", 2}, // stray continuation bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetStringLengthForUTF8(c.text), c.characters);
        EXPECT_EQ(GetStringLengthForUTF8(c.text.c_str()), c.characters);
    }

    char text[] = "a\xEA\xB0";
    char* p = text;
    EXPECT_EQ(NextPtrNumBytesForUTF8(&p), 1);
    EXPECT_EQ(NextPtrNumBytesForUTF8(&p), 2); // cut short by the terminator
    EXPECT_EQ(p, text + 3);
    EXPECT_EQ(NextPtrNumBytesForUTF8(&p), 0);
    EXPECT_EQ(p, text + 3);
}

TEST(Utf8, FixIlligalDropsFourByteAndLongerSequences) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {std::string("a") + kSmile + "b", "ab"},
        {std::string(kGa) + "\xC3\xA9", std::string(kGa) + "\xC3\xA9"},
        {"x\xEA", "x\xEA"},                 // a trailing lone lead stays
        {"x\xF0\x9F", "x"},                 // a cut-short 4-byte lead goes, with what it covers
        {"\xFC\x80\x80\x80\x80\x80y", "y"}, // 6-byte form
        {"", ""},
        // Longer texts, taken eight bytes at a time while they are plain: the first other byte is met
        // in the first word, in a later word and in the tail after the last whole word.
        {"Dawnbringer of the east", "Dawnbringer of the east"},
        {std::string("abc") + kSmile + "defghijk", "abcdefghijk"},
        {std::string("abcdefghij") + kSmile + "klmnop", "abcdefghijklmnop"},
        {std::string("abcdefghijklmnopq") + kGa, std::string("abcdefghijklmnopq") + kGa},
        {"abcdefgh\x7F\x01", "abcdefgh\x7F\x01"}, // the highest and lowest plain bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string out = "stale";
        FixIlligalUTF8(c.in.c_str(), out);
        EXPECT_EQ(out, c.out);
        FixIlligalUTF8(c.in.data(), c.in.size(), out);
        EXPECT_EQ(out, c.out);
    }
    // The counted form reads no further than its length, and stops at a NUL like the terminated one.
    std::string out;
    FixIlligalUTF8("abcdef", 3, out);
    EXPECT_EQ(out, "abc");
    FixIlligalUTF8("ab\0cd", 5, out);
    EXPECT_EQ(out, "ab");
    FixIlligalUTF8("abcdefghijk\0lmnop", 17, out);
    EXPECT_EQ(out, "abcdefghijk");
    FixIlligalUTF8("abcdefghijklmnop", 12, out);
    EXPECT_EQ(out, "abcdefghijkl");
}

TEST(Utf8, ChangeStringLimit) {
    const std::string text = std::string(kGa) + kGa + kGa + kGa;
    struct Case {
        std::string text;
        int n;
        std::string out;
    };
    const Case cases[] = {
        {text, 2, std::string(kGa) + kGa + ".."},
        {text, 4, text},
        {text, 9, text},
        {text, 0, ".."},
        {text, -1, ".."},
        {"", 0, ""},
        {"ab\xEA", 2, "ab.."},
        {"ab\xEA", 3, "ab\xEA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.n);
        EXPECT_EQ(ChangeStringLimit(c.text, c.n, ".."), c.out);
    }
}

TEST(Utf8, WideConversions) {
    EXPECT_EQ(UTF8CharToUCSChar(kGa), 0xAC00);
    EXPECT_EQ(UTF8CharToUCSChar("\xEA"), 0xA000); // stops at the terminator
    char three[3];
    UCSCharToUTF8Char(L'\xD55C', three);
    EXPECT_EQ(std::string(three, 3), "\xED\x95\x9C");

    struct Case {
        std::wstring wide;
        std::string utf8;
    };
    const Case roundTrips[] = {
        {L"A\xAC00", std::string("A") + kGa},
        {L"\x00E9", "\xC3\xA9"},
        {L"\x7F\x80\x7FF\x800\xFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {L"\x1F600", kSmile},
        {L"\x10FFFF", "\xF4\x8F\xBF\xBF"},
        {L"", ""},
    };
    for (const auto& c : roundTrips) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(UCSToUTF8(c.wide), c.utf8);
        EXPECT_EQ(UTF8ToUCS(c.utf8), c.wide);
    }

    // Bytes that start no valid sequence decode to U+FFFD one by one; the rest goes on decoding.
    const Case invalid[] = {
        {L"\xFFFD"
         L"a",
         "\x80"
         "a"},
        {L"a\xFFFD", "a\xEA"}, // cut short
        {L"\xFFFD"
         L"A",
         "\xEA\x41"},                                                // bad continuation: the lead alone is replaced
        {L"\xFFFD\xFFFD", "\xC0\x80"},                               // overlong
        {L"\xFFFD\xFFFD\xFFFD", "\xED\xA0\x80"},                     // surrogate
        {L"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD", "\xF8\x88\x80\x80\x80"}, // five-byte form
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(UTF8ToUCS(c.utf8), c.wide);
    }
    EXPECT_EQ(UCSToUTF8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(UCSToUTF8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

TEST(Utf8, CodePageFunctionsConvertNothing) {
    EXPECT_EQ(AnsiToUTF8("\xB0\xA1"), "\xB0\xA1");
    char out[8] = "zzzzzzz";
    ConvertUTF8ToChar("hello world", out, sizeof out);
    EXPECT_STREQ(out, "hello w"); // the destination size is honoured
    EXPECT_EQ(ConvertCharToUTF8("x", out, sizeof out), 0);
    EXPECT_STREQ(out, "hello w");
    EXPECT_EQ(CharNextEx("abc", 949), nullptr);
    EXPECT_EQ(CopyChar("abc", out), 0);
    EXPECT_FALSE(IsMultiByte(kGa));
    EXPECT_EQ(WCharToMBChar(out, L"x", sizeof out), 0);
    std::string s = "keep";
    EXPECT_EQ(&RepairString(s), &s);
    SetStrNull(s, 1);
    EXPECT_EQ(s, "keep");
}

// The check agrees with the counted FixIlligalUTF8 (the bytes copied as they are) for every length up
// to a few words, with one deciding byte at every place: a NUL, a four-byte lead, a five-byte lead, and
// bytes that pass (a three-byte lead, a continuation byte, DEL).
TEST(Utf8, CleanCheckFindsTheDecidingByteAtEveryPlace) {
    struct Case {
        unsigned char byte;
        bool clean;
    };
    const Case cases[] = {{0x00, false}, {0xF0, false}, {0xF8, false}, {0xFF, false},
                          {0xED, true},  {0x95, true},  {0x7F, true},  {0xEF, true}};
    for (const Case& c : cases) {
        for (size_t length = 1; length <= 26; ++length) {
            for (size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(c.byte);
                const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
                EXPECT_EQ(IsCleanUTF8(bytes, length), c.clean)
                    << "byte " << int{c.byte} << " at " << at << " of " << length;
                std::string fixed;
                FixIlligalUTF8(text.data(), length, fixed);
                if (c.clean) { EXPECT_EQ(fixed, text); }
            }
        }
    }
    EXPECT_TRUE(IsCleanUTF8(reinterpret_cast<const unsigned char*>(""), 0));
}

// The checks of a text inside a larger buffer give the plain check's answer for every length across its
// wide reads and past them, with the deciding byte at every place; bytes past the text, whatever they
// hold, play no part.
TEST(Utf8, PaddedCleanCheckAgreesWithThePlainOneAndIgnoresTheBytesPast) {
    const unsigned char deciding[] = {0x00, 0xF0, 0xFF, 0xEF, 0x95, 0x01};
    for (unsigned char past :
         {static_cast<unsigned char>('a'), static_cast<unsigned char>(0x00), static_cast<unsigned char>(0xF5)}) {
        for (size_t length = 0; length <= 40; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                for (unsigned char byte : deciding) {
                    std::string buffer(length + kCleanCheckReach, static_cast<char>(past));
                    std::fill(buffer.begin(), buffer.begin() + static_cast<long>(length), 'a');
                    if (at < length) buffer[at] = static_cast<char>(byte);
                    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
                    const bool plain = IsCleanUTF8(bytes, length);
                    ASSERT_EQ(IsCleanUTF8Padded(bytes, length), plain)
                        << "byte " << int{byte} << " at " << at << " of " << length << ", then " << int{past};
                    // Sixteen readable bytes past the text take the wide reads; none past it, the plain check.
                    ASSERT_EQ(IsCleanUTF8Within(bytes, length, length + 16), plain)
                        << "within, byte " << int{byte} << " at " << at << " of " << length << ", then " << int{past};
                    ASSERT_EQ(IsCleanUTF8Within(bytes, length, length), plain)
                        << "within no more, byte " << int{byte} << " at " << at << " of " << length;
                }
            }
        }
    }
}
