#pragma once
#include <deque>
#include <map>

class CCtrl2D;

// A released id waiting for reuse, with the time it was released.
struct _tagQUEUEID {
    unsigned long id = 0;
    unsigned long time = 0;
};

// A map from object id to control that does not own its controls: removing an entry never deletes
// one, and a control removes its own entry. Id 0 is never registered. The client issues no ids (all
// come from the server): the counter and the queue only start over with RemoveAll.
template <class T> class CIdMap__ : public std::map<unsigned long, T*> {
public:
    CIdMap__(unsigned long firstId, bool flagA, bool flagB, unsigned long reuseDelay = 7200000)
        : m_nFirstId(firstId), m_nNextId(firstId), m_bFlagA(flagA), m_bFlagB(flagB), m_nReuseDelay(reuseDelay) {}

    // Registers the control under its id; an entry holding another control gives way. Always true.
    bool Add(T* obj);
    T* GetAt(unsigned long id) const {
        auto found = this->find(id);
        return found == this->end() ? nullptr : found->second;
    }
    // True when an entry was removed; false for id 0 or an id not registered.
    bool RemoveKey(unsigned long id) { return id != 0 && this->erase(id) > 0; }
    void RemoveAll() {
        m_nNextId = 1;
        m_queueReleased.clear();
        this->clear();
    }

protected:
    unsigned long m_nFirstId;
    unsigned long m_nNextId;
    std::deque<_tagQUEUEID> m_queueReleased;
    bool m_bFlagA;
    bool m_bFlagB;
    unsigned long m_nReuseDelay;
};

// The registry of the world's controls by server id: packets name objects only by these ids.
class CIdMgr : public CIdMap__<CCtrl2D> {
public:
    static CIdMgr* GetInstance();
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
};

extern CIdMgr* CIdMgrInstance;
