// The message box and its relatives, opened as the game opens them and answered by taps through the
// host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "guide/GuideManager.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "support/WindowStage.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "ui/WndAlertLowDevice.h"
#include "window_fixture.h"
#include "world/User2D.h"

using plat::core::Vec2;
using plat::scene::Node;

namespace {

// Opens message boxes through their static openers, taps their controls through the host and
// compares the value and control id each callback receives. The fixture writes the window layouts
// first; a test then opens a box, lets the opening animation run out, taps, and checks both the
// noted answers and whether the box is gone. The common box is a single shared instance: opening a
// message while it is up replaces the content and the callback. The guide's box and the low-spec
// offer are windows of their own and are tapped directly, not through the fixture's helper.
struct Answer {
    int value, controlId;
    bool operator==(const Answer& o) const { return value == o.value && controlId == o.controlId; }
};
// Lets a failed comparison print the two numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << "value " << a.value << " id " << a.controlId;
}

// Holds the layouts, the tapping helpers and the list of answers. The helpers look the common box
// up anew at each call, because a press may have closed it.
class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = {umbtest::MessageBoxLayout(), umbtest::LowDeviceLayout()};
        // Searching backwards from position 0 can match only at the very start, so this keeps the
        // files whose name begins with interface/ and leaves the rest out.
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles())
            if (name.rfind("interface/", 0) == 0) dir.write(name, bytes);
        WriteLayouts(windows);
    }

    // A callback that notes every answer.
    std::function<void(CEvent*)> Note() {
        // The two numbers are copied out during the call, so nothing depends on how long the event
        // lives.
        return [this](CEvent* event) { answers.push_back({event->GetEventValue(), event->GetControlId()}); };
    }
    static CWndAlert* Box() { return CWndAlert::GetInstance(); }
    // Null when there is no box as well as when the box lacks the control, so callers can test
    // both with one check.
    Node* Control(int id) const { return Box() ? Box()->GetNodeAt(static_cast<unsigned>(id)) : nullptr; }
    // Lets the opening animation end, then taps the box's control.
    void Answer(int id) {
        // 21 frames of 1/30 s make 0.7 s.
        host.frames(21, 1.0f / 30);
        // A failure here leaves this helper only; the calling test carries on with its next line.
        ASSERT_NE(Control(id), nullptr) << id;
        tap(centreOf(Control(id)));
    }
    // The result follows the fixed order No, Cancel, Yes, OK, whatever the positions on screen.
    // Missing controls count as not shown.
    std::vector<int> ShownButtons() const {
        std::vector<int> shown;
        for (int id : {CWndAlert::ALERT_NO, CWndAlert::ALERT_CANCEL, CWndAlert::ALERT_YES, CWndAlert::ALERT_OK})
            if (Control(id) && Control(id)->isVisible()) shown.push_back(id);
        return shown;
    }

    // The word struct is needed because the member function Answer hides the type of the same name
    // inside the fixture and its tests.
    std::vector<struct Answer> answers;
};

// Type 1 shows OK in the middle; 2 Cancel and OK, 3 No and Yes, left to right between caps of 30 (the
// box is 400 wide, the buttons 100); another type none of the four.
TEST_F(MessageBoxTest, ButtonSetsByType) {
    struct Case {
        int type;
        std::vector<int> shown;
        std::vector<float> x; // of the shown buttons, left one first
    };
    // With a box of 400, caps of 30 and buttons of 100, the left button starts at 30 and the right
    // one at 400 - 30 - 100 = 270. A single button in the middle starts at (400 - 100) / 2 = 150.
    const Case cases[] = {
        {1, {CWndAlert::ALERT_OK}, {150}},
        {2, {CWndAlert::ALERT_CANCEL, CWndAlert::ALERT_OK}, {30, 270}},
        {3, {CWndAlert::ALERT_NO, CWndAlert::ALERT_YES}, {30, 270}},
        {7, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The box is not closed between the cases, so each one also checks that the buttons of the
        // type before it are hidden again.
        ASSERT_NE(CWndAlert::OpenWindow("질문", c.type, nullptr), nullptr);
        EXPECT_EQ(Box()->GetType(), c.type);
        std::vector<int> shown = ShownButtons();
        // Both lists are sorted because the expected one runs left to right and the helper's has
        // its own order. The unsorted list is still needed below, where it pairs with the x
        // values.
        std::sort(shown.begin(), shown.end());
        std::vector<int> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Control(c.shown[i])->getPositionX(), c.x[i]);
        EXPECT_FALSE(Control(CWndAlert::ALERT_CHECK)->isVisible());
        EXPECT_FALSE(Control(CWndAlert::ALERT_BLOCK)->isVisible());
    }
    // The box is one popup window, centred, drawn above ordinary windows.
    EXPECT_EQ(root->GetFrameMap().count("CWndAlert"), 1u);
    EXPECT_EQ(Box()->getLocalZOrder(), 900);
    // With the box 400 wide, x 440 centres it in a width of 1280.
    EXPECT_EQ(Box()->getPosition(), Vec2(440, 260));
    host.frames(21, 1.0f / 30);
    EXPECT_TRUE(Shown("질문"));
}

