/*
 * Checks what shape drawing and clipping leave in the renderer's draw list. A draw node keeps its
 * shapes, and each frame turns them into triangle or line commands in world space. A clipping node
 * sets begin, content and end marks around the commands of its stencil and its children. The tests
 * run a frame after each change and then look at the kinds, boxes, colours and order of the
 * commands.
 */
#include <gtest/gtest.h>

#include "platform/scene/actions.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/layer.h"
#include "scene_fixture.h"

using namespace plat::scene;
using plat::core::Color4F;
using plat::core::Rect;

namespace {

// The pointers lead into the renderer's own list, so they have to be fetched again after each
// frame. The order is that of the list.
std::vector<const DrawCommand*> commandsOf(const Node* node) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : Director::getInstance()->getRenderer()->drawList())
        if (c.node == node) out.push_back(&c);
    return out;
}

} // namespace

// Each shape becomes what the back end replays: fills as triangles, lines as line commands of the
// node's width, all through the node's transform, the colour's alpha times the node's opacity.
TEST_F(SceneTest, DrawNodeShapesAreRecordedAsTrianglesAndLines) {
    DrawNode* d = DrawNode::create();
    d->setPosition(100, 50);
    scene->addChild(d);
    d->setLineWidth(3);
    const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Boxes are in world space, so they include the node's position (100, 50). For line shapes the
    // triangle count is 0 and the box is that of the first line alone.
    struct Case {
        const char* shape;
        std::function<void()> draw;
        std::vector<DrawCommand::Kind> kinds;
        size_t triangles; // of the first command
        Rect box;         // of the first command
    };
    const Color4F red(1, 0, 0, 0.5f);
    const Case cases[] = {
        {"solid rect",
         [&] {
             d->drawSolidRect({0, 0}, {20, 10}, red);
         },
         {DrawCommand::Kind::Triangles},
         2,
         Rect(100, 50, 20, 10)},
        {"dot",
         [&] {
             // Centre (5, 5) and radius 4 span 1 to 9 on both axes; moved by the node's position
             // the box starts at (101, 51) and is 8 wide.
             d->drawDot({5, 5}, 4, red);
         },
         {DrawCommand::Kind::Triangles},
         24,
         Rect(101, 51, 8, 8)},
        {"polygon with a border",
         [&] { d->drawPolygon(square, 4, red, 1, Color4F(0, 0, 1, 1)); },
         {DrawCommand::Kind::Triangles, DrawCommand::Kind::Triangles},
         2,
         Rect(100, 50, 10, 10)},
        {"outline",
         [&] {
             d->drawRect({0, 0}, {10, 10}, red);
         },
         std::vector<DrawCommand::Kind>(4, DrawCommand::Kind::Line), 0, Rect(100, 50, 10, 0)},
        {"segment",
         [&] {
             // The radius of 2 widens the line on all sides: x from -2 to 12 and y from -2 to 2.
             // Two triangles make the body and 24 the round ends.
             d->drawSegment({0, 0}, {10, 0}, 2, red);
         },
         {DrawCommand::Kind::Triangles},
         2 + 24,
         Rect(98, 48, 14, 4)},
        {"circle",
         [&] {
             // Eight segments plus the line to the centre make nine lines. The first runs from (5,
             // 0) to (3.5355, 3.5355), so its box is 5 - 3.5355 = 1.4645 wide.
             d->drawCircle({0, 0}, 5, 0, 8, true, red);
         },
         std::vector<DrawCommand::Kind>(9, DrawCommand::Kind::Line), 0,
         Rect(103.5355f, 50, 1.4645f, 3.5355f)}, // the first eighth of the round
        {"a polygon of two points draws nothing", [&] { d->drawSolidPoly(square, 2, red); }, {}, 0, Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // Shapes stay in the node from frame to frame; without this the previous case's commands
        // would be counted too.
        d->clear();
        c.draw();
        frame(0);
        auto drawn = commandsOf(d);
        ASSERT_EQ(drawn.size(), c.kinds.size());
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i]->kind, c.kinds[i]);
        if (drawn.empty()) continue;
        EXPECT_EQ(drawn[0]->extras().points.size(), c.triangles * 3);
        EXPECT_NEAR(drawn[0]->rect.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(drawn[0]->rect.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(drawn[0]->rect.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(drawn[0]->rect.size.height, c.box.size.height, 1e-3);
        EXPECT_EQ(drawn[0]->color, plat::core::Color3B(255, 0, 0));
        // An alpha of 0.5 is 127.5 out of 255 and is rounded up.
        EXPECT_EQ(drawn[0]->opacity, 128);
        if (drawn[0]->kind == DrawCommand::Kind::Line) { EXPECT_EQ(drawn[0]->lineWidth, 3); }
    }
    d->clear();
    d->drawTriangle({0, 0}, {4, 0}, {0, 4}, Color4F(1, 1, 1, 1));
    // Changed after the shape was drawn, yet it counts: the opacity is applied when the frame
    // records the shape, here 1 * 51.
    d->setOpacity(51);
    frame(0);
    ASSERT_EQ(commandsOf(d).size(), 1u);
    EXPECT_EQ(commandsOf(d)[0]->opacity, 51);
    EXPECT_EQ(d->describe(), "shapes=1 triangles=1 lines=0");
}

// The marks around a clip: the stencil's commands between the begin and the content mark, the
// children's after it; the stencil runs with the clipping node.
TEST_F(SceneTest, AClippingNodeRecordsItsStencilAndContentBetweenMarks) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect({0, 0}, {70, 30}, Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(10, 20);
    clip->setAlphaThreshold(0.5f);
    auto* fill = LayerColor::create(plat::core::Color4B(0, 200, 0, 255), 70, 70);
    fill->setName("fill");
    clip->addChild(fill);
    scene->addChild(clip);
    // The stencil is not added as a child of any node; its action advances because the clipping
    // node runs it.
    stencil->runAction(MoveBy::create(1, Vec2(0, 10)));
    // Five steps of 0.1 make half of the one-second move, so the stencil is 5 of its 10 points up.
    frames(5, 0.1f);
    EXPECT_NEAR(stencil->getPositionY(), 5, 1e-3) << "the stencil's actions run with the clipping node";
    std::vector<std::string> order;
    for (const DrawCommand& c : Director::getInstance()->getRenderer()->drawList()) {
        if (c.kind == DrawCommand::Kind::ClipBegin) {
            order.push_back("begin");
            EXPECT_EQ(c.extras().alphaThreshold, 0.5f);
            EXPECT_FALSE(c.extras().inverted);
        } else if (c.kind == DrawCommand::Kind::ClipContent) {
            order.push_back("content");
        } else if (c.kind == DrawCommand::Kind::ClipEnd) {
            order.push_back("end");
        } else if (c.node == stencil) {
            order.push_back("stencil");
            // The clipping node's y of 20 plus the 5 points the stencil has moved.
            EXPECT_NEAR(c.rect.origin.y, 25, 1e-3) << "drawn in the clipping node's space";
        } else if (c.node == fill) {
            order.push_back("fill");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"begin", "stencil", "content", "fill", "end"}));
    // The gauge's way: a new stencil for every fill height.
    DrawNode* lower = DrawNode::create();
    lower->drawSolidRect({0, 0}, {70, 10}, Color4F(1, 1, 1, 1));
    // The old stencil drops out of the very next frame, and the new one is drawn in its place.
    clip->setStencil(lower);
    EXPECT_EQ(clip->getStencil(), lower);
    frame(0);
    EXPECT_TRUE(commandsOf(stencil).empty());
    EXPECT_EQ(commandsOf(lower).size(), 1u);
    // Without a stencil nothing shows, inverted everything.
    clip->setStencil(nullptr);
    frame(0);
    // Not even the marks are recorded, so the frame has neither the child's commands nor any of
    // the clipping node's own.
    EXPECT_TRUE(commandsOf(fill).empty());
    EXPECT_TRUE(commandsOf(clip).empty());
    // Inverted, content shows where the stencil is not; with no stencil that is everywhere, so the
    // child is drawn once again.
    clip->setInverted(true);
    frame(0);
    EXPECT_EQ(commandsOf(fill).size(), 1u);
    EXPECT_EQ(clip->describe(), "stencil=none alphaThreshold=0.5 inverted");
}
