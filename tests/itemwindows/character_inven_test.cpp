// The character inventory as the portrait opens it: the bag grid and the worn items around the figure,
// the figure's skin by the worn weapon's enhance level, the counted zone visibility, and taps on the
// grid and the worn slots opening the tooltip with their open kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "core/PrefixPath.h"
#include "data/PropItem.h"
#include "growth/trait/TraitWindows.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemTooltip.h"
#include "messages/NetGame.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/GuideService.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/ItemWindowPlayer.h"
#include "support/SkeletonFixtures.h"
#include "support/SkillLayouts.h"
#include "support/WindowStage.h"
#include "ui/UIXmlManager.h"
#include "ui/WndAlert.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

using namespace umbtest::items;

namespace {

// A tutorial guide running one step.
struct OneStepGuide final : CNoGuideService {
    const CGuideContent* step = nullptr;
    bool IsEnabled() const override { return step != nullptr; }
    bool IsRunning() const override { return step != nullptr; }
    const CGuideContent* FrontContent() const override { return step; }
};

CGuideContent Step(int targetType, int target) {
    CGuideContent step;
    step.m_nTargetType = targetType;
    step.m_vecTargetId = {target, 0, CTabCharacterEquip::kGrid};
    return step;
}

class CharacterInvenTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteLayouts(umbtest::InventoryAndTooltipLayouts());
        // The class has no figure name in the script texts: the stem is the folder alone.
        umbtest::writeEnhanceSkinnedSkeleton(dir, PrefixPath::gui + "/spine/character/");
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        umbtest::MakeItemWindowPlayer(m_player, true);
    }
    void TearDown() override {
        WindowTest::TearDown();
        CObj2D::ClearActiveObj();
    }
    CItem* Put(int pack, int slot, int index, unsigned id, int level = 0) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(1);
        item.SetSpecialLevel(level);
        return m_player.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }
    CWndCharacterInven* OpenInven() {
        auto* inven = dynamic_cast<CWndCharacterInven*>(Open("CWndCharacterInven"));
        host.frames(21, 1.0f / 30);
        return inven;
    }
    static std::string Skin() {
        CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance();
        return slots && slots->GetFigure() ? slots->GetFigure()->getSkinName() : "<no figure>";
    }

    CUser2D m_player;
};

TEST_F(CharacterInvenTest, TheFiguresSkinFollowsTheWornWeaponsEnhanceLevel) {
    Put(CContainer::kEquipment, 15, kSword, 1, 12);
    ASSERT_NE(OpenInven(), nullptr);
    CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(Skin(), "enhance_fx_blue");
    // A single-slot refresh of another slot keeps it.
    Put(CContainer::kEquipment, 2, kArmor, 2);
    slots->UpdateIcon(2);
    EXPECT_EQ(Skin(), "enhance_fx_blue");
    const struct {
        int level;
        const char* skin;
    } cases[] = {{5, "enhance_fx_none"}, {6, "enhance_fx_yellow"}, {15, "enhance_fx_purple"}, {20, "enhance_fx_red"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        m_player.GetEquipment()->GetItemAt(15)->SetSpecialLevel(c.level);
        slots->UpdateIcon(15);
        EXPECT_EQ(Skin(), c.skin);
    }
    m_player.GetEquipment()->SetItemAt(15, nullptr);
    slots->UpdateIcon(15);
    EXPECT_EQ(Skin(), "enhance_fx_none") << "no weapon worn";
    ASSERT_NE(slots->GetEquipIconMap().count(15), 0u);
    EXPECT_FALSE(slots->GetEquipIconMap().at(15)->isVisible()) << "an empty slot is hidden";
}

TEST_F(CharacterInvenTest, TheZoneIsHiddenOnceWhileTheSlotWindowLives) {
    const int before = CRootLayer::GetZoneVisibleCount();
    ASSERT_NE(OpenInven(), nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before - 1);
    // Pages switch back and forth without touching the count.
    CWndCharacterEquipSlot::GetInstance()->SlotChange(1);
    CWndCharacterEquipSlot::GetInstance()->SlotChange(0);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before - 1);
    root->DeleteFrame("CWndCharacterInven");
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndCharacterEquipSlot::GetInstance(), nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before);
}

