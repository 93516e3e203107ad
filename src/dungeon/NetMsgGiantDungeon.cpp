#include "dungeon/NetMsgGiantDungeon.h"

namespace {
CNetMsgGiantDungeon s_handler;
} // namespace

CNetMsgGiantDungeon* CNetMsgGiantDungeon::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgGiantDungeon> s_netMsgHandlerRegistrar(230);
