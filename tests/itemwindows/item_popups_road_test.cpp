// The bank, slot opening, batch use, select box and restore windows against a game server on
// 127.0.0.1: what the player sees in them, and what the server receives when they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "data/PropSelectBox.h"
#include "features/PropCashItem.h"
#include "features/PropLevelTable.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemBank.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemTooltip.h"
#include "net/item_road_fixture.h"
#include "platform/scene/menu_item.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemWindowLayouts.h"
#include "support/WorldRecords.h"
#include "ui/EditControl.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace nettest;
namespace items = umbtest::items;

namespace {

// Items of the kinds these windows handle, beside the sample ones.
enum : int {
    kGiftBox = 600,
    kSoulStone = 601,
    kSelectBox = 602,
    kRestoreTicket = 603,
    kBagTicket = 18023,
    kBankTicket = 18024,
    // A second ring of kind 39 that differs from the sample ring by its second kind, 816. The bank
    // tests rely on that difference: it stays unselected in select mode, and a tap on it opens the
    // tooltip with kind 16 instead of 7.
    kLegacyRing = 604
};

// Builds the bytes of the item table that SetUp loads. Each row of kinds becomes one item record
// and one sheet entry, and the two are joined only by the name id they share. A new kind needs a
// row here before a test can put it into a bag and expect its name.
std::string Table() {
    struct Kind {
        int index;
        short kind, kind2, stack;
        const char* name;
    };
    const Kind kinds[] = {{items::kSword, 8, 5, 1, "Sword"},     {items::kArmor, 9, 0, 1, "Armor"},
                          {items::kRing, 39, 0, 1, "Ring"},      {items::kPotion, 15, 0, 99, "Potion"},
                          {kGiftBox, 37, 0, 999, "Gift box"},    {kSoulStone, 15, 741, 99, "Soul stone"},
                          {kSelectBox, 59, 0, 1, "Select box"},  {kRestoreTicket, 69, 0, 99, "Restore ticket"},
                          {kBagTicket, 15, 0, 99, "Bag ticket"}, {kBankTicket, 15, 0, 99, "Bank ticket"},
                          {kLegacyRing, 39, 816, 1, "Old ring"}};
    std::vector<umbtest::ItemRecord> records;
    std::vector<umbtest::SheetEntry> sheet;
    // Counts up one per kind, so Sword gets 1000, Armor 1001 and Ring 1002.
    uint32_t nameId = 1000;
    for (const Kind& kind : kinds) {
        umbtest::ItemRecord record = items::Record(kind.index, kind.kind, kind.stack, nameId);
        record.prop.itemKind2 = kind.kind2;
        // The worth that the batch window divides the soul room by. The soul stone test overwrites
        // it in the loaded table for each of its cases.
        if (kind.index == kSoulStone) record.prop.abilityMin = 5;
        if (kind.index == items::kSword) record.prop.equipPart = 15;
        // The road's language is English: the names stand in its column.
        record.ids.column = 1;
        // The increment must stay here, after Record() took the same value. Raised any earlier,
        // the record would point at the next kind's name.
        sheet.push_back({1, nameId++, kind.name});
        records.push_back(record);
    }
    return umbtest::BuildItemFile(sheet, records);
}

// Fixture for tests that drive real windows against the test server. A test queues the packets the
// server should receive, opens a window with Open, taps it through Tap and ends with Settle(game),
// which tells whether the expected packets came. Where nothing may be sent, Marker and
// ExpectMarker bound the silence, since an absent packet cannot be waited for.
class ItemPopupsRoadTest : public ItemRoadTest {
protected:
    // The base set-up comes first because Load writes into its directory. The windows are handed a
    // bag id or an item but no player, so m_player is made the active object before a test opens
    // one. The connection is made last, when the table, bags and player are ready.
    void SetUp() override {
        ItemRoadTest::SetUp();
        Load<CPropItem>("configure/propitem.dat", Table());
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        // The open slots, kept apart from the pack size set above. The bank window prints these as
        // the second number of its fill texts, "/30" and "/60". Tests that need other numbers set
        // them on their own m_player, so the change ends with the test.
        c->GetInventory()->SetPackCount(30);
        c->GetBank()->SetPackCount(60);
        m_player.SetId(0x7000);
        m_player.SetLevel(40);
        m_player.SetClass(1);
        m_player.ApplyActiveObj();
        // The wallet is a singleton and outlives the test, so cash left by an earlier one has to
        // be cleared. Tests that pay set their own sum.
        CWallet::GetInstance()->SetCash(0);
        ConnectGame();
    }
    // Closes the windows that a test may leave open, then clears the active object. GoogleTest
    // runs TearDown before it destroys the fixture, so the active object is given up while
    // m_player still exists.
    void TearDown() override {
        for (const char* window : {"CWndAlert", "CWndNoticeSystem", "CWndItemTooltip"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CObj2D::ClearActiveObj();
        ItemRoadTest::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
        for (const umbtest::UiWindow& window : umbtest::ItemPopupLayouts()) windows.push_back(window);
        return windows;
    }
    std::map<std::string, std::string> StageFiles() const override { return umbtest::ItemWindowImages(); }

    // Writes the bytes under the given name, points the table's singleton at that file and loads
    // it. A failed load is reported with EXPECT because the ASSERT macros can only be used in
    // functions that return void, so the test goes on with whatever the table then holds.
    template <class T> T* Load(const std::string& name, const std::string& bytes) {
        m_dir.write(name, bytes);
        T* table = T::GetInstance();
        table->SetFileName(name);
        EXPECT_TRUE(table->Load());
        return table;
    }
    // The slot prices: a step of 50 rubies or 2 tickets for the bag (8) and the bank (324).
    void Prices(int rubies = 50, int tickets = 2, bool stepless = false) {
        umbtest::CashItemFile file;
        file.prices.resize(2);
        file.prices[0].record.id = 8;
        file.prices[1].record.id = 324;
        // Both prices get the same single step, so a test can switch between the bag and the bank
        // without changing the cost it expects.
        for (auto& price : file.prices)
            if (!stepless) price.steps = {{rubies, {}, tickets}};
        Load<CPropCashItem>("configure/propcoinitem.dat", umbtest::BuildCashItemFile(file));
    }
    // Gives back the pointer that SetItemAt returns rather than the address of the local item,
    // which dies with this call. Tests pass that pointer on to the windows.
    CItem* Put(int pack, int slot, int index, unsigned id, int count = 1) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        return m_player.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }
    // The name picks the window and W is the class expected behind it. If another class, or
    // nothing, was opened, the cast gives null, which is why callers assert on the result before
    // using it.
    template <class W> W* Open(const char* name) {
        auto* window = dynamic_cast<W*>(CFrameLayer::OpenUIFrame(name, 0, true, true));
        stage->Settle();
        return window;
    }
    // A tap on a control of a window, as the player taps it.
    void Tap(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        // A fatal failure here leaves only Tap and not the test that called it, so the test goes
        // on with its next line without the tap having happened.
        ASSERT_NE(node, nullptr) << id;
        stage->Settle();
        stage->Tap(node);
        Frame();
    }
    // A missing node or one that is no label gives a marker text instead of null, so a wrong id
    // fails as a readable mismatch and does not crash the test.
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "<no label>";
    }
    // A node that does not exist counts as hidden. An EXPECT_FALSE on this therefore also passes
    // for an id the layout lacks.
    static bool Shown(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        return node && node->isVisible();
    }
    // Empty when no alert is open, so comparing it with a message checks both that the alert
    // appeared and what it says.
    static std::string AlertText() {
        auto* alert = dynamic_cast<CWndAlert*>(CRootLayer::GetInstance()->FindFrame("CWndAlert"));
        return alert ? alert->GetText() : "";
    }
    // Sends a marker the server awaits next: what was sent before it is all the server got.
    void Marker() { CNetMsgItem::GetInstance()->SendItemLockFlag(0xABCD, true); }
    // The body must mirror the arguments in Marker. Its place among the other expectations matters
    // as well: queued before another packet, it states that nothing was sent ahead of the marker
    // and that the other packet follows it.
    void ExpectMarker() { game.expectPacket(2312, Body().u32(0xABCD).b(true)); }

