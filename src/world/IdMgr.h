#pragma once
#include <cstdint>
#include <deque>
#include <map>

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
// The entries stand twice: in id order (a walk sees them sorted) and in an open-addressed index that
// every packet's look-ups use, a few probes in one array instead of a walk down a tree. Both change
// only through Add, RemoveKey and RemoveAll, so they always hold the same entries.
template <class T> class CIdMap__ : private std::map<unsigned long, T*> {
    using Ordered = std::map<unsigned long, T*>;

public:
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
        if (id == 0 || this->erase(id) == 0) return false;
        m_index.erase(static_cast<uint32_t>(id));
        ++s_nChanges;
        return true;
    }
    void RemoveAll() {
        ++s_nChanges;
        m_nNextId = 1;
        m_queueReleased.clear();
        this->clear();
        m_index.clear();
    }

    // The entries in id order, to be read.
    typename Ordered::const_iterator begin() const { return Ordered::cbegin(); }
    typename Ordered::const_iterator end() const { return Ordered::cend(); }
    using Ordered::empty;
    using Ordered::size;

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
    CIdMap<T*> m_index;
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
