/*
 * Writes small files through the fixture's dir and checks what the loaders make of them: null and
 * a log line for a missing file, otherwise an object whose describe() says what was not read. The
 * larger part runs an ActionTimeline on a node in steps of 1/60 s and compares the frame it
 * reaches.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/editor_loader.h"
#include "platform/scene/sprite3d.h"
#include "scene_fixture.h"

using namespace plat::scene;

TEST_F(SceneFilesTest, EditorFilesGiveANodeAndATimelineOrNullWhenMissing) {
    // The length 7 is given because the zero bytes would end a plain C string early. The literal
    // is split because "c" is a hex digit and would otherwise be read as part of the last \x00
    // escape.
    dir.write("interface/fx/guide_square.csb", std::string("\x10\x00\x00\x00"
                                                           "csb",
                                                           7));
    EXPECT_EQ(CSLoader::createNode("interface/fx/missing.csb"), nullptr);
    EXPECT_EQ(CSLoader::createTimeline("interface/fx/missing.csb"), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("plat.editor", "cannot read interface/fx/missing.csb"));

    Node* node = CSLoader::createNode("interface/fx/guide_square.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->describe(), "file=interface/fx/guide_square.csb (tree not read)");
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_TRUE(plat::core::Log::contains("plat.editor", "reads no node tree from interface/fx/guide_square.csb"));
    scene->addChild(node);

    // Frames counted at 60 a second from the start frame, end frame included, by a 60 fps clock.
    struct Case {
        const char* what;
        int start, end;
        bool loop;
        int steps;
        int frame;
        bool playing;
    };
    // A lap has end - start + 1 frames, so 0 to 120 takes 121 steps to come round. From 10 to 20 a
    // lap is 11 frames: 15 steps are one lap and 4 more, which gives frame 14.
    const Case cases[] = {
        {"a 2 s loop reaches frame 120", 0, 120, true, 120, 120, true},
        {"and then starts over", 0, 120, true, 121, 0, true},
        {"a second lap", 0, 120, true, 121 + 60, 60, true},
        {"half a second once", 0, 30, false, 30, 30, true},
        {"stays on its end frame", 0, 30, false, 45, 30, false},
        {"frame 0 as start and end", 0, 0, true, 10, 0, true},
        {"from a later start", 10, 20, true, 15, 14, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ActionTimeline* timeline = CSLoader::createTimeline("interface/fx/guide_square.csb");
        ASSERT_NE(timeline, nullptr);
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(c.start, c.end, c.loop);
        timeline->setDuration(c.end);
        frames(c.steps, 1.0f / 60);
        EXPECT_EQ(timeline->getCurrentFrame(), c.frame);
        EXPECT_EQ(timeline->isPlaying(), c.playing);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "a timeline stays on its node";
        // Takes the timeline off again, so that the next case also counts exactly one running
        // action.
        node->stopAllActions();
    }
    ActionTimeline* paused = ActionTimeline::create();
    node->runAction(paused);
    paused->gotoFrameAndPlay(0, 60, true);
    frames(10, 1.0f / 60);
    // Pausing moves the start as well as the current frame: the description below reads 5-60, not
    // 0-60.
    paused->gotoFrameAndPause(5);
    frames(10, 1.0f / 60);
    EXPECT_EQ(paused->getCurrentFrame(), 5);
    EXPECT_EQ(paused->describe(), "ActionTimeline frame=5 of 5-60 loop stopped");
}

TEST_F(SceneFilesTest, ThreeDSpritesNeedTheirFileAndKeepTheTwoDQueueFlag) {
    // Nine bytes: three letters, the zero byte that a plain C string would stop at, and five more
    // letters.
    dir.write("model/hero.c3b", std::string("C3B\0model", 9));
    EXPECT_EQ(Sprite3D::create("model/missing.c3b"), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("plat.sprite3d", "cannot read model/missing.c3b"));
    Sprite3D* hero = Sprite3D::create("model/hero.c3b");
    ASSERT_NE(hero, nullptr);
    hero->setForce2DQueue(true);
    hero->setPosition3D(Vec3(10, 20, 0));
    EXPECT_EQ(hero->describe(), "model=model/hero.c3b 2D queue (drawn as a cube: meshes are not read)");
    EXPECT_TRUE(Sprite3DCache::getInstance()->has("model/hero.c3b"));
    Sprite3DCache::getInstance()->removeAllSprite3DData();
    EXPECT_EQ(Sprite3DCache::getInstance()->count(), 0u);
}
