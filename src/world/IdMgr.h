#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "core/IdMap.h"

class CCtrl2D;

// A released id waiting for reuse, with the time it was released.
struct _tagQUEUEID {
    unsigned long id = 0;
    unsigned long time = 0;
};

// A map from object id to control that does not own its controls: removing an entry never deletes
// one, and a control removes its own entry. Id 0 is never registered. The client issues no ids (all
// come from the server): the counter and the queue only start over with RemoveAll.
//
// The entries live in an open-addressed index that every packet's look-ups use, a few probes in one
// array. A walk in id order (rare: a whole-field pass or a check) sorts a copy of the entries the first
// time it is asked for after a change, so adding and removing, once a mover each, touch only the index.
// A walk sees the entries as they stood when it began: a change made during it is seen by the next. A
// walk that changes the registry starts no other walk inside it: that one would make the copy again.
template <class T> class CIdMap__ {
public:
    using value_type = std::pair<unsigned long, T*>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    CIdMap__(unsigned long firstId, bool flagA, bool flagB, unsigned long reuseDelay = 7200000)
        : m_nFirstId(firstId), m_nNextId(firstId), m_bFlagA(flagA), m_bFlagB(flagB), m_nReuseDelay(reuseDelay) {
        ++s_nChanges;
    }
    ~CIdMap__() { ++s_nChanges; }
    CIdMap__(const CIdMap__&) = delete;
    CIdMap__& operator=(const CIdMap__&) = delete;

    // Registers the control under its id; an entry holding another control gives way. Always true.
    bool Add(T* obj);
    T* GetAt(unsigned long id) const {
        // Control ids are 32-bit: a wider number names nothing.
        if (id > UINT32_MAX) return nullptr;
        return m_index.get(static_cast<uint32_t>(id));
    }
    // True when an entry was removed; false for id 0 or an id not registered.
    bool RemoveKey(unsigned long id) {
        if (id == 0 || id > UINT32_MAX || !m_index.erase(static_cast<uint32_t>(id))) return false;
        m_bOrderStale = true;
        ++s_nChanges;
        return true;
    }
    void RemoveAll() {
        ++s_nChanges;
        m_nNextId = 1;
        m_queueReleased.clear();
        m_index.clear();
        m_vecOrdered.clear();
        m_bOrderStale = false;
    }

    // The entries in id order, to be read.
    const_iterator begin() const { return Ordered().cbegin(); }
    const_iterator end() const { return Ordered().cend(); }
    bool empty() const { return m_index.empty(); }
    size_t size() const { return m_index.size(); }

    // Moves on with every change of any registry's entries, when a registry begins or ends, and when
    // the registry instance is let go: a look-up kept while it has not moved still stands (CIdMemo).
    static unsigned GetChanges() { return s_nChanges; }

protected:
    static void NoteChange() { ++s_nChanges; }

    unsigned long m_nFirstId;
    unsigned long m_nNextId;
    std::deque<_tagQUEUEID> m_queueReleased;
    bool m_bFlagA;
    bool m_bFlagB;
    unsigned long m_nReuseDelay;

private:
    // The sorted copy, made again when the entries changed since it was last made.
    const std::vector<value_type>& Ordered() const {
        if (m_bOrderStale) {
            m_vecOrdered.clear();
            m_vecOrdered.reserve(m_index.size());
            m_index.ForEach([this](uint32_t id, T* obj) { m_vecOrdered.emplace_back(id, obj); });
            std::sort(m_vecOrdered.begin(), m_vecOrdered.end(),
                      [](const value_type& a, const value_type& b) { return a.first < b.first; });
            m_bOrderStale = false;
        }
        return m_vecOrdered;
    }

    CIdMap<T*> m_index;
    mutable std::vector<value_type> m_vecOrdered;
    mutable bool m_bOrderStale = false;
    static inline unsigned s_nChanges = 0;
};

// The registry of the world's controls by server id: packets name objects only by these ids.
class CIdMgr : public CIdMap__<CCtrl2D> {
public:
    static CIdMgr* GetInstance() { return m_pInstance ? m_pInstance : MakeInstance(); }
    static void DestroyInstance();
    static void ClearInstance();

    CCtrl2D* GetObj(unsigned long id) const { return GetAt(id); }
    // The control only when it is a mover or a player (class type 5 or 6).
    CCtrl2D* GetMover(unsigned long id) const;
    // The control only when it is a player (class type 6).
    CCtrl2D* GetUser(unsigned long id) const;

    static CIdMgr* m_pInstance;

private:
    CIdMgr() : CIdMap__<CCtrl2D>(1, false, false) {}
    static CIdMgr* MakeInstance();
};

extern CIdMgr* CIdMgrInstance;

// The last look-up in the registry (CIdMgr::m_pInstance) of a reader that asks for the same id many
// times in a row (a run of hit decisions names one target, one attacker for several slots): kept
// while no registry has changed and no other has become the registry.
class CIdMemo {
public:
    CCtrl2D* GetObj(unsigned long id) {
        if (id != m_nId || m_nChanges != CIdMgr::GetChanges()) {
            const CIdMgr* ids = CIdMgr::m_pInstance;
            m_pObj = ids ? ids->GetObj(id) : nullptr;
            m_nId = id;
            m_nChanges = CIdMgr::GetChanges();
        }
        return m_pObj;
    }
    // The id last asked and the object it named then (null before any).
    unsigned long GetLastId() const { return m_nId; }
    CCtrl2D* GetLastObj() const { return m_pObj; }

private:
    unsigned long m_nId = 0;
    unsigned m_nChanges = CIdMgr::GetChanges();
    CCtrl2D* m_pObj = nullptr;
};
