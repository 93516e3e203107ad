// The target bar's buff strip as the player meets it: the game server casts a timed buff on the golem
// with the objects of the entry, and a tap on the golem selects it; the bar shows the buff's icon with
// its sweep, and the player's own strip stays empty.
#include "road_fixture.h"

#include <string>

#include "menus/TargetBuffDisplay.h"
#include "menus/WndBuffDisplay.h"
#include "platform/scene/progress_timer.h"
#include "support/SampleFolder.h"
#include "world/Zone2D.h"

TEST(HostTargetBuffs, ASelectedMonstersBuffShowsInTheTargetBar) {
    roadtest::Road road("scripts/roads/fight.play", [](umbtest::Scenario& scenario) {
        scenario.buffs.push_back({0x7003, static_cast<uint16_t>(umbtest::kSampleBuffTimed), 60});
    });
    const std::string shots = ::testing::TempDir() + "target_buffs";
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        ASSERT_TRUE(roadtest::PlayLines(host, "tap object \"Golem\"\nframes 10\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CCtrl2D* selected = CZone2D::GetSelectObj();
            return selected && selected->GetId() == 0x7003;
        }));
        CWndTargetBuffDisplay* display = CWndTargetBuffDisplay::GetInstance();
        ASSERT_NE(display, nullptr) << "the target bar makes the strip";
        ASSERT_TRUE(roadtest::FramesUntil(host, [display] { return display->GetStrip()->GetBuffCount() == 1; }));
        CBuffIcon* icon = display->GetStrip()->GetIcons()[0];
        EXPECT_EQ(icon->m_nKind, umbtest::kSampleBuffTimed);
        ASSERT_NE(icon->GetSweep(), nullptr) << "a timed buff sweeps";
        EXPECT_LT(icon->GetSweep()->getPercentage(), 50.0f);
        CWndBuffDisplay* own = CWndBuffDisplay::GetInstance();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetPanel()->GetBuffCount(), 0) << "the golem's buff is not the player's";
        if (drawn) {
            roadtest::Frames(host, 10);
            EXPECT_TRUE(host.screenshot(shots + "_bar.png"));
        }
    });
    ASSERT_TRUE(road.Walk());
}
