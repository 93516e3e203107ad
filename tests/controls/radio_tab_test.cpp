#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/RadioControl.h"
#include "controls/TabControl.h"
#include "platform/core/log.h"
#include "platform/scene/menu_item.h"
#include "ui/Badge.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/window_fixture.h"

using plat::core::Vec2;
using Log = std::vector<std::string>;

namespace {

constexpr int kRadioWindowId = 32630;

// A window of a radio group 11, 12, 13 (13 disabled, a record 10 before the group's start) and a tab
// group 21, 22, 23; it notes the control events it gets.
class CWndRadioTest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRadioTest)
public:
    int GetFrameId() const override { return kRadioWindowId; }
    bool OnControlEventHandler(CEvent* event) override {
        log.push_back("event " + std::to_string(event->GetControlId()));
        return true;
    }
    CRadioControl* Radio(int id) { return dynamic_cast<CRadioControl*>(GetNodeAt(static_cast<unsigned>(id))); }
    CTabControl* Tab(int id) { return dynamic_cast<CTabControl*>(GetNodeAt(static_cast<unsigned>(id))); }
    Log log;
};
FRAME_INSTANCE_IMPLEMENT(CWndRadioTest, CFrameLayer)
const CFrameLayerFinder s_finderRadioTest(kRadioWindowId, "CWndRadioTest");

// Tab pages that count how often they were made.
#define PAGE_WINDOW(cls, id)                                                                                           \
    class cls : public CFrameLayer {                                                                                   \
        RTTI_DECLARE(cls)                                                                                              \
    public:                                                                                                            \
        static CRTTI* CreateObject() {                                                                                 \
            ++made;                                                                                                    \
            return new cls;                                                                                            \
        }                                                                                                              \
        int GetFrameId() const override { return id; }                                                                 \
        static inline int made = 0;                                                                                    \
    };                                                                                                                 \
    RTTI_IMPLEMENT(cls, CFrameLayer, &cls::CreateObject, nullptr)

PAGE_WINDOW(CWndTabPageA, 32631)
PAGE_WINDOW(CWndTabPageB, 32632)

class RadioTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/check_row.png", 180, 30);
        umbtest::UiWindow layout = Window(kRadioWindowId, 500, 300, WSTYLE_NO_CLOSE);
        layout.controls = {Toggle(10, 9, false, 0, 160),  Toggle(11, 9, true, 0, 0),    Toggle(12, 9, false, 0, 40),
                           Toggle(13, 9, false, 0, 80),   Toggle(21, 10, true, 200, 0), Toggle(22, 10, false, 200, 40),
                           Toggle(23, 10, false, 200, 80)};
        layout.controls[3].disabled = true;
        layout.controls[1].style = WSTYLE_CAPTION;
        // Radio 12 carries a count badge.
        WriteImage("interface/icon_badge.png", 16, 16);
        umbtest::UiControl& badged = layout.controls[2];
        badged.badgeBlock = true;
        badged.badgeImage = "icon_badge.png";
        badged.badgeMax = 9;
        badged.badgeType = 1;
        umbtest::UiWindow pageA = Window(32631, 150, 100, WSTYLE_NO_CLOSE);
        umbtest::UiWindow pageB = Window(32632, 150, 120, WSTYLE_NO_CLOSE);
        WriteLayouts({layout, pageA, pageB});
        CWndTabPageA::made = CWndTabPageB::made = 0;
        window = dynamic_cast<CWndRadioTest*>(Open("CWndRadioTest"));
        ASSERT_NE(window, nullptr);
        plat::core::Log::clear();
    }
    static umbtest::UiControl Toggle(int16_t id, int16_t kind, bool group, int16_t left, int16_t top) {
        umbtest::UiControl control;
        control.id = id;
        control.kind = kind;
        control.group = group;
        control.image = "check_row.png";
        control.imageStyle = 0;
        control.text = "caption";
        control.left = left, control.top = top;
        control.right = static_cast<int16_t>(left + 100), control.bottom = static_cast<int16_t>(top + 30);
        return control;
    }
    std::vector<unsigned> States(std::initializer_list<int> ids) {
        std::vector<unsigned> states;
        for (int id : ids) states.push_back(window->Radio(id)->GetToggle()->getSelectedIndex());
        return states;
    }
    void Touch(int id) { PressNode(window->Radio(id)->GetToggle()); }

    CWndRadioTest* window = nullptr;
};

