// Bitmap-font headers (text and binary ".fnt") from outside files.
#include <cstddef>
#include <cstdint>

#include "platform/text/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::text::BitmapFontHeader header;
    plat::text::parseBitmapFontHeader(data, size, header);
    return 0;
}
