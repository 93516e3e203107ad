// The Vorn edition's rules by language: English and Japanese names and guild names, the posting limits
// on the stepped clock, the chat texts and the blanking behind the client option.
#include "edition/TargetPublisherVorn.h"
#include "edition_fixture.h"
#include "shell/ClientOption.h"
#include "support/NameFixtures.h"

using namespace editiontest;
namespace names = umbtest::names;

namespace {

constexpr const char* kNameLength = "Please use 3-12 letters (a-z) to name your character.";
// In language 2 a full-width letter takes the room of two half-width ones, so a single full-width
// letter is accepted while a single "a" is refused with this text. The guild length check shows it
// too.
constexpr const char* kJapaneseLength = "전각 1-6 / 반각 2-12 문자로 작성하십시오.";
constexpr const char* kNameLetters = "Please use only a-z letters to name your character.";
constexpr const char* kNotAccepted = "Sorry this name cannot be accepted.";
// This differs from kNotAccepted only by the missing full stop. Expect compares whole texts, so
// the two constants can't be merged or swapped.
constexpr const char* kRuns = "Sorry this name cannot be accepted";
constexpr const char* kGuild = "Please use 3-12 letters (A-z only and Spaces) to name your Guild.";
constexpr const char* kWait = "Please wait a few seconds before posting again.";
constexpr const char* kSpam = "This message is inappropriate or considered as spam.";
constexpr const char* kCommercial = "Please do not post commercial messages or spam.";
// A refusal that ends the check without a message box.
constexpr const char* kSilent = "";

// Gives each test a freshly chosen edition and one way to judge an answer. The English posting
// test sets no language of its own, so it relies on SetUp leaving the English rules of language 1
// in force.
class VornRulesTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        publisher = UseEdition(IP_TARGET_VORN, 0, 1);
        LoadForbiddenWords();
    }

    // Runs a check and holds it to its answer and to its message box: one with the refusal's text, none
    // for a pass or a silent refusal.
    template <class Run> void Expect(const char* what, const char* refusal, Run run) {
        SCOPED_TRACE(what);
        // Alerts() is a running count, so the difference is taken. Boxes raised by earlier cases
        // don't matter, and a check that raises two boxes for one refusal fails.
        const int before = Alerts();
        // The run is called exactly once, between the two counts. That matters for Post, which
        // records a time when it passes: a second call would change what later steps see.
        EXPECT_EQ(run(), refusal == nullptr);
        // There are three outcomes: nullptr expects true and no box, an empty text expects false
        // and no box, and a filled text expects false and one box.
        const bool box = refusal != nullptr && *refusal != '\0';
        EXPECT_EQ(Alerts() - before, box ? 1 : 0);
        // The last text is read only when a box is expected. After a pass it could still be the
        // text of an earlier case.
        if (box) { EXPECT_EQ(LastAlert(), refusal); }
    }

    CTargetPublisher* publisher = nullptr;
};

using Check = bool (CTargetPublisher::*)(const std::string&);

