// The campaign and the integration events: their lists and login blocks read from bytes written by
// hand, the campaign's progress and pruning, the integration goals' red dot and the ranking's order,
// and the messages that change them as the game connection delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "event/CampaignEventManager.h"
#include "event/IntegrationEventChar.h"
#include "event/NetMsgCampaignEvent.h"
#include "event/NetMsgIntegrationEvent.h"
#include "growth/deliver.h"
#include "platform/core/clock.h"
#include "support/EventPackets.h"
#include "world/LoginRecordBlocks.h"

using namespace umbtest;

namespace {

CCampaignEventManager* Campaign() {
    return CCampaignEventManager::GetInstance();
}
CIntegrationEventChar* Integration() {
    return CIntegrationEventChar::GetInstance();
}

// The manager is one shared instance, so each test destroys it at the end. Without that, events
// and records of one test would still be held when the next one asks for an empty campaign.
class CampaignTest : public ::testing::Test {
protected:
    void TearDown() override { CCampaignEventManager::DestroyInstance(); }
    // Builds the bytes of an event list and reads them through the manager's own reader, so tests
    // start from the state a message would leave. The ASSERT returns from this helper alone: after
    // a failed load the calling test still runs on.
    static void LoadEvents(const std::vector<CampaignEventRecord>& events) {
        BodyReader in(CampaignEventList(events));
        ASSERT_TRUE(Campaign()->SerializeCampaignEventDataList(in.ar));
    }
};

class IntegrationTest : public ::testing::Test {
protected:
    void TearDown() override { CIntegrationEventChar::DestroyInstance(); }
};

} // namespace

TEST_F(CampaignTest, TheLoginBlockReadsTitlesEventsAndProgress) {
    // The smallest block: three empty strings, no events, no records.
    Bytes smallest = {0, 0, 0, 0, 0, 0xAB};
    // The block itself is five bytes, a zero length for each string and a zero for each count. The
    // 0xAB behind it is a marker: reading it next shows that the block took exactly its own bytes
    // and no more.
    BodyReader none(smallest);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kCampaignEvents, none.ar));
    EXPECT_EQ(none.ar.GetByte(), 0xAB);

    // One event of 54 bytes written out field by field, one progress record.
    Bytes block = Body()
                      .str("Spring")
                      .str("Goals")
                      .str("Read on")
                      .u8(1)
                      .i32(1001)
                      .i32(7)
                      .i32(100)
                      .i64(10)
                      .i64(20)
                      .u16(2)
                      .i32(5001)
                      .i32(3)
                      .i32(5002)
                      .i32(4)
                      .i32(50)
                      .i32(60)
                      .u8(1)
                      .i32(1001)
                      .i32(40)
                      .i32(0)
                      .u8(0xAB);
    BodyReader in(block);
    // The fields are read in wire order with no padding, so a field of the wrong width shifts what
    // follows it. The marker check below would then fail even if the first values looked right.
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kCampaignEvents, in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB);
    EXPECT_EQ(Campaign()->GetTitle(), "Spring");
    EXPECT_EQ(Campaign()->GetCampaignTitle(), "Goals");
    EXPECT_EQ(Campaign()->GetCampaignNotice(), "Read on");
    const CampaignEventData* event = Campaign()->GetCampaignEventData(1001);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->m_nNameId, 7);
    EXPECT_EQ(event->m_nGoal, 100);
    // The two 64-bit values are the event's times, 10 and then 20, and the second one is the end
    // that IsEventOpen compares with the clock.
    EXPECT_EQ(event->m_nEnd, 20);
    EXPECT_EQ(event->m_nRace, 2);
    // The bytes hold two item pairs, (5001, 3) and (5002, 4), and they land in slots 1 and 2. Slot
    // 0 is not sent and stays 0, so code walking the items must start at 1.
    EXPECT_EQ(event->m_nItemIndex[0], 0);
    EXPECT_EQ(event->m_nItemIndex[2], 5002);
    EXPECT_EQ(event->m_nItemCount[1], 3);
    EXPECT_EQ(event->m_nGold, 60);
    ASSERT_NE(Campaign()->GetUserCampaignEventData(1001), nullptr);
    // The progress record is three ints, the event id, the progress and the state: 1001, 40, 0. It
    // is held apart from the event and found by the same id.
    EXPECT_EQ(Campaign()->GetUserCampaignEventData(1001)->m_nProgress, 40);

    // Bounded counts: 200 events claimed in a few bytes keep none and refuse the rest.
    Bytes flood = Body().str("").str("").str("").u8(200).i32(1);
    // At 54 bytes each, 200 events would need 10800 bytes, but only 4 follow the count. The
    // manager still holds event 1001 from the block above, so the empty list below also shows that
    // a refused block does not leave the old events in place.
    BodyReader bad(flood);
    EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kCampaignEvents, bad.ar));
    EXPECT_TRUE(Campaign()->GetCampaignEventDataList().empty());
    // A refused block uses up the rest of the buffer, so nothing after it can be read from a wrong
    // position.
    EXPECT_EQ(bad.ar.GetBytesLeft(), 0u);
}

