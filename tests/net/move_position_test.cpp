// The requests of the movement-sync and phasing handlers, as the game server receives them.
#include "net_road_fixture.h"
#include "support/WorldFileWriter.h"
#include "world/Mover2D.h"
#include "world/NetMsgMovePosition.h"
#include "world/NetMsgPhasing.h"
#include "world/Obj2D.h"
#include "world/Zone2D.h"

using namespace nettest;

namespace {

// A zone of 480 x 240 world units as the active zone.
std::unique_ptr<CZone2D> ActiveZone() {
    umbtest::ZoneFileSpec spec;
    spec.width = 480;
    spec.height = 240;
    const std::string bytes = umbtest::BuildZoneFile(spec);
    auto zone = std::make_unique<CZone2D>();
    EXPECT_TRUE(zone->LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<unsigned>(bytes.size()), "base"));
    return zone;
}

} // namespace

TEST_F(NetRoadTest, MoveRequestsCarryTheirBodies) {
    ConnectGame();
    auto zone = ActiveZone();
    CNetMsgMovePosition* moves = CNetMsgMovePosition::GetInstance();
    game.expectPacket(290, Body().u8(0).b(true).u16(12).f32(100.5f).f32(7).b(false))
        .expectPacket(290, Body().u8(1).b(true).u32(70001))
        .expectPacket(290, Body().u8(2).b(true).u16(3).u16(14).u8(2))
        .expectPacket(290, Body().u8(3).b(true).str("npc_elder"))
        .expectPacket(290, Body().u8(4).b(true).u16(5).u16(6))
        .expectPacket(290, Body().u8(5).b(true).u16(40).b(false))
        .expectPacket(290, Body().u8(6).b(true).u16(9))
        .expectPacket(279, Body().u16(12).f32(480).f32(240))
        .expectPacket(373, Body().u16(12).f32(0).f32(0))
        .expectPacket(374, Body().u16(12).f32(1).f32(2))
        .expectPacket(1139, Body().u64(0x1122334455667788ull))
        .expectPacket(1936, Body().u16(0xFFFF).u16(8).u8(1))
        .expectPacket(382, Body().u32(0).u16(100).u16(30))
        .expectPacket(563, {})
        .expectPacket(1105, Body().u16(77))
        .expectPacket(381, {});
    moves->SendInstantMoveToPosition(12, CVector3(100.5f, 0, 7), false, true);
    moves->SendInstantMoveToControl(70001, true);
    moves->SendInstantMoveToQuest(3, 14, 2, true);
    moves->SendInstantMoveToCharacter("npc_elder", true);
    moves->SendInstantMoveToMonster(5, 6, true);
    moves->SendInstantMoveToZone(40, false, true);
    moves->SendInstantMoveToFieldBoss(9, true);
    // The zone's right and bottom edges are inside; a tenth beyond is not, nor is a negative point.
    moves->SendReplace(12, CVector3(480, 0, 240));
    moves->SendReplace(12, CVector3(480.1f, 0, 10));
    moves->SendReplace(12, CVector3(10, 0, 240.1f));
    moves->SendReplaceMap(12, CVector3(-0.1f, 0, 10));
    moves->SendReplaceMap(12, CVector3(0, 0, 0));
    moves->SendReplaceMapVip(12, CVector3(1, 0, 2));
    moves->SendReplaceUser(0x1122334455667788ull);
    moves->SendVipReplaceQuestPoint(-1, 8, 1);
    CObj2D obj;
    obj.SetPosition(CVector3(100.9f, 0, 30.2f));
    moves->SendRequireSyncPosition(&obj);
    moves->SendRequireSyncPosition(nullptr);
    moves->SendReturnPlace();
    moves->SendReplaceHelper(12, CVector3(5, 0, 5));
    moves->SendReplaceZone(77);
    CNetMsgPhasing::GetInstance()->SendExitPhasingZone();
    EXPECT_TRUE(Settle(game)) << "the server received exactly these requests, in this order";
}

// A standing mover walled in asks the server for a sync from its frames, once a second and only when
// it stands somewhere else than at its last request: 382 with its id and its place.
TEST_F(NetRoadTest, AWalledInMoverAsksForASyncOfEachNewPlaceFromItsFrames) {
    ConnectGame();
    auto zone = ActiveZone();
    zone->Build();
    auto* mover = new CMover2D;
    mover->SetId(0x4411);
    mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    mover->InitPosition(CVector3(100, 0, 100));
    ASSERT_TRUE(zone->AddObj(mover));
    game.expectPacket(382, Body().u32(0x4411).u16(5).u16(5)).expectPacket(382, Body().u32(0x4411).u16(6).u16(5));
    // In the zone's corner the cells around run off the map: the mover is walled in.
    mover->SetPosition(CVector3(5.7f, 0, 5.2f));
    const auto frames = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            plat::core::Clock::advance(0.1);
            mover->OnUpdate(0.1f);
        }
    };
    frames(1.05);
    frames(1.05); // the same place is not asked for again
    mover->SetPosition(CVector3(6, 0, 5));
    frames(1.05);
    EXPECT_TRUE(Settle(game)) << "the server received exactly the two syncs";
    EXPECT_EQ(mover->GetSyncPos(), CVector3(6, 0, 5));
    zone->Reset();
}