TEST_F(MessageBoxTest, EachButtonAnswersWithItsValueAndClosesTheBox) {
    struct Case {
        int type, button, value;
    };
    // The value belongs to the button: OK 0, Cancel 1, Yes 2, No 3. Type 3 appears twice to press
    // both of its buttons.
    const Case cases[] = {
        {1, CWndAlert::ALERT_OK, 0},
        {2, CWndAlert::ALERT_CANCEL, 1},
        {3, CWndAlert::ALERT_YES, 2},
        {3, CWndAlert::ALERT_NO, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        answers.clear();
        CWndAlert::OpenWindow("질문", c.type, Note());
        Answer(c.button);
        // Comparing the whole list also catches a callback that fires twice for one tap.
        EXPECT_EQ(answers, (std::vector<struct Answer>{{c.value, c.button}}));
        EXPECT_EQ(Box(), nullptr);
        // The window must be gone from the root's frames too, not just from the instance pointer.
        EXPECT_EQ(root->FindFrame("CWndAlert"), nullptr);
    }
}

TEST_F(MessageBoxTest, TheCheckBoxReportsItsStateAndTheBoxStays) {
    // The last argument brings up the check box.
    CWndAlert::OpenWindow("다시 볼까요?", 1, Note(), 300, 144, true);
    ASSERT_TRUE(Control(CWndAlert::ALERT_CHECK)->isVisible());
    Answer(CWndAlert::ALERT_CHECK);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->GetCheck());
    Answer(CWndAlert::ALERT_CHECK);
    EXPECT_FALSE(Box()->GetCheck());
    Answer(CWndAlert::ALERT_CHECK);
    Answer(CWndAlert::ALERT_OK);
    // Three taps give on, off, on, so 1, 0, 1. OK then reports its own 0 although the check is on:
    // its value does not carry the check state. An unchecked box and OK both answer 0, and the
    // control id tells them apart.
    EXPECT_EQ(answers, (std::vector<struct Answer>{{1, CWndAlert::ALERT_CHECK},
                                                   {0, CWndAlert::ALERT_CHECK},
                                                   {1, CWndAlert::ALERT_CHECK},
                                                   {0, CWndAlert::ALERT_OK}}));
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(MessageBoxTest, TheBlockButtonAnswersZeroWithItsOwnId) {
    std::vector<bool> checks;
    CWndAlert::OpenWindow(
        "차단할까요?", 2,
        [&](CEvent* event) {
            answers.push_back({event->GetEventValue(), event->GetControlId()});
            // Reading through the instance works because closing comes after the callback has
            // returned.
            checks.push_back(CWndAlert::GetInstance()->GetCheck()); // the box is still there for the callback
        },
        300, 144, false, true, true);
    ASSERT_TRUE(Control(CWndAlert::ALERT_BLOCK)->isVisible());
    Answer(CWndAlert::ALERT_BLOCK);
    // The value 0 is the same as OK's, so a caller has to look at the id to recognise a block.
    EXPECT_EQ(answers, (std::vector<struct Answer>{{0, CWndAlert::ALERT_BLOCK}}));
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(MessageBoxTest, ASecondMessageDropsTheFirstCallback) {
    std::vector<std::string> heard;
    CWndAlert* first = CWndAlert::OpenWindow("하나", 1, [&](CEvent*) { heard.push_back("first"); });
    // Opened while the first message is still unanswered.
    CWndAlert* second = CWndAlert::OpenWindow("둘", 3, [&](CEvent*) { heard.push_back("second"); });
    EXPECT_EQ(first, second) << "one box";
    EXPECT_EQ(Box()->GetText(), "둘");
    // The count goes up with the replaced message too, although one text is on screen.
    EXPECT_EQ(Box()->GetMessageCount(), 2u);
    EXPECT_EQ(ShownButtons(), (std::vector<int>{CWndAlert::ALERT_NO, CWndAlert::ALERT_YES}));
    Answer(CWndAlert::ALERT_YES);
    // The first callback stays silent throughout: it hears neither the replacement nor the answer.
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

// A callback that asks the next question in the box keeps it on screen (the press that called it does
// not take it away); the next answer closes it. SetRepeat keeps the box for one press as well.
TEST_F(MessageBoxTest, ACallbackThatOpensTheNextMessageKeepsIt) {
    // The inner message is opened from within the press on Yes. That press is not noted, as this
    // callback does not record; the inner box's does, so the list ends up with the single OK.
    CWndAlert::OpenWindow("정말요?", 3, [this](CEvent*) { CWndAlert::OpenWindow("확실해요?", 1, Note()); });
    Answer(CWndAlert::ALERT_YES);
    // Stops the test if the box was closed, since the following lines dereference it.
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetText(), "확실해요?");
    EXPECT_EQ(ShownButtons(), std::vector<int>{CWndAlert::ALERT_OK});
    Answer(CWndAlert::ALERT_OK);
    EXPECT_EQ(answers, (std::vector<struct Answer>{{0, CWndAlert::ALERT_OK}}));
    EXPECT_EQ(Box(), nullptr);

    int presses = 0;
    CWndAlert::OpenWindow("두 번 누르세요", 1, [&](CEvent*) {
        // Asks for the repeat on the first press only. The second press finds no such request and
        // closes the box, which makes two presses in all.
        if (++presses == 1) CWndAlert::GetInstance()->SetRepeat();
    });
    Answer(CWndAlert::ALERT_OK);
    EXPECT_NE(Box(), nullptr);
    Answer(CWndAlert::ALERT_OK);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(presses, 2);
}

TEST_F(MessageBoxTest, TextsKeysAndPoints) {
    // Particles written in both forms take the one that fits the syllable before them.
    CWndAlert::OpenWindow("철수이(가) 왔습니다.", 1, nullptr);
    EXPECT_EQ(Box()->GetText(), "철수가 왔습니다.");
    // This word ends in a vowel as well, yet both forms stay: the particles are settled on
    // opening, not when a text is set directly.
    Box()->SetString("그대로이(가)");
    EXPECT_EQ(Box()->GetText(), "그대로이(가)");

    EXPECT_FALSE(Box()->IsSameKey(""));
    // Keys are compared whole, so two that differ in the last digit are different.
    Box()->SetKey("CPanelAuctionList2_77");
    EXPECT_TRUE(Box()->IsSameKey("CPanelAuctionList2_77"));
    EXPECT_FALSE(Box()->IsSameKey("CPanelAuctionList2_78"));
    EXPECT_FALSE(Box()->IsSameKey(""));

    // The points bar needs a picture at this path; the bytes of the alert button's picture stand
    // in for it.
    dir.write("interface/buddy/ui_buddy_pointbar.png", umbtest::BuildWindowFiles().at("interface/butt_alert.png"));
    CWndAlert::OpenWindow("포인트", 1, nullptr, 300, 144, false, true, false, 1234567);
    // Checked with an assert because the label is dereferenced right after.
    ASSERT_NE(Box()->getChildByName("points"), nullptr);
    EXPECT_EQ(static_cast<CLabel*>(Box()->getChildByName("points"))->getString(), "1,234,567");
    EXPECT_NE(Box()->getChildByName("points bar"), nullptr);
    // The box is reused, so the label and the bar of the previous message have to be removed on
    // opening.
    CWndAlert::OpenWindow("포인트 없음", 1, nullptr);
    EXPECT_EQ(Box()->getChildByName("points"), nullptr) << "the next message does not keep the old points";
    EXPECT_EQ(Box()->getChildByName("points bar"), nullptr);
}

TEST_F(MessageBoxTest, ABoxWithoutItsControlsStillOpensAndTakesItsCallback) {
    umbtest::UiWindow bare = umbtest::MessageBoxLayout();
    bare.controls.clear();
    CUIXmlManager::DestroyInstance(); // the tables keep the first record of an id: read them anew
    WriteLayouts({bare});
    // Check box, block button and points are all asked for, though the layout has no control for
    // any of them.
    CWndAlert* box = CWndAlert::OpenWindow("아무것도 없음", 2, Note(), 300, 144, true, true, true, 5);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "");
    // These setters touch controls that do not exist; the test is that they return without a
    // crash.
    box->SetCheckBtnString("x");
    box->SetAlignLeft();
    box->SetAlertButtonEnabled(0, false);
    // Neither opening nor the setters may count as an answer.
    EXPECT_TRUE(answers.empty());
}

TEST_F(MessageBoxTest, TheGuidesSkipQuestionEndsTheGuideOnlyOnOk) {
    CGuideManager* guide = CGuideManager::GetInstance();
    CGuideContent step;
    step.m_nFrameId = 1062;
    // The 7 is the number under which the guide is looked up among the finished ones at the end.
    guide->Start({step, step}, false, 7);
    struct Case {
        int button;
        bool runsAfter;
    };
    // Cancel has to come first: the guide is started once, and OK ends it.
    for (const Case& c : {Case{CWndAlert::ALERT_CANCEL, true}, Case{CWndAlert::ALERT_OK, false}}) {
        SCOPED_TRACE(c.button);
        CFrameLayer* box = CGuideFrame::GuideCancelConfirm();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getName(), "cancelGuide");
        EXPECT_EQ(box->getLocalZOrder(), CGuideFrame::kSkipConfirmZ);
        EXPECT_EQ(static_cast<CWndAlert*>(box)->GetText(),
                  "해당 가이드를 종료 시 해당 가이드는 다시 진행할 수 없습니다. 종료하시겠습니까?");
        host.frames(21, 1.0f / 30);
        // The box is tapped through its own pointer because the fixture's helper would look for
        // the control in the common box.
        tap(centreOf(box->GetNodeAt(c.button)));
        // Either answer closes the question; the guide's state is what differs.
        EXPECT_EQ(CWndAlertCancelGuide::GetInstance(), nullptr);
        EXPECT_EQ(guide->IsRunning(), c.runsAfter);
    }
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(7)) << "a skipped guide counts as finished";
    // The finished marks and the guide manager are shared beyond this test, so both are reset.
    CUser2D::m_guideFinish.Clear();
    CGuideManager::DestroyInstance();
}

