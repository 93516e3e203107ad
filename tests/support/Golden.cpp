/*
 * Draws node trees off screen, reads the result back as RGB and compares it with PNG files in the
 * source tree. A picture goes from a recorded draw list through a shared renderer and readPicture
 * to matchesGolden, which either rewrites the golden or loads it, checks the size and then each
 * channel. A mismatch passes through writeFailure, whose text becomes part of the assertion
 * message. Environment variables are read on each call; the renderers are kept from one call to
 * the next.
 */
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/renderer.h"

namespace umbtest {

std::string SourceTreePath(const std::string& relative) {
    const char* root = std::getenv("UMB_SOURCE_DIR");
    return std::string(root ? root : UMB_SOURCE_ROOT) + "/" + relative;
}

namespace {

std::string goldenPath(const std::string& name) {
    return SourceTreePath("tests/golden/images/" + name);
}

bool writePicture(const Picture& picture, const std::string& path) {
    plat::gfx::Image image;
    return image.initWithRawData(picture.rgb.data(), picture.rgb.size(), picture.width, picture.height,
                                 plat::gfx::PixelFormat::RGB888) &&
           image.saveToFile(path, false);
}

// The golden as RGB rows, whatever its channels.
Picture pictureOf(const plat::gfx::Image& image) {
    Picture picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    // Any format but RGBA8888 is read as three bytes a pixel. With four, pixel 5 is read from byte
    // 20 and stored at byte 15, its alpha dropped.
    const int channels = image.getPixelFormat() == plat::gfx::PixelFormat::RGBA8888 ? 4 : 3;
    const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
    picture.rgb.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i)
        for (size_t c = 0; c < 3; ++c) picture.rgb[i * 3 + c] = image.getData()[i * channels + c];
    return picture;
}

// Writes the pictures of a failed comparison and says where they are, for the failure's message.
std::string writeFailure(const std::string& name, const Picture& actual, const Picture* expected, const Picture* diff) {
    const GoldenFailurePaths paths = goldenFailurePaths(name);
    std::string written;
    const auto write = [&written](const Picture& picture, const std::string& path) {
        written += writePicture(picture, path) ? "\n  " + path : "\n  (cannot write " + path + ")";
    };
    // An error here is left alone because the writes below then fail and say so in the text.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(paths.actual).parent_path(), ignored);
    write(actual, paths.actual);
    if (expected) write(*expected, paths.expected);
    if (diff) write(*diff, paths.diff);
    return written;
}

} // namespace

// paint is called once a pixel, left to right and row by row from the top, the order in which the
// bytes are stored.
plat::gfx::Texture2D* paintedTexture(int width, int height,
                                     const std::function<plat::core::Color4B(int x, int y)>& paint) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const plat::core::Color4B c = paint(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    auto* texture = new plat::gfx::Texture2D();
    texture->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, width, height);
    return texture;
}

plat::gl::GlRenderer* sharedRenderer(int width, int height) {
    // Kept to the end of the process and never torn down: the software rasteriser's threads then sit
    // idle while the process exits and the leak checker stops them, instead of being joined at exit.
    static auto& renderers = *new std::map<std::pair<int, int>, std::unique_ptr<plat::gl::GlRenderer>>;
    auto& slot = renderers[{width, height}];
    // A failed creation leaves the slot null, so the next call for that size tries again.
    if (!slot) slot = plat::gl::GlRenderer::create(width, height);
    return slot.get();
}

Picture readPicture(plat::gl::GlRenderer& renderer) {
    Picture picture;
    std::vector<uint8_t> rgba = renderer.readPixels();
    picture.width = renderer.width();
    picture.height = renderer.height();
    // Sized from the renderer and zero-filled, so pixels missing from a short read-back stay
    // black.
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0, o = 0; i + 3 < rgba.size(); i += 4, o += 3) {
        picture.rgb[o] = rgba[i];
        picture.rgb[o + 1] = rgba[i + 1];
        picture.rgb[o + 2] = rgba[i + 2];
    }
    return picture;
}

