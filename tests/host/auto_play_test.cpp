// Auto-play in the host against the local servers: the game server switches auto-hunting on (954), the
// client sends its options (953), picks the nearest monster it can walk to (not the one just behind the
// wall) and attacks it until the server's 779 kills it; knocked away by its blows, with nothing left to
// hunt, it walks back to where hunting started. The auto-play driver runs on every third update of the
// zone layer, so the frames are stepped in threes. Judged on what the game server received.
#include "road_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

namespace {

constexpr uint32_t kSlime = 0x7001, kWolf = 0x7002;

// Steps of three frames (one step of the driver each) until `done` holds; false after 40 s of frames.
bool StepsUntil(plat::host::Host& host, const std::function<bool()>& done) {
    for (int step = 0; step < 30 * 40 / 3; ++step) {
        if (done()) return true;
        roadtest::Frames(host, 3);
    }
    return done();
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(AutoPlay, TheServerSwitchesHuntingOnAndThePlayerKillsTheNearestReachableMonsterThenWalksBack) {
    roadtest::Road road("scripts/roads/autohunt.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const CVector3 start = player->GetPosition();
        ASSERT_EQ(start, CVector3(440, 0, 360));

        road.servers->PushGame({{954, {}}});
        ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->GameReceived(953); })) << "the options go out";
        EXPECT_TRUE(CPlayerBot::GetInstance()->IsAutoHunting());
        EXPECT_EQ(CAIAutoHunt::GetInstance()->GetStartAutoHuntPos(), start);
        const umbtest::NetPacket options = road.servers->GamePackets(953).front();
        ASSERT_EQ(options.body.size(), 34u) << "the client's form: no trailing server flag";
        EXPECT_EQ(options.body[0] & 0x3, 0x3) << "both potions on";

        ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->MonsterHp(kWolf) == 0; })) << "the wolf dies";
        const std::vector<std::string> attacks = roadtest::Logged(*road.servers, "530");
        ASSERT_FALSE(attacks.empty());
        EXPECT_TRUE(Mentions(attacks, "object 0x7002")) << "the wolf is attacked";
        EXPECT_FALSE(Mentions(attacks, "object 0x7001")) << "not the slime behind the wall, nearer in a line";
        EXPECT_EQ(road.servers->MonsterHp(kSlime), 50);
        const std::vector<std::string> hits = roadtest::Logged(*road.servers, "333");
        EXPECT_EQ(hits, std::vector<std::string>(2, "hit slot 0 by 0x7000")) << "two blows of 25";
        ASSERT_TRUE(StepsUntil(host, [&] { return player->GetPosition().z >= 500; }))
            << "the wolf's blow knocked the player 150 south, out of the start's reach";

        // Nothing huntable is left within reach (the slime's walk round the wall is beyond the path test's
        // budget from here, so it is skipped for its 5 s): the walk back to where hunting started.
        ASSERT_TRUE(StepsUntil(host, [&] {
            const CVector3& at = player->GetPosition();
            return CheckArrive(start, at) && !player->IsMove();
        })) << "the player comes back";
        const std::vector<std::string> moves = roadtest::Logged(*road.servers, "530");
        EXPECT_TRUE(Mentions(moves, "to 440 360")) << "the walk back is a move to the start: "
                                                   << testing::PrintToString(moves);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 325", "game 953", "game 530", "game 333", "game 333"}));
}

} // namespace
