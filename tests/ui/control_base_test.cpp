// The control base: placement from layout records, badges, stacking helpers, and a touch turned into a
// control event, with its touch effects, click sound and touch blocker, played through the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/audio_engine.h"
#include "platform/scene/menu_item.h"
#include "shell/SoundPlayer.h"
#include "ui/Badge.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/EventDispatcher.h"
#include "ui/MenuEx.h"
#include "window_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

// A control that notes the events and clicks that reach it; its handler takes the events of the
// controls listed in `handles`.
class CProbeControl : public CBaseControl {
public:
    static CProbeControl* Make(CBaseControl* parent, const CPropWndCtrl& record) {
        auto* control = new CProbeControl;
        control->init();
        CPropWndCtrl copy = record;
        control->InitWithProp(&copy, parent);
        control->autorelease();
        return control;
    }
    bool OnControlEventHandler(CEvent* event) override {
        log.push_back("event " + std::to_string(event->GetControlId()) + " value " +
                      std::to_string(event->GetEventValue()));
        sender = event->GetSender();
        for (int id : handles)
            if (id == event->GetControlId()) return true;
        return false;
    }
    void OnButtonClick(plat::core::Ref*, int tag) override { log.push_back("click " + std::to_string(tag)); }

    std::vector<std::string> log;
    std::vector<int> handles;
    plat::core::Ref* sender = nullptr;
};

using Log = std::vector<std::string>;

class ControlBaseTest : public WindowTest {
protected:
    // A window-like control at the origin, 600 x 400.
    CProbeControl* Window() {
        CProbeControl* window = CProbeControl::Make(nullptr, CPropWndCtrl(0, 0, 600, 400, 900));
        ui->addChild(window);
        return window;
    }
    // A touch area of `target` inside `owner`: an item at (x, y) of 60 x 40 in a touch menu of the owner.
    static plat::scene::MenuItem* TouchArea(CBaseControl* owner, CBaseControl* target, float x, float y, int tag) {
        plat::scene::MenuItem* item = CBaseControl::MakeTouchBtn(target, Size(60, 40), true, Vec2(x, y), Vec2(0, 0), 0,
                                                                 tag, plat::core::Color3B(0, 0, 0));
        CMenuEx* menu = CMenuEx::createWithItem(item);
        owner->addChild(menu);
        return item;
    }
    Node* Blocker() const { return root->getChildByName(CRootLayer::kTouchStopTimerName); }
};

TEST_F(ControlBaseTest, ARecordSizesTagsAndPlacesTheControlTopDown) {
    CProbeControl* parent = CProbeControl::Make(nullptr, CPropWndCtrl(0, 0, 300, 300, 1));
    struct Case {
        const char* what{};
        CPropWndCtrl record;
        bool visible{};
        CBaseControl* parent{};
        Vec2 position;
    };
    CPropWndCtrl hidden(10, 20, 100, 40, 7);
    hidden.m_bVisible = false;
    const Case cases[] = {
        // (10, 20, 110, 60) in a parent 300 high: y = 300 - 20 - 40.
        {"in a parent", CPropWndCtrl(10, 20, 100, 40, 7), true, parent, Vec2(10, 240)},
        {"invisible", hidden, false, parent, Vec2(10, 240)},
        {"without a parent", CPropWndCtrl(10, 20, 100, 40, 7), true, nullptr, Vec2(55, 66)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* control = new CProbeControl;
        control->init();
        control->setPosition(55, 66);
        CPropWndCtrl record = c.record;
        control->InitWithProp(&record, c.parent);
        EXPECT_EQ(control->getPosition(), c.position);
        EXPECT_EQ(control->getContentSize(), Size(100, 40));
        EXPECT_EQ(control->getTag(), 7);
        EXPECT_EQ(control->isVisible(), c.visible);
        EXPECT_EQ(control->GetPropWnd(), control->GetPropWndCtrl()) << "the record pointer is the own copy";
        EXPECT_EQ(control->GetPropWndCtrl()->m_rect, record.m_rect);
        CPropWndCtrl child(5, 5, 20, 10, 70);
        EXPECT_EQ(control->GetControlPos(&child), Vec2(5, 25)) << "against its own 40-point height";
        EXPECT_EQ(control->GetControlPos(nullptr), Vec2(0, 0));
        EXPECT_EQ(control->GetBadge(), nullptr);
        control->SetBadgeCount(3); // no badge: nothing
        control->release();
    }
}

TEST_F(ControlBaseTest, BadgesFollowTheRecordsFlagWhateverItsMaximum) {
    WriteImage("interface/badge.png", 24, 20);
    CPropWndCtrl record(0, 0, 100, 40, 7);
    record.m_strBadgeImage = "badge.png";
    record.m_nBadgeMax = 1;  // the record's badge flag
    record.m_nBadgeType = 0; // its maximum count: 0 counts as 99
    CProbeControl* control = CProbeControl::Make(nullptr, record);
    ASSERT_NE(control->GetBadge(), nullptr);
    EXPECT_EQ(control->GetBadge()->getParent(), control);
    EXPECT_EQ(control->GetBadge()->GetMaxCount(), 99);
    control->SetBadgeCount(4);
    EXPECT_TRUE(control->GetBadge()->isVisible());

    CProbeControl* plain = CProbeControl::Make(nullptr, CPropWndCtrl(0, 0, 100, 40, 8));
    EXPECT_EQ(plain->CreateBadge("badge.png", Size(0, 0), Vec2(0.5f, 0.5f), 0, 9), nullptr);
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    CBadge* made = plain->CreateBadge("badge.png", Size(0, 0), Vec2(0.5f, 0.5f), 1, 9);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPosition(), Vec2(50, 20)) << "a size of (0, 0) is the control's";
    EXPECT_EQ(plain->GetBadge(), made);
}

