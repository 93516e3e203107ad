/*
 * Applies name, guild name and chat rules that branch on the configured language, read afresh on
 * each call, so a language change takes effect at the next check. Most checks have the form
 * "passes or Refuse": Refuse runs only on failure, shows the reason and supplies the false result.
 * The posting times in the chat rule are the only state kept here: RecordSendChatTime writes them,
 * while CheckChatAntiSpam and CheckChatExhibit read them, so a sent line counts against the limits
 * only once it is recorded.
 */
#include "edition/TargetPublisherVorn.h"

#include <new>

#include "core/StringUtil.h"
#include "core/Utf8.h"
#include "features/NameRule.h"
#include "features/PropFiltering.h"
#include "shell/ClientOption.h"

RTTI_IMPLEMENT(CTargetPublisher_Vorn, CTargetPublisher, &CTargetPublisher_Vorn::CreateObject,
               &CTargetPublisher::ClearInstance)

CRTTI* CTargetPublisher_Vorn::CreateObject() {
    return new (std::nothrow) CTargetPublisher_Vorn;
}

namespace {

constexpr int kEnglish = 1;
constexpr int kJapanese = 2;
constexpr int kChatWhisper = 2;
constexpr int kChatParty = 3;
constexpr int kChatGuild = 4;
// The client option bit that turns the blanking of forbidden chat words on.
constexpr uint64_t kBlindOption = uint64_t{1} << 15;

constexpr const char* kWaitText = "Please wait a few seconds before posting again.";
constexpr const char* kSpamText = "This message is inappropriate or considered as spam.";
constexpr const char* kCommercialText = "Please do not post commercial messages or spam.";
constexpr const char* kNotAcceptedText = "Sorry this name cannot be accepted.";
constexpr const char* kJapaneseLengthText = "전각 1-6 / 반각 2-12 문자로 작성하십시오.";
constexpr const char* kGuildNameText = "Please use 3-12 letters (A-z only and Spaces) to name your Guild.";

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// Used for English play only. Japanese play tests for the guild line alone, so its whispers and
// party lines are timed.
bool CTargetPublisher_Vorn::IsExempt(int chatType) {
    return chatType == kChatWhisper || chatType == kChatParty || chatType == kChatGuild;
}

bool CTargetPublisher_Vorn::CheckNameLength(const std::string& name) {
    switch (Language()) {
    case kEnglish: {
        const int length = GetNameLength(name, kEnglish);
        return (length >= 3 && length <= 12) || Refuse("Please use 3-12 letters (a-z) to name your character.");
    }
    case kJapanese: {
        // The limits are in display width, not characters: by the refusal text six full-width
        // characters fill the 12, and a single half-width one is too short.
        const int width = GetNameLengthJap(name);
        return (width >= 2 && width <= 12) || Refuse(kJapaneseLengthText);
    }
    default: return true;
    }
}

bool CTargetPublisher_Vorn::CheckNameValid(const std::string& name) {
    const int language = Language();
    if (language != kEnglish && language != kJapanese) return true;
    // The language is handed on because the accepted characters differ between the two.
    return IsValidName(name, language, false) || Refuse("Please use only a-z letters to name your character.");
}

bool CTargetPublisher_Vorn::CheckNameFiltering(const std::string& name) {
    const int language = Language();
    if (language != kEnglish && language != kJapanese) return true;
    CPropFiltering* filter = CPropFiltering::GetInstance();
    // FilteringCharName answers true for an acceptable name. Without a filter object every name
    // passes.
    return !filter || filter->FilteringCharName(name) || Refuse(kNotAcceptedText);
}

bool CTargetPublisher_Vorn::CheckNameConsonantVowelRepeat(const std::string& name, int consonants, int vowels,
                                                          int spaces) {
    if (Language() != kEnglish) return true;
    // Despite its name the helper answers true when the text stays within the run limits, so true
    // lets the name through.
    return CChatRuleVorn::IsConsonantVowelRepeat_Eng(name, consonants, vowels, spaces) ||
           Refuse("Sorry this name cannot be accepted");
}

std::string CTargetPublisher_Vorn::ChangeEngOnlyFirstWordHigh(const std::string& name) {
    // The empty test protects the access to the first byte below; UpperGuildName passes empty
    // words when spaces touch.
    if (Language() != kEnglish || name.empty()) return name;
    std::string written = name;
    MakeLower(written);
    // Only a to z is raised, so a name that starts with a digit or a multi-byte character keeps
    // its first byte.
    if (written[0] >= 'a' && written[0] <= 'z') written[0] = static_cast<char>(written[0] - 'a' + 'A');
    return written;
}

bool CTargetPublisher_Vorn::CheckChatAntiSpam(std::string& text, int chatType) {
    const int language = Language();
    if (language != kEnglish && language != kJapanese) return true;
    const bool exempt = language == kEnglish ? IsExempt(chatType) : chatType == kChatGuild;
    // Both time limits must have run out. This test comes before the text checks, so a line that
    // is both too early and repetitive gets the wait message.
    if (!exempt && (!m_ChatRule.IsLimitTime() || !m_ChatRule.IsLimitTimeTotal())) return Refuse(kWaitText);
    if (language == kJapanese) return true;
    // The exemption covers only the timing: an English whisper or guild line still has to pass the
    // run limits of 6 and the word limit of 20.
    if (!CChatRuleVorn::IsConsonantVowelRepeat_Eng(text, 6, 6, 0) || !CChatRuleVorn::IsUnderMaxWord_Eng(text, 20))
        return Refuse(kSpamText);
    return true;
}

bool CTargetPublisher_Vorn::CheckValidChatWord(const std::string& text) {
    switch (Language()) {
    case kEnglish: return CChatRuleVorn::IsValidChat_Eng(text) || Refuse(kCommercialText);
    case kJapanese: return m_ChatRule.IsValidChat_Jap(text) || Refuse(kCommercialText);
    default: return true;
    }
}

void CTargetPublisher_Vorn::RecordSendChatTime(int chatType) {
    const int language = Language();
    // Mirrors the exemptions of CheckChatAntiSpam. If the two differed, a line that is free of the
    // wait could delay one that is not.
    if ((language == kEnglish && !IsExempt(chatType)) || (language == kJapanese && chatType != kChatGuild))
        m_ChatRule.RecordSendChatTime();
}

void CTargetPublisher_Vorn::ReplaceIlligalTextToBlind(std::string& text, char) {
    CClientOption* option = CClientOption::GetInstance();
    // Without the option object, or with the bit off, the text stays as it is.
    if (!option || (option->GetUInt64() & kBlindOption) == 0) return;
    CPropFiltering* filter = CPropFiltering::GetInstance();
    if (!filter) return;
    if (Language() == kJapanese)
        filter->ReplaceIlligalTextToBlind(text, '*');
    else
        filter->ReplaceIlligalTextToBlind_EX(text, '*');
}

void CTargetPublisher_Vorn::OnReplaceIlligalTextToBlind(std::string& text) {
    // Received lines take the same path as typed ones, so the one option bit governs both.
    ReplaceIlligalTextToBlind(text, '*');
}

bool CTargetPublisher_Vorn::CheckGuildNameLength(const std::string& name) {
    switch (Language()) {
    case kEnglish: {
        const int length = GetNameLength(name, kEnglish);
        return (length >= 3 && length <= 12) || Refuse(kGuildNameText);
    }
    case kJapanese: {
        const int width = GetNameLengthJap(name);
        return (width >= 2 && width <= 12) || Refuse(kJapaneseLengthText);
    }
    default: return true;
    }
}

bool CTargetPublisher_Vorn::CheckGuildNameValid(const std::string& name) {
    switch (Language()) {
    case kEnglish:
        // An empty name passes this loop; CheckGuildNameLength is what turns it away.
        for (unsigned char c : name) {
            // A character of another script ends the check without a message.
            if (GetNumBytesForUTF8(c) > 1) return false;
            if (!IsAsciiLetter(c) && c != ' ') return Refuse(kGuildNameText);
        }
        return true;
    case kJapanese: return IsValidName(name, kJapanese, false) || Refuse(kGuildNameText);
    default: return true;
    }
}

std::string CTargetPublisher_Vorn::UpperGuildName(const std::string& name) {
    if (Language() != kEnglish) return name;
    std::string written;
    size_t start = 0;
    // Each round writes one word and the space behind it. "red  fox" gives "Red", a space, an
    // empty word, a space and "Fox", so double spaces survive and are left for CheckGuildNameSpace
    // to refuse.
    for (;;) {
        const size_t space = name.find(' ', start);
        written += ChangeEngOnlyFirstWordHigh(
            name.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return written;
        written += ' ';
        start = space + 1;
    }
}

bool CTargetPublisher_Vorn::CheckGuildNameSpace(const std::string& name) {
    if (Language() != kEnglish) return true;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (GetNumBytesForUTF8(c) > 1) return false;
        if (c != ' ') continue;
        // Refuses a leading, trailing or doubled space. In "A  B" the space at index 1 passes and
        // the one at index 2 fails because index 1 is a space. The test for index 0 has to come
        // first, as it keeps name[i - 1] inside the text.
        if (i == 0 || i + 1 == name.size() || name[i - 1] == ' ') return Refuse(kNotAcceptedText);
    }
    return true;
}

bool CTargetPublisher_Vorn::CheckGuildNameSpaceMax(const std::string& name, int maxSpaces) {
    if (Language() != kEnglish) return true;
    int spaces = 0;
    // Steps by whole characters, so only single-byte spaces are counted. "a b c" holds two and is
    // refused when maxSpaces is 1.
    for (size_t i = 0; i < name.size();) {
        const int bytes = GetNumBytesForUTF8(static_cast<unsigned char>(name[i]));
        if (bytes == 1 && name[i] == ' ') ++spaces;
        i += static_cast<size_t>(bytes);
    }
    return spaces <= maxSpaces || Refuse(kNotAcceptedText);
}

bool CTargetPublisher_Vorn::CheckChatExhibit() {
    const int language = Language();
    if (language != kEnglish && language != kJapanese) return true;
    // The same two time limits as in CheckChatAntiSpam, but with no line type to exempt and no
    // text to examine. It does not record a time itself.
    return (m_ChatRule.IsLimitTime() && m_ChatRule.IsLimitTimeTotal()) || Refuse(kWaitText);
}

int CTargetPublisher_Vorn::GetNameMaxLength() {
    const int language = Language();
    // The 12 equals the upper bound in CheckNameLength, so the two have to change together.
    return language == kEnglish || language == kJapanese ? 12 : 0;
}

// ---- Installed by the floor list.
void InstallTargetPublisherVorn() {
    INSTALL_RTTI_CLASS(CTargetPublisher_Vorn);
}
