#include "pvp/NetMsgBibleWar.h"

namespace {
CNetMsgBibleWar s_handler;
} // namespace

CNetMsgBibleWar* CNetMsgBibleWar::GetInstance() {
    return &s_handler;
}

void CNetMsgBibleWar::SendBibleWarGameOut(bool kickedOut) {
    CNetRequest packet(GetNetManager(), 3201);
    packet.PutBool(kickedOut);
    packet.Send();
}

void CNetMsgBibleWar::OnBibleWarState(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarState");
}

void CNetMsgBibleWar::OnBibleWarChat(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarChat");
}

void CNetMsgBibleWar::OnBibleWarBIbleChange(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarBIbleChange");
}

void CNetMsgBibleWar::OnBibleWarRegenTowerChange(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarRegenTowerChange");
}

void CNetMsgBibleWar::OnBibleWarBuffInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarBuffInfo");
}

void CNetMsgBibleWar::OnBibleWarBossLive(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarBossLive");
}

void CNetMsgBibleWar::OnBibleWarUserPos(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgBibleWar::OnBibleWarUserPos");
}
