// Arbitrary bytes through the image decoders (PNG, JPEG, PKM/ETC1, PVR v2/v3) and the pixel conversions a
// texture would apply to whatever decodes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "platform/gfx/etc1.h"
#include "platform/gfx/image.h"
#include "platform/gfx/pixel_convert.h"

using namespace plat::gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (plat::core::Log::setCapacity(64), true);
    (void)once;
    for (AlphaMode alpha : {AlphaMode::Premultiply, AlphaMode::Straight}) {
        Image image;
        if (!image.initWithImageData(data, size, alpha)) continue;
        PixelBuffer out;
        for (PixelFormat to : {PixelFormat::RGBA8888, PixelFormat::RGBA4444, PixelFormat::RGB888})
            convertPixels(image.getData(), image.getDataLen(), image.getPixelFormat(), image.getWidth(),
                          image.getHeight(), to, out);
    }
    // Raw ETC1 blocks of a small image, whatever the header would have said.
    PixelBuffer rgb;
    decodeEtc1(data, size, 2, 2, 7, 5, rgb);
    return 0;
}
