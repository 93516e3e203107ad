#include "pvp/ContentsSiege.h"

#include <new>

#include "core/DestroyInstance.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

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

bool CContentsSiege::IsPlayingZone() {
    const CUser2D* user = CUser2D::GetActiveUser();
    const CZone2D* zone = user ? user->GetZone() : nullptr;
    return zone && zone->IsSiege();
}
