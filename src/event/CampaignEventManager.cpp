#include "event/CampaignEventManager.h"

#include <new>

#include "core/DestroyInstance.h"

CCampaignEventManager* CCampaignEventManager::m_pInstance = nullptr;

CCampaignEventManager* CCampaignEventManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CCampaignEventManager;
        AddDestroyInstance(&CCampaignEventManager::DestroyInstance);
    }
    return m_pInstance;
}

void CCampaignEventManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}
