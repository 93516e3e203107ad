#include "edition/ConnectManager.h"

#include <new>

CConnectManager* CConnectManager::m_pInstance = nullptr;

RTTI_IMPLEMENT(CConnectManager, CRTTI, &CConnectManager::CreateObject, &CConnectManager::ClearInstance)

CRTTI* CConnectManager::CreateObject() {
    return new (std::nothrow) CConnectManager;
}
