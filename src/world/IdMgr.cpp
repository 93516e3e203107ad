#include "world/IdMgr.h"

#include <new>

#include "app/DestroyInstance.h"
#include "world/Obj2D.h"

CIdMgr* CIdMgr::m_pInstance = nullptr;

CIdMgr* CIdMgr::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CIdMgr;
        AddDestroyInstance(&CIdMgr::DestroyInstance);
    }
    return m_pInstance;
}

void CIdMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CIdMgr::AddObj(CObj2D* obj) {
    if (obj) m_mapObj[obj->GetId()] = obj;
}

void CIdMgr::RemoveObj(CObj2D* obj) {
    if (!obj) return;
    auto found = m_mapObj.find(obj->GetId());
    if (found != m_mapObj.end() && found->second == obj) m_mapObj.erase(found);
}

CObj2D* CIdMgr::GetObj(unsigned long id) const {
    auto found = m_mapObj.find(id);
    return found == m_mapObj.end() ? nullptr : found->second;
}

CObj2D* CIdMgr::GetMover(unsigned long id) const {
    CObj2D* obj = GetObj(id);
    if (!obj) return nullptr;
    const int type = obj->GetClassType();
    return (type == OBJTYPE_MOVER || type == OBJTYPE_USER) ? obj : nullptr;
}
