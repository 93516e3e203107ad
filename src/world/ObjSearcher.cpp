/*
 * Answers zone queries along two routes. Rectangle searches go through VisitWindow, which walks
 * the chains of the field grid cells around the rectangle and leaves the exact test to its
 * callback, while the other zone searches loop over the lists by base type or, for picking, over
 * the zone's current objects. The target sorters take candidates already gathered, measure the
 * walk to each and order them. Results are plain pointers with no reference added here.
 */
#include "world/ObjSearcher.h"

#include <algorithm>

#include "shell/Resolution.h"
#include "world/Ctrl2D.h"
#include "world/Mover2D.h"
#include "world/ObjArray.h"
#include "world/Zone2D.h"

// Visits a superset of the objects near rect, so each caller repeats its own exact test. The
// callback returns false to stop early, yet the result is still true then: false means only that
// there was no zone or no cell to visit.
template <class Visit> bool CObjSearcher::VisitWindow(CZone2D* zone, const CRectF& rect, Visit visit) {
    if (!zone) return false;
    const int cell = CZone2D::kFieldCell;
    const CSizeI& grid = zone->GetFieldGridSize();
    // With 96-unit cells, a rect from 200 to 300 gives left 200/96 - 1 = 1 and right 300/96 + 2 =
    // 5, so columns 1 to 4 are walked. The extra cells catch objects filed in a neighbouring cell
    // that still reach into rect.
    int left = static_cast<int>(rect.left) / cell - 1, top = static_cast<int>(rect.top) / cell - 1;
    int right = static_cast<int>(rect.right) / cell + 2, bottom = static_cast<int>(rect.bottom) / cell + 2;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, grid.cx);
    bottom = std::min(bottom, grid.cy);
    // Clipping leaves an empty or inverted range when rect lies well off the grid.
    if (left >= right || top >= bottom) return false;
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            for (CObj2D* obj = zone->GetFieldGridHead(row * grid.cx + column); obj; obj = obj->GetNextNode())
                if (!visit(obj)) return true;
    return true;
}

int CObjSearcher::CollectObj(CZone2D* zone, CObjArray& out, const Filter& filter) {
    if (!zone) return out.GetCount();
    // An empty filter accepts everything. Null slots are not skipped, so a filter must cope with a
    // null pointer.
    for (int type = 0; type < 6; ++type)
        for (CObj2D* obj : zone->GetObjList(type))
            if (!filter || filter(obj)) out.Add(obj);
    return out.GetCount();
}

int CObjSearcher::CollectObj(CZone2D* zone, CObjArray& out, const CRectF& rect, const Filter& filter) {
    const bool inside = VisitWindow(zone, rect, [&](CObj2D* obj) {
        if (obj->ObjIntersectRect(&rect) && (!filter || filter(obj))) out.Add(obj);
        return true;
    });
    // The count includes what out held before the call: 3 old entries and 2 hits return 5.
    return inside ? out.GetCount() : 0;
}

int CObjSearcher::CollectObj(CZone2D* zone, CObj2D** buffer, int capacity, const CRectF& rect, const Filter& filter) {
    int stored = 0;
    if (!buffer || capacity <= 0) return 0;
    VisitWindow(zone, rect, [&](CObj2D* obj) {
        // Tested before storing, so a full buffer ends the walk at the next object and nothing is
        // written past capacity.
        if (stored >= capacity) return false;
        if (obj->ObjIntersectRect(&rect) && (!filter || filter(obj))) buffer[stored++] = obj;
        return true;
    });
    return stored;
}

void CObjSearcher::GetObjects(CZone2D* zone, CObjArray& out, const CRectF& rect) {
    VisitWindow(zone, rect, [&](CObj2D* obj) {
        const CVector3& p = obj->GetPosition();
        // Positions are matched on x and z, with y left out as the height. Right and bottom are
        // exclusive, so an object on the border of two adjoining rectangles is reported for one of
        // them.
        if (rect.left <= p.x && p.x < rect.right && rect.top <= p.z && p.z < rect.bottom) out.Add(obj);
        return true;
    });
}

