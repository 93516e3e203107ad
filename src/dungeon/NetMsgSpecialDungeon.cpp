#include "dungeon/NetMsgSpecialDungeon.h"

#include "net/NetChatting.h"

namespace {
CNetMsgSpecialDungeon s_handler;
} // namespace

CNetMsgSpecialDungeon* CNetMsgSpecialDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgSpecialDungeon::SendSpecialDungeonOut() {
    CNetRequest packet(GetNetManager(), 3140);
    packet.Send();
}

void CNetMsgSpecialDungeon::OnSpecialDungeonCreate(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgSpecialDungeon::OnSpecialDungeonCreate");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgSpecialDungeon> s_netMsgHandlerRegistrar(450);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {3145, [](CAr& ar) { CNetMsgSpecialDungeon::GetInstance()->OnSpecialDungeonCreate(ar, nullptr); }},
});
