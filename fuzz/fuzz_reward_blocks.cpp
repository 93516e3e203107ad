// The login blocks of the reward and event progress over arbitrary bytes: the first byte picks the
// block (attendance, connection rewards, special attendance, play-time event, time rewards, exchange
// event, event dungeons), the rest is read through an armed archive as the game connection reads the
// record, and again unarmed. Afterwards the queries the reward tabs and event pages ask must hold
// their ranges: no exchange count outside its slots, no dungeon past its period after the check.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "event/AttendanceMgr.h"
#include "event/ConnectRewardMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/PlayTimeEvent.h"
#include "event/SpecialAttendEvent.h"
#include "world/LoginRecordBlocks.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    __builtin_trap();
}

void Ask() {
    CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    if (attendance->GetMonth() <= -100 || attendance->GetMonth() >= 100) Fail("month outside a year's numbers");
    if (attendance->GetPlayTime() < 0 || attendance->GetPlayTime() > CAttendanceMgr::kDaySeconds)
        Fail("play time outside a day");
    CHookConnectRewardMgr* hook = CHookConnectRewardMgr::GetInstance();
    for (int day = -1; day <= 40; ++day)
        if (hook->IsRewardFlag(day) < 0 || hook->IsRewardFlag(day) > 2) Fail("connection reward flag");
    CPlayTimeEvent* play = CPlayTimeEvent::GetInstance();
    for (int step = -1; step <= CPlayTimeEvent::kSteps; ++step) play->IsGetReward(step);
    play->IsGetReward();
    CSpecialAttendEvent* special = CSpecialAttendEvent::GetInstance();
    special->IsAttendEvent(true);
    special->IsAttendReturnEvent(false);
    CEventExchange* exchange = CEventExchange::GetInstance();
    if (exchange->GetExchangeCount(CEventExchange::kSlots) != -1) Fail("a count past the slots");
    for (const CEventExchangeInfo& slot : exchange->GetEventExchangeData().slots) {
        int item = 0, count = 0;
        for (int race = 0; race <= 3; ++race) slot.GetReward(race, item, count);
    }
    CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
    dungeons->IsEvent();
    const int64_t now = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(client_t())));
    for (const auto& dungeon : dungeons->GetDungeonList())
        if (dungeon->tEnd < now) Fail("an ended dungeon kept after the check");
    dungeons->GetRemainTime();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false; // a kept log line would hold memory past the input
    if (size < 1) return 0;
    static const ELoginBlock kBlocks[] = {ELoginBlock::kAttendance,        ELoginBlock::kHookConnectReward,
                                          ELoginBlock::kSpecialAttendance, ELoginBlock::kPlayTime,
                                          ELoginBlock::kTimeReward,        ELoginBlock::kEventExchange,
                                          ELoginBlock::kEventDungeons};
    const ELoginBlock block = kBlocks[data[0] % (sizeof(kBlocks) / sizeof(kBlocks[0]))];
    {
        CArException guard("fuzz");
        CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
        ar.SetException(&guard);
        try {
            ReadLoginBlock(block, ar);
        } catch (CArException*) {}
    }
    Ask();
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ReadLoginBlock(block, ar);
    Ask();
    return 0;
}
