// PNG through libpng's simplified reading interface, which reports errors in the image record instead of
// jumping out of the caller, so no setjmp is needed here.
#include <png.h>

#include <cstring>

#include "platform/gfx/image_decoders.h"

namespace plat::gfx::detail {

bool decodePng(const uint8_t* data, size_t length, AlphaMode alpha, Image::Decoded& out, std::string& error) {
    png_image image;
    // libpng expects a zeroed record with only the version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        error = std::string("png header: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // The header alone gives the size, so an oversized picture is refused before the pixel buffer
    // is allocated.
    if (!imageSizeAllowed(image.width, image.height)) {
        error = "png size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " refused";
        png_image_free(&image);
        return false;
    }
    // After the header is read, `format` describes the file; assigning it then requests the output
    // layout. The alpha flag must therefore be read first. libpng converts palette, grey and
    // 16-bit sources to the requested 8-bit channels.
    bool withAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    PixelBuffer pixels(PNG_IMAGE_SIZE(image)); // every byte is written by the decode
    // A row stride of 0 means tightly packed rows. No background colour is needed, because alpha
    // is never removed: it is kept whenever the file has it.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("png data: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.format = withAlpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    out.premultiplied = withAlpha && alpha == AlphaMode::Premultiply;
    if (out.premultiplied) {
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            unsigned a = pixels[i + 3];
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100. Alpha 255 leaves the colour unchanged and alpha 0 makes it 0. The alpha
            // byte itself is not touched.
            for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
        }
    }
    out.pixels = std::move(pixels);
    png_image_free(&image);
    return true;
}

} // namespace plat::gfx::detail

namespace plat::gfx {

std::string encodePng(const uint8_t* pixels, size_t length, int width, int height, int channels) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4) || !imageSizeAllowed(width, height) ||
        length < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
        return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no destination, this call only reports in `size` how many bytes the PNG needs; the
    // second call writes them.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // The second call stores the count actually written in `size`, so the string is trimmed to it.
    out.resize(size);
    return out;
}

} // namespace plat::gfx
