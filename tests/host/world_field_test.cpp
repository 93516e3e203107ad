// The field's ground and phasing layers, in the host against the local servers: the player enters the
// meadow (16 x 10 background tiles, more than the bands around the view hold), the server moves the
// player across it (279) and the ground streams in around the new place while far tiles go; then the
// server turns the meadow's day to night (380) and the night's layer fades in as the day's fades out.
// The camera keeps the player centred throughout. In the meadow's phasing status, a portal asks before
// the player walks to it, and leaving the phasing zone sends the exit (381).
#include "road_fixture.h"

#include <set>

#include "core/Ar.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "support/WorldRecords.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/IdMgr.h"
#include "world/Portal.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"

namespace {

constexpr int kColumns = 16, kRows = 10, kTile = CZoneRenderer::kTileSize;

// Tiles whose rectangle in the view's client coordinates meets the view widened by `margin` views on
// every side (0.5: the load band, 1: the keep band).
std::set<int> Band(const CZone2D& zone, double margin) {
    std::set<int> tiles;
    const int W = RES_ZONE.width, H = RES_ZONE.height;
    const int mx = static_cast<int>(W * margin), my = static_cast<int>(H * margin);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const CVector2 c = zone.FieldToClient(CVector3(column * 256.0f, 0, row * 256.0f));
            const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
            if (x < W + mx && y < H + my && x + kTile >= -mx && y + kTile >= -my) tiles.insert(row * kColumns + column);
        }
    return tiles;
}

std::set<int> Shown(const CZoneRenderer& renderer) {
    std::set<int> tiles;
    for (int i = 0; i < renderer.GetTileCount(); ++i)
        if (renderer.GetTileSprite(i)) tiles.insert(i);
    return tiles;
}

std::string List(const std::set<int>& tiles) {
    std::string text;
    for (int i : tiles) text += " (" + std::to_string(i % kColumns) + "," + std::to_string(i / kColumns) + ")";
    return text;
}

// The camera keeps the player at the middle of the view, raised by 40 units.
void ExpectCentred(const CZone2D& zone, const CUser2D& player) {
    const CVector2 at = zone.FieldToClient(player.GetPosition());
    EXPECT_EQ(at.x, static_cast<float>(RES_ZONE.width / 2));
    EXPECT_EQ(at.y, static_cast<float>(RES_ZONE.height / 2 + 40));
}

// Every shown tile stands where the view shows its ground: its top-left corner at the client point of
// its world corner.
void ExpectPlaced(const CZone2D& zone, const CZoneRenderer& renderer) {
    for (int i : Shown(renderer)) {
        SCOPED_TRACE(i);
        const CVector2 c = zone.FieldToClient(CVector3((i % kColumns) * 256.0f, 0, (i / kColumns) * 256.0f));
        plat::scene::Sprite* sprite = renderer.GetTileSprite(i);
        EXPECT_EQ(sprite->plat::scene::Node::getPosition().x, c.x);
        EXPECT_EQ(sprite->plat::scene::Node::getPosition().y, static_cast<float>(RES_ZONE.height) - c.y);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ(sprite->getParent(), renderer.GetBackgroundNode());
    }
}

