// The wallet and the player's extra state: their blocks of the login record, the checks every window
// makes before a request that costs something, the flag sets, soul charges, quick slots and the idle
// kick-out of the punitive force and the bible war, on the road's host with a scripted game server.
#include "../net/net_road_fixture.h"

#include <string>
#include <vector>

#include "data/PropManager.h"
#include "dungeon/DungeonWindows.h"
#include "features/PropCashItem.h"
#include "features/PropLevelTable.h"
#include "platform/store/user_default.h"
#include "shell/GameConfig.h"
#include "shop/ShopWindows.h"
#include "support/FeatureTableWriter.h"
#include "system/WndNoticeSystem.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using umbtest::Body;
using umbtest::Bytes;

namespace {

// The zone and its instance belong to the fixture, and the world is pointed at them for the length
// of a test. The instance's type can then be changed freely to place the player inside or outside
// a content.
class WalletStateTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_zone.SetZoneInstance(&m_instance);
    }
    void TearDown() override {
        // The pointers to things the test or the fixture owns are dropped first, then the windows,
        // then the singletons, and the base fixture comes last. The singletons must go because a
        // later test counts on a fresh start: the soul charge test begins by expecting that there
        // is no price table.
        CObj2D::ClearActiveObj();
        CWorld::GetInstance()->SetActZone(nullptr);
        for (const char* window : {"CWndAlert", "CWndNoticeSystem", "CWndGoldChargePopup", "CWndCoinChargePopUp"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CWallet::DestroyInstance();
        CUserAddInfo::DestroyInstance();
        CPropManager::DestroyInstance();
        NetRoadTest::TearDown();
    }
    // The two charge popups get layouts that hold an id and nothing else, which is enough for them
    // to open and keep their numbers.
    std::vector<umbtest::UiWindow> Layouts() const override {
        umbtest::UiWindow gold, coin;
        gold.id = 1849;
        coin.id = 1107;
        return {gold, coin};
    }

    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        // An empty list means either that no notice window is open or that it shows nothing; the
        // checks here need no difference between the two.
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }
    // The cash price table with these entries: (id, coin item, [(rubies, coins) per step]).
    void CashTable(const std::vector<std::tuple<int, int, std::vector<std::pair<int, int>>>>& entries) {
        // The table goes the same way as in the program, through a file that is written, named and
        // loaded, so the loader takes part in the price tests too.
        umbtest::CashItemFile file;
        for (const auto& [id, coinItem, steps] : entries) {
            umbtest::CashItemFile::Price price;
            price.record.id = id;
            price.record.coinItem = coinItem;
            for (const auto& [rubies, coins] : steps) price.steps.push_back({rubies, {}, coins});
            file.prices.push_back(price);
        }
        m_dir.write("configure/propcoinitem.dat", umbtest::BuildCashItemFile(file));
        CPropCashItem::GetInstance()->SetFileName("configure/propcoinitem.dat");
        // A fatal assertion inside a helper ends the helper and not the test that called it, so
        // after a failed load the calling test goes on with no prices.
        ASSERT_TRUE(CPropCashItem::GetInstance()->Load());
    }
    void Enter(CUser2D& player, int instanceType) {
        // The instance type is what the idle check goes by: the same player is watched in the
        // bible war or the punitive force and left alone when the type is 0.
        m_instance.m_nInstanceType = instanceType;
        player.ApplyActiveObj();
    }

    CZone2D m_zone;
    CZoneInstance m_instance;
};

TEST_F(WalletStateTest, TheWalletBlockIsReadInItsOrderAndShownGroupedInThrees) {
    // Cash has 4 bytes and the five amounts after it 8 each, 44 in all. The gold of 9,876,543,210
    // does not fit in 32 bits, so a reader that cuts it short would show here.
    Bytes block = Body().u32(1234567).u64(9876543210ULL).u64(20).u64(7).u64(1000).u64(0);
    CAr ar(block.data(), static_cast<unsigned>(block.size()), 1);
    CWallet* wallet = CWallet::GetInstance();
    wallet->SerializeClient(ar);
    // The block is part of a longer login record, so it has to be used up to the last byte; one
    // byte more or less would shift all that follows it.
    EXPECT_EQ(ar.GetOffset(), block.size());
    EXPECT_EQ(wallet->GetCash(), 1234567u);
    EXPECT_EQ(wallet->GetGold(), 9876543210ULL);
    EXPECT_EQ(wallet->GetSoul(), 20u);
    EXPECT_EQ(wallet->GetTierValue(), 7u);
    EXPECT_EQ(wallet->GetSapphire(), 1000u);
    EXPECT_EQ(wallet->GetMileage(), 0u);
    EXPECT_EQ(wallet->GetGoldString(), "9,876,543,210");
    EXPECT_EQ(wallet->GetCashString(), "1,234,567");
    EXPECT_EQ(wallet->GetPetPoint(), 0u) << "pet points are not kept";
    // Devil points are not kept either: the setter takes the 5 and the getter still answers 0.
    wallet->SetDevilPoint(5);
    EXPECT_EQ(wallet->GetDevilPoint(), 0u);
}

