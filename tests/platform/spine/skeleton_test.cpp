#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/scene_fixture.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/renderer.h"
#include "platform/spine/atlas.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/spine/skeleton_data.h"
#include "support/SkeletonFixtures.h"

using namespace plat::spine;
using plat::scene::DrawCommand;

namespace {

TEST(SpineAtlas, ReadsTheOldAndTheNewLayout) {
    const std::string old =
        "\nhero.png\nsize: 256,128\nformat: RGBA8888\nfilter: Nearest,Linear\nrepeat: none\n"
        "arm\n  rotate: true\n  xy: 10, 20\n  size: 30, 40\n  orig: 36, 44\n  offset: 2, 3\n"
        "  index: -1\nleg\n  xy: 1, 2\n  size: 3, 4\n"
        "\nhero2.png\nsize: 64,64\npma: true\nhead\n  xy: 5, 6\n  size: 7, 8\n";
    const std::string modern =
        "hero.png\n\tsize: 256, 128\n\tfilter: Nearest, Linear\narm\n\tbounds: 10, 20, 30, 40\n"
        "\toffsets: 2, 3, 36, 44\n\trotate: 90\nleg\n\tbounds: 1, 2, 3, 4\n";
    for (const std::string& text : {old, modern}) {
        SCOPED_TRACE(text);
        std::string error;
        auto atlas = Atlas::parse(text, &error);
        ASSERT_NE(atlas, nullptr) << error;
        ASSERT_GE(atlas->pages().size(), 1u);
        EXPECT_EQ(atlas->pages()[0].name, "hero.png");
        EXPECT_EQ(atlas->pages()[0].width, 256);
        EXPECT_EQ(atlas->pages()[0].height, 128);
        EXPECT_EQ(atlas->pages()[0].minFilter, "Nearest");
        EXPECT_EQ(atlas->pages()[0].magFilter, "Linear");
        const AtlasRegion* arm = atlas->findRegion("arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_TRUE(arm->rotated);
        EXPECT_EQ((std::vector<int>{arm->x, arm->y, arm->width, arm->height}),
                  (std::vector<int>{10, 20, 30, 40}));
        EXPECT_EQ((std::vector<int>{arm->offsetX, arm->offsetY, arm->originalWidth, arm->originalHeight}),
                  (std::vector<int>{2, 3, 36, 44}));
        const AtlasRegion* leg = atlas->findRegion("leg");
        ASSERT_NE(leg, nullptr);
        EXPECT_FALSE(leg->rotated);
        EXPECT_EQ(leg->originalWidth, 3) << "without orig the region is untrimmed";
        EXPECT_EQ(leg->originalHeight, 4);
    }
    auto two = Atlas::parse(old);
    ASSERT_EQ(two->pages().size(), 2u);
    EXPECT_TRUE(two->pages()[1].premultiplied);
    EXPECT_EQ(two->findRegion("head")->page, 1);
}

TEST(SpineAtlas, RefusesWhatIsNotAnAtlas) {
    for (const char* text :
         {"", "\n\n", "size: 1,1\n", "p.png\nsize: a,b\n", "p.png\nsize: -1,4\n", "p.png\nr\n  xy: 1\n",
          "p.png\nr\n  size: 70000, 1\n", "p.png\nr\n  bounds: 1,2,3\n", "p.png\nr\n  offset: 1x, 2\n",
          "p.png\nr\n  index: 9999999999\n"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(Atlas::parse(text, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(SpineSkeletonData, AnAnimationLastsUntilItsLatestKeyOfAnyTimeline) {
    const Atlas atlas = *Atlas::parse("p.png\nsize: 4,4\n");
    struct Case {
        const char* animation;
        float duration;
    };
    const Case cases[] = {
        {R"({})", 0},
        {R"({"bones":{"b":{"rotate":[{"time":0},{"time":1.5}],"translate":[{"time":0.5}]}}})", 1.5f},
        {R"({"slots":{"s":{"attachment":[{"time":2.25,"name":null}]}},"bones":{"b":{"scale":[{"time":1}]}}})",
         2.25f},
        {R"({"deform":{"default":{"s":{"m":[{"time":0.75}]}}}})", 0.75f},
        {R"({"drawOrder":[{"time":3}],"events":[{"time":1,"name":"hit"}]})", 3},
        {R"({"events":[{"time":0.4,"name":"hit"},{"time":0.1,"name":"hit"}]})", 0.4f},
        {R"({"bones":{"b":{"rotate":[{"angle":5}]}}})", 0}, // a key without a time is at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        const std::string json = std::string(R"({"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b"}],)"
                                             R"("events":{"hit":{"int":7}},"animations":{"a":)") +
                                 c.animation + "}}";
        std::string error;
        auto data = SkeletonData::parse(json, atlas, 1, &error);
        ASSERT_NE(data, nullptr) << error;
        ASSERT_NE(data->findAnimation("a"), nullptr);
        EXPECT_FLOAT_EQ(data->findAnimation("a")->getDuration(), c.duration);
    }
    // Event keys come sorted by time and take the event's values unless they give their own.
    auto data = SkeletonData::parse(R"({"bones":[{"name":"b"}],"events":{"hit":{"int":7,"string":"x"}},)"
                                    R"("animations":{"a":{"events":[{"time":0.4,"name":"hit","int":2},)"
                                    R"({"time":0.1,"name":"hit"}]}}})",
                                    atlas, 1);
    ASSERT_NE(data, nullptr);
    const auto& keys = data->findAnimation("a")->events();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].time, 0.1f);
    EXPECT_EQ(keys[0].intValue, 7);
    EXPECT_EQ(keys[0].stringValue, "x");
    EXPECT_EQ(keys[1].intValue, 2);
}

TEST(SpineSkeletonData, RefusesMalformedSkeletons) {
    const Atlas atlas = *Atlas::parse("p.png\nsize: 4,4\n");
    for (const char* json : {
             "",
             "[]",
             "{",
             R"({"bones":{}})",
             R"({"bones":[{"name":"a","parent":"nobody"}]})",
             R"({"bones":[{"name":"a","x":"1"}]})",
             R"({"bones":[{"name":"a","x":1e300}]})",
             R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"b"}]})",
             R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz"}]})",
             R"({"animations":[]})",
             R"({"animations":{"a":{"events":[{"time":1,"name":"undeclared"}]}}})",
             R"({"skins":7})",
         }) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_EQ(SkeletonData::parse(json, atlas, 1, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// Skeleton nodes over a resource folder, stepped by the scene's frames.
class SkeletonNodeTest : public SceneFilesTest {
protected:
    SkeletonAnimation* make(const std::vector<umbtest::SkeletonAnimationSpec>& animations) {
        umbtest::writeSkeleton(dir, "spine/hero", animations);
        SkeletonAnimation* s =
            SkeletonAnimation::createWithJsonFile("spine/hero.json", "spine/hero.atlas", 1.0f);
        if (s) scene->addChild(s);
        return s;
    }
    // Steps whole frames of 0.1 s until `seconds` have passed.
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) frame(0.1f);
    }
    std::vector<std::string> log;
};

TEST_F(SkeletonNodeTest, MissingOrBrokenFilesGiveNoNode) {
    umbtest::writeSkeleton(dir, "spine/hero", {{"idle", 1, {}}});
    dir.write("spine/broken.json", "{\"bones\":");
    struct Case {
        const char* json;
        const char* atlas;
    };
    for (const Case& c :
         {Case{"spine/none.json", "spine/hero.atlas"}, Case{"spine/hero.json", "spine/none.atlas"},
          Case{"spine/broken.json", "spine/hero.atlas"}, Case{"spine/hero.json", "spine/hero.json"}}) {
        SCOPED_TRACE(c.json + std::string(" ") + c.atlas);
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(c.json, c.atlas, 1.0f), nullptr);
    }
    EXPECT_NE(SkeletonAnimation::createWithJsonFile("spine/hero.json", "spine/hero.atlas", 1.0f), nullptr);
}

