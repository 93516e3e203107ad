#include "guide/SequenceEventManager.h"

#include <new>

#include "shell/SceneHooks.h"
#include "core/DestroyInstance.h"

CSequenceEventManager* CSequenceEventManager::m_pInstance = nullptr;

CSequenceEventManager* CSequenceEventManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CSequenceEventManager;
        if (m_pInstance) AddDestroyInstance(&CSequenceEventManager::DestroyInstance);
    }
    return m_pInstance;
}

void CSequenceEventManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CSequenceEventManager::ClearInstance() {
    m_pInstance = nullptr;
}

void CSequenceEventManager::Push(CSequenceEvent* event) {
    if (event) m_queEvent.emplace_back(event);
}

void CSequenceEventManager::Clear() {
    m_queEvent.clear();
    m_bWaiting = false;
}

// ---- Installed by the floor list.
void InstallSequenceEventManager() {
    GetSceneHooks().clearSequenceEvents = [] {
        if (CSequenceEventManager* manager = CSequenceEventManager::GetInstance()) manager->Clear();
    };
    GetSceneHooks().updateSequenceEvents = [] {
        if (CSequenceEventManager* manager = CSequenceEventManager::GetInstance()) manager->OnUpdate();
    };
}
