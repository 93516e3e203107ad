/*
 * Renders a colour gradient and a line into one 64 by 64 picture and reads single pixels back. The
 * line's node hands the renderer a command whose function makes the GL calls, so its drawing goes
 * through the same renderer as the layer's. Without a GL context the test is skipped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/custom_command.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/layer.h"
#include "platform/scene/renderer.h"
#include "support/Golden.h"

using namespace plat::scene;

namespace {

// Counts y from the bottom, as scene positions do, and flips it to the picture's row: at height
// 64, y 48 reads row 15.
std::vector<int> pixel(const umbtest::Picture& p, int x, int y) {
    const uint8_t* v = p.at(x, p.height - 1 - y);
    return {v[0], v[1], v[2]};
}

// A node that draws one primitive line from its custom command.
class LineNode : public Node {
public:
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t) override {
        m_command.init(getGlobalZOrder(), transform, 0);
        m_command.func = [this] {
            GL::pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
            // With the node's transform loaded, the local x range 0..40 lands at 10..50.
            GL::loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, m_command.getTransform());
            GL::lineWidth(3);
            DrawPrimitives::setDrawColor4B(255, 255, 255, 255);
            DrawPrimitives::drawLine(Vec2(0, 0), Vec2(40, 0));
            GL::popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        };
        renderer->addCommand(&m_command);
    }
    // A member, not a local of draw: the renderer gets its address and the function reads its
    // transform.
    CustomCommand m_command;
};

class GlShapes : public umbtest::PictureTest {};

TEST_F(GlShapes, GradientsShadeFromCornerToCornerAndLinesHaveTheirWidth) {
    if (!umbtest::sharedRenderer(64, 64)) GTEST_SKIP() << "no GL context";
    LayerGradient* g = LayerGradient::create(plat::core::Color4B(255, 0, 0, 255), plat::core::Color4B(0, 0, 255, 255));
    g->setContentSize(Size(64, 32));
    root->addChild(g);
    auto* line = new LineNode();
    line->init();
    line->autorelease();
    line->setPosition(10, 48);
    root->addChild(line);
    const umbtest::Picture p = umbtest::renderNodes(root, 64, 64);
    // Row 31's centre is at 31.5 of 32, so red is about 251 there, not 255; hence the margins.
    const std::vector<int> top = pixel(p, 32, 31), bottom = pixel(p, 32, 0), middle = pixel(p, 32, 16);
    EXPECT_GT(top[0], 240);
    EXPECT_LT(top[2], 15);
    EXPECT_LT(bottom[0], 15);
    EXPECT_GT(bottom[2], 240);
    EXPECT_NEAR(middle[0], 128, 10);
    EXPECT_NEAR(middle[2], 128, 10);
    EXPECT_EQ(pixel(p, 30, 48), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(p, 30, 47), (std::vector<int>{255, 255, 255})) << "three pixels wide, centred on the line";
    EXPECT_EQ(pixel(p, 30, 51), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(p, 55, 48), (std::vector<int>{0, 0, 0})) << "the line ends at x 50";
}

} // namespace
