#pragma once
#include <string>

// UTF-8 to and from code points. A malformed or cut byte sequence decodes as U+FFFD, one per byte, so
// every byte of the input is accounted for.
namespace plat::text {

std::u32string decodeUtf8(const std::string& text);
// Strict UTF-8: every sequence whole and in its shortest form, no surrogate, nothing past U+10FFFF, and
// no NUL.
bool isValidUtf8(const std::string& text);
std::string encodeUtf8(char32_t c);
std::string encodeUtf8(const std::u32string& text);

} // namespace plat::text
