// The bible war's messages on bodies written here by hand: the before-game record (bibles past twelve
// read and dropped, its ranking, a group that does not exist), the finish, the player's statistics, the
// chat line shown to its race only, the positions of the race's other players and the neutral bibles;
// and the war's requests as the game server receives them, the balance buff asked for only when it
// may be had and the chat line only inside the war's zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/PropManager.h"
#include "growth/deliver.h"
#include "net/net_road_fixture.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/bible_war_fixture.h"
#include "social/ChatManager.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

constexpr unsigned kBalanceKills = 3;

Body& Bible(Body& body, int id) {
    return body.i32(id).u8(1).u64(0).i32(0).i32(0).b(false).u8(0).u64(0).i32(0).i32(0);
}

Body& RankRow(Body& body, unsigned long long id, const std::string& name, int race) {
    return body.u64(id).str(name).u8(race).u8(1).i32(2).i32(3).i32(4).i32(5).i32(6).u8(7).u16(55);
}

// A game info of group 0 whose race 1 has `balance` balance buffs left.
Bytes GameInfo(int balance) {
    Body b;
    b.u8(0).u8(1).i32(600).i32(30).b(false).u8(0).u8(0);
    for (int n = 0; n < 6; ++n) b.i32(0);
    b.i32(0).i32(0).u8(0).u8(balance).u8(0).u8(0);
    return b;
}

class BibleWarMessagesTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        LoadTwoBibles(m_dir, kBalanceKills);
        if (HasFatalFailure()) return;
        m_self.SetRace(1);
        m_self.SetUserId(0x5E1F);
        m_self.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_self.SetZone(&m_zone);
        CNetMsgBibleWar::GetInstance()->AddMessage();
        CChatManager::GetInstance()->ClearAllList();
    }
    void TearDown() override {
        m_self.SetZone(nullptr);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CBibleWar::DestroyInstance();
        CPropBibleWar::DestroyInstance();
        CPropManager::DestroyInstance();
        NetRoadTest::TearDown();
    }
    static CBibleWar* War() { return CBibleWar::GetInstance(); }
    static void Kills(int kills) {
        Body body;
        body.u8(0).i32(kills);
        for (int n = 0; n < 5; ++n) body.i32(0);
        Deliver(3215, body);
    }

    CZone2D m_zone;
    CUser2D m_self;
};

} // namespace

TEST_F(BibleWarMessagesTest, TheBeforeGameRecordKeepsTwelveBiblesItsRankingAndTheEntriesLeft) {
    Body body;
    body.u8(0).b(true).u8(13);
    for (int n = 0; n < 13; ++n) Bible(body, 5001 + n);
    body.u8(2);
    RankRow(body, 0x11, "Ann", 1);
    RankRow(body, 0x22, "Bob", 2);
    body.i32(4).i32(5);
    EXPECT_EQ(Consumed(3203, body), Bytes(body).size()) << "the thirteenth bible is read past";
    BibleWarGameInfo* game = War()->GetbeforeGameInfo(0);
    EXPECT_TRUE(game->m_bBeforeInfo);
    EXPECT_EQ(War()->GetBibleInfo(0, 11)->m_nBibleId, 5012);
    ASSERT_EQ(game->m_vecRankInfo.size(), 2u);
    EXPECT_EQ(game->m_vecRankInfo[1].m_strName, "Bob");
    EXPECT_EQ(game->m_vecRankInfo[1].m_nLevel, 55);
    EXPECT_EQ(War()->GetEnterCount(1), 4);
    EXPECT_EQ(War()->GetEnterCount(2), 5);

    // Absent: only the entries left; another group: nothing at all; a lying count: nothing kept.
    EXPECT_EQ(Consumed(3203, Body().u8(0).b(false).i32(7).i32(8)), 10u);
    EXPECT_FALSE(game->m_bBeforeInfo);
    EXPECT_EQ(War()->GetEnterCount(2), 8);
    EXPECT_EQ(Consumed(3203, Body().u8(1).b(false).i32(9).i32(9)), 1u);
    EXPECT_EQ(War()->GetEnterCount(2), 8);
    Deliver(3203, Body().u8(0).b(true).u8(0).u8(200).i32(1).i32(1));
    EXPECT_EQ(game->m_vecRankInfo.size(), 2u);

    // The finish: a game info, then the last game's ranking.
    Body finish;
    finish.u8(0).raw(GameInfo(0)).u8(1);
    RankRow(finish, 0x33, "Cid", 1);
    EXPECT_EQ(Consumed(3199, finish), Bytes(finish).size());
    ASSERT_EQ(game->m_vecRankInfo.size(), 1u);
    EXPECT_EQ(game->m_vecRankInfo[0].m_strName, "Cid");
    EXPECT_EQ(Consumed(3199, Body().u8(1).raw(GameInfo(0))), 1u) << "another group: nothing is applied";
}

