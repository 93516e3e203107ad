/*
 * Checks the corner colours of a gradient, an action that bends a grid's vertices, and a sprite's
 * quad rewritten by hand. The gradient and quad tests set up a node, run a frame of no length and
 * read back the command that node drew. A frame fills the draw list anew, so a command is looked
 * up after the frame it belongs to. The grid test steps its action through time and samples
 * vertices half way and progress at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/actions.h"
#include "platform/scene/grid.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "scene_fixture.h"

using namespace plat::scene;
using plat::core::Color4B;

namespace {

class SceneAdditionsTest : public SceneTest {
protected:
    // Gives the node's first command of the latest frame, or null if it drew nothing. The pointer
    // leads into the renderer's list, so use it before the next frame.
    const DrawCommand* drawnBy(const Node* node) {
        for (const DrawCommand& c : Director::getInstance()->getRenderer()->drawList())
            if (c.node == node) return &c;
        return nullptr;
    }
};

// Names the corners one by one, so the order matches the case lists whatever values the
// enumerators have.
std::vector<int> alphas(const Color4B c[4]) {
    return {c[DrawCommand::TL].a, c[DrawCommand::TR].a, c[DrawCommand::BL].a, c[DrawCommand::BR].a};
}

TEST_F(SceneAdditionsTest, AGradientRunsFromItsStartToItsEndAlongItsVector) {
    struct Case {
        const char* name;
        Vec2 vector;
        bool compressed;
        uint8_t nodeOpacity;
        std::vector<int> alphas; // top-left, top-right, bottom-left, bottom-right
    };
    // Along the diagonal the two middle corners get (210 + 160) / 2 = 185. Uncompressed, the top
    // edge lies (1.414 + 1) / 2.828 = 0.854 of the way towards the start: 160 + 50 x 0.854 =
    // 202.7, drawn as 203. A node opacity of 128 scales 210 to 210 x 128 / 255 = 105.
    const Case cases[] = {
        {"down (the default): start at the top edge", {0, -1}, true, 255, {210, 210, 160, 160}},
        {"along x: start at the left edge", {1, 0}, true, 255, {210, 160, 210, 160}},
        {"diagonal, compressed: the corners", {1, -1}, true, 255, {210, 185, 185, 160}},
        {"down, not compressed: short of both edges", {0, -1}, false, 255, {203, 203, 167, 167}},
        {"the node's opacity on both ends", {0, -1}, true, 128, {105, 105, 80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGradient* g = LayerGradient::create(Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 0), c.vector);
        ASSERT_NE(g, nullptr);
        g->setContentSize(Size(1280, 40));
        // Both colours were created with alpha 0, so the alphas at the corners come from these two
        // calls.
        g->setStartOpacity(210);
        g->setEndOpacity(160);
        g->setCompressedInterpolation(c.compressed);
        g->setOpacity(c.nodeOpacity);
        scene->addChild(g);
        frame(0);
        const DrawCommand* d = drawnBy(g);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->extras().cornerColors);
        EXPECT_EQ(alphas(d->extras().colors), c.alphas);
        g->removeFromParent();
    }
    // Colours mix the same way: red on top, blue below.
    LayerGradient* g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    g->setContentSize(Size(10, 10));
    scene->addChild(g);
    frame(0);
    const DrawCommand* d = drawnBy(g);
    EXPECT_EQ(d->extras().colors[DrawCommand::TL], Color4B(255, 0, 0, 255));
    EXPECT_EQ(d->extras().colors[DrawCommand::BR], Color4B(0, 0, 255, 255));
}

// A ring lifted for a moment, as the zone's shock wave bends its background.
class RingWave : public Grid3DAction {
public:
    static RingWave* create(float duration, const Size& grid, const Vec2& centre, float radius, float amplitude) {
        auto* w = new RingWave();
        w->initWithDuration(duration, grid);
        w->m_centre = centre, w->m_radius = radius, w->m_amplitude = amplitude;
        // The caller does not own the result: to read it after its node has let it go, retain it
        // first, as the test below does.
        w->autorelease();
        return w;
    }
    // Copies the settings but not the progress: lastT starts at -1 again.
    RingWave* clone() const override { return create(getDuration(), m_gridSize, m_centre, m_radius, m_amplitude); }
    // Each update starts from the original vertices, so the bend does not add up from frame to
    // frame. Stretching the vertical distance by 1.8 makes the ring an ellipse: a radius of 350
    // reaches only 350 / 1.8 = 194 up and down.
    void update(float t) override {
        // The bounds are inclusive because n cells have n + 1 vertices on a side.
        for (int i = 0; i <= static_cast<int>(m_gridSize.width); ++i)
            for (int j = 0; j <= static_cast<int>(m_gridSize.height); ++j) {
                Vec3 v = getOriginalVertex(Vec2(i, j));
                const float dx = m_centre.x - v.x, dy = (m_centre.y - v.y) * 1.8f;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r < m_radius) {
                    // The rate falls from 1 at the centre to 0 at the radius, so the surface has
                    // no step there; half way out it is 0.25.
                    const float rr = m_radius - r, rate = (rr / m_radius) * (rr / m_radius);
                    v.z += std::sin(t * 3.14159265f * 2 + rr * 0.1f) * m_amplitude * rate;
                }
                // Vertices outside the ring are written too, with their original position.
                setVertex(Vec2(i, j), v);
            }
        lastT = t;
    }
    float lastT = -1;

private:
    Vec2 m_centre;
    float m_radius = 0, m_amplitude = 0;
};

TEST_F(SceneAdditionsTest, AGridActionGivesTheGridNodeAGridAndBendsItsVerticesWithItsProgress) {
    Director::getInstance()->setContentScaleFactor(2);
    EXPECT_EQ(Director::getInstance()->getWinSizeInPixels(), Size(2560, 1440));
    NodeGrid* grid = NodeGrid::create();
    scene->addChild(grid);
    EXPECT_EQ(grid->getGrid(), nullptr);
    // In the grid's pixels, not in points. A cell is 2560 / 16 = 160 by 1440 / 8 = 180, so vertex
    // (4, 2) lies exactly here.
    const Vec2 centre(640, 360);
    RingWave* wave = RingWave::create(0.6f, Size(16, 8), centre, 350, 240);
    wave->retain(); // read after it is done
    grid->runAction(wave);
    frame(0);
    auto* g = dynamic_cast<Grid3D*>(grid->getGrid());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isActive());
    // 17 x 9 vertices over the window in pixels.
    EXPECT_EQ(g->getOriginalVertex(Vec2(16, 8)), Vec3(2560, 1440, 0));
    EXPECT_EQ(g->getOriginalVertex(Vec2(4, 2)), Vec3(640, 360, 0));
    EXPECT_EQ(g->getVertex(Vec2(17, 0)), Vec3()) << "outside the grid";
    frames(9, 1.0f / 30); // 0.3 s: half way
    EXPECT_NEAR(wave->lastT, 0.5f, 1e-3);
    // At the centre rr is the whole radius, so the phase gains 350 x 0.1 = 35 and the rate is 1.
    const Vec3 atCentre = g->getVertex(Vec2(4, 2));
    EXPECT_NEAR(atCentre.z, std::sin(0.5f * 3.14159265f * 2 + 35) * 240, 0.5) << "r = 0 lifts by the full amplitude";
    EXPECT_EQ(g->getVertex(Vec2(4, 0)).z, 0) << "(640, 0) is 360 x 1.8 away: outside the ring";
    EXPECT_NE(grid->describe().find("grid 16x8 active"), std::string::npos) << grid->describe();
    // That makes 29 frames, about 0.97 s and well past the 0.6 s duration; the last update must
    // still have been at exactly 1.
    frames(20, 1.0f / 30);
    EXPECT_FLOAT_EQ(wave->lastT, 1.0f);
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
    wave->release();
    // The wave's end takes the grid away.
    grid->setGrid(nullptr);
    EXPECT_EQ(grid->describe(), "no grid");

    // Anything but a grid node is left alone.
    plat::core::Log::clear();
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(RingWave::create(0.1f, Size(4, 4), centre, 10, 1));
    frames(5, 0.1f);
    // The log was cleared just before, so this line comes from the plain node's action.
    EXPECT_TRUE(plat::core::Log::contains("plat", "only on a grid node"));
    EXPECT_EQ(Grid3D::create(Size(0, 4)), nullptr);
    EXPECT_EQ(Grid3D::create(Size(1000, 4)), nullptr);
}

TEST_F(SceneAdditionsTest, ASpritesQuadIsItsFourVerticesAndWhatIsWrittenThereIsDrawn) {
    Sprite* s = Sprite::createWithTexture(blankTexture(64, 32, "sheet.png"), Rect(16, 0, 40, 20));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(100, 100);
    scene->addChild(s);
    const V3F_C4B_T2F_Quad& q = s->getQuad();
    // Vertices are in the node's own space with y upwards, texture coordinates are fractions of
    // the sheet with v downwards. The left edge is 16 / 64 = 0.25.
    EXPECT_EQ(q.tl.vertices, Vec3(0, 20, 0));
    EXPECT_EQ(q.br.vertices, Vec3(40, 0, 0));
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 20.0f / 32);
    EXPECT_EQ(q.tl.colors, Color4B(255, 255, 255, 255));
    // Turned a quarter: the quad written by hand is what the frame shows.
    PolygonInfo& info = s->getPolygonInfo();
    ASSERT_EQ(info.triangles.vertCount, 4);
    V3F_C4B_T2F* v = info.triangles.verts; // top-left, bottom-left, top-right, bottom-right
    // Copies, because the writes below replace what they read: v[1] needs the old top-left after
    // v[0] has been overwritten.
    const V3F_C4B_T2F tl = v[0], bl = v[1], tr = v[2], br = v[3];
    // Each corner takes the colour and texture point of its clockwise neighbour, which turns the
    // picture a quarter anticlockwise, and the box goes from 40 x 20 to 20 x 40.
    v[0] = {{0, 40, 0}, tr.colors, tr.texCoords};
    v[1] = {{0, 0, 0}, tl.colors, tl.texCoords};
    v[2] = {{20, 40, 0}, br.colors, br.texCoords};
    v[3] = {{20, 0, 0}, bl.colors, bl.texCoords};
    frame(0);
    const DrawCommand* d = drawnBy(s);
    ASSERT_NE(d, nullptr);
    // The drawn rectangle follows the written vertices, not the 40 x 20 texture rectangle.
    EXPECT_EQ(d->rect, plat::core::Rect(100, 100, 20, 40));
    EXPECT_EQ(d->uv[DrawCommand::TL], Vec2(tr.texCoords.u, tr.texCoords.v));
    // A new rectangle lays the quad out again.
    s->setTextureRect(Rect(0, 0, 8, 8));
    frame(0);
    // Vertices written by hand last only until the next layout: the size is 8 x 8 again, with no
    // trace of the turn.
    EXPECT_EQ(drawnBy(s)->rect, plat::core::Rect(100, 100, 8, 8));
    // The colour shows in the quad too.
    s->setColor(plat::core::Color3B(255, 0, 0));
    // No frame is needed in between: the quad has the new colour as soon as it is set.
    EXPECT_EQ(s->getQuad().bl.colors, Color4B(255, 0, 0, 255));
}

} // namespace
