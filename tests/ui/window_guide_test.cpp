/*
 * Runs the guide, a queue of steps laid over the game's windows, against real windows built from
 * layouts the fixtures write. Start queues the steps on the guide manager; ActivateGuideControl
 * shows the front step on a window, while NextNoneGUIGuide shows one that has no open window. A
 * press on the target, or on a guide window's button, then takes the guide on, and CGuideFrame's
 * static getters tell what is on the screen. The manager, CGuideFrame and CUser2D::m_guideFinish
 * hold static state that outlives a step, so tests and loop rounds clear it. The derived fixtures
 * add pictures and further layouts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "guide/GuideManager.h"
#include "guide/GuideWindows.h"
#include "platform/core/log.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "support/GuideSample.h"
#include "support/HudImages.h"
#include "support/SpriteFixtures.h"
#include "support/ZoneFixture.h"
#include "ui/Label.h"
#include "ui/ScrollViewEx.h"
#include "ui/UIXmlManager.h"
#include "window_fixture.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

// Steps, layouts and windows are matched by these frame ids, so a step made for one id is shown on
// the window that reports the same id.
constexpr int kGuideA = 32640;
constexpr int kGuideB = 32641;

// The numbers repeat kGuideA and kGuideB. The layouts and steps below use the constants, so both
// places have to change together.
TEST_WINDOW(CWndGuideA, 32640)
TEST_WINDOW(CWndGuideB, 32641)

// Two windows of two buttons (5 and 6) and a list (50); a guide's steps point at them.
class WindowGuideTest : public WindowTest {
protected:
    // The base SetUp goes first because the layout writing and the opening of windows build on it.
    // Layouts for the guide's own windows are written along with those of A and B, as a step can
    // open any of these in the middle of a test.
    void SetUp() override {
        WindowTest::SetUp();
        umbtest::UiWindow a = Window(kGuideA, 400, 300, WSTYLE_NO_CLOSE);
        umbtest::UiControl list;
        list.id = 50;
        list.kind = 12;
        list.style = WSTYLE_NO_IMAGE;
        // The list is 300 wide and 150 high, which is room for five rows of 30. The scrolling test
        // counts on this: its ten rows need 300 and do not fit.
        list.left = 0, list.top = 150, list.right = 300, list.bottom = 300;
        a.controls = {Button(5, 0, 0), Button(6, 0, 50), list};
        umbtest::UiWindow b = Window(kGuideB, 400, 300, WSTYLE_NO_CLOSE);
        // Button 7 exists on window B and not on A, so a step or raised control found under 7
        // shows that the guide really moved to B.
        b.controls = {Button(7, 0, 0)};
        umbtest::UiWindow notice = Window(CWndGuideNotice::kFrameId, 300, 200, WSTYLE_NO_CLOSE);
        umbtest::UiControl text;
        text.id = CWndGuideHelper::kTextId;
        text.kind = 4;
        text.left = 10, text.top = 10, text.right = 290, text.bottom = 60;
        notice.controls = {text, Button(CWndGuideNotice::kNoticeNextId, 100, 120)};
        umbtest::UiWindow skip = Window(CWndGuideSkip::kFrameId, 100, 40, WSTYLE_NO_CLOSE | WSTYLE_NO_IMAGE);
        skip.controls = {Button(CWndGuideSkip::kSkipId, 0, 0)};
        umbtest::UiWindow npc = Window(CWndGuideHelperNPC::kFrameId, 300, 200, WSTYLE_NO_CLOSE);
        npc.controls = {Button(CWndGuideHelperNPC::kEndId, 0, 0), Button(CWndGuideHelperNPC::kOnId, 0, 60)};
        umbtest::UiWindow page = Window(CWndGuideStartPage::kFrameId, 300, 200, WSTYLE_NO_CLOSE);
        page.controls = {Button(CWndGuideStartPage::kOkId, 0, 0)};
        umbtest::UiWindow label = Window(CWndGuideLabel::kFrameId, 200, 60, WSTYLE_NO_CLOSE | WSTYLE_NO_IMAGE);
        umbtest::UiControl labelText = text;
        // The copy keeps left at 10, so the text is 180 wide (10 to 190) with a margin of 10 on
        // each side of the 200-wide window. The wrapping test depends on the 180 and on the 20 for
        // both margins.
        labelText.right = 190, labelText.bottom = 50;
        label.controls = {labelText};
        umbtest::UiWindow box = Window(CWndGuideBox::kFrameId, 240, 100, WSTYLE_NO_CLOSE | WSTYLE_NO_IMAGE);
        umbtest::UiControl boxText = text;
        // The box's text starts as a copy of the notice's and takes the box's own text id, under
        // which the sizing test looks it up.
        boxText.id = CWndGuideBox::kTextId;
        box.controls = {boxText, Button(CWndGuideBox::kOkId, 20, 55), Button(CWndGuideBox::kCancelId, 130, 55)};
        // The layouts have to be on disk before Open, which builds window A from its record.
        WriteLayouts({a, b, notice, skip, npc, page, label, box});
        window = Open("CWndGuideA");
        ASSERT_NE(window, nullptr);
        // Cleared last, so that a message found by Logged comes from the test's body and not from
        // the opening of window A.
        plat::core::Log::clear();
    }
    // Builds a step with the defaults for what a test does not set. Kind 0 is a label step. Frame
    // id 0 is used for steps that belong to no window. The ids are plain control ids unless the
    // test also sets m_nTargetType, which changes how they are read.
    static CGuideContent Step(int frameId, std::vector<int> ids, int kind = 0) {
        CGuideContent step;
        step.m_nFrameId = frameId;
        step.m_nKind = kind;
        step.m_vecTargetId = std::move(ids);
        return step;
    }
    void PressButton(CFrameLayer* on, int id) { PressNode(ItemOf(on, id)); }

    // A plain pointer to a window the root keeps. After DeleteFrame("CWndGuideA") it dangles, so a
    // test that deletes the window opens it again or stops using this member.
    CFrameLayer* window = nullptr;
};

// Follows the activation count through one step: 1 after the first activation, still 1 after a
// press elsewhere and after the tap itself, 2 once the next frame has run. The count staying at 2
// over three more frames shows that one press schedules one activation.
TEST_F(WindowGuideTest, APressOnTheTargetActivatesTheNextStepOnTheNextFrame) {
    CGuideManager::GetInstance()->Start({Step(kGuideA, {5}), Step(kGuideA, {6})}, false);
    window->ActivateGuideControl(true); // the guide's start shows its first step
    ASSERT_EQ(CGuideFrame::GetActivationCount(), 1);
    // Another control leaves the guide where it is.
    PressButton(window, 6);
    EXPECT_FALSE(CGuideFrame::IsPending());
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 1);

    // A bare tap, with the frame run separately below, makes the pending state between the press
    // and the activation visible.
    tap(centreOf(ItemOf(window, 5)));
    EXPECT_TRUE(CGuideFrame::IsPending());
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 1); // the window's own handlers run first
    // A second press in the same frame finds the activation pending.
    window->NextGuideControl(CGuideManager::GetInstance()->FrontContent(), false);
    host.frame(1.0f / 30);
    EXPECT_FALSE(CGuideFrame::IsPending());
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 2);
    EXPECT_EQ(CGuideFrame::GetActiveFrameId(), kGuideA);
    host.frames(3, 1.0f / 30);
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 2);
}

// The press happens on A while the second step names B, so the activation has to find the window
// by the step's frame id and not reuse the window that was pressed.
TEST_F(WindowGuideTest, TheNextStepsWindowTakesTheActivation) {
    CFrameLayer* other = Open("CWndGuideB");
    ASSERT_NE(other, nullptr);
    // Window A is 400 wide, so at x 600 window B covers none of it and the press on button 5
    // cannot land on B.
    other->setPosition(Vec2(600, 0)); // beside the first
    CGuideManager::GetInstance()->Start({Step(kGuideA, {5}), Step(kGuideB, {7})}, false);
    window->ActivateGuideControl(true);
    PressButton(window, 5);
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 2);
    EXPECT_EQ(CGuideFrame::GetActiveFrameId(), kGuideB);
}

// An activation that is not forced takes the guide on only while a step's label, box or finger shows:
// a window that opens (or is pressed) with its step waiting and nothing shown leaves the step waiting.
TEST_F(WindowGuideTest, AnUnforcedActivationWithNothingShowingDoesNothing) {
    CGuideManager* guide = CGuideManager::GetInstance();
    CGuideContent first = Step(kGuideA, {5});
    first.m_strText = "Tap here";
    // The third argument is the guide's id, the index under which m_guideFinish records its end;
    // the fourth is the dim layer's opacity, which a later test reads back as 127.
    guide->Start({first, Step(kGuideA, {6})}, false, 3, 127);
    window->ActivateGuideControl(false);
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 0);
    EXPECT_EQ(CGuideFrame::GetGuideLabel(), nullptr);
    EXPECT_TRUE(CGuideFrame::GetGuideControls().empty());
    window->ActivateGuideControl(true);
    EXPECT_NE(CGuideFrame::GetGuideLabel(), nullptr) << "forced, it shows";
    guide->RunningStatus();
    // The same unforced call that did nothing above now ends the first step, because its label is
    // up. Of the two steps one is left, and the raised control is button 6 of the second.
    window->ActivateGuideControl(false);
    EXPECT_EQ(guide->GetStepCount(), 1) << "with the label up, the window's activation takes the guide on";
    ASSERT_EQ(CGuideFrame::GetGuideControls().size(), 1u);
    EXPECT_EQ(CGuideFrame::GetGuideControls()[0].pNode, window->GetNodeAt(6));
    guide->Clear();
}

// A step that names a character waits while another character is selected.
TEST_F(WindowGuideTest, AStepWithACharacterKeyShowsOnlyWhileNoOtherCharacterIsSelected) {
    CMover2D elder(CVector3(0, 0, 0), OBJTYPE_MOVER, 5, 1, CONTENT_MONSTER, "mover");
    elder.SetCharacterKey("npc_elder");
    CMover2D guard(CVector3(0, 0, 0), OBJTYPE_MOVER, 5, 1, CONTENT_MONSTER, "mover");
    guard.SetCharacterKey("npc_guard");
    struct Case {
        const char* what;
        const char* key;
        CMover2D* selected;
        bool shown;
    };
    const Case cases[] = {
        {"no key", "", &guard, true},
        {"nobody selected", "npc_elder", nullptr, true},
        {"the step's character selected", "npc_elder", &elder, true},
        {"another character selected", "npc_elder", &guard, false},
    };
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZone2D::SetSelectObj(c.selected);
        CGuideContent step = Step(kGuideA, {5});
        step.m_strKey = c.key;
        // Each round starts a fresh guide, since the previous one was cleared and a step that
        // waited must not be carried into the next case.
        guide->Start({step, Step(kGuideA, {6})}, false, 3, 127);
        window->ActivateGuideControl(true);
        guide->RunningStatus();
        EXPECT_EQ(!CGuideFrame::GetGuideControls().empty(), c.shown);
        guide->Clear();
    }
    // The selection is a static pointer and both characters live on this test's stack, so it has
    // to be reset before they go out of scope.
    CZone2D::SetSelectObj(nullptr);
}

// The second step has no window of its own, so the press on A must both drop the finished step and
// open the notice. One step is then left, and the notice's next button has nothing to go on to: it
// ends the guide instead.
TEST_F(WindowGuideTest, AHelperStepWithoutItsWindowBecomesTheFrontStepAndItsNoticeEndsTheGuide) {
    CGuideManager* guide = CGuideManager::GetInstance();
    // Frame id 0 and no target ids: a notice is found by its kind, not by a window or control.
    CGuideContent notice = Step(0, {}, CGuideContent::KIND_NOTICE);
    notice.m_strText = "Tap the bag";
    guide->Start({Step(kGuideA, {5}), notice}, false, 6);
    PressButton(window, 5);
    ASSERT_NE(guide->FrontContent(), nullptr);
    EXPECT_EQ(guide->FrontContent()->m_nKind, CGuideContent::KIND_NOTICE);
    EXPECT_EQ(guide->GetStepCount(), 1);
    auto* shown = dynamic_cast<CWndGuideNotice*>(CFrameLayer::FindFrame(CWndGuideNotice::kFrameId));
    ASSERT_NE(shown, nullptr) << "the notice opens with the step's text";
    auto* text = dynamic_cast<CLabelControl*>(shown->GetNodeAt(CWndGuideHelper::kTextId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetString(), "Tap the bag");
    // Its next button is the last step's end: the guide is finished and the notice goes.
    PressButton(shown, CWndGuideNotice::kNoticeNextId);
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(6));
    EXPECT_EQ(CFrameLayer::FindFrame(CWndGuideNotice::kFrameId), nullptr);
    // The finish flags are static, so the flag set for guide 6 would otherwise still be set when
    // the next test reads them.
    CUser2D::m_guideFinish.Clear();
}

// From a window's press, a helper step opens the notice, the image, the helper and the window of its
// kind; an open-contents step (kind 4) becomes the front step and opens nothing.
TEST_F(WindowGuideTest, AHelperStepOfOpenContentsOpensNothingFromAWindowsPress) {
    CGuideManager* guide = CGuideManager::GetInstance();
    struct Case {
        int kind;
        const char* window; // null: nothing opens
    };
    const Case cases[] = {{CGuideContent::KIND_NOTICE, "CWndGuideNotice"},
                          {CGuideContent::KIND_OPEN_CONTENTS, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A third step follows the one under test, so that the guide is still running, with the
        // tested step in front, when the checks are made.
        guide->Start({Step(kGuideA, {5}), Step(0, {}, c.kind), Step(0, {}, CGuideContent::KIND_NOTICE)}, false, 6);
        PressButton(window, 5);
        ASSERT_NE(guide->FrontContent(), nullptr);
        EXPECT_EQ(guide->FrontContent()->m_nKind, c.kind);
        EXPECT_EQ(root->FindFrame("CWndGuideOpenContents"), nullptr);
        if (c.window) { EXPECT_NE(root->FindFrame(c.window), nullptr); }
        guide->Clear();
        // The notice may still be open from this round and would satisfy the next round's search.
        // The results are not checked because a window that did not open has nothing to delete.
        for (const char* name : {"CWndGuideNotice", "CWndGuideOpenContents"}) root->DeleteFrame(name);
    }
    CUser2D::m_guideFinish.Clear();
}

// The guide hears of every window built, from its layout table's record or from a given one.
TEST_F(WindowGuideTest, TheGuideIsToldOfEachWindowBuilt) {
    // CNoGuideService supplies the rest of the interface, so the one override is enough to listen.
    struct NotingGuide final : CNoGuideService {
        void OnOpenFrameLayer(CFrameLayer* built) override { windows.push_back(built); }
        std::vector<CFrameLayer*> windows;
    } noting;
    IGuideService* before = &GetGuideService();
    SetGuideService(&noting);
    CFrameLayer* b = Open("CWndGuideB");
    CPropWndFrame record(kGuideA, 200, 100, "", "frame_basic3.png", 2);
    // Window A is already open from SetUp. It has to go first so that the next call builds a new
    // one, which the service can hear of.
    ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
    CFrameLayer* a = root->OpenUIFrameWithProp("CWndGuideA", &record, 0, false);
    // The old service goes back before the null checks, because ASSERT_NE returns from the test at
    // once and the noting service lives on this stack.
    SetGuideService(before);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(noting.windows, (std::vector<CFrameLayer*>{b, a}));
}

// Three cases separate the two conditions: real time on this window is cancelled, forced on this
// window goes on, and real time on window B goes on when A is deleted. Both conditions have to
// hold for a cancel.
TEST_F(WindowGuideTest, LeavingTheSceneCancelsOnlyARealTimeGuideOfThisWindow) {
    struct Case {
        bool realTime;
        int frameId;
        bool runsAfter;
    };
    for (const Case& c : std::vector<Case>{{true, kGuideA, false}, {false, kGuideA, true}, {true, kGuideB, true}}) {
        // Each round deletes window A, so the next needs a new one.
        window = Open("CWndGuideA");
        ASSERT_NE(window, nullptr);
        CGuideManager::GetInstance()->Start({Step(c.frameId, {5}), Step(c.frameId, {6})}, c.realTime);
        ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
        EXPECT_EQ(CGuideManager::GetInstance()->IsRunning(), c.runsAfter) << c.realTime << " " << c.frameId;
    }
}

// A window that goes while an activation is pending drops it; with one step left it hands the guide
// back to the overlay at once, with more the overlay stays pending for the next window it activates.
TEST_F(WindowGuideTest, AWindowClosedBeforeItsActivationHandsTheGuideBack) {
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const bool oneLeft : {true, false}) {
        SCOPED_TRACE(oneLeft ? "one step left" : "two steps left");
        window = Open("CWndGuideA");
        ASSERT_NE(window, nullptr);
        // The count runs on across the rounds, so each round compares with the value it began with
        // and not with a fixed number.
        const int activations = CGuideFrame::GetActivationCount();
        guide->Start({Step(kGuideA, {5}), Step(kGuideA, {6}), Step(kGuideA, {5})}, false);
        tap(centreOf(ItemOf(window, 5)));
        ASSERT_TRUE(CGuideFrame::IsPending());
        // The tap has not removed a step yet, so three are queued. One Pop leaves two; the second
        // Pop leaves one.
        guide->Pop();
        if (oneLeft) guide->Pop();
        ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
        // With one step left the activation happens inside DeleteFrame: pending is off and the
        // count is up by one. With two left it is the reverse: still pending, with the count
        // unchanged.
        EXPECT_EQ(CGuideFrame::IsPending(), !oneLeft);
        EXPECT_EQ(CGuideFrame::GetActivationCount(), activations + (oneLeft ? 1 : 0));
        // Frames after the deletion would run a callback still scheduled for the deleted window,
        // and the count would move again.
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(CGuideFrame::GetActivationCount(), activations + (oneLeft ? 1 : 0)) << "nothing left scheduled";
        guide->Clear();
    }
}

// Checks how a step's ids are turned into the node the guide points at. For target type 1 the
// last-named container is looked up first, then the row in it, then optionally a control of that
// row; a node that is not a container is returned itself.
TEST_F(WindowGuideTest, TargetsOfStepsInsideListsAndMenus) {
    auto* list = dynamic_cast<CListControl*>(window->GetNodeAt(50));
    ASSERT_NE(list, nullptr);
    list->ClearList();
    list->MakeScroll();
    std::vector<CPanelControl*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(CPanelControl::create());
        // Tags 20 to 22 are kept apart from the indexes 0 to 2, so reading an index as a tag or
        // the other way round finds nothing and fails the case.
        rows.back()->MakePanel(list, 20 + i, Size(300, 30), Vec2(0, 0));
        list->Push_Back(rows.back());
    }
    // Entries: the row (index, or tag when entry 1 is not 0), the list's control id, the row's control.
    struct Case {
        int type;
        std::vector<int> ids;
        Node* found;
    };
    // Tracing the first rows: {1, 0, 50} takes list 50 and, as entry 1 is 0, the row at index 1.
    // {21, 1, 50} has entry 1 set, so 21 is a tag and gives the same row. {7, 0, 50} asks for
    // index 7 of three rows and gives null. A fourth entry, 21, goes one level deeper to the row's
    // menu item.
    const std::vector<Case> cases = {
        {1, {1, 0, 50}, rows[1]},
        {1, {21, 1, 50}, rows[1]},
        {1, {7, 0, 50}, nullptr},
        {1, {1, 0, 50, 21}, rows[1]->GetMenuItem()},
        {1, {0, 0, 5}, window->GetNodeAt(5)}, // no list: the node itself
        {2, {0, 0, 5}, window->GetNodeAt(5)}, // no scroll control: the node itself
        {1, {0, 0, 0}, nullptr},
        {1, {0, 0, 99}, nullptr},
    };
    CGuideContent step;
    for (const Case& c : cases) {
        step.m_nTargetType = c.type;
        step.m_vecTargetId = c.ids;
        EXPECT_EQ(window->FindGuideBoxParent(&step), c.found) << c.type << " " << c.ids.size();
    }
    EXPECT_EQ(window->FindGuideBoxParent(nullptr), nullptr);
    // The step still holds the last case's ids, {0, 0, 99}. The second argument alone decides
    // here: -1 gives null and 5 gives button 5.
    EXPECT_EQ(window->FindGuideFrontNode(&step, -1), nullptr);
    EXPECT_EQ(window->FindGuideFrontNode(&step, 5), window->GetNodeAt(5));
}

// Walks a forced guide of two steps from start to finish. The z-orders and the number of children
// are noted before the guide touches the window, then compared after each step, so whatever the
// overlay changes or adds must be undone.
TEST_F(WindowGuideTest, AForcedStepDimsTheWindowUnderItsRaisedTargetAndTheNextStepPutsItBack) {
    Node* button = window->GetNodeAt(5); // the node a step's id names
    ASSERT_NE(button, nullptr);
    const int buttonZ = button->getLocalZOrder();
    // The label is added as a child of the button, so a count back at this value proves that the
    // step's end removed it.
    const size_t buttonChildren = button->getChildrenCount();
    const int windowZ = window->getLocalZOrder();
    CGuideManager* guide = CGuideManager::GetInstance();
    CGuideContent first = Step(kGuideA, {5});
    first.m_strText = "Tap here";
    guide->Start({first, Step(kGuideA, {6})}, false, 3, 127);
    window->ActivateGuideControl(true);
    guide->RunningStatus();
    auto* label = dynamic_cast<CWndGuideLabel*>(CGuideFrame::GetGuideLabel());
    ASSERT_NE(label, nullptr) << "a label step shows its label";
    EXPECT_EQ(label->getParent(), button) << "beside its control, as its child";
    EXPECT_EQ(label->getLocalZOrder(), CWndGuideLabel::kZOrder);
    EXPECT_EQ(label->GetText(), "Tap here");
    EXPECT_EQ(label->GetDirection(), 2) << "a control low on the left gets its label up and to the right";
    label = nullptr; // the step's end frees it
    Node* dim = CGuideFrame::GetDimLayer();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getParent(), window);
    EXPECT_EQ(dim->getLocalZOrder(), CGuideFrame::kDimZ);
    EXPECT_EQ(dim->getOpacity(), 127);
    EXPECT_EQ(window->getLocalZOrder(), CGuideFrame::kFrameZ);
    EXPECT_EQ(button->getLocalZOrder(), CGuideFrame::kRaisedZ);
    // The step names one control, so one is raised; the dim layer lies on the window below it.
    ASSERT_EQ(CGuideFrame::GetGuideControls().size(), 1u);
    CFrameLayer* skip = CFrameLayer::FindFrame(CWndGuideSkip::kFrameId);
    ASSERT_NE(skip, nullptr) << "a forced step shows the skip button";
    EXPECT_EQ(skip->getLocalZOrder(), CGuideFrame::kSkipZ);

    // The tap advances; the next step's overlay replaces this one, and the last one's end restores all.
    tap(centreOf(ItemOf(window, 5)));
    host.frame(1.0f / 30);
    ASSERT_EQ(CGuideFrame::GetGuideControls().size(), 1u);
    EXPECT_EQ(CGuideFrame::GetGuideControls()[0].pNode, window->GetNodeAt(6));
    EXPECT_EQ(button->getLocalZOrder(), buttonZ);
    EXPECT_EQ(guide->GetStepCount(), 1);
    ASSERT_NE(CGuideFrame::GetGuideLabel(), nullptr);
    EXPECT_EQ(CGuideFrame::GetGuideLabel()->getParent(), window->GetNodeAt(6)) << "the label moves to the next control";
    EXPECT_EQ(button->getChildrenCount(), buttonChildren) << "the first step's label is gone";
    // The last step's tap ends the guide and takes the overlay away.
    tap(centreOf(ItemOf(window, 6)));
    host.frame(1.0f / 30);
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(3));
    EXPECT_EQ(CGuideFrame::GetDimLayer(), nullptr);
    EXPECT_TRUE(CGuideFrame::GetGuideControls().empty());
    EXPECT_EQ(window->GetNodeAt(6)->getLocalZOrder(), 0);
    EXPECT_EQ(window->getLocalZOrder(), windowZ);
    EXPECT_EQ(CFrameLayer::FindFrame(CWndGuideSkip::kFrameId), nullptr) << "the skip button goes with the step";
    EXPECT_EQ(CGuideFrame::GetGuideLabel(), nullptr);
    CUser2D::m_guideFinish.Clear();
}

// A real-time guide leaves the rest of the window usable: it raises its target but adds no dim
// layer and no skip button, even though an opacity of 127 is given.
TEST_F(WindowGuideTest, ARealTimeStepRaisesOnlyItsTargetAndAForcedStepWithoutOneEnds) {
    CGuideManager* guide = CGuideManager::GetInstance();
    guide->Start({Step(kGuideA, {5}), Step(kGuideA, {6})}, true, 3, 127);
    window->ActivateGuideControl(true);
    EXPECT_EQ(CGuideFrame::GetDimLayer(), nullptr);
    EXPECT_EQ(CFrameLayer::FindFrame(CWndGuideSkip::kFrameId), nullptr) << "a real-time step cannot be skipped";
    ASSERT_EQ(CGuideFrame::GetGuideControls().size(), 1u);
    EXPECT_EQ(window->GetNodeAt(5)->getLocalZOrder(), CGuideFrame::kRaisedZ);
    guide->CancelGuide();
    // A forced step whose controls the window lacks ends its guide (counted finished).
    guide->Start({Step(kGuideA, {77}), Step(kGuideA, {6})}, false, 4, 127);
    window->ActivateGuideControl(true);
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_EQ(CGuideFrame::GetDimLayer(), nullptr);
    CUser2D::m_guideFinish.Clear();
}

// An open-window step is done as soon as its window is open. One call therefore goes through two
// steps: it opens B, drops the first step and shows the second one on B's button 7.
TEST_F(WindowGuideTest, AnOpenWindowStepOpensItsWindowAndShowsTheNextStepOnIt) {
    // Window A goes first, so that the dim layer and the raised control can be found on no window
    // but the one the step opens.
    ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
    CGuideManager* guide = CGuideManager::GetInstance();
    guide->Start({Step(kGuideB, {}, CGuideContent::KIND_OPEN_FRAME), Step(kGuideB, {7})}, false, 5, 127);
    // A copy, because NextNoneGUIGuide takes the front step off the queue while it still works
    // with its argument. A pointer from FrontContent would not outlive that.
    const CGuideContent front = *guide->FrontContent();
    guide->NextNoneGUIGuide(&front, nullptr);
    CFrameLayer* opened = CFrameLayer::FindFrame(kGuideB);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(guide->GetStepCount(), 1) << "the open step is done";
    ASSERT_EQ(CGuideFrame::GetGuideControls().size(), 1u);
    EXPECT_EQ(CGuideFrame::GetGuideControls()[0].pNode, opened->GetNodeAt(7));
    ASSERT_NE(CGuideFrame::GetDimLayer(), nullptr);
    EXPECT_EQ(CGuideFrame::GetDimLayer()->getParent(), opened);
    guide->Clear();
    EXPECT_EQ(CGuideFrame::GetDimLayer(), nullptr);
    // A frame id no window is registered under opens nothing.
    guide->Start({Step(4242, {}, CGuideContent::KIND_OPEN_FRAME), Step(4242, {7})}, false, 5);
    const CGuideContent none = *guide->FrontContent();
    guide->NextNoneGUIGuide(&none, nullptr);
    EXPECT_TRUE(Logged("guide: no window is registered under frame id 4242 to open"));
    guide->Clear();
}

// The helper's on button moves one step on, leaving the notice as the only step. The helper's end
// button and the start page's OK end the whole guide: no steps are left even though a notice was
// still queued, and guide 8 is marked finished.
TEST_F(WindowGuideTest, TheWindowsOfAWindowOpeningStepTakeTheGuideOnOrEndIt) {
    struct Case {
        const char* what;
        int frameId;
        int button;
        int stepsAfter; // 0: the guide is finished
    };
    const Case cases[] = {
        {"the helper's on button", CWndGuideHelperNPC::kFrameId, CWndGuideHelperNPC::kOnId, 1},
        {"the helper's end button, without a question", CWndGuideHelperNPC::kFrameId, CWndGuideHelperNPC::kEndId, 0},
        {"the start page's OK", CWndGuideStartPage::kFrameId, CWndGuideStartPage::kOkId, 0},
    };
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUser2D::m_guideFinish.Clear();
        guide->Start({Step(c.frameId, {}, CGuideContent::KIND_OPEN_FRAME), Step(0, {}, CGuideContent::KIND_NOTICE)},
                     false, 8);
        const CGuideContent front = *guide->FrontContent();
        CFrameLayer* opened = CGuideFrame::MakeGuideOpenFrame(&front);
        ASSERT_NE(opened, nullptr);
        // 21 frames of 1/30 second are 0.7 seconds, which outlasts the animation; the button is
        // pressed after it.
        host.frames(21, 1.0f / 30); // the opening animation ends
        PressButton(opened, c.button);
        EXPECT_EQ(guide->GetStepCount(), c.stepsAfter);
        EXPECT_EQ(CUser2D::m_guideFinish.GetAt(8), c.stepsAfter == 0);
        guide->Clear();
        // The first two cases use the same helper window, so a leftover from one must not be found
        // by the next. For the start page there may be nothing to delete.
        root->DeleteFrame("CWndGuideHelperNPC");
    }
    CUser2D::m_guideFinish.Clear();
}

// The overlay's pictures: corners, the two label lines (told apart by their sizes) and the finger.
class GuideOverlayTest : public WindowGuideTest {
protected:
    // Adds the picture files to the plain fixture. The overlay reads them when a step is shown, so
    // it is early enough to write them after window A has opened.
    void SetUp() override {
        WindowGuideTest::SetUp();
        for (int i = 0; i < 4; ++i) WriteImage("interface/guide/guide_corner0" + std::to_string(i) + ".png", 12, 12);
        // The straight line is 40 wide and the diagonal one 30, so a test can tell from a sprite's
        // width which of the two was loaded.
        WriteImage("interface/guide/guide_line00.png", 40, 8);
        WriteImage("interface/guide/guide_line01.png", 30, 30);
        const std::string finger = "interface/anisprite/ui_questcomplete_finger.bin";
        dir.write(finger, umbtest::HudImages().at(finger));
        const std::string arrows = "interface/sprite/ui_guide_arrow.bin";
        dir.write(arrows, umbtest::GuideImages().at(arrows));
    }
    // The guide is cleared while the windows still exist, because ending a step gives z-orders and
    // controls back to them. The base TearDown comes last for that reason.
    void TearDown() override {
        // Reads the pointer itself, which may be null when a test never used the manager.
        if (CGuideManager* guide = CGuideManager::m_pInstance) guide->Clear();
        CUser2D::m_guideFinish.Clear();
        WindowGuideTest::TearDown();
    }
};

// Goes through the eight label directions on one button. For each it checks the frame around the
// target and the line between label and target, then that clearing removes everything.
TEST_F(GuideOverlayTest, AForcedStepFramesItsTargetWithFourCornersAndItsLabelsLineFacesTheControl) {
    Node* button = window->GetNodeAt(5);
    ASSERT_NE(button, nullptr);
    const Size t = button->getContentSize();
    const size_t children = button->getChildrenCount();
    struct Line {
        int direction{};
        float width{}; // 40: the straight line, 30: the diagonal one
        Vec2 share, offset, anchor;
        bool mirrored{};
    };
    // Direction 2 puts the label up and to the right, so its line starts at the label's lower-left
    // corner, share (0, 0), moved in by (16, 16). The anchor (1, 1) makes the picture run down and
    // left from there, toward the control. Directions 5 to 8 take the straight picture at the
    // middle of one side, without an offset.
    const Line lines[] = {
        {1, 30, {1, 0}, {-16, 16}, {0, 1}, false},    {2, 30, {0, 0}, {16, 16}, {1, 1}, true},
        {3, 30, {1, 0}, {-16, 0}, {0, 0}, true},      {4, 30, {0, 0}, {16, 0}, {1, 0}, false},
        {5, 40, {1, 0.5f}, {0, 0}, {0, 0.5f}, false}, {6, 40, {0, 0.5f}, {0, 0}, {1, 0.5f}, false},
        {7, 40, {0.5f, 0}, {0, 0}, {0.5f, 1}, false}, {8, 40, {0.5f, 1}, {0, 0}, {0.5f, 0}, false},
    };
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const Line& l : lines) {
        SCOPED_TRACE(l.direction);
        CGuideContent step = Step(kGuideA, {5});
        step.m_strText = "Tap here";
        // A direction from 1 to 8 is taken as given. Left at its default, the side would be chosen
        // from the button's place on the screen and every round would test the same one.
        step.m_nBoxDirection = l.direction;
        guide->Start({step, Step(kGuideA, {6})}, false, 3, 127);
        window->ActivateGuideControl(true);
        guide->RunningStatus();
        // Lower-left, upper-left, upper-right, lower-right of the target, anchored inward.
        const Vec2 at[4] = {{0, t.height}, {0, 0}, {t.width, 0}, {t.width, t.height}};
        // The anchors let each 12 by 12 picture stick out a little. At (0, 0) with anchor 0.2 it
        // reaches from -2.4 to 9.6 on both axes; at the far edges the 0.8 anchor mirrors this.
        const Vec2 anchors[4] = {{0.2f, 0.8f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}};
        for (int i = 0; i < 4; ++i) {
            Node* corner = CGuideFrame::GetCorner(i);
            ASSERT_NE(corner, nullptr) << i;
            EXPECT_EQ(corner->getParent(), button);
            EXPECT_EQ(corner->getPosition(), at[i]) << i;
            EXPECT_EQ(corner->getAnchorPoint(), anchors[i]) << i;
        }
        ASSERT_NE(CGuideFrame::GetSquareEffect(), nullptr);
        EXPECT_EQ(CGuideFrame::GetSquareEffect()->getPosition(), Vec2(t.width / 2, t.height / 2));
        // The effect is stretched from a base width of 100: a target 150 wide would give a scale
        // of 1.5.
        EXPECT_FLOAT_EQ(CGuideFrame::GetSquareEffect()->getScaleX(), t.width / 100);
        auto* label = dynamic_cast<CWndGuideLabel*>(CGuideFrame::GetGuideLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetDirection(), l.direction);
        auto* line = dynamic_cast<plat::scene::Sprite*>(label->GetLine());
        ASSERT_NE(line, nullptr);
        const Size b = label->getContentSize();
        EXPECT_EQ(line->getContentSize().width, l.width);
        EXPECT_EQ(line->getPosition(), Vec2(b.width * l.share.x + l.offset.x, b.height * l.share.y + l.offset.y));
        EXPECT_EQ(line->getAnchorPoint(), l.anchor);
        EXPECT_EQ(line->isFlippedX(), l.mirrored);
        EXPECT_EQ(CGuideFrame::GetGuideFingerSprite(), nullptr) << "a label step shows no finger";
        guide->Clear();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(CGuideFrame::GetCorner(i), nullptr) << "the step's end takes the corners";
        EXPECT_EQ(CGuideFrame::GetSquareEffect(), nullptr);
    }
    // Checked after all eight rounds, so even one node left behind by one direction would show.
    EXPECT_EQ(button->getChildrenCount(), children) << "nothing of the overlay is left on the control";
}

// A box step waits for the box's own OK button. The target is framed as before, but the text sits
// in a box and the step count shows which of its two buttons counts.
TEST_F(GuideOverlayTest, ABoxStepsOkTakesTheGuideOnAndTheNextStepTakesTheBoxAway) {
    EXPECT_EQ(CFrameLayer::CreateByClassName("CWndGuideBox"), nullptr) << "the box is made by the overlay only";
    Node* button = window->GetNodeAt(5);
    CGuideManager* guide = CGuideManager::GetInstance();
    CGuideContent first = Step(kGuideA, {5}, CGuideContent::KIND_BOX);
    first.m_strText = "Open it";
    guide->Start({first, Step(kGuideA, {6})}, false, 3, 127);
    window->ActivateGuideControl(true);
    guide->RunningStatus();
    auto* box = dynamic_cast<CWndGuideBox*>(CGuideFrame::GetGuideBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), button);
    EXPECT_EQ(box->getLocalZOrder(), CWndGuideBox::kZOrder);
    EXPECT_EQ(box->GetText(), "Open it");
    EXPECT_EQ(box->GetDirection(), 2) << "placed as a label is";
    EXPECT_TRUE(box->GetNodeAt(CWndGuideBox::kOkId)->isVisible());
    EXPECT_EQ(CGuideFrame::GetGuideLabel(), nullptr) << "a box step shows no label";
    // Its cancel only tells; its OK is the step's end.
    PressButton(box, CWndGuideBox::kCancelId);
    // Runs a frame before counting, so that an activation wrongly scheduled by the cancel button
    // would have happened by now. Both steps must still be there.
    host.frame(1.0f / 30);
    EXPECT_EQ(guide->GetStepCount(), 2);
    PressButton(box, CWndGuideBox::kOkId);
    box = nullptr; // the next step's overlay frees it
    // The OK's effect is read after a frame too. The second step is of the default kind, so a
    // label on button 6 takes the place of the box.
    host.frame(1.0f / 30);
    EXPECT_EQ(guide->GetStepCount(), 1);
    EXPECT_EQ(CGuideFrame::GetGuideBox(), nullptr);
    ASSERT_NE(CGuideFrame::GetGuideLabel(), nullptr) << "the next step is a label step";
    EXPECT_EQ(CGuideFrame::GetGuideLabel()->getParent(), window->GetNodeAt(6));
}

// Target type 8 needs no window and no control: the finger stands on the UI layer at a fixed place
// on the screen. The box hangs on the finger, so a finger must exist even for the box steps.
TEST_F(GuideOverlayTest, AStepAtTheScreensCentrePointsTheFingerThereAndItsBoxsOkTakesTheGuideOn) {
    struct Case {
        const char* what;
        int kind;
        bool box;
    };
    const Case cases[] = {{"a box step", CGuideContent::KIND_BOX, true},
                          {"a box over the zone", CGuideContent::KIND_ZONE_BOX, true},
                          {"a finger step", CGuideContent::KIND_FINGER, false}};
    // The field has no window open: the next step is a notice.
    ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGuideContent centre = Step(0, {0}, c.kind);
        centre.m_nTargetType = 8;
        centre.m_strText = "Look here";
        guide->Start({centre, Step(0, {}, CGuideContent::KIND_NOTICE)}, false, 3, 127);
        const CGuideContent front = *guide->FrontContent();
        guide->NextNoneGUIGuide(&front, nullptr);
        EXPECT_TRUE(guide->IsGuideTargetTypeZone());
        Node* finger = CGuideFrame::GetGuideFingerSprite();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->getParent(), ui);
        // The screen is 1280 by 720 with y pointing up, so its centre is (640, 360) and the finger
        // stands at (640, 270). The position is converted because the finger is a child of the UI
        // layer.
        EXPECT_EQ(finger->getPosition(), ui->convertToNodeSpace(Vec2(640, 360 - 90))) << "90 below the centre";
        // For the finger step GetGuideBox gives null, and dynamic_cast passes null through, so one
        // comparison serves both kinds of case.
        auto* box = dynamic_cast<CWndGuideBox*>(CGuideFrame::GetGuideBox());
        ASSERT_EQ(box != nullptr, c.box);
        if (!box) {
            guide->Clear();
            EXPECT_EQ(CGuideFrame::GetGuideFingerSprite(), nullptr);
            // There is no OK to press without a box, so this round ends here, after its own
            // clean-up.
            continue;
        }
        EXPECT_EQ(box->getParent(), finger);
        EXPECT_EQ(box->GetText(), "Look here");
        host.frames(21, 1.0f / 30); // the opening animation ends
        PressButton(box, CWndGuideBox::kOkId);
        box = nullptr;
        EXPECT_EQ(guide->GetStepCount(), 1);
        EXPECT_FALSE(guide->IsGuideTargetTypeZone());
        EXPECT_EQ(CGuideFrame::GetGuideBox(), nullptr) << "the step's end takes the box";
        EXPECT_EQ(CGuideFrame::GetGuideFingerSprite(), nullptr) << "and the finger";
        EXPECT_NE(CFrameLayer::FindFrame(CWndGuideNotice::kFrameId), nullptr) << "the next step shows";
        guide->Clear();
    }
}

// The two flags are separate effects: one lays touch blockers over the window, the other disables
// the target. Both have to be undone at the step's end without assuming how the target was before.
TEST_F(GuideOverlayTest, AStepThatBlocksTouchesAndStillsItsTargetGivesBothBackAtItsEnd) {
    auto* target = dynamic_cast<CButtonControl*>(window->GetNodeAt(5));
    ASSERT_NE(target, nullptr);
    CGuideManager* guide = CGuideManager::GetInstance();
    // The round with false matters most: a step that simply enabled its target at the end would
    // pass the first round and fail this one.
    for (bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore);
        target->SetEnabled(enabledBefore);
        // Two targets, so the test can see that disabling stops at the first id while 6 stays
        // enabled.
        CGuideContent step = Step(kGuideA, {5, 6});
        step.m_bBlockTouch = true;
        step.m_bDisableTarget = true;
        guide->Start({step, Step(kGuideA, {6})}, false, 3, 127);
        window->ActivateGuideControl(true);
        guide->RunningStatus();
        EXPECT_FALSE(target->IsEnabled()) << "the first target stays still";
        EXPECT_TRUE(dynamic_cast<CButtonControl*>(window->GetNodeAt(6))->IsEnabled()) << "the others do not";
        for (int i = 0; i < 2; ++i) {
            Node* block = CGuideFrame::GetBlockLayer(i);
            ASSERT_NE(block, nullptr) << i;
            EXPECT_EQ(block->getParent(), window);
            EXPECT_EQ(block->getLocalZOrder(), CGuideFrame::kBlockZ);
            // The size is 25600 by 14400 and the position (-6400, -3600). Each layer thus reaches
            // from -6400 to 19200 across and from -3600 to 10800 up in the window's coordinates,
            // far past the screen wherever the window stands.
            EXPECT_EQ(block->getContentSize(), Size(20 * 1280, 20 * 720));
            EXPECT_EQ(block->getPosition(), Vec2(-5 * 1280, -5 * 720));
        }
        guide->Clear();
        EXPECT_EQ(target->IsEnabled(), enabledBefore) << "its state from before the step";
        EXPECT_EQ(CGuideFrame::GetBlockLayer(0), nullptr);
        EXPECT_EQ(CGuideFrame::GetBlockLayer(1), nullptr);
    }
    // A step without the flags leaves both alone.
    target->SetEnabled(true);
    // Starts from an enabled target, so a step that disables it without being asked would be
    // noticed.
    guide->Start({Step(kGuideA, {5}), Step(kGuideA, {6})}, false, 3, 127);
    window->ActivateGuideControl(true);
    guide->RunningStatus();
    EXPECT_TRUE(target->IsEnabled());
    EXPECT_EQ(CGuideFrame::GetBlockLayer(0), nullptr);
}

// Target type 7 looks the target up by its character key in the active zone. The finger becomes a
// child of that character, while a box goes on the UI layer at the place worked out from where the
// character is seen.
TEST_F(GuideOverlayTest, AStepAtACharacterOfTheZonePointsAtTheOneWithItsKey) {
    ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
    CZone2D zone;
    ASSERT_TRUE(umbtest::LoadPlainZone(zone));
    CWorld::GetInstance()->SetActZone(&zone);
    // The guard is added before the elder, so a search that took the first character without
    // comparing keys would point at the wrong one.
    auto* guard = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, 1, CONTENT_MONSTER, "mover");
    guard->SetCharacterKey("npc_guard");
    ASSERT_TRUE(zone.AddObj(guard));
    auto* elder = new CMover2D(CVector3(140, 0, 100), OBJTYPE_MOVER, 5, 1, CONTENT_MONSTER, "mover");
    elder->SetCharacterKey("npc_elder");
    ASSERT_TRUE(zone.AddObj(elder));
    struct Case {
        const char* what;
        int kind;
        const char* key;
        bool finger, box;
    };
    const Case cases[] = {
        {"a finger step", CGuideContent::KIND_FINGER, "npc_elder", true, false},
        {"a box step", CGuideContent::KIND_BOX, "npc_elder", false, true},
        {"no character with the key", CGuideContent::KIND_BOX, "npc_smith", false, false},
    };
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGuideContent step = Step(0, {0}, c.kind);
        step.m_nTargetType = 7;
        step.m_strKey = c.key;
        // The id is set on the step itself because the message about a missing character names the
        // guide.
        step.m_nGuideId = 3;
        guide->Start({step, Step(0, {}, CGuideContent::KIND_NOTICE)}, false, 3, 127);
        const CGuideContent front = *guide->FrontContent();
        guide->NextNoneGUIGuide(&front, nullptr);
        ASSERT_EQ(CGuideFrame::GetGuideFingerSprite() != nullptr, c.finger);
        if (c.finger) {
            EXPECT_EQ(CGuideFrame::GetGuideFingerSprite()->getParent(), elder);
            EXPECT_EQ(CGuideFrame::GetGuideFingerSprite()->getPosition(), Vec2(0, 0));
        }
        ASSERT_EQ(CGuideFrame::GetGuideBox() != nullptr, c.box);
        if (c.box) {
            auto* box = dynamic_cast<CWndGuideBox*>(CGuideFrame::GetGuideBox());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getParent(), ui) << "on the UI layer, not on the character";
            // Placed by where the character stands on the screen (the UI's scale is 1 here).
            ASSERT_DOUBLE_EQ(g_uiResolution.GetScaleRate(), 1.0);
            const Size t = elder->getContentSize();
            // The point is taken at the character's anchor: its origin on the screen plus its size
            // times its anchor share. With a size of 40 by 60 and an anchor of (0.5, 0) that would
            // add (20, 0).
            const Vec2 p = elder->convertToWorldSpace(Vec2(0, 0)) +
                           Vec2(t.width * elder->getAnchorPoint().x, t.height * elder->getAnchorPoint().y);
            // The expected place comes from the same function the last test checks with fixed
            // numbers; the final 0 leaves the choice of direction to it.
            const GuideBoxPlacement placed =
                CGuideFrame::GetGuideBoxPosAndArrow(p, t, box->getContentSize(), Size(1280, 720), 0);
            EXPECT_EQ(box->GetDirection(), placed.nDirection);
            // The offset is counted from a point on the screen, while getPosition is relative to
            // the UI layer, so that layer's own origin is subtracted.
            EXPECT_EQ(box->getPosition(), p + placed.offset - ui->convertToWorldSpace(Vec2(0, 0)));
        }
        if (!c.finger && !c.box) { EXPECT_TRUE(Logged("guide: no character \"npc_smith\" in the zone for guide 3")); }
        guide->Clear();
        EXPECT_EQ(CGuideFrame::GetGuideFingerSprite(), nullptr);
        EXPECT_EQ(CGuideFrame::GetGuideBox(), nullptr);
    }
    // The zone lives on this stack, and the world must not keep a pointer to it after the test.
    CWorld::GetInstance()->SetActZone(nullptr);
}

// Where the finger goes depends on the sort of guide. A forced finger step uses the fixed shares
// 0.8 and 0.5; a real-time step uses m_fFingerX and m_fFingerY.
TEST_F(GuideOverlayTest, TheFingerPointsAtAFingerStepsTargetAndAtARealTimeStepsTargetWhereTheStepSays) {
    Node* button = window->GetNodeAt(5);
    const Size t = button->getContentSize();
    struct Case {
        const char* what{};
        bool realTime{};
        int kind{};
        float fx{}, fy{};
        Vec2 at;
    };
    // The forced step is given 0.1 and 0.1, which it must ignore. On a target of 100 by 40 its
    // finger would stand at (80, 20), and the real-time one at (25, 30).
    const Case cases[] = {
        {"a forced finger step", false, CGuideContent::KIND_FINGER, 0.1f, 0.1f, {t.width * 0.8f, t.height * 0.5f}},
        {"a real-time step", true, CGuideContent::KIND_LABEL, 0.25f, 0.75f, {t.width * 0.25f, t.height * 0.75f}},
    };
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGuideContent step = Step(kGuideA, {5}, c.kind);
        step.m_fFingerX = c.fx, step.m_fFingerY = c.fy;
        guide->Start({step, Step(kGuideA, {6})}, c.realTime, 3, 127);
        window->ActivateGuideControl(true);
        guide->RunningStatus();
        Node* finger = CGuideFrame::GetGuideFingerSprite();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->getParent(), button);
        EXPECT_EQ(finger->getLocalZOrder(), CGuideFrame::kFingerZ);
        EXPECT_EQ(finger->getPosition(), c.at);
        EXPECT_EQ(CGuideFrame::GetGuideLabel(), nullptr);
        guide->Clear();
        EXPECT_EQ(CGuideFrame::GetGuideFingerSprite(), nullptr);
    }
}

// Opens the label window directly, without a guide, to look at its sizing. Text that fits stays
// unlimited in width and the window shrinks to it; other text gets the layout's width as its
// limit.
TEST_F(GuideOverlayTest, TheLabelKeepsAShortTextOnOneLineAndWrapsABrokenOrLongOneAtItsLayoutWidth) {
    Node* button = window->GetNodeAt(5);
    struct Case {
        const char* what;
        std::string text;
        bool wrapped, lines;
    };
    // Wrapping and having several lines are separate outcomes. A carriage return switches to the
    // fixed width, yet the text still counts as one line; a line feed gives both.
    const Case cases[] = {
        {"short", "Tap", false, false},
        {"short with a line feed", "Tap\nhere", true, true},
        {"short with a carriage return", "Tap\rhere", true, false},
        {"wider than the window between its margins", "Open the bag and put on the sword the elder gave you", true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWndGuideLabel* label = CWndGuideLabel::OpenWindow(c.text, 2, false, button, button);
        ASSERT_NE(label, nullptr);
        auto* control = dynamic_cast<CLabelControl*>(label->GetNodeAt(CWndGuideLabel::kTextId));
        ASSERT_NE(control, nullptr);
        CLabel* shown = control->GetLabel();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(label->GetWrapWidth(), 180) << "the text label's width in the layout";
        EXPECT_EQ(shown->getString(), c.text);
        // A dimension of 0 means the text has no width limit; 180 is the limit taken from the
        // layout.
        EXPECT_EQ(shown->getDimensions().width, c.wrapped ? 180 : 0);
        EXPECT_EQ(shown->getStringNumLines() > 1, c.lines);
        // The window takes the text's width and both margins (10 each side in the layout).
        EXPECT_FLOAT_EQ(label->getContentSize().width, shown->getContentSize().width + 20);
        EXPECT_LE(label->getContentSize().width, 200);
        EXPECT_EQ(label->getContentSize().height, 60) << "the height stays";
        // No guide is running that would take the label down, so the test removes it before
        // opening the next on the same button.
        label->removeFromParent();
    }
}

// Opens boxes directly to check three things: the height that follows from the text, the arrow's
// place for each direction, and the cases without an arrow.
TEST_F(GuideOverlayTest, TheBoxIsAsHighAsItsTextAndItsArrowSitsOnTheSideFacingTheTarget) {
    Node* button = window->GetNodeAt(5);
    struct Sizing {
        int kind;
        bool ok;
        float extra;
    };
    // The extra 45 is the strip at the bottom for the OK button. Kinds 1 and 2 show the button;
    // kind 3 hides it and saves the strip.
    for (const Sizing& c : {Sizing{1, true, 45}, Sizing{2, true, 45}, Sizing{3, false, 0}}) {
        SCOPED_TRACE(c.kind);
        for (const std::string text : {"Open it", "Open the bag\nand put on\nthe sword"}) {
            SCOPED_TRACE(text);
            CWndGuideBox* box = CWndGuideBox::OpenWindow(text, 4, c.kind, false, button, button);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetText(), text);
            auto* label = dynamic_cast<CLabelControl*>(box->GetNodeAt(CWndGuideBox::kTextId));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetString(), text);
            const float textHeight = label->getContentSize().height;
            EXPECT_GT(textHeight, 0);
            const Size size = box->getContentSize();
            EXPECT_EQ(size.width, 240) << "the layout's width";
            // For a text 20 high, a box with OK is 20 + 60 + 45 = 125 high and one without it 80.
            EXPECT_FLOAT_EQ(size.height, textHeight + 60 + c.extra);
            EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0.5f));
            // The text is centred in what lies above the button strip. In the 125-high box that is
            // 45 + 80 / 2 = 85, the same as (125 + 45) / 2; without the strip it is the middle, 40
            // of 80.
            EXPECT_FLOAT_EQ(label->getPositionY(), (size.height + c.extra) / 2);
            EXPECT_EQ(box->GetNodeAt(CWndGuideBox::kOkId)->isVisible(), c.ok);
            box->removeFromParent();
        }
    }
    // Three lines stand higher than one.
    CWndGuideBox* one = CWndGuideBox::OpenWindow("a", 4, 1, false, button, button);
    const float low = one->getContentSize().height;
    one->removeFromParent();
    CWndGuideBox* three = CWndGuideBox::OpenWindow("a\nb\nc", 4, 1, false, button, button);
    EXPECT_GT(three->getContentSize().height, low);
    three->removeFromParent();

    struct Arrow {
        int direction{};
        Vec2 share; // of the box's size
    };
    // The arrow sits on the side of the box that faces the target. Direction 2 places the box up
    // and to the right, so the arrow is at its lower-left corner (0, 0); direction 7 places it
    // above, so the arrow is at the middle of the lower edge.
    const Arrow arrows[] = {{1, {1, 0}},    {2, {0, 0}},    {3, {1, 1}},    {4, {0, 1}},
                            {5, {1, 0.5f}}, {6, {0, 0.5f}}, {7, {0.5f, 0}}, {8, {0.5f, 1}}};
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.direction);
        CWndGuideBox* box = CWndGuideBox::OpenWindow("Open it", a.direction, 1, false, button, button);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetDirection(), a.direction);
        auto* arrow = dynamic_cast<CAniSpritePack*>(box->GetArrow());
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getParent(), box);
        // Directions count from 1 and sections from 0, hence the difference of one.
        EXPECT_EQ(arrow->GetSection(), a.direction - 1) << "the pack's section of the direction";
        const Size size = box->getContentSize();
        EXPECT_EQ(arrow->getPosition(), Vec2(size.width * a.share.x, size.height * a.share.y));
        box->removeFromParent();
    }
    // Direction 3 is passed in, yet this kind drops it: the box reports -1, the value for no
    // direction.
    CWndGuideBox* zone = CWndGuideBox::OpenWindow("Look", 3, 2, false, button, button);
    EXPECT_EQ(zone->GetArrow(), nullptr) << "a box over the zone shows no arrow";
    EXPECT_EQ(zone->GetDirection(), -1);
    zone->removeFromParent();
    CWndGuideBox* none = CWndGuideBox::OpenWindow("Here", -1, 1, false, button, button);
    EXPECT_EQ(none->GetArrow(), nullptr);
    EXPECT_EQ(none->getPosition(), Vec2(0, 0)) << "-1 leaves the box at its parent's origin";
    none->removeFromParent();
}

// An arrow whose animation comes to an end must not remove itself, since the box still refers to
// it through GetArrow.
TEST_F(GuideOverlayTest, AnArrowWhoseSectionEndsStaysOnItsBox) {
    umbtest::SprPackSpec once = umbtest::GridSprPack(8, 8, 64);
    for (umbtest::SprSectionSpec& section : once.sections) section.playMode = 6; // ends on its last frame
    // Written over the pack from SetUp before the first box opens, so this box loads the sections
    // that end.
    dir.write("interface/sprite/ui_guide_arrow.bin", umbtest::BuildSprPack(once));
    Node* button = window->GetNodeAt(5);
    CWndGuideBox* box = CWndGuideBox::OpenWindow("Open it", 2, 1, false, button, button);
    ASSERT_NE(box, nullptr);
    // 60 frames of 1/30 second are two seconds of playing.
    host.frames(60, 1.0f / 30);
    ASSERT_NE(box->GetArrow(), nullptr);
    EXPECT_EQ(box->GetArrow()->getParent(), box);
    box->MakeGuideBoxPos(5, Vec2(0, 0)); // placed again: the old arrow goes, a new one comes
    ASSERT_NE(box->GetArrow(), nullptr);
    EXPECT_EQ(box->GetArrow()->getParent(), box);
    box->removeFromParent();
}

// A row inside a scrolled list is clipped and moves, so a label or frame hung on it could be cut
// off. The overlay goes on the window instead, at the place where the row is seen after scrolling,
// and the list is held still so that the place stays right.
TEST_F(GuideOverlayTest, AStepOnAScrolledListsRowPutsItsFrameAndLabelOnTheWindowWhereTheRowShows) {
    auto* list = dynamic_cast<CListControl*>(window->GetNodeAt(50));
    ASSERT_NE(list, nullptr);
    list->ClearList();
    list->MakeScroll();
    std::vector<CPanelControl*> rows;
    // Ten rows of 30 need 300 while the list shows 150, so row 6, which starts 180 from the first,
    // is out of view until the list scrolls.
    for (int i = 0; i < 10; ++i) {
        rows.push_back(CPanelControl::create());
        rows.back()->MakePanel(list, 20 + i, Size(300, 30), Vec2(0, 0));
        list->Push_Back(rows.back());
    }
    // Lays the rows out, so that the position read next is a real one to compare with after the
    // scroll.
    list->UpdateList();
    Node* row = rows[6];
    const Vec2 before = row->convertToWorldSpace(Vec2(0, 0));
    list->ChangeScrollPosition(6, false, false, true, true);
    const Vec2 world = row->convertToWorldSpace(Vec2(0, 0));
    ASSERT_NE(world, before) << "the list scrolled";
    const Vec2 inWindow = world - window->convertToWorldSpace(Vec2(0, 0));
    const Size t = row->getContentSize();
    // A label or box is placed from the row's anchor point, while the corners below are placed
    // from its origin. The two are kept in separate variables because they differ whenever the
    // anchor is not (0, 0).
    const Vec2 anchored = world + Vec2(t.width * row->getAnchorPoint().x, t.height * row->getAnchorPoint().y);
    struct Case {
        const char* what;
        int kind;
    };
    CGuideManager* guide = CGuideManager::GetInstance();
    for (const Case& c : {Case{"a label", CGuideContent::KIND_LABEL}, Case{"a box", CGuideContent::KIND_BOX}}) {
        SCOPED_TRACE(c.what);
        // Row index 6, entry 1 at 0 so that it is read as an index, in list 50. Target type 1 on
        // the next line makes the ids be read this way.
        CGuideContent step = Step(kGuideA, {6, 0, 50}, c.kind);
        step.m_nTargetType = 1;
        step.m_nBoxDirection = 4; // down-right: (tw + 40, -56) from the row
        step.m_strText = "Pick this one";
        guide->Start({step, Step(kGuideA, {6})}, false, 3, 127);
        window->ActivateGuideControl(true);
        guide->RunningStatus();
        CFrameLayer* shown =
            c.kind == CGuideContent::KIND_LABEL ? CGuideFrame::GetGuideLabel() : CGuideFrame::GetGuideBox();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), window) << "not inside the list that clips and moves its rows";
        // The row is 300 wide, so the offset is (340, -56) for label and box alike. The window's
        // origin is subtracted because both are its children.
        const Vec2 expected = anchored + Vec2(t.width + 40, -56) - window->convertToWorldSpace(Vec2(0, 0));
        EXPECT_FLOAT_EQ(shown->getPosition().x, expected.x);
        EXPECT_FLOAT_EQ(shown->getPosition().y, expected.y);
        const Vec2 corners[4] = {{0, t.height}, {0, 0}, {t.width, 0}, {t.width, t.height}};
        for (int i = 0; i < 4; ++i) {
            Node* corner = CGuideFrame::GetCorner(i);
            ASSERT_NE(corner, nullptr) << i;
            EXPECT_EQ(corner->getParent(), window) << i;
            EXPECT_EQ(corner->getLocalZOrder(), CGuideFrame::kScrolledFrameZ) << i;
            EXPECT_EQ(corner->getPosition(), inWindow + corners[i]) << i;
        }
        ASSERT_NE(CGuideFrame::GetSquareEffect(), nullptr);
        EXPECT_EQ(CGuideFrame::GetSquareEffect()->getPosition(), inWindow + Vec2(t.width / 2, t.height / 2));
        // While the step shows, the list keeps still: no scrolling, only the step's row takes touches.
        auto* view = list->GetScroll() ? list->GetScroll()->GetScrollView() : nullptr;
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->isTouchEnabled());
        EXPECT_FALSE(rows[2]->IsEnabled());
        EXPECT_TRUE(rows[6]->IsEnabled());
        guide->Clear();
        EXPECT_EQ(CGuideFrame::GetGuideLabel(), nullptr);
        EXPECT_EQ(CGuideFrame::GetGuideBox(), nullptr);
        EXPECT_TRUE(view->isTouchEnabled()) << "the step's end gives the list back";
        EXPECT_TRUE(rows[2]->IsEnabled());
    }
}

// The window is told of each control a forced step raises and of its end (the quest tracker raises its
// own list that way), the raise first and the end with the step that ends.
TEST_F(GuideOverlayTest, TheWindowHearsOfEachRaisedControlAndOfItsEnd) {
    struct Recording : CFrameLayer {
        std::vector<std::pair<int, bool>> calls; // (control tag, on)
        // The steps below name this id; it is how the activation finds this window and not
        // another.
        int GetFrameId() const override { return 32642; }
        void SetGuideControlPriority_Old(const CGuideContent* step, Node* node, bool on) override {
            EXPECT_NE(step, nullptr);
            calls.emplace_back(node ? node->getTag() : -1, on);
        }
    };
    // A stand-in window of the first window's layout that records what it hears.
    ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
    auto* recording = new Recording;
    // The window borrows A's layout record, which gives it buttons 5 and 6 while it keeps its own
    // frame id.
    ASSERT_TRUE(recording->InitializeFrameWithProp(ui, CUIXmlManager::GetInstance()->GetPropXML(kGuideA), false));
    // Gives up the reference that came with new. The UI layer, its parent since the line above,
    // keeps the window alive until it is removed at the end.
    recording->release();
    CGuideManager* guide = CGuideManager::GetInstance();
    guide->Start({Step(32642, {5, 6}), Step(32642, {6})}, false, 3, 127);
    CGuideFrame::ActivateGuideControl(32642, true);
    EXPECT_EQ(recording->calls, (std::vector<std::pair<int, bool>>{{5, true}, {6, true}}));
    // Emptied between the two halves, so the second comparison sees the end calls alone.
    recording->calls.clear();
    guide->Clear();
    EXPECT_EQ(recording->calls, (std::vector<std::pair<int, bool>>{{5, false}, {6, false}}));
    // The window was not opened through the root, so it is taken off its parent here and not with
    // DeleteFrame.
    recording->removeFromParentAndCleanup(true);
}

// The helper windows point the finger at the button that takes the guide on: the helper's 1043, the
// notice's 1448, the NPC helper's 1163 (not its 1043, which ends the guide).
TEST_F(GuideOverlayTest, TheHelperWindowsPointTheFingerAtTheirNextButton) {
    // SetUp writes no layout for the plain helper, so this test writes its own set with just the
    // buttons it looks at.
    umbtest::UiWindow helper = Window(CWndGuideHelper::kFrameId, 300, 200, WSTYLE_NO_CLOSE);
    helper.controls = {Button(CWndGuideHelper::kNextId, 0, 0)};
    umbtest::UiWindow notice = Window(CWndGuideNotice::kFrameId, 300, 200, WSTYLE_NO_CLOSE);
    notice.controls = {Button(CWndGuideNotice::kNoticeNextId, 0, 0)};
    umbtest::UiWindow npc = Window(CWndGuideHelperNPC::kFrameId, 300, 200, WSTYLE_NO_CLOSE);
    npc.controls = {Button(CWndGuideHelperNPC::kEndId, 0, 0), Button(CWndGuideHelperNPC::kOnId, 0, 60)};
    WriteLayouts({helper, notice, npc});
    // A finger on the button: the animation centred at (0.8 width, 0.5 height).
    auto fingers = [](Node* button) {
        int found = 0;
        const Size size = button->getContentSize();
        for (Node* child : button->getChildren())
            if (dynamic_cast<plat::scene::Sprite*>(child) && child->getAnchorPoint() == Vec2(0.5f, 0.5f) &&
                child->getPosition() == Vec2(size.width * 0.8f, size.height * 0.5f) &&
                child->getNumberOfRunningActions() > 0)
                ++found;
        return found;
    };
    struct Case {
        const char* window;
        int next;
        int other; // a button without the finger, or 0
    };
    for (const Case& c : {Case{"CWndGuideHelper", CWndGuideHelper::kNextId, 0},
                          Case{"CWndGuideNotice", CWndGuideNotice::kNoticeNextId, 0},
                          Case{"CWndGuideHelperNPC", CWndGuideHelperNPC::kOnId, CWndGuideHelperNPC::kEndId}}) {
        SCOPED_TRACE(c.window);
        CFrameLayer* opened = Open(c.window);
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened->GetNodeAt(static_cast<unsigned>(c.next)), nullptr);
        // Exactly one, so a finger added twice fails as well as a missing one.
        EXPECT_EQ(fingers(opened->GetNodeAt(static_cast<unsigned>(c.next))), 1);
        if (c.other) { EXPECT_EQ(fingers(opened->GetNodeAt(static_cast<unsigned>(c.other))), 0); }
        root->DeleteFrame(c.window);
    }
}

// The windows of helper steps: open contents (1604) and image (1160), over images of three widths.
class GuideHelperWindowsTest : public GuideOverlayTest {
protected:
    // Builds on the overlay fixture and adds the two windows that show images, each with picture
    // controls of 150 by 150.
    void SetUp() override {
        GuideOverlayTest::SetUp();
        auto picture = [](int16_t id, int16_t left) {
            umbtest::UiControl control;
            control.id = id;
            control.kind = 5;
            control.style = WSTYLE_NO_IMAGE;
            control.left = left, control.top = 40, control.right = static_cast<int16_t>(left + 150),
            control.bottom = 190;
            return control;
        };
        umbtest::UiWindow contents = Window(CWndGuideOpenContents::kFrameId, 600, 300, WSTYLE_NO_CLOSE);
        contents.controls = {picture(1529, 10), picture(1540, 200), picture(1548, 400),
                             Button(CWndGuideOpenContents::kSkipId, 10, 240),
                             Button(CWndGuideOpenContents::kOpenNextId, 400, 240)};
        umbtest::UiWindow image = Window(CWndGuideImage::kFrameId, 600, 400, WSTYLE_NO_CLOSE);
        image.controls = {picture(CWndGuideImage::kPictureId, 20), Button(CWndGuideImage::kOkId, 250, 340)};
        WriteLayouts({contents, image});
        // The three widths differ from each other and from the 150 of the layout. A node's width
        // therefore tells which image it holds and that it took the image's size.
        WriteImage("interface/guide/a.png", 100, 80);
        WriteImage("interface/guide/b.png", 60, 80);
        WriteImage("interface/guide/c.png", 40, 80);
    }
    // The step shown as the guide's only step, as the manager shows a step of no window.
    static void ShowOnly(CGuideContent step) {
        CGuideManager* guide = CGuideManager::GetInstance();
        step.m_nGuideId = 9;
        guide->Start({step}, false, 9);
        const CGuideContent front = *guide->FrontContent();
        guide->NextNoneGUIGuide(&front, nullptr);
    }
};

// The key is a list of image names split at commas. Names that load fill the three nodes from the
// first on without leaving a gap, and nodes without an image are hidden.
TEST_F(GuideHelperWindowsTest, TheOpenContentsWindowShowsTheImagesItsKeyNamesCentredInARow) {
    struct Case {
        const char* key;
        std::vector<int> shown; // image widths, in the nodes' order
    };
    // In "a,missing,c" the second node shows c, not an empty place. In "c,b,a,b" the fourth name
    // finds no node and is dropped.
    const Case cases[] = {
        {"a,b", {100, 60}},
        {"a,b,c", {100, 60, 40}},
        {"a,missing,c", {100, 40}},
        {"c,b,a,b", {40, 60, 100}}, // three nodes at most
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CGuideContent step = Step(0, {}, CGuideContent::KIND_OPEN_CONTENTS);
        step.m_strKey = c.key;
        ShowOnly(step);
        // This local variable hides the fixture's window member for the rest of the loop.
        auto* window = dynamic_cast<CWndGuideOpenContents*>(CFrameLayer::FindFrame(CWndGuideOpenContents::kFrameId));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetShownImageCount(), static_cast<int>(c.shown.size()));
        float total = 0;
        // Each image counts with 10 more than its width. For "a,b" that is 110 + 70 = 180, and for
        // all three 110 + 70 + 50 = 230.
        for (int width : c.shown) total += static_cast<float>(width + 10);
        // Half of the sum is taken from the middle, 300: "a,b" starts at 210 and "a,b,c" at 185.
        // The cast drops any fraction.
        const int x0 = static_cast<int>(600 / 2 - total / 2);
        for (size_t i = 0; i < 3; ++i) {
            Node* node = window->GetNodeAt(CWndGuideOpenContents::kImageIds[i]);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->isVisible(), i < c.shown.size()) << i;
            if (i >= c.shown.size()) continue;
            EXPECT_EQ(node->getContentSize().width, static_cast<float>(c.shown[i])) << i;
            if (i == 0) {
                EXPECT_EQ(node->getPositionX(), static_cast<float>(x0)) << "the row starts left of the middle";
            }
        }
        if (c.shown.size() > 1) {
            Node* last = window->GetNodeAt(CWndGuideOpenContents::kImageIds[c.shown.size() - 1]);
            // For "a,b" the last image ends at 600 - 210 = 390, so the row is as far from the
            // right edge as from the left.
            EXPECT_EQ(last->getPositionX() + last->getContentSize().width, 600.0f - static_cast<float>(x0))
                << "and ends as far right of it";
        }
        CGuideManager::GetInstance()->Clear();
        EXPECT_EQ(CFrameLayer::FindFrame(CWndGuideOpenContents::kFrameId), nullptr) << "the step's end closes it";
    }
}

// Each of these windows shows the guide's single step, so its button has no next step to show: the
// guide ends, guide 9 is marked finished and the window closes.
TEST_F(GuideHelperWindowsTest, TheOpenContentsNextButtonAndTheImagesControlsFinishTheLastStep) {
    struct Case {
        const char* what;
        int kind;
        int frameId;
        int button;
    };
    const Case cases[] = {
        {"open contents, next", CGuideContent::KIND_OPEN_CONTENTS, CWndGuideOpenContents::kFrameId,
         CWndGuideOpenContents::kOpenNextId},
        {"image, OK", CGuideContent::KIND_IMAGE, CWndGuideImage::kFrameId, CWndGuideImage::kOkId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUser2D::m_guideFinish.Clear();
        CGuideContent step = Step(0, {}, c.kind);
        // One key serves both kinds: a list of one name for open contents, a single image name for
        // the image window.
        step.m_strKey = "a";
        ShowOnly(step);
        CFrameLayer* window = CFrameLayer::FindFrame(c.frameId);
        ASSERT_NE(window, nullptr);
        host.frames(21, 1.0f / 30); // the opening animation ends
        PressButton(window, c.button);
        EXPECT_FALSE(CGuideManager::GetInstance()->IsRunning());
        EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(9));
        // The guide's state is checked right after the press, the window's absence after one more
        // frame.
        host.frame(1.0f / 30);
        EXPECT_EQ(CFrameLayer::FindFrame(c.frameId), nullptr);
    }
}

// A picture that fails to load is reported but does not stop anything: the open window keeps the
// picture it has, and a new window still opens, so the player can press its OK.
TEST_F(GuideHelperWindowsTest, TheImageWindowShowsItsPictureAboveTheWindowsAndSaysWhenItDoesNotLoad) {
    CGuideContent step = Step(0, {}, CGuideContent::KIND_IMAGE);
    step.m_strKey = "b";
    ShowOnly(step);
    auto* image = dynamic_cast<CWndGuideImage*>(CFrameLayer::FindFrame(CWndGuideImage::kFrameId));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getLocalZOrder(), CWndGuideImage::kZOrder);
    EXPECT_EQ(image->GetNodeAt(CWndGuideImage::kPictureId)->getContentSize(), Size(60, 80));
    // Called on a window that already shows b, so keeping 60 by 80 means that the failed load did
    // not touch the node.
    EXPECT_FALSE(image->SetImage("missing"));
    EXPECT_EQ(image->GetNodeAt(CWndGuideImage::kPictureId)->getContentSize(), Size(60, 80)) << "kept";
    CGuideManager::GetInstance()->Clear();
    // The step is a local copy and ShowOnly works on its own, so it can be changed and shown
    // again.
    step.m_strKey = "missing";
    ShowOnly(step);
    EXPECT_NE(CFrameLayer::FindFrame(CWndGuideImage::kFrameId), nullptr) << "the window still opens";
    EXPECT_TRUE(Logged("guide: the image \"missing\" of guide 9 does not load"));
}

// Works on plain numbers and needs no window, which is why it uses no fixture. Position, target
// size, box size and screen size go in; a direction and an offset from the position come out.
TEST(GuideBoxPlacement, TheDirectionFollowsWhereTheTargetSitsOnTheScreen) {
    using plat::core::Size;
    struct Case {
        const char* what{};
        Vec2 p;
        Size target, box;
        int given{};
        int direction{};
        Vec2 offset;
    };
    // Half of this size, (640, 360), is the middle that decides between left and right and between
    // up and down.
    const Size ui(1280, 720);
    // The diagonal rows fit a gap of 40: for direction 2 a 50 by 50 target gives (50 + 40, 50 +
    // 40), and for direction 1 a box 200 wide gives x = -(200 + 40). The straight ones fit a gap
    // of 64: direction 7 gives y = 50 + 64 = 114 and direction 8 gives -(80 + 64) = -144. In the
    // fifth row 500 + 100 + 40 + 900 passes 1280, so the box goes above instead.
    const Case cases[] = {
        {"left and below the middle: up-right", {100, 100}, {50, 50}, {200, 80}, 0, 2, {90, 90}},
        {"left and above: down-right", {100, 500}, {50, 50}, {200, 80}, 0, 4, {90, -56}},
        {"right and below: up-left", {1000, 100}, {50, 50}, {200, 80}, 0, 1, {-240, 90}},
        {"right and above: down-left", {1000, 500}, {50, 50}, {200, 80}, 0, 3, {-240, -56}},
        {"no room on the right, lower half: above", {500, 100}, {100, 50}, {900, 80}, 0, 7, {-450, 114}},
        {"no room on the right, upper half: below", {500, 500}, {100, 50}, {900, 80}, 0, 8, {-450, -144}},
        {"left, no room over a high target: right", {100, 300}, {50, 50}, {200, 400}, 0, 6, {114, -175}},
        {"right, no room under a low target: left", {1000, 370}, {50, 50}, {200, 400}, 0, 5, {-264, -175}},
        {"a fixed direction is kept", {100, 100}, {50, 50}, {200, 80}, 8, 8, {-100, -144}},
        {"beyond the eight arrows", {100, 100}, {50, 50}, {200, 80}, 9, -1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A given direction of 0 asks for the choice by position, 1 to 8 is kept as it is, and 9
        // falls outside and comes back as -1 with no offset.
        const GuideBoxPlacement placed = CGuideFrame::GetGuideBoxPosAndArrow(c.p, c.target, c.box, ui, c.given);
        EXPECT_EQ(placed.nDirection, c.direction);
        EXPECT_FLOAT_EQ(placed.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(placed.offset.y, c.offset.y);
    }
}

} // namespace
