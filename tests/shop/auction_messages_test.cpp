// The auction's messages against a scripted game server on loopback: the exact bytes of every request,
// the busy gate that lets one request out until the server's 1795 false, the buy warning road, and the
// answers read from bytes written by hand (results, lists bounded by the bytes left, records cut short).
#include "auction_fixture.h"

#include "hud/UILayer.h"

#include "shop/TabAuctionCalculate.h"
#include "shop/TabAuctionEnrollment.h"
#include "shop/TabAuctionPurchase.h"
#include "shop/WndAuction.h"

using namespace auctiontest;
using umbtest::AuctionItem;
using umbtest::AuctionSale;

namespace {

using AuctionMessagesTest = AuctionTest;

TEST_F(AuctionMessagesTest, EveryRequestCarriesItsBytesAndTheGateLetsOneOutUntilTheServerFreesIt) {
    ConnectGame();
    std::string name = "검사";
    struct Case {
        const char* what;
        std::function<void()> send;
        uint16_t code;
        Bytes body;
    };
    const Case cases[] = {
        {"a category list; page 0 is raised to 1", [] { Net()->SendAuctionList(3, 12, 0, 0, false, 0, true, 5, 4); },
         CNetMsgAuction::kList,
         Bytes{0x03, 0, 0, 0, 0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0x01, 0x05, 0x04}},
        {"a name list keeps its page", [&] { Net()->SendAuctionNameList(name, 2, false, 0, 0); },
         CNetMsgAuction::kNameList, Bytes{0x06, 0xEA, 0xB2, 0x80, 0xEC, 0x82, 0xAC, 0x02, 0, 0, 0, 0x00, 0x00, 0x00}},
        {"a registration", [] { Net()->SendAuctionRegUnit(0x01020304, 5, 1500); }, CNetMsgAuction::kRegUnit,
         Bytes{0x04, 0x03, 0x02, 0x01, 0x05, 0x00, 0xDC, 0x05, 0x00, 0x00}},
        {"the own list", [] { Net()->SendAuctionMyList(); }, CNetMsgAuction::kMyList, Bytes{}},
        {"a cancel", [] { Net()->SendAuctionMyCancel(0x0102030405060708LL); }, CNetMsgAuction::kMyCancel,
         Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"a purchase", [] { Net()->SendAuctionBuy(77); }, CNetMsgAuction::kBuy, Bytes{77, 0, 0, 0, 0, 0, 0, 0}},
        {"the warning asked first", [] { Net()->SendAuctionBuyBefore(-2); }, CNetMsgAuction::kBuyBefore,
         Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"the sold list; page -3 is raised to 1", [] { Net()->SendAuctionSellList(-3); }, CNetMsgAuction::kSellList,
         Bytes{1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Info()->GetUseAuction());
        c.send();
        EXPECT_TRUE(Info()->GetUseAuction()) << "a sent request closes the gate";
        c.send(); // dropped: the first is unanswered
        Free();
    }
    // The market price neither asks nor closes the gate, and goes out with the auction's contents off
    // too: the tooltip that asks for it is the one that tests them.
    Info()->SetAuctionContentsUseAndCoupon(0);
    Info()->SetUseAuction(true);
    Net()->SendAuctionMarketPrice(300, 7);
    EXPECT_TRUE(Info()->GetUseAuction());
    Deliver(CNetMsgAuction::kUse, Body().b(true));
    EXPECT_TRUE(Info()->GetUseAuction()) << "1795 true keeps it closed";
    Free();
    EXPECT_FALSE(Info()->GetUseAuction());

    const size_t expected = std::size(cases) + 1;
    ASSERT_TRUE(Until([&] { return AuctionPackets().size() >= expected; }));
    const std::vector<umbtest::NetPacket> got = AuctionPackets();
    ASSERT_EQ(got.size(), expected) << "each second send was dropped";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(got[i].code, cases[i].code);
        EXPECT_EQ(got[i].body, cases[i].body);
    }
    EXPECT_EQ(got.back().code, CNetMsgAuction::kMarketPrice);
    EXPECT_EQ(got.back().body, (Bytes{0x2C, 0x01, 0, 0, 7}));
}

// The window clears the busy flag before its first page asks, so that a flag left set by an earlier
// window (its 1795 false never came) neither drops that request nor leaves it unguarded: the first
// category list goes out, the wait layer covers the window, and a second request waits for 1795 false.
TEST_F(AuctionMessagesTest, ABusyFlagLeftFromBeforeDoesNotDropTheFirstPageOfANewWindow) {
    ConnectGame();
    Info()->SetUseAuction(true);
    ASSERT_NE(OPEN_UIFRAME("CWndAuction"), nullptr);
    EXPECT_TRUE(Info()->GetUseAuction()) << "the first page's request closed the gate again";
    CUILayer* ui = CUILayer::GetInstance();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->getChildByName("AUCTION_LOAD_WAIT"), nullptr) << "the window waits behind its layer";
    Net()->SendAuctionSellList(1); // dropped: the first is unanswered
    ASSERT_TRUE(Until([&] { return !AuctionPackets().empty(); }));
    Free();
    EXPECT_EQ(ui->getChildByName("AUCTION_LOAD_WAIT"), nullptr);
    Net()->SendAuctionSellList(1);
    ASSERT_TRUE(Until([&] { return AuctionPackets().size() >= 2; }));
    const std::vector<umbtest::NetPacket> got = AuctionPackets();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].code, CNetMsgAuction::kList) << "the purchase page's first category";
    EXPECT_EQ(got[1].code, CNetMsgAuction::kSellList);
}

