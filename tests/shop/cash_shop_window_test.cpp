// The cash shop window on the host: its request for the catalogue, the tab pages and the featured list
// filled from the catalogue's pages, the goods rows' prices, limits and sale countdowns, the limit state
// reaching the rows, and a new catalogue emptying what pointed into the old one.
#include "../net/net_road_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "core/ServerClock.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemPopups.h"
#include "maps/ValueControls.h"
#include "messages/NetGame.h"
#include "platform/core/clock.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPoint.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/NetMsgCashShop.h"
#include "shop/PanelCashShop.h"
#include "shop/ShopWindows.h"
#include "shop/TabCashShopList.h"
#include "shop/WndCashShop.h"
#include "shop/WndCashShopPopup.h"
#include "support/CashShopPackets.h"
#include "support/ItemWindowLayouts.h"
#include "support/ListPlay.h"
#include "support/RecordingSdk.h"
#include "support/ShopIconEdition.h"
#include "support/ShopLayouts.h"
#include "support/SpriteFixtures.h"
#include "ui/ButtonControl.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace nettest;
using umbtest::Body;
using umbtest::Bytes;
using umbtest::CashGoods;
using umbtest::UiWindow;

namespace {

// Packets reach the window two ways here: Deliver calls the message handler directly, and the
// long-category test sends them from the game server. What the window sends is matched against the
// server's expectations. SetUp prepares a level 30 player and a wallet of 100,000 before each
// test, and the window itself is made later, by Open.
class CashShopWindowTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        // The clear places the layout's shop and currency icons are drawn on.
        for (const auto& [name, bytes] : umbtest::ShopImages())
            if (name.find("_place.png") != std::string::npos) m_dir.write(name, bytes);
        // Deliver looks handlers up by code, so the shop's messages are registered before a test
        // hands in its first packet.
        CNetMsgCashShop::GetInstance()->AddMessage();
        CNetMsgCashShop::GetInstance()->InitKey();
        // With no offset client_t() keeps to the host's clock, and the tests build their sale
        // times from client_t().
        SetServerTimeOffset(0);
        m_user.SetLevel(30);
        m_user.SetRace(1);
        m_user.ApplyActiveObj();
        CWallet::GetInstance()->SetCash(100000);
    }
    void TearDown() override {
        // The window goes before the managers: its rows and its recently bought goods point at
        // records the catalogue holds, and must not outlive them.
        CRootLayer::GetInstance()->DeleteFrame("CWndCashShop");
        CObj2D::ClearActiveObj();
        CCashShopSpecial::DestroyInstance();
        CCashShopMgr::DestroyInstance();
        // A fresh wallet for the next test, since several tests here change cash or gold.
        CWallet::DestroyInstance();
        NetRoadTest::TearDown();
    }
    // Control 1682 is added to a copy of the shop layouts, in window 1601; the medal balance test
    // finds its control by that id.
    std::vector<UiWindow> Layouts() const override {
        std::vector<UiWindow> windows = umbtest::ShopLayouts();
        // The tier medals' balance beside the shop's others.
        for (UiWindow& window : windows)
            if (window.id == 1601) window.controls.push_back(umbtest::Control(1682, 29, 810, 690, 140, 24, "", ""));
        for (const UiWindow& window : umbtest::ItemPopupLayouts()) windows.push_back(window);
        return windows;
    }

    // The handler has run to its end when this returns, so a test can check the rows on the next
    // line without waiting for the network.
    static void Deliver(unsigned code, Bytes body) {
        umbtest::BodyReader in(std::move(body));
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
    }
    static CashGoods Goods(const std::string& key, int category, float price = 100) {
        CashGoods g;
        g.key = key;
        g.name = "name " + key;
        g.category = category;
        g.price = price;
        // A goods of kind 2 shows a bare number such as "10,000"; the prices test switches one to
        // kind 1 and gets "KRW 10,000".
        g.priceKind = 2;
        return g;
    }
    // The catalogue in two pages: a first page, then the last.
    static void Catalogue(int key, const std::vector<CashGoods>& first, const std::vector<CashGoods>& last) {
        Deliver(2048, umbtest::CataloguePage(key, true, first, false));
        // The two flags mark the first and the last page. The first empties what the old catalogue
        // filled, and the rows appear when the page flagged last has been read, so both calls are
        // needed to see any goods.
        Deliver(2048, umbtest::CataloguePage(key, false, last, true));
    }
    // Goods keys in row order, with "-" for a row holding no goods. A null page gives an empty
    // list too, the same as a page without rows.
    static std::vector<std::string> Keys(CTabCashShopList* page) {
        std::vector<std::string> keys;
        if (page)
            for (const CPanelCashShop* row : page->GetRows())
                keys.push_back(row->GetData() ? row->GetData()->m_strKey : "-");
        return keys;
    }
    // The window must be open: the instance is used without a check.
    static std::vector<std::string> FixKeys() {
        std::vector<std::string> keys;
        for (const CPanelCashShopFixPanel* row : CWndCashShop::GetInstance()->GetFixRows())
            keys.push_back(row->GetData() ? row->GetData()->m_strKey : "-");
        return keys;
    }
    static std::string Text(CFrameLayer* row, int id) {
        auto* label = dynamic_cast<CLabelControl*>(row->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "<none>";
    }
    static bool Shown(CFrameLayer* row, int id) {
        plat::scene::Node* node = row->GetNodeAt(static_cast<unsigned>(id));
        // A node the row lacks counts as not shown.
        return node && node->isVisible();
    }
    // Searches the selected tab's page alone, so a goods of another category gives null. The tests
    // look a row up again after a delivery instead of relying on the pointer from before it.
    static CPanelCashShop* RowOf(const std::string& key) {
        CTabCashShopList* page = CWndCashShop::GetInstance()->GetTabClass();
        for (CPanelCashShop* row : page->GetRows())
            if (row->GetData() && row->GetData()->m_strKey == key) return row;
        return nullptr;
    }
    void Open() {
        ConnectGame();
        // The expectation is set before the window opens because opening is what sends the
        // request. A failed ASSERT below leaves this helper only; the test that called it goes on.
        game.expectPacket(2048, Body().i32(0).u8(1));
        OPEN_UIFRAME("CWndCashShop", 0, true, true);
        ASSERT_NE(CWndCashShop::GetInstance(), nullptr);
        ASSERT_TRUE(Settle(game));
    }

    // The active object between SetUp and TearDown, which clears it before this member is
    // destroyed.
    CUser2D m_user;
};

