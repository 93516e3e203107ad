/*
 * Moves the client between its servers and tells the player about closed connections. Work arrives
 * as queued messages, which other threads may add, or as a target set by ConnectTo or by a close.
 * OnUpdate handles one message, or works on the target when the queue is empty. Connect results
 * and closes come back through CConnectNews to the current manager, which opens the loading,
 * title, login or disconnect windows. The flags that name the cause of a close must be set before
 * the close arrives, because OnCloseListener reads them at that moment. The edition classes send
 * their own account logins.
 */
#include "edition/ConnectManager.h"

#include <new>

#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/LoginScreens.h"
#include "edition/PlayerFacts.h"
#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "net/ChatService.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetConnectListener.h"
#include "net/NetGameBase.h"
#include "shell/Config.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

CConnectManager* CConnectManager::m_pInstance = nullptr;
// Set while a reconnect to the game server is under way; both game server results clear it. As
// long as it is set, the CONNECTTO_GAME step returns at once, so OnUpdate does not start a second
// try in each frame.
bool bConnectTry = false;

RTTI_IMPLEMENT(CConnectManager, CRTTI, &CConnectManager::CreateObject, &CConnectManager::ClearInstance)

namespace {

CRootLayer* Root() {
    return CRootLayer::GetInstance();
}

bool InField() {
    return GetPlayerFacts().InField();
}

void RestartLogin() {
    GetLoginScreens().ReStartLogin();
}

} // namespace

// The nothrow form answers null when memory runs out, so the caller gets no exception.
CRTTI* CConnectManager::CreateObject() {
    return new (std::nothrow) CConnectManager;
}

void CConnectManager::Initialize() {
    m_eConnectTo = CONNECTTO_NONE;
    m_bMoverServer = false;
}

// Records the target and closes the game and chat connections; it starts no connect itself. That
// is left to UpdateTarget, in an OnUpdate that finds the message queue empty. The account
// connection is not touched here.
void CConnectManager::ConnectTo(eConnectTo target) {
    Root()->DeleteFrame("CWndWaitingConnection");
    m_eConnectTo = target;
    CNetGameBase::GetInstance()->Disconnect(false);
    CNetChatting::GetInstance()->Disconnect(false);
}

// ---- Messages and the per-frame update --------------------------------------------------------------

void CConnectManager::AddMsg(eConnectErrorMsg kind, std::string text) {
    std::lock_guard<std::mutex> lock(m_mtxMsg);
    m_dqErrorMsg.push_back({kind, std::move(text)});
}

size_t CConnectManager::GetMsgCount() const {
    std::lock_guard<std::mutex> lock(m_mtxMsg);
    return m_dqErrorMsg.size();
}

// Copies the messages under the lock, so the caller can walk them freely while others are added;
// the queue itself is unchanged.
std::vector<std::pair<eConnectErrorMsg, std::string>> CConnectManager::GetQueuedMsgs() const {
    std::lock_guard<std::mutex> lock(m_mtxMsg);
    std::vector<std::pair<eConnectErrorMsg, std::string>> msgs;
    for (const Msg& msg : m_dqErrorMsg) msgs.emplace_back(msg.kind, msg.text);
    return msgs;
}

// The lock is released before the message is handled. A handler may therefore call AddMsg, which
// would deadlock on this non-recursive mutex if the lock were still held.
bool CConnectManager::PopMsg(Msg& msg) {
    std::lock_guard<std::mutex> lock(m_mtxMsg);
    if (m_dqErrorMsg.empty()) return false;
    msg = std::move(m_dqErrorMsg.front());
    m_dqErrorMsg.pop_front();
    return true;
}

void CConnectManager::OnUpdate() {
    // One message a frame; while one was handled the target waits for the next frame.
    Msg msg;
    if (PopMsg(msg)) {
        HandleMsg(msg);
        return;
    }
    UpdateTarget();
}

