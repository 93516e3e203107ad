// The player walks, in the host against the local servers: a tap on the ground behind the field's wall
// walks the character around the wall's end to the tapped point, way point after way point as the
// inspector lists it, and the game server receives the move (530) in the command record's exact form.
#include "road_fixture.h"

#include <cmath>

#include "app/RootLayer.h"
#include "core/Ar.h"
#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "world/Collision.h"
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
