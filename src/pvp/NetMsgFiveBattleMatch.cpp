#include "pvp/NetMsgFiveBattleMatch.h"

namespace {
CNetMsgFiveBattleMatch s_handler;
} // namespace

CNetMsgFiveBattleMatch* CNetMsgFiveBattleMatch::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgFiveBattleMatch> s_netMsgHandlerRegistrar(530);
