// The item windows in the host against the local servers, as a player uses them: the portrait opens the
// inventory with the worn +12 sword on the figure; a sword from the bag opens its tooltip beside the
// worn one's comparison; the lock check, the equip and the unequip buttons reach the server as item
// messages, and the server's answers move the items the windows show.
#include "road_fixture.h"

#include <filesystem>

#include "item/Bag.h"
#include "item/Container.h"
#include "itemwindows/CharacterInven.h"
#include "platform/host/inspector.h"
#include "support/FieldPlay.h"
#include "support/SampleFolder.h"
#include "world/User2D.h"

namespace {

using umbtest::FieldPlay;

constexpr uint32_t kCarried = FieldPlay::kFirstItemId; // the second sword, bag slot 0
constexpr uint32_t kWorn = FieldPlay::kFirstWornId;    // the +12 sword, equipment slot 15

std::string ShotFolder() {
    const std::string shots = ::testing::TempDir() + "umb_item_windows";
    std::filesystem::create_directories(shots);
    return shots;
}

bool SkinShown(plat::host::Host& host, const std::string& skin) {
    for (const std::string& line : host.inspector().skeletons())
        if (line.find("chaser_ui_00") != std::string::npos && line.find(skin) != std::string::npos) return true;
    return false;
}

// Plays the script after the road, drawing, with its screenshots in the shot folder.
void PlayShot(plat::host::Host& host, const char* script) {
    roadtest::PlayShots(host, script, ShotFolder());
}

} // namespace

TEST(HostItemWindows, TheTooltipsButtonsLockWearAndTakeOffAndTheServerMovesTheItems) {
    roadtest::Road road("scripts/roads/items.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NO_FATAL_FAILURE(PlayShot(host, "scripts/roads/items-windows.play"));
        // The +12 sword is worn again: the figure shows its skin.
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            CItem* weapon = player->GetEquipment()->GetItemAt(15);
            return weapon && weapon->GetId() == kWorn;
        }));
        host.frame(1.0f / 30);
        std::string skeletons;
        for (const std::string& line : host.inspector().skeletons()) skeletons += line + "\n";
        EXPECT_TRUE(SkinShown(host, "enhance_fx_blue")) << skeletons;
        EXPECT_TRUE(road.servers->IsItemLocked(kCarried));
        // What the server heard: the lock of the bag sword, its move into slot 15, its move from the
        // equipment into any bag slot, and the +12 sword into the equipment.
        EXPECT_EQ(roadtest::Logged(*road.servers, "2312"), (std::vector<std::string>{"lock item 0x9001 locked"}));
        EXPECT_EQ(roadtest::Logged(*road.servers, "531"),
                  (std::vector<std::string>{"move item 0x9001 count 1 from 1 to 0 slot 15",
                                            "move item 0x9001 count 1 from 0 to 1 slot 255",
                                            "move item 0x9801 count 1 from 1 to 0 slot 255"}));
        // The bodies byte for byte: id, count, from, to, slot; id, lock flag.
        std::vector<std::string> bodies;
        for (const std::string& line : road.servers->RequestLog())
            if (line.rfind("game 531 ", 0) == 0 || line.rfind("game 2312 ", 0) == 0)
                bodies.push_back(line.substr(line.rfind(' ') + 1));
        EXPECT_EQ(bodies, (std::vector<std::string>{"0190000001", "01900000010001000f", "0190000001000001ff",
                                                    "0198000001000100ff"}))
            << "the lock, the move into slot 15, the move out and the +12 sword back in";
    });
    EXPECT_TRUE(road.Walk());
}

// The server sends the equipment and the bag anew while the tooltip and the worn sword's comparison are
// open (as after an entry): every item they showed is replaced. The equip button then acts on the items
// as they are now, found again by their ids, and the server hears the move.
TEST(HostItemWindows, PacksSentAnewWhileTheComparisonIsOpenLeaveTheEquipButtonActingOnTheNewItems) {
    roadtest::Road road("scripts/roads/items.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NO_FATAL_FAILURE(PlayShot(host, "scripts/roads/items-compare.play"));
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        road.servers->ResendPacks();
        // The worn sword's lock told after the packs: once it shows, the packs are in.
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{2312, true, 0, umbtest::Body().u32(kWorn).b(true)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            CItem* worn = player->GetItem(kWorn);
            return worn && worn->IsLock();
        }));
        umbhost::PlayScript equip;
        std::string error;
        ASSERT_TRUE(equip.Parse("tap CWndItemTooltip 1242\nwait closed CWndItemTooltip\nend\n", error)) << error;
        ASSERT_EQ(roadtest::Play(equip, host, true), umbhost::PlayScript::State::Done) << equip.Failure();
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !roadtest::Logged(*road.servers, "531").empty(); }));
        EXPECT_EQ(roadtest::Logged(*road.servers, "531"),
                  (std::vector<std::string>{"move item 0x9001 count 1 from 1 to 0 slot 15"}));
    });
    EXPECT_TRUE(road.Walk());
}