// Each row sends one name through one check in one language. Languages 1 and 2 carry the English
// and Japanese rules, while the rows for language 0 expect every name to pass, even "!!" and "gm".
TEST_F(VornRulesTest, NamesByLanguage) {
    struct Case {
        int language;
        // A pointer to a member function lets one table drive several checks, provided they take
        // just the name. CheckGuildNameSpaceMax also takes a limit, so it is tested further down
        // through lambdas.
        Check check;
        std::string name;
        const char* refusal;
    };
    // Twelve letters is the English upper limit: this name passes and one more letter makes 13,
    // which is refused. "Ab" and "Abc" mark the lower end.
    const std::string twelve = "Abcdefghijkl";
    // The guild checks divide the work differently by language. In language 2 the space check
    // passes " Dark", and it is CheckGuildNameValid that refuses a space, as in "ab c". In
    // language 1 a space inside the name is valid, but a leading, trailing or doubled one is
    // refused by the space check.
    const Case cases[] = {
        {1, &CTargetPublisher::CheckNameLength, "Ab", kNameLength},
        {1, &CTargetPublisher::CheckNameLength, "Abc", nullptr},
        {1, &CTargetPublisher::CheckNameLength, twelve, nullptr},
        {1, &CTargetPublisher::CheckNameLength, twelve + "m", kNameLength},
        {2, &CTargetPublisher::CheckNameLength, names::kFullWidth1, nullptr},
        {2, &CTargetPublisher::CheckNameLength, "a", kJapaneseLength},
        {2, &CTargetPublisher::CheckNameLength, names::kFullWidth6, nullptr},
        {2, &CTargetPublisher::CheckNameLength, names::kFullWidth7, kJapaneseLength},
        {0, &CTargetPublisher::CheckNameLength, "a", nullptr},
        {1, &CTargetPublisher::CheckNameValid, "Mary", nullptr},
        {1, &CTargetPublisher::CheckNameValid, "Mary1", kNameLetters},
        {1, &CTargetPublisher::CheckNameValid, "Ma ry", kNameLetters},
        {1, &CTargetPublisher::CheckNameValid, names::kAccented, kNameLetters},
        {2, &CTargetPublisher::CheckNameValid, names::kKanaKanjiMix, nullptr},
        {2, &CTargetPublisher::CheckNameValid, names::kFullWidthDigit, kNameLetters},
        {0, &CTargetPublisher::CheckNameValid, "!!", nullptr},
        {1, &CTargetPublisher::CheckNameFiltering, "xxAdminxx", kNotAccepted},
        {2, &CTargetPublisher::CheckNameFiltering, "GMさくら", kNotAccepted},
        {1, &CTargetPublisher::CheckNameFiltering, "Mary", nullptr},
        {0, &CTargetPublisher::CheckNameFiltering, "gm", nullptr},
        {1, &CTargetPublisher::CheckGuildNameLength, "Ab", kGuild},
        {1, &CTargetPublisher::CheckGuildNameLength, "Abc", nullptr},
        {2, &CTargetPublisher::CheckGuildNameLength, names::kFullWidth7, kJapaneseLength},
        {2, &CTargetPublisher::CheckGuildNameLength, "ab", nullptr},
        {1, &CTargetPublisher::CheckGuildNameValid, "Dark Knights", nullptr},
        {1, &CTargetPublisher::CheckGuildNameValid, "Dark-Knights", kGuild},
        {1, &CTargetPublisher::CheckGuildNameValid, std::string("Dark") + names::kHangul1, kSilent},
        {2, &CTargetPublisher::CheckGuildNameValid, names::kKatakana, nullptr},
        {2, &CTargetPublisher::CheckGuildNameValid, "ab c", kGuild},
        {1, &CTargetPublisher::CheckGuildNameSpace, "Dark Knights", nullptr},
        {1, &CTargetPublisher::CheckGuildNameSpace, " Dark", kNotAccepted},
        {1, &CTargetPublisher::CheckGuildNameSpace, "Dark ", kNotAccepted},
        {1, &CTargetPublisher::CheckGuildNameSpace, "Dark  Knights", kNotAccepted},
        {1, &CTargetPublisher::CheckGuildNameSpace, std::string(names::kHangul1) + " a", kSilent},
        {2, &CTargetPublisher::CheckGuildNameSpace, " Dark", nullptr},
    };
    for (const Case& c : cases) {
        // The language is shared state that stays as the previous row left it, so it is set before
        // every check.
        SetLanguage(c.language);
        // The label is a temporary string, but it lives until the whole call ends, so the pointer
        // stays valid inside Expect. The language comes first because the same name, such as "a",
        // is tried in more than one.
        Expect((std::to_string(c.language) + " " + c.name).c_str(), c.refusal,
               [&] { return (publisher->*c.check)(c.name); });
    }
}

// Only runs of one kind count, not totals. "Brr1rrd" has six consonants like the refused "Brrrrd",
// but the digit splits them into two runs of three, under the limit of 4.
TEST_F(VornRulesTest, RunsOfConsonantsVowelsAndSpacesInNames) {
    struct Case {
        int language;
        std::string name;
        // The three limits are handed over in this order. For spaces, 0 switches the limit off:
        // four spaces are refused with a limit of 3 and accepted with 0.
        int consonants, vowels, spaces;
        const char* refusal;
    };
    const Case cases[] = {
        {1, "Strong", 4, 4, 0, nullptr}, {1, "Brrrrd", 4, 4, 0, kRuns},    // six consonants
        {1, "Aeiouy", 4, 4, 0, kRuns},                                     // y and w are vowels here
        {1, "Bwwwwa", 4, 4, 0, kRuns},   {1, "Brr1rrd", 4, 4, 0, nullptr}, // a digit ends the run
        {1, "A    B", 4, 4, 3, kRuns},   {1, "A    B", 4, 4, 0, nullptr},  // no space limit
        {2, "Brrrrd", 4, 4, 0, nullptr}, {0, "Brrrrd", 4, 4, 0, nullptr},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        Expect(c.name.c_str(), c.refusal,
               [&] { return publisher->CheckNameConsonantVowelRepeat(c.name, c.consonants, c.vowels, c.spaces); });
    }
}

