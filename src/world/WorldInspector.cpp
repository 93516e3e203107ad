#include "world/WorldInspector.h"

#include <typeinfo>

#include "platform/host/inspector.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

const char* ClassName(CObj2D* obj) {
    switch (obj->GetClassType()) {
    case OBJTYPE_OBJ: return "CObj2D";
    case OBJTYPE_CTRL:
    case OBJTYPE_CTRL_B: return "CCtrl2D";
    case OBJTYPE_ITEMRES: return "CItemRes2D";
    case OBJTYPE_MOVER: return "CMover2D";
    case OBJTYPE_USER: return "CUser2D";
    case OBJTYPE_TRIGGER_CONTROLLER: return "CTriggerController";
    default: return "";
    }
}

std::vector<plat::host::WorldObjectRow> Rows() {
    std::vector<plat::host::WorldObjectRow> rows;
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone) return rows;
    for (int list = 0; list < 6; ++list) {
        const CObjArray& objects = zone->GetObjList(list);
        for (int i = 0; i < objects.GetCount(); ++i) {
            CObj2D* obj = objects.GetAt(i);
            if (!obj || obj->IsDestroy()) continue;
            plat::host::WorldObjectRow row;
            row.classType = obj->GetClassType();
            row.className = ClassName(obj);
            row.id = obj->GetId();
            row.name = obj->GetName(true);
            row.x = obj->GetPosition().x, row.y = obj->GetPosition().y, row.z = obj->GetPosition().z;
            if (auto* ctrl = dynamic_cast<CCtrl2D*>(obj); ctrl && ctrl->GetAttr()) {
                row.hp = static_cast<int>(ctrl->GetAttr()->GetHP());
                row.maxHp = static_cast<int>(ctrl->GetAttr()->GetMaxHP());
            }
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace

void RegisterWorldObjectSource() {
    if (!plat::host::Inspector::hasWorldObjectSource()) plat::host::Inspector::setWorldObjectSource(Rows);
}
