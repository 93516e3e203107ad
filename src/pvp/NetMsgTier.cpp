#include "pvp/NetMsgTier.h"

namespace {
CNetMsgTier s_handler;
} // namespace

CNetMsgTier* CNetMsgTier::GetInstance() {
    return &s_handler;
}

void CNetMsgTier::OnTierWeekPointClear(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnTierWeekPointClear");
}

void CNetMsgTier::OnRaceStatus(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnRaceStatus");
}

void CNetMsgTier::OnRaceTotalPoint(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnRaceTotalPoint");
}

void CNetMsgTier::OnRaceWinRace(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnRaceWinRace");
}
