// The player dies in the host against the local servers playing the death scenario: the wolf's blows
// bring its hit points to 0, the game server sends the death (779) and the revival terms (872) as a real
// server does, a dead player's taps, the hunt button and the movement pad reach no server, and the
// revival request (277) is answered as the server decides it: at the entry point, or for gold where the
// player lies.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "messages/NetGame.h"
#include "shell/Resolution.h"
#include "system/WndNoticeSystem.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {

using roadtest::Logged;

// The requests the game server received from the player's fall on, without pings.
std::vector<std::string> SinceDeath(const std::vector<std::string>& requests) {
    const auto last = std::find(requests.rbegin(), requests.rend(), "game 333");
    return std::vector<std::string>(last.base(), requests.end());
}

struct Revival {
    const char* name;
    uint64_t gold;
    std::vector<int> kinds; // the revival requests in turn
    bool atEntry;           // revived at the entry point, else where it fell
    uint64_t goldAfter;
};

class WorldDeath : public ::testing::TestWithParam<Revival> {};

// One road a case: a road's client and servers live for one test.
TEST_P(WorldDeath, AFallenPlayerGetsTheRevivalTermsCannotActAndIsRevivedAsTheServerDecides) {
    {
        const Revival& c = GetParam();
        roadtest::Road road("scripts/roads/death.play", [&c](umbtest::Scenario& s) { s.gold = c.gold; });
        const std::string shots = ::testing::TempDir() + "death-" + c.name;
        std::filesystem::create_directories(shots);
        road.AfterEnd([&](plat::host::Host& host) {
            ASSERT_TRUE(host.enableRendering());
            host.frame(1.0f / 30);
            EXPECT_TRUE(host.screenshot(shots + "/fallen.png"));
            // The refusals show as the system toast: its line in label 1702, above the HUD's middle.
            CWndNoticeSystem* toast = CWndNoticeSystem::GetInstance();
            ASSERT_NE(toast, nullptr) << "the refusal's toast is open";
            EXPECT_TRUE(toast->isVisible());
            const auto* line = dynamic_cast<CLabelControl*>(toast->GetControlAt(CWndNoticeSystem::kTextLabel));
            ASSERT_NE(line, nullptr) << "the toast is laid out";
            EXPECT_EQ(line->GetString(), LocalText("사망한 상태에서는 할 수 없습니다."));
            EXPECT_TRUE(line->isVisible());
            EXPECT_GT(toast->getPositionY(), g_hudResolution.GetCenter().y);
            roadtest::Frames(host, 3);
            EXPECT_TRUE(host.screenshot(shots + "/refused.png"));
            CUser2D* player = CUser2D::GetActiveUser();
            ASSERT_NE(player, nullptr);
            ASSERT_TRUE(player->IsDeath());
            const CVector3 fell = player->GetPosition();
            // The death came with its terms: no delays, the immediate revival for the server's gold.
            const std::vector<std::string> since = SinceDeath(road.Requests());
            for (const std::string& request : since)
                EXPECT_TRUE(request == "game 277" || request.rfind("chatting", 0) == 0)
                    << request << " reached the server from a dead player";
            // Each refusal's line in turn for its seconds, then the toast goes.
            EXPECT_TRUE(roadtest::FramesUntil(host, [] { return CWndNoticeSystem::GetInstance() == nullptr; }));
            for (size_t i = 0; i < c.kinds.size(); ++i) {
                NetGame().SendReviveOk(c.kinds[i]);
                ASSERT_TRUE(
                    roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(277).size() == i + 1; }));
            }
            ASSERT_TRUE(roadtest::FramesUntil(host, [] {
                CUser2D* user = CUser2D::GetActiveUser();
                return user && !user->IsDeath() && user->GetAttr()->GetHP() == 320;
            }));
            player = CUser2D::GetActiveUser();
            const CVector3 at = player->GetPosition();
            if (c.atEntry) {
                EXPECT_NEAR(at.x, 300, 1);
                EXPECT_NEAR(at.z, 300, 1);
            } else {
                EXPECT_NEAR(at.x, fell.x, 1);
                EXPECT_NEAR(at.z, fell.z, 1);
            }
            EXPECT_EQ(road.servers->PlayerHp(), 320);
            roadtest::Frames(host, 10);
            EXPECT_TRUE(host.screenshot(shots + "/revived.png"));
            EXPECT_EQ(CWallet::GetInstance()->GetGold(), c.goldAfter);
            // Alive again, a tap on the slime reaches the server as an attack.
            const plat::core::Vec2 pixel = roadtest::PixelPicking(roadtest::MoverNamed("Slime"));
            ASSERT_GE(pixel.x, 0);
            host.tap(pixel.x, pixel.y);
            ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
                for (const std::string& line : Logged(*road.servers, "530"))
                    if (line.find("attack") == 0 && line.find("object 0x7002") != std::string::npos) return true;
                return false;
            }));
        });
        ASSERT_TRUE(road.Walk());
        EXPECT_EQ(road.servers->GamePackets(277).size(), c.kinds.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Revivals, WorldDeath,
                         ::testing::Values(Revival{"plain", 0, {0}, true, 0},
                                           Revival{"immediate", 1500, {1}, false, 500},
                                           Revival{"unpaid_then_plain", 600, {1, 0}, true, 600}),
                         [](const ::testing::TestParamInfo<Revival>& info) { return std::string(info.param.name); });

} // namespace
