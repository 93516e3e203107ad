// 3D animations of model files played on 3D sprites: once and repeated, tagged, stepped on the stepped
// clock, spans and speeds, the cross-fade from one animation to the next, and the pose their keys give
// the meshes, read on the sprite and in its draws.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/scene/actions.h"
#include "platform/scene/animate3d.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite3d.h"
#include "scene_fixture.h"
#include "support/ModelFileWriter.h"

using namespace plat::scene;

namespace {

// The default tag for the animation under test. Cases that play two at once give the earlier one
// tag 1, so each can be found separately.
constexpr int kRunning = 50001;

// The transition time is one for every animation: each case that changes it puts it back.
class ScopedTransition {
public:
    // The old value is read in the initializer, before the body overwrites it.
    explicit ScopedTransition(float seconds) : m_was(Animate3D::getTransitionTime()) {
        Animate3D::setTransitionTime(seconds);
    }
    // Also runs when a failed ASSERT leaves the test early, so a changed time does not reach later
    // tests.
    ~ScopedTransition() { Animate3D::setTransitionTime(m_was); }

private:
    float m_was;
};

class Animate3DTest : public SceneFilesTest {
protected:
    void SetUp() override {
        SceneFilesTest::SetUp();
        umbtest::StandInModelSpec spec;
        // The box is centred on the origin, so the height at which the face is drawn equals the
        // offset its pose gives it.
        spec.meshes = {{"face", "card.png", true, {-8, -12, -1, 8, 12, 1}}};
        // "lift" raises the face by 10 over its first second and holds it there.
        spec.animations = {{"idle", 3.0f}, {"flip", 1.5f}, {"lift", 2.0f, {{0, 0, {0, 0, 0}}, {0, 1, {0, 10, 0}}}}};
        dir.write("model/card.c3b", umbtest::BuildC3bFile(umbtest::BuildStandInModel(spec), "model data"));
        // This file exists but cannot be read as a model, which sets its refusal apart from that
        // of a missing file.
        dir.write("model/other.c3b", "a model of another exporter");
        card = Sprite3D::create("model/card.c3b");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use card
        // without checking it.
        ASSERT_NE(card, nullptr);
        scene->addChild(card);
    }
    // Returns the inner animation even when a repeat wraps it, while the tag goes on the outer
    // action, the one that runs on the card. Stopping by tag therefore stops the whole repeat. An
    // animation the file does not have gives null, and nothing is started.
    Animate3D* play(const std::string& name, bool loop, int tag = kRunning) {
        Animate3D* animate = Animate3D::create(Animation3D::create("model/card.c3b", name));
        if (!animate) return nullptr;
        Action* action = loop ? static_cast<Action*>(RepeatForever::create(animate)) : animate;
        action->setTag(tag);
        card->runAction(action);
        return animate;
    }
    // Null means the animation no longer plays any part on the card. The pointer leads into the
    // card's own list, so look it up again after each frame and do not keep it.
    const Sprite3D::AnimationState* state(const std::string& name) const {
        for (const auto& s : card->getAnimationStates())
            if (s.name == name) return &s;
        return nullptr;
    }

