
/*
 * Checks the draw commands that line and box nodes leave in the renderer's list. Each test sets up
 * a shape, runs one zero-length frame and reads the list, which then holds that frame's commands.
 * Together they cover the transformed corners, the conversion of float colours to bytes, and the
 * order and visibility of commands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/scene/director.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"
#include "support/HostScene.h"
#include "ui/DrawShape.h"

namespace {

using plat::core::Color4F;
using plat::core::Vec2;
using plat::scene::DrawCommand;

class DrawShapeTest : public HostSceneTest {
protected:
    // Returns the renderer's own list by reference, so an element taken from it should be used
    // before the next frame is run.
    static const std::vector<DrawCommand>& DrawList() {
        return plat::scene::Director::getInstance()->getRenderer()->drawList();
    }
    static size_t ModelViewDepth() {
        return plat::scene::GL::matrixDepth(plat::scene::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }
};

// Lines and boxes are drawn in their parent's space through the node's transform, in their width.
TEST_F(DrawShapeTest, LinesAndBoxesAreDrawnThroughTheNodesTransform) {
    struct Case {
        const char* label{};
        bool box{};
        Vec2 position;
        float scale{};
        Vec2 first, second;
        float width{};
        DrawCommand::Kind kind{};
        Vec2 corners[4]; // a line's two ends stand in the first two
    };
    // Corners are expected in parent space: with scale 2, (1, 6) becomes (2, 12). A box takes an
    // origin and a size, so (10, 20) with (30, 40) reaches (40, 60), and its corners run from the
    // origin along x first.
    const Case cases[] = {
        {"line in a node at (100, 100)",
         false,
         {100, 100},
         1,
         {0, 0},
         {10, 0},
         1,
         DrawCommand::Kind::Line,
         {{100, 100}, {110, 100}}},
        {"line in a node scaled 2", false, {0, 0}, 2, {1, 1}, {1, 6}, 3, DrawCommand::Kind::Line, {{2, 2}, {2, 12}}},
        {"box: origin and size",
         true,
         {0, 0},
         1,
         {10, 20},
         {30, 40},
         2,
         DrawCommand::Kind::Rect,
         {{10, 20}, {40, 20}, {40, 60}, {10, 60}}},
        {"box in a node at (5, 5)",
         true,
         {5, 5},
         1,
         {0, 0},
         {4, 3},
         1,
         DrawCommand::Kind::Rect,
         {{5, 5}, {9, 5}, {9, 8}, {5, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CDrawShape* shape = nullptr;
        if (c.box) {
            CDrawBox* box = CDrawBox::create();
            box->SetBoxLine(c.first, c.second, Color4F(255, 255, 255, 255), c.width);
            shape = box;
        } else {
            CDrawLine* line = CDrawLine::create();
            line->SetLine(c.first, c.second, Color4F(255, 255, 255, 255), c.width);
            shape = line;
        }
        shape->setPosition(c.position);
        shape->setScale(c.scale);
        scene->addChild(shape);
        host.frame(0);
        ASSERT_EQ(DrawList().size(), 1u);
        const DrawCommand& drawn = DrawList()[0];
        EXPECT_EQ(drawn.kind, c.kind);
        EXPECT_EQ(drawn.node, shape);
        // A line fills just two corners; the other two are not part of its result and are left
        // unchecked.
        for (int i = 0; i < (c.box ? 4 : 2); ++i) {
            EXPECT_FLOAT_EQ(drawn.corners[i].x, c.corners[i].x) << i;
            EXPECT_FLOAT_EQ(drawn.corners[i].y, c.corners[i].y) << i;
        }
        // The width is compared unscaled: the line of width 3 in a node scaled by 2 is still drawn
        // 3 wide.
        EXPECT_EQ(drawn.lineWidth, c.width);
        EXPECT_EQ(drawn.color, plat::core::Color3B(255, 255, 255));
        EXPECT_EQ(drawn.opacity, 255);
        EXPECT_EQ(ModelViewDepth(), 1u) << "the matrix stack is back as it was";
        // Taken out so that the next case again finds exactly one command in the list.
        shape->removeFromParent();
    }
}

TEST_F(DrawShapeTest, ColourComponentsAreDrawnAsTheirLowBytes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Color4F color;
        uint8_t r{}, g{}, b{}, a{};
    };
    // The fraction is cut off, then the low eight bits are kept: 300.5 becomes 300, and 300 - 256
    // = 44. Values too large for 32 bits saturate first, so 5e9 and infinity end as 255, while
    // 4294967040 is 0xFFFFFF00, still fits and ends as 0.
    const Case cases[] = {
        {{255, 255, 255, 255}, 255, 255, 255, 255},
        {{1, 0, 0, 1}, 1, 0, 0, 1}, // the 0-1 scale: almost black, almost transparent
        {{0.9f, 127.99f, 256, 300.5f}, 0, 127, 0, 44},
        {{-1, -300, nan, inf}, 0, 0, 0, 255}, // no unsigned value: nothing below 0, saturated above
        {{5e9f, 65535, 4294967040.0f, 511}, 255, 255, 0, 255},
    };
    CDrawLine* line = CDrawLine::create();
    line->SetLine({0, 0}, {1, 1}, Color4F(), 1);
    scene->addChild(line);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.color.r << " " << c.color.g << " " << c.color.b << " " << c.color.a);
        // The node is reused across cases, so a colour change alone has to reach the next frame's
        // command.
        line->SetColor(c.color);
        host.frame(0);
        ASSERT_EQ(DrawList().size(), 1u);
        EXPECT_EQ(DrawList()[0].color, plat::core::Color3B(c.r, c.g, c.b));
        EXPECT_EQ(DrawList()[0].opacity, c.a);
    }
}

// The command goes in at the node's global z; a fresh node draws nothing visible (colour 0, width 1);
// a hidden node draws nothing.
TEST_F(DrawShapeTest, DrawnAtTheGlobalZOrder) {
    CDrawBox* back = CDrawBox::create();
    back->SetBoxLine({0, 0}, {10, 10}, Color4F(255, 0, 0, 255), 1);
    // The box is added first but must be drawn last, so the global order, not the order of adding,
    // decides.
    back->setGlobalZOrder(5);
    CDrawLine* front = CDrawLine::create();
    scene->addChild(back);
    scene->addChild(front);
    // The line was never given ends or a colour and still issues a command, with opacity 0. Hiding
    // a node is different: its command disappears from the list, as the second half shows.
    host.frame(0);
    ASSERT_EQ(DrawList().size(), 2u);
    EXPECT_EQ(DrawList()[0].node, front);
    EXPECT_EQ(DrawList()[0].opacity, 0);
    EXPECT_EQ(DrawList()[0].lineWidth, 1);
    EXPECT_EQ(DrawList()[1].node, back);
    EXPECT_EQ(DrawList()[1].globalZ, 5);

    back->setVisible(false);
    host.frame(0);
    ASSERT_EQ(DrawList().size(), 1u);
    EXPECT_EQ(DrawList()[0].node, front);
}

} // namespace
