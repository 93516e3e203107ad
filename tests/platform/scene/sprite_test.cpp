#include <gtest/gtest.h>

#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "scene_fixture.h"

using namespace plat::scene;

TEST_F(SceneTest, SpritesFromCachedFramesPlaceTheTrimmedPartByItsOffset) {
    auto* texture = new plat::gfx::Texture2D();
    uint8_t pixels[64 * 64 * 4] = {};
    texture->initWithData(pixels, sizeof pixels, plat::gfx::PixelFormat::RGBA8888, 64, 64);
    texture->setDebugName("atlas.png");
    auto* cache = plat::gfx::SpriteFrameCache::getInstance();
    // A 20 x 10 region of a 40 x 30 picture, moved 4 right and 2 down from the centre, stored turned.
    cache->addSpriteFrame(plat::gfx::SpriteFrame::createWithTexture(texture, Rect(8, 16, 20, 10), true,
                                                                    Vec2(4, -2), Size(40, 30)),
                          "icon.png");
    texture->release();

    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 16, 20, 10));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(Vec2(100, 100));
    scene->addChild(sprite);
    frame(0);
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].textureName(), "atlas.png");
    // (40 - 20) / 2 + 4 = 14 across, (30 - 10) / 2 - 2 = 8 up.
    EXPECT_EQ(list[0].rect, Rect(114, 108, 20, 10));

    plat::gfx::SpriteFrame* back = sprite->getSpriteFrame();
    EXPECT_EQ(back->getOffset(), Vec2(4, -2));
    EXPECT_EQ(back->getOriginalSize(), Size(40, 30));
    sprite->removeFromParent();
    plat::gfx::SpriteFrameCache::destroyInstance();
}
