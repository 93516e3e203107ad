#include "pvp/NetMsgSiege.h"

namespace {
CNetMsgSiege s_handler;
} // namespace

CNetMsgSiege* CNetMsgSiege::GetInstance() {
    return &s_handler;
}

void CNetMsgSiege::OnSiegeGuildName(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgSiege::OnSiegeGuildName");
}

void CNetMsgSiege::OnSiegeGuildLeaderUserId(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgSiege::OnSiegeGuildLeaderUserId");
}
