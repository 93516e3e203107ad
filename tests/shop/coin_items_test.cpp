// The coin items: the login block read from bytes written by hand, and the storage they enlarge, the
// game settings' base slot counts plus the item's value.
#include <gtest/gtest.h>

#include "core/Ar.h"
#include "item/Container.h"
#include "shell/GameConfig.h"
#include "shop/CoinItemManager.h"
#include "support/RoadPackets.h"
#include "world/User2D.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

// The active player's bags start at counts that differ from the base counts in the settings, 30
// against 40 and 18 against 20. A pack left alone can so be told from one set to its base.
class CoinItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings file: 8 values, base inventory 40 and bank 20 slots, then the last small values.
        Bytes settings =
            Body().i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(40).i32(20).u8(0).u8(0).u16(0).u8(0);
        CAr ar(settings.data(), static_cast<unsigned>(settings.size()), 1);
        CGameConfig::GetInstance()->Load(ar);
        ASSERT_EQ(CGameConfig::GetInstance()->GetCoinItemValue1(), 40);
        m_user.ApplyActiveObj();
        Inventory()->SetPackCount(30);
        Bank()->SetPackCount(18);
    }
    // The settings and coin items are singletons; destroying them keeps one test's values from the
    // next.
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CCoinItemManager::DestroyInstance();
        CGameConfig::DestroyInstance();
    }
    CBag* Inventory() { return m_user.GetContainer()->GetInventory(); }
    CBag* Bank() { return m_user.GetContainer()->GetBank(); }

    CUser2D m_user;
};

TEST_F(CoinItemsTest, TheLoginBlockWrittenByHandReplacesTheListAndChangesNoPack) {
    CCoinItemManager* coins = CCoinItemManager::GetInstance();
    // An item the block does not name, there to show that reading drops the old list instead of
    // adding to it.
    coins->AddCoinItem(77, 1, 0);
    Bytes block = {
        0x02, 0x00,                                                                         // two items
        0x08, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, // 8: 5 until 1.0
        0x44, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, // 324: 12 until 2.0
    };
    // Each item takes 14 bytes, low byte first: a u16 id, a 32-bit value and an 8-byte double for
    // the end time. With the u16 count the block is 2 + 2 * 14 = 30 bytes.
    CAr ar(block.data(), static_cast<unsigned>(block.size()), 1);
    coins->SerializeClient(ar);
    EXPECT_FALSE(ar.IsShortRead());
    ASSERT_EQ(coins->GetCoinItems().size(), 2u);
    EXPECT_EQ(coins->FindCoinItem(77), nullptr);
    EXPECT_EQ(coins->FindCoinItem(8)->nValue, 5);
    EXPECT_DOUBLE_EQ(coins->FindCoinItem(8)->dEndTime, 1.0);
    EXPECT_EQ(coins->FindCoinItem(324)->nValue, 12);
    EXPECT_DOUBLE_EQ(coins->FindCoinItem(324)->dEndTime, 2.0);
    EXPECT_EQ(Inventory()->GetPackCount(), 30) << "reading applies nothing";
    EXPECT_EQ(Bank()->GetPackCount(), 18);

    // A count the bytes cannot hold keeps the whole items before the cut.
    Bytes cut = {0xFF, 0xFF, 0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x00};
    // The count claims 65535 items, but the bytes hold one whole item and the two id bytes of the
    // next. Reading stops there, and the half item is not kept.
    CAr cutAr(cut.data(), static_cast<unsigned>(cut.size()), 1);
    coins->SerializeClient(cutAr);
    EXPECT_TRUE(cutAr.IsShortRead());
    ASSERT_EQ(coins->GetCoinItems().size(), 1u);
    EXPECT_EQ(coins->GetCoinItems()[0].nValue, 1);
}

// Item 8 enlarges the inventory, 40 + 5 = 45 and then 40 + 10 = 50, and item 324 the bank, 20 + 6
// = 26. Item 9 is stored like the others but changes neither pack.
TEST_F(CoinItemsTest, ACoinItemSetsItsPackToTheBaseCountPlusItsLatestValue) {
    CCoinItemManager* coins = CCoinItemManager::GetInstance();
    coins->AddCoinItem(8, 5, 100);
    EXPECT_EQ(Inventory()->GetPackCount(), 45);
    coins->AddCoinItem(8, 10, 200);
    EXPECT_EQ(Inventory()->GetPackCount(), 50) << "the new value replaces the old, not added to it";
    EXPECT_EQ(coins->GetCoinItems().size(), 1u);
    EXPECT_DOUBLE_EQ(coins->FindCoinItem(8)->dEndTime, 200);
    coins->AddCoinItem(324, 6, 100);
    EXPECT_EQ(Bank()->GetPackCount(), 26);
    coins->AddCoinItem(9, 99, 100);
    EXPECT_EQ(Inventory()->GetPackCount(), 50);
    EXPECT_EQ(Bank()->GetPackCount(), 26);
    EXPECT_EQ(coins->GetCoinItems().size(), 3u);
}

} // namespace
