// Entering the world as a player does, in the host against the local servers: the join, the loading
// window filling, the load report with the zone's digest (checked by the server), the join zone; then
// the server moves the player within the zone and on to another.
#include "road_fixture.h"

#include "platform/core/log.h"
#include "platform/host/inspector.h"
#include "world/IdMgr.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

int LogLines(const std::string& text) {
    int count = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entries())
        if (entry.text.find(text) != std::string::npos) ++count;
    return count;
}

TEST(WorldEntry, EnterThenTheSameZoneAgainThenAnother) {
    roadtest::Road road("scripts/roads/enter.play");
    road.AfterEnd([](plat::host::Host& host) {
        CWorld* world = CWorld::m_pInstance;
        ASSERT_NE(world, nullptr);
        CZone2D* zone = world->GetActZone();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone, CZone2D::GetInstance()) << "one zone at a time";
        EXPECT_EQ(zone->GetZoneId(), 2);
        EXPECT_EQ(zone->GetZoneName(), "town01");
        EXPECT_EQ(zone->GetFieldSize(), CSizeI(480, 480));
        EXPECT_EQ(zone->GetLgGridSize(), CSizeI(20, 20));
        EXPECT_EQ(zone->GetFieldGridSize(), CSizeI(5, 5));
        EXPECT_EQ(zone->GetCollision()->GetGrid(), CSizeI(20, 20));
        EXPECT_EQ(zone->GetCollisionLow()->GetGrid(), CSizeI(10, 10));
        // The field and its objects went with the change of zone, and the registry was emptied.
        EXPECT_EQ(world->GetZoneInstance(1u)->m_pZone, nullptr);
        EXPECT_EQ(zone->GetObjCount(), 0);
        EXPECT_TRUE(CIdMgr::GetInstance()->empty());
        EXPECT_EQ(host.inspector().findByName("ZoneObj 2 town01").size(), 1u) << host.inspector().treeText();
        // The entry and the change of zone each loaded with the window; the move within the field
        // reported at once.
        EXPECT_EQ(LogLines("game: zone 1 loaded, digest sent"), 2);
        // The field's 12 tiles, then its models; the town's 4 tiles and the first models in one frame.
        EXPECT_EQ(LogLines("loading: 10 of 37"), 1);
        EXPECT_EQ(LogLines("loading: 14 of 29"), 1);
        EXPECT_EQ(LogLines("game: entered zone"), 3);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_EQ(road.servers->ZonesEntered(), (std::vector<uint16_t>{1, 1, 2}));
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 4100", "game 325", "game 325", "game 325"}));
}

} // namespace
