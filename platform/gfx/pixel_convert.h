#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gfx/texture2d.h"

// Conversions between the pixel layouts textures and images use. In memory:
//   RGBA8888  4 bytes per pixel: R, G, B, A
//   RGB888    3 bytes per pixel: R, G, B
//   RGBA4444  one little-endian 16-bit word per pixel, (R >> 4) << 12 | (G >> 4) << 8 | (B >> 4) << 4 | A >> 4
//             (the layout of GL's UNSIGNED_SHORT_4_4_4_4 and of PVR RGBA4444 payloads)
// Rows follow each other top to bottom without padding.
namespace plat::gfx {

// Converts width x height pixels of `from` into `to`. Supported: any pair of RGBA8888, RGB888 and RGBA4444
// (a missing alpha channel becomes opaque, a dropped one is lost). False, with `out` empty, for another
// format or a source shorter than the pixels need.
bool convertPixels(const uint8_t* src, size_t length, PixelFormat from, int width, int height, PixelFormat to,
                   PixelBuffer& out);

// True for the formats convertPixels reads and writes.
bool isConvertibleFormat(PixelFormat format);

} // namespace plat::gfx
