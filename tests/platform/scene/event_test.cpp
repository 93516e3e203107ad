/*
 * Drives the director's event dispatcher with hand-made touches, keys and custom events, and
 * compares the order in which listeners are called. Listeners append to a log that belongs to the
 * test, so the expected vectors fix both who heard an event and when. The later tests change the
 * set of listeners, partly from inside a callback, and check that order, count and references
 * still hold. The dispatcher is shared through the Director, so what a test or a loop pass leaves
 * registered can be called by later events.
 */
#include <gtest/gtest.h>

#include "platform/scene/event_dispatcher.h"
#include "platform/scene/layer.h"
#include "scene_fixture.h"

using namespace plat::scene;

namespace {

// What a logging listener should do. The log is borrowed: the vector must live for as long as the
// listener can still be called.
struct Listening {
    std::vector<std::string>* log;
    std::string name;
    bool claims;
    bool swallows;
};

// Builds a listener that writes its name and the phase into the log. The callbacks hold their own
// copies of name and claims, so the Listening passed in may be a temporary; only the log is shared
// with the caller.
EventListenerTouchOneByOne* touchListener(const Listening& l) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(l.swallows);
    auto* log = l.log;
    std::string name = l.name;
    bool claims = l.claims;
    listener->onTouchBegan = [=](Touch*, Event*) {
        log->push_back(name + ".began");
        return claims;
    };
    listener->onTouchMoved = [=](Touch*, Event*) { log->push_back(name + ".moved"); };
    listener->onTouchEnded = [=](Touch*, Event*) { log->push_back(name + ".ended"); };
    return listener;
}

// The event lives on the stack for one dispatch, while the Touch belongs to the caller and is used
// again for the following phases.
void touch(EventDispatcher* dispatcher, Touch* t, EventTouch::EventCode code) {
    EventTouch event(code, t);
    dispatcher->dispatchEvent(&event);
}

} // namespace

