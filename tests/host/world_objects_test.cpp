// The objects of a zone entry, in the host against the local servers: the join brings the player, three
// monsters, an NPC, another player and a dropped item, each at its place with its name and hit points,
// as the inspector lists them.
#include "road_fixture.h"

#include "platform/host/inspector.h"
#include "world/User2D.h"

namespace {

TEST(WorldObjects, TheJoinPeoplesTheFieldWithNamesPlacesAndHitPoints) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([](plat::host::Host&) {
        struct Expected {
            int classType;
            const char* name;
            float x, z;
            int hp, maxHp;
        };
        const Expected expected[] = {
            {6, "Aria", 300, 300, 420, 420},  // from the attribute change after the login record
            {5, "Slime", 420, 300, 60, 100},  {5, "Wolf", 480, 340, 80, 150}, {5, "Golem", 540, 380, 100, 200},
            {5, "Elder", 220, 360, 1, 1},     {6, "Brann", 340, 420, 310, 310},
        };
        const std::vector<plat::host::WorldObjectRow> rows = plat::host::Inspector::worldObjects();
        std::string listed;
        for (const auto& row : rows) listed += row.line() + "\n";
        EXPECT_EQ(rows.size(), 7u) << listed;
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.name);
            const plat::host::WorldObjectRow* found = nullptr;
            for (const auto& row : rows)
                if (row.name == e.name) found = &row;
            ASSERT_NE(found, nullptr) << listed;
            EXPECT_EQ(found->classType, e.classType);
            EXPECT_EQ(found->x, e.x);
            EXPECT_EQ(found->z, e.z);
            if (e.maxHp > 1) {
                EXPECT_EQ(found->hp, e.hp);
                EXPECT_EQ(found->maxHp, e.maxHp);
            }
        }
        int items = 0;
        for (const auto& row : rows)
            if (row.classType == 4) {
                ++items;
                EXPECT_EQ(row.className, "CItemRes2D");
                EXPECT_EQ(row.x, 320);
                EXPECT_EQ(row.z, 270);
            }
        EXPECT_EQ(items, 1) << listed;
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetName(true), "Aria");
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 325"}));
}

} // namespace
