#include "pvp/NetMsgAgitWar.h"

#include "net/NetChatting.h"

namespace {
CNetMsgAgitWar s_handler;
} // namespace

CNetMsgAgitWar* CNetMsgAgitWar::GetInstance() {
    return &s_handler;
}

void CNetMsgAgitWar::SendAgitWarGameOut() {
    CNetRequest packet(GetNetManager(), 2961);
    packet.Send();
}

void CNetMsgAgitWar::OnAgitWarStatus(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgAgitWar::OnAgitWarStatus");
}

void CNetMsgAgitWar::OnAgitWarOccupyGuildInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgAgitWar::OnAgitWarOccupyGuildInfo");
}

void CNetMsgAgitWar::OnAgitWarStartGuildList(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgAgitWar::OnAgitWarStartGuildList");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgAgitWar> s_netMsgHandlerRegistrar(330);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {2962, [](CAr& ar) { CNetMsgAgitWar::GetInstance()->OnAgitWarStatus(ar, nullptr); }},
    {2965, [](CAr& ar) { CNetMsgAgitWar::GetInstance()->OnAgitWarOccupyGuildInfo(ar, nullptr); }},
    {2970, [](CAr& ar) { CNetMsgAgitWar::GetInstance()->OnAgitWarStartGuildList(ar, nullptr); }},
});

void CNetMsgAgitWar::SendAgitWarChatMacro(int number) {
    CNetPlainRequest packet(GetNetManager(), 2979);
    packet.PutByte(static_cast<unsigned char>(number));
    packet.Send();
}
