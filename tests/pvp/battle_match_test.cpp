// The arena: its reward file on bytes written here by hand, the tier lookups, the own record's login
// values, the arena messages (records, the computer opponent, results and their windows) and the arena
// requests as the game server receives them, with the two guarded ones.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropMover.h"
#include "growth/deliver.h"
#include "maps/GameNoticeMng.h"
#include "net/net_road_fixture.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/NetMsgBattleMatch.h"
#include "pvp/WndBattleMatchScreens.h"
#include "pvp/WndBattleResult.h"
#include "support/TableWriter.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "world/LoginRecordBlocks.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

struct Row {
    int type, low, high, icon;
    std::string name;
};

// configure/propbattlematch.dat: 13 settings, an unused word, the row count, the rows.
Bytes RewardFile(const std::vector<Row>& rows, int dailyCount = 3, int count = -1) {
    Body body;
    for (int setting = 1; setting <= 13; ++setting) body.i32(setting == 4 ? dailyCount : setting * 10);
    body.u16(0xBEEF).u16(count < 0 ? static_cast<unsigned>(rows.size()) : static_cast<unsigned>(count));
    for (const Row& row : rows) body.i32(row.type).i32(row.low).i32(row.high).i32(row.icon).str(row.name);
    return body;
}

// One arena record in its wire order.
Body& Record(Body& body, unsigned long long id, const std::string& name, int score, int used, int wins) {
    body.u64(id).i32(3).i32(1).i32(7).i32(45).i32(score).i32(11).i32(12).i32(used).i32(13).i32(14).i32(15);
    return body.i32(wins).i32(2).b(true).str(name).str("extra");
}

class BattleMatchTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgBattleMatch::GetInstance()->AddMessage();
        CGameNoticeMng::GetInstance()->Init();
    }
    void TearDown() override {
        CPropMover::GetInstance()->Clear();
        NetRoadTest::TearDown();
    }
    void Load(const Bytes& file) {
        m_dir.write("configure/propbattlematch.dat", std::string(file.begin(), file.end()));
        ASSERT_TRUE(g_BattleMatchMgr.LoadPropBattleMatch());
    }
    static BattleUserInfo& Mine() { return *g_BattleMatchMgr.GetMyBattleMatchInfo(); }
    static BattleUserInfo& Other() { return *g_BattleMatchMgr.GetOtherBattleMatchInfo(); }
};

} // namespace

TEST_F(BattleMatchTest, TheTierOfARankAndScoreFollowsTheRowsInFileOrder) {
    EXPECT_FALSE(g_BattleMatchMgr.LoadPropBattleMatch()) << "no file";
    int icon = -1;
    std::string name = "kept";
    g_BattleMatchMgr.GetRankInfo(1, 100, icon, name);
    EXPECT_EQ(icon, -1) << "an empty table leaves the outputs alone";
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(700), 4300);
    // A server's score may be any int: the distance is held to an int.
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(INT_MIN + 1), INT_MAX);
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(INT_MAX), 5000 - INT_MAX);

    Load(RewardFile(
        {{2, 0, 3000, 5, "Gold"}, {2, 0, 1000, 4, "Silver"}, {1, 1, 10, 9, "Champion"}, {2, 0, 0, 1, "Iron"}}, 6));
    EXPECT_EQ(g_BattleMatchMgr.GetMinLevel(), 10);
    EXPECT_EQ(g_BattleMatchMgr.GetMatchTime(), 30);
    EXPECT_EQ(g_BattleMatchMgr.GetDailyCount(), 6);
    EXPECT_EQ(g_BattleMatchMgr.GetSetting(12), 130);
    struct Case {
        int rank, score, icon;
        const char* name;
    } cases[] = {
        {3, 2000, 4, "Silver"},  // the score rows come first in the file
        {3, 3500, 5, "Gold"},    // the first score row the score reaches
        {3, 500, 9, "Champion"}, // above the top score row's low (0) the rank row takes it
        {50, -1, 1, "Iron"},     // no row takes it: the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        g_BattleMatchMgr.GetRankInfo(c.rank, c.score, icon, name);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(name, c.name);
    }
    // The next tier is the first score row above the score, walking from the last row.
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(500), 500);
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(2500), 500);
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(6000), -1000);
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(INT_MIN), INT_MAX);

    // With every score row at a low of 0 the top score stays 0, so a positive score reaches rank rows.
    Load(RewardFile({{1, 1, 10, 9, "Champion"}, {2, 0, 100, 2, "Bronze"}}));
    g_BattleMatchMgr.GetRankInfo(4, 50, icon, name);
    EXPECT_EQ(icon, 9);
    // A top score row's low of 4000: below it the rank row is not eligible.
    Load(RewardFile({{1, 1, 10, 9, "Champion"}, {2, 4000, 100, 2, "Bronze"}}));
    g_BattleMatchMgr.GetRankInfo(4, 3000, icon, name);
    EXPECT_EQ(icon, 2);
    g_BattleMatchMgr.GetRankInfo(4, 4001, icon, name);
    EXPECT_EQ(icon, 9);
}

