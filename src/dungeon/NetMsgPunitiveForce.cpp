#include "dungeon/NetMsgPunitiveForce.h"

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