    // The scene holds the card once it is added, so the fixture neither retains nor releases it.
    Sprite3D* card = nullptr;
};

TEST_F(Animate3DTest, AnAnimationComesFromItsFileOnceAndIsRefusedWhereTheFileHasNone) {
    Animation3D* first = Animation3D::create("model/card.c3b");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "idle") << "no name: the file's first";
    EXPECT_EQ(first->getDuration(), 3.0f);
    Animation3D* flip = Animation3D::create("model/card.c3b", "flip");
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->getDuration(), 1.5f);
    EXPECT_EQ(Animation3D::create("model/card.c3b", "flip"), flip) << "kept by the cache: the same animation";

    const struct {
        const char* file;
        const char* name;
        const char* log;
    } refused[] = {
        {"model/card.c3b", "spin", "model/card.c3b: no animation \"spin\""},
        {"model/other.c3b", "", "model/other.c3b: a model of another exporter, its animations are not read"},
        {"model/none.c3b", "", ""},
    };
    for (const auto& c : refused) {
        // Clearing before each case keeps an earlier message from satisfying a later check. It
        // also means the missing file has to stay the last row, since its message is looked for
        // after the loop.
        plat::core::Log::clear();
        EXPECT_EQ(Animation3D::create(c.file, c.name), nullptr) << c.file << " " << c.name;
        // An empty text marks the case whose message comes under another log tag and is checked
        // below.
        if (*c.log) { EXPECT_TRUE(plat::core::Log::contains("plat.animate3d", c.log)) << c.log; }
    }
    EXPECT_TRUE(plat::core::Log::contains("plat.sprite3d", "cannot read model/none.c3b"));
    // Forgetting the file forgets its animations; a running action keeps its own.
    Animate3D* animate = Animate3D::create(flip);
    ASSERT_NE(animate, nullptr);
    card->runAction(animate);
    Sprite3DCache::getInstance()->removeSprite3DData("model/card.c3b");
    // This lookup only asks the cache and does not load, so null shows the entry is gone; the
    // create further down reads the file again.
    EXPECT_EQ(Sprite3DCache::getInstance()->animation("model/card.c3b", "flip"), nullptr);
    frame(0.5f);
    EXPECT_EQ(animate->getAnimation()->getName(), "flip");
    EXPECT_NE(Animation3D::create("model/card.c3b", "flip"), nullptr) << "read again";
}

TEST_F(Animate3DTest, PlayedOnceItStepsOnTheClockUnderItsTagAndEnds) {
    Animate3D* flip = play("flip", false);
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(card->getActionByTag(kRunning), flip);
    // The state is there as soon as runAction returns, before any frame.
    ASSERT_NE(card->getCurrentAnimation(), nullptr);
    EXPECT_EQ(card->getCurrentAnimation()->name, "flip");
    EXPECT_EQ(card->getCurrentAnimation()->weight, 1.0f) << "nothing to fade from";
    frame(0.5f);
    EXPECT_FLOAT_EQ(card->getCurrentAnimation()->time, 0.5f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(flip->getCurrentTime(), 1.0f);
    EXPECT_NE(card->describe().find("playing flip 1.000 s weight 1.00"), std::string::npos) << card->describe();
    // The total is now 1.6 s, past the animation's 1.5 s.
    frame(0.6f);
    EXPECT_EQ(card->getActionByTag(kRunning), nullptr) << "done after its 1.5 s";
    EXPECT_TRUE(card->getAnimationStates().empty());

    // Stepped far forward by hand: at its end at once, gone on the next frame.
    Animate3D* again = play("flip", false);
    ASSERT_NE(again, nullptr);
    // The time stops at the animation's end however large the step is. Stepping by hand does not
    // remove the action; that happens in the next frame.
    card->getActionByTag(kRunning)->step(990);
    EXPECT_FLOAT_EQ(card->getCurrentAnimation()->time, 1.5f);
    frame(0.016f);
    EXPECT_EQ(card->getActionByTag(kRunning), nullptr);
    EXPECT_EQ(card->getCurrentAnimation(), nullptr);
}

TEST_F(Animate3DTest, RepeatedItStartsOverAndStaysUntilStopped) {
    ASSERT_NE(play("flip", true), nullptr);
    frames(4, 0.5f); // 2 s: the second loop, half a second in
    ASSERT_NE(card->getCurrentAnimation(), nullptr);
    // 2 s less one full loop of 1.5 s leaves 0.5 s.
    EXPECT_NEAR(card->getCurrentAnimation()->time, 0.5f, 1e-4);
    EXPECT_EQ(card->getAnimationStates().size(), 1u);
    EXPECT_EQ(card->getCurrentAnimation()->weight, 1.0f);
    // Stopping the outer repeat also takes the animation inside it off the card.
    card->stopActionByTag(kRunning);
    EXPECT_TRUE(card->getAnimationStates().empty());
}

TEST_F(Animate3DTest, ANewAnimationFadesInWhileTheOneBeforeFadesOutAndEnds) {
    // The one before played once and repeated: either way it leaves when its weight reaches 0.
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "repeated" : "once");
        // Declared inside the loop, so each pass puts the old time back before the next one
        // begins.
        ScopedTransition transition(0.2f);
        ASSERT_NE(play("idle", loop, 1), nullptr);
        frame(0.5f);
        ASSERT_NE(play("flip", false), nullptr);
        EXPECT_EQ(card->getCurrentAnimation()->name, "flip");
        ASSERT_NE(state("idle"), nullptr);
        EXPECT_TRUE(state("idle")->fadingOut);
        // The new animation starts at weight 0 and gains the frame time divided by the transition:
        // 0.1 of 0.2 s gives one half, and the old one loses as much.
        EXPECT_EQ(state("flip")->weight, 0.0f);
        frame(0.1f);
        EXPECT_NEAR(state("flip")->weight, 0.5f, 1e-4);
        EXPECT_NEAR(state("idle")->weight, 0.5f, 1e-4);
        EXPECT_NEAR(state("idle")->time, 0.6f, 1e-4) << "it goes on playing as it fades";
        frame(0.1f);
        EXPECT_EQ(state("idle"), nullptr);
        EXPECT_EQ(state("flip")->weight, 1.0f);
        // The faded animation's state is gone already, but its action is looked at only after one
        // more frame.
        frame(0.016f);
        if (loop) {
            EXPECT_NE(card->getActionByTag(1), nullptr) << "a repeat stays, quiet";
        } else {
            EXPECT_EQ(card->getActionByTag(1), nullptr) << "faded out: done";
        }
        frames(2, 0.5f);
        EXPECT_EQ(state("idle"), nullptr) << "a repeat's next loop does not bring it back";
        card->stopAllActions();
        EXPECT_TRUE(card->getAnimationStates().empty());
    }
}

