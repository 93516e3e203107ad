/*
 * Builds zone files in memory, loads them into a CZone2D and checks the grids, phasing state,
 * collision maps, digest and object links that result. The usual path is a ZoneFileSpec,
 * BuildZoneFile, Load and then Build. Attribute regions are added between the last two, because
 * Build paints them into the collision map. The digest and the phasing state can be read straight
 * after Load. The load manager singleton and the log are shared between tests.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/crypto/md5.h"
#include "support/WorldFileWriter.h"
#include "world/AreaTrigger.h"
#include "world/LoadManager.h"
#include "world/Obj2D.h"
#include "world/Zone2D.h"

using umbtest::BuildZoneFile;
using umbtest::TileBits;
using umbtest::ZoneFileSpec;

namespace {

bool Load(CZone2D& zone, const std::string& bytes, const std::string& phasing = "base") {
    return zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                              phasing);
}

bool Logged(const char* text) {
    return plat::core::Log::contains("QUORINHALLS", text);
}

// Loading a zone can register static nodes with the load manager, so the singleton is destroyed
// after each test to keep them out of the next.
struct ZoneFileTest : ::testing::Test {
    void TearDown() override { CLoadManager::DestroyInstance(); }
};

} // namespace

TEST_F(ZoneFileTest, SizeGridsAndMaps) {
    ZoneFileSpec spec;
    // A tile is 24 units and a part tile is dropped: 100 / 24 gives 4 columns and 50 / 24 gives 2
    // rows. A field cell is 4 tiles wide, and the 2 rows still get one cell.
    spec.width = 100;
    spec.height = 50;
    spec.blocked = TileBits(4, 2, {{1, 1}});
    CZone2D zone;
    ASSERT_TRUE(Load(zone, BuildZoneFile(spec)));
    zone.Build();
    EXPECT_EQ(zone.GetLgGridSize(), CSizeI(4, 2));
    EXPECT_EQ(zone.GetFieldGridSize(), CSizeI(1, 1));
    EXPECT_EQ(zone.GetCollision()->GetGrid(), CSizeI(4, 2));
    // Blocks are indexed as row * columns + column, so tile (1, 1) of a 4-wide map is index 5.
    EXPECT_EQ(zone.GetCollision()->GetBkgrBlock(1 * 4 + 1), 1);
    EXPECT_EQ(zone.GetCollisionLow()->GetBkgrBlock(0), 1) << "tile (1, 1) lies in low cell (0, 0)";
    EXPECT_EQ(zone.GetFileWords()[3], 4);
}

TEST_F(ZoneFileTest, VersionsDecideSecondNamesAndStaticNodes) {
    struct Case {
        uint16_t version;
        const char* subName;
        size_t staticNodes;
    };
    // The spec holds a second name and a static node in all three cases, so the version alone
    // decides what the loaded zone has: names from 7, nodes from 8.
    for (const Case& c : {Case{6, "", 0}, Case{7, "second", 0}, Case{8, "second", 1}}) {
        SCOPED_TRACE(c.version);
        ZoneFileSpec spec;
        spec.version = c.version;
        spec.phasing[0].subName = "second";
        spec.staticNodes = {umbtest::StaticNodeSpec{"tree.csb", "tree", "base", "", 3, 48, 0, 96}};
        // The manager outlives the zone of each pass, so it is reset before a load whose node
        // count is compared with that one zone.
        CLoadManager::GetInstance()->ResetCount();
        CZone2D zone;
        ASSERT_TRUE(Load(zone, BuildZoneFile(spec)));
        ASSERT_NE(zone.GetPhasingManager()->GetPhasingZone(0), nullptr);
        EXPECT_EQ(zone.GetPhasingManager()->GetPhasingZone(0)->m_strSubName, c.subName);
        EXPECT_EQ(zone.GetStaticNodes().size(), c.staticNodes);
        EXPECT_EQ(CLoadManager::GetInstance()->GetStaticNodes().size(), c.staticNodes);
        if (c.staticNodes) { EXPECT_EQ(zone.GetStaticNodes()[0].m_vPos, CVector3(48, 0, 96)); }
    }
}

TEST_F(ZoneFileTest, PhasingStateAndAttributes) {
    ZoneFileSpec spec;
    spec.phasing = {{"base", "", 0, {"base"}, "field.ogg"}, {"night", "", 0x20, {"base", "moon"}, ""}};
    // "moon" starts with its flag false and becomes visible only because the "night" entry lists
    // it. An empty layer name also counts as visible.
    spec.layers = {{"base", true}, {"moon", false}};
    CZone2D zone;
    ASSERT_TRUE(Load(zone, BuildZoneFile(spec), "night"));
    EXPECT_EQ(zone.GetCurrentPhasingZoneName(), "night");
    // The 0x20 comes from the "night" entry; the remaining 0x101 comes from neither entry's
    // number.
    EXPECT_EQ(zone.m_dwAttr, 0x121u);
    EXPECT_EQ(zone.m_strMusic, "field.ogg") << "an empty music name takes zone 0's";
    zone.GetPhasingManager()->SetVisibleByPhasingZone("night");
    EXPECT_TRUE(zone.GetPhasingManager()->IsVisibleLayer("moon"));
    EXPECT_TRUE(zone.GetPhasingManager()->IsVisibleLayer(""));
}

TEST_F(ZoneFileTest, DigestIsTheMd5OfTheBlockedBitsOnly) {
    ZoneFileSpec spec;
    spec.width = 24 * 13;
    spec.height = 24;
    spec.blocked = TileBits(13, 1, {{0, 0}, {12, 0}});
    ASSERT_EQ(spec.blocked.size(), 2u) << "13 tiles are two bytes";
    CZone2D zone;
    ASSERT_TRUE(Load(zone, BuildZoneFile(spec)));
    const auto expected = plat::crypto::md5(spec.blocked.data(), 2);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), zone.GetCollisionMD5().begin()));
    // The cover bits and the attribute regions do not enter it.
    ZoneFileSpec covered = spec;
    covered.cover = TileBits(13, 1, {{5, 0}});
    CZone2D other;
    ASSERT_TRUE(Load(other, BuildZoneFile(covered)));
    CAreaAttribute region;
    region.m_rect = CRectI(0, 0, 48, 24);
    // This region blocks tiles 0 and 1, and tile 1 was open in the file. A digest taken from the
    // painted map would therefore change, while MakeCollisionMD5 after Build still gives the old
    // value.
    region.m_nKind = 1;
    other.AddRegion(&region);
    other.Build();
    EXPECT_EQ(other.MakeCollisionMD5(), zone.GetCollisionMD5());
    // No blocked bits at all: the digest of two zero bytes.
    ZoneFileSpec bare = spec;
    // Leaving the bits out altogether is accepted and counts as all open, whereas bits that are
    // present but too few make the load fail.
    bare.blocked.clear();
    CZone2D empty;
    ASSERT_TRUE(Load(empty, BuildZoneFile(bare)));
    const uint8_t zeros[2] = {};
    const auto zero = plat::crypto::md5(zeros, 2);
    EXPECT_TRUE(std::equal(zero.begin(), zero.end(), empty.GetCollisionMD5().begin()));
}

TEST_F(ZoneFileTest, AttributeRegionsPaintTheMainMap) {
    ZoneFileSpec spec;
    spec.width = spec.height = 24 * 4;
    spec.blocked = TileBits(4, 4, {{0, 0}});
    CZone2D zone;
    ASSERT_TRUE(Load(zone, BuildZoneFile(spec)));
    CAreaAttribute open, wall;
    // Regions are in world units, and touching part of a tile is enough: 0..10 opens the whole of
    // tile (0, 0). The wall at 50..60 falls in tile (2, 2), since 50 / 24 and 60 / 24 both give 2.
    // So the point (60, 60) is blocked although it lies on the region's edge.
    open.m_rect = CRectI(0, 0, 10, 10);
    open.m_nKind = 2;
    wall.m_rect = CRectI(50, 50, 60, 60);
    wall.m_nKind = 1;
    wall.m_dwAttr = 4;
    zone.AddRegion(&open);
    zone.AddRegion(&wall);
    zone.Build();
    EXPECT_EQ(zone.GetCollision()->GetBkgrBlock(0), 0) << "kind 2 opens the ground";
    EXPECT_TRUE(zone.GetCollision()->IsCollision(CPoint3(60, 0, 60), 1, false)) << "kind 1 blocks it";
    // The wall was given attribute 4 and the mask is 5, so the query does not need an attribute
    // equal to the mask.
    EXPECT_TRUE(zone.IsAreaAttr(CVector2(55, 55), 5));
    EXPECT_FALSE(zone.IsAreaAttr(CVector2(60, 55), 4)) << "the right edge is outside";
}

TEST_F(ZoneFileTest, MalformedFilesAreRefused) {
    // Each case damages one aspect of a default spec and names a fragment of the message that the
    // refusal must log.
    struct Case {
        const char* name;
        std::function<void(ZoneFileSpec&)> damage;
        bool loads;
        const char* log;
    };
    const Case cases[] = {
        {"too wide", [](ZoneFileSpec& s) { s.width = CZone2D::kMaxFieldSize + 24; }, false, "outside 1.."},
        {"negative height", [](ZoneFileSpec& s) { s.height = -24; }, false, "outside 1.."},
        {"tile count not columns x rows", [](ZoneFileSpec& s) { s.tileCount = 7; }, false, "tiles where"},
        {"huge tile count", [](ZoneFileSpec& s) { s.tileCount = 0x7FFFFFFF; }, false, "tiles where"},
        {"blocked bits cut short",
         [](ZoneFileSpec& s) {
             s.blocked = {0xFF, 0xFF};
             s.version = 6;
         },
         false, "the blocked bits hold"},
        {"cover bits cut short",
         [](ZoneFileSpec& s) {
             s.cover = {0xFF};
             s.version = 6;
         },
         false, "the cover bits hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases expect the same fragment, such as "tiles where", so an entry left by the case
        // before could satisfy the check if the log were not cleared.
        plat::core::Log::clear();
        ZoneFileSpec spec;
        c.damage(spec);
        CZone2D zone;
        EXPECT_EQ(Load(zone, BuildZoneFile(spec)), c.loads);
        EXPECT_TRUE(Logged(c.log));
    }
    // Every cut of a good file loads or is refused, and never reads outside its bytes.
    ZoneFileSpec spec;
    spec.blocked = TileBits(40, 30, {{1, 1}});
    const std::string whole = BuildZoneFile(spec);
    // Lengths run 0, 7, 14 and so on, short of the whole file. Neither outcome is asserted, since
    // a cut may or may not load; Build runs only on a zone that did.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        CZone2D zone;
        if (Load(zone, whole.substr(0, cut))) zone.Build();
    }
}

TEST(ZoneObjects, FieldGridLinksAndDeferredDeletion) {
    ZoneFileSpec spec;
    spec.width = spec.height = 24 * 12; // 3 x 3 field cells
    CZone2D zone;
    ASSERT_TRUE(Load(zone, BuildZoneFile(spec)));
    zone.Build();
    auto* a = new CObj2D;
    auto* b = new CObj2D;
    a->InitPosition(CVector3(10, 0, 10));
    b->InitPosition(CVector3(20, 0, 20));
    auto* outside = new CObj2D;
    outside->InitPosition(CVector3(-1, 0, 5));
    EXPECT_FALSE(zone.AddObj(outside)) << "a position outside the field is refused";
    // The zone did not take this object, so the test gives up its own reference.
    outside->release();
    ASSERT_TRUE(zone.AddObj(a));
    ASSERT_TRUE(zone.AddObj(b));
    EXPECT_EQ(zone.GetFieldGridHead(0), a);
    EXPECT_EQ(a->GetNextNode(), b) << "a new object links behind the head";
    // Moving the head to another cell makes its next object the head.
    a->SetPosition(CVector3(200, 0, 200));
    EXPECT_EQ(zone.GetFieldGridHead(0), b);
    EXPECT_EQ(zone.GetFieldGridHead(2 * 3 + 2), a);
    // The field ends at 24 * 12 = 288, so x 500 is refused and the object keeps its old position
    // and cell.
    a->SetPosition(CVector3(500, 0, 5)); // outside: refused
    EXPECT_EQ(a->GetPosition(), CVector3(200, 0, 200));
    b->SetDestroy();
    // Marking an object twice must still remove it once: the count goes from 2 to 1. The deletion
    // pass also unlinks it from the grid, which leaves cell 0 without a head.
    b->SetDestroy();
    EXPECT_EQ(zone.GetObjCount(), 2) << "destruction waits for the deletion pass";
    zone.UpdateDeletion();
    EXPECT_EQ(zone.GetObjCount(), 1);
    EXPECT_EQ(zone.GetFieldGridHead(0), nullptr);
}
