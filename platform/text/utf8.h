#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 to and from code points. A malformed or cut byte sequence decodes as U+FFFD, one per byte, so
// every byte of the input is accounted for.
namespace plat::text {

std::u32string decodeUtf8(const std::string& text);
// The same into `out`, which has room for one character a byte; the count of characters written.
size_t decodeUtf8(std::string_view text, char32_t* out);
// Strict UTF-8: every sequence whole and in its shortest form, no surrogate, nothing past U+10FFFF, and
// no NUL.
bool isValidUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);
std::string encodeUtf8(const std::u32string& text);

// Characters as the decoder counts them: one per UTF-8 sequence, one per malformed byte.
size_t countUtf8Characters(const std::string& text);
// The longest start of the text that holds at most `maxCharacters` characters (never a cut sequence).
std::string cutUtf8Characters(const std::string& text, size_t maxCharacters);
// The byte offset where the last character a reader sees begins: one sequence, or a whole Hangul
// syllable spelt with conjoining jamo (leading consonant, vowel, trailing consonant). 0 for "".
size_t lastCharacterStart(const std::string& text);

// The text as a JSON string, quotes included: quotes and back-slashes escaped, control characters
// written as \u00XX, every other byte (UTF-8) as it is.
std::string jsonString(const std::string& text);

} // namespace plat::text
