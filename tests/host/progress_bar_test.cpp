// The server's timed bar in the field, as the player meets it: 832 after the field's load report opens
// the bar, its gauge is half full halfway through its 3 seconds, the player's counter-attack is held
// until it ends, and at 3 seconds its listener hears (2, 100) once and the bar closes.
#include "road_fixture.h"

#include <utility>
#include <vector>

#include "controls/ProgressBar.h"
#include "controls/WndProgressBar.h"
#include "platform/scene/sprite.h"
#include "ui/Event.h"
#include "world/User2D.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(HostProgressBar, TheServersBarFillsOverItsTimeAndEndsOnce) {
    roadtest::Road road("scripts/roads/progress.play");
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndProgressBar* bar = CWndProgressBar::GetInstance();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->GetDuration(), 3.0f);
        EXPECT_FALSE(bar->IsCounterattack());
        std::vector<std::pair<int, int>> events;
        bar->SetEventTarget([&events](CEvent* event) {
            events.push_back({event->GetEventValue(), event->GetControlId()});
        });
        const double end = bar->GetRemainingTime();
        double elapsed = 3.0 - end;
        auto step = [&] {
            host.frame(kFrame);
            roadtest::SettlePings(host);
            elapsed += kFrame;
        };
        while (elapsed < 1.5) step();
        ASSERT_NE(CWndProgressBar::GetInstance(), nullptr);
        CProgressBar* gauge = CWndProgressBar::GetInstance()->GetGauge();
        ASSERT_NE(gauge, nullptr);
        EXPECT_TRUE(gauge->isVisible());
        EXPECT_NEAR(gauge->GetValue() / gauge->GetMax(), 0.5, 0.02);
        EXPECT_FALSE(CUser2D::m_counterattack);
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "progress_bar_half.png"));
        // The bar's sprite shows half of the 400-point bar.
        ASSERT_FALSE(gauge->GetGauges().empty());
        EXPECT_NEAR(gauge->GetGauges()[0].m_pBar->getTextureRect().size.width, 200, 4);
        while (elapsed < 3.0 - 2 * kFrame) {
            step();
            ASSERT_TRUE(events.empty()) << "ended early at " << elapsed;
            ASSERT_FALSE(CUser2D::m_counterattack) << elapsed;
        }
        for (int i = 0; i < 6; ++i) step();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], std::make_pair(2, 100));
        EXPECT_EQ(CWndProgressBar::GetInstance(), nullptr);
        EXPECT_TRUE(CUser2D::m_counterattack) << "counter-attacks resume when the bar goes";
        for (int i = 0; i < 30; ++i) step();
        EXPECT_EQ(events.size(), 1u);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 325"}));
}

} // namespace
