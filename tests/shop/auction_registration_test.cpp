// The auction's own sales and settlement against a scripted server: the own list with its used slots, a
// cancel asked first, the registration window's checks of count and price, the settlement pages, the
// listable items, and the price box in the auction currency.
#include "auction_fixture.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/ValueControls.h"
#include "shop/TabAuctionCalculate.h"
#include "shop/TabAuctionEnrollment.h"
#include "shop/WndAuction.h"
#include "support/ItemWindowLayouts.h"
#include "support/ItemWindowPlayer.h"
#include "ui/EditControl.h"

using namespace auctiontest;
using umbtest::AuctionSale;

namespace {

class AuctionRegistrationTest : public AuctionTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> all = umbtest::AuctionLayouts();
        for (auto& window : umbtest::InventoryAndTooltipLayouts())
            if (window.id != 1344) all.push_back(window);
        return all;
    }
    void SetUp() override {
        AuctionTest::SetUp();
        // These answers only lift the busy state and carry no list data. The tests deliver the
        // lists themselves, so the rows come from known records.
        for (uint16_t code : {CNetMsgAuction::kMyList, CNetMsgAuction::kMyCancel, CNetMsgAuction::kSellList,
                              CNetMsgAuction::kRegUnit, CNetMsgAuction::kList})
            game.setAutoReply(code, CNetMsgAuction::kUse, Body().b(false));
    }
    // Holds the packets of one code since the test began, so sizes are totals and [0] is the first
    // one sent.
    std::vector<umbtest::NetPacket> Sent(uint16_t code) {
        std::vector<umbtest::NetPacket> out;
        for (const auto& p : game.received())
            if (p.code == code) out.push_back(p);
        return out;
    }
    // Both parts are needed: the server having n requests does not yet mean that the client has
    // read the reply, and a request made while busy is dropped.
    bool Free(uint16_t code, size_t n) {
        return Until([&] { return Sent(code).size() >= n && !Info()->GetUseAuction(); });
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "?";
    }
    static bool Shown(CFrameLayer* window, int id) { return window->GetNodeAt(static_cast<unsigned>(id))->isVisible(); }
    // Puts the text in the field before the event goes to the window, so that a handler reading
    // the field finds it. A missing field fails the test but returns only from this helper.
    static void Edit(CFrameLayer* window, int id, const std::string& text, int step) {
        auto* edit = dynamic_cast<CEditControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(edit, nullptr);
        edit->SetString(text);
        CEvent event(id, edit, step);
        window->OnControlEventHandler(&event);
    }
    // Hides the fixture's own Press, which is why the alert's button is pressed through
    // AuctionTest::Press.
    static void Press(CFrameLayer* window, int id) {
        CEvent press(id);
        window->OnControlEventHandler(&press);
    }
};