// The server answers every request with 1795 false as a real one does; the warned purchase goes only on
// Yes, with the warned id.
TEST_F(AuctionMessagesTest, TheBuyWarningAsksAndOnlyYesBuysTheWarnedListing) {
    game.setResponder(CNetMsgAuction::kBuyBefore, [](const umbtest::NetPacket& p) {
        umbtest::BodyReader in(p.body);
        const long long id = in.ar.GetInt64();
        // The gate opens before the answer: the purchase that follows it is gated too.
        return ScriptedServer::Replies{{CNetMsgAuction::kUse, Body().b(false)},
                                       {CNetMsgAuction::kBuyBefore, Body().i64(id).b(id != 5)}};
    });
    game.setResponder(CNetMsgAuction::kBuy, [](const umbtest::NetPacket& p) {
        umbtest::BodyReader in(p.body);
        return ScriptedServer::Replies{{CNetMsgAuction::kUse, Body().b(false)},
                                       {CNetMsgAuction::kBuy, Body().i64(in.ar.GetInt64()).u8(0).b(false)}};
    });
    ConnectGame();
    auto bought = [&] {
        std::vector<long long> ids;
        for (const auto& p : AuctionPackets())
            if (p.code == CNetMsgAuction::kBuy) {
                umbtest::BodyReader in(p.body);
                ids.push_back(in.ar.GetInt64());
            }
        return ids;
    };

    // No warning: the purchase follows at once.
    Net()->SendAuctionBuyBefore(5);
    ASSERT_TRUE(Until([&] { return bought().size() == 1 && !Info()->GetUseAuction() && CWndAlert::GetInstance(); }));
    EXPECT_EQ(bought(), (std::vector<long long>{5}));
    EXPECT_EQ(AlertText(), "구매하신 물품은 메일로 발송되었습니다.");
    ClearAlert();

    // A warning, then No: nothing more.
    Net()->SendAuctionBuyBefore(9);
    ASSERT_TRUE(Until([&] { return CWndAlert::GetInstance() && !Info()->GetUseAuction(); }));
    EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey("CNetMsgAuction_9"));
    Press(CWndAlert::ALERT_NO);
    // A warning, another listing asked meanwhile is dropped, then Yes buys the warned one.
    Net()->SendAuctionBuyBefore(11);
    ASSERT_TRUE(Until([&] { return CWndAlert::GetInstance() && !Info()->GetUseAuction(); }));
    EXPECT_EQ(Net()->GetPendingPurchase(), 11);
    Press(CWndAlert::ALERT_YES);
    ASSERT_TRUE(Until([&] { return bought().size() == 2; }));
    EXPECT_EQ(bought(), (std::vector<long long>{5, 11})) << "No bought nothing; Yes the warned listing";
}

