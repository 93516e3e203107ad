// Auto-play in the host against the local servers: the game server switches auto-hunting on (954), the
// client sends its options (953), picks the nearest monster it can walk to (not the one just behind the
// wall), walks up to it and attacks it until the server's 779 kills it, walking up again when its blows
// knock the player away; then it hunts the one behind the wall round its end and, with nothing left to
// hunt, walks back to where hunting started. The auto-play driver runs on every third update of the
// zone layer, so the frames are stepped in threes. Judged on what the game server received.
#include "road_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "platform/core/clock.h"
#include "support/FieldPlay.h"
#include "support/SampleFolder.h"
#include "ui/WndAlert.h"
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
        // The wolf stood beyond the player's reach: the hunt walked up to it; its blow knocked the player
        // 150 south, and the hunt walked up to it again.
        EXPECT_EQ(attacks.front().rfind("move from 440 360 object 0x7002", 0), 0u) << testing::PrintToString(attacks);
        bool knocked = false;
        for (const std::string& line : attacks)
            if (line.rfind("move from ", 0) == 0 && line.find("object 0x7002") != std::string::npos &&
                std::atoi(line.c_str() + line.find(' ', 10) + 1) >= 400)
                knocked = true;
        EXPECT_TRUE(knocked) << "the walk back up to the wolf from where its blow knocked the player: "
                             << testing::PrintToString(attacks);

        // With the wolf gone the slime is the nearest on foot, round the wall's end: the hunt walks there
        // and kills it; nothing huntable is left, and the player walks back to where hunting started.
        ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->MonsterHp(kSlime) == 0; })) << "the slime dies";
        ASSERT_TRUE(StepsUntil(host, [&] {
            const CVector3& at = player->GetPosition();
            return CheckArrive(start, at) && !player->IsMove();
        })) << "the player comes back";
        const std::vector<std::string> moves = roadtest::Logged(*road.servers, "530");
        EXPECT_TRUE(Mentions(moves, "to 440 360"))
            << "the walk back is a move to the start: " << testing::PrintToString(moves);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 325", "game 953", "game 530", "game 333", "game 333"}));
}

// The server's 530 lines naming the hunting skill.
std::vector<std::string> HuntSkills(umbtest::LocalServers& servers) {
    std::vector<std::string> lines;
    for (const std::string& line : roadtest::Logged(servers, "530"))
        if (line.find("skill " + std::to_string(umbtest::kSampleHuntSkill)) != std::string::npos) lines.push_back(line);
    return lines;
}

// Auto-hunting uses the skill ticked in the player's skill slot on the monster it hunts as soon as its
// cool time allows, and attacks normally while the skill cools. The skill sits in the last slot the
// rotation tries, so the second use also shows that the rotation comes round to it again.
TEST(AutoPlay, AHuntUsesTheTickedSkillWhenItsCoolTimeAllowsAndAttacksWhileItCools) {
    roadtest::Road road("scripts/roads/hunting.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        road.servers->PushGame({{954, {}}});
        ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->GameReceived(953); })) << "hunting is on";

        ASSERT_TRUE(StepsUntil(host, [&] { return !HuntSkills(*road.servers).empty(); }))
            << "the skill is used: " << testing::PrintToString(roadtest::Logged(*road.servers, "530"));
        const double first = plat::core::Clock::steadySeconds();
        EXPECT_TRUE(Mentions(HuntSkills(*road.servers), "object 0x7001")) << "on the golem";
        ASSERT_TRUE(StepsUntil(host, [&] { return HuntSkills(*road.servers).size() >= 2; }))
            << "and again: " << testing::PrintToString(roadtest::Logged(*road.servers, "530"));
        const double second = plat::core::Clock::steadySeconds();
        // The server's 876 started the 3 s cool time; the second use waits for it (the first was seen at
        // most one step after it arrived).
        EXPECT_GE(second - first, 3.0 - 0.2);
        EXPECT_LT(second - first, 3.0 + 2.0) << "and follows it soon";
        // In between the player strikes the golem with its normal attack.
        const std::vector<std::string> commands = roadtest::Logged(*road.servers, "530");
        bool between = false, seenSkill = false;
        for (const std::string& line : commands) {
            const bool skill = line.find("skill " + std::to_string(umbtest::kSampleHuntSkill)) != std::string::npos;
            if (skill && seenSkill) break;
            if (skill) seenSkill = true;
            if (seenSkill && line.rfind("attack ", 0) == 0 && line.find("object 0x7001") != std::string::npos)
                between = true;
        }
        EXPECT_TRUE(between) << testing::PrintToString(commands);
        // The normal attack waits once the skill is ready again (within an attack's play time of its
        // cool time's end): two blows of 25 fit in the cool time.
        EXPECT_LE(road.servers->MonsterHp(0x7001), 1000 - 2 * 25) << "the golem takes the blows";
    });
    ASSERT_TRUE(road.Walk());
}

