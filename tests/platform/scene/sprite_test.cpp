#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// Takes a child of its own the first time it draws.
class GrowingSprite : public Sprite {
public:
    static GrowingSprite* create(plat::gfx::Texture2D* texture) {
        auto* s = new GrowingSprite();
        s->initWithTexture(texture, Rect(0, 0, 4, 4));
        s->autorelease();
        return s;
    }
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override {
        Sprite::draw(renderer, transform, flags);
        if (getChildrenCount() > 0) return;
        Sprite* added = Sprite::createWithTexture(getTexture(), Rect(0, 0, 2, 2));
        added->setName("added");
        addChild(added, 1);
    }
};

} // namespace

TEST_F(SceneTest, ASpriteIsVisitedAsAnyNodeWithOrWithoutChildren) {
    plat::gfx::Texture2D* sheet = blankTexture(8, 8, "sheet.png");
    auto named = [&](const char* name, Sprite* s) {
        s->setName(name);
        return s;
    };
    auto plain = [&](const char* name) { return named(name, Sprite::createWithTexture(sheet, Rect(2, 0, 4, 6))); };
    struct Case {
        const char* name;
        std::function<Sprite*()> make; // the sprite "s", with what it holds
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"alone", [&] { return plain("s"); }, {"p", "s"}},
        {"children on both sides",
         [&] {
             Sprite* s = plain("s");
             s->addChild(plain("above"), 1);
             s->addChild(plain("below"), -1);
             return s;
         },
         {"p", "below", "s", "above"}},
        {"hidden",
         [&] {
             Sprite* s = plain("s");
             s->setVisible(false);
             s->addChild(plain("child"));
             return s;
         },
         {"p"}},
        {"outside the camera",
         [&] {
             Sprite* s = plain("s");
             s->addChild(plain("child"));
             s->setCameraMask(2, false);
             return s;
         },
         {"p", "child"}},
        {"children its draw adds", [&] { return named("s", GrowingSprite::create(sheet)); }, {"p", "s", "added"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* p = plain("p");
        p->setPosition(40, 30);
        p->setRotation(30);
        p->setCascadeColorEnabled(true);
        p->setCascadeOpacityEnabled(true);
        p->setColor(Color3B(255, 0, 0));
        p->setOpacity(128);
        Sprite* s = c.make();
        s->setPosition(5, 7);
        s->setScale(2);
        p->addChild(s);
        scene->addChild(p);
        // Colour and opacity handed down change from frame to frame, then stop cascading.
        struct Step {
            Color3B colour;
            uint8_t opacity;
            bool cascades;
        };
        for (const Step& step : {Step{Color3B(255, 0, 0), 128, true}, Step{Color3B(0, 255, 0), 255, true},
                                 Step{Color3B(0, 0, 255), 64, false}}) {
            p->setColor(step.colour);
            p->setOpacity(step.opacity);
            p->setCascadeColorEnabled(step.cascades);
            p->setCascadeOpacityEnabled(step.cascades);
            frame(0);
            EXPECT_EQ(drawnNames(), c.drawn);
            const auto& list = Director::getInstance()->getRenderer()->drawList();
            for (const DrawCommand& d : list) {
                auto* drawn = static_cast<const Sprite*>(d.node);
                if (drawn == p) continue;
                SCOPED_TRACE(drawn->getName());
                // What the frame records is the quad laid out, through the sprite's world transform
                // composed from the top down, as the visit composes it.
                std::vector<const Node*> chain;
                for (const Node* n = drawn; n; n = n->getParent()) chain.insert(chain.begin(), n);
                AffineTransform world;
                for (const Node* n : chain) world = world * n->getNodeToParentTransform();
                const V3F_C4B_T2F_Quad& q = drawn->getQuad();
                const std::pair<const V3F_C4B_T2F*, int> corners[] = {
                    {&q.bl, DrawCommand::BL}, {&q.br, DrawCommand::BR}, {&q.tr, DrawCommand::TR}, {&q.tl, DrawCommand::TL}};
                for (const auto& [v, at] : corners) {
                    EXPECT_EQ(d.corners[at], world.apply(Vec2(v->vertices.x, v->vertices.y)));
                    EXPECT_EQ(d.uv[at], Vec2(v->texCoords.u, v->texCoords.v));
                }
                EXPECT_EQ(d.textureRect, drawn->getTextureRect());
                if (drawn == s) {
                    EXPECT_EQ(d.color, step.cascades ? step.colour : Color3B(255, 255, 255));
                    EXPECT_EQ(d.opacity, step.cascades ? step.opacity : 255);
                }
            }
        }
        p->removeFromParent();
        frame(0);
    }
}
