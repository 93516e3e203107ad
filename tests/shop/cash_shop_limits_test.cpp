// The cash shop's buy limits: the server's counts and expiries as the messages bring them, and the
// test of whether goods may be bought now, on the sale window and free interval of the server's clock
// and the time-limited expiries of the device's, with the refusals and the fund check the player sees.
#include "../net/net_road_fixture.h"

#include <string>
#include <vector>

#include "core/ServerClock.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/ShopWindows.h"
#include "support/CashShopPackets.h"
#include "system/WndNoticeSystem.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace nettest;
using umbtest::Body;
using umbtest::Bytes;
using umbtest::CashGoods;

namespace {

// A player whose guild level a case sets.
struct ShopUser : CUser2D {};

// It notes the two kinds of refresh that limit messages cause: one call for all panels, or one
// call with the key of the goods that changed.
struct RecordingWindow : ICashShopWindow {
    int all = 0;
    std::vector<std::string> panels;
    void SetList() override {}
    void SetListLater() override {}
    void OnCatalogueCleared() override {}
    void UpdatePanelAll() override { ++all; }
    void UpdatePanel(const std::string& key) override { panels.push_back(key); }
};

// The limit checks draw on the catalogue, the buy records, the wallet, the active player and the
// clock offset, all shared between tests. SetUp fixes the player and the clock, and TearDown puts
// everything back.
class CashShopLimitsTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        // With no offset the server's and the device's clocks agree, so only the test that sets
        // one can tell them apart.
        SetServerTimeOffset(0);
        // The level cases are built around 30: a floor of 31 refuses this player, and a floor or
        // ceiling of 30 lets him through.
        m_user.SetLevel(30);
        // The buy check takes the player from the active object and refuses when there is none, so
        // without this line every allowed case would fail.
        m_user.ApplyActiveObj();
    }
    void TearDown() override {
        // The active object is a member of this fixture, so it is let go of before the fixture is
        // destroyed.
        CObj2D::ClearActiveObj();
        CCashShopMgr::SetWindow(nullptr);
        // An alert or charge window left open would break a later test that expects GetInstance to
        // give null.
        for (const char* window : {"CWndAlert", "CWndNoticeSystem", "CWndGoldChargePopup", "CWndCoinChargePopUp"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CCashShopSpecial::DestroyInstance();
        CCashShopMgr::DestroyInstance();
        CWallet::DestroyInstance();
        SetServerTimeOffset(0);
        NetRoadTest::TearDown();
    }
    // These layouts carry nothing but an id, since the tests read the popups' values and not their
    // controls.
    std::vector<umbtest::UiWindow> Layouts() const override {
        umbtest::UiWindow gold, coin;
        gold.id = 1849;
        coin.id = 1107;
        return {gold, coin};
    }

    // This is the server's clock, which trails DeviceTime by the offset that was set.
    static long long Now() { return static_cast<long long>(client_t()); }
    // The goods are sent as a first page, which replaces the whole catalogue, so a pointer from an
    // earlier call must not be used after the next one. Buy records live in CCashShopSpecial and
    // outlast the change.
    static CashItemInfo* File(const CashGoods& goods) {
        Bytes bytes = Body().u8(1);
        Body record;
        umbtest::PutGoods(record, goods);
        const Bytes rec = record;
        bytes.insert(bytes.end(), rec.begin(), rec.end());
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CCashShopMgr::GetInstance()->SerializeClient(ar, true);
        return CCashShopMgr::GetInstance()->GetCashItemInfo(goods.key, "");
    }
    // 1944: str key | u8 type | u16 bought | i64 time.
    static void Bought(const std::string& key, int type, int count, long long time) {
        Bytes bytes = Body().str(key).u8(type).u16(count).i64(time);
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CCashShopSpecial::GetInstance()->UpdateBuyLimit(ar);
    }
    // 2918: str key | i64 expiry.
    static void Expires(const std::string& key, long long expiry) {
        Bytes bytes = Body().str(key).i64(expiry);
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CCashShopSpecial::GetInstance()->UpdateBuyTimeLimitItem(ar);
    }
    // The key is fixed to "g" so that Bought and Expires can name the goods whichever conditions
    // it has. The first item flag is set because time-limited goods are refused without it.
    static CashGoods Rubies(int price, int discount = 0) {
        CashGoods g;
        g.key = "g";
        g.priceKind = 2;
        g.price = static_cast<float>(price);
        g.discount = discount;
        g.itemFlag[0] = true;
        return g;
    }
    // With no notice window there is nothing to read, and the empty list then means that no notice
    // was shown.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }

    ShopUser m_user;
};

TEST_F(CashShopLimitsTest, EachConditionOfTheGoodsAllowsOrRefusesTheBuy) {
    const long long now = Now();
    const long long device = CCashShopSpecial::DeviceTime();
    // A case shapes the goods first and then says which server records exist for it. boughtTime
    // and expiry are small codes that the loop turns into real times.
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, which is why the current
        // time is passed in as an argument.
        void (*shape)(CashGoods&, long long now);
        int bought; // -1: no buy-limit record
        long long boughtTime, expiry;
        bool allowed;
    };
    // Time-limited goods can be bought again only once the expiry is past: one equal to the
    // device's second still refuses, and one a second earlier allows.
    const Case cases[] = {
        {"no conditions", [](CashGoods&, long long) {}, -1, 0, 0, true},
        {"level floor above", [](CashGoods& g, long long) { g.levelMin = 31; }, -1, 0, 0, false},
        {"level floor met", [](CashGoods& g, long long) { g.levelMin = 30; }, -1, 0, 0, true},
        {"level ceiling below", [](CashGoods& g, long long) { g.levelMax = 29; }, -1, 0, 0, false},
        {"level ceiling met", [](CashGoods& g, long long) { g.levelMax = 30; }, -1, 0, 0, true},
        {"sale not begun", [](CashGoods& g, long long n) { g.saleStart = n + 10; }, -1, 0, 0, false},
        {"sale begun", [](CashGoods& g, long long n) { g.saleStart = n - 10; }, -1, 0, 0, true},
        {"sale over", [](CashGoods& g, long long n) { g.saleEnd = n - 1; }, -1, 0, 0, false},
        {"sale ends later", [](CashGoods& g, long long n) { g.saleEnd = n + 1; }, -1, 0, 0, true},
        {"guild floor, no guild", [](CashGoods& g, long long) { g.guildLevel = 1; }, -1, 0, 0, false},
        {"time-limited, first flag clear",
         [](CashGoods& g, long long) {
             // This undoes the flag that Rubies sets; with it left on, the row would be allowed
             // like the next one.
             g.limitType = 7;
             g.itemFlag[0] = false;
         },
         -1, 0, 0, false},
        {"time-limited, never bought", [](CashGoods& g, long long) { g.limitType = 7; }, -1, 0, 0, true},
        {"time-limited, expires this second", [](CashGoods& g, long long) { g.limitType = 7; }, -1, 0, 1, false},
        {"time-limited, expired a second ago", [](CashGoods& g, long long) { g.limitType = 7; }, -1, 0, 2, true},
        {"daily, count used up",
         [](CashGoods& g, long long) {
             // Three bought of three leaves none, so the buy is refused; the next row has bought
             // two and may buy one more.
             g.limitType = 1;
             g.limitCount = 3;
         },
         3, 0, 0, false},
        {"daily, one left",
         [](CashGoods& g, long long) {
             g.limitType = 1;
             g.limitCount = 3;
         },
         2, 0, 0, true},
        {"monthly per account, no record",
         [](CashGoods& g, long long) {
             g.limitType = 10;
             g.limitCount = 1;
         },
         -1, 0, 0, true},
        {"limit count 0", [](CashGoods& g, long long) { g.limitType = 4; }, -1, 0, 0, false},
        {"unknown type counts",
         [](CashGoods& g, long long) {
             // A limit type with no rule of its own is still held to its count: one bought of one
             // leaves nothing.
             g.limitType = 11;
             g.limitCount = 1;
         },
         1, 0, 0, false},
        {"free, interval running",
         [](CashGoods& g, long long) {
             // Two of the three free purchases remain, but the last was made just now and the 60 s
             // interval has to run out first.
             g.limitType = 6;
             g.limitCount = 3;
             g.freeInterval = 60;
         },
         1, 1, 0, false},
        {"free, interval over",
         [](CashGoods& g, long long) {
             g.limitType = 6;
             g.limitCount = 3;
             g.freeInterval = 60;
         },
         1, 2, 0, true},
        {"free, none left: sold",
         [](CashGoods& g, long long) {
             // With all three free purchases used the interval no longer matters, so the goods can
             // be bought at once although the last purchase was just made.
             g.limitType = 6;
             g.limitCount = 3;
             g.freeInterval = 60;
         },
         3, 1, 0, true},
    };
    for (const Case& c : cases) {
        // Every case uses the key "g", so a record left by the previous case would count against
        // this one. The catalogue needs no such reset because File replaces it.
        CCashShopSpecial::DestroyInstance();
        CashGoods goods = Rubies(100);
        // The goods are shaped before File writes them to bytes, so each condition also passes
        // through the record reader.
        c.shape(goods, now);
        CashItemInfo* info = File(goods);
        ASSERT_NE(info, nullptr);
        // boughtTime 1: the free purchase just made; 2: 61 s ago. expiry 1: now; 2: a second ago.
        if (c.bought >= 0) Bought("g", goods.limitType, c.bought, c.boughtTime == 1 ? now : now - 61);
        if (c.expiry) Expires("g", c.expiry == 1 ? device : device - 1);
        EXPECT_EQ(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, false), c.allowed) << c.what;
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << c.what << ": no alert was asked for";
    }

    // A guild of too low a level, then one high enough.
    CashGoods guild = Rubies(100);
    guild.guildLevel = 3;
    CashItemInfo* info = File(guild);
    // The player now has a guild, so the refusal at level 2 comes from the floor of 3 and not from
    // having no guild.
    m_user.SetGuildId(77);
    m_user.SetGuildLevel(2);
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, false));
    m_user.SetGuildLevel(3);
    EXPECT_TRUE(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, false));

    CObj2D::ClearActiveObj();
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, false)) << "no player";
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyCashShop(nullptr, false));
}

