#include "social/NetMsgPartyDice.h"

namespace {
CNetMsgPartyDice s_handler;
} // namespace

CNetMsgPartyDice* CNetMsgPartyDice::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgPartyDice> s_netMsgHandlerRegistrar(50);
