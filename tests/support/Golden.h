#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace plat::gfx {
class Texture2D;
}
namespace plat::gl {
class GlRenderer;
}
namespace plat::scene {
class Node;
}

// Pictures drawn by the GL back end, and their comparison with the committed golden images under
// tests/golden/images/ (of the source tree the build was made from, or of UMB_SOURCE_DIR when set). A
// picture that does not match is written under the build tree for a person to look at, beside the
// golden and a picture of where they differ (GoldenFailurePaths); with UMB_UPDATE_GOLDENS=1 in the
// environment the goldens are written anew from what is drawn.
namespace umbtest {

// A file of the source tree the build was made from (or of UMB_SOURCE_DIR when set).
std::string SourceTreePath(const std::string& relative);

// RGB pixels, rows top first (what a screen shows; the framebuffer's alpha is not part of it).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// A texture painted pixel by pixel (straight alpha; y counts rows from the top); the caller holds the
// one reference.
plat::gfx::Texture2D* paintedTexture(int width, int height,
                                     const std::function<plat::core::Color4B(int x, int y)>& paint);

// One back end per size for the whole test program (building a context and its program is the slow
// part); null when no GL context can be had.
plat::gl::GlRenderer* sharedRenderer(int width, int height);

// The framebuffer of the renderer as a picture.
Picture readPicture(plat::gl::GlRenderer& renderer);

// Visits the node tree as the director does (the root's parent is the world) into a draw list, draws it
// on a width x height back end cleared to `clear`, and gives the picture. The root stays the caller's.
Picture renderNodes(plat::scene::Node* root, int width, int height,
                    const plat::core::Color4B& clear = plat::core::Color4B(0, 0, 0, 255));

// A node tree to draw: `root` is held for the case, and the tear-down checks that no engine object
// outlives it.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    plat::scene::Node* root = nullptr;

private:
    int64_t m_liveAtStart = 0;
};

// Where a failed comparison with the golden `name` writes its pictures: the build tree's
// golden-failures/ folder (UMB_GOLDEN_FAILURES when set), NAME.actual.png, NAME.expected.png and
// NAME.diff.png (red where a channel differs by more than the tolerance, the golden dimmed elsewhere).
struct GoldenFailurePaths {
    std::string actual, expected, diff;
};
GoldenFailurePaths goldenFailurePaths(const std::string& name);
// Writes a picture compared with something other than a golden file where a failed golden's actual
// picture goes, and gives the path (for the failure's message).
std::string writeActual(const Picture& actual, const std::string& name);

// Whether every channel of every pixel is within `tolerance` of the golden image `name` (a file name
// under tests/golden/images/). A failure writes the actual, the expected and the difference pictures
// and names them in its message.
::testing::AssertionResult matchesGolden(const Picture& actual, const std::string& name, int tolerance);

} // namespace umbtest
