// A zone file (.zon) from arbitrary bytes: read, then built (grids, both collision maps, digest), then
// asked a few collision questions across the whole grid.
#include <cstddef>
#include <cstdint>

#include "platform/core/log.h"
#include "world/Zone2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true); // a long run logs without end
    (void)quiet;
    CZone2D zone;
    if (!zone.LoadZoneBytes(data, static_cast<unsigned>(size), "base")) return 0;
    zone.Build();
    zone.MakeCollisionMD5();
    CCollision* map = zone.GetCollision();
    const CSizeI& field = zone.GetFieldSize();
    const CPoint3 corner(field.cx - 1, 0, field.cy - 1), origin(0, 0, 0);
    map->IsLineCollision(origin, corner, 1, true);
    map->GetLineCollisionPoint(corner, origin, 1, false);
    map->FindUncollisionPosFromAround(corner, 1, 2);
    map->SlideCollision(corner, CRectI(-12, -12, 12, 12), 1, 4, nullptr);
    map->IsSandwichedCollision(corner, 1);
    zone.GetCollisionLow()->IsForwardCollision(corner, origin, origin, 96, 0, true);
    return 0;
}