TEST_F(CampaignTest, ProgressIsHeldAtTheGoalExceptOnCreation) {
    // Both events have the goal 100, so the two ids differ only in the way their progress is
    // reached.
    LoadEvents({{.id = 1001, .goal = 100}, {.id = 1002, .goal = 100}});
    const struct {
        const char* name;
        int id, delta, expected;
    } steps[] = {
        {"a first delta makes the record", 1001, 40, 40},
        {"then held at the goal", 1001, 80, 100},
        {"a first delta past the goal is kept", 1002, 150, 150},
        {"an event the list does not hold", 1003, 5, -1},
    };
    // The steps share one manager and their order matters. Event 1001 gets 40 and then 80, which
    // makes 120 and is cut to 100. Event 1002 gets 150 as its first delta, and creating a record
    // stores the delta without the cut.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Campaign()->UpdateUserCampaignData(s.id, s.delta);
        const UserCampaignEventData* record = Campaign()->GetUserCampaignEventData(s.id);
        // An expected value of -1 stands for no record at all, which differs from a record with
        // progress 0.
        if (s.expected < 0) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_nProgress, s.expected);
        // Reaching the goal does not change the state. It stays 0 until the claim, which is the
        // call with an id and no delta.
        EXPECT_EQ(record->m_nState, 0);
    }
    // The one-argument overload is the claim: it sets the state of an existing record to 1.
    // Leaving out the delta by mistake would therefore claim the event and not add progress.
    Campaign()->UpdateUserCampaignData(1001);
    EXPECT_EQ(Campaign()->GetUserCampaignEventData(1001)->m_nState, 1);
    Campaign()->UpdateUserCampaignData(1003);
    EXPECT_EQ(Campaign()->GetUserCampaignEventData(1003), nullptr) << "a claim makes no record";
}

TEST_F(CampaignTest, IsEventOpenDropsEndedAndOtherRaceEvents) {
    EXPECT_FALSE(Campaign()->IsEventOpen(100, 1)) << "no events at all";
    // With the time 100 and race 1, event 1 goes because its end is not later than now, and event
    // 2 because of its race. Event 3 matches the race. Event 4 ends one second later and names no
    // race here, so it stays.
    LoadEvents({{.id = 1, .end = 100},
                {.id = 2, .end = 200, .race = 2},
                {.id = 3, .end = 200, .race = 1},
                {.id = 4, .end = 101}});
    // The question also changes the list: ended events and those of another race are removed by
    // this call. The list must be read after it, and a second call works on what the first one
    // left.
    EXPECT_TRUE(Campaign()->IsEventOpen(100, 1));
    std::vector<int> left;
    for (const CampaignEventData* event : Campaign()->GetCampaignEventDataList()) left.push_back(event->m_nId);
    EXPECT_EQ(left, (std::vector<int>{3, 4})) << "end == now has ended; race 2 is not the player's";
    // Claimed events keep the campaign out only when every remaining one is claimed.
    Campaign()->UpdateUserCampaignData(3, 1);
    // The delta has to come first, since a claim on an event without a record does nothing. Event
    // 3 is then claimed, but event 4 still keeps the campaign open.
    Campaign()->UpdateUserCampaignData(3);
    EXPECT_TRUE(Campaign()->IsEventOpen(100, 1)) << "event 4 has no record";
    Campaign()->UpdateUserCampaignData(4, 1);
    Campaign()->UpdateUserCampaignData(4);
    EXPECT_FALSE(Campaign()->IsEventOpen(100, 1));
}

