// The roads of the login screens played as a player plays them, in the host against the local servers
// playing a scenario: each road is judged on the requests the servers received.
#include "road_fixture.h"

#include "login/WndLoginAccount.h"

namespace {

TEST(LoginRoads, ANewPlayerChoosesARaceAndAClassAndCreatesACharacterWithAFreeName) {
    roadtest::Road road("scripts/roads/creation.play");
    ASSERT_TRUE(road.Walk(4100));
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 276", "game 276", "game 274", "game 4100"}));
    // The name checks went out plain, the creation scrambled: a chaser named as the second check.
    const std::vector<umbtest::NetPacket> checks = road.servers->GamePackets(276);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_FALSE(checks[0].scrambled);
    const std::vector<umbtest::CharRecord> characters = road.servers->Characters();
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].name, "Ariana");
    EXPECT_EQ(characters[0].cls, 2);
    EXPECT_EQ(road.servers->GamePackets(4100)[0].body[0], characters[0].slot);
}

} // namespace

namespace {

// Roads that end before the game server: what the account server took, and what it must not have.
// One road a test: a test leaves the process as it found it, a road does not.
struct Refusal {
    const char* script;
    std::vector<std::string> requests;
    const char* never;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.script;
}

class LoginRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(LoginRefusals, BringThePlayerBackToTheLogin) {
    roadtest::Road road(GetParam().script);
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder(GetParam().requests));
    const std::vector<std::string> requests = road.Requests();
    EXPECT_EQ(std::find(requests.begin(), requests.end(), GetParam().never), requests.end()) << GetParam().never;
}

INSTANTIATE_TEST_SUITE_P(
    LoginRoads, LoginRefusals,
    ::testing::Values(Refusal{"scripts/roads/blocked.play", {"account 18999"}, "account 18966"},
                      Refusal{"scripts/roads/wrong-password.play", {"account 18999", "account 18999"}, "account 18966"},
                      Refusal{"scripts/roads/refused.play", {"account 18999", "account 18966"}, "game 16388"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        const std::string script = info.param.script;
        std::string name = script.substr(script.rfind('/') + 1);
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST(LoginRoads, AQueuedPlayerIsAdmittedAsTheServerCallsHimUp) {
    roadtest::Road road("scripts/roads/queue.play");
    ASSERT_TRUE(road.Walk(4100));
    EXPECT_TRUE(road.ReceivedInOrder({"game 4103", "game 16388", "game 4100"}));
    EXPECT_EQ(road.servers->GameConnections(), 1u);
}

TEST(LoginRoads, APlayerIdleAMinuteAtCharacterSelectIsStillConnected) {
    roadtest::Road road("scripts/roads/idle.play");
    ASSERT_TRUE(road.Walk(4100));
    // The pings were answered: the one game connection carried the join request.
    EXPECT_EQ(road.servers->GameConnections(), 1u);
    EXPECT_GE(road.servers->GamePackets(33).size(), 10u) << "a ping every 5 s";
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 4100"}));
}

} // namespace

namespace {

TEST(LoginRoads, ARenameGoesThroughTheServersNameCheckAndComesBackInTheList) {
    roadtest::Road road("scripts/roads/rename.play");
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 276", "game 369"}));
    const std::vector<umbtest::NetPacket> renames = road.servers->GamePackets(369);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_FALSE(renames[0].scrambled) << "the rename goes out plain";
    EXPECT_EQ(renames[0].body[0], 2) << "Cyra's server slot";
    EXPECT_EQ(road.servers->Characters()[2].name, "Cyrene");
}

TEST(LoginRoads, OnAMergedServerThePlayerChoosesARacePlacesACharacterAndEntersWithIt) {
    roadtest::Road road("scripts/roads/merged.play");
    ASSERT_TRUE(road.Walk(4100));
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 376", "game 4100"}));
    const std::vector<umbtest::NetPacket> placements = road.servers->GamePackets(376);
    ASSERT_EQ(placements.size(), 1u);
    const std::vector<umbtest::CharRecord> characters = road.servers->Characters();
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[0].merge, 0) << "Aria is placed";
    EXPECT_EQ(characters[1].merge, 2) << "Brann still waits";
    EXPECT_EQ(characters[2].merge, 2) << "and so does the vampire";
    EXPECT_EQ(road.servers->GamePackets(4100)[0].body[0], characters[0].slot) << "the join is Aria's";
}

TEST(LoginRoads, ACharacterIsRestoredAndAnotherDeletedWithTheConfirmationWord) {
    roadtest::Road road("scripts/roads/deletion.play");
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 16388", "game 288", "game 287"}));
    const std::vector<umbtest::CharRecord> characters = road.servers->Characters();
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[0].deletePending, 1) << "Aria waits for her deletion";
    EXPECT_EQ(characters[1].deletePending, 0) << "Brann is restored";
}

} // namespace
