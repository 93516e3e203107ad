#pragma once
#include <string>
#include <vector>

#include "support/WorldFileWriter.h"
#include "support/ZoneFixture.h"
#include "world/User2D.h"
#include "world/World.h"

namespace umbtest {

// The world's zone list of these zones (id and file name, the file name also the zone's name), read
// into the world; false when it does not read.
inline bool LoadMapWorld(const std::vector<std::pair<int, std::string>>& zones) {
    std::vector<WorldZoneSpec> records;
    for (const auto& [id, file] : zones) {
        WorldZoneSpec z;
        z.id = static_cast<uint16_t>(id);
        z.fileName = z.name = file;
        records.push_back(z);
    }
    const std::string bytes = BuildWorldFile(records);
    return CWorld::GetInstance()->LoadBinaryConfigBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                        static_cast<unsigned>(bytes.size()));
}

// A plain zone of that number made the active one, and the player (id 7, race 1) standing in it at the
// position; false when the zone does not build.
inline bool StandInZone(CZone2D& zone, int number, CUser2D& player, const CVector3& at) {
    if (!LoadPlainZone(zone)) return false;
    zone.SetZoneId(static_cast<unsigned short>(number));
    CWorld::GetInstance()->SetActZone(&zone);
    player.SetRace(1);
    player.SetId(7);
    player.SetCategory(OBJTYPE_USER, -1, -1, -1.0f);
    player.SetZone(&zone);
    player.InitPosition(at);
    player.ApplyActiveObj();
    return true;
}

} // namespace umbtest