// The campaign is judged on the whole clock: past 2038 an event that ended is closed and one still
// running stays.
TEST_F(CampaignTest, AnEventThatEndedAfter2038IsClosedOnTheWholeClock) {
    // These seconds are past 2147483647, the largest signed 32-bit value. Cut to 32 bits,
    // 2177452800 would turn into -2117514496, so the comparison of end and now has to stay 64 bits
    // wide.
    constexpr long long k2039 = 2177452800, k2040 = 2208988800, k2041 = 2240611200; // 1 January, UTC
    // The clock takes microseconds while the events carry seconds, hence the factor of 1000000.
    // The product is computed in long long and fits.
    plat::core::Clock::useStepped(k2040 * 1000000);
    LoadEvents({{.id = 1, .end = k2039}, {.id = 2, .end = k2041}});
    // The form without arguments takes the time from the clock set above, so this covers the path
    // from the clock to the comparison and not just the comparison.
    EXPECT_TRUE(Campaign()->IsEventOpen());
    std::vector<int> left;
    for (const CampaignEventData* event : Campaign()->GetCampaignEventDataList()) left.push_back(event->m_nId);
    EXPECT_EQ(left, std::vector<int>{2}) << "the event ended in 2039 is closed";
    // Now is exactly the end of event 2, and an end equal to now counts as over. This call empties
    // the list that the earlier one had already shortened.
    plat::core::Clock::setWallMicros(k2041 * 1000000);
    EXPECT_FALSE(Campaign()->IsEventOpen()) << "and the last one once it ends";
    EXPECT_TRUE(Campaign()->GetCampaignEventDataList().empty());
    // The clock is shared by the whole process, so it goes back to real time for the tests that
    // follow. The checks above are EXPECTs, which do not return, so a failed one does not skip
    // this line.
    plat::core::Clock::useReal();
}

TEST_F(CampaignTest, TheGameServersMessagesChangeProgressAndTheRefreshChangesNothing) {
    // Registers the handlers by message code. It has to come before the first Consumed call, which
    // delivers by code.
    CNetMsgCampaignEvent::GetInstance()->AddMessage();
    LoadEvents({{.id = 1001, .goal = 100}});
    // The listener captures nothing, so the vector it writes to must be static. It is cleared by
    // hand because a static keeps its content if the test is repeated in one process.
    static std::vector<int> s_panels;
    s_panels.clear();
    // Setting a listener returns the one that was there. It is kept and put back below, so later
    // messages do not reach this test's lambda.
    const auto previous = CNetMsgCampaignEvent::SetPanelListener([](int id) { s_panels.push_back(id); });
    EXPECT_EQ(Consumed(3234, Body().i32(1001).i32(120)), 8u);
    EXPECT_EQ(Campaign()->GetUserCampaignEventData(1001)->m_nProgress, 120) << "a first delta is kept as sent";
    // 3233 carries just the id and acts as the claim: the state turns to 1. 3234 before it carried
    // an id and a delta. Each of the two calls the panel listener once with the event's id.
    EXPECT_EQ(Consumed(3233, Body().i32(1001)), 4u);
    EXPECT_EQ(Campaign()->GetUserCampaignEventData(1001)->m_nState, 1);
    EXPECT_EQ(s_panels, (std::vector<int>{1001, 1001}));
    CNetMsgCampaignEvent::SetPanelListener(previous);

    // The body has 98 bytes: a count of 2, 22 ints or 11 for each event, a count of 1 and two
    // ints. That is 44 bytes an event against 54 in the login block, so the two layouts cannot
    // share a reader.
    Body refresh;
    refresh.u8(2);
    for (int n = 0; n < 22; ++n) refresh.i32(n);
    refresh.u8(1).i32(1).i32(2);
    const Bytes body = refresh;
    EXPECT_EQ(Consumed(3232, body), body.size()) << "read to its end";
    // The one event is still that of LoadEvents: the two in the refresh are read past and not
    // stored.
    EXPECT_EQ(Campaign()->GetCampaignEventDataList().size(), 1u);
    // The body is 5 bytes long, yet 6 are used up, because refusing the rest also takes the byte
    // that follows the body.
    EXPECT_EQ(Consumed(3232, Body().u8(200).i32(0)), 6u)
        << "a count past the bytes refuses the rest, the next byte too";
}

