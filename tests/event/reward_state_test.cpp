// The reward and event progress the server reports: attendance and play time, the connection rewards,
// special attendance, the play-time event, the exchange event and the event dungeons, each read from
// its login block written here by hand, with the queries the reward tabs and the event pages ask, and
// the forgetting of a former character's progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "data/Script.h"
#include "data/TableRows.h"
#include "event/AttendanceMgr.h"
#include "event/ConnectRewardMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/PlayTimeEvent.h"
#include "event/RewardStateReset.h"
#include "event/SpecialAttendEvent.h"
#include "features/PropHookConnectReward.h"
#include "login/WndCharacterSelect.h"
#include "menus/WndConvenientMenu.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "world/LoginRecordBlocks.h"

using namespace umbtest;

namespace {

class RewardStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        ClearRewardStates();
    }
    void TearDown() override {
        ClearRewardStates();
        if (CPropHookConnectReward* table = CPropHookConnectReward::GetInstance()) table->Clear();
    }
    // Reads the block; the byte after it must be the next block's first.
    static bool ReadBlock(ELoginBlock block, Bytes bytes) {
        bytes.push_back(0xAB);
        BodyReader in(bytes);
        if (!ReadLoginBlock(block, in.ar)) return false;
        EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";
        return true;
    }
    // The connection-reward table of days 1 to `days` in the configured language.
    static void LoadHookTable(int days) {
        std::vector<HookConnectRecord> records;
        for (int day = 1; day <= days; ++day) {
            PropHookConnectReward reward;
            reward.step = day;
            reward.itemIds = {100 + day};
            reward.itemCounts = {1};
            records.push_back({ConfiguredLanguage(), reward});
        }
        const std::string file = BuildHookConnectRewardFile(records);
        std::vector<unsigned char> bytes(file.begin(), file.end());
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CPropHookConnectReward::GetInstance()->Load(ar);
    }
    static int Today() { return CScript::DateToInt(); }
};

// i32 reward flag | i32 month | i32 reward count | u8 serial day | u32 serial flags
Bytes AttendanceState(int flag, int month, int count, int serialDay, unsigned serialFlags) {
    return Body().i32(flag).i32(month).i32(count).u8(serialDay).u32(serialFlags);
}

TEST_F(RewardStateTest, AttendanceKeepsTheMonthModuloAHundredAndThePlayTimeCounts) {
    const struct { int month, kept; } months[] = {{112, 12}, {7, 7}, {100, 0}, {202612, 12}};
    CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    for (const auto& c : months) {
        BodyReader in(AttendanceState(1, c.month, 3, 4, 0b101));
        attendance->Serialize(in.ar, false);
        EXPECT_EQ(attendance->GetMonth(), c.kept) << c.month;
    }
    EXPECT_TRUE(attendance->IsRewardFlag());
    EXPECT_EQ(attendance->GetRewardCnt(), 3);
    EXPECT_EQ(attendance->GetSerialDay(), 4);
    EXPECT_TRUE(attendance->GetSerialRewardFlag(2));
    EXPECT_FALSE(attendance->GetSerialRewardFlag(1));

    // The time-reward block: 3,600 seconds played, reward 3 taken; 30 minutes later 90 minutes.
    ASSERT_TRUE(ReadBlock(ELoginBlock::kTimeReward, {0x10, 0x0E, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}));
    EXPECT_EQ(attendance->GetPlayTime(), 3600);
    EXPECT_TRUE(attendance->GetTimeRewardFlag(3));
    plat::core::Clock::advance(1800);
    EXPECT_EQ(attendance->GetPlayTime(), 5400);
    EXPECT_EQ(attendance->GetMinPlayTime(), 90);
    attendance->ClearPlayTime(); // the day's reset
    EXPECT_EQ(attendance->GetPlayTime(), 0);
    EXPECT_FALSE(attendance->GetTimeRewardFlag(3));
    plat::core::Clock::advance(59);
    EXPECT_EQ(attendance->GetMinPlayTime(), 0);
    plat::core::Clock::advance(2 * CAttendanceMgr::kDaySeconds); // no reset came
    EXPECT_EQ(attendance->GetPlayTime(), CAttendanceMgr::kDaySeconds) << "never more than a day";

    // A day has no more than 86,400 seconds: a larger count is kept as a full day, with a log line.
    plat::core::Log::clear();
    ASSERT_TRUE(ReadBlock(ELoginBlock::kTimeReward, Body().i32(90000).u32(0)));
    EXPECT_EQ(attendance->GetPlayTime(), CAttendanceMgr::kDaySeconds);
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "90000 seconds played today"));
    EXPECT_FALSE(ReadBlock(ELoginBlock::kTimeReward, {0x10, 0x0E, 0x00, 0x00, 0x08})) << "a cut block stops the record";
}

