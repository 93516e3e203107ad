// The Vorn edition's chat rule: the run and word limits and the Japanese character whitelist.

#include <gtest/gtest.h>

#include "edition/ChatRuleVorn.h"
#include "support/NameFixtures.h"

namespace names = umbtest::names;

namespace {

TEST(ChatRuleVorn, RunsOfConsonantsVowelsAndSpaces) {
    struct Case {
        std::string text;
        int consonants, vowels, spaces;
        bool passes;
    };
    const Case cases[] = {
        {"xkcdfgh", 6, 6, 0, false}, // seven consonants
        {"xkcdfg.h", 6, 6, 0, true}, // a full stop ends the run
        {"xkc1dfgh", 6, 6, 0, true},
        {"XKCDFGH", 6, 6, 0, false}, // either case
        {"aeiouwy", 6, 6, 0, false},
        {"a       b", 6, 6, 0, true}, // a space limit of 0 is no limit
        {"a    b", 6, 6, 3, false},
        {"a   b", 6, 6, 3, true},
        {"xkc가dfgh", 6, 6, 0, true},         // a Hangul syllable ends the consonant run
        {"a \xEA\xB0\x80 b", 0, 0, 1, false}, // ... but not the space run: " 가 " counts two spaces
        {"a \xEA\xB0\x80 b", 0, 0, 2, true},
        {"xkcdfgh", 0, 6, 0, true}, // no consonant limit
        {"", 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CChatRuleVorn::IsConsonantVowelRepeat_Eng(c.text, c.consonants, c.vowels, c.spaces), c.passes);
    }
}

TEST(ChatRuleVorn, WordLengthCountsCharactersBetweenBlanks) {
    struct Case {
        std::string text;
        bool passes;
    };
    const Case cases[] = {
        {std::string(20, 'a'), true},
        {std::string(21, 'a'), false},
        {std::string(10, 'a') + "\t" + std::string(11, 'a'), true},
        {std::string(10, 'a') + "\r\n\v" + std::string(11, 'a'), true},
        {std::string(10, 'a') + "\f" + std::string(10, 'a'), false},
        {"가나다라마바사아자차카타파하가나다라마바", true}, // twenty syllables
        {"가나다라마바사아자차카타파하가나다라마바사", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CChatRuleVorn::IsUnderMaxWord_Eng(c.text, 20), c.passes);
    }
}

TEST(ChatRuleVorn, CharactersEachLanguageMayPost) {
    const CChatRuleVorn rule;
    // The configuration does not name the Vorn publisher, so no extra symbol is allowed.
    EXPECT_TRUE(rule.GetAllowedSymbols().empty());
    struct Case {
        std::string text;
        bool english, japanese;
    };
    const Case cases[] = {
        {"plain ascii 123 !?", true, true},
        {names::kKanaKanjiMix, false, true},
        {names::kFullWidth6, false, true},
        {names::kHalfWidthKatakana, false, true},
        {"「はい」。", false, true}, // CJK symbols and punctuation
        {names::kHangul3, false, false},
        {names::kAccented, false, false}, // two bytes, not on the (empty) symbol list
        {"\xC2\xB0", false, false},       // the degree sign is only allowed by the list
        {names::kEmoji, false, false},
        {"\xE3\x81", false, false}, // a kana cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CChatRuleVorn::IsValidChat_Eng(c.text), c.english);
        EXPECT_EQ(rule.IsValidChat_Jap(c.text), c.japanese);
    }
}

} // namespace
