// The auction house on the host against the local servers, played as a player plays it: a category
// touch asks for its listing; while the game server holds its 1795 a second touch sends nothing; the
// name search refuses one character and sends two; a sale's buy asks, the server warns, Yes buys, and
// the result reloads the page. Then a bag item is registered, the own list shows its slots and a
// listing is cancelled after its question; the chatting server's announcement turns the auction off
// and closes it, and the shop sell tab's boxes choose the grade-3 gear it sells. Each step is judged on what the game
// server received. The game server answers each auction request from the scenario (the gate freed, then the answer),
// except the category list, which the test holds and answers itself.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemwindows/CharacterInven.h"
#include "shop/NetMsgAuction.h"
#include "shop/ShopSellTab.h"
#include "shop/TabAuctionEnrollment.h"
#include "shop/TabAuctionPurchase.h"
#include "shop/WndAuction.h"
#include "support/AuctionPackets.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

namespace {

using umbtest::AuctionSale;
using umbtest::Body;
using umbtest::Bytes;

std::string Text(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

// Three potions on sale.
Bytes ThreeSales() {
    return umbtest::AuctionListBody({{41, 30, 0, {901, umbtest::kSamplePotion, 3}},
                                     {42, 1000, 0, {902, umbtest::kSamplePotion, 7}},
                                     {43, 250, 0, {903, umbtest::kSamplePotion, 1}}},
                                    2);
}

} // namespace

TEST(Auction, ThePurchasePageRegistrationAndTheSellTabReachTheServer) {
    roadtest::Road road("scripts/roads/cash-shop.play", [](umbtest::Scenario& scenario) {
        scenario.field.bag.push_back({static_cast<uint16_t>(umbtest::kSamplePotion), 10, 0, 0, 0});
        scenario.field.bag.push_back({static_cast<uint16_t>(umbtest::kSampleOldBlade), 1, 0, 0, 0});
        scenario.field.bag.push_back({static_cast<uint16_t>(umbtest::kSampleOldArmour), 1, 0, 0, 0});
        // The game server's scripted answers: the gate freed (1795 false), then the answer. The category
        // list (1797) is not answered: the test holds it and answers it itself.
        auto answer = [&](uint16_t request, const std::vector<std::pair<uint16_t, Bytes>>& replies) {
            scenario.pushes.push_back({false, CNetMsgAuction::kUse, Body().b(false), request, false, 0});
            for (const auto& [code, body] : replies) scenario.pushes.push_back({false, code, body, request, false, 0});
        };
        answer(CNetMsgAuction::kNameList, {{CNetMsgAuction::kList, ThreeSales()}});
        answer(CNetMsgAuction::kBuyBefore, {{CNetMsgAuction::kBuyBefore, Body().i64(42).b(true)}});
        answer(CNetMsgAuction::kBuy, {{CNetMsgAuction::kBuy, Body().i64(42).u8(0).b(false)}});
        answer(CNetMsgAuction::kRegUnit, {{CNetMsgAuction::kRegUnit, Body().u8(0)}});
        answer(
            CNetMsgAuction::kMyList,
            {{CNetMsgAuction::kMyList, umbtest::AuctionMyListBody({{61, 1500, 0, {904, umbtest::kSamplePotion, 5}},
                                                                   {62, 80, 0, {905, umbtest::kSamplePotion, 1}, false},
                                                                   {63, 90, 0, {906, umbtest::kSamplePotion, 2}}})}});
        answer(CNetMsgAuction::kMyCancel, {{CNetMsgAuction::kMyCancel, Body().i64(62).u8(0)}});
    });
    const std::string shots = ::testing::TempDir() + "auction";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        umbtest::LocalServers& servers = *road.servers;
        CUserAddInfo* info = CUserAddInfo::GetInstance();
        info->SetAuctionSellPrice(1, 1000000);
        auto count = [&](uint16_t code) { return servers.GamePackets(code).size(); };

        // The window asks for its first category; the server holds its 1795.
        ASSERT_NE(OPEN_UIFRAME("CWndAuction"), nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kList) == 1; }));
        EXPECT_EQ(servers.GamePackets(CNetMsgAuction::kList)[0].body,
                  (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CTabAuctionPurchase 1424 1\nframes 10\n"));
        EXPECT_EQ(count(CNetMsgAuction::kList), 1u) << "a touch while the first is unanswered sends nothing";
        servers.PushGame({{CNetMsgAuction::kUse, Body().b(false)}, {CNetMsgAuction::kList, ThreeSales()}});
        CTabAuctionPurchase* page = CTabAuctionPurchase::GetInstance();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return page->GetRows().size() == 3 && !info->GetUseAuction(); }));
        EXPECT_EQ(Text(page, CTabAuctionPurchase::kPageLabel), "1/2");
        roadtest::Frames(host, 21);
        EXPECT_TRUE(host.screenshot(shots + "/purchase.png"));

        // The name search: one character is refused, two go.
        ASSERT_TRUE(roadtest::PlayLines(host, "type CTabAuctionPurchase 1206 \"검\"\ntap CTabAuctionPurchase 1043\n"
                                              "wait window CWndAlert\n"));
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "아이템명을 2자 이상 입력해 주세요");
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\nwait closed CWndAlert\n"));
        EXPECT_EQ(count(CNetMsgAuction::kNameList), 0u);
        // A second character typed behind the first.
        ASSERT_TRUE(roadtest::PlayLines(host, "type CTabAuctionPurchase 1206 \"사\"\ntap CTabAuctionPurchase 1043\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kNameList) == 1; }));
        EXPECT_EQ(servers.GamePackets(CNetMsgAuction::kNameList)[0].body,
                  (Bytes{0x06, 0xEA, 0xB2, 0x80, 0xEC, 0x82, 0xAC, 0x01, 0, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return page->GetRows().size() == 3 && !info->GetUseAuction(); }));

        // A sale's buy: the question, the server's warning, Yes, the purchase, its result and the reload.
        // The row is looked up after the frames before the tap: a list answer in them rebuilds the rows.
        roadtest::TapLookedUp(
            host, [&]() -> CFrameLayer* { return page->GetRows().size() > 1 ? page->GetRows()[1] : nullptr; },
            CPanelAuctionPurchase::kBuy);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndAlert\ntap CWndAlert 1715\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kBuyBefore) == 1; }));
        EXPECT_EQ(servers.GamePackets(CNetMsgAuction::kBuyBefore)[0].body, (Bytes{42, 0, 0, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return CWndAlert::GetInstance() && CWndAlert::GetInstance()->IsSameKey("CNetMsgAuction_42"); }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1715\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kBuy) == 1; }));
        EXPECT_EQ(servers.GamePackets(CNetMsgAuction::kBuy)[0].body, (Bytes{42, 0, 0, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kList) == 2; }))
            << "the result reloads the page";
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndAlert\n"));
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "구매하신 물품은 메일로 발송되었습니다.");
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\nwait closed CWndAlert\n"));
        servers.PushGame({{CNetMsgAuction::kUse, Body().b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !info->GetUseAuction(); }));

        // Registering 5 of the bag's potions at 1500.
        CItem* potion = nullptr;
        CBag* bag = CUser2D::GetActiveUser()->GetContainer()->GetInventory();
        for (int slot = 0; slot < bag->GetPackSize() && !potion; ++slot)
            if (CItem* item = bag->GetItemAt(slot); item && item->GetIndex() == umbtest::kSamplePotion) potion = item;
        ASSERT_NE(potion, nullptr);
        auto* reg = dynamic_cast<CWndAuctionRegUnit*>(OPEN_UIFRAME("CWndAuctionRegUnit"));
        ASSERT_NE(reg, nullptr);
        reg->MakeIcon(potion);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kMyList) == 1; }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !info->GetUseAuction(); }));
        ASSERT_TRUE(roadtest::PlayLines(host,
                                        "type CWndAuctionRegUnit 1206 \"5\"\ntype CWndAuctionRegUnit 1207 \"1500\"\n"
                                        "tap CWndAuctionRegUnit 1043\nwait closed CWndAuctionRegUnit\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kRegUnit) == 1; }));
        Body reg5;
        reg5.u32(potion->GetId()).i16(5).u32(1500);
        EXPECT_EQ(servers.GamePackets(CNetMsgAuction::kRegUnit)[0].body, Bytes(reg5));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndAlert\ntap CWndAlert 1484\nwait closed CWndAlert\n"));

        // The own list: three listings use three of the eight slots; one is cancelled after its question.
        CWndAuction* window = CWndAuction::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !info->GetUseAuction(); }));
        roadtest::TapControl(host, window, CWndAuction::kTabEnrollment);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kMyList) == 2; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait label CTabAuctionEnrollment2 1408 \"판매등록 : 3/8\"\n"));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CTabAuctionEnrollment2 1423 1\n"));
        CTabAuctionEnrollment2* own = CTabAuctionEnrollment2::GetInstance();
        ASSERT_NE(own, nullptr);
        roadtest::TapLookedUp(
            host,
            [&]() -> CFrameLayer* {
                auto* list = dynamic_cast<CListControl*>(own->GetNodeAt(CTabAuctionEnrollment2::kList));
                auto* panel = list ? dynamic_cast<CPanelControl*>(list->GetItemAt(1)) : nullptr;
                return panel ? panel->GetFrameLayer() : nullptr;
            },
            CPanelAuctionList2::kCancel);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndAlert\ntap CWndAlert 1715\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(CNetMsgAuction::kMyCancel) == 1; }));
        EXPECT_EQ(servers.GamePackets(CNetMsgAuction::kMyCancel)[0].body, (Bytes{62, 0, 0, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait label CTabAuctionEnrollment2 1408 \"판매등록 : 2/8\"\n"));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndAlert\ntap CWndAlert 1484\nwait closed CWndAlert\n"));
        // The chatting server turns the auction off: its forward closes the window.
        servers.PushChatting({{CNetMsgAuction::kPriceReLoad, Bytes{}}, {CNetMsgAuction::kContentsUse, Bytes{0x0E}}});
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndAuction\n"));
        EXPECT_FALSE(info->GetAuctionContentsUse());

        // The sell tab: accessories and assistant items off, grade 3 on, which picks the old blade and
        // the old armour (the potion has no grade); the sell button sends their ids in grid order.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CCharacterStatusBar 76\nwait window CWndCharacterInven\nframes 21\n"
                                              "tap CTabCharacterEquip 1057\nframes 21\n"));
        CTabShopSell* sell = CTabShopSell::GetInstance();
        ASSERT_NE(sell, nullptr);
        ASSERT_TRUE(roadtest::PlayLines(
            host, "tap CTabShopSell 1146\ntap CTabShopSell 1178\ntap CTabShopSell 1733\nframes 21\n"));
        const std::vector<CItem*> chosen = sell->GetSellItems();
        ASSERT_EQ(chosen.size(), 2u);
        EXPECT_EQ(chosen[0]->GetIndex(), umbtest::kSampleOldBlade);
        EXPECT_EQ(chosen[1]->GetIndex(), umbtest::kSampleOldArmour);
        EXPECT_TRUE(host.screenshot(shots + "/sell.png"));
        Body sold;
        sold.u8(2).u32(chosen[0]->GetId()).u32(chosen[1]->GetId());
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabShopSell 1043\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return count(1371) == 1; }));
        EXPECT_EQ(servers.GamePackets(1371)[0].body, Bytes(sold));
    });
    ASSERT_TRUE(road.Walk());
}
