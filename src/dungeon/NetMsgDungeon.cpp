#include "dungeon/NetMsgDungeon.h"

namespace {
CNetMsgDungeon s_handler;
} // namespace

CNetMsgDungeon* CNetMsgDungeon::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgDungeon> s_netMsgHandlerRegistrar(110);
