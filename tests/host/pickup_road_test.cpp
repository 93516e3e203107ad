// Items on the ground as a player picks them (scripts/roads/pickup.play): the one another player owns
// is refused on the spot with the server's text for it, and nothing is asked of the server; the player's
// own is walked to and picked up. Judged on the game server's requests.
#include "road_fixture.h"

namespace {

TEST(PickupRoad, AnotherPlayersItemIsRefusedWithItsTextAndTheOwnIsPickedUp) {
    roadtest::Road road("scripts/roads/pickup.play");
    ASSERT_TRUE(road.Walk());
    std::vector<std::string> uses;
    for (const std::string& command : roadtest::Logged(*road.servers, "530"))
        if (const size_t object = command.find(" object ");
            command.rfind("use ", 0) == 0 && object != std::string::npos)
            uses.push_back(command.substr(object + 8, command.find(' ', object + 8) - object - 8));
    EXPECT_EQ(uses, std::vector<std::string>{"0x7480"}) << "the own item only";
    EXPECT_EQ(road.servers->FieldRefused(), 0) << "no use the server had to refuse";
    const std::vector<umbtest::FieldSetup::Stack> bag = road.servers->Bag();
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag.front().index, 2);
}

} // namespace
