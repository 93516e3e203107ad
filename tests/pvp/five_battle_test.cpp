// The five-battle messages on bodies written here by hand: the own record, the party and its members,
// the matched players, the ranking body read only while its page is open, the re-enter question
// answered through the message box, and the five-battle requests as the game server receives them
// (the application only under the day's limit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/features/PropFiveBattleMatch.h"
#include "growth/deliver.h"
#include "net/net_road_fixture.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/NetMsgFiveBattleMatch.h"
#include "pvp/PvpWindows.h"
#include "support/FeatureTableWriter.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using namespace nettest;
using namespace umbtest;

namespace {

Body& Player(Body& body, unsigned long long id, const std::string& name) {
    return body.u64(id).u16(1).str(name).u8(4).u16(2).u32(3);
}

std::vector<std::string> Names(const std::vector<FiveBattleUserInfo>& users) {
    std::vector<std::string> names;
    for (const FiveBattleUserInfo& user : users) names.push_back(user.m_strName);
    return names;
}

class FiveBattleTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgFiveBattleMatch::GetInstance()->AddMessage();
    }
    void TearDown() override {
        CPropFiveBattleMatch::DestroyInstance();
        NetRoadTest::TearDown();
    }
    static CFiveBattleMatchMgr& Mgr() { return g_FiveBattleMatchMgr; }
};

} // namespace

TEST_F(FiveBattleTest, TheOwnRecordIsReadWholeOrClearedWhenAbsent) {
    Body present;
    present.b(true).u8(2).u32(10).u32(11).u16(12).u32(7).u32(13).u32(20).u32(5).u32(25).u16(14);
    EXPECT_EQ(Consumed(3248, present), 34u);
    const MyFiveBattleInfo& mine = Mgr().GetMyBattleInfo();
    EXPECT_EQ(mine.m_nUsedCount, 2);
    EXPECT_EQ(mine.m_nRank, 7u);
    EXPECT_EQ(mine.m_nWin, 20u);
    EXPECT_EQ(mine.m_nLose, 5u);
    EXPECT_EQ(mine.m_nCount, 25u);
    EXPECT_EQ(mine.m_nValue5, 14);
    EXPECT_EQ(Consumed(3248, Body().b(false)), 1u);
    EXPECT_EQ(Mgr().GetMyBattleInfo().m_nRank, 0u) << "absent: all zero";
    EXPECT_EQ(Mgr().GetMyBattleInfo().m_nUsedCount, 0);
}

TEST_F(FiveBattleTest, PartiesTheirMembersAndTheMatchedPlayers) {
    for (unsigned code : {3251u, 3252u}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Consumed(code, Body().u8(1).str("Owls")), 6u);
        EXPECT_EQ(Mgr().GetPartyName(), "Owls");
        EXPECT_EQ(Mgr().GetPartyKind(), 1);
        EXPECT_TRUE(Mgr().GetMembers().empty());
    }
    Body join;
    join.u8(2).str("Bats").u8(2);
    Player(join, 0x11, "Ann");
    Player(join, 0x22, "Bob");
    EXPECT_EQ(Consumed(3255, join), Bytes(join).size());
    EXPECT_EQ(Mgr().GetPartyName(), "Bats");
    EXPECT_EQ(Names(Mgr().GetMembers()), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Mgr().GetMembers()[1].m_nClass, 4);

    struct Change {
        bool added;
        unsigned long long id;
        const char* name;
        std::vector<std::string> members;
    } changes[] = {{true, 0x33, "Cid", {"Ann", "Bob", "Cid"}},
                   {false, 0x11, "", {"Bob", "Cid"}},
                   {false, 0x99, "", {"Bob", "Cid"}}}; // an id not in the party changes nothing
    for (const Change& c : changes) {
        SCOPED_TRACE(c.id);
        Body body;
        Player(body.b(c.added), c.id, c.name);
        EXPECT_EQ(Consumed(3254, body), Bytes(body).size());
        EXPECT_EQ(Names(Mgr().GetMembers()), c.members);
    }

    Body ready;
    ready.u8(1).u8(2).u8(2);
    Player(ready, 0x44, "Dan");
    Player(ready, 0x55, "Eve");
    EXPECT_EQ(Consumed(3256, ready), Bytes(ready).size());
    EXPECT_EQ(Names(Mgr().GetMatchUsers()), (std::vector<std::string>{"Dan", "Eve"}));
    EXPECT_TRUE(Mgr().IsMatchReady());
    EXPECT_EQ(Mgr().GetMatchingState(), 3);

    // A count past the bytes left keeps nothing of the list.
    Body claimed;
    claimed.u8(2).str("Rats").u8(200);
    Player(claimed, 0x66, "Fay");
    Deliver(3255, claimed);
    EXPECT_TRUE(Mgr().GetMembers().empty());
    EXPECT_EQ(Mgr().GetPartyName(), "");
}

TEST_F(FiveBattleTest, TheRankingBodyIsReadOnlyWhileItsPageIsOpen) {
    Body ranking;
    ranking.u8(1).str("Ann").u8(1).u16(2).u32(3).u32(4).u32(5).u32(6);
    EXPECT_EQ(Consumed(3249, ranking), 0u) << "page closed: the body is left";
    ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleRankingInfo", 0, true, true), nullptr);
    EXPECT_EQ(Consumed(3249, ranking), Bytes(ranking).size());
    CRootLayer::GetInstance()->DeleteFrame("CWndFiveBattleRankingInfo");
}

TEST_F(FiveBattleTest, RequestsReachTheServerAndTheReenterAnswerIsThePlayers) {
    FiveBattleMatchFile file;
    file.summary.dailyLimit = 2;
    m_dir.write("configure/propfivebattlematch.dat", BuildFiveBattleMatchFile(file));
    CPropFiveBattleMatch::GetInstance()->SetFileName("configure/propfivebattlematch.dat");
    ASSERT_TRUE(CPropFiveBattleMatch::GetInstance()->Load());
    ConnectGame();
    CNetMsgFiveBattleMatch* net = CNetMsgFiveBattleMatch::GetInstance();
    auto usedToday = [](int used) {
        Body body;
        body.b(true).u8(used).u32(0).u32(0).u16(0).u32(0).u32(0).u32(0).u32(0).u32(0).u16(0);
        Deliver(3248, body);
    };
    usedToday(1);
    net->SendFiveBattleMatchApplyMatch(1);
    usedToday(2);
    net->SendFiveBattleMatchApplyMatch(2); // the limit reached: not sent
    net->SendFiveBattleMatchMainPage();
    net->SendFiveBattleMatchRankInfo(2, true);
    g_FiveBattleMatchMgr.SetBattleLoading(true);
    net->SendFiveBattleMatchCancleMatch();
    EXPECT_FALSE(g_FiveBattleMatchMgr.IsBattleLoading());
    game.expectPacket(3250, {0x01}).expectPacket(3248, {}).expectPacket(3249, {0x02, 0x01}).expectPacket(3253, {});
    ASSERT_TRUE(Settle(game));

    struct Answer {
        int button;
        uint8_t sent;
    } answers[] = {{CWndAlert::ALERT_YES, 1}, {CWndAlert::ALERT_NO, 0}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button);
        Deliver(3257, Body().u8(1));
        ASSERT_NE(CWndAlert::GetInstance(), nullptr);
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "5대5 PVP 모드에 재 입장 하시겠습니까?");
        Press(a.button);
        game.expectPacket(3257, {a.sent});
        EXPECT_TRUE(Settle(game));
    }
}
