/*
 * Keeps the single instance of the event queue, takes pushed events into it, and gives the scene
 * hooks two callbacks that look the instance up on each call.
 */
#include "guide/SequenceEventManager.h"

#include <new>

#include "core/Singleton.h"
#include "shell/SceneHooks.h"

CSequenceEventManager* CSequenceEventManager::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CSequenceEventManager)

void CSequenceEventManager::ClearInstance() {
    m_pInstance = nullptr;
}

void CSequenceEventManager::Push(CSequenceEvent* event) {
    // The unique_ptr is built straight from the raw pointer, so the caller must not delete the
    // event afterwards.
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
