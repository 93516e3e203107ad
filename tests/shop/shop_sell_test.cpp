// The shop sell tab in the character inventory: taps on bag items while it shows fill its list (never a
// tooltip), the check boxes add and take out groups by kind and grade, the total follows the sell
// prices times the counts, heroic gear asks before selling, and the sell answer starts the tab again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefixPath.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemTooltip.h"
#include "shop/ShopSellTab.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/ItemWindowPlayer.h"
#include "support/PlaceholderTheme.h"
#include "support/SkeletonFixtures.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

using namespace umbtest::items;

namespace {

// The fixture pairs the window test base with a player whose bag the tests fill through Put.
// Nothing here sends real touches: the helpers call the tabs' own handlers, so a test reads as
// taps, box toggles and list checks. Bag items have to be placed with Put before OpenSelling, as
// every test here does, and TapBag needs the equipment tab that OpenSelling brings up.
class ShopSellTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteLayouts(umbtest::InventoryAndTooltipLayouts());
        for (const auto& [name, bytes] : umbtest::PlaceholderThemeImages()) dir.write(name, bytes);
        // Ui gives a path that begins with the resource path, and substr cuts that many characters
        // off the front, so the image is written under its relative name like the other fixture
        // files.
        WriteImage(Ui("ui_enhance_00_select_item_check_icon.png").substr(std::string(GetResourcePath()).size()), 30,
                   30);
        umbtest::writeEnhanceSkinnedSkeleton(dir, PrefixPath::gui + "/spine/character/");
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        // A failed load ends SetUp here, before the lines below write through the pointers
        // GetPropItem returns.
        ASSERT_TRUE(items->Load());
        // Sell prices (a tenth of the price) and grades for the cases.
        const struct {
            int index, price, grade;
        } props[] = {{kSword, 1000, 5}, {kArmor, 500, 3}, {kRing, 300, 3}, {kGem, 200, 3}, {kPotion, 30, 3}};
        // The values go into the loaded table itself, so this has to follow Load. With a tenth as
        // the sell price, the sword brings 100, the armour 50, the ring 30, the gem 20 and one
        // potion 3; every total below is built from these.
        for (const auto& p : props) {
            items->GetPropItem(p.index)->price = p.price;
            items->GetPropItem(p.index)->grade = p.grade;
        }
        umbtest::MakeItemWindowPlayer(m_player, true);
    }
    void TearDown() override {
        WindowTest::TearDown();
        // m_player is a member and dies with the fixture, so the active object is cleared while
        // the player still exists, after the windows are gone.
        CObj2D::ClearActiveObj();
    }
    // The local item ends with this call, so the pointer that SetItemAt returns is the one that
    // gets the lock and goes to the caller. Marked compares by pointer, which is why tests that
    // check marks keep this result.
    CItem* Put(int slot, int index, unsigned id, int count = 1, bool locked = false) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        CItem* put = m_player.GetContainer()->GetInventory()->SetItemAt(slot, &item);
        if (locked) put->SetLock(true);
        return put;
    }
    // The inventory opened and the sell tab shown by the equipment tab's sell button.
    CTabShopSell* OpenSelling() {
        if (!Open("CWndCharacterInven")) return nullptr;
        // 21 frames of 1/30 s let 0.7 s pass in the opened window before its equipment tab is
        // looked up.
        host.frames(21, 1.0f / 30);
        CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance();
        if (!tab) return nullptr;
        // Selling starts through the equipment tab's own click handler, so the path from the
        // button to the sell tab is tested as well. Each failure before this gives null, which the
        // tests assert on.
        tab->OnButtonClick(nullptr, CTabCharacterEquip::kSell);
        return CTabShopSell::GetInstance();
    }
    static void TapBag(int slot) {
        CTabCharacterEquip::GetInstance()->OnShortcutClick(nullptr, slot, CContainer::kInventory);
    }
    // The box is flipped first and the event sent after it, so the handler finds the new state.
    // Both steps are needed here, as the event is made by hand. The assertion leaves just this
    // helper, not the calling test.
    static void Toggle(CTabShopSell* sell, int index) {
        CCheckControl* box = sell->GetCheck(index);
        ASSERT_NE(box, nullptr);
        box->SetCheck(!box->GetCheck());
        CEvent event(CTabShopSell::kCheckIds[index], box);
        sell->OnControlEventHandler(&event);
    }
    // The ids come out in list order, so comparing against a vector checks the order of adding as
    // well as the contents.
    static std::vector<unsigned> SellIds(CTabShopSell* sell) {
        std::vector<unsigned> ids;
        for (CItem* item : sell->GetSellItems()) ids.push_back(item->GetId());
        return ids;
    }
    // The mark is looked up in the bag grid of the equipment tab, not in the sell grid: it shows
    // on the bag item that is up for sale.
    static bool Marked(CItem* item) {
        CInventoryControl* grid = CTabCharacterEquip::GetInstance()->GetGrid();
        for (const auto& [key, selected] : grid->GetSelectMap())
            if (selected == item) return true;
        return false;
    }

    CUser2D m_player;
};

