#include "social/NetMsgPartyMatch.h"

namespace {
CNetMsgPartyMatch s_handler;
} // namespace

CNetMsgPartyMatch* CNetMsgPartyMatch::GetInstance() {
    return &s_handler;
}

void CNetMsgPartyMatch::SendJoinPartyMatch(int id, bool join, int) {
    CNetRequest packet(GetNetManager(), 2651);
    packet.PutInt(id);
    packet.PutBool(join);
    packet.PutByte(0);
    packet.Send();
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgPartyMatch> s_netMsgHandlerRegistrar(150);
