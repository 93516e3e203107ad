// The world area a view rectangle covers with margins, in world units, tiles and field-grid cells.
#include <gtest/gtest.h>

#include <string>

#include "support/WorldFileWriter.h"
#include "world/Zone2D.h"

namespace {

// A zone of 960 x 480 world units: 40 x 20 tiles, 10 x 5 field cells.
void Load(CZone2D& zone) {
    umbtest::ZoneFileSpec spec;
    spec.width = 960;
    spec.height = 480;
    const std::string bytes = umbtest::BuildZoneFile(spec);
    // ASSERT_TRUE needs a function returning void, and a failure returns from this helper only,
    // not from the test that called it.
    ASSERT_TRUE(zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), "base"));
    zone.Build();
}

} // namespace

TEST(ZoneScanRects, TheViewGrownByItsMarginsAndClippedToTheZone) {
    CZone2D zone;
    Load(zone);
    // Left and top margins are subtracted, right and bottom ones added, each in the unit of its
    // result. For "inside" the view spans x 240..480. World units give 240 - 1 = 239 and 480 + 5 =
    // 485, tiles 10 - 1 = 9 and 20 + 5 = 25, cells 2 - 1 = 1 and 5 + 5 = 10. The bottom cell, 3 +
    // 5 = 8, is clipped to 5.
    const struct {
        const char* name{};
        CVector3 field;
        CRectI view, margin;
        CRectI world, tiles, cells;
    } cases[] = {
        {"inside", CVector3(240, 0, 96), CRectI(0, 0, 240, 192), CRectI(1, 1, 5, 5), CRectI(239, 95, 485, 293),
         CRectI(9, 3, 25, 17), CRectI(1, 0, 10, 5)},
        {"past the far corner", CVector3(840, 0, 400), CRectI(0, 0, 240, 192), CRectI(2, 2, 4, 4),
         CRectI(838, 398, 960, 480), CRectI(33, 14, 40, 20), CRectI(6, 2, 10, 5)},
        {"before the zone", CVector3(-500, 0, -400), CRectI(0, 0, 240, 192), CRectI(0, 0, 0, 0), CRectI(0, 0, 0, 0),
         CRectI(0, 0, 0, 0), CRectI(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is relative to the field position, so this must be set before the three
        // queries.
        zone.SetFieldPos(c.field);
        EXPECT_EQ(zone.GetScanRectInField(c.view, c.margin), c.world);
        EXPECT_EQ(zone.GetScanRectInLgFld(c.view, c.margin), c.tiles);
        EXPECT_EQ(zone.GetScanRectInLkFld(c.view, c.margin), c.cells);
    }
    EXPECT_EQ(CZone2D::GetScanRect(CRectI(3, 4, 50, 60)), CRectI(3, 4, 50, 60));
}