TEST_F(AuctionRegistrationTest, TheOwnListCountsItsSlotsAndACancelIsAskedFirst) {
    ConnectGame();
    CWndAuction* window = dynamic_cast<CWndAuction*>(OPEN_UIFRAME("CWndAuction"));
    ASSERT_NE(window, nullptr);
    // The opening request must be over before the tab is changed, or the request for the own list
    // would be dropped.
    ASSERT_TRUE(Free(CNetMsgAuction::kList, 1));
    window->SelectTab(CWndAuction::kTabEnrollment);
    // Two more presses of the tab already selected; the count of kMyList requests below stays at
    // 1.
    window->OnButtonClick(nullptr, CWndAuction::kTabEnrollment);
    window->OnButtonClick(nullptr, CWndAuction::kTabEnrollment);
    CTabAuctionEnrollment2* page = CTabAuctionEnrollment2::GetInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Free(CNetMsgAuction::kMyList, 1));
    // The last field says whether the sale is active, so only listing 32 waits. End time 0 is long
    // past, which leaves the other two rows with no time text.
    Deliver(CNetMsgAuction::kMyList, umbtest::AuctionMyListBody({{31, 100, 0, {1, items::kPotion, 2}, true},
                                                                 {32, 200, 0, {2, items::kGem, 1}, false},
                                                                 {33, 300, 0, {3, items::kPotion, 5}, true}}));
    EXPECT_EQ(page->GetRowCount(), 3);
    EXPECT_EQ(Text(page, CTabAuctionEnrollment2::kSlotsLabel), "판매등록 : 3/8");

    CPanelAuctionList2* row = nullptr;
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabAuctionEnrollment2::kList));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetListItemCount(); ++i) {
        auto* panel = dynamic_cast<CPanelControl*>(list->GetItemAt(i));
        auto* own = panel ? dynamic_cast<CPanelAuctionList2*>(panel->GetFrameLayer()) : nullptr;
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(Text(own, CPanelAuctionList2::kTime), own->GetListingId() == 32 ? "등록 대기중" : "")
            << "a sale not yet active waits; one already over shows no time";
        if (own->GetListingId() == 32) row = own;
    }
    // Guards the press below: the loop leaves this null if no row carries listing 32.
    ASSERT_NE(row, nullptr);
    Press(row, CPanelAuctionList2::kCancel);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey("CPanelAuctionList2_32"));
    AuctionTest::Press(CWndAlert::ALERT_YES);
    ASSERT_TRUE(Free(CNetMsgAuction::kMyCancel, 1));
    // The body is the listing id alone in eight bytes, low byte first.
    EXPECT_EQ(Sent(CNetMsgAuction::kMyCancel)[0].body, (Bytes{32, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Sent(CNetMsgAuction::kMyList).size(), 1u) << "the tab pressed twice asks once";

    Deliver(CNetMsgAuction::kMyCancel, Body().i64(32).u8(0));
    EXPECT_EQ(page->GetRowCount(), 2);
    EXPECT_EQ(Text(page, CTabAuctionEnrollment2::kSlotsLabel), "판매등록 : 2/8");
    // A listing not in the list changes only the label; the sold notice removes its row.
    Deliver(CNetMsgAuction::kMyCancel, Body().i64(99).u8(1));
    EXPECT_EQ(page->GetUsedSlots(), 2);
    Deliver(CNetMsgAuction::kBuy, Body().i64(31).u8(8).b(false));
    EXPECT_EQ(page->GetRowCount(), 1);
    EXPECT_EQ(Text(page, CTabAuctionEnrollment2::kSlotsLabel), "판매등록 : 1/8");
    // One notice in all: the cancels before the sale added none.
    EXPECT_EQ(g_notices, (std::vector<std::string>{"거래소에 등록한 물품이 판매 되었습니다."}));

    // A listing asking less than 0 is left out of the rows; its slot stays counted, as the server holds it.
    Deliver(CNetMsgAuction::kMyList, umbtest::AuctionMyListBody({{41, -1, 0, {1, items::kPotion, 2}, true},
                                                                 {42, 500, 0, {2, items::kGem, 1}, true}}));
    EXPECT_EQ(page->GetRowCount(), 1);
    EXPECT_EQ(Text(page, CTabAuctionEnrollment2::kSlotsLabel), "판매등록 : 2/8");
}

TEST_F(AuctionRegistrationTest, TheRegistrationWindowChecksCountAndPriceBeforeItSends) {
    ConnectGame();
    CItem stack(items::kPotion);
    // Four different bytes, so a wrong byte order would show in the sent body, which starts 04 03
    // 02 01.
    stack.SetId(0x01020304);
    stack.SetItemNum(10);
    struct Case {
        const char* what;
        // Currency 1 is gold and 0 is rubies, as the cases pair them; the cases around the minimum
        // of 10 use rubies.
        int currency, maximum;
        const char* count;
        const char* price;
        const char* countShown;
        const char* box; // empty: sent
    };
    const Case cases[] = {
        {"count 5 at 1500 gold", 1, 100000, "5", "1500", "5", ""},
        {"a count above the stack is lowered to it", 1, 100000, "15", "100", "10", ""},
        {"a count of 0 becomes 1", 1, 100000, "0", "100", "1", ""},
        {"a price above the maximum is lowered to it", 1, 1000, "1", "5000", "1", ""},
        {"gold: no price is wrong", 1, 100000, "1", "", "1", "입력한 수치가 잘못 되었습니다."},
        {"rubies: 9 is below the minimum", 0, 100000, "1", "9", "1", "최소 10 루비부터 등록가능합니다."},
        {"rubies: 10 goes", 0, 100000, "1", "10", "1", ""},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Info()->SetAuctionSellPrice(static_cast<unsigned char>(c.currency), c.maximum);
        auto* window = dynamic_cast<CWndAuctionRegUnit*>(OPEN_UIFRAME("CWndAuctionRegUnit"));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Until([&] { return !Info()->GetUseAuction(); })) << "its own list request is answered";
        CItemWindowHooks::Get().pfnAuctionRegItem(&stack); // as the tooltip's auction button hands it over
        ASSERT_EQ(window->GetItem()->GetId(), stack.GetId());
        // The confirm step gets whatever text the ended step left in the field, not the case's
        // count again, so a correction such as 15 to 10 is not undone between the two.
        Edit(window, CWndAuctionRegUnit::kCountEdit, c.count, CWndAuctionRegUnit::kEditEnded);
        Edit(window, CWndAuctionRegUnit::kCountEdit,
             dynamic_cast<CEditControl*>(window->GetNodeAt(CWndAuctionRegUnit::kCountEdit))->GetString(),
             CWndAuctionRegUnit::kEditConfirmed);
        EXPECT_EQ(dynamic_cast<CEditControl*>(window->GetNodeAt(CWndAuctionRegUnit::kCountEdit))->GetString(),
                  c.countShown);
        // The field is not read back here; a price lowered to the maximum shows only in the
        // packet, where 5000 goes out as 1000.
        Edit(window, CWndAuctionRegUnit::kPriceEdit, c.price, CWndAuctionRegUnit::kEditConfirmed);
        Press(window, CWndAuctionRegUnit::kRegister);
        // An empty box text means its first character is the terminator, so the case counts as
        // sent.
        if (*c.box) {
            ASSERT_NE(CWndAlert::GetInstance(), nullptr);
            EXPECT_EQ(CWndAlert::GetInstance()->GetText(), c.box);
            EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey("CWndAuctionRegUnit"));
            ClearAlert();
            // A refused case sends nothing, so the window is taken down by hand and the next case
            // opens a new one.
            CRootLayer::GetInstance()->DeleteFrame("CWndAuctionRegUnit");
        } else {
            ++sent;
            ASSERT_TRUE(Free(CNetMsgAuction::kRegUnit, sent));
        }
        stage->Settle();
    }
    const std::vector<umbtest::NetPacket> regs = Sent(CNetMsgAuction::kRegUnit);
    // Seven cases less the two refused. The assertion also guards the indexing below.
    ASSERT_EQ(regs.size(), 5u);
    // Item id in four bytes, count in two, price in four, low byte first: 1500 is 0x05DC, so DC 05
    // 00 00.
    EXPECT_EQ(regs[0].body, (Bytes{0x04, 0x03, 0x02, 0x01, 0x05, 0x00, 0xDC, 0x05, 0x00, 0x00}));
    EXPECT_EQ(regs[1].body, (Bytes{0x04, 0x03, 0x02, 0x01, 10, 0, 100, 0, 0, 0}));
    EXPECT_EQ(regs[2].body, (Bytes{0x04, 0x03, 0x02, 0x01, 1, 0, 100, 0, 0, 0}));
    EXPECT_EQ(regs[3].body, (Bytes{0x04, 0x03, 0x02, 0x01, 1, 0, 0xE8, 0x03, 0, 0}));
    // The ruby sale has the same ten bytes in form; the currency is not sent.
    EXPECT_EQ(regs[4].body, (Bytes{0x04, 0x03, 0x02, 0x01, 1, 0, 10, 0, 0, 0}));
}

