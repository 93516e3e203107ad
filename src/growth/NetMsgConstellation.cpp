#include "growth/NetMsgConstellation.h"

namespace {
CNetMsgConstellation s_handler;
} // namespace

CNetMsgConstellation* CNetMsgConstellation::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgConstellation> s_netMsgHandlerRegistrar(420);
