#pragma once
#include <map>

class CObj2D;

// The registry of world objects by server id. So far the lookups the connections use; registration
// comes with the zone objects. Objects are not owned.
class CIdMgr {
public:
    static CIdMgr* GetInstance();
    static void DestroyInstance();

    void AddObj(CObj2D* obj);
    void RemoveObj(CObj2D* obj);
    CObj2D* GetObj(unsigned long id) const;
    // The object only when it is a mover or a player.
    CObj2D* GetMover(unsigned long id) const;
    void RemoveAll() { m_mapObj.clear(); }

    static CIdMgr* m_pInstance;

private:
    CIdMgr() = default;
    std::map<unsigned long, CObj2D*> m_mapObj;
};