TEST(WorldField, AMoveStreamsTheGroundAndAPhasingChangeFadesItsLayers) {
    roadtest::Road road("scripts/roads/meadow.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CZone2D* zone = CZone2D::GetInstance();
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(zone, nullptr);
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(zone->GetZoneId(), 3);
        CZoneRenderer* renderer = zone->GetRenderer();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->GetTileCount(), kColumns * kRows);

        // The entry: the loading steps read the tiles of the keep band, the worker brings the rest of
        // the load band; nothing beyond the keep band.
        ASSERT_EQ(player->GetPosition(), CVector3(1400, 0, 900));
        ASSERT_TRUE(roadtest::FramesUntil(host,
                                          [&] {
                                              const std::set<int> shown = Shown(*renderer);
                                              for (int i : Band(*zone, 0.5))
                                                  if (!shown.count(i)) return false;
                                              return true;
                                          }))
            << "shown:" << List(Shown(*renderer)) << "\nload band:" << List(Band(*zone, 0.5));
        ExpectCentred(*zone, *player);
        const std::set<int> before = Shown(*renderer);
        for (int i : before) EXPECT_TRUE(Band(*zone, 1.0).count(i)) << "beyond the keep band:" << List({i});
        ExpectPlaced(*zone, *renderer);

        // The server moves the player to the meadow's far side (279 addressed to the player's own
        // character: u16 x | u16 z).
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{279, true, 0, umbtest::Body().u16(3000).u16(1800)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->GetPosition() == CVector3(3000, 0, 1800); }))
            << "the move never arrived";
        const std::set<int> load = Band(*zone, 0.5), keep = Band(*zone, 1.0);
        // What the new load band holds streams in; of the old tiles only those the keep band still
        // holds stay.
        std::set<int> expected = load;
        for (int i : before)
            if (keep.count(i)) expected.insert(i);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return Shown(*renderer) == expected; }))
            << "shown:" << List(Shown(*renderer)) << "\nexpected:" << List(expected);
        int dropped = 0, streamed = 0;
        for (int i : before) dropped += keep.count(i) ? 0 : 1;
        for (int i : load) streamed += before.count(i) ? 0 : 1;
        EXPECT_GT(dropped, 10) << "far tiles went";
        EXPECT_GT(streamed, 10) << "new tiles came";
        for (int i = 0; i < renderer->GetTileCount(); ++i) {
            if (expected.count(i)) continue;
            EXPECT_EQ(renderer->GetTile(0, i)->GetState(), ZoneTileEntry::STATE_WAITING) << List({i});
            for (int l = 1; l < CZoneRenderer::kLayers; ++l) EXPECT_EQ(renderer->GetLayerTexture(l, i), nullptr);
        }
        ExpectCentred(*zone, *player);
        ExpectPlaced(*zone, *renderer);

        // Night falls (380: u8 | str phasing zone | u8 scene effect 0): over 0.5 s the night's layer
        // fades in and the day's fades out; the base layer, in both, stays as it is.
        plat::scene::Node* phasing = layer->GetPhasingNode();
        plat::scene::Node* day = phasing->getChildByName("day");
        plat::scene::Node* night = phasing->getChildByName("night");
        plat::scene::Node* base = phasing->getChildByName("base");
        ASSERT_TRUE(day && night && base);
        ASSERT_EQ(zone->GetCurrentPhasingZoneName(), "day");
        ASSERT_TRUE(day->isVisible());
        ASSERT_FALSE(night->isVisible());
        road.servers->PushGame({{380, umbtest::Body().u8(0).str("night").u8(0)}});
        // Frames of no time while the order is on its way, so that the fade starts from its beginning.
        ASSERT_TRUE(umbtest::waitUntil([&] {
            host.frame(0);
            return zone->GetCurrentPhasingZoneName() == "night";
        }));
        EXPECT_FLOAT_EQ(layer->GetLastFadeTime(), 0.5f);
        host.frame(0);
        EXPECT_TRUE(night->isVisible());
        EXPECT_EQ(night->getOpacity(), 0);
        host.frame(0.25f);
        EXPECT_EQ(night->getOpacity(), 127) << "half-way in";
        EXPECT_EQ(day->getOpacity(), 127) << "half-way out";
        EXPECT_EQ(base->getOpacity(), 255);
        EXPECT_TRUE(base->isVisible());
        host.frames(10, 1.0f / 30);
        EXPECT_EQ(night->getOpacity(), 255);
        EXPECT_FALSE(day->isVisible());
        ExpectCentred(*zone, *player);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 325"}));
}

using roadtest::PlayLines;

