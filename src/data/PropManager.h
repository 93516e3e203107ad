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
    // Load, with the tables registered under `beside` loaded on the load helpers from the start, while
    // this thread loads the others: all of them are loaded before the table under `joinBefore` and
    // before this returns. They must look at no other table and the tables before `joinBefore` must not
    // look at them. One no helper takes loads here, in its turn.
    void Load(const std::vector<std::string>& beside, const std::string& joinBefore);

    CPropBase* Find(const std::string& name) const;
    const std::vector<Entry>& GetEntries() const { return m_vecOrder; }
    int GetCount() const { return static_cast<int>(m_vecOrder.size()); }

private:
    CPropManager() = default;

    std::unordered_map<std::string, CPropBase*> m_mapByName{10};
    std::vector<Entry> m_vecOrder;
};

DECLARE_PROP_GLOBAL(CPropManager)