TEST_F(MessageBoxTest, TheGuidesBoxStandsBesideTheCommonOne) {
    std::vector<std::string> heard;
    CWndAlert::OpenWindow("공통", 1, [&](CEvent*) { heard.push_back("common"); });
    CWndAlertCancelGuide* guide =
        CWndAlertCancelGuide::OpenWindow("가이드를 그만둘까요?", 3, [&](CEvent*) { heard.push_back("guide"); });
    ASSERT_NE(guide, nullptr);
    // The guide's box is cast to the base type to compare the pointers: it must be a second
    // object, not the common box reused.
    EXPECT_NE(static_cast<CWndAlert*>(guide), Box());
    EXPECT_EQ(guide->GetFrameId(), 55);
    EXPECT_EQ(guide->GetText(), "가이드를 그만둘까요?") << "built from the common box's layout";
    host.frames(21, 1.0f / 30);
    tap(centreOf(guide->GetNodeAt(CWndAlert::ALERT_YES)));
    // The common box's callback has not been replaced or called, unlike with a second message in
    // the same box.
    EXPECT_EQ(heard, std::vector<std::string>{"guide"});
    EXPECT_EQ(CWndAlertCancelGuide::GetInstance(), nullptr);
    // The common box is still open underneath this exchange and answers normally.
    Answer(CWndAlert::ALERT_OK);
    EXPECT_EQ(heard, (std::vector<std::string>{"guide", "common"}));
}

TEST_F(MessageBoxTest, TheLowSpecOfferStoresTheChoice) {
    // Starts from a known state, so the true read after the tap can only come from the
    // confirmation.
    CConfig::GetInstance()->SetLowDevice(false, false);
    CFrameLayer* offer = OPEN_UIFRAME("CWndAlertLowDevice", 0, true, true);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetFrameId(), 1190);
    EXPECT_FALSE(offer->IsCloseButton());
    host.frames(21, 1.0f / 30);
    tap(centreOf(offer->GetNodeAt(CWndAlertLowDevice::CONFIRM)));
    EXPECT_TRUE(CConfig::GetInstance()->IsLowDevice());
    // The default passed is false, so a key that was not written fails the check.
    EXPECT_TRUE(plat::store::UserDefault::getInstance()->getBoolForKey("LowDevice_FirstPopUp_IsCall", false));
    EXPECT_EQ(CWndAlertLowDevice::GetInstance(), nullptr);
    EXPECT_EQ(root->FindFrame("CWndAlertLowDevice"), nullptr);
}

} // namespace
