#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Character-level rules for the UTF-8 byte strings every text of the client is held in. Lengths come from
// the lead byte alone (continuation bytes are not checked), and every walk stops at the end of the text,
// also when its last sequence is cut short.

// Length of a UTF-8 character from its lead byte: 1 for 0x00-0xBF (continuation bytes count as
// one-byte characters), 2 for 0xC0-0xDF, 3 for 0xE0-0xEF, 4 for 0xF0-0xF7, 5 for 0xF8-0xFB, 6 above.
int GetNumBytesForUTF8(unsigned char lead);

// Steps *p over the character it points at and returns the bytes stepped; a sequence cut short by the
// terminator is stepped only up to it, and at the terminator itself nothing moves and 0 is returned.
int NextPtrNumBytesForUTF8(char** p);

// Number of characters, stepping by lead-byte lengths.
int GetStringLengthForUTF8(const char* text);
int GetStringLengthForUTF8(const std::string& text);

// Copies the text into out, dropping every sequence whose lead byte says 4 bytes or more (emoji and other
// characters beyond the Basic Multilingual Plane never reach a label). The counted form reads at most
// length bytes and stops at a NUL, as the terminated form does.
void FixIlligalUTF8(const char* text, std::string& out);
void FixIlligalUTF8(const char* text, size_t length, std::string& out);
// Whether the counted form would copy the bytes as they are: no NUL and no lead byte of 4 bytes or more.
// Readers of tables and layouts take such texts straight from their buffers, and ask it of every text.
// Eight bytes at a time: a word has a zero byte exactly when (w - 0x01..) & ~w & 0x80.. is not 0, and
// a byte whose top four bits are set turns into a zero byte under (w & 0xF0..) ^ 0xF0... The bytes past
// the last whole word are taken by one more word that ends with the text (it overlaps the one before);
// a text shorter than a word is gathered into one from loads that stay inside it.
inline bool IsCleanUTF8(const unsigned char* text, size_t length) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    constexpr uint64_t kNibbles = 0xF0F0F0F0F0F0F0F0ull;
    auto clean = [](uint64_t w) {
        const uint64_t top = (w & kNibbles) ^ kNibbles;
        return ((((w - kOnes) & ~w) | ((top - kOnes) & ~top)) & kHighs) == 0;
    };
    auto load = [text](size_t at, auto word) {
        std::memcpy(&word, text + at, sizeof word);
        return static_cast<uint64_t>(word);
    };
    if (length >= 8) {
        for (size_t i = 0; i + 8 < length; i += 8)
            if (!clean(load(i, uint64_t{}))) return false;
        return clean(load(length - 8, uint64_t{}));
    }
    if (length >= 4) return clean(load(0, uint32_t{}) | load(length - 4, uint32_t{}) << 32);
    if (length == 0) return true;
    // One to three bytes: the first, the middle and the last cover them all; the rest of the word is
    // filled with bytes that pass.
    return clean(text[0] | static_cast<uint64_t>(text[length / 2]) << 8 |
                 static_cast<uint64_t>(text[length - 1]) << 16 | 0x0101010101000000ull);
}

#if defined(__SSE2__)
// The bytes of sixteen that fail the check above, one bit each: a byte fails when it is 0 or 0xF0 and
// above, that is when, less one (wrapping), it is 0xEF and above.
inline uint32_t UncleanBytes16(__m128i bytes) {
    const __m128i less = _mm_sub_epi8(bytes, _mm_set1_epi8(1));
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(less, _mm_set1_epi8(static_cast<char>(0xEF))), less)));
}
#endif

