/*
 * Checks the golden comparison itself, using files on disk rather than a rendered scene. One test
 * loads a committed golden as if it had been drawn, matches it unchanged, then alters one pixel
 * and follows the failure through the message, the written files and the difference picture. The
 * other compares against a name with no golden. Both send output to a temporary folder through an
 * environment variable, which has to be set before the comparison runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

// A committed golden read back as the picture a test would draw.
umbtest::Picture Read(const std::string& path) {
    plat::files::Data bytes;
    plat::gfx::Image image;
    umbtest::Picture picture;
    // A failed read or decode returns the picture with no pixels added, so callers check its width
    // before indexing.
    if (!plat::files::FileUtils::readFileDirect(path, bytes) ||
        !image.initWithImageData(bytes.data(), bytes.size(), plat::gfx::AlphaMode::Straight))
        return picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    // The source step is 4 bytes with alpha and 3 without; alpha is dropped because the picture
    // holds three bytes a pixel.
    const int channels = image.getPixelFormat() == plat::gfx::PixelFormat::RGBA8888 ? 4 : 3;
    for (int i = 0; i < picture.width * picture.height; ++i)
        for (int c = 0; c < 3; ++c) picture.rgb.push_back(image.getData()[i * channels + c]);
    return picture;
}

// A failed comparison leaves the actual, the expected and the difference under the folder it was
// given (the build tree's by default), names them, and writes nothing beside the committed golden.
TEST(GoldenCompare, AFailureWritesActualExpectedAndDifferenceAndNamesThem) {
    umbtest::TempDir out;
    ::setenv("UMB_GOLDEN_FAILURES", out.path().c_str(), 1);
    const std::string golden = umbtest::SourceTreePath("tests/golden/images/bloom_chain.png");
    umbtest::Picture picture = Read(golden);
    ASSERT_GT(picture.width, 4);

    EXPECT_TRUE(umbtest::matchesGolden(picture, "bloom_chain.png", 0));
    EXPECT_FALSE(std::filesystem::exists(out.file("bloom_chain.actual.png"))) << "a match writes nothing";

    // Column 3 of row 2, three bytes a pixel: at width 64 the offset is (2 * 64 + 3) * 3 = 393.
    uint8_t* pixel = picture.rgb.data() + (static_cast<size_t>(2) * picture.width + 3) * 3;
    // The cast wraps past 255, so green 200 becomes 44; the change is 100 or 156, either way well
    // over the 8 passed next.
    pixel[1] = static_cast<uint8_t>(pixel[1] + 100);
    // Kept in a variable because a failing ASSERT returns at once and would skip the unsetenv.
    const ::testing::AssertionResult result = umbtest::matchesGolden(picture, "bloom_chain.png", 8);
    ::unsetenv("UMB_GOLDEN_FAILURES");
    ASSERT_FALSE(result);

    const std::string message = result.message();
    for (const char* name : {"bloom_chain.actual.png", "bloom_chain.expected.png", "bloom_chain.diff.png"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(message.find(out.file(name)), std::string::npos) << message;
        EXPECT_TRUE(std::filesystem::exists(out.file(name)));
    }
    EXPECT_FALSE(std::filesystem::exists(umbtest::SourceTreePath("tests/golden/images/bloom_chain.actual.png")));

    const umbtest::Picture diff = Read(out.file("bloom_chain.diff.png"));
    ASSERT_EQ(diff.width, picture.width);
    // The same column and row as the pixel altered above.
    const uint8_t* marked = diff.at(3, 2);
    EXPECT_EQ((std::vector<int>{marked[0], marked[1], marked[2]}), (std::vector<int>{255, 0, 0}));
    const uint8_t* same = diff.at(0, 0);
    EXPECT_EQ(same[0], same[1]) << "an unchanged pixel shows the golden dimmed, grey";
    // Compares decoded pixels, so the two PNGs may differ in their encoding.
    EXPECT_EQ(Read(out.file("bloom_chain.expected.png")).rgb, Read(golden).rgb);
}

// A golden that cannot be read still leaves what was drawn for a person to look at.
TEST(GoldenCompare, AMissingGoldenWritesWhatWasDrawn) {
    umbtest::TempDir out;
    ::setenv("UMB_GOLDEN_FAILURES", out.path().c_str(), 1);
    umbtest::Picture picture;
    picture.width = picture.height = 2;
    // 2 x 2 pixels of three bytes each make 12.
    picture.rgb.assign(12, 7);
    const ::testing::AssertionResult result = umbtest::matchesGolden(picture, "no_such_golden.png", 0);
    ::unsetenv("UMB_GOLDEN_FAILURES");
    EXPECT_FALSE(result);
    EXPECT_TRUE(std::filesystem::exists(out.file("no_such_golden.actual.png")));
    EXPECT_NE(std::string(result.message()).find(out.file("no_such_golden.actual.png")), std::string::npos);
}

} // namespace