TEST_F(Animate3DTest, KeysMoveTheMeshAsDrawnByTheWeightsAndTheLastPoseStays) {
    // The face's draw: its box's centre (the origin) plus the pose.
    const auto drawnY = [&] {
        // Looks for the card's mesh among the draw commands; element 13 of the column-major matrix
        // is the translation in y.
        for (const DrawCommand& c : Director::getInstance()->getRenderer()->drawList())
            if (c.node == card && c.extras().mesh) return c.extras().mesh->transform.m[13];
        // Far from every height expected below, so a missing draw fails the comparison and does
        // not pass for a face at rest.
        return -1000.0f;
    };
    ScopedTransition transition(0.2f);
    ASSERT_NE(play("lift", true, 1), nullptr);
    frame(0.5f);
    // The key raises the face by 10 over one second, so half a second gives 5.
    EXPECT_FLOAT_EQ(card->getMeshOffset(0).y, 5);
    EXPECT_FLOAT_EQ(drawnY(), 5);
    EXPECT_EQ(card->getMeshOffset(1), Vec3()) << "past the meshes";
    // "flip" has no keys: as it fades in, the face goes back by its weight.
    ASSERT_NE(play("flip", false), nullptr);
    frame(0.1f);
    EXPECT_NEAR(card->getMeshOffset(0).y, 0.5f * 6, 1e-4) << "lift at 0.6 s, half its weight";
    EXPECT_NEAR(drawnY(), 3, 1e-4);
    frame(0.1f);
    // The fade of 0.2 s is over and lift no longer counts, which leaves only flip and its unmoved
    // face.
    EXPECT_FLOAT_EQ(card->getMeshOffset(0).y, 0);
    // Clears the card so that the next lift starts with nothing to fade from.
    card->stopAllActions();

    // Played once to its end, its last pose stays when nothing plays.
    ASSERT_NE(play("lift", false), nullptr);
    // Three seconds go past the 2 s of lift. Its height has been 10 since the first second, and
    // that is the pose that stays.
    frames(3, 1.0f);
    EXPECT_TRUE(card->getAnimationStates().empty());
    EXPECT_FLOAT_EQ(card->getMeshOffset(0).y, 10);
    EXPECT_FLOAT_EQ(drawnY(), 10);
    // The box moves with the pose: its top of 12 plus 10 gives 22, while x and z keep their 8 and
    // 1.
    EXPECT_EQ(card->getAABB().max, Vec3(8, 22, 1)) << "a tap finds the card where it is drawn";
}

