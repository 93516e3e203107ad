// The cash shop's popups played through the host as a player plays them: the purchase popup's quantity
// rules, prices and balances, its buy with the exact request and its shortage, the pet popup's typed
// quantity and its pet's preview, the detail popup, and the charge popups with their way to the shop.
#include "../net/net_road_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "data/PropItem.h"
#include "maps/ValueControls.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/Config.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/NetMsgCashShop.h"
#include "shop/ShopWindows.h"
#include "shop/WndCashShop.h"
#include "shop/WndCashShopPopup.h"
#include "support/CashShopPackets.h"
#include "support/RecordingSdk.h"
#include "support/ShopIconEdition.h"
#include "support/ShopLayouts.h"
#include "support/SkeletonFixtures.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "ui/EditControl.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace nettest;
using umbtest::Body;
using umbtest::Bytes;
using umbtest::CashGoods;
using umbtest::UiWindow;

namespace {

class CashShopPopupsTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        // The clear places the layout's shop and currency icons are drawn on.
        for (const auto& [name, bytes] : umbtest::ShopImages())
            if (name.find("_place.png") != std::string::npos) m_dir.write(name, bytes);
        CNetMsgCashShop::GetInstance()->AddMessage();
        m_user.SetLevel(30);
        m_user.ApplyActiveObj();
        CWallet::GetInstance()->SetCash(1000);
        CCashShopMgr::GetInstance()->m_nProductType = 1;
    }
    void TearDown() override {
        for (const char* window : {"CWndCashShopPopup", "CWndCashShopPetPopup", "CWndCashShopDetailPopup",
                                   "CWndCoinChargePopUp", "CWndGoldChargePopup", "CWndCashShop"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CObj2D::ClearActiveObj();
        CCashShopSpecial::DestroyInstance();
        CCashShopMgr::DestroyInstance();
        CWallet::DestroyInstance();
        NetRoadTest::TearDown();
    }
    std::vector<UiWindow> Layouts() const override { return umbtest::ShopLayouts(); }

    static CashItemInfo* File(std::vector<CashGoods> goods) {
        Bytes page = umbtest::CataloguePage(1, true, goods, false);
        Bytes body(page.begin() + 5, page.end()); // past the key and the first-page flag
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        CCashShopMgr::GetInstance()->SerializeClient(ar, true);
        return CCashShopMgr::GetInstance()->GetAllList().front();
    }
    static CashGoods Goods(float price, int priceKind = 2) {
        CashGoods g;
        g.key = "G1";
        g.name = "상품";
        g.desc = "설명";
        g.price = price;
        g.priceKind = priceKind;
        g.quantity = true;
        return g;
    }
    template <class TPopup> TPopup* Open(const char* name, const CashItemInfo* goods) {
        OPEN_UIFRAME(name, 0, true, true);
        TPopup* popup = TPopup::GetInstance();
        if (popup) popup->SetData(goods);
        stage->Settle();
        return popup;
    }
    void Press(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr) << id;
        stage->Tap(node);
        host.frames(2, 1.0f / 30);
        stage->Settle();
    }
    void Type(CFrameLayer* window, const std::string& text) {
        auto* box = dynamic_cast<CEditControl*>(window->GetNodeAt(CCashShopBuyPopup::kQuantityBox));
        ASSERT_NE(box, nullptr);
        box->SetString("");
        stage->Tap(box->GetEditBox());
        host.frames(2, 1.0f / 30);
        if (!text.empty()) { ASSERT_TRUE(host.typeText(text)); }
        ASSERT_TRUE(host.pressReturn());
        host.frames(2, 1.0f / 30);
        stage->Settle();
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "<none>";
    }
    static bool Shown(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        return node && node->isVisible();
    }

    CUser2D m_user;
};

