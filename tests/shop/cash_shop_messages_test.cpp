// The cash shop's messages on the game connection: the catalogue request and its key, the buy request
// (exact bytes), the server's results and limits, package goods, and the real-money road through the
// store bridge with its verification, against a scripted game server on loopback.
#include "../net/net_road_fixture.h"

#include <string>
#include <vector>

#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/NetMsgCashShop.h"
#include "shop/PackageCashItemMgr.h"
#include "support/CashShopPackets.h"
#include "support/RecordingSdk.h"
#include "system/WndNoticeSystem.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace nettest;
using umbtest::Body;
using umbtest::Bytes;
using umbtest::CashGoods;

namespace {

struct OpenWindow : ICashShopWindow {
    void SetList() override {}
    void SetListLater() override {}
    void OnCatalogueCleared() override {}
    void UpdatePanelAll() override {}
    void UpdatePanel(const std::string&) override {}
};

class CashShopMessagesTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgCashShop::GetInstance()->AddMessage();
        CNetMsgCashShop::GetInstance()->InitKey();
        m_user.SetLevel(30);
        m_user.SetRace(1);
        m_user.ApplyActiveObj();
        CWallet::GetInstance()->SetCash(1000);
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CCashShopMgr::SetWindow(nullptr);
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        CCashShopSpecial::DestroyInstance();
        CCashShopMgr::DestroyInstance();
        CPackageCashItemMgr::DestroyInstance();
        CWallet::DestroyInstance();
        NetRoadTest::TearDown();
    }
    static void Deliver(unsigned code, Bytes body, CObj2D* obj = nullptr) {
        umbtest::BodyReader in(std::move(body));
        CNetGameBase::GetHandler(code).Call(in.ar, obj);
    }
    static CashGoods Goods(const std::string& key, int priceKind = 2) {
        CashGoods g;
        g.key = key;
        g.priceKind = priceKind;
        g.price = 100;
        return g;
    }
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const CashItemInfo* info : CCashShopMgr::GetInstance()->GetAllList()) keys.push_back(info->m_strKey);
        return keys;
    }
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }

    CUser2D m_user;
};

TEST_F(CashShopMessagesTest, TheBuyRequestCarriesTheKeyTheProductTypeAndTheCountAndARefusedBuySendsNothing) {
    ConnectGame();
    CCashShopMgr::GetInstance()->m_nProductType = 1;
    game.expectPacket(2048, Body().i32(0).u8(1)); // the request that records the player's race
    CNetMsgCashShop::GetInstance()->SendCashShopInfo();
    ASSERT_TRUE(Settle(game));
    Deliver(2048, umbtest::CataloguePage(1, true, std::vector<CashGoods>{Goods("PKG01")}, false));
    CashGoods high = Goods("HIGH");
    high.levelMin = 99;
    Deliver(2048, umbtest::CataloguePage(1, false, std::vector<CashGoods>{high}, true));
    CCashShopMgr* shop = CCashShopMgr::GetInstance();

    // Written by hand: str "PKG01" | i32 0 | str "" | u8 product type 1 | u16 3.
    game.expectPacket(2049, Bytes{0x05, 0x50, 0x4B, 0x47, 0x30, 0x31, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00})
        .expectPacket(2048, Body().i32(1).u8(1)); // the catalogue's key: the player's race is the same

    CNetMsgCashShop::GetInstance()->SendAddCashItem(shop->GetCashItemInfo("PKG01", ""), 3);
    CNetMsgCashShop::GetInstance()->SendAddCashItem(shop->GetCashItemInfo("HIGH", ""), 1); // level too low
    CNetMsgCashShop::GetInstance()->SendAddCashItem(nullptr, 1);
    CNetMsgCashShop::GetInstance()->SendCashShopInfo(); // the next packet the server sees
    ASSERT_TRUE(Settle(game));
}

