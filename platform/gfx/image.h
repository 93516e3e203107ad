#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"

// The engine's image: encoded bytes decoded into pixels in memory. Unlike textures, images may be made,
// decoded and destroyed on any thread (the sprite and zone workers decode here and hand the image to the
// main thread). An image is a Ref with a public destructor, so the owner may `delete` it or release it;
// it must not be autoreleased off the main thread.
//
// Formats read (recognised from the bytes, not from a file name):
//   PNG        any colour type and depth, decoded to RGBA8888 (with alpha) or RGB888 (without)
//   JPEG       baseline and progressive, decoded to RGB888
//   PKM        ETC1 blocks ("PKM " version "10"), decoded to RGB888 at the original size
//   PVR        version 2 and 3 headers; RGBA8888, RGBA4444 and RGB888 payloads (first mipmap level) kept as
//              they are, ETC1 payloads (version 3) decoded to RGB888
// Bytes that do not decode leave the image empty, log one line under the tag "plat.image", and never crash.
namespace plat::gfx {

enum class ImageFormat { Unknown, PNG, JPEG, PKM, PVR };

// Whether a PNG's colour is multiplied by its alpha while decoding (the engine's default), or kept
// straight (sprite sheets). The choice is per decode: worker threads never share a switch.
enum class AlphaMode { Premultiply, Straight };

class Image : public core::Ref {
public:
    // The largest image accepted: a side of 8192 pixels and 16 Mi pixels in all (what the phones' GPUs
    // take); a corrupt header that claims more is refused before anything is allocated.
    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxPixels = size_t{16} << 20;

    Image();
    ~Image() override;

    // Decodes encoded bytes; false (and an empty image) when they are not a readable image.
    bool initWithImageData(const uint8_t* data, size_t length, AlphaMode alpha = AlphaMode::Premultiply);
    // Reads the file through FileUtils::getDataFromFile (so the game's pack hooks serve it) and decodes it.
    bool initWithImageFile(const std::string& path, AlphaMode alpha = AlphaMode::Premultiply);
    // Takes a copy of raw pixels in RGBA8888, RGB888 or RGBA4444.
    bool initWithRawData(const uint8_t* data, size_t length, int width, int height, PixelFormat format,
                         bool premultiplied = false);

    const uint8_t* getData() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    size_t getDataLen() const { return m_pixels.size(); }
    const PixelBuffer& pixels() const { return m_pixels; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    PixelFormat getPixelFormat() const { return m_format; }
    ImageFormat getFileType() const { return m_fileType; }
    bool hasAlpha() const { return m_format == PixelFormat::RGBA8888 || m_format == PixelFormat::RGBA4444; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    bool isEmpty() const { return m_pixels.empty(); }

    // Writes the pixels as a PNG file (RGBA8888 and RGB888 images; with alpha only when withAlpha);
    // false, with a log line, for an empty image, another format or a file that cannot be written.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;

    // The format the bytes start like; Unknown when none.
    static ImageFormat detectFormat(const uint8_t* data, size_t length);

    // Images alive right now (tests check that workers and caches leave none behind).
    static int64_t liveImages();

    // Filled in by the decoders.
    struct Decoded {
        PixelBuffer pixels;
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::RGBA8888;
        bool premultiplied = false;
    };

    // Hands the pixels over and leaves the image empty (a texture taking them without a copy).
    PixelBuffer takePixels();

private:
    void clear();

    PixelBuffer m_pixels;
    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::RGBA8888;
    ImageFormat m_fileType = ImageFormat::Unknown;
    bool m_premultiplied = false;
};

// True when a width x height image is within Image's limits.
bool imageSizeAllowed(int64_t width, int64_t height);

// PNG bytes of width x height pixels, rows top first, in RGBA8888 (channels 4) or RGB888 (channels 3);
// empty when the sizes do not fit the buffer or libpng refuses.
std::string encodePng(const uint8_t* pixels, size_t length, int width, int height, int channels);

} // namespace plat::gfx
