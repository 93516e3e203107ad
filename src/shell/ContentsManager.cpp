/*
 * Maps integer ids to contents held by plain pointer. Registrars are queued first and run in one
 * pass to fill the map, which lookups and the update then read.
 */
#include "shell/ContentsManager.h"

#include <new>

#include "core/Singleton.h"

CContentsManager* CContentsManager::m_pInstance = nullptr;
CContents CContentsManager::m_emptyConents;

namespace {

// The list is built on the first call, so a registrar can be added even during another source
// file's static initialisation, before this file's own statics exist.
std::vector<CContentsManager::ContentsRegistrar>& Registrars() {
    static std::vector<CContentsManager::ContentsRegistrar> registrars;
    return registrars;
}

} // namespace

IMPLEMENT_SINGLETON(CContentsManager)

void CContentsManager::ClearInstance() {
    m_pInstance = nullptr;
}

void CContentsManager::RegisterAllContents() {
    CContentsManager* manager = GetInstance();
    if (!manager) return;
    for (ContentsRegistrar registrar : Registrars()) registrar(*manager);
}

void CContentsManager::AddContentsRegistrar(ContentsRegistrar registrar) {
    if (registrar) Registrars().push_back(registrar);
}

void CContentsManager::AddContents(int id, CContents* contents) {
    if (contents) m_mapContents.emplace(id, contents);
}

CContents* CContentsManager::GetContents(int id) {
    auto it = m_mapContents.find(id);
    return it != m_mapContents.end() ? it->second : &m_emptyConents;
}

void CContentsManager::Update(float dt) {
    for (auto& [id, contents] : m_mapContents) contents->OnUpdate(dt);
}
