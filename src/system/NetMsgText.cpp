#include "system/NetMsgText.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "edition/ConnectManager.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterNameChange.h"
#include "login/WndLogin.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgText s_handler;
} // namespace

CNetMsgText* CNetMsgText::GetInstance() {
    return &s_handler;
}

void CNetMsgText::AddMessage() {
    CNetGameBase::SetHandler(21840, CNetGameBase::NetTargetPair::Make(this, &CNetMsgText::OnAlertMessage));
}

// 21840: u16 alert code | for codes other than 25, 26, 27 and 4528 the text's format arguments
void CNetMsgText::OnAlertMessage(CAr& ar, CObj2D*) {
    const int code = ar.GetWord();
    CConnectManager* manager = CConnectManager::GetInstance();
    switch (code) {
    case 25:
    case 4528:
        if (manager) {
            manager->m_bKickedByOperator = true;
            if (code == 4528) manager->m_bAbnormalTrade = true;
        }
        break;
    case 26:
        if (manager) manager->m_bOtherDeviceLogin = true;
        break;
    case 27:
        if (manager) manager->m_bServerCheck = true;
        break;
    default:
        CLogText::LogMobile(4, "text: alert %d is not shown yet", code);
        break;
    }
}

void CNetMsgText::OnSystemMessage(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnSystemMessage");
}

void CNetMsgText::OnSystemMessageEx(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnSystemMessageEx");
}

void CNetMsgText::OnSystemMessageGM(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnSystemMessageGM");
}

void CNetMsgText::OnTextBroadCasting(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnTextBroadCasting");
}

void CNetMsgText::OnText(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnText");
}

void CNetMsgText::OnTextBroadCastingLegacy(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnTextBroadCastingLegacy");
}

bool CNetMsgText::TextMessageHandler(int textId, unsigned, const std::string& text) {
    switch (textId) {
    case 12:
        if (CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance()) {
            creation->AcceptNameAlert(text);
            return true;
        }
        return false;
    case 24:
        if (CWndCharacterNameChange* rename = CWndCharacterNameChange::GetInstance()) {
            rename->AcceptNameAlert(text);
            return true;
        }
        return false;
    case 28: // and shown as well
        if (CWndLogin* login = CWndLogin::GetInstance()) login->EnabledLoginButton(true);
        return false;
    default: return false;
    }
}
