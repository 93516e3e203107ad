/*
 * Follows skeletal animation from text to picture: atlas and skeleton documents are parsed,
 * animations are applied to poses, and nodes in a scene are stepped and their draw commands read
 * back. The parser and curve tests need no scene. The node tests write their files into the
 * fixture's folder, load a node from them and advance it with frame calls, so expected times
 * follow from adding up the steps. Listeners record what happened in a vector, which makes the
 * order of completions, events and ends comparable as one list. Poses and draw commands refer to
 * bones and slots by index, in the order the skeleton declares them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../scene/scene_fixture.h"
#include "platform/core/log.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/spine/atlas.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/spine/skeleton_data.h"
#include "support/SkeletonFixtures.h"

using namespace plat::spine;
using plat::scene::DrawCommand;

namespace {

// One set of expectations is run over two spellings of the same page. The old layout gives a
// region's place as xy and size, the new one as a single bounds line, so both must yield 10, 20,
// 30, 40 for the arm. The new offsets line likewise joins offset and orig (2, 3 and then 36, 44),
// and rotate: 90 means the same as rotate: true.
TEST(SpineAtlas, ReadsTheOldAndTheNewLayout) {
    const std::string old = "\nhero.png\nsize: 256,128\nformat: RGBA8888\nfilter: Nearest,Linear\nrepeat: none\n"
                            "arm\n  rotate: true\n  xy: 10, 20\n  size: 30, 40\n  orig: 36, 44\n  offset: 2, 3\n"
                            "  index: -1\nleg\n  xy: 1, 2\n  size: 3, 4\n"
                            "\nhero2.png\nsize: 64,64\npma: true\nhead\n  xy: 5, 6\n  size: 7, 8\n";
    const std::string modern = "hero.png\n\tsize: 256, 128\n\tfilter: Nearest, Linear\narm\n\tbounds: 10, 20, 30, 40\n"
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
        EXPECT_EQ((std::vector<int>{arm->x, arm->y, arm->width, arm->height}), (std::vector<int>{10, 20, 30, 40}));
        EXPECT_EQ((std::vector<int>{arm->offsetX, arm->offsetY, arm->originalWidth, arm->originalHeight}),
                  (std::vector<int>{2, 3, 36, 44}));
        const AtlasRegion* leg = atlas->findRegion("leg");
        ASSERT_NE(leg, nullptr);
        EXPECT_FALSE(leg->rotated);
        EXPECT_EQ(leg->originalWidth, 3) << "without orig the region is untrimmed";
        EXPECT_EQ(leg->originalHeight, 4);
    }
    // The second page exists in the old text alone. The blank line before hero2.png closes the
    // first page, so the head, read after it, belongs to the page with index 1.
    auto two = Atlas::parse(old);
    ASSERT_EQ(two->pages().size(), 2u);
    EXPECT_TRUE(two->pages()[1].premultiplied);
    EXPECT_EQ(two->findRegion("head")->page, 1);
}

// The texts fail for different reasons: no page at all, a property where a page name is due, a
// size that is not a number or is negative, too few numbers for a key, a region too large, digits
// followed by a letter, and an index beyond a 32-bit int. Refusal means both a null result and a
// filled error text.
TEST(SpineAtlas, RefusesWhatIsNotAnAtlas) {
    for (const char* text : {"", "\n\n", "size: 1,1\n", "p.png\nsize: a,b\n", "p.png\nsize: -1,4\n",
                             "p.png\nr\n  xy: 1\n", "p.png\nr\n  size: 70000, 1\n", "p.png\nr\n  bounds: 1,2,3\n",
                             "p.png\nr\n  offset: 1x, 2\n", "p.png\nr\n  index: 9999999999\n"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(Atlas::parse(text, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// The duration is the largest key time over the timelines of whatever kind, not the time of the
// last key read. In the second case rotate ends at 1.5 and translate at 0.5, which gives 1.5; in
// the row with two event keys the later time, 0.4, is written first and still counts.
TEST(SpineSkeletonData, AnAnimationLastsUntilItsLatestKeyOfAnyTimeline) {
    // A page without regions is enough here, because these skeletons declare no attachments that
    // would have to be looked up.
    const Atlas atlas = *Atlas::parse("p.png\nsize: 4,4\n");
    struct Case {
        const char* animation;
        float duration;
    };
    const Case cases[] = {
        {R"({})", 0},
        {R"({"bones":{"b":{"rotate":[{"time":0},{"time":1.5}],"translate":[{"time":0.5}]}}})", 1.5f},
        {R"({"slots":{"s":{"attachment":[{"time":2.25,"name":null}]}},"bones":{"b":{"scale":[{"time":1}]}}})", 2.25f},
        {R"({"deform":{"default":{"s":{"m":[{"time":0.75}]}}}})", 0.75f},
        {R"({"drawOrder":[{"time":3}],"events":[{"time":1,"name":"hit"}]})", 3},
        {R"({"events":[{"time":0.4,"name":"hit"},{"time":0.1,"name":"hit"}]})", 0.4f},
        {R"({"bones":{"b":{"rotate":[{"angle":5}]}}})", 0}, // a key without a time is at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // The case's text becomes the body of animation "a". The bone, slot and event are declared
        // around it because a key that names an undeclared one makes the whole document fail.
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
    // This key stands second in the text, so finding it first shows the sorting. It gives no
    // values and takes 7 and "x" from the declaration, while the key at 0.4 replaces the int with
    // its own 2.
    EXPECT_FLOAT_EQ(keys[0].time, 0.1f);
    EXPECT_EQ(keys[0].intValue, 7);
    EXPECT_EQ(keys[0].stringValue, "x");
    EXPECT_EQ(keys[1].intValue, 2);
}

TEST(SpineSkeletonData, RefusesMalformedSkeletons) {
    const Atlas atlas = *Atlas::parse("p.png\nsize: 4,4\n");
    // The documents cover wrong container kinds, names that refer to nothing, strings where
    // numbers belong, a number beyond the range of float (1e300), and colours and curves that
    // cannot be read. Of the last two, one moves the single slot by 1, past the end of the draw
    // order, and the other names a slot that does not exist.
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
             R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"b":{"rotate":[{"time":0}]}}}}})",
             R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":{"time":0}}}}}})",
             R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"angle":"9"}]}}}}})",
             R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"curve":["a",0,1,1]}]}}}}})",
             R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"curve":{}}]}}}}})",
             R"({"bones":[{"name":"a"}],"animations":{"x":{"slots":{"s":{"attachment":[{"time":0}]}}}}})",
             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the longer documents take two lines
             R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],)"
             R"("animations":{"x":{"slots":{"s":{"color":[{"color":"red"}]}}}}})",
             R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],)"
             R"("animations":{"x":{"drawOrder":[{"offsets":[{"slot":"s","offset":1}]}]}}})",
             R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],)"
             R"("animations":{"x":{"drawOrder":[{"offsets":[{"slot":"t","offset":0}]}]}}})",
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
    // Writes the files and loads them in one go, giving null if loading fails, so callers assert
    // on the result first. The scene holds the node as its child and the test keeps a plain
    // pointer. The path is fixed, so a second call in one test would write over the first
    // skeleton.
    SkeletonAnimation* make(const std::vector<umbtest::SkeletonAnimationSpec>& animations) {
        umbtest::writeSkeleton(dir, "spine/hero", animations);
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("spine/hero.json", "spine/hero.atlas", 1.0f);
        if (s) scene->addChild(s);
        return s;
    }
    // Steps whole frames of 0.1 s until `seconds` have passed.
    void play(float seconds) {
        // Rounded rather than truncated, because a float product just under a whole number, such
        // as 2.9999998, would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) frame(0.1f);
    }
    // Filled by the listeners of the tests. gtest builds a new fixture object for each test, so it
    // starts empty.
    std::vector<std::string> log;
};

// A valid pair of files is written first, so that a row fails because of the one file it gets
// wrong: a missing skeleton, a missing atlas, a skeleton cut off in the middle, or a skeleton
// passed where the atlas belongs.
TEST_F(SkeletonNodeTest, MissingOrBrokenFilesGiveNoNode) {
    umbtest::writeSkeleton(dir, "spine/hero", {{"idle", 1, {}}});
    dir.write("spine/broken.json", "{\"bones\":");
    struct Case {
        const char* json;
        const char* atlas;
    };
    for (const Case& c : {Case{"spine/none.json", "spine/hero.atlas"}, Case{"spine/hero.json", "spine/none.atlas"},
                          Case{"spine/broken.json", "spine/hero.atlas"}, Case{"spine/hero.json", "spine/hero.json"}}) {
        SCOPED_TRACE(c.json + std::string(" ") + c.atlas);
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(c.json, c.atlas, 1.0f), nullptr);
    }
    // The good pair still loads after the failures, which shows that the nulls above came from the
    // bad files and that a failed load leaves nothing behind to spoil the next one.
    EXPECT_NE(SkeletonAnimation::createWithJsonFile("spine/hero.json", "spine/hero.atlas", 1.0f), nullptr);
}

TEST_F(SkeletonNodeTest, TheSetupPoseDrawsEachRegionThroughItsBoneFromStraightAlphaPages) {
    SkeletonAnimation* s = make({{"idle", 1, {}}});
    ASSERT_NE(s, nullptr);
    // The texture cache is shared by the whole program, so a setting changed for the skeleton's
    // straight alpha pages and not restored would also change how later PNG files are read.
    EXPECT_TRUE(plat::gfx::TextureCache::getInstance()->isPngPremultiplied()) << "the switch is put back";
    s->setPosition(100, 50);
    frame(0);
    std::vector<const DrawCommand*> drawn;
    // The draw list covers the whole scene, so the commands are filtered by their node; they keep
    // the order in which they are drawn. The pointers refer into the renderer's list and are used
    // before the next frame fills it anew.
    for (const DrawCommand& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
        if (c.node == s) drawn.push_back(&c);
    ASSERT_EQ(drawn.size(), 2u);
    const DrawCommand& body = *drawn[0];
    const DrawCommand& hand = *drawn[1];
    ASSERT_NE(body.texture, nullptr);
    EXPECT_FALSE(body.texture->hasPremultipliedAlpha());
    EXPECT_EQ(body.blend, plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The node is at (100, 50) and the body is 32 x 32, so its corner is at (100 - 16, 50 - 16) =
    // (84, 34).
    EXPECT_EQ(body.rect, plat::core::Rect(84, 34, 32, 32)); // centred on the root
    EXPECT_EQ(body.uv[DrawCommand::TR], plat::core::Vec2(0.5f, 0));
    // The arm stands at (10, 0) turned a quarter turn: the hand 8 along it, 16 x 8 standing up.
    EXPECT_NEAR(hand.rect.origin.x, 106, 1e-3);
    // The hand's centre is at (100 + 10, 50 + 8) = (110, 58). Turned upright it is 8 wide and 16
    // high, which puts its corner at (110 - 4, 58 - 8) = (106, 50).
    EXPECT_NEAR(hand.rect.origin.y, 50, 1e-3);
    EXPECT_NEAR(hand.rect.size.width, 8, 1e-3);
    EXPECT_NEAR(hand.rect.size.height, 16, 1e-3);
    EXPECT_EQ(hand.opacity, 128) << "the slot's colour alpha";
    EXPECT_EQ(hand.textureRect, plat::core::Rect(32, 0, 16, 8));
    // Hidden: nothing drawn.
    s->setVisible(false);
    frame(0);
    for (const DrawCommand& c : plat::scene::Director::getInstance()->getRenderer()->drawList()) EXPECT_NE(c.node, s);
}

TEST_F(SkeletonNodeTest, ACompleteListenerChainsOnceAnimationsAtTheirEnds) {
    // The prologue's road: each completion starts the next animation on the same track.
    SkeletonAnimation* s = make({{"01", 1.0f, {}}, {"02", 0.5f, {}}, {"04", 0.3f, {}}});
    ASSERT_NE(s, nullptr);
    float clock = 0;
    // The finished entry is still the current one while the listener runs. The name is copied
    // before the next animation is set, because from then on getCurrent(0) answers with the new
    // entry.
    s->setCompleteListener([&](TrackEntry* entry) {
        const std::string name = s->getCurrent(0)->getAnimation()->getName();
        log.push_back(name + " done at " + std::to_string(static_cast<int>(std::lround(clock * 10))));
        EXPECT_EQ(entry->getAnimation()->getName(), name);
        if (name == "01") s->setAnimation(0, "02", false);
        if (name == "02") s->setAnimation(0, "04", false);
    });
    ASSERT_NE(s->setAnimation(0, "01", false), nullptr);
    for (int i = 0; i < 30; ++i) {
        // The clock moves before the frame, so a listener called inside the step reads the time at
        // the end of that step. The animations then finish at 1.0, 1.0 + 0.5 = 1.5 and 1.5 + 0.3 =
        // 1.8 s, logged as 10, 15 and 18. The remaining frames up to 3 s show that an animation
        // that does not loop completes once.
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
    // Names are logged for track 0 alone, to keep the list readable, while completions of the
    // other track are still counted.
    s->setCompleteListener([&](TrackEntry* e) {
        if (e->getTrackIndex() == 0) log.push_back(e->getAnimation()->getName());
        ++completions;
    });
    s->setAnimation(0, "action", false);
    // A delay of 0 behind another entry means at that entry's end, here 0.5 s, not at once. On a
    // track with nothing on it, as in the next call, the delay runs from now.
    s->addAnimation(0, "idle", true, 0);
    s->addAnimation(2, "bg", true, 0.3f); // an empty track: waits 0.3 s, then loops
    play(0.4f);
    EXPECT_EQ(s->getCurrent(0)->getAnimation()->getName(), "action");
    EXPECT_NE(s->describe().find("then idle"), std::string::npos) << s->describe();
    play(0.2f); // 0.6 s: action ended at 0.5, idle plays
    EXPECT_EQ(s->getCurrent(0)->getAnimation()->getName(), "idle");
    EXPECT_TRUE(s->getCurrent(0)->getLoop());
    // The time runs from the start of the entry and not of the track: 0.6 - 0.5 = 0.1 s.
    EXPECT_NEAR(s->getCurrent(0)->getAnimationTime(), 0.1f, 1e-4);
    play(1.0f); // 1.6 s: idle looped at 0.9 and 1.3
    EXPECT_EQ(log, (std::vector<std::string>{"action", "idle", "idle"}));
    // 1.6 s have passed in all, and 1.6 - 0.3 = 1.3. The track time goes on growing over the loops
    // of the 0.2 s animation instead of wrapping with them.
    EXPECT_NEAR(s->getCurrent(2)->getTrackTime(), 1.3f, 1e-4) << "the delayed track started at 0.3";
    EXPECT_EQ(s->getCurrent(1), nullptr);
    // Track 0 accounts for three completions, so a higher count proves that the looping track
    // reports its rounds to the same listener.
    EXPECT_GT(completions, 3);
}

TEST_F(SkeletonNodeTest, EventsFireWhenTheTimePassesThemEachLoopAndListenersMayReplaceThemselves) {
    SkeletonAnimation* s = make({{"in", 1.0f, {{0.25f, "show"}, {0.5f, "half"}}}, {"loop", 0.5f, {{0, "beat"}}}});
    ASSERT_NE(s, nullptr);
    float clock = 0;
    s->setEventListener([&](TrackEntry* e, Event* ev) {
        log.push_back(e->getAnimation()->getName() + ":" + ev->getName() + "@" +
                      std::to_string(static_cast<int>(std::lround(clock * 10))));
    });
    s->setAnimation(0, "in", false);
    s->setAnimation(1, "loop", true);
    for (int i = 0; i < 12; ++i) clock += 0.1f, frame(0.1f);
    // An event is reported in the step that reaches or passes its time: 0.25 s lies between the
    // second and third step, so "show" comes at 3. The beat at time 0 fires in the first step and
    // again as the 0.5 s loop wraps, at 5 and 10. Where both tracks have an event in one step, the
    // lower track comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"loop:beat@1", "in:show@3", "in:half@5", "loop:beat@5", "loop:beat@10"}));

    // The race choice keeps only the first event: its listener empties itself while it runs.
    log.clear();
    // With the looping track emptied, "in" is the sole source of events for the new listener.
    s->clearTracks();
    s->setEventListener([&](TrackEntry*, Event* ev) {
        // The listener goes on to use its captures after this reset, so the callable must stay
        // alive until it returns even though the node has let go of it as its listener. "half" at
        // 0.5 s then finds no listener, which leaves "show" alone in the log.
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
    // Leaving the scene drops the parent's hold on the node. This reference keeps it alive until
    // it has been added again, after which the release below gives it back.
    s->retain();
    s->removeFromParentAndCleanup(false);
    s->setCompleteListener([&](TrackEntry*) { log.push_back("done"); });
    s->setAnimation(0, "in", false);
    // Five times the animation's length passes while the node has no parent. Nothing completes,
    // and the entry waits at its beginning until the node is back in the scene.
    play(1.0f);
    EXPECT_TRUE(log.empty());
    scene->addChild(s);
    s->release();
    play(0.3f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

// --- timelines ------------------------------------------------------------------------------------

TEST(SpineSkeletonData, TimelinesReadWithTheirCurvesAndDrawOrders) {
    const Atlas atlas = *Atlas::parse(umbtest::skeletonAtlas("p.png"));
    std::string error;
    auto data = SkeletonData::parse(umbtest::posedSkeletonJson(), atlas, 2, &error);
    ASSERT_NE(data, nullptr) << error;
    const Animation* wave = data->findAnimation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->getDuration(), 1);
    ASSERT_EQ(wave->boneTimelines().size(), 3u);
    // Looks a timeline up by bone and type, so the test does not depend on the order in which they
    // were read. A missing one is recorded as a failure, and the first timeline is returned just
    // to have something to refer to; the size check above makes that index valid.
    auto timeline = [&](const char* bone, BoneTimeline::Type type) -> const BoneTimeline& {
        for (const BoneTimeline& t : wave->boneTimelines())
            if (t.bone == data->findBone(bone) && t.type == type) return t;
        ADD_FAILURE() << bone;
        return wave->boneTimelines()[0];
    };
    const BoneTimeline& move = timeline("root", BoneTimeline::Type::Translate);
    // The skeleton is parsed at scale 2. At scale 1 the same key moves the root by 8, as the next
    // test shows.
    EXPECT_FLOAT_EQ(move.keys[1].a, 16) << "lengths are scaled with the skeleton";
    const BoneTimeline& turn = timeline("arm", BoneTimeline::Type::Rotate);
    // A curve belongs to the key that opens a stretch: the one on the first key shapes the way
    // from the first key to the second, and the second key's linear curve shapes the way to the
    // third.
    EXPECT_EQ(turn.keys[0].curve.kind, Curve::Kind::Bezier);
    EXPECT_FLOAT_EQ(turn.keys[0].curve.cx1, 0.5f);
    EXPECT_EQ(turn.keys[1].curve.kind, Curve::Kind::Linear);
    EXPECT_FLOAT_EQ(timeline("arm", BoneTimeline::Type::Scale).keys[0].a, 1) << "a scale key without values is 1";
    ASSERT_EQ(wave->colorTimelines().size(), 2u);
    ASSERT_EQ(wave->attachmentTimelines().size(), 1u);
    EXPECT_EQ(wave->attachmentTimelines()[0].keys[1].name, "fist");
    ASSERT_EQ(wave->drawOrder().size(), 2u);
    EXPECT_TRUE(wave->drawOrder()[0].order.empty()) << "no offsets: the setup order";
    // The entries are slot indices from back to front, so 1, 0 draws the hand first and the body
    // over it.
    EXPECT_EQ(wave->drawOrder()[1].order, (std::vector<int>{1, 0}));
    EXPECT_EQ(data->findSlot("hand"), 1);
    EXPECT_EQ(data->findSlot("nope"), -1);

    // Curves: stepped holds, a Bezier that starts slowly stays below the straight line.
    Curve stepped;
    stepped.kind = Curve::Kind::Stepped;
    EXPECT_EQ(stepped.at(0.99f), 0);
    EXPECT_EQ(stepped.at(1), 1);
    const Curve& ease = turn.keys[0].curve;
    // The straight line would give 0.5 at half the time. The upper bound shows that the curve
    // starts slowly, and the lower bound that it has begun to rise and is not a stepped one.
    EXPECT_LT(ease.at(0.5f), 0.45f);
    EXPECT_GT(ease.at(0.5f), 0.05f);
    EXPECT_NEAR(ease.at(1), 1, 1e-6);
    EXPECT_NEAR(Curve().at(0.3f), 0.3f, 1e-6);
}

TEST(SpineSkeletonData, AnAnimationPosesTheSkeletonAtItsTime) {
    const Atlas atlas = *Atlas::parse(umbtest::skeletonAtlas("p.png"));
    auto data = SkeletonData::parse(umbtest::posedSkeletonJson(), atlas, 1);
    ASSERT_NE(data, nullptr);
    struct Case {
        const char* animation;
        float time;
        float armRotation, rootX, rootY, armScale, handAlpha, bodyGreen;
        const char* hand;
        std::vector<int> order;
    };
    // Values between keys are blended: at 0.49 s the root is at 8 * 0.49 = 3.92 and the hand's
    // alpha is 1 - 0.75 * 0.49 = 0.6325. Attachments and draw order cannot be blended and switch
    // exactly at their key, so 0.49 s still has "hand" and 0.5 s has "fist". The arm rotation in
    // the 0.49 row is not compared, because that stretch is eased and is checked by bounds
    // instead.
    const Case cases[] = {
        {"wave", 0, 90, 0, 0, 1, 1, 1, "hand", {0, 1}},
        {"wave", 0.49f, 0.5f, 3.92f, 1.96f, 1.245f, 0.6325f, 1, "hand", {0, 1}},
        {"wave", 0.5f, 0, 4, 2, 1.25f, 0.625f, 1, "fist", {1, 0}},
        {"wave", 0.75f, 45, 6, 3, 1.375f, 0.4375f, 128 / 255.0f, "fist", {1, 0}},
        {"wave", 1, 90, 8, 4, 1.5f, 0.25f, 128 / 255.0f, "fist", {1, 0}},
        {"idle", 0.3f, 135, 0, 0, 1, 1, 1, "hand", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        // A fresh pose for every case, because apply writes just what the animation keys and
        // anything left by the row before would stay in it.
        SkeletonPose pose = data->setupPose();
        data->findAnimation(c.animation)->apply(*data, pose, c.time, 1);
        if (std::string(c.animation) == "wave" && c.time == 0.49f) {
            // The eased first half: turned less than a straight line would have it (1.8 degrees).
            EXPECT_GT(pose.bones[1].rotation, 90 - 90 * 0.98f);
            EXPECT_LT(pose.bones[1].rotation, 90);
        } else {
            EXPECT_NEAR(pose.bones[1].rotation, c.armRotation, 1e-3);
        }
        EXPECT_NEAR(pose.bones[0].x, c.rootX, 1e-3);
        EXPECT_NEAR(pose.bones[0].y, c.rootY, 1e-3);
        EXPECT_NEAR(pose.bones[1].scaleX, c.armScale, 1e-3);
        EXPECT_NEAR(pose.colors[1].a, c.handAlpha, 1e-3);
        EXPECT_NEAR(pose.colors[0].g, c.bodyGreen, 1e-3);
        EXPECT_EQ(pose.attachments[1], c.hand);
        EXPECT_EQ(pose.drawOrder, c.order);
    }
    // Half of the way from what the pose holds; turns go the short way round.
    SkeletonPose pose = data->setupPose();
    pose.bones[1].rotation = -170; // the same as 190
    // The last argument is the share to go from the held value towards the animation's. Blending
    // the plain numbers -170 and 135 by half would give -17.5 and swing the arm the long way
    // round.
    data->findAnimation("idle")->apply(*data, pose, 0, 0.5f);
    EXPECT_NEAR(pose.bones[1].rotation, -170 - 27.5f, 1e-3) << "from 190 to 135 the short way: 27.5 back";
    // Shear adds to the setup, a stepped scale holds until its next key.
    pose = data->setupPose();
    // At 0.25 s the shear is already partly on its way, while the scale still holds 1 because its
    // stepped curve jumps to 2 at the key at 0.5 s.
    data->findAnimation("shrug")->apply(*data, pose, 0.25f, 1);
    EXPECT_NEAR(pose.bones[1].shearX, 10, 1e-3);
    EXPECT_NEAR(pose.bones[0].scaleX, 1, 1e-3);
    data->findAnimation("shrug")->apply(*data, pose, 0.5f, 1);
    EXPECT_NEAR(pose.bones[0].scaleY, 2, 1e-3);
}

TEST(SpineSkeletonData, ABezierCurveGivesTheHeightOfItsPointAboveEachShareOfTime) {
    // The reference: the curve's parameter for x = t found by halving in double precision.
    auto reference = [](double x1, double y1, double x2, double y2, double t) {
        // One coordinate of a cubic Bezier from 0 to 1. The term of the start point vanishes
        // because that point is 0, and the end point adds u cubed.
        auto cubic = [](double p1, double p2, double u) {
            const double v = 1 - u;
            return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
        };
        double lo = 0, hi = 1;
        // Keeps the wanted parameter between lo and hi: where x at the middle is short of t, the
        // middle becomes the new lo, otherwise the new hi. Sixty halvings bring the interval down
        // to the precision of a double. This relies on x not falling as u grows, which holds for
        // control points with x from 0 to 1.
        for (int i = 0; i < 60; ++i) (cubic(x1, x2, (lo + hi) / 2) < t ? lo : hi) = (lo + hi) / 2;
        return cubic(y1, y2, (lo + hi) / 2);
    };
    struct Case {
        float x1, y1, x2, y2;
    };
    // The flat spots are the hard part. There x barely changes with the curve's parameter, so a
    // solver that divides by the slope alone would jump far off or divide by zero.
    const Case cases[] = {
        {0.25f, 0, 0.75f, 1},      // ease in and out
        {0.42f, 0, 1, 1},          // ease in
        {0, 0, 0.58f, 1},          // ease out: x is flat at the start
        {0, 1, 1, 0},              // x flat at both ends
        {1, 0, 0, 1},              // x flat in the middle
        {0.3f, -0.5f, 0.7f, 1.5f}, // y overshoots both ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2);
        Curve curve;
        curve.kind = Curve::Kind::Bezier;
        curve.cx1 = c.x1, curve.cy1 = c.y1, curve.cx2 = c.x2, curve.cy2 = c.y2;
        for (int i = 0; i <= 64; ++i) {
            // Multiples of 1/64 are exact in float, so the curve and the double reference are
            // asked for the same time, both ends included.
            const float t = static_cast<float>(i) / 64;
            EXPECT_NEAR(curve.at(t), reference(c.x1, c.y1, c.x2, c.y2, t), 2e-4) << "at " << t;
        }
    }
    // Control points past the unit square's width are held to it.
    Curve wide;
    wide.kind = Curve::Kind::Bezier;
    // The x values -2 and 3 count as 0 and 1. Outside that range x could run backwards and one
    // time would have several heights. With points (0, 0) and (1, 1) both coordinates follow the
    // same cubic, so the height at 0.3 is 0.3 again.
    wide.cx1 = -2, wide.cy1 = 0, wide.cx2 = 3, wide.cy2 = 1;
    EXPECT_NEAR(wide.at(0.3f), reference(0, 0, 1, 1, 0.3), 2e-4);
}

TEST(SpineSkeletonData, TurnsGoTheShortWayRoundAndLongTimelinesFindTheirKeys) {
    // The nearest whole turn comes off, halves away from zero, as std::round would have it.
    for (float d = -1080; d <= 1080; d += 22.5f) {
        SCOPED_TRACE(d);
        // Steps of 22.5 are exact in float and hit the half turns, where the rounding direction
        // shows. For 190, 190 / 360 rounds to 1 and leaves -170; for -540, -1.5 rounds to -2 and
        // leaves -540 + 720 = 180.
        EXPECT_FLOAT_EQ(shortTurn(d), d - 360 * std::round(d / 360));
    }
    EXPECT_FLOAT_EQ(shortTurn(190), -170);
    EXPECT_FLOAT_EQ(shortTurn(-540), 180) << "a half turn back rounds away from zero";

    // A timeline of twelve keys (searched, not walked) beside a short one of other times.
    std::string rotate;
    // Builds keys at whole seconds from 0 to 11 with an angle of ten times the second, so the
    // expected rotation is 10 times the time up to the last key.
    for (int k = 0; k < 12; ++k)
        rotate += std::string(k ? "," : "") + R"({"time":)" + std::to_string(k) + R"(,"angle":)" +
                  std::to_string(k * 10) + "}";
    const std::string json = R"({"bones":[{"name":"b"}],"animations":{"a":{"bones":{"b":{"rotate":[)" + rotate +
                             R"(],"translate":[{"time":0.5,"x":2},{"time":4.5,"x":10}]}}}}})";
    const Atlas atlas = *Atlas::parse("p.png\nsize: 4,4\n");
    std::string error;
    auto data = SkeletonData::parse(json, atlas, 1, &error);
    ASSERT_NE(data, nullptr) << error;
    const Animation& a = *data->findAnimation("a");
    EXPECT_EQ(a.keyTimes().size(), 2u) << "one list of key times a timeline";
    struct Case {
        float time, rotation, x;
    };
    // At 2.5 s the rotation is 25, and x is halfway between its keys at 0.5 and 4.5 s: 2 + 0.5 *
    // (10 - 2) = 6. At 0.25 s x has no key yet and stays at the setup's 0. After the last key the
    // value holds, so 30 s gives the same as 11 s.
    const Case cases[] = {{0, 0, 0},          {0.25f, 2.5f, 0}, {0.5f, 5, 2}, {2.5f, 25, 6},
                          {7.75f, 77.5f, 10}, {11, 110, 10},    {30, 110, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SkeletonPose pose = data->setupPose();
        a.apply(*data, pose, c.time, 1);
        EXPECT_NEAR(pose.bones[0].rotation, c.rotation, 1e-3);
        EXPECT_NEAR(pose.bones[0].x, c.x, 1e-3) << "before its first key a timeline leaves the pose";
    }
}

// Adds a skeleton with the animations wave, idle and shrug. The tests use its indices directly:
// bone 0 is the root and bone 1 the arm, slot 0 is the body and slot 1 the hand.
class PosedSkeletonTest : public SkeletonNodeTest {
protected:
    SkeletonAnimation* makePosed() {
        umbtest::writePosedSkeleton(dir, "spine/posed");
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("spine/posed.json", "spine/posed.atlas", 1.0f);
        if (s) scene->addChild(s);
        return s;
    }
    // The result runs from back to front, so its first element lies behind the others. It points
    // into the renderer's list, which is why the tests call this again after a frame.
    std::vector<const DrawCommand*> drawnBy(const SkeletonAnimation* s) {
        std::vector<const DrawCommand*> drawn;
        for (const DrawCommand& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
            if (c.node == s) drawn.push_back(&c);
        return drawn;
    }
};

TEST_F(PosedSkeletonTest, AStepPosesTheBonesAndTheDrawFollowsOrderColourAndAttachment) {
    SkeletonAnimation* s = makePosed();
    ASSERT_NE(s, nullptr);
    s->setPosition(100, 50);
    s->setAnimation(0, "wave", false);
    frames(6, 0.1f);
    frame(0.15f); // 0.75 s
    EXPECT_NEAR(s->getCurrent(0)->getAnimationTime(), 0.75f, 1e-4);
    EXPECT_NEAR(s->getBoneWorld(0).tx, 6, 1e-3);
    EXPECT_NEAR(s->getBoneWorld(0).ty, 3, 1e-3);
    frame(0);
    auto drawn = drawnBy(s);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->textureRect, plat::core::Rect(48, 0, 16, 8)) << "the fist, behind the body";
    // The hand's alpha at 0.75 s is 0.4375, and 0.4375 * 255 = 111.6 rounds to 112.
    EXPECT_EQ(drawn[0]->opacity, 112);
    EXPECT_EQ(drawn[1]->textureRect, plat::core::Rect(0, 0, 32, 32));
    EXPECT_EQ(drawn[1]->color, plat::core::Color3B(255, 128, 128));
    // 100 + 6 - 16 = 90 and 50 + 3 - 16 = 37.
    EXPECT_EQ(drawn[1]->rect, plat::core::Rect(90, 37, 32, 32)) << "the root moved by (6, 3)";
    // The setup pose is back on request.
    s->clearTracks();
    // The tracks are cleared first, so that no entry writes its pose over the setup in the frame
    // that follows.
    s->setToSetupPose();
    frame(0);
    drawn = drawnBy(s);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1]->textureRect, plat::core::Rect(32, 0, 16, 8));
    EXPECT_EQ(drawn[0]->color, plat::core::Color3B(255, 255, 255));
}

TEST_F(PosedSkeletonTest, AttachmentsAreSetBySlotName) {
    SkeletonAnimation* s = makePosed();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->setAttachment("hand", "fist"));
    frame(0);
    auto drawn = drawnBy(s);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1]->textureRect, plat::core::Rect(48, 0, 16, 8));
    EXPECT_EQ(s->getSlotAttachment(1), "fist");
    EXPECT_FALSE(s->setAttachment("nope", "fist")) << "no such slot";
    // A name is looked up among the attachments of the given slot, not across the skeleton. A
    // refused call leaves the slot as it was, whereas the empty name further down is accepted and
    // clears it.
    EXPECT_FALSE(s->setAttachment("hand", "body")) << "the body's attachment is not the hand's";
    EXPECT_EQ(s->getSlotAttachment(1), "fist");
    EXPECT_TRUE(s->setAttachment("hand", "")); // shows nothing
    frame(0);
    EXPECT_EQ(drawnBy(s).size(), 1u);
    // An animation that keys the slot sets it when its keys say so; one that does not leaves it.
    s->setAnimation(0, "idle", true);
    frame(0.1f);
    EXPECT_EQ(s->getSlotAttachment(1), "");
    s->setAnimation(0, "wave", true);
    frame(0.1f);
    EXPECT_EQ(s->getSlotAttachment(1), "hand");
    s->setSlotsToSetupPose();
    EXPECT_EQ(s->getSlotAttachment(1), "hand");
}

TEST_F(PosedSkeletonTest, AnAnimationMixesInOverTheOneItReplacesAndTheOldOneEnds) {
    SkeletonAnimation* s = makePosed();
    ASSERT_NE(s, nullptr);
    std::vector<std::string> ends;
    s->setEndListener([&](TrackEntry* e) { ends.push_back(e->getAnimation()->getName()); });
    EXPECT_FALSE(s->setMix("idle", "nope", 0.4f));
    EXPECT_TRUE(s->setMix("idle", "shrug", 0.4f));
    s->setAnimation(0, "idle", true);
    frames(3, 0.1f);
    EXPECT_NEAR(s->getPose().bones[1].rotation, 135, 1e-3);
    // With a mix set for this pair, the old entry does not end here. It moves behind the new one
    // as the entry mixed from, and its end is reported when the 0.4 s are over.
    TrackEntry* shrug = s->setAnimation(0, "shrug", false);
    ASSERT_NE(shrug, nullptr);
    EXPECT_FLOAT_EQ(shrug->getMixDuration(), 0.4f);
    ASSERT_NE(shrug->getMixingFrom(), nullptr);
    EXPECT_EQ(shrug->getMixingFrom()->getAnimation()->getName(), "idle");
    frames(2, 0.1f); // half mixed: the arm halfway back from idle's 45 to the setup's 0
    EXPECT_NEAR(shrug->getMixTime(), 0.2f, 1e-4);
    // The setup has the arm at 90 and idle holds it at 135. shrug does not key the rotation, so
    // idle's 45 fades back to the setup: at half the mix 90 + 22.5 = 112.5.
    EXPECT_NEAR(s->getPose().bones[1].rotation, 112.5f, 1e-3);
    EXPECT_NEAR(s->getPose().bones[1].shearX, 8 * 0.5f, 1e-3) << "shrug's shear at 0.2 s, half of it";
    EXPECT_NE(s->describe().find("mixing from idle@50%"), std::string::npos) << s->describe();
    EXPECT_TRUE(ends.empty());
    frames(2, 0.1f);
    EXPECT_EQ(shrug->getMixingFrom(), nullptr);
    EXPECT_NEAR(s->getPose().bones[1].rotation, 90, 1e-3);
    EXPECT_EQ(ends, std::vector<std::string>{"idle"}) << "the mixed-out entry ends once";

    // A queued entry mixing in starts its mix before the end of the one before, so that the mix is
    // over at that end.
    ends.clear();
    // Applies to pairs without a mix of their own, here shrug to wave and wave to idle; the 0.4 s
    // set for idle to shrug does not carry over to them.
    s->setDefaultMix(0.2f);
    s->setAnimation(0, "wave", false);
    TrackEntry* idle = s->addAnimation(0, "idle", true, 0);
    ASSERT_NE(idle, nullptr);
    // At 0.9 s idle has run 0.1 s of its 0.2 s mix, so wave is still being mixed out. Two more
    // steps reach 1.1 s, past the end of the mix at 1.0.
    frames(9, 0.1f);
    EXPECT_EQ(s->getCurrent(0), idle) << "wave ends at 1 s, idle begins at 0.8";
    EXPECT_NE(idle->getMixingFrom(), nullptr);
    frames(2, 0.1f);
    EXPECT_EQ(idle->getMixingFrom(), nullptr);
    EXPECT_NEAR(s->getPose().bones[1].rotation, 135, 1e-3);
    EXPECT_EQ(ends, (std::vector<std::string>{"shrug", "wave"}));
}

TEST_F(PosedSkeletonTest, TracksLayerByTheirAlpha) {
    SkeletonAnimation* s = makePosed();
    ASSERT_NE(s, nullptr);
    s->setAnimation(0, "wave", true);
    TrackEntry* over = s->setAnimation(1, "idle", true);
    over->setAlpha(0.5f);
    frame(0.5f); // wave at 0.5 s: the arm at 0; idle's 135 half over it
    // Tracks are applied from the lowest up, each over what the ones below have left: from 0
    // towards 135 by the alpha of 0.5 gives 67.5. The root has no key in idle, so it keeps wave's
    // 8 * 0.5 = 4.
    EXPECT_NEAR(s->getPose().bones[1].rotation, 67.5f, 1e-3);
    EXPECT_NEAR(s->getPose().bones[0].x, 4, 1e-3) << "the root keyed by the lower track only";
}

} // namespace

TEST_F(PosedSkeletonTest, ASkinShowsItsAttachmentsOverTheDefaultSkinsAndAnUnknownOneKeepsTheSkinShown) {
    // The same skeleton is written with its skins once as a list and once as an object keyed by
    // name, and both forms must behave alike.
    for (bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "skins listed" : "skins by name");
        umbtest::writeSkinnedSkeleton(dir, "spine/skinned", listed);
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("spine/skinned.json", "spine/skinned.atlas", 1.0f);
        ASSERT_NE(s, nullptr);
        scene->addChild(s);
        ASSERT_EQ(s->getSkeletonData().skins().size(), 2u);
        EXPECT_NE(s->getSkeletonData().findSkin("gold"), nullptr);
        EXPECT_EQ(s->getSkeletonData().findSkin("default"), nullptr) << "the default skin is the skeleton's own";
        // The rows run in order on one node, so a row starts with the skin the one before has
        // left. That is why the refused "nope" still expects gold. For "bare" the hand comes from
        // the default skin's picture at 32, as it does with no special skin at all.
        const struct {
            const char* skin;
            bool taken;
            const char* shown; // the skin shown after
            float handPageX;   // where on the page the hand's picture comes from
        } cases[] = {{"gold", true, "gold", 48},
                     {"nope", false, "gold", 48},
                     {"bare", true, "bare", 32},
                     {"default", true, "default", 32}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.skin);
            // Taken just before the call, so that a line counted below comes from setSkin and not
            // from loading the node.
            const size_t logged = plat::core::Log::written();
            EXPECT_EQ(s->setSkin(c.skin), c.taken);
            EXPECT_EQ(s->getSkinName(), c.shown);
            EXPECT_EQ(plat::core::Log::written() > logged, !c.taken) << "a missing skin is logged";
            frame(0);
            auto drawn = drawnBy(s);
            ASSERT_EQ(drawn.size(), 2u);
            EXPECT_EQ(drawn[0]->textureRect, plat::core::Rect(0, 0, 32, 32)) << "the body from the default skin";
            EXPECT_EQ(drawn[1]->textureRect.origin.x, c.handPageX);
            EXPECT_NE(s->describe().find(std::string("skin=") + c.shown), std::string::npos);
        }
        s->removeFromParent();
    }
}

TEST_F(PosedSkeletonTest, TheBoundingBoxHoldsTheShownRegionsOfThePoseInTheParentsSpace) {
    SkeletonAnimation* s = makePosed();
    ASSERT_NE(s, nullptr);
    s->setPosition(100, 50);
    frame(0);
    // The body 32 x 32 on the root; the hand 8 x 16 standing at (6..14, 0..16) on the turned arm.
    EXPECT_EQ(s->getPoseBoundsLocal(), plat::core::Rect(-16, -16, 32, 32));
    s->setScale(2);
    // The hand lies inside the body's square, so the body alone sets the box: (100 - 2 * 16, 50 -
    // 2 * 16) = (68, 18), 64 on a side. The new scale counts at once, without a frame in between.
    EXPECT_EQ(s->getPoseBoundingBox(), plat::core::Rect(68, 18, 64, 64));
    s->setAttachment("body", "");
    // With the body gone the hand's box remains, scaled and moved: x from 100 + 2 * 6 = 112 to
    // 128, y from 50 to 50 + 2 * 16 = 82.
    EXPECT_EQ(s->getPoseBoundingBox(), plat::core::Rect(112, 50, 16, 32));
    // The box follows the pose: the arm turned back a quarter lays the hand along x.
    s->setScale(1);
    s->setAnimation(0, "wave", false);
    frames(5, 0.1f); // 0.5 s: the arm at -90 (straight along x), grown to 1.25
    // The body is still hidden, since wave has no attachment keys for it, so this box measures the
    // hand alone.
    const plat::core::Rect box = s->getPoseBoundsLocal();
    EXPECT_GT(box.size.width, box.size.height);
    s->setAttachment("hand", "");
    s->setAttachment("body", "");
    EXPECT_EQ(s->getPoseBoundingBox(), plat::core::Rect(100, 50, 0, 0)) << "nothing shows: the node's origin";
}

TEST_F(PosedSkeletonTest, RegionsOfTheAtlassLaterPagesDrawFromTheirOwnPictures) {
    // The body on the first page, the hand on the second ("figure2.png"), both straight alpha.
    dir.write("spine/figure.png", umbtest::skeletonPagePng());
    dir.write("spine/figure2.png", umbtest::skeletonPagePng());
    dir.write("spine/figure.atlas",
              "\nfigure.png\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
              "body\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n"
              "\nfigure2.png\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
              "hand\n  rotate: false\n  xy: 32, 0\n  size: 16, 8\n  orig: 16, 8\n  offset: 0, 0\n  index: -1\n");
    dir.write("spine/figure.json", umbtest::posedSkeletonJson());
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("spine/figure.json", "spine/figure.atlas", 1.0f);
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    EXPECT_TRUE(cache->isPngPremultiplied()) << "the loads put the switch back";
    frame(0);
    auto drawn = drawnBy(s);
    ASSERT_EQ(drawn.size(), 2u);
    // The cache key is the page's name from the atlas placed in the atlas file's folder.
    EXPECT_EQ(drawn[0]->texture, cache->getTextureForKey("spine/figure.png"));
    EXPECT_EQ(drawn[1]->texture, cache->getTextureForKey("spine/figure2.png"));
    ASSERT_NE(drawn[1]->texture, nullptr);
    EXPECT_FALSE(drawn[1]->texture->hasPremultipliedAlpha());
    // A page that is missing leaves its regions undrawn, the others drawn, and says so.
    cache->removeAllTextures();
    // This atlas puts the hand on a page that is not written to the folder and the body on one
    // that is. Loading still gives a node, because a lost picture costs its own regions and not
    // the skeleton.
    dir.write("spine/lost.atlas", "\nlost.png\nsize: 64,32\nhand\n  xy: 32, 0\n  size: 16, 8\n"
                                  "\nfigure.png\nsize: 64,32\nbody\n  xy: 0, 0\n  size: 32, 32\n");
    const size_t logged = plat::core::Log::written();
    SkeletonAnimation* lost = SkeletonAnimation::createWithJsonFile("spine/figure.json", "spine/lost.atlas", 1.0f);
    ASSERT_NE(lost, nullptr);
    EXPECT_GT(plat::core::Log::written(), logged);
    scene->addChild(lost);
    frame(0);
    drawn = drawnBy(lost);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->textureRect, plat::core::Rect(0, 0, 32, 32));
}

TEST_F(PosedSkeletonTest, ASkeletonDrawsIntoARenderTextureInTheColourItIsGiven) {
    SkeletonAnimation* s = makePosed();
    ASSERT_NE(s, nullptr);
    s->removeFromParent();
    s->retain();
    s->setPosition(32, 32);
    // The grey silhouette of a figure the player does not own: the skeleton tinted grey, drawn once.
    s->setColor(plat::core::Color3B(80, 80, 80));
    plat::scene::RenderTexture* target = plat::scene::RenderTexture::create(64, 64);
    ASSERT_NE(target, nullptr);
    scene->addChild(target);
    target->beginWithClear(0, 0, 0, 0);
    // Between begin and end the commands of a visit go into the texture's capture. The node is
    // visited by hand because it has no parent that would do it.
    s->visit();
    target->end();
    const auto& capture = target->capture();
    ASSERT_EQ(capture.size(), 2u);
    EXPECT_TRUE(target->isCaptureCleared());
    for (const DrawCommand& c : capture) {
        EXPECT_EQ(c.node, s);
        // Body and hand are white in the setup pose, so the node's tint comes through unchanged in
        // both.
        EXPECT_EQ(c.color, plat::core::Color3B(80, 80, 80));
    }
    EXPECT_EQ(capture[0].rect, plat::core::Rect(16, 16, 32, 32));
    // Nothing of it reaches the screen's list.
    frame(0);
    EXPECT_TRUE(drawnBy(s).empty());
    s->release();
}