TEST_F(ControlBaseTest, NodesStackAsAColumnOrCentreAsARow) {
    auto node = [](float width, float height) {
        Node* n = Node::create();
        n->setContentSize(Size(width, height));
        return n;
    };
    Node* low = node(10, 30);
    Node* high = node(10, 40);
    // Heights 30 and 40 with a gap of 5 from (0, 0): 75 in all, the first node on top.
    EXPECT_EQ(CBaseControl::AutoAlignNodeVertical({low, nullptr, high}, Vec2(0, 0), 5), 75);
    EXPECT_EQ(low->getPosition(), Vec2(0, 45));
    EXPECT_EQ(high->getPosition(), Vec2(0, 0));

    Node* narrow = node(40, 10);
    Node* wide = node(60, 10);
    // Widths 40 and 60 with a gap of 10 round x 100: 110 in all, from x 45.
    CBaseControl::AutoAlignNodeCenterHorizontal({narrow, nullptr, wide}, Vec2(100, 50), 10);
    EXPECT_EQ(narrow->getPosition(), Vec2(45, 50));
    EXPECT_EQ(wide->getPosition(), Vec2(95, 50));
    CBaseControl::AutoAlignNodeCenterHorizontal({}, Vec2(100, 50), 10); // nothing to lay out
}