TEST_F(WalletStateTest, EachCheckAnswersWhetherTheCurrencyCoversAndTellsTheUserOnlyWhenAsked) {
    struct Case {
        const char* name;
        int amount;
        bool tell;
        bool covered;
        const char* notice;      // the shortage notice, or null
        long long goldShortfall; // the gold charge popup's shortfall, -1 when it must not open
    };
    CWallet* wallet = CWallet::GetInstance();
    wallet->SetGold(500);
    wallet->SetSapphire(10);
    wallet->SetMileage(3);
    wallet->SetTierValue(0);
    using Check = bool (CWallet::*)(int, bool);
    // Equal is enough to cover a price. A shortage of gold opens the charge popup with the missing
    // amount, 800 - 500 = 300, while the other currencies put up a notice. A negative amount is
    // refused without a word even when telling is asked for, because it is no shortage.
    const std::pair<Check, Case> cases[] = {
        {&CWallet::CheckGold, {"gold 0", 0, true, true, nullptr, -1}},
        {&CWallet::CheckGold, {"gold equal", 500, true, true, nullptr, -1}},
        {&CWallet::CheckGold, {"gold short, quiet", 501, false, false, nullptr, -1}},
        {&CWallet::CheckGold, {"gold short", 800, true, false, nullptr, 300}},
        {&CWallet::CheckGold, {"gold negative", -1, true, false, nullptr, -1}},
        {&CWallet::CheckSapphire, {"sapphire short", 11, true, false, "사파이어가 부족합니다.", -1}},
        {&CWallet::CheckSapphire, {"sapphire short, quiet", 11, false, false, nullptr, -1}},
        {&CWallet::CheckMileage, {"mileage", 3, true, true, nullptr, -1}},
        {&CWallet::CheckMileage, {"mileage short", 4, true, false, "마일리지가 부족합니다.", -1}},
        {&CWallet::CheckTierValue, {"medals short", 1, true, false, "계급 훈장이 부족합니다.", -1}},
        {&CWallet::CheckTierValue, {"medals negative", -5, true, false, nullptr, -1}},
    };
    for (const auto& [check, c] : cases) {
        SCOPED_TRACE(c.name);
        // Windows left by the case before would answer for this one, so both are closed first.
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        CRootLayer::GetInstance()->DeleteFrame("CWndGoldChargePopup");
        EXPECT_EQ((wallet->*check)(c.amount, c.tell), c.covered);
        const std::vector<std::string> notices = Notices();
        if (c.notice)
            EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        else
            EXPECT_TRUE(notices.empty());
        CWndGoldChargePopup* popup = CWndGoldChargePopup::GetInstance();
        if (c.goldShortfall < 0) {
            EXPECT_EQ(popup, nullptr);
        } else {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->GetShortfall(), c.goldShortfall);
        }
    }
}