void CConnectManager::HandleMsg(const Msg& msg) {
    switch (msg.kind) {
    case CONNECTMSG_CLOSEGAME: CloseGamePopUp(msg.text); break;
    case CONNECTMSG_KEEPALIVE: OnBackgroundSendKeepAlive(); break;
    // Closes the game connection first and then writes the disconnect log; the message's text is
    // not used.
    case CONNECTMSG_DISCONNECT:
        CNetGameBase::GetInstance()->Disconnect(true);
        CScript::SaveDisconnectLog(3);
        break;
    case CONNECTMSG_CONNECTGAME: g_NetAccount.ConnectToGameServer(); break;
    case CONNECTMSG_VERSIONCHANGE: OpenVersionChangePopup(); break;
    // The message has already left the queue, so an unknown kind is logged once and does not block
    // the ones behind it.
    default:
        CLogText::LogMobile(plat::core::kInfo, "connect: message %d has no action; dropped",
                            static_cast<int>(msg.kind));
        break;
    }
}

// Runs again in each frame without a message for as long as a target is set, so each case has to
// clear its target, change it or guard against starting twice.
void CConnectManager::UpdateTarget() {
    switch (m_eConnectTo) {
    case CONNECTTO_GAME:
        // From the field, or on the way to the combination server; one try at a time.
        if ((!InField() && !g_NetAccount.m_bCombinationMode) || bConnectTry) return;
        // Set before the health check, because a check that cannot start ends in
        // ConnectFailureToGameServer, which clears it again; set afterwards, it would stay on and
        // hold back the next try.
        bConnectTry = true;
        m_bMoverServer = false;
        g_NetAccount.m_bCombinationMode = false;
        // A connect that cannot start would leave no result to end the try: it counts as failed.
        if (!g_NetAccount.GameServerHealthChecK()) {
            CLogText::LogMobile(plat::core::kWarn, "connect: the game server reconnect could not start");
            ConnectFailureToGameServer();
        }
        break;
    case CONNECTTO_TITLE: {
        // Back to the login: the character screens go, and the popups they opened with them.
        CRootLayer* root = Root();
        for (const char* name : {"CWndCharacterNameChange", "CWndCharacterNameChange2", "CWndCharacterDeletePopup",
                                 "CWndServerIntegratedRaceSelectPopup2", "CWndServerIntegratedRaceSelectPopup",
                                 "CWndServerIntegratedRaceSelectAlert", "CWndServerIntegratedRaceSelect",
                                 "CWndCharacterCreation", "CWndRaceSelect", "CWndCharacterSelect"})
            root->DeleteFrame(name);
        // Done before the title and login windows open, so that the reset does not reach them.
        if (InField()) root->Reset();
        OpenWindow("CWndMainTitle");
        GetLoginScreens().StartTitleMusic();
        OpenLoginWindow();
        // Without this the next frame would close and open the title and login windows again.
        ClearConnectTo();
        RestartLogin();
        break;
    }
    case CONNECTTO_ACCOUNT:
        CRootLayer::ConnectToAccount(0.f);
        ClearConnectTo();
        break;
    case CONNECTTO_COMBINATION:
        // The target moves on before the connect starts. This keeps the next frame from connecting
        // again, and a start that fails can still clear the target in ConnectFailureToGameServer
        // without being overwritten here.
        m_eConnectTo = CONNECTTO_COMBINATION_DONE;
        m_bMoverServer = false;
        if (!g_NetAccount.ConnectToCombinationServer()) {
            CLogText::LogMobile(plat::core::kWarn, "connect: the combination server connect could not start");
            ConnectFailureToGameServer();
        }
        break;
    case CONNECTTO_NONE:
    case CONNECTTO_COMBINATION_DONE: break;
    }
}

// ---- Closed connections -----------------------------------------------------------------------------

