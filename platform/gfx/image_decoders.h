#pragma once
// The decoders behind Image, one per format. Each returns false with a reason in `error` (and leaves `out`
// untouched or empty) when the bytes are not a readable image of its kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/image.h"

namespace plat::gfx::detail {

bool decodePng(const uint8_t* data, size_t length, AlphaMode alpha, Image::Decoded& out, std::string& error);
bool decodeJpeg(const uint8_t* data, size_t length, Image::Decoded& out, std::string& error);
bool decodePkm(const uint8_t* data, size_t length, Image::Decoded& out, std::string& error);
bool decodePvr(const uint8_t* data, size_t length, AlphaMode alpha, Image::Decoded& out, std::string& error);

} // namespace plat::gfx::detail
