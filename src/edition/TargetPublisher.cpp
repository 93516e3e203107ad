#include "edition/TargetPublisher.h"

#include <new>

#include "net/NetAccount.h"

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

std::string CTargetPublisher::GetServerName(int index) const {
    for (const ServerEntry& entry : m_vecServerEntry)
        if (entry.m_nIndex == index) return entry.m_strName;
    return "";
}
