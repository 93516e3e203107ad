#pragma once
#include <string>

// The Korean code page (CP949: ASCII, and two bytes a character) read into UTF-8, for the few built-in
// texts stored in it. Its Hangul syllables (all 11,172) become theirs; any other character of the code
// page, a byte that starts none and a lead byte cut off at the end become U+FFFD.
std::string KoreanCodePageToUTF8(const std::string& text);
