#include "edition/ConnectManager.h"

#include <new>

#include "app/Config.h"
#include "app/RootLayer.h"
#include "core/LogText.h"
#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "login/WndWaitingConnection.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"

CConnectManager* CConnectManager::m_pInstance = nullptr;

RTTI_IMPLEMENT(CConnectManager, CRTTI, &CConnectManager::CreateObject, &CConnectManager::ClearInstance)

CRTTI* CConnectManager::CreateObject() {
    return new (std::nothrow) CConnectManager;
}

void CConnectManager::ConnectSuccessToAccount() {
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    if (!publisher) return;
    g_NetAccount.SendLogin(publisher->GetAccount(), publisher->GetPassword());
}

void CConnectManager::OnCloseListener(CNetMobile* connection) {
    ++m_nClosed;
    m_pLastClosed = connection;
}

void CConnectManager::DeleteLoginWindow() {
    CRootLayer::GetInstance()->DeleteFrame(CTargetManager::GetInstance()->GetLoginWindowName().c_str());
}

void CConnectManager::ConnectTo(int target) {
    CRootLayer::GetInstance()->DeleteFrame("CWndWaitingConnection");
    m_nConnectTo = target;
    CNetGameBase::GetInstance()->Disconnect(false);
    CNetChatting::GetInstance()->Disconnect(false);
}

// ---- The publisher editions -------------------------------------------------------------------------

RTTI_SUBCLASS_IMPLEMENT(CConnectCorvatine, CConnectManager, &CConnectManager::ClearInstance)
RTTI_IMPLEMENT(CConnectVorn, CConnectManager, &CConnectVorn::CreateObject, &CConnectManager::ClearInstance)
RTTI_IMPLEMENT(CConnectQuintarbrook, CConnectManager, &CConnectQuintarbrook::CreateObject,
               &CConnectManager::ClearInstance)
RTTI_IMPLEMENT(CConnectGlimmerox, CConnectManager, &CConnectGlimmerox::CreateObject,
               &CConnectManager::ClearInstance)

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

// The portal login of the Vorn and Quintarbrook SDK logins names the portal user, which is not built.
bool SendPortalLogin(const char* edition) {
    CConfig* config = CConfig::GetInstance();
    if (!config || config->GetLoginType() != 1) return false;
    CLogText::LogMobile(5, "connect: the %s portal login needs the portal user; no login sent", edition);
    return true;
}

} // namespace

void CConnectVorn::ConnectSuccessToAccount() {
    if (!SendPortalLogin("Vorn")) CConnectManager::ConnectSuccessToAccount();
}

void CConnectQuintarbrook::ConnectSuccessToAccount() {
    if (!SendPortalLogin("Quintarbrook")) CConnectManager::ConnectSuccessToAccount();
}

void CConnectGlimmerox::ConnectSuccessToAccount() {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    g_NetAccount.SendLoginGlimmerox(sdk ? sdk->m_strSdkUserId : std::string());
}