TEST_F(ShopSellTest, TapsWhileSellingFillTheListAndTheTotal) {
    CItem* sword = Put(0, kSword, 11);
    CItem* potions = Put(1, kPotion, 12, 7);
    // The armour is locked, so it serves as the item that must be refused.
    Put(2, kArmor, 13, 1, true);
    CTabShopSell* sell = OpenSelling();
    ASSERT_NE(sell, nullptr);
    EXPECT_TRUE(sell->isVisible());
    EXPECT_EQ(sell->GetGrid()->GetSlot(), 20) << "one page of 5 x 4";
    EXPECT_EQ(sell->GetTotal(), 0);
    // Boxes 0 to 3 start checked and the others clear. The check box test relies on this: its
    // first toggle of box 4 switches it on, while its toggles of boxes 0 and 3 switch them off.
    for (int index = 0; index < CTabShopSell::kCheckCount; ++index)
        EXPECT_EQ(sell->GetCheck(index)->GetCheck(), index < 4)
            << "the kind boxes start on, the grade boxes off: " << index;

    TapBag(0);
    TapBag(0);
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr) << "selling, a tap opens no tooltip";
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{11})) << "a second tap leaves one copy";
    EXPECT_EQ(sell->GetTotal(), 100);
    EXPECT_TRUE(Marked(sword));
    TapBag(1);
    // Seven potions at 3 each add 21 to the sword's 100, which makes 121.
    EXPECT_EQ(sell->GetTotal(), 100 + 7 * 3) << "the sell price times the count";
    TapBag(2);
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{11, 12})) << "a locked item is refused";

    // A tap in the sell grid takes the item out again.
    sell->OnShortcutClick(nullptr, 0, 0);
    // Slot 0 of the sell grid held the sword, so 121 falls by 100 to 21 and the sword loses its
    // bag mark, while the potions keep theirs.
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{12}));
    EXPECT_EQ(sell->GetTotal(), 21);
    EXPECT_FALSE(Marked(sword));
    EXPECT_TRUE(Marked(potions));

    // Shown again after a hidden time, the tab starts empty.
    CWndCharacterInven::GetInstance()->TabShopSellVisible(false);
    EXPECT_FALSE(sell->isVisible());
    TapBag(0);
    ASSERT_NE(CWndItemTooltip::GetInstance(), nullptr) << "not selling, a tap opens the tooltip";
    // The tooltip is closed before selling starts again, so it isn't left open over the next step.
    CRootLayer::PeekInstance()->DeleteFrame("CWndItemTooltip");
    CWndCharacterInven::GetInstance()->TabShopSellVisible(true);
    // The potions were still listed and marked when the tab was hidden, so an empty list here
    // shows that both the list and the marks were reset.
    EXPECT_TRUE(SellIds(sell).empty());
    EXPECT_EQ(sell->GetTotal(), 0);
    EXPECT_FALSE(Marked(potions));
}

