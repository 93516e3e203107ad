#include "social/NetMsgFriend.h"

namespace {
CNetMsgFriend s_handler;
} // namespace

CNetMsgFriend* CNetMsgFriend::GetInstance() {
    return &s_handler;
}

void CNetMsgFriend::SendFriendsUpdateInfo() {
    CNetRequest packet(GetNetManager(), 2902);
    packet.Send();
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgFriend> s_netMsgHandlerRegistrar(300);