Picture renderNodes(plat::scene::Node* root, int width, int height, const plat::core::Color4B& clear) {
    plat::gl::GlRenderer* renderer = sharedRenderer(width, height);
    if (!renderer) {
        // Marks the test as failed without stopping it; the caller goes on with a 0 x 0 picture.
        ADD_FAILURE() << "no GL back end";
        return {};
    }
    plat::scene::Renderer recorder;
    root->visit(&recorder, plat::scene::AffineTransform::identity(), 0);
    recorder.finish();
    renderer->render(recorder.drawList(), clear);
    return readPicture(*renderer);
}

void PictureTest::SetUp() {
    // Counted before the root is made, so the root is checked too, while objects already alive
    // from earlier cases are not held against this one.
    m_liveAtStart = plat::core::Ref::liveCount();
    root = plat::scene::Node::create();
    root->retain();
}

void PictureTest::TearDown() {
    root->release();
    // Objects waiting in the pool still count as live, so it is emptied before the count.
    plat::core::PoolManager::drain();
    EXPECT_EQ(plat::core::Ref::liveCount(), m_liveAtStart) << "objects outlived the case";
}

GoldenFailurePaths goldenFailurePaths(const std::string& name) {
    const char* folder = std::getenv("UMB_GOLDEN_FAILURES");
    // A name menu.png gives the base menu; a name without the ending is kept whole, since rfind
    // then returns npos.
    const std::string base =
        std::string(folder ? folder : UMB_BINARY_ROOT "/golden-failures") + "/" + name.substr(0, name.rfind(".png"));
    return {base + ".actual.png", base + ".expected.png", base + ".diff.png"};
}

std::string writeActual(const Picture& actual, const std::string& name) {
    // Only one picture is passed, so the text is one line; the cut drops its line break and two
    // spaces and leaves the bare path.
    return writeFailure(name, actual, nullptr, nullptr).substr(3);
}

::testing::AssertionResult matchesGolden(const Picture& actual, const std::string& name, int tolerance) {
    const std::string path = goldenPath(name);
    // Only the exact value 1 rewrites the golden, and then nothing is compared: the case passes
    // once the file is written.
    if (const char* update = std::getenv("UMB_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        if (!writePicture(actual, path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "written anew";
    }
    plat::gfx::Image image;
    plat::files::Data bytes;
    if (!plat::files::FileUtils::readFileDirect(path, bytes) ||
        !image.initWithImageData(bytes.data(), bytes.size(), plat::gfx::AlphaMode::Straight))
        return ::testing::AssertionFailure()
               << "no golden image " << path << "; drawn:" << writeFailure(name, actual, nullptr, nullptr);
    const Picture expected = pictureOf(image);
    // Checked before the loops because at does no bounds check and both pictures are read by the
    // same coordinates.
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure()
               << "size " << actual.width << "x" << actual.height << ", golden " << expected.width << "x"
               << expected.height << "; written:" << writeFailure(name, actual, &expected, nullptr);
    Picture diff = expected;
    // worst also follows differences within the tolerance, and its strict comparison keeps the
    // first place reached, row by row.
    int worst = 0, worstX = 0, worstY = 0;
    size_t over = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.at(x, y);
            const uint8_t* e = expected.at(x, y);
            bool differs = false;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(static_cast<int>(a[c]) - static_cast<int>(e[c]));
                // Counts channels, not pixels: one pixel off in red, green and blue adds 3. A
                // difference equal to the tolerance passes.
                if (d > tolerance) ++over, differs = true;
                if (d > worst) worst = d, worstX = x, worstY = y;
            }
            uint8_t* out = diff.rgb.data() + (static_cast<size_t>(y) * diff.width + x) * 3;
            if (differs) {
                out[0] = 255, out[1] = 0, out[2] = 0;
            } else {
                // A quarter of the mean: white, 765 / 12, comes out as 63, so the red marks stand
                // out.
                const uint8_t dim = static_cast<uint8_t>((e[0] + e[1] + e[2]) / 12);
                out[0] = out[1] = out[2] = dim;
            }
        }
    if (over == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << over << " channel values differ from " << name << " by more than "
                                         << tolerance << "; the worst by " << worst << " at (" << worstX << ", "
                                         << worstY << "); written:" << writeFailure(name, actual, &expected, &diff);
}

} // namespace umbtest