    CUser2D m_player;
};

// ---- slot opening

TEST_F(ItemPopupsRoadTest, TheSlotPopupCountsStepsOfSixUpToTheBagsLimit) {
    Prices();
    struct Case {
        const char* what;
        int bag, open;
        std::vector<int> presses; // 1055 minus, 1056 plus
        int steps, maxSteps;
        const char* now;
        const char* after;
        const char* added;
    };
    // The most steps follow from the room left, six slots a step. The bank ends at 72, so 60 open
    // leaves (72 - 60) / 6 = 2 steps, and the bag with 138 open has one step left to 144. Presses
    // past either end must leave both the count and the texts as they were.
    const Case cases[] = {
        {"60 bank slots: two steps, one to start", CContainer::kBank, 60, {}, 1, 2, "60", "66", "+6"},
        {"plus to the second", CContainer::kBank, 60, {1056}, 2, 2, "60", "72", "+12"},
        {"plus at the top does nothing", CContainer::kBank, 60, {1056, 1056}, 2, 2, "60", "72", "+12"},
        {"minus at one does nothing", CContainer::kBank, 60, {1055}, 1, 2, "60", "66", "+6"},
        {"138 bag slots: one step", CContainer::kInventory, 138, {1056}, 1, 1, "138", "144", "+6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_player.GetContainer()->GetBag(c.bag)->SetPackCount(c.open);
        auto* popup = Open<CWndInventorySlotOpen>("CWndInventorySlotOpen");
        ASSERT_NE(popup, nullptr);
        popup->MakeBagId(c.bag);
        for (int id : c.presses) Tap(popup, id);
        EXPECT_EQ(popup->GetSteps(), c.steps);
        EXPECT_EQ(popup->GetMaxSteps(), c.maxSteps);
        EXPECT_EQ(Text(popup, CWndInventorySlotOpen::kOpenNow), c.now);
        EXPECT_EQ(Text(popup, CWndInventorySlotOpen::kOpenAfter), c.after);
        EXPECT_EQ(Text(popup, CWndInventorySlotOpen::kAdded), c.added);
        // The cost follows the chosen steps and not the most possible: two steps at 50 read "100".
        EXPECT_EQ(Text(popup, CWndInventorySlotOpen::kCashCost), std::to_string(50 * c.steps))
            << "rubies, no tickets held";
        CRootLayer::GetInstance()->DeleteFrame("CWndInventorySlotOpen");
    }
}

// Runs one popup through a refusal and a payment. For the bank the one ticket held is fewer than
// the two a step costs, so the confirm raises the alert and sends nothing. Then the same popup is
// turned to the bag, where the plus makes two steps and rubies pay.
TEST_F(ItemPopupsRoadTest, TheSlotPopupSendsOnlyWhatIsPaidFor) {
    // One bank ticket held, a step costs two: ticket mode, too few; then rubies for the bag.
    Put(CContainer::kInventory, 0, kBankTicket, 0x100, 1);
    Prices();
    // The marker is queued ahead of the purchase because the refused confirm comes first. Had that
    // confirm sent anything, it would reach the server before the marker and break the order.
    ExpectMarker();
    game.expectPacket(3133, Body().u8(2));
    auto* popup = Open<CWndInventorySlotOpen>("CWndInventorySlotOpen");
    ASSERT_NE(popup, nullptr);
    popup->MakeBagId(CContainer::kBank);
    EXPECT_FALSE(popup->IsCashMode()) << "a ticket held pays in tickets, however many a step takes";
    EXPECT_EQ(Text(popup, CWndInventorySlotOpen::kBankHeld), "1");
    EXPECT_EQ(Text(popup, CWndInventorySlotOpen::kBankNeeded), "2");
    EXPECT_FALSE(Shown(popup, CWndInventorySlotOpen::kCashCost));
    Tap(popup, CWndInventorySlotOpen::kConfirm);
    // The message says that bank expansion tickets are short. The comparison is exact, with its
    // closing full stop.
    EXPECT_EQ(AlertText(), "창고 확장권이 부족합니다.");
    EXPECT_NE(CWndInventorySlotOpen::GetInstance(), nullptr) << "the popup stays open";
    CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
    Marker();
    // Bank tickets do not pay for the bag: rubies do, when the wallet covers them.
    popup->MakeBagId(CContainer::kInventory);
    EXPECT_TRUE(popup->IsCashMode());
    Tap(popup, CWndInventorySlotOpen::kPlus);
    // Exactly two steps at 50 rubies. It is set after the popup was filled, so a wallet sum kept
    // from that moment would still be the 0 from SetUp and the confirm would fail.
    CWallet::GetInstance()->SetCash(100);
    Tap(popup, CWndInventorySlotOpen::kConfirm);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(CWndInventorySlotOpen::GetInstance(), nullptr) << "closed once sent";
}

TEST_F(ItemPopupsRoadTest, ASlotPriceOfNothingIsRefusedNotSentAsFree) {
    // A price without steps reads -1; a step of 0 is no price either.
    for (bool stepless : {true, false}) {
        SCOPED_TRACE(stepless ? "no steps" : "a step of 0");
        Prices(0, 0, stepless);
        // Far more than any step costs elsewhere in these tests, so a refusal can only come from
        // the price and not from a lack of rubies.
        CWallet::GetInstance()->SetCash(1000);
        auto* popup = Open<CWndInventorySlotOpen>("CWndInventorySlotOpen");
        ASSERT_NE(popup, nullptr);
        popup->MakeBagId(CContainer::kBank);
        // Less or equal because the two rounds differ: without steps the price is -1, with a
        // written step it is 0. A check for 0 alone would miss the first.
        EXPECT_LE(popup->GetStepPrice(), 0);
        Tap(popup, CWndInventorySlotOpen::kConfirm);
        EXPECT_NE(CWndInventorySlotOpen::GetInstance(), nullptr);
        CRootLayer::GetInstance()->DeleteFrame("CWndInventorySlotOpen");
    }
    ExpectMarker();
    Marker();
    EXPECT_TRUE(Settle(game)) << "nothing reached the server before the marker";
}

TEST_F(ItemPopupsRoadTest, ALockedSlotOfEitherGridOpensThePopupForItsBag) {
    Prices();
    for (int bag : {CContainer::kInventory, CContainer::kBank}) {
        SCOPED_TRACE(bag);
        CInventoryControl* grid = CInventoryControl::create(); // autoreleased
        grid->SetBagID(bag);
        // 70 is above the open count of both bags, 30 and 60. The grid stands in no window, so the
        // method is called directly, and the open count in the popup then tells which bag it was
        // given.
        grid->LockSlotOpenPopUp(CInventoryControl::kLockTag + 70);
        CWndInventorySlotOpen* popup = CWndInventorySlotOpen::GetInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(popup, CWndInventorySlotOpen::kOpenNow), bag == CContainer::kBank ? "60" : "30");
        CRootLayer::GetInstance()->DeleteFrame("CWndInventorySlotOpen");
    }
}

// ---- the bank

TEST_F(ItemPopupsRoadTest, TheBankPacksTheBagAndPagesItInTwentyFours) {
    struct Case {
        const char* what;
        std::vector<int> slots;
        int icons;
    };
    // A slot of -1 means that the item goes to the slot of its own place in the list, so 24 of
    // them fill slots 0 to 23. The icon counts are whole pages: 25 items need 2 * 24 = 48 icons,
    // and an empty bag still shows 24.
    const Case cases[] = {{"an empty bag shows one page", {}, 24},
                          {"a gap closes up", {0, 2}, 24},
                          {"24 fill one page", std::vector<int>(24, -1), 24},
                          {"25 take two", std::vector<int>(25, -1), 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBag* bag = m_player.GetContainer()->GetInventory();
        // The cases share one player, so the items of the case before are taken out of every slot
        // first. Otherwise the fill text and the page count would include them.
        for (int slot = 0; slot < bag->GetPackSize(); ++slot) bag->SetItemAt(slot, nullptr);
        for (size_t n = 0; n < c.slots.size(); ++n)
            Put(CContainer::kInventory, c.slots[n] < 0 ? static_cast<int>(n) : c.slots[n], items::kPotion,
                static_cast<unsigned>(0x200 + n));
        auto* bank = Open<CWndItemBank>("CWndItemBank");
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(bank->GetInventoryGrid()->GetIconCount(), c.icons);
        EXPECT_EQ(bank->GetInventoryGrid()->GetBagMap().size(), c.slots.size());
        // Only the gap case has two items. They get the ids 0x200 and 0x201 in slots 0 and 2, so
        // finding 0x201 at position 1 shows that the grid closed the gap.
        if (c.slots.size() == 2) {
            ASSERT_NE(bank->GetInventoryGrid()->GetItem(1), nullptr);
            EXPECT_EQ(bank->GetInventoryGrid()->GetItem(1)->GetId(), 0x201u) << "slot 2's item stands at position 1";
        }
        EXPECT_EQ(Text(bank, CWndItemBank::kInventoryFill), std::to_string(c.slots.size()) + "/30");
        EXPECT_EQ(Text(bank, CWndItemBank::kBankFill), "0/60");
        CRootLayer::GetInstance()->DeleteFrame("CWndItemBank");
    }
}

// The bank bag the server sends when the player goes to the bank opens the bank window on it; one that
// comes while the window is open refreshes it, and the inventory bag opens nothing.
TEST_F(ItemPopupsRoadTest, TheBankBagArrivingOpensTheBankWindow) {
    // 548: u8 pack | f32 weight | u32 bag id | u8 size | u8 open | u8 n | n x (u8 slot, item record).
    auto bag = [](int pack, int open, const std::vector<std::pair<int, unsigned>>& held) {
        // Writes the message by hand in the field order above, so the reader is tested against the
        // layout and not against a writer of its own. The count byte comes from the held list, and
        // each entry is its slot followed by the bytes of a single ring.
        CAr ar;
        ar.PutByte(static_cast<unsigned char>(pack));
        ar.PutFloat(0);
        ar.PutUnsigned(0);
        ar.PutByte(pack == CContainer::kBank ? 72 : 30);
        ar.PutByte(static_cast<unsigned char>(open));
        ar.PutByte(static_cast<unsigned char>(held.size()));
        for (const auto& [slot, id] : held) {
            ar.PutByte(static_cast<unsigned char>(slot));
            for (uint8_t byte : items::WireRecord(items::kRing, id, 1)) ar.PutByte(byte);
        }
        return items::Bytes(ar);
    };
    // Hands the bytes straight to the handler instead of sending them through the server. The
    // handler has returned and the stage has settled before the next check, so no waiting for a
    // packet is needed.
    auto deliver = [&](const std::string& bytes) {
        items::Reader reader(bytes);
        CNetMsgItem::GetInstance()->OnBag(reader.ar(), &m_player);
        stage->Settle();
    };
    deliver(bag(CContainer::kInventory, 30, {{0, 0x300}}));
    EXPECT_EQ(CWndItemBank::GetInstance(), nullptr) << "the inventory bag opens no bank";

    deliver(bag(CContainer::kBank, 66, {{3, 0x301}}));
    CWndItemBank* bank = CWndItemBank::GetInstance();
    ASSERT_NE(bank, nullptr);
    // One item held over the 66 slots opened, not over the 72 that the message gives as the bag's
    // size.
    EXPECT_EQ(Text(bank, CWndItemBank::kBankFill), "1/66");
    ASSERT_NE(bank->GetBankGrid()->GetItem(3), nullptr);
    EXPECT_EQ(bank->GetBankGrid()->GetItem(3)->GetId(), 0x301u);

    deliver(bag(CContainer::kBank, 72, {{3, 0x301}, {4, 0x302}}));
    EXPECT_EQ(CWndItemBank::GetInstance(), bank) << "the open window takes the new bag";
    EXPECT_EQ(Text(bank, CWndItemBank::kBankFill), "2/72");
    CRootLayer::GetInstance()->DeleteFrame("CWndItemBank");
}

// Bag order and id order differ on purpose. The slots hold 0x303, 0x301, 0x300 and 0x302, while
// the packet must list 0x301, 0x302 and 0x303. The ring 0x300 would come first if it could be
// selected, so a wrong selection shows at once in both the count and the first id.
TEST_F(ItemPopupsRoadTest, SelectedItemsMoveTogetherInAscendingIdOrder) {
    Put(CContainer::kInventory, 0, items::kPotion, 0x303);
    Put(CContainer::kInventory, 1, items::kSword, 0x301);
    Put(CContainer::kInventory, 2, kLegacyRing, 0x300);
    Put(CContainer::kInventory, 3, items::kArmor, 0x302);
    // The leading count covers the three entries after it. Each entry is an item id, the number 1,
    // then 1 and 2, the same pair the tooltip test expects as source and target for a move from
    // the bag to the bank, and last 255.
    game.expectPacket(534, Body()
                               .u16(3)
                               .u32(0x301)
                               .i16(1)
                               .u8(1)
                               .u8(2)
                               .u8(255)
                               .u32(0x302)
                               .i16(1)
                               .u8(1)
                               .u8(2)
                               .u8(255)
                               .u32(0x303)
                               .i16(1)
                               .u8(1)
                               .u8(2)
                               .u8(255))
        .expectPacket(346, Body().u8(2));
    auto* bank = Open<CWndItemBank>("CWndItemBank");
    ASSERT_NE(bank, nullptr);
    Tap(bank, CWndItemBank::kInventorySelect);
    EXPECT_TRUE(bank->IsSelectMode(true));
    EXPECT_FALSE(Shown(bank, CWndItemBank::kBankSelect)) << "one grid selects at a time";
    EXPECT_FALSE(Shown(bank, CWndItemBank::kToInventory));
    // The packed grid: position 2 holds the old ring, which may not be stored.
    for (int position : {0, 1, 2, 3}) bank->OnShortcutClick(nullptr, position, CContainer::kInventory);
    EXPECT_EQ(bank->GetSelection(true).size(), 3u);
    EXPECT_EQ(bank->GetSelection(true).count(0x300), 0u) << "the old ring stays unselected";
    EXPECT_EQ(bank->GetInventoryGrid()->GetSelectedItemCount(), 3);
    // A second tap takes one off, a third puts it back.
    bank->OnShortcutClick(nullptr, 0, CContainer::kInventory);
    EXPECT_EQ(bank->GetSelection(true).size(), 2u);
    bank->OnShortcutClick(nullptr, 0, CContainer::kInventory);
    Tap(bank, CWndItemBank::kToBank);
    EXPECT_TRUE(bank->GetSelection(true).empty());
    EXPECT_TRUE(bank->IsSelectMode(true)) << "the mode stays on";
    Tap(bank, CWndItemBank::kArrange);
    EXPECT_TRUE(Settle(game));
    // Off and on again: nothing selected.
    bank->OnShortcutClick(nullptr, 0, CContainer::kInventory);
    // The first tap leaves select mode with an item still selected and the second enters it again.
    // The selection has to be dropped on the way, or a later move would send an item chosen in the
    // earlier round.
    Tap(bank, CWndItemBank::kInventorySelect);
    Tap(bank, CWndItemBank::kInventorySelect);
    EXPECT_TRUE(bank->GetSelection(true).empty());
}

TEST_F(ItemPopupsRoadTest, OutsideSelectionATapOpensTheTooltipThatMovesTheItem) {
    Put(CContainer::kInventory, 0, items::kSword, 0x401);
    Put(CContainer::kInventory, 1, kLegacyRing, 0x402);
    Put(CContainer::kBank, 5, items::kArmor, 0x403);
    auto* bank = Open<CWndItemBank>("CWndItemBank");
    ASSERT_NE(bank, nullptr);
    // The container numbers run 1 to 2 for an item in the bag and 2 to 1 for one in the bank. A
    // row with openKind 0 taps an empty slot and expects no tooltip.
    const struct {
        int position, container, openKind, source, target;
        unsigned id;
    } cases[] = {{0, CContainer::kInventory, 7, 1, 2, 0x401},
                 {1, CContainer::kInventory, 16, 1, 2, 0x402},
                 {5, CContainer::kBank, 8, 2, 1, 0x403},
                 {4, CContainer::kBank, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // Closed before each tap so that a tooltip from the row before cannot pass for the new
        // one. The last row needs this most, since it expects none to be there.
        CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
        bank->OnShortcutClick(nullptr, c.position, c.container);
        CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
        if (!c.openKind) {
            EXPECT_EQ(tooltip, nullptr);
            continue;
        }
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->GetOpenKind(), c.openKind);
        EXPECT_EQ(tooltip->GetItemId(), c.id);
        EXPECT_EQ(tooltip->GetSourceContainer(), c.source);
        EXPECT_EQ(tooltip->GetTargetContainer(), c.target);
    }
}

TEST_F(ItemPopupsRoadTest, AFullBankSaysSoAndOpensNoPopup) {
    Prices();
    // 72 is the bank's limit, so that round gets only the message that it cannot be expanded
    // further. With 66 open there are (72 - 66) / 6 = 1 steps left and the popup opens.
    for (int open : {72, 66}) {
        SCOPED_TRACE(open);
        m_player.GetContainer()->GetBank()->SetPackCount(open);
        auto* bank = Open<CWndItemBank>("CWndItemBank");
        ASSERT_NE(bank, nullptr);
        Tap(bank, CWndItemBank::kSlotOpen);
        if (open == 72) {
            EXPECT_EQ(AlertText(), "최대 확장 상태라 더 확장할 수 없습니다");
            EXPECT_EQ(CWndInventorySlotOpen::GetInstance(), nullptr);
        } else {
            ASSERT_NE(CWndInventorySlotOpen::GetInstance(), nullptr);
            EXPECT_EQ(CWndInventorySlotOpen::GetInstance()->GetMaxSteps(), 1);
        }
        // Each round opens a different one of the first two windows. Both names are deleted every
        // time, so neither the alert nor the popup is left for the next round or the next test.
        for (const char* window : {"CWndAlert", "CWndInventorySlotOpen", "CWndItemBank"})
            CRootLayer::GetInstance()->DeleteFrame(window);
    }
}

// ---- batch use

TEST_F(ItemPopupsRoadTest, TheBatchCountStaysWithinWhatMayBeUsedAndIsSentAsChosen) {
    CItem* boxes = Put(CContainer::kInventory, 0, kGiftBox, 0x501, 25);
    // The count in the packet, 22, is where the steps below end: 25 at the start, held at 25 by
    // the plus and by the typed 40, then three taps on minus. Sending the whole stack or the typed
    // number would not match.
    game.expectPacket(591, Body().u16(22).u8(2).u32(0x501));
    auto* batch = Open<CWndGiftBoxAuto>("CWndGiftBoxAuto");
    ASSERT_NE(batch, nullptr);
    batch->SetItem(boxes);
    EXPECT_EQ(batch->GetCount(), 25) << "it starts at the most";
    Tap(batch, CWndGiftBoxAuto::kPlus);
    EXPECT_EQ(batch->GetCount(), 25);
    auto* edit = dynamic_cast<CEditControl*>(batch->GetNodeAt(CWndGiftBoxAuto::kCount));
    ASSERT_NE(edit, nullptr);
    edit->SetString("40");
    // The text was set by code and not typed, so the event that goes with it is built by hand and
    // given to the window's handler directly.
    CEvent typed(CWndGiftBoxAuto::kCount, edit, 3);
    batch->OnEventLinstner(&typed);
    EXPECT_EQ(batch->GetCount(), 25) << "a typed count is held to the stack";
    for (int i = 0; i < 3; ++i) Tap(batch, CWndGiftBoxAuto::kMinus);
    EXPECT_EQ(batch->GetCount(), 22);
    Tap(batch, CWndGiftBoxAuto::kUseAll);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(CWndGiftBoxAuto::GetInstance(), nullptr);
}

TEST_F(ItemPopupsRoadTest, SoulStonesAreCappedByTheRoomLeftUnderTheSoulMaximum) {
    Load<CPropLevelTable>("configure/propleveltable.dat",
                          umbtest::BuildLevelTableFile(umbtest::SampleLevelTableFile(50)));
    // A soul maximum of 20 and stones worth 5 each; a record worth nothing caps nothing.
    const struct {
        const char* what;
        int soul, stack, each;
        int most;
    } cases[] = {{"room 1: one stone", 19, 10, 5, 1},
                 {"full: none", 20, 10, 5, 0},
                 {"room 20 at 8 a stone: the third overshoots", 0, 10, 8, 3},
                 {"a small stack is the limit", 0, 2, 5, 2},
                 {"worth nothing: the stack", 10, 7, 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWallet::GetInstance()->SetSoul(static_cast<uint64_t>(c.soul));
        m_player.GetContainer()->GetInventory()->SetItemAt(0, nullptr);
        CItem* stones = Put(CContainer::kInventory, 0, kSoulStone, 0x601, c.stack);
        // Changes the record in the loaded table, where it would stay for the next case, so every
        // case sets its own worth. SetUp loads the table anew for each test.
        CPropItem::GetInstance()->GetPropItem(kSoulStone)->abilityMin = c.each;
        auto* batch = Open<CWndGiftBoxAuto>("CWndGiftBoxAuto");
        ASSERT_NE(batch, nullptr);
        batch->SetItem(stones);
        EXPECT_EQ(batch->GetItemSum(), c.most);
        // The chosen count starts at the most, and that may be 0: with the soul full, the window
        // opens with nothing to use.
        EXPECT_EQ(batch->GetCount(), c.most);
        CRootLayer::GetInstance()->DeleteFrame("CWndGiftBoxAuto");
    }
}

// ---- the select box

TEST_F(ItemPopupsRoadTest, TheSelectBoxSendsTheChosenItemOfTheBoxStillHeld) {
    PropSelectBox record;
    record.boxId = 1;
    record.boxItem = kSelectBox;
    // The three lists run side by side by position. Position 1 is an armor, count 1, marked as
    // bound, and that mark is what puts the "[귀속]" (bound) prefix before its name in the list.
    record.choiceItems = {items::kSword, items::kArmor, items::kRing};
    record.choiceCounts = {1, 1, 2};
    record.choiceBound = {false, true, false};
    umbtest::SelectBoxFile file;
    file.boxes = {record};
    Load<CPropSelectBox>("configure/propselectbox.dat", umbtest::BuildSelectBoxFile(file));
    CItem* box = Put(CContainer::kInventory, 4, kSelectBox, 0x701);
    // The packet names the box by its item id, 0x701, and the choice by its item index. The row
    // number tapped below is not what is sent.
    game.expectPacket(3150, Body().u32(0x701).u32(items::kArmor));
    ExpectMarker();
    auto* popup = Open<CWndSelectBoxPopup>("CWndSelectBoxPopup");
    ASSERT_NE(popup, nullptr);
    popup->SetItem(box);
    auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndSelectBoxPopup::kList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListItemCount(), 3);
    auto* confirm = dynamic_cast<CBaseControl*>(popup->GetNodeAt(CWndSelectBoxPopup::kConfirm));
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->IsEnabled()) << "until a row is touched";
    auto* bound = dynamic_cast<CWndSelectBoxPopupPanel*>(list->FindFrameLayerAt(1));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(Text(bound, CWndSelectBoxPopupPanel::kName), "[귀속] Armor");
    stage->Settle();
    stage->Tap(list->GetItemAt(1));
    Frame();
    EXPECT_TRUE(confirm->IsEnabled());
    Tap(popup, CWndSelectBoxPopup::kConfirm);
    EXPECT_EQ(CWndSelectBoxPopup::GetInstance(), nullptr);

    // A box that left the bag while its popup was open sends nothing.
    popup = Open<CWndSelectBoxPopup>("CWndSelectBoxPopup");
    ASSERT_NE(popup, nullptr);
    popup->SetItem(box);
    // The box goes only after the popup was filled from it, so the confirm has to look in the bag
    // again instead of trusting what it was given. The box pointer must not be used from here on.
    m_player.GetContainer()->GetInventory()->SetItemAt(4, nullptr);
    // Fetched again because the earlier list belonged to the popup that closed. A row still has to
    // be tapped, as the confirm stays disabled until then and the test would pass without reaching
    // the check for the box.
    list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndSelectBoxPopup::kList));
    stage->Settle();
    stage->Tap(list->GetItemAt(0));
    Frame();
    Tap(popup, CWndSelectBoxPopup::kConfirm);
    EXPECT_EQ(CWndSelectBoxPopup::GetInstance(), nullptr);
    Marker();
    EXPECT_TRUE(Settle(game));
}

