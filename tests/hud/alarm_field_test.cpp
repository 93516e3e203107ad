// The field alarm list: the territory war's, the practice duel's and the treasure map's buttons come and
// go, its other alarms change nothing on the screen, and it keeps one practice-duel request at a time,
// let go only once answered so that the next can be taken.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/ScrollControl.h"
#include "menus/WndAlramField.h"
#include "platform/core/clock.h"
#include "ui/ButtonControl.h"
#include "ui/ui_node_fixture.h"

namespace {

// Every test gets a new window under the scene. Most take a Tree() snapshot first and compare with
// it at the end, so a button that leaves anything behind is caught.
class AlarmField : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        // OnePracticeRequestIsKeptUntilAnswered moves time by hand with advance, so no test has to
        // wait in real time.
        plat::core::Clock::useStepped();
        m_pAlarms = CWndAlramField::create();
        ASSERT_NE(m_pAlarms, nullptr);
        scene->addChild(m_pAlarms);
    }
    void TearDown() override {
        // A failed ASSERT in SetUp skips the test body but still runs TearDown, so the pointer can
        // be null here. The window goes before the base fixture takes down the scene.
        if (m_pAlarms) m_pAlarms->removeFromParentAndCleanup(true);
        UiNodeTest::TearDown();
    }
    // The nodes under the window and whether each shows, in tree order.
    std::vector<bool> Tree() const {
        std::vector<bool> shown;
        // A std::function, since a lambda held in auto could not call itself by name. A parent is
        // recorded before its children and the window itself is left out: a shown child holding
        // one hidden node gives {true, false}.
        std::function<void(plat::scene::Node*)> walk = [&](plat::scene::Node* node) {
            for (plat::scene::Node* child : node->getChildren()) {
                shown.push_back(child->isVisible());
                walk(child);
            }
        };
        walk(m_pAlarms);
        return shown;
    }

    CWndAlramField* m_pAlarms = nullptr;
};

} // namespace

TEST_F(AlarmField, TheTerritoryWarButtonComesAndGoes) {
    const std::vector<bool> before = Tree();
    m_pAlarms->SetVisibleAgitWarBtn(true);
    ASSERT_NE(m_pAlarms->GetAgitWarBtn(), nullptr);
    EXPECT_GT(Tree().size(), before.size());
    EXPECT_NE(m_pAlarms->GetScrollArea()->GetItemAt(0), nullptr) << "the list holds it";
    // Showing what is already shown must add no second entry, so index 1 of the list stays empty.
    m_pAlarms->SetVisibleAgitWarBtn(true);
    EXPECT_EQ(m_pAlarms->GetScrollArea()->GetItemAt(1), nullptr) << "shown once";
    m_pAlarms->SetVisibleAgitWarBtn(false);
    EXPECT_EQ(m_pAlarms->GetAgitWarBtn(), nullptr);
    // The vectors differ in length if a button is only hidden, so this proves that its nodes were
    // removed.
    EXPECT_EQ(Tree(), before);
}

// A practice request's button stands beside the territory war's while both are shown, and goes with it.
TEST_F(AlarmField, ThePracticeButtonShowsWhileARequestWaits) {
    const std::vector<bool> before = Tree();
    m_pAlarms->SetVisibleAgitWarBtn(true);
    m_pAlarms->SetVisibleOneOnOnePracticeBtn(true);
    ASSERT_NE(m_pAlarms->GetPracticeBtn(), nullptr);
    ASSERT_NE(m_pAlarms->GetAgitWarBtn(), nullptr);
    // Position plus width is the right edge of the war button: at x 0 and 60 wide, the practice
    // button may start at 60 or later.
    EXPECT_GE(m_pAlarms->GetPracticeBtn()->getPositionX(),
              m_pAlarms->GetAgitWarBtn()->getPositionX() + m_pAlarms->GetAgitWarBtn()->getContentSize().width)
        << "beside, not over";
    // The war button goes first, which shows that removing one entry leaves its neighbour in the
    // list.
    m_pAlarms->SetVisibleAgitWarBtn(false);
    EXPECT_NE(m_pAlarms->GetPracticeBtn(), nullptr) << "the practice button stays";
    m_pAlarms->SetVisibleOneOnOnePracticeBtn(false);
    EXPECT_EQ(m_pAlarms->GetPracticeBtn(), nullptr);
    EXPECT_EQ(Tree(), before);
}