TEST_F(VornRulesTest, EnglishWordsStartWithACapitalAndGuildSpacesStay) {
    struct Case {
        int language;
        std::string name, written, guild;
    };
    // ChangeEngOnlyFirstWordHigh looks at the very first character and lowers the rest, so " x"
    // stays as it is because a space stands first. UpperGuildName raises the start of each word,
    // giving " X". Double and trailing spaces survive both.
    const Case cases[] = {
        {1, "mARY", "Mary", "Mary"},
        {1, "dark  knights ", "Dark  knights ", "Dark  Knights "},
        {1, "", "", ""},
        {1, " x", " x", " X"},
        {2, "mARY", "mARY", "mARY"},
        {0, "dark knights", "dark knights", "dark knights"},
    };
    for (const Case& c : cases) {
        // The quotes make empty names and leading spaces visible in a failure.
        SCOPED_TRACE(testing::Message() << c.language << " '" << c.name << "'");
        SetLanguage(c.language);
        // Both functions get the original name, so neither result depends on the other having run.
        EXPECT_EQ(publisher->ChangeEngOnlyFirstWordHigh(c.name), c.written);
        EXPECT_EQ(publisher->UpperGuildName(c.name), c.guild);
    }
    // The last case left language 0 in force, where the next refusals would not occur.
    SetLanguage(1);
    // The limit counts spaces, not words. Four words have three spaces, equal to the limit, and
    // pass; five words have four and are refused.
    Expect("four words", nullptr, [&] { return publisher->CheckGuildNameSpaceMax("Aa Bb Cc Dd", 3); });
    Expect("five words", kNotAccepted, [&] { return publisher->CheckGuildNameSpaceMax("Aa Bb Cc Dd Ee", 3); });
    Expect("spaces after Hangul", nullptr,
           [&] { return publisher->CheckGuildNameSpaceMax(std::string(names::kHangul3) + " a b c", 3); });
    EXPECT_EQ(publisher->GetNameMaxLength(), 12);
    SetLanguage(2);
    EXPECT_EQ(publisher->GetNameMaxLength(), 12);
    Expect("Japanese five words", nullptr, [&] { return publisher->CheckGuildNameSpaceMax("a b c d e", 3); });
    SetLanguage(0);
    // Language 0 answers 0 although its length check accepts names, so 0 must not be read as "no
    // letters allowed".
    EXPECT_EQ(publisher->GetNameMaxLength(), 0);
}

// One post of the type at the current time: checked, and recorded when it passes.
bool Post(CTargetPublisher* publisher, int type, std::string text = "hello there") {
    // A refused post returns before its time is recorded, so trying too early does not lengthen
    // the wait. In the English test the attempt at 3 s is refused and the one at 5 s still passes.
    if (!publisher->CheckChatAntiSpam(text, type)) return false;
    publisher->RecordSendChatTime(type);
    return true;
}

// Two rules overlap here: 5 s between posts and at most three posts in 20 s. Posts pass at 0, 5,
// 10 and 20 s and are refused at 3 and 15 s.
TEST_F(VornRulesTest, EnglishPostingGapAndWindowSpareWhisperPartyAndGuild) {
    using plat::core::Clock;
    ASSERT_TRUE(Post(publisher, 1));
    Clock::advance(3.0);
    Expect("general within 5 s", kWait, [&] { return Post(publisher, 1); });
    for (int type : {2, 3, 4}) Expect("exempt type", nullptr, [&] { return Post(publisher, type); });
    Clock::advance(2.0); // 5 s after the first: the exempt lines recorded nothing
    Expect("general after 5 s", nullptr, [&] { return Post(publisher, 1); });
    Clock::advance(5.0);
    Expect("third in 20 s", nullptr, [&] { return Post(publisher, 1); });
    Clock::advance(5.0); // posts at 0, 5 and 10; the oldest is 15 s old
    // The gap rule is met, as the last post is 5 s old, so this refusal comes from the window
    // alone.
    Expect("fourth in 20 s", kWait, [&] { return Post(publisher, 1); });
    // Nothing was exhibited before this, so the exhibit check is refused because of the recorded
    // chat posts.
    Expect("exhibit", kWait, [&] { return publisher->CheckChatExhibit(); });
    Expect("whisper in the window", nullptr, [&] { return Post(publisher, 2); });
    Clock::advance(5.0);
    // The first post is now exactly 20 s old and no longer counts. The posts at 5 and 10 s remain,
    // which leaves room for a third.
    Expect("20 s after the first", nullptr, [&] { return Post(publisher, 1); });
}

TEST_F(VornRulesTest, JapanesePostingSparesOnlyGuildAndChecksNoContent) {
    using plat::core::Clock;
    SetLanguage(2);
    ASSERT_TRUE(Post(publisher, 1));
    Clock::advance(1.0);
    Expect("party within 5 s", kWait, [&] { return Post(publisher, 3); });
    Expect("whisper within 5 s", kWait, [&] { return Post(publisher, 2); });
    // The guild line must record nothing. Had it been recorded at 1 s, the general post at 5 s
    // would come only 4 s after it and be refused.
    Expect("guild within 5 s", nullptr, [&] { return Post(publisher, 4); });
    Clock::advance(4.0);
    // Thirteen consonants in a row would be spam under the English rules; here the text passes.
    Expect("spammy text", nullptr, [&] { return Post(publisher, 1, "xkcdfghjklmnp"); });
}

