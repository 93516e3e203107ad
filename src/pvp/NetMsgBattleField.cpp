#include "pvp/NetMsgBattleField.h"

#include "core/Ar.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgBattleField s_handler;
} // namespace

CNetMsgBattleField* CNetMsgBattleField::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgBattleField> s_netMsgHandlerRegistrar(160);

void CNetMsgBattleField::AddMessage() {
    CNetGameBase::SetHandler(2733, CNetGameBase::NetTargetPair::Make(this, &CNetMsgBattleField::OnBattleFieldChatMacroChange));
}

void CNetMsgBattleField::OnBattleFieldChatMacroChange(CAr& ar, CObj2D*) {
    if (CChatMacroMgr* macros = CChatMacroMgr::GetInstance()) macros->SerializeClient(ar);
}

void CNetMsgBattleField::SendBattleFieldChatMacroChange(const std::vector<CChatMacroInfo>& changed) {
    CNetPlainRequest packet(GetNetManager(), 2733);
    packet.PutByte(static_cast<unsigned char>(changed.size()));
    for (const CChatMacroInfo& macro : changed) {
        packet.PutByte(macro.byNumber);
        packet.PutBool(macro.bFlag);
        packet.PutString(macro.strText);
    }
    packet.Send();
}

void CNetMsgBattleField::SendBattleFieldChatMacro(int number, const std::string& text) {
    CNetPlainRequest packet(GetNetManager(), 2734);
    packet.PutByte(static_cast<unsigned char>(number));
    packet.PutString(text);
    packet.Send();
}
