/*
 * Checks names against a language's rule and measures their length. IsValidName picks the rule by
 * type, and the four rules share WalkName, differing in the test for one-byte characters and the
 * table of three-byte ranges they hand it. The walk ends at the first character refused.
 */
#include "features/NameRule.h"

#include "core/Utf8.h"

namespace {

struct Range {
    unsigned first;
    unsigned last;
};

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool IsLatin(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Walks the name; `oneByte` judges a one-byte character, a three-byte one is valid when its big-endian
// value lies in one of the ranges, every other length is invalid.
template <class OneByte, size_t N> bool WalkName(const std::string& name, OneByte oneByte, const Range (&ranges)[N]) {
    const size_t length = name.size();
    for (size_t i = 0; i < length;) {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        const int bytes = GetNumBytesForUTF8(lead);
        if (bytes == 1) {
            if (!oneByte(lead)) return false;
            ++i;
            continue;
        }
        // This test comes before the two bytes after the lead are read; i is below length here, so
        // the subtraction cannot wrap.
        if (bytes != 3 || length - i < 3) return false;
        // UTF-8 bytes read as one big-endian number sort as their code points do, so a range needs
        // just its two ends: U+D55C is ED 95 9C, giving 0xED959C, inside kHangul.
        const unsigned value = (static_cast<unsigned>(lead) << 16) |
                               (static_cast<unsigned>(static_cast<unsigned char>(name[i + 1])) << 8) |
                               static_cast<unsigned char>(name[i + 2]);
        bool inRange = false;
        for (const Range& range : ranges) inRange = inRange || (value >= range.first && value <= range.last);
        if (!inRange) return false;
        i += 3;
    }
    return true;
}

constexpr Range kHangul[] = {{0xEAB080, 0xED9EA3}};
// An array cannot have zero length, so this one holds a range whose first is above its last, which
// no value can meet.
constexpr Range kNone[] = {{1, 0}};
// The second range ends at U+30FF, so the long vowel mark U+30FC (E383BC) passes with the
// katakana.
constexpr Range kJapanese[] = {{0xE38181, 0xE38296}, {0xE382A1, 0xE383BF}, {0xE4B880, 0xE9BEBB}};
constexpr Range kIdeographs[] = {{0xE4B880, 0xE9BEBB}};

} // namespace

bool IsValidName(const std::string& name, int type, bool spaceAllowed) {
    switch (type) {
    case 0: return IsValidName_Kor(name);
    case 1: return IsValidName_Eng(name, spaceAllowed);
    case 2: return IsValidName_Jap(name);
    case 4: return IsValidName_Twn(name);
    default: return true;
    }
}

bool IsValidName_Kor(const std::string& name) {
    return WalkName(
        name, [](unsigned char c) { return IsDigit(c) || IsLatin(c); }, kHangul);
}

bool IsValidName_Eng(const std::string& name, bool spaceAllowed) {
    return WalkName(
        name, [spaceAllowed](unsigned char c) { return IsLatin(c) || (spaceAllowed && c == ' '); }, kNone);
}

bool IsValidName_Jap(const std::string& name) {
    return WalkName(
        name, [](unsigned char c) { return IsLatin(c); }, kJapanese);
}

bool IsValidName_Twn(const std::string& name) {
    return WalkName(
        name, [](unsigned char c) { return IsDigit(c) || IsLatin(c); }, kIdeographs);
}

int GetNameLength(const std::string& name, int) {
    return GetStringLengthForUTF8(name);
}

int GetNameLengthJap(const std::string& name) {
    int width = 0;
    for (size_t i = 0; i < name.size();) {
        const int bytes = GetNumBytesForUTF8(static_cast<unsigned char>(name[i]));
        // An A followed by U+AC00 gives 1 + 2 = 3, where GetNameLength counts 2.
        width += bytes == 1 ? 1 : 2;
        i += static_cast<size_t>(bytes);
    }
    return width;
}