// The treasure-map button (control 168) stands while a hunt runs, beside the others, and goes with it.
TEST_F(AlarmField, TheTreasureMapButtonComesAndGoes) {
    const std::vector<bool> before = Tree();
    // The practice button is put up first to give the treasure map's a neighbour to be measured
    // against.
    m_pAlarms->SetVisibleOneOnOnePracticeBtn(true);
    m_pAlarms->SetVisibleTreasureMapBtn(true);
    CButtonControl* button = m_pAlarms->GetTreasureMapBtn();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), CWndAlramField::kTreasureMapBtnId);
    ASSERT_NE(m_pAlarms->GetPracticeBtn(), nullptr);
    EXPECT_GE(button->getPositionX(),
              m_pAlarms->GetPracticeBtn()->getPositionX() + m_pAlarms->GetPracticeBtn()->getContentSize().width)
        << "beside, not over";
    m_pAlarms->SetVisibleOneOnOnePracticeBtn(false);
    m_pAlarms->SetVisibleTreasureMapBtn(false);
    EXPECT_EQ(m_pAlarms->GetTreasureMapBtn(), nullptr);
    EXPECT_EQ(Tree(), before);
}

TEST_F(AlarmField, EveryAlarmLeavesTheScreenAsItIs) {
    EXPECT_EQ(CWndAlramField::GetInstance(), m_pAlarms);
    EXPECT_EQ(m_pAlarms->getLocalZOrder(), -3);
    const std::vector<bool> before = Tree();
    for (bool on : {true, false}) {
        m_pAlarms->SetVisibleBattleFieldAlarmBtn(on);
        m_pAlarms->SetVisiblePartyAlarmBtn(on);
        m_pAlarms->SetVisibleBattleMatchRewardAlarmBtn(on);
        m_pAlarms->SetVisibleOneOnOneMatchBtn(on);
        m_pAlarms->SetBattleFieldBtn();
        // Compared inside the loop, so switching an alarm on must change as little as switching it
        // off.
        EXPECT_EQ(Tree(), before);
    }
}

TEST_F(AlarmField, OnePracticeRequestIsKeptUntilAnswered) {
    // One offer: wait seconds pass, act runs if set, then the name is offered. The last two fields
    // are the expected answer and the name held afterwards.
    struct Step {
        const char* what;
        double wait;
        std::function<void(CWndAlramField*)> act;
        const char* offered;
        bool taken;
        const char* pending;
    };
    // The steps share one window and build on each other, so their order matters. Cato is refused
    // at 5 s and again at 3605 s, and gets in only after ClearPracticeRequest.
    const Step steps[] = {
        {"a first request is taken", 0, nullptr, "Brann", true, "Brann"},
        {"a second one is refused while it waits", 5, nullptr, "Cato", false, "Brann"},
        {"an hour later it still waits: no time-out lets another in", 3600, nullptr, "Cato", false, "Brann"},
        {"answered: the next is taken", 0, [](CWndAlramField* w) { w->ClearPracticeRequest(); }, "Cato", true, "Cato"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        plat::core::Clock::advance(s.wait);
        // An entry of nullptr makes an empty std::function, which tests false and is skipped.
        if (s.act) s.act(m_pAlarms);
        EXPECT_EQ(m_pAlarms->TakePracticeRequest(s.offered), s.taken);
        EXPECT_EQ(m_pAlarms->GetPracticeRequester(), s.pending);
        // Nothing here calls SetVisibleOneOnOnePracticeBtn: taking the request shows the button,
        // and a refused offer must not hide it.
        EXPECT_TRUE(m_pAlarms->IsPracticeBtnVisible());
    }
}