TEST_F(RewardStateTest, ConnectionRewardsFollowTheTableTheCountAndTheTakenDays) {
    LoadHookTable(5);
    CHookConnectRewardMgr* rewards = CHookConnectRewardMgr::GetInstance();
    // first value 9, connected 3 days, days 1 and 2 taken
    ASSERT_TRUE(ReadBlock(ELoginBlock::kHookConnectReward, {0x09, 0x03, 0x06, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(rewards->IsGetReward());
    const struct {
        int day, flag;
        bool reward;
    } days[] = {{1, 0, false}, {2, 0, false}, {3, 1, true}, {4, 2, false}, {6, 0, false}, {0, 0, false}};
    for (const auto& c : days) {
        EXPECT_EQ(rewards->IsRewardFlag(c.day), c.flag) << "day " << c.day;
        EXPECT_EQ(rewards->IsReward(c.day), c.reward) << "day " << c.day;
    }
    // Every day of the table taken: nothing waits.
    ASSERT_TRUE(ReadBlock(ELoginBlock::kHookConnectReward, Body().u8(0).u8(5).u32(0b111110)));
    EXPECT_FALSE(rewards->IsGetReward());
    EXPECT_FALSE(ReadBlock(ELoginBlock::kHookConnectReward, {0x09, 0x03, 0x06}));
    EXPECT_FALSE(rewards->IsGetReward());
}

// One special attendance event record with `days` rewards.
Body& EventRecord(Body& body, int id, int endDate, bool openAtLogin, int days) {
    body.u32(id).str("Winter").u32(20260101).u32(endDate).b(openAtLogin).u8(10).b(false).u8(days);
    for (int day = 0; day < days; ++day) body.u32(500 + day).u32(1).u32(600 + day).u32(2).u32(0).u32(0);
    return body;
}

TEST_F(RewardStateTest, SpecialAttendanceReadsBothEventsAndStartsAgainForANewEvent) {
    CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance();
    const int today = Today();
    Body block;
    block.u32(7).u8(3).u32(today - 1).u32(8).u8(1).u32(today).b(true);
    EventRecord(block, 7, today + 10, true, 2).b(true);
    EventRecord(block, 8, today + 10, false, 1);
    ASSERT_TRUE(ReadBlock(ELoginBlock::kSpecialAttendance, block));
    EXPECT_EQ(event->GetRewardCount(), 3);
    EXPECT_EQ(event->GetEventData().m_strName, "Winter");
    EXPECT_EQ(event->GetEventData().m_byMinLevel, 10);
    ASSERT_EQ(event->GetEventData().m_vecReward.size(), 2u);
    EXPECT_EQ(event->GetEventData().m_vecReward[1].nItemIndex[2], 601);
    EXPECT_EQ(event->GetEventData().m_vecReward[1].nItemIndex[0], 0) << "race 0 is never filled";
    EXPECT_TRUE(event->IsAttendEvent(true)) << "last claim yesterday";
    EXPECT_FALSE(event->IsAttendReturnEvent(true)) << "claimed today";
    EXPECT_TRUE(event->IsAttendReturnEvent(false));

    // 2920: the same normal id keeps its progress, a new returning id starts again.
    Body live;
    live.b(true);
    EventRecord(live, 7, today + 10, true, 2).b(true);
    EventRecord(live, 9, today + 10, false, 1);
    BodyReader in(live);
    ASSERT_TRUE(event->SerializeClientProp(in.ar, true));
    EXPECT_EQ(event->GetRewardCount(), 3);
    EXPECT_EQ(event->GetReturnRewardCount(), 0);
    EXPECT_EQ(event->GetReturnEventId(), 9);
    // No normal event any more: its progress is cleared.
    BodyReader none(Body().b(false).b(false));
    ASSERT_TRUE(event->SerializeClientProp(none.ar, true));
    EXPECT_EQ(event->GetEventId(), 0);
    EXPECT_FALSE(event->IsAttendEvent(false));

    // A reward count the bytes cannot hold is refused and the event stays empty.
    plat::core::Log::clear();
    Body flood;
    flood.u32(7).u8(0).u32(0).u32(0).u8(0).u32(0).b(true).u32(7).str("Flood").u32(1).u32(2).b(true).u8(0).b(false).u8(
        200);
    EXPECT_FALSE(ReadBlock(ELoginBlock::kSpecialAttendance, flood));
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "200 rewards claimed"));
    EXPECT_EQ(event->GetEventData().m_nId, 0);
}

TEST_F(RewardStateTest, TheEventPopupOpensByItselfOncePerPassThroughCharacterSelection) {
    CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance();
    const int today = Today();
    Body block;
    block.u32(7).u8(0).u32(today - 1).u32(0).u8(0).u32(0).b(true);
    EventRecord(block, 7, today, true, 1).b(false);
    ASSERT_TRUE(ReadBlock(ELoginBlock::kSpecialAttendance, block));
    // The character selection and the zone joins reach the event through the menus' hooks.
    ASSERT_NE(CWndCharacterSelect::GetOpenedHook(), nullptr);
    ASSERT_NE(CWndConvenientMenu::GetZoneJoinEventsHook(), nullptr);
    CWndCharacterSelect::GetOpenedHook()();
    EXPECT_TRUE(event->IsDefaultDisplay());
    CWndConvenientMenu::GetZoneJoinEventsHook()();
    EXPECT_FALSE(event->IsDefaultDisplay()) << "the first join after the selection uses the pass";
    CWndConvenientMenu::GetZoneJoinEventsHook()();
    EXPECT_FALSE(event->IsDefaultDisplay());
    CWndCharacterSelect::GetOpenedHook()(); // back at character selection
    EXPECT_TRUE(event->IsDefaultDisplay());
}

// One play-time period: start, end and for each step its three (item, count) entries.
Body& Period(Body& body, int start, int end, const std::vector<std::vector<int>>& steps) {
    body.u32(start).u32(end);
    for (int step = 0; step < CPlayTimeEvent::kSteps; ++step) {
        body.u32(step * 10);
        for (int entry = 0; entry < 3; ++entry) {
            const bool given =
                step < static_cast<int>(steps.size()) && entry * 2 + 1 < static_cast<int>(steps[step].size());
            body.u32(given ? steps[step][entry * 2] : 0).u32(given ? steps[step][entry * 2 + 1] : 0);
        }
    }
    return body;
}

TEST_F(RewardStateTest, PlayTimeStepsAreTakenInOrderOnceTheTimerRunsOut) {
    Body block;
    block.u32(0b01).i32(600).u32(20260115).i32(2);
    Period(block, 20260101, 20260131, {{11, 1}, {12, 1, 5, 0}, {}, {14, 2}});
    Period(block, 20260110, 20260120, {{99, 1}});
    ASSERT_TRUE(ReadBlock(ELoginBlock::kPlayTime, block));
    const CPlayTimeEventInfo* period = CPlayTimeEventMgr::GetInstance()->GetData();
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->steps[0].vecItemIndex, std::vector<int>{11}) << "the earlier period in list order";
    EXPECT_EQ(period->steps[1].vecItemIndex, std::vector<int>{12}) << "item 5 with count 0 is dropped";
    EXPECT_FALSE(period->steps[2].IsHaveRewardItem());

    CPlayTimeEvent* event = CPlayTimeEvent::GetInstance();
    EXPECT_FALSE(event->IsGetReward(1)) << "the timer has not run out";
    plat::core::Clock::advance(600);
    const struct {
        int step;
        bool claimable;
    } steps[] = {{0, false}, {1, true}, {2, false}, {3, false}, {5, false}, {-1, false}};
    for (const auto& c : steps) EXPECT_EQ(event->IsGetReward(c.step), c.claimable) << "step " << c.step;
    EXPECT_TRUE(event->IsGetReward());

    // 2937 moves the date outside every period: nothing can be claimed.
    BodyReader info(Body().u32(0b11).i32(0).u32(20270101));
    ASSERT_TRUE(event->SerializeClientInfo(info.ar));
    EXPECT_EQ(CPlayTimeEventMgr::GetInstance()->GetData(), nullptr);
    EXPECT_FALSE(event->IsGetReward());

    plat::core::Log::clear();
    EXPECT_FALSE(ReadBlock(ELoginBlock::kPlayTime, Body().u32(0).i32(0).u32(0).i32(1000)));
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "1000 periods claimed"));
    EXPECT_TRUE(CPlayTimeEventMgr::GetInstance()->GetList().empty());
}

