/*
 * Decodes small PNG, JPEG, PKM and PVR files built in memory and compares the resulting type,
 * pixel format, size, alpha flag and bytes with values worked out by hand. One hand-written ETC1
 * block serves as payload for both container formats that carry ETC1, and a helper gives the
 * pixels it must decode to; a second block goes straight to the block decoder. Damaged files must
 * leave the image empty and log a line, and two threads decode the same bytes with different alpha
 * choices.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/gfx/etc1.h"
#include "platform/gfx/image.h"
#include "support/ImageFixtures.h"

using plat::core::Log;
using plat::gfx::AlphaMode;
using plat::gfx::Image;
using plat::gfx::ImageFormat;
using plat::gfx::PixelFormat;

namespace {

using Bytes = std::vector<uint8_t>;

// An ETC1 block in individual mode, written bit by bit from the format:
//   R1 R2 = F 0, G1 G2 = 8 4, B1 B2 = 2 1, table 0 for the left half and 7 for the right, diff 0, flip 0;
//   pixel (1,0) (bit 4) has index 3 (-b), pixel (3,2) (bit 14) index 1 (+b), every other pixel index 0 (+a).
// Base colours widen by x17: left (255, 136, 34), right (0, 68, 17); table 0 is {2, 8}, table 7 {47, 183}.
const Bytes kIndividualBlock = {0xF0, 0x84, 0x21, 0x1C, 0x00, 0x10, 0x40, 0x10};

// Works the expected result out from the base colours and modifiers above instead of calling the
// decoder, so the two can disagree. The result is 48 bytes, RGB, row by row from the top.
Bytes IndividualBlockPixels() {
    Bytes rgb;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            int r = 0, g = 0, b = 0;
            // With flip 0 the halves are columns 0-1 and 2-3. Index 0 adds the small modifier of
            // the half's own table to all three channels: 2 on the left, 47 on the right.
            if (x < 2)
                r = 255 + 2, g = 136 + 2, b = 34 + 2;
            else
                r = 0 + 47, g = 68 + 47, b = 17 + 47;
            // The two odd pixels replace the sums above. This one subtracts table 0's large
            // modifier and gives (247, 128, 26).
            if (x == 1 && y == 0) r = 255 - 8, g = 136 - 8, b = 34 - 8;
            // Index 1 adds table 7's large modifier to the right base colour (0, 68, 17), giving
            // (183, 251, 200).
            if (x == 3 && y == 2) r = 183, g = 68 + 183, b = 17 + 183;
            // An upper limit is enough, since the smallest sum in the block is 34 - 8 = 26. Red on
            // the left needs it: 255 + 2 would wrap to 1 in a byte.
            auto clamp = [](int v) { return static_cast<uint8_t>(v > 255 ? 255 : v); };
            rgb.insert(rgb.end(), {clamp(r), clamp(g), clamp(b)});
        }
    }
    return rgb;
}

struct DecodeCase {
    const char* name;
    std::string file;
    // What the caller asks for, which is not what the image must report: an image without alpha,
    // or a PVR without the premultiplied mark, still reports false under Premultiply.
    AlphaMode alpha;
    ImageFormat type;
    PixelFormat format;
    int width, height;
    // Expected bytes in the decoded format, so an RGBA4444 case lists two bytes per pixel and an
    // RGB888 case three.
    Bytes pixels;
    // Largest difference allowed per byte. It is 0 except for JPEG, whose compression is lossy
    // even at quality 100.
    int tolerance;
    bool premultiplied;
};

} // namespace

TEST(ImageDecode, EveryFormatGivesItsPixels) {
    // Four pixels: half transparent, opaque green, fully transparent and opaque white.
    // Premultiplied, the first becomes 200 * 128 / 255 = 100, then 50 and 25, and the third loses
    // its colour altogether, while a straight decode must keep its 10, 20, 30.
    const Bytes rgba = {200, 100, 50, 128, 0, 255, 0, 255, 10, 20, 30, 0, 255, 255, 255, 255};
    Bytes uniform;
    // 8 x 8 pixels of one colour, so that JPEG has no edges to blur and a small tolerance is
    // enough.
    for (int i = 0; i < 64; ++i) uniform.insert(uniform.end(), {10, 200, 90});
    Bytes cropped; // the top-left 3 x 2 pixels of the block
    Bytes full = IndividualBlockPixels();
    // The block's rows stay 4 pixels wide while only 3 are kept, so pixel (2,1) is read from byte
    // (1 * 4 + 2) * 3 = 18. A decoder that used the cropped width as its row length would give
    // other bytes here.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) cropped.insert(cropped.end(), &full[(y * 4 + x) * 3], &full[(y * 4 + x) * 3 + 3]);
    // Two pixels, stored as the little-endian words 0x1357 and 0x0FF0 with red in the top nibble.
    const Bytes rgba4444 = {0x57, 0x13, 0xF0, 0x0F};

    // For PNG, Premultiply changes the colour bytes. For the uncompressed PVR cases the stored
    // bytes come back as they are whatever was asked, and the mark in the file's header decides
    // just the flag.
    const DecodeCase cases[] = {
        {"png straight", umbtest::encodePng(rgba, 2, 2, true), AlphaMode::Straight, ImageFormat::PNG,
         PixelFormat::RGBA8888, 2, 2, rgba, 0, false},
        {"png premultiplied",
         umbtest::encodePng(rgba, 2, 2, true),
         AlphaMode::Premultiply,
         ImageFormat::PNG,
         PixelFormat::RGBA8888,
         2,
         2,
         {100, 50, 25, 128, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255},
         0,
         true},
        {"png without alpha",
         umbtest::encodePng({1, 2, 3, 4, 5, 6}, 2, 1, false),
         AlphaMode::Premultiply,
         ImageFormat::PNG,
         PixelFormat::RGB888,
         2,
         1,
         {1, 2, 3, 4, 5, 6},
         0,
         false},
        {"jpeg", umbtest::encodeJpeg(uniform, 8, 8, 100), AlphaMode::Premultiply, ImageFormat::JPEG,
         PixelFormat::RGB888, 8, 8, uniform, 3, false},
        {"pkm", umbtest::makePkm(4, 4, kIndividualBlock), AlphaMode::Premultiply, ImageFormat::PKM, PixelFormat::RGB888,
         4, 4, full, 0, false},
        {"pkm cropped to its size", umbtest::makePkm(3, 2, kIndividualBlock), AlphaMode::Premultiply, ImageFormat::PKM,
         PixelFormat::RGB888, 3, 2, cropped, 0, false},
        {"pvr2 rgba8888", umbtest::makePvr2(2, 2, 0x12, rgba), AlphaMode::Premultiply, ImageFormat::PVR,
         PixelFormat::RGBA8888, 2, 2, rgba, 0, false},
        {"pvr2 rgba4444", umbtest::makePvr2(2, 1, 0x10, rgba4444), AlphaMode::Premultiply, ImageFormat::PVR,
         PixelFormat::RGBA4444, 2, 1, rgba4444, 0, false},
        {"pvr3 rgba8888 after metadata", umbtest::makePvr3(2, 2, umbtest::kPvr3Rgba8888, rgba, 0, "12345678"),
         AlphaMode::Premultiply, ImageFormat::PVR, PixelFormat::RGBA8888, 2, 2, rgba, 0, false},
        {"pvr3 rgba4444 marked premultiplied", umbtest::makePvr3(2, 1, umbtest::kPvr3Rgba4444, rgba4444, 0x02),
         AlphaMode::Premultiply, ImageFormat::PVR, PixelFormat::RGBA4444, 2, 1, rgba4444, 0, true},
        {"pvr3 premultiplied mark ignored for straight decodes",
         umbtest::makePvr3(2, 1, umbtest::kPvr3Rgba4444, rgba4444, 0x02), AlphaMode::Straight, ImageFormat::PVR,
         PixelFormat::RGBA4444, 2, 1, rgba4444, 0, false},
        {"pvr3 etc1", umbtest::makePvr3(4, 4, umbtest::kPvr3Etc1, kIndividualBlock), AlphaMode::Premultiply,
         ImageFormat::PVR, PixelFormat::RGB888, 4, 4, full, 0, false},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        // The length is passed along because these files contain zero bytes. A failed decode ends
        // the test here, as nothing below would mean anything on an empty image.
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), c.alpha));
        EXPECT_EQ(image.getFileType(), c.type);
        EXPECT_EQ(image.getPixelFormat(), c.format);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.hasPremultipliedAlpha(), c.premultiplied);
        // The sizes have to match before the loop, which indexes both buffers up to the expected
        // size.
        ASSERT_EQ(image.pixels().size(), c.pixels.size());
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            EXPECT_NEAR(image.pixels()[i], c.pixels[i], c.tolerance) << "byte " << i;
        }
    }
}

// Covers what the shared block does not: the second base colour stored as a difference from the
// first, and halves split top and bottom.
TEST(ImageDecode, Etc1DifferentialBlock) {
    // Differential mode: R 16 dR -1, G 8 dG +3, B 31 dB 0; tables 1 {5, 17} and 2 {9, 29}; diff 1, flip 1
    // (top and bottom halves); every pixel index 0 (+a). 5-bit widening: 16 -> 132, 15 -> 123, 8 -> 66,
    // 11 -> 90, 31 -> 255.
    const uint8_t block[8] = {0x87, 0x43, 0xF8, 0x2B, 0, 0, 0, 0};
    uint8_t rgb[48];
    plat::gfx::decodeEtc1Block(block, rgb);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            const uint8_t* px = rgb + (y * 4 + x) * 3;
            // The top half gives (137, 71, 255) and the bottom half (132, 99, 255). Blue is
            // already at 255, so adding 5 or 9 also checks the clamping.
            Bytes expected = y < 2 ? Bytes{132 + 5, 66 + 5, 255} : Bytes{123 + 9, 90 + 9, 255};
            EXPECT_EQ(Bytes(px, px + 3), expected);
        }
    }
}

TEST(ImageDecode, CorruptBytesAreRefusedWithALogLine) {
    std::string png = umbtest::encodePng(Bytes(16 * 16 * 4, 0x7F), 16, 16, true);
    std::string pngBadData = png;
    // XOR with a nonzero value is certain to change the byte, whatever the encoder wrote there.
    pngBadData[pngBadData.size() / 2] ^= 0x55;
    Bytes uniform(16 * 16 * 3, 0x40);
    std::string jpeg = umbtest::encodeJpeg(uniform, 16, 16);
    std::string pkmVersion2 = umbtest::makePkm(4, 4, kIndividualBlock);
    // Byte 4 is the first digit of the version, straight after the four magic characters.
    pkmVersion2[4] = '2';
    std::string pkmBadSizes = umbtest::makePkm(4, 4, kIndividualBlock);
    pkmBadSizes[13] = 9; // width 9 in a padded width of 4
    std::string pvrHuge = umbtest::makePvr2(2, 2, 0x12, Bytes(16, 1));
    // The height is a little-endian 32-bit field at byte 4, so 0x7F in bytes 5 and 6 makes
    // 0x7F7F02 = 8355586 rows. The decoder has to reject this from the header, against a payload
    // of 16 bytes.
    pvrHuge[5] = pvrHuge[6] = 0x7F; // height about 8 million
    std::string pvr3Metadata = umbtest::makePvr3(2, 2, umbtest::kPvr3Rgba8888, Bytes(16, 1));
    pvr3Metadata[48] = 0x7F; // metadata longer than the file

    // The short payloads are refused by arithmetic on the header: 8 x 8 pixels of ETC1 need four
    // blocks of 8 bytes and one is given, and 4 x 4 pixels of RGBA8888 need 64 bytes and 10 are
    // given.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, this is not an image at all"},
        {"png signature only", png.substr(0, 8)},
        {"png cut in its header", png.substr(0, 30)},
        {"png cut in its data", png.substr(0, png.size() - 20)},
        {"png with damaged data", pngBadData},
        {"jpeg cut after its markers", jpeg.substr(0, 20)},
        {"pkm of ETC2", pkmVersion2},
        {"pkm with inconsistent sizes", pkmBadSizes},
        {"pkm with a short payload", umbtest::makePkm(8, 8, kIndividualBlock)},
        {"pvr2 with a short payload", umbtest::makePvr2(4, 4, 0x12, Bytes(10, 1))},
        {"pvr2 with a huge size", pvrHuge},
        {"pvr2 with an unsupported format", umbtest::makePvr2(2, 2, 0x18, Bytes(64, 1))},
        {"pvr3 with metadata past the end", pvr3Metadata},
        {"pvr3 with an unsupported format", umbtest::makePvr3(2, 2, 0x0005060500626772ULL, Bytes(8, 1))},
        {"pvr3 etc1 with a short payload", umbtest::makePvr3(8, 8, umbtest::kPvr3Etc1, kIndividualBlock)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Without this, the line logged by an earlier case would satisfy the check of a later one
        // that logged nothing.
        Log::clear();
        Image image;
        EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_TRUE(Log::contains("plat.image", "image decode failed"));
    }
}

// The alpha mode travels as an argument of the call, which lets two decodes with different modes
// run at the same time.
TEST(ImageDecode, WorksOffTheMainThreadWithItsOwnAlphaChoice) {
    Bytes rgba = {200, 100, 50, 128};
    std::string png = umbtest::encodePng(rgba, 1, 1, true);
    Image straight, premultiplied;
    bool straightOk = false, premultipliedOk = false;
    // The threads share just the PNG bytes, which they read; the image and the flag written to
    // belong to one thread each.
    auto decode = [&png](Image& image, AlphaMode alpha, bool& ok) {
        ok = image.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size(), alpha);
    };
    // std::thread copies its arguments, so the image and the flag go through std::ref for the
    // results to reach this function's variables.
    std::thread a(decode, std::ref(straight), AlphaMode::Straight, std::ref(straightOk));
    std::thread b(decode, std::ref(premultiplied), AlphaMode::Premultiply, std::ref(premultipliedOk));
    // Both threads must be finished before their flags and images are read.
    a.join();
    b.join();
    ASSERT_TRUE(straightOk && premultipliedOk);
    EXPECT_EQ(straight.pixels(), rgba);
    EXPECT_EQ(premultiplied.pixels(), (Bytes{100, 50, 25, 128}));
}
