/*
 * Creates the configuration object on first use and keeps the static member and the global pointer
 * equal: creation, teardown and clearing each write both.
 */
#include "app/Config.h"

#include <new>

#include "app/DestroyInstance.h"

CConfig* CConfig::m_pInstance = nullptr;
CConfig* CConfigInstance = nullptr;

CConfig* CConfig::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CConfig;
        CConfigInstance = m_pInstance;
        if (m_pInstance) AddDestroyInstance(&CConfig::DestroyInstance);
    }
    return m_pInstance;
}

void CConfig::DestroyInstance() {
    delete m_pInstance;
    ClearInstance();
}

void CConfig::ClearInstance() {
    m_pInstance = nullptr;
    CConfigInstance = nullptr;
}
