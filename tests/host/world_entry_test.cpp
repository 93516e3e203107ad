// Entering the world as a player does, in the host against the local servers: the join, the loading
// window filling, the load report with the zone's digest (checked by the server), the join zone; then
// the server moves the player within the zone and on to another.
#include "road_fixture.h"

#include "combat/Shortcut.h"
#include "guild/Guild.h"
#include "platform/core/log.h"
#include "platform/host/inspector.h"
#include "platform/scene/menu_item.h"
#include "world/Ctrl2D.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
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
        // The field and its objects went with the change of zone, and the registry was emptied: what
        // is left are the objects the last entry's join brought, once each.
        EXPECT_EQ(world->GetZoneInstance(1u)->m_pZone, nullptr);
        EXPECT_EQ(zone->GetObjCount(), 7);
        EXPECT_FALSE(CIdMgr::GetInstance()->empty());
        for (const auto& [id, obj] : *CIdMgr::GetInstance()) EXPECT_EQ(obj->GetZone(), zone) << id;
        EXPECT_EQ(host.inspector().findByName("ZoneObj 2 town01").size(), 1u) << host.inspector().treeText();
        // The entry and the change of zone each loaded with the window; the move within the field
        // reported at once.
        EXPECT_EQ(LogLines("game: zone 1 loaded, digest sent"), 2);
        // The 60 of the field's 78 tiles that stand round the entry, then its models; the town's 4 tiles
        // and the first models in one frame (a change of zone queues the player's own model too).
        EXPECT_EQ(LogLines("loading: 10 of 118"), 1) << "the first load counts the language's 33 font slots too";
        EXPECT_EQ(LogLines("loading: 14 of 30"), 1);
        EXPECT_EQ(LogLines("game: entered zone"), 3);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_EQ(road.servers->ZonesEntered(), (std::vector<uint16_t>{1, 1, 2}));
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 4100", "game 325", "game 325", "game 325"}));
}

// A guild leader's login record carries the guild block before its guide flags: the record reads on
// past it, so the player has its bags, its equipment and its shortcut slots as a player without a
// guild has, and the guild's record holds the guild.
TEST(WorldEntry, AGuildLeadersRecordReadsOnPastTheGuildToTheBagsAndShortcuts) {
    roadtest::Road road("scripts/roads/guild.play");
    road.AfterEnd([](plat::host::Host&) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(CUser2D::GetLoginStop(), "")
            << "read to its end, through the guild, packs, skills, quests, achievements, the shop's, event and dungeon blocks";
        EXPECT_EQ(player->GetGuildId(), 30u);
        EXPECT_EQ(player->GetUserGuildName(), "Owls");
        const CGuild* guild = CGuild::GetInstance();
        EXPECT_EQ(guild->m_strName, "Owls");
        ASSERT_NE(guild->GetLeader(), nullptr);
        EXPECT_EQ(guild->GetLeader()->m_strName, "Aria");
        EXPECT_EQ(player->GetEquipment()->GetPackSize(), 25);
        // The inventory's size is the server's to change after the join (the bag message): it has one.
        EXPECT_GT(player->GetContainer()->GetBag(1)->GetPackSize(), 0) << "the inventory";
        CShortcutManager* slots = CShortcutManager::GetInstance();
        EXPECT_EQ(slots->GetAt(8)->m_nType, 3);
        EXPECT_EQ(slots->GetAt(12)->m_dwItemId, 0x8000u + 12) << "the item's id";
        CSkillShortcut* panel = CSkillShortcut::GetInstance();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetIconButton(12), nullptr);
        EXPECT_TRUE(panel->GetIconButton(12)->isVisible()) << "the quick slot shows its item";
    });
    ASSERT_TRUE(road.Walk(325));
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 4100", "game 325"}));
}

} // namespace
