// Items on the ground as a player picks them (scripts/roads/pickup.play): the one another player owns
// is refused on the spot with the server's text for it, and nothing is asked of the server; the player's
// own is walked to (the use command carries the walk) and picked up, and the bag shows it in its first
// slot, as the game server holds it. Judged on the game server's requests and bag.
#include "road_fixture.h"

#include "item/Bag.h"
#include "item/Item.h"
#include "world/User2D.h"

namespace {

TEST(PickupRoad, AnotherPlayersItemIsRefusedWithItsTextAndTheOwnIsWalkedToPickedUpAndInTheBag) {
    roadtest::Road road("scripts/roads/pickup.play");
    road.AfterEnd([](plat::host::Host&) {
        // The player stands within reach of where the own item lay (170, 390), having walked there from
        // the entry (300, 300); the bag's first slot holds the item (the sample's item 2).
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const CVector3 at = player->GetPosition();
        EXPECT_LT(std::hypot(at.x - 170, at.z - 390), 100.0) << at.x << " " << at.z;
        CItem* first = player->GetInventory()->GetItemAt(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetIndex(), 2);
    });
    ASSERT_TRUE(road.Walk());
    std::vector<std::string> uses;
    for (const std::string& command : roadtest::Logged(*road.servers, "530"))
        if (const size_t object = command.find(" object ");
            command.rfind("use ", 0) == 0 && object != std::string::npos) {
            uses.push_back(command.substr(object + 8, command.find(' ', object + 8) - object - 8));
            EXPECT_NE(command.find(" nodes "), std::string::npos) << "the walk to it: " << command;
        }
    EXPECT_EQ(uses, std::vector<std::string>{"0x7480"}) << "the own item only";
    EXPECT_EQ(road.servers->FieldRefused(), 0) << "no use the server had to refuse";
    const std::vector<umbtest::FieldSetup::Stack> bag = road.servers->Bag();
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag.front().index, 2);
}

} // namespace