// The balances follow the game connection's gold and cash messages, written by hand, while the
// inventory is open; the mark is shown only for a transformed player (none here).
TEST_F(CharacterInvenTest, TheBalancesFollowTheGoldAndCashMessages) {
    ASSERT_NE(OpenInven(), nullptr);
    auto shown = [](int id) {
        auto* label =
            dynamic_cast<CLabelControl*>(CWndCharacterInven::GetInstance()->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : std::string("<none>");
    };
    auto u64 = [](uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
    Reader gold(u64(1234567) + std::string(4, '\0'));
    g_NetGame.OnGold(gold.ar(), nullptr);
    EXPECT_EQ(shown(1278), "1,234,567");
    Reader cash(u64(4321) + std::string(1, '\0'));
    g_NetGame.OnCoin(cash.ar(), nullptr);
    EXPECT_EQ(shown(1080), "4,321");
    EXPECT_EQ(shown(1278), "1,234,567");
    Reader cut(u64(9));
    g_NetGame.OnGold(cut.ar(), nullptr);
    EXPECT_EQ(shown(1278), "1,234,567") << "a gold message cut short changes nothing";
    CWallet::DestroyInstance();
}

TEST_F(CharacterInvenTest, TapsOpenTheTooltipWithTheOpenKindOfWhereTheItemIs) {
    Put(CContainer::kEquipment, 15, kSword, 1, 12);
    Put(CContainer::kInventory, 0, kSword, 2);
    Put(CContainer::kInventory, 1, kPotion, 3);
    Put(CContainer::kInventory, 2, kGem, 4);
    ASSERT_NE(OpenInven(), nullptr);
    CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetGrid() ? tab->GetGrid()->GetSlot() : 0, 24) << "6 x 4 a page";
    auto* count = dynamic_cast<CLabelControl*>(tab->GetNodeAt(CTabCharacterEquip::kCount));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetString(), "3/30");
    const struct {
        const char* what;
        int id, bag;
        int openKind; // 0: no tooltip
        unsigned item;
    } cases[] = {
        {"a bag weapon", 0, CContainer::kInventory, 4, 2},
        {"a potion", 1, CContainer::kInventory, 3, 3},
        {"a gem", 2, CContainer::kInventory, 11, 4},
        {"the worn weapon", 95, CContainer::kEquipment, 6, 1},
        {"an empty worn slot", 82, CContainer::kEquipment, 0, 0},
        {"a slot id outside the table is dropped", 80 + 10, CContainer::kEquipment, 0, 0},
        {"and so is a negative one", 3, CContainer::kEquipment, 0, 0},
        {"a filter tab is no item", 1000, CContainer::kInventory, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->DeleteFrame("CWndItemTooltip");
        tab->OnShortcutClick(nullptr, c.id, c.bag);
        CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
        if (c.openKind == 0) {
            EXPECT_EQ(tooltip, nullptr);
            continue;
        }
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->GetOpenKind(), c.openKind);
        EXPECT_EQ(tooltip->GetItemId(), c.item);
    }
}

// While the equipment tab does not show (the auction's other pages hide it), a touch on a worn item goes
// to the traits window when it shows: it opens the item's tooltip there; an empty slot opens nothing.
// The traits window's detail popup is drawn over the slot window.
// The bag-full box, as an item the bag cannot take raises it: not while the player looks at the bag's
// tab; its check box and OK, pressed as a player presses them, hand the inventory the main menu to close.
TEST_F(CharacterInvenTest, TheBagFullBoxStaysShutOverTheBagAndItsOkOpensTheBagWithTheMenu) {
    std::vector<umbtest::UiWindow> windows = umbtest::InventoryAndTooltipLayouts();
    windows.push_back(umbtest::MessageBoxLayout());
    WriteLayouts(windows);
    // The message box's button and check box images.
    for (const auto& [path, bytes] : umbtest::BuildWindowFiles())
        if (path.rfind("interface/", 0) == 0) dir.write(path, bytes);
    CUserAddInfo::GetInstance();
    CWndCharacterInven* inven = OpenInven();
    ASSERT_NE(inven, nullptr);
    ASSERT_NE(CTabCharacterEquip::GetInstance(), nullptr);
    g_NetGame.ShowAlertNotSlot();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "the equipment tab is shown";

    // Another tab over the bag: the box opens.
    CTabCharacterEquip::GetInstance()->setVisible(false);
    g_NetGame.ShowAlertNotSlot();
    CWndAlert* box = CWndAlert::GetInstance();
    ASSERT_NE(box, nullptr);
    host.frames(21, 1.0f / 30);
    // Ticking the check box answers the box without closing it: the open inventory no longer closes
    // the main menu.
    inven->SetCloseMainMenu(true);
    PressNode(box->GetNodeAt(CWndAlert::ALERT_CHECK));
    ASSERT_EQ(CWndAlert::GetInstance(), box);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_FALSE(inven->IsCloseMainMenu());
    // OK opens the bag, which closes the main menu with itself, and keeps the box away from now on.
    PressNode(box->GetNodeAt(CWndAlert::ALERT_OK));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    ASSERT_NE(CWndCharacterInven::GetInstance(), nullptr);
    EXPECT_TRUE(CWndCharacterInven::GetInstance()->IsCloseMainMenu());
    EXPECT_TRUE(CUserAddInfo::GetInstance()->GetDataClientReAlert(9));
    CUserAddInfo::DestroyInstance();
}

