// The cash shop on the host against the local servers: the player opens the shop, the game server
// answers its catalogue request with a first and a last page of 40 goods; the package tab lists its
// goods two to a column with two featured rows, and the goods whose sale ends five seconds on leaves the
// list within half a second of its end. The player buys three of a daily goods through the purchase
// popup (the server gets the exact request), the server's limit update reaches the row's label and its
// draw of five plays the card show (the flash at 8.5 s, five face-down cards a tap at each flips, then
// the confirm); a real-money goods goes to the store bridge through the server's store product, and the
// server's verdict consumes the store's purchase.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "core/ServerClock.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "itemwindows/ItemPopups.h"
#include "shell/Config.h"
#include "shop/CashShopMgr.h"
#include "shop/ChargeEvent.h"
#include "shop/PanelCashShop.h"
#include "shop/TabCashShopList.h"
#include "shop/WndCashShop.h"
#include "shop/WndCashShopPopup.h"
#include "support/CashShopPackets.h"
#include "support/GachaShowFiles.h"
#include "support/Golden.h"
#include "support/RecordingSdk.h"
#include "support/WindowStage.h"
#include "world/Wallet.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;
using umbtest::CashGoods;

CashGoods Goods(const std::string& key, int category, float price) {
    CashGoods g;
    g.key = key;
    g.name = "상품 " + key;
    g.desc = key + " 설명";
    g.category = category;
    g.price = price;
    g.priceKind = 2;
    g.icon = 1;
    g.quantity = true;
    return g;
}

// 40 goods: in the package tab a daily goods of 3 a day, a free goods, a time-limited one, one whose
// sale ends 5 s after `now` and a real-money goods; three featured goods; the rest in the money, pet
// and general tabs.
std::vector<CashGoods> Catalogue(long long now) {
    std::vector<CashGoods> goods;
    CashGoods daily = Goods("DAILY", 1, 120);
    daily.limitType = 1, daily.limitCount = 3, daily.badge1 = true;
    CashGoods free = Goods("FREE", 1, 50);
    free.limitType = 6, free.limitCount = 1, free.freeInterval = 60;
    CashGoods timed = Goods("TIMED", 1, 300);
    timed.limitType = 7, timed.limitCount = 1, timed.itemFlag[0] = true;
    CashGoods ending = Goods("ENDING", 1, 80);
    ending.saleEnd = now + 5;
    ending.discount = 25;
    CashGoods money = Goods("MONEY", 1, 4.99f);
    money.priceKind = 1, money.productId = "gem_a";
    goods = {daily, free, timed, ending, money};
    for (int i = 0; i < 3; ++i) {
        CashGoods fix = Goods("FIX" + std::to_string(i), 1, 1000.0f * static_cast<float>(i + 1));
        fix.featured = true;
        goods.push_back(fix);
    }
    for (int i = 0; static_cast<int>(goods.size()) < 40; ++i)
        goods.push_back(Goods("G" + std::to_string(i), 2 + i % 5, 10.0f * static_cast<float>(i + 1)));
    return goods;
}

std::vector<std::string> RowKeys() {
    std::vector<std::string> keys;
    if (CWndCashShop* shop = CWndCashShop::GetInstance())
        if (CTabCashShopList* page = shop->GetTabClass())
            for (const CPanelCashShop* row : page->GetRows())
                keys.push_back(row->GetData() ? row->GetData()->m_strKey : "-");
    return keys;
}

CPanelCashShop* Row(const std::string& key) {
    CTabCashShopList* page = CWndCashShop::GetInstance() ? CWndCashShop::GetInstance()->GetTabClass() : nullptr;
    if (page)
        for (CPanelCashShop* row : page->GetRows())
            if (row->GetData() && row->GetData()->m_strKey == key) return row;
    return nullptr;
}

std::string Text(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

void Tap(plat::host::Host& host, CFrameLayer* window, int id) {
    roadtest::TapControl(host, window, id);
}

// The zone packet (264) carrying one record of the player's own: u16 count | u16 length | u16 code with
// the player flag | body.
Bytes PlayerRecord(uint16_t code, const Bytes& body) {
    Body packet;
    packet.u16(1).u16(static_cast<unsigned>(body.size() + 4)).u16(code | 0x8000u).raw(body);
    return packet;
}

CGachaItemSelectAniLayer* Show() {
    CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
    return window ? window->GetCGachaLayer() : nullptr;
}

bool Shown(int id) {
    CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
    plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
    return node && node->isVisible();
}

// A frame pixel (top-left origin) whose touch the show takes for the card slot, as it picks a touched
// card; (-1, -1) when none does.
plat::core::Vec2 PixelOfCard(int slot) {
    plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    CGachaItemSelectAniLayer* show = Show();
    if (!view || !show) return plat::core::Vec2(-1, -1);
    const plat::core::Size frame = view->getFrameSize();
    const float height = plat::scene::Director::getInstance()->getWinSize().height;
    for (float y = 0; y < frame.height; y += 4)
        for (float x = 0; x < frame.width; x += 4) {
            const plat::core::Vec2 scene = view->frameToScene(plat::core::Vec2(x, y));
            if (show->PickCard(plat::core::Vec2(scene.x, height - scene.y)) == slot) return plat::core::Vec2(x, y);
        }
    return plat::core::Vec2(-1, -1);
}

} // namespace