// Both ends of a sale belong to it: a goods starting at this very second and one ending at it are
// listed, while one starting in 60 seconds is not. Featured goods stay out of the tab pages and
// come from every category used here.
TEST_F(CashShopWindowTest, TheTabsListTheirCategoryTwoRowsAColumnAndTheFeaturedListShowsTwo) {
    Open();
    CWndCashShop* shop = CWndCashShop::GetInstance();
    EXPECT_EQ(shop->GetSelectedTab(), 1686);
    EXPECT_TRUE(Keys(shop->GetTabClass()).empty()) << "nothing before the catalogue";

    // Whole seconds, the unit of the sale times, so "start" and "end" fall exactly on the
    // boundary.
    const long long now = static_cast<long long>(client_t());
    CashGoods later = Goods("later", 1);
    later.saleStart = now + 60;
    CashGoods atStart = Goods("start", 1);
    atStart.saleStart = now;
    CashGoods atEnd = Goods("end", 1);
    atEnd.saleEnd = now;
    CashGoods fix1 = Goods("fix1", 1), fix2 = Goods("fix2", 2), fix3 = Goods("fix3", 3), fixLate = Goods("fixLate", 1);
    fix1.featured = fix2.featured = fix3.featured = fixLate.featured = true;
    fixLate.saleStart = now + 10;
    // fixLate stands before fix1 in the catalogue. Were it counted while not yet on sale, it would
    // take one of the two featured places and push fix2 out; fix3 is left out because both places
    // are filled.
    Catalogue(3, {Goods("p1", 1), later, Goods("m1", 2), fixLate, atStart},
              {Goods("p2", 1), fix1, atEnd, fix2, Goods("p3", 1), fix3});
    EXPECT_EQ(Keys(shop->GetTabClass()), (std::vector<std::string>{"p1", "start", "p2", "end", "p3"}));
    auto* list = dynamic_cast<CListControl*>(shop->GetTabClass()->GetNodeAt(CTabCashShopList::kList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetListItemCount(), 3) << "five rows in columns of two, two and one";
    EXPECT_EQ(FixKeys(), (std::vector<std::string>{"fix1", "fix2"}))
        << "a featured goods not yet on sale does not count";

    // Category 2 also holds fix2, but as a featured goods it does not appear on the page, which
    // leaves m1.
    shop->SetSelectTab(1690);
    EXPECT_EQ(Keys(shop->GetTabClass()), (std::vector<std::string>{"m1"}));
    EXPECT_EQ(Keys(CTabCashShopListPackage::GetInstance()).size(), 5u) << "the hidden page keeps its rows";
    shop->SetSelectTab(1691);
    EXPECT_TRUE(Keys(shop->GetTabClass()).empty()) << "a category the catalogue lacks";

    // A new first page: the rows let go of the old records at once, and the new last page fills them.
    shop->SetRecentlyBoughtProp(CCashShopMgr::GetInstance()->GetCashItemInfo("p1", ""));
    // Not the last page, so e1 is not listed yet. The recently bought record p1 belonged to the
    // old catalogue and has to be dropped with the rows, or it would point at a freed record.
    Deliver(2048, umbtest::CataloguePage(4, true, std::vector<CashGoods>{Goods("e1", 3)}, false));
    EXPECT_TRUE(Keys(CTabCashShopListPackage::GetInstance()).empty());
    EXPECT_TRUE(FixKeys().empty());
    EXPECT_EQ(shop->GetRecentlyBought(), nullptr);
    Deliver(2048, umbtest::CataloguePage(4, false, std::vector<CashGoods>{Goods("e2", 3)}, true));
    // Tab 1691 is still selected, so its page, empty under the old catalogue, now lists the two
    // goods of category 3 in page order.
    EXPECT_EQ(Keys(shop->GetTabClass()), (std::vector<std::string>{"e1", "e2"}));
}

// Four goods cover the cases of a row: discounted, priced in money, limited by count, and free
// until its limit is used. The two limit messages then change the counts of rows already built.
TEST_F(CashShopWindowTest, ARowShowsItsPricesAndLimitsAndTheLimitMessagesReachIt) {
    Open();
    CashGoods sale = Goods("sale", 1, 10000);
    // 30 percent off turns 10,000 into 7,000. The same cut applies to values[2]: 2,500 becomes the
    // 1,750 expected in label 1408, while the undiscounted "daily" shows its 4,165 unchanged.
    sale.discount = 30;
    sale.values[2] = 2500;
    sale.levelMin = 10;
    CashGoods money = Goods("money", 1, 10000);
    money.priceKind = 1;
    money.productId = "store.money";
    money.discount = 30;
    CashGoods daily = Goods("daily", 1, 1200);
    daily.limitType = 1;
    daily.limitCount = 3;
    daily.values[2] = 4165;
    CashGoods free = Goods("free", 1, 500);
    // This limit makes the goods free while a use is left: the row reads as free at a count of 0
    // of 1 and shows its price of 500 once the count is 1.
    free.limitType = 6;
    free.limitCount = 1;
    Catalogue(3, {sale, money}, {daily, free});

    CPanelCashShop* row = RowOf("sale");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row, 1371), "name sale");
    EXPECT_EQ(Text(row, 1410), "10,000");
    EXPECT_EQ(Text(row, 1411), "7,000");
    EXPECT_TRUE(Shown(row, 1411));
    EXPECT_FALSE(Shown(row, 1372)) << "the discount layout only";
    EXPECT_EQ(Text(row, 1408), "1,750");
    EXPECT_EQ(Text(row, 1409), "10레벨 이상");
    EXPECT_FALSE(Shown(row, 1407));
    EXPECT_FALSE(Shown(row, 1382)) << "no limit: no limit labels";

    row = RowOf("money");
    EXPECT_EQ(Text(row, 1410), "KRW 10,000");
    EXPECT_EQ(Text(row, 1411), "KRW 7,000");
    EXPECT_FALSE(Shown(row, 1553));

    row = RowOf("daily");
    EXPECT_EQ(Text(row, 1372), "1,200");
    EXPECT_TRUE(Shown(row, 1372));
    EXPECT_FALSE(Shown(row, 1411));
    EXPECT_EQ(Text(row, 1408), "4,165");
    EXPECT_EQ(Text(row, 1382), "일간");
    EXPECT_EQ(Text(row, 1393), "0/3");
    // 1944 changes one goods: its key, limit type 1 and a used count of 2, so 0/3 becomes 2/3.
    Deliver(1944, Body().str("daily").u8(1).u16(2).i64(0));
    EXPECT_EQ(Text(RowOf("daily"), 1393), "2/3");

    row = RowOf("free");
    EXPECT_EQ(Text(row, 1372), "무료");
    EXPECT_FALSE(Shown(row, 1519));
    // 1945 carries the whole state, here one entry for "free". "daily" is not in it, so its count
    // falls back from 2/3 to 0/3.
    Deliver(1945, Body().u16(1).str("free").u8(6).u16(1).i64(0).u8(0));
    EXPECT_EQ(Text(RowOf("free"), 1372), "500") << "none left: sold at its price";
    EXPECT_FALSE(Shown(RowOf("free"), 1382));
    EXPECT_EQ(Text(RowOf("daily"), 1393), "0/3") << "the whole state replaced the old count";

    // A row given other goods shows their limit, and keeps it through the refreshes.
    row = RowOf("daily");
    const CashItemInfo* shown = row->GetData();
    // The copy keeps the key "daily" and differs in its limit type alone, so the label has to come
    // from the record given to the row, not from the limit known under that key.
    CashItemInfo weekly = *shown;
    weekly.m_nLimitType = 2;
    row->SetData(&weekly);
    EXPECT_EQ(Text(row, 1382), "주간");
    row->UpdateLimitCount();
    EXPECT_EQ(Text(row, 1382), "주간");
    EXPECT_TRUE(Shown(row, 1382));
    // The catalogue's own record goes back in before the local copy leaves its scope, so the row
    // is not left pointing at it.
    row->SetData(shown);
    EXPECT_EQ(Text(row, 1382), "일간");
}