TEST_F(SkeletonNodeTest, TheSetupPoseDrawsEachRegionThroughItsBoneFromStraightAlphaPages) {
    SkeletonAnimation* s = make({{"idle", 1, {}}});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(plat::gfx::TextureCache::getInstance()->isPngPremultiplied()) << "the switch is put back";
    s->setPosition(100, 50);
    frame(0);
    std::vector<const DrawCommand*> drawn;
    for (const DrawCommand& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
        if (c.node == s) drawn.push_back(&c);
    ASSERT_EQ(drawn.size(), 2u);
    const DrawCommand& body = *drawn[0];
    const DrawCommand& hand = *drawn[1];
    ASSERT_NE(body.texture, nullptr);
    EXPECT_FALSE(body.texture->hasPremultipliedAlpha());
    EXPECT_EQ(body.blend, plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(body.rect, plat::core::Rect(84, 34, 32, 32)); // centred on the root
    EXPECT_EQ(body.uv[DrawCommand::TR], plat::core::Vec2(0.5f, 0));
    // The arm stands at (10, 0) turned a quarter turn: the hand 8 along it, 16 x 8 standing up.
    EXPECT_NEAR(hand.rect.origin.x, 106, 1e-3);
    EXPECT_NEAR(hand.rect.origin.y, 50, 1e-3);
    EXPECT_NEAR(hand.rect.size.width, 8, 1e-3);
    EXPECT_NEAR(hand.rect.size.height, 16, 1e-3);
    EXPECT_EQ(hand.opacity, 128) << "the slot's colour alpha";
    EXPECT_EQ(hand.textureRect, plat::core::Rect(32, 0, 16, 8));
    // Hidden: nothing drawn.
    s->setVisible(false);
    frame(0);
    for (const DrawCommand& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
        EXPECT_NE(c.node, s);
}

TEST_F(SkeletonNodeTest, ACompleteListenerChainsOnceAnimationsAtTheirEnds) {
    // The prologue's road: each completion starts the next animation on the same track.
    SkeletonAnimation* s = make({{"01", 1.0f, {}}, {"02", 0.5f, {}}, {"04", 0.3f, {}}});
    ASSERT_NE(s, nullptr);
    float clock = 0;
    s->setCompleteListener([&](TrackEntry* entry) {
        const std::string name = s->getCurrent(0)->getAnimation()->getName();
        log.push_back(name + " done at " + std::to_string(static_cast<int>(clock * 10 + 0.5f)));
        EXPECT_EQ(entry->getAnimation()->getName(), name);
        if (name == "01") s->setAnimation(0, "02", false);
        if (name == "02") s->setAnimation(0, "04", false);
    });
    ASSERT_NE(s->setAnimation(0, "01", false), nullptr);
    for (int i = 0; i < 30; ++i) {
        clock += 0.1f;
        frame(0.1f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"01 done at 10", "02 done at 15", "04 done at 18"}));
    EXPECT_EQ(s->getCurrent(0)->getAnimation()->getName(), "04") << "a finished animation stays current";
    EXPECT_EQ(s->setAnimation(0, "03", false), nullptr) << "an unknown name plays nothing";
    EXPECT_EQ(s->getCurrent(0)->getAnimation()->getName(), "04");
}

TEST_F(SkeletonNodeTest, QueuedAnimationsStartAtTheEndOfTheOneBeforeOrAfterTheirDelay) {
    SkeletonAnimation* s = make({{"action", 0.5f, {}}, {"idle", 0.4f, {}}, {"bg", 0.2f, {}}});
    ASSERT_NE(s, nullptr);
    int completions = 0;
    s->setCompleteListener([&](TrackEntry* e) {
        if (e->getTrackIndex() == 0) log.push_back(e->getAnimation()->getName());
        ++completions;
    });
    s->setAnimation(0, "action", false);
    s->addAnimation(0, "idle", true, 0);
    s->addAnimation(2, "bg", true, 0.3f); // an empty track: waits 0.3 s, then loops
    play(0.4f);
    EXPECT_EQ(s->getCurrent(0)->getAnimation()->getName(), "action");
    EXPECT_NE(s->describe().find("then idle"), std::string::npos) << s->describe();
    play(0.2f); // 0.6 s: action ended at 0.5, idle plays
    EXPECT_EQ(s->getCurrent(0)->getAnimation()->getName(), "idle");
    EXPECT_TRUE(s->getCurrent(0)->getLoop());
    EXPECT_NEAR(s->getCurrent(0)->getAnimationTime(), 0.1f, 1e-4);
    play(1.0f); // 1.6 s: idle looped at 0.9 and 1.3
    EXPECT_EQ(log, (std::vector<std::string>{"action", "idle", "idle"}));
    EXPECT_NEAR(s->getCurrent(2)->getTrackTime(), 1.3f, 1e-4) << "the delayed track started at 0.3";
    EXPECT_EQ(s->getCurrent(1), nullptr);
    EXPECT_GT(completions, 3);
}

TEST_F(SkeletonNodeTest, EventsFireWhenTheTimePassesThemEachLoopAndListenersMayReplaceThemselves) {
    SkeletonAnimation* s =
        make({{"in", 1.0f, {{0.25f, "show"}, {0.5f, "half"}}}, {"loop", 0.5f, {{0, "beat"}}}});
    ASSERT_NE(s, nullptr);
    float clock = 0;
    s->setEventListener([&](TrackEntry* e, Event* ev) {
        log.push_back(e->getAnimation()->getName() + ":" + ev->getName() + "@" +
                      std::to_string(static_cast<int>(clock * 10 + 0.5f)));
    });
    s->setAnimation(0, "in", false);
    s->setAnimation(1, "loop", true);
    for (int i = 0; i < 12; ++i) clock += 0.1f, frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"loop:beat@1", "in:show@3", "in:half@5", "loop:beat@5",
                                             "loop:beat@10"}));

    // The race choice keeps only the first event: its listener empties itself while it runs.
    log.clear();
    s->clearTracks();
    s->setEventListener([&](TrackEntry*, Event* ev) {
        s->setEventListener(nullptr);
        log.push_back(ev->getName());
    });
    s->setAnimation(0, "in", false);
    play(1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"show"});
}

TEST_F(SkeletonNodeTest, ANodeOffTheSceneDoesNotStep) {
    SkeletonAnimation* s = make({{"in", 0.2f, {}}});
    ASSERT_NE(s, nullptr);
    s->retain();
    s->removeFromParentAndCleanup(false);
    s->setCompleteListener([&](TrackEntry*) { log.push_back("done"); });
    s->setAnimation(0, "in", false);
    play(1.0f);
    EXPECT_TRUE(log.empty());
    scene->addChild(s);
    s->release();
    play(0.3f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

} // namespace