TEST(HostItemWindows, TheSellTabSendsTheItemsThePlayerTapped) {
    roadtest::Road road("scripts/roads/items.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_NO_FATAL_FAILURE(PlayShot(host, "scripts/roads/items-sell.play"));
        // What the server heard: one sell request of two ids, the sword's and the ring's, and no tooltip
        // opened on the way.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            for (const std::string& line : road.servers->RequestLog())
                if (line.rfind("game 1371 ", 0) == 0) return true;
            return false;
        }));
        std::vector<std::string> bodies;
        for (const std::string& line : road.servers->RequestLog())
            if (line.rfind("game 1371 ", 0) == 0) bodies.push_back(line.substr(line.rfind(' ') + 1));
        EXPECT_EQ(bodies, (std::vector<std::string>{"020190000002900000"})) << "count 2, then each id";
        EXPECT_TRUE(roadtest::Logged(*road.servers, "2312").empty());
    });
    EXPECT_TRUE(road.Walk());
}

TEST(HostItemWindows, TheBankMovesTheSelectionTogetherAndBuysSlotsWithTickets) {
    roadtest::Road road("scripts/roads/bank.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        umbhost::PlayScript windows;
        std::string error;
        ASSERT_TRUE(windows.Load(umbtest::SourceTreePath("scripts/roads/items-bank.play"), error)) << error;
        windows.SetShotFolder(ShotFolder());
        ASSERT_EQ(roadtest::Play(windows, host, true), umbhost::PlayScript::State::Done) << windows.Failure();
        // One move of the three bag items, in ascending id order, into any bank slot; then two steps.
        std::vector<std::string> bodies;
        for (const std::string& line : road.servers->RequestLog())
            if (line.rfind("game 534 ", 0) == 0 || line.rfind("game 3134 ", 0) == 0)
                bodies.push_back(line.substr(line.rfind(' ') + 1));
        EXPECT_EQ(bodies, (std::vector<std::string>{"0300"
                                                    "0190000005000102ff"
                                                    "0290000001000102ff"
                                                    "0390000001000102ff",
                                                    "02"}));
        EXPECT_EQ(road.servers->BankOpen(), 72);
        for (const char* shot : {"status", "bank-selection", "slot-popup"})
            EXPECT_TRUE(std::filesystem::exists(ShotFolder() + "/" + shot + ".png")) << shot;
    });
    EXPECT_TRUE(road.Walk());
}

TEST(HostItemWindows, TheBoxesOpenFromTheirTooltipsAndTheSlotPopupRefusesWhatTheTicketsCannotPay) {
    roadtest::Road road("scripts/roads/boxes.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        std::filesystem::remove(ShotFolder() + "/restore-list.png");
        ASSERT_NO_FATAL_FAILURE(PlayShot(host, "scripts/roads/items-boxes.play"));
        // What the server heard, byte for byte: 22 gift boxes used from the bag (count, pack, id); the
        // select box's third choice (box id, the set ring's index); the restore ticket's list request
        // and the restore of the first row, carrying the ticket's id and the row's key, not the listed
        // sword's id; and no slot purchase for the one ticket held.
        std::vector<std::string> bodies;
        for (const std::string& line : road.servers->RequestLog())
            for (const char* code : {"591", "3150", "2313", "2314", "3133", "3134"})
                if (line.rfind(std::string("game ") + code + " ", 0) == 0)
                    bodies.push_back(std::string(code) + " " + line.substr(line.rfind(' ') + 1));
        EXPECT_EQ(bodies, (std::vector<std::string>{"591 16000201900000", "3150 0290000054030000", "2313 03900000",
                                                    "2314 039000006500000000000000"}));
        EXPECT_EQ(road.servers->BankOpen(), 60);
        EXPECT_TRUE(std::filesystem::exists(ShotFolder() + "/restore-list.png"));
    });
    EXPECT_TRUE(road.Walk());
}