// ---- item restore

// The list answer written field by field: restore item id, count, then key and record per entry.
std::string RestoreList(unsigned restoreId, int count, const std::vector<std::pair<long long, int>>& entries) {
    CAr ar;
    ar.PutUnsigned(restoreId);
    // The count is passed in apart from the entries, as the message carries it, and nothing here
    // ties the two together. The test of broken lists relies on its place, bytes 4 to 7 after the
    // restore id.
    ar.PutInt(count);
    unsigned id = 0x900;
    for (const auto& [key, index] : entries) {
        ar.PutInt64(key);
        const std::vector<uint8_t> record = items::WireRecord(index, id++, 1);
        for (uint8_t byte : record) ar.PutByte(byte);
    }
    return items::Bytes(ar);
}

TEST_F(ItemPopupsRoadTest, TheRestoreListPagesByEightWithinItsTab) {
    struct Case {
        const char* what;
        std::vector<std::pair<long long, int>> entries;
        int tab, rows;
        const char* pageText; // "" hidden
        bool previous, next;
    };
    std::vector<std::pair<long long, int>> nine(9, {7, items::kSword}), eight(8, {7, items::kArmor});
    // The tab that opens is the first one with an entry: the sword is on 1, the armour on 2, the
    // ring on 3. The potion is counted as an entry yet has no tab, so the window stays on tab 1
    // with no rows. Nine swords split into 8 and 1, which gives "1/2" and a next button.
    const Case cases[] = {
        {"9 weapons: page 1 of 2", nine, 1, 8, "1/2", false, true},
        {"8 armour: one page", eight, 2, 8, "1/1", false, false},
        {"rings only open on the third tab", {{1, items::kRing}}, 3, 1, "1/1", false, false},
        {"a potion shows on no tab: the opening page stays", {{1, items::kPotion}}, 1, 0, "1/1", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* list = Open<CWndItemRestoreWindow>("CWndItemRestoreWindow");
        ASSERT_NE(list, nullptr);
        const std::string bytes = RestoreList(0x55, static_cast<int>(c.entries.size()), c.entries);
        items::Reader reader(bytes);
        EXPECT_TRUE(list->SetData(reader.ar()));
        EXPECT_EQ(list->GetTab(), c.tab);
        EXPECT_EQ(list->GetEntryCount(), static_cast<int>(c.entries.size()));
        int shown = 0;
        // The list keeps its row panels and hides the spare ones, so the visible rows are counted
        // and not the size of the vector.
        for (CPanelItemRestoreList* row : list->GetRows()) shown += row->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.rows);
        EXPECT_EQ(Shown(list, CWndItemRestoreWindow::kPageText), *c.pageText != 0);
        if (*c.pageText) { EXPECT_EQ(Text(list, CWndItemRestoreWindow::kPageText), c.pageText); }
        EXPECT_EQ(Shown(list, CWndItemRestoreWindow::kPrevious), c.previous);
        EXPECT_EQ(Shown(list, CWndItemRestoreWindow::kNext), c.next);
        if (c.next) {
            Tap(list, CWndItemRestoreWindow::kNext);
            EXPECT_EQ(Text(list, CWndItemRestoreWindow::kPageText), "2/2");
            EXPECT_TRUE(Shown(list, CWndItemRestoreWindow::kPrevious));
            EXPECT_FALSE(Shown(list, CWndItemRestoreWindow::kNext));
            // The second page holds the ninth entry alone. The first row shows it, and the second
            // must be hidden again after having been filled on page one.
            EXPECT_TRUE(list->GetRows()[0]->isVisible());
            EXPECT_FALSE(list->GetRows()[1]->isVisible());
        }
        list->SetTabSelect(4);
        EXPECT_TRUE(Shown(list, CWndItemRestoreWindow::kEmptyTab)) << "an empty tab says so";
        EXPECT_FALSE(Shown(list, CWndItemRestoreWindow::kPageText));
        CRootLayer::GetInstance()->DeleteFrame("CWndItemRestoreWindow");
    }
}

