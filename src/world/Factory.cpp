/*
 * Turns class-type numbers into new world objects: a switch serves the classes known here and a
 * table of registered makers serves other numbers. AI objects come solely from a second table,
 * keyed by kind. RegisterObjClass and RegisterAI fill these tables, so a maker must be registered
 * before its number is first asked for; until then the answer is null.
 */
#include "world/Factory.h"

#include <map>
#include <mutex>
#include <new>
#include <set>

#include "core/Geometry.h"
#include "core/LogText.h"
#include "data/Project.h"
#include "world/Ctrl2D.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/Portal.h"
#include "world/Siege.h"
#include "world/SpecialObj2D.h"
#include "world/TriggerController.h"
#include "world/User2D.h"

namespace {

// The makers the floors above registered, by class type and by AI kind.
std::map<int, CFactory::ObjMaker>& ObjMakers() {
    // Built on first use, so a registration made during static initialisation already finds a
    // table.
    static std::map<int, CFactory::ObjMaker> makers;
    return makers;
}

std::map<int, CFactory::AIMaker>& AIMakers() {
    static std::map<int, CFactory::AIMaker> makers;
    return makers;
}

} // namespace

CObj2D* CFactory::CreateObj(int classType) {
    CObj2D* obj = nullptr;
    switch (classType) {
    case OBJTYPE_OBJ: obj = new (std::nothrow) CObj2D; break;
    case OBJTYPE_CTRL:
    case OBJTYPE_CTRL_B: obj = new (std::nothrow) CCtrl2D; break;
    case OBJTYPE_MOVER: obj = new (std::nothrow) CMover2D; break;
    case OBJTYPE_USER: obj = new (std::nothrow) CUser2D; break;
    case OBJTYPE_TRIGGER_CONTROLLER: obj = new (std::nothrow) CTriggerController; break;
    case OBJTYPE_ITEMRES: obj = new (std::nothrow) CItemRes2D; break;
    case 15: obj = new (std::nothrow) CSmashable; break;
    case 18: obj = new (std::nothrow) CTrainingDummy; break;
    case 31: obj = new (std::nothrow) CStormMine; break;
    case CSiegeAltar::kClassType: obj = new (std::nothrow) CSiegeAltar(); break;
    case CSiegeGate::kClassType: obj = new (std::nothrow) CSiegeGate(); break;
    case CSiegeStatue::kClassType: obj = new (std::nothrow) CSiegeStatue(); break;
    case CPortal::kClassType: obj = new (std::nothrow) CPortal; break;
    default:
        // Reached only by numbers without a case above; a maker registered for one of those is not
        // called.
        if (const auto made = ObjMakers().find(classType); made != ObjMakers().end()) {
            obj = made->second();
            break;
        }
        return nullptr;
    }
    // Both the nothrow allocation and a maker can yield null. The number is stored because one
    // class may serve several, as CCtrl2D does for OBJTYPE_CTRL and OBJTYPE_CTRL_B.
    if (obj) obj->SetClassType(classType);
    return obj;
}

CObj2D* CFactory::CreateObj(const CVector3&, int category, int index, int, int) {
    prj.GetObjType(category, -1);
    prj.GetObjType(category, index);
    return nullptr;
}

CAIBase* CFactory::CreateAIInterface(int kind, CObj2D* owner) {
    const auto made = AIMakers().find(kind);
    return made != AIMakers().end() ? made->second(owner) : nullptr;
}

void CFactory::RegisterObjClass(int classType, ObjMaker make) {
    // A second registration for the same number replaces the first.
    ObjMakers()[classType] = make;
}

void CFactory::RegisterAI(int kind, AIMaker make) {
    AIMakers()[kind] = make;
}

CObj2D* CFactory::SummonDOTControl(CUser2D*, CCtrl2D* target, const CVector3& position, int index, CActiveSkill*) {
    CVector3 at = position;
    // Zero x and z count as no position given, whatever y is.
    if (at.x == 0 && at.z == 0 && target) at = target->GetPosition();
    return CreateObj(at, 1, index, 0, 0);
}
