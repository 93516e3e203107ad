#include "edition/TargetPublisher.h"

#include <new>

#include "app/RootLayer.h"
#include "edition/TargetManager.h"
#include "login/WndIntro.h"
#include "net/NetAccount.h"
#include "ui/FrameLayer.h"

CTargetPublisher* CTargetPublisher::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetPublisher, CRTTI, &CTargetPublisher::CreateObject, &CTargetPublisher::ClearInstance)

CRTTI* CTargetPublisher::CreateObject() {
    return new (std::nothrow) CTargetPublisher;
}

std::string CTargetPublisher::GetAccount() {
    return g_NetAccount.GetAccount();
}

std::string CTargetPublisher::GetPassword() {
    return g_NetAccount.GetPassword();
}

std::string CTargetPublisher::GetToken() {
    return g_NetAccount.GetThirdLogin();
}

void CTargetPublisher::OnServerList(CAr&) {
    ++m_nServerListCount;
}

void CTargetPublisher::OnPingResult() {
    g_NetAccount.SendPingResultSend();
}

std::string CTargetPublisher::GetServerName(int index) const {
    for (const ServerEntry& entry : m_vecServerEntry)
        if (entry.m_nIndex == index) return entry.m_strName;
    return "";
}

void CTargetPublisher::OpenIntroWindow() {
    OPEN_UIFRAME(CTargetManager::GetInstance()->GetIntroWindowName(), 0, true, true);
}

void CTargetPublisher::DeleteIntroWindow() {
    if (CRootLayer* root = CRootLayer::PeekInstance())
        root->DeleteFrame(CTargetManager::GetInstance()->GetIntroWindowName().c_str());
    CWndIntro::ClearInstance();
}

RTTI_SUBCLASS_IMPLEMENT(CTargetPublisher_CorvaTine, CTargetPublisher, &CTargetPublisher::ClearInstance)
RTTI_SUBCLASS_IMPLEMENT(CTargetPublisher_Vorn, CTargetPublisher, &CTargetPublisher::ClearInstance)
RTTI_SUBCLASS_IMPLEMENT(CTargetPublisher_Quintarbrook, CTargetPublisher, &CTargetPublisher::ClearInstance)
RTTI_SUBCLASS_IMPLEMENT(CTargetPublisher_Glimmerox, CTargetPublisher, &CTargetPublisher::ClearInstance)
