/*
 * Feeds world records to the CWorld singleton, as bytes or as files under a temporary resource
 * root, and checks what it then answers. Records must be read first, because LoadZone finds an id
 * among them. A loaded zone becomes the active one and can also be reached through its record,
 * until a later load removes it.
 */
#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "messages/NetGame.h"
#include "platform/core/log.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// The singleton outlives a test body, so TearDown destroys it to keep one test's records out of
// the next. gtest destroys m_dir only after TearDown, so the directory still exists while the
// world goes down.
struct WorldConfigTest : ::testing::Test {
    void SetUp() override { SetResourcePath(m_dir.path().c_str()); }
    void TearDown() override {
        CWorld::DestroyInstance();
        ClearResourcePath();
    }
    CWorld& world() { return *CWorld::GetInstance(); }
    bool Read(const std::string& bytes) {
        return world().LoadBinaryConfigBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned>(bytes.size()));
    }
    void WriteWorld(const SampleWorldData& data) {
        for (const auto& [name, bytes] : WorldFiles(data)) m_dir.write(name, bytes);
    }
    TempDir m_dir;
};

} // namespace

TEST_F(WorldConfigTest, RecordsTownsAndFlags) {
    WorldZoneSpec a;
    a.id = 3;
    a.fileName = "a01";
    a.name = "Alpha";
    a.zoneFlags = 4 | 2048;
    a.limitLow = 12;
    a.pairs = {{0, 9}, {5, 0}, {6, 0}};
    WorldZoneSpec b = a;
    b.id = 4;
    b.pairs = {{4, 0}, {5, 0}, {6, 0}};
    b.dummy = true;
    b.triggers = 2;
    ASSERT_TRUE(Read(BuildWorldFile({a, b}, 5)));
    // The count is the 5 given to BuildWorldFile, not the two records present. So id 2 lies within
    // the count but has no record, and 99 lies beyond it; both give null below.
    EXPECT_EQ(world().GetZoneCount(), 5);
    EXPECT_EQ(world().GetZoneNameString(3u), "Alpha");
    EXPECT_EQ(world().GetZoneName(3), "a01");
    // Zone 3 gives 6, the first number of its third pair. Zone 4 has 6 there too but gives 4, its
    // own id, which stands in its first pair.
    EXPECT_EQ(world().GetTownZoneNameId(3, 2), 6);
    EXPECT_EQ(world().GetTownZoneNameId(4, 2), 4);
    EXPECT_EQ(world().GetRevivalZoneNameId(3, 1), 9);
    const CZoneInstance* record = world().GetZoneInstance(3u);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsTown());
    EXPECT_TRUE(record->IsPVP());
    EXPECT_EQ(record->m_nLimitHigh, 12) << "limit high 0 takes limit low";
    EXPECT_DOUBLE_EQ(record->m_dMapRatio, 1.5);
    EXPECT_EQ(world().GetZoneInstance(4u)->m_triggerInfo.size(), 2u);
    EXPECT_EQ(world().GetZoneListNotDummy().size(), 1u);
    EXPECT_FALSE(world().IsGroupEntrance(3));
    EXPECT_EQ(world().GetZoneInstance(2u), nullptr);
    EXPECT_EQ(world().GetZoneInstance(99u), nullptr);
}

TEST_F(WorldConfigTest, RepeatedIdKeepsTheLaterRecordAndACutRecordEndsTheRead) {
    WorldZoneSpec a;
    a.id = 1;
    a.fileName = "first";
    WorldZoneSpec again = a;
    again.fileName = "second";
    std::string bytes = BuildWorldFile({a, again, a});
    // The ten missing bytes fall in the third record, which would have set the name back to
    // "first". The read still returns true and keeps what the two whole records gave.
    ASSERT_TRUE(Read(bytes.substr(0, bytes.size() - 10)));
    EXPECT_EQ(world().GetZoneName(1), "second");
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "zone 1 is named twice"));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "record 3 of 3 (zone 1) is cut short"));
}

TEST_F(WorldConfigTest, LoadZoneByIdBuildsTheActiveZone) {
    const SampleWorldData data = SampleWorld();
    WriteWorld(data);
    ASSERT_TRUE(world().LoadBinaryConfig((m_dir.path() + "/configure/world.dat").c_str()));
    CZone2D* zone = world().LoadZone(1, "base", 100, 100);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(world().GetActZone(), zone);
    EXPECT_EQ(zone->GetZoneId(), 1);
    EXPECT_EQ(zone->GetZoneName(), "field01");
    EXPECT_EQ(zone->GetZoneInstance(), world().GetZoneInstance(1u));
    EXPECT_EQ(zone->GetLgGridSize(), CSizeI(130, 60));
    EXPECT_EQ(zone->GetCollisionMD5(), ZoneDigest(data.zones.at(1)));
    // x 485 / 24 is column 20 and z 240 / 24 is row 10, so the point lies in tile (20, 10).
    EXPECT_TRUE(zone->GetCollision()->IsCollision(CPoint3(20 * 24 + 5, 0, 10 * 24), 1, false));
    ZoneId id;
    id.m_nZone = 1;
    EXPECT_EQ(world().GetZone(id), zone);

    // An id without a record keeps the zone; a record whose file is missing leaves no zone.
    EXPECT_EQ(world().LoadZone(55, "base", 0, 0), zone);
    EXPECT_EQ(world().LoadZone(7, "base", 0, 0), nullptr);
    EXPECT_EQ(world().GetActZone(), nullptr);
    EXPECT_EQ(world().GetZone(id), nullptr) << "the record forgets its deleted zone";
    CZone2D* town = world().LoadZone(2, "base", 0, 0);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->GetVersion(), 7);
}

TEST_F(WorldConfigTest, AZoneFileNameCannotLeaveTheResourceRoot) {
    WorldZoneSpec evil;
    evil.id = 1;
    evil.fileName = "../../etc";
    ASSERT_TRUE(Read(BuildWorldFile({evil})));
    EXPECT_EQ(world().LoadZone(1, "base", 0, 0), nullptr);
}
