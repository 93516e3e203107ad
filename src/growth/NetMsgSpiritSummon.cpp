#include "growth/NetMsgSpiritSummon.h"

namespace {
CNetMsgSpiritSummon s_handler;
} // namespace

CNetMsgSpiritSummon* CNetMsgSpiritSummon::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgSpiritSummon> s_netMsgHandlerRegistrar(120);
