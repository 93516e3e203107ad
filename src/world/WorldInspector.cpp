/*
 * Feeds the host inspector with a table of the active zone's objects and finds the frame pixel
 * whose touch reaches a given object or ground point. Rows walks the zone's object lists afresh on
 * each call, while TouchPixel searches the frame by trying pixels. Both look up the world and its
 * zone when called, and give an empty table or false when no zone is active.
 */
#include "world/WorldInspector.h"

#include <typeinfo>

#include <algorithm>
#include <cmath>

#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "ui/RootLayer.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// Goes by the object's type code, not its C++ type; codes without a case give an empty name.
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
            // Objects marked as destroyed are left out even while they still sit in the list.
            if (!obj || obj->IsDestroy()) continue;
            plat::host::WorldObjectRow row;
            row.classType = obj->GetClassType();
            row.className = ClassName(obj);
            row.id = obj->GetId();
            row.name = obj->GetName(true);
            row.x = obj->GetPosition().x, row.y = obj->GetPosition().y, row.z = obj->GetPosition().z;
            // Only a CCtrl2D with attributes fills hp and maxHp; other rows keep their defaults.
            if (auto* ctrl = dynamic_cast<CCtrl2D*>(obj); ctrl && ctrl->GetAttr()) {
                row.hp = static_cast<int>(ctrl->GetAttr()->GetHP());
                row.maxHp = static_cast<int>(ctrl->GetAttr()->GetMaxHP());
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The zone point a touch of that frame pixel reads, as the field's touch handling converts it.
CVector2 ClientOf(const plat::scene::GLView* view, float x, float y) {
    const plat::core::Vec2 client = ConvertPoint(view->frameToScene(plat::core::Vec2(x, y)));
    return CVector2(client.x, client.y);
}

// Every `step` pixels of the frame: the pixel nearest the middle of those whose touch picks the object,
// or, for the ground, the pixel whose touch lands nearest the point (within a tile's half). The search
// runs the field's own conversions, so whatever the camera and the resolutions do, the tap lands there.
bool TouchPixel(const plat::host::Inspector::WorldTouch& what, float& pixelX, float& pixelY) {
    plat::scene::Director* director = plat::scene::Director::getInstance();
    const plat::scene::GLView* view = director ? director->getOpenGLView() : nullptr;
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    CZone2D* zone = CWorld::m_pInstance ? CWorld::m_pInstance->GetActZone() : nullptr;
    if (!view || !layer || !zone) return false;
    const plat::core::Size frame = view->getFrameSize();
    if (what.ground) {
        // Every fourth pixel first, then each pixel around the nearest of them.
        const auto distance = [&](float x, float y) {
            // The distance is the sum of both axis offsets, not the straight line: 3 off in x and
            // 4 off in z count as 7.
            const CVector3 at = zone->ClientToField(ClientOf(view, x, y));
            return std::fabs(at.x - what.x) + std::fabs(at.z - what.z);
        };
        float best = 1e9f, bestX = 0, bestY = 0;
        for (float y = 0; y < frame.height; y += 4)
            for (float x = 0; x < frame.width; x += 4)
                if (const float d = distance(x, y); d < best) best = d, bestX = x, bestY = y;
        // Copies, since the loops below change bestX and bestY while their bounds need a fixed
        // centre.
        const float aroundX = bestX, aroundY = bestY;
        // Reaches 4 pixels each way to cover the gaps of the coarse pass, cut to the frame: around
        // a coarse x of 400 it tries 396 to 404.
        for (float y = std::max(0.0f, aroundY - 4); y <= std::min(frame.height - 1, aroundY + 4); ++y)
            for (float x = std::max(0.0f, aroundX - 4); x <= std::min(frame.width - 1, aroundX + 4); ++x)
                if (const float d = distance(x, y); d < best) best = d, bestX = x, bestY = y;
        // Offsets of 5 and 6 (11) still pass, 7 and 6 (13) don't.
        if (best > 12) return false; // off the frame
        pixelX = bestX, pixelY = bestY;
        return true;
    }
    constexpr float step = 2;
    std::vector<std::pair<float, float>> hits;
    double sumX = 0, sumY = 0;
    for (float y = 0; y < frame.height; y += step)
        for (float x = 0; x < frame.width; x += step) {
            CCtrl2D* picked = layer->PickingSelectObj(ClientOf(view, x, y));
            // Pixels where another object is picked don't count, so covered parts of the target
            // are left out.
            if (!picked || picked->GetId() != what.id) continue;
            hits.emplace_back(x, y);
            sumX += x, sumY += y;
        }
    // Also keeps the averages below from dividing by zero.
    if (hits.empty()) return false;
    const double midX = sumX / static_cast<double>(hits.size()), midY = sumY / static_cast<double>(hits.size());
    double best = -1;
    // The average may lie off the object, so the nearest actual hit is taken: for hits at x 10, 12
    // and 30 in one row the middle is 17.3 and 12 wins.
    for (const auto& [x, y] : hits) {
        const double d = (x - midX) * (x - midX) + (y - midY) * (y - midY);
        if (best < 0 || d < best) best = d, pixelX = x, pixelY = y;
    }
    return true;
}

} // namespace

void RegisterWorldObjectSource() {
    // The first registration stays, and this one test covers both sources.
    if (plat::host::Inspector::hasWorldObjectSource()) return;
    plat::host::Inspector::setWorldObjectSource(Rows);
    plat::host::Inspector::setWorldTouchSource(TouchPixel);
}
