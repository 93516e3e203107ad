/*
 * Plays the action factory's effects, the vector move and the mover rotation on nodes of a test
 * scene, without waiting for real time. Each test puts a node into the scene, starts an action on
 * it, steps the host's clock by chosen amounts and reads position, opacity, scale or rotation
 * between the steps. The factory is one shared instance, so what differs from test to test lives
 * in the nodes. A last test feeds angles straight to a mover, with no scene or clock, to pin how
 * it turns them into directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "ui/ActionFactory.h"
#include "ui_node_fixture.h"
#include "world/Mover2D.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Vec3;

// Actions played on the host's stepped clock, one frame at a time.
class UiActionTest : public UiNodeTest {
protected:
    // The node is a child of the scene before any action starts, so the host's frames reach it.
    // Its 40 x 20 size plays no part in the position checks.
    Node* Placed(const Vec2& position) {
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
    static constexpr float kFrame = 0.05f;
    CActionFactory& factory = *CActionFactory::GetInstance();
};

// Kinds 2 to 5 put the node 10 points to the right, left, above or below its place at once, then
// slide it back within 0.3 s. For kind 2 at (100, 50) that is a start at (110, 50).
TEST_F(UiActionTest, WindowOpeningSlidesEndWhereTheNodeWas) {
    struct Case {
        int kind{};
        Vec2 start;
    };
    const Case cases[] = {{2, {110, 50}}, {3, {90, 50}}, {4, {100, 60}}, {5, {100, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Node* node = Placed(Vec2(100, 50));
        factory.UIAction(node, c.kind);
        // Read before any frame has run: the jump to the start belongs to the call itself, so the
        // node is not seen at its final place first.
        EXPECT_EQ(node->getPosition(), c.start);
        host.frame(0.15f);
        // Only inequality is checked half-way, which leaves the speed curve of the slide free to
        // change.
        const Vec2 halfway = node->getPosition();
        EXPECT_NE(halfway, c.start);
        EXPECT_NE(halfway, Vec2(100, 50)) << "still sliding half-way through";
        host.frame(0.15f);
        EXPECT_EQ(node->getPosition(), Vec2(100, 50));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "done after 0.3 s";
        node->removeFromParent();
    }
    // Kinds on both sides of the valid range do nothing at all. Kind 1 is valid and has its own
    // test below.
    for (int kind : {0, 6, -1}) {
        SCOPED_TRACE(kind);
        Node* still = Placed(Vec2(100, 50));
        factory.UIAction(still, kind);
        EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(still->getPosition(), Vec2(100, 50));
    }
    // A null node must simply be survived; there is nothing to read afterwards.
    factory.UIAction(nullptr, 2);
}

TEST_F(UiActionTest, ZoomKindGrowsAndFadesIn) {
    Node* child = Node::create();
    Node* node = Placed(Vec2(10, 10));
    node->addChild(child);
    // Kind 1 sets scale and opacity to 0 in the call and brings them to 1 and 255 within 0.1 s.
    factory.UIAction(node, 1);
    EXPECT_EQ(node->getScale(), 0);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_TRUE(node->isCascadeOpacityEnabled()) << "the children fade along";
    host.frame(0.1f);
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getOpacity(), 255);

    Node* untouched = Placed(Vec2(1, 2));
    factory.ZoomOut(untouched, 1, 1);
    EXPECT_EQ(untouched->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(untouched->getScale(), 1);
}

TEST_F(UiActionTest, BlinkCyclesThenStopsOrRunsUntilStoppedByTag) {
    // Each cycle: fade in over 0.5 s, then out over 0.5 s.
    Node* twice = Placed(Vec2());
    // With 0.5 s for each half a cycle lasts 1 s, so 2.7 yields two whole cycles.
    plat::scene::Action* counted = factory.Blink(twice, 0.5f, 2.7f, 77);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->getTag(), 77);
    std::vector<int> opacities;
    // Samples fall at the end of each half cycle. The fifth lies after the last cycle and shows
    // that the node stays at opacity 0.
    for (int half = 0; half < 5; ++half) {
        host.frame(0.5f);
        opacities.push_back(twice->getOpacity());
    }
    EXPECT_EQ(opacities, (std::vector<int>{255, 0, 255, 0, 0})) << "two cycles, the fraction dropped";
    EXPECT_EQ(twice->getNumberOfRunningActions(), 0u);

    Node* forever = Placed(Vec2());
    forever->setName("badge");
    // A third argument of 0 means endless blinking, while a negative one, as checked at the end,
    // makes no action.
    factory.Blink(forever, 0.5f, 0, 78);
    // Forty frames of 0.5 s are twenty full cycles, far beyond the finite case above.
    host.frames(40, 0.5f);
    const std::vector<std::string> running = host.inspector().runningActions();
    // The finite blink has ended by now, so the endless one must be the only action the inspector
    // lists.
    ASSERT_EQ(running.size(), 1u);
    EXPECT_NE(running[0].find("\"badge\""), std::string::npos) << running[0];
    EXPECT_NE(running[0].find("RepeatForever"), std::string::npos) << running[0];
    EXPECT_NE(running[0].find("tag=78"), std::string::npos) << running[0];
    forever->stopActionByTag(78);
    EXPECT_EQ(forever->getNumberOfRunningActions(), 0u);

    EXPECT_EQ(factory.Blink(forever, 0.5f, 0.5f, 1), nullptr) << "no whole cycle";
    EXPECT_EQ(factory.Blink(forever, 0.5f, -2, 1), nullptr);
}

TEST_F(UiActionTest, SlidesAndMovesWithFades) {
    Node* child = Node::create();
    Node* out = Placed(Vec2(100, 100));
    out->addChild(child);
    // The two durations are separate: the move takes 0.4 s and the fade 0.2 s. After 0.2 s the
    // node is invisible but still on its way from x 100 to x 50.
    factory.SlideOutWithFadeOut(out, Vec2(-50, 0), 0.4f, 0.2f, 2);
    host.frame(0.2f);
    EXPECT_EQ(out->getOpacity(), 0) << "faded out at the end of its fade";
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_GT(out->getPositionX(), 50) << "still moving";
    host.frame(0.2f);
    EXPECT_EQ(out->getPosition(), Vec2(50, 100));

    Node* in = Placed(Vec2(0, 0));
    // Here the fade is the longer part, so at 0.2 s the node has arrived but is not yet opaque.
    factory.MoveInWithFadeIn(in, Vec2(30, 40), 0.2f, 0.4f, 2);
    EXPECT_EQ(in->getOpacity(), 0);
    host.frame(0.2f);
    EXPECT_EQ(in->getPosition(), Vec2(30, 40));
    EXPECT_LT(in->getOpacity(), 255);
    host.frame(0.2f);
    EXPECT_EQ(in->getOpacity(), 255);

    std::vector<Node*> called;
    Node* gone = Placed(Vec2(5, 5));
    // Both actions run on the same node side by side, and each hands that node to its own
    // callback, hence two equal entries in the list.
    factory.SlideOut(gone, Vec2(0, 10), 0.1f, 3, [&called](Node* n) { called.push_back(n); });
    plat::scene::Action* fade = factory.FadeOut(gone, 0.1f, [&called](Node* n) { called.push_back(n); });
    ASSERT_NE(fade, nullptr);
    host.frame(0.1f);
    // A frame of zero length gives the callbacks another step without moving the clock.
    host.frame(0);
    EXPECT_EQ(called, (std::vector<Node*>{gone, gone}));
    EXPECT_EQ(gone->getPosition(), Vec2(5, 15));
}

TEST_F(UiActionTest, DelayedRemoval) {
    Node* node = Placed(Vec2());
    factory.DelayRemoveSelf(node, 1.0f);
    host.frame(0.9f);
    EXPECT_EQ(node->getParent(), scene);
    // The clock now stands at 1.1 s, past the delay of 1 s. The node was the scene's only child,
    // so the scene ends up empty.
    host.frame(0.2f);
    host.frame(0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(UiActionTest, MoveToVector3TakesANewEndWhileRunning) {
    Node* node = Placed(Vec2(0, 0));
    CMoveToVector3* move = CMoveToVector3::Create(1.0f, Vec3(100, 0, 10));
    ASSERT_NE(move, nullptr);
    move->retain(); // read after it has finished
    node->runAction(move);
    host.frame(0.5f);
    // Half of the 1 s is over, so each coordinate is half-way: 100 gives 50 and 10 gives 5.
    EXPECT_EQ(node->getPosition3D(), Vec3(50, 0, 5));

    move->SetEndPosition(0, Vec3(100, 0, 10));
    host.frame(0.25f);
    EXPECT_EQ(node->getPosition3D(), Vec3(75, 0, 7.5f)) << "the same end changes nothing";

    // A new end: the node goes on from where it is, reaching the new end when the time is up.
    move->SetEndPosition(0, Vec3(75, 100, 7.5f));
    EXPECT_EQ(node->getPosition3D(), Vec3(75, 0, 7.5f));
    // At the change 0.25 s were left, so 0.125 s covers half of the new way and y goes from 0 to
    // 50. x and z already match the new end and stay put.
    host.frame(0.125f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    host.frame(0.125f);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    EXPECT_EQ(move->GetEndPosition(), Vec3(75, 100, 7.5f));
    move->release();

    // Before it runs only the end point is kept.
    CMoveToVector3* idle = CMoveToVector3::Create(1.0f, Vec3(1, 1, 1));
    idle->SetEndPosition(0, Vec3(2, 2, 2));
    EXPECT_EQ(idle->GetEndPosition(), Vec3(2, 2, 2));
}

namespace {

// A mover in the scene (world objects are nodes).
class SceneMover : public CMover2D {
public:
    std::vector<float> rotations;
    void OnUpdateSeqRotation(float degrees) override {
        // The angle is noted first and then passed on to the base, which derives the direction
        // from it; without that call GetDirection would not follow the turn.
        rotations.push_back(degrees);
        CMover2D::OnUpdateSeqRotation(degrees);
    }
};

} // namespace

TEST_F(UiActionTest, MoverRotateReportsEveryStepToTheMover) {
    auto* mover = new SceneMover();
    mover->init();
    scene->addChild(mover);
    // The scene holds the mover from here on, so the reference from new is given up.
    mover->release();
    Node* turned = Node::create();
    mover->addChild(turned);
    // The action runs on the child, yet the reports arrive at the mover above it.
    turned->runAction(CSeqMoverRotate::create(0.4f, 90));
    host.frames(4, 0.1f);
    // One report per frame: 22.5, 45, 67.5 and 90 degrees. The last must be exactly 90, not merely
    // close.
    ASSERT_EQ(mover->rotations.size(), 4u);
    EXPECT_NEAR(mover->rotations[1], 45, 1e-3);
    EXPECT_EQ(mover->rotations.back(), 90);
    EXPECT_EQ(turned->getRotation(), 90);
    EXPECT_EQ(mover->GetDirection(), 4) << "a quarter turn of 16 directions";

    // A rotated node without a mover above it just turns.
    Node* plain = Placed(Vec2());
    plain->runAction(CSeqMoverRotate::create(0.1f, 30));
    host.frame(0.1f);
    EXPECT_EQ(plain->getRotation(), 30);
}

TEST(MoverDirection, FromTheRotationAngle) {
    struct Case {
        float degrees;
        int direction;
    };
    // A direction spans 360 / 16 = 22.5 degrees, and the quotient is cut towards zero before it
    // wraps. So -30 gives -1.33, then -1, then 15, while -10 gives -0.44 and stays 0, although 350
    // gives 15. 720 gives 32, which wraps to 0.
    const Case cases[] = {{-10, 0}, {0, 0}, {22.4f, 0}, {22.5f, 1}, {90, 4}, {350, 15}, {-30, 15}, {720, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        CMover2D mover;
        mover.OnUpdateSeqRotation(c.degrees);
        EXPECT_EQ(mover.GetDirection(), c.direction);
    }
}