TEST_F(RadioTest, TouchingAMemberSelectsItAndTheWindowSeesOneCommand) {
    EXPECT_EQ(window->GetNodeAt(10), nullptr); // before any group start
    CRadioControl* leader = window->Radio(11);
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->GetRadioGroup().size(), 3u);
    EXPECT_TRUE(leader->IsGroupLeader());
    EXPECT_EQ(window->Radio(12)->GetOwner(), leader);
    EXPECT_EQ(leader->GetOwner(), window);

    struct Step {
        int touched;
        std::vector<unsigned> states; // of 11, 12, 13
        Log log;
        int selected;
    };
    const std::vector<Step> steps = {
        {12, {0, 1, 2}, {"event 12"}, 12},
        {11, {1, 0, 2}, {"event 11"}, 11},
        // Disabled: the touch falls through to the window's empty area.
        {13, {1, 0, 2}, {"event " + std::to_string(kRadioWindowId)}, 11},
    };
    for (const Step& s : steps) {
        window->log.clear();
        Touch(s.touched);
        EXPECT_EQ(States({11, 12, 13}), s.states) << s.touched;
        EXPECT_EQ(window->log, s.log) << s.touched;
        EXPECT_EQ(leader->GetSelectTag(), s.selected) << s.touched;
    }
    EXPECT_EQ(leader->GetSoundIndex(), 140);
}

// The badge draws over the radio's toggle menu and its caption.
TEST_F(RadioTest, ARecordsBadgeLiesOverTheToggleAndTheCaption) {
    CRadioControl* radio = window->Radio(12);
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(radio->GetBadge(), nullptr);
    ASSERT_NE(radio->GetLabel(), nullptr);
    plat::scene::Node* menu = radio->GetToggle()->getParent();
    ASSERT_EQ(menu->getParent(), radio);
    EXPECT_EQ(radio->GetBadge()->getLocalZOrder(), 2);
    EXPECT_EQ(radio->GetLabel()->getLocalZOrder(), 1);
    EXPECT_EQ(menu->getLocalZOrder(), 0);
    EXPECT_EQ(window->Radio(11)->GetBadge(), nullptr);
}

TEST_F(RadioTest, GroupOperationsInCode) {
    CRadioControl* leader = window->Radio(11);
    leader->CheckBtnState(12);
    leader->CheckBtnState(-1);
    EXPECT_EQ(States({11, 12, 13}), std::vector<unsigned>({0, 1, 2}));
    leader->SetBtnEnable(12, true);
    EXPECT_EQ(States({11, 12, 13}), std::vector<unsigned>({0, 0, 2}));
    EXPECT_EQ(leader->GetSelectTag(), -1);
    leader->SetCheckWithCtrlTag(11, true);
    EXPECT_EQ(leader->GetSelectTag(), 11);
    leader->SetCheckWithCtrlTag(11, false);
    EXPECT_EQ(leader->GetSelectTag(), -1);
    leader->SetBtnEnableOff(12);
    EXPECT_FALSE(window->Radio(12)->IsEnabled());
    EXPECT_EQ(States({12}), std::vector<unsigned>({2}));

    leader->SetStringWithColor(0, "first", 20, plat::core::Color3B(255, 0, 0));
    EXPECT_EQ(leader->GetLabel()->getFontSize(), 30);
    leader->SetStringWithIndex(3, "none");
    leader->SetStringWithTag(13, "third");
    EXPECT_EQ(window->Radio(13)->GetLabel()->getString(), "third");
    // Only the record with the caption style shows its caption.
    EXPECT_TRUE(leader->GetLabel()->isVisible());
    EXPECT_FALSE(window->Radio(12)->GetLabel()->isVisible());
    const Vec2 before = window->Radio(13)->getPosition();
    leader->SetGroupOffset(5, -5);
    EXPECT_EQ(window->Radio(13)->getPosition(), before + Vec2(5, -5));
}

