#include "combat/AIAutoHunt.h"

#include <new>

#include "app/DestroyInstance.h"
#include "core/Ar.h"

CAIAutoHunt* CAIAutoHunt::m_pInstance = nullptr;

CAIAutoHunt* CAIAutoHunt::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CAIAutoHunt;
        if (m_pInstance) AddDestroyInstance(&CAIAutoHunt::DestroyInstance);
    }
    return m_pInstance;
}

void CAIAutoHunt::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CAIAutoHunt::SerializeClient(CAr& ar) const {
    ar.PutUnsigned(m_dwOptionFlags);
    for (unsigned short limit : m_awLimit) ar.PutWord(limit);
    for (int i = 0; i < 10; ++i) ar.PutWord(0);
    ar.PutUnsigned(m_dwCrystalIndex);
}
