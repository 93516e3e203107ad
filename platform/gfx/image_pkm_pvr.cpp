// The two container formats of compressed and raw GPU textures.
#include <cstring>

#include "platform/gfx/etc1.h"
#include "platform/gfx/image_decoders.h"

namespace plat::gfx::detail {
namespace {

uint16_t Be16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Le64(const uint8_t* p) {
    return static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}

bool DecodeEtc1Payload(const uint8_t* data, size_t length, int width, int height, Image::Decoded& out,
                       std::string& error) {
    if (!imageSizeAllowed(width, height)) {
        error = "etc1 size " + std::to_string(width) + "x" + std::to_string(height) + " refused";
        return false;
    }
    int blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    if (!decodeEtc1(data, length, blocksWide, blocksHigh, width, height, out.pixels)) {
        error = "etc1 payload too short";
        return false;
    }
    out.width = width;
    out.height = height;
    out.format = PixelFormat::RGB888;
    out.premultiplied = false;
    return true;
}

// Copies the first level of a raw payload after checking it is all there.
bool TakeRaw(const uint8_t* payload, size_t available, uint32_t width, uint32_t height, PixelFormat format,
             Image::Decoded& out, std::string& error) {
    if (!imageSizeAllowed(width, height)) {
        error = "pvr size " + std::to_string(width) + "x" + std::to_string(height) + " refused";
        return false;
    }
    size_t needed = static_cast<size_t>(width) * height * static_cast<size_t>(bytesPerPixel(format));
    if (available < needed) {
        error = "pvr payload short: " + std::to_string(available) + " of " + std::to_string(needed) + " bytes";
        return false;
    }
    out.pixels.assign(payload, payload + needed);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.format = format;
    return true;
}

} // namespace

// PKM header, 16 bytes, big-endian:
//   char[4] "PKM "   char[2] version "10" (ETC1)   u16 data type (0 = ETC1 RGB without mipmaps)
//   u16 padded width   u16 padded height   (multiples of 4)   u16 width   u16 height
// then (padded width / 4) x (padded height / 4) blocks of 8 bytes, row by row.
bool decodePkm(const uint8_t* data, size_t length, Image::Decoded& out, std::string& error) {
    if (length < 16) {
        error = "pkm header short";
        return false;
    }
    if (std::memcmp(data + 4, "10", 2) != 0 || Be16(data + 6) != 0) {
        error = "pkm is not ETC1 (version " + std::string(reinterpret_cast<const char*>(data + 4), 2) + ")";
        return false;
    }
    int paddedWidth = Be16(data + 8), paddedHeight = Be16(data + 10);
    int width = Be16(data + 12), height = Be16(data + 14);
    if (width == 0 || height == 0 || paddedWidth % 4 || paddedHeight % 4 || paddedWidth < width ||
        paddedHeight < height) {
        error = "pkm sizes inconsistent";
        return false;
    }
    if (!imageSizeAllowed(paddedWidth, paddedHeight)) {
        error = "pkm size refused";
        return false;
    }
    const uint8_t* blocks = data + 16;
    size_t available = length - 16;
    if (!decodeEtc1(blocks, available, paddedWidth / 4, paddedHeight / 4, width, height, out.pixels)) {
        error = "pkm payload too short";
        return false;
    }
    out.width = width;
    out.height = height;
    out.format = PixelFormat::RGB888;
    out.premultiplied = false;
    return true;
}

// PVR version 2 header, 52 bytes, little-endian u32 each:
//   header length (52), height, width, mipmap count, flags (low byte: pixel format), data length,
//   bits per pixel, red mask, green mask, blue mask, alpha mask, tag "PVR!", surface count
//   pixel formats read: 0x10 RGBA4444, 0x12 RGBA8888, 0x15 RGB888
// PVR version 3 header, 52 bytes, little-endian:
//   u32 version "PVR\3", u32 flags (0x02 premultiplied), u64 pixel format, u32 colour space,
//   u32 channel type, u32 height, u32 width, u32 depth, u32 surfaces, u32 faces, u32 mipmaps,
//   u32 metadata size; then the metadata, then the levels, largest first.
//   pixel format: high half 0 = a compressed kind (6 = ETC1); otherwise channel names in the low four
//   bytes ('r','g','b','a') and bits per channel in the high four: 0x0808080861626772 RGBA8888,
//   0x0404040461626772 RGBA4444, 0x0008080800626772 RGB888.
bool decodePvr(const uint8_t* data, size_t length, AlphaMode alpha, Image::Decoded& out, std::string& error) {
    if (length < 52) {
        error = "pvr header short";
        return false;
    }
    if (std::memcmp(data, "PVR\x03", 4) == 0) {
        uint32_t flags = Le32(data + 4);
        uint64_t format = Le64(data + 8);
        uint32_t height = Le32(data + 24), width = Le32(data + 28);
        uint32_t metadata = Le32(data + 48);
        if (metadata > length - 52) {
            error = "pvr metadata runs past the end";
            return false;
        }
        const uint8_t* payload = data + 52 + metadata;
        size_t available = length - 52 - metadata;
        out.premultiplied = (flags & 0x02) && alpha == AlphaMode::Premultiply;
        switch (format) {
        case 0x0808080861626772ULL:
            return TakeRaw(payload, available, width, height, PixelFormat::RGBA8888, out, error);
        case 0x0404040461626772ULL:
            return TakeRaw(payload, available, width, height, PixelFormat::RGBA4444, out, error);
        case 0x0008080800626772ULL:
            out.premultiplied = false;
            return TakeRaw(payload, available, width, height, PixelFormat::RGB888, out, error);
        case 6:
            if (width > static_cast<uint32_t>(Image::kMaxSide) || height > static_cast<uint32_t>(Image::kMaxSide)) {
                error = "pvr size refused";
                return false;
            }
            return DecodeEtc1Payload(payload, available, static_cast<int>(width), static_cast<int>(height), out, error);
        default: error = "pvr pixel format " + std::to_string(format) + " not supported"; return false;
        }
    }
    uint32_t headerLength = Le32(data);
    uint32_t height = Le32(data + 4), width = Le32(data + 8);
    uint32_t format = Le32(data + 16) & 0xFF;
    if (headerLength < 52 || headerLength > length) {
        error = "pvr header length " + std::to_string(headerLength) + " inconsistent";
        return false;
    }
    // Version 2 files carry no premultiplication mark: their alpha is taken as straight.
    out.premultiplied = false;
    const uint8_t* payload = data + headerLength;
    size_t available = length - headerLength;
    switch (format) {
    case 0x10: return TakeRaw(payload, available, width, height, PixelFormat::RGBA4444, out, error);
    case 0x12: return TakeRaw(payload, available, width, height, PixelFormat::RGBA8888, out, error);
    case 0x15: return TakeRaw(payload, available, width, height, PixelFormat::RGB888, out, error);
    default: error = "pvr pixel format " + std::to_string(format) + " not supported"; return false;
    }
}

} // namespace plat::gfx::detail
