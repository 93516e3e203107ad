// The daily-mission messages as the game connection delivers them (bodies written here by hand from
// their layout), what they leave in the model, and the claim as the game server receives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "data/PropDailyMission.h"
#include "event/NetMsgDailyMission.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "quest/DailyMission.h"
#include "support/GameConnection.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "world/PlayerBot.h"

using namespace umbtest;

namespace {

// Missions 1-3 (the milestones, goal 3), 5 (goal 2) and 6 (type 6, goal 1); the model holds 1, 5 and 6.
class DailyMissionMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table's file name is relative, so the resource path must point at the temporary
        // directory before Load looks for it.
        SetResourcePath(m_dir.path().c_str());
        std::vector<DailyMissionSpec> rows;
        for (int id : {1, 2, 3, 5, 6}) {
            DailyMissionSpec row;
            row.id = id, row.goal = id == 5 ? 2 : id == 6 ? 1 : 3, row.type = id == 6 ? 6 : 2;
            row.name = "Mission " + std::to_string(id);
            rows.push_back(row);
        }
        m_dir.write("configure/propdailymission.dat", BuildDailyMissionFile(8, rows));
        CPropDailyMission::GetInstance()->SetFileName("configure/propdailymission.dat");
        ASSERT_TRUE(CPropDailyMission::GetInstance()->Load());
        // The login block: three missions, 6 at its goal and waiting.
        BodyReader block(Body().u16(3).u16(1).u16(1).u8(0).u16(5).u16(0).u8(0).u16(6).u16(1).u8(0));
        CDailyMission::GetInstance()->SerializeClient(block.ar);
        CNetMsgDailyMission::GetInstance()->AddMessage();
    }
    // Both the model and the table are shared instances. Dropping them keeps these rows and this
    // progress out of the next test.
    void TearDown() override {
        CDailyMission::DestroyInstance();
        CPropDailyMission::DestroyInstance();
    }
    // Looks up the handler by code and calls it directly, without a connection. The result is the
    // number of unread bytes: 0 means that the body was read whole or that its rest was refused.
    static unsigned long long Deliver(unsigned code, const Bytes& bytes) {
        BodyReader in(bytes);
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
        return in.ar.GetBytesLeft();
    }
    static const DailyMission* Mission(int id) { return CDailyMission::GetInstance()->GetDailyMissionAt(id); }

    TempDir m_dir;
};

TEST_F(DailyMissionMessagesTest, ProgressChangesTheHeldMissionAndANewDayResetsEvery) {
    struct Case {
        const char* name;
        Bytes body;
        size_t logged;
        int id, progress, state;
    };
    // The cases run on one model in this order. The second and third expect what the first left, 2
    // and 1, because an unknown mission and a short body must change nothing. A false flag has no
    // mission behind it and resets.
    const Case cases[] = {
        {"progress", Body().b(true).u16(5).u16(2).u8(1), 0, 5, 2, 1},
        {"a mission the model does not hold", Body().b(true).u16(2).u16(3).u8(1), 0, 5, 2, 1},
        {"a body too short for a mission", Body().b(true).u16(5).u16(1), 1, 5, 2, 1},
        {"a new day", Body().b(false), 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared, so only entries written after this point are counted. The short body
        // must leave exactly one and the others none.
        const size_t before = plat::core::Log::written();
        EXPECT_EQ(Deliver(1809, c.body), 0u);
        ASSERT_NE(Mission(c.id), nullptr);
        EXPECT_EQ(Mission(c.id)->progress, c.progress);
        EXPECT_EQ(Mission(c.id)->state, c.state);
        // Mission 2 is in the table but was not in the login block. Progress for it must not add
        // it to the model.
        EXPECT_EQ(Mission(2), nullptr);
        EXPECT_EQ(plat::core::Log::entriesSince(before).size(), c.logged);
    }
    // Missions 6 and 1 both started at 1 and no case names them, so the 0 shows that the new day
    // reached them too.
    EXPECT_EQ(Mission(6)->progress, 0);
    EXPECT_EQ(Mission(1)->progress, 0);
}

TEST_F(DailyMissionMessagesTest, ClaimsLowerTheWaitingCountsAndReachTheServer) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CDailyMission* missions = CDailyMission::GetInstance();
    // Mission 6 is counted twice, in counter 2 with the waiting rewards and in counter 1 for its
    // type. Both are therefore 1 before the claim.
    const int waiting = missions->GetRewardCount(2), typeSix = missions->GetRewardCount(1);
    ASSERT_EQ(waiting, 1);
    ASSERT_EQ(typeSix, 1);
    CNetMsgDailyMission::GetInstance()->SendDailyMissionReward(6);
    // The counters are checked right after the send, with no answer taken in: the client lowers
    // them itself when it claims.
    EXPECT_EQ(missions->GetRewardCount(2), waiting - 1);
    EXPECT_EQ(missions->GetRewardCount(1), typeSix - 1) << "a type-6 mission lowers counter 1 too";
    // 0x0105 is 261, far past the table's last id, 6. The counters stay, but the request still
    // goes out, as the bytes below show. Its two different bytes also fix the order, low byte
    // first.
    CNetMsgDailyMission::GetInstance()->SendDailyMissionReward(0x0105);
    EXPECT_EQ(missions->GetRewardCount(1), typeSix - 1) << "an id outside the table names no counter";
    ExpectReceived(game, {{1808, {0x06, 0x00}}, {1808, {0x05, 0x01}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

TEST_F(DailyMissionMessagesTest, TheMissionRequestsNoScreenSendsReachTheServer) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CNetMsgDailyMission* send = CNetMsgDailyMission::GetInstance();
    send->SendDailyMissionQuestInfo();
    // The values are chosen to show width and order: -2 becomes FE FF, 0x0102 becomes 02 01, and 7
    // takes a single byte.
    send->SendDailyMissionReplaceWithCoin(-2, 0x0102, 7);
    send->SendDailyMissionPlayerAutoMove(3, 4, 1);
    ExpectReceived(game, {{1810, {}}, {1811, {0xFE, 0xFF, 0x02, 0x01, 0x07}}, {1812, {0x03, 0x00, 0x04, 0x00, 0x01}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

TEST_F(DailyMissionMessagesTest, AnAutoMoveNotAddressedToAnObjectStartsNothing) {
    CPlayerBot* bot = CPlayerBot::GetInstance();
    ASSERT_NE(bot, nullptr);
    // The node before the message is the only reference: a move that started would change it.
    const unsigned before = bot->GetNavNodeId();
    const Bytes body = Body().i32(1).i32(7).str("gate").u32(0x4321).i16(-30).i16(40).u8(1);
    EXPECT_EQ(Deliver(1812, body), 0u) << "the body is read whole";
    EXPECT_EQ(bot->GetNavNodeId(), before);
    // Clears what earlier steps logged, so the text found below can only come from the short body.
    // That body stops after two ints, before the string.
    plat::core::Log::clear();
    EXPECT_EQ(Deliver(1812, Body().i32(1).i32(7)), 0u);
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "daily mission move: the body ends early"));
}

} // namespace