TEST(CashShop, TheCatalogueFillsTheTabsAPurchaseGoesOutAndARealMoneyGoodsReachesTheStore) {
    roadtest::Road road("scripts/roads/cash-shop.play");
    const std::string shots = ::testing::TempDir() + "cash-shop";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        umbtest::ScopedRecordingSdk sdk;
        ASSERT_TRUE(host.enableRendering());
        umbtest::LocalServers& servers = *road.servers;
        umbtest::WriteGachaShow(road.ResourceFolder());
        // The sample's player holds no rubies: the game server's wallet message brings them.
        servers.PushGame({{767, Body().u64(5000).b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWallet::GetInstance()->GetCash() == 5000; }));
        CChargeEvent* charges = CChargeEvent::GetInstance();
        ASSERT_NE(charges, nullptr);
        const int spentBefore = charges->GetInfo(CChargeEvent::kSpendingKind)->m_nAmount;
        // The menu bar's shop button opens the shop on its package tab.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 201\nwait window CWndCashShop\n"));
        ASSERT_NE(CWndCashShop::GetInstance(), nullptr);
        EXPECT_EQ(CWndCashShop::GetInstance()->GetSelectedTab(), CWndCashShop::kTabPackage);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(2048); }));
        EXPECT_EQ(servers.GamePackets(2048).front().body, (Bytes{0x00, 0x00, 0x00, 0x00, 0x01}));

        const long long now = static_cast<long long>(client_t());
        const std::vector<CashGoods> goods = Catalogue(now);
        const std::vector<CashGoods> first(goods.begin(), goods.begin() + 20), last(goods.begin() + 20, goods.end());
        servers.PushGame({{2048, umbtest::CataloguePage(9, true, first, false)},
                          {2048, umbtest::CataloguePage(9, false, last, true)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return RowKeys().size() == 5; }));
        EXPECT_EQ(RowKeys(), (std::vector<std::string>{"DAILY", "FREE", "TIMED", "ENDING", "MONEY"}));
        ASSERT_EQ(CWndCashShop::GetInstance()->GetFixRows().size(), 2u);
        EXPECT_EQ(Text(Row("DAILY"), 1382), "일간");
        EXPECT_EQ(Text(Row("DAILY"), 1393), "0/3");
        EXPECT_EQ(Text(Row("FREE"), 1372), "무료");
        EXPECT_EQ(Text(Row("MONEY"), 1372), "KRW 4.99");
        EXPECT_EQ(Text(Row("ENDING"), 1411), "60");
        EXPECT_TRUE(host.screenshot(shots + "/page.png"));

        // The sale's last second, then gone within half a second of its end.
        const double end = static_cast<double>(now + 6);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return client_t() >= end; }));
        const double gone = client_t();
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return RowKeys().size() == 4; }));
        EXPECT_LE(client_t() - gone, 0.5 + 1.0 / 30);
        EXPECT_EQ(RowKeys(), (std::vector<std::string>{"DAILY", "FREE", "TIMED", "MONEY"}));
        {
            // The page without a countdown: nothing on it changes with the time it is taken at.
            roadtest::HudHidden hud;
            roadtest::Frames(host, 2);
            EXPECT_TRUE(umbtest::matchesGolden(umbtest::readPicture(*host.renderer()), "cash_shop_page.png", 8));
        }

        // Three of the daily goods through the purchase popup.
        Tap(host, Row("DAILY"), CPanelCashShopBase::kBuy);
        CWndCashShopPopup* popup = CWndCashShopPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_GT(popup->getLocalZOrder(), CWndCashShop::GetInstance()->getLocalZOrder());
        Tap(host, popup, CCashShopBuyPopup::kAdd1);
        Tap(host, popup, CCashShopBuyPopup::kAdd1);
        EXPECT_EQ(Text(popup, CCashShopBuyPopup::kQuantity), "3");
        EXPECT_TRUE(host.screenshot(shots + "/popup.png"));
        Tap(host, popup, CCashShopBuyPopup::kBuy);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(2049); }));
        // str "DAILY" | i32 0 | str "" | u8 product type 1 | u16 3
        EXPECT_EQ(servers.GamePackets(2049).front().body,
                  (Bytes{0x05, 'D', 'A', 'I', 'L', 'Y', 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00}));
        EXPECT_EQ(CWndCashShopPopup::GetInstance(), nullptr);
        // The server takes the 360 rubies: they count for the spending charge event.
        servers.PushGame({{767, Body().u64(5000 - 360).b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWallet::GetInstance()->GetCash() == 5000 - 360; }));
        EXPECT_EQ(charges->GetInfo(CChargeEvent::kSpendingKind)->m_nAmount, spentBefore + 360);

        // The server counts it and sends the draw.
        Body draw;
        draw.u8(5);
        for (int i = 0; i < 5; ++i) draw.i32(1 + i).i32(1).b(false);
        servers.PushGame({{1944, Body().str("DAILY").u8(1).u16(3).i64(0)}, {2052, draw}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndItemSelectResultWindow::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndItemSelectResultWindow::GetInstance()->GetResults().size(), 5u);
        EXPECT_EQ(Text(Row("DAILY"), 1393), "3/3");

        // The show: the flash at 8.5 s, then five face-down cards; a tap at each flips it, and the
        // confirm closes the window.
        ASSERT_NE(Show(), nullptr);
        EXPECT_EQ(Show()->GetCardCount(), 5);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Show()->GetElapsed() >= 8.4f; }));
        EXPECT_EQ(CWndItemSelectResultWindow::GetInstance()->getChildByTag(CGachaItemSelectAniLayer::kFlashTag),
                  nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            return CWndItemSelectResultWindow::GetInstance()->getChildByTag(CGachaItemSelectAniLayer::kFlashTag) !=
                   nullptr;
        }));
        EXPECT_NEAR(Show()->GetElapsed(), 8.5f, 1.0f / 30 + 1e-3f);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Show()->IsOpeningOver(); }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            return CWndItemSelectResultWindow::GetInstance()->getChildByTag(CGachaItemSelectAniLayer::kFlashTag) ==
                   nullptr;
        }));
        EXPECT_TRUE(Shown(CWndItemSelectResultWindow::kOpenAll));
        {
            roadtest::HudHidden hud;
            roadtest::Frames(host, 2);
            const umbtest::Picture down = umbtest::readPicture(*host.renderer());
            EXPECT_TRUE(umbtest::matchesGolden(down, "gacha_cards_down.png", 8));
        }
        for (int slot = 0; slot < 5; ++slot) {
            SCOPED_TRACE(slot);
            const plat::core::Vec2 at = PixelOfCard(slot);
            ASSERT_GE(at.x, 0) << "the card shows nowhere";
            ASSERT_TRUE(roadtest::PlayLines(host, "tap at " + std::to_string(static_cast<int>(at.x)) + " " +
                                                      std::to_string(static_cast<int>(at.y)) + "\n"));
            ASSERT_TRUE(roadtest::FramesUntil(host, [slot] { return Show()->IsOpened(slot); }));
        }
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Shown(CWndItemSelectResultWindow::kYes); }));
        roadtest::Frames(host, 150); // the backs dissolve
        {
            roadtest::HudHidden hud;
            roadtest::Frames(host, 2);
            const umbtest::Picture up = umbtest::readPicture(*host.renderer());
            EXPECT_TRUE(umbtest::matchesGolden(up, "gacha_cards_up.png", 8));
        }
        Tap(host, CWndItemSelectResultWindow::GetInstance(), CWndItemSelectResultWindow::kYes);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndItemSelectResultWindow::GetInstance() == nullptr; }));

        // The real-money goods: the server names the store product, the bridge buys it.
        Tap(host, Row("MONEY"), CPanelCashShopBase::kBuy);
        ASSERT_NE(CWndCashShopPopup::GetInstance(), nullptr);
        EXPECT_EQ(Text(CWndCashShopPopup::GetInstance(), CCashShopBuyPopup::kMoneyPrice), "KRW 4.99");
        Tap(host, CWndCashShopPopup::GetInstance(), CCashShopBuyPopup::kBuy);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(2049).size() == 2; }));
        EXPECT_EQ(servers.GamePackets(2049).back().body,
                  (Bytes{0x05, 'M', 'O', 'N', 'E', 'Y', 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00}));
        servers.PushGame({{264, PlayerRecord(2053, Body().str("gem_a").str("PAYLOAD-1"))}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !sdk.get()->calls.empty(); }));
        EXPECT_EQ(sdk.get()->calls, (std::vector<std::string>{"purchase gem_a PAYLOAD-1"}));

        // The Vorn edition's verdict on the store's purchase consumes it.
        sdk.get()->calls.clear();
        const eIPTarget edition = CConfig::GetInstance()->m_eIPTarget;
        CConfig::GetInstance()->m_eIPTarget = IP_TARGET_VORN;
        servers.PushGame({{1943, Body().i32(1).str("ORDER-1").str("receipt")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return sdk.get()->calls.size() == 3; }));
        EXPECT_EQ(sdk.get()->calls.back(), "pop product ORDER-1");
        CConfig::GetInstance()->m_eIPTarget = edition;
    });
    ASSERT_TRUE(road.Walk());
}