TEST_F(ItemPopupsRoadTest, TheRestoreListReadsNoFurtherThanItsBytes) {
    const std::string two = RestoreList(0x55, 2, {{7, items::kSword}, {8, items::kArmor}});
    struct Case {
        const char* what;
        std::string bytes;
        int entries;
        bool whole;
    };
    std::string huge = two, negative = two, cut = two.substr(0, two.size() - 3);
    // The count is stored low byte first in bytes 4 to 7. These four make it 2147483647, so a
    // reader that trusted it would run far past the two records or reserve room for them all.
    huge[4] = '\xff', huge[5] = '\xff', huge[6] = '\xff', huge[7] = '\x7f';
    // Only the highest byte changes, which sets the sign: the count 2 becomes -16777214.
    negative[7] = '\xff';
    const Case cases[] = {{"two entries", two, 2, true},
                          {"a count far past the bytes reads what is there", huge, 2, false},
                          {"a negative count reads nothing", negative, 0, false},
                          {"a record cut short ends the list", cut, 1, false},
                          {"only the head", two.substr(0, 6), 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* list = Open<CWndItemRestoreWindow>("CWndItemRestoreWindow");
        ASSERT_NE(list, nullptr);
        items::Reader reader(c.bytes);
        // The result tells whether the message was whole, and the entry count tells what could be
        // kept. A list cut within its second record returns false and still shows the first.
        EXPECT_EQ(list->SetData(reader.ar()), c.whole);
        if (c.entries == 0) {
            EXPECT_EQ(AlertText(), "복원 가능한 아이템이 없습니다.");
            CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
            stage->Settle();
            EXPECT_EQ(CWndItemRestoreWindow::GetInstance(), nullptr) << "an empty list closes";
            // The window has closed itself by now, so list must not be used again, and there is
            // nothing left to delete.
            continue;
        }
        EXPECT_EQ(list->GetEntryCount(), c.entries);
        CRootLayer::GetInstance()->DeleteFrame("CWndItemRestoreWindow");
    }
}

TEST_F(ItemPopupsRoadTest, ConfirmingARestoreSendsTheRestoreItemsIdAndTheKey) {
    game.expectPacket(2314, Body().u32(0x55).i64(-9));
    auto* list = Open<CWndItemRestoreWindow>("CWndItemRestoreWindow");
    ASSERT_NE(list, nullptr);
    // Both entries are swords, so the names cannot tell them apart and only the key shows which
    // row was confirmed. The key -9 also checks that it travels as a signed 64-bit number.
    const std::string bytes = RestoreList(0x55, 2, {{4, items::kSword}, {-9, items::kSword}});
    items::Reader reader(bytes);
    ASSERT_TRUE(list->SetData(reader.ar()));
    CPanelItemRestoreList* row = list->GetRows()[1];
    EXPECT_EQ(Text(row, CPanelItemRestoreList::kName), " Sword") << "the key keeps its blank before an unenhanced name";
    Tap(row, CPanelItemRestoreList::kRestore);
    CWndItemRestorePopup* popup = CWndItemRestorePopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup, CWndItemRestorePopup::kName), " Sword");
    // The list closing takes its popup along: the popup shows one of its entries.
    CRootLayer::GetInstance()->DeleteFrame("CWndItemRestoreWindow");
    EXPECT_EQ(CWndItemRestorePopup::GetInstance(), nullptr);

    list = Open<CWndItemRestoreWindow>("CWndItemRestoreWindow");
    // The first reader has been read to its end, so the same bytes need a new one.
    items::Reader again(bytes);
    ASSERT_TRUE(list->SetData(again.ar()));
    Tap(list->GetRows()[1], CPanelItemRestoreList::kRestore);
    popup = CWndItemRestorePopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    Tap(popup, CWndItemRestorePopup::kConfirm);
    EXPECT_TRUE(Settle(game));
    stage->Settle();
    EXPECT_EQ(CWndItemRestorePopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndItemRestoreWindow::GetInstance(), nullptr) << "both close";
}

} // namespace

