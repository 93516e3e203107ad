/*
 * Builds a combo box from a layout record, presses its arrow and entries through the host, and
 * checks caption, selection and reported events. The fixture opens a probe window holding the
 * combo; texts are set first, then the list is built from them, then the arrow opens it and an
 * entry can be pressed. A pick produces two events in the probe's log: one with the entry's tag
 * and value 2, then the window's command with the combo's id and value 0. The last test needs no
 * window and checks a static placement function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/menu_item.h"
#include "ui/ComboControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "window_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using Log = std::vector<std::string>;

namespace {

// Notes every event its handler gets as "<control id>:<event value>".
class CWndComboProbe : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndComboProbe)
public:
    // The same number stands in the finder below and in the layout record that SetUp writes;
    // change all three together.
    int GetFrameId() const override { return 32301; }
    bool OnControlEventHandler(CEvent* event) override {
        log.push_back(std::to_string(event->GetControlId()) + ":" + std::to_string(event->GetEventValue()));
        senders.push_back(event->GetSender());
        // False leaves every event unhandled, so the probe only observes and its log is the whole
        // record of what arrived.
        return false;
    }
    Log log;
    // Filled in step with the log, one sender per event, so a test that compares it must clear
    // both first.
    std::vector<plat::core::Ref*> senders;
};
FRAME_INSTANCE_IMPLEMENT(CWndComboProbe, CFrameLayer)
const CFrameLayerFinder s_comboFinder(32301, "CWndComboProbe");

constexpr int kComboId = 5;

// A window with one combo box (id 5, 200 x 30 at (20, 200) from the top) over an entry strip of three
// nine-slice cells.
class ComboTest : public WindowTest {
protected:
    // The layouts must be written before Open, since the window's controls come from them. Each
    // ASSERT stops the setup at the first missing piece, before a test can use a null pointer.
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/combo_entry.png", 90, 30);
        umbtest::UiWindow window = Window(32301, 400, 400, 0);
        umbtest::UiControl combo;
        combo.id = kComboId;
        combo.kind = 14;
        combo.image = "combo_entry.png";
        combo.imageStyle = 2;
        combo.text = "고르기";
        combo.left = 20, combo.top = 200, combo.right = 220, combo.bottom = 230;
        window.controls = {combo};
        WriteLayouts({window});
        probe = dynamic_cast<CWndComboProbe*>(Open("CWndComboProbe"));
        ASSERT_NE(probe, nullptr);
        combo_ = dynamic_cast<CComboControl*>(probe->GetNodeAt(kComboId));
        ASSERT_NE(combo_, nullptr);
        ASSERT_NE(combo_->GetComboBtn(), nullptr);
    }

    // The texts go in before the list is built from them. Calling it again replaces the earlier
    // entries, which the test of both directions relies on.
    void List(const std::vector<std::string>& texts) {
        combo_->SetComboText(texts);
        combo_->SetComboList();
    }
    // Toggles: the first press opens the list, the next one closes it.
    void PressArrow() { PressNode(combo_->GetComboBtn()); }
    // Entry buttons of the current list in the order they were built.
    std::vector<plat::scene::Node*> Entries() const {
        std::vector<plat::scene::Node*> entries;
        // Before SetComboList there is no list, and the result is then empty.
        if (CMenuEx* list = combo_->GetComboList())
            for (plat::scene::Node* entry : list->getChildren()) entries.push_back(entry);
        return entries;
    }
    // "(none)" tells a missing caption label from a label whose text is empty.
    std::string Caption() const { return combo_->GetCaption() ? combo_->GetCaption()->getString() : "(none)"; }

    CWndComboProbe* probe = nullptr;
    CComboControl* combo_ = nullptr;
};

} // namespace

TEST_F(ComboTest, TheHeaderIsBuiltFromTheRecord) {
    EXPECT_EQ(combo_->getContentSize(), Size(200, 30));
    // The record measures from the window's top, the node from its bottom: the lower edge at 230
    // in a 400-high window gives y 170.
    EXPECT_EQ(combo_->getPosition(), Vec2(20, 400 - 230));
    EXPECT_EQ(combo_->GetComboBtn()->getTag(), kComboId);
    EXPECT_EQ(combo_->GetComboBtn()->getContentSize(), Size(16, 16));
    // At the right end, 10 points in, centred in height.
    EXPECT_EQ(combo_->GetComboBtn()->getPosition(), Vec2(200 - 16 - 10, 15 - 8));
    EXPECT_EQ(Caption(), "고르기");
    EXPECT_TRUE(Shown("고르기"));
    EXPECT_EQ(combo_->GetSoundIndex(), 140);
    EXPECT_EQ(combo_->GetDropType(), 1);
    EXPECT_EQ(combo_->GetComboList(), nullptr);
}

TEST_F(ComboTest, TheArrowOpensAndClosesTheListWithoutAPick) {
    List({"하나", "둘", "셋"});
    // Building the list has already chosen the first text, so it replaces the record's caption
    // before anything is pressed.
    EXPECT_EQ(Caption(), "하나");
    EXPECT_EQ(combo_->GetCurSelectIndex(), 0);
    ASSERT_NE(combo_->GetComboList(), nullptr);
    EXPECT_FALSE(combo_->GetComboList()->isVisible());

    PressArrow();
    EXPECT_TRUE(combo_->IsVisibleComboList());
    EXPECT_TRUE(combo_->GetComboList()->isVisible());
    EXPECT_TRUE(combo_->GetComboList()->isEnabled());
    // Only the window's command for the combo, no pick.
    EXPECT_EQ(probe->log, (Log{"5:0"}));

    PressArrow();
    EXPECT_FALSE(combo_->IsVisibleComboList());
    EXPECT_FALSE(combo_->GetComboList()->isVisible());
    EXPECT_EQ(probe->log, (Log{"5:0", "5:0"}));
    EXPECT_EQ(Caption(), "하나");
}

TEST_F(ComboTest, PickingAnEntryShowsItClosesTheListAndReportsIt) {
    List({"하나", "둘", "셋"});
    PressArrow();
    probe->log.clear();
    probe->senders.clear();
    PressNode(Entries()[2]);
    EXPECT_EQ(Caption(), "셋");
    EXPECT_TRUE(Shown("셋"));
    EXPECT_FALSE(combo_->IsVisibleComboList());
    EXPECT_EQ(combo_->GetCurSelectIndex(), 2);
    // The pick under "key" (entry 2, value 2), then the window's command for the combo.
    EXPECT_EQ(probe->log, (Log{"2:2", "5:0"}));
    EXPECT_EQ(probe->senders, (std::vector<plat::core::Ref*>{combo_, combo_}));
    // A closed list takes no touches: the tap lands on the window's own area.
    probe->log.clear();
    PressNode(Entries()[1]);
    EXPECT_EQ(Caption(), "셋");
    EXPECT_EQ(probe->log, (Log{"32301:0"}));
}

// The list opens above the header (the first entry highest) or below it (the first entry right under).
TEST_F(ComboTest, EntriesStandAboveOrBelowTheHeader) {
    struct Case {
        int direction;
        std::vector<float> ys;
    };
    // Three entries of 30 over a 30-high header: upwards the first stands at 3 * 30 = 90 and the
    // last at 30, on the header's top edge; downwards the first is at -30, so its top touches the
    // header's bottom at 0.
    const Case cases[] = {{1, {90, 60, 30}}, {-1, {-30, -60, -90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        combo_->SetDropType(c.direction);
        List({"하나", "둘", "셋"});
        std::vector<float> ys;
        for (plat::scene::Node* entry : Entries()) {
            EXPECT_EQ(entry->getContentSize(), Size(200, 30));
            ys.push_back(entry->getPositionY());
        }
        EXPECT_EQ(ys, c.ys);
        // Each entry can be picked where it stands.
        PressArrow();
        probe->log.clear();
        PressNode(Entries()[1]);
        EXPECT_EQ(probe->log, (Log{"1:2", "5:0"}));
        EXPECT_EQ(Caption(), "둘");
    }
}

// In this mode an entry's tag is its value, not its place in the list, and GetCurSelectIndex
// returns that value too. Value 3 occurs twice: both entries are built, but picking the first of
// them (place 2, text "C") shows "D".
TEST_F(ComboTest, ValueModeReportsTheValueAndTheLaterTextOfAValue) {
    combo_->SetComboTextEx({{0, "A"}, {2, "B"}, {3, "C"}, {3, "D"}});
    combo_->SetComboListEx();
    EXPECT_TRUE(combo_->IsValueMode());
    std::vector<int> tags;
    for (plat::scene::Node* entry : Entries()) tags.push_back(entry->getTag());
    EXPECT_EQ(tags, (std::vector<int>{0, 2, 3, 3}));

    PressArrow();
    probe->log.clear();
    PressNode(Entries()[1]);
    // The entry at place 1 reports 2, its value; the 2 after the colon is the one every pick
    // carries.
    EXPECT_EQ(probe->log, (Log{"2:2", "5:0"}));
    EXPECT_EQ(Caption(), "B");
    EXPECT_EQ(combo_->GetCurSelectIndex(), 2);

    PressArrow();
    PressNode(Entries()[2]);
    EXPECT_EQ(Caption(), "D");
    EXPECT_EQ(combo_->GetCurSelectIndex(), 3);

    combo_->SetSelectWithIndexEx(0);
    EXPECT_EQ(Caption(), "A");
    combo_->SetSelectWithIndexEx(7); // no such value
    EXPECT_EQ(Caption(), "A");
    EXPECT_EQ(combo_->GetCurSelectIndex(), 0);
}

// An entry whose tag is the combo's own id is an entry all the same: picked, not taken for the arrow.
TEST_F(ComboTest, AnEntryTaggedLikeTheComboIsPicked) {
    List({"0", "1", "2", "3", "4", "5", "6"});
    PressArrow();
    probe->log.clear();
    PressNode(Entries()[kComboId]);
    EXPECT_EQ(Caption(), "5");
    EXPECT_EQ(combo_->GetCurSelectIndex(), kComboId);
    EXPECT_FALSE(combo_->IsVisibleComboList());
    // Both events carry id 5, so only the value tells the pick (2) from the command (0).
    EXPECT_EQ(probe->log, (Log{"5:2", "5:0"}));
}

TEST_F(ComboTest, SelectionByIndexStaysInsideTheTexts) {
    struct Case {
        std::vector<std::string> texts;
        int index;
        std::string caption;
        int selected;
    };
    const Case cases[] = {
        {{"가", "나"}, 1, "나", 1}, {{"가", "나"}, -1, "가", 0}, {{"가", "나"}, 2, "가", 0},
        {{}, 0, "고르기", 0},       {{"가"}, 0, "가", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // One combo serves all cases, so caption and index are reset; otherwise the case without
        // texts would still show the previous case's "가".
        combo_->GetCaption()->setString("고르기");
        combo_->SetCurSelectIndex(0);
        combo_->SetComboText(c.texts);
        // Chooses the first text if there is one. An index of -1, or 2 with two texts, then
        // changes nothing, which leaves "가" and 0.
        combo_->SetSelectDeafault();
        combo_->SetSelectWithIndex(c.index);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(combo_->GetCurSelectIndex(), c.selected);
    }
}

TEST_F(ComboTest, TheWindowsOwnListenerTakesThePicks) {
    Log own;
    // With a target set, the pick goes to this callback instead of the window's handler.
    combo_->SetEventTarget([&own](CEvent* event) { own.push_back(std::to_string(event->GetControlId())); });
    List({"하나", "둘"});
    PressArrow();
    probe->log.clear();
    PressNode(Entries()[1]);
    EXPECT_EQ(own, (Log{"1"}));
    EXPECT_EQ(probe->log, (Log{"5:0"})); // the command still reaches the window
}

TEST_F(ComboTest, LeavingTheSceneEmptiesTheList) {
    List({"하나", "둘"});
    CMenuEx* list = combo_->GetComboList();
    // The extra reference keeps the combo alive once its parent lets go of it, so its list can
    // still be examined; the release below balances it.
    combo_->retain();
    combo_->removeFromParent();
    EXPECT_EQ(combo_->GetComboList(), list);
    EXPECT_EQ(list->getChildrenCount(), 0u);
    combo_->release();
}

TEST_F(ComboTest, TheFactoryBuildsOneInCode) {
    CComboControl* made = CFactoryControl::MakeComboControl(probe, "", "combo_entry.png", Vec2(30, 40), 9,
                                                            Size(120, 24), nullptr, Vec2(0, 0), 2);
    ASSERT_NE(made, nullptr);
    // The factory's combo is added to the window here, and the press below needs it in the scene.
    probe->addChild(made);
    EXPECT_EQ(made->getPosition(), Vec2(30, 40));
    EXPECT_EQ(made->getContentSize(), Size(120, 24));
    EXPECT_EQ(made->GetComboBtn()->getTag(), 9);
    EXPECT_EQ(made->GetCaption()->getString(), ""); // an empty caption stays empty
    made->SetComboText({"x", "y"});
    made->SetComboList();
    probe->log.clear();
    PressNode(made->GetComboBtn());
    EXPECT_TRUE(made->IsVisibleComboList());
    EXPECT_EQ(probe->log, (Log{"9:0"}));
}

TEST(ComboRangePos, PlacesAnItemByKind) {
    const Size container(100, 50);
    const Size item(20, 10);
    struct Case {
        int kind{};
        Vec2 at;
    };
    // Worked from the numbers: x is 4, (100 - 20) / 2 = 40 or 100 - 20 - 4 = 76; y is (50 - 10) /
    // 2 = 20, 50 - 10 = 40 or 7. Neither 99 shows in a result, and the kinds 9 and -1, outside 0
    // to 8, give (0, 0).
    const Case cases[] = {
        {0, {4, 20}}, {1, {40, 20}}, {2, {76, 20}}, {3, {4, 40}}, {4, {40, 40}}, {5, {76, 40}},
        {6, {4, 7}},  {7, {40, 7}},  {8, {76, 7}},  {9, {0, 0}},  {-1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CComboControl::SetRangePos(c.kind, 4, 99, 7, 99, container, item), c.at);
    }
}