CCtrl2D* CObjSearcher::GetObjInClient(CZone2D* zone, CPoint2 point, const Filter& filter) {
    if (!zone) return nullptr;
    CObjArray& current = zone->GetCurObjs();
    if (current.GetCount() == 0) return nullptr;
    const double scale = g_zoneResolution.GetScaleRate();
    // Truncated to a whole number after scaling: 11 at a scale of 1.5 becomes 16, not 16.5. The
    // rectangle edges below keep their fractions.
    const float x = static_cast<float>(static_cast<int>(point.x * scale));
    const float y = static_cast<float>(static_cast<int>(point.y * scale));
    CObj2D* best = nullptr;
    for (CObj2D* obj : current) {
        if (!obj || !obj->isVisible()) continue;
        if (filter && !filter(obj)) continue;
        const CRectF r = obj->GetPickingRect();
        const float left = static_cast<float>(r.left * scale), right = static_cast<float>(r.right * scale);
        const float top = static_cast<float>(r.top * scale), bottom = static_cast<float>(r.bottom * scale);
        if (!(left <= x && x < right && top <= y && y < bottom)) continue;
        if (!best || obj->GetPosition().y >= best->GetPosition().y) best = obj;
    }
    // The class type is checked after the winner is chosen, so a non-control on top yields null
    // instead of the control beneath it.
    return best && best->GetClassType() >= 1 ? static_cast<CCtrl2D*>(best) : nullptr;
}

CObj2D* CObjSearcher::FindObjByIndex(CZone2D* zone, int category, int index) {
    if (!zone) return nullptr;
    for (int type = 1; type < 6; ++type)
        if (CObj2D* obj = zone->GetObjList(type).FindObj(category, index)) return obj;
    return nullptr;
}

CMover2D* CObjSearcher::FindMoverByCharacterKey(CZone2D* zone, const std::string& key) {
    if (!zone) return nullptr;
    for (CObj2D* obj : zone->GetObjList(5)) {
        // List 5 is filtered by class type first because the static_cast below does no check of
        // its own.
        if (!obj || (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER)) continue;
        auto* mover = static_cast<CMover2D*>(obj);
        if (mover->GetCharacterKey() == key) return mover;
    }
    return nullptr;
}

CObj2D* CObjSearcher::FindObjByIFilter(CZone2D* zone, const Filter& filter) {
    // Here an empty filter finds nothing, whereas CollectObj treats it as accepting everything.
    if (!zone || !filter) return nullptr;
    for (int type = 1; type < 6; ++type)
        for (CObj2D* obj : zone->GetObjList(type))
            if (filter(obj)) return obj;
    return nullptr;
}

std::vector<CObj2D*> CObjSearcher::FindVecObjByIFilter(CZone2D* zone, const Filter& filter) {
    std::vector<CObj2D*> found;
    if (!zone || !filter) return found;
    for (int type = 1; type < 6; ++type)
        for (CObj2D* obj : zone->GetObjList(type))
            if (filter(obj)) found.push_back(obj);
    return found;
}

namespace {

CCtrl2D* AsTarget(CObj2D* candidate) {
    return candidate && candidate->GetClassType() >= 1 ? static_cast<CCtrl2D*>(candidate) : nullptr;
}

// A negative result stands for no walk; both sorters turn it into kUnreachable so that such
// entries sort last instead of first.
float WalkDistance(CMover2D* mover, CObj2D* candidate, CCtrl2D* target) {
    if (!mover || !candidate) return -1.0f;
    return mover->TestGeneratePath(mover->GetPosition(), candidate->GetPosition(), target, true, 100, true);
}

void SortByDistance(std::vector<DistanceTarget>& out) {
    // std::sort is not stable, so entries at equal distance, such as several unreachable ones, may
    // come out in any order.
    std::sort(out.begin(), out.end(),
              [](const DistanceTarget& a, const DistanceTarget& b) { return a.fDistance < b.fDistance; });
}

} // namespace

void CObjSearcher::SortTargetVector(CMover2D* mover, const std::vector<CObj2D*>& candidates,
                                    std::vector<DistanceTarget>& out) {
    for (CObj2D* candidate : candidates) {
        CCtrl2D* target = AsTarget(candidate);
        const float d = WalkDistance(mover, candidate, target);
        out.push_back({target, d < 0 ? DistanceTarget::kUnreachable : d});
    }
    // Sorts entries already in out together with the new ones.
    SortByDistance(out);
}

void CObjSearcher::SortTargetVectorIncludedQuest(CMover2D* mover, const std::vector<CObj2D*>& candidates,
                                                 std::vector<DistanceTarget>& out) {
    for (CObj2D* candidate : candidates) {
        CCtrl2D* target = AsTarget(candidate);
        if (!target) continue;
        const float d = WalkDistance(mover, candidate, target);
        // An ordinary target 50 away is stored as 10050 and so falls behind a quest target at
        // 9000. The stored distance is therefore a sort key, not always the real walk. Unreachable
        // targets get no surcharge.
        out.push_back({target, d < 0 ? DistanceTarget::kUnreachable : (target->IsQuestTarget() ? d : d + 10000)});
    }
    SortByDistance(out);
}
