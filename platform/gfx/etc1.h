#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gfx/texture2d.h"

// ETC1 texture compression: every 4 x 4 pixel block is 8 bytes, one big-endian 64-bit word:
//   bits 63..40  base colours. diff bit 0 ("individual"): R1 R2 G1 G2 B1 B2, 4 bits each (widened c * 17).
//                diff bit 1 ("differential"): R 5 bits, dR 3 bits signed, G 5, dG 3, B 5, dB 3; the second
//                colour is the first plus the delta; 5-bit values widen as (c << 3) | (c >> 2).
//   bits 39..37  modifier table of sub-block 1;  bits 36..34  table of sub-block 2
//   bit  33      diff bit;  bit 32  flip bit: 0 = two 2 x 4 halves side by side, 1 = two 4 x 2 halves stacked
//   bits 31..16  high bit of each pixel's modifier index, bits 15..0 its low bit; pixel (x, y) is bit x * 4 + y
// A pixel is its sub-block's base colour plus the modifier of index (high << 1 | low) from
// {+a, +b, -a, -b} of its table, clamped to 0..255 per channel.
namespace plat::gfx {

// Decodes one block into 16 RGB888 pixels, row by row (rgb[(y * 4 + x) * 3]).
void decodeEtc1Block(const uint8_t block[8], uint8_t rgb[48]);

// Decodes blocks laid out row by row for an image padded to blocksWide x blocksHigh blocks, keeping the top
// left width x height pixels as RGB888. False when `length` is short of the blocks.
bool decodeEtc1(const uint8_t* data, size_t length, int blocksWide, int blocksHigh, int width, int height,
                PixelBuffer& rgb);

} // namespace plat::gfx
