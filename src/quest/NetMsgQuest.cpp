#include "quest/NetMsgQuest.h"

#include "world/Mover2D.h"

namespace {
CNetMsgQuest s_handler;
} // namespace

CNetMsgQuest* CNetMsgQuest::GetInstance() {
    return &s_handler;
}

void CNetMsgQuest::SendRequestNPC(CCtrl2D* npc, bool talk) {
    if (!npc || npc->GetBaseType() != 5) return;
    SendRequestNPCWithCharacterKey(static_cast<CMover2D*>(npc)->GetCharacterKey(), talk);
}

bool CNetMsgQuest::IsSendDelayMsgTimeOver() {
    if (m_bSendDelayStarted && !m_tmSendDelay.IsTimeOut()) return false;
    m_bSendDelayStarted = true;
    m_tmSendDelay.Set(kSendDelay, false);
    return true;
}

void CNetMsgQuest::SendRequestNPCWithCharacterKey(const std::string& key, bool talk) {
    CNetRequest packet(GetNetManager(), 327);
    packet.PutString(key);
    packet.PutBool(talk);
    packet.Send();
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgQuest> s_netMsgHandlerRegistrar(30);
