#include "data/PropManager.h"

#include <algorithm>
#include <atomic>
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

void CPropManager::Load(const std::vector<std::vector<std::string>>& lanes, const std::string& joinBefore,
                        const std::vector<std::string>& shared) {
    GetConfigValues(); // made here, if it was not yet, before two threads read the configured language
    const auto entryOf = [this](const std::string& name) -> Entry* {
        for (Entry& entry : m_vecOrder)
            if (entry.name == name) return &entry;
        return nullptr;
    };
    // A job per lane: its tables in their turn, then shared ones. The list does not change while the
    // tables load.
    struct Lane {
        std::vector<Entry*> entries;
        std::unique_ptr<CLoadJob> job;
        std::atomic<bool> loaded{false}; // its own tables, whatever the shared ones do
        bool posted = false;             // a helper took it (it may not have started yet)
    };
    std::vector<std::unique_ptr<Lane>> own;
    std::vector<Lane*> laneOf(m_vecOrder.size(), nullptr);
    for (const std::vector<std::string>& names : lanes) {
        auto lane = std::make_unique<Lane>();
        for (const std::string& name : names)
            if (Entry* entry = entryOf(name); entry && !laneOf[static_cast<size_t>(entry - m_vecOrder.data())]) {
                lane->entries.push_back(entry);
                laneOf[static_cast<size_t>(entry - m_vecOrder.data())] = lane.get();
            }
        if (!lane->entries.empty() || names.empty()) own.push_back(std::move(lane));
    }
    // The shared tables, in their listed order, each loaded by the first thread to take it.
    std::vector<Entry*> pool;
    std::vector<bool> pooled(m_vecOrder.size(), false);
    for (const std::string& name : shared)
        if (Entry* entry = entryOf(name)) {
            const size_t at = static_cast<size_t>(entry - m_vecOrder.data());
            if (laneOf[at] || pooled[at]) continue;
            pooled[at] = true;
            pool.push_back(entry);
        }
    std::atomic<size_t> next{0};
    const auto takeOne = [&pool, &next] {
        const size_t i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= pool.size()) return false;
        pool[i]->loaded = pool[i]->table->Load();
        return true;
    };
    for (std::unique_ptr<Lane>& lane : own) {
        Lane& l = *lane;
        l.job = std::make_unique<CLoadJob>([&l, &takeOne] {
            {
                // Set even when a load throws: the thread waiting for the lane goes on, and the
                // exception reaches it at the job's end.
                struct Done {
                    std::atomic<bool>& loaded;
                    ~Done() {
                        loaded.store(true, std::memory_order_release);
                        loaded.notify_all();
                    }
                } done{l.loaded};
                for (Entry* entry : l.entries) entry->loaded = entry->table->Load();
            }
            while (takeOne()) {}
        });
        l.posted = l.job->Post();
    }
    // Shared tables first while a lane is still loading. A lane a helper took is left to it, even one
    // only waking: running it here too would leave that helper idle; one waiting behind other work of
    // its helper's runs here.
    const auto joinLanes = [&own, &takeOne] {
        for (std::unique_ptr<Lane>& lane : own) {
            while (!lane->loaded.load(std::memory_order_acquire) && takeOne()) {}
            lane->job->RunHereUnlessTaken();
            lane->loaded.wait(false, std::memory_order_acquire);
        }
    };
    for (size_t i = 0; i < m_vecOrder.size(); ++i) {
        if (m_vecOrder[i].name == joinBefore) joinLanes();
        if (laneOf[i]) {
            // A lane no helper took loads in its first table's turn; one a helper took and has not
            // started yet is waited for at the join (the helper is only waking).
            if (!laneOf[i]->posted) laneOf[i]->job->RunHereUnlessStarted();
        } else if (!pooled[i])
            m_vecOrder[i].loaded = m_vecOrder[i].table->Load();
    }
    while (takeOne()) {}
    for (std::unique_ptr<Lane>& lane : own) lane->job->Finish();
}

CPropBase* CPropManager::Find(const std::string& name) const {
    auto found = m_mapByName.find(name);
    return found == m_mapByName.end() ? nullptr : found->second;
}