TEST_F(AuctionMessagesTest, ResultsShowTheirTextsAndUnknownOnesNothing) {
    struct Case {
        unsigned code;
        Bytes body;
        const char* box;
    };
    const Case cases[] = {
        {CNetMsgAuction::kRegUnit, Body().u8(0), "아이템이 등록되었습니다."},
        {CNetMsgAuction::kRegUnit, Body().u8(7), "귀속아이템 등록 불가"},
        {CNetMsgAuction::kRegUnit, Body().u8(10), "서버 오류 이미 있는 키"},
        {CNetMsgAuction::kRegUnit, Body().u8(8), ""},
        {CNetMsgAuction::kMyCancel, Bytes{4, 0, 0, 0, 0, 0, 0, 0}, ""},
        {CNetMsgAuction::kMyCancel, Body().i64(4).u8(0), "취소하신 물품은 메일로 발송되었습니다."},
        {CNetMsgAuction::kMyCancel, Body().i64(4).u8(2), "해당 아이템은 등록한 아이템이 아닙니다."},
        {CNetMsgAuction::kMyCancel, Body().i64(4).u8(3), ""},
        {CNetMsgAuction::kBuy, Body().i64(4).u8(3).b(false), "해당 아이템은 만료 되었습니다."},
        {CNetMsgAuction::kBuy, Body().i64(4).u8(4).b(false), "골드가 부족합니다."},
        {CNetMsgAuction::kBuy, Body().i64(4).u8(7).b(false), "해당 물품은 스스로 올린 물품이라 구입할 수 없습니다."},
        {CNetMsgAuction::kBuy, Body().i64(4).u8(0).b(true), ""},
        {CNetMsgAuction::kBuy, Body().i64(4).u8(5).b(false), ""},
        {CNetMsgAuction::kBuy, Body().i64(4).u8(9).b(false), ""},
        {CNetMsgAuction::kBuy, Body().i64(4).u8(0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.box);
        EXPECT_EQ(BoxOf(c.code, c.body), c.box);
    }
    // The shortage names the auction's currency at the time of the answer.
    Info()->SetAuctionSellPrice(0, 100000);
    EXPECT_EQ(BoxOf(CNetMsgAuction::kBuy, Body().i64(4).u8(4).b(false)), "루비가 부족합니다.");
    // The seller's sold notice is a system notice, not a box, also with no page open.
    EXPECT_EQ(BoxOf(CNetMsgAuction::kBuy, Body().i64(4).u8(8).b(false)), "");
    EXPECT_EQ(g_notices, (std::vector<std::string>{"거래소에 등록한 물품이 판매 되었습니다."}));
}

// The list answers read from bytes written by hand: the smallest record, counts the bytes left cannot
// hold and records cut short change nothing.
TEST_F(AuctionMessagesTest, ListAnswersAreBoundedByTheBytesLeft) {
    ASSERT_NE(OPEN_UIFRAME("CWndAuction"), nullptr);
    CTabAuctionPurchase* page = CTabAuctionPurchase::GetInstance();
    ASSERT_NE(page, nullptr);
    Free();
    // One record by hand: i64 id 7 | i32 price 10 | u64 end 0 | potion record (id 0x21, count 3).
    Bytes smallest = {1, 2, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes potion = {0x21, 0, 0, 0, 0x2C, 0x01, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    smallest.insert(smallest.end(), potion.begin(), potion.end());
    // The same record asking -1 (FF FF FF FF), and a list of that one (id 8) before the good one (id 7).
    Bytes negative = smallest;
    negative[0] = 1;
    for (size_t at = 13; at < 17; ++at) negative[at] = 0xFF;
    negative[5] = 8;
    Bytes mixed = negative;
    mixed[0] = 2;
    mixed.insert(mixed.end(), smallest.begin() + 5, smallest.end());
    struct Case {
        const char* what;
        Bytes body;
        size_t rows;
        int pages;
    };
    const Case cases[] = {
        {"one record", smallest, 1, 2},
        {"no record and one page: no page label", umbtest::AuctionListBody({}, 1), 0, 0},
        {"a count the bytes cannot hold", Bytes{255, 1, 0, 0, 0}, 0, 0},
        {"a record cut short", Bytes(smallest.begin(), smallest.end() - 1), 0, 0},
        {"no record and two pages", umbtest::AuctionListBody({}, 2), 0, 2},
        {"a head cut short", Bytes{1, 2, 0}, 0, 2},
        {"a price below 0 is left out, not shown as 4,294,967,295", negative, 0, 2},
        {"of a price below 0 and a good one, the good one shows", mixed, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(CNetMsgAuction::kList, c.body);
        EXPECT_EQ(page->GetRows().size(), c.rows);
        EXPECT_EQ(page->GetPageCount(), c.pages);
        for (CPanelAuctionPurchase* row : page->GetRows()) EXPECT_EQ(row->GetListingId(), 7);
    }
    Deliver(CNetMsgAuction::kList, smallest);
    ASSERT_EQ(page->GetRows().size(), 1u);
    EXPECT_EQ(page->GetRows()[0]->GetListingId(), 7);
    EXPECT_EQ(page->GetRows()[0]->GetItem()->GetItemNum(), 3);
    EXPECT_EQ(page->GetRows()[0]->GetItem()->GetId(), 0x21u);

    // The own list and the sold list on the same rule; with their pages closed they read and drop.
    const Bytes own =
        umbtest::AuctionMyListBody({{1, 100, 0, {5, items::kPotion, 2}, false}, {2, 200, 0, {6, items::kGem, 1}}});
    Deliver(CNetMsgAuction::kMyList, own);
    Deliver(CNetMsgAuction::kMyList, Bytes(own.begin(), own.end() - 2));
    Deliver(CNetMsgAuction::kSellList, umbtest::AuctionSellListBody({{1, 2, 3, {5, items::kPotion, 1}}}, 1, 1));
    Deliver(CNetMsgAuction::kSellList, Bytes{200, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(page->GetRows().size(), 1u) << "answers of other pages leave the purchase page alone";
}

} // namespace
