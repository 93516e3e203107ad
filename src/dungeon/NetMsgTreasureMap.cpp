#include "dungeon/NetMsgTreasureMap.h"

namespace {
CNetMsgTreasureMap s_handler;
} // namespace

CNetMsgTreasureMap* CNetMsgTreasureMap::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgTreasureMap> s_netMsgHandlerRegistrar(290);