// Scene: back (z 0) holding a child at z 5, front (z 1) above both; fixed priorities -1 and +1 around.
TEST_F(SceneTest, TouchesGoTopmostFirstAndStopAtASwallowingClaim) {
    struct Case {
        const char* what;
        bool frontClaims, frontSwallows, childClaims, childSwallows;
        std::vector<std::string> log;
        const char* claims; // the touch log's line for the touch's start
    };
    // Began goes to priority -1, then to the scene graph from the top down, then to priority +1,
    // until a listener that swallows returns true. Moved and ended go only to those that claimed.
    // In the second case front claims and swallows, so child, back and last do not even hear
    // began; in the third front lets the touch through and child stops it.
    const Case cases[] = {
        {"nobody claims",
         false,
         true,
         false,
         true,
         {"first.began", "front.began", "child.began", "back.began", "last.began", "first.moved", "first.ended"},
         "touch 0 began (10,10): claimed by priority -1"},
        {"front claims and swallows",
         true,
         true,
         false,
         true,
         {"first.began", "front.began", "first.moved", "front.moved", "first.ended", "front.ended"},
         "touch 0 began (10,10): claimed by priority -1, Node \"front\" (swallowed)"},
        {"front claims without swallowing: the child still hears",
         true,
         false,
         true,
         true,
         {"first.began", "front.began", "child.began", "first.moved", "front.moved", "child.moved", "first.ended",
          "front.ended", "child.ended"},
         "touch 0 began (10,10): claimed by priority -1, Node \"front\", Node \"child\" #5 (swallowed)"},
        {"front refuses: no moves or end for it",
         false,
         true,
         true,
         true,
         {"first.began", "front.began", "child.began", "first.moved", "child.moved", "first.ended", "child.ended"},
         "touch 0 began (10,10): claimed by priority -1, Node \"child\" #5 (swallowed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        // The touch log outlives a pass, so it is emptied for the three lines counted below to be
        // this case's own.
        dispatcher->clearTouchLog();
        Node* back = Node::create();
        Node* child = Node::create();
        Node* front = Node::create();
        back->setName("back");
        child->setName("child");
        child->setTag(5);
        front->setName("front");
        // The 5 ranks child only inside back. Front has the smaller number 1, but it is compared
        // with back's 0, so front lies above the whole of back's branch.
        back->addChild(child, 5);
        scene->addChild(back, 0);
        scene->addChild(front, 1);
        // The fixed-priority "first" claims without swallowing, so it hears everything.
        dispatcher->addEventListenerWithFixedPriority(touchListener({&log, "first", true, false}), -1);
        // Refuses whatever it hears, so it appears only as "last.began", and only when no listener
        // before it swallowed the touch.
        dispatcher->addEventListenerWithFixedPriority(touchListener({&log, "last", false, false}), 1);
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener({&log, "back", false, true}), back);
        dispatcher->addEventListenerWithSceneGraphPriority(
            touchListener({&log, "child", c.childClaims, c.childSwallows}), child);
        dispatcher->addEventListenerWithSceneGraphPriority(
            touchListener({&log, "front", c.frontClaims, c.frontSwallows}), front);
        auto* t = new Touch();
        // The first point is the one the touch log reports. The second has the same x and a y that
        // makes 720 together with the first: 10 + 710.
        t->setTouchInfo(0, Vec2(10, 10), Vec2(10, 710), true);
        touch(dispatcher, t, EventTouch::EventCode::BEGAN);
        touch(dispatcher, t, EventTouch::EventCode::MOVED);
        touch(dispatcher, t, EventTouch::EventCode::ENDED);
        t->release();
        EXPECT_EQ(log, c.log);
        // One line for each of the three dispatches; the first of them names the claimers of
        // began.
        ASSERT_EQ(dispatcher->touchLog().size(), 3u);
        EXPECT_EQ(dispatcher->touchLog()[0], c.claims);
        // The callbacks point at this pass's log, which ends with the loop body, so the listeners
        // have to go before the next pass dispatches.
        dispatcher->removeAllEventListeners();
        back->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(SceneTest, ListenersOfNodesOffTheSceneHearNothing) {
    std::vector<std::string> log;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Node* node = Node::create();
    // The node has no parent at first and loses it again later; this reference keeps it alive
    // through both stretches.
    node->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener({&log, "n", true, true}), node);
    auto* t = new Touch();
    t->setTouchInfo(0, Vec2(1, 1), Vec2(1, 719), true);
    // Not heard, as the node is not in the scene yet. The same phase sent after addChild gives the
    // single "n.began" expected below.
    touch(dispatcher, t, EventTouch::EventCode::BEGAN);
    scene->addChild(node);
    touch(dispatcher, t, EventTouch::EventCode::BEGAN);
    // Without cleanup the node leaves the scene but is still alive. Even though its listener
    // claimed the touch, the ended that follows does not reach it.
    node->removeFromParentAndCleanup(false);
    touch(dispatcher, t, EventTouch::EventCode::ENDED);
    EXPECT_EQ(log, std::vector<std::string>{"n.began"});
    // A node that goes away takes its listeners with it.
    node->release();
    // The listener list is looked at after a frame has run, not directly after the release.
    frame(0);
    EXPECT_TRUE(dispatcher->listeners().empty());
    t->release();
}

TEST_F(SceneTest, ANodesPauseAndResumeReachItsOwnListenersOfThatDispatcherOnly) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // A second dispatcher with a listener for the same node, to show that Node::pause() reaches
    // the director's dispatcher and no other.
    EventDispatcher other;
    Node* node = Node::create();
    Node* neighbour = Node::create();
    scene->addChild(node);
    scene->addChild(neighbour);
    auto* first = EventListenerCustom::create("e", [](EventCustom*) {});
    auto* second = EventListenerCustom::create("e", [](EventCustom*) {});
    auto* elsewhere = EventListenerCustom::create("e", [](EventCustom*) {});
    auto* beside = EventListenerCustom::create("e", [](EventCustom*) {});
    dispatcher->addEventListenerWithSceneGraphPriority(first, node);
    other.addEventListenerWithSceneGraphPriority(elsewhere, node);
    dispatcher->addEventListenerWithSceneGraphPriority(second, node);
    dispatcher->addEventListenerWithSceneGraphPriority(beside, neighbour);
    // Reads the flags afresh at each call, in the order first, second, elsewhere, beside. Only
    // beside hears for the neighbour.
    auto paused = [&] {
        return std::vector<bool>{first->isPaused(), second->isPaused(), elsewhere->isPaused(), beside->isPaused()};
    };
    EXPECT_EQ(paused(), (std::vector<bool>{false, false, false, false}));
    node->pause();
    EXPECT_EQ(paused(), (std::vector<bool>{true, true, false, false})) << "the director's, of this node";
    // The listener in the other dispatcher has to be paused through that dispatcher. For the same
    // reason the node's resume() below frees first and second but leaves elsewhere paused.
    other.pauseEventListenersForTarget(node);
    EXPECT_EQ(paused(), (std::vector<bool>{true, true, true, false}));
    node->resume();
    EXPECT_EQ(paused(), (std::vector<bool>{false, false, true, false}));
    // first is not retained here but is still read by paused() below, so nothing that drains the
    // autorelease pool may be put in between.
    dispatcher->removeEventListener(first);
    node->pause();
    EXPECT_EQ(paused(), (std::vector<bool>{false, true, true, false})) << "a removed listener is left as it was";
    // Empties the local dispatcher before it goes out of scope, as the node it listens for lives
    // on in the scene.
    other.removeAllEventListeners();
    node->resume();
}

