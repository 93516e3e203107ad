// The five-battle on the host against the local servers, as a player plays it: the PvP menu opens the
// five-battle lobby, whose record comes from the game server (2 of 5 entries used: "3/5", rank 7); the
// ranking asks for all races weekly, then monthly ("00 01"), and lists the server's rows; the normal
// application sends 3250 "01", the server makes the party and joins four members (a party of five): the
// matching window shows them and, half a second on, the other-race matching text; shrinking puts the
// mini indicator below the HUD's top-left corner and closes the lobby and the menu without cancelling;
// the matched game (five slayers, five vampires) and its move show the versus screen over the loading
// window, slayers left and vampires right. Pictures of the matching window and the versus screen are
// taken.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "login/WndLoading.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/WndBattleMatch.h"
#include "pvp/WndFiveBattle.h"
#include "pvp/WndFiveBattleRanking.h"
#include "pvp/WndFiveBattleScreens.h"
#include "shell/Resolution.h"
#include "ui/RootLayer.h"

namespace {

std::string Text(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

bool Shown(CFrameLayer* window, int id) {
    plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
    return node && node->isVisible();
}

umbtest::FiveBattlePlayer Fighter(uint64_t id, const char* name, uint8_t cls) {
    umbtest::FiveBattlePlayer player;
    player.user = id, player.name = name, player.cls = cls;
    return player;
}

} // namespace

TEST(FiveBattleRoad, FromTheLobbyThroughMatchingToTheVersusScreen) {
    roadtest::Road road("scripts/roads/guild.play", [](umbtest::Scenario& scenario) {
        umbtest::FiveBattleAnswers::Setup& five = scenario.fiveBattle;
        five.record.used = 2, five.record.weekRank = 7, five.record.weekPoints = 1200;
        five.record.wins = 12, five.record.losses = 3, five.record.count = 15;
        five.members = {Fighter(0x24, "Eli", 1), Fighter(0x21, "Bea", 2), Fighter(0x23, "Dee", 3),
                        Fighter(0x22, "Cal", 1)};
        for (int n = 0; n < 6; ++n) {
            umbtest::FiveBattleRankRow row;
            row.name = "Rank" + std::to_string(n + 1);
            row.cls = static_cast<uint8_t>(n % 2 ? 7 : 2);
            row.level = static_cast<uint16_t>(60 - n);
            row.weekRank = n + 1, row.weekPoints = 900 - 10 * n;
            row.monthRank = n + 1, row.monthPoints = 5000 - 100 * n;
            five.ranking.push_back(row);
        }
        five.matched = {Fighter(0x31, "S1", 1), Fighter(0x32, "S2", 2), Fighter(0x33, "S3", 3), Fighter(0x34, "S4", 1),
                        Fighter(0x35, "S5", 2), Fighter(0x41, "V1", 6), Fighter(0x42, "V2", 7), Fighter(0x43, "V3", 8),
                        Fighter(0x44, "V4", 6), Fighter(0x45, "V5", 7)};
        five.battleZone = 2;
    });
    const std::string shots = ::testing::TempDir() + "five-battle-road";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        ASSERT_NE(OPEN_UIFRAME("CWndMainPvpWindow", 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMainPvpWindow 1056\n"
                                              "wait sent 3248 \"\"\n"
                                              "wait label CWndFiveBattleWindow 1379 \"3/5\"\n"
                                              "wait label CWndFiveBattleWindow 1393 \"7위\"\n"
                                              "wait label CWndFiveBattleWindow 1410 \"12승 3패\"\n"
                                              "wait label CWndFiveBattleWindow 1411 \"15회\"\n"));
        CWndFiveBattleWindow* lobby = CWndFiveBattleWindow::GetInstance();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kName), "Aria");
        // The sub-windows' place is the placeholder's lower-left corner (380, 720 - 60 - 540).
        EXPECT_EQ(lobby->GetSubPosition(), plat::core::Vec2(380, 120));

        // The ranking: all races weekly at opening, then the monthly tab.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndFiveBattleWindow 1043\n"
                                              "wait sent 3249 \"0000\"\n"
                                              "tap CWndFiveBattleRanking 1693\n"
                                              "wait sent 3249 \"0001\"\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndFiveBattleRankingInfo* page = CWndFiveBattleRankingInfo::GetInstance();
            auto* list =
                page ? dynamic_cast<CListControl*>(page->GetNodeAt(CWndFiveBattleRankingInfo::kList)) : nullptr;
            CFrameLayer* last = list && list->GetListItemCount() == 6 ? list->FindFrameLayerAt(6) : nullptr;
            return last && Text(last, CWndFiveBattleRankingList::kPoint) == "4500";
        })) << "the monthly page's points";
        CFrameLayer::DeleteSubFrameFromParent(CWndFiveBattleRanking::GetInstance());

        // The normal application: the party of five gathers, then matches against the other race.
        ASSERT_TRUE(roadtest::PlayLines(host,
                                        "tap CWndFiveBattleWindow 1055\n"
                                        "wait sent 3250 \"01\"\n"
                                        "wait label CWndFiveBattleMatching 1382 \"타 종족 파티와 매칭 중입니다.\"\n"));
        CWndFiveBattleMatching* matching = CWndFiveBattleMatching::GetInstance();
        ASSERT_NE(matching, nullptr);
        EXPECT_EQ(g_FiveBattleMatchMgr.GetMatchingState(), CFiveBattleMatchMgr::MATCHING_OTHER_RACE);
        EXPECT_EQ(Text(matching, CWndFiveBattleMatchingBase::kTitle), "일반 매칭");
        EXPECT_EQ(Text(matching, CWndFiveBattleMatching::kOwnName), "Aria");
        const char* names[] = {"Bea", "Cal", "Dee", "Eli"}; // by id
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(Text(matching, CWndFiveBattleMatching::kMemberNames[slot]), names[slot]) << slot;
            EXPECT_TRUE(Shown(matching, CWndFiveBattleMatchingBase::kMemberIcons[slot])) << slot;
        }
        EXPECT_EQ(matching->getPosition(), lobby->GetSubPosition());
        if (drawn) {
            roadtest::Frames(host, 10);
            EXPECT_TRUE(host.screenshot(shots + "/matching.png"));
        }

        // Shrunk: the mini indicator below the HUD's top-left corner; lobby and menu closed, no cancel.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndFiveBattleMatching 1043\n"
                                              "wait closed CWndMainPvpWindow\n"));
        CWndFiveBattleMiniMatching* mini = CWndFiveBattleMiniMatching::GetInstance();
        ASSERT_NE(mini, nullptr);
        EXPECT_EQ(CWndFiveBattleWindow::GetInstance(), nullptr);
        EXPECT_EQ(CWndFiveBattleMatching::GetInstance(), nullptr);
        const plat::core::Vec2 corner = g_hudResolution.GetLeftTop();
        EXPECT_EQ(mini->getPosition(), plat::core::Vec2(corner.x + 315, corner.y - 75 - mini->getContentSize().height));
        EXPECT_EQ(Text(mini, CWndFiveBattleMatchingBase::kTitle), "대항전 / 일반");
        ASSERT_TRUE(roadtest::PlayLines(
            host, "wait label CWndFiveBattleMiniMatching 1382 \"타 종족 파티와 매칭 중입니다..\"\n"));
        EXPECT_TRUE(roadtest::Logged(*road.servers, "3253").empty()) << "shrinking does not cancel";

        // The match: the versus screen over the loading window, slayers left, vampires right.
        road.servers->PushFiveBattleMatch();
        CWndFiveBattleVsLoading* versus = nullptr;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            CWndLoading* loading = CWndLoading::GetInstance();
            versus = loading ? dynamic_cast<CWndFiveBattleVsLoading*>(loading->GetBattleLoading()) : nullptr;
            return versus != nullptr;
        }));
        EXPECT_FALSE(g_FiveBattleMatchMgr.IsBattleLoading()) << "the loading window took the flag";
        EXPECT_EQ(g_FiveBattleMatchMgr.GetMatchingState(), CFiveBattleMatchMgr::MATCHING_READY);
        const char* sides[] = {"S1", "S2", "S3", "S4", "S5", "V1", "V2", "V3", "V4", "V5"};
        for (int slot = 0; slot < CWndFiveBattleVsLoading::kSlots; ++slot) {
            EXPECT_EQ(Text(versus, CWndFiveBattleVsLoading::kNames[slot]), sides[slot]) << slot;
            EXPECT_TRUE(Shown(versus, CWndFiveBattleVsLoading::kIcons[slot])) << slot;
        }
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/versus.png")); }
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndLoading::GetInstance() == nullptr; }));
    });
    ASSERT_TRUE(road.Walk());
}