// The row's shop icon is the edition's picture when it has one, and the icon sprite takes its size.
TEST_F(CashShopWindowTest, ARowShowsTheEditionsShopIconAtThePicturesOwnSize) {
    // The two pictures differ in size, 40 by 30 and 50 by 20, so the size alone tells which one
    // the row loaded.
    m_dir.write("interface/icon/shop/7.png", umbtest::SheetPng(40, 30));
    m_dir.write("interface/icon/shop/7_edition.png", umbtest::SheetPng(50, 20));
    // In force before the window opens and the rows are made, and until the test ends.
    umbtest::ScopedShopIconEdition edition;
    Open();
    CashGoods goods = Goods("iconed", 1);
    goods.icon = 7;
    Catalogue(3, {goods}, {});
    CPanelCashShop* row = RowOf("iconed");
    ASSERT_NE(row, nullptr);
    auto* icon = dynamic_cast<plat::scene::Sprite*>(row->GetNodeAt(1548));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), plat::core::Size(50, 20));
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_EQ(icon->getTexture()->getContentSize(), plat::core::Size(50, 20)) << "the edition's picture";
}

// The end second itself still belongs to the sale: with the end at now + 5 the goods is listed
// through that second and is over from now + 6.
TEST_F(CashShopWindowTest, AGoodsWhoseSaleEndsLeavesTheListWithinHalfASecond) {
    Open();
    const long long now = static_cast<long long>(client_t());
    CashGoods ending = Goods("ending", 1);
    ending.saleEnd = now + 5;
    Catalogue(3, {ending}, {Goods("stays", 1)});
    CPanelCashShop* row = RowOf("ending");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row, 1404));
    EXPECT_EQ(Text(row, 1404), "판매 종료까지 5초");
    // The last second of the sale (5.5 s on, the row's timer has run in it): still listed, its end reached.
    host.frames(165, 1.0f / 30);
    // 165 frames of 1/30 s are 5.5 s, which is past the moment of the end but still within its
    // second.
    ASSERT_NE(RowOf("ending"), nullptr);
    EXPECT_EQ(Text(RowOf("ending"), 1404), "판매 종료");
    // The sale is over from 6 s on: gone within half a second and a frame.
    host.frames(32, 1.0f / 30);
    // 32 more frames bring the time to about 6.57 s, just past the limit of 6 s plus half a second
    // plus one frame, about 6.53 s.
    EXPECT_EQ(Keys(CWndCashShop::GetInstance()->GetTabClass()), (std::vector<std::string>{"stays"}));
}

