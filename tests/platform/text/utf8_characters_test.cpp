#include <gtest/gtest.h>

#include "platform/text/utf8.h"

using namespace plat::text;

// Counting, cutting and the last character, over plain, Korean, 4-byte, malformed and jamo texts.
TEST(Utf8Characters, CountCutAndLastCharacter) {
    struct Case {
        const char* name;
        std::string text;
        size_t count;
        std::string firstTwo; // cutUtf8Characters(text, 2)
        size_t lastStart;
    };
    const Case cases[] = {
        {"empty", "", 0, "", 0},
        {"ascii", "abc", 3, "ab", 2},
        {"hangul syllables", "한글a", 3, "한글", 6},
        {"four-byte",
         "a\xF0\x9F\x98\x80"
         "b",
         3, "a\xF0\x9F\x98\x80", 5},
        {"malformed bytes count one each",
         "\xFF\xFE"
         "a",
         3, "\xFF\xFE", 2},
        {"a cut sequence at the end is one byte each", "a\xED\x95", 3, "a\xED", 2},
        // U+1100 U+1161 U+11A8 (leading, vowel, trailing) make one syllable of 9 bytes.
        {"conjoining jamo", "a\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 4, "a\xE1\x84\x80", 1},
        // U+AC00 (a vowel-final syllable) followed by the trailing U+11A8: one syllable.
        {"syllable with a trailing jamo", "\xEA\xB0\x80\xE1\x86\xA8", 2, "\xEA\xB0\x80\xE1\x86\xA8", 0},
        // U+AC01 already has its trailing consonant: a vowel after it starts anew.
        {"vowel after a closed syllable", "\xEA\xB0\x81\xE1\x85\xA1", 2, "\xEA\xB0\x81\xE1\x85\xA1", 3},
        {"lone vowel after a letter", "b\xE1\x85\xA1", 2, "b\xE1\x85\xA1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(countUtf8Characters(c.text), c.count);
        EXPECT_EQ(countUtf8Characters(c.text), decodeUtf8(c.text).size());
        EXPECT_EQ(cutUtf8Characters(c.text, 2), c.firstTwo);
        EXPECT_EQ(lastCharacterStart(c.text), c.lastStart);
    }
    EXPECT_EQ(cutUtf8Characters("한글", 0), "");
    EXPECT_EQ(cutUtf8Characters("한글", 99), "한글");
}

// Strict validity, with the byte that decides it at every place of runs of plain ASCII (the runs are
// checked eight bytes at a step, a shorter tail by the step ending with the text): a NUL, a stray
// continuation byte, a cut sequence and a good one.
TEST(Utf8Characters, ValidityWithTheDecidingByteAnywhereInAsciiRuns) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"NUL", std::string(1, '\0'), false},
        {"stray continuation", "\x80", false},
        {"cut three-byte", "\xED\x95", false},
        {"overlong", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"hangul", "\xED\x95\x9C", true},
        {"four-byte", "\xF0\x9F\x98\x80", true},
        {"DEL", "\x7F", true},
    };
    for (const Case& c : cases) {
        for (size_t before = 0; before <= 17; ++before) {
            for (size_t after : {size_t{0}, size_t{1}, size_t{3}, size_t{7}, size_t{9}}) {
                const std::string text = std::string(before, 'a') + c.bytes + std::string(after, 'z');
                EXPECT_EQ(plat::text::isValidUtf8(text), c.valid) << c.what << " after " << before << " + " << after;
            }
        }
    }
    EXPECT_TRUE(plat::text::isValidUtf8(""));
    EXPECT_TRUE(plat::text::isValidUtf8(std::string(64, 'x')));
}
