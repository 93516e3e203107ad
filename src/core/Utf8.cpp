/*
 * Walks, cuts, filters and converts UTF-8 byte strings. Counting, limiting and filtering step by
 * the lead byte through StepAt, which cuts the step at the end of the text, so they agree on where
 * a character begins even in malformed input. UTF8ToUCS instead checks the whole sequence before
 * accepting it, and UCSToUTF8 is its counterpart for writing. No state is kept between calls.
 */
#include "core/Utf8.h"

#include <cstdint>
#include <cstring>

int GetNumBytesForUTF8(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    return 6;
}

namespace {

// Bytes of the character at text[i], cut to the end of a text of the given length.
size_t StepAt(const char* text, size_t i, size_t length) {
    size_t n = static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[i])));
    // Needs i < length: the step is then at least 1, which is what ends the loops built on it.
    // With a lead of 0xE3 and two bytes left it is 2, not 3.
    return n < length - i ? n : length - i;
}

int CountCharacters(const char* text, size_t length) {
    int count = 0;
    for (size_t i = 0; i < length; i += StepAt(text, i, length)) ++count;
    return count;
}

} // namespace

int NextPtrNumBytesForUTF8(char** p) {
    char* s = *p;
    if (*s == '\0') return 0;
    int n = GetNumBytesForUTF8(static_cast<unsigned char>(*s));
    // The lead is not the terminator here, so one byte is certain; the others are tested singly,
    // as no length is known.
    int step = 1;
    while (step < n && s[step] != '\0') ++step;
    *p = s + step;
    return step;
}

int GetStringLengthForUTF8(const char* text) {
    return text ? CountCharacters(text, std::strlen(text)) : 0;
}

int GetStringLengthForUTF8(const std::string& text) {
    return CountCharacters(text.data(), text.size());
}

void FixIlligalUTF8(const char* text, std::string& out) {
    FixIlligalUTF8(text, text ? std::strlen(text) : 0, out);
}

// The text must not lie inside out, which is emptied before the first read.
void FixIlligalUTF8(const char* text, size_t length, std::string& out) {
    out.clear();
    if (!text) return;
    // A run of plain ASCII is taken whole; a text that is nothing else (the common case) at once.
    // Eight bytes at a time: a word holds no NUL and no byte of 0x80 or more when both tests are clear.
    size_t i = 0;
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    for (uint64_t word = 0; i + 8 <= length; i += 8) {
        std::memcpy(&word, text + i, 8);
        // The break leaves i at the start of the failing word, and the byte loop finds the exact
        // stop: less one, 0x01-0x7F becomes 0x00-0x7E and passes, while NUL wraps to 0xFF and 0x80
        // becomes 0x7F, so both end it.
        if (((word - kOnes) | word) & kHighs) break;
    }
    while (i < length && static_cast<unsigned char>(text[i] - 1) < 0x7F) ++i;
    if (i == length) {
        out.assign(text, length);
        return;
    }
    length = i + strnlen(text + i, length - i);
    out.reserve(length);
    out.append(text, i);
    while (i < length) {
        size_t step = StepAt(text, i, length);
        // The step is taken whether or not the bytes are kept: for 61 F0 9F 98 80 62 the loop
        // starts at i = 1, skips four bytes and leaves "ab".
        if (GetNumBytesForUTF8(static_cast<unsigned char>(text[i])) < 4) out.append(text + i, step);
        i += step;
    }
}

std::string ChangeStringLimit(const std::string& text, int n, const std::string& suffix) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        // Tested before stepping, so a text of exactly n characters is returned whole. Three
        // 3-byte characters with n = 2 stop at i = 6 and keep 6 bytes; with n at 0 or below, a
        // non-empty text becomes the suffix alone.
        if (count >= n) return text.substr(0, i) + suffix;
        i += StepAt(text.data(), i, text.size());
    }
    return text;
}

std::string AnsiToUTF8(const std::string& text) {
    return text;
}

