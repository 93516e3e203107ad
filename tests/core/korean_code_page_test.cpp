#include <gtest/gtest.h>

#include <string>

#include "core/KoreanCodePage.h"

namespace {

// The bytes are the code page's, written out by hand: the two-byte rows B0 to C8 hold the 2,350 common
// syllables in order, the extension (leads 81 to C6) every other syllable in order.
TEST(KoreanCodePage, SyllablesOfBothRangesAndWhatIsNoneBecomeUtf8) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"a fallback key", "\xC7\xD8\xB4\xE7\xBF\xC9\xBC\xC7\xBE\xF8\xC0\xBD", "해당옵션없음"},
        {"the other fallback keys", "\xC0\xCF\xB9\xDD \xB1\xE2\xC5\xB8 \xB0\xF8\xBF\xEB", "일반 기타 공용"},
        {"the first and last common syllables", "\xB0\xA1\xC8\xFE", "가힝"},
        {"the extension's first and last", "\x81\x41\xC6\x52", "갂힣"},
        {"the extension across its trail ranges", "\x81\x5A\x81\x61\x81\x7A\x81\x81\x81\xFE", "갴갵걕걖괓"},
        {"the extension's leads that take fewer trails", "\xA0\xFE\xA1\x41\xA1\xA0", "좤좥줎"},
        {"within ASCII", "Lv.%d \x8C\x63 %s", "Lv.%d 똠 %s"},
        {"no syllable: a symbol of the code page", "\xA1\xA1", kReplacement},
        {"past the last syllable", "\xC6\x53", kReplacement},
        {"a lead cut off at the end", "A\xB0", "A" + kReplacement},
        {"a lead before a byte that trails nothing", "\xB0 A", kReplacement + " A"},
        {"bytes that lead nothing", "\x80\xFF", kReplacement + kReplacement},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KoreanCodePageToUTF8(c.bytes), c.utf8) << c.what;
}

} // namespace
