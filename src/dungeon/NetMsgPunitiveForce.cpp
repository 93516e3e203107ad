#include "dungeon/NetMsgPunitiveForce.h"

#include "net/NetChatting.h"
#include "render/effects/EnvironmentalEff.h"

namespace {
CNetMsgPunitiveForce s_handler;
} // namespace

CNetMsgPunitiveForce* CNetMsgPunitiveForce::GetInstance() {
    return &s_handler;
}

void CNetMsgPunitiveForce::SendPunitiveForceGameOut() {
    CNetRequest packet(GetNetManager(), 3121);
    packet.Send();
}

void CNetMsgPunitiveForce::OnPunitiveForceEnterStatus(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgPunitiveForce::OnPunitiveForceEnterStatus");
}

void CNetMsgPunitiveForce::OnPunitiveForceStart(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgPunitiveForce::OnPunitiveForceStart");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgPunitiveForce> s_netMsgHandlerRegistrar(440);

// The announcements the chatting connection passes on to the punitive force, once the zone's
// environment effect is up.
static const CChattingForwardRegistrar s_chattingForwards({
    {3125,
     [](CAr& ar) {
         if (CEnvironmentalEff::GetInstance())
             CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceEnterStatus(ar, nullptr);
     }},
    {3127,
     [](CAr& ar) {
         if (CEnvironmentalEff::GetInstance())
             CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceStart(ar, nullptr);
     }},
});
