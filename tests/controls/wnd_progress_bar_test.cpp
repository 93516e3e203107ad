// The progress bar as the field shows it: it fills over its time, tells its listener once when full and
// closes, holds the player's counter-attack meanwhile, and is laid out narrower while the bot mounts.
#include "controls/WndProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "controls/ProgressBar.h"
#include "platform/host/host.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

using namespace umbtest;

namespace {

// One frame at 60 per second; the tests place their checks a few of these before or after the
// moment the bar is full.
constexpr float kFrame = 1.0f / 60;

// A window 400 wide with its gauge from x 20 to 380 (20 + 360), the numbers the narrower layout is
// compared with.
UiWindow BarLayout() {
    return Window(1466, 400, 60, {Control(CWndProgressBar::kGaugeId, 24, 20, 15, 360, 30, "", "")});
}

// Keeps every counter-attack switch in order, so a repeated or missing call shows up as well as a
// wrong value: {false, true} means held back once and resumed once.
struct FakeWorld final : CWndProgressBar::IWorld {
    void SetCounterattack(bool on) override { counterattack.push_back(on); }
    bool IsMountingForAutoMove() const override { return mounting; }
    std::vector<bool> counterattack;
    bool mounting = false;
};

class ProgressBarWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), std::vector<UiWindow>{BarLayout()});
        // SetWorld hands back the world it replaces, which TearDown puts in place again.
        m_pSaved = CWndProgressBar::SetWorld(&m_world);
    }
    // The order matters: a bar that closes still reports to its world, so it is deleted and given
    // a frame to go before m_world is swapped out. This also runs for tests whose bar has already
    // closed.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndProgressBar");
        m_host.frame(kFrame);
        CWndProgressBar::SetWorld(m_pSaved);
    }
    // Also used while a bar is open, which then starts over. The listener is set before the time,
    // so it is in place when the bar starts running.
    CWndProgressBar* Open(float seconds, bool counterattack) {
        auto* bar = dynamic_cast<CWndProgressBar*>(OPEN_UIFRAME("CWndProgressBar", 0, true, true));
        if (!bar) return nullptr;
        bar->SetEventTarget([this](CEvent* event) {
            m_events.push_back({event->GetEventValue(), event->GetControlId()});
            // The window is still there while its listener runs.
            EXPECT_NE(CWndProgressBar::GetInstance(), nullptr);
        });
        bar->SetProgressBar(seconds, counterattack);
        return bar;
    }
    // Frames until `seconds` have passed.
    void Play(float seconds) { m_host.frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    // Members are destroyed in reverse order: the stage goes before the host it was built on, and
    // the directory whose path both were given goes last.
    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    FakeWorld m_world;
    CWndProgressBar::IWorld* m_pSaved = nullptr;
    std::vector<std::pair<int, int>> m_events; // (event value, control id)
};

TEST_F(ProgressBarWindowTest, ItFillsOverItsTimeThenTellsItsListenerOnceAndCloses) {
    CWndProgressBar* bar = Open(3.0f, false);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(m_world.counterattack, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(bar->getPositionY(), 200);
    CProgressBar* gauge = bar->GetGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->isVisible()) << "hidden until the first update";
    m_host.frame(kFrame);
    EXPECT_TRUE(gauge->isVisible());
    // With the frame above this makes 90 frames, 1.5 of the 3 seconds, so the gauge stands at
    // half.
    Play(1.5f - kFrame);
    EXPECT_NEAR(gauge->GetValue() / gauge->GetMax(), 0.5, 0.01);
    EXPECT_DOUBLE_EQ(gauge->GetMax(), 3.0);
    EXPECT_TRUE(m_events.empty());
    // Another 88 frames bring the total to 178 of 180, just short of full; the three frames played
    // further down carry it past the end.
    Play(1.5f - 2 * kFrame);
    EXPECT_TRUE(m_events.empty()) << "not before its time";
    EXPECT_EQ(m_world.counterattack, std::vector<bool>{false}) << "held back till the end";
    Play(3 * kFrame);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], std::make_pair(2, 100));
    // Gives the window time to go after it has told its listener; the event count must not grow
    // meanwhile.
    Play(0.5f);
    EXPECT_EQ(CWndProgressBar::GetInstance(), nullptr);
    EXPECT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_world.counterattack, (std::vector<bool>{false, true})) << "counter-attacks resume when it goes";
}

TEST_F(ProgressBarWindowTest, ABarClosedEarlyTellsNoOneAndTheCounterAttackResumes) {
    ASSERT_NE(Open(3.0f, false), nullptr);
    Play(1.0f);
    CRootLayer::GetInstance()->DeleteFrame("CWndProgressBar");
    // Runs well past the moment the bar would have been full, so a late event from the closed
    // window would be caught.
    Play(3.0f);
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(m_world.counterattack, (std::vector<bool>{false, true}));
}

TEST_F(ProgressBarWindowTest, OpeningAgainRestartsTheOpenBar) {
    ASSERT_NE(Open(2.0f, false), nullptr);
    Play(1.5f);
    CWndProgressBar* bar = Open(2.0f, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsCounterattack());
    // Three seconds have now passed since the first start. Had the restart kept the old 1.5 s, the
    // 2 s bar would have filled half a second into this stretch.
    Play(1.5f);
    EXPECT_TRUE(m_events.empty()) << "the restart counts from the second start";
    // Brings the second run to 2.1 s. A single event also shows that setting the listener again
    // replaced it instead of adding another.
    Play(0.6f);
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(ProgressBarWindowTest, BadTimesEndOnTheFirstFrame) {
    // NaN compares false with everything, so a plain test for negative times would let it through.
    // All three values have to end up as a duration of 0, or the bar might never fill.
    for (float seconds : {std::numeric_limits<float>::quiet_NaN(), -2.0f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(seconds);
        // The fixture's list is shared by the three rounds, so it is emptied for the count of 1 to
        // hold in each.
        m_events.clear();
        CWndProgressBar* bar = Open(seconds, true);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetDuration(), 0.0f);
        Play(3 * kFrame);
        EXPECT_EQ(m_events.size(), 1u);
        EXPECT_EQ(CWndProgressBar::GetInstance(), nullptr);
    }
}

TEST_F(ProgressBarWindowTest, WhileTheBotMountsTheBarIsLaidOutNarrower) {
    // Set before opening, since the width is chosen while the window is laid out.
    m_world.mounting = true;
    CWndProgressBar* bar = Open(2.0f, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 250);
    CPropWndFrame* record = bar->GetPropWndFrame();
    ASSERT_NE(record, nullptr);
    // Other openings lay out from the same record; left narrowed, it would make the next ordinary
    // bar too small.
    EXPECT_EQ(record->m_size.cx, 400) << "the shared record is put back";
    EXPECT_EQ(record->GetAt(CWndProgressBar::kGaugeId)->m_rect.right, 380);
    CRootLayer::GetInstance()->DeleteFrame("CWndProgressBar");
    // The old window has to be gone before the next opening, otherwise that would restart the
    // narrow bar instead of laying out a new one.
    m_host.frame(kFrame);
    m_world.mounting = false;
    bar = Open(2.0f, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 400);
}

} // namespace