TEST_F(CharacterInvenTest, WithoutTheEquipmentTabTheTraitsWindowTakesAWornItemsTouch) {
    std::vector<umbtest::UiWindow> windows = umbtest::InventoryAndTooltipLayouts();
    for (const umbtest::UiWindow& window : umbtest::TraitLayouts()) windows.push_back(window);
    WriteLayouts(windows);
    Put(CContainer::kEquipment, 15, kSword, 7);
    CWndCharacterInven* inven = OpenInven();
    ASSERT_NE(inven, nullptr);
    CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance();
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(CTabCharacterEquip::GetInstance(), nullptr);
    CTabCharacterEquip::GetInstance()->setVisible(false);
    auto* traits = dynamic_cast<CWndCharacteristicInfo*>(Open("CWndCharacteristicInfo"));
    ASSERT_NE(traits, nullptr);
    host.frames(21, 1.0f / 30);
    const struct {
        const char* what;
        int id;
        bool tooltip;
    } touches[] = {{"the worn weapon", 80 + 15, true}, {"an empty worn slot", 80 + 2, false}};
    for (const auto& t : touches) {
        SCOPED_TRACE(t.what);
        root->DeleteFrame("CWndItemTooltip");
        host.frames(2, 1.0f / 30);
        inven->OnShortcutClick(nullptr, t.id, CContainer::kEquipment);
        CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
        ASSERT_EQ(tooltip != nullptr, t.tooltip);
        if (!tooltip) continue;
        EXPECT_EQ(tooltip->GetOpenKind(), 23);
        EXPECT_EQ(tooltip->GetItemId(), 7u);
    }
    traits->OpenCharacteristicPopup(nullptr);
    ASSERT_NE(CWndCharacteristicPopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndCharacteristicPopup::GetInstance()->getLocalZOrder(), slots->getLocalZOrder() + 1);
    root->DeleteFrame("CWndItemTooltip");
    root->DeleteFrame("CWndCharacteristicInfo");
    host.frames(2, 1.0f / 30);
}

// A guide step into the bag: the grid's filter tabs stay still while it runs, the step turns the grid to
// its page (a type-3 step the page of its item, a type-6 step the page after the open slots), a tap on
// another item than the step's does nothing, and the step's end frees the tabs.
TEST_F(CharacterInvenTest, AGuideStepTurnsTheGridToItsPageAndHoldsTheTabs) {
    // The grid packs what it shows: thirty swords before the potion put it on the second page.
    m_player.GetContainer()->GetInventory()->SetPackCount(54);
    for (int slot = 0; slot < 30; ++slot) Put(CContainer::kInventory, slot, kSword, static_cast<unsigned>(100 + slot));
    Put(CContainer::kInventory, 30, kPotion, 2);
    const CGuideContent potionStep = Step(3, kPotion), slotStep = Step(6, 0);
    OneStepGuide guide;
    guide.step = &potionStep;
    IGuideService* before = &GetGuideService();
    SetGuideService(&guide);
    // The grid pages sideways, one slot under it for each page.
    std::vector<umbtest::UiWindow> windows = umbtest::InventoryAndTooltipLayouts();
    for (umbtest::UiWindow& window : windows)
        for (umbtest::UiControl& control : window.controls)
            if (window.id == CTabCharacterEquip::kFrameId && control.id == CTabCharacterEquip::kGrid)
                control.style |= CScrollControl::kStyleHorizontal;
    CUIXmlManager::DestroyInstance();
    WriteLayouts(windows);
    WriteImage("interface/pageslot/bag_slot_page_button_1.png", 16, 16);
    WriteImage("interface/pageslot/bag_slot_page_button_0.png", 16, 16);
    ASSERT_NE(OpenInven(), nullptr);
    CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance();
    ASSERT_NE(tab, nullptr);
    CInventoryControl* grid = tab->GetGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->GetScrollPage(), nullptr);
    EXPECT_NE(grid->getChildByTag(CInventoryControl::kBlockerTag), nullptr) << "the filter tabs are blocked";

    tab->InitGuideFrame(&potionStep, false);
    EXPECT_EQ(grid->GetScrollPage()->GetNowPage(), 1) << "slot 30 is on the second page of 24";
    EXPECT_EQ(tab->FindGuideBoxParent(&potionStep), grid->GetItemIcon(30));
    tab->OnShortcutClick(nullptr, 0, CContainer::kInventory);
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr) << "a sword is not the step's item";
    tab->OnShortcutClick(nullptr, 30, CContainer::kInventory);
    ASSERT_NE(CWndItemTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CWndItemTooltip::GetInstance()->GetItemId(), 2u);
    root->DeleteFrame("CWndItemTooltip");

    tab->InitGuideFrame(&slotStep, false);
    EXPECT_EQ(grid->GetScrollPage()->GetNowPage(), 2) << "54 open slots: the page of slot 54";
    tab->SetGuideControlPriority_Old(&potionStep, nullptr, true);
    EXPECT_EQ(grid->getLocalZOrder(), 1003);
    tab->SetGuideControlPriority_Old(&potionStep, nullptr, false);
    EXPECT_EQ(grid->getLocalZOrder(), 0);
    tab->InitGuideFrame(&potionStep, true);
    EXPECT_EQ(grid->getChildByTag(CInventoryControl::kBlockerTag), nullptr) << "the step's end frees the tabs";
    SetGuideService(before);
}

