/*
 * Reads the nominal size and line height from a font description held in memory.
 * parseBitmapFontHeader checks the first bytes once: the binary tag sends them to parseBinary,
 * anything else is walked line by line with valueOf. Either way a size above zero is required,
 * while a missing line height stays 0.
 */
#include "platform/text/bitmap_font.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace plat::text {
namespace {

// The integer after "key=" in the line, when present.
bool valueOf(const std::string& line, const char* key, float& out) {
    // The leading space keeps a longer key with the same ending from matching: "xsize=12" does not
    // count as "size".
    std::string pattern = std::string(" ") + key + "=";
    size_t at = line.find(pattern);
    if (at == std::string::npos) return false;
    const char* start = line.c_str() + at + pattern.size();
    char* end = nullptr;
    long v = std::strtol(start, &end, 10);
    if (end == start || v < -100000 || v > 100000) return false;
    out = static_cast<float>(v < 0 ? -v : v);
    return true;
}

bool parseBinary(const uint8_t* data, size_t length, BitmapFontHeader& out) {
    size_t at = 4;
    bool haveSize = false;
    while (at + 5 <= length) {
        uint8_t type = data[at];
        uint32_t blockLength = static_cast<uint32_t>(data[at + 1]) | static_cast<uint32_t>(data[at + 2]) << 8 |
                               static_cast<uint32_t>(data[at + 3]) << 16 | static_cast<uint32_t>(data[at + 4]) << 24;
        at += 5;
        // Compared with the bytes left, not added to the position, so a huge length cannot wrap
        // around.
        if (blockLength > length - at) return false;
        if (type == 1 && blockLength >= 2) {
            // Bytes E0 FF make 0xFFE0, which is -32 as an int16_t and gives a size of 32.
            int16_t size = static_cast<int16_t>(data[at] | data[at + 1] << 8);
            out.size = static_cast<float>(size < 0 ? -size : size);
            haveSize = true;
        } else if (type == 2 && blockLength >= 2) {
            out.lineHeight = static_cast<float>(data[at] | data[at + 1] << 8);
        }
        at += blockLength;
    }
    return haveSize && out.size > 0;
}

} // namespace

bool parseBitmapFontHeader(const uint8_t* data, size_t length, BitmapFontHeader& out) {
    out = BitmapFontHeader();
    if (!data || length == 0) return false;
    if (length >= 4 && std::memcmp(data, "BMF", 3) == 0) return data[3] == 3 && parseBinary(data, length, out);
    bool haveSize = false;
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && data[end] != '\n') ++end;
        std::string line(reinterpret_cast<const char*>(data) + start, end - start);
        // valueOf stands first so that it runs for each info line; a later one without a size
        // keeps the earlier result.
        if (line.compare(0, 5, "info ") == 0) haveSize = valueOf(line, "size", out.size) || haveSize;
        if (line.compare(0, 7, "common ") == 0) valueOf(line, "lineHeight", out.lineHeight);
        start = end + 1;
    }
    return haveSize && out.size > 0;
}

} // namespace plat::text