TEST_F(WalletStateTest, CashPricesClimbTheirLadderAndStopAtTheFirstFreeStep) {
    // Entry 5: rubies 10, 20, 0, 40 - steps past index 2 all cost what index 2 does (nothing).
    // Entry 6: rubies 100, 200 - the last step repeats.
    CashTable({{5, 0, {{10, 0}, {20, 0}, {0, 0}, {40, 0}}}, {6, 0, {{100, 0}, {200, 0}}}});
    CWallet* wallet = CWallet::GetInstance();
    // With 150 rubies the answers show their two forms: a covered price is answered with the total
    // itself, and a shortage with the missing amount as a negative number.
    wallet->SetCash(150);
    struct Case {
        int kind, step, count;
        int total;
        int answer;
    };
    // Buying several adds up consecutive steps. Entry 5 from step 0 three times costs 10 + 20 + 0
    // = 30. Entry 6 twice costs 100 + 200 = 300, which is 150 more than the wallet has, so the
    // answer is -150. A step past the end is moved back to the last one that counts, so step 5 of
    // entry 6 costs 200.
    const Case cases[] = {
        {5, 0, 1, 10, 10},   {5, 1, 1, 20, 20},   {5, 2, 1, 0, 0},     {5, 3, 2, 0, 0},      {5, 0, 3, 30, 30},
        {6, 0, 1, 100, 100}, {6, 1, 1, 200, -50}, {6, 5, 1, 200, -50}, {6, 0, 2, 300, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " step " << c.step << " x" << c.count);
        // The odd starting value shows that the total is written even when the price is 0, and,
        // below, that it is left alone when the table has no such entry.
        int total = -7;
        EXPECT_EQ(wallet->CheckCash_Cash(c.kind, total, c.step, c.count), c.answer);
        EXPECT_EQ(total, c.total);
    }
    int untouched = -7;
    EXPECT_EQ(wallet->CheckCash_Cash(99, untouched, 0, 1), -1) << "no entry";
    EXPECT_EQ(untouched, -7);
    EXPECT_EQ(wallet->CheckCash_Item(5, 0, 1), -1) << "no paying item (and no player)";

    // The coin charge popup, over every other window, names the price and the rubies missing.
    EXPECT_TRUE(wallet->CheckCash(0, 150, true, 0));
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr);
    // One ruby short and told to be quiet: the answer is false, and no popup may appear.
    EXPECT_FALSE(wallet->CheckCash(0, 151, false, 0));
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr);
    EXPECT_FALSE(wallet->CheckCash(0, 151, true, 0));
    ASSERT_NE(CWndCoinChargePopUp::GetInstance(), nullptr);
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetPrice(), 151);
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetShortfall(), 1);
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->getLocalZOrder(), 901);
    // Kind 0 uses the price passed in. For another kind the price comes from the table and the 0
    // passed here is ignored: entry 6 costs 100 at step 0, which 150 covers, and 200 at step 1,
    // which leaves 50 missing. The popup then shows these new numbers in place of the 151.
    EXPECT_TRUE(wallet->CheckCash(6, 0, true, 0));
    EXPECT_FALSE(wallet->CheckCash(6, 0, true, 1));
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetPrice(), 200);
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetShortfall(), 50);
    // Closed here so that the last check can tell that a negative price opens no popup.
    CRootLayer::GetInstance()->DeleteFrame("CWndCoinChargePopUp");
    EXPECT_FALSE(wallet->CheckCash(0, -3, true, 0)) << "a negative price is the caller's error";
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr) << "and no shortage to show";
}

TEST_F(WalletStateTest, SoulHasAMaximumOnlyForALevelTheLevelTableKnows) {
    CWallet* wallet = CWallet::GetInstance();
    // Without an active player there is no level to look up, and the maximum is 0 instead of a
    // failure.
    EXPECT_EQ(wallet->GetSoulMax(), 0) << "no player";
    CUser2D player;
    player.SetLevel(3);
    Enter(player, 0);
    m_dir.write("configure/propleveltable.dat", umbtest::BuildLevelTableFile(umbtest::SampleLevelTableFile(5)));
    CPropLevelTable::GetInstance()->SetFileName("configure/propleveltable.dat");
    ASSERT_TRUE(CPropLevelTable::GetInstance()->Load());
    ASSERT_NE(CPropLevelTable::GetInstance()->GetPropLevelTable(3), nullptr);
    EXPECT_EQ(wallet->GetSoulMax(), 20);
    wallet->SetSoul(19);
    // Soul can be added while it is below the maximum, so 19 of 20 allows it and 20 does not.
    // Whether soul covers a cost is another question, and there an equal amount is enough.
    EXPECT_TRUE(wallet->IsAddSoul());
    wallet->SetSoul(20);
    EXPECT_FALSE(wallet->IsAddSoul());
    EXPECT_TRUE(wallet->CheckSoul(20));
    EXPECT_FALSE(wallet->CheckSoul(21));
    player.SetLevel(90);
    EXPECT_EQ(wallet->GetSoulMax(), 0) << "a level the table lacks";
    // With a maximum of 0 even an empty store is full, as 0 is not below 0. A level missing from
    // the table thus blocks charging instead of allowing it without limit.
    wallet->SetSoul(0);
    EXPECT_FALSE(wallet->IsAddSoul());
}

