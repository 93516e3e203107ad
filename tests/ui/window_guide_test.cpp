#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "quest/guide/GuideManager.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/PanelControl.h"
#include "window_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

constexpr int kGuideA = 32640;
constexpr int kGuideB = 32641;

TEST_WINDOW(CWndGuideA, 32640)
TEST_WINDOW(CWndGuideB, 32641)

// Two windows of two buttons (5 and 6) and a list (50); a guide's steps point at them.
class WindowGuideTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        umbtest::UiWindow a = Window(kGuideA, 400, 300, WSTYLE_NO_CLOSE);
        umbtest::UiControl list;
        list.id = 50;
        list.kind = 12;
        list.style = WSTYLE_NO_IMAGE;
        list.left = 0, list.top = 150, list.right = 300, list.bottom = 300;
        a.controls = {Button(5, 0, 0), Button(6, 0, 50), list};
        umbtest::UiWindow b = Window(kGuideB, 400, 300, WSTYLE_NO_CLOSE);
        b.controls = {Button(7, 0, 0)};
        WriteLayouts({a, b});
        window = Open("CWndGuideA");
        ASSERT_NE(window, nullptr);
        plat::core::Log::clear();
    }
    static CGuideContent Step(int frameId, std::vector<int> ids, int kind = 0) {
        CGuideContent step;
        step.m_nFrameId = frameId;
        step.m_nKind = kind;
        step.m_vecTargetId = std::move(ids);
        return step;
    }
    void PressButton(CFrameLayer* on, int id) { PressNode(ItemOf(on, id)); }

    CFrameLayer* window = nullptr;
};

TEST_F(WindowGuideTest, APressOnTheTargetActivatesTheNextStepOnTheNextFrame) {
    CGuideManager::GetInstance()->Start({Step(kGuideA, {5}), Step(kGuideA, {6})}, false);
    // Another control leaves the guide where it is.
    PressButton(window, 6);
    EXPECT_FALSE(CGuideFrame::IsPending());
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 0);

    tap(centreOf(ItemOf(window, 5)));
    EXPECT_TRUE(CGuideFrame::IsPending());
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 0); // the window's own handlers run first
    // A second press in the same frame finds the activation pending.
    window->NextGuideControl(CGuideManager::GetInstance()->FrontContent(), false);
    host.frame(1.0f / 30);
    EXPECT_FALSE(CGuideFrame::IsPending());
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 1);
    EXPECT_EQ(CGuideFrame::GetActiveFrameId(), kGuideA);
    host.frames(3, 1.0f / 30);
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 1);
}

TEST_F(WindowGuideTest, TheNextStepsWindowTakesTheActivation) {
    CFrameLayer* other = Open("CWndGuideB");
    ASSERT_NE(other, nullptr);
    other->setPosition(Vec2(600, 0)); // beside the first
    CGuideManager::GetInstance()->Start({Step(kGuideA, {5}), Step(kGuideB, {7})}, false);
    PressButton(window, 5);
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 1);
    EXPECT_EQ(CGuideFrame::GetActiveFrameId(), kGuideB);
}

TEST_F(WindowGuideTest, AHelperStepWithoutItsWindowBecomesTheFrontStep) {
    CGuideManager* guide = CGuideManager::GetInstance();
    guide->Start({Step(kGuideA, {5}), Step(0, {}, CGuideContent::KIND_NOTICE)}, false);
    PressButton(window, 5);
    ASSERT_NE(guide->FrontContent(), nullptr);
    EXPECT_EQ(guide->FrontContent()->m_nKind, CGuideContent::KIND_NOTICE);
    EXPECT_EQ(guide->GetStepCount(), 1);
    EXPECT_TRUE(Logged("guide: the notice of a step of window 0 is not shown (no tutorial windows)"));
}

TEST_F(WindowGuideTest, LeavingTheSceneCancelsOnlyARealTimeGuideOfThisWindow) {
    struct Case {
        bool realTime;
        int frameId;
        bool runsAfter;
    };
    for (const Case& c : std::vector<Case>{{true, kGuideA, false}, {false, kGuideA, true}, {true, kGuideB, true}}) {
        window = Open("CWndGuideA");
        ASSERT_NE(window, nullptr);
        CGuideManager::GetInstance()->Start({Step(c.frameId, {5}), Step(c.frameId, {6})}, c.realTime);
        ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
        EXPECT_EQ(CGuideManager::GetInstance()->IsRunning(), c.runsAfter) << c.realTime << " " << c.frameId;
    }
}

TEST_F(WindowGuideTest, AWindowClosedBeforeItsActivationHandsTheGuideBack) {
    CGuideManager* guide = CGuideManager::GetInstance();
    guide->Start({Step(kGuideA, {5}), Step(kGuideA, {6})}, false);
    tap(centreOf(ItemOf(window, 5)));
    ASSERT_TRUE(CGuideFrame::IsPending());
    guide->Pop(); // one step left
    ASSERT_TRUE(root->DeleteFrame("CWndGuideA"));
    EXPECT_FALSE(CGuideFrame::IsPending());
    EXPECT_EQ(CGuideFrame::GetActivationCount(), 1);
}

TEST_F(WindowGuideTest, TargetsOfStepsInsideListsAndMenus) {
    auto* list = dynamic_cast<CListControl*>(window->GetNodeAt(50));
    ASSERT_NE(list, nullptr);
    list->ClearList();
    list->MakeScroll();
    std::vector<CPanelControl*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(CPanelControl::create());
        rows.back()->MakePanel(list, 20 + i, Size(300, 30), Vec2(0, 0));
        list->Push_Back(rows.back());
    }
    // Entries: the row (index, or tag when entry 1 is not 0), the list's control id, the row's control.
    struct Case {
        int type;
        std::vector<int> ids;
        Node* found;
    };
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
    EXPECT_EQ(window->FindGuideFrontNode(&step, -1), nullptr);
    EXPECT_EQ(window->FindGuideFrontNode(&step, 5), window->GetNodeAt(5));
}

} // namespace