TEST_F(SceneTest, KeysReachLayersAndCustomEventsGoByName) {
    struct BackLayer : Layer {
        std::vector<int> released;
        // Keeps the bare key codes, so the single 6 expected below is the number behind KEY_BACK.
        // The press is sent first and must add nothing here.
        void onKeyReleased(EventKeyboard::KeyCode code, Event*) override { released.push_back(static_cast<int>(code)); }
    };
    auto* layer = new BackLayer();
    layer->init();
    layer->autorelease();
    layer->setKeyboardEnabled(true);
    scene->addChild(layer);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The flag tells a press (true) from a release (false).
    EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true), up(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher->dispatchEvent(&down);
    dispatcher->dispatchEvent(&up);
    EXPECT_EQ(layer->released, std::vector<int>{6});

    std::vector<std::string> heard;
    // The user data is an untyped pointer, so sender and listener must agree on its type; here it
    // is a C string that is read during the dispatch.
    dispatcher->addCustomEventListener("ping", [&](EventCustom* e) {
        heard.push_back("ping " + std::string(static_cast<const char*>(e->getUserData())));
        // Removing itself while the event is delivered is allowed.
        dispatcher->removeCustomEventListeners("ping");
    });
    dispatcher->addCustomEventListener("pong", [&](EventCustom*) { heard.push_back("pong"); });
    // The cast only fits the literal to the untyped parameter; the listener does not write through
    // it. The second ping finds no listener any more, so "ping 2" must not turn up, while pong is
    // untouched.
    dispatcher->dispatchCustomEvent("ping", const_cast<char*>("1"));
    dispatcher->dispatchCustomEvent("ping", const_cast<char*>("2"));
    dispatcher->dispatchCustomEvent("pong");
    EXPECT_EQ(heard, (std::vector<std::string>{"ping 1", "pong"}));
}