TEST_F(Animate3DTest, WithoutATransitionTheNewAnimationTakesOverAtOnce) {
    ScopedTransition transition(0);
    ASSERT_NE(play("idle", true, 1), nullptr);
    frame(0.1f);
    ASSERT_NE(play("flip", false), nullptr);
    // Full weight is there at once, before any frame; the old animation is checked after the next
    // one.
    EXPECT_EQ(state("flip")->weight, 1.0f);
    frame(0.016f);
    EXPECT_EQ(state("idle"), nullptr);
    EXPECT_EQ(card->getAnimationStates().size(), 1u);
}

TEST_F(Animate3DTest, SpansFramesAndSpeedsPlayTheirPartAndWhatLiesOutsideIsRefused) {
    Animation3D* flip = Animation3D::create("model/card.c3b", "flip");
    ASSERT_NE(flip, nullptr);
    // Frames 15 to 30 at 30 a second: 0.5 s to 1 s, played twice as fast.
    Animate3D* part = Animate3D::createWithFrames(flip, 15, 30);
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->getDuration(), 0.5f);
    EXPECT_TRUE(part->setSpeed(2));
    // Speed divides the duration: the 0.5 s span at speed 2 takes 0.25 s.
    EXPECT_FLOAT_EQ(part->getDuration(), 0.25f);
    part->setQuality(Animate3DQuality::QUALITY_HIGH);
    card->runAction(part);
    // The time counts from the start of the whole animation, not of the span, so playback begins
    // at 0.5 s.
    EXPECT_FLOAT_EQ(card->getCurrentAnimation()->time, 0.5f);
    frame(0.125f);
    // 0.125 s at double speed covers 0.25 s of animation, from 0.5 s to 0.75 s.
    EXPECT_NEAR(card->getCurrentAnimation()->time, 0.75f, 1e-4);
    Animate3D* copy = part->clone();
    ASSERT_NE(copy, nullptr);
    // The copy keeps span, speed and quality, and shares the animation itself.
    EXPECT_EQ(copy->getDuration(), 0.25f);
    EXPECT_EQ(copy->getQuality(), Animate3DQuality::QUALITY_HIGH);
    EXPECT_EQ(copy->getAnimation(), flip);

    EXPECT_FALSE(part->setSpeed(0));
    EXPECT_FALSE(part->setSpeed(-1));
    EXPECT_FLOAT_EQ(part->getDuration(), 0.25f) << "a refused speed changes nothing";
    // In order: a start before 0, an empty span, 1 plus 0.6 s running past the end at 1.5 s, and a
    // span longer than the whole animation.
    const struct { float from, duration; } outside[] = {{-0.1f, 1}, {0, 0}, {1, 0.6f}, {0, 2}};
    for (const auto& c : outside)
        EXPECT_EQ(Animate3D::create(flip, c.from, c.duration), nullptr) << c.from << " + " << c.duration;
    EXPECT_EQ(Animate3D::createWithFrames(flip, 30, 15), nullptr);
    EXPECT_EQ(Animate3D::createWithFrames(flip, 0, 46), nullptr) << "past 1.5 s";
    // Frame 45 at 30 a second is exactly 1.5 s, so the end itself is still allowed, while 46 is
    // refused.
    EXPECT_NE(Animate3D::createWithFrames(flip, 0, 45), nullptr);
    // Null in gives null out, which play() relies on when the file lacks the animation.
    EXPECT_EQ(Animate3D::create(nullptr), nullptr);
}

TEST_F(Animate3DTest, OnANodeThatIsNoModelItRunsItsTimeAndLogs) {
    Node* plain = Node::create();
    scene->addChild(plain);
    plat::core::Log::clear();
    Animate3D* flip = Animate3D::create(Animation3D::create("model/card.c3b", "flip"));
    ASSERT_NE(flip, nullptr);
    plain->runAction(flip);
    // The message is written as the action starts, before any frame has run.
    EXPECT_TRUE(plat::core::Log::contains("plat.animate3d", "an animation runs only on a 3D sprite"));
    // Two seconds outlast the 1.5 s of flip, so the action ends on time even with no model to
    // move.
    frames(2, 1.0f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

} // namespace
