#pragma once
#include <cstdarg>
#include <string>

// The text of a key from the client text table, formatted with the arguments. Until the table is
// loaded, the key itself (the source text written in the program) is formatted.
std::string LocalText(const char* key, ...);
std::string VLocalText(const char* key, va_list args);
