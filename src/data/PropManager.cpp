#include "data/PropManager.h"

IMPLEMENT_PROP_INSTANCE(CPropManager)

bool CPropManager::Add(const std::string& name, CPropBase* table) {
    if (!table) return false;
    if (!m_mapByName.emplace(name, table).second) return false;
    m_vecOrder.push_back(Entry{name, table, false});
    table->SetFileName(name);
    return true;
}

void CPropManager::Load() {
    for (Entry& entry : m_vecOrder) entry.loaded = entry.table->Load();
}

CPropBase* CPropManager::Find(const std::string& name) const {
    auto found = m_mapByName.find(name);
    return found == m_mapByName.end() ? nullptr : found->second;
}
