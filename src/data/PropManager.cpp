#include "data/PropManager.h"

#include <algorithm>
#include <memory>

#include "data/LoadHelpers.h"
#include "resource/ConfigValues.h"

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

void CPropManager::Load(const std::vector<std::string>& beside, const std::string& joinBefore) {
    GetConfigValues(); // made here, if it was not yet, before two threads read the configured language
    // A job per table loaded beside, by its entry; the list does not change while the tables load.
    std::vector<std::unique_ptr<CLoadJob>> jobs(m_vecOrder.size());
    for (size_t i = 0; i < m_vecOrder.size(); ++i) {
        Entry& entry = m_vecOrder[i];
        if (std::find(beside.begin(), beside.end(), entry.name) == beside.end()) continue;
        jobs[i] = std::make_unique<CLoadJob>([&entry] { entry.loaded = entry.table->Load(); });
        jobs[i]->Post();
    }
    const auto joinAll = [&jobs] {
        for (std::unique_ptr<CLoadJob>& job : jobs)
            if (job) job->Finish();
    };
    for (size_t i = 0; i < m_vecOrder.size(); ++i) {
        if (m_vecOrder[i].name == joinBefore) joinAll();
        if (jobs[i])
            jobs[i]->RunHereUnlessStarted(); // a table no helper has started loads in its turn
        else
            m_vecOrder[i].loaded = m_vecOrder[i].table->Load();
    }
    joinAll();
}

CPropBase* CPropManager::Find(const std::string& name) const {
    auto found = m_mapByName.find(name);
    return found == m_mapByName.end() ? nullptr : found->second;
}
