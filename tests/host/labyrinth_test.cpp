// The labyrinths as the player meets them in the host against the local servers playing the
// labyrinth scenario: the labyrinth menu (reached by its frame id) opens the Menegroth window with the
// week's time from the game server; the player is refused an area for want of tickets, enters the
// Menegroth hall and watches the time run there, charges time with items, and finds the hell garden
// held by the other race until the server says it changed hands; the week's turn gives the hours back.
#include "road_fixture.h"

#include <filesystem>

#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/WndLabyrinth.h"
#include "platform/core/clock.h"
#include "support/SampleFolder.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/Zone2D.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

std::string GaugeText(CFrameLayer* window) {
    auto* gauge = window ? dynamic_cast<CProgressBar*>(window->GetControlAt(1555)) : nullptr;
    return gauge && gauge->GetLabel() ? gauge->GetLabel()->getString() : std::string("(none)");
}

std::string BoxText() {
    CWndAlert* box = CWndAlert::GetInstance();
    return box ? box->GetText() : std::string();
}

bool Shown(CFrameLayer* window, int id) {
    plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
    return node && umbhost::ShowsOnScreen(node);
}

} // namespace

TEST(Labyrinth, TheMenegrothAndHellGardenWindowsTimeChargeRefuseAndEnter) {
    roadtest::Road road("scripts/roads/labyrinth.play");
    const std::string shots = ::testing::TempDir() + "labyrinth";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            return CLabyrinth::m_pInstance && CLabyrinth::m_pInstance->GetRemainTimeMenegroth(false) == 3600;
        })) << "the game server's 3171 after the entry";
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            return CLabyrinth::m_pInstance->GetHellgardenWarInfo(umbtest::kSampleHellgardenZone) != nullptr;
        }));

        // The game's menus open the labyrinth menu by its frame id.
        ASSERT_EQ(CFrameLayerFinder::FindClass(1262), "CWndLabyrinthWindow");
        ASSERT_NE(OPEN_UIFRAME(CFrameLayerFinder::FindClass(1262), 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndLabyrinthWindow 1043\nwait window CWndLabyrinthMenegros\n"));
        CWndLabyrinthMenegros* menegroth = CWndLabyrinthMenegros::GetInstance();
        ASSERT_NE(menegroth, nullptr);
        EXPECT_EQ(GaugeText(menegroth), "남은 시간 : 1시간 0분");
        roadtest::Frames(host, 20);
        EXPECT_TRUE(host.screenshot(shots + "/menegroth.png"));

        // Five tickets wanted, one held: the toast, the popup closed, nothing sent.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CWndLabyrinthMenegros 1423 1\n"
                                              "wait window CWndLabyrinthMenegrosPopup\n"
                                              "tap CWndLabyrinthMenegrosPopup 1043\n"
                                              "wait toast \"입장권이 부족합니다\"\n"
                                              "wait closed CWndLabyrinthMenegrosPopup\n"));
        EXPECT_TRUE(road.servers->GamePackets(3168).empty());

        // The hall takes the one ticket: the server lets the player in.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CWndLabyrinthMenegros 1423 0\n"
                                              "wait window CWndLabyrinthMenegrosPopup\n"
                                              "tap CWndLabyrinthMenegrosPopup 1043\n"
                                              "wait log \"game: entered zone 3432\"\n"
                                              "wait closed CWndLoading\n"));
        ASSERT_EQ(road.servers->GamePackets(3168).size(), 1u);
        EXPECT_EQ(road.servers->GamePackets(3168)[0].body, (Bytes{0x6C, 0x0D})) << "the hall's record id, 3436";
        ASSERT_NE(CZone2D::GetInstance(), nullptr);
        EXPECT_EQ(CZone2D::GetInstance()->GetInstanceType(), 24);

        // Inside, the hour runs down: the server's time restarts the stamp, a second later 59:59.
        if (!CWndLabyrinthMenegros::GetInstance()) {
            if (!CWndLabyrinthWindow::GetInstance()) OPEN_UIFRAME("CWndLabyrinthWindow", 0, true, true);
            ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndLabyrinthWindow 1043\nwait window CWndLabyrinthMenegros\n"));
        }
        menegroth = CWndLabyrinthMenegros::GetInstance();
        ASSERT_NE(menegroth, nullptr);
        // The time is sent twice, so that the wait ends on the second answer and not on the hour the
        // entry already showed: the stamp then falls in the middle of the second the clock was moved to.
        road.servers->SetLabyrinthTimes(3599, 5000, 0);
        ASSERT_TRUE(
            roadtest::StillUntil(host, [] { return CLabyrinth::m_pInstance->GetRemainTimeMenegroth(false) == 3599; }));
        roadtest::ToMidSecond(host);
        road.servers->SetLabyrinthTimes(3600, 5000, 0);
        ASSERT_TRUE(
            roadtest::StillUntil(host, [] { return CLabyrinth::m_pInstance->GetRemainTimeMenegroth(false) == 3600; }));
        EXPECT_EQ(GaugeText(CWndLabyrinthMenegros::GetInstance()), "남은 시간 : 1시간 0분");
        roadtest::PassTime(host, 1.0f);
        EXPECT_EQ(GaugeText(CWndLabyrinthMenegros::GetInstance()), "남은 시간 : 59분 59초");
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(shots + "/menegroth-inside.png"));

        // Charging from 17 h 30 min of 20 with five items: one, then as many as the 2 missing hours take.
        for (const char* button : {"1043", "1054"}) {
            SCOPED_TRACE(button);
            road.servers->SetLabyrinthTimes(17 * 3600 + 1800, 5000, 0);
            ASSERT_TRUE(roadtest::StillUntil(
                host, [] { return CLabyrinth::m_pInstance->GetRemainTimeMenegroth(false) == 63000; }));
            const size_t before = road.servers->GamePackets(3170).size();
            ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndLabyrinthMenegros 1055\n"
                                                  "wait window CWndLabyrinthMenegrosTime\n"
                                                  "tap CWndLabyrinthMenegrosTime " +
                                                      std::string(button) + "\n"));
            ASSERT_TRUE(
                roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(3170).size() == before + 1; }));
        }
        const std::vector<umbtest::NetPacket> charges = road.servers->GamePackets(3170);
        ASSERT_EQ(charges.size(), 2u);
        EXPECT_EQ(charges[0].body, (Bytes{0x18, 0x01}));
        EXPECT_EQ(charges[1].body, (Bytes{0x18, 0x02}));
        // The server's answer reaches the time window: 17 h 30 min and two hours.
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return GaugeText(CWndLabyrinthMenegrosTime::GetInstance()) == "남은 시간 : 19시간 30분"; }));
        ASSERT_TRUE(
            roadtest::PlayLines(host, "tap CWndLabyrinthMenegrosTime 1055\nwait closed CWndLabyrinthMenegrosTime\n"));

        // The hell garden is held by race 2: its mark shows, and the player of race 1 is refused.
        // The back key closes the menu with the Menegroth window; the menu opens again.
        ASSERT_TRUE(roadtest::PlayLines(host, "back\nwait closed CWndLabyrinthWindow\n"));
        EXPECT_EQ(CWndLabyrinthMenegros::GetInstance(), nullptr);
        ASSERT_NE(OPEN_UIFRAME(CFrameLayerFinder::FindClass(1262), 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndLabyrinthWindow 1054\nwait window CWndLabyrinthHellgarden\n"));
        CWndLabyrinthHellgarden* garden = CWndLabyrinthHellgarden::GetInstance();
        ASSERT_NE(garden, nullptr);
        auto gate = [] {
            CWndLabyrinthHellgarden* window = CWndLabyrinthHellgarden::GetInstance();
            auto* list = window ? dynamic_cast<CListControl*>(window->GetControlAt(1423)) : nullptr;
            return list ? dynamic_cast<CFrameLayer*>(list->FindFrameLayerAt(2)) : nullptr;
        };
        ASSERT_NE(gate(), nullptr) << "the gate is record 2 of the table";
        EXPECT_TRUE(Shown(gate(), 1540));
        EXPECT_FALSE(Shown(gate(), 1529));
        EXPECT_EQ(GaugeText(garden), "남은 시간 : 1시간 23분") << "5,000 s, standing still outside the garden";
        roadtest::Frames(host, 20);
        EXPECT_TRUE(host.screenshot(shots + "/hellgarden.png"));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CWndLabyrinthHellgarden 1423 0\n"
                                              "wait window CWndLabyrinthMenegrosPopup\n"
                                              "tap CWndLabyrinthMenegrosPopup 1043\n"
                                              "wait closed CWndLabyrinthMenegrosPopup\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return !BoxText().empty(); }));
        EXPECT_EQ(BoxText(), "다른 종족이 점령한 지역에는 입장할 수 없습니다.");
        EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\n"));
        EXPECT_EQ(road.servers->GamePackets(3168).size(), 1u) << "nothing sent for the held garden";

        // The garden changes hands: now the player goes in with the gate's record id.
        road.servers->PushGame({{3173, Body().u32(umbtest::kSampleHellgardenZone).u8(1).b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const HellgardenWarInfo* war =
                CLabyrinth::m_pInstance->GetHellgardenWarInfo(umbtest::kSampleHellgardenZone);
            return war && war->race == 1;
        }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CWndLabyrinthHellgarden 1423 0\n"
                                              "wait window CWndLabyrinthMenegrosPopup\n"
                                              "tap CWndLabyrinthMenegrosPopup 1043\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(3168).size() == 2; }));
        EXPECT_EQ(road.servers->GamePackets(3168)[1].body, (Bytes{0x6E, 0x0D})) << "the gate's record id, 3438";

        // The week turns: each labyrinth's time is its table's weekly hours again.
        road.servers->StartLabyrinthWeek();
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return CLabyrinth::m_pInstance->GetRemainTimeLostshalter(false) == 30 * 3600; }));
        EXPECT_EQ(CLabyrinth::m_pInstance->GetRemainTimeMenegroth(false), 20 * 3600);
        EXPECT_EQ(CLabyrinth::m_pInstance->GetRemainTimeHellgarden(false), 30 * 3600);
        EXPECT_TRUE(road.servers->Errors().empty());
    });
    ASSERT_TRUE(road.Walk());
}
