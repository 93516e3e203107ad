#include "pvp/ContentsSiege.h"

#include <new>

#include "app/DestroyInstance.h"

CContentsSiege* CContentsSiege::m_pInstance = nullptr;

CContentsSiege* CContentsSiege::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CContentsSiege();
        if (m_pInstance) AddDestroyInstance(&CContentsSiege::DestroyInstance);
    }
    return m_pInstance;
}

void CContentsSiege::DestroyInstance() {
    CContentsSiege* instance = m_pInstance;
    m_pInstance = nullptr;
    delete instance;
}
