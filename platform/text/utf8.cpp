#include "platform/text/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace plat::text {
namespace {

// Decodes the sequence at `i`; its length in bytes goes to `length` (1 for a malformed byte, which
// decodes as U+FFFD).
char32_t decodeAt(const unsigned char* p, size_t n, size_t i, size_t& length) {
    unsigned char lead = p[i];
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    length = 1;
    if (extra < 0) return 0xFFFD;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        size_t at = i + static_cast<size_t>(k);
        if (at >= n || (p[at] & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (p[at] & 0x3F);
    }
    length = static_cast<size_t>(extra) + 1;
    return c;
}

// The Hangul syllable parts of Unicode's grapheme rules.
enum class Jamo { None, Leading, Vowel, Trailing, SyllableLV, SyllableLVT };

Jamo jamoOf(char32_t c) {
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Jamo::Leading;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Jamo::Vowel;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Jamo::Trailing;
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Jamo::SyllableLV : Jamo::SyllableLVT;
    return Jamo::None;
}

// True when `next` continues the syllable that `prev` belongs to.
bool joins(Jamo prev, Jamo next) {
    switch (prev) {
    case Jamo::Leading:
        return next == Jamo::Leading || next == Jamo::Vowel || next == Jamo::SyllableLV || next == Jamo::SyllableLVT;
    case Jamo::Vowel:
    case Jamo::SyllableLV: return next == Jamo::Vowel || next == Jamo::Trailing;
    case Jamo::Trailing:
    case Jamo::SyllableLVT: return next == Jamo::Trailing;
    case Jamo::None: return false;
    }
    return false;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Runs of plain ASCII, eight bytes at a step: no byte with its top bit set and no zero byte.
        while (end - p >= 8) {
            uint64_t w = 0;
            std::memcpy(&w, p, 8);
            if (((w | ((w - 0x0101010101010101ull) & ~w)) & 0x8080808080808080ull) != 0) break;
            p += 8;
        }
        if (p == end) break;
        // A tail shorter than a step: the one step ending with the text, when it is plain, ends the walk
        // (the bytes it takes again before the tail were checked already).
        if (end - p < 8 && text.size() >= 8) {
            uint64_t w = 0;
            std::memcpy(&w, end - 8, 8);
            if (((w | ((w - 0x0101010101010101ull) & ~w)) & 0x8080808080808080ull) == 0) break;
        }
        unsigned c = *p++;
        if (c == 0) return false;
        if (c < 0x80) continue;
        int more = 0;
        unsigned minimum = 0;
        if ((c & 0xE0) == 0xC0)
            more = 1, minimum = 0x80, c &= 0x1F;
        else if ((c & 0xF0) == 0xE0)
            more = 2, minimum = 0x800, c &= 0x0F;
        else if ((c & 0xF8) == 0xF0)
            more = 3, minimum = 0x10000, c &= 0x07;
        else
            return false;
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            c = c << 6 | (p[i] & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        p += more;
    }
    return true;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out(text.size(), U'\0');
    out.resize(decodeUtf8(std::string_view(text), out.data()));
    return out;
}

size_t decodeUtf8(std::string_view text, char32_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t count = 0, length = 0;
    for (size_t i = 0; i < n; i += length) {
        // Plain ASCII, the common case, needs no sequence walk.
        if (p[i] < 0x80) {
            out[count++] = p[i];
            length = 1;
            continue;
        }
        out[count++] = decodeAt(p, n, i, length);
    }
    return count;
}

std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) out += encodeUtf8(c);
    return out;
}

size_t countUtf8Characters(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t count = 0, length = 0;
    for (size_t i = 0; i < text.size(); i += length, ++count) decodeAt(p, text.size(), i, length);
    return count;
}

std::string cutUtf8Characters(const std::string& text, size_t maxCharacters) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0, length = 0;
    for (size_t count = 0; i < text.size() && count < maxCharacters; i += length, ++count)
        decodeAt(p, text.size(), i, length);
    return text.substr(0, i);
}

size_t lastCharacterStart(const std::string& text) {
    // Walk forwards once, remembering where the current character began: a sequence starts a new
    // character unless it continues the Hangul syllable before it.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t start = 0, length = 0;
    Jamo prev = Jamo::None;
    for (size_t i = 0; i < text.size(); i += length) {
        Jamo jamo = jamoOf(decodeAt(p, text.size(), i, length));
        if (i == 0 || !joins(prev, jamo)) start = i;
        prev = jamo;
    }
    return start;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace plat::text