TEST_F(IntegrationTest, TheLoginBlockReadsProgressThenEvents) {
    Bytes smallest = Body().i32(0).i32(0).u8(0xAB);
    BodyReader none(smallest);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kIntegrationEvent, none.ar));
    EXPECT_EQ(none.ar.GetByte(), 0xAB);

    Body block;
    block.i32(1).u32(9).u32(4).u32(500).u32(1); // progress: event 9, type 4, value 500, goal 0 claimed
    block.i32(1).u32(4).u32(9).u32(77);         // event: type 4, id 9
    for (int g = 0; g < 5; ++g) {
        // The targets come out as 100, 200, 600, 0 and 0: 100 doubled for each step, with 200
        // added at goal 2 to make 400 into 600. Only goal 1 has a text, so a string read into the
        // wrong goal shows.
        block.u32(g)
            .u32(g < 3 ? 100 * (1 << g) + (g == 2 ? 200 : 0) : 0)
            .u32(0)
            .u32(0)
            .str(g == 1 ? "reach" : "")
            .str("");
        // Each goal ends with five pairs of item and count. Only the first is filled, with 6000
        // plus the goal's number, so goal 2 must give 6002.
        for (int r = 0; r < 5; ++r) block.u32(r == 0 ? 6000 + g : 0).u32(r == 0 ? 1 : 0);
    }
    block.u8(0xAB);
    BodyReader in(block);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kIntegrationEvent, in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB);
    ASSERT_EQ(Integration()->GetApplyCount(), 1);
    const IntegrationEventInfo* event = Integration()->GetApplyEventWithIndex(0);
    EXPECT_EQ(event->m_nThird, 77);
    EXPECT_EQ(event->m_Goal[1].m_nTarget, 200);
    EXPECT_EQ(event->m_Goal[1].m_strText1, "reach");
    EXPECT_EQ(event->m_Goal[2].m_nItemIndex[0], 6002);
    EXPECT_EQ(Integration()->GetApplyEventWithIndex(1), nullptr);
    // The value comes from the progress record and not from the event, which holds only targets.
    // The record is found through the type, 4 here.
    EXPECT_EQ(Integration()->GetEventCurGoal(0, 4), 500);
    EXPECT_TRUE(Integration()->IsRedDot()) << "500 reaches goal 1 (200), which is not claimed";

    // Counts sent as ints: negative or past the bytes are refused.
    for (int count : {-1, 1000}) {
        SCOPED_TRACE(count);
        BodyReader bad(Body().i32(count).u32(1));
        EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kIntegrationEvent, bad.ar));
        // The progress list still holds event 9 from the block above when the first bad count
        // arrives. The refusal empties it and uses up the remaining bytes.
        EXPECT_EQ(bad.ar.GetBytesLeft(), 0u);
        EXPECT_TRUE(Integration()->GetCharInfoList().empty());
    }
}

