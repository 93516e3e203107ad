#include <gtest/gtest.h>

#include "platform/scene/actions.h"
#include "platform/scene/node.h"
#include "scene_fixture.h"

using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Vec3;

namespace {

// A node that stands for a world object: its position accessors answer and take world coordinates
// (x east, y the height, z south), as the zone's objects do; the screen position is its own business
// and stays where it was put.
class WorldNode : public Node {
public:
    static WorldNode* create() { return plat::core::createAutoreleased<WorldNode>(); }
    using Node::getPosition;
    using Node::setPosition;

    void setPosition(const Vec2& p) override { m_world = {p.x, 0, p.y}, ++m_sets; }
    Vec2 getPosition() const override { return {m_world.x, m_world.z}; }
    void setPositionX(float x) override { m_world = {x, 0, m_world.z}, ++m_sets; }
    void setPositionY(float y) override { m_world = {m_world.x, 0, y}, ++m_sets; }
    float getPositionX() const override { return m_world.x; }
    float getPositionY() const override { return m_world.z; }
    void setPosition3D(const Vec3& p) override { m_world = p, ++m_sets; }
    Vec3 getPosition3D() const override { return m_world; }

    const Vec3& world() const { return m_world; }
    // Where the node is drawn: the base's position.
    Vec2 screen() const { return Node::getPosition(); }
    int sets() const { return m_sets; }

private:
    Vec3 m_world;
    int m_sets = 0;
};

void expectWorld(const WorldNode* n, float x, float y, float z) {
    EXPECT_NEAR(n->world().x, x, 1e-3);
    EXPECT_NEAR(n->world().y, y, 1e-3);
    EXPECT_NEAR(n->world().z, z, 1e-3);
}

TEST_F(SceneTest, PositionAccessorsOfAWorldNodeReadAndWriteItsWorldPosition) {
    WorldNode* n = WorldNode::create();
    scene->addChild(n);
    n->Node::setPosition(Vec2(7, 9)); // on screen
    n->setPosition3D(Vec3(100, 30, 200));
    EXPECT_EQ(n->getPosition(), Vec2(100, 200));
    float x = 0, y = 0;
    n->getPosition(&x, &y);
    EXPECT_EQ(Vec2(x, y), Vec2(100, 200)) << "the pointer form reads through the override too";
    n->setPositionY(250); // keeps x, height 0
    expectWorld(n, 100, 0, 250);
    n->setPosition3D(Vec3(100, 30, 250));
    n->setPositionX(120); // keeps z, height 0
    expectWorld(n, 120, 0, 250);
    n->setPosition(140.0f, 260.0f); // the two-float form goes through the override
    expectWorld(n, 140, 0, 260);
    EXPECT_EQ(n->screen(), Vec2(7, 9)) << "none of them moves the node on screen";
}

TEST_F(SceneTest, EngineActionsMoveAWorldNodeByItsWorldCoordinates) {
    struct Case {
        const char* name;
        std::function<plat::scene::FiniteTimeAction*()> make;
        Vec3 end;
        float midwayHeightAbove; // the world y at half time at least this (jumps), else exactly 0
    };
    const Case cases[] = {
        // A 2D move lands on (x, 0, z): the 2D y is the world's z.
        {"move to", [] { return plat::scene::MoveTo::create(1, Vec2(400, 500)); }, {400, 0, 500}, -1},
        // The knockback's move keeps the height at 0 with the 3D form.
        {"move to 3D", [] { return plat::scene::MoveTo::create(1, Vec3(300, 0, 250)); }, {300, 0, 250}, -1},
        // A back step: a short eased move backwards.
        {"back step",
         [] { return plat::scene::EaseOut::create(plat::scene::MoveBy::create(1, Vec2(-60, 0)), 2); },
         {40, 0, 200},
         -1},
        {"jump by", [] { return plat::scene::JumpBy::create(1, Vec2(50, 20), 40, 1); }, {150, 0, 220}, 39},
        {"jump to", [] { return plat::scene::JumpTo::create(1, Vec2(0, 0), 10, 2); }, {0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldNode* n = WorldNode::create();
        scene->addChild(n);
        n->setPosition3D(Vec3(100, 0, 200));
        auto* action = c.make();
        ASSERT_NE(action, nullptr);
        n->runAction(action);
        for (int i = 0; i < 5; ++i) frame(0.1f);
        EXPECT_GT(n->sets(), 3) << "every step writes through the accessors";
        if (c.midwayHeightAbove > 0) {
            // The jump's lift is in the 2D y, which is the world's z.
            EXPECT_GT(n->world().z, 200 + 10 + c.midwayHeightAbove - 1);
        }
        for (int i = 0; i < 6; ++i) frame(0.1f);
        expectWorld(n, c.end.x, c.end.y, c.end.z);
        EXPECT_EQ(n->screen(), Vec2(0, 0));
        n->removeFromParent();
    }
}

TEST_F(SceneTest, JumpsHopTheirHeightAndStackWithMoves) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(plat::scene::JumpBy::create(1, Vec2(100, 0), 30, 2));
    frame(0);
    frame(0.25f); // the top of the first hop
    EXPECT_NEAR(n->getPositionY(), 30, 1e-3);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    frame(0.25f); // down between the hops
    EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
    n->runAction(plat::scene::MoveBy::create(0.5f, Vec2(0, 50)));
    for (int i = 0; i < 6; ++i) frame(0.1f);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3) << "the move's 50 kept under the jump";
    EXPECT_EQ(plat::scene::JumpBy::create(1, Vec2(1, 1), 5, 0), nullptr) << "no hops, no jump";
    auto* back = plat::scene::JumpBy::create(1, Vec2(10, 5), 5, 1)->reverse();
    ASSERT_NE(back, nullptr);
    n->runAction(back);
    for (int i = 0; i < 11; ++i) frame(0.1f);
    EXPECT_NEAR(n->getPositionX(), 90, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 45, 1e-3);
}

} // namespace
