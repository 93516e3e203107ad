#include "edition/ConnectManager.h"

#include <new>

#include "app/RootLayer.h"
#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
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