TEST_F(CashShopWindowTest, TheMoneyTabWaysAndTheBuyAgainFollowTheWallet) {
    // Records the calls to the platform SDK, so the help button's call can be compared as text.
    umbtest::ScopedRecordingSdk sdk;
    Open();
    Catalogue(3, {Goods("g", 2, 300)}, {});
    CWndCashShop* shop = CWndCashShop::GetInstance();
    shop->OnButtonClick(nullptr, CWndCashShop::kMoney);
    EXPECT_EQ(shop->GetSelectedTab(), 1690);
    shop->OnButtonClick(nullptr, CWndCashShop::kHelp);
    EXPECT_EQ(sdk.get()->calls, (std::vector<std::string>{"help url 2681"}));
    CWndCashShop::ChangeTabRuby(false);
    EXPECT_EQ(CWndCashShop::GetInstance(), shop) << "an open shop is only switched";

    // The balances follow the wallet's changes.
    auto* rubies = dynamic_cast<CGoldControl*>(shop->GetNodeAt(1080));
    ASSERT_NE(rubies, nullptr);
    EXPECT_EQ(rubies->GetString(), "100,000");
    // Changing the wallet does not redraw the balance; UpdateCash is the step that brings the new
    // value to the open window.
    CWallet::GetInstance()->SetCash(1234);
    CNetGame::UpdateCash();
    EXPECT_EQ(rubies->GetString(), "1,234");

    // Buy again: nothing before a purchase, then one unit, also from the draw result's once-more; a
    // shortage closes the shop.
    game.expectPacket(2049, Body().str("g").i32(0).str("").u8(1).u16(1))
        .expectPacket(2049, Body().str("g").i32(0).str("").u8(1).u16(1));
    // No goods is remembered yet, so this sends nothing: of the three buy-again calls made while
    // the cash suffices, two match the two expected requests.
    shop->SendReAddCashItem();
    shop->SetRecentlyBoughtProp(CCashShopMgr::GetInstance()->GetCashItemInfo("g", ""));
    shop->SendReAddCashItem();
    // The draw result opens its window, whose once-more button repeats the purchase of "g" and
    // sends the second request.
    Deliver(2052, Body().u8(1).i32(7).i32(1).b(false));
    ASSERT_NE(CWndItemSelectResultWindow::GetInstance(), nullptr);
    CWndItemSelectResultWindow::GetInstance()->OnButtonClickFunc(CWndItemSelectResultWindow::kOnceMore);
    ASSERT_TRUE(Settle(game));
    CRootLayer::GetInstance()->DeleteFrame("CWndItemSelectResultWindow");
    // One short of the price of 300, so the call opens the charge popup instead of sending a
    // request.
    CWallet::GetInstance()->SetCash(299);
    shop->SendReAddCashItem();
    // A few frames for the closing of the shop to take effect before its instance is checked.
    host.frames(3, 1.0f / 30);
    EXPECT_EQ(CWndCashShop::GetInstance(), nullptr);
    EXPECT_NE(CWndCoinChargePopUp::GetInstance(), nullptr);
}

