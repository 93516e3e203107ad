// The player walks, in the host against the local servers: a tap on the ground behind the field's wall
// walks the character around the wall's end to the tapped point, way point after way point as the
// inspector lists it, and the game server receives the move (530) in the command record's exact form.
// The server's own commands walk the other movers, and its position syncs correct them and the player.
#include "road_fixture.h"

#include <cmath>

#include "core/Ar.h"
#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "shell/Resolution.h"
#include "support/WorldRecords.h"
#include "ui/RootLayer.h"
#include "world/Collision.h"
#include "world/IdMgr.h"
#include "world/ObjArray.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

// The frame pixel whose touch lands nearest a field point, as the field converts touches.
plat::core::Vec2 PixelOf(CZone2D* zone, const CVector3& field) {
    plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    const plat::core::Size frame = view->getFrameSize();
    plat::core::Vec2 best;
    float bestDistance = 1e9f;
    for (float y = 0; y < frame.height; y += 1)
        for (float x = 0; x < frame.width; x += 1) {
            const plat::core::Vec2 client = ConvertPoint(view->frameToScene(plat::core::Vec2(x, y)));
            const CVector3 at = zone->ClientToField(CVector2(client.x, client.y));
            const float d = std::fabs(at.x - field.x) + std::fabs(at.z - field.z);
            if (d < bestDistance) bestDistance = d, best = plat::core::Vec2(x, y);
        }
    return best;
}

const plat::host::WorldObjectRow* Row(const std::vector<plat::host::WorldObjectRow>& rows, const std::string& name) {
    for (const auto& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

TEST(WorldWalk, ATapBehindTheWallWalksAroundItAndTheServerHearsTheMove) {
    roadtest::Road road("scripts/roads/walk.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CZone2D* zone = CZone2D::GetInstance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(zone, nullptr);
        const CVector3 start = player->GetPosition();
        ASSERT_EQ(start, CVector3(300, 0, 300));
        // Behind the wall down column 20 (x 480 to 503, z 120 to 599).
        const CVector3 goal(600, 0, 300);
        const plat::core::Vec2 pixel = PixelOf(zone, goal);
        host.tap(pixel.x, pixel.y);
        ASSERT_TRUE(player->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE)) << "the tap started a walk";
        // The touch marker (effect 10) stands where the ground was touched.
        const CObjArray& effects = zone->GetObjList(3);
        ASSERT_EQ(effects.GetCount(), 1);
        EXPECT_EQ(effects.GetAt(0)->GetIndex(), 10);
        EXPECT_LT(std::fabs(effects.GetAt(0)->GetPosition().x - goal.x) +
                      std::fabs(effects.GetAt(0)->GetPosition().z - goal.z),
                  4.0f);
        std::vector<CVector3> wayPoints;
        const CPathNode* path = player->GetPath();
        wayPoints.push_back(player->GetWayPoint());
        for (int i = path->GetHead(); i < path->GetTail(); ++i) wayPoints.push_back(path->GetAt(i));
        const CVector3 target = player->GetDstPoint();
        EXPECT_LT(std::fabs(target.x - goal.x) + std::fabs(target.z - goal.z), 4.0f) << "the tapped point";

        // The walk, frame by frame: never inside the wall, through every way point to the last.
        size_t reached = 1;
        int frames = 0;
        float north = 720, south = 0;
        umbhost::FramePacer pacer;
        while (player->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE) && frames < 30 * 60) {
            pacer.Wait(frames);
            host.frame(1.0f / 30);
            ++frames;
            const CVector3 at = player->GetPosition();
            ASSERT_FALSE(zone->GetCollision()->IsCollision(CPoint3(at), 1, false))
                << "in the wall at (" << at.x << ", " << at.z << ")";
            north = std::min(north, at.z);
            south = std::max(south, at.z);
            const auto rows = plat::host::Inspector::worldObjects();
            const plat::host::WorldObjectRow* me = Row(rows, "Aria");
            ASSERT_NE(me, nullptr);
            if (reached < wayPoints.size() && me->x == wayPoints[reached].x && me->z == wayPoints[reached].z) ++reached;
        }
        ASSERT_LT(frames, 30 * 60) << "the walk ends";
        EXPECT_EQ(reached, wayPoints.size()) << "the inspector showed the player at every way point in turn";
        EXPECT_TRUE(south >= 600 || north < 120) << "around an end of the wall";
        const auto rows = plat::host::Inspector::worldObjects();
        const plat::host::WorldObjectRow* me = Row(rows, "Aria");
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(CVector3(me->x, me->y, me->z), wayPoints.back()) << "it stands on the last way point";

        // The server heard the move: u16 x | u16 z | u8 type 8 | u8 one argument | u8 kind 4 | i16 x |
        // i16 z | u8 node count | nodes (u16 x, u16 z) in walking order.
        ASSERT_TRUE(umbtest::waitUntil([&] { return !road.servers->GamePackets(530).empty(); }));
        const umbtest::NetPacket move = road.servers->GamePackets(530).front();
        std::vector<unsigned char> body(move.body.begin(), move.body.end());
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        EXPECT_EQ(ar.GetWord(), 300);
        EXPECT_EQ(ar.GetWord(), 300);
        EXPECT_EQ(ar.GetByte(), 8) << "a move";
        EXPECT_EQ(ar.GetByte(), 1) << "one argument";
        EXPECT_EQ(ar.GetByte(), 4) << "a point";
        EXPECT_EQ(ar.GetShort(), static_cast<short>(target.x));
        EXPECT_EQ(ar.GetShort(), static_cast<short>(target.z));
        const int nodes = ar.GetByte();
        ASSERT_EQ(nodes, static_cast<int>(wayPoints.size()) - 1) << "the path about to be walked";
        for (int i = 0; i < nodes; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ar.GetWord(), static_cast<int>(wayPoints[static_cast<size_t>(i) + 1].x));
            EXPECT_EQ(ar.GetWord(), static_cast<int>(wayPoints[static_cast<size_t>(i) + 1].z));
        }
        EXPECT_EQ(ar.GetBytesLeft(), 0u) << "nothing after the nodes";
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 325", "game 530"}));
}

} // namespace