TEST_F(RadioTest, ATabMakesItsPageOnceShowsAndHidesIt) {
    CTabControl* a = window->Tab(21);
    CTabControl* b = window->Tab(22);
    CTabControl* missing = window->Tab(23);
    ASSERT_TRUE(a && b && missing);
    a->SetClassName("CWndTabPageA", window, Vec2(10, 0), false, nullptr);
    b->SetClassName("CWndTabPageB", window, Vec2(0, 0), false, nullptr);
    missing->SetClassName("CWndNoSuchPage", window, Vec2(0, 0), false, nullptr);

    struct Step {
        int touched;
        bool aShown, bShown;
        int aMade, bMade;
    };
    const std::vector<Step> steps = {
        {21, true, false, 1, 0}, {22, false, true, 1, 1}, {21, true, false, 1, 1}, {23, false, false, 1, 1}};
    for (const Step& s : steps) {
        Touch(s.touched);
        EXPECT_EQ(a->GetFrameLayer() && a->GetFrameLayer()->isVisible(), s.aShown) << s.touched;
        EXPECT_EQ(b->GetFrameLayer() && b->GetFrameLayer()->isVisible(), s.bShown) << s.touched;
        EXPECT_EQ(CWndTabPageA::made, s.aMade) << s.touched;
        EXPECT_EQ(CWndTabPageB::made, s.bMade) << s.touched;
    }
    EXPECT_EQ(a->GetFrameLayer()->getParent(), window);
    EXPECT_EQ(a->GetFrameLayer()->getPosition().x, 10);
    EXPECT_EQ(missing->GetFrameLayer(), nullptr);
    EXPECT_TRUE(missing->IsSelected());
    EXPECT_TRUE(Logged("tab 23: no page window of class CWndNoSuchPage"));

    // The window selects a tab by its id.
    window->SetBaseTabControl(a);
    window->SelectTab(22);
    EXPECT_EQ(window->GetSelectTab(), 22);
    EXPECT_TRUE(b->GetFrameLayer()->isVisible());
    EXPECT_FALSE(a->GetFrameLayer()->isVisible());
}

// Tabs made in code: the first heads a group under the window, the next joins it; they select and
// reach the window as the layout's tabs do, their captions centred and shown.
TEST_F(RadioTest, TabsMadeInCodeFormOneGroupAsTheLayoutsTabsDo) {
    CTabControl* head = CFactoryControl::MakeTabControl(window, nullptr, "", "check_row.png", Vec2(300, 0), 31,
                                                        plat::core::Size(100, 30), nullptr, Vec2(0.5f, 0.5f), 1);
    ASSERT_NE(head, nullptr);
    window->addChild(head);
    CTabControl* second = CFactoryControl::MakeTabControl(window, head, "둘째", "check_row.png", Vec2(300, 40), 32,
                                                          plat::core::Size(100, 30), nullptr, Vec2(0.5f, 0.5f), 1);
    ASSERT_NE(second, nullptr);
    window->addChild(second);

    EXPECT_TRUE(head->IsGroupLeader());
    EXPECT_FALSE(second->IsGroupLeader());
    EXPECT_EQ(head->GetOwner(), window);
    EXPECT_EQ(second->GetOwner(), head);
    ASSERT_EQ(head->GetRadioGroup().size(), 2u);
    EXPECT_EQ(head->getAnchorPoint(), Vec2(0, 0)) << "the anchor argument is not used";
    EXPECT_EQ(second->getPosition(), Vec2(300, 40));
    ASSERT_NE(second->GetLabel(), nullptr);
    EXPECT_TRUE(second->GetLabel()->isVisible()) << "the caption style";
    EXPECT_EQ(second->GetLabel()->getString(), "둘째");
    EXPECT_EQ(head->GetLabel()->getString(), " ") << "an empty caption is one blank";

    for (int touched : {32, 31}) {
        window->log.clear();
        PressNode((touched == 31 ? head : second)->GetToggle());
        EXPECT_EQ(window->log, Log{"event " + std::to_string(touched)});
        EXPECT_EQ(head->GetSelectTag(), touched);
    }
}

TEST_F(RadioTest, APageDeletedElsewhereLeavesTheTabWithoutADanglingPage) {
    CTabControl* a = window->Tab(21);
    a->SetClassName("CWndTabPageA", window, Vec2(0, 0), false, nullptr);
    Touch(21);
    CFrameLayer* page = a->GetFrameLayer();
    ASSERT_NE(page, nullptr);
    page->Delete();
    host.frame(1.0f / 30);
    Touch(22);
    Touch(21); // the kept page is shown again, off the tree
    EXPECT_EQ(a->GetFrameLayer(), page);
    EXPECT_EQ(CWndTabPageA::made, 1);
}

} // namespace