TEST_F(CashShopLimitsTest, TheSaleWindowRunsOnTheServersClockAndExpiriesOnTheDevicesClock) {
    // The device runs 100 s ahead of the server.
    SetServerTimeOffset(100);
    const long long server = Now();
    const long long device = CCashShopSpecial::DeviceTime();
    ASSERT_EQ(device - server, 100);

    CashGoods sale = Rubies(100);
    // server + 50 is device - 50, so the two clocks give opposite answers and the refusal shows
    // that the server's was used.
    sale.saleStart = server + 50; // begun by the device's clock, not by the server's
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyCashShop(File(sale), false));
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyLimit("g", 1, true));
    EXPECT_TRUE(Notices().empty()) << "the sale window refuses without a notice";

    // File replaces the goods under the same key, so the sale window tested above no longer
    // applies to "g".
    CashGoods timed = Rubies(100);
    timed.limitType = 7;
    CashItemInfo* info = File(timed);
    // The expiry is 50 s past for the device and 50 s ahead for the server, so being allowed to
    // buy shows that the device's clock decides.
    Expires("g", server + 50); // not yet by the server's clock, over by the device's
    EXPECT_TRUE(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, false));
    EXPECT_TRUE(CCashShopSpecial::GetInstance()->IsBuyLimit("g", 1, false));
    Expires("g", device); // the second record of a key replaces the first's expiry
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyLimit("g", 1, false));
    ASSERT_EQ(CCashShopSpecial::GetInstance()->GetTimeLimits().size(), 1u);
}

