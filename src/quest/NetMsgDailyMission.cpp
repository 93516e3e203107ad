#include "quest/NetMsgDailyMission.h"

namespace {
CNetMsgDailyMission s_handler;
} // namespace

CNetMsgDailyMission* CNetMsgDailyMission::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgDailyMission> s_netMsgHandlerRegistrar(470);
