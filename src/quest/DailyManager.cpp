#include "quest/DailyManager.h"

#include <new>

#include "core/DestroyInstance.h"

CDailyManager* CDailyManager::m_pInstance = nullptr;

CDailyManager* CDailyManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CDailyManager;
        if (m_pInstance) AddDestroyInstance(&CDailyManager::DestroyInstance);
    }
    return m_pInstance;
}

void CDailyManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

const DutyEventMission* CDailyManager::GetDutyEventMission(int number) const {
    auto found = m_mapMission.find(number);
    return found == m_mapMission.end() ? nullptr : &found->second;
}