TEST_F(CashShopPopupsTest, TheQuantityFollowsTheButtonsTheBoxTheStackAndTheBuyLimit) {
    CashGoods goods = Goods(100);
    goods.limitType = 1;
    goods.limitCount = 5;
    CashItemInfo* info = File({goods});
    Bytes limit = Body().str("G1").u8(1).u16(2).i64(0);
    CAr ar(limit.data(), static_cast<unsigned>(limit.size()), 1);
    CCashShopSpecial::GetInstance()->UpdateBuyLimit(ar);

    CWndCashShopPopup* popup = Open<CWndCashShopPopup>("CWndCashShopPopup", info);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup, 1382), "상품");
    EXPECT_EQ(popup->GetQuantity(), 1);
    const struct {
        const char* typed;
        int quantity;
    } typed[] = {{"0", 1}, {"", 1}, {"ab", 1}, {"2", 2}, {"25", 3}};
    for (const auto& c : typed) {
        Type(popup, c.typed);
        EXPECT_EQ(popup->GetQuantity(), c.quantity) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(Text(popup, 1408), std::to_string(c.quantity));
    }
    Press(popup, CCashShopBuyPopup::kInit);
    EXPECT_EQ(popup->GetQuantity(), 1);
    Press(popup, CCashShopBuyPopup::kAdd10);
    EXPECT_EQ(popup->GetQuantity(), 3) << "three purchases are left";
    EXPECT_FLOAT_EQ(popup->GetTotalPrice(), 300);
}

TEST_F(CashShopPopupsTest, ThePopupShowsTheEditionsShopIconAtThePicturesOwnSize) {
    m_dir.write("interface/icon/shop/7.png", umbtest::SheetPng(40, 30));
    m_dir.write("interface/icon/shop/7_edition.png", umbtest::SheetPng(50, 20));
    umbtest::ScopedShopIconEdition edition;
    CashGoods goods = Goods(100);
    goods.icon = 7;
    auto* popup = Open<CWndCashShopPopup>("CWndCashShopPopup", File({goods}));
    ASSERT_NE(popup, nullptr);
    auto* icon = dynamic_cast<plat::scene::Sprite*>(popup->GetNodeAt(1518));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), plat::core::Size(50, 20));
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_EQ(icon->getTexture()->getContentSize(), plat::core::Size(50, 20)) << "the edition's picture";
}

TEST_F(CashShopPopupsTest, TheMostAffordableQuantityAndTheBalanceColourFollowTheWallet) {
    CWallet::GetInstance()->SetCash(50);
    CWndCashShopPopup* popup = Open<CWndCashShopPopup>("CWndCashShopPopup", File({Goods(100)}));
    Press(popup, CCashShopBuyPopup::kAddMax);
    EXPECT_EQ(popup->GetQuantity(), 1) << "less than one unit affordable";
    auto* balance = dynamic_cast<CGoldControl*>(popup->GetNodeAt(1076));
    ASSERT_NE(balance, nullptr);
    EXPECT_TRUE(balance->isVisible());
    EXPECT_EQ(balance->GetString(), "50");
    EXPECT_EQ(dynamic_cast<CGoldControl*>(popup->GetNodeAt(1080))->GetString(), "100");
    EXPECT_FALSE(Shown(popup, 1279)) << "only the ruby pair shows";
    CWallet::GetInstance()->SetCash(1250);
    Press(popup, CCashShopBuyPopup::kAddMax);
    EXPECT_EQ(popup->GetQuantity(), 12);
    EXPECT_EQ(dynamic_cast<CGoldControl*>(popup->GetNodeAt(1080))->GetString(), "1,200");

    // A discount of 100: nothing to pay, and the most affordable leaves the quantity.
    CashGoods gift = Goods(100);
    gift.discount = 100;
    popup->SetData(File({gift}));
    Press(popup, CCashShopBuyPopup::kAdd5);
    Press(popup, CCashShopBuyPopup::kAddMax);
    EXPECT_EQ(popup->GetQuantity(), 6);
    EXPECT_FLOAT_EQ(popup->GetTotalPrice(), 0);
}

TEST_F(CashShopPopupsTest, BuyingSendsTheQuantityAndAShortageOpensTheChargePopupInstead) {
    ConnectGame();
    CWndCashShopPopup* popup = Open<CWndCashShopPopup>("CWndCashShopPopup", File({Goods(100)}));
    Press(popup, CCashShopBuyPopup::kAdd1);
    Press(popup, CCashShopBuyPopup::kAdd1);
    game.expectPacket(2049, Bytes{0x02, 'G', '1', 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00});
    Press(popup, CCashShopBuyPopup::kBuy);
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(CWndCashShopPopup::GetInstance(), nullptr) << "the popup closes once sent";

    popup = Open<CWndCashShopPopup>("CWndCashShopPopup", File({Goods(400)}));
    Press(popup, CCashShopBuyPopup::kAdd5); // 6 x 400 of 1,000 rubies
    Press(popup, CCashShopBuyPopup::kBuy);
    EXPECT_EQ(CWndCashShopPopup::GetInstance(), nullptr);
    ASSERT_NE(CWndCoinChargePopUp::GetInstance(), nullptr);
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance()->GetPrice(), 2400);
    // Real money: one unit, its price in KRW, no quantity and no balance test.
    CRootLayer::GetInstance()->DeleteFrame("CWndCoinChargePopUp");
    CWallet::GetInstance()->SetCash(0);
    CashGoods money = Goods(4.99f, 1);
    money.productId = "gem_1";
    popup = Open<CWndCashShopPopup>("CWndCashShopPopup", File({money}));
    EXPECT_EQ(Text(popup, 1409), "KRW 4.99");
    EXPECT_FALSE(Shown(popup, 1404));
    EXPECT_FALSE(Shown(popup, CCashShopBuyPopup::kAdd1));
    game.expectPacket(2049, Bytes{0x02, 'G', '1', 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00});
    Press(popup, CCashShopBuyPopup::kBuy);
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr);
}

