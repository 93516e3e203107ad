// Windows reached by their frame ids and by buttons of other windows, as a player meets them on the
// local servers: the ranking menu opens the overall ranking and the player's own race's (and refuses the
// other race's), the tier window's PvP tab opens the ranking on its PvP tab, the member statistics sum
// up the player's guild, and the treasure hunt's alarm button asks for the map. What the game server
// received judges each road; pictures of the windows are taken.
#include "road_fixture.h"

#include <filesystem>
#include <fstream>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "guild/WndGuildMemberOption.h"
#include "menus/WndAlramField.h"
#include "pvp/WndBattleMatch.h"
#include "pvp/WndTierWindow.h"
#include "social/WndRanking.h"
#include "support/ImageFixtures.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace {

std::string Shot(const std::string& name) {
    const std::string folder = ::testing::TempDir() + "umb_openers";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

// A window opened by its frame id as the main menu's icons and the guide's steps open one.
CFrameLayer* OpenByFrameId(int frameId) {
    const std::string name = CFrameLayerFinder::FindClass(frameId);
    EXPECT_FALSE(name.empty()) << frameId;
    CRootLayer* root = CRootLayer::GetInstance();
    return root && !name.empty() ? root->OpenUIFrame(name.c_str(), 0, true, true) : nullptr;
}

// The (kind, race) of each ranking request the game server received (u32 load date key, u8 kind, u8 race).
std::vector<std::pair<int, int>> RankingAsks(roadtest::Road& road) {
    std::vector<std::pair<int, int>> asks;
    for (const umbtest::Bytes& body : roadtest::GameBodies(road, 2768))
        if (body.size() == 6) asks.emplace_back(body[4], body[5]);
    return asks;
}

TEST(HostOpeners, TheRankingMenuAndTheTierTabOpenTheRankingWindow) {
    roadtest::Road road("scripts/roads/mailbox.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        roadtest::SettlePings(host);
        if (CFrameLayer* mail = CRootLayer::GetInstance()->FindFrame("CWndMail")) mail->Delete();
        roadtest::Frames(host, 3);
        const CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const int race = player->GetRace();
        ASSERT_TRUE(race == 1 || race == 2) << race;
        const int own = race == 1 ? CWndMainRankingSelect::kRace1 : CWndMainRankingSelect::kRace2;
        const int other = race == 1 ? CWndMainRankingSelect::kRace2 : CWndMainRankingSelect::kRace1;

        // The ranking menu, by its frame id: the other race's ranking is refused with a message.
        ASSERT_NE(OpenByFrameId(CWndMainRankingSelect::kFrameId), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndMainRankingSelect\n"));
        roadtest::Frames(host, 20);
        EXPECT_TRUE(host.screenshot(Shot("ranking-menu.png")));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMainRankingSelect " + std::to_string(other) +
                                                  "\nwait text \"상대 종족 정보는 볼 수 없습니다.\"\n"
                                                  "tap CWndAlert 1484\nwait closed CWndAlert\n"));
        EXPECT_EQ(CWndRanking::GetInstance(), nullptr);
        // The player's own race, then the overall ranking: each opens the window on the character tab.
        const struct { int button, race; } menus[] = {{own, race}, {CWndMainRankingSelect::kAll, 0}};
        std::vector<std::pair<int, int>> asked;
        for (const auto& m : menus) {
            SCOPED_TRACE(m.race);
            ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMainRankingSelect " + std::to_string(m.button) +
                                                      "\nwait window CWndRanking\n"));
            asked.emplace_back(12, m.race);
            ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return RankingAsks(road).size() == asked.size(); }));
            EXPECT_EQ(RankingAsks(road), asked);
            ASSERT_NE(CWndRanking::GetInstance(), nullptr);
            EXPECT_EQ(CWndRanking::GetInstance()->GetCurRace(), m.race);
            roadtest::Frames(host, 20);
            if (m.race == 0) {
                ASSERT_TRUE(
                    roadtest::FramesUntil(host, [] { return CWndRanking::GetInstance()->GetListed().size() == 3; }));
                EXPECT_TRUE(host.screenshot(Shot("ranking-overall.png")));
            }
            CRootLayer::GetInstance()->DeleteFrame("CWndRanking");
            roadtest::Frames(host, 3);
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndMainRankingSelect");
        roadtest::Frames(host, 3);

        // The tier window's PvP tab: its ranking button opens the overall ranking on the PvP tab.
        ASSERT_NE(OpenByFrameId(CWndTierWindow::kFrameId), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CTabTierPvPInfo\n"
                                              "tap CTabTierPvPInfo 1060\n"
                                              "wait window CWndRanking\n"));
        asked.emplace_back(12, 0);
        asked.emplace_back(31, 0);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return RankingAsks(road).size() == asked.size(); }));
        EXPECT_EQ(RankingAsks(road), asked) << "the opening's character ranking, then the tier ranking";
        // Each answer shows its own list: the window stands on the tier list once its answer, the last,
        // has come.
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CWholeRankingMgr::GetInstance()->GetLoadDateKey(0, 31) != 0; }));
        ASSERT_NE(CTabRankingPvp::GetInstance(), nullptr);
        EXPECT_TRUE(CTabRankingPvp::GetInstance()->isVisible());
        EXPECT_EQ(CWndRanking::GetInstance()->GetCurRankingType(), 31);
        roadtest::Frames(host, 20);
        EXPECT_TRUE(host.screenshot(Shot("ranking-tier.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndRanking");
        CRootLayer::GetInstance()->DeleteFrame("CWndTierWindow");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

// Ann leads Owls (level 20, class 1), the player (Aria, level 55, class 2) and Bo (level 20, class 1)
// are its members, none with a contribution or the leader mark.
TEST(HostOpeners, TheMemberStatisticsSumUpThePlayersGuild) {
    roadtest::Road road("scripts/roads/guild-member.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        roadtest::SettlePings(host);
        ASSERT_NE(OpenByFrameId(CWndGuildMemberStatus::kFrameId), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndGuildMemberStatus\n"
                                              "wait label CWndGuildMemberStatus 1393 \"31\"\n"
                                              "wait label CWndGuildMemberStatus 1407 \"0/\"\n"
                                              "wait label CWndGuildMemberStatus 1409 \"2\"\n"
                                              "wait label CWndGuildMemberStatus 1376 \"Ann\"\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(2083); }))
            << "the members' rank classes asked for";
        EXPECT_EQ(roadtest::GameBodies(road, 2083), std::vector<umbtest::Bytes>{umbtest::Bytes{}});
        roadtest::Frames(host, 20);
        EXPECT_TRUE(host.screenshot(Shot("member-statistics.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndGuildMemberStatus");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

// A hunt of map 5 in zone 1 with ten minutes left: the alarm list shows the treasure-map button, whose
// tap asks the game server for the map (2912, no body).
TEST(HostOpeners, TheTreasureMapButtonAsksForTheMap) {
    roadtest::Road road("scripts/roads/quickmenu.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        {
            // The button's picture, its three state cells side by side.
            const std::string picture = MakePathWithDir(PrefixPath::gui, CWndAlramField::kTreasureMapImage);
            std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
            std::ofstream png(picture, std::ios::binary);
            png << umbtest::encodePng(std::vector<uint8_t>(288 * 48 * 4, 180), 288, 48, true);
        }
        roadtest::SettlePings(host);
        CWndAlramField* alarms = CWndAlramField::GetInstance();
        ASSERT_NE(alarms, nullptr);
        EXPECT_FALSE(alarms->IsTreasureMapBtnVisible());
        road.servers->PushGame({{2912, umbtest::Body().b(false).u32(5).u32(1).i32(300).i32(300).i32(600)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [alarms] { return alarms->GetTreasureMapBtn() != nullptr; }));
        roadtest::Frames(host, 21);
        EXPECT_TRUE(umbhost::ShowsOnScreen(alarms->GetTreasureMapBtn()));
        EXPECT_TRUE(host.screenshot(Shot("treasure-button.png")));
        EXPECT_TRUE(road.servers->GamePackets(2912).empty());
        umbhost::TapNode(host, alarms->GetTreasureMapBtn());
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(2912); }));
        EXPECT_EQ(roadtest::GameBodies(road, 2912), std::vector<umbtest::Bytes>{umbtest::Bytes{}});
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
