#include "pvp/NetMsgOneOnOneMatch.h"

namespace {
CNetMsgOneOnOneMatch s_handler;
} // namespace

CNetMsgOneOnOneMatch* CNetMsgOneOnOneMatch::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgOneOnOneMatch> s_netMsgHandlerRegistrar(240);