TEST_F(IntegrationTest, ARewardWaitsAtTheFirstReachedUnclaimedGoal) {
    IntegrationEventInfo event;
    event.m_nType = 4, event.m_nId = 9;
    const int targets[5] = {100, 300, 600, 0, 0};
    for (int g = 0; g < 5; ++g) event.m_Goal[g].m_nGrade = g, event.m_Goal[g].m_nTarget = targets[g];
    // The flags hold one bit for each goal, bit 0 for goal 0. So 1 means goal 0 is claimed, and 3
    // means goals 0 and 1.
    const struct {
        const char* name;
        int value, flags;
        bool withRecord, waits;
    } cases[] = {
        {"500 of 100/300/600, goal 0 claimed", 500, 1, true, true},
        {"goals 0 and 1 claimed, 600 not reached", 500, 3, true, false},
        {"nothing claimed", 100, 0, true, true},
        {"below every target", 99, 0, true, false},
        {"no record: progress 0", 0, 0, false, false},
    };
    // Goals 3 and 4 have the target 0, which must not count as reached. Otherwise the second case,
    // with 500 and goals 0 and 1 claimed, would wait at goal 3 although 600 is not reached.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body info;
        info.i32(c.withRecord ? 1 : 0);
        if (c.withRecord) info.u32(9).u32(4).u32(static_cast<unsigned>(c.value)).u32(static_cast<unsigned>(c.flags));
        BodyReader in(info);
        ASSERT_TRUE(Integration()->SerializeClientInfo(in.ar));
        // The state holds the event so that the current value can be looked up by type.
        Body list;
        list.i32(1).u32(4).u32(9).u32(0);
        for (int g = 0; g < 5; ++g) {
            list.u32(g).u32(static_cast<unsigned>(targets[g])).u32(0).u32(0).str("").str("");
            for (int r = 0; r < 10; ++r) list.u32(0);
        }
        BodyReader events(list);
        ASSERT_TRUE(Integration()->SerializeClientEvent(events.ar));
        // The first form judges one event with the record handed to it, the second goes through
        // the events held in the state. Both have the same targets here, so they must agree in
        // every case.
        EXPECT_EQ(Integration()->IsRedDot(&event, Integration()->GetCharInfoWithType(4, 9)), c.waits);
        EXPECT_EQ(Integration()->IsRedDot(), c.waits);
    }
    // The event has id 9, so a record with id 8 does not belong to it.
    IntegrationEventCharInfo other{.m_nId = 8};
    EXPECT_FALSE(Integration()->IsRedDot(&event, &other)) << "a record of another event";
    // Type 0 measures the battle power: 0 without a player, so no goal is reached.
    event.m_nType = 0;
    EXPECT_FALSE(Integration()->IsRedDot(&event, nullptr));
}

TEST_F(IntegrationTest, TheMessagesReplaceTheirListsAndTheRankingIsSortedByRank) {
    CNetMsgIntegrationEvent::GetInstance()->AddMessage();
    Body ranking;
    ranking.u32(1).u32(2).u32(3).i32(3);
    // The ranks are sent as 3, 1, 2, so the order checked below can only come from sorting. Each
    // id has bit 32 set: rank 1 is sent as 0x100000001 and kept as 1.
    for (int rank : {3, 1, 2})
        ranking.u32(static_cast<unsigned>(rank)).i64(0x100000000LL + rank).str("p" + std::to_string(rank)).str("");
    const Bytes body = ranking;
    EXPECT_EQ(Consumed(3059, body), body.size());
    std::vector<int> ranks;
    for (const IntegrationEventRewardList& entry : Integration()->GetRewardList()) ranks.push_back(entry.m_nRank);
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Integration()->GetRewardList()[0].m_nPlayerId, 1) << "the id's low 32 bits";
    EXPECT_EQ(Integration()->GetRewardList()[0].m_strText1, "p1");

    // A count and one record of four values, 4 + 16 = 20 bytes. It puts one entry in the progress
    // list, which 3056 has to remove below.
    EXPECT_EQ(Consumed(3058, Body().i32(1).u32(9).u32(4).u32(5).u32(0)), 20u);
    EXPECT_EQ(Integration()->GetCharInfoList().size(), 1u);
    EXPECT_EQ(Consumed(3057, Body().i32(0)), 4u);
    // One flag byte, three 32-bit values and two counts of 0 make 1 + 12 + 8 = 21 bytes.
    EXPECT_EQ(Consumed(3056, Body().b(true).u32(0).u32(0).u32(0).i32(0).i32(0)), 21u);
    EXPECT_TRUE(Integration()->GetCharInfoList().empty()) << "3056 replaced the progress too";
}
