/*
 * Decides whether a chat line may be sent now and whether its text is acceptable. The two time
 * tests depend on RecordSendChatTime being called for each sent line: it restarts the gap timer
 * and feeds the queue of recent posts. The text tests walk the UTF-8 bytes character by character,
 * and only the Japanese one uses object state, the symbol list chosen in the constructor. The
 * object takes no lock.
 */
#include "edition/ChatRuleVorn.h"

#include "core/Utf8.h"
#include "data/LocalText.h"
#include "shell/Config.h"

namespace {

constexpr int kVornPublisher = 5;

// The symbols the Japanese edition allows beyond its ranges: full-width punctuation and signs,
// full-width digits and Latin letters, hiragana, katakana, Greek, Cyrillic and box drawing, in the
// order of the double-byte Japanese character set's non-kanji rows (525 characters, four of them twice).
const char kAllowedSymbols[] = "　、。，．・：；？！゛゜´｀¨＾￣＿ヽヾゝゞ〃仝々〆〇ー―‐／＼～∥｜…"
                               "‥‘’“”（）〔〕［］｛｝〈〉《》「」『』【】＋－±×÷＝≠＜＞≦≧∞∴"
                               "♂♀°′′℃￥＄￠￡％＃＆＊＠§☆★○●◎◇区◆□■△▲▽▼※〒→←↑↓"
                               "〓∪∩∃∇≡≒≪≫√∽∝∵∫∬Å‰♯♭♪††¶∈∋⊆⊇⊂⊃∧∨￢→↔∀∠"
                               "⊥⌒∂◯０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶ"
                               "ＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚぁあぃいぅう"
                               "ぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどな"
                               "にぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎ"
                               "わゐゑをんァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタ"
                               "ダチヂッツヅテデトドナニヌネノハバパヒビピフブプヘベペホボポマミムメモャ"
                               "ヤュユョヨラリルレロヮワヰヱヲンヴヵヶΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡ"
                               "ΣΤΥΦΧΨφαβγδεζηθικλμνξοπρστυφχψωАБВГД"
                               "ЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёж"
                               "зийклмнопрстуфхцчшщъыьэюя─│┌┐┘└├┬┤┴┼"
                               "━┃┏┓┛┗┣┳┫┻╋┠┯┨┷┿┝┰┥┸╂";

// Setting bit 0x20 folds upper case onto lower case: 'A' is 0x41 and becomes 0x61, 'a'.
bool IsVowel(unsigned char c) {
    switch (c | 0x20) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'w':
    case 'y': return true;
    default: return false;
    }
}

bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsWordBreak(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

// Bytes of the character at `i`, cut to the end of the text.
size_t CharBytes(const std::string& text, size_t i) {
    // A text may end inside a character. If the first byte promises 3 bytes and 2 are left, the
    // answer is 2, so callers never step or read past the end.
    const size_t bytes = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[i])));
    return bytes < text.size() - i ? bytes : text.size() - i;
}

// Code points tested on the big-endian value of the UTF-8 bytes, which orders valid sequences as
// their code points: U+3000..U+303F, U+3041..U+3096, U+30A1..U+30FF, U+4E00..U+9FBB, U+FF00..U+FFEF.
bool InJapaneseRanges(unsigned value) {
    struct Range {
        unsigned first, last;
    };
    // Example: U+3042 is E3 81 82 in UTF-8, read as 0xE38182, which falls in the second range.
    // Both ends of a range are included.
    static constexpr Range kRanges[] = {
        {0xE38080, 0xE380BF}, {0xE38181, 0xE38296}, {0xE382A1, 0xE383BF}, {0xE4B880, 0xE9BEBB}, {0xEFBC80, 0xEFBFAF}};
    for (const Range& range : kRanges)
        if (value >= range.first && value <= range.last) return true;
    return false;
}

} // namespace

CChatRuleVorn::CChatRuleVorn() : m_tmPost(0.0, true) {
    CConfig* config = CConfig::GetInstance();
    // Without a configuration, or for another publisher, the list stays empty and the Japanese
    // test accepts multi-byte characters by range alone.
    if (config && config->GetPublisher() == kVornPublisher) m_strAllowedSymbols = LocalText(kAllowedSymbols);
}