TEST_F(CashShopMessagesTest, TheCatalogueKeyDecidesWhatIsReadAndARaceChangeAsksForTheWholeCatalogue) {
    ConnectGame();
    CCashShopMgr::GetInstance()->m_nProductType = 2;
    game.expectPacket(2048, Body().i32(0).u8(2));
    CNetMsgCashShop::GetInstance()->SendCashShopInfo();
    ASSERT_TRUE(Settle(game));

    Deliver(2048, umbtest::CataloguePage(7, true, std::vector<CashGoods>{Goods("a")}, false));
    Deliver(2048, umbtest::CataloguePage(7, false, std::vector<CashGoods>{Goods("b")}, true));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CNetMsgCashShop::GetInstance()->GetKey(), 7);
    // The held key with a first page: the catalogue is current, the page is not read.
    Deliver(2048, umbtest::CataloguePage(7, true, std::vector<CashGoods>{Goods("x")}, false));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "b"}));
    // The held key with a continuation page is appended.
    Deliver(2048, umbtest::CataloguePage(7, false, std::vector<CashGoods>{Goods("c")}, true));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "b", "c"}));
    // A new key's first page replaces the catalogue.
    Deliver(2048, umbtest::CataloguePage(8, true, std::vector<CashGoods>{Goods("d")}, false));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"d"}));

    game.expectPacket(2048, Body().i32(8).u8(2)).expectPacket(2048, Body().i32(0).u8(2));
    CNetMsgCashShop::GetInstance()->SendCashShopInfo();
    m_user.SetRace(2);
    CNetMsgCashShop::GetInstance()->SendCashShopInfo();
    ASSERT_TRUE(Settle(game));

    // 2054 asks again only while the shop is open, from either connection.
    OpenWindow window;
    game.expectPacket(2048, Body().i32(0).u8(2)).expectPacket(2048, Body().i32(0).u8(2));
    Deliver(2054, {});
    CCashShopMgr::SetWindow(&window);
    Deliver(2054, {});
    ConnectChatting();
    chatting.sendPacket(2054);
    ASSERT_TRUE(Settle(chatting));
    ASSERT_TRUE(Settle(game));
}

TEST_F(CashShopMessagesTest, AStoreProductOfThePlayerGoesToTheBridgeAndTheVerdictConsumesThePurchase) {
    const struct {
        eIPTarget edition;
        const char* product;
        std::vector<std::string> calls;
    } purchases[] = {
        {IP_TARGET_CORVATINE, "gem_100", {"purchase gem_100 {\"p\":1}"}},
        {IP_TARGET_VORN, "gem_100", {"purchase gem_100 {\"p\":1}"}},
        {IP_TARGET_VORN, "a", {"tracking Tap Buy Ruby 0", "purchase a {\"p\":1}"}},
        {IP_TARGET_CORVATINE, "a", {"purchase a {\"p\":1}"}},
    };
    CMover2D other;
    for (const auto& c : purchases) {
        umbtest::ScopedRecordingSdk sdk;
        CConfig::GetInstance()->m_eIPTarget = c.edition;
        Deliver(2053, Body().str(c.product).str("{\"p\":1}"), &other);
        Deliver(2053, Body().str(c.product).str("{\"p\":1}"), nullptr);
        EXPECT_TRUE(sdk.get()->calls.empty()) << "another object's product buys nothing";
        Deliver(2053, Body().str(c.product).str("{\"p\":1}"), &m_user);
        EXPECT_EQ(sdk.get()->calls, c.calls) << c.edition << " " << c.product;
    }

    const struct {
        eIPTarget edition;
        int result;
        std::vector<std::string> calls;
    } verdicts[] = {
        {IP_TARGET_VORN, 1, {"tracking Payment Success 0", "adjust Adjust Purchase", "pop product K1"}},
        {IP_TARGET_CORVATINE, 1, {}},
        {IP_TARGET_CORVATINE, 0, {"pop product K1"}},
        {IP_TARGET_VORN, -2, {"pop product K1"}},
        {IP_TARGET_CORVATINE, -2, {"pop product K1"}},
        {IP_TARGET_VORN, -1, {}},
        {IP_TARGET_VORN, 2, {}},
    };
    for (const auto& c : verdicts) {
        umbtest::ScopedRecordingSdk sdk;
        CConfig::GetInstance()->m_eIPTarget = c.edition;
        Body body;
        body.i32(c.result).str("K1");
        if (c.result == 1) body.str("receipt");
        Deliver(1943, body);
        EXPECT_EQ(sdk.get()->calls, c.calls) << c.edition << " result " << c.result;
        sdk.get()->calls.clear();
        Deliver(1943, Body().i32(1).str("K1")); // the result-1 string is missing: nothing
        EXPECT_TRUE(sdk.get()->calls.empty());
    }
}