void CConnectManager::OnCloseListener(CNetMobile* connection) {
    if (m_bMoverServer) {
        // The game server sent the client on: reconnect from the field, to the combination server when
        // that move is pending.
        if (InField()) m_eConnectTo = g_NetAccount.m_bCombinationMode ? CONNECTTO_COMBINATION : CONNECTTO_GAME;
        return;
    }
    if (connection && connection == CNetGameBase::GetInstance()) {
        if (m_bKickedByOperator)
            OpenDisconnectAlert();
        else if (m_bServerCheck)
            OpenWindow("CWndCheckServer");
        else if (InField())
            OpenWindow("CWndDisconnect");
        else if (!GetLoginScreens().GetLoginWindow())
            OpenDisconnectAlert();
        // With a login window open the login flow reports its own failure.
        return;
    }
    if (connection && connection == &g_NetAccount) {
        if (m_bServerCheck)
            OpenWindow("CWndCheckServer");
        else if (!CNetGameBase::GetInstance()->IsConnected())
            OpenDisconnectAlert();
        // Connected to the game server: the login road itself closed the account connection.
    }
}

void CConnectManager::OpenWindow(const char* name) {
    OPEN_UIFRAME(name, 0, true, true);
}

void CConnectManager::OpenAlertAboveDisconnect(const std::string& text, void (CConnectManager::*callback)(CEvent*)) {
    // The callback finds the manager when the player answers: the box may outlive a teardown.
    CWndAlert* alert = CWndAlert::OpenWindow(
        text, 1,
        [callback](CEvent* event) {
            if (CConnectManager* manager = CConnectManager::GetInstance()) (manager->*callback)(event);
        },
        300, 144, false, true, false, 0);
    if (!alert) return;
    // The box goes one step above an open disconnect window, which could otherwise cover it and
    // keep the player from answering.
    if (CFrameLayer* disconnect = GetLoginScreens().GetDisconnectWindow())
        alert->setLocalZOrder(disconnect->getLocalZOrder() + 1);
}

// Chooses the text by cause: a kick outranks a login on another device, and within a kick the
// server's own reason outranks the text for abnormal trade. With none of these flags set, the
// general text for a lost connection is shown.
void CConnectManager::OpenDisconnectAlert() {
    std::string text = LocalText("접속이 끊겼습니다.");
    if (m_bKickedByOperator) {
        if (!m_strKickReason.empty())
            text = m_strKickReason;
        else if (m_bAbnormalTrade)
            text = LocalText("비정상적인 거래 행위로 인해 운영자에 의해 접속이 종료되었습니다.");
        else
            text = LocalText("운영자에 의해 접속이 종료되었습니다.");
        m_strKickReason.clear();
    } else if (m_bOtherDeviceLogin) {
        text = LocalText("타 기기에서 접속하여 강제 종료합니다. 타 기기에서의 접속 여부를 확인해 주세요.");
    }
    // A blocked account gets no box from here, but the flags below are cleared all the same.
    if (!m_bBlockedAccount) OpenAlertAboveDisconnect(text, &CConnectManager::OnCloseAlertListener);
    // The flags are used up by this one close; left set, they would give the next ordinary
    // disconnect the wrong cause.
    m_bKickedByOperator = false;
    m_bAbnormalTrade = false;
    m_bOtherDeviceLogin = false;
    m_bBlockedAccount = false;
}

// When the player answers, OnHealthCheckServerFail sets the chat type to 0 and sends the client
// back to the title.
void CConnectManager::CloseGamePopUp(std::string text) {
    OpenAlertAboveDisconnect(text, &CConnectManager::OnHealthCheckServerFail);
}

void CConnectManager::OpenVersionChangePopup() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("SendVersionChange");
}

// Reached from a queued message and directly from the Android background handler, so the checks
// for world and field are made here and not by the callers.
void CConnectManager::OnBackgroundSendKeepAlive() {
    if (!GetPlayerFacts().InWorld() || !InField()) return;
    CNetGameBase::GetInstance()->SendKeepAlive();
    CNetChatting::GetInstance()->SendKeepAlive();
}

// Tries to restart the login in place; only when that is refused does the client take the longer
// way through the title.
void CConnectManager::OnCloseAlertListener(CEvent*) {
    if (!GetLoginScreens().ReStartLogin()) ConnectTo(CONNECTTO_TITLE);
}