// While hunting, a drop of the player's hit points below the set share (30 percent) makes the client
// drink a healing potion from the bag: the server receives its use and gives the hit points back; above
// the share again, nothing more is drunk.
TEST(AutoPlay, AHuntDrinksAPotionWhenTheServerDropsTheHitPointsBelowTheSetShare) {
    roadtest::Road road("scripts/roads/hunting.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        road.servers->PushGame({{954, {}}});
        ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->GameReceived(953); })) << "hunting is on";
        EXPECT_FALSE(road.servers->GameReceived(585)) << "full hit points: no potion";

        // 100 of 320 is 31 percent: still at the share, nothing is drunk; 80 is 25 percent.
        road.servers->SetPlayerHp(100);
        ASSERT_TRUE(StepsUntil(host, [&] { return player->GetAttr()->GetHP() == 100; }));
        roadtest::Frames(host, 60);
        EXPECT_FALSE(road.servers->GameReceived(585)) << "at 31 percent";
        road.servers->SetPlayerHp(80);
        ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->GameReceived(585); })) << "the potion is drunk";
        const std::vector<umbtest::NetPacket> uses = road.servers->GamePackets(585);
        EXPECT_EQ(umbtest::FieldPlay::Describe(585, uses.front().body), "use item 0x9001") << "the bag's potion";
        ASSERT_TRUE(StepsUntil(host, [&] { return player->GetAttr()->GetHP() == 180; })) << "the server gave 100 back";
        EXPECT_EQ(road.servers->PlayerHp(), 180);
        // 180 of 320 is above the share: a few seconds of hunting drink nothing more.
        roadtest::Frames(host, 120);
        EXPECT_EQ(road.servers->GamePackets(585).size(), 1u);
    });
    ASSERT_TRUE(road.Walk());
}

// The quick menu's hunt button, pressed at 60 of 320 hit points (below the set share of 30 percent):
// with the sample's red potions in the bag the hunt drinks one, and only a bag without any HP potion
// tells the player that they are used up.
struct HuntBag {
    const char* name;
    std::vector<umbtest::FieldSetup::Stack> bag;
    bool drinks;
};

class AutoPlayPotions : public ::testing::TestWithParam<HuntBag> {};

TEST_P(AutoPlayPotions, AHuntSwitchedOnLowOnHitPointsDrinksFromTheBagOrSaysThePotionsAreGone) {
    const HuntBag& c = GetParam();
    roadtest::Road road("scripts/roads/hunt-potions.play", [&c](umbtest::Scenario& s) {
        s.field.playerHp = 60;
        s.field.bag = c.bag;
    });
    road.AfterEnd([&](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->GameReceived(953); })) << "the hunt is on";
        const std::string used = "치유물약을 모두 소모하였습니다. 상점에서 구입해주시기 바랍니다.";
        const auto said = [&] { return CWndAlert::GetInstance() && CWndAlert::GetInstance()->GetText() == used; };
        if (c.drinks) {
            ASSERT_TRUE(StepsUntil(host, [&] { return road.servers->GameReceived(585); })) << "a potion is drunk";
            // The hunt drinks again each second until the server's answer starts the potions' cool time: a
            // game server that a loaded machine leaves unscheduled for a second of the stepped clock
            // receives several drinks at once and answers them together. From the first drink on the
            // clock stands still until the client shows the hit points the server gave back for every
            // drink it received: 150 each, up to the maximum, from the bag's three.
            const umbtest::FieldSetup::Stack& potions = c.bag.front();
            const auto healed = [&] {
                const size_t drinks =
                    std::min(road.servers->GamePackets(585).size(), static_cast<size_t>(potions.count));
                return std::min(320, 60 + potions.heal * static_cast<int>(drinks));
            };
            ASSERT_TRUE(roadtest::StillUntil(host,
                                             [&] {
                                                 const int hp = static_cast<int>(player->GetAttr()->GetHP());
                                                 return hp == road.servers->PlayerHp() && hp == healed();
                                             }))
                << "150 back a drink: " << player->GetAttr()->GetHP() << " hit points, the server's "
                << road.servers->PlayerHp() << ", after " << road.servers->GamePackets(585).size() << " drinks";
            for (const umbtest::NetPacket& use : road.servers->GamePackets(585))
                EXPECT_EQ(umbtest::FieldPlay::Describe(585, use.body), "use item 0x9001") << "the bag's potion";
            EXPECT_FALSE(said()) << "potions are left";
        } else {
            ASSERT_TRUE(StepsUntil(host, said)) << "the player is told";
            EXPECT_FALSE(road.servers->GameReceived(585));
        }
    });
    ASSERT_TRUE(road.Walk());
}

INSTANTIATE_TEST_SUITE_P(Bags, AutoPlayPotions,
                         ::testing::Values(HuntBag{"red_potions", {{umbtest::kSamplePotion, 3, 150}}, true},
                                           HuntBag{"no_potion", {{umbtest::kSampleSword, 1}}, false}),
                         [](const ::testing::TestParamInfo<HuntBag>& info) { return std::string(info.param.name); });

} // namespace
