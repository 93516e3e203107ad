// The bloom chain's three passes and its tone mapping compiled and drawn by the GL back end.
#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "effects/FakeHDR.h"
#include "platform/gfx/texture2d.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"
#include "support/PostProcessShaders.h"
#include "support/TempDir.h"

namespace {

using plat::core::Color4B;

constexpr int kSide = 64;

// Dark blue with a white square in the middle and a dim red bar below it: the square blooms, the bar
// (under the bright pass's threshold) does not.
Color4B Scene(int x, int y) {
    if (x >= 26 && x < 38 && y >= 20 && y < 32) return Color4B(255, 255, 255, 255);
    if (x >= 12 && x < 52 && y >= 44 && y < 50) return Color4B(150, 40, 40, 255);
    return Color4B(20, 24, 60, 255);
}

class PostProcessOnGl : public umbtest::PictureTest {
protected:
    void SetUp() override {
        umbtest::PictureTest::SetUp();
        m_renderer = umbtest::sharedRenderer(kSide, kSide);
        if (!m_renderer) GTEST_SKIP() << "no GL context";
        m_renderer->attachPrograms();
        ASSERT_TRUE(umbtest::WritePostProcessShaders(m_dir.path()));
        SetResourcePath(m_dir.path().c_str());
    }
    void TearDown() override {
        root->removeAllChildren();
        plat::scene::GLProgramCache::destroyInstance();
        plat::scene::GLProgramStateCache::destroyInstance();
        if (m_renderer) m_renderer->detachPrograms();
        umbtest::PictureTest::TearDown();
    }

    plat::gl::GlRenderer* m_renderer = nullptr;
    umbtest::TempDir m_dir;
};

// The chain is made for a picture of an off-screen scene: the scene drawn into a render texture, shown
// (flipped, as GL rows go up) on the target sprite.
TEST_F(PostProcessOnGl, TheBloomChainGlowsAroundTheBrightSquare) {
    plat::gfx::Texture2D* texture = umbtest::paintedTexture(kSide, kSide, Scene);
    plat::scene::Sprite* scene = plat::scene::Sprite::createWithTexture(texture);
    texture->release();
    scene->setAnchorPoint(plat::core::Vec2(0, 0));
    plat::scene::RenderTexture* offscreen = plat::scene::RenderTexture::create(kSide, kSide);
    root->addChild(offscreen); // holds it; a render texture without auto-draw draws nothing itself
    offscreen->beginWithClear(0, 0, 0, 1);
    scene->visit();
    offscreen->end();
    plat::scene::Sprite* target = plat::scene::Sprite::createWithTexture(offscreen->getTexture());
    target->setFlippedY(true);
    target->setAnchorPoint(plat::core::Vec2(0, 0));
    target->setPosition(0, 0);
    root->addChild(target);
    umbtest::Picture picture;
    {
        CFakeHDR hdr;
        ASSERT_TRUE(hdr.Create(target));
        EXPECT_EQ(target->getGLProgramState()->value("u_sampler1")->texture, hdr.GetRenderTexture(2)->getTexture());
        hdr.render();
        picture = umbtest::renderNodes(root, kSide, kSide);
        ASSERT_EQ(picture.width, kSide);
        EXPECT_EQ(m_renderer->lastFrame().captures, 4u) << "the scene and the three passes";
    }
    // Around the square the glow lifts the background, above it as below it; far away and on the dim
    // bar the picture stays as it was; the square stays white.
    for (const auto& [x, y] : {std::pair{24, 25}, std::pair{31, 18}, std::pair{31, 33}, std::pair{40, 25}}) {
        SCOPED_TRACE(testing::Message() << "beside the square at " << x << ", " << y);
        EXPECT_GT(picture.at(x, y)[0], 20 + 6);
        EXPECT_GT(picture.at(x, y)[2], 60 + 6);
    }
    EXPECT_NEAR(picture.at(4, 4)[0], 20, 3);
    EXPECT_NEAR(picture.at(4, 4)[2], 60, 3);
    EXPECT_NEAR(picture.at(14, 47)[0], 150, 3);
    EXPECT_EQ(picture.at(31, 25)[0], 255);
    EXPECT_TRUE(umbtest::matchesGolden(picture, "bloom_chain.png", 6));
}

} // namespace
