/*
 * Checks a batch node, which draws its sprites with one texture and one blend, and a render
 * texture, which records the commands drawn between begin and end. Both tests run frames of no
 * length and read the renderer's draw list to see what reaches the screen. The render texture's
 * capture is separate from that list, and the second test compares the two.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/label.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_batch_node.h"
#include "scene_fixture.h"

using namespace plat::scene;

TEST_F(SceneTest, BatchNodeTakesOnlySpritesOfItsTextureAndDrawsThemWithItsBlend) {
    auto* sheet = blankTexture(32, 32, "sheet.png");
    auto* other = blankTexture(32, 32, "other.png");
    // Room for two on purpose: the third sprite makes the batch grow, to the 3 that describe
    // reports at the end.
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet, 2);
    scene->addChild(batch);
    Sprite* a = Sprite::createWithTexture(sheet, Rect(0, 0, 8, 8));
    Sprite* b = Sprite::createWithTexture(sheet, Rect(8, 0, 8, 8));
    Sprite* c = Sprite::createWithTexture(sheet, Rect(16, 0, 8, 8));
    batch->addChild(a);
    batch->addChild(b, 0, 7);
    batch->addChild(c, 0, "third");
    // This sprite and the plain node after it are turned away with a log line each, so the count
    // stays at 3.
    batch->addChild(Sprite::createWithTexture(other));
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_GE(batch->getCapacity(), 3) << "the capacity grows with the sprites";
    EXPECT_TRUE(plat::core::Log::contains("plat", "another texture than the batch's"));
    EXPECT_TRUE(plat::core::Log::contains("plat", "only sprites can be added, not Node"));

    // The child's own blend differs from the batch's, so the loop below shows that the batch's is
    // the one used.
    a->setBlendFunc(BlendFunc::DISABLE);
    batch->setBlendFunc(BlendFunc::ADDITIVE);
    frame(0);
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 3u);
    for (const auto& cmd : list) EXPECT_EQ(cmd.blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(batch->describe(), "texture=sheet.png capacity=3");
}

TEST_F(SceneTest, RenderTextureCapturesWhatIsDrawnBetweenBeginAndEnd) {
    RenderTexture* rt =
        RenderTexture::create(64, 32, plat::gfx::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    rt->setPosition(Vec2(200, 100));
    scene->addChild(rt);
    Label* label = Label::createWithTTF("outline", "fonts/main.ttf", 10);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(2, 3));
    // The label never joins the scene, so this reference keeps it alive across the frames until
    // the release at the end.
    label->retain();
    label->setBlendFunc(BlendFunc::ADDITIVE); // an outline pass adds onto what is there

    rt->beginWithClear(0.5f, 0, 0, 1, 1, 0);
    // A visit records the label as it stands at that moment: the first command keeps (2, 3)
    // although the label moves to (4, 3) before the second.
    label->visit();
    label->setPosition(Vec2(4, 3));
    label->visit();
    rt->end();
    ASSERT_EQ(rt->capture().size(), 2u);
    EXPECT_TRUE(rt->isCaptureCleared());
    EXPECT_EQ(rt->getCapturedClearColor(), Color4F(0.5f, 0, 0, 1));
    for (const auto& cmd : rt->capture()) {
        EXPECT_EQ(cmd.target, rt->getTexture());
        EXPECT_EQ(cmd.text, "outline");
        EXPECT_EQ(cmd.blend, BlendFunc::ADDITIVE);
    }
    EXPECT_EQ(rt->capture()[0].rect.origin, Vec2(2, 3)) << "drawn in the texture's own space";

    rt->begin(); // adds to what is there
    label->visit();
    rt->end();
    EXPECT_EQ(rt->capture().size(), 3u);

    frame(0);
    // The screen shows only the render texture's sprite: its texture, upside down.
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].texture, rt->getTexture());
    EXPECT_EQ(list[0].target, nullptr);
    EXPECT_TRUE(list[0].flipY);
    EXPECT_EQ(list[0].uv[DrawCommand::BL], Vec2(0, 0)) << "the texture's first row at the bottom";
    // The 64 x 32 sprite is centred on (200, 100): 200 - 32 = 168 and 100 - 16 = 84.
    EXPECT_EQ(list[0].rect, Rect(168, 84, 64, 32));
    EXPECT_EQ(RenderTexture::forTexture(list[0].texture), rt);
    EXPECT_EQ(rt->capture().size(), 3u) << "a frame leaves the capture alone";

    rt->clear(0, 0, 0, 0);
    EXPECT_TRUE(rt->capture().empty());
    EXPECT_EQ(rt->describe(), "texture=" + rt->getTexture()->getDebugName() + " 64x32 commands=0 cleared=(0,0,0,0)");

    // Auto-draw redraws the children into the texture every frame, not onto the screen.
    rt->addChild(Sprite::createWithTexture(blankTexture(4, 4, "dot.png")));
    rt->setAutoDraw(true);
    rt->setClearColor(Color4F(0, 0, 1, 1));
    frames(2, 0);
    // Each frame starts the capture afresh; if the two frames added up, there would be 2 commands.
    EXPECT_EQ(rt->capture().size(), 1u);
    EXPECT_EQ(rt->getCapturedClearColor(), Color4F(0, 0, 1, 1));
    // The list is a reference to the renderer's own, so it already shows the latest frame: the dot
    // is not in it.
    EXPECT_EQ(list.size(), 1u);
    label->release();
}
