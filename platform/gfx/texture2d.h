#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"

// A texture as the game sees it. A drawing back end (the GL replay) hangs its own copy of the pixels on
// the texture and finds it gone when the texture goes; once that copy holds them, the texture frees its
// own, as the engine does once a texture is uploaded, and pixels() reads them back from the copy when
// asked (tests look at them). Textures are made on the main thread only.
namespace plat::gfx {

// AUTO asks initWithImage to choose: an image with alpha gets the default alpha format (below), one
// without keeps RGB888, and a RGBA4444 image stays RGBA4444.
enum class PixelFormat { RGBA8888, RGBA4444, RGB888, RGB565, A8, I8, AI88, AUTO };

// Bytes per pixel of a format (4 for AUTO).
int bytesPerPixel(PixelFormat format);

// Allocates like std::allocator but leaves bytes that are made without a value uninitialised, so that
// sizing a pixel buffer that a decoder or a conversion is about to fill costs no zero-filling pass.
template <class T> struct UninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UninitializedAllocator<U>; };
    UninitializedAllocator() = default;
    template <class U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The pixels of images and textures, rows top to bottom without padding.
using PixelBuffer = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

inline bool operator==(const PixelBuffer& a, const std::vector<uint8_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

class Image;

class Texture2D : public core::Ref {
public:
    Texture2D();

    // Takes a copy of the pixels (width x height in `format`); false for an empty or too-short buffer,
    // or when called off the main thread.
    bool initWithData(const void* data, size_t length, PixelFormat format, int width, int height);
    // Blank pixels (all bytes 0) of that size, as a render target starts: the same as initWithData of
    // a zeroed buffer, without the buffer. The zeroed bytes are made when pixels() is first read: a
    // render target whose pixels nobody reads (the stand-in records draws, it does not rasterise them)
    // costs no megabytes.
    bool initBlank(PixelFormat format, int width, int height);
    // Takes the image's pixels, converted to `format` (RGBA8888, RGBA4444 or RGB888, or AUTO), and its
    // premultiplication mark. False for an empty image, a format that cannot be converted, or off the main
    // thread. Calling it again replaces the contents (the sprite thread fills placeholder textures so).
    bool initWithImage(const Image* image, PixelFormat format = PixelFormat::AUTO);
    // The same for an image that is not needed afterwards: when the format stays, the texture takes the
    // image's pixels instead of copying them, and the image is left empty.
    bool initWithImage(Image&& image, PixelFormat format = PixelFormat::AUTO);

    // The format AUTO picks for images with alpha (RGBA8888 at start). Main thread only.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    core::Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    PixelFormat getPixelFormat() const { return m_format; }
    // Main thread only, as a blank texture's bytes are made here on the first read, and pixels the back
    // end's copy holds alone are read back from it here.
    const PixelBuffer& pixels() const;
    // Whether the pixels are held by the back end's copy alone (pixels() reads them back).
    bool pixelsOnDevice() const { return m_pixelsOnDevice; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }
    void setAliasTexParameters() { m_alias = true; }
    void setAntiAliasTexParameters() { m_alias = false; }
    bool isAlias() const { return m_alias; }
    // Coordinates past the edges repeat the picture (GL's repeat wrapping) instead of clamping to the
    // edge; the GL back end repeats only textures whose sides are powers of two (what GL ES 2 allows).
    void setRepeat(bool repeat) { m_repeat = repeat; }
    bool isRepeat() const { return m_repeat; }

    // A stable name for draw lists and dumps: the cache key, or "texture#N".
    const std::string& getDebugName() const { return m_name; }
    void setDebugName(const std::string& name) { m_name = name; }

    static int64_t liveTextures();

    // Raised whenever the pixels are replaced, so that a back end's copy knows it is stale.
    uint64_t getContentVersion() const { return m_contentVersion; }

    // What a drawing back end keeps for this texture (its uploaded copy). The texture owns it and
    // destroys it first thing when it goes, so the back end releases its copy with the texture. It is
    // a cache beside the pixels, so a texture the draw list shows as const takes it too.
    class DeviceData {
    public:
        virtual ~DeviceData() = default;
        // Copies the texture's current pixels, as the texture lays them out, from the device into
        // `pixels`; false when the device cannot give them back.
        virtual bool readPixels(const Texture2D& texture, PixelBuffer& pixels) const;
    };
    DeviceData* getDeviceData() const { return m_device.get(); }
    // Replaces (and destroys) what was kept; pixels the old copy held alone are read back first.
    void setDeviceData(std::unique_ptr<DeviceData> data) const;
    // Frees the texture's own pixels, leaving them to the kept device data: the back end calls it once
    // its copy holds the current pixels and can read them back. Nothing happens without device data.
    void releasePixelsToDevice() const;
    // Reads the pixels back from the device data when it holds them alone (a back end going away
    // calls it before it drops its copies).
    void restorePixels() const;

protected:
    ~Texture2D() override;

private:
    // The format AUTO stands for with this image.
    static PixelFormat ChooseFormat(const Image& image, PixelFormat format);
    static bool OnMainThread(const char* operation);
    static size_t AcceptedBytes(const char* operation, PixelFormat format, int width, int height);
    void NoteContents(PixelFormat format, int width, int height);

    mutable PixelBuffer m_pixels;
    mutable size_t m_blankBytes = 0;       // zeroed bytes pixels() makes on its first read (initBlank)
    mutable bool m_pixelsOnDevice = false; // m_pixels freed, the device data holds them (releasePixelsToDevice)
    PixelFormat m_format = PixelFormat::RGBA8888;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    bool m_alias = false;
    bool m_repeat = false;
    std::string m_name;
    uint64_t m_contentVersion = 0;
    mutable std::unique_ptr<DeviceData> m_device;
};

} // namespace plat::gfx
