#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Geometry.h"

class CObj2D;
class CObjArray;
class CCtrl2D;
class CMover2D;
class CZone2D;

// A candidate target with the length of the walk to it (kUnreachable without one).
struct DistanceTarget {
    static constexpr float kUnreachable = 10000000.0f;
    CCtrl2D* pTarget = nullptr;
    float fDistance = 0;
};

// Searches over one zone's objects: by rectangle through the field grid, by filter over the lists by
// base type, and picking at a touch point over the zone layer's objects in drawing order. Stateless.
//
// The grid window of a world rectangle: each edge truncated and divided by 96, then one cell more
// before and two after (right and bottom exclusive), clipped to the grid; cells row by row, each chain
// from the slot's first object through the next-node links.
class CObjSearcher {
public:
    using Filter = std::function<bool(CObj2D*)>;

    // Every object of the six lists the filter accepts, list 0 first; the new count of out.
    static int CollectObj(CZone2D* zone, CObjArray& out, const Filter& filter);
    // Objects of the window whose rectangle meets rect (only then is the filter asked); the new count
    // of out, or 0 (out untouched) when rect misses the grid.
    static int CollectObj(CZone2D* zone, CObjArray& out, const CRectF& rect, const Filter& filter);
    // The same into a caller's buffer of `capacity` entries; the number stored.
    static int CollectObj(CZone2D* zone, CObj2D** buffer, int capacity, const CRectF& rect, const Filter& filter);
    // Objects of the window whose position lies in rect (left and top inclusive).
    static void GetObjects(CZone2D* zone, CObjArray& out, const CRectF& rect);
    // The object under a zone-layer point: among the visible objects the filter accepts whose picking
    // rectangle (scaled by the zone resolution) holds the scaled point, the one standing highest; of
    // equal heights the one drawn last (on top). Null when none.
    static CCtrl2D* GetObjInClient(CZone2D* zone, CPoint2 point, const Filter& filter);
    // First object of lists 1 to 5 (list 0 is skipped) with that category and index, or null.
    static CObj2D* FindObjByIndex(CZone2D* zone, int category, int index);
    static CObj2D* FindObjByIFilter(CZone2D* zone, const Filter& filter);
    static std::vector<CObj2D*> FindVecObjByIFilter(CZone2D* zone, const Filter& filter);
    // The first mover of the zone's mover list whose character key (lower-cased) is `key`, or null;
    // callers pass a lower-case key.
    static CMover2D* FindMoverByCharacterKey(CZone2D* zone, const std::string& key);
    // Appends one entry per candidate (a candidate that is not a control gets a null target) with the
    // mover's walking distance to it (a path test of at most 100 nodes), then sorts the whole list,
    // nearest first.
    static void SortTargetVector(CMover2D* mover, const std::vector<CObj2D*>& candidates,
                                 std::vector<DistanceTarget>& out);
    // The same for controls only, quest targets first: any other reachable target counts 10,000 more.
    static void SortTargetVectorIncludedQuest(CMover2D* mover, const std::vector<CObj2D*>& candidates,
                                              std::vector<DistanceTarget>& out);

private:
    // False when the window misses the grid.
    template <class Visit> static bool VisitWindow(CZone2D* zone, const CRectF& rect, Visit visit);
};