// IsCleanUTF8 for a text of which at least kCleanCheckReach bytes from its start may be read (a text
// inside a larger buffer): the bytes past the text are read and play no part. Sixteen bytes at a time.
constexpr size_t kCleanCheckReach = 32;
inline bool IsCleanUTF8Padded(const unsigned char* text, size_t length) {
#if defined(__SSE2__)
    if (length <= kCleanCheckReach) {
        auto failing = [](const unsigned char* at) {
            return UncleanBytes16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
        };
        const uint64_t bits = failing(text) | uint64_t{failing(text + 16)} << 16;
        return (bits & ((uint64_t{1} << length) - 1)) == 0;
    }
#endif
    return IsCleanUTF8(text, length);
}

// Whether a text of at most kCleanCheckReach bytes, of which kCleanCheckReach bytes from its start may
// be read, is plain ASCII without a zero byte: clean, and valid UTF-8 without a sequence walk. False for
// a longer text (the caller checks it the long way).
inline bool IsPlainAsciiPadded(const unsigned char* text, size_t length) {
#if defined(__SSE2__)
    if (length <= kCleanCheckReach) {
        // A byte is plain when, read as signed, it is above zero.
        auto plain = [](const unsigned char* at) {
            return static_cast<uint32_t>(_mm_movemask_epi8(
                _mm_cmpgt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128())));
        };
        const uint64_t bits = plain(text) | uint64_t{plain(text + 16)} << 16;
        const uint64_t wanted = (uint64_t{1} << length) - 1;
        return (bits & wanted) == wanted;
    }
#endif
    (void)text;
    (void)length;
    return false;
}

// IsCleanUTF8 for a text inside a buffer of which `readable` bytes from the text's start may be read:
// sixteen bytes at a time while the reads stay inside them, the bytes past the text playing no part.
inline bool IsCleanUTF8Within(const unsigned char* text, size_t length, size_t readable) {
#if defined(__SSE2__)
    if (readable >= ((length + 15) & ~size_t{15})) {
        auto failing = [](const unsigned char* at) {
            return UncleanBytes16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
        };
        size_t at = 0;
        for (; at + 16 <= length; at += 16)
            if (failing(text + at)) return false;
        return at == length || (failing(text + at) & ((uint32_t{1} << (length - at)) - 1)) == 0;
    }
#endif
    (void)readable;
    return IsCleanUTF8(text, length);
}

// The first n characters of the text, with the suffix appended when the text had more.
std::string ChangeStringLimit(const std::string& text, int n, const std::string& suffix);

// The narrow code page of this platform is UTF-8: these convert nothing.
std::string AnsiToUTF8(const std::string& text);
// Copies source into destination; a positive size is honoured (at most size - 1 bytes and a terminator).
int ConvertUTF8ToChar(const char* source, char* destination, int size);
int ConvertCharToUTF8(const char* source, char* destination, int size);

// The three-byte form, for U+0800..U+FFFF (Hangul syllables among them). The reader stops at a NUL.
int UTF8CharToUCSChar(const char* text);
void UCSCharToUTF8Char(wchar_t c, char* out3);

// Full UTF-8 decoding and encoding. A byte that starts no valid sequence (stray continuation byte, 5- and
// 6-byte leads, overlong or cut-short forms, surrogates, values past U+10FFFF) decodes to U+FFFD and is
// stepped over alone; a wide character that is no Unicode scalar value encodes as U+FFFD.
std::wstring UTF8ToUCS(const std::string& text);
std::string UCSToUTF8(const std::wstring& text);

// Code-page helpers: empty on this platform, kept for the callers that name them.
int WCharToMBChar(char* out, const wchar_t* text, unsigned size);
int GetCharsetFromCodePage(unsigned short codePage);
const char* CharNextEx(const char* text, unsigned short codePage);
bool IsFontInstalled(const char* face);
int GetCharLen(const char* text);
bool IsNative(const char* text);
char* RepairString(char* text);
std::string& RepairString(std::string& text);
void SetStrNull(char* text, int n);
void SetStrNull(std::string& text, int n);
// Copy / test the one character CharNextEx steps over; with CharNextEx empty: nothing, 0, false.
int CopyChar(const char* source, char* destination);
bool IsMultiByte(const char* text);