// The whole part is the quotient and the fraction the remainder over the count: 10 for 3 gives 3
// and 1/3, 1500 for 5 gives 300 and 0.
TEST(AuctionUnitPrice, TheWholePartAndItsFraction) {
    struct Case {
        uint64_t price, count, whole;
        double fraction;
    } cases[] = {{10, 3, 3, 1.0 / 3}, {10, 2, 5, 0}, {1500, 5, 300, 0}, {1, 1, 1, 0}};
    for (const Case& c : cases) {
        // Both outputs start at values no case expects, so one left unwritten is noticed.
        uint64_t whole = 0;
        double fraction = -1;
        CWndAuctionRegUnit::UnitPrice(c.price, c.count, whole, fraction);
        EXPECT_EQ(whole, c.whole) << c.price << "/" << c.count;
        EXPECT_NEAR(fraction, c.fraction, 1e-9);
    }
}

TEST_F(AuctionRegistrationTest, TheSettlementPagesStepThroughTheServersPages) {
    ConnectGame();
    CWndAuction* window = dynamic_cast<CWndAuction*>(OPEN_UIFRAME("CWndAuction"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Free(CNetMsgAuction::kList, 1));
    window->SelectTab(CWndAuction::kTabCalculate);
    CTabAuctionCalculate* page = CTabAuctionCalculate::GetInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Free(CNetMsgAuction::kSellList, 1));
    // 2026-01-01 09:30 UTC in the low 32 bits; the high bits do not enter.
    const long long date = (5LL << 32) | (1767225600LL + 9 * 3600 + 30 * 60);
    // A settlement amount below 0 leaves its record out.
    Deliver(CNetMsgAuction::kSellList, umbtest::AuctionSellListBody({{900, 1000, date, {1, items::kPotion, 4}},
                                                                     {-7, 60, 0, {3, items::kPotion, 1}},
                                                                     {50, 60, 0, {2, items::kSpirit, 1}},
                                                                     {50, -1, 0, {4, items::kSpirit, 1}}},
                                                                    1, 2));
    // Four records came in. The one with -7 as its first amount and the one with -1 as its second
    // are left out, which leaves two.
    EXPECT_EQ(page->GetRowCount(), 2);
    EXPECT_EQ(Text(page, CTabAuctionCalculate::kPageLabel), "1/2");
    EXPECT_FALSE(Shown(page, CTabAuctionCalculate::kPrev));
    EXPECT_TRUE(Shown(page, CTabAuctionCalculate::kNext));
    EXPECT_EQ(CPanelAuctionCalculateList::DateText(static_cast<unsigned long long>(date)), "2026년 1월 1일 9시 30분");
    // Pressed on page 1 of 2. Had this sent a request, its packet would stand at index 1 in place
    // of the one for page 2.
    Press(page, CTabAuctionCalculate::kPrev);
    Press(page, CTabAuctionCalculate::kNext);
    ASSERT_TRUE(Free(CNetMsgAuction::kSellList, 2));
    EXPECT_EQ(Sent(CNetMsgAuction::kSellList)[1].body, (Bytes{2, 0, 0, 0})) << "previous from page 1 sends nothing";
    // The buttons follow the page numbers and not the rows: page 2 of 2 is empty, yet previous
    // shows.
    Deliver(CNetMsgAuction::kSellList, umbtest::AuctionSellListBody({}, 2, 2));
    EXPECT_EQ(page->GetRowCount(), 0);
    EXPECT_TRUE(Shown(page, CTabAuctionCalculate::kPrev));
    EXPECT_FALSE(Shown(page, CTabAuctionCalculate::kNext));
    Deliver(CNetMsgAuction::kSellList, umbtest::AuctionSellListBody({}, 1, 0));
    EXPECT_FALSE(Shown(page, CTabAuctionCalculate::kPrev));
    EXPECT_FALSE(Shown(page, CTabAuctionCalculate::kNext)) << "last page 0 hides both";
}

