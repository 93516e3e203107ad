// The punitive force's lobby and the field bosses' windows as the player meets them in the host against
// the local servers: the progress lights the badge and the glows of the player's difficulty, a tapped
// reward is claimed and the server's new progress puts its glow out, the entry goes to the server, the
// clear opens the result whose leave button asks to leave; the boss list shows the living bosses the
// server marks and moves to one, the live ranking shows the player's own block, the alarm's result shows
// the contributors. Every request is judged on what the game server received.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/PunitiveForce.h"
#include "dungeon/WndFieldBoss.h"
#include "dungeon/WndPunitiveForce.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "support/BossAnswers.h"
#include "support/ListRows.h"
#include "support/SampleFolder.h"
#include "ui/Badge.h"
#include "ui/BaseControl.h"
#include "world/Wallet.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

std::string LabelOf(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : std::string("(none)");
}

int Badge(int tab) {
    CWndMainPunitiveforceDungeon* lobby = CWndMainPunitiveforceDungeon::GetInstance();
    auto* control = lobby ? dynamic_cast<CBaseControl*>(lobby->GetControlAt(static_cast<unsigned>(tab))) : nullptr;
    return control && control->GetBadge() ? control->GetBadge()->GetCount() : -1;
}

template <class Find> void Tap(plat::host::Host& host, Find find, int id) {
    roadtest::TapLookedUp(host, find, id);
}
CFrameLayer* Page() {
    return CWndMainPunitiveforceDungeonInfo::GetInstance();
}

void BossScenario(umbtest::Scenario& scenario) {
    umbtest::BossAnswers::Setup& bosses = scenario.bosses;
    for (int n = 0; n < 4; ++n) bosses.punitiveZones.push_back(umbtest::kSamplePunitiveDungeon + n);
    bosses.progress = {{0, 0}, {0, 0}, {5, 0}, {0, 0}};
    bosses.aliveMask = 0x5;
    bosses.resultBoss = 2;
    bosses.result.rank = 2, bosses.result.contribution = 300;
    bosses.result.totals[0] = 500, bosses.result.totals[1] = 300, bosses.result.totals[2] = 200;
    bosses.result.members = {
        {1, "Eve", 6, 400, false}, {2, "Aria", 1, 300, true}, {2, "Bea", 2, 200, true}, {4, "Cid", 3, 100, false}};
    // The fight the boss move leads into: 50 contributors, the player last.
    bosses.rankingTotal = 100000;
    for (uint32_t n = 0; n < 50; ++n)
        bosses.ranking.push_back({n < 49 ? n + 1 : 0, 1000 - n, 1, n < 49 ? "P" + std::to_string(n) : "Aria"});
}

} // namespace

