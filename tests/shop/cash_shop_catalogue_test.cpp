// The cash shop's catalogue: goods records read from the bytes of a catalogue page, filed into the
// lists the shop window shows, and the price text of each goods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "edition/CashShopLink.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/ChargeEvent.h"
#include "shop/CoinItemManager.h"
#include "support/CashShopPackets.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;
using umbtest::CashGoods;

// What the open window was told.
struct RecordingWindow : ICashShopWindow {
    // SetListLater is left out of these counters, so a window rebuild that the shop only postpones
    // does not raise lists.
    int lists = 0, cleared = 0, all = 0;
    std::vector<std::string> panels;
    void SetList() override { ++lists; }
    void SetListLater() override {}
    void OnCatalogueCleared() override { ++cleared; }
    void UpdatePanelAll() override { ++all; }
    void UpdatePanel(const std::string& key) override { panels.push_back(key); }
};

// Each test works on the one shop instance that GetInstance hands out, so TearDown destroys it and
// the next test starts from an empty catalogue.
class CashShopCatalogueTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A test's window is a local of its body and is already gone when TearDown runs, so the
        // shop must drop the pointer before anything else can call through it.
        CCashShopMgr::SetWindow(nullptr);
        CCashShopMgr::DestroyInstance();
    }
    // A page body past the 2048 header: u8 n | records | (continuation) bool last.
    static Bytes Page(const std::vector<CashGoods>& goods, bool first, bool last) {
        Body body;
        // The count is a single byte, so a page built here can hold at most 255 goods.
        body.u8(static_cast<unsigned>(goods.size()));
        for (const CashGoods& g : goods) umbtest::PutGoods(body, g);
        // A first page carries no flag, so the value passed as last has no effect when first is
        // true.
        if (!first) body.b(last);
        return body;
    }
    // The bytes are taken by value because CAr is given a writable pointer, and the copy lives
    // until the page has been read.
    static void Read(Bytes bytes, bool first) {
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CCashShopMgr::GetInstance()->SerializeClient(ar, first);
    }
    // Keys come out in list order, so comparing them with a vector checks the filing order as well
    // as the contents.
    static std::vector<std::string> Keys(const std::vector<CashItemInfo*>& list) {
        std::vector<std::string> keys;
        for (const CashItemInfo* info : list) keys.push_back(info->m_strKey);
        return keys;
    }
    // Only goods of price kind 1 get a product id: "b" of kind 1 becomes "store.b", while goods of
    // another kind keep an empty id and cannot be found by one.
    static CashGoods Goods(const std::string& key, int category, int priceKind = 2, bool featured = false) {
        CashGoods g;
        g.key = key;
        g.category = category;
        g.priceKind = priceKind;
        g.featured = featured;
        g.productId = priceKind == 1 ? "store." + key : "";
        g.price = 1200;
        return g;
    }
};

// Whether a price is whole is settled before rounding, so 99.999 keeps its decimals as "100.00".
// The floats nearest 2.675 and 9.995 lie just below those values, so plainly printing them to two
// decimals would give 2.67 and 9.99; the table expects the half to go up.
TEST_F(CashShopCatalogueTest, PriceTextIsCommaGroupedWhenWholeAndTwoDecimalsOtherwise) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1234.5f, "1234.50"},
        {99.999f, "100.00"},
        {4165.0f, "4,165"},
        {1200.0f, "1,200"},
        {100000.0f, "100,000"},
        {12.5f, "12.50"},
        {4.99f, "4.99"},
        {2.675f, "2.68"},
        {9.995f, "10.00"},
        {0.001f, "0"},
        {0.0f, "0"},
        // No price the server could mean: shown as 0, never a conversion out of range.
        {-5.0f, "0"},
        {1e30f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(CashItemInfo::Round(c.value), c.text) << c.value;
}

