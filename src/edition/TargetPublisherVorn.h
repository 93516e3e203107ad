#pragma once
#include "edition/ChatRuleVorn.h"
#include "edition/TargetPublisher.h"

// The publisher rules of the Vorn edition (publisher code 5): English and Japanese play in place of the
// base class's Korean rules. Each rule goes by the configured language: 1 English (Latin-letter names of
// 3 to 12 letters with capitalised words, guild names of words and single spaces, chat limits against
// fast, repetitive or non-Latin posting), 2 Japanese (names measured in display width, the Japanese
// character whitelist, the posting limits); with any other language every check passes and no chat is
// timed. The posting times live in the chat rule.
class CTargetPublisher_Vorn : public CTargetPublisher {
    RTTI_DECLARE(CTargetPublisher_Vorn)
public:
    static CRTTI* CreateObject();

    bool CheckNameLength(const std::string& name) override;
    bool CheckNameValid(const std::string& name) override;
    bool CheckNameFiltering(const std::string& name) override;
    bool CheckNameConsonantVowelRepeat(const std::string& name, int consonants, int vowels, int spaces) override;
    // English: the name lower-cased byte by byte with its first byte upper-cased ("mARY" is "Mary").
    std::string ChangeEngOnlyFirstWordHigh(const std::string& name) override;
    bool CheckChatAntiSpam(std::string& text, int chatType) override;
    bool CheckValidChatWord(const std::string& text) override;
    void RecordSendChatTime(int chatType) override;
    // Only while bit 15 of the client option word is set: Japanese blanks each forbidden word, every
    // other language from each forbidden word up to the next blank.
    void ReplaceIlligalTextToBlind(std::string& text, char blind) override;
    void OnReplaceIlligalTextToBlind(std::string& text) override;
    bool CheckGuildNameLength(const std::string& name) override;
    bool CheckGuildNameValid(const std::string& name) override;
    // English: every word between spaces as ChangeEngOnlyFirstWordHigh writes it; the spaces stay.
    std::string UpperGuildName(const std::string& name) override;
    bool CheckGuildNameSpace(const std::string& name) override;
    bool CheckGuildNameSpaceMax(const std::string& name, int maxSpaces) override;
    bool CheckChatExhibit() override;
    int GetNameMaxLength() override;

    const CChatRuleVorn& GetChatRule() const { return m_ChatRule; }

private:
    static bool IsExempt(int chatType); // whisper, party and guild lines

    CChatRuleVorn m_ChatRule;
};