TEST_F(CashShopLimitsTest, ARefusalAsksTheBoxAndTheFundCheckAsksForTheDiscountedPrice) {
    // A 20 % discount brings 100 rubies down to 80, so a balance of 79 is one short and also
    // proves that the full price is not what the popup asks for.
    CWallet::GetInstance()->SetCash(79);
    CashItemInfo* info = File(Rubies(100, 20));
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, true));
    ASSERT_NE(CWndCoinChargePopUp::GetInstance(), nullptr) << "79 rubies are short of 80";
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetPrice(), 80);
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetShortfall(), 1);
    // The popup is removed so that the null check after the next buy proves that none was opened.
    CRootLayer::GetInstance()->DeleteFrame("CWndCoinChargePopUp");
    CWallet::GetInstance()->SetCash(80);
    EXPECT_TRUE(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, true));
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr);
    EXPECT_TRUE(CCashShopSpecial::GetInstance()->IsBuyCashShop(info, false)) << "no fund check without alerts";

    // Real money goes to the store without a fund check; a free purchase needs no funds either.
    CWallet::GetInstance()->SetCash(0);
    CashGoods money = Rubies(100);
    // The wallet is empty here, so a fund check on these goods would refuse them and open the
    // popup.
    money.priceKind = 1;
    EXPECT_TRUE(CCashShopSpecial::GetInstance()->IsBuyCashShop(File(money), true));
    CashGoods free = Rubies(100);
    free.limitType = 6;
    // One free purchase is available and none is recorded, so the price of 100 is not asked for.
    free.limitCount = 1;
    EXPECT_TRUE(CCashShopSpecial::GetInstance()->IsBuyCashShop(File(free), true));
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr);

    // A refusal with alerts: the box.
    CashGoods high = Rubies(100);
    // The player is level 30, so the level condition refuses the goods before money comes into it.
    high.levelMin = 60;
    EXPECT_FALSE(CCashShopSpecial::GetInstance()->IsBuyCashShop(File(high), true));
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "구입 조건이 되지 않아 구입할 수 없습니다.");
}

