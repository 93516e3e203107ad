/*
 * Deletes by index and finds by linear scan; the slot is erased before release, which may destroy
 * the object.
 */
#include "world/ObjArray.h"

#include "world/Obj2D.h"

void CObjArray::DeleteAt(int i) {
    if (!InRange(i)) return;
    CObj2D* obj = m_vec[static_cast<size_t>(i)];
    m_vec.erase(m_vec.begin() + i);
    if (obj) obj->release();
}

CObj2D* CObjArray::FindObj(int category, int index) const {
    for (CObj2D* obj : m_vec)
        if (obj && obj->GetCategory() == category && obj->GetIndex() == index) return obj;
    return nullptr;
}
