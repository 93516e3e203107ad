// The name rules by language and the forbidden-word table with its blinding.
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "features/NameRule.h"
#include "features/PropFiltering.h"
#include "support/NameFixtures.h"
#include "support/TableWriter.h"

namespace names = umbtest::names;

namespace {

// The second argument picks the rule: 0, 1, 2 and 4 are the kor, eng, jap and twn columns. The
// third matters for "Abc Def", which type 1 takes only when it is true. Digits pass types 0 and 4
// but not type 1, with or without the flag. An empty name passes every rule, so callers must check
// for emptiness themselves.
TEST(NameRule, ValidityByLanguageType) {
    struct Case {
        std::string name;
        bool kor, eng, engSpace, jap, twn;
    };
    const Case cases[] = {
        {"abc123", true, false, false, false, true},
        {"Abc Def", false, false, true, false, false},
        {"", true, true, true, true, true},
        {names::kHangul3, true, false, false, false, false},
        {names::kHangulAndDigits, true, false, false, false, false},
        {names::kHangulJamo, false, false, false, false, false},
        {names::kKanaKanjiMix, false, false, false, true, false},
        {names::kProlongedSound, false, false, false, true, false},
        {names::kMiddleDot, false, false, false, true, false},
        {"桜", false, false, false, true, true},
        {names::kFullWidth6, false, false, false, false, false},
        {names::kFullWidthDigit, false, false, false, false, false},
        {names::kHalfWidthKatakana, false, false, false, false, false},
        {names::kAccented, false, false, false, false, false},
        {names::kEmoji, false, false, false, false, false},
        {"가\xEA\xB0", false, false, false, false, false}, // the last syllable cut short
        {"a_b", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidName(c.name, 0, false), c.kor);
        EXPECT_EQ(IsValidName(c.name, 1, false), c.eng);
        EXPECT_EQ(IsValidName(c.name, 1, true), c.engSpace);
        EXPECT_EQ(IsValidName(c.name, 2, false), c.jap);
        EXPECT_EQ(IsValidName(c.name, 4, false), c.twn);
        // Types without a rule accept whatever they are given, even "a_b" and the name with the
        // cut syllable, which the four rules refuse.
        for (int other : {3, 5, 11, -1}) EXPECT_TRUE(IsValidName(c.name, other, false)) << other;
    }
}

// Both functions count characters, not bytes; the width adds one more for each character counted
// as wide. Five characters with a width of 8 are three wide ones and two narrow ones: 3 * 2 + 2.
// The cut lead byte in the last case counts as one wide character, giving 1 + 2 = 3.
TEST(NameRule, LengthCountsCharactersAndJapaneseWidthCountsFullWidthTwice) {
    struct Case {
        std::string name;
        int length, width;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {names::kHangul8, 8, 16},
        {names::kHangulThenLatin, 5, 8},
        {names::kFullWidth1, 1, 2},
        {names::kFullWidth7, 7, 14},
        {names::kAccented, 4, 5},
        {names::kEmoji, 3, 4},
        {"a\xED", 2, 3}, // a three-byte lead at the end counts once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetNameLength(c.name, 1), c.length);
        EXPECT_EQ(GetNameLengthJap(c.name), c.width);
    }
}

class FilteringTest : public DataTest {
protected:
    CPropFiltering* Load(const std::vector<umbtest::FilteringRecord>& records) {
        return LoadTable<CPropFiltering>("configure/propfiltering.dat", umbtest::BuildFilteringFile(records));
    }
};

TEST_F(FilteringTest, WordsAreLoweredPerLanguageAndOtherKindsAreTheirKindWordAlone) {
    std::vector<umbtest::FilteringRecord> records = umbtest::SmallForbiddenWords();
    umbtest::FilteringRecord other;
    other.kind = 3;
    // Put in front so that every real record comes after it. If the reader took more than the kind
    // word for kind 3, it would fall out of step and the lists below would come out wrong.
    records.insert(records.begin(), other);
    CPropFiltering* table = Load(records);
    // The lists are indexed by language and keep the order of the file. A word can stand in
    // several languages, as "bad" does in 0 and 1.
    EXPECT_EQ(table->PropFilteringChat[0], (std::vector<std::string>{"bad", "돈"}));
    EXPECT_EQ(table->PropFilteringChat[1], (std::vector<std::string>{"bad"}));
    EXPECT_EQ(table->PropFilteringChat[2], (std::vector<std::string>{"ばか"}));
    EXPECT_EQ(table->PropFilteringCharName[0], (std::vector<std::string>{"gm", "운영자"}));
    EXPECT_EQ(table->PropFilteringCharName[1], (std::vector<std::string>{"gm", "admin"}));
    EXPECT_TRUE(table->PropFilteringCharName[3].empty());
}

TEST_F(FilteringTest, ACutFileIsRefusedWhole) {
    std::string bytes = umbtest::BuildFilteringFile(umbtest::SmallForbiddenWords());
    // Cut inside the third record (the first name word).
    const std::string head =
        umbtest::BuildFilteringFile({umbtest::SmallForbiddenWords()[0], umbtest::SmallForbiddenWords()[1]});
    // The size of a file with just the first two records marks where the third begins; seven bytes
    // more end within it.
    bytes.resize(head.size() + 4 + 3);
    Write("configure/propfiltering.dat", bytes);
    CPropFiltering* table = CPropFiltering::GetInstance();
    table->SetFileName("configure/propfiltering.dat");
    // Load is called directly here because its return value is what the test is after.
    EXPECT_FALSE(table->Load());
    EXPECT_TRUE(table->PropFilteringChat[0].empty()) << "not even the records before the cut";
    EXPECT_TRUE(table->PropFilteringCharName[0].empty());
}

// FilteringCharName returns true for a clean name. It uses the words of the language set at that
// moment, so "admin" is clean under 0 while "Admin" is refused under 1. A blank inside a word
// breaks the match, as in "g m". Languages 12 and -1 lie outside the lists and refuse nothing.
TEST_F(FilteringTest, NameWordsMatchAsSubstringsOfTheLoweredName) {
    CPropFiltering* table = Load(umbtest::SmallForbiddenWords());
    struct Case {
        int language;
        std::string name;
        bool clean;
    };
    const Case cases[] = {
        {0, "TheGMx", false},   {0, "운영자님", false}, {0, "admin", true}, {1, "Admin", false}, {1, "g m", true},
        {2, "gmさくら", false}, {3, "gm", true},        {12, "gm", true},   {-1, "gm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.name);
        SetLanguage(c.language);
        EXPECT_EQ(table->FilteringCharName(c.name), c.clean);
    }
}

// Both forms write one mask character per character, not per byte, so the two characters of "ばか"
// become "**". In "abadxyz def" the plain form masks the three characters of the word, while the
// extended one goes on to the blank and masks six. What stands before the word stays, and so does
// the case of the text around it.
TEST_F(FilteringTest, BlindingPlainMasksTheWordAndExtendedMasksToTheNextBlank) {
    CPropFiltering* table = Load(umbtest::SmallForbiddenWords());
    struct Case {
        int language;
        std::string text, plain, extended;
    };
    const Case cases[] = {
        {0, "a bad day", "a *** day", "a *** day"},       {0, "This is BAD", "This is ***", "This is ***"},
        {0, "abadxyz def", "a***xyz def", "a****** def"}, {0, "b a d", "b a d", "b a d"},
        {0, "돈돈 주세요", "** 주세요", "** 주세요"},     {2, "ばかだ ね", "**だ ね", "*** ね"},
        {3, "a bad day", "a bad day", "a bad day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetLanguage(c.language);
        // The text is changed in place, so each form gets its own copy of the input.
        std::string plain = c.text;
        table->ReplaceIlligalTextToBlind(plain, '*');
        EXPECT_EQ(plain, c.plain);
        std::string extended = c.text;
        // The '#' passed here does not show up in the expected texts: the extended form masks with
        // '*' whatever character it is given.
        table->ReplaceIlligalTextToBlind_EX(extended, '#');
        EXPECT_EQ(extended, c.extended);
    }
}

} // namespace