// The balances follow the tier medals the server counts (3073) and every change of the player's items,
// as they follow gold and cash.
TEST_F(CashShopWindowTest, TheBalancesFollowTheTierMedalsAndTheItemChanges) {
    Open();
    // The fixture registers the shop's messages; the tier handler for 3073 is added here.
    CNetMsgTier::GetInstance()->AddMessage();
    CWndCashShop* shop = CWndCashShop::GetInstance();
    auto* medals = dynamic_cast<CGoldControl*>(shop->GetNodeAt(1682));
    auto* gold = dynamic_cast<CGoldControl*>(shop->GetNodeAt(1224));
    ASSERT_TRUE(medals && gold);
    EXPECT_EQ(medals->GetString(), "0");
    umbtest::BodyReader in(Body().u32(2500).u32(40));
    // Called by hand rather than through Deliver, which passes null where this passes the player.
    // The first number, 2500, is the balance shown.
    CNetGameBase::GetHandler(3073).Call(in.ar, &m_user);
    EXPECT_EQ(medals->GetString(), "2,500");

    CWallet::GetInstance()->SetGold(777);
    EXPECT_EQ(gold->GetString(), "0") << "not refreshed yet";
    // An item update without an item still refreshes the balances, gold included.
    CNetMsgItem::GetInstance()->UpdateItem(nullptr, false);
    EXPECT_EQ(gold->GetString(), "777");
    CTierPoint::DestroyInstance();
}

} // namespace

