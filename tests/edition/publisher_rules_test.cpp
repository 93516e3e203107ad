// The base publisher rules: Korean names of 2 to 8 characters, guild names, the forbidden words, and one
// message box for each refusal.
#include "edition_fixture.h"
#include "support/NameFixtures.h"

using namespace editiontest;
namespace names = umbtest::names;

namespace {

// These are matched in full against the message box, line break included, so a change to the
// publisher's texts has to be made here as well.
constexpr const char* kTooLong = "이름 길이가 너무 깁니다.\n(알파벳8자, 한글8자이내)";
constexpr const char* kTooShort = "이름 길이가 너무 짧습니다.\n(최소 2자, 최대 8자이내)";
constexpr const char* kInvalid = "공백 또는 특수문자를 포함할 수 없습니다.";
constexpr const char* kForbidden = "사용할 수 없는 단어를 포함하고 있습니다.";

// Works on the publisher of edition 3. The forbidden words are loaded for each test because the
// filter cases and the starred chat lines depend on them.
class PublisherRulesTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        publisher = UseEdition(3);
        LoadForbiddenWords();
    }
    CTargetPublisher* publisher = nullptr;
};

using Check = bool (CTargetPublisher::*)(const std::string&);

// One row of the table: the check to call, given as a member pointer so that different checks
// share one loop, the name to give it and the expected refusal.
struct NameCase {
    const char* what;
    Check check;
    std::string name;
    const char* refusal; // null: passes
};

// Runs each check and holds it to its answer and to one message box with the refusal's text.
void ExpectChecks(CTargetPublisher* publisher, const std::vector<NameCase>& cases) {
    for (const NameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.name);
        // Alerts() is a running total, so the difference is what this one check added: 1 for a
        // refusal, 0 for a pass.
        const int before = EditionTest::Alerts();
        EXPECT_EQ((publisher->*c.check)(c.name), c.refusal == nullptr);
        EXPECT_EQ(EditionTest::Alerts() - before, c.refusal ? 1 : 0);
        // The text is read only after a refusal, since a passing check opens no box and has no
        // text to compare.
        if (c.refusal) {
            EXPECT_EQ(CWndAlert::GetInstance()->GetText(), c.refusal);
            EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
        }
    }
}

// The rows sit at the limits: "ab" passes with two letters and "abcdefghi" is refused with nine. A
// guild name of 30 letters still passes its length check, so the limit of 8 does not hold there.
// NameRuleCheck looks for invalid characters first: "운영자 가나다라마바" has a space, ten characters and a
// forbidden word, and gets the box for the space.
TEST_F(PublisherRulesTest, CharacterAndGuildNames) {
    ExpectChecks(publisher,
                 {
                     {"length", &CTargetPublisher::CheckNameLength, names::kHangul8, nullptr},
                     {"length", &CTargetPublisher::CheckNameLength, names::kHangul9, kTooLong},
                     {"length", &CTargetPublisher::CheckNameLength, names::kHangul1, kTooShort},
                     {"length", &CTargetPublisher::CheckNameLength, "", kTooShort},
                     {"length", &CTargetPublisher::CheckNameLength, "ab", nullptr},
                     {"length", &CTargetPublisher::CheckNameLength, "abcdefghi", kTooLong},
                     {"valid", &CTargetPublisher::CheckNameValid, names::kHangulAndDigits, nullptr},
                     {"valid", &CTargetPublisher::CheckNameValid, "홍 길동", kInvalid},
                     {"valid", &CTargetPublisher::CheckNameValid, names::kHangulJamo, kInvalid},
                     {"valid", &CTargetPublisher::CheckNameValid, names::kKatakana, kInvalid},
                     {"filter", &CTargetPublisher::CheckNameFiltering, "운영자짱", kForbidden},
                     {"filter", &CTargetPublisher::CheckNameFiltering, "MrGm", kForbidden},
                     {"filter", &CTargetPublisher::CheckNameFiltering, "admin", nullptr},
                     {"guild length", &CTargetPublisher::CheckGuildNameLength, std::string(30, 'g'), nullptr},
                     {"guild length", &CTargetPublisher::CheckGuildNameLength, "", "길드명을 입력해주세요"},
                     {"guild length", &CTargetPublisher::CheckGuildNameLength, names::kHangul1,
                      "길드명은 2글자 이상이어야 합니다"},
                     {"guild valid", &CTargetPublisher::CheckGuildNameValid, names::kHangul3, nullptr},
                     {"guild valid", &CTargetPublisher::CheckGuildNameValid, "용사 길드", kInvalid},
                     {"rules", &CTargetPublisher::NameRuleCheck, names::kHangul3, nullptr},
                     // Invalid and too long and forbidden: the first check's box only.
                     {"rules", &CTargetPublisher::NameRuleCheck, "운영자 가나다라마바", kInvalid},
                     {"rules", &CTargetPublisher::NameRuleCheck, names::kHangul9, kTooLong},
                     {"rules", &CTargetPublisher::NameRuleCheck, "운영자", kForbidden},
                 });
    EXPECT_EQ(publisher->GetNameMaxLength(), 8);
    // This edition leaves the letters as they were typed: neither call changes the case.
    EXPECT_EQ(publisher->ChangeEngOnlyFirstWordHigh("mARY"), "mARY");
    EXPECT_EQ(publisher->UpperGuildName("dark knights"), "dark knights");
}

TEST_F(PublisherRulesTest, NoChatLimitsAndForbiddenWordsAlwaysBlankWithAStar) {
    std::string line = "bad bad 돈";
    for (int type : {1, 2, 3, 4}) {
        EXPECT_TRUE(publisher->CheckChatAntiSpam(line, type));
        // Recording a send and checking the same line again at once would trip a limit on time or
        // on repeats; for all four types the second check must still pass.
        publisher->RecordSendChatTime(type);
        EXPECT_TRUE(publisher->CheckChatAntiSpam(line, type));
    }
    EXPECT_TRUE(publisher->CheckValidChatWord(names::kEmoji));
    EXPECT_TRUE(publisher->CheckChatExhibit());
    // Ten consonants with no vowel between them, and still accepted by this publisher.
    EXPECT_TRUE(publisher->CheckNameConsonantVowelRepeat("bcdfghjklm", 4, 4, 0));

    // The '#' has no effect, the stars come regardless. There is one star for each character and
    // not for each byte: "돈" takes three bytes in UTF-8 and becomes a single star, while the
    // spaces stay.
    publisher->ReplaceIlligalTextToBlind(line, '#');
    EXPECT_EQ(line, "*** *** *");
    // "BAD" is found although the line above had the word in small letters, and the text around it
    // is untouched.
    std::string received = "a BAD day";
    publisher->OnReplaceIlligalTextToBlind(received);
    EXPECT_EQ(received, "a *** day");
}

} // namespace
