/*
 * Checks how the text header of an effect file is parsed and how effect nodes live in a scene as
 * time passes. Effects are written as small files into the fixture's directory, created by name,
 * started and added to the scene. Time then moves through a helper that steps the fixture's
 * scheduler and the singleton kit together, and the tests compare elapsed time, end state and the
 * number of live objects with the frames stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/scene_fixture.h"
#include "platform/fork/effect_node.h"
#include "platform/fork/particle_kit.h"
#include "platform/scene/camera.h"

using plat::fork::EffectNode;
using plat::fork::ParticleKit;

namespace {

// Keys may come in either order and lines may end in \n or \r\n. A value that is negative, out of
// range or followed by other characters, such as 2x, reads as 0, the same as a missing one.
TEST(ParticleEffectHeader, ReadsTheDurationAndEmittersOfTheTextHeader) {
    struct Case {
        std::string bytes;
        float duration;
        int emitters;
    };
    const Case cases[] = {
        {"duration 2.5\nemitters 3\n\nbinary", 2.5f, 3},
        {"emitters 1\r\nduration 0.75\r\n", 0.75f, 1},
        {"duration -1\n", 0, 0},                               // loops
        {"duration abc\nemitters 2x\n", 0, 0},                 // not numbers
        {"duration 1e30\n", 0, 0},                             // out of range
        {std::string("\x01\x02psb") + "\nduration 3\n", 0, 0}, // binary first: no header
        {"name glow\n\nduration 4\n", 0, 0},                   // after the blank line nothing is read
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const plat::fork::EffectHeader h = plat::fork::readEffectHeader(c.bytes);
        EXPECT_FLOAT_EQ(h.duration, c.duration);
        EXPECT_EQ(h.emitters, c.emitters);
    }
}

class ParticleKitTest : public SceneFilesTest {
protected:
    // The payload starts on the line right after the header, with no blank line between them, so
    // the reader has to cope with a binary line there. The scene keeps the node alive once it is
    // added; the returned pointer carries no reference of its own, and it is null when creation
    // fails.
    EffectNode* effect(const std::string& name, const std::string& header) {
        dir.write(name, header + "\n\x7f\x45payload");
        EffectNode* n = EffectNode::create(name, 1.5f);
        if (n) {
            n->play();
            scene->addChild(n);
        }
        return n;
    }
    // Frames as the root layer makes them: the scheduler and the kit's step.
    void play(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            frame(dt);
            ParticleKit::getInstance()->frame(dt);
        }
    }
};

TEST_F(ParticleKitTest, AnEffectEndsAfterItsDurationAndRemovesItselfUnlessToldNotTo) {
    EXPECT_EQ(EffectNode::create("none.psb"), nullptr);
    EffectNode* gone = effect("hit.psb", "duration 1");
    EffectNode* stays = effect("title.psb", "duration 1");
    EffectNode* loops = effect("aura.psb", "emitters 2");
    ASSERT_TRUE(gone && stays && loops);
    stays->setAutoRemove(false);
    EXPECT_FLOAT_EQ(stays->getScale(), 1.5f);
    // Taken once all three effects exist, so a drop of exactly one later means that the finished
    // node was really destroyed and not merely detached.
    const int64_t live = plat::core::Ref::liveCount();
    // Nine steps of 0.1 s make 0.9 s, just short of the duration; the tenth, below, completes the
    // second.
    play(9, 0.1f);
    EXPECT_TRUE(gone->isPlaying());
    play(1, 0.1f); // 1.0 s
    // From here on gone points to a destroyed node and must not be used.
    EXPECT_EQ(plat::core::Ref::liveCount(), live - 1) << "the auto-removed effect went";
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_TRUE(stays->isEnded());
    EXPECT_EQ(stays->getParent(), scene) << "an ended effect that stays keeps its place";
    play(50, 0.1f);
    EXPECT_FALSE(loops->isEnded()) << "without a duration it plays until stopped";
    // 10 + 50 frames of 0.1 s give 6.0 s; the tolerance absorbs the rounding that adds up over
    // sixty float steps.
    EXPECT_NEAR(loops->getElapsed(), 6.0f, 1e-3);
    // Playing again starts from the beginning; a halt holds it where it is.
    stays->play();
    EXPECT_TRUE(stays->isPlaying());
    // Counting restarts at 0, so five frames reach 0.5 s, and the ten frames after the halt add
    // nothing. That is short of the 1 s duration, so the effect is idle without having ended.
    play(5, 0.1f);
    stays->halt();
    play(10, 0.1f);
    EXPECT_NEAR(stays->getElapsed(), 0.5f, 1e-3);
    EXPECT_FALSE(stays->isEnded());
    EXPECT_EQ(stays->describe(), "effect=title.psb idle t=0.5/1") << "idle, no auto-removal";
    // An effect never played is not stepped.
    EffectNode* idle = EffectNode::create("hit.psb");
    scene->addChild(idle);
    play(20, 0.1f);
    EXPECT_EQ(idle->getElapsed(), 0);
}

TEST_F(ParticleKitTest, NodesOffTheSceneAreNotSteppedAndTheKitRecordsWhatItWasAsked) {
    EffectNode* n = effect("hit.psb", "duration 0.2");
    ASSERT_NE(n, nullptr);
    // Leaving the scene gives up the parent's reference, so the test holds its own until the
    // release below.
    n->retain();
    n->removeFromParentAndCleanup(false);
    // One second in all, five times the effect's duration, yet a playing node outside the scene
    // gains no time. The kit's frame count checked at the end is these ten frames, so another
    // play() in this test changes it.
    play(10, 0.1f);
    EXPECT_FLOAT_EQ(n->getElapsed(), 0);
    n->set2DMode(true);
    n->setCameraMask(static_cast<unsigned short>(plat::scene::CameraFlag::USER1));
    EXPECT_NE(n->describe().find("2d"), std::string::npos);
    EXPECT_EQ(n->getCameraMask(), 2);
    n->release();

    ParticleKit* kit = ParticleKit::getInstance();
    kit->setDrawCamera(plat::scene::Camera::getDefaultCamera());
    EXPECT_EQ(kit->getDrawCamera(), plat::scene::Camera::getDefaultCamera());
    kit->reset();
    EXPECT_EQ(kit->getDrawCamera(), nullptr) << "a reset goes back to the default camera";
    EXPECT_EQ(kit->resetCount(), 1);
    // The reset leaves the frames counted, while the time reads 0 afterwards.
    EXPECT_EQ(kit->frameCount(), 10);
    EXPECT_EQ(kit->time(), 0);
    EXPECT_EQ(kit->log(), (std::vector<std::string>{"draw camera Camera \"default camera\"", "reset"}));
}

} // namespace