// One exchange slot: material, count, limit, race 1 item and count, race 2 item and count, cash, gold.
Body& ExchangeSlot(Body& body, const std::vector<unsigned>& v) {
    for (size_t n = 0; n < 9; ++n) body.u32(n < v.size() ? v[n] : 0);
    return body.u8(5).b(true);
}

// The exchange event as 2916 sends it: running, id, name, times and 20 slots (the first ones given).
Body& ExchangeList(Body& body, unsigned id, const std::vector<std::vector<unsigned>>& slots) {
    body.b(true).u32(id).str("Snow").i64(1000).i64(2000);
    for (int slot = 0; slot < CEventExchange::kSlots; ++slot)
        ExchangeSlot(body, slot < static_cast<int>(slots.size()) ? slots[slot] : std::vector<unsigned>{});
    return body;
}

TEST_F(RewardStateTest, ExchangeCountsBelongToOneEventAndCashWinsOverGoldOverTheItem) {
    Body block;
    block.u32(41);
    for (int slot = 0; slot < CEventExchange::kSlots; ++slot) block.u32(slot + 1);
    ExchangeList(
        block, 41,
        {{7001, 3, 5, 801, 2, 802, 4, 0, 500}, {7002, 1, 0, 801, 2, 802, 4, 10, 500}, {7003, 1, 0, 801, 2, 802, 4}});
    block.u16(2).u32(13).u16(2).u32(14).u16(9);
    ASSERT_TRUE(ReadBlock(ELoginBlock::kEventExchange, block));
    CEventExchange* exchange = CEventExchange::GetInstance();
    EXPECT_TRUE(exchange->IsEvent());
    EXPECT_TRUE(exchange->IsEventkey(41));
    EXPECT_EQ(exchange->GetExchangeCount(0), 1);
    EXPECT_EQ(exchange->GetExchangeCount(19), 20);
    EXPECT_EQ(exchange->GetExchangeCount(20), -1);
    EXPECT_EQ(exchange->GetMakeCount(14), 9);
    EXPECT_EQ(exchange->GetMakeCount(15), 0) << "a recipe without a record was never made";
    EXPECT_EQ(exchange->GetEventExchangeData().slots[0].byMinLevel, 5);

    const struct {
        int slot, race, times, item, amount;
    } rewards[] = {
        {0, 1, 3, 5431, 1500},                  // gold 500 x 3
        {1, 2, 3, 5434, 30},                    // cash 10 x 3, although gold and an item are given
        {2, 1, 1, 801, 2},                      // the race's item
        {2, 2, 1, 802, 4},     {2, 0, 1, 0, 0}, // no race: no item
    };
    for (const auto& c : rewards) {
        int item = 0, count = 0;
        exchange->GetEventExchangeData().slots[c.slot].GetReward(c.race, item, count);
        EXPECT_EQ(item, c.item) << "slot " << c.slot << " race " << c.race;
        EXPECT_EQ(count * c.times, c.amount) << "slot " << c.slot << " race " << c.race;
    }

    // 2916 again: the same id keeps the counts, another id zeroes them, a stopped event too.
    const struct {
        bool running;
        unsigned id;
        int count0;
    } lists[] = {{true, 41, 1}, {true, 42, 0}, {false, 0, 0}};
    for (const auto& c : lists) {
        BodyReader in(Body().u32(41).u32(1).raw(Bytes(19 * 4, 0)));
        ASSERT_TRUE(exchange->SerializeClientInfo(in.ar));
        Body list;
        if (c.running)
            ExchangeList(list, c.id, {});
        else
            list.b(false);
        BodyReader listIn(list);
        ASSERT_TRUE(exchange->SerializeClientList(listIn.ar));
        EXPECT_EQ(exchange->IsEvent(), c.running);
        EXPECT_EQ(exchange->GetExchangeCount(0), c.count0) << "event " << c.id;
        EXPECT_TRUE(exchange->IsEventkey(c.id));
    }

    plat::core::Log::clear();
    Bytes flood = Body().u32(0).raw(Bytes(20 * 4, 0)).b(false).u16(60000);
    EXPECT_FALSE(ReadBlock(ELoginBlock::kEventExchange, flood));
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "60000 making limits claimed"));
}