void CConnectManager::OnHealthCheckServerFail(CEvent*) {
    GetChatService().SetChatType(0);
    ConnectTo(CONNECTTO_TITLE);
}

// ---- Connect results --------------------------------------------------------------------------------

void CConnectManager::ConnectSuccessToAccount() {
    // Without a publisher object there are no credentials, and no login is sent.
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    if (!publisher) return;
    g_NetAccount.SendLogin(publisher->GetAccount(), publisher->GetPassword());
}

void CConnectManager::ConnectFailureToAccount() {
    // With no login window open the failure is passed over: no box appears and the target stays as
    // it is.
    if (!GetLoginScreens().GetLoginWindow()) return;
    // The box calls whichever login window is open when the player answers.
    CWndAlert::OpenWindow(
        LocalText("접속 실패"), 1, [](CEvent* event) { GetLoginScreens().OnLoginEvent(event); }, 300, 144, false, true,
        false, 0);
    ClearConnectTo();
    RestartLogin();
}

void CConnectManager::ConnectSuccessToGameServer() {
    bConnectTry = false;
    // The first connect after the server list (target 0) goes on to certification by itself.
    if (m_eConnectTo == CONNECTTO_GAME || m_eConnectTo == CONNECTTO_COMBINATION_DONE) {
        Root()->Reset();
        OpenWindow("CWndLoading");
    }
}

// Also called by UpdateTarget when a connect cannot even start. It ends the try, drops a pending
// combination move and rebuilds the title and login. The reset has to come before the windows and
// the alert are opened, and the cleared target keeps the next update from trying again by itself.
void CConnectManager::ConnectFailureToGameServer() {
    bConnectTry = false;
    Root()->Reset();
    g_NetAccount.m_bCombinationMode = false;
    OpenWindow("CWndMainTitle");
    OpenLoginWindow();
    CWndAlert::OpenWindow(LocalText("접속 실패"), 1, nullptr, 300, 144, false, true, false, 0);
    ClearConnectTo();
    RestartLogin();
}

// ---- The login window -------------------------------------------------------------------------------

void CConnectManager::OpenLoginWindow() {
    const std::string& name = CTargetManager::GetInstance()->GetLoginWindowName();
    CFrameLayer* frame = OPEN_UIFRAME(name, 0, true, true);
    if (!frame && name != "CWndLoginAccount") {
        // The Vorn and Quintarbrook SDK logins name windows this client does not have: the player logs
        // in with ID and password instead.
        CLogText::LogMobile(plat::core::kWarn, "connect: no login window %s; CWndLoginAccount used", name.c_str());
        frame = OPEN_UIFRAME("CWndLoginAccount", 0, true, true);
    }
    // Whichever window was opened is recorded, so DeleteLoginWindow and the close handling find
    // the fallback as well as the edition's own window.
    GetLoginScreens().SetLoginWindow(frame);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(1002, 0);
}

void CConnectManager::DeleteLoginWindow() {
    CRootLayer* root = Root();
    // The open login window may be the stand-in for a window the edition names but this client lacks.
    if (CFrameLayer* login = GetLoginScreens().GetLoginWindow())
        root->DeleteFrame(login->GetRuntimeClass()->m_lpszClassName);
    root->DeleteFrame(CTargetManager::GetInstance()->GetLoginWindowName().c_str());
    GetLoginScreens().ClearLoginWindow();
}

// ---- The publisher editions -------------------------------------------------------------------------

RTTI_SUBCLASS_IMPLEMENT(CConnectCorvatine, CConnectManager, &CConnectManager::ClearInstance)
RTTI_IMPLEMENT(CConnectVorn, CConnectManager, &CConnectVorn::CreateObject, &CConnectManager::ClearInstance)
RTTI_IMPLEMENT(CConnectQuintarbrook, CConnectManager, &CConnectQuintarbrook::CreateObject,
               &CConnectManager::ClearInstance)