TEST_F(CashShopLimitsTest, CountedBuysAllowWhatTheLimitLeavesAndTellWhenItRunsOut) {
    const long long now = Now();
    CashGoods daily = Rubies(100);
    daily.limitType = 1;
    daily.limitCount = 3;
    File(daily);
    CCashShopSpecial* special = CCashShopSpecial::GetInstance();
    EXPECT_TRUE(special->IsBuyLimit("g", 3, true)) << "no record: the whole count";
    // The last argument asks for a notice; passing false keeps this refusal silent, as the empty
    // list below confirms.
    EXPECT_FALSE(special->IsBuyLimit("g", 4, false));
    EXPECT_TRUE(Notices().empty());
    Bought("g", 1, 1, 0);
    EXPECT_EQ(special->GetRemainBuyCnt("g"), 2);
    EXPECT_TRUE(special->IsBuyLimit("g", 2, true));
    // One of three is bought, so two fit and three do not. The comparison below also shows that
    // this refusal is the only one so far to add a notice.
    EXPECT_FALSE(special->IsBuyLimit("g", 3, true));
    EXPECT_EQ(Notices(), (std::vector<std::string>{"더 이상 구매를 하실 수 없습니다."}));
    // A key with no goods in the catalogue is refused and has nothing left to buy, unlike known
    // goods without a record, which have their whole count.
    EXPECT_FALSE(special->IsBuyLimit("unknown", 1, true));
    EXPECT_EQ(special->GetRemainBuyCnt("unknown"), 0);
    // Nine bought against a limit of three would leave -6, which is held at 0.
    Bought("g", 1, 9, 0);
    EXPECT_EQ(special->GetRemainBuyCnt("g"), 0) << "never below 0";

    CashGoods free = Rubies(100);
    free.limitType = 6;
    free.limitCount = 3;
    free.freeInterval = 60;
    CashItemInfo* info = File(free);
    // Ten of the 60 seconds have passed, so 50 remain, and the buy is refused although two free
    // purchases are left.
    Bought("g", 6, 1, now - 10);
    EXPECT_EQ(special->GetRemainBuyLimitTime(info), 50);
    EXPECT_FALSE(special->IsBuyLimit("g", 1, false));
    // Exactly 60 seconds is enough: the wait reaches 0 and the buy is allowed in that same second.
    Bought("g", 6, 1, now - 60);
    EXPECT_EQ(special->GetRemainBuyLimitTime(info), 0);
    EXPECT_TRUE(special->IsBuyLimit("g", 1, false));
    Bought("g", 6, 3, now);
    EXPECT_EQ(special->GetRemainBuyLimitTime(info), 0) << "none left: no free purchase to wait for";
}

TEST_F(CashShopLimitsTest, TheWholeStateWrittenByHandReplacesTheOldAndRefreshesTheWindow) {
    RecordingWindow window;
    CCashShopMgr::SetWindow(&window);
    // These records exist only to be replaced. The first of them also tells the window to refresh
    // the panel "old", which the list of panels below counts.
    Bought("old", 1, 5, 0);
    Expires("old", 9);
    // A two-byte count leads the buy limits and a one-byte count the time limits. Each record is
    // laid out like the single message of its kind.
    const Bytes state = {
        0x02, 0x00,                                                                   // two buy limits
        0x01, 'a',  0x01, 0x02, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // "a": bought 2 at 16
        0x01, 'a',  0x01, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // "a" again: ignored
        0x01,                                                                         // one time limit
        0x01, 'b',  0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                   // "b" until 32
    };
    Bytes bytes = state;
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CCashShopSpecial::GetInstance()->SerializeClient(ar);
    EXPECT_FALSE(ar.IsShortRead());
    CCashShopSpecial* special = CCashShopSpecial::GetInstance();
    // The old records are dropped and not merged, and a key without a record reads as 0 for its
    // count and its expiry alike.
    EXPECT_EQ(special->GetLimitBuyCnt("old"), 0);
    EXPECT_EQ(special->GetTimeLimitInfo("old"), 0);
    // The first record of a repeated key wins within one state, 2 and not 7, whereas a later
    // single message replaces the count.
    EXPECT_EQ(special->GetLimitBuyCnt("a"), 2);
    EXPECT_EQ(special->GetBuyLimits().at("a").m_nTime, 16);
    EXPECT_EQ(special->GetTimeLimitInfo("b"), 32);
    EXPECT_EQ(window.all, 1);

    Bought("a", 1, 3, 0);
    // Neither the expiry message nor the whole state names a panel; the two entries come from the
    // two buy messages.
    EXPECT_EQ(window.panels, (std::vector<std::string>{"old", "a"}));

    // A count the bytes cannot hold reads what is there and stops.
    Bytes cut = {0xFF, 0xFF, 0x01, 'c', 0x01, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    // The count claims 65535 records but the bytes hold one, so "c" is filed and the read of the
    // second runs short.
    CAr cutAr(cut.data(), static_cast<unsigned>(cut.size()), 1);
    special->SerializeClient(cutAr);
    EXPECT_TRUE(cutAr.IsShortRead());
    EXPECT_EQ(special->GetLimitBuyCnt("c"), 1);
    EXPECT_EQ(window.all, 1) << "a cut state refreshes nothing";
}

} // namespace
