// The enhance window and its strengthening tab as the player meets them: the zone hidden once while the
// window lives, the grid of both packs in pages of 24, the first tab press a full switch, a weapon's stat
// lines, rate, gold and material count, and the tab usable again after a start that sends nothing or a
// result for an emptied slot.
#include "EnhanceWindowFixture.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndNoticeAttackpower.h"
#include "shell/GuideService.h"

#include "controls/ScrollPage.h"
#include "core/Registered.h"
#include "enhance/WndMakeItem.h"
#include "hud/CharacterStatusBar.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/GuideService.h"
#include "shop/WndCashShop.h"
#include "support/CurrencyMessages.h"
#include "support/MakingLayouts.h"
#include "support/ShopLayouts.h"
#include "world/HudEvents.h"

TEST_F(EnhanceWindowTest, TheZoneIsHiddenOnceWhileTheWindowAndItsTabsLive) {
    const int before = CRootLayer::GetZoneVisibleCount();
    CWndEnhance* window = OpenEnhance();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(CTabEnhanceStrengthen::GetInstance(), nullptr) << "the strengthening tab's frame is made at once";
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before - 1);
    root->DeleteFrame("CWndEnhance");
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndEnhance::GetInstance(), nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before);
}

TEST_F(EnhanceWindowTest, TheGridListsBothPacksInPagesOf24AndTheFirstPressSwitchesFully) {
    const struct {
        int items;
        int pages;
    } cases[] = {{0, 1}, {24, 1}, {25, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        for (int slot = 0; slot < 30; ++slot) m_player.GetInventory()->SetItemAt(slot, nullptr);
        for (int i = 0; i < c.items; ++i) Put(CContainer::kInventory, i, kDrink, static_cast<unsigned>(100 + i));
        CWndEnhance* window = OpenEnhance();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->GetInventory(), nullptr);
        EXPECT_EQ(window->GetInventory()->GetIconCount(), c.pages * CWndEnhance::kSlotsPerPage);
        EXPECT_EQ(window->GetCurrentTab(), -1) << "no switch yet";
        EXPECT_EQ(Label(window, CWndEnhance::kFillCount), std::to_string(c.items) + "/30");
        root->DeleteFrame("CWndEnhance");
        host.frame(1.0f / 30);
    }
    Put(CContainer::kEquipment, 15, kBlade, 1);
    Put(CContainer::kInventory, 0, kDrink, 2);
    CWndEnhance* window = OpenEnhance();
    window->OnButtonClick(nullptr, CWndEnhance::kTabStrengthen);
    EXPECT_EQ(window->GetCurrentTab(), CWndEnhance::kTabStrengthen);
    EXPECT_EQ(window->GetShownTabs(), std::vector<int>{CWndEnhance::kTabStrengthen});
    // The strengthening list: the worn sword first, then the bag, under the equipment filter.
    EXPECT_EQ(window->GetInventory()->GetItem(0)->GetId(), 1u);
    EXPECT_EQ(window->GetInventory()->GetFilter(), CInventoryControl::kTabEquipment);
}

