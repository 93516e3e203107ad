#pragma once
#include <string>

// The Korean code page (CP949: ASCII, and two bytes a character) read into UTF-8 by the C library's
// converter, for the few built-in texts stored in it. A sequence the code page does not hold becomes
// U+FFFD: a lead byte (81 to FE) with the byte after it unless that one is ASCII, any other byte alone,
// and a lead byte cut off at the end.
std::string KoreanCodePageToUTF8(const std::string& text);