// The English rows use types 2 to 4, which are exempt from the posting gap, and no time is
// recorded, so a refusal here can only come from the text.
TEST_F(VornRulesTest, EnglishChatContent) {
    std::string longWord; // 21 letters in short runs
    // "abc" repeated keeps each run of vowels or consonants at one or two letters, so only the
    // word's length of 7 x 3 = 21 can trip the check. Dropping the first letter leaves 20, which
    // passes when a tab ends the word.
    for (int i = 0; i < 7; ++i) longWord += "abc";
    struct Case {
        int language;
        int type;
        std::string text;
        const char* spam;       // CheckChatAntiSpam
        const char* commercial; // CheckValidChatWord
    };
    // The two checks are independent: "sooooooo" is spam but made of accepted letters, while the
    // accented "caf\xC3\xA9" is no spam but is refused as a chat word.
    const Case cases[] = {
        {1, 2, "hello there", nullptr, nullptr},
        {1, 2, "hmm xkcdfghj", kSpam, nullptr}, // seven consonants in a row
        {1, 2, "hmm xkc.dfghj", nullptr, nullptr},
        {1, 3, "sooooooo", kSpam, nullptr},
        {1, 4, longWord, kSpam, nullptr},
        {1, 4, longWord.substr(1) + "\ta", nullptr, nullptr},
        {1, 4, longWord.substr(1) + "\fa", kSpam, nullptr}, // a form feed is no word break
        {1, 2, "caf\xC3\xA9", nullptr, kCommercial},
        {2, 2, "こんにちは、ＡＢＣ ｱｲｳ", nullptr, nullptr},
        {2, 2, names::kEmoji, nullptr, kCommercial},
        {2, 2, names::kAccented, nullptr, kCommercial},
        {0, 1, names::kEmoji, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        std::string text = c.text;
        Expect(("spam " + c.text).c_str(), c.spam, [&] { return publisher->CheckChatAntiSpam(text, c.type); });
        Expect(("word " + c.text).c_str(), c.commercial, [&] { return publisher->CheckValidChatWord(c.text); });
    }
}

TEST_F(VornRulesTest, BlankingOnlyWithTheClientOptionBitPlainInJapaneseExtendedOtherwise) {
    struct Case {
        bool option;
        int language;
        std::string text, blanked;
    };
    // Outside Japanese the whole run of letters around a listed word goes, so "badge" becomes five
    // stars. In Japanese just the matched letters go: two stars replace the first two letters and
    // the third stays.
    const Case cases[] = {
        {false, 1, "a badge day", "a badge day"},
        {true, 1, "a badge day", "a ***** day"},
        {true, 2, "ばかだ ね", "**だ ね"},
        {true, 0, "bad돈 x", "**** x"}, // the run from "bad" takes "돈" with it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With the option off every other bit is set, which shows that bit 15 alone switches the
        // blanking and not merely a value other than zero.
        CClientOption::GetInstance()->SetUInt64(c.option ? uint64_t{1} << 15 : ~(uint64_t{1} << 15));
        SetLanguage(c.language);
        std::string typed = c.text;
        // The blanks come out as '*' although '#' is handed in, so the expected texts don't depend
        // on this argument.
        publisher->ReplaceIlligalTextToBlind(typed, '#');
        EXPECT_EQ(typed, c.blanked);
        // Both functions change the string in place, so the second one gets its own copy of the
        // unblanked text.
        std::string received = c.text;
        publisher->OnReplaceIlligalTextToBlind(received);
        EXPECT_EQ(received, c.blanked);
    }
}

TEST_F(VornRulesTest, EveryOtherLanguagePassesEveryCheckAndTimesNothing) {
    SetLanguage(4);
    const int before = Alerts();
    // Five posts without a clock step would break the gap and the window in English, and 30 equal
    // letters the word rules. Post also records each time, so a language that kept times would
    // refuse the second.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Post(publisher, 1, std::string(30, 'x')));
    EXPECT_TRUE(publisher->CheckChatExhibit());
    EXPECT_TRUE(publisher->CheckValidChatWord(names::kEmoji));
    EXPECT_TRUE(publisher->CheckGuildNameValid("!!"));
    EXPECT_TRUE(publisher->CheckGuildNameSpaceMax("a b c d e f", 1));
    EXPECT_EQ(Alerts(), before);
}

} // namespace