// An item message's refresh keeps the grid's slots while the page count stays, and with them the filter
// the player chose, placing the items again; a new page count lays the grid out anew on "all".
TEST_F(EnhanceWindowTest, ARefreshOfTheSamePageCountKeepsTheGridsSlotsAndFilter) {
    for (int i = 0; i < 3; ++i) Put(CContainer::kInventory, i, kDrink, static_cast<unsigned>(100 + i));
    CWndEnhance* window = OpenEnhance();
    ASSERT_NE(window, nullptr);
    CInventoryControl* grid = window->GetInventory();
    ASSERT_NE(grid, nullptr);
    plat::scene::Node* first = grid->GetItemIcon(0);
    grid->SetFilter(CInventoryControl::kTabPotion);
    Put(CContainer::kInventory, 3, kDrink, 103);
    window->CreateBagItem();
    EXPECT_EQ(grid->GetItemIcon(0), first) << "the slot nodes stay";
    EXPECT_EQ(grid->GetFilter(), CInventoryControl::kTabPotion);
    EXPECT_EQ(grid->GetBagMap().size(), 4u);
    ASSERT_NE(grid->GetItemIcon(3), nullptr);
    EXPECT_TRUE(grid->GetItemIcon(3)->isVisible()) << "the new potion shows";
    EXPECT_FALSE(grid->GetItemIcon(4)->isVisible());
    EXPECT_EQ(Label(window, CWndEnhance::kFillCount), "4/30");

    for (int i = 4; i < 25; ++i) Put(CContainer::kInventory, i, kDrink, static_cast<unsigned>(100 + i));
    window->CreateBagItem();
    EXPECT_EQ(grid->GetIconCount(), 2 * CWndEnhance::kSlotsPerPage);
    EXPECT_EQ(grid->GetFilter(), CInventoryControl::kTabAll);
    EXPECT_TRUE(grid->GetItemIcon(24)->isVisible());
}

TEST_F(EnhanceWindowTest, ASlottedWeaponShowsItsLinesRateGoldAndCount) {
    Put(CContainer::kInventory, 0, kBlade, 1, 1, 2);
    Put(CContainer::kInventory, 1, kStone, 2, 5);
    CWndEnhance* window = OpenEnhance();
    window->OnBnClickedEnhance1Strengthen(true);
    CTabEnhanceStrengthen* tab = CTabEnhanceStrengthen::GetInstance();
    ASSERT_NE(tab, nullptr);
    TapKey(window, 0);
    ASSERT_NE(tab->GetSlotted(), nullptr);
    EXPECT_EQ(tab->GetMaterialIndex(), kStone) << "the first material of level 3 is picked from the bag";
    EXPECT_EQ(Label(tab, CTabEnhanceStrengthen::kName), "+2 Sword");
    EXPECT_EQ(Label(tab, CTabEnhanceStrengthen::kRate), "90%");
    EXPECT_EQ(Label(tab, CTabEnhanceStrengthen::kGold), "1,000");
    EXPECT_EQ(Label(tab, CTabEnhanceStrengthen::kCount), "5/1");
    EXPECT_FALSE(Label(tab, CTabEnhanceStrengthen::kNowLines[0]).empty()) << "the attack line at +2";
    EXPECT_FALSE(Label(tab, CTabEnhanceStrengthen::kNextLines[0]).empty()) << "the attack line at +3";
    EXPECT_TRUE(StartEnabled(tab));
    // An event buff of the strengthening gold halves the cost.
    umbtest::BodyReader list(umbtest::EventBuffList(
        {{.id = 1, .kind = 6, .rate = 0.5f, .start = -1000000000000LL, .end = 1000000000000LL}}));
    ASSERT_TRUE(CEventBuffMgr::GetInstance()->EventBuffAdd(list.ar));
    TapKey(window, 0); // the slotted item again: the tab is cleared
    EXPECT_EQ(tab->GetSlotted(), nullptr);
    TapKey(window, 0);
    EXPECT_EQ(Label(tab, CTabEnhanceStrengthen::kGold), "500");
    CEventBuffMgr::DestroyInstance();
}

TEST_F(EnhanceWindowTest, AStartThatSendsNothingLeavesTheTabUsable) {
    CTabEnhanceStrengthen* tab = SlotSword();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->GetMaterialIndex(), kStone);
    // The item rose a level behind the tab's back: level 3 wants the second stone, so no request goes.
    m_player.GetInventory()->GetItemAt(0)->SetSpecialLevel(2);
    tab->OnButtonClick(nullptr, CTabEnhanceStrengthen::kStart);
    EXPECT_FALSE(tab->IsAniPlay()) << "nothing was sent: nothing is awaited";
}

