#include "guild/NetMsgGuild.h"

#include "net/NetChatting.h"

namespace {
CNetMsgGuild s_handler;
} // namespace

CNetMsgGuild* CNetMsgGuild::GetInstance() {
    return &s_handler;
}

void CNetMsgGuild::SendGuildDungeonExit() {
    CNetRequest packet(GetNetManager(), 2119);
    packet.Send();
}

void CNetMsgGuild::OnGuildChangeCreateCost(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgGuild::OnGuildChangeCreateCost");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgGuild> s_netMsgHandlerRegistrar(70);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {1083, [](CAr& ar) { CNetMsgGuild::GetInstance()->OnGuildChangeCreateCost(ar, nullptr); }},
});
