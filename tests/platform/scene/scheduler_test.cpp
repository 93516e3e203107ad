/*
 * Steps timers and per-frame updates by hand and checks in which frames and in what order they
 * run, and that they stop when told to. The first four tests schedule through nodes in the
 * fixture's running scene, so there a schedule also depends on whether its node is in the scene.
 * The last two drive a scheduler of their own with update() and use the addresses of plain ints as
 * targets. Callbacks count into locals of the test by reference, so time may only be stepped while
 * those locals live.
 */
#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/scene/scheduler.h"
#include "scene_fixture.h"

using namespace plat::scene;

namespace {

struct Ticker : Node {
    int fast = 0, slow = 0;
    void Fast(float) { ++fast; }
    void Slow(float) { ++slow; }
};

struct Other : Node {
    void Tick(float) {}
};

} // namespace

// Frames (1-based) in which a keyed callback runs.
TEST_F(SceneTest, KeyedCallbacksKeepIntervalRepeatAndDelay) {
    // One keyed schedule and the frames it should run in. `runs` has one entry per call, so a
    // frame number appears as often as the callback runs in that frame.
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        float dt;
        int frames;
        std::vector<int> runs;
    };
    // At 0.1 s a frame a delay of 0.25 s has passed in frame 3, as 0.2 falls short of it and 0.3
    // does not. A repeat of 2 means two more runs after the first, so three in all, in frames 2, 4
    // and 6. One frame of 0.35 s holds three whole intervals of 0.1 s, so frame 1 is listed three
    // times.
    const Case cases[] = {
        {"every frame", 0, kRepeatForever, 0, 0.1f, 3, {1, 2, 3}},
        {"once after a delay", 0, 0, 0.25f, 0.1f, 6, {3}},
        {"interval, three runs in all", 0.2f, 2, 0, 0.1f, 10, {2, 4, 6}},
        {"delay then interval", 0.5f, kRepeatForever, 1.0f, 0.25f, 12, {4, 6, 8, 10, 12}},
        // Thirty float steps of 1/30 s add up to a hair under or over 1: the run is due in frame 30.
        {"one second at thirty frames", 1.0f, kRepeatForever, 0, 1.0f / 30, 61, {30, 60}},
        // A long frame runs a timer for every interval it spans.
        {"catch up", 0.1f, kRepeatForever, 0, 0.35f, 1, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        scene->addChild(node);
        std::vector<int> runs;
        // Also the counter of the loop below; the callback captures it by reference and so records
        // the number of the frame it runs in.
        int current = 0;
        node->schedule([&](float) { runs.push_back(current); }, c.interval, c.repeat, c.delay, "tick");
        for (current = 1; current <= c.frames; ++current) frame(c.dt);
        EXPECT_EQ(runs, c.runs);
        node->removeFromParent();
    }
}

TEST_F(SceneTest, UpdatesRunByPriorityAndStopWhenUnscheduledInsideARun) {
    std::vector<std::string> order;
    struct Ticker : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back(getName()); }
    };
    auto make = [&](const char* name, int priority) {
        auto* t = new Ticker();
        // The pool gives up this reference at the end of the next frame; from then on the scene's
        // hold on its child keeps the node alive.
        t->autorelease();
        t->setName(name);
        t->order = &order;
        scene->addChild(t);
        t->scheduleUpdateWithPriority(priority);
        return t;
    };
    // The last to run is added first, so the expected order can't come from the order of adding.
    // The two at priority 0 show that equals do keep that order.
    make("late", 5);
    Ticker* first = make("first", -3);
    make("zero-a", 0);
    make("zero-b", 0);
    frame(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "zero-a", "zero-b", "late"}));

    // A callback that unschedules another target's work in the same frame: the other never runs again.
    order.clear();
    Node* victim = Node::create();
    scene->addChild(victim);
    int victimRuns = 0;
    // Scheduled ahead of the victim's callback, so it runs first and removes that one in the very
    // frame where both are due.
    first->schedule([&](float) { victim->unschedule("v"); }, "killer");
    victim->schedule([&](float) { ++victimRuns; }, "v");
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_FALSE(victim->isScheduled("v"));
}