// A window brought to the front takes its listener off and puts it back, often from inside a touch.
TEST_F(SceneTest, AListenerPutBackDuringADispatchHearsOnce) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Node* node = Node::create();
    scene->addChild(node);
    int began = 0;
    // Lets the listener put itself back during its first call only, so the second touch runs an
    // ordinary dispatch.
    bool putBack = true;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        if (putBack) {
            putBack = false;
            // The listener takes itself off while its own callback is running, so the dispatcher
            // must not destroy it here, and must not visit the new registration within the same
            // touch.
            dispatcher->removeEventListener(listener);
            dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    auto* t = new Touch();
    t->setTouchInfo(0, Vec2(1, 1), Vec2(1, 719), true);
    touch(dispatcher, t, EventTouch::EventCode::BEGAN);
    // The old registration must not stay in the list beside the new one.
    EXPECT_EQ(dispatcher->listeners().size(), 1u);
    touch(dispatcher, t, EventTouch::EventCode::BEGAN);
    EXPECT_EQ(began, 2) << "one touch, one call";
    dispatcher->removeEventListener(listener);
    touch(dispatcher, t, EventTouch::EventCode::BEGAN);
    EXPECT_EQ(began, 2) << "removed means removed";
    t->release();
}

// Nodes without listeners are passed over when they go; a node's listeners are counted as they come,
// go and move to another node.
TEST_F(SceneTest, ListenersGoWithTheNodeTheyHearFor) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Both refuse touches; this test is about registration and sends no event.
    EventListenerTouchOneByOne* first = touchListener({&log, "first", false, false});
    EventListenerTouchOneByOne* second = touchListener({&log, "second", false, false});
    dispatcher->addEventListenerWithSceneGraphPriority(first, a);
    dispatcher->addEventListenerWithSceneGraphPriority(second, a);
    // From here first no longer counts for a, although the dispatcher may not have cleared its
    // entry yet.
    dispatcher->removeEventListener(first);
    // Moved from a to b while it waits for the purge.
    first->retain();
    // The reference taken above carries first across the gap between its removal and this call;
    // after it the dispatcher holds its own again.
    dispatcher->addEventListenerWithSceneGraphPriority(first, b);
    first->release();
    Node* quiet = Node::create();
    // Asking for a node without listeners must change nothing: second still hears for a and first
    // for b, which makes the two counted next.
    dispatcher->removeEventListenersForTarget(quiet);
    EXPECT_EQ(dispatcher->listeners().size(), 2u);
    // Must take second only. If first were still counted under a, it would be lost here although
    // it now belongs to b.
    dispatcher->removeEventListenersForTarget(a);
    ASSERT_EQ(dispatcher->listeners().size(), 1u);
    EXPECT_EQ(dispatcher->listeners()[0], first);
    // Asking a second time for a node that has already been emptied is allowed.
    dispatcher->removeEventListenersForTarget(a);
    dispatcher->removeEventListenersForTarget(b);
    EXPECT_TRUE(dispatcher->listeners().empty());
}

