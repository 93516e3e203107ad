// A shortcut slot changed in the field, in the host against the local servers: the server hears the
// slot's removal (331) and then its new content (330), byte for byte.
#include "road_fixture.h"

#include "combat/Shortcut.h"

namespace {

TEST(HostShortcut, AChangedSlotIsRemovedThenPutWithItsBytes) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CShortcutManager* slots = CShortcutManager::GetInstance();
        ASSERT_TRUE(slots->SetAt(4, CShortcut{CShortcut::SHORTCUT_ITEM, 0x0123, 0xA0B0C0D0, ""}));
        ASSERT_TRUE(slots->SetAt(19, CShortcut{CShortcut::SHORTCUT_TEXT, 0, 0, "go"}));
        umbhost::FramePacer pacer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (long frame = 0; road.servers->GamePackets(330).size() < 2; ++frame) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the server never heard both slots";
            pacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        // 331: u8 slot. 330: u8 slot, then the shortcut: u8 type | type 1: u16 item index, u32 item id |
        // type 4: the text as an archive string.
        const std::vector<umbtest::NetPacket> removed = road.servers->GamePackets(331);
        const std::vector<umbtest::NetPacket> put = road.servers->GamePackets(330);
        ASSERT_EQ(removed.size(), 2u);
        EXPECT_EQ(removed[0].body, (umbtest::Bytes{4}));
        EXPECT_EQ(removed[1].body, (umbtest::Bytes{19}));
        EXPECT_EQ(put[0].body, (umbtest::Bytes{4, 1, 0x23, 0x01, 0xD0, 0xC0, 0xB0, 0xA0}));
        EXPECT_EQ(put[1].body, (umbtest::Bytes{19, 4, 2, 'g', 'o'}));
        EXPECT_EQ(*slots->GetAt(4), (CShortcut{CShortcut::SHORTCUT_ITEM, 0x0123, 0xA0B0C0D0, ""}));
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 331", "game 330", "game 331", "game 330"}));
}

} // namespace
