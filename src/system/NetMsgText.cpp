#include "system/NetMsgText.h"

#include "ui/RootLayer.h"
#include "app/shell/SystemNotice.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropText.h"
#include "edition/ConnectManager.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterNameChange.h"
#include "login/WndCharacterSelect.h"
#include "login/WndLogin.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMobile.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace {
CNetMsgText s_handler;

// Broadcasts and announcements are not shown over the character screens.
bool OnCharacterScreens() {
    return CWndCharacterCreation::GetInstance() || CWndCharacterSelect::GetInstance();
}

void OkBox(const std::string& text, std::function<void(CEvent*)> callback = nullptr) {
    CWndAlert::OpenWindow(text, 1, std::move(callback), 300, 144, false, true, false, 0);
}

} // namespace

CNetMsgText* CNetMsgText::GetInstance() {
    return &s_handler;
}

void CNetMsgText::AddMessage() {
    CNetGameBase::SetHandler(516, CNetGameBase::NetTargetPair::Make(this, &CNetMsgText::OnText));
    CNetGameBase::SetHandler(592, CNetGameBase::NetTargetPair::Make(this, &CNetMsgText::OnTextId));
    CNetGameBase::SetHandler(583, CNetGameBase::NetTargetPair::Make(this, &CNetMsgText::OnConnectNotice));
    CNetGameBase::SetHandler(594, CNetGameBase::NetTargetPair::Make(this, &CNetMsgText::OnTextBroadCasting));
    CNetGameBase::SetHandler(21840, CNetGameBase::NetTargetPair::Make(this, &CNetMsgText::OnAlertMessage));
}

// A server text by id: the record's text, formatted with the arguments that follow when `arguments` is
// given; an id without a record shows nothing (and the rest of the body is not read).
void CNetMsgText::ShowTextById(int textId, CAr* arguments) {
    const PropText* record = CPropText::GetInstance()->GetPropText(textId);
    if (!record) {
        CLogText::LogMobile(4, "text: no server text %d", textId);
        return;
    }
    const std::string text = arguments ? arguments->GetStringFormat(record->strText.c_str()) : record->strText;
    if (TextMessageHandler(textId, text)) PutText(text);
}

void CNetMsgText::OnText(CAr& ar, CObj2D*) {
    const int textId = ar.GetWord();
    if (textId == 0) {
        const std::string text = ar.GetString();
        if (TextMessageHandler(0, text)) PutText(text);
        return;
    }
    ShowTextById(textId, &ar);
}

void CNetMsgText::OnTextId(CAr& ar, CObj2D*) {
    ShowTextById(ar.GetWord(), nullptr);
}

void CNetMsgText::OnConnectNotice(CAr& ar, CObj2D*) {
    ShowTextById(ar.GetWord(), nullptr);
}

void CNetMsgText::OnTextBroadCasting(CAr& ar, CObj2D*) {
    if (OnCharacterScreens()) return;
    const int textId = ar.GetWord();
    CPropText* texts = CPropText::GetInstance();
    if (!texts->IsCanBroadCast(textId)) return;
    const PropText* record = texts->GetPropText(textId);
    if (!record) return;
    const std::string text = ar.GetStringFormat(record->strText.c_str());
    // The HUD's broadcast strip is not part of this client yet: the text is logged.
    if (TextMessageHandler(textId, text)) CLogText::LogMobile(4, "text: broadcast %d: %s", textId, text.c_str());
}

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
        return;
    case 26:
        if (manager) manager->m_bOtherDeviceLogin = true;
        return;
    case 27:
        if (manager) manager->m_bServerCheck = true;
        return;
    default: break;
    }
    const PropText* record = CPropText::GetInstance()->GetPropText(code);
    if (!record) {
        CLogText::LogMobile(4, "text: no server text %d for the alert", code);
        return;
    }
    const std::string text = ar.GetStringFormat(record->strText.c_str());
    if (TextMessageHandler(code, text)) OkBox(text);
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

void CNetMsgText::OnTextBroadCastingLegacy(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnTextBroadCastingLegacy");
}

bool CNetMsgText::TextMessageHandler(int textId, const std::string& text) {
    switch (textId) {
    case 12:
        if (CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance()) creation->AcceptNameAlert(text);
        return false;
    case 24:
        if (CWndCharacterNameChange* rename = CWndCharacterNameChange::GetInstance()) rename->AcceptNameAlert(text);
        return false;
    case 28:
        if (CWndLogin* login = CWndLogin::GetInstance()) login->EnabledLoginButton(true);
        if (CNetMobile* connection = GetNetManager()) connection->Disconnect(true);
        OkBox(text, [](CEvent*) {
            if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
        });
        return false;
    case 1455:
    case 2778:
    case 3018:
    case 3037: OkBox(text); return false;
    case 3447:
    case 3448: return false;
    case 3577: OkBox(text, &CNetMsgText::OnGameQuit); return false;
    default: return true;
    }
}

void CNetMsgText::PutText(const std::string& text, plat::core::Color3B) {
    ShowSystemText(text);
}

void CNetMsgText::OnGameQuit(CEvent*) {
    CEvent ok(1484);
    if (CRootLayer* root = CRootLayer::GetInstance()) root->GameQuit(&ok);
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgText> s_netMsgHandlerRegistrar(190);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {21842, [](CAr& ar) { CNetMsgText::GetInstance()->OnSystemMessage(ar, nullptr); }},
    {863, [](CAr& ar) { CNetMsgText::GetInstance()->OnSystemMessageEx(ar, nullptr); }},
    {21844, [](CAr& ar) { CNetMsgText::GetInstance()->OnSystemMessageGM(ar, nullptr); }},
    {594, [](CAr& ar) { CNetMsgText::GetInstance()->OnTextBroadCasting(ar, nullptr); }},
    {2901, [](CAr& ar) { CNetMsgText::GetInstance()->OnTextBroadCastingLegacy(ar, nullptr); }},
    {516,
     [](CAr& ar) {
         if (CUser2D::GetActiveUser()) CNetMsgText::GetInstance()->OnText(ar, nullptr);
     }},
});