// A list of many rows comes and goes a row at a time: what stays keeps its order, hears in it, and what
// went hears nothing and is given back at once, also when a touch takes rows away while it is delivered.
TEST_F(SceneTest, ManyListenersGoAtATimeAndTheRestKeepTheirOrder) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> log;
    constexpr int kRows = 40;
    std::vector<Node*> rows;
    // Two listeners for each row, so row i owns the entries 2 * i ("a") and 2 * i + 1 ("b"). The
    // indexes below rely on this.
    std::vector<EventListenerTouchOneByOne*> listeners;
    for (int i = 0; i < kRows; ++i) {
        Node* row = Node::create();
        scene->addChild(row);
        rows.push_back(row);
        for (const char* part : {"a", "b"}) {
            EventListenerTouchOneByOne* l = touchListener({&log, std::to_string(i) + part, false, false});
            dispatcher->addEventListenerWithSceneGraphPriority(l, row);
            listeners.push_back(l);
        }
    }
    // The topmost row takes rows 0 to 9 away while the touch is delivered: they were ranked already,
    // and hear nothing.
    listeners[2 * 39]->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("39a.began");
        // By the time this runs, rows 1, 2, 4, 5, 7 and 8 have already lost their listeners, so
        // only 0, 3, 6 and 9 still have some to lose.
        for (int i = 0; i < 10; ++i) dispatcher->removeEventListenersForTarget(rows[i]);
        return false;
    };
    // Every row but each third goes, one by one or by its node; a listener kept for the check is handed
    // back when it goes.
    EventListenerTouchOneByOne* watched = listeners[2 * 1];
    watched->retain();
    // Includes the dispatcher's reference and the one just taken, so that the drop by exactly one
    // can be checked after the removal.
    const unsigned held = watched->getReferenceCount();
    for (int i = 0; i < kRows; ++i) {
        // Rows 0, 3, 6 up to 39 stay: 14 rows with 28 listeners. Of the others, odd rows go by
        // their node and even rows one listener at a time, so both ways are mixed in one list.
        if (i % 3 == 0) continue;
        if (i % 2) {
            dispatcher->removeEventListenersForTarget(rows[i]);
        } else {
            dispatcher->removeEventListener(listeners[2 * i]);
            dispatcher->removeEventListener(listeners[2 * i + 1]);
        }
    }
    EXPECT_EQ(watched->getReferenceCount(), held - 1) << "the dispatcher gave its reference back";
    EXPECT_FALSE(watched->isRegistered());
    watched->release();
    // The listeners that should be left, in the order they were added. The start must be a
    // multiple of 3, as the steps of 3 have to land on rows that stayed.
    auto kept = [&](int from) {
        std::vector<EventListener*> out;
        for (int i = from; i < kRows; i += 3) out.insert(out.end(), {listeners[2 * i], listeners[2 * i + 1]});
        return out;
    };
    // Compares before any dispatch, so the list must be in order straight after the removals, not
    // only once a touch has gone through.
    EXPECT_EQ(dispatcher->listeners(), kept(0));

    auto* t = new Touch();
    t->setTouchInfo(0, Vec2(1, 1), Vec2(1, 719), true);
    touch(dispatcher, t, EventTouch::EventCode::BEGAN);
    // The rows came in order, so the last drawn (the topmost) hears first; a node's own listeners in
    // the order they came.
    std::vector<std::string> heard;
    // Rows 39, 36 and so on down to 12 are ten rows and twenty calls. Rows 9 to 0 are missing
    // because row 39, which hears first, took them away.
    for (int i = 39; i >= 12; i -= 3)
        heard.insert(heard.end(), {std::to_string(i) + "a.began", std::to_string(i) + "b.began"});
    EXPECT_EQ(log, heard);
    EXPECT_EQ(dispatcher->listeners(), kept(12));
    log.clear();
    // The callback of row 39 asks again for rows 0 to 9, which have nothing left, so the same
    // twenty listeners hear this touch.
    touch(dispatcher, t, EventTouch::EventCode::BEGAN);
    EXPECT_EQ(log.size(), kept(12).size());
    t->release();
}

namespace {

// A layer hearing sets of fingers, each call logged with the ids it was handed.
struct SetLayer : Layer {
    std::vector<std::string> log;
    // Writes the phase and then the ids in the order received, for example "began 0 1", so that
    // one line stands for one call.
    void note(const char* phase, const std::vector<Touch*>& touches) {
        std::string line = phase;
        for (const Touch* t : touches) line += " " + std::to_string(t->getID());
        log.push_back(line);
    }
    void onTouchesBegan(const std::vector<Touch*>& t, Event*) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t, Event*) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t, Event*) override { note("ended", t); }
};

} // namespace

