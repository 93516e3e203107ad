#include "app/Uncompress.h"

#include <new>

#include <zlib.h>

bool Uncompress_Local(unsigned char** out, int& size, unsigned char* src, int srcSize) {
    *out = nullptr;
    if (size < 0 || srcSize < 0 || (srcSize > 0 && !src)) return false;
    // new[] of 0 bytes still gives a distinct pointer, so an empty entry inflates like any other.
    unsigned char* buffer = new (std::nothrow) unsigned char[size > 0 ? size : 1];
    if (!buffer) return false;
    uLongf length = static_cast<uLongf>(size);
    if (uncompress(buffer, &length, src, static_cast<uLong>(srcSize)) != Z_OK) {
        delete[] buffer;
        return false;
    }
    *out = buffer;
    size = static_cast<int>(length);
    return true;
}
