/*
 * Creates scene transitions and runs them through the director to pin down what the factories
 * return and in which order scenes enter, exit and are cleaned up. The logging scenes append to
 * one vector owned by the test, so hooks of different scenes can be compared as a single sequence.
 * A replacement is requested first and its outcome read after a later frame call, because the
 * frames carry the change and advance the transition's time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/event_dispatcher.h"
#include "platform/scene/transition.h"
#include "scene_fixture.h"

using namespace plat::scene;

namespace {

// A scene that logs its life-cycle hooks.
struct Logged : Scene {
    // Borrowed from the test and used by the hooks without a null check, so it must be set before
    // the scene enters and must outlive the scene's exit and cleanup.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // The scene is autoreleased, so the caller does not own it: it has to be handed to a
    // transition or the director before the pool lets it go.
    static Logged* make(std::vector<std::string>* log, const std::string& name) {
        auto* s = new Logged();
        s->init();
        s->autorelease();
        s->log = log;
        s->name = name;
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log->push_back(name + " shown");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + " exit");
    }
    void cleanup() override {
        Scene::cleanup();
        log->push_back(name + " cleanup");
    }
};

} // namespace

// Each row pairs the class name expected at run time with a call that builds that class. The
// lambdas bring the factories to one signature, which TransitionPageTurn needs because its create
// takes a third argument.
TEST_F(SceneTest, EveryTransitionKindIsItsOwnClassWithItsDuration) {
    using Make = std::function<TransitionScene*(float, Scene*)>;
    const std::pair<const char*, Make> kinds[] = {
        {"TransitionJumpZoom", [](float t, Scene* s) { return TransitionJumpZoom::create(t, s); }},
        {"TransitionProgressRadialCCW", [](float t, Scene* s) { return TransitionProgressRadialCCW::create(t, s); }},
        {"TransitionProgressRadialCW", [](float t, Scene* s) { return TransitionProgressRadialCW::create(t, s); }},
        {"TransitionProgressHorizontal", [](float t, Scene* s) { return TransitionProgressHorizontal::create(t, s); }},
        {"TransitionProgressVertical", [](float t, Scene* s) { return TransitionProgressVertical::create(t, s); }},
        {"TransitionProgressInOut", [](float t, Scene* s) { return TransitionProgressInOut::create(t, s); }},
        {"TransitionProgressOutIn", [](float t, Scene* s) { return TransitionProgressOutIn::create(t, s); }},
        {"TransitionCrossFade", [](float t, Scene* s) { return TransitionCrossFade::create(t, s); }},
        {"TransitionPageTurn", [](float t, Scene* s) { return TransitionPageTurn::create(t, s, false); }},
        {"TransitionFadeTR", [](float t, Scene* s) { return TransitionFadeTR::create(t, s); }},
        {"TransitionFadeBL", [](float t, Scene* s) { return TransitionFadeBL::create(t, s); }},
        {"TransitionFadeUp", [](float t, Scene* s) { return TransitionFadeUp::create(t, s); }},
        {"TransitionFadeDown", [](float t, Scene* s) { return TransitionFadeDown::create(t, s); }},
        {"TransitionTurnOffTiles", [](float t, Scene* s) { return TransitionTurnOffTiles::create(t, s); }},
        {"TransitionSplitRows", [](float t, Scene* s) { return TransitionSplitRows::create(t, s); }},
        {"TransitionSplitCols", [](float t, Scene* s) { return TransitionSplitCols::create(t, s); }},
        {"TransitionFade", [](float t, Scene* s) { return TransitionFade::create(t, s); }},
        {"TransitionShrinkGrow", [](float t, Scene* s) { return TransitionShrinkGrow::create(t, s); }},
        {"TransitionRotoZoom", [](float t, Scene* s) { return TransitionRotoZoom::create(t, s); }},
        {"TransitionMoveInL", [](float t, Scene* s) { return TransitionMoveInL::create(t, s); }},
        {"TransitionMoveInR", [](float t, Scene* s) { return TransitionMoveInR::create(t, s); }},
        {"TransitionMoveInT", [](float t, Scene* s) { return TransitionMoveInT::create(t, s); }},
        {"TransitionMoveInB", [](float t, Scene* s) { return TransitionMoveInB::create(t, s); }},
        {"TransitionSlideInL", [](float t, Scene* s) { return TransitionSlideInL::create(t, s); }},
        {"TransitionSlideInR", [](float t, Scene* s) { return TransitionSlideInR::create(t, s); }},
        {"TransitionSlideInT", [](float t, Scene* s) { return TransitionSlideInT::create(t, s); }},
        {"TransitionSlideInB", [](float t, Scene* s) { return TransitionSlideInB::create(t, s); }},
    };
    // Grows by a quarter second a row, 0.25 for the first and 0.5 for the second, so a class that
    // ignored its argument and kept a fixed duration would fail.
    float duration = 0.25f;
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        Scene* next = Scene::create();
        TransitionScene* t = make(duration, next);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->className(), name);
        EXPECT_FLOAT_EQ(t->getDuration(), duration);
        EXPECT_EQ(t->getInScene(), next);
        // The scene to leave is not passed to create: the expected one is the fixture's own scene,
        // so a transition picks it up by itself when it is made.
        EXPECT_EQ(t->getOutScene(), scene);
        EXPECT_EQ(make(duration, nullptr), nullptr) << "no scene to go to";
        duration += 0.25f;
    }
    TransitionFade* white = TransitionFade::create(1, Scene::create(), Color3B(255, 255, 255));
    EXPECT_EQ(white->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(white->describe(), "duration=1 colour=(255,255,255)");
    EXPECT_TRUE(TransitionPageTurn::create(1, Scene::create(), true)->isBackwards());
}

TEST_F(SceneTest, ReplacingWithATransitionRunsTheNewSceneAfterTheDuration) {
    std::vector<std::string> log;
    Director* director = Director::getInstance();
    Logged* first = Logged::make(&log, "first");
    director->replaceScene(first);
    frame(0);
    Logged* second = Logged::make(&log, "second");
    log.clear();
    director->replaceScene(TransitionFade::create(0.5f, second, Color3B(255, 255, 255)));
    frame(0);
    EXPECT_EQ(log, std::vector<std::string>{"second enter"}) << "both scenes are entered while it plays";
    EXPECT_NE(director->getRunningScene(), second);
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled()) << "no touches during a transition";
    // Four steps make 0.4 s, short of the 0.5 s asked for; the fifth step below reaches it and
    // puts second in the transition's place.
    frames(4, 0.1f);
    EXPECT_NE(director->getRunningScene(), second);
    frame(0.1f);
    EXPECT_EQ(director->getRunningScene(), second);
    // The old scene exits and is cleaned up before the new one hears that it is shown, and second
    // enters once, not again when it takes over from the transition.
    EXPECT_EQ(log, (std::vector<std::string>{"second enter", "first exit", "first cleanup", "second shown"}));
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());

    // A page turn switches the depth test on and leaves it on.
    director->setDepthTest(false);
    Logged* third = Logged::make(&log, "third");
    // The depth test was cleared just before, so finding it on afterwards is the transition's
    // doing.
    director->replaceScene(TransitionPageTurn::create(0.2f, third, false));
    frames(4, 0.1f);
    EXPECT_EQ(director->getRunningScene(), third);
    EXPECT_TRUE(director->isDepthTest());

    // A transition replaced before it ends lets both of its scenes go.
    log.clear();
    Logged* fourth = Logged::make(&log, "fourth");
    director->replaceScene(TransitionCrossFade::create(1, fourth));
    frame(0);
    Logged* fifth = Logged::make(&log, "fifth");
    // Replaces the transition itself while it is running. Third and fourth are both entered at
    // this point, so both must exit and be cleaned up before fifth enters, and fourth gets no
    // shown entry because its transition did not finish.
    director->replaceScene(fifth);
    frame(0);
    EXPECT_EQ(director->getRunningScene(), fifth);
    EXPECT_EQ(log, (std::vector<std::string>{"fourth enter", "third exit", "third cleanup", "fourth exit",
                                             "fourth cleanup", "fifth enter", "fifth shown"}));
    director->replaceScene(Scene::create()); // the last logging scene goes while the log is there
    // Without this frame the replacement would still be pending, and fifth would write its exit
    // and cleanup into a vector that is gone.
    frame(0);
}