namespace {

// The ids the local game server gives the slime and the golem of the entry.
constexpr unsigned kSlime = 0x7001, kGolem = 0x7003;

CMover2D* MoverById(unsigned id) {
    CObj2D* obj = CIdMgr::m_pInstance ? CIdMgr::m_pInstance->GetObj(id) : nullptr;
    return dynamic_cast<CMover2D*>(obj);
}

// A server command record (530) of a walk: u16 x | u16 z (where the mover stands) | u8 type 8 | u8 one
// argument | u8 kind 4 | i16 x | i16 z (the destination) | u8 node count | nodes (u16 x, u16 z).
umbtest::Bytes WalkCommand(int x, int z, const std::vector<std::pair<int, int>>& nodes) {
    umbtest::Body body;
    body.u16(x).u16(z).u8(8).u8(1).u8(4).i16(nodes.back().first).i16(nodes.back().second).u8(nodes.size());
    for (const auto& [nx, nz] : nodes) body.u16(nx).u16(nz);
    return body;
}

// The other movers walk as the server says: a command makes the slime walk its path, way point after
// way point; of a burst of commands the last one is walked, and one that starts more than 512 away puts
// the golem at its start at once; a position sync (382) corrects the player and the slime; a command for
// an object that is not there changes nothing and the records after it still apply.
TEST(WorldWalk, TheServerWalksMonstersCatchesUpAndCorrectsPositions) {
    roadtest::Road road("scripts/roads/walk.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CMover2D* slime = MoverById(kSlime);
        CMover2D* golem = MoverById(kGolem);
        ASSERT_TRUE(player && slime && golem);
        ASSERT_EQ(slime->GetPosition(), CVector3(420, 0, 300));
        ASSERT_EQ(golem->GetPosition(), CVector3(540, 0, 380));

        // The slime walks north to (420, 240), then east to (480, 240).
        road.servers->PushGame(
            {{264, umbtest::ZonePacketBody({{530, false, kSlime, WalkCommand(420, 300, {{420, 240}, {460, 240}})}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            return slime->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE);
        })) << "the command never arrived";
        bool turned = false;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            const CVector3 at = slime->GetPosition();
            EXPECT_TRUE((at.x == 420 && at.z >= 240 && at.z <= 300) || (at.z == 240 && at.x >= 420 && at.x <= 460))
                << "off the path at (" << at.x << ", " << at.z << ")";
            turned = turned || (at.z == 240 && at.x > 420);
            return !slime->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE);
        }));
        EXPECT_TRUE(turned) << "through the way point";
        EXPECT_EQ(slime->GetPosition(), CVector3(460, 0, 240));

        // A burst for the golem: five commands in one packet, the last starting 516 away at (100, 650).
        std::vector<umbtest::ZoneRecord> burst;
        for (int i = 0; i < 4; ++i)
            burst.push_back({530, false, kGolem, WalkCommand(540 + 20 * i, 380, {{560 + 20 * i, 380}})});
        burst.push_back({530, false, kGolem, WalkCommand(100, 650, {{150, 650}})});
        road.servers->PushGame({{264, umbtest::ZonePacketBody(burst)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return golem->GetDstPoint() == CVector3(150, 0, 650); }));
        EXPECT_LE(golem->GetPosition().x, 150);
        EXPECT_EQ(golem->GetPosition().z, 650) << "placed where the last command starts";
        EXPECT_EQ(golem->GetCommand()->GetMsgActionCount(), 0) << "nothing left waiting";
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [&] { return !golem->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE); }));
        EXPECT_EQ(golem->GetPosition(), CVector3(150, 0, 650));

        // Position syncs: the player to (250, 330), a command for an object that is not there, the slime
        // back to (420, 300).
        road.servers->PushGame(
            {{264, umbtest::ZonePacketBody({{382, true, 0, umbtest::Body().u16(250).u16(330)},
                                            {530, false, 0x7999, WalkCommand(10, 10, {{20, 20}})},
                                            {382, false, kSlime, umbtest::Body().u16(420).u16(300)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return slime->GetPosition() == CVector3(420, 0, 300); }));
        EXPECT_EQ(player->GetPosition(), CVector3(250, 0, 330));
        host.frame(1.0f / 30);
        const CVector2 at = CZone2D::GetInstance()->FieldToClient(player->GetPosition());
        EXPECT_EQ(at.x, static_cast<float>(RES_ZONE.width / 2)) << "the camera follows the corrected player";
        const auto rows = plat::host::Inspector::worldObjects();
        const plat::host::WorldObjectRow* me = Row(rows, "Aria");
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(me->x, 250);
        EXPECT_EQ(me->z, 330);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_FALSE(road.servers->GameReceived(530)) << "replayed commands are never reported back";
}

} // namespace