// A category of 120 goods from the server, two to a column: the list builds the columns near its view
// only; dragged along by a finger, a column far on shows its own goods, and a tap on one's buy button
// opens the purchase popup for that goods.
TEST_F(CashShopWindowTest, ALongCategoryBuildsTheColumnsInViewAndAGoodsDraggedIntoViewOpensItsPopup) {
    // The pages come from the game server this time, so the test waits for them instead of
    // checking at once.
    Open();
    std::vector<CashGoods> first, last;
    for (int n = 0; n < 120; ++n) {
        char key[8];
        // Keys run from g000 to g119 in catalogue order, 60 to a page, so a goods' number tells
        // its column: n / 2.
        std::snprintf(key, sizeof key, "g%03d", n);
        (n < 60 ? first : last).push_back(Goods(key, 1));
    }
    game.sendPacket(2048, umbtest::CataloguePage(3, true, first, false))
        .sendPacket(2048, umbtest::CataloguePage(3, false, last, true));
    CWndCashShop* shop = CWndCashShop::GetInstance();
    CListControl* list = nullptr;
    // Page and list are looked up afresh on each try. 120 goods at two to a column make the 60
    // columns waited for.
    ASSERT_TRUE(Until([&] {
        CTabCashShopList* page = shop->GetTabClass();
        list = page ? dynamic_cast<CListControl*>(page->GetNodeAt(CTabCashShopList::kList)) : nullptr;
        return list && list->GetListItemCount() == 60;
    }));
    host.frames(2, 1.0f / 30);
    EXPECT_LT(umbtest::BuiltRows(list).size(), 15u) << "columns built far out of view";

    // Column 50 holds g100 and g101, the second of which is looked for below.
    ASSERT_TRUE(umbtest::DragListUntilShows(host, list, 50));
    EXPECT_EQ(umbtest::RowsBuiltPast(list, 56), 0) << "columns built past the view";
    CPanelCashShop* row = nullptr;
    for (CPanelCashShop* shown : shop->GetTabClass()->GetRows())
        if (shown->GetData() && shown->GetData()->m_strKey == "g101") row = shown;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row, 1371), "name g101");
    auto* buy = dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelCashShopBase::kBuy));
    ASSERT_NE(buy, nullptr);
    // The tap goes through the host's input to the menu item, so it also shows that the dragged
    // row can be touched where it is drawn.
    umbtest::TapMiddle(host, buy->GetMenuItem());
    CWndCashShopPopup* popup = CWndCashShopPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetGoods(), nullptr);
    EXPECT_EQ(popup->GetGoods()->m_strKey, "g101");
}