TEST_F(ShopSellTest, TheCheckBoxesChooseBagItemsByKindAndGrade) {
    // Two equal swords show that a box takes each matching item, and the locked third one that a
    // box respects the lock just as a tap does.
    Put(0, kSword, 21);
    Put(1, kSword, 22);
    Put(2, kArmor, 23);
    Put(3, kRing, 24);
    Put(4, kGem, 25);
    Put(5, kPotion, 26);
    Put(6, kSword, 27, 1, true);
    CTabShopSell* sell = OpenSelling();
    ASSERT_NE(sell, nullptr);
    TapBag(5); // the potion, by hand

    Toggle(sell, 4);
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{26})) << "without a grade box a kind box changes nothing";
    // Box 7 is the first grade box to go on. The matches are added behind the potion in bag order,
    // and the potion, also grade 3, isn't added twice.
    Toggle(sell, 7);
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{26, 23, 24, 25})) << "grade 3: armour, ring and gem";
    Toggle(sell, 9);
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{26, 23, 24, 25, 21, 22})) << "grade 5: the unlocked swords";
    EXPECT_EQ(sell->GetTotal(), 3 + 50 + 30 + 20 + 100 + 100);
    // Switching a kind off takes out that kind alone: 21 and 22 leave, and the order of the rest
    // is unchanged.
    Toggle(sell, 0);
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{26, 23, 24, 25})) << "weapons off: the swords go, the potion stays";
    Toggle(sell, 3);
    EXPECT_EQ(SellIds(sell), (std::vector<unsigned>{26, 23, 24, 25})) << "the assistant box finds none";

    // The sell answer starts the tab again; a body cut short is ignored.
    Reader cut("");
    // An empty body has no result byte to read, so the four listed items must survive it.
    CNetMsgItem::GetInstance()->OnItemSell(cut.ar(), nullptr);
    EXPECT_EQ(SellIds(sell).size(), 4u);
    Reader answer(std::string(1, '\1'));
    CNetMsgItem::GetInstance()->OnItemSell(answer.ar(), nullptr);
    EXPECT_TRUE(SellIds(sell).empty());
    // Box 7 was on before the answer. Boxes 0 and 4 had both been toggled away from their starting
    // state, so the two checks after this one tell keeping a state from resetting it.
    EXPECT_FALSE(sell->GetCheck(7)->GetCheck()) << "the grade boxes go off";
    EXPECT_FALSE(sell->GetCheck(0)->GetCheck()) << "the kind boxes keep their state";
    EXPECT_TRUE(sell->GetCheck(4)->GetCheck());
}

TEST_F(ShopSellTest, TheListHoldsTwentyAndHeroicGearAsksFirst) {
    // 25 unlocked items stand against a list of 20. The sword sits in the last slot, so the armour
    // fills the list before its turn comes.
    for (int slot = 0; slot < 24; ++slot) Put(slot, kArmor, 100 + static_cast<unsigned>(slot));
    Put(24, kSword, 200);
    CTabShopSell* sell = OpenSelling();
    ASSERT_NE(sell, nullptr);
    CEvent press(CTabShopSell::kSell);
    sell->OnControlEventHandler(&press);
    EXPECT_FALSE(CRootLayer::PeekInstance()->FindFrame("CWndAlert")) << "an empty list sends and asks nothing";

    for (int slot = 0; slot < 25; ++slot) TapBag(slot);
    EXPECT_EQ(SellIds(sell).size(), 20u) << "the list holds 20";
    // Index 19 is the last listed armour, id 119. Taking it out opens one place, and the sword
    // refused a moment ago now fits.
    sell->OnShortcutClick(nullptr, 19, 0);
    TapBag(24);
    // This assertion guards the back() below, which is undefined on an empty vector.
    ASSERT_EQ(SellIds(sell).size(), 20u);
    EXPECT_EQ(SellIds(sell).back(), 200u) << "the freed slot takes the sword";
    // The same press that did nothing on the empty list now brings up the alert, because the list
    // holds the grade-5 sword.
    sell->OnControlEventHandler(&press);
    EXPECT_TRUE(CRootLayer::PeekInstance()->FindFrame("CWndAlert")) << "a grade-5 item asks first";
    CEvent no(1449);
    // The answer goes straight to the handler instead of through the alert's button.
    sell->OnSendSellPop(&no);
    EXPECT_EQ(SellIds(sell).size(), 20u) << "No keeps the list";
}

} // namespace
