#include "quest/QuestManager.h"

#include <new>

#include "app/DestroyInstance.h"

CQuestManager* CQuestManager::m_pInstance = nullptr;

CQuestManager* CQuestManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CQuestManager;
        if (m_pInstance) AddDestroyInstance(&CQuestManager::DestroyInstance);
    }
    return m_pInstance;
}

void CQuestManager::DestroyInstance() {
    CQuestManager* instance = m_pInstance;
    ClearInstance();
    delete instance;
}

void CQuestManager::ClearInstance() {
    m_pInstance = nullptr;
}

void CQuestManager::SetQuestStatus(QuestId id, int status) {
    if (status == 0)
        m_mapStatus.erase(id);
    else
        m_mapStatus[id] = status;
}

int CQuestManager::GetQuestStatus(QuestId id) const {
    auto it = m_mapStatus.find(id);
    return it != m_mapStatus.end() ? it->second : 0;
}
