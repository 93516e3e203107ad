#include "dungeon/NetMsgInfiniteTower.h"

namespace {
CNetMsgInfiniteTower s_handler;
} // namespace

CNetMsgInfiniteTower* CNetMsgInfiniteTower::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgInfiniteTower> s_netMsgHandlerRegistrar(130);
