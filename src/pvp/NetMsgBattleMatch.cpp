#include "pvp/NetMsgBattleMatch.h"

namespace {
CNetMsgBattleMatch s_handler;
} // namespace

CNetMsgBattleMatch* CNetMsgBattleMatch::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgBattleMatch> s_netMsgHandlerRegistrar(80);
