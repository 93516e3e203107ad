// Picking and talking in the host against the local servers playing the fight scenario: a tap on the
// elder selects it and asks the server for its talk once (327), a tap on another player selects that
// player and sends nothing, and a tap on the grey beyond the zone's edge sends nothing either.
#include "road_fixture.h"

#include <filesystem>

#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

using roadtest::Logged;

constexpr uint32_t kElder = 0x7101, kBrann = 0x7201;

// The game server's requests other than pings and the chatting server's, from the `from`th on.
std::vector<std::string> GameRequestsFrom(const roadtest::Road& road, size_t from) {
    std::vector<std::string> lines;
    const std::vector<std::string> all = road.Requests();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].rfind("game ", 0) == 0) lines.push_back(all[i]);
    return lines;
}

TEST(WorldTalk, TapsSelectTheElderAndAnotherPlayerTheElderIsAskedOnceAndTheGreySendsNothing) {
    roadtest::Road road("scripts/roads/talk.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        const std::string shots = ::testing::TempDir() + "talk";
        std::filesystem::create_directories(shots);
        // The script's tap on the elder: it is the selection and the server was asked once.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(327); }));
        roadtest::Frames(host, 30);
        EXPECT_EQ(road.servers->GamePackets(327).size(), 1u) << "one tap, one request";
        ASSERT_NE(CZone2D::GetSelectObj(), nullptr);
        EXPECT_EQ(CZone2D::GetSelectObj()->GetId(), kElder);
        EXPECT_TRUE(host.screenshot(shots + "/elder.png"));
        EXPECT_TRUE(Logged(*road.servers, "530").empty()) << "the elder stands near: no walk";

        // Another player, tapped where the field picks it: selected, nothing sent.
        const size_t before = road.Requests().size();
        const plat::core::Vec2 brann = roadtest::PixelPicking(roadtest::MoverNamed("Brann"));
        ASSERT_GE(brann.x, 0) << "some pixel picks Brann";
        host.tap(brann.x, brann.y);
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return CZone2D::GetSelectObj() && CZone2D::GetSelectObj()->GetId() == kBrann; }));
        roadtest::Frames(host, 10);
        EXPECT_TRUE(host.screenshot(shots + "/brann.png"));

        // The grey between the left pane and the zone's west edge: no ground there, no walk.
        CZone2D* zone = CUser2D::GetActiveUser()->GetZone();
        ASSERT_NE(zone, nullptr);
        host.tap(320, 300);
        roadtest::Frames(host, 30);
        EXPECT_EQ(GameRequestsFrom(road, before), std::vector<std::string>{});
        EXPECT_EQ(road.servers->GamePackets(327).size(), 1u);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