TEST_F(EnhanceWindowTest, AResultForAnEmptiedSlotEndsTheWait) {
    CTabEnhanceStrengthen* tab = SlotSword();
    ASSERT_NE(tab, nullptr);
    tab->OnButtonClick(nullptr, CTabEnhanceStrengthen::kStart);
    ASSERT_TRUE(tab->IsAniPlay()) << "the request went out";
    // The sword goes (sold elsewhere) before the result.
    m_player.GetInventory()->SetItemAt(0, nullptr);
    GetEnhanceReplies()->OnItemsChanged(nullptr);
    GetEnhanceReplies()->OnEnhanceResult(0);
    host.frame(1.0f / 30);
    EXPECT_FALSE(tab->IsAniPlay());
    EXPECT_EQ(CWndMainEnhance01StrengthenNew3::GetInstance(), nullptr) << "no overlay for an empty slot";
}

TEST_F(EnhanceWindowTest, ResultCodesOpenTheOverlayOrGiveTheButtonBack) {
    CTabEnhanceStrengthen* tab = SlotSword();
    ASSERT_NE(tab, nullptr);
    tab->OnButtonClick(nullptr, CTabEnhanceStrengthen::kStart);
    GetEnhanceReplies()->OnEnhanceResult(8192);
    EXPECT_FALSE(tab->IsAniPlay());
    EXPECT_TRUE(StartEnabled(tab));
    EXPECT_EQ(CWndMainEnhance01StrengthenNew3::GetInstance(), nullptr);
    EXPECT_EQ(CWndMainEnhance01StrengthenNew2::GetInstance(), nullptr);

    tab->OnButtonClick(nullptr, CTabEnhanceStrengthen::kStart);
    m_player.GetInventory()->GetItemAt(0)->SetSpecialLevel(2);
    GetEnhanceReplies()->OnEnhanceResult(0);
    host.frames(2, 1.0f / 30);
    CWndMainEnhance01StrengthenNew3* overlay = CWndMainEnhance01StrengthenNew3::GetInstance();
    ASSERT_NE(overlay, nullptr) << "a rate below 100 shows the overlay";
    overlay->OnButtonClick(nullptr, 1043);
    host.frames(2, 1.0f / 30);
    CWndMainEnhance01StrengthenNew2* popup = CWndMainEnhance01StrengthenNew2::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Label(popup, CWndMainEnhance01StrengthenNew2::kName), "+2 Sword");
    EXPECT_EQ(Label(popup, CWndMainEnhance01StrengthenNew2::kLevelBefore), "1");
    EXPECT_EQ(Label(popup, CWndMainEnhance01StrengthenNew2::kLevelAfter), "2");
    EXPECT_TRUE(popup->GetNodeAt(CWndMainEnhance01StrengthenNew2::kSuccessMark)->isVisible());
    EXPECT_FALSE(popup->GetNodeAt(CWndMainEnhance01StrengthenNew2::kFailMark)->isVisible());
}

// The window's help and ruby buttons open the cash shop on its ruby tab and its gold button on its gold
// tab: the shop's money list for both.
TEST_F(EnhanceWindowTest, TheShopButtonsOpenTheCashShopOnItsMoneyList) {
    std::vector<umbtest::UiWindow> windows = umbtest::EnhanceLayouts();
    for (const umbtest::UiWindow& window : umbtest::ShopLayouts()) windows.push_back(window);
    WriteLayouts(windows);
    for (int button : {CWndEnhance::kHelp, CWndEnhance::kShopRuby, CWndEnhance::kShopGold}) {
        SCOPED_TRACE(button);
        CWndEnhance* window = OpenEnhance();
        ASSERT_NE(window, nullptr);
        PressNode(window->GetNodeAt(static_cast<unsigned>(button)));
        host.frames(2, 1.0f / 30);
        CWndCashShop* shop = CWndCashShop::GetInstance();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetSelectedTab(), CWndCashShop::kTabMoney);
        root->DeleteFrame("CWndCashShop");
        root->DeleteFrame("CWndEnhance");
        host.frames(2, 1.0f / 30);
    }
}