int ConvertUTF8ToChar(const char* source, char* destination, int size) {
    if (!source || !destination) return 0;
    size_t length = std::strlen(source);
    // The limit counts bytes: size 4 keeps 3 bytes of a longer text plus the terminator. At size 0
    // or below nothing is cut, and destination must hold the whole source and its terminator.
    if (size > 0 && length >= static_cast<size_t>(size)) length = static_cast<size_t>(size) - 1;
    std::memcpy(destination, source, length);
    destination[length] = '\0';
    return 0;
}

int ConvertCharToUTF8(const char*, char*, int) {
    return 0;
}

int UTF8CharToUCSChar(const char* text) {
    unsigned char b0 = static_cast<unsigned char>(text[0]);
    unsigned char b1 = b0 ? static_cast<unsigned char>(text[1]) : 0;
    unsigned char b2 = b1 ? static_cast<unsigned char>(text[2]) : 0;
    // EA B0 80 gives 0xA000 | 0x0C00 | 0 = 0xAC00.
    return ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
}

// Writes exactly three bytes and no terminator.
void UCSCharToUTF8Char(wchar_t c, char* out3) {
    unsigned u = static_cast<char32_t>(c);
    out3[0] = static_cast<char>(0xE0 | ((u >> 12) & 0x0F));
    out3[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out3[2] = static_cast<char>(0x80 | (u & 0x3F));
}

std::wstring UTF8ToUCS(const std::string& text) {
    static constexpr wchar_t kReplacement = 0xFFFD;
    // Indexed by sequence length: the smallest code that needs that many bytes. C0 80 decodes to
    // 0, below 0x80, and so yields two replacements, one per byte.
    static constexpr unsigned kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    std::wstring out;
    out.reserve(text.size());
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t length = text.size();
    for (size_t i = 0; i < length;) {
        unsigned char lead = s[i];
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        int n = (lead >= 0xC0 && lead < 0xF8) ? GetNumBytesForUTF8(lead) : 0;
        unsigned code = n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        // Settled before the continuation loop, which therefore never reads past the end of the
        // text.
        bool valid = n != 0 && i + static_cast<size_t>(n) <= length;
        for (int k = 1; valid && k < n; ++k) {
            unsigned char c = s[i + static_cast<size_t>(k)];
            valid = (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        if (valid) valid = code >= kMinimum[n] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out.push_back(kReplacement);
            // Moving one byte keeps what follows a broken lead: E3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(code));
        i += static_cast<size_t>(n);
    }
    return out;
}

std::string UCSToUTF8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        unsigned c = static_cast<char32_t>(wc);
        // The replacement then takes the three-byte branch as EF BF BD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            char three[3];
            UCSCharToUTF8Char(static_cast<wchar_t>(c), three);
            out.append(three, 3);
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

int WCharToMBChar(char*, const wchar_t*, unsigned) {
    return 0;
}

int GetCharsetFromCodePage(unsigned short) {
    return 0;
}

const char* CharNextEx(const char*, unsigned short) {
    return nullptr;
}

bool IsFontInstalled(const char*) {
    return false;
}

int GetCharLen(const char*) {
    return 0;
}

bool IsNative(const char*) {
    return false;
}

char* RepairString(char* text) {
    return text;
}

std::string& RepairString(std::string& text) {
    return text;
}

void SetStrNull(char*, int) {}

void SetStrNull(std::string&, int) {}

// The distance to CharNextEx's result is both the byte count copied and the return value; no
// terminator is added.
int CopyChar(const char* source, char* destination) {
    const char* next = CharNextEx(source, 0);
    if (!source || !destination || !next || next <= source) return 0;
    int n = static_cast<int>(next - source);
    std::memcpy(destination, source, static_cast<size_t>(n));
    return n;
}

bool IsMultiByte(const char* text) {
    const char* next = CharNextEx(text, 0);
    return text && next && next - text > 1;
}
