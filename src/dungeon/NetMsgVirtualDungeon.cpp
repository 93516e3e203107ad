#include "dungeon/NetMsgVirtualDungeon.h"

namespace {
CNetMsgVirtualDungeon s_handler;
} // namespace

CNetMsgVirtualDungeon* CNetMsgVirtualDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgVirtualDungeon::SendVirtualDungeonOut() {
    CNetRequest packet(GetNetManager(), 3153);
    packet.Send();
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgVirtualDungeon> s_netMsgHandlerRegistrar(460);
