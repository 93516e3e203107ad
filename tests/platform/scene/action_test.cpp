/*
 * Runs scene actions on nodes frame by frame and checks the state they leave, the frame in which
 * they end and the order of their callbacks. The largest test is a table of start state, action
 * and expected end state, all driven by one loop; the others look at progress midway, instant
 * actions, pausing off the scene, subclass hooks and sprite frame animation. The fixture's frame
 * and frames calls are what move time, and the first frame after runAction already counts its full
 * step. Expected numbers therefore follow from frame count times step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/gfx/texture2d.h"
#include "platform/scene/action_manager.h"
#include "platform/scene/actions.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "scene_fixture.h"

using namespace plat::scene;
using plat::core::Color3B;

namespace {

// The part of a node that the table cases set beforehand and compare afterwards. The defaults
// describe an untouched node, so a case changes only what differs.
struct State {
    Vec2 position;
    float scaleX = 1, scaleY = 1, rotation = 0;
    uint8_t opacity = 255;
    Color3B color;
};

// The values stand in the order State declares its fields, as aggregate initialization needs, so a
// field added there has to be added here in the same place.
State stateOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(), n->getColor()};
}

// Positions, scales and rotation come out of summed float steps and get a small tolerance; opacity
// and colour are whole numbers and must match exactly.
void expectState(const State& got, const State& want) {
    EXPECT_NEAR(got.position.x, want.position.x, 1e-3);
    EXPECT_NEAR(got.position.y, want.position.y, 1e-3);
    EXPECT_NEAR(got.scaleX, want.scaleX, 1e-4);
    EXPECT_NEAR(got.scaleY, want.scaleY, 1e-4);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3);
    EXPECT_EQ(got.opacity, want.opacity);
    EXPECT_EQ(got.color, want.color);
}

} // namespace

TEST_F(SceneTest, ActionsReachTheirEndStates) {
    struct Case {
        const char* what;
        State start;
        // A factory and not an action: each action is made right before runAction, so none has to
        // survive the frames of earlier cases while nothing runs it.
        std::function<Action*()> make;
        float seconds; // run this long at 1/30 s frames
        State end;
    };
    const State origin;
    State at55 = origin;
    at55.position = {5, 5};
    State faded = origin;
    faded.opacity = 0;
    State turned = origin;
    turned.rotation = 10;
    State scaled = origin;
    scaled.scaleX = scaled.scaleY = 2;
    // Takes the state by value, so the change lands on a copy and the base states stay as they are
    // for the other rows.
    auto with = [](State s, auto change) {
        change(s);
        return s;
    };
    // Scale by multiplies, so 2 times 3 ends at 6. Rotate to takes the shorter turn: from 10 to
    // 350 is 340 forward or 20 back, and going back ends at -10. Rotation is not wrapped into one
    // turn, which is why 10 plus 720 stays 730.
    const Case cases[] = {
        {"move to", origin, [] { return MoveTo::create(1, Vec2(100, 50)); }, 1,
         with(origin,
              [](State& s) {
                  s.position = {100, 50};
              })},
        {"move by", at55, [] { return MoveBy::create(0.5f, Vec2(10, -10)); }, 0.5f,
         with(origin,
              [](State& s) {
                  // The offset is added to the start: (5, 5) plus (10, -10).
                  s.position = {15, -5};
              })},
        {"scale by", scaled, [] { return ScaleBy::create(0.3f, 3); }, 0.3f,
         with(origin, [](State& s) { s.scaleX = s.scaleY = 6; })},
        {"rotate to, the short way", turned, [] { return RotateTo::create(1, 350); }, 1,
         with(origin, [](State& s) { s.rotation = -10; })},
        {"rotate by", turned, [] { return RotateBy::create(1, 720); }, 1,
         with(origin, [](State& s) { s.rotation = 730; })},
        {"fade in from 0", faded, [] { return FadeIn::create(0.2f); }, 0.2f, origin},
        {"fade to", origin, [] { return FadeTo::create(0.2f, 100); }, 0.2f,
         with(origin, [](State& s) { s.opacity = 100; })},
        {"tint to", origin, [] { return TintTo::create(0.4f, 10, 20, 30); }, 0.4f,
         with(origin, [](State& s) { s.color = Color3B(10, 20, 30); })},
        {"sequence starts each step where the last ended", origin,
         [] {
             // The list of steps is variadic and ends at the nullptr; without it the call would
             // read past its arguments.
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.5f),
                                     MoveTo::create(0.5f, Vec2(10, 10)), MoveBy::create(0.5f, Vec2(1, 1)), nullptr);
         },
         2,
         with(origin,
              [](State& s) {
                  // The steps lead to (10, 0), wait there, go to (10, 10) and add (1, 1). The last
                  // one reaches (11, 11) only if it takes its start when its turn comes, not when
                  // the sequence begins.
                  s.position = {11, 11};
              })},
        {"spawn lasts as long as its longest", origin,
         [] { return Spawn::create(MoveTo::create(1, Vec2(50, 0)), FadeOut::create(0.5f), nullptr); }, 1,
         with(origin,
              [](State& s) {
                  s.position = {50, 0}, s.opacity = 0;
              })},
        {"repeat", origin, [] { return Repeat::create(MoveBy::create(0.25f, Vec2(1, 0)), 4); }, 1,
         with(origin,
              [](State& s) {
                  // Each round moves on from where the last one ended, so four rounds of 1 add up
                  // to 4 in 4 times 0.25 s.
                  s.position = {4, 0};
              })},
        {"ease in", origin, [] { return EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2); }, 1,
         with(origin,
              [](State& s) {
                  s.position = {100, 0};
              })},
        {"sine ease in and out", origin, [] { return EaseSineInOut::create(ScaleTo::create(0.5f, 3, 2)); }, 0.5f,
         with(origin, [](State& s) { s.scaleX = 3, s.scaleY = 2; })},
        {"bezier to", origin,
         [] {
             // The end point comes first in the config, then the two control points, so the curve
             // ends at (100, 100).
             return BezierTo::create(1, BezierConfig{{100, 100}, {0, 100}, {100, 0}});
         },
         1,
         with(origin,
              [](State& s) {
                  s.position = {100, 100};
              })},
        {"bezier by", at55,
         [] {
             return BezierBy::create(1, BezierConfig{{10, 0}, {0, 50}, {10, 50}});
         },
         1,
         with(origin,
              [](State& s) {
                  // All points are relative to the start: (5, 5) plus the end offset (10, 0). The
                  // control points shape the path but not its end.
                  s.position = {15, 5};
              })},
        {"reverse of a sequence undoes it", origin,
         [] {
             // The same sequence is played and then reversed, each half taking 0.4 s, so the node
             // is back at its origin after 0.8 s.
             auto* go = Sequence::create(MoveBy::create(0.2f, Vec2(30, 0)), RotateBy::create(0.2f, 90), nullptr);
             return Sequence::create(go, go->reverse(), nullptr);
         },
         0.8f, origin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setPosition(c.start.position);
        node->setScale(c.start.scaleX, c.start.scaleY);
        node->setRotation(c.start.rotation);
        node->setOpacity(c.start.opacity);
        node->setColor(c.start.color);
        scene->addChild(node);
        node->runAction(c.make());
        // Rounding protects against a product just under a whole number, which a plain cast would
        // cut by one frame. For 0.2 s this gives 6 steps: after 5 the action must still run, and
        // the sixth must end it.
        int steps = static_cast<int>(std::lround(c.seconds * 30));
        frames(steps - 1, 1.0f / 30);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "done a frame early";
        frame(1.0f / 30);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not done on time";
        expectState(stateOf(node), c.end);
        node->removeFromParent();
    }
}

TEST_F(SceneTest, EasedAndTimedProgressMidway) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2));
    node->runAction(EaseOut::create(ScaleTo::create(1, 5), 2)); // sqrt(0.5) of the way at t = 0.5
    auto* bar = ProgressTimer::create(Sprite::createWithTexture(blankTexture(16, 16, "bar")));
    scene->addChild(bar);
    bar->runAction(ProgressFromTo::create(1, 20, 70));
    frames(5, 0.1f);
    // Half a second has passed. Ease in with rate 2 gives 0.5 squared, a quarter of 100; the bar
    // has no easing and stands halfway from 20 to 70.
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getScale(), 1 + 4 * 0.70710678f, 1e-3);
    EXPECT_NEAR(bar->getPercentage(), 45, 1e-3);
}

TEST_F(SceneTest, InstantActionsCallBackAndRemoveTheirNode) {
    Node* node = Node::create();
    node->setName("n");
    scene->addChild(node);
    std::vector<std::string> calls;
    node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("call"); }), DelayTime::create(0.1f),
                                     CallFuncN::create([&](Node* n) { calls.push_back("with " + n->getName()); }),
                                     RemoveSelf::create(), CallFunc::create([&] { calls.push_back("after removal"); }),
                                     nullptr));
    frame(0.05f);
    EXPECT_EQ(calls, std::vector<std::string>{"call"});
    EXPECT_EQ(scene->getChildByName("n"), node);
    // This frame completes the 0.1 s delay, and the instant actions behind it all run within the
    // same frame.
    frame(0.05f);
    // The sequence goes on after its node has left: the engine's order, kept.
    EXPECT_EQ(calls, (std::vector<std::string>{"call", "with n", "after removal"}));
    // The node may be destroyed by now, so the checks ask the scene and the action manager and
    // leave the pointer alone.
    EXPECT_EQ(scene->getChildByName("n"), nullptr);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, ActionsPauseOffTheRunningSceneAndStopByTag) {
    Node* node = Node::create();
    // Keeps the node alive while it has no parent, at the start and again between removal and
    // re-adding; the release at the end pairs with it.
    node->retain();
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    Action* blink = RepeatForever::create(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f), nullptr));
    blink->setTag(42);
    node->runAction(blink);
    frames(5, 0.1f);
    EXPECT_EQ(node->getPositionX(), 0) << "not on the scene yet";
    scene->addChild(node);
    frames(5, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    // Without cleanup the actions stay with the node but stand still, and adding it back lets them
    // continue from the same point.
    node->removeFromParentAndCleanup(false);
    frames(5, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    scene->addChild(node);
    frames(5, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_EQ(node->getActionByTag(42), blink) << "forever is forever";
    // The blink takes 0.2 s a cycle and has run for ten frames on the scene, five whole cycles.
    // The eleventh ends a fade out, so the opacity is 0.
    frames(1, 0.1f);
    EXPECT_EQ(node->getOpacity(), 0);
    // The move ended after its ten frames on the scene, so the blink is the last action left.
    node->stopActionByTag(42);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    node->removeFromParent(); // with cleanup: the actions go
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(SceneTest, SubclassedActionGetsItsHooksInOrder) {
    // Writes every hook call to a list owned by the test, which has to outlive the action.
    struct Probe : ActionInterval {
        std::vector<std::string>* log = nullptr;
        Probe* clone() const override {
            auto* p = new Probe();
            p->initWithDuration(m_duration);
            // A copy without the log pointer would write through null in its first hook.
            p->log = log;
            p->autorelease();
            return p;
        }
        void startWithTarget(Node* target) override {
            ActionInterval::startWithTarget(target);
            log->push_back("start");
        }
        // Progress is logged in whole percent, so float noise in the step does not change the
        // text: 0.1 of 0.3 s reads 33.
        void update(float t) override { log->push_back(std::to_string(static_cast<int>(std::lround(t * 100)))); }
        void stop() override {
            log->push_back("stop");
            ActionInterval::stop();
        }
    };
    std::vector<std::string> log;
    auto* probe = new Probe();
    probe->initWithDuration(0.3f);
    probe->log = &log;
    probe->autorelease();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Repeat::create(probe, 2));
    // Two rounds of 0.3 s fill six frames; the seventh leaves room for a rounded sum and would
    // show a hook called too often.
    frames(7, 0.1f);
    // The second round starts in the frame the first one ends, at progress 0.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "33", "67", "100", "stop", "start", "0", "33", "67", "100", "stop"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, AnimateShowsFramesInTimeAndRestoresTheFirst) {
    Sprite* sprite = Sprite::createWithTexture(blankTexture(16, 16, "own"));
    scene->addChild(sprite);
    // The delay is for one unit. With the second frame counting two, the animation has four units
    // and lasts 0.4 s.
    Animation* animation = Animation::create(0.1f);
    animation->addSpriteFrameWithTexture(blankTexture(16, 16, "f0"), Rect(0, 0, 8, 8));
    animation->addSpriteFrameWithTexture(blankTexture(16, 16, "f1"), Rect(8, 0, 8, 8), false, 2); // twice as long
    animation->addSpriteFrameWithTexture(blankTexture(16, 16, "f2"), Rect(0, 8, 8, 8));
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // Each reading comes after the step, so f0 is never listed: at 0.1 s f1 has already taken
        // over, and it holds through 0.2 s.
        frame(0.1f);
        shown.push_back(sprite->getTexture()->getDebugName());
    }
    // The last frame shows at the end, then the sprite's own picture comes back.
    EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f1", "f2", "own"}));
    // The frames show 8 by 8 parts, so the sprite's own rectangle has to come back along with its
    // texture.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 16));
}