TEST_F(BibleWarMessagesTest, ChatLinesPositionsStatisticsAndNeutralBibles) {
    struct Line {
        int race;
        bool shown;
    } lines[] = {{1, true}, {2, false}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.race);
        CChatManager::GetInstance()->ClearAllList();
        Deliver(3214, Body().str("Ann").str("hold the tower").u8(l.race).b(false));
        const ChatList* list = CChatManager::GetInstance()->GetChatList(12);
        EXPECT_EQ(list && !list->empty(), l.shown);
        if (l.shown) { EXPECT_NE(list->back().strText.find(" : hold the tower"), std::string::npos); }
    }

    Deliver(3240, Body().u64(0x77).u8(1).u16(10).u16(20).b(false));
    Deliver(3240, Body().u64(0x5E1F).u8(1).u16(1).u16(1).b(false)); // the player itself
    Deliver(3240, Body().u64(0x88).u8(2).u16(1).u16(1).b(false));   // the other race
    ASSERT_EQ(War()->GetUserPos().size(), 1u);
    EXPECT_EQ(War()->GetUserPos().at(0x77), (std::pair<float, float>{10, 20}));
    Deliver(3240, Body().u64(0x77).u8(1).u16(0).u16(0).b(true));
    EXPECT_TRUE(War()->GetUserPos().empty());
    Deliver(3241, Body().u16(2).u64(0x88).u16(3).u16(4).u64(0x5E1F).u16(5).u16(6));
    EXPECT_EQ(War()->GetUserPos().size(), 2u) << "all positions: no race or self filter";
    Deliver(3241, Body().u16(40000).u64(1).u16(1).u16(1));
    EXPECT_EQ(War()->GetUserPos().size(), 2u) << "a count past the bytes left is refused";

    Kills(5);
    EXPECT_EQ(War()->GetbeforeGameInfo(0)->m_anMyInfo[0], 5);
    EXPECT_EQ(Consumed(3215, Body().u8(1).i32(9)), 1u) << "another group reads nothing more";

    Deliver(3243, Body().u8(0).u8(2).i32(5001).u16(7).u16(8).i32(5002).u16(9).u16(10));
    ASSERT_EQ(War()->GetNeutralBibles().size(), 2u);
    EXPECT_EQ(War()->GetNeutralBibles()[1].m_nPosY, 10);
}

TEST_F(BibleWarMessagesTest, RequestsReachTheServerAndTheBalanceBuffOnlyWhenItMayBeHad) {
    ConnectGame();
    CNetMsgBibleWar* net = CNetMsgBibleWar::GetInstance();
    net->SendBibleWarAddBalanceBuff();   // no group
    War()->SendBibleWarGameInfo();       // no group: not sent
    War()->SendBibleWarBeforeGameInfo(); // none kept: asked for
    Deliver(3203, Body().u8(0).b(true).u8(0).u8(0).i32(1).i32(1));
    War()->SendBibleWarBeforeGameInfo(); // kept: not asked again
    Deliver(3206, Body().u8(0).u8(1).u8(0));
    War()->SendBibleWarBeforeGameInfo(); // a state message clears it: asked again
    net->SendBibleWarGameEnter(0);
    EXPECT_EQ(War()->GetCurrentGroup(), 0);
    Deliver(3204, Body().u8(0).b(true).raw(GameInfo(1)));
    Kills(kBalanceKills - 1);
    net->SendBibleWarAddBalanceBuff(); // too few kills
    Kills(kBalanceKills);
    net->SendBibleWarAddBalanceBuff(); // sent
    Deliver(3212, Body().b(false).u8(1).u8(0));
    net->SendBibleWarAddBalanceBuff();   // none left
    net->SendBibleWarChat(0, "outside"); // not in the war's zone
    m_zone.SetInstanceType(CZone2D::kInstanceBibleWar);
    net->SendBibleWarChat(0, "inside");
    War()->SendBibleWarGameInfo();
    net->SendBibleWarRevive(0, 2);
    net->SendBibleWarBeforeGameInfo(0);
    net->SendBibleWarUserArrayPos();
    game.expectPacket(3203, {0x00})
        .expectPacket(3203, {0x00})
        .expectPacket(3200, {0x00})
        .expectPacket(3244, {0x00})
        .expectPacket(3214, Body().u8(0).str("inside"))
        .expectPacket(3204, {0x00})
        .expectPacket(3202, Body().u8(0).i32(2))
        .expectPacket(3203, {0x00})
        .expectPacket(3241, {});
    EXPECT_TRUE(Settle(game));
}