// ---- the extra state ---------------------------------------------------------------------------------

Bytes ClientRecord(uint8_t contents, uint8_t weather) {
    // The fields carry no names or tags, so their order and widths are the whole format. A field
    // added to the reader has to be added here at the same place, or the values after it are read
    // from the wrong bytes.
    Body b;
    b.u32(0x8000000Au) // re-alert flags: 1, 3 and 31
        .u16(4)        // sweeps
        .u32(0)        // zone-escape wait
        .u16(2)        // soul charges today
        .b(false)
        .b(true)
        .b(true)
        .str("record")
        .u8(contents)
        .u32(5000) // guild creation cost
        .u8(3)
        .b(true)
        .u8(2)
        .i32(99999)
        .u32(0x6) // level rewards 1 and 2
        .u8(weather)
        .u32(0x1)         // save flag 0
        .u32(0x80000000u) // event support 31
        .u8(0);           // the devil dungeon table's block: no zones
    return b;
}

TEST_F(WalletStateTest, TheClientRecordFillsTheExtraStateAndDisarmsTheKickOut) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // The timer and the potion value are set beforehand so that the record can be seen to clear
    // them; on a new object both checks would pass without any work done.
    info->SetContentsKickOutTimer(CUserAddInfo::kBibleWar);
    ASSERT_TRUE(info->IsKickOutArmed());
    info->SetPotionOfRegenValue(true, 40);
    // 0x0B has bits 0, 1 and 3 set, so the contents flags 1 and 3 answer true and flag 2 answers
    // false.
    Bytes record = ClientRecord(0x0B, 0);
    CAr ar(record.data(), static_cast<unsigned>(record.size()), 1);
    info->SerializeClient(ar);
    EXPECT_FALSE(ar.IsShortRead());
    // Both checks are needed: no short read means the record was long enough, and the offset means
    // that nothing was left over.
    EXPECT_EQ(ar.GetOffset(), record.size());
    EXPECT_FALSE(info->IsKickOutArmed());
    for (int bit : {1, 3, 31}) EXPECT_TRUE(info->GetDataClientReAlert(bit)) << bit;
    EXPECT_FALSE(info->GetDataClientReAlert(0));
    EXPECT_EQ(info->GetSweepCnt(), 4);
    EXPECT_TRUE(info->GetZoneEscapeTimer().IsTimeOut()) << "a wait of 0 has run out at once";
    EXPECT_FALSE(info->GetPushAlarm());
    EXPECT_TRUE(info->GetFirstCash());
    EXPECT_TRUE(info->GetLevelReview());
    EXPECT_EQ(info->GetRecordText(), "record");
    EXPECT_TRUE(info->GetAuctionContentsUse());
    EXPECT_TRUE(info->GetContentsFlag(1));
    EXPECT_FALSE(info->GetContentsFlag(2));
    EXPECT_TRUE(info->GetContentsFlag(3));
    EXPECT_EQ(info->GetAuctionSellPriceType(), 2);
    EXPECT_EQ(info->GetAuctionSellPriceMax(), 99999);
    // The level rewards are 0x6, which is bits 1 and 2, so 2 is set and 3 is the first index that
    // is not.
    EXPECT_TRUE(info->IsAbleLevelRewardFlag(2));
    EXPECT_FALSE(info->IsAbleLevelRewardFlag(3));
    EXPECT_TRUE(info->GetDataClientSaveFlag(0));
    EXPECT_TRUE(info->GetDataEventSupportFlag(31));
    EXPECT_EQ(info->GetPotionOfRegenValue(true), 0);

    // The block is a count in one byte and then that many zone ids of four bytes. Zone 3 is added
    // by hand first, to show that reading replaces the list and does not add to it.
    Bytes dungeons = Body().u8(2).i32(7).i32(11);
    CAr clear(dungeons.data(), static_cast<unsigned>(dungeons.size()), 1);
    info->AddDungeonClear(3);
    info->SerializeClientDungeonClearZone(clear);
    EXPECT_TRUE(info->IsDungeonClear(11));
    EXPECT_FALSE(info->IsDungeonClear(3)) << "the block replaces the list";
    // A count beyond the bytes keeps what was read whole.
    Bytes cut = Body().u8(200).i32(5);
    CAr shortClear(cut.data(), static_cast<unsigned>(cut.size()), 1);
    // The count promises 200 ids and the bytes hold one. The id 5 is kept, reading ends there, and
    // 7 from the block before is gone, so even a cut block replaces the old list.
    info->SerializeClientDungeonClearZone(shortClear);
    EXPECT_TRUE(info->IsDungeonClear(5));
    EXPECT_FALSE(info->IsDungeonClear(7));
}

