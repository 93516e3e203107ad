/*
 * Tests how a window's control records become nodes when the window is opened. A test describes
 * records, Build writes them as the layout of one 600 x 500 window and opens it through the root
 * layer, and the test then looks nodes up by record id and checks their type, place, grouping,
 * text or tooltip. Records that must yield no node are tested beside those that must. The log, the
 * wallet and the active player are shared state, so the log is cleared before a build and the
 * other two are put back after use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "controls/RadioControl.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "controls/SlideBar.h"
#include "controls/TabControl.h"
#include "controls/TextBox.h"
#include "itemuse/ItemControl.h"
#include "maps/ValueControls.h"
#include "menus/WndTooltip.h"
#include "platform/core/log.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/MenuEx.h"
#include "ui/StudioNode.h"
#include "window_fixture.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::scene::Node;

namespace {

// Passed to Window as an int16_t, so it must not exceed 32767. The log text expected in the first
// test spells this number out as well.
constexpr int kBuilderWindow = 32660;

// A window of one record of every control kind; its custom control (kind 18) is a plain node.
class CWndBuilderTest : public CFrameLayer {
    // TEST_WINDOW declares the same kind of class but leaves no place for an override;
    // MakeCustomControl needs one, so the class is written out here.
    FRAME_INSTANCE_DECLARE(CWndBuilderTest)
public:
    int GetFrameId() const override { return kBuilderWindow; }
    Node* MakeCustomControl(CPropWndCtrl* record) override {
        Node* node = Node::create();
        // The tag carries the record's id, as it does for the radio controls whose ids are read
        // back from their tags below.
        node->setTag(record->m_nId);
        return node;
    }
};
// The finder after this ties the frame id to the class name: the layout is written under the id,
// while Build opens the window by the name, so both must agree with the class.
FRAME_INSTANCE_IMPLEMENT(CWndBuilderTest, CFrameLayer)
const CFrameLayerFinder s_finderBuilderTest(kBuilderWindow, "CWndBuilderTest");

class WindowBuilderTest : public WindowTest {
protected:
    // Rectangles are top-down and 32 x 32, the size of icon_test.png. Records left at the default
    // place lie on top of one another, which is harmless while a test only looks them up by id.
    static umbtest::UiControl Record(int16_t id, int16_t kind, int16_t left = 0, int16_t top = 0) {
        umbtest::UiControl control;
        control.id = id;
        control.kind = kind;
        control.image = "icon_test.png";
        control.imageStyle = 0;
        control.left = left, control.top = top;
        control.right = static_cast<int16_t>(left + 32), control.bottom = static_cast<int16_t>(top + 32);
        return control;
    }
    CFrameLayer* Build(std::vector<umbtest::UiControl> controls) {
        umbtest::UiWindow layout = Window(kBuilderWindow, 600, 500, WSTYLE_NO_CLOSE);
        layout.controls = std::move(controls);
        WriteLayouts({layout});
        // Cleared just before the window opens, so that a message found afterwards comes from this
        // build and not from an earlier one.
        plat::core::Log::clear();
        return Open("CWndBuilderTest");
    }
};

TEST_F(WindowBuilderTest, EveryControlKindIsMadeFromItsRecord) {
    WriteImage("interface/check_row.png", 180, 30);
    std::vector<umbtest::UiControl> records;
    // Ids are 100 plus the kind: the label of kind 4 is found at 104, the list of kind 12 at 112.
    for (int16_t kind : {4, 12, 14, 16, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 34})
        records.push_back(Record(static_cast<int16_t>(100 + kind), kind));
    records[1].style = WSTYLE_NO_IMAGE; // the list
    records.push_back(Record(102, 2, 300, 0));
    records.push_back(Record(202, 2, 300, 100));
    // Changes record 202, so it has to run before the next record is pushed.
    records.back().imageStyle = 6; // no such image style
    records.push_back(Record(199, 99));
    CFrameLayer* window = Build(records);
    ASSERT_NE(window, nullptr);

    struct Case {
        int id;
        std::function<bool(Node*)> is;
    };
    // The argument is a null pointer that only names the type. A missing node fails the check too,
    // because dynamic_cast of null gives null.
    auto of = [](auto* typed) { return [](Node* node) { return dynamic_cast<decltype(typed)>(node) != nullptr; }; };
    const std::vector<Case> cases = {
        {104, of((CLabelControl*)nullptr)},
        {112, of((CListControl*)nullptr)},
        {114, of((CComboControl*)nullptr)},
        {116, of((CEditControl*)nullptr)},
        {118, [](Node* node) { return node != nullptr; }},
        {120, of((CTextBox*)nullptr)},
        {121, of((CGoldControl*)nullptr)},
        {122, of((CCashControl*)nullptr)},
        {123, of((CScrollPage*)nullptr)},
        {124, of((CProgressBar*)nullptr)},
        {125, of((CSlideBar*)nullptr)},
        {126, of((CScrollControl*)nullptr)},
        {127, of((CItemControl*)nullptr)},
        {128, of((CSoulControl*)nullptr)},
        {129, of((CBadgeControl*)nullptr)},
        {130, of((CInventoryControl*)nullptr)},
        {132, of((CSapphireControl*)nullptr)},
        {134, of((CExpControl*)nullptr)},
        {102, [](Node* node) { return node != nullptr; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.is(window->GetNodeAt(static_cast<unsigned>(c.id)))) << c.id;
    // Neither record gets a node, but only 199 counts in the log message: 202 has a valid kind and
    // fails on its image style.
    EXPECT_EQ(window->GetNodeAt(202), nullptr);
    EXPECT_EQ(window->GetNodeAt(199), nullptr);
    EXPECT_TRUE(Logged("window 32660: 1 control records of no control kind"));
    // Placed from the top-down rectangle: the scroll control and the bag grid by the builder.
    EXPECT_EQ(window->GetNodeAt(126)->getPosition(), plat::core::Vec2(0, 468));
    EXPECT_EQ(window->GetNodeAt(130)->getPosition(), plat::core::Vec2(0, 468));

    // The cash display reads the wallet of the player.
    CWallet::GetInstance()->SetCash(1234567);
    auto* cash = dynamic_cast<CCashControl*>(window->GetNodeAt(122));
    cash->Update(0);
    EXPECT_EQ(cash->GetString(), "") << "no player yet";
    CUser2D player;
    player.ApplyActiveObj();
    cash->Update(0);
    EXPECT_EQ(cash->GetString(), "1,234,567");
    // The player is a local object and the wallet a single shared instance; both are let go here
    // so that neither reaches a later test.
    CObj2D::ClearActiveObj();
    CWallet::DestroyInstance();
    auto* gold = dynamic_cast<CGoldControl*>(window->GetNodeAt(121));
    // The text keeps the whole 1500 and takes only the fraction of the second value, rounded to
    // two places: 0.257 shows as .26 and the 2 is dropped.
    gold->SetGold(1500, 2.257);
    EXPECT_EQ(gold->GetString(), "1,500.26");
}

TEST_F(WindowBuilderTest, RadioAndTabRecordsFormGroupsBehindTheirLeaders) {
    WriteImage("interface/check_row.png", 180, 30);
    auto toggle = [](int16_t id, int16_t kind, bool group, int16_t top) {
        umbtest::UiControl control = Record(id, kind, 0, top);
        control.image = "check_row.png";
        control.group = group;
        return control;
    };
    CFrameLayer* window =
        Build({toggle(1, 9, false, 0), toggle(2, 9, false, 40), toggle(3, 10, true, 80), toggle(4, 9, true, 120),
               toggle(5, 9, false, 160), toggle(6, 10, false, 200), toggle(7, 9, true, 240), toggle(8, 9, false, 280)});
    ASSERT_NE(window, nullptr);
    // Radios 1 and 2 have no leader to join. The tab leader 3 comes after them and would not serve
    // anyway, since radios and tabs group separately.
    EXPECT_EQ(window->GetNodeAt(1), nullptr); // before any radio leader
    EXPECT_EQ(window->GetNodeAt(2), nullptr);
    // Gives the tags of the whole group in order, leader first, or an empty list if the node is
    // missing or no radio control. Tabs pass the cast as well, being radio controls themselves.
    auto group = [&](int id) {
        std::vector<int> ids;
        if (auto* radio = dynamic_cast<CRadioControl*>(window->GetNodeAt(static_cast<unsigned>(id))))
            for (CRadioControl* member : radio->GetRadioGroup()) ids.push_back(member->getTag());
        return ids;
    };
    // Tab 6 joins tab 3 although the radio leader 4 stands between them, and radio 7 starts a new
    // group, which ends that of 4.
    EXPECT_EQ(group(3), std::vector<int>({3, 6})); // tabs lead their own groups
    EXPECT_EQ(group(4), std::vector<int>({4, 5}));
    EXPECT_EQ(group(7), std::vector<int>({7, 8}));
    EXPECT_NE(dynamic_cast<CTabControl*>(window->GetNodeAt(6)), nullptr);
    // Records count from the top and nodes from the bottom: 500 - 160 - 32 = 308.
    EXPECT_EQ(window->GetNodeAt(5)->getPosition(), plat::core::Vec2(0, 500 - 160 - 32));
}

TEST_F(WindowBuilderTest, EffectsAndTooltipsOfTheRecords) {
    umbtest::UiControl studio = Record(10, 4);
    studio.effectBlock = true;
    studio.effect = "glow.csb"; // unreadable: an empty studio node
    studio.effectType = 1;
    // An anchor of (0, 1) adds none of the width and the full height of 32, which lifts the effect
    // from y 468 to 500.
    studio.effectAnchor[0] = 0, studio.effectAnchor[1] = 1;
    umbtest::UiControl unknown = Record(11, 4, 0, 100);
    unknown.effectBlock = true;
    unknown.effect = "glow.xyz";
    unknown.effectType = 3;
    umbtest::UiControl alone = Record(12, 31, 0, 200);
    alone.effectBlock = true;
    alone.effect = "glow.csb";
    alone.effectType = 1;
    alone.toolTip = "an effect's tip";
    umbtest::UiControl none = Record(14, 31, 100, 200); // no effect: no node, no tooltip area
    none.toolTip = "an effect's tip";
    umbtest::UiControl image = Record(13, 2, 300, 0);
    image.toolTip = "a tip";
    CFrameLayer* window = Build({studio, unknown, alone, image, none});
    ASSERT_NE(window, nullptr);
    // Finds the first menu among the control's direct children; null for a missing control or one
    // without a tooltip area.
    auto tooltipArea = [](Node* control) -> CMenuEx* {
        if (control)
            for (Node* child : control->getChildren())
                if (auto* menu = dynamic_cast<CMenuEx*>(child)) return menu;
        return nullptr;
    };

    Node* label = window->GetNodeAt(10);
    ASSERT_NE(label, nullptr);
    auto* effect = dynamic_cast<CStudioNode*>(label->getChildByTag(10));
    ASSERT_NE(effect, nullptr);
    // At the control's place in the window plus the anchor's share of its size.
    EXPECT_EQ(effect->getPosition(), plat::core::Vec2(0, 500 - 32 + 32));
    // An effect file of unknown type costs the label only its effect: the label itself is still
    // made.
    EXPECT_EQ(window->GetNodeAt(11)->getChildByTag(11), nullptr);
    // An effect alone stands for its control in the window: it takes the record's tooltip area.
    Node* effectAlone = window->GetNodeAt(12);
    EXPECT_NE(dynamic_cast<CStudioNode*>(effectAlone), nullptr);
    EXPECT_EQ(effectAlone->getParent(), window);
    EXPECT_NE(tooltipArea(effectAlone), nullptr);
    EXPECT_EQ(window->GetNodeAt(14), nullptr);

    // The tooltip area of the image opens its tooltip.
    Node* icon = window->GetNodeAt(13);
    ASSERT_NE(icon, nullptr);
    CMenuEx* area = tooltipArea(icon);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->getChildrenCount(), 1u);
    PressNode(area->getChildren()[0]);
    // Stops the test if no tooltip opened, as the checks after it use the instance.
    ASSERT_NE(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CWndTooltip::GetInstance()->getParent(), window);
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), CWndTooltip::GetInstance());
}

TEST_F(WindowBuilderTest, AWindowOfNoControlRecordsIsBuiltWithoutControls) {
    CFrameLayer* window = Build({});
    ASSERT_NE(window, nullptr);
    // The size comes from the layout and the frame's touch button and background from the window
    // itself, so none of them depends on a control record.
    EXPECT_EQ(window->getContentSize(), plat::core::Size(600, 500));
    EXPECT_NE(window->GetFrameTouchBtn(), nullptr);
    EXPECT_NE(window->GetBackGround(), nullptr);
}

} // namespace
