#include "world/PlayerBot.h"

#include <new>

#include "app/DestroyInstance.h"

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