TEST_F(SceneTest, SchedulesPauseOffTheRunningSceneAndEndWithCleanup) {
    struct Member : Node {
        int runs = 0;
        void Tick(float) { ++runs; }
    };
    auto* node = new Member();
    node->autorelease();
    // The test's own reference, given back at the end: the node leaves the scene below and is
    // still asked for its state after pools have drained.
    node->retain();
    node->schedule(&Member::Tick, 0.1f);
    frames(3, 0.1f);
    EXPECT_EQ(node->runs, 0) << "made off the scene: paused";
    scene->addChild(node);
    frames(3, 0.1f);
    EXPECT_EQ(node->runs, 3);
    // Without cleanup the schedule stays with the node and only pauses; the plain
    // removeFromParent() further down drops it.
    node->removeFromParentAndCleanup(false);
    frames(3, 0.1f);
    EXPECT_EQ(node->runs, 3) << "off the scene again: paused, not lost";
    EXPECT_TRUE(node->isScheduled(&Member::Tick));
    scene->addChild(node);
    frame(0.1f);
    EXPECT_EQ(node->runs, 4);
    node->removeFromParent(); // with cleanup
    EXPECT_FALSE(node->isScheduled(&Member::Tick));
    node->release();
}

TEST_F(SceneTest, MemberScheduleKeysNameTheClassAndOrderNotAnAddress) {
    auto* ticker = new Ticker();
    ticker->init();
    ticker->autorelease();
    auto* other = new Other();
    other->init();
    other->autorelease();
    scene->addChild(ticker);
    scene->addChild(other);
    ticker->schedule(&Ticker::Fast, 0.1f);
    ticker->schedule(&Ticker::Slow, 1.0f);
    other->schedule(&Other::Tick, 0.5f);
    ticker->schedule(&Ticker::Fast, 0.2f); // the same member again: the same key, a new interval
    frame(0);
    std::vector<std::string> keys;
    for (const auto& e : Director::getInstance()->getScheduler()->entries())
        if (!e.perFrame) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"(anonymous namespace)::Ticker::member#1",
                                              "(anonymous namespace)::Ticker::member#2",
                                              "(anonymous namespace)::Other::member#1"}));
    // One second in all: Fast at its new 0.2 s interval runs 5 times, where the old 0.1 s would
    // give 10, and Slow runs once.
    frames(10, 0.1f);
    EXPECT_EQ(ticker->fast, 5);
    EXPECT_EQ(ticker->slow, 1);
    ticker->unschedule(&Ticker::Slow);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::Slow));
    EXPECT_TRUE(ticker->isScheduled(&Ticker::Fast));
}

