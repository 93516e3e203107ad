#pragma once
#include <cstddef>
#include <cstdint>

// The header of a bitmap-font description (".fnt"), as far as labels need it: the nominal size and the
// line height. Both forms are read:
//   text:   lines of key=value pairs; "info ... size=N ..." and "common lineHeight=N ..."
//   binary: "BMF" then version 3, then blocks of (u8 type, u32 little-endian length, body);
//           block 1 (info) starts with an i16 font size, block 2 (common) with a u16 line height.
// A negative size (some tools write -32 for 32) counts as its magnitude.
namespace plat::text {

struct BitmapFontHeader {
    float size = 0;
    float lineHeight = 0;
};

// False when the bytes are neither form or carry no size.
bool parseBitmapFontHeader(const uint8_t* data, size_t length, BitmapFontHeader& out);

} // namespace plat::text
