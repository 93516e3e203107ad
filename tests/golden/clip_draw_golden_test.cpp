#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"

using namespace plat::scene;
using plat::core::Color4B;
using plat::core::Color4F;
using umbtest::matchesGolden;
using umbtest::renderNodes;

namespace {

using ClipDrawGolden = umbtest::PictureTest;

// Clipping nodes replayed with the stencil buffer, and a draw node's shapes: a gauge filled to 14 of
// its 24 rows (a rectangle stencil), a blue square with a round hole (an inverted dot stencil), a
// yellow diamond cut from a picture's alpha and halved by an outer clip (nested clips), and a red
// polygon with a white border beside a segment with round ends.
TEST_F(ClipDrawGolden, ClipsAndDrawNodes) {
    if (!umbtest::sharedRenderer(64, 64)) GTEST_SKIP() << "no GL context";
    auto solid = [](float w, float h) {
        DrawNode* d = DrawNode::create();
        d->drawSolidRect({0, 0}, {w, h}, Color4F(1, 1, 1, 1));
        return d;
    };
    ClippingNode* gauge = ClippingNode::create(solid(24, 14));
    gauge->setPosition(4, 36);
    gauge->addChild(LayerColor::create(Color4B(0, 200, 0, 255), 24, 24));
    root->addChild(gauge);

    DrawNode* dot = DrawNode::create();
    dot->drawDot({12, 12}, 7, Color4F(1, 1, 1, 1));
    ClippingNode* hole = ClippingNode::create(dot);
    hole->setInverted(true);
    hole->setPosition(36, 36);
    hole->addChild(LayerColor::create(Color4B(40, 80, 220, 255), 24, 24));
    root->addChild(hole);

    plat::gfx::Texture2D* diamond = umbtest::paintedTexture(24, 24, [](int x, int y) {
        const bool inside = std::abs(x - 12) + std::abs(y - 12) < 11;
        return Color4B(255, 255, 255, inside ? 255 : 0);
    });
    Sprite* shape = Sprite::createWithTexture(diamond);
    diamond->release();
    shape->setAnchorPoint(Vec2(0, 0));
    ClippingNode* cut = ClippingNode::create(shape);
    cut->setAlphaThreshold(0.05f);
    cut->addChild(LayerColor::create(Color4B(240, 220, 0, 255), 24, 24));
    ClippingNode* half = ClippingNode::create(solid(12, 24));
    half->setPosition(4, 4);
    half->addChild(cut);
    root->addChild(half);

    DrawNode* shapes = DrawNode::create();
    const Vec2 polygon[4] = {{4, 12}, {12, 4}, {20, 12}, {12, 20}};
    shapes->drawPolygon(polygon, 4, Color4F(0.9f, 0.1f, 0.1f, 1), 1, Color4F(1, 1, 1, 1));
    shapes->drawSegment({4, 2}, {20, 2}, 1.5f, Color4F(1, 0.5f, 0, 1));
    shapes->setPosition(36, 4);
    root->addChild(shapes);

    const umbtest::Picture p = renderNodes(root, 64, 64);
    auto pixel = [&](int x, int y) { // y up, as the scene counts
        const uint8_t* v = p.at(x, p.height - 1 - y);
        return std::vector<int>{v[0], v[1], v[2]};
    };
    EXPECT_EQ(pixel(16, 36 + 10), (std::vector<int>{0, 200, 0})) << "inside the filled part";
    EXPECT_EQ(pixel(16, 36 + 18), (std::vector<int>{0, 0, 0})) << "above the fill height";
    EXPECT_EQ(pixel(48, 48), (std::vector<int>{0, 0, 0})) << "the hole";
    EXPECT_EQ(pixel(38, 38), (std::vector<int>{40, 80, 220}));
    EXPECT_EQ(pixel(4 + 10, 4 + 12), (std::vector<int>{240, 220, 0})) << "the diamond's left half";
    EXPECT_EQ(pixel(4 + 14, 4 + 12), (std::vector<int>{0, 0, 0})) << "its right half is cut by the outer clip";
    EXPECT_EQ(pixel(4 + 2, 4 + 2), (std::vector<int>{0, 0, 0})) << "outside the diamond";
    EXPECT_TRUE(matchesGolden(p, "clips_and_draw_nodes.png", 4));
}

} // namespace
