/*
 * Expands ETC1 blocks into RGB888 pixels and crops them to the picture. decodeEtc1 checks that the
 * sizes agree and that the data holds a full padded grid of blocks, then walks the grid and passes
 * 8 bytes at a time to decodeEtc1Block. That function fills a 48-byte scratch block, from which
 * the pixels inside the picture are copied out. Nothing is kept between blocks, so each decodes
 * independently.
 */
#include "platform/gfx/etc1.h"

namespace plat::gfx {
namespace {

const int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

inline uint8_t Clamp(int value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}
// Multiplying by 17 repeats the nibble in both halves of the byte, so 0xF reaches exactly 255 and
// 0 stays 0.
inline int Widen4(unsigned c) {
    return static_cast<int>(c * 17);
}
inline int Widen5(int c) {
    return (c << 3) | (c >> 2);
}

// A 3-bit two's-complement delta.
inline int Delta3(unsigned bits) {
    // Codes 4..7 stand for -4..-1: 7 gives 7 - 8 = -1.
    return (bits & 4) ? static_cast<int>(bits) - 8 : static_cast<int>(bits);
}

} // namespace

void decodeEtc1Block(const uint8_t block[8], uint8_t rgb[48]) {
    uint32_t high = static_cast<uint32_t>(block[0]) << 24 | static_cast<uint32_t>(block[1]) << 16 |
                    static_cast<uint32_t>(block[2]) << 8 | block[3];
    uint32_t low = static_cast<uint32_t>(block[4]) << 24 | static_cast<uint32_t>(block[5]) << 16 |
                   static_cast<uint32_t>(block[6]) << 8 | block[7];
    bool diff = (high >> 1) & 1;
    bool flip = high & 1;
    int base[2][3];
    if (diff) {
        for (int c = 0; c < 3; ++c) {
            int shift = 27 - c * 8; // R at 63..59, G at 55..51, B at 47..43 (of the 64-bit word)
            int first = static_cast<int>((high >> shift) & 0x1F);
            int second = first + Delta3((high >> (shift - 3)) & 7);
            // Out-of-range sums are ETC2's extra modes; ETC1 leaves them undefined, so clamp.
            second = second < 0 ? 0 : second > 31 ? 31 : second;
            base[0][c] = Widen5(first);
            base[1][c] = Widen5(second);
        }
    } else {
        for (int c = 0; c < 3; ++c) {
            int shift = 28 - c * 8;
            base[0][c] = Widen4((high >> shift) & 0xF);
            base[1][c] = Widen4((high >> (shift - 4)) & 0xF);
        }
    }
    int table[2] = {static_cast<int>((high >> 5) & 7), static_cast<int>((high >> 2) & 7)};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            int bit = x * 4 + y;
            // The two index bits lie 16 apart: pixel (1, 2) has bit 6, so it takes its high bit
            // from bit 22 and its low bit from bit 6.
            unsigned index = ((low >> (16 + bit)) & 1) << 1 | ((low >> bit) & 1);
            int sub = flip ? (y >= 2) : (x >= 2);
            int magnitude = kModifiers[table[sub]][index & 1];
            // The low index bit picks the magnitude and the high one the sign, so table 0 with
            // index 3 gives -8.
            int modifier = (index & 2) ? -magnitude : magnitude;
            uint8_t* out = rgb + (y * 4 + x) * 3;
            for (int c = 0; c < 3; ++c) out[c] = Clamp(base[sub][c] + modifier);
        }
    }
}

bool decodeEtc1(const uint8_t* data, size_t length, int blocksWide, int blocksHigh, int width, int height,
                PixelBuffer& rgb) {
    rgb.clear();
    if (!data || blocksWide <= 0 || blocksHigh <= 0 || width <= 0 || height <= 0) return false;
    if (width > blocksWide * 4 || height > blocksHigh * 4) return false;
    size_t needed = static_cast<size_t>(blocksWide) * static_cast<size_t>(blocksHigh) * 8;
    // The whole padded grid must be present, even blocks the crop skips, so block reads in the
    // loops stay inside `data`.
    if (length < needed) return false;
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    uint8_t block[48];
    for (int by = 0; by < blocksHigh && by * 4 < height; ++by) {
        for (int bx = 0; bx < blocksWide && bx * 4 < width; ++bx) {
            decodeEtc1Block(data + (static_cast<size_t>(by) * blocksWide + bx) * 8, block);
            // Edge blocks are cut here: at width 5 the second block gives only its column x = 0.
            for (int y = 0; y < 4 && by * 4 + y < height; ++y) {
                for (int x = 0; x < 4 && bx * 4 + x < width; ++x) {
                    size_t at = (static_cast<size_t>(by * 4 + y) * width + bx * 4 + x) * 3;
                    const uint8_t* px = block + (y * 4 + x) * 3;
                    rgb[at] = px[0], rgb[at + 1] = px[1], rgb[at + 2] = px[2];
                }
            }
        }
    }
    return true;
}

} // namespace plat::gfx
