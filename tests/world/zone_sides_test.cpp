// What the zone works out for its users: the movers of each party side, and the world area a view
// rectangle covers with margins, in world units, tiles and field-grid cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFileWriter.h"
#include "world/Mover2D.h"
#include "world/ObjArray.h"
#include "world/Zone2D.h"

namespace {

// A zone of 960 x 480 world units: 40 x 20 tiles, 10 x 5 field cells.
void Load(CZone2D& zone) {
    umbtest::ZoneFileSpec spec;
    spec.width = 960;
    spec.height = 480;
    const std::string bytes = umbtest::BuildZoneFile(spec);
    ASSERT_TRUE(zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), "base"));
    zone.Build();
}

// Collects ids in list order, so the comparisons check the order too. A null list gives the same
// empty result as a list without objects, which is why the side table below tests for null
// separately.
std::vector<unsigned> Ids(const CObjArray* list) {
    std::vector<unsigned> ids;
    if (!list) return ids;
    for (int i = 0; i < list->GetSize(); ++i) ids.push_back(list->GetAt(i)->GetId());
    return ids;
}

} // namespace

TEST(ZoneSides, MoversStandOnTheListsOfTheirSide) {
    CZone2D zone;
    Load(zone);
    struct Mover {
        unsigned id;
        int side;
        bool dead, invincible;
    };
    const Mover movers[] = {{1, 0, false, false}, {2, 1, false, false}, {3, 2, false, false},
                            {4, 0, true, false},  {5, 1, false, true},  {6, 3, false, false}};
    for (const Mover& m : movers) {
        auto* mover = new CMover2D;
        mover->SetId(m.id);
        // x runs from 120 to 220, well inside the 960-unit field, because AddObj refuses a
        // position outside it.
        mover->InitPosition(CVector3(100.0f + 20.0f * static_cast<float>(m.id), 0, 100));
        mover->SetPartySide(m.side);
        // A current value of 0 for attribute 10 is what marks mover 4 as dead and keeps it off the
        // lists.
        mover->GetAttr()->SetCurValue(10, m.dead ? 0 : 50);
        mover->SetInvincible(m.invincible ? 1 : 0);
        ASSERT_TRUE(zone.AddObj(mover));
    }
    // The lists are filled by this call, so it must come after the movers have been added and
    // given their side and state.
    zone.MakePartySideArray();
    // The dead, the invincible and a side beyond 2 stand on no list; side 2 stands on all three.
    EXPECT_EQ(Ids(zone.GetPartySideArray(0)), (std::vector<unsigned>{1, 3}));
    EXPECT_EQ(Ids(zone.GetPartySideArray(1)), (std::vector<unsigned>{2, 3}));
    EXPECT_EQ(Ids(zone.GetPartySideArray(2)), (std::vector<unsigned>{1, 2, 3}));
    // Sides 0 and 1 oppose each other and side 2 opposes itself. Sides 3 and -1 map to 0, yet
    // GetNegPartySideArray gives null for them rather than list 0, so the side asked for is
    // checked and not just the mapped one.
    const struct {
        int side;
        int neg;
        std::vector<unsigned> negList;
        bool listed;
    } sides[] = {{0, 1, {2, 3}, true}, {1, 0, {1, 3}, true}, {2, 2, {1, 2, 3}, true}, {3, 0, {}, false},
                 {-1, 0, {}, false}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.side);
        EXPECT_EQ(CZone2D::GetNegPartySide(s.side), s.neg);
        EXPECT_EQ(zone.GetNegPartySideArray(s.side) != nullptr, s.listed);
        EXPECT_EQ(zone.GetPartySideArray(s.side) != nullptr, s.listed);
        EXPECT_EQ(Ids(zone.GetNegPartySideArray(s.side)), s.negList);
    }
    // A mover leaving the zone leaves its sides; a reset empties them.
    CObj2D* third = nullptr;
    for (int i = 0; i < zone.GetObjList(5).GetSize(); ++i)
        if (zone.GetObjList(5).GetAt(i)->GetId() == 3) third = zone.GetObjList(5).GetAt(i);
    ASSERT_NE(third, nullptr);
    // The mover survives its removal, and the test then releases it. It is off the side lists at
    // once, without another MakePartySideArray call.
    ASSERT_TRUE(zone.RemoveObj(third, true, false));
    third->release();
    EXPECT_EQ(Ids(zone.GetPartySideArray(2)), (std::vector<unsigned>{1, 2}));
    zone.Reset();
    EXPECT_TRUE(Ids(zone.GetPartySideArray(0)).empty());
}

TEST(ZoneScanRects, TheViewGrownByItsMarginsAndClippedToTheZone) {
    CZone2D zone;
    Load(zone);
    // In "past the far corner" the view begins at x 840: cell 840 / 96 = 8, less the margin 2,
    // gives 6. Its right edge, 840 + 240 + 4 = 1084, is clipped to 960. "before the zone" ends at
    // x -260 and z -208, so nothing overlaps and each result is the zero rectangle, not one with
    // negative edges.
    const struct {
        const char* name;
        CVector3 field;
        CRectI view, margin;
        CRectI world, tiles, cells;
    } cases[] = {
        {"inside", CVector3(240, 0, 96), CRectI(0, 0, 240, 192), CRectI(1, 1, 5, 5),
         CRectI(239, 95, 485, 293), CRectI(9, 3, 25, 17), CRectI(1, 0, 10, 5)},
        {"past the far corner", CVector3(840, 0, 400), CRectI(0, 0, 240, 192), CRectI(2, 2, 4, 4),
         CRectI(838, 398, 960, 480), CRectI(33, 14, 40, 20), CRectI(6, 2, 10, 5)},
        {"before the zone", CVector3(-500, 0, -400), CRectI(0, 0, 240, 192), CRectI(0, 0, 0, 0),
         CRectI(0, 0, 0, 0), CRectI(0, 0, 0, 0), CRectI(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zone.SetFieldPos(c.field);
        EXPECT_EQ(zone.GetScanRectInField(c.view, c.margin), c.world);
        EXPECT_EQ(zone.GetScanRectInLgFld(c.view, c.margin), c.tiles);
        EXPECT_EQ(zone.GetScanRectInLkFld(c.view, c.margin), c.cells);
    }
    // The static GetScanRect uses no zone, field position or margin and returns this rectangle
    // unchanged.
    EXPECT_EQ(CZone2D::GetScanRect(CRectI(3, 4, 50, 60)), CRectI(3, 4, 50, 60));
}
