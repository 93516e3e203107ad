// Another player's guild label and mark, the elder's greeting and the race head counts of the zone
// entry, in the host against the local servers.
#include "road_fixture.h"

#include "platform/scene/sprite.h"
#include "ui/Label.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

TEST(WorldMarks, AGuildPlayerShowsItsGuildAndTheElderGreets) {
    roadtest::Road road("scripts/roads/marks.play");
    road.AfterEnd([](plat::host::Host&) {
        CIdMgr* ids = CIdMgr::GetInstance();
        auto* brann = dynamic_cast<CUser2D*>(ids->GetObj(0x7201));
        ASSERT_NE(brann, nullptr);
        ASSERT_NE(brann->GetGuildLabel(), nullptr);
        EXPECT_EQ(brann->GetGuildLabel()->getString(), "Owls");
        EXPECT_TRUE(brann->GetGuildLabel()->isVisible());
        ASSERT_NE(brann->GetGuildMark(), nullptr) << "mark 1 of the sample's four";
        EXPECT_EQ(brann->GetGuildMark()->getParent(), brann->GetGuildLabel());
        CCtrl2D* elder = ids->GetObj(0x7101);
        ASSERT_NE(elder, nullptr);
        EXPECT_EQ(elder->GetSpeech(), "Welcome, traveller.");
        CZone2D* zone = CZone2D::GetInstance();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->GetRaceUserCount(1), 1);
        EXPECT_EQ(zone->GetRaceUserCount(2), 1);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