TEST_F(WalletStateTest, FlagIndexesOutsideTheSetAreIgnoredAndTheLoginIdMatchesOnce) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // The sets have 32 bits, and shifting by a negative number or by 32 and more is undefined in
    // C++. On common processors a shift by 32 or 64 would touch bit 0, so an index outside the
    // range has to be turned away and must read as false.
    for (int index : {-1, 32, 64}) {
        SCOPED_TRACE(index);
        info->SetDataClientReAlert(index, true);
        info->SetDataClientSaveFlag(index, true);
        info->SetDataEventSupportFlag(index, true);
        EXPECT_FALSE(info->GetDataClientReAlert(index));
        EXPECT_FALSE(info->GetDataClientSaveFlag(index));
        EXPECT_FALSE(info->GetDataEventSupportFlag(index));
        EXPECT_FALSE(info->IsAbleLevelRewardFlag(index));
    }
    info->SetLoginUserId(77);
    EXPECT_TRUE(info->IsSameLoginUserId(77));
    EXPECT_FALSE(info->IsSameLoginUserId(77)) << "the stored id goes with the first question";
    // A question that does not match uses the stored id up as well: after asking for 77, even the
    // right id 78 is no longer recognised. A caller has to ask once and keep the answer.
    info->SetLoginUserId(78);
    EXPECT_FALSE(info->IsSameLoginUserId(77));
    EXPECT_FALSE(info->IsSameLoginUserId(78));
}

TEST_F(WalletStateTest, QuickSlotSettingsAreMadeRemovedAndFoundByItem) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Slot 3 is set before slot 1, so finding slot 1 first proves that the search follows the slot
    // numbers and not the order of the calls.
    info->SetQuickInfo(3, 300, 14);
    info->SetQuickInfo(1, 300, 14);
    info->SetQuickAuto(3, true);
    ASSERT_NE(info->GetQuickInfo(300), nullptr);
    EXPECT_EQ(info->GetQuickInfo(300), &info->GetQuickInfo().at(1)) << "the first slot in slot order";
    info->SetQuickInfo(1, 0, 14);
    EXPECT_EQ(info->GetQuickInfo().count(1), 0u) << "item 0 removes the setting";
    // With slot 1 gone the same item is now found in slot 3, which still has its automatic use.
    EXPECT_TRUE(info->GetQuickInfo(300)->m_bAuto);
    // Switching automatic use on for a slot without a setting makes one with item 0. So an entry
    // in the map is no proof that the slot holds an item.
    info->SetQuickAuto(9, true);
    const QuickSlotInfo& made = info->GetQuickInfo().at(9);
    EXPECT_EQ(made.m_nItemIndex, 0);
    EXPECT_TRUE(made.m_bAuto);
    info->SetQuickInfo(3, 300, 0);
    EXPECT_EQ(info->GetQuickInfo(300), nullptr) << "kind-2 0 removes it too";
    // More than the automatic flags go: slot 9 is still there before this call, and afterwards the
    // whole map is empty.
    info->ClearQuickAuto();
    EXPECT_TRUE(info->GetQuickInfo().empty());
}

