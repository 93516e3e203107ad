#pragma once
// The world a game message handler expects for one input: the player active in a zone that is the
// world's current one, with its instance record where a zone id is given. Both are let go when the
// input ends, so that each input starts from nothing.
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace fuzzsupport {

struct PlayerInZone {
    CUser2D player;
    CZone2D zone;
    CZoneInstance record{&zone};

    explicit PlayerInZone(int zoneId = -1) {
        player.ApplyActiveObj();
        if (zoneId >= 0) {
            zone.SetZoneId(static_cast<unsigned short>(zoneId));
            zone.SetZoneInstance(&record);
        }
        CWorld::GetInstance()->SetActZone(&zone);
    }
    ~PlayerInZone() {
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
    }
    PlayerInZone(const PlayerInZone&) = delete;
    PlayerInZone& operator=(const PlayerInZone&) = delete;
};

} // namespace fuzzsupport
