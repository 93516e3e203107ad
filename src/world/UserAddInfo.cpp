#include "world/UserAddInfo.h"

#include <new>

#include "app/DestroyInstance.h"

CUserAddInfo* CUserAddInfo::m_pInstance = nullptr;

CUserAddInfo* CUserAddInfo::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CUserAddInfo;
        if (m_pInstance) AddDestroyInstance(&CUserAddInfo::DestroyInstance);
    }
    return m_pInstance;
}

void CUserAddInfo::DestroyInstance() {
    delete m_pInstance;
    ClearInstance();
}