// The bytes are typed out instead of coming from PutGoods, because a mistake shared by that writer
// and the reader would cancel out in a round trip.
TEST_F(CashShopCatalogueTest, SmallestRecordWrittenByHandReadsEveryField) {
    // Numbers are little-endian: 00 00 C8 42 is the float 0x42C80000, which is 100.0, and DC 05 is
    // 0x05DC, which is 1500. An empty string is its zero length byte alone.
    const Bytes bytes = {
        0x00, 0x03, 0x00, 0x00, 0x00, 0x00, // key, category 3, product id, name, desc, detail
        0x02, 0x00, 0x00, 0xC8, 0x42,       // rubies, 100.0
        0x07, 0x00, 0x01, 0x00,             // icon 7, badge 1 on, badge 2 off
        0x05, 0x00, 0x02, 0x00, 0x01,       // slot 1: item 5 x 2, flag set
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x09, 0x00, 0x01, 0x00, 0x00,       // shown item 9 x 1, spare
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // values 1 and 2
        0xDC, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // value 3: 1500, value 4
        0x0A, 0x32, 0x00, 0x01, 0x03,                   // level 10 to 50, daily limit of 3
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // sale start: open
        0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // sale end 16
        0x3C, 0x01, 0x14, 0x01, 0x00, 0x02,             // interval 60, badge 3, 20 %, featured, guild 2
    };
    // With every string empty the record is as short as it can be, 78 bytes here. A field added to
    // the record must change both this array and kMinBytes.
    ASSERT_EQ(bytes.size(), CashItemInfo::kMinBytes);
    Bytes copy = bytes;
    CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
    CashItemInfo info;
    info.SerializeClient(ar);
    // The two checks work as a pair: a short read would mean the reader took too much, and bytes
    // left over that it took too little.
    EXPECT_FALSE(ar.IsShortRead());
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    EXPECT_EQ(info.m_nCategory, 3);
    EXPECT_EQ(info.m_nPriceType, 2);
    EXPECT_FLOAT_EQ(info.m_fPrice, 100.0f);
    EXPECT_EQ(info.m_strPrice, "100");
    // 20 % off 100 leaves 80; m_fPrice and m_strPrice keep the full price.
    EXPECT_FLOAT_EQ(info.GetSalePrice(), 80.0f);
    EXPECT_EQ(info.m_nIcon, 7);
    EXPECT_TRUE(info.m_bBadge1);
    EXPECT_FALSE(info.m_bBadge2);
    EXPECT_EQ(info.m_nItemIndex[0], 5);
    EXPECT_EQ(info.m_nItemCount[0], 2);
    EXPECT_TRUE(info.m_bItemFlag[0]);
    EXPECT_FALSE(info.m_bItemFlag[1]);
    EXPECT_EQ(info.m_nShowItem, 9);
    EXPECT_EQ(info.m_nShowCount, 1);
    EXPECT_EQ(info.m_nValue[2], 1500);
    EXPECT_EQ(info.m_nLevelMin, 10);
    EXPECT_EQ(info.m_nLevelMax, 50);
    EXPECT_EQ(info.m_nLimitType, 1);
    EXPECT_EQ(info.m_nLimitCount, 3);
    EXPECT_EQ(info.m_nSaleStart, 0);
    EXPECT_EQ(info.m_nSaleEnd, 16);
    EXPECT_EQ(info.m_nFreeInterval, 60);
    EXPECT_TRUE(info.m_bBadge3);
    EXPECT_EQ(info.m_nDiscount, 20);
    EXPECT_TRUE(info.m_bFix);
    EXPECT_FALSE(info.m_bQuantity);
    EXPECT_EQ(info.m_nGuildLevel, 2);
}

