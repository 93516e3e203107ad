#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/texture2d.h"
#include "platform/scene/director.h"
#include "platform/scene/layer.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"

using namespace plat::scene;
using plat::core::Color4B;
using plat::gfx::PixelFormat;

namespace {

std::vector<int> pixel(const umbtest::Picture& p, int x, int y) {
    const uint8_t* v = p.at(x, p.height - 1 - y);
    return {v[0], v[1], v[2]};
}

class GlRenderTargets : public umbtest::PictureTest {
protected:
    void TearDown() override {
        root->removeAllChildren();
        Director::destroyInstance();
        umbtest::PictureTest::TearDown();
    }
};

// A capture begun inside another keeps its own commands; both kinds of texture are drawn into and
// shown with linear filtering.
TEST_F(GlRenderTargets, NestedCapturesIntoRgbaAndRgbTexturesBeginWithTheirClear) {
    if (!umbtest::sharedRenderer(64, 64)) GTEST_SKIP() << "no GL context";
    RenderTexture* outer = RenderTexture::create(32, 32, PixelFormat::RGBA8888);
    RenderTexture* inner = RenderTexture::create(16, 16, PixelFormat::RGB888);
    ASSERT_TRUE(outer && inner);
    EXPECT_FALSE(outer->getTexture()->isAlias()) << "linear filtering";
    EXPECT_FALSE(inner->getTexture()->isAlias());
    EXPECT_EQ(inner->getTexture()->getPixelFormat(), PixelFormat::RGB888);
    outer->setPosition(16, 48);
    inner->setPosition(48, 16);
    root->addChild(outer);
    root->addChild(inner);
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), 8, 8);
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 8, 8);
    white->retain();
    blue->retain();

    outer->beginWithClear(1, 0, 0, 1);
    white->visit();
    inner->beginWithClear(0, 1, 0, 1);
    blue->visit();
    inner->end();
    outer->end();
    ASSERT_EQ(outer->capture().size(), 1u);
    ASSERT_EQ(inner->capture().size(), 1u);
    EXPECT_EQ(outer->capture()[0].node, white);
    EXPECT_EQ(inner->capture()[0].node, blue);
    EXPECT_EQ(inner->capture()[0].target, inner->getTexture());

    const umbtest::Picture p = umbtest::renderNodes(root, 64, 64);
    // The outer's picture: white in its lower-left 8 x 8 (shown upright), red elsewhere.
    EXPECT_EQ(pixel(p, 3, 35), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(p, 24, 56), (std::vector<int>{255, 0, 0}));
    // The inner's: blue in its lower-left, green elsewhere, though its texture has no alpha.
    EXPECT_EQ(pixel(p, 42, 10), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(p, 53, 21), (std::vector<int>{0, 255, 0}));
    white->release();
    blue->release();
}

} // namespace
