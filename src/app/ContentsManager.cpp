/*
 * Builds the registry on first request and hands its destroy function to the teardown registry in
 * the same step; a registration call just raises a counter.
 */
#include "app/ContentsManager.h"

#include <new>

#include "app/DestroyInstance.h"

CContentsManager* CContentsManager::m_pInstance = nullptr;

CContentsManager* CContentsManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CContentsManager();
        if (m_pInstance) AddDestroyInstance(&CContentsManager::DestroyInstance);
    }
    return m_pInstance;
}

void CContentsManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CContentsManager::RegisterAllContents() {
    ++m_nRegisterCount;
}