// Removing all of a target's work finds it however it came into the lists: scheduled from inside a
// run, swept and scheduled again, or ended by its repeat count first. Afterwards nothing of it runs.
TEST(Scheduler, AllOfATargetsWorkGoesWhateverPathItCameBy) {
    struct Case {
        const char* what;
        std::function<void(Scheduler&, void*, int&)> setUp;
    };
    const Case cases[] = {
        {"an update and a timer scheduled inside a run",
         [](Scheduler& s, void* t, int& runs) {
             // Only its address matters, as a second target. It is a local of this lambda, so its
             // work is removed before the lambda returns and no entry keeps the address of a dead
             // variable.
             int starter = 0;
             s.schedule(
                 [&s, t, &runs](float) {
                     s.scheduleUpdate(t, 0, false, [&runs](float) { ++runs; });
                     s.schedule([&runs](float) { ++runs; }, t, 0, false, "inner");
                 },
                 &starter, 0, 0, 0, false, "starter");
             s.update(0.1f);
             s.update(0.1f);
             s.unscheduleAllForTarget(&starter);
         }},
        {"a key unscheduled, swept and scheduled again",
         [](Scheduler& s, void* t, int& runs) {
             s.schedule([&runs](float) { ++runs; }, t, 0, false, "k");
             s.unschedule("k", t);
             s.update(0.1f);
             s.schedule([&runs](float) { ++runs; }, t, 0, false, "k");
         }},
        {"an update dropped while pending, then scheduled again",
         [](Scheduler& s, void* t, int& runs) {
             int starter = 0;
             s.schedule(
                 [&s, t, &runs](float) {
                     s.scheduleUpdate(t, 0, false, [&runs](float) { ++runs; });
                     s.unscheduleUpdate(t);
                 },
                 &starter, 0, 0, 0, false, "starter");
             s.update(0.1f);
             s.unscheduleAllForTarget(&starter);
             s.scheduleUpdate(t, 0, false, [&runs](float) { ++runs; });
         }},
        {"a timer ended by its repeat count, then another",
         [](Scheduler& s, void* t, int& runs) {
             s.schedule([&runs](float) { ++runs; }, t, 0, 0, 0, false, "once");
             s.update(0.1f);
             s.update(0.1f);
             s.schedule([&runs](float) { ++runs; }, t, 0, false, "again");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        int target = 0, bystander = 0, runs = 0, bystanderRuns = 0;
        s.schedule([&bystanderRuns](float) { ++bystanderRuns; }, &bystander, 0, false, "b");
        c.setUp(s, &target, runs);
        s.update(0.1f);
        EXPECT_GT(runs, 0) << "the work was scheduled";
        s.unscheduleAllForTarget(&target);
        // Taken after the removal: the target's count must stand still through the next two
        // updates while the bystander's grows by one in each.
        const int before = runs, bystanderBefore = bystanderRuns;
        s.update(0.1f);
        s.update(0.1f);
        EXPECT_EQ(runs, before);
        EXPECT_EQ(bystanderRuns, bystanderBefore + 2) << "another target's work stays";
        EXPECT_FALSE(s.hasUpdate(&target));
        for (const Scheduler::Entry& e : s.entries()) EXPECT_NE(e.target, &target);
    }
}

// Many targets paused, resumed and cleared between two frames (a scene's nodes leaving at once): each
// keeps exactly its own work, also for a target scheduled again at once after its work was removed,
// and a removed callback lets what it holds go at once.
TEST(Scheduler, ManyTargetsChangedBetweenFramesKeepTheirOwnWork) {
    constexpr int kTargets = 300;
    Scheduler s;
    int targets[kTargets] = {};
    std::vector<int> runs(kTargets, 0);
    auto holding = std::make_shared<int>(0);
    for (int i = 0; i < kTargets; ++i) {
        // The update adds 1, a adds 100, b 10000 and c 1000000, so one sum tells which callbacks
        // ran: 10101 is the first three once each. The update's callback also holds a copy of the
        // shared pointer, whose use count then tells how many of these callbacks still exist.
        s.scheduleUpdate(&targets[i], i % 3, false, [&runs, i, holding](float) { ++runs[i]; });
        s.schedule([&runs, i](float) { runs[i] += 100; }, &targets[i], 0, false, "a");
        s.schedule([&runs, i](float) { runs[i] += 10000; }, &targets[i], 0, false, "b");
    }
    s.update(0.1f);
    for (int i = 0; i < kTargets; ++i) ASSERT_EQ(runs[i], 10101) << i;
    // The order of these calls matters. Target 0 loses all its work and then gets c, so c alone
    // runs. Target 26 stays paused, yet its c is scheduled unpaused and runs.
    for (int i = 0; i < kTargets; ++i) {
        if (i % 2 == 0) s.pauseTarget(&targets[i]);
        if (i % 4 == 0) s.resumeTarget(&targets[i]);
        if (i % 5 == 0) s.unscheduleAllForTarget(&targets[i]);
        if (i % 7 == 0) s.unschedule("b", &targets[i]);
        if (i % 11 == 0) s.unscheduleUpdate(&targets[i]);
        if (i % 13 == 0) s.schedule([&runs, i](float) { runs[i] += 1000000; }, &targets[i], 0, false, "c");
    }
    int kept = 0;
    // Of the 300 targets 60 lose their update with everything else and 28 by unscheduleUpdate, 6
    // of them both ways. That leaves 218, so a use count of 219. It is read before the next
    // update, so a callback kept until then would show.
    for (int i = 0; i < kTargets; ++i) kept += i % 5 != 0 && i % 11 != 0;
    EXPECT_EQ(holding.use_count(), 1 + kept) << "every removed update let its callback go";
    std::fill(runs.begin(), runs.end(), 0);
    s.update(0.1f);
    for (int i = 0; i < kTargets; ++i) {
        SCOPED_TRACE(i);
        const bool paused = i % 2 == 0 && i % 4 != 0, gone = i % 5 == 0;
        int expected = 0;
        if (!paused && !gone && i % 11 != 0) expected += 1;
        if (!paused && !gone) expected += 100;
        if (!paused && !gone && i % 7 != 0) expected += 10000;
        if (i % 13 == 0) expected += 1000000; // scheduled unpaused
        EXPECT_EQ(runs[i], expected);
        EXPECT_EQ(s.isTargetPaused(&targets[i]), paused && !gone);
        EXPECT_EQ(s.hasUpdate(&targets[i]), !gone && i % 11 != 0);
        EXPECT_EQ(s.isScheduled("b", &targets[i]), !gone && i % 7 != 0);
    }
}
