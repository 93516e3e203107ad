/*
 * Checks how a nine-slice sprite cuts its picture into nine parts, stretches them to a preferred
 * size and draws them. Caps are given as the centre rectangle inside the picture, not as border
 * widths. Source rectangles count y down from the top of the sheet, destination ones up from the
 * bottom of the node. The last test sends several ways of initialising a sprite through the
 * virtual updateWithSprite, where a subclass can replace the picture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "scene_fixture.h"

using namespace plat::scene;
using plat::gfx::SpriteFrame;
using plat::gfx::SpriteFrameCache;

namespace {

// Cuts the left half of whatever picture it is given, as a strip-cell sprite of the game does, and
// counts the calls.
class HalfCell : public Scale9Sprite {
public:
    // Lets the test prove that an initialiser reaches the override exactly once.
    int calls = 0;
    bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
                          const Rect& caps) override {
        ++calls;
        // The region comes from the sprite, not from the rect argument, which is ignored: the 40 x
        // 10 strip becomes its left 20 x 10.
        Rect r = sprite->getTextureRect();
        auto* frame = SpriteFrame::createWithTexture(sprite->getTexture(),
                                                     Rect(r.origin.x, r.origin.y, r.size.width / 2, r.size.height),
                                                     rotated, offset, Size(r.size.width / 2, r.size.height));
        // Installs the cut frame with the caller's caps. This does not lead back into
        // updateWithSprite, or the count would pass 1.
        setSpriteFrame(frame, caps);
        (void)rect, (void)originalSize;
        return true;
    }
};

// Keeps the order of slices(), row by row from the top left, which the expected lists in the cases
// rely on.
std::vector<Rect> sources(const Scale9Sprite* s) {
    std::vector<Rect> out;
    for (const auto& slice : s->slices()) out.push_back(slice.source);
    return out;
}

std::vector<Rect> dests(const Scale9Sprite* s) {
    std::vector<Rect> out;
    for (const auto& slice : s->slices()) out.push_back(slice.dest);
    return out;
}

} // namespace

TEST_F(SceneTest, NineSliceCutsByItsCapsAndStretchesToItsSize) {
    auto* sheet = blankTexture(64, 64, "panel.png");
    struct Case {
        const char* name;
        // Where the picture lies in the sheet. The size is the picture's own even when it is
        // stored turned: 20 x 10 then covers 10 x 20 of the sheet.
        Rect part;
        bool turned;
        // The borders are what remains around this rectangle: (15, 5, 10, 10) in a 40 x 20 picture
        // leaves 15 at the left and right and 5 at the top and bottom.
        Rect caps;
        Size size;
        // A turned part also keeps the picture's width and height: the top-left 5 x 2 starts at x
        // = 32 + 10 - 2 = 40 and covers 2 x 5 of the sheet.
        std::vector<Rect> source; // top-left, top, top-right, left, centre, right, bottom-left, ...
        // Same order as source. In the first case borders of 10 in 90 x 60 leave a centre of 70 x
        // 40 at (10, 10).
        std::vector<Rect> dest;
    };
    // A part that comes out empty stays in the lists with zero width or height, so there are nine
    // entries in each case. In the last one the caps run from x 25 to 45 and y -4 to 36; cut to
    // the 30 x 30 picture they leave a 5 x 30 centre and nothing at the right, top or bottom.
    const Case cases[] = {
        {"empty caps slice in thirds",
         Rect(0, 0, 30, 30),
         false,
         Rect(),
         Size(90, 60),
         {Rect(0, 0, 10, 10), Rect(10, 0, 10, 10), Rect(20, 0, 10, 10), Rect(0, 10, 10, 10), Rect(10, 10, 10, 10),
          Rect(20, 10, 10, 10), Rect(0, 20, 10, 10), Rect(10, 20, 10, 10), Rect(20, 20, 10, 10)},
         {Rect(0, 50, 10, 10), Rect(10, 50, 70, 10), Rect(80, 50, 10, 10), Rect(0, 10, 10, 40), Rect(10, 10, 70, 40),
          Rect(80, 10, 10, 40), Rect(0, 0, 10, 10), Rect(10, 0, 70, 10), Rect(80, 0, 10, 10)}},
        // Left and right caps of 15 in a width of 20: both shrink to 10 and the middle goes.
        {"caps wider than the size",
         Rect(8, 4, 40, 20),
         false,
         Rect(15, 5, 10, 10),
         Size(20, 20),
         {Rect(8, 4, 15, 5), Rect(23, 4, 10, 5), Rect(33, 4, 15, 5), Rect(8, 9, 15, 10), Rect(23, 9, 10, 10),
          Rect(33, 9, 15, 10), Rect(8, 19, 15, 5), Rect(23, 19, 10, 5), Rect(33, 19, 15, 5)},
         {Rect(0, 15, 10, 5), Rect(10, 15, 0, 5), Rect(10, 15, 10, 5), Rect(0, 5, 10, 10), Rect(10, 5, 0, 10),
          Rect(10, 5, 10, 10), Rect(0, 0, 10, 5), Rect(10, 0, 0, 5), Rect(10, 0, 10, 5)}},
        // A 20 x 10 picture stored turned in the 10 x 20 region at (32, 0): picture point (x, y) is
        // sheet point (32 + 10 - y, x), so the top row runs down the region's right column.
        {"turned frame",
         Rect(32, 0, 20, 10),
         true,
         Rect(5, 2, 10, 6),
         Size(20, 10),
         {Rect(40, 0, 5, 2), Rect(40, 5, 10, 2), Rect(40, 15, 5, 2), Rect(34, 0, 5, 6), Rect(34, 5, 10, 6),
          Rect(34, 15, 5, 6), Rect(32, 0, 5, 2), Rect(32, 5, 10, 2), Rect(32, 15, 5, 2)},
         {Rect(0, 8, 5, 2), Rect(5, 8, 10, 2), Rect(15, 8, 5, 2), Rect(0, 2, 5, 6), Rect(5, 2, 10, 6),
          Rect(15, 2, 5, 6), Rect(0, 0, 5, 2), Rect(5, 0, 10, 2), Rect(15, 0, 5, 2)}},
        {"caps past the picture are cut to it",
         Rect(0, 0, 30, 30),
         false,
         Rect(25, -4, 20, 40),
         Size(30, 30),
         {Rect(0, 0, 25, 0), Rect(25, 0, 5, 0), Rect(30, 0, 0, 0), Rect(0, 0, 25, 30), Rect(25, 0, 5, 30),
          Rect(30, 0, 0, 30), Rect(0, 30, 25, 0), Rect(25, 30, 5, 0), Rect(30, 30, 0, 0)},
         {Rect(0, 30, 25, 0), Rect(25, 30, 5, 0), Rect(30, 30, 0, 0), Rect(0, 0, 25, 30), Rect(25, 0, 5, 30),
          Rect(30, 0, 0, 30), Rect(0, 0, 25, 0), Rect(25, 0, 5, 0), Rect(30, 0, 0, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* frame = SpriteFrame::createWithTexture(sheet, c.part, c.turned, Vec2(), c.part.size);
        Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(frame, c.caps);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getOriginalSize(), c.part.size);
        // Only the destinations follow the preferred size. The sources depend on the picture and
        // its caps, so borders squeezed to 10 still show their full 15 of the sheet.
        s->setPreferredSize(c.size);
        EXPECT_EQ(s->getContentSize(), c.size);
        EXPECT_EQ(sources(s), c.source);
        EXPECT_EQ(dests(s), c.dest);
    }
}

TEST_F(SceneTest, NineSliceDrawsEachNonEmptyPartWithItsTextureCoordinates) {
    auto* sheet = blankTexture(64, 64, "frame.png");
    auto* turned = SpriteFrame::createWithTexture(sheet, Rect(32, 0, 20, 10), true, Vec2(), Size(20, 10));
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(turned, Rect(5, 2, 10, 6));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(Vec2(100, 100));
    s->setPreferredSize(Size(40, 20));
    scene->addChild(s);
    frame(0);
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 9u);
    // The picture's top-left corner piece: 5 x 2 points at the top-left of the 40 x 20 box, from the
    // turned region at (40, 0), 2 wide and 5 tall in the sheet.
    const DrawCommand& topLeft = list[0];
    // The y is the node's 100 plus its height of 20 less the part's own 2.
    EXPECT_EQ(topLeft.rect, Rect(100, 118, 5, 2));
    EXPECT_TRUE(topLeft.rotated);
    EXPECT_EQ(topLeft.textureRect, Rect(40, 0, 5, 2));
    // The picture's top edge is the right side of the turned region, so the top-left corner takes
    // u from 40 + 2 and the bottom-left from 40. Going right in the picture goes down the sheet,
    // which gives the bottom-right its v of 5 / 64.
    EXPECT_EQ(topLeft.uv[DrawCommand::TL], Vec2(42.0f / 64, 0));
    EXPECT_EQ(topLeft.uv[DrawCommand::BL], Vec2(40.0f / 64, 0));
    EXPECT_EQ(topLeft.uv[DrawCommand::BR], Vec2(40.0f / 64, 5.0f / 64));
    // The centre stretches to 30 x 16.
    EXPECT_EQ(list[4].rect, Rect(105, 102, 30, 16));
    EXPECT_EQ(s->describe(), "texture=frame.png rect=(32,0,20,10) rotated caps=(5,2,10,6)");

    s->setPreferredSize(Size(6, 20)); // narrower than the caps: the middle column goes
    frame(0);
    // The middle column's three parts have no width and are not drawn: 9 - 3 = 6.
    EXPECT_EQ(list.size(), 6u);
}

TEST_F(SceneFilesTest, EveryWayOfMakingANineSliceGoesThroughUpdateWithSprite) {
    writeImage("strip.png", 40, 10);
    auto* cache = SpriteFrameCache::getInstance();
    // The frame has to be in the cache before the loop, as the frame and frame name entries look
    // it up there.
    cache->addSpriteFrame(SpriteFrame::createWithTexture(plat::gfx::TextureCache::getInstance()->addImage("strip.png"),
                                                         Rect(0, 0, 40, 10)),
                          "strip_frame");
    const Rect caps(2, 2, 6, 6);
    const std::pair<const char*, std::function<bool(HalfCell*)>> paths[] = {
        {"file, rect, caps", [&](HalfCell* s) { return s->initWithFile("strip.png", Rect(0, 0, 40, 10), caps); }},
        {"caps, file", [&](HalfCell* s) { return s->initWithFile(caps, "strip.png"); }},
        {"file, rect", [&](HalfCell* s) { return s->initWithFile("strip.png", Rect(0, 0, 40, 10)); }},
        {"file", [&](HalfCell* s) { return s->initWithFile("strip.png"); }},
        {"frame", [&](HalfCell* s) { return s->initWithSpriteFrame(cache->getSpriteFrameByName("strip_frame")); }},
        {"frame, caps",
         [&](HalfCell* s) { return s->initWithSpriteFrame(cache->getSpriteFrameByName("strip_frame"), caps); }},
        {"frame name", [&](HalfCell* s) { return s->initWithSpriteFrameName("strip_frame"); }},
        {"frame name, caps", [&](HalfCell* s) { return s->initWithSpriteFrameName("strip_frame", caps); }},
    };
    for (const auto& [name, init] : paths) {
        SCOPED_TRACE(name);
        // A new cell for each entry, so that its count starts at 0. When the initialiser fails,
        // createWith gives null, as the missing file below shows.
        HalfCell* s = createWith<HalfCell>(init);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->calls, 1);
        EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(0, 0, 20, 10)) << "the override's cut is what shows";
        EXPECT_EQ(s->getContentSize(), Size(20, 10));
    }

    // What cannot be read gives null without reaching the override; the base class works the same.
    EXPECT_EQ(createWith<HalfCell>([](HalfCell* s) { return s->initWithFile("missing.png"); }), nullptr);
    EXPECT_EQ(Scale9Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
    Scale9Sprite* plain = Scale9Sprite::create("strip.png", Rect(20, 0, 20, 10), Rect(4, 3, 12, 4));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), Size(20, 10));
    // What the caps leave over: 20 - 4 - 12 = 4 at the right and 10 - 3 - 4 = 3 at the bottom.
    EXPECT_FLOAT_EQ(plain->getInsetRight(), 4);
    EXPECT_FLOAT_EQ(plain->getInsetBottom(), 3);
    // The centre gives way, not the right border: its width goes from 12 to 20 - 6 - 4 = 10.
    plain->setInsetLeft(6);
    EXPECT_EQ(plain->getCapInsets(), Rect(6, 3, 10, 4)) << "the right inset stays where it was";
    // Without a picture the sprite is still a valid object, unlike the null that an unreadable
    // picture gives.
    Scale9Sprite* empty = Scale9Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->describe(), "empty");
}
