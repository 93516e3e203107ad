#include "quest/NetMsgDailyMission.h"

namespace {
CNetMsgDailyMission s_handler;
} // namespace

CNetMsgDailyMission* CNetMsgDailyMission::GetInstance() {
    return &s_handler;
}
