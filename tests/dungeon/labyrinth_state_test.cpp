// The labyrinth's state and messages: the weekly times with their one client-clock stamp, the
// hell-garden war records, the requests as the server receives them and cut bodies, written here by
// hand from their layout.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Ar.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/NetMsgLabyrinth.h"
#include "features/PropLabyrinth.h"
#include "menus/TabLeftPaneTargetBack.h"
#include "net/NetChatting.h"
#include "platform/core/clock.h"
#include "tests/dungeon/dungeon_stage.h"
#include "world/Mover2D.h"
#include "world/PlayerBot.h"

using namespace umbtest;

namespace {

// Tests the labyrinth state without its windows. The state is a singleton, so it is destroyed
// before and after each test; otherwise times and war records would carry over. Messages come in
// through the game connection's handlers or, with DeliverChatting, through the chat connection.
class LabyrinthStateTest : public DungeonStage {
protected:
    void SetUp() override {
        DungeonStage::SetUp();
        // Comes after the base set-up, so that a state created during it is dropped as well and
        // the test begins with zero times and no records.
        CLabyrinth::DestroyInstance();
    }
    void TearDown() override {
        CLabyrinth::DestroyInstance();
        DungeonStage::TearDown();
    }
    // Asks for the instance on each call instead of keeping a reference, because the tests destroy
    // it; the next call then makes a fresh one.
    static CLabyrinth& State() { return *CLabyrinth::GetInstance(); }
    // This handler takes a whole packet, so the code is put in front of the body, low byte first:
    // 3173 becomes 65 0C in hex.
    static void DeliverChatting(uint16_t code, const Bytes& body) {
        Bytes packet = {static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
        packet.insert(packet.end(), body.begin(), body.end());
        CNetChatting::GetInstance()->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    }
};

TEST_F(LabyrinthStateTest, TimesCountDownFromTheirStampOnlyWhileRunning) {
    // 3171: 3600, 5000, 0, little-endian.
    EXPECT_EQ(Deliver(3171, {0x10, 0x0E, 0, 0, 0x88, 0x13, 0, 0, 0, 0, 0, 0}), 0u);
    // The clock moves in seconds. With true the accessors subtract the time since the stamp, so
    // 5000 becomes 4000 and 3600 becomes 2600; with false they give the value as it was received.
    plat::core::Clock::advance(1000.0);
    EXPECT_EQ(State().GetRemainTimeHellgarden(true), 4000);
    EXPECT_EQ(State().GetRemainTimeHellgarden(false), 5000);
    EXPECT_EQ(State().GetRemainTimeMenegroth(true), 2600);
    EXPECT_EQ(State().GetRemainTimeLostshalter(true), -1000) << "the accessors stay exact and signed";
    EXPECT_EQ(LabyrinthShownTime(State().GetRemainTimeLostshalter(true)), 0);

    // An entry answer restarts the one stamp for all three.
    Deliver(3168, Body());
    // The received values were never reduced; only the stamp moved. That is why the hell garden is
    // back at 5000 and the lost shelter at 0 and not at -1000.
    EXPECT_EQ(State().GetRemainTimeHellgarden(true), 5000);
    EXPECT_EQ(State().GetRemainTimeLostshalter(true), 0);
    plat::core::Clock::advance(1.0);
    EXPECT_EQ(State().GetRemainTimeMenegroth(true), 3599);
    Deliver(3169, Body());
    // Had leaving restarted the stamp too, this would read 3600 again.
    EXPECT_EQ(State().GetRemainTimeMenegroth(true), 3599) << "leaving changes nothing";

    // Times above 2^31 arrive as negative seconds and count down from there.
    Deliver(3171, Body().u32(0xFFFFFFFFu).u32(7).u32(8));
    EXPECT_EQ(State().GetRemainTimeMenegroth(false), -1);
    plat::core::Clock::advance(2.0);
    EXPECT_EQ(State().GetRemainTimeMenegroth(true), -3);
}

TEST_F(LabyrinthStateTest, WeeklyResetSetsEachAreaToItsHours) {
    // The table is read from hand-written bytes: groups of hours, item and a zero. The third group
    // is empty, and the lost shelter's 10 hours stand in the fourth.
    CPropLabyrinth* table = CPropLabyrinth::GetInstance();
    Bytes file =
        Body().u16(20).u16(901).u16(0).u16(30).u16(902).u16(0).u16(0).u16(0).u16(0).u16(10).u16(903).u16(0).u32(0).u32(
            0);
    BodyReader in(file);
    table->Load(in.ar);
    Deliver(3171, Body().u32(5).u32(6).u32(7));
    // The 100 seconds make an old stamp visible: if the reset kept it, Menegroth would show 71900
    // instead of 72000.
    plat::core::Clock::advance(100.0);
    Deliver(3174, Body());
    EXPECT_EQ(State().GetRemainTimeMenegroth(true), 20 * 3600) << "the reset restarts the stamp";
    EXPECT_EQ(State().GetRemainTimeHellgarden(true), 30 * 3600);
    EXPECT_EQ(State().GetRemainTimeLostshalter(true), 10 * 3600);
    // The fixture destroys only the state, so the table made here has to be removed by the test
    // itself.
    CPropLabyrinth::DestroyInstance();
}

TEST_F(LabyrinthStateTest, WarRecordsArriveByZoneFromEitherConnection) {
    EXPECT_FALSE(State().IsHellgardenWar(1300)) << "a zone never reported holds no war";
    EXPECT_EQ(State().GetHellgardenWarInfo(1300), nullptr);
    // 3173: zone 1300, race 2, war.
    EXPECT_EQ(Deliver(3173, {0x14, 0x05, 0, 0, 0x02, 0x01}), 0u);
    // 0x14 0x05 is 1300 with the low byte first. The pointer was null before this message, so the
    // record must come from it.
    ASSERT_NE(State().GetHellgardenWarInfo(1300), nullptr);
    EXPECT_EQ(State().GetHellgardenWarInfo(1300)->race, 2);
    EXPECT_TRUE(State().IsHellgardenWar(1300));
    DeliverChatting(3173, Body().u32(1300).u8(1).b(false));
    EXPECT_EQ(State().GetHellgardenWars().size(), 1u) << "a second record of the zone replaces the first";
    EXPECT_EQ(State().GetHellgardenWarInfo(1300)->race, 1);
    EXPECT_FALSE(State().IsHellgardenWar(1300));
    DeliverChatting(3173, Body().u32(1301).u8(0).b(true));
    EXPECT_EQ(State().GetHellgardenWars().size(), 2u);

    // The world's pick and attack rules and the target list ask the same state.
    ASSERT_NE(CMover2D::GetHellgardenWarHook(), nullptr);
    // The hooks are plain functions installed elsewhere, and both must answer from this one state:
    // zone 1301 is at war, while 1300 was just reported without one.
    EXPECT_TRUE(CMover2D::GetHellgardenWarHook()(1301));
    EXPECT_FALSE(CMover2D::GetHellgardenWarHook()(1300));
    ASSERT_NE(CTabLeftPaneTargetBack::GetHellgardenWarHook(), nullptr);
    EXPECT_EQ(CTabLeftPaneTargetBack::GetHellgardenWarHook()(1301), 1);

    // 3171 keeps the records; the login record replaces them.
    Deliver(3171, Body().u32(1).u32(2).u32(3));
    EXPECT_EQ(State().GetHellgardenWars().size(), 2u);
    // Three times, a count of one, then one record in the layout of 3173. The two older zones must
    // disappear, which tells replacing from adding.
    Bytes login = Body().u32(10).u32(20).u32(30).u8(1).u32(1400).u8(2).b(false);
    BodyReader in(login);
    EXPECT_TRUE(State().SerializeClient(in.ar, true));
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    EXPECT_EQ(State().GetHellgardenWars().size(), 1u);
    EXPECT_EQ(State().GetHellgardenWarInfo(1400)->race, 2);
    EXPECT_EQ(State().GetRemainTimeLostshalter(false), 30);

    // Clearing the instance lets the state go with it: the next one starts empty.
    CLabyrinth::ClearInstance();
    // The pointer is read directly, because State() would create a new instance and hide whether
    // the old one was let go.
    EXPECT_EQ(CLabyrinth::m_pInstance, nullptr);
    EXPECT_TRUE(State().GetHellgardenWars().empty());
    EXPECT_EQ(State().GetRemainTimeLostshalter(false), 0);
}

TEST_F(LabyrinthStateTest, CutBodiesAreDroppedWhole) {
    // Sets known values first. Each cut body starts with other numbers, so a handler that stored
    // fields as it read them would show up: the first case would turn Menegroth's 100 into 1.
    Deliver(3171, Body().u32(100).u32(200).u32(300));
    Deliver(3173, Body().u32(1300).u8(2).b(true));
    struct Case {
        const char* what;
        unsigned code;
        Bytes body;
    };
    const Case cases[] = {
        {"times, one byte short", 3171, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0}},       {"times, one byte", 3171, {9}},
        {"war record without its flag", 3173, {0x15, 0x05, 0, 0, 0x01}},          {"war record, one byte", 3173, {9}},
        {"statue without its current points", 3172, {1, 100, 0, 0, 0, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The return value is 0 although the body was too short, so the handler has used up the
        // remainder instead of leaving it in the archive.
        EXPECT_EQ(Deliver(c.code, c.body), 0u) << "the rest is refused";
        EXPECT_EQ(State().GetRemainTimeMenegroth(false), 100);
        EXPECT_EQ(State().GetRemainTimeLostshalter(false), 300);
        EXPECT_EQ(State().GetHellgardenWars().size(), 1u);
        EXPECT_EQ(State().GetHellgardenWarInfo(1301), nullptr);
    }
    // The complete statue body is nine bytes, one more than the cut case, and is read to its end.
    EXPECT_EQ(Deliver(3172, Body().u8(1).i32(100).i32(50)), 0u);

    // A login record whose war list is longer than its bytes keeps every old value.
    const Bytes logins[] = {Body().u32(1).u32(2).u32(3), Body().u32(1).u32(2).u32(3).u8(2).u32(1500).u8(1).b(true)};
    for (const Bytes& login : logins) {
        BodyReader in(login);
        EXPECT_FALSE(State().SerializeClient(in.ar, true));
        EXPECT_EQ(State().GetRemainTimeMenegroth(false), 100);
        EXPECT_EQ(State().GetHellgardenWars().size(), 1u);
    }
}

TEST_F(LabyrinthStateTest, RequestsReachTheServerAsLaidOut) {
    CPlayerBot::GetInstance()->SetAutoMove(true);
    CNetMsgLabyrinth* handler = CNetMsgLabyrinth::GetInstance();
    handler->SendLabyrinthEnter(0x0123);
    EXPECT_FALSE(CPlayerBot::GetInstance()->IsAutoMove()) << "entering stops the auto-move";
    handler->SendLabyrinthOut();
    handler->SendLabyrinthExtensionTime(25, 3);
    // The area id 0x0123 takes two bytes, low byte first. The extension sends its type and count
    // as one byte each, and leaving has no body.
    ExpectReceived(m_game, {{3168, {0x23, 0x01}}, {3169, {}}, {3170, {25, 3}}});
}

} // namespace