TEST(BossContents, PunitiveForceLobbyAndFieldBossWindows) {
    roadtest::Road road("scripts/roads/boss-contents.play", &BossScenario);
    const std::string shots = ::testing::TempDir() + "boss-contents-host";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        umbtest::LocalServers& servers = *road.servers;

        // The lobby opens on the difficulty of the player's level (55: the third), lit by the progress.
        ASSERT_NE(OPEN_UIFRAME("CWndMainPunitiveforceDungeon", 0, true, true), nullptr);
        servers.PushGame(
            {{3124, umbtest::PunitiveProgressBody({{0, 0}, {0, 0}, {5, 0}, {0, 0}})}, {3125, Body().b(true)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CPunitiveForce::GetInstance()->IsEnterStatus(); }));
        ASSERT_NE(CWndMainPunitiveforceDungeonInfo::GetInstance(), nullptr);
        EXPECT_EQ(CWndMainPunitiveforceDungeonInfo::GetInstance()->GetDifficulty(), 2);
        EXPECT_EQ(Badge(1691), 1);
        EXPECT_EQ(Badge(1686), 0);
        EXPECT_TRUE(CWndMainPunitiveforceDungeonInfo::GetInstance()->IsGlowing(0));
        EXPECT_TRUE(CWndMainPunitiveforceDungeonInfo::GetInstance()->IsGlowing(1));
        roadtest::Frames(host, 21);
        EXPECT_TRUE(host.screenshot(shots + "/lobby.png"));

        // Reward 1 tapped: claimed, and the server's new progress puts its glow out.
        Tap(host, Page, 1353);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CPunitiveForce::GetInstance()->IsReward(2, 1); }));
        EXPECT_EQ(servers.GamePackets(3122).at(0).body, (Bytes{0xF4, 0x0D, 0, 0, 0x01})) << "zone 3572, reward 1";
        EXPECT_FALSE(CWndMainPunitiveforceDungeonInfo::GetInstance()->IsGlowing(1));

        // Entering: the zone of the difficulty goes to the server.
        Tap(host, Page, 1043);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !servers.GamePackets(3120).empty(); }));
        EXPECT_EQ(servers.GamePackets(3120)[0].body, (Bytes{0xF4, 0x0D, 0, 0}));

        // The clear: the result popup, whose leave button asks to leave.
        servers.PushGame({{3123, Body()
                                     .i32(umbtest::kSamplePunitiveDungeon + 2)
                                     .i32(1200)
                                     .i32(3400)
                                     .i32(umbtest::kSampleSpecialDungeonTicket)
                                     .i32(2)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainDungeonResultPopup::GetInstance() != nullptr; }));
        {
            CWndMainDungeonResultPopup* popup = CWndMainDungeonResultPopup::GetInstance();
            ASSERT_NE(popup->GetGrid(), nullptr);
            EXPECT_EQ(popup->GetGrid()->GetBagMap().size(), 1u) << "one reward slot";
            EXPECT_FLOAT_EQ(popup->GetGrid()->getPositionX(), 130.0f + 227.0f) << "227 right of the layout's 130";
        }
        Tap(
            host, [] { return static_cast<CFrameLayer*>(CWndMainDungeonResultPopup::GetInstance()); }, 1043);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(3121).size() == 1; }));
        if (CWndMainPunitiveforceDungeon* lobby = CWndMainPunitiveforceDungeon::GetInstance()) lobby->Delete();

        // The boss list: bosses 0 and 2 alive; the move goes out for the row selected on opening.
        ASSERT_NE(OPEN_UIFRAME("CWndFieldBoss", 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndFieldBoss* list = CWndFieldBoss::GetInstance();
            return list && list->GetRows().size() == 4 && list->GetRows()[0]->GetShownLive() >= 0;
        }));
        EXPECT_EQ(servers.GamePackets(2155).at(0).body, Bytes{});
        const int alive[4] = {1, 0, 1, 0};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(CWndFieldBoss::GetInstance()->GetRows()[i]->GetShownLive(), alive[i]) << i;
        roadtest::Frames(host, 21);
        EXPECT_TRUE(host.screenshot(shots + "/boss-list.png"));
        // The first rank's reward slot shows its item's tooltip; a tap closes it again.
        Tap(
            host, [] { return static_cast<CFrameLayer*>(CWndFieldBoss::GetInstance()); }, CWndFieldBoss::kRank1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndItemTooltip::GetInstance() != nullptr; }));
        ASSERT_NE(CWndItemTooltip::GetInstance()->GetItem(), nullptr);
        EXPECT_EQ(CWndItemTooltip::GetInstance()->GetItem()->GetIndex(), umbtest::kSampleSpecialDungeonTicket);
        roadtest::Frames(host, 21);
        EXPECT_TRUE(host.screenshot(shots + "/boss-reward-tooltip.png"));
        Tap(
            host, [] { return static_cast<CFrameLayer*>(CWndFieldBoss::GetInstance()); }, CWndFieldBoss::kRank1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndItemTooltip::GetInstance() == nullptr; }));
        CWallet::GetInstance()->SetGold(1000);
        Tap(
            host, [] { return static_cast<CFrameLayer*>(CWndFieldBoss::GetInstance()); }, 1056);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !servers.GamePackets(290).empty(); }));
        EXPECT_EQ(servers.GamePackets(290).back().body, (Bytes{0x06, 0x01, 0x01, 0x00}));
        // The move enters the bosses' zone, where the fight's first ranking opens the live ranking: the
        // player last of 50, and the panel stays once the entry is over.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(325).size() >= 2; }))
            << "the boss zone's entry reported";
        ASSERT_TRUE(
            roadtest::PlayLines(host, "wait closed CWndLoading\nwait window CWndFieldbossContribution\nframes 30\n"));
        ASSERT_NE(CWndFieldbossContribution::GetInstance(), nullptr) << "the zone entry's closing is over";
        EXPECT_EQ(LabelOf(CWndFieldbossContribution::GetInstance(), 1382), "50");
        EXPECT_EQ(LabelOf(CWndFieldbossContribution::GetInstance(), 1404), "1.0%");
        EXPECT_TRUE(host.screenshot(shots + "/live-ranking.png"));
        servers.PushGame({{2159, Body().u16(2).u16(30)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndFieldbossClearResult::GetFieldBossIndex() == 2; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 19\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndFieldbossClearResult::GetInstance() != nullptr; }));
        EXPECT_EQ(servers.GamePackets(2157).at(0).body, (Bytes{0x02, 0x00}));
        const auto rows = umbtest::ListRows<CWndFieldbossClearResultList>(CWndFieldbossClearResult::GetInstance());
        ASSERT_EQ(rows.size(), 4u);
        const char* ranks[] = {"1", "2", "", "4"};
        for (size_t j = 0; j < 4; ++j) EXPECT_EQ(LabelOf(rows[j], 1371), ranks[j]) << j;
        roadtest::Frames(host, 21);
        EXPECT_TRUE(host.screenshot(shots + "/boss-result.png"));
        EXPECT_TRUE(servers.Errors().empty());
    });
    ASSERT_TRUE(road.Walk());
}
