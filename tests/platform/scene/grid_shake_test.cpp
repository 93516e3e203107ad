// The shake action of grid nodes: every vertex jitters within its range about its original place,
// z only when asked, and the grid is whole again when the shake stops.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/grid.h"

namespace {

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Grid3D;
using plat::scene::NodeGrid;
using plat::scene::Shaky3D;

TEST(GridShake, VerticesStayWithinTheirRange) {
    struct Case {
        Size grid;
        int range{};
        bool shakeZ{};
    };
    // The upper end is excluded, so range 1 allows only -1 and 0, and range 5 allows -5 to 4.
    // Range 0 is accepted and must leave everything still, even with z asked for.
    const Case cases[] = {{Size(1, 1), 1, false}, {Size(4, 3), 5, true}, {Size(2, 2), 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        NodeGrid* node = NodeGrid::create(Rect(0, 0, 100, 50));
        node->retain();
        Shaky3D* shake = Shaky3D::create(6.0f, c.grid, c.range, c.shakeZ);
        ASSERT_NE(shake, nullptr);
        shake->retain();
        // The seed fixes the random jitter, so the check that something moved gives the same
        // result on each run.
        shake->setSeed(7);
        shake->startWithTarget(node);
        auto* grid = dynamic_cast<Grid3D*>(node->getGrid());
        ASSERT_NE(grid, nullptr);
        bool moved = false, movedZ = false;
        for (float t : {0.1f, 0.4f, 0.7f, 1.0f}) {
            shake->update(t);
            for (int i = 0; i <= static_cast<int>(c.grid.width); ++i)
                for (int j = 0; j <= static_cast<int>(c.grid.height); ++j) {
                    const Vec2 at(static_cast<float>(i), static_cast<float>(j));
                    const auto v = grid->getVertex(at), o = grid->getOriginalVertex(at);
                    for (float d : {v.x - o.x, v.y - o.y, v.z - o.z}) {
                        EXPECT_GE(d, -static_cast<float>(c.range));
                        // For range 0 the formula would give -1, below the lower bound of 0, hence
                        // the separate limit.
                        EXPECT_LE(d, c.range > 0 ? static_cast<float>(c.range - 1) : 0.0f);
                    }
                    moved = moved || v.x != o.x || v.y != o.y;
                    movedZ = movedZ || v.z != o.z;
                }
        }
        EXPECT_EQ(moved, c.range > 0);
        // The reverse is not demanded: the range 0 case asks for z too and cannot move.
        if (!c.shakeZ) { EXPECT_FALSE(movedZ) << "no depth shaking"; }
        // The update to 1.0 may still leave vertices displaced; after the stop they must be back,
        // and the same grid is read again to see it.
        shake->stop();
        EXPECT_EQ(grid->maxDisplacement(), 0.0f);
        for (int i = 0; i <= static_cast<int>(c.grid.width); ++i) {
            const Vec2 at(static_cast<float>(i), 0);
            EXPECT_EQ(grid->getVertex(at).x, grid->getOriginalVertex(at).x) << "back in place after the shake";
        }
        shake->release();
        node->release();
    }
}

TEST(GridShake, RefusesWhatItCannotShake) {
    // Each call breaks one condition alone: a negative range, a grid with no columns, a grid 300
    // cells wide. Refusal is a null result.
    EXPECT_EQ(Shaky3D::create(1.0f, Size(1, 1), -1, false), nullptr);
    EXPECT_EQ(Shaky3D::create(1.0f, Size(0, 1), 1, false), nullptr);
    EXPECT_EQ(Shaky3D::create(1.0f, Size(300, 1), 1, false), nullptr);
    Shaky3D* shake = Shaky3D::create(2.0f, Size(2, 2), 3, true);
    ASSERT_NE(shake, nullptr);
    Shaky3D* copy = shake->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getRange(), 3);
    EXPECT_TRUE(copy->shakesZ());
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
}

} // namespace
