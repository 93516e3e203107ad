/*
 * Draws sprites in the running scene and compares the renderer's draw list, or a sprite's own
 * quad, with values worked out by hand or with another tree in the same state. Much of it concerns
 * children that a parent draws from what it kept of earlier frames: a change has to show in the
 * very next frame as if the tree were new. Frames are stepped with a time of 0, so the pictures
 * change only through what the tests do to the nodes. The textures are blank, since places,
 * coordinates and colours are checked and not pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_state.h"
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
    cache->addSpriteFrame(
        plat::gfx::SpriteFrame::createWithTexture(texture, Rect(8, 16, 20, 10), true, Vec2(4, -2), Size(40, 30)),
        "icon.png");
    texture->release();

    // An unknown name gives null and not an empty sprite, so callers have to check.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the size of the untrimmed picture, so anchoring and layout don't depend on
    // how much was cut away.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 16, 20, 10));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // With the anchor in the lower-left corner the position adds straight to the inset of the
    // trimmed part: 100 + 14 = 114 and 100 + 8 = 108. The drawn box stays 20 x 10 although the
    // region is stored turned.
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
        // Without this check each frame would add one more child.
        if (getChildrenCount() > 0) return;
        Sprite* added = Sprite::createWithTexture(getTexture(), Rect(0, 0, 2, 2));
        added->setName("added");
        // At z 1 the child comes after the sprite itself and is expected in the list of this same
        // frame, so the visit has to pick up children that the draw has only just added.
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
    // The rectangle starts away from the sheet's left edge and isn't square, so swapped or missing
    // coordinates would show.
    auto plain = [&](const char* name) { return named(name, Sprite::createWithTexture(sheet, Rect(2, 0, 4, 6))); };
    struct Case {
        const char* name;
        std::function<Sprite*()> make; // the sprite "s", with what it holds
        std::vector<std::string> drawn;
    };
    // A child with a negative z draws below the sprite, the others above it. Hiding a sprite takes
    // its children along, while the camera mask is set here on the sprite alone (the false), so
    // its child still draws.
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
        // Parent and sprite each have a place of their own, one with a rotation and the other with
        // a scale, so multiplying their transforms the wrong way round would show in the corners.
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
            uint8_t opacity{};
            bool cascades{};
        };
        // The first step repeats what p already has, the second changes the tint, and the third
        // ends the cascading, which must give s back its own white and full opacity.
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
                // The nodes drawn in this test are all sprites, which is what makes this cast
                // valid.
                auto* drawn = static_cast<const Sprite*>(d.node);
                if (drawn == p) continue;
                SCOPED_TRACE(drawn->getName());
                // What the frame records is the quad laid out, through the sprite's world transform
                // composed from the top down, as the visit composes it.
                std::vector<const Node*> chain;
                // Inserting at the front puts the root first. The corners are compared exactly,
                // and float products round differently when grouped differently, so the
                // multiplication has to run in this order.
                for (const Node* n = drawn; n; n = n->getParent()) chain.insert(chain.begin(), n);
                AffineTransform world;
                for (const Node* n : chain) world = world * n->getNodeToParentTransform();
                const V3F_C4B_T2F_Quad& q = drawn->getQuad();
                const std::pair<const V3F_C4B_T2F*, int> corners[] = {{&q.bl, DrawCommand::BL},
                                                                      {&q.br, DrawCommand::BR},
                                                                      {&q.tr, DrawCommand::TR},
                                                                      {&q.tl, DrawCommand::TL}};
                for (const auto& [v, at] : corners) {
                    EXPECT_EQ(d.corners[at], world.apply(Vec2(v->vertices.x, v->vertices.y)));
                    EXPECT_EQ(d.uv[at], Vec2(v->texCoords.u, v->texCoords.v));
                }
                EXPECT_EQ(d.textureRect, drawn->getTextureRect());
                // The sprite s is white and opaque itself, so while p cascades it is drawn with
                // just the colour and opacity of p.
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

namespace {

// Moves its sibling "b" one unit right each time it draws: a change made inside a frame, between the
// parent's children.
class SiblingMover : public Node {
public:
    static SiblingMover* create() { return plat::core::createAutoreleased<SiblingMover>(); }
    void draw(Renderer*, const AffineTransform&, uint32_t) override {
        // Without a sibling "b" this does nothing. Changing it from here means that b moves after
        // the parent has begun to draw its children, and again in each later frame.
        if (Node* b = getParent()->getChildByName("b")) b->setPositionX(b->getPositionX() + 1);
    }
};

// Every field of a command, the node and texture by name, as text: two lists are compared line by line.
std::vector<std::string> describeList(const std::vector<DrawCommand>& list) {
    std::vector<std::string> out;
    for (const DrawCommand& c : list) {
        // Names and not addresses, since the two trees compared are made of different objects.
        std::string s = static_cast<const Node*>(c.node)->getName() + " " + c.textureName();
        // Refilled for each piece of the text. snprintf cuts what doesn't fit, and a cut piece
        // could hide a difference at its end, so a piece has to stay under 96 characters when
        // fields are added.
        char buf[96];
        for (int k = 0; k < 4; ++k) {
            // %a prints a float in hexadecimal without rounding, so equal text means equal values
            // down to the last bit.
            std::snprintf(buf, sizeof buf, " (%a,%a|%a,%a)", c.corners[k].x, c.corners[k].y, c.uv[k].x, c.uv[k].y);
            s += buf;
        }
        std::snprintf(buf, sizeof buf, " box=%a,%a,%a,%a", c.rect.origin.x, c.rect.origin.y, c.rect.size.width,
                      c.rect.size.height);
        s += buf;
        std::snprintf(buf, sizeof buf, " tex=%g,%g,%g,%g", c.textureRect.origin.x, c.textureRect.origin.y,
                      c.textureRect.size.width, c.textureRect.size.height);
        s += buf;
        std::snprintf(buf, sizeof buf, " z=%g blend=%u,%u rgb=%d,%d,%d a=%d %d%d%d%d program=", c.globalZ, c.blend.src,
                      c.blend.dst, c.color.r, c.color.g, c.color.b, c.opacity, c.rotated, c.flipX, c.flipY, c.scissor);
        s += buf + c.extras().program;
        out.push_back(s);
    }
    return out;
}

} // namespace

// Steady frames draw sprites without children from what their parent took of them; every change
// between frames (or inside one) must show in the next frame as it would in a tree drawn afresh.
TEST_F(SceneTest, SteadyFramesDrawEveryChangeOfTheChildrenAsAFreshTreeDoes) {
    plat::gfx::Texture2D* sheet = blankTexture(16, 16, "sheet.png");
    plat::gfx::Texture2D* other = blankTexture(32, 8, "other.png");
    auto sprite = [&](const char* name, const Rect& rect) {
        Sprite* s = Sprite::createWithTexture(sheet, rect);
        s->setName(name);
        return s;
    };
    // A parent that cascades colour and opacity, with sprites without children below and above z 0, a
    // hidden one, one with a child, and a plain node holding a sprite of its own.
    auto build = [&] {
        // Children are added in another order than they draw in: a lies lowest at z -1, then come
        // b and q's f at 0, d with its e at 1, and c, added before d, on top at 2. Hidden h draws
        // nothing until a case shows it.
        Node* p = Node::create();
        p->setName("p");
        p->setPosition(40, 30);
        p->setRotation(30);
        p->setCascadeColorEnabled(true);
        p->setCascadeOpacityEnabled(true);
        p->setColor(Color3B(200, 100, 50));
        p->setOpacity(200);
        Sprite* a = sprite("a", Rect(0, 0, 4, 6));
        a->setPosition(5, 7);
        p->addChild(a, -1);
        Sprite* b = sprite("b", Rect(4, 0, 8, 8));
        b->setPosition(10, 0);
        b->setScale(2);
        b->setColor(Color3B(10, 200, 30));
        p->addChild(b, 0);
        Sprite* c = Sprite::createWithTexture(sheet, Rect(2, 2, 6, 4), true);
        c->setName("c");
        c->setFlippedX(true);
        p->addChild(c, 2);
        Sprite* d = sprite("d", Rect(0, 8, 8, 8));
        Sprite* e = sprite("e", Rect(0, 0, 2, 2));
        // Having a child takes d off the path for sprites without children, so both ways of
        // drawing lie side by side under one parent.
        d->addChild(e);
        p->addChild(d, 1);
        Sprite* h = sprite("h", Rect(0, 0, 3, 3));
        h->setVisible(false);
        p->addChild(h, 0);
        Node* q = Node::create();
        q->setName("q");
        q->setPosition(-20, 4);
        // This node has to cascade too, or the parent's colour would stop here and not reach f.
        q->setCascadeColorEnabled(true);
        q->setCascadeOpacityEnabled(true);
        Sprite* f = sprite("f", Rect(8, 8, 8, 8));
        q->addChild(f);
        p->addChild(q, 0);
        return p;
    };
    auto child = [](Node* p, const char* name) { return p->getChildByName(name); };
    auto spriteOf = [](Node* p, const char* name) { return static_cast<Sprite*>(p->getChildByName(name)); };
    struct Case {
        const char* name;
        // Has to work on any tree from build(), as each change is made on two of them; that is why
        // it finds the children by name.
        std::function<void(Node*)> change;
        bool everyFrame = false; // made again before each of the frames that follow
    };
    const Case cases[] = {
        {"nothing", [](Node*) {}},
        {"position", [&](Node* p) { child(p, "a")->setPosition(9, -3); }},
        {"scale", [&](Node* p) { child(p, "b")->setScale(0.5f, 3); }},
        {"scale x", [&](Node* p) { child(p, "b")->setScaleX(4); }},
        {"rotation", [&](Node* p) { child(p, "b")->setRotation(45); }},
        {"rotation skew", [&](Node* p) { child(p, "b")->setRotationSkewX(20); }},
        {"skew", [&](Node* p) { child(p, "b")->setSkewY(10); }},
        {"anchor", [&](Node* p) { child(p, "a")->setAnchorPoint(Vec2(0, 1)); }},
        {"anchor ignored", [&](Node* p) { child(p, "a")->setIgnoreAnchorPointForPosition(true); }},
        {"content size", [&](Node* p) { child(p, "a")->setContentSize(Size(12, 2)); }},
        {"no content", [&](Node* p) { child(p, "a")->setContentSize(Size(0, 0)); }},
        {"shown", [&](Node* p) { child(p, "h")->setVisible(true); }},
        {"hidden", [&](Node* p) { child(p, "b")->setVisible(false); }},
        {"opacity", [&](Node* p) { child(p, "b")->setOpacity(60); }},
        {"colour", [&](Node* p) { child(p, "a")->setColor(Color3B(1, 2, 3)); }},
        {"parent's colour", [&](Node* p) { p->setColor(Color3B(90, 255, 128)); }},
        {"parent's opacity", [&](Node* p) { p->setOpacity(17); }},
        {"parent stops cascading",
         [&](Node* p) { p->setCascadeColorEnabled(false), p->setCascadeOpacityEnabled(false); }},
        {"a middle node stops cascading",
         [&](Node* p) {
             child(p, "q")->setCascadeColorEnabled(false), child(p, "q")->setCascadeOpacityEnabled(false);
         }},
        {"a middle node's colour", [&](Node* p) { child(p, "q")->setColor(Color3B(0, 128, 255)); }},
        {"parent moves", [&](Node* p) { p->setPosition(-7, 70); }},
        {"global z", [&](Node* p) { child(p, "a")->setGlobalZOrder(5); }},
        {"camera mask", [&](Node* p) { child(p, "b")->setCameraMask(2); }},
        {"local z", [&](Node* p) { child(p, "a")->setLocalZOrder(3); }},
        {"reordered in one pass",
         [&](Node* p) {
             // Moves c from the top to below a, and b above all the others, in one call.
             p->reorderChildren({{child(p, "c"), -2}, {child(p, "b"), 4}});
         }},
        {"every child listed in a new order",
         [&](Node* p) {
             p->reorderChildren({{child(p, "a"), 0},
                                 {child(p, "c"), 1},
                                 {child(p, "b"), 2},
                                 {child(p, "h"), 2},
                                 {child(p, "q"), 2},
                                 {child(p, "d"), 3}});
         }},
        {"every child listed as it stands",
         [&](Node* p) {
             std::vector<std::pair<Node*, int>> orders;
             for (Node* n : p->getChildren()) orders.emplace_back(n, n->getLocalZOrder());
             p->reorderChildren(orders);
         }},
        {"texture", [&](Node* p) { spriteOf(p, "b")->setTexture(other); }},
        {"texture rectangle", [&](Node* p) { spriteOf(p, "b")->setTextureRect(Rect(1, 1, 3, 5)); }},
        {"rotated rectangle", [&](Node* p) { spriteOf(p, "b")->setTextureRect(Rect(1, 1, 3, 5), true, Size(5, 3)); }},
        {"sprite frame",
         [&](Node* p) {
             spriteOf(p, "b")->setSpriteFrame(
                 plat::gfx::SpriteFrame::createWithTexture(other, Rect(4, 0, 10, 6), false, Vec2(2, -1), Size(16, 8)));
         }},
        {"flipped x", [&](Node* p) { spriteOf(p, "b")->setFlippedX(true); }},
        {"flipped y", [&](Node* p) { spriteOf(p, "c")->setFlippedY(true); }},
        {"blend", [&](Node* p) { spriteOf(p, "b")->setBlendFunc(BlendFunc::ADDITIVE); }},
        {"own program",
         [&](Node* p) {
             spriteOf(p, "b")->setGLProgramState(
                 GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
         }},
        {"vertices written",
         [&](Node* p) {
             // The vertex is written through the reference after the getter has returned, so no
             // setter takes note of it; the next frame still has to draw it moved.
             PolygonInfo& info = spriteOf(p, "b")->getPolygonInfo();
             info.triangles.verts[0].vertices.x += 3;
         }},
        {"a child added to a sprite", [&](Node* p) { child(p, "a")->addChild(sprite("g", Rect(0, 0, 1, 1))); }},
        {"a sprite's last child removed", [&](Node* p) { child(p, "d")->removeAllChildren(); }},
        {"a sprite removed", [&](Node* p) { child(p, "a")->removeFromParent(); }},
        {"a sprite added", [&](Node* p) { p->addChild(sprite("n", Rect(0, 0, 5, 5)), 0); }},
        {"a grandchild moves", [&](Node* p) { child(child(p, "q"), "f")->setPosition(3, 3); }},
        {"a sibling's draw moves another", [&](Node* p) { p->addChild(SiblingMover::create(), -1); }},
        {"moved twice", [&](Node* p) { child(p, "b")->setPosition(1, 1), child(p, "b")->setPosition(2, 2); }},
        {"moved, then removed", [&](Node* p) { child(p, "a")->setPosition(9, -3), child(p, "a")->removeFromParent(); }},
        {"moved and hidden", [&](Node* p) { child(p, "c")->setPosition(3, 3), child(p, "c")->setVisible(false); }},
        {"every child moves",
         [&](Node* p) {
             for (Node* n : p->getChildren()) n->setPosition(n->getPosition() + Vec2(1, -1));
         }},
        {"a sprite moves every frame",
         [&](Node* p) { child(p, "b")->setPosition(child(p, "b")->getPosition() + Vec2(2, 1)); }, true},
        {"two sprites move every frame, one of them to a new picture",
         [&](Node* p) {
             child(p, "a")->setPosition(child(p, "a")->getPosition() + Vec2(-1, 3));
             spriteOf(p, "c")->setTextureRect(Rect(0, 0, 2 + p->getChildren().size() % 3, 4));
             child(p, "c")->setPosition(child(p, "c")->getPosition() + Vec2(1, 1));
         },
         true},
    };
    Renderer* renderer = Director::getInstance()->getRenderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tree drawn after the change without any steady frame before it.
        Node* fresh = build();
        // Changed before it enters the scene, so this tree has no earlier frame to draw anything
        // from.
        c.change(fresh);
        scene->addChild(fresh);
        frame(0);
        const std::vector<std::string> expected = describeList(renderer->drawList());
        // One list per frame, because some cases go on changing: those marked everyFrame, and the
        // mover that shifts b at each draw. The second tree is compared frame by frame from the
        // moment of its change, so by then both have been changed the same number of times.
        std::vector<std::vector<std::string>> expectedNext;
        for (int i = 0; i < 3; ++i) {
            if (c.everyFrame) c.change(fresh);
            frame(0);
            expectedNext.push_back(describeList(renderer->drawList()));
        }
        // Both trees in the scene at once would both be in the list, so this one leaves before the
        // other comes in.
        fresh->removeFromParent();
        // The same tree drawn for a few steady frames, then changed.
        Node* p = build();
        scene->addChild(p);
        // Gives the parent frames in which nothing changes, so that it already draws from what it
        // took when the change comes.
        frames(3, 0);
        c.change(p);
        frame(0);
        EXPECT_EQ(describeList(renderer->drawList()), expected);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (c.everyFrame) c.change(p);
            frame(0);
            EXPECT_EQ(describeList(renderer->drawList()), expectedNext[static_cast<size_t>(i)]);
        }
        p->removeFromParent();
    }
}

// Many sprites that change at once (an animation stepping every child) redraw from the run with every
// entry taken again, and all of them changing frame after frame take the run anew: each frame of a kept
// tree draws as a tree made afresh in the same state.
TEST_F(SceneTest, ManyChildrenChangingTogetherDrawAsAFreshTreeDoes) {
    plat::gfx::Texture2D* sheet = blankTexture(64, 16, "sheet.png");
    // The sheet holds 64 / 4 = 16 pictures, so 40 children go through them two and a half times.
    constexpr int kChildren = 40;
    // Each frame's picture of every child (its rectangle's column in the sheet) and who moves.
    struct Step {
        const char* name;
        // The column, from 0 to 15, that a child shows; apply() turns it into a rectangle 4 wide.
        std::function<int(int child, int frame)> picture;
        bool lastMoves = false;
    };
    // What counts is the difference from the step before. In "every child steps" child 15 goes
    // from column 15 to (15 + 1) % 16 = 0. In "a few step and one moves" children 0 to 2 leave
    // columns 4 to 6 for 9, while the others keep (c + 4) % 16. The last step brings back the
    // pictures of the first, so the second round opens with a steady frame.
    const Step steps[] = {
        {"steady", [](int c, int) { return c % 16; }},
        {"every child steps", [](int c, int) { return (c + 1) % 16; }},
        {"steady after the step", [](int c, int) { return (c + 1) % 16; }},
        {"every child steps again", [](int c, int) { return (c + 2) % 16; }},
        {"and again, a frame later", [](int c, int) { return (c + 3) % 16; }},
        {"and a third time", [](int c, int) { return (c + 4) % 16; }},
        {"steady again", [](int c, int) { return (c + 4) % 16; }},
        {"a few step and one moves", [](int c, int) { return c < 3 ? 9 : (c + 4) % 16; }, true},
        {"every child steps once more", [](int c, int) { return (c + 7) % 16; }},
        {"back to the first pictures", [](int c, int) { return c % 16; }},
    };
    auto apply = [](Node* p, const Step& step, int frame) {
        for (int c = 0; c < kChildren; ++c) {
            auto* s = static_cast<Sprite*>(p->getChildren()[static_cast<size_t>(c)]);
            const Rect rect(static_cast<float>(step.picture(c, frame) * 4), 0, 4, 8);
            // Setting the same rectangle again could count as a change; skipping it keeps the
            // steady steps free of such calls.
            if (!(s->getTextureRect() == rect)) s->setTextureRect(rect);
        }
        // The last child stands at its place (42, 36) unless it moves.
        p->getChildren().back()->setPosition(step.lastMoves ? Vec2(7, static_cast<float>(frame)) : Vec2(42, 36));
    };
    auto build = [&] {
        Node* p = Node::create();
        p->setPosition(20, 10);
        for (int c = 0; c < kChildren; ++c) {
            Sprite* s = Sprite::createWithTexture(sheet, Rect(static_cast<float>(c % 16 * 4), 0, 4, 8));
            s->setName("s" + std::to_string(c));
            // Rows of eight, 6 apart across and 9 up, so pictures of 4 x 8 don't overlap. Child 39
            // lands at (39 % 8 * 6, 39 / 8 * 9) = (42, 36), which is where apply() puts the last
            // child back: the two must agree.
            s->setPosition(static_cast<float>(c % 8) * 6, static_cast<float>(c / 8) * 9);
            p->addChild(s);
        }
        return p;
    };
    Renderer* renderer = Director::getInstance()->getRenderer();
    // This one tree lives through the whole test, so what it keeps from earlier frames is put to
    // use in each step.
    Node* kept = build();
    scene->addChild(kept);
    frames(3, 0);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
            SCOPED_TRACE(std::string(steps[i].name) + (round ? " (second round)" : ""));
            Node* fresh = build();
            apply(fresh, steps[i], i);
            // Hidden and not removed: the fresh tree has to be alone in the list, while the kept
            // one must come back later with what it held.
            kept->setVisible(false);
            scene->addChild(fresh);
            frame(0);
            const std::vector<std::string> expected = describeList(renderer->drawList());
            fresh->removeFromParent();
            kept->setVisible(true);
            // Applied only now, after the frame in which the tree was hidden, so it has to cope
            // with the gap and the change in one frame.
            apply(kept, steps[i], i);
            frame(0);
            EXPECT_EQ(describeList(renderer->drawList()), expected);
        }
    // A few children stepping every frame for long, each to pictures the run held before.
    for (int f = 0; f < 120; ++f) {
        // Children 0 to 4 go round the 16 columns, so after 16 frames they come to pictures they
        // have shown before; the other 35 stay still.
        const Step few{"a few step every frame", [f](int c, int) { return c < 5 ? (f + c) % 16 : c % 16; }};
        apply(kept, few, f);
        frame(0);
        // The trees are compared at frames 39, 79 and 119 only, so the kept one steps undisturbed
        // through the frames between.
        if (f % 40 != 39) continue;
        SCOPED_TRACE(f);
        // Here the kept tree is drawn first and the fresh one after it, so no hidden frame comes
        // between the long run of steps and the list taken from it.
        const std::vector<std::string> shown = describeList(renderer->drawList());
        Node* fresh = build();
        apply(fresh, few, f);
        kept->setVisible(false);
        scene->addChild(fresh);
        frame(0);
        EXPECT_EQ(describeList(renderer->drawList()), shown);
        fresh->removeFromParent();
        kept->setVisible(true);
    }
}

// The whole quad is made when first asked for: asked for first after a change, or before and again
// after one, it is the quad the change lays out.
TEST_F(SceneTest, TheQuadHandedOutIsTheOneLaidOutBeforeAndAfterEachChange) {
    auto* texture = new plat::gfx::Texture2D();
    uint8_t pixels[32 * 16 * 4] = {};
    texture->initWithData(pixels, sizeof pixels, plat::gfx::PixelFormat::RGBA8888, 32, 16);
    struct Case {
        const char* what;
        std::function<void(Sprite*)> change;
        Vec2 bl, tr; // the corners after the change
        Vec2 uvBl;   // the texture coordinates of the lower-left corner
        Color4B colour;
    };
    const Color4B white(255, 255, 255, 255);
    // Texture rows count downwards, so the lower-left corner takes the rectangle's far edge: (0 +
    // 4) / 16 for the plain one, and (16 / 32, (8 + 8) / 16) = (0.5, 1) in the rectangle case. A
    // new content size stretches the corners and leaves the coordinates. A flip leaves the corners
    // and swaps the coordinates, so the left corner gets 8 / 32. Opacity goes into alpha alone;
    // the colour isn't multiplied by it.
    const Case cases[] = {
        {"nothing", [](Sprite*) {}, Vec2(0, 0), Vec2(8, 4), Vec2(0, 4.0f / 16), white},
        {"colour", [](Sprite* s) { s->setColor(Color3B(10, 20, 30)); }, Vec2(0, 0), Vec2(8, 4), Vec2(0, 4.0f / 16),
         Color4B(10, 20, 30, 255)},
        {"opacity", [](Sprite* s) { s->setOpacity(99); }, Vec2(0, 0), Vec2(8, 4), Vec2(0, 4.0f / 16),
         Color4B(255, 255, 255, 99)},
        {"rectangle", [](Sprite* s) { s->setTextureRect(Rect(16, 8, 16, 8)); }, Vec2(0, 0), Vec2(16, 8), Vec2(0.5f, 1),
         white},
        {"size", [](Sprite* s) { s->setContentSize(Size(16, 12)); }, Vec2(0, 0), Vec2(16, 12), Vec2(0, 4.0f / 16),
         white},
        {"flip", [](Sprite* s) { s->setFlippedX(true); }, Vec2(0, 0), Vec2(8, 4), Vec2(8.0f / 32, 4.0f / 16), white},
    };
    for (const Case& c : cases) {
        for (bool askedBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (askedBefore ? ", quad asked for before" : ""));
            // Not put into the scene: the quad has to be right without a frame having been drawn.
            Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 8, 4));
            ASSERT_NE(sprite, nullptr);
            // Called for its effect alone: the quad now exists, so the change has to bring it up
            // to date, where otherwise it is laid out for the first time afterwards.
            if (askedBefore) (void)sprite->getQuad();
            c.change(sprite);
            const V3F_C4B_T2F_Quad& q = sprite->getQuad();
            EXPECT_EQ(Vec2(q.bl.vertices.x, q.bl.vertices.y), c.bl);
            EXPECT_EQ(Vec2(q.tr.vertices.x, q.tr.vertices.y), c.tr);
            EXPECT_EQ(Vec2(q.bl.texCoords.u, q.bl.texCoords.v), c.uvBl);
            for (const V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tr, &q.tl}) EXPECT_EQ(v->colors, c.colour);
            EXPECT_EQ(&sprite->getQuad(), &q) << "one quad for the sprite's life";
        }
    }

    // This texture didn't come from blankTexture(), so the fixture won't release it, and the count
    // of live objects at tear-down would be off without this line.
    texture->release();
}