// One event dungeon of the list with `rewards` reward entries (item 900 + n for race 1).
Body& Dungeon(Body& body, int id, int killTarget, long long start, long long end, int rewards) {
    body.i32(id).i32(300 + id).str("Cave").str("two").str("three").str("cave");
    body.i32(2).i32(killTarget).i32(0).i32(0).i32(0).i64(start).i64(end).u8(rewards);
    for (int n = 0; n < rewards; ++n) body.i32(900 + n).i32(1).i32(950 + n).i32(2).i32(n).i32(10 * n);
    return body;
}

TEST_F(RewardStateTest, EventDungeonsKeepTheirPeriodsEntriesAndTheRunningTime) {
    const long long now = static_cast<long long>(client_t());
    Body block;
    block.u8(2).i32(1).u8(1).i32(2).u8(2).u8(3);
    Dungeon(block, 1, 10, now, now + 100, 4); // opens now; a fourth reward read and dropped
    Dungeon(block, 2, 20, now - 100, now, 1); // ends now
    Dungeon(block, 3, 30, now + 50, now + 100, 0);
    ASSERT_TRUE(ReadBlock(ELoginBlock::kEventDungeons, block));
    CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
    ASSERT_EQ(dungeons->GetDungeonList().size(), 3u);
    const EventDungeonData* first = dungeons->GetEventDungeonInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nRewardIndex[2][1], 902);
    EXPECT_EQ(first->nRewardIndex[2][2], 952);
    EXPECT_EQ(first->nGold[2], 20);
    EXPECT_EQ(first->nRewardIndex[0][0], 0) << "race 0 is never filled";
    EXPECT_EQ(dungeons->GetUserDungeonInfo(2)->nUsed, 2);
    EXPECT_TRUE(dungeons->IsEvent());
    EXPECT_EQ(dungeons->GetEventDungeonInfo(2), nullptr) << "the ended dungeon leaves at the check";
    EXPECT_NE(dungeons->GetEventDungeonInfo(3), nullptr) << "a dungeon yet to open stays";

    // 3219 for dungeon 1 with 120 seconds, 7 kills of 10; a new day; 3219 for a dungeon not listed.
    BodyReader entered(Body().u8(1).i32(120));
    ASSERT_TRUE(dungeons->UpdateUserInfo(1, entered.ar));
    ASSERT_TRUE(dungeons->UpdateUserInDungeonRemainTime(1, entered.ar));
    BodyReader kills(Body().i32(7));
    ASSERT_TRUE(dungeons->UpdateUserInDungeonKillCount(kills.ar));
    EXPECT_EQ(dungeons->GetTargetKillCount() - dungeons->GetKillCount(), 3);
    plat::core::Clock::advance(20);
    EXPECT_EQ(dungeons->GetRemainTime(), 100);
    plat::core::Clock::advance(130);
    EXPECT_EQ(dungeons->GetRemainTime(), -30) << "negative once run out";
    BodyReader other(Body().u8(4).i32(60));
    ASSERT_TRUE(dungeons->UpdateUserInfo(77, other.ar));
    ASSERT_TRUE(dungeons->UpdateUserInDungeonRemainTime(77, other.ar));
    EXPECT_EQ(dungeons->GetTargetKillCount(), 0) << "no kill target for a dungeon not listed";
    EXPECT_EQ(dungeons->GetCurrentDungeonId(), 77);
    dungeons->ResetUserInfo();
    for (int id : {1, 2, 77}) EXPECT_EQ(dungeons->GetUserDungeonInfo(id)->nUsed, 0) << id;

    plat::core::Log::clear();
    EXPECT_FALSE(ReadBlock(ELoginBlock::kEventDungeons, Body().u8(0).u8(255)));
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "255 dungeons claimed"));
    Body rewards;
    rewards.u8(0).u8(1);
    Dungeon(rewards, 1, 10, now, now + 1, 0);
    Bytes cut = rewards;
    cut.back() = 200; // 200 rewards in no bytes
    EXPECT_FALSE(ReadBlock(ELoginBlock::kEventDungeons, cut));
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "200 rewards claimed"));
}

