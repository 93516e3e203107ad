#include "data/LocalText.h"

#include <cstdio>

std::string VLocalText(const char* key, va_list args) {
    if (!key) return "";
    char buffer[2048];
    va_list copy;
    va_copy(copy, args);
    const int written = std::vsnprintf(buffer, sizeof buffer, key, copy);
    va_end(copy);
    return written < 0 ? std::string(key) : std::string(buffer);
}

std::string LocalText(const char* key, ...) {
    va_list args;
    va_start(args, key);
    std::string text = VLocalText(key, args);
    va_end(args);
    return text;
}
