#include "dungeon/NetMsgLabyrinth.h"

#include "net/NetChatting.h"

namespace {
CNetMsgLabyrinth s_handler;
} // namespace

CNetMsgLabyrinth* CNetMsgLabyrinth::GetInstance() {
    return &s_handler;
}

void CNetMsgLabyrinth::SendLabyrinthOut() {
    CNetRequest packet(GetNetManager(), 3169);
    packet.Send();
}

void CNetMsgLabyrinth::OnHellgardenWarInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgLabyrinth::OnHellgardenWarInfo");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgLabyrinth> s_netMsgHandlerRegistrar(490);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {3173, [](CAr& ar) { CNetMsgLabyrinth::GetInstance()->OnHellgardenWarInfo(ar, nullptr); }},
});