TEST_F(CashShopPopupsTest, ThePetPopupTakesATypedQuantityAsTypedAndTheDetailPopupShowsTheText) {
    CashGoods goods = Goods(10);
    goods.limitType = 1;
    goods.limitCount = 5;
    goods.detail = "자세히";
    CashItemInfo* info = File({goods});
    CWndCashShopPetPopup* pet = Open<CWndCashShopPetPopup>("CWndCashShopPetPopup", info);
    ASSERT_NE(pet, nullptr);
    Type(pet, "9999");
    EXPECT_EQ(pet->GetQuantity(), 9999);
    Press(pet, CCashShopBuyPopup::kAdd1);
    EXPECT_EQ(pet->GetQuantity(), 5) << "the buttons apply the caps";

    CWndCashShopDetailPopup* detail = Open<CWndCashShopDetailPopup>("CWndCashShopDetailPopup", info);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Text(detail, 1382), "상품");
    Press(detail, 1054);
    EXPECT_EQ(CWndCashShopDetailPopup::GetInstance(), nullptr);
}

// The pet popup plays the idle of the goods' first pet at the bottom centre of its area 1035, its pages
// in the texture cache while it shows; another goods replaces the preview and its pages, and closing
// leaves none of them in the cache. A goods whose item has no record or whose pet has no skeleton shows
// none.
TEST_F(CashShopPopupsTest, ThePetPopupPreviewsTheGoodsPetAndLeavesNoPagesBehind) {
    auto pet = [](int index, int model, const char* name) {
        umbtest::ItemRecord record;
        record.prop.index = index;
        record.prop.itemKind = 55;
        record.prop.stackMax = 1;
        record.prop.equipPart = record.prop.equipPart2 = -1;
        record.prop.morphId = model;
        record.ids.name = static_cast<uint32_t>(index);
        return std::make_pair(record, umbtest::SheetEntry{0, static_cast<uint32_t>(index), name});
    };
    const auto cat = pet(700, 7, "Cat"), owl = pet(701, 8, "Owl"), ghost = pet(702, 9, "Ghost");
    m_dir.write("configure/propitem.dat",
                umbtest::BuildItemFile({cat.second, owl.second, ghost.second}, {cat.first, owl.first, ghost.first}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    const std::vector<umbtest::SkeletonAnimationSpec> idle = {{"idle", 1.0f}};
    umbtest::writeSkeleton(m_dir, PrefixPath::gui + "/spine/pet/7_pet", idle);
    umbtest::writeSkeleton(m_dir, PrefixPath::gui + "/spine/pet/8_pet", idle);
    m_dir.write(PrefixPath::gui + "/spine/pet/8_pet2.png", umbtest::skeletonPagePng());
    const struct {
        int item;
        bool preview;
        size_t pages;
    } cases[] = {{700, true, 1}, {701, true, 2}, {702, false, 0}, {703, false, 0}};
    CashGoods goods = Goods(10);
    goods.itemIndex[0] = 700;
    CWndCashShopPetPopup* popup = Open<CWndCashShopPetPopup>("CWndCashShopPetPopup", File({goods}));
    ASSERT_NE(popup, nullptr);
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    std::vector<std::string> earlier;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        goods.itemIndex[0] = c.item;
        popup->SetData(File({goods}));
        host.frames(2, 1.0f / 30);
        for (const std::string& page : earlier) EXPECT_EQ(cache->getTextureForKey(page), nullptr) << page;
        auto* skeleton = dynamic_cast<plat::spine::SkeletonAnimation*>(popup->GetPreview());
        EXPECT_EQ(skeleton != nullptr, c.preview);
        EXPECT_EQ(popup->GetPreviewTextures().size(), c.pages);
        for (const std::string& page : popup->GetPreviewTextures())
            EXPECT_NE(cache->getTextureForKey(page), nullptr) << page;
        if (skeleton) {
            EXPECT_EQ(skeleton->getParent(), popup);
            EXPECT_EQ(skeleton->getPosition(), plat::core::Vec2(100, 420 - 120 - 160));
            ASSERT_NE(skeleton->getCurrent(0), nullptr);
            EXPECT_EQ(skeleton->getCurrent(0)->getAnimation()->getName(), "idle");
            EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
        }
        EXPECT_EQ(std::count_if(
                      popup->getChildren().begin(), popup->getChildren().end(),
                      [](plat::scene::Node* n) { return dynamic_cast<plat::spine::SkeletonAnimation*>(n) != nullptr; }),
                  c.preview ? 1 : 0)
            << "the earlier preview is gone";
        earlier = popup->GetPreviewTextures();
    }
    goods.itemIndex[0] = 701;
    popup->SetData(File({goods}));
    const std::vector<std::string> pages = popup->GetPreviewTextures();
    ASSERT_EQ(pages.size(), 2u);
    CRootLayer::GetInstance()->DeleteFrame("CWndCashShopPetPopup");
    host.frames(2, 1.0f / 30);
    for (const std::string& page : pages) EXPECT_EQ(cache->getTextureForKey(page), nullptr) << page;
}

TEST_F(CashShopPopupsTest, TheChargePopupsSayWhatIsMissingAndLeadToTheShopsMoneyTab) {
    umbtest::ScopedRecordingSdk sdk;
    CWallet::GetInstance()->SetCash(30);
    EXPECT_FALSE(CWallet::GetInstance()->CheckCash(0, 100, true, 0));
    CWndCoinChargePopUp* coin = CWndCoinChargePopUp::GetInstance();
    ASSERT_NE(coin, nullptr);
    EXPECT_GT(coin->getNumberOfRunningActions(), 0u) << "it opens with the opening action";
    stage->Settle();
    EXPECT_EQ(Text(coin, 1371), "해당 컨텐츠 이용에는 100 루비가 필요합니다.");
    EXPECT_EQ(Text(coin, 1382), "현재 70 루비가 부족하므로");
    Press(coin, CWndCoinChargePopUp::kToShop);
    EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr);
    ASSERT_NE(CWndCashShop::GetInstance(), nullptr);
    EXPECT_EQ(CWndCashShop::GetInstance()->GetSelectedTab(), 1690);
    CRootLayer::GetInstance()->DeleteFrame("CWndCashShop");

    for (eIPTarget edition : {IP_TARGET_CORVATINE, IP_TARGET_VORN}) {
        CConfig::GetInstance()->m_eIPTarget = edition;
        sdk.get()->calls.clear();
        CWallet::GetInstance()->CheckCash(0, 100, true, 0);
        stage->Settle();
        Press(CWndCoinChargePopUp::GetInstance(), CWndCoinChargePopUp::kClose);
        EXPECT_EQ(CWndCoinChargePopUp::GetInstance(), nullptr);
        EXPECT_EQ(sdk.get()->calls, edition == IP_TARGET_VORN ? std::vector<std::string>{"placement Insufficient Ruby"}
                                                              : std::vector<std::string>{});
    }

    CWallet::GetInstance()->SetGold(1000);
    EXPECT_FALSE(CWallet::GetInstance()->CheckGold(1235000, true));
    CWndGoldChargePopup* gold = CWndGoldChargePopup::GetInstance();
    ASSERT_NE(gold, nullptr);
    EXPECT_GT(gold->getNumberOfRunningActions(), 0u) << "it opens with the opening action";
    stage->Settle();
    EXPECT_EQ(Text(gold, 1382), "현재 1,234,000 골드가 부족하므로");
    EXPECT_EQ(gold->getLocalZOrder(), 901);
    Press(gold, CWndGoldChargePopup::kToShop);
    EXPECT_EQ(CWndGoldChargePopup::GetInstance(), nullptr);
    ASSERT_NE(CWndCashShop::GetInstance(), nullptr);
    EXPECT_EQ(CWndCashShop::GetInstance()->GetSelectedTab(), 1690);
}

} // namespace