// Two fingers down together, moved and lifted: a swallowing one-by-one layer above takes the finger
// it claims, the set layer below hears the rest of each set.
TEST_F(SceneTest, TouchSetsReachAllAtOnceListenersWithWhatOneByOneListenersLeft) {
    auto* below = new SetLayer();
    below->init();
    below->autorelease();
    below->setName("sets");
    below->setTouchMode(Layer::TouchMode::ALL_AT_ONCE);
    // Touches are switched on once the mode is chosen; at the end of the test the mode is changed
    // while they are on.
    below->setTouchEnabled(true);
    EXPECT_EQ(below->getTouchMode(), Layer::TouchMode::ALL_AT_ONCE);
    scene->addChild(below, 0);
    std::vector<std::string> log;
    // Above: claims only fingers on the left half, and swallows them.
    auto* above = EventListenerTouchOneByOne::create();
    above->setSwallowTouches(true);
    above->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("above.began " + std::to_string(t->getID()));
        // Decides for each finger by itself: finger 0 at x 100 is claimed and swallowed, finger 1
        // at x 900 is refused and stays in the set.
        return t->getLocation().x < 640;
    };
    above->onTouchMoved = [&](Touch* t, Event*) { log.push_back("above.moved " + std::to_string(t->getID())); };
    above->onTouchEnded = [&](Touch* t, Event*) { log.push_back("above.ended " + std::to_string(t->getID())); };
    auto* front = Node::create();
    front->setName("front");
    scene->addChild(front, 1);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(above, front);

    auto* a = new Touch();
    auto* b = new Touch();
    a->setTouchInfo(0, Vec2(100, 100), Vec2(100, 620), true);
    b->setTouchInfo(1, Vec2(900, 100), Vec2(900, 620), true);
    // Sends one event with a whole set of fingers, where touch() at the top of the file sends a
    // single one.
    auto send = [&](EventTouch::EventCode code, std::vector<Touch*> touches) {
        EventTouch event(code, std::move(touches));
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    };
    // above is asked twice, once for each finger, and then the layer below gets one call with what
    // is left, "began 1".
    send(EventTouch::EventCode::BEGAN, {a, b});
    a->setTouchInfo(0, Vec2(120, 100), Vec2(120, 620), false);
    b->setTouchInfo(1, Vec2(920, 100), Vec2(920, 620), false);
    send(EventTouch::EventCode::MOVED, {a, b});
    // The fingers are lifted one after the other. The first end reaches the set layer alone; in
    // the second the only finger was swallowed, so the layer gets no call rather than an empty
    // set.
    send(EventTouch::EventCode::ENDED, {b});
    send(EventTouch::EventCode::ENDED, {a});
    EXPECT_EQ(log, (std::vector<std::string>{"above.began 0", "above.began 1", "above.moved 0", "above.ended 0"}));
    EXPECT_EQ(below->log, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}))
        << "finger 0 was swallowed above; an event left with no finger reaches no set listener";
    const auto lines = Director::getInstance()->getEventDispatcher()->touchLog();
    ASSERT_GE(lines.size(), 2u);
    // Searches the lines instead of using an index. rfind with position 0 tests whether the line
    // starts with the text.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.rfind("touch 1 began (900,100): not claimed; set of 1 heard by ", 0) == 0 &&
                                      l.find("SetLayer \"sets\"") != std::string::npos;
                           }),
              lines.end());

    // Without the layer above, the set layer hears both fingers in one call.
    Director::getInstance()->getEventDispatcher()->removeEventListener(above);
    // Clears what was heard with the other listener present, so that the two lines below come from
    // these two dispatches.
    below->log.clear();
    a->setTouchInfo(0, Vec2(100, 100), Vec2(100, 620), true);
    b->setTouchInfo(1, Vec2(900, 100), Vec2(900, 620), true);
    send(EventTouch::EventCode::BEGAN, {a, b});
    send(EventTouch::EventCode::ENDED, {a, b});
    EXPECT_EQ(below->log, (std::vector<std::string>{"began 0 1", "ended 0 1"}));
    // Back to one by one: the set handlers hear no more.
    below->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
    // Changing the mode must leave touches switched on, otherwise the silence checked below would
    // prove nothing about the mode.
    EXPECT_TRUE(below->isTouchEnabled());
    below->log.clear();
    send(EventTouch::EventCode::BEGAN, {a});
    EXPECT_TRUE(below->log.empty());
    // Brings finger 0 to an end, after the began just sent, before its Touch is released.
    send(EventTouch::EventCode::CANCELLED, {a});
    a->release();
    b->release();
}