TEST_F(RewardStateTest, ALoginRecordForgetsTheProgressOfBlocksItDidNotCarry) {
    LoadHookTable(2);
    ASSERT_TRUE(ReadBlock(ELoginBlock::kHookConnectReward, Body().u8(0).u8(2).u32(0)));
    ASSERT_TRUE(ReadBlock(ELoginBlock::kTimeReward, Body().i32(3600).u32(0b1000)));
    CConnectRewardMgr::GetInstance()->SetSerialDayCnt(4);
    Body exchange;
    exchange.u32(0).raw(Bytes(20 * 4, 0));
    ExchangeList(exchange, 5, {}).u16(0);
    ASSERT_TRUE(ReadBlock(ELoginBlock::kEventExchange, exchange));
    CEventDungeonManager::GetInstance()->SetCurrentDungeon(10, 3, 60);

    // This record carried the connection rewards, the time rewards and the exchange: they stay.
    RunLoginTailListeners();
    EXPECT_TRUE(CHookConnectRewardMgr::GetInstance()->IsGetReward());
    EXPECT_TRUE(CAttendanceMgr::GetInstance()->GetTimeRewardFlag(3));
    EXPECT_TRUE(CEventExchange::GetInstance()->IsEvent());
    EXPECT_EQ(CConnectRewardMgr::GetInstance()->GetSerialDayCnt(), 0) << "the counters come only by message";
    EXPECT_EQ(CEventDungeonManager::GetInstance()->GetTargetKillCount(), 0);

    // The next record ends before them: nothing of the former character stays.
    RunLoginTailListeners();
    EXPECT_FALSE(CHookConnectRewardMgr::GetInstance()->IsGetReward());
    EXPECT_FALSE(CAttendanceMgr::GetInstance()->GetTimeRewardFlag(3));
    EXPECT_EQ(CAttendanceMgr::GetInstance()->GetPlayTime(), 0);
    EXPECT_FALSE(CEventExchange::GetInstance()->IsEvent());

    // The game-state reset forgets everything at once.
    ASSERT_TRUE(ReadBlock(ELoginBlock::kEventExchange, exchange));
    ClearRewardStates();
    EXPECT_FALSE(CEventExchange::GetInstance()->IsEvent());
}

} // namespace