TEST_F(BattleMatchTest, ARowCountPastTheBytesKeepsTheRowsThere) {
    Load(RewardFile({{2, 0, 100, 7, "Only"}}, 3, 60000));
    ASSERT_EQ(g_BattleMatchMgr.GetRewards().size(), 1u) << "no row of zeros after the data end";
    EXPECT_EQ(g_BattleMatchMgr.GetRewards()[0]->m_strName, "Only");
    // The smallest file: the settings and the two words, no row.
    Body settings;
    for (int i = 0; i < 13; ++i) settings.i32(i);
    Load(settings.u16(0).u16(0));
    EXPECT_TRUE(g_BattleMatchMgr.GetRewards().empty());
    EXPECT_EQ(g_BattleMatchMgr.GetDailyCount(), 3);
}

TEST_F(BattleMatchTest, TheLoginBlockKeepsTheOwnRecordsThreeValues) {
    BodyReader in(Body().i32(77).i32(-4).b(true).i32(9).u8(0xAB));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kBattleMatchWindow, in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";
    EXPECT_EQ(g_BattleMatchMgr.GetWindowValue(), 77);
    EXPECT_EQ(Mine().m_nExtra4, -4);
    EXPECT_TRUE(Mine().m_bWeekReward);
    EXPECT_EQ(Mine().m_nExtra3, 9);
}

TEST_F(BattleMatchTest, TheMatchInfoFillsBothRecordsAndAnUnknownComputerLeavesTheOpponent) {
    std::vector<MoverRecord> movers(1);
    movers[0].prop.index = 40;
    movers[0].prop.level = 33;
    movers[0].ids.name = 40;
    movers[0].ids.column = 1; // the configured language
    m_dir.write("configure/propmover.dat", BuildMoverFile({{1, 40, "Golem"}}, movers, 64));
    CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
    ASSERT_TRUE(CPropMover::GetInstance()->Load());

    Other().m_nWin = 8;
    Other().m_nExtra4 = 6;
    Body player;
    Record(player, 0x11, "Ann", 1500, 1, 4).i32(321).b(false);
    Record(player, 0x22, "Bob", 1400, 2, 99);
    EXPECT_EQ(Consumed(2608, player), Bytes(player).size());
    EXPECT_EQ(Mine().m_idUser, 0x11u);
    EXPECT_EQ(Mine().m_nScore, 1500);
    EXPECT_EQ(Mine().m_nExtra3, 14);
    EXPECT_EQ(Mine().m_nExtra4, 15);
    EXPECT_EQ(Mine().m_strExtra, "extra");
    EXPECT_EQ(g_BattleMatchMgr.GetMatchParam(), 321);
    EXPECT_EQ(Other().m_strName, "Bob");
    EXPECT_EQ(Other().m_nUsedCount, 2);
    EXPECT_EQ(Other().m_nWin, 8) << "wins stay the opponent's earlier ones";
    EXPECT_EQ(Other().m_nExtra4, 6);

    Body computer;
    Record(computer, 0x11, "Ann", 1500, 1, 4).i32(5).b(true).i32(40).i32(250).str("dropped");
    EXPECT_EQ(Consumed(2608, computer), Bytes(computer).size());
    EXPECT_EQ(Other().m_idUser, 0u);
    EXPECT_EQ(Other().m_nLevel, 33);
    EXPECT_EQ(Other().m_nExtra1, 250);
    EXPECT_EQ(Other().m_strName, "Golem");
    EXPECT_EQ(Other().m_strExtra, "");

    Body unknown;
    Record(unknown, 0x11, "Ann", 1500, 1, 4).i32(6).b(true).i32(41).i32(7).str("");
    Deliver(2608, unknown);
    EXPECT_EQ(Other().m_strName, "Golem") << "a mover the table lacks leaves the opponent shown";
    EXPECT_EQ(g_BattleMatchMgr.GetMatchParam(), 6);

    // A cut body changes nothing.
    Body cut;
    Record(cut, 0x33, "Cut", 1, 1, 1).i32(1).b(false).u64(0x44);
    Deliver(2608, cut);
    EXPECT_EQ(Mine().m_idUser, 0x11u);
}

