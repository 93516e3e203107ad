#include <gtest/gtest.h>

#include <string>

#include "core/KoreanCodePage.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

struct Case {
    const char* what;
    std::string bytes;
    std::string utf8;
};

// The keys the client stores in the code page, written out by hand, and the characters around them: the
// two-byte rows B0 to C8 hold the 2,350 common syllables in order, the extension (leads 81 to C6, trails
// A-Z, a-z and 81 up) every other syllable in order, the rows A1 to AC and CA to FD symbols and Hanja.
TEST(KoreanCodePage, TheClientsKeysAndTheCodePagesCharactersBecomeUtf8) {
    const Case cases[] = {
        {"the option fallback", "\xC7\xD8\xB4\xE7\xBF\xC9\xBC\xC7\xBE\xF8\xC0\xBD", "해당옵션없음"},
        {"the grade, kind and class fallbacks", "\xC0\xCF\xB9\xDD \xB1\xE2\xC5\xB8 \xB0\xF8\xBF\xEB", "일반 기타 공용"},
        {"the world map's missing name",
         "PropWorldMap \xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6\xC1\xA4\xC0\xCC \xC7\xCA\xBF\xE4\xC7\xD4.",
         "PropWorldMap 데이터 수정이 필요함."},
        {"a key with conversions",
         "\xBD\xBA\xC4\xCB\xC7\xD1 \xB6\xF3\xC0\xCE\xBC\xF6 : nLineCnt = %d, %s file\xBF\xA1\xBC\xAD",
         "스켄한 라인수 : nLineCnt = %d, %s file에서"},
        {"the first and last common syllables", "\xB0\xA1\xC8\xFE", "가힝"},
        {"the extension's first and last", "\x81\x41\xC6\x52", "갂힣"},
        {"the extension across its trail ranges", "\x81\x5A\x81\x61\x81\x7A\x81\x81\x81\xFE", "갴갵걕걖괓"},
        {"the extension's leads that take fewer trails", "\xA0\xFE\xA1\x41\xA1\xA0", "좤좥줎"},
        {"within ASCII", "Lv.%d \x8C\x63 %s", "Lv.%d 똠 %s"},
        {"symbols", "\xA1\xA1\xA1\xDA\xA2\xE6\xA3\xA1", "\xE3\x80\x80★€！"},
        {"Hanja", "\xCA\xA1\xFD\xFE", "伽詰"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KoreanCodePageToUTF8(c.bytes), c.utf8) << c.what;
}

// What the code page does not hold is U+FFFD; an ASCII byte after a lead is never taken with it.
TEST(KoreanCodePage, WhatTheCodePageDoesNotHoldBecomesOneReplacementEach) {
    const Case cases[] = {
        {"past the last syllable, before an ASCII byte", "\xC6\x53", kReplacement + "S"},
        {"a lead before a '%'", "\xC3%%d %s", kReplacement + "%%d %s"},
        {"the user-defined rows", "\xC9\xA1\xFE\xFE", kReplacement + kReplacement},
        {"a lead before a byte that trails nothing",
         "\xB0\xFF"
         "A",
         kReplacement + "A"},
        {"a lead before a space", "\xB0 A", kReplacement + " A"},
        {"a lead cut off at the end", "A\xB0", "A" + kReplacement},
        {"bytes that lead nothing", "\x80\xFF", kReplacement + kReplacement},
    };
    for (const Case& c : cases) EXPECT_EQ(KoreanCodePageToUTF8(c.bytes), c.utf8) << c.what;
}

} // namespace
