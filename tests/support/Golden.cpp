#include "support/Golden.h"

#include <cstdlib>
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

std::string besidePath(const std::string& name) {
    std::string path = goldenPath(name);
    const size_t dot = path.rfind(".png");
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ".actual.png";
}

bool writePicture(const Picture& picture, const std::string& path) {
    plat::gfx::Image image;
    return image.initWithRawData(picture.rgb.data(), picture.rgb.size(), picture.width, picture.height,
                                 plat::gfx::PixelFormat::RGB888) &&
           image.saveToFile(path, false);
}

} // namespace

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
    if (!slot) slot = plat::gl::GlRenderer::create(width, height);
    return slot.get();
}

Picture readPicture(plat::gl::GlRenderer& renderer) {
    Picture picture;
    std::vector<uint8_t> rgba = renderer.readPixels();
    picture.width = renderer.width();
    picture.height = renderer.height();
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
    m_liveAtStart = plat::core::Ref::liveCount();
    root = plat::scene::Node::create();
    root->retain();
}

void PictureTest::TearDown() {
    root->release();
    plat::core::PoolManager::drain();
    EXPECT_EQ(plat::core::Ref::liveCount(), m_liveAtStart) << "objects outlived the case";
}

::testing::AssertionResult matchesGolden(const Picture& actual, const std::string& name, int tolerance) {
    const std::string path = goldenPath(name);
    if (const char* update = std::getenv("UMB_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        if (!writePicture(actual, path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "written anew";
    }
    plat::gfx::Image expected;
    plat::files::Data bytes;
    if (!plat::files::FileUtils::readFileDirect(path, bytes) ||
        !expected.initWithImageData(bytes.data(), bytes.size(), plat::gfx::AlphaMode::Straight))
        return ::testing::AssertionFailure() << "no golden image " << path;
    if (expected.getWidth() != actual.width || expected.getHeight() != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", golden "
                                             << expected.getWidth() << "x" << expected.getHeight();
    const int channels = expected.getPixelFormat() == plat::gfx::PixelFormat::RGBA8888 ? 4 : 3;
    int worst = 0, worstX = 0, worstY = 0;
    size_t over = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.at(x, y);
            const uint8_t* e = expected.getData() + (static_cast<size_t>(y) * actual.width + x) * channels;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(static_cast<int>(a[c]) - static_cast<int>(e[c]));
                if (d > tolerance) ++over;
                if (d > worst) worst = d, worstX = x, worstY = y;
            }
        }
    if (over == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << over << " channel values differ from " << name << " by more than " << tolerance
           << "; the worst by " << worst << " at (" << worstX << ", " << worstY << ")";
}

std::string writeBeside(const Picture& actual, const std::string& name) {
    const std::string path = besidePath(name);
    return writePicture(actual, path) ? path : "nowhere (" + path + " cannot be written)";
}

} // namespace umbtest