TEST_F(CashShopMessagesTest, RefusalsShowTheirNoticeAndLimitMessagesReachTheLimitState) {
    const struct {
        int result;
        const char* notice;
    } results[] = {
        {0, nullptr},
        {1, "아이템 판매기간이 종료되어서 구입할 수 없습니다"},
        {2, "해당 상품을 구입할 수 있는 레벨이 아닙니다."},
        {3, nullptr},
    };
    for (const auto& c : results) {
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        Deliver(2050, Body().str("g").u8(c.result));
        EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
            << "result " << c.result;
    }

    Deliver(2048, umbtest::CataloguePage(1, true, std::vector<CashGoods>{Goods("g")}, false));
    Deliver(1944, Body().str("g").u8(1).u16(2).i64(0));
    EXPECT_EQ(CCashShopSpecial::GetInstance()->GetLimitBuyCnt("g"), 2);
    Deliver(2918, Body().str("g").i64(1234));
    EXPECT_EQ(CCashShopSpecial::GetInstance()->GetTimeLimitInfo("g"), 1234);
    Deliver(1945, Body().u16(1).str("h").u8(1).u16(5).i64(0).u8(0));
    EXPECT_EQ(CCashShopSpecial::GetInstance()->GetLimitBuyCnt("g"), 0);
    EXPECT_EQ(CCashShopSpecial::GetInstance()->GetLimitBuyCnt("h"), 5);
    EXPECT_EQ(CCashShopSpecial::GetInstance()->GetTimeLimitInfo("g"), 0);
}

TEST_F(CashShopMessagesTest, PackageGoodsChangeOnlyOnAPlayer) {
    CMover2D monster;
    const Bytes package = Body().i32(41).i64(4000000000LL).b(true).b(false).u32(5);
    Deliver(1929, package, &monster);
    Deliver(1929, package, nullptr);
    EXPECT_EQ(CPackageCashItemMgr::GetInstance()->GetPackageCashItem(41), nullptr);
    Deliver(1929, package, &m_user);
    ASSERT_NE(CPackageCashItemMgr::GetInstance()->GetPackageCashItem(41), nullptr);
    Deliver(1930, Body().i32(41), &monster);
    EXPECT_NE(CPackageCashItemMgr::GetInstance()->GetPackageCashItem(41), nullptr);
    Deliver(1930, Body().i32(41), &m_user);
    EXPECT_EQ(CPackageCashItemMgr::GetInstance()->GetPackageCashItem(41), nullptr);
}

TEST_F(CashShopMessagesTest, OneMemberOfAFlatJsonTextIsFoundUnlessItIsTheLast) {
    const struct {
        const char* json;
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {R"({"orderId": "GPA.1", "token": "t"})", "orderId", true, "GPA.1"},
        {R"({"orderId": "GPA.1", "token": "t"})", "token", false, ""},
        {R"({"a":"x y","b":1})", "a", true, "xy"},
        {"", "a", false, ""},
        {R"({"a":1,"b":2})", "c", false, ""},
        {R"({"a")", "a", false, ""},
    };
    for (const auto& c : cases) {
        std::string value;
        EXPECT_EQ(CNetMsgCashShop::JsonParsingStr(c.json, c.key, value), c.found) << c.json << " " << c.key;
        EXPECT_EQ(value, c.value) << c.json << " " << c.key;
    }
}

} // namespace
