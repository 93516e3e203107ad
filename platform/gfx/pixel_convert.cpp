/*
 * Converts packed pixels between three layouts by way of one 8-bit R, G, B, A value, so each
 * format needs just one reader and one writer instead of code for every pair. convertPixels
 * validates the formats and the source length before its loop, and the two helpers rely on that.
 * Equal formats bypass them with a plain copy.
 */
#include "platform/gfx/pixel_convert.h"

namespace plat::gfx {
namespace {

// Reads one pixel of any convertible format as R, G, B, A.
inline void ReadPixel(const uint8_t* p, PixelFormat format, uint8_t rgba[4]) {
    switch (format) {
    case PixelFormat::RGBA8888: rgba[0] = p[0], rgba[1] = p[1], rgba[2] = p[2], rgba[3] = p[3]; break;
    case PixelFormat::RGB888: rgba[0] = p[0], rgba[1] = p[1], rgba[2] = p[2], rgba[3] = 255; break;
    default: { // RGBA4444: a nibble n widens to n * 17 (0xF -> 0xFF)
        // The low byte comes first: bytes 0x34 0x12 form 0x1234, which reads as R 0x11, G 0x22, B
        // 0x33, A 0x44.
        unsigned word = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
        rgba[0] = static_cast<uint8_t>(((word >> 12) & 0xF) * 17);
        rgba[1] = static_cast<uint8_t>(((word >> 8) & 0xF) * 17);
        rgba[2] = static_cast<uint8_t>(((word >> 4) & 0xF) * 17);
        rgba[3] = static_cast<uint8_t>((word & 0xF) * 17);
        break;
    }
    }
}

inline void WritePixel(uint8_t* p, PixelFormat format, const uint8_t rgba[4]) {
    switch (format) {
    case PixelFormat::RGBA8888: p[0] = rgba[0], p[1] = rgba[1], p[2] = rgba[2], p[3] = rgba[3]; break;
    case PixelFormat::RGB888: p[0] = rgba[0], p[1] = rgba[1], p[2] = rgba[2]; break;
    // Any format other than the two above is written as RGBA4444, so callers must have rejected
    // unsupported ones.
    default: {
        // Low nibbles are cut off, not rounded: FF 80 40 20 packs to 0xF842, and a channel of 0x1F
        // reads back as 0x11.
        unsigned word = (rgba[0] & 0xF0u) << 8 | (rgba[1] & 0xF0u) << 4 | (rgba[2] & 0xF0u) | rgba[3] >> 4;
        p[0] = static_cast<uint8_t>(word & 0xFF);
        p[1] = static_cast<uint8_t>(word >> 8);
        break;
    }
    }
}

} // namespace

bool isConvertibleFormat(PixelFormat format) {
    return format == PixelFormat::RGBA8888 || format == PixelFormat::RGB888 || format == PixelFormat::RGBA4444;
}

bool convertPixels(const uint8_t* src, size_t length, PixelFormat from, int width, int height, PixelFormat to,
                   PixelBuffer& out) {
    // Emptied before anything is read, so `src` must not point into `out`.
    out.clear();
    if (!src || width <= 0 || height <= 0 || !isConvertibleFormat(from) || !isConvertibleFormat(to)) return false;
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t inSize = static_cast<size_t>(bytesPerPixel(from));
    size_t outSize = static_cast<size_t>(bytesPerPixel(to));
    // Dividing the length avoids multiplying up the pixel count, and a partial pixel does not
    // count: 10 bytes of RGB888 hold 3.
    if (length / inSize < pixels) return false;
    if (from == to) {
        out.assign(src, src + pixels * inSize);
        return true;
    }
    out.resize(pixels * outSize);
    uint8_t rgba[4];
    for (size_t i = 0; i < pixels; ++i) {
        ReadPixel(src + i * inSize, from, rgba);
        WritePixel(out.data() + i * outSize, to, rgba);
    }
    return true;
}

} // namespace plat::gfx
