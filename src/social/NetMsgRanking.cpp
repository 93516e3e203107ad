#include "social/NetMsgRanking.h"

namespace {
CNetMsgRanking s_handler;
} // namespace

CNetMsgRanking* CNetMsgRanking::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgRanking> s_netMsgHandlerRegistrar(180);