namespace {

// Takes the whole road, from the server's packet to the filled window, where the tests above fill
// it through SetData. The window appears some frames after the send, so the test polls until both
// entries are there.
TEST_F(ItemPopupsRoadTest, TheServersRestoreListOpensTheWindowFilled) {
    const std::string bytes = RestoreList(0x66, 2, {{1, items::kArmor}, {2, items::kRing}});
    game.sendPacket(2313, Bytes(bytes.begin(), bytes.end()));
    ASSERT_TRUE(Until([] {
        CWndItemRestoreWindow* list = CWndItemRestoreWindow::GetInstance();
        return list && list->GetEntryCount() == 2;
    }));
    EXPECT_EQ(CWndItemRestoreWindow::GetInstance()->GetItemId(), 0x66u);
    EXPECT_EQ(CWndItemRestoreWindow::GetInstance()->GetTab(), 2) << "the first tab with an entry";
}

} // namespace

namespace {

// 1121 with result 2 and the item record written by hand: u32 id | u16 index | u16 count | u16 flags |
// i64 expiry | i32 extra | bool lock, no tail for these kinds, then the pack form's u8 size 0.
Bytes LinkedItem(unsigned id, int index) {
    // The count is fixed at 3, which the tooltip test reads back from the shown item. The expiry
    // and the extra number are zero, so writing them as unsigned gives the same bytes as the
    // signed fields.
    return Body().u8(2).u32(id).u16(static_cast<unsigned>(index)).u16(3).u16(0).u64(0).u32(0).b(false).u8(0);
}

TEST_F(ItemPopupsRoadTest, AnotherPlayersLinkedItemShowsInTheTooltipWhichKeepsItWhileItShows) {
    Put(CContainer::kInventory, 0, items::kPotion, 0x100, 5);
    struct Step {
        unsigned id;
        int index;
        const char* title;
    };
    // The second item takes the first one's place; the player's own items changing between them touch
    // neither, though they lie in none of the player's bags.
    const Step steps[] = {{0x51, items::kPotion, " Potion"}, {0x52, kSoulStone, " Soul stone"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        game.sendPacket(1121, LinkedItem(step.id, step.index));
        // Waits for the item id and not just for a tooltip, because in the second round the one
        // from the first is still open.
        ASSERT_TRUE(Until([&] {
            CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
            return tooltip && tooltip->GetItemId() == step.id;
        }));
        stage->Settle();
        CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
        EXPECT_EQ(tooltip->GetOpenKind(), 12);
        ASSERT_NE(tooltip->GetItem(), nullptr);
        EXPECT_EQ(tooltip->GetItem()->GetIndex(), step.index);
        EXPECT_EQ(tooltip->GetItem()->GetItemNum(), 3);
        EXPECT_EQ(Text(tooltip->GetBody(), CWndItemTooltipWindowBase::kTitle), step.title);
        // The item is shown from the message alone. A lookup by its id among the player's items
        // must find nothing, so the tooltip cannot depend on the bags to keep it.
        EXPECT_EQ(m_player.GetItem(step.id), nullptr) << "nothing joins the player's bags";

        // The player's own potion changes its count.
        game.sendPacket(264, umbtest::ZonePacketBody({{837, true, 0, Body().u32(0x100).u32(4)}}));
        ASSERT_TRUE(Until([&] { return m_player.GetItem(0x100)->GetItemNum() == 4; }));
        // Put back by hand so that the next round's packet changes the count from 5 to 4 again.
        // Left at 4, the wait would end at once, before that packet was read.
        m_player.GetItem(0x100)->SetItemNum(5);
        // Asked for again instead of reusing the earlier pointer, which would be stale if the
        // change of the player's items had closed the tooltip.
        tooltip = CWndItemTooltip::GetInstance();
        ASSERT_NE(tooltip, nullptr) << "the linked item's tooltip stays";
        EXPECT_EQ(tooltip->GetItemId(), step.id);
        EXPECT_EQ(Text(tooltip->GetBody(), CWndItemTooltipWindowBase::kTitle), step.title);
    }
}

TEST_F(ItemPopupsRoadTest, ALinkedItemCutShortShowsNothing) {
    Bytes cut = LinkedItem(0x53, items::kPotion);
    // The last six bytes are the extra number, the lock and the pack form's size, so the message
    // ends right after the expiry. Id, index and count are still readable, and a reader that
    // stopped checking there would show the item.
    cut.resize(cut.size() - 6);
    // A removed item's answer behind it: once it shows, the cut one was read.
    game.sendPacket(1121, cut).sendPacket(1121, Body().u8(0));
    // The alert comes from the second message. Both travel over one connection in order, so by
    // then the cut one has been handled and a missing tooltip means it was refused, not that it is
    // still on its way.
    ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
}

} // namespace
