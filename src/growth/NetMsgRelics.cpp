#include "growth/NetMsgRelics.h"

namespace {
CNetMsgRelics s_handler;
} // namespace

CNetMsgRelics* CNetMsgRelics::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgRelics> s_netMsgHandlerRegistrar(90);
