#pragma once
#include <deque>
#include <string>

#include "core/Timer.h"

// The chat rule of the Vorn edition's English and Japanese play: at most one post every 5 seconds and
// three in any 20 seconds, limits on runs of consonants, vowels and spaces and on word length for
// English text, and the characters each language may post. Owned by the Vorn publisher object, which
// asks it before a line is sent, records each sent line and shows the refusals. Every test answers
// true when the text or the moment is acceptable.
class CChatRuleVorn {
public:
    static constexpr double kPostGap = 5.0;     // seconds between two posts
    static constexpr double kPostWindow = 20.0; // seconds in which at most kPostTimes posts fall
    static constexpr size_t kPostTimes = 3;

    CChatRuleVorn();

    // Notes a post at the current application time and starts the 5-second gap.
    void RecordSendChatTime();
    // The 5-second gap since the last post has passed.
    bool IsLimitTime() const;
    // Fewer than three posts are held, or the oldest of the three is at least 20 seconds old.
    bool IsLimitTimeTotal() const;

    // False when the text holds a run of Latin consonants, of vowels (a e i o u w y, either case) or of
    // spaces longer than its limit; a limit of 0 or less is not applied. Digits, punctuation and control
    // characters end every run; a multi-byte character ends the consonant and vowel runs.
    static bool IsConsonantVowelRepeat_Eng(const std::string& text, int maxConsonants, int maxVowels, int maxSpaces);
    // False when a word (characters between spaces, tabs, line feeds, vertical tabs and carriage
    // returns; a multi-byte character counts as one) is longer than the limit.
    static bool IsUnderMaxWord_Eng(const std::string& text, int maxLength);
    // Every character is a single byte.
    static bool IsValidChat_Eng(const std::string& text);
    // Every character is a single byte, a CJK symbol, hiragana, katakana, an ideograph or a half- or
    // full-width form, or one of the allowed symbols; four or more bytes are refused.
    bool IsValidChat_Jap(const std::string& text) const;

    const std::string& GetAllowedSymbols() const { return m_strAllowedSymbols; }

private:
    CTimer<double> m_tmPost;
    std::deque<float> m_queuePostTime; // application seconds of the last posts, oldest first
    // The full-width symbols of the Japanese edition's text; empty unless the configuration names
    // publisher 5.
    std::string m_strAllowedSymbols;
};