void CChatRuleVorn::RecordSendChatTime() {
    // The oldest time leaves before the new one enters, so the queue never grows past kPostTimes
    // and its front is the third-last post once it is full.
    if (m_queuePostTime.size() >= kPostTimes) m_queuePostTime.pop_front();
    m_queuePostTime.push_back(static_cast<float>(CTimer<double>::GetTime()));
    m_tmPost.Set(kPostGap, false);
}

bool CChatRuleVorn::IsLimitTime() const {
    return m_tmPost.IsTimeOut();
}

bool CChatRuleVorn::IsLimitTimeTotal() const {
    if (m_queuePostTime.size() < kPostTimes) return true;
    // With posts at 100, 106 and 112 s, a fourth is refused at 115 s, as only 15 s have passed
    // since the first, and accepted from 120 s on.
    return CTimer<double>::GetTime() - static_cast<double>(m_queuePostTime.front()) >= kPostWindow;
}

// Each character extends one run and ends the others, and the test stops at the first run over its
// limit. With maxConsonants 3, "strengths" passes "str", starts anew after the "e" and fails at
// the "h" of "ngth", the fourth consonant in a row.
bool CChatRuleVorn::IsConsonantVowelRepeat_Eng(const std::string& text, int maxConsonants, int maxVowels,
                                               int maxSpaces) {
    int consonants = 0, vowels = 0, spaces = 0;
    for (size_t i = 0; i < text.size(); i += CharBytes(text, i)) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (GetNumBytesForUTF8(c) > 1) {
            consonants = vowels = 0;
            continue;
        }
        if (IsLetter(c) && IsVowel(c)) {
            ++vowels;
            consonants = spaces = 0;
        } else if (IsLetter(c)) {
            ++consonants;
            vowels = spaces = 0;
        } else if (c == ' ') {
            ++spaces;
            consonants = vowels = 0;
        } else {
            consonants = vowels = spaces = 0;
        }
        if (maxConsonants > 0 && consonants > maxConsonants) return false;
        if (maxVowels > 0 && vowels > maxVowels) return false;
        if (maxSpaces > 0 && spaces > maxSpaces) return false;
    }
    return true;
}

// A word of exactly maxLength passes. With a limit of 5, "hello world" is accepted because the
// space sets the count back to 0, while "helloo" fails at its sixth character.
bool CChatRuleVorn::IsUnderMaxWord_Eng(const std::string& text, int maxLength) {
    int length = 0;
    for (size_t i = 0; i < text.size(); i += CharBytes(text, i)) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (GetNumBytesForUTF8(c) == 1 && IsWordBreak(c)) {
            length = 0;
            continue;
        }
        if (++length > maxLength) return false;
    }
    return true;
}

// Looking at each byte is enough: the first byte of a multi-byte character already fails the test.
// An empty text is accepted.
bool CChatRuleVorn::IsValidChat_Eng(const std::string& text) {
    for (unsigned char c : text)
        if (GetNumBytesForUTF8(c) != 1) return false;
    return true;
}

bool CChatRuleVorn::IsValidChat_Jap(const std::string& text) const {
    for (size_t i = 0; i < text.size();) {
        const int bytes = GetNumBytesForUTF8(static_cast<unsigned char>(text[i]));
        if (bytes >= 4) return false;
        if (bytes == 1) {
            ++i;
            continue;
        }
        const size_t length = CharBytes(text, i);
        unsigned value = 0;
        for (size_t b = 0; b < length; ++b) value = (value << 8) | static_cast<unsigned char>(text[i + b]);
        // A two-byte character's value lies below every range; only the symbol list can take it.
        const bool inRange = length == 3 && InJapaneseRanges(value);
        // A character cut off by the end of the text is refused even if its remaining bytes occur
        // in the symbol list, since they could match the start of a listed symbol. The list is
        // searched only for characters outside the ranges, such as Greek or Cyrillic letters.
        if (!inRange && (length != static_cast<size_t>(bytes) ||
                         m_strAllowedSymbols.find(text.substr(i, length)) == std::string::npos))
            return false;
        i += length;
    }
    return true;
}
