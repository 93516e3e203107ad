/*
 * Builds small pictures as byte strings in memory, in PNG, JPEG, PKM and PVR form. The Put helpers
 * append integers to a growing string in a set byte order, big-endian for PNG and PKM and
 * little-endian for PVR, so the result does not depend on the host. PNG takes one of two paths,
 * chosen by a process-wide switch that holds until it is set again. Failed PNG writes throw
 * std::runtime_error, while PKM and PVR payloads are copied as given behind their headers.
 */
#include "support/ImageFixtures.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <zlib.h>

#include "platform/gfx/image.h"

namespace umbtest {
namespace {

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void PutLe32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
// Keeps the low 16 bits, high byte first: 300 is appended as 01 2C.
void PutBe16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}
void PutBe32(std::string& out, uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, so the empty IEND chunk states 0 though it takes 12 bytes.
    PutBe32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    // Taken after both appends, since growing the string may move its buffer.
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBe32(out, static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(out.size() - start))));
}

// A plain bool without a lock: set it before other threads start encoding.
bool g_bFastPngs = false;

// Every row unfiltered, deflated at the fastest level, in the format's layout: the platform's encoder
// (adaptive filters at the default level) was most of a host test's CPU.
std::string FastPng(const std::vector<uint8_t>& pixels, int width, int height, bool withAlpha) {
    const size_t channels = withAlpha ? 4 : 3;
    const size_t row = static_cast<size_t>(width) * channels;
    // The sign tests come first, so a row size wrapped by a negative width is not used. Surplus
    // pixels are accepted and ignored.
    if (width <= 0 || height <= 0 || pixels.size() < row * static_cast<size_t>(height))
        throw std::runtime_error("png write: the pixels do not fill the image");
    // Each row gains one leading filter byte: a 2 x 2 RGBA image gives (8 + 1) * 2 = 18 bytes.
    std::string raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0'); // filter type: none
        raw.append(reinterpret_cast<const char*>(pixels.data()) + row * static_cast<size_t>(y), row);
    }
    // The worst-case size goes in, so the output has room for any input; compress2 then replaces
    // it with the real size, to which the string is cut.
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::string deflated(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &length, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("png write: deflate");
    deflated.resize(length);

    std::string header;
    PutBe32(header, static_cast<uint32_t>(width));
    PutBe32(header, static_cast<uint32_t>(height));
    header += '\x08';                      // bit depth
    header += withAlpha ? '\x06' : '\x02'; // colour type: RGBA or RGB
    // Appended by count because a zero byte in a literal would end the string early. It completes
    // the 13 bytes of IHDR.
    header.append(3, '\0');                // deflate, adaptive filtering, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", deflated);
    PutChunk(out, "IEND", "");
    return out;
}

} // namespace

void WriteFastPngs(bool fast) {
    g_bFastPngs = fast;
}

// Neither path returns an empty string: the platform encoder's empty result becomes an exception
// here.
std::string encodePng(const std::vector<uint8_t>& pixels, int width, int height, bool withAlpha) {
    if (g_bFastPngs) return FastPng(pixels, width, height, withAlpha);
    std::string out = plat::gfx::encodePng(pixels.data(), pixels.size(), width, height, withAlpha ? 4 : 3);
    if (out.empty()) throw std::runtime_error("png write");
    return out;
}

// The pixels must fill width x height x 3 bytes, as rows are read straight from the vector.
std::string encodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before the compressor is created, because creation itself may report an error. The
    // standard handler ends the process on a fatal error instead of throwing.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates one and enlarges it as needed; this function owns
    // it and frees it at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The library advances next_scanline with each row written, which both ends the loop and
    // selects the next row.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final once compression has finished, and the bytes must be copied before
    // the free below; destroying the compressor does not release this buffer.
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::string makePkm(int width, int height, const std::vector<uint8_t>& blocks) {
    std::string out = "PKM 10";
    PutBe16(out, 0);
    // The size rounded up to whole 4 x 4 blocks comes before the true size: a width of 5 is stored
    // as 8, then as 5.
    PutBe16(out, static_cast<unsigned>((width + 3) & ~3));
    PutBe16(out, static_cast<unsigned>((height + 3) & ~3));
    PutBe16(out, static_cast<unsigned>(width));
    PutBe16(out, static_cast<unsigned>(height));
    out.append(blocks.begin(), blocks.end());
    return out;
}

std::string makePvr2(int width, int height, uint32_t formatCode, const std::vector<uint8_t>& payload) {
    std::string out;
    // Any code other than 0x12 and 0x15 is written as 16 bits per pixel.
    uint32_t bpp = formatCode == 0x12 ? 32 : formatCode == 0x15 ? 24 : 16;
    // The leading 52 is the header's own size: these 11 fields take 44 bytes, the "PVR!" mark 4
    // and the last number 4.
    uint32_t fields[] = {52,
                         static_cast<uint32_t>(height),
                         static_cast<uint32_t>(width),
                         0,
                         formatCode,
                         static_cast<uint32_t>(payload.size()),
                         bpp,
                         0,
                         0,
                         0,
                         0};
    for (uint32_t field : fields) PutLe32(out, field);
    out += "PVR!";
    PutLe32(out, 1);
    out.append(payload.begin(), payload.end());
    return out;
}

std::string makePvr3(int width, int height, uint64_t pixelFormat, const std::vector<uint8_t>& payload, uint32_t flags,
                     const std::string& metadata) {
    std::string out = "PVR\x03";
    PutLe32(out, flags);
    // Low half first, which makes the two words one little-endian 64-bit value.
    PutLe32(out, static_cast<uint32_t>(pixelFormat));
    PutLe32(out, static_cast<uint32_t>(pixelFormat >> 32));
    // These nine fields end a 52-byte header. The metadata size must match the bytes appended
    // next, because the payload starts right after them.
    uint32_t fields[] = {0, 0, static_cast<uint32_t>(height),         static_cast<uint32_t>(width), 1, 1,
                         1, 1, static_cast<uint32_t>(metadata.size())};
    for (uint32_t field : fields) PutLe32(out, field);
    out += metadata;
    out.append(payload.begin(), payload.end());
    return out;
}

} // namespace umbtest
