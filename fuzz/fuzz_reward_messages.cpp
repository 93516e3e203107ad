// The reward messages over arbitrary bytes, read through an armed archive as the game connection's
// dispatch reads them: the first byte picks the message (3147 the server's reward popup, 2917 the
// exchange answer, 2916, 2920, 2937, 2938, 3219, 3221, 3222, 2398, 2722, 3223, 1156), the rest is its
// body. Afterwards the state must hold its ranges.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "event/AttendanceMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/NetMsgReward.h"
#include "world/User2D.h"

namespace {

CNetMsgReward* Messages() {
    return CNetMsgReward::GetInstance();
}

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) { Messages()->OnRewardPopup(ar, nullptr); },
    [](CAr& ar) { Messages()->OnEventExchangeItem(ar, nullptr); },
    [](CAr& ar) { Messages()->OnEventExchangeList(ar, nullptr); },
    [](CAr& ar) { Messages()->OnSpecialAttendEventInfo(ar, nullptr); },
    [](CAr& ar) { Messages()->OnPlayTimeEventMyInfo(ar, nullptr); },
    [](CAr& ar) { Messages()->OnPlayTimeEventData(ar, nullptr); },
    [](CAr& ar) { Messages()->OnEventDungeonEnterInfo(ar, nullptr); },
    [](CAr& ar) { Messages()->OnEventDungeonChangeList(ar, nullptr); },
    [](CAr& ar) { Messages()->OnEventDungeonRewardInfo(ar, nullptr); },
    [](CAr& ar) { Messages()->OnAccessTimeEventReward(ar, nullptr); },
    [](CAr& ar) { Messages()->OnComingReward(ar, nullptr); },
    [](CAr& ar) { Messages()->OnEventSupportReward(ar, nullptr); },
    [](CAr& ar) { Messages()->OnDailySerialConnect(ar, nullptr); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false; // a kept log line would hold memory past the input
    if (size == 0) return 0;
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    if (CEventExchange::GetInstance()->GetExchangeCount(CEventExchange::kSlots) != -1) __builtin_trap();
    const int played = CAttendanceMgr::GetInstance()->GetPlayTime();
    if (played < 0 || played > CAttendanceMgr::kDaySeconds) __builtin_trap();
    CEventDungeonManager::GetInstance()->IsEvent();
    return 0;
}