// The gold and ruby displays of the enhance and the crafting window follow the game connection's gold
// and cash messages while the window is open, each showing its own currency.
TEST_F(EnhanceWindowTest, TheCurrencyDisplaysFollowTheWalletWhileOpen) {
    std::vector<umbtest::UiWindow> windows = umbtest::EnhanceLayouts();
    for (const umbtest::UiWindow& window : umbtest::MakingLayouts()) windows.push_back(window);
    WriteLayouts(windows);
    umbtest::ExpectCurrencyDisplaysFollow(
        {{"CWndEnhance", CWndEnhance::kGold, CWndEnhance::kCash, true},
         {"CWndMakeItem", CWndMakeItem::kGold, CWndMakeItem::kCash, true}},
        [this](const char* name) {
            CFrameLayer* window = Open(name);
            host.frames(2, 1.0f / 30);
            return window;
        },
        [this](CFrameLayer* window, int id) { return Label(window, id); },
        [this](const char* name) {
            root->DeleteFrame(name);
            host.frames(2, 1.0f / 30);
        });
}

// The tabs set the grid's click sound: silent for strengthening, heard for option change and
// dismantling.
TEST_F(EnhanceWindowTest, TheGridsClickSoundFollowsTheTab) {
    CWndEnhance* window = OpenEnhance();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetInventory(), nullptr);
    const struct {
        int tab;
        bool muted;
    } cases[] = {{CWndEnhance::kTabStrengthen, true},
                 {CWndEnhance::kTabOptionChange, false},
                 {CWndEnhance::kTabStrengthen, true},
                 {CWndEnhance::kTabResolution, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        window->OnButtonClick(nullptr, c.tab);
        EXPECT_EQ(window->GetInventory()->IsSoundMute(), c.muted);
    }
}

// A tutorial step's release unblocks the grid's filter tabs; an item step turns the grid to the page of
// the first inventory item of the step's index, without moving it for an item on the first page.
TEST_F(EnhanceWindowTest, TutorialStepsUnblockTheFilterTabsAndTurnToTheStepsItem) {
    for (int i = 0; i < 25; ++i) Put(CContainer::kInventory, i, kDrink, static_cast<unsigned>(100 + i));
    Put(CContainer::kInventory, 25, kStone, 200, 3);
    CWndEnhance* window = OpenEnhance();
    ASSERT_NE(window, nullptr);
    CInventoryControl* grid = window->GetInventory();
    ASSERT_NE(grid, nullptr);
    CScrollPage* pages = grid->GetScrollPage();
    ASSERT_NE(pages, nullptr);
    grid->SetBlockTabs(true);
    ASSERT_NE(grid->getChildByTag(CInventoryControl::kBlockerTag), nullptr);
    CGuideContent step;
    step.m_nTargetType = 3;
    step.m_vecTargetId = {kDrink};
    window->InitGuideFrame(&step, false);
    EXPECT_EQ(pages->GetNowPage(), 0) << "a potion is on the first page";
    step.m_vecTargetId = {kStone};
    window->InitGuideFrame(&step, false);
    EXPECT_EQ(pages->GetNowPage(), 1) << "the stone is the 26th item";
    EXPECT_NE(grid->getChildByTag(CInventoryControl::kBlockerTag), nullptr) << "an item step blocks on";
    window->InitGuideFrame(&step, true);
    EXPECT_EQ(grid->getChildByTag(CInventoryControl::kBlockerTag), nullptr);
}

