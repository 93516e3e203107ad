/*
 * Holds a texture's pixels in one of three states: present in m_pixels, blank and still to be
 * made, or held by the back end's device data alone. The init methods replace the contents and go
 * through NoteContents, which leaves the last two states and raises the version. pixels() brings
 * either of them back to real bytes on demand, which is why the buffer and its state fields are
 * mutable.
 */
#include "platform/gfx/texture2d.h"

#include <atomic>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/gfx/image.h"
#include "platform/gfx/pixel_convert.h"

namespace plat::gfx {
namespace {
std::atomic<int64_t> g_liveTextures{0};
std::atomic<int64_t> g_serial{0};
PixelFormat g_defaultAlphaFormat = PixelFormat::RGBA8888;
} // namespace

int bytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8888:
    case PixelFormat::AUTO: return 4;
    case PixelFormat::RGB888: return 3;
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB565:
    case PixelFormat::AI88: return 2;
    case PixelFormat::A8:
    case PixelFormat::I8: return 1;
    }
    // Reached only by a value outside the enumeration.
    return 4;
}

// The serial number never goes down, so a default name is not reused after its texture is gone.
Texture2D::Texture2D() : m_name("texture#" + std::to_string(++g_serial)) {
    ++g_liveTextures;
}

Texture2D::~Texture2D() {
    m_device.reset();
    --g_liveTextures;
}

bool Texture2D::initWithData(const void* data, size_t length, PixelFormat format, int width, int height) {
    // Everything is checked before the first change, so a refused call leaves the old contents in
    // place. Bytes beyond the needed length are ignored.
    const size_t needed = AcceptedBytes("initWithData", format, width, height);
    if (!data || needed == 0 || length < needed) return false;
    m_pixels.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + needed);
    NoteContents(format, width, height);
    return true;
}

bool Texture2D::initBlank(PixelFormat format, int width, int height) {
    const size_t needed = AcceptedBytes("initBlank", format, width, height);
    if (needed == 0) return false;
    // Swapping with an empty buffer gives the memory back, which clear() would not do.
    PixelBuffer().swap(m_pixels);
    NoteContents(format, width, height);
    // Must come after NoteContents, which sets this to 0. A blank 64 x 64 RGBA4444 texture notes
    // 8192 bytes here and allocates none of them yet.
    m_blankBytes = needed;
    return true;
}

bool Texture2D::DeviceData::readPixels(const Texture2D&, PixelBuffer&) const {
    return false;
}

void Texture2D::setDeviceData(std::unique_ptr<DeviceData> data) const {
    // Has to run while the old device data still exists, as that may be the only holder of the
    // pixels.
    restorePixels();
    m_device = std::move(data);
}

void Texture2D::releasePixelsToDevice() const {
    if (!m_device) return;
    PixelBuffer().swap(m_pixels);
    // Blank bytes not yet made are dropped as well; from here on the device copy answers for the
    // contents.
    m_blankBytes = 0;
    m_pixelsOnDevice = true;
}

void Texture2D::restorePixels() const {
    if (!m_pixelsOnDevice) return;
    // Cleared before the read, so a readPixels that calls pixels() does not come back in here.
    // After a failure the buffer is empty and the read is not tried again.
    m_pixelsOnDevice = false;
    if (!m_device || !m_device->readPixels(*this, m_pixels)) {
        m_pixels.clear();
        core::Log::write(core::kError, "plat", "Texture2D: the pixels of " + m_name + " could not be read back");
    }
}

const PixelBuffer& Texture2D::pixels() const {
    restorePixels();
    if (m_blankBytes != 0) {
        // Sized without a value (the buffer's allocator leaves new bytes as they are), then zeroed at
        // once: a fill of a value writes a render target's megabytes byte by byte.
        m_pixels.resize(m_blankBytes);
        std::memset(m_pixels.data(), 0, m_blankBytes);
        m_blankBytes = 0;
    }
    return m_pixels;
}

// The bytes of pixels a texture of that format and size holds; 0 (refused) off the main thread, for an
// empty size or an undecided format.
size_t Texture2D::AcceptedBytes(const char* operation, PixelFormat format, int width, int height) {
    if (!OnMainThread(operation)) return 0;
    if (width <= 0 || height <= 0 || format == PixelFormat::AUTO) return 0;
    // Widened before multiplying, so the product is not computed in int. A 64 x 32 RGB565 texture
    // needs 64 * 32 * 2 = 4096 bytes.
    return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel(format));
}

// Textures change on the main thread only: elsewhere the call is refused with a log line.
bool Texture2D::OnMainThread(const char* operation) {
    if (core::isMainThread()) return true;
    core::Log::write(core::kError, "plat", std::string("Texture2D::") + operation + " called off the main thread");
    return false;
}

// New contents of that format and size: their version moves on.
void Texture2D::NoteContents(PixelFormat format, int width, int height) {
    m_blankBytes = 0;
    // The device copy is now out of date; with the flag left set, the next pixels() would read the
    // old picture over the new one.
    m_pixelsOnDevice = false;
    m_format = format;
    m_width = width;
    m_height = height;
    ++m_contentVersion;
}

PixelFormat Texture2D::ChooseFormat(const Image& image, PixelFormat format) {
    if (format != PixelFormat::AUTO) return format;
    // Only RGBA8888 images follow the default alpha format; others keep their own. If the outcome
    // is not convertible, RGBA8888 is used instead. An explicitly requested format skips this and
    // may fail in convertPixels.
    format = image.getPixelFormat() == PixelFormat::RGBA8888 ? g_defaultAlphaFormat : image.getPixelFormat();
    return isConvertibleFormat(format) ? format : PixelFormat::RGBA8888;
}

bool Texture2D::initWithImage(const Image* image, PixelFormat format) {
    if (!image || image->isEmpty()) return false;
    format = ChooseFormat(*image, format);
    if (!OnMainThread("initWithImage")) return false;
    // Converted (or copied) straight into the texture's own buffer.
    PixelBuffer pixels;
    // Converts into a local buffer, so a failure leaves the texture's old pixels and size
    // untouched.
    if (!convertPixels(image->getData(), image->getDataLen(), image->getPixelFormat(), image->getWidth(),
                       image->getHeight(), format, pixels)) {
        core::Log::write(core::kError, "plat", "Texture2D::initWithImage: cannot convert the image's pixels");
        return false;
    }
    m_pixels = std::move(pixels);
    m_premultiplied = image->hasPremultipliedAlpha();
    NoteContents(format, image->getWidth(), image->getHeight());
    return true;
}

bool Texture2D::initWithImage(Image&& image, PixelFormat format) {
    // The pixels can be taken over only when the format stays the same; otherwise the copying
    // overload does the work and the image keeps its pixels.
    if (image.isEmpty() || ChooseFormat(image, format) != image.getPixelFormat() ||
        !isConvertibleFormat(image.getPixelFormat()))
        return initWithImage(&image, format);
    if (!OnMainThread("initWithImage")) return false;
    m_premultiplied = image.hasPremultipliedAlpha();
    // Format and size are read before takePixels, which leaves the image empty.
    NoteContents(image.getPixelFormat(), image.getWidth(), image.getHeight());
    m_pixels = image.takePixels();
    return true;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    // The default itself is never AUTO, so ChooseFormat has a concrete format to start from.
    g_defaultAlphaFormat = format == PixelFormat::AUTO ? PixelFormat::RGBA8888 : format;
}

PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return g_defaultAlphaFormat;
}

int64_t Texture2D::liveTextures() {
    return g_liveTextures.load();
}

} // namespace plat::gfx