// A touch on a control's item becomes CEvent(the control's tag, the control, 0) for the window's
// handler; an unhandled event, or an item with no control above it, goes on to OnButtonClick with the
// item's tag. Each press starts the touch blocker and plays the window's touch effect.
TEST_F(ControlBaseTest, TouchesBecomeControlEventsForTheWindow) {
    CProbeControl* window = Window();
    window->SetTouchEffect(1, "fx_press.csb"); // a studio node: made even without its file
    CProbeControl* handled = CProbeControl::Make(window, CPropWndCtrl(10, 10, 100, 60, 55));
    CProbeControl* unhandled = CProbeControl::Make(window, CPropWndCtrl(200, 10, 100, 60, 56));
    window->addChild(handled);
    window->addChild(unhandled);
    window->handles = {55};
    plat::scene::MenuItem* inHandled = TouchArea(handled, window, 0, 0, 501);
    plat::scene::MenuItem* inUnhandled = TouchArea(unhandled, window, 0, 0, 502);
    // An item with no control above it: its menu hangs in the scene itself.
    plat::scene::MenuItem* loose = CBaseControl::MakeTouchBtn(window, Size(60, 40), true, Vec2(700, 10), Vec2(0, 0), 0,
                                                              503, plat::core::Color3B(0, 0, 0));
    scene->addChild(CMenuEx::createWithItem(loose));
    host.frame(0);

    struct Case {
        const char* what;
        plat::scene::MenuItem* item;
        Log log;
        plat::core::Ref* sender;
    };
    const Case cases[] = {
        {"handled", inHandled, {"event 55 value 0"}, handled},
        {"unhandled", inUnhandled, {"event 56 value 0", "click 502"}, unhandled},
        {"no control above", loose, {"click 503"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->log.clear();
        window->sender = nullptr;
        tap(centreOf(c.item));
        EXPECT_EQ(window->log, c.log);
        EXPECT_EQ(window->sender, c.sender);
        ASSERT_NE(Blocker(), nullptr);
        EXPECT_EQ(Blocker()->getLocalZOrder(), CRootLayer::kTouchStopTimerZOrder);
        // One effect at a time: it carries its tag, so the next press finds it.
        int effects = 0;
        for (Node* child : window->getChildren()) effects += child->getTag() == CBaseControl::kTouchEffectTag ? 1 : 0;
        EXPECT_EQ(effects, 1);
        host.frames(1, 0.02f);
        EXPECT_EQ(Blocker(), nullptr) << "the blocker is gone after 0.01 s";
    }
}

TEST_F(ControlBaseTest, ATapInsideTheBlockersTimePressesNothing) {
    CProbeControl* window = Window();
    plat::scene::MenuItem* first = TouchArea(window, window, 10, 10, 11);
    plat::scene::MenuItem* second = TouchArea(window, window, 200, 10, 12);
    host.frame(0);
    tap(centreOf(first));
    tap(centreOf(second));
    EXPECT_EQ(window->log, (Log{"event 900 value 0", "click 11"})) << "the second tap lands on the blocker";
    host.frames(1, 0.005f);
    tap(centreOf(second));
    EXPECT_EQ(window->log.size(), 2u) << "still inside the 0.01 s";
    host.frames(1, 0.01f);
    tap(centreOf(second));
    EXPECT_EQ(window->log.back(), "click 12");
}

TEST_F(ControlBaseTest, ATouchThatBeginsPlaysTheBeginEffect) {
    CProbeControl* window = Window();
    window->SetTouchEffectBegin(1, "fx_begin.csb");
    plat::scene::MenuItem* item = TouchArea(window, window, 10, 10, 11);
    item->setTouchBeganCallback([window](plat::core::Ref* sender) { window->OnCommandBegin(sender); });
    host.frame(0);
    const Vec2 at = centreOf(item);
    host.touchDown(0, at.x, at.y);
    EXPECT_NE(window->getChildByTag(CBaseControl::kTouchEffectBeginTag), nullptr);
    EXPECT_EQ(window->getChildByTag(CBaseControl::kTouchEffectTag), nullptr) << "the press effect waits for the press";
    host.touchUp(0, at.x, at.y);
}

TEST_F(ControlBaseTest, TheClickSoundByIdOrFileUnlessMuted) {
    CSoundPlayer::GetInstance()->AddSoundFile(140, "click.wav", false);
    dir.write("sound/click.wav", "RIFF");
    dir.write("sound/other.wav", "RIFF");
    CProbeControl* control = Window();
    struct Case {
        const char* what;
        int id;
        const char* file;
        bool mute;
        const char* played; // null: nothing
    };
    const Case cases[] = {
        {"by id", 140, nullptr, false, "click.wav"},
        {"by file", 0, "other.wav", false, "other.wav"},
        {"muted", 140, nullptr, true, nullptr},
        {"none", 0, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file)
            control->SetSoundString(c.file);
        else if (c.id)
            control->SetSoundIndex(c.id);
        else
            control->SetSoundClear();
        control->SetSoundMute(c.mute);
        plat::media::AudioEngine::clearCallLog();
        control->SoundPlay();
        std::string played;
        for (const std::string& line : plat::media::AudioEngine::callLog())
            if (line.rfind("play2d", 0) == 0) played += line;
        if (c.played)
            EXPECT_NE(played.find(c.played), std::string::npos) << played;
        else
            EXPECT_EQ(played, "");
    }
}

// Named listeners: a name holds one void or one answering listener; registering keeps what is there.
TEST(EventListeners, RegisteringKeepsTheFirstAndDispatchAnswersOnlyThroughAnsweringListeners) {
    std::vector<std::string> calls;
    auto plain = [&calls](const char* tag) { return [&calls, tag](CEvent*) { calls.push_back(tag); }; };
    auto answering = [&calls](const char* tag, bool answer) {
        return [&calls, tag, answer](CEvent*) {
            calls.push_back(tag);
            return answer;
        };
    };
    CEventDispatcher dispatcher;
    CEvent event(7, nullptr, 2);
    EXPECT_FALSE(dispatcher.DispatchEvent("key", &event)) << "nothing registered";

    dispatcher.AddEventListener("key", plain("first"));
    dispatcher.AddEventListener("key", plain("second"));
    EXPECT_FALSE(dispatcher.DispatchEvent("key", &event)) << "a void listener answers false";
    EXPECT_EQ(calls, std::vector<std::string>{"first"});

    dispatcher.AddEventListener2("key", answering("answer", true)); // drops the void listener
    EXPECT_TRUE(dispatcher.DispatchEvent("key", &event));
    dispatcher.AddEventListener2("key", answering("later", false));
    EXPECT_TRUE(dispatcher.DispatchEvent("key", &event)) << "the first answering listener stays";

    dispatcher.AddEventListener("key", plain("void again")); // drops the answering listener
    EXPECT_FALSE(dispatcher.DispatchEvent("key", &event));
    dispatcher.DeleteEventListner("key");
    EXPECT_FALSE(dispatcher.DispatchEvent("key", &event));
    dispatcher.AddEventListener("key", nullptr);
    EXPECT_FALSE(dispatcher.DispatchEvent("key", &event)) << "an empty callback is not called";
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "answer", "answer", "void again"}));

    // A listener that replaces itself while it runs finishes its call.
    dispatcher.DeleteEventListner("key");
    dispatcher.AddEventListener("key", [&](CEvent*) {
        dispatcher.DeleteEventListner("key");
        dispatcher.AddEventListener("key", plain("replacement"));
        calls.push_back("replaced itself");
    });
    dispatcher.DispatchEvent("key", &event);
    dispatcher.DispatchEvent("key", &event);
    EXPECT_EQ(calls.back(), "replacement");
}

} // namespace
