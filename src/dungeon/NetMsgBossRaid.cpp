#include "dungeon/NetMsgBossRaid.h"

namespace {
CNetMsgBossRaid s_handler;
} // namespace

CNetMsgBossRaid* CNetMsgBossRaid::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgBossRaid> s_netMsgHandlerRegistrar(140);