// The zone-join reload reads the stored slots of one character: a missing automatic-use flag reads
// off, a slot stored without its kind keeps nothing, another character's slots stay out.
TEST_F(WalletStateTest, QuickSlotsAreReadBackFromTheUserDefaultsOfTheirCharacter) {
    using Key = CUserAddInfo::QuickKey;
    // The character id does not fit in 32 bits, so a key built from a shortened id would differ
    // from the names expected below.
    constexpr uint64_t kUser = 9000000000123ull, kOther = 7;
    // The names are the format of what is already stored on a device. If their spelling or the
    // order of character and slot changed, settings saved earlier would no longer be found.
    EXPECT_EQ(CUserAddInfo::QuickSlotKey(Key::Index, kUser, 3), "quick_slot_setting_9000000000123_3");
    EXPECT_EQ(CUserAddInfo::QuickSlotKey(Key::Kind2, kUser, 0), "quick_slot_setting_itemkind2_9000000000123_0");
    EXPECT_EQ(CUserAddInfo::QuickSlotKey(Key::Auto, kUser, 9), "quick_slot_setting_auto_9000000000123_9");
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    auto set = [store](Key key, uint64_t user, int slot, int value) {
        // The automatic use is stored as a bool and the item and its kind as integers, so the test
        // writes each with the type it has in the store.
        const std::string name = CUserAddInfo::QuickSlotKey(key, user, slot);
        if (key == Key::Auto)
            store->setBoolForKey(name.c_str(), value != 0);
        else
            store->setIntegerForKey(name.c_str(), value);
    };
    set(Key::Index, kUser, 2, 300), set(Key::Kind2, kUser, 2, 14), set(Key::Auto, kUser, 2, 1);
    set(Key::Index, kUser, 5, 301), set(Key::Kind2, kUser, 5, 14); // no automatic-use key
    set(Key::Index, kUser, 7, 302);                                // no kind
    set(Key::Index, kUser, 8, 0), set(Key::Kind2, kUser, 8, 14);   // cleared
    set(Key::Index, kOther, 1, 303), set(Key::Kind2, kOther, 1, 14);
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    info->SetQuickInfo(4, 999, 14);
    info->LoadQuickSlots(kUser);
    const auto& slots = info->GetQuickInfo();
    // Slots 2 and 5 remain. Slot 7 lacks its kind, slot 8 holds item 0, and slot 1 belongs to the
    // other character, while slot 4 was set in memory before loading and is replaced.
    EXPECT_EQ(slots.size(), 2u) << "slot 4 of before is gone";
    ASSERT_EQ(slots.count(2), 1u);
    EXPECT_EQ(slots.at(2).m_nItemIndex, 300);
    EXPECT_TRUE(slots.at(2).m_bAuto);
    ASSERT_EQ(slots.count(5), 1u);
    EXPECT_FALSE(slots.at(5).m_bAuto);
    EXPECT_EQ(slots.count(7), 0u);
    // The store is shared by the whole process, so the keys written here are taken out again
    // before another test can load them.
    for (const std::string& key : store->keys())
        if (key.rfind("quick_slot_setting", 0) == 0) store->deleteValueForKey(key.c_str());
    info->ClearQuickAuto();
}

TEST_F(WalletStateTest, SoulChargesArePricedByTheirLadderAndLimitedPerDay) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    EXPECT_EQ(info->GetSoulCharge(), 0) << "no price table";
    CashTable({{270, 0, {{10, 0}, {20, 0}, {30, 0}}}});
    // The game configuration: 8 values, the two coin item values, a byte, then the daily charges (3).
    Body config;
    // Ten zeros cover the 8 values and the two coin item values. The single bytes after them are a
    // 0 and then the 3 that gives the daily charges.
    for (int i = 0; i < 10; ++i) config.i32(0);
    config.u8(0).u8(3).u16(999).u8(100);
    const Bytes configBytes = config;
    // The archive takes a pointer to bytes it might write, although this one is opened for
    // reading, hence the cast.
    CAr configAr(const_cast<unsigned char*>(configBytes.data()), static_cast<unsigned>(configBytes.size()), 1);
    CGameConfig::GetInstance()->Load(configAr);
    // The charges already made today pick the step: none costs 10, two cost 30, and five still
    // cost 30 because the last step repeats.
    for (auto [count, price] : std::vector<std::pair<int, int>>{{0, 10}, {2, 30}, {5, 30}}) {
        info->SetSoulCharge(count);
        EXPECT_EQ(info->GetSoulCharge(), price) << count;
    }
    info->SetSoulCharge(1);
    // The text shows what is left and not what was used, 3 - 1 = 2. It stops at 0 when the count
    // is beyond the limit.
    EXPECT_EQ(info->GetSoulChargeMax(), "2/3");
    info->SetSoulCharge(9);
    EXPECT_EQ(info->GetSoulChargeMax(), "0/3");
    CUser2D player;
    Enter(player, 0);
    CWallet::GetInstance()->SetCash(0);
    // Three of three charges are used and the wallet is empty, so both reasons to refuse apply.
    // The daily limit is looked at first, and the user is told of that one alone.
    info->SetSoulCharge(3);
    EXPECT_FALSE(info->CheckSoulChargeCnt());
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "일일 충전 횟수를 초과하였습니다.");
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr) << "the wallet is not asked";
    ClearAlert();
    info->SetSoulCharge(1);
    EXPECT_FALSE(info->CheckSoulChargeCnt());
    ASSERT_NE(CWndCoinChargePopUp::GetInstance(), nullptr);
    // One charge was made, so the next is step 1 of the ladder and costs 20; with exactly 20
    // rubies the same check passes.
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetPrice(), 20);
    CWallet::GetInstance()->SetCash(20);
    EXPECT_TRUE(info->CheckSoulChargeCnt());
}

