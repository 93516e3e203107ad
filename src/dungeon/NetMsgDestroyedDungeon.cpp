#include "dungeon/NetMsgDestroyedDungeon.h"

namespace {
CNetMsgDestroyedDungeon s_handler;
} // namespace

CNetMsgDestroyedDungeon* CNetMsgDestroyedDungeon::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgDestroyedDungeon> s_netMsgHandlerRegistrar(220);