TEST_F(AuctionRegistrationTest, OnlyListableItemsFillTheGridAndThePriceBoxUsesTheCurrency) {
    // No connection is made here; the grid fills from the player's own container.
    umbtest::MakeItemWindowPlayer(m_user, true);
    CContainer* container = m_user.GetContainer();
    const struct {
        int slot, index;
        unsigned id;
    } bag[] = {{0, items::kPotion, 1}, {1, items::kBoundCharm, 2}, {2, items::kGem, 3}};
    for (const auto& b : bag) {
        CItem item(b.index);
        item.SetId(b.id);
        container->GetInventory()->SetItemAt(b.slot, &item);
    }
    auto* inven = dynamic_cast<CWndAuctionInven*>(OPEN_UIFRAME("CWndAuctionInven"));
    ASSERT_NE(inven, nullptr);
    ASSERT_NE(inven->GetGrid(), nullptr);
    EXPECT_EQ(inven->GetGrid()->GetSlot(), 20) << "one page of 5 x 4";
    std::vector<unsigned> ids;
    for (int i = 0; i < 20; ++i)
        if (CItem* item = inven->GetGrid()->GetItem(i)) ids.push_back(item->GetId());
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 3})) << "the bound charm stays out";

    // Gold first, then rubies, so that both id sets are seen shown and hidden.
    for (int currency : {1, 0}) {
        Info()->SetAuctionSellPrice(static_cast<unsigned char>(currency), 1000);
        CWndAuctionTooltip* box = CWndAuctionTooltip::OpenWindow(nullptr, plat::core::Vec2(10, 20));
        ASSERT_NE(box, nullptr);
        // 1200 lands in the first label with a thousands comma, and the last argument 4 in the
        // count label.
        box->SetPriceInfo(1200, -1, 3, 4);
        // The two arrays run in parallel, with three ids checked from each, and the currency
        // decides which one is the visible set.
        const int* shown = currency ? CWndAuctionTooltip::kGoldIds : CWndAuctionTooltip::kRubyIds;
        const int* hidden = currency ? CWndAuctionTooltip::kRubyIds : CWndAuctionTooltip::kGoldIds;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Shown(box, shown[i]));
            EXPECT_FALSE(Shown(box, hidden[i]));
        }
        EXPECT_EQ(Text(box, shown[0]), "1,200");
        EXPECT_EQ(Text(box, CWndAuctionTooltip::kCount), "4");
        // Removed and settled so that the second currency opens a new box instead of meeting the
        // first one.
        CRootLayer::GetInstance()->DeleteFrame("CWndAuctionTooltip");
        stage->Settle();
    }
}

} // namespace