// The meadow entered in its phasing status: a touch on a portal asks before the player walks to it (no
// keeps the player where it is, yes walks), and a move that a phasing zone does not allow asks too; its
// yes sends the exit (381), which the server answers by showing the zone's first phasing zone again.
TEST(WorldField, InAPhasingZoneAPortalAsksFirstAndLeavingSendsTheExit) {
    roadtest::Road road("scripts/roads/meadow-phasing.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CZone2D* zone = CZone2D::GetInstance();
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        ASSERT_TRUE(player && zone && layer);
        ASSERT_TRUE(zone->IsPhasingStatus());
        road.servers->PushGame({{380, umbtest::Body().u8(0).str("night").u8(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return zone->GetCurrentPhasingZoneName() == "night"; }));

        // A portal (the sample's gate 1, a control) comes into view east of the player. Its around record:
        // u8 class type 21 | u16 category | u16 index | i16 x | i16 z | str key | u8 frame | bool playing | u8 AI kind
        // | bool attributes | bool trigger | bool active | u8 portal byte | bool around flag; then its name record: str
        // name key.
        constexpr unsigned kPortal = 0x7401;
        const umbtest::Bytes record = umbtest::Body()
                                          .u8(21)
                                          .u16(7)
                                          .u16(1)
                                          .i16(1560)
                                          .i16(900)
                                          .str("")
                                          .u8(0)
                                          .b(false)
                                          .u8(0)
                                          .b(false)
                                          .b(false)
                                          .b(true)
                                          .u8(0)
                                          .b(false)
                                          .str("portal_north");
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{771, false, kPortal, record}})}});
        CCtrl2D* portal = nullptr;
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [&] { return (portal = CIdMgr::GetInstance()->GetObj(kPortal)) != nullptr; }));
        ASSERT_EQ(portal->GetClassType(), 21);

        // The field takes a touch on it: the question first; no leaves the player standing.
        layer->UpdateTouchDown(portal);
        EXPECT_EQ(layer->GetExitPhasingTarget(), kPortal);
        ASSERT_TRUE(
            PlayLines(host, "wait text \"위상존에서 퇴장하시겠습니까?\"\ntap CWndAlert 1449\nwait closed CWndAlert\n"));
        EXPECT_FALSE(player->GetCommand()->IsPrimaryAction(CAction::TYPE_USE_CTRL));
        EXPECT_EQ(player->GetPosition(), CVector3(1400, 0, 900));
        // Yes walks to the portal, and the server hears the walk.
        layer->UpdateTouchDown(portal);
        ASSERT_TRUE(PlayLines(host, "wait window CWndAlert\ntap CWndAlert 1715\nwait closed CWndAlert\n"));
        EXPECT_EQ(layer->GetExitPhasingTarget(), 0u);
        EXPECT_TRUE(player->GetCommand()->IsPrimaryAction(CAction::TYPE_USE_CTRL)) << "walking to the portal";
        ASSERT_TRUE(umbtest::waitUntil([&] { return road.servers->GameReceived(530); }));
        EXPECT_FALSE(road.servers->GameReceived(381)) << "walking to a portal sends no exit";

        // A move the phasing zone does not allow: asked, and the yes leaves the phasing zone.
        bool moved = false;
        CUserAddInfo::GetInstance()->MoveToZone(
            [&moved](CEvent* event) {
                if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES) return;
                CUserAddInfo::GetInstance()->PhasingStatusOutZone();
                moved = true;
            },
            nullptr);
        EXPECT_FALSE(moved) << "not before the answer";
        ASSERT_TRUE(
            PlayLines(host, "wait text \"위상존에서는 해당 기능을 사용할 수 없습니다.\"\ntap CWndAlert 1715\n"));
        EXPECT_TRUE(moved);
        ASSERT_TRUE(umbtest::waitUntil([&] { return road.servers->GameReceived(381); })) << "the exit went out";
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return zone->GetCurrentPhasingZoneName() == "day"; }))
            << "the server's answer shows the day again";
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 325", "game 530", "game 381"}));
}

} // namespace
