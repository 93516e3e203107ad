/*
 * Offers the way back after a lost game connection and turns each button into a target for the
 * connect manager. The login button goes to the title directly. The reconnect button goes straight
 * to the game unless SDK login 4 or 7 is active; then the SDK is asked first, and OnServerList or
 * OnGlimmerOxReConnect chooses between game and title. The waiting popup takes its height from the
 * disconnect window when that is open.
 */
#include "login/WndDisconnect.h"

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "edition/ConnectManager.h"
#include "edition/PublisherServerInfo.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "login/WndLogin.h"
#include "net/NetAccount.h"
#include "shell/Config.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndDisconnect, CFrameLayer)

namespace {

// Without a connect manager the request is dropped without a log line.
void ConnectTo(eConnectTo target) {
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(target);
}

// The Corvatine and Quintarbrook SDK logins log the portal user in again on the way back.
void MarkPortalReLogin() {
    if (CWndLogin::IsSdkLogin(4) || CWndLogin::IsSdkLogin(6)) g_pWeftLarchLocalUser.SetReLogin(true);
}

} // namespace

CWndDisconnect::~CWndDisconnect() {
    unscheduleUpdate();
}

bool CWndDisconnect::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    const bool built = CFrameLayer::Initialize(parent, anchor);
    m_pLoginButton = GetNodeAt(IDC_LOGIN);
    m_pConnectButton = GetNodeAt(IDC_CONNECT);
    CConnectManager* manager = CConnectManager::GetInstance();
    // The flag serves one opening: it is cleared even when the layout has no message label, so a
    // later ordinary disconnect keeps the layout's own text.
    if (manager && manager->m_bOtherDeviceLogin) {
        if (auto* label = Control<CLabelControl>(IDC_MESSAGE))
            label->SetString(
                LocalText("타 기기에서 접속하여 강제 종료합니다. 타 기기에서의 접속 여부를 확인해 주세요."));
        manager->m_bOtherDeviceLogin = false;
    }
    setLocalZOrder(kZOrder);
    scheduleUpdate();
    return built;
}

void CWndDisconnect::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndDisconnect> kTaps[] = {
        {IDC_CONNECT, &CWndDisconnect::OnBnClickedConnect},
        {IDC_LOGIN, &CWndDisconnect::OnBnClickedLogin},
    };
    DispatchTap(this, id, kTaps);
}

void CWndDisconnect::OnBnClickedLogin() {
    m_nConnectTarget = CONNECTTO_TITLE;
    // Marked before the connect call, so the flag is already set when the way back to the title
    // begins.
    MarkPortalReLogin();
    ConnectTo(CONNECTTO_TITLE);
}

void CWndDisconnect::OnBnClickedConnect() {
    m_nConnectTarget = CONNECTTO_GAME;
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // Without an SDK object, logins 4 and 7 also take the direct reconnect in the last branch.
    if (CWndLogin::IsSdkLogin(4) && sdk) {
        // The SDK's health check answers and continues the reconnect.
        sdk->SendHealthCheckServer(g_NetAccount.GetSelectedServer(), true);
    } else if (CWndLogin::IsSdkLogin(7) && sdk) {
        // The answer comes through OnGlimmerOxReConnect.
        sdk->SendNativeCall("SendReSignIn");
    } else {
        ConnectTo(CONNECTTO_GAME);
    }
}

void CWndDisconnect::OnServerList() {
    CConfig* config = CConfig::GetInstance();
    const std::string version = config ? config->m_strVersion : std::string("00.00.00.00");
    const std::string chosen = IntToStr(g_NetAccount.GetSelectedServer());
    for (const CPublisherServerInfo& entry : CPublisherServerInfoList::m_vServerList)
        if (entry.m_strServerId == chosen && entry.m_strVersion == version) {
            ConnectTo(CONNECTTO_GAME);
            return;
        }
    CLogText::LogMobile(plat::core::kInfo, "disconnect: server %s is not listed with this version; back to the title",
                        chosen.c_str());
    MarkPortalReLogin();
    ConnectTo(CONNECTTO_TITLE);
}

void CWndDisconnect::OnGlimmerOxReConnect(bool ok) {
    // This answers the request made for login 7; MarkPortalReLogin covers 4 and 6, so no mark is
    // set here.
    ConnectTo(ok ? CONNECTTO_GAME : CONNECTTO_TITLE);
}

// ---- The waiting popup ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndWaiting, CFrameLayer)

bool CWndWaiting::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    const bool built = CFrameLayer::Initialize(parent, anchor);
    CWndDisconnect* disconnect = CWndDisconnect::GetInstance();
    // 2001 above an open disconnect window, else 901; decided once, at build.
    setLocalZOrder(disconnect ? disconnect->getLocalZOrder() + 1 : kZOrder);
    return built;
}

// ---- Installed by the floor list.
void InstallWndDisconnect() {
    INSTALL_FRAME_WINDOW(CWndDisconnect, 1057);
    INSTALL_FRAME_WINDOW(CWndWaiting, 1109);
}
