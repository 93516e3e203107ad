#include "pvp/NetMsgAgitWar.h"

namespace {
CNetMsgAgitWar s_handler;
} // namespace

CNetMsgAgitWar* CNetMsgAgitWar::GetInstance() {
    return &s_handler;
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
