#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writers of small image files, built in memory so no binary fixture is committed.
namespace umbtest {

// PNG of width x height pixels: RGBA8888 when withAlpha, else RGB888 (`pixels` in that layout). Written
// as the game's own files are (the platform's encoder: adaptive filters at deflate's default level), or
// fast once a program asks for it.
std::string encodePng(const std::vector<uint8_t>& pixels, int width, int height, bool withAlpha);
// The test programs write a whole sample folder for each test: they ask for fast pictures, every row
// unfiltered and deflated at the fastest level (the same pixels, in files cheaper to write and to read).
// The benchmarks and the sample writer keep pictures as the game's files are, whose decoding some
// benchmarks time.
void WriteFastPngs(bool fast);
// Baseline JPEG of RGB888 pixels.
std::string encodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality = 95);
// PKM "10" file of the given ETC1 blocks (row by row) for an image of width x height pixels.
std::string makePkm(int width, int height, const std::vector<uint8_t>& blocks);
// PVR version 2 file: the legacy pixel-format code (0x10 RGBA4444, 0x12 RGBA8888, 0x15 RGB888) and payload.
std::string makePvr2(int width, int height, uint32_t formatCode, const std::vector<uint8_t>& payload);
// PVR version 3 file: the 64-bit pixel format, flags (0x02 premultiplied), metadata bytes and payload.
std::string makePvr3(int width, int height, uint64_t pixelFormat, const std::vector<uint8_t>& payload,
                     uint32_t flags = 0, const std::string& metadata = "");

constexpr uint64_t kPvr3Rgba8888 = 0x0808080861626772ULL;
constexpr uint64_t kPvr3Rgba4444 = 0x0404040461626772ULL;
constexpr uint64_t kPvr3Etc1 = 6;

} // namespace umbtest