// The status bar's two enhancement notice flags: a zone entry sets the second to the negation of the
// first; every switch and the window's close clear one flag (the first while it is set) for each time
// the strengthening tab was seen before it.
TEST_F(EnhanceWindowTest, SeeingTheStrengtheningTabClearsTheStatusBarsNoticeFlags) {
    CCharacterStatusBar* bar = CCharacterStatusBar::create();
    ASSERT_NE(bar, nullptr);
    ui->addChild(bar);
    struct Forget {
        ~Forget() { CCharacterStatusBar::ClearInstance(); }
    } forget;
    ICharacterBarListener* listener = CRegistered<ICharacterBarListener>::Find();
    ASSERT_NE(listener, nullptr);
    EXPECT_FALSE(bar->IsEnhanceNotice(0));
    EXPECT_FALSE(bar->IsEnhanceNotice(1));
    listener->OnZoneJoined();
    EXPECT_TRUE(bar->IsEnhanceNotice(1));
    const struct {
        bool first, second;       // the flags before
        std::vector<int> presses; // the tabs switched to
        bool closed;              // the window closed after
        bool firstAfter, secondAfter;
    } cases[] = {
        {false, true, {CWndEnhance::kTabStrengthen}, false, false, true},
        {false, true, {CWndEnhance::kTabStrengthen, CWndEnhance::kTabOptionChange}, false, false, false},
        {true, true, {CWndEnhance::kTabStrengthen, CWndEnhance::kTabOptionChange}, false, false, true},
        {true, true, {CWndEnhance::kTabStrengthen, CWndEnhance::kTabOptionChange}, true, false, false},
        {true, false, {CWndEnhance::kTabOptionChange}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses.size());
        bar->SetEnhanceNotice(0, c.first);
        bar->SetEnhanceNotice(1, c.second);
        CWndEnhance* window = OpenEnhance();
        ASSERT_NE(window, nullptr);
        for (int tab : c.presses) window->OnButtonClick(nullptr, tab);
        if (c.closed) {
            root->DeleteFrame("CWndEnhance");
            host.frame(1.0f / 30);
        }
        EXPECT_EQ(bar->IsEnhanceNotice(0), c.firstAfter);
        EXPECT_EQ(bar->IsEnhanceNotice(1), c.secondAfter);
        root->DeleteFrame("CWndEnhance");
        host.frame(1.0f / 30);
    }
    // A zone entry with the first flag set clears the second.
    bar->SetEnhanceNotice(0, true);
    bar->SetEnhanceNotice(1, true);
    listener->OnZoneJoined();
    EXPECT_FALSE(bar->IsEnhanceNotice(1));
}

// The strengthening tab's sparkle waits stopped and is kept when its effect ends.
TEST_F(EnhanceWindowTest, TheStrengtheningSparkleWaitsStopped) {
    ASSERT_NE(OpenEnhance(), nullptr);
    CTabEnhanceStrengthen* tab = CTabEnhanceStrengthen::GetInstance();
    ASSERT_NE(tab, nullptr);
    auto* sparkle = dynamic_cast<FRKParticleNode3D*>(tab->GetNodeAt(CTabEnhanceStrengthen::kParticle));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->isVisible());
    EXPECT_FALSE(sparkle->IsAutoRemove());
}

namespace {

// A guide that counts the windows it is asked to put its step on.
struct ActivationsGuide final : CNoGuideService {
    void ActivateGuideControl(int frameId, bool flag) override {
        if (frameId == CWndEnhance::kFrameId && !flag) ++activations;
    }
    int activations = 0;
};

} // namespace