TEST_F(BattleMatchTest, TheResultOpensItsWindowClosesTheMatchScreenAndStopsHunting) {
    struct Case {
        int result;
        const char* opened;
    } cases[] = {{1, "CWndBattleResultWin"}, {2, "CWndBattleResultLose"}, {3, nullptr}, {-1, nullptr}};
    CRootLayer* root = CRootLayer::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        ASSERT_NE(OPEN_UIFRAME("CWndBattleMatchStart", 0, true, true), nullptr);
        CPlayerBot::GetInstance()->SetAutoHunt(true);
        Body body;
        body.i16(c.result);
        for (int r = 1; r <= 7; ++r) body.i32(r * 100);
        EXPECT_EQ(Consumed(2612, body), 30u);
        EXPECT_EQ(CWndBattleMatchStart::GetInstance(), nullptr);
        EXPECT_FALSE(CPlayerBot::GetInstance()->IsAutoHunting());
        EXPECT_EQ(CWndBattleResultWin::GetInstance() != nullptr, c.result == 1);
        EXPECT_EQ(CWndBattleResultLose::GetInstance() != nullptr, c.result == 2);
        if (!c.opened) continue;
        auto* window = dynamic_cast<CWndBattleResultBase*>(root->FindFrame(c.opened));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetResult(), c.result);
        EXPECT_EQ(window->GetValues(), (CWndBattleResultBase::Values{100, 200, 300, 400, 500, 600, 700}));
        root->DeleteFrame(c.opened);
    }
}

TEST_F(BattleMatchTest, TheArenaBadgeAsksForTheRecordOnceThenCountsTheEntriesLeft) {
    Load(RewardFile({}, 2));
    // The player in a field zone: without a zone the badge asks nothing.
    CUser2D player;
    CZone2D field;
    player.SetZone(&field);
    player.ApplyActiveObj();
    ConnectGame();
    g_BattleMatchMgr.Init(); // the record not asked for yet, now that the connection is up
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->CheckGameNotice(CBattleMatchMgr::kArenaNotice, false);
    notices->CheckGameNotice(CBattleMatchMgr::kArenaNotice, false);
    EXPECT_EQ(g_BattleMatchMgr.GetInfoState(), 1);
    EXPECT_NE(notices->GetGameNoticeType(CBattleMatchMgr::kArenaNotice), GAME_NOTICE_ON);
    game.expectPacket(2610, {});
    ASSERT_TRUE(Settle(game)) << "one request, however often the badge is checked";

    // The window info: one entry used of two, so the badge lights.
    Body info;
    Record(info.i32(0), 0x11, "Ann", 10, 1, 0).i32(0);
    EXPECT_EQ(Consumed(2610, info), Bytes(info).size());
    EXPECT_EQ(g_BattleMatchMgr.GetInfoState(), 2);
    EXPECT_EQ(g_BattleMatchMgr.GetRemainCount(), 1);
    EXPECT_EQ(notices->GetGameNoticeType(CBattleMatchMgr::kArenaNotice), GAME_NOTICE_ON);
    Body spent;
    Record(spent.i32(0), 0x11, "Ann", 10, 5, 0).i32(0);
    Deliver(2610, spent);
    EXPECT_EQ(g_BattleMatchMgr.GetRemainCount(), 0) << "never below 0";
    EXPECT_EQ(notices->GetGameNoticeType(CBattleMatchMgr::kArenaNotice), GAME_NOTICE_ON)
        << "a second record does not evaluate the badge again";
    player.SetZone(nullptr);
    CObj2D::ClearActiveObj();
}