// The slot window's status buttons take touches 20 points around them; the slot frames lie under their
// hints and both under the slot controls.
TEST_F(CharacterInvenTest, TheStatusButtonsTouchWiderAndTheFramesLieUnderTheirHints) {
    std::vector<umbtest::UiWindow> windows = umbtest::InventoryAndTooltipLayouts();
    for (umbtest::UiWindow& window : windows)
        if (window.id == CWndCharacterEquipSlot::kFrameId)
            for (int i = 0; i < 10; ++i) {
                umbtest::UiControl hint = umbtest::Control(static_cast<int16_t>(CWndCharacterEquipSlot::kSlotHints[i]),
                                                           5, 120, static_cast<int16_t>(40 + 40 * i), 30, 30, "", "");
                hint.style = 0x40000;
                window.controls.push_back(hint);
            }
    // The tables keep the first record of a frame id: they are read anew.
    CUIXmlManager::DestroyInstance();
    WriteLayouts(windows);
    WriteImage("interface/butt_alert.png", 300, 40);
    ASSERT_NE(OpenInven(), nullptr);
    CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance();
    CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance();
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(tab, nullptr);
    // The tab's arrange button is the same button, not widened.
    const plat::core::Size plain = ItemOf(tab, CTabCharacterEquip::kArrange)->getContentSize();
    for (int id : {CWndCharacterEquipSlot::kStatus, CWndCharacterEquipSlot::kStatusClose}) {
        SCOPED_TRACE(id);
        const plat::core::Size grown = ItemOf(slots, id)->getContentSize();
        EXPECT_FLOAT_EQ(grown.width, plain.width + 40);
        EXPECT_FLOAT_EQ(grown.height, plain.height + 40);
    }
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(slots->GetNodeAt(static_cast<unsigned>(CWndCharacterEquipSlot::kSlotFrames[i])), nullptr);
        ASSERT_NE(slots->GetNodeAt(static_cast<unsigned>(CWndCharacterEquipSlot::kSlotHints[i])), nullptr);
        EXPECT_EQ(slots->GetNodeAt(static_cast<unsigned>(CWndCharacterEquipSlot::kSlotFrames[i]))->getLocalZOrder(), 1);
        EXPECT_EQ(slots->GetNodeAt(static_cast<unsigned>(CWndCharacterEquipSlot::kSlotHints[i]))->getLocalZOrder(), 2);
    }
    for (const auto& [slot, control] : slots->GetEquipIconMap()) EXPECT_EQ(control->getLocalZOrder(), 3) << slot;
}

} // namespace

TEST_F(CharacterInvenTest, TheAuctionViewListsOnlyWhatMayBeSoldInPagesOfTwentyFour) {
    ASSERT_NE(OpenInven(), nullptr);
    CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance();
    ASSERT_NE(tab, nullptr);
    tab->SetAuctionView();
    for (int id : {CTabCharacterEquip::kArrange, CTabCharacterEquip::kBank, CTabCharacterEquip::kSell}) {
        plat::scene::Node* button = tab->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible()) << id;
    }
    CBag* bag = m_player.GetContainer()->GetInventory();
    const struct {
        const char* what;
        int swords; // tradable swords in the bag
        bool bound; // and a bound charm beside them
        int icons;  // the grid's slots: 24 a page
    } cases[] = {
        {"nothing to sell still builds a page", 0, false, 24},
        {"24 fill one page", 24, false, 24},
        {"25 take two", 25, false, 48},
        {"a bound item is left out", 24, true, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int slot = 0; slot < bag->GetPackSize(); ++slot) bag->SetItemAt(slot, nullptr);
        bag->SetPackCount(30);
        for (int n = 0; n < c.swords; ++n) Put(CContainer::kInventory, n, kSword, static_cast<unsigned>(100 + n));
        if (c.bound) Put(CContainer::kInventory, 29, kBoundCharm, 99);
        tab->SetInventoryAuction();
        EXPECT_EQ(tab->GetGrid()->GetIconCount(), c.icons);
        EXPECT_EQ(static_cast<int>(tab->GetGrid()->GetBagMap().size()), c.swords);
    }
}
