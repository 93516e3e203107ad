/*
 * Owns decoded pixels together with their size, format and alpha state, and moves them between
 * files, memory and callers. Loading a file ends in initWithImageData, which picks a decoder from
 * the leading bytes, lets it fill a temporary record, and moves that into the members only once
 * its size adds up. Raw pixels skip the decoders but meet the same size limits. Saving runs the
 * other way, through convertPixels and encodePng. A loading call drops the previous contents even
 * when it fails.
 */
#include "platform/gfx/image.h"

#include <atomic>
#include <cstring>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image_decoders.h"
#include "platform/gfx/pixel_convert.h"

namespace plat::gfx {
namespace {

// Atomic because constructors and destructors may run on several threads at once.
std::atomic<int64_t> g_liveImages{0};
const char* const kTag = "plat.image";

bool StartsWith(const uint8_t* data, size_t length, const char* magic, size_t magicLength) {
    // The length test comes first so that memcmp never reads past a short buffer.
    return length >= magicLength && std::memcmp(data, magic, magicLength) == 0;
}

} // namespace

bool imageSizeAllowed(int64_t width, int64_t height) {
    // Both sides are bounded before they are multiplied, so the product cannot overflow. 8192 x
    // 2048 is exactly 16,777,216 pixels and passes; 8192 x 2049 does not. The 64-bit parameters
    // let unsigned 32-bit header fields arrive without turning negative.
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= Image::kMaxPixels;
}

Image::Image() {
    ++g_liveImages;
}

Image::~Image() {
    --g_liveImages;
}

int64_t Image::liveImages() {
    return g_liveImages.load();
}

PixelBuffer Image::takePixels() {
    PixelBuffer pixels = std::move(m_pixels);
    // Moving takes only the buffer; clear() also resets the size, format and flags so that they
    // never describe pixels that have left.
    clear();
    return pixels;
}

void Image::clear() {
    m_pixels.clear();
    // clear() on the buffer may keep its capacity, so this asks for the memory back as well.
    m_pixels.shrink_to_fit();
    m_width = m_height = 0;
    m_format = PixelFormat::RGBA8888;
    m_fileType = ImageFormat::Unknown;
    m_premultiplied = false;
}

ImageFormat Image::detectFormat(const uint8_t* data, size_t length) {
    if (!data) return ImageFormat::Unknown;
    if (StartsWith(data, length, "\x89PNG\r\n\x1a\n", 8)) return ImageFormat::PNG;
    if (StartsWith(data, length, "\xFF\xD8\xFF", 3)) return ImageFormat::JPEG;
    if (StartsWith(data, length, "PKM ", 4)) return ImageFormat::PKM;
    if (StartsWith(data, length, "PVR\x03", 4)) return ImageFormat::PVR;                 // version 3
    // This tag sits at offset 44 rather than at the start, hence the need for 48 bytes before
    // looking.
    if (length >= 48 && std::memcmp(data + 44, "PVR!", 4) == 0) return ImageFormat::PVR; // version 2 tag
    return ImageFormat::Unknown;
}

bool Image::initWithImageData(const uint8_t* data, size_t length, AlphaMode alpha) {
    // The old pixels go before the input is read, so `data` must not point into this image's own
    // buffer.
    clear();
    ImageFormat type = detectFormat(data, length);
    Decoded decoded;
    std::string error;
    bool ok = false;
    switch (type) {
    case ImageFormat::PNG: ok = detail::decodePng(data, length, alpha, decoded, error); break;
    case ImageFormat::JPEG: ok = detail::decodeJpeg(data, length, decoded, error); break;
    case ImageFormat::PKM: ok = detail::decodePkm(data, length, decoded, error); break;
    case ImageFormat::PVR: ok = detail::decodePvr(data, length, alpha, decoded, error); break;
    case ImageFormat::Unknown: error = length ? "not an image format this engine reads" : "no bytes"; break;
    }
    // Cross-checks the decoder: a 2 x 3 RGB888 result must hold exactly 18 bytes. The limits are
    // tested first, so the multiplication only sees positive, bounded sizes.
    if (ok && (!imageSizeAllowed(decoded.width, decoded.height) ||
               decoded.pixels.size() != static_cast<size_t>(decoded.width) * decoded.height *
                                            static_cast<size_t>(bytesPerPixel(decoded.format)))) {
        ok = false;
        error = "decoder gave an inconsistent size";
    }
    if (!ok) {
        core::Log::write(core::kWarn, kTag, "image decode failed (" + std::to_string(length) + " bytes): " + error);
        return false;
    }
    m_pixels = std::move(decoded.pixels);
    m_width = decoded.width;
    m_height = decoded.height;
    m_format = decoded.format;
    m_premultiplied = decoded.premultiplied;
    m_fileType = type;
    return true;
}

bool Image::initWithImageFile(const std::string& path, AlphaMode alpha) {
    files::Data data = files::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        // initWithImageData is not reached on this path, so the image has to be emptied here.
        clear();
        core::Log::write(core::kWarn, kTag, "image file not found or empty: " + path);
        return false;
    }
    return initWithImageData(data.data(), data.size(), alpha);
}

bool Image::initWithRawData(const uint8_t* data, size_t length, int width, int height, PixelFormat format,
                            bool premultiplied) {
    clear();
    if (!isConvertibleFormat(format) || !imageSizeAllowed(width, height) || !data) return false;
    size_t needed = static_cast<size_t>(width) * height * static_cast<size_t>(bytesPerPixel(format));
    // A longer buffer is accepted and its tail ignored; only `needed` bytes are copied. The file
    // type stays Unknown, as clear() left it.
    if (length < needed) return false;
    m_pixels.assign(data, data + needed);
    m_width = width;
    m_height = height;
    m_format = format;
    m_premultiplied = premultiplied;
    return true;
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    const PixelFormat target = withAlpha && hasAlpha() ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    PixelBuffer pixels;
    std::string png;
    if (!isEmpty() && convertPixels(m_pixels.data(), m_pixels.size(), m_format, m_width, m_height, target, pixels))
        png = encodePng(pixels.data(), pixels.size(), m_width, m_height, bytesPerPixel(target));
    // `png` is still empty if the image was empty, the conversion failed or the encoder gave up,
    // so one test covers all three.
    if (png.empty()) {
        core::Log::write(core::kWarn, kTag, "cannot encode the image as PNG for " + path);
        return false;
    }
    if (!files::FileUtils::getInstance()->writeDataToFile(files::Data(png.begin(), png.end()), path)) {
        core::Log::write(core::kWarn, kTag, "cannot write " + path);
        return false;
    }
    return true;
}

} // namespace plat::gfx