TEST_F(BattleMatchTest, ArenaRequestsReachTheServerAndTheWeekRewardOnlyWhileHeld) {
    ConnectGame();
    CNetMsgBattleMatch* net = CNetMsgBattleMatch::GetInstance();
    g_BattleMatchMgr.SetMatchParam(0x1234);
    net->SendBattleMatchWeekReward(); // nothing held: not sent
    Deliver(2616, Body().b(true));
    net->SendBattleMatchWeekReward();
    Deliver(2601, Body().b(false).b(true));
    EXPECT_FALSE(Mine().m_bWeekReward);
    net->SendBattleMatchWeekReward(); // cleared by the weekly update: not sent
    net->SendBattleMatchStart();
    net->SendBattleMatchBattleSkip();
    net->SendBattleMatchResult();
    net->SendUpdateBattleAttrAchievement();
    net->SendBattleMatchAttr(0x0102030405060708ull);
    net->SendBattleRank(2);
    game.expectPacket(2616, {})
        .expectPacket(2611, {})
        .expectPacket(2613, Body().i32(0x1234))
        .expectPacket(2612, {})
        .expectPacket(2615, {})
        .expectPacket(2617, Body().u64(0x0102030405060708ull))
        .expectPacket(2618, {0x02});
    EXPECT_TRUE(Settle(game));

    // The weekly update lights the reward badge; the battle-power base goes to the addressed player.
    Deliver(2601, Body().b(true).b(false));
    EXPECT_EQ(CGameNoticeMng::GetInstance()->GetGameNoticeType(12), GAME_NOTICE_ON);
    CUser2D other;
    Deliver(2614, Body().i32(4321), &other);
    EXPECT_EQ(other.GetBattleMatchAttrBase(), 4321);
    Deliver(2609, Body().i32(3));
    EXPECT_EQ(g_BattleMatchMgr.GetBattleMatchState(), 3);
}

TEST_F(BattleMatchTest, AClosedArenaSendsNoStartAndLightsNoBadge) {
    std::vector<ContentsOpenRecord> contents(1);
    contents[0].index = CBattleMatchMgr::kArenaContent, contents[0].openLevel = 90;
    m_dir.write("configure/propcontentsopen.dat", BuildContentsOpenFile(contents));
    CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
    ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());
    CUser2D player;
    player.ApplyActiveObj();
    ASSERT_FALSE(CContentsOpenMgr::GetInstance()->IsOpen(CBattleMatchMgr::kArenaContent, false));
    ConnectGame();
    g_BattleMatchMgr.Init();
    CNetMsgBattleMatch::GetInstance()->SendBattleMatchStart();
    CGameNoticeMng::GetInstance()->CheckGameNotice(CBattleMatchMgr::kArenaNotice, false);
    EXPECT_EQ(g_BattleMatchMgr.GetInfoState(), 0) << "the record is not asked for while the arena is closed";
    CNetMsgBattleMatch::GetInstance()->SendUpdateBattleAttrAchievement();
    game.expectPacket(2615, {});
    EXPECT_TRUE(Settle(game)) << "neither the start nor the window info went out";
    ClearAlert();
    CObj2D::ClearActiveObj();
    CContentsOpenMgr::DestroyInstance();
}

// The weekly reward's badge (12) is lit while the own record holds the reward, and out otherwise, each
// time it is checked again.
TEST_F(BattleMatchTest, TheWeekRewardBadgeFollowsTheOwnRecord) {
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    for (bool held : {true, false, true}) {
        SCOPED_TRACE(held);
        Mine().m_bWeekReward = held;
        notices->CheckGameNotice(CBattleMatchMgr::kWeekRewardNotice, false);
        EXPECT_EQ(notices->GetGameNoticeType(CBattleMatchMgr::kWeekRewardNotice),
                  held ? GAME_NOTICE_ON : GAME_NOTICE_OFF);
    }
    Mine().m_bWeekReward = false;
}
