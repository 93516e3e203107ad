// The arena on the host against the local servers, as a player plays it: the PvP menu opens the lobby,
// whose record comes from the game server (4999 points, 7 entries used of 5: "0/5" and the next-tier
// line); the ranking button asks for kind 0 and lists the server's 30 rows with the own entry; the
// enter button sends the start, the server answers with the match and the move into the arena zone,
// whose loading shows both fighters; the match HUD counts down and hands the fight to auto-hunting; the
// result opens the win window with its values, whose button acknowledges it. Pictures of the lobby and
// of the count-down are taken.
#include "road_fixture.h"

#include <filesystem>
#include <fstream>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "login/WndLoading.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "pvp/WndBattleMatch.h"
#include "pvp/WndBattleMatchScreens.h"
#include "pvp/WndBattleRanking.h"
#include "pvp/WndBattleResult.h"
#include "support/RoadPackets.h"
#include "support/SpriteFixtures.h"
#include "support/WorldFileWriter.h"
#include "ui/RootLayer.h"
#include "world/PlayerBot.h"
#include "world/Zone2D.h"

namespace {

std::string Text(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

} // namespace

TEST(ArenaRoad, FromTheLobbyThroughTheCountDownToTheWinWindow) {
    roadtest::Road road("scripts/roads/guild.play", [](umbtest::Scenario& scenario) {
        scenario.arena.rank = 5, scenario.arena.score = 4999, scenario.arena.used = 7;
        scenario.arena.wins = 12, scenario.arena.losses = 3, scenario.arena.count = 15;
        scenario.arena.rankRows = 30;
    });
    const std::string shots = ::testing::TempDir() + "arena-road";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        // The count's cells, as the game's data hold them.
        const std::string pack = MakePathWithDir(PrefixPath::gui, "battlecount_effect.bin");
        auto cells = umbtest::GridSprPack(6, 1, 64);
        cells.image = umbtest::SheetPng(64, 64);
        std::ofstream(pack, std::ios::binary) << umbtest::BuildSprPack(cells);

        ASSERT_NE(OPEN_UIFRAME("CWndMainPvpWindow", 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMainPvpWindow 1043\n"
                                              "wait sent 2610 \"\"\n"
                                              "wait label CWndBattleMatch 1372 \"0/5\"\n"
                                              "wait label CWndBattleMatch 1379 \"1\"\n"
                                              "wait label CWndBattleMatch 1382 \"Lv.55 Aria\"\n"
                                              "wait label CWndBattleMatch 1371 \"Master\"\n"));
        CWndBattleMatch* lobby = CWndBattleMatch::GetInstance();
        ASSERT_NE(lobby, nullptr);
        for (int id : {CWndBattleMatch::kNextLeft, CWndBattleMatch::kNextScore, CWndBattleMatch::kNextRight})
            EXPECT_TRUE(lobby->GetNodeAt(static_cast<unsigned>(id))->isVisible()) << id;
        // The player's figure stands on the placeholder's lower-left corner (100, 720 - 200 - 400).
        EXPECT_EQ(lobby->GetCharPosition(), plat::core::Vec2(100, 120));
        int figures = 0;
        for (plat::scene::Node* child : lobby->getChildren())
            if (dynamic_cast<plat::spine::SkeletonAnimation*>(child) &&
                child->getPosition() == lobby->GetCharPosition())
                ++figures;
        EXPECT_EQ(figures, 1);
        if (drawn) {
            roadtest::Frames(host, 20);
            EXPECT_TRUE(host.screenshot(shots + "/lobby.png"));
        }

        // The ranking: kind 0, the server's 30 rows and the own entry.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndBattleMatch 1054\n"
                                              "wait sent 2618 \"00\"\n"
                                              "wait window CWndBattle03Ranking\n"));
        CWndBattle03RankingInfo* info = CWndBattle03RankingInfo::GetInstance();
        ASSERT_NE(info, nullptr);
        auto* list = dynamic_cast<CListControl*>(info->GetNodeAt(CWndBattle03RankingInfo::kList));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetListItemCount(), 30);
        EXPECT_EQ(Text(list->FindFrameLayerAt(29), CWndBattle03RankingList::kName), "Rank30");
        EXPECT_EQ(Text(info, CWndBattle03RankingList::kName), "Aria");
        EXPECT_FALSE(info->GetNodeAt(CWndBattle03RankingInfo::kOtherRace)->isVisible());
        CRootLayer::GetInstance()->DeleteFrame("CWndBattle03Ranking");

        // Enter: the start (empty), the match and the move; the versus screen shows both fighters.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndBattleMatch 1043\nwait sent 2611 \"\"\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndLoading* loading = CWndLoading::GetInstance();
            return loading && loading->GetBattleLoading();
        }));
        CFrameLayer* versus = CWndLoading::GetInstance()->GetBattleLoading();
        EXPECT_EQ(Text(versus, CWndBattleMatchLoading::kOwnName), "Lv.55 Aria");
        EXPECT_EQ(Text(versus, CWndBattleMatchLoading::kOtherName), "Lv.10 Rival");
        EXPECT_EQ(Text(versus, CWndBattleMatchLoading::kOtherScore), "1000");
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/versus.png")); }
        EXPECT_EQ(CWndMainPvpWindow::GetInstance(), nullptr) << "the start closes the PvP menu";
        EXPECT_EQ(CWndBattleMatch::GetInstance(), nullptr);

        // In the arena zone the match HUD counts down, then auto-hunting fights.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndBattleMatchStart::GetInstance() != nullptr; }));
        CZone2D* zone = CZone2D::GetInstance();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->IsBattleMatchInstance());
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndBattleMatchStart* hud = CWndBattleMatchStart::GetInstance();
            return hud && hud->GetCountSprite() && hud->GetCountSprite()->isVisible();
        }));
        EXPECT_EQ(CWndBattleMatchStart::GetInstance()->GetCount(), 4) << "the first count shown";
        // The picture once the loading window has gone, the count still running.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndLoading::GetInstance() == nullptr; }));
        EXPECT_GT(CWndBattleMatchStart::GetInstance()->GetCount(), 0);
        plat::scene::Sprite* count = CWndBattleMatchStart::GetInstance()->GetCountSprite();
        EXPECT_EQ(count->getTextureRect().size.width, 16) << "a cell of the count's pack";
        EXPECT_TRUE(count->isVisible());
        EXPECT_EQ(Text(CWndBattleMatchStart::GetInstance(), CWndBattleMatchStart::kOtherName), "Lv.10 Rival");
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/count-down.png")); }
        roadtest::PassTime(host, 6.0f, 1.0f / 30);
        ASSERT_NE(CWndBattleMatchStart::GetInstance(), nullptr);
        EXPECT_EQ(CWndBattleMatchStart::GetInstance()->GetPhase(), CWndBattleMatchStart::kRunning);
        EXPECT_TRUE(CPlayerBot::GetInstance()->IsAutoHunting());
        // The fight is the auto-hunt's: the game server sees the player's command on a mover.
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] {
            for (const std::string& line : roadtest::Logged(*road.servers, "530"))
                if (line.find("object 0x") != std::string::npos) return true;
            return false;
        })) << testing::PrintToString(roadtest::Logged(*road.servers, "530"));

        // The result: the win window with the score after the match and, from 5000 points, value 8.
        umbtest::Body result;
        result.i16(1).i32(5012).i32(12).i32(300).i32(400).i32(0).i32(7).i32(8);
        road.servers->PushGame({{2612, result}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndBattleResultWin::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndBattleMatchStart::GetInstance(), nullptr);
        EXPECT_FALSE(CPlayerBot::GetInstance()->IsAutoHunting());
        CWndBattleResultWin* win = CWndBattleResultWin::GetInstance();
        EXPECT_EQ(Text(win, CWndBattleResultBase::kScore), "5012");
        EXPECT_EQ(Text(win, CWndBattleResultBase::kTopFigure), "8");
        ASSERT_TRUE(roadtest::PlayLines(
            host, "tap CWndBattleResultWin 1043\nwait sent 2612 \"\"\nwait closed CWndBattleResultWin\n"));
    });
    ASSERT_TRUE(road.Walk());
}
