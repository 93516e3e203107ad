#include "world/PlayerBot.h"

#include <new>

#include "app/DestroyInstance.h"
#include "world/User2D.h"

CPlayerBot* CPlayerBot::m_pInstance = nullptr;

CPlayerBot* CPlayerBot::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CPlayerBot;
        if (m_pInstance) AddDestroyInstance(&CPlayerBot::DestroyInstance);
    }
    return m_pInstance;
}

void CPlayerBot::DestroyInstance() {
    CPlayerBot* instance = m_pInstance;
    m_pInstance = nullptr;
    delete instance;
}

void CPlayerBot::ClearInstance() {
    m_pInstance = nullptr;
}

void CPlayerBot::SetNavNode(const std::string& name, unsigned id, float x, float z, int zones) {
    m_navNode = {name, id, x, z, zones};
}

bool CPlayerBot::OnNavTarget(const std::string& name, unsigned id, float x, float z) {
    if (!CUser2D::GetActiveUser() || x == 0 || z == 0) return false;
    m_navTarget = {name, id, x, z, m_navNode.nZoneCount};
    m_bAutoMove = true;
    return true;
}
