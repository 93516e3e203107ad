// The race-mission messages of the tier handler as the game connection delivers them (bodies written
// here by hand from their layout), and its race-mission requests as the game server receives them.
#include <gtest/gtest.h>

#include <vector>

#include "core/Ar.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "pvp/NetMsgTier.h"
#include "quest/LocalQuest.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"

using namespace umbtest;

namespace {

// Drives the tier handler in both directions. Incoming bodies go straight to the handler found by
// their code, with no connection, and their effect is read from the slots of the CRaceMission
// singleton. Requests cross a connection to a scripted server, which compares codes and bytes.
// Destroying the singleton after each test keeps its slots out of the next one.
class RaceMissionMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { CNetMsgTier::GetInstance()->AddMessage(); }
    void TearDown() override { CRaceMission::DestroyInstance(); }
    static unsigned long long Deliver(unsigned code, const Bytes& bytes) {
        BodyReader in(bytes);
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
        return in.ar.GetBytesLeft();
    }
    static const RaceMission* Slot(int index) { return CRaceMission::GetInstance()->GetRaceMission(index); }
};

TEST_F(RaceMissionMessagesTest, ChangesFillTheirSlotAndAResetEmptiesEvery) {
    struct Case {
        const char* name;
        Bytes body;
        size_t logged;
        int count2, state2; // slot 2 after the message
    };
    // The cases share slot 2 and run in order: the last two are refused, so they still expect the
    // 12 and 2 left by the second. The short body holds 4 of the 5 bytes and lacks the state.
    const Case cases[] = {
        {"slot 2 active", Body().u16(2).u16(10).u8(1), 0, 10, 1},
        {"slot 2 complete", Body().u16(2).u16(12).u8(2), 0, 12, 2},
        {"an index past the slots", Body().u16(8).u16(99).u8(1), 1, 12, 2},
        {"a short body", Body().u16(2).u16(1), 1, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks the log's position so that only entries written by this message are counted.
        const size_t before = plat::core::Log::written();
        Deliver(3162, c.body);
        EXPECT_EQ(plat::core::Log::entriesSince(before).size(), c.logged);
        ASSERT_NE(Slot(2), nullptr);
        EXPECT_EQ(Slot(2)->count, c.count2);
        EXPECT_EQ(Slot(2)->state, c.state2);
    }
    EXPECT_EQ(Slot(8), nullptr);
    Deliver(3163, Bytes{0x00}); // a body the reset does not read
    EXPECT_EQ(Slot(2)->count, 0);
    EXPECT_EQ(Slot(2)->state, 0);
}

TEST_F(RaceMissionMessagesTest, RequestsReachTheServerInTheirBytes) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CNetMsgTier* tier = CNetMsgTier::GetInstance();
    tier->SendRaceMissionActivity(3);
    tier->SendRaceMissionReward(0x0102);
    tier->SendRaceMissionNavTarget(2, 1);
    tier->SendRaceMissionOut();
    // Two-byte values go low byte first, so 0x0102 arrives as 02 01.
    const std::vector<std::pair<uint16_t, Bytes>> expected = {
        {3160, {0x03, 0x00}}, {3161, {0x02, 0x01}}, {3164, {0x02, 0x00, 0x01}}, {3165, {}}};
    ExpectReceived(game, expected);
    // The connection belongs to a singleton and this fixture's TearDown does not close it, so the
    // test does.
    CNetGameBase::GetInstance()->Disconnect(false);
}

} // namespace