RTTI_IMPLEMENT(CConnectGlimmerox, CConnectManager, &CConnectGlimmerox::CreateObject, &CConnectManager::ClearInstance)

CRTTI* CConnectVorn::CreateObject() {
    return new (std::nothrow) CConnectVorn;
}

CRTTI* CConnectQuintarbrook::CreateObject() {
    return new (std::nothrow) CConnectQuintarbrook;
}

CRTTI* CConnectGlimmerox::CreateObject() {
    return new (std::nothrow) CConnectGlimmerox;
}

namespace {

// The portal login of the Vorn and Quintarbrook SDK logins: the account connection's account becomes
// the portal user's id, and the publisher-account login goes out. False without the SDK login.
bool SendPortalLogin() {
    CConfig* config = CConfig::GetInstance();
    if (!config || config->GetLoginType() != 1) return false;
    // The account is set before the login request goes out. A true answer tells the caller not to
    // send the ID and password login as well.
    g_NetAccount.SetAccount(g_pWeftLarchLocalUser.GetUserID());
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
        g_NetAccount.SendLoginCorvatine(publisher->GetAccount());
    return true;
}

} // namespace

void CConnectVorn::ConnectSuccessToAccount() {
    // The ID and password login is used when there is no configuration or its login type is not 1.
    if (!SendPortalLogin()) CConnectManager::ConnectSuccessToAccount();
}

void CConnectQuintarbrook::ConnectSuccessToAccount() {
    if (!SendPortalLogin()) CConnectManager::ConnectSuccessToAccount();
}

void CConnectGlimmerox::ConnectSuccessToAccount() {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // Without an SDK object the login still goes out, with an empty user id.
    g_NetAccount.SendLoginGlimmerox(sdk ? sdk->m_strSdkUserId : std::string());
}

namespace {

// The connections' news reaches the connect manager of the edition, while there is one.
struct CConnectNews final : INetConnectListener {
    // None of these handlers checks the manager for null: the hook in InstallConnectManager hands
    // out this listener only while a manager exists. Code that kept the listener past the
    // manager's end would break that.
    void OnAccountConnected() override { CConnectManager::GetInstance()->ConnectSuccessToAccount(); }
    void OnAccountConnectFailed() override { CConnectManager::GetInstance()->ConnectFailureToAccount(); }
    void OnGameServerConnected() override { CConnectManager::GetInstance()->ConnectSuccessToGameServer(); }
    void OnGameServerConnectFailed() override { CConnectManager::GetInstance()->ConnectFailureToGameServer(); }
    void OnConnectionClosed(CNetMobile* connection) override {
        CConnectManager::GetInstance()->OnCloseListener(connection);
    }
    void OnKickedByOperator(bool bAbnormalTrade) override {
        CConnectManager* manager = CConnectManager::GetInstance();
        manager->m_bKickedByOperator = true;
        // The flag is only ever raised here, so a second, plain kick notice does not erase an
        // earlier one for abnormal trade.
        if (bAbnormalTrade) manager->m_bAbnormalTrade = true;
    }
    void OnKickReason(std::string reason) override {
        CConnectManager* manager = CConnectManager::GetInstance();
        manager->m_strKickReason = std::move(reason);
        // A reason alone counts as a kick, so its text is shown even when no separate kick notice
        // came.
        manager->m_bKickedByOperator = true;
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallConnectManager() {
    SetNetConnectListenerHook([]() -> INetConnectListener* {
        // One listener is enough for all editions, as it holds no state and looks up the current
        // manager on each call.
        static CConnectNews news;
        return CConnectManager::GetInstance() ? &news : nullptr;
    });
    INSTALL_RTTI_CLASS(CConnectManager);
    INSTALL_RTTI_CLASS(CConnectCorvatine);
    INSTALL_RTTI_CLASS(CConnectVorn);
    INSTALL_RTTI_CLASS(CConnectQuintarbrook);
    INSTALL_RTTI_CLASS(CConnectGlimmerox);
}
