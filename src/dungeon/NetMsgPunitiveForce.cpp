#include "dungeon/NetMsgPunitiveForce.h"

namespace {
CNetMsgPunitiveForce s_handler;
} // namespace

CNetMsgPunitiveForce* CNetMsgPunitiveForce::GetInstance() {
    return &s_handler;
}

void CNetMsgPunitiveForce::OnPunitiveForceEnterStatus(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgPunitiveForce::OnPunitiveForceEnterStatus");
}

void CNetMsgPunitiveForce::OnPunitiveForceStart(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgPunitiveForce::OnPunitiveForceStart");
}
