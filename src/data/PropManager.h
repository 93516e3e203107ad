#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "data/PropBase.h"

// The registry of the data tables: every table under its file name, in the order of registration, and
// loaded in that order. It does not own the tables (each is a singleton of its own); destroying the
// registry only empties it.
class CPropManager {
    DECLARE_PROP_INSTANCE(CPropManager)
public:
    // What the last Load did with one table, for the loading report.
    struct Entry {
        std::string name;
        CPropBase* table = nullptr;
        bool loaded = false; // the last Load opened its file
    };

    // False for a null table or a name already registered (the table then gets no file name and is
    // not loaded); otherwise registers it and sets its file name.
    bool Add(const std::string& name, CPropBase* table);
    // Loads every registered table, first registered first. A table that fails does not stop the others.
    void Load();
    // Load, with each list of `lanes` loaded on a load helper from the start, its tables in their turn,
    // while this thread loads the others: all of them are loaded before the table under `joinBefore`
    // and before this returns. A lane's tables must look at no table but those before them in the lane,
    // and the tables before `joinBefore` must not look at them. A lane no helper takes loads here, at the
    // turn of its first table; one a helper took is left to it, even when it has not started by
    // `joinBefore`, unless it waits behind other work of that helper's. Until the lanes are in at
    // `joinBefore`, this thread loads shared tables rather than wait. An empty list is a lane of shared
    // tables alone, taken from the start.
    // The tables under `shared` are shared out between the threads, in the order listed (the longest
    // loads first): a helper done with its lane takes the next one not yet taken, and so does this
    // thread once it has loaded the others; all are loaded before this returns. Each must look at no
    // other table as it loads, and no other table may look at it.
    void Load(const std::vector<std::vector<std::string>>& lanes, const std::string& joinBefore,
              const std::vector<std::string>& shared = {});

    CPropBase* Find(const std::string& name) const;
    const std::vector<Entry>& GetEntries() const { return m_vecOrder; }
    int GetCount() const { return static_cast<int>(m_vecOrder.size()); }

private:
    CPropManager() = default;

    std::unordered_map<std::string, CPropBase*> m_mapByName{10};
    std::vector<Entry> m_vecOrder;
};

DECLARE_PROP_GLOBAL(CPropManager)