// The item tooltip opens the enhance window on the tab its item is for: the socket ticket (18025) on
// socket creation with the guide put on the window, a spirit stone on option change; its enhance button
// on option change for a spirit stone, socket creation for a gem, strengthening for a stone, each with the
// guide put on the window. The ticket's and the stone's tooltips stay; the option change and socket tabs
// close it.
TEST_F(EnhanceWindowTest, TheTooltipOpensTheEnhanceWindowOnTheTabOfItsItem) {
    enum : int { kSocketTicket = 18025, kSpirit = 700, kGem = 701, kStoneItem = 702 };
    dir.write("configure/propitem.dat", umbtest::items::BuildPotionTable({kSocketTicket, kSpirit, kGem, kStoneItem}));
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    const std::pair<int, short> kinds[] = {{kSpirit, 43}, {kGem, 38}, {kStoneItem, 19}};
    for (const auto& [index, kind] : kinds) CPropItem::GetInstance()->GetPropItem(index)->itemKind = kind;
    ActivationsGuide guide;
    IGuideService* before = &GetGuideService();
    SetGuideService(&guide);
    const struct {
        const char* what;
        int index;
        bool enhanceButton; // else the use button
        int tab, activations;
        bool tooltipStays;
    } cases[] = {
        {"the socket ticket's use", kSocketTicket, false, CWndEnhance::kTabSocketCreate, 1, true},
        {"a spirit stone's use (opened with the guide)", kSpirit, false, CWndEnhance::kTabOptionChange, 1, false},
        {"a spirit stone's enhance button", kSpirit, true, CWndEnhance::kTabOptionChange, 1, false},
        {"a gem's enhance button", kGem, true, CWndEnhance::kTabSocketCreate, 1, false},
        {"a stone's enhance button", kStoneItem, true, CWndEnhance::kTabStrengthen, 1, true},
    };
    unsigned id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        guide.activations = 0;
        m_player.GetInventory()->SetItemAt(0, nullptr);
        CItem* item = Put(CContainer::kInventory, 0, c.index, ++id);
        CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(3, item, nullptr, nullptr, nullptr);
        ASSERT_NE(tooltip, nullptr);
        ASSERT_NE(tooltip->GetBody(), nullptr);
        if (c.enhanceButton)
            tooltip->GetBody()->OnButton_Enhance(nullptr);
        else
            tooltip->GetBody()->OnButton_Use(nullptr);
        host.frames(2, 1.0f / 30);
        CWndEnhance* window = CWndEnhance::GetInstance();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetCurrentTab(), c.tab);
        EXPECT_EQ(guide.activations, c.activations);
        EXPECT_EQ(CWndItemTooltip::GetInstance() != nullptr, c.tooltipStays);
        root->DeleteFrame("CWndItemTooltip");
        root->DeleteFrame("CWndEnhance");
        host.frames(2, 1.0f / 30);
    }
    SetGuideService(before);
}

// While the strengthening result shows, the quick menu's combat-power change waits in the tab; the
// result's end tells it.
TEST_F(EnhanceWindowTest, TheStrengthResultKeepsTheCombatPowerChangeForItsEnd) {
    static int s_power = 1000;
    s_power = 1000;
    int (*savedPower)(CUser2D*) = CItemWindowHooks::Get().pfnUserPower;
    CItemWindowHooks::Get().pfnUserPower = [](CUser2D*) { return s_power; };
    CWndConvenientMenu* menu = CWndConvenientMenu::create();
    ASSERT_NE(menu, nullptr);
    root->addChild(menu);
    menu->SetTotalAttackPower(false, 0); // the first total is taken as it is
    ASSERT_EQ(menu->GetStoredAttackPower(), 1000);

    CTabEnhanceStrengthen* tab = SlotSword();
    ASSERT_NE(tab, nullptr);
    tab->OnButtonClick(nullptr, CTabEnhanceStrengthen::kStart);
    m_player.GetInventory()->GetItemAt(0)->SetSpecialLevel(2);
    GetEnhanceReplies()->OnEnhanceResult(0);
    host.frames(2, 1.0f / 30);
    CWndMainEnhance01StrengthenNew3* overlay = CWndMainEnhance01StrengthenNew3::GetInstance();
    ASSERT_NE(overlay, nullptr);
    s_power = 1150;
    menu->SetTotalAttackPower(false, 0);
    EXPECT_EQ(tab->GetPendingPower(), 150);
    EXPECT_EQ(CWndNoticeAttackpower::GetInstance(), nullptr) << "nothing over the result";
    overlay->OnButtonClick(nullptr, 1043);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(tab->GetPendingPower(), 0);
    EXPECT_NE(CWndNoticeAttackpower::GetInstance(), nullptr) << "the result's end tells the change";

    root->DeleteFrame("CWndNoticeAttackpower");
    menu->removeFromParentAndCleanup(true);
    CWndConvenientMenu::ClearInstance();
    CItemWindowHooks::Get().pfnUserPower = savedPower;
}
