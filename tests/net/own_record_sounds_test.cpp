// The own character's record (770) queues for the loading steps the sounds of every item its class may
// use: each record's eight and the item's two further ones.
#include <gtest/gtest.h>

#include <vector>

#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "messages/NetGameHooks.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldRecords.h"
#include "support/ZoneFixture.h"
#include "world/IdMgr.h"
#include "world/LoadManager.h"
#include "world/User2D.h"
#include "world/World.h"

namespace {

// What the own record's delivery left: the player, the zone, the world and the tables go.
void LeaveTheZone(CZone2D& zone) {
    CObj2D::ClearActiveObj();
    zone.Reset();
    CWorld::DestroyInstance();
    CIdMgr::DestroyInstance();
    CLoadManager::DestroyInstance();
    CPropManager::DestroyInstance();
}

} // namespace

TEST(OwnRecord, TheClassSoundsOfTheOwnCharacterAreQueuedForTheLoad) {
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    // Text 1 to 4 name the sound files; the records of class 2 name 1 and 2 (a head sound and an item
    // sound), the record of class 3 names 3, and a record of any class names none.
    const std::vector<umbtest::SheetEntry> sheet = {
        {0, 1, "swing.mp3"}, {0, 2, "parry.mp3"}, {0, 3, "other.mp3"}, {0, 4, "sword"}};
    std::vector<umbtest::ItemRecord> records(4);
    records[0].prop.index = 100, records[0].prop.reqClass1 = 2, records[0].ids.sounds[3] = 1;
    records[1].prop.index = 101, records[1].prop.reqClass2 = 2, records[1].sound2 = 2;
    records[2].prop.index = 102, records[2].prop.reqClass1 = 3, records[2].ids.sounds[0] = 3;
    records[3].prop.index = 103, records[3].ids.name = 4;
    dir.write("configure/propitem.dat", umbtest::BuildItemFile(sheet, records));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    CZone2D zone;
    ASSERT_TRUE(umbtest::LoadPlainZone(zone));
    CWorld::GetInstance()->SetActZone(&zone);
    CIdMgr::GetInstance();
    CLoadManager::GetInstance()->ResetCount();

    umbtest::LoginRecord me;
    me.name = "Aria";
    me.cls = 2;
    me.attrs = std::vector<float>(97, 0.0f);
    ASSERT_TRUE(umbtest::DeliverZonePacket(umbtest::ZonePacketBody({{770, true, 0, umbtest::LoginBody(me)}})));
    ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
    ASSERT_EQ(CUser2D::GetActiveUser()->GetClass(), 2);
    const std::set<int> queued = CLoadManager::GetInstance()->GetSounds();
    EXPECT_TRUE(queued.count(prj.FileNameToSoundId("swing.mp3"))) << "a head sound of a class-2 record";
    EXPECT_TRUE(queued.count(prj.FileNameToSoundId("parry.mp3"))) << "an item sound of a record for class 2";
    EXPECT_FALSE(queued.count(prj.FileNameToSoundId("other.mp3"))) << "another class's";

    LeaveTheZone(zone);
}

// The own character's record tells the quests, which ask for the categories its level reaches.
TEST(OwnRecord, TheOwnCharacterIsHandedToTheQuests) {
    struct RecordingQuests final : INetGameQuests {
        void OnJoinZone() override { ++joins; }
        void OnOwnRecord(CUser2D* player) override { players.push_back(player); }
        int joins = 0;
        std::vector<CUser2D*> players;
    } quests;
    INetGameQuests* before = CRegistered<INetGameQuests>::Find();
    CRegistered<INetGameQuests>::Set(&quests);
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    CZone2D zone;
    ASSERT_TRUE(umbtest::LoadPlainZone(zone));
    CWorld::GetInstance()->SetActZone(&zone);
    CIdMgr::GetInstance();
    umbtest::LoginRecord me;
    me.name = "Aria";
    me.attrs = std::vector<float>(97, 0.0f);
    ASSERT_TRUE(umbtest::DeliverZonePacket(umbtest::ZonePacketBody({{770, true, 0, umbtest::LoginBody(me)}})));
    ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
    EXPECT_EQ(quests.players, std::vector<CUser2D*>{CUser2D::GetActiveUser()});
    EXPECT_EQ(quests.joins, 0);

    CRegistered<INetGameQuests>::Set(before);
    LeaveTheZone(zone);
}