TEST_F(CashShopCatalogueTest, PagesFileGoodsInArrivalOrderAndOnlyALastContinuationRebuildsTheWindow) {
    RecordingWindow window;
    CCashShopMgr::SetWindow(&window);
    CCashShopMgr* shop = CCashShopMgr::GetInstance();

    // Goods "a" and "c" share category 3 with "b" of category 1 between them, so the category
    // lists must gather goods that did not arrive side by side.
    Read(Page({Goods("a", 3), Goods("b", 1, 1), Goods("c", 3, 2, true)}, true, false), true);
    EXPECT_FALSE(shop->IsReceived()) << "a first page alone leaves the tabs empty";
    EXPECT_EQ(window.lists, 0);
    Read(Page({Goods("d", 1, 1, true)}, false, false), false);
    // Any whole continuation page marks the catalogue as received, while the window's rebuild
    // waits for the page whose flag says it is the last.
    EXPECT_TRUE(shop->IsReceived());
    EXPECT_EQ(window.lists, 0) << "not the last page";
    Read(Page({Goods("e", 9)}, false, true), false);
    EXPECT_EQ(window.lists, 1);

    EXPECT_EQ(Keys(shop->GetAllList()), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Keys(shop->GetRealMoneyList()), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(Keys(shop->GetFixItemList()), (std::vector<std::string>{"c", "d"}));
    ASSERT_EQ(shop->GetTypeList().size(), 3u);
    EXPECT_EQ(shop->GetTypeList()[0]->m_nType, 3) << "categories keep the order they first appeared in";
    EXPECT_EQ(shop->GetTypeList()[1]->m_nType, 1);
    EXPECT_EQ(Keys(shop->GetData(3)->m_vecList), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Keys(shop->GetData(1)->m_vecList), (std::vector<std::string>{"b", "d"}));
    // Asking for a category that no goods named gives null, so callers have to test the result.
    EXPECT_EQ(shop->GetData(2), nullptr);
    EXPECT_EQ(shop->GetRubyCoin("store.b"), 1200);
    EXPECT_EQ(shop->GetPriceString("store.d"), "1,200");
    // "a" is sold for rubies and has no product id, so the store id finds nothing and the text is
    // empty.
    EXPECT_EQ(shop->GetPriceString("store.a"), "");

    // A new first page lets the window drop its rows before the records go.
    Read(Page({Goods("z", 2)}, true, false), true);
    // Two first pages have been read by now, yet the count is 1: the opening one, on an empty
    // catalogue, reported nothing.
    EXPECT_EQ(window.cleared, 1);
    EXPECT_FALSE(shop->IsReceived());
    EXPECT_EQ(Keys(shop->GetAllList()), (std::vector<std::string>{"z"}));
    EXPECT_TRUE(shop->GetRealMoneyList().empty());
    EXPECT_TRUE(shop->GetFixItemList().empty());
    EXPECT_EQ(shop->GetData(3), nullptr);
}

TEST_F(CashShopCatalogueTest, ACountBeyondTheBytesKeepsTheWholeRecordsBeforeTheCut) {
    Bytes bytes = Page({Goods("a", 1), Goods("b", 1)}, false, true);
    // The first byte is the record count, so the page now claims 200 goods while holding two.
    bytes[0] = 200;
    // The flag is the final byte of a continuation page, so dropping it leaves exactly two whole
    // records and the third read runs short.
    bytes.resize(bytes.size() - 1); // no last-page flag either
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CCashShopMgr::GetInstance()->SerializeClient(ar, false);
    EXPECT_TRUE(ar.IsShortRead());
    EXPECT_EQ(Keys(CCashShopMgr::GetInstance()->GetAllList()), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(CCashShopMgr::GetInstance()->IsReceived());

    // A record cut in its middle is not filed.
    Bytes cut = Page({Goods("c", 1)}, true, false);
    // A first page ends with its last record, so here the missing byte belongs to the goods. The
    // list ends up empty because the page also cleared "a" and "b".
    cut.resize(cut.size() - 1);
    Read(cut, true);
    EXPECT_TRUE(CCashShopMgr::GetInstance()->GetAllList().empty());
}

TEST_F(CashShopCatalogueTest, LookupsMatchOnlyNonEmptyKeysAndIds) {
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    // The first goods has an empty key and "k1" an empty product id, so a lookup that compared
    // empty text would wrongly hit one of them; looking up "k2" with an empty id would stop at
    // "k1".
    Read(Page({Goods("", 1, 1), Goods("k1", 1), Goods("k2", 1, 1)}, true, false), true);
    EXPECT_EQ(shop->GetCashItemInfo("", ""), nullptr);
    EXPECT_EQ(shop->GetCashItemInfo("k2", "")->m_strKey, "k2");
    EXPECT_EQ(shop->GetCashItemInfo("", "store.k2")->m_strKey, "k2");
    EXPECT_EQ(shop->GetCashItemInfo("nope", ""), nullptr);

    EXPECT_EQ(shop->getSymbol(), -1);
    EXPECT_EQ(shop->getRePrice(""), "");
    shop->PushRePriceData("", "$1", 7);
    shop->PushRePriceData("gem", "$2", 8);
    // The symbol comes from the first price pushed, 7 and not 8, even though that entry's empty id
    // can never be looked up.
    EXPECT_EQ(shop->getSymbol(), 7);
    EXPECT_EQ(shop->getRePrice(""), "") << "an empty id matches nothing";
    EXPECT_EQ(shop->getRePrice("gem"), "$2");
}

// The Android layer may report the store's product type at any time, before anything asked for the shop
// too; clearing the store prices leaves the prices-received mark alone.
TEST_F(CashShopCatalogueTest, TheStoresReportsReachTheShopEvenBeforeItIsMade) {
    CCashShopMgr::DestroyInstance();
    GetCashShopLink().SetProductType(2);
    // The pointer is read directly because GetInstance would make the shop itself and hide a
    // report that had not.
    ASSERT_NE(CCashShopMgr::m_pInstance, nullptr) << "the report makes the shop";
    EXPECT_EQ(CCashShopMgr::m_pInstance->m_nProductType, 2);
    GetCashShopLink().SetProductType(5);
    EXPECT_EQ(CCashShopMgr::GetInstance()->m_nProductType, 5);

    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    shop->PushRePriceData("gem", "$2", 8);
    shop->SetRePrice();
    shop->ClearRePrice();
    EXPECT_TRUE(shop->m_vecRePrice.empty());
    EXPECT_TRUE(shop->IsRePrice());
}

TEST_F(CashShopCatalogueTest, AnInstanceLetGoOfByClearInstanceIsDeletedAtTeardown) {
    // Run under the leak checker: the let-go instances and their records go with DestroyInstance.
    CCashShopMgr* first = CCashShopMgr::GetInstance();
    Read(Page({Goods("a", 1)}, true, false), true);
    // ClearInstance only empties the pointer, so the next GetInstance builds a fresh shop while
    // the old one waits for DestroyInstance.
    CCashShopMgr::ClearInstance();
    EXPECT_EQ(CCashShopMgr::m_pInstance, nullptr);
    CCashShopMgr* second = CCashShopMgr::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetAllList().empty()) << "a new catalogue, not " << first;
    CCashShopSpecial::GetInstance();
    CCashShopSpecial::ClearInstance();
    // A coin item is added so that the manager being let go owns something that has to be freed
    // with it.
    CCoinItemManager::GetInstance()->AddCoinItem(9, 1, 0);
    CCoinItemManager::ClearInstance();
    CChargeEvent::GetInstance();
    CChargeEvent::ClearInstance();
    // TearDown destroys the shop manager only, so the other three singletons are destroyed here.
    CCashShopSpecial::DestroyInstance();
    CCoinItemManager::DestroyInstance();
    CChargeEvent::DestroyInstance();
}

} // namespace