TEST_F(WalletStateTest, AnIdleBibleWarPlayerIsWarnedThenAskedOutOncePerSecondUntilHeActs) {
    ConnectGame();
    CUser2D player;
    Enter(player, CUserAddInfo::kBibleWar);
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // This form takes the content from the zone's instance type, so the type has to be set before
    // the call; the punitive force test names the content directly.
    info->SetContentsKickOutTimer(&m_zone);
    ASSERT_TRUE(info->IsKickOutArmed());
    // Time moves in steps of half a second with a check after each, as frames would do it. The
    // small margin in the loop keeps a rounding error from adding one step too many.
    auto idle = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            plat::core::Clock::advance(0.5);
            info->CheckContentsKickOutTimer();
        }
    };
    idle(89.5);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "30.5 s left: no warning yet";
    // 90.5 s of the 120 have passed and 29.5 are left, which is inside the warning time that had
    // not begun at 30.5.
    idle(1.0);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey("kickOutTimer"));
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "장기 미조작으로 인해 잠시 후 성서전에서 추방될 예정입니다.");
    const unsigned shown = CWndAlert::GetInstance()->GetMessageCount();
    idle(5);
    EXPECT_EQ(CWndAlert::GetInstance()->GetMessageCount(), shown) << "the warning is not stacked";

    // A command restarts the idle time.
    ClearAlert();
    // The answers are lined up before the client acts: the stop command itself, then two requests
    // to leave, each with true as its body.
    game.expectPacket(530).expectPacket(3201, Body().b(true)).expectPacket(3201, Body().b(true));
    player.GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
    EXPECT_NEAR(info->GetKickOutTimer().GetRemainingTime(), 120.0, 1e-6);
    // The idle time runs out 120 s after the stop. The check goes on twice a second, yet two
    // requests are expected and not one per check, so requests must be held a second apart.
    idle(121);
    idle(1);
    EXPECT_TRUE(Settle(game)) << "the stop, then two game-outs a second apart";
    // Outside the two contents nothing is checked.
    ClearAlert();
    m_instance.m_nInstanceType = 0;
    // 200 s would be enough for both the warning and the request to leave, so the missing alert
    // shows that the type 0 switches the check off even though a timer was armed.
    idle(200);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
}

TEST_F(WalletStateTest, ThePunitiveForceKicksOutAfterSixtySecondsAndTheOkCountsAsActivity) {
    ConnectGame();
    CUser2D player;
    Enter(player, CUserAddInfo::kPunitiveForce);
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    info->SetContentsKickOutTimer(CUserAddInfo::kPunitiveForce);
    // After 41 of 60 s, 19 are left. The clock makes one jump, so the warning must follow from the
    // time left and not from having been checked on the way.
    plat::core::Clock::advance(41);
    info->CheckContentsKickOutTimer();
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "장기 미조작으로 인해 잠시 후 토벌대에서 추방될 예정입니다.");
    Press(CWndAlert::ALERT_OK);
    EXPECT_NEAR(info->GetKickOutTimer().GetRemainingTime(), 60.0, 1.0) << "pressing OK restarts the idle time";
    // This content has a request of its own, 3121 with an empty body, where the bible war uses
    // 3201. It is due 61 s after OK was pressed, not 61 s after the timer was first set.
    game.expectPacket(3121, {});
    plat::core::Clock::advance(61);
    info->CheckContentsKickOutTimer();
    EXPECT_TRUE(Settle(game));
}

} // namespace
