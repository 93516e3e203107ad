// The item views: a single item slot (CItemControl) and the paged bag grid (CInventoryControl), built in
// a scene as windows build them and read back from their node trees; touches go through the host.
#include <memory>
#include <string>
#include <vector>

#include "combat/CoolTime.h"
#include "controls/TabControl.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemIcon.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "support/ItemFixtures.h"
#include "ui/ColorDefs.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/scroll_fixture.h"
#include "world/User2D.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemImage;
using plat::scene::Node;
namespace items = umbtest::items;

namespace {

// Shows a player's bag items through slots and grids added to a test window, then reads back icon
// tags, label texts, positions and image serials. SetUp writes the item table and the images, Put
// fills the inventory, Slot and Grid build the control under test, and Shown, Count and
// IsGreyImage turn its nodes into plain values. Where rebuilding matters, a test compares the
// serial of an icon's normal image: an equal number means the image node was kept, a new one that
// it was replaced. The active object, the cool times and the property tables are shared state,
// which TearDown clears before the base fixture goes down.
class ItemViewsTest : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        UseDefaultFonts();
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        // The table has to be written and its name set before this load. A failure here is fatal
        // in SetUp, so the test body is skipped instead of running without item records.
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        // The sizes are inputs to the expectations below: 84 x 84 is the button size read for an
        // item without a picture of its own, and the 90 x 90 slot matches the cell size in the
        // grid's layout numbers.
        WriteImage("interface/icon/item/0.png", 84, 84);
        WriteImage("interface/ui_item_default_slot.png", 90, 90);
        WriteImage("interface/slot_frame.png", 100, 96);
        WriteImage("interface/ui_item_bag_lockslot_00.png", 270, 90);
        WriteImage("interface/ui_enhance_00_select_item_check_icon.png", 30, 30);
        WriteImage("interface/inventory/tab_inventory_all.png", 600, 40);
        for (const char* tab : {"equipment", "jewelry", "potion", "etc"})
            WriteImage(std::string("interface/inventory/tab_inventory_") + tab + ".png", 600, 40);
        // Fourteen files with a two-digit number: n = 3 writes ui_item_grade_cap_03.png. The path
        // has 34 characters, so it fits the buffer with its terminator.
        for (int n = 0; n <= 13; ++n) {
            char name[48];
            std::snprintf(name, sizeof name, "interface/ui_item_grade_cap_%02d.png", n);
            WriteImage(name, 84, 84);
        }
        CContainer* c = player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        // Thirty open slots is the number from which the grid test expects its first lock button.
        c->GetInventory()->SetPackCount(30);
        player.ApplyActiveObj();
    }
    void TearDown() override {
        // The player is a member of the fixture and is destroyed after TearDown returns, so the
        // active object is cleared while the player still exists.
        CObj2D::ClearActiveObj();
        CCoolTime::DestroyInstance();
        CPropManager::DestroyInstance();
        ScrollFixture::TearDown();
    }
    // The local item dies on return. The pointer handed back is the one SetItemAt gives, and tests
    // go on to lock that item, select it or compare it with what the grid holds.
    CItem* Put(int slot, int index, unsigned id, int count = 1) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        return player.GetInventory()->SetItemAt(slot, &item);
    }
    // A slot made in code in the window, as the factory makes one for a window.
    CItemControl* Slot(CBaseControl* owner) {
        // The 7 is the id that the owner receives as a click when the tooltip is off. The owner
        // may be null for tests that send no touch.
        CItemControl* slot =
            CFactoryControl::MakeItemControl(owner, Vec2(40, 40), 7, nullptr, Vec2(0, 0), "slot_frame.png", 6);
        // An ASSERT cannot be used in a function that returns a value, so a failed build is
        // recorded here and the pointer is checked again by the caller.
        EXPECT_NE(slot, nullptr);
        if (slot) window->addChild(slot);
        return slot;
    }
    // A grid of the player's inventory: columns x rows x pages.
    CInventoryControl* Grid(int columns, int rows, int pages, bool tabs = false) {
        CInventoryControl* grid = CInventoryControl::create();
        EXPECT_NE(grid, nullptr);
        if (!grid) return nullptr;
        window->addChild(grid);
        // The bag is bound before the cells are made, and ItemAllSetting comes after both because
        // it draws the bound items into those cells. The closing frame of zero length lets the
        // host run once before a test reads the nodes.
        grid->ClearInventory(false, true);
        grid->SetBag(player.GetInventory());
        grid->MakeBagItem(CScrollControl::kDirectionHorizontal, columns, rows, pages, false, tabs);
        grid->SetBagID(CContainer::kInventory);
        grid->ItemAllSetting(nullptr);
        host.frame(0);
        return grid;
    }
    static std::string Count(Node* icon) {
        // A missing label, a child of another type and a hidden label give the same empty string,
        // so a test can't tell "no count" from "count hidden".
        auto* label = dynamic_cast<CLabel*>(icon->getChildByTag(CItemIcon::kTagCount));
        return label && label->isVisible() ? label->getString() : "";
    }
    static bool IsGreyImage(MenuItemImage* icon) {
        // Grey is recognised by the class of the sprite, not by its pixels; a null image counts as
        // not grey.
        return dynamic_cast<CShaderSpriteGrayScale*>(icon->getNormalImage()) != nullptr;
    }
    // The keys the visible icons show, in grid order.
    static std::vector<int> Shown(CInventoryControl* grid) {
        std::vector<int> keys;
        // The tag is the item's key in the bag, not the icon's position: items at the keys 0, 3, 4
        // and 9 sit on the icons 0 to 3 and give {0, 3, 4, 9}.
        for (int n = 0; n < grid->GetIconCount(); ++n)
            if (MenuItemImage* icon = grid->GetItemIcon(n); icon->isVisible()) keys.push_back(icon->getTag());
        return keys;
    }
    void Tap(Node* node) {
        // The node's centre is taken in its own coordinates and converted to world space. World y
        // runs upward while the host's touch y runs downward, hence the flip: a world y of 100 is
        // touched at 620.
        const Vec2 world =
            node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        host.tap(world.x, 720 - world.y);
        host.frame(0);
    }

    CUser2D player;
};

} // namespace

TEST_F(ItemViewsTest, ASlotShowsItsOwnCopyOfTheItem) {
    CItemControl* slot = Slot(nullptr);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_FALSE(slot->GetBtn()->isVisible());
    EXPECT_EQ(slot->GetBtn()->getPosition(), Vec2(6, 6)) << "at the record's left and top margins";
    {
        auto potion = std::make_unique<CItem>(items::kPotion);
        potion->SetItemNum(12);
        // The fourth flag is what differs from the plain calls in the other tests. With it set,
        // the bound mark lands on the object passed in, so the caller's item is changed although
        // the slot shows a copy.
        slot->SetItem(potion.get(), true, true, false, true, false);
        EXPECT_EQ(potion->GetBelongingType(), 1) << "marked bound on the caller's item";
        // Changed after the call on purpose: the slot must go on reading 12, which it could not do
        // if it kept the caller's pointer.
        potion->SetItemNum(3);
    } // the caller's item is gone; the slot keeps its copy
    EXPECT_EQ(slot->GetItem()->GetIndex(), items::kPotion);
    EXPECT_EQ(slot->GetItem()->GetItemNum(), 12);
    EXPECT_TRUE(slot->GetBtn()->isVisible());
    EXPECT_EQ(Count(slot->GetBtn()), "12");
    EXPECT_EQ(slot->GetBtn()->getContentSize(), Size(84, 84)) << "the icon image's size";
    slot->SetItem(nullptr, true, true, false, false, false);
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_FALSE(slot->GetBtn()->isVisible());

    // Gold is held as an item with the index kGold and the amount as its count. An amount of 0 is
    // still an item, unlike SetItem(nullptr), which leaves the slot empty.
    slot->SetGold(0);
    EXPECT_EQ(slot->GetItem()->GetIndex(), CItemControl::kGold);
    EXPECT_EQ(slot->GetItem()->GetItemNum(), 0);
    EXPECT_FALSE(IsGreyImage(slot->GetBtn())) << "pseudo-items never grey at 0";
    slot->SetGold(1234567);
    EXPECT_EQ(Count(slot->GetBtn()), "1,234,567");
}

// An item shows the picture of its own index where the resources hold one; another item, whose
// picture is missing, shows icon 0, the icon number every record reads.
TEST_F(ItemViewsTest, AnItemShowsItsOwnPictureWhereTheResourcesHoldIt) {
    // A size other than 84 x 84 lets the button's size tell which of the two pictures was loaded.
    WriteImage("interface/icon/item/" + std::to_string(items::kSword) + ".png", 64, 72);
    struct Case {
        int index{};
        const char* picture{};
        Size size;
    };
    // The case table keeps a bare pointer into this string, so the string has to outlive the loop.
    const std::string sword = "icon/item/" + std::to_string(items::kSword) + ".png";
    for (const Case& c :
         {Case{items::kSword, sword.c_str(), Size(64, 72)}, Case{items::kPotion, "icon/item/0.png", Size(84, 84)}}) {
        SCOPED_TRACE(c.index);
        const PropItem* prop = CPropItem::GetInstance()->GetPropItem(c.index);
        ASSERT_NE(prop, nullptr);
        const std::string path = CItemIcon::IconPath(*prop);
        // Just the tail is compared, because a folder prefix comes before it. A path shorter than
        // the expected tail would make substr throw and fail the test.
        EXPECT_EQ(path.substr(path.size() - std::string(c.picture).size()), c.picture);
        // A new slot for each case, so that no picture is left over from the case before.
        CItemControl* slot = Slot(nullptr);
        ASSERT_NE(slot, nullptr);
        CItem item(c.index);
        slot->SetItem(&item, true, true, false, false, false);
        EXPECT_EQ(slot->GetBtn()->getContentSize(), c.size) << "the picture's own size";
    }
}

// A slot that already shows an item takes the picture of the next one when the two pictures differ,
// and keeps its icon when they are the same.
TEST_F(ItemViewsTest, AnotherItemShownInASlotBringsItsOwnPicture) {
    WriteImage("interface/icon/item/" + std::to_string(items::kSword) + ".png", 64, 72);
    CItemControl* slot = Slot(nullptr);
    ASSERT_NE(slot, nullptr);
    CItem potion(items::kPotion), sword(items::kSword), gem(items::kGem);
    struct Step {
        const CItem* item{};
        Size size;
        bool rebuilt{};
    };
    // Potion and gem have no picture of their own here and both show icon 0, so the last step
    // changes the item but not the image. The sword repeated after itself covers the plain case of
    // the same item.
    const Step steps[] = {{&potion, Size(84, 84), true},
                          {&sword, Size(64, 72), true},
                          {&sword, Size(64, 72), false},
                          {&potion, Size(84, 84), true},
                          {&gem, Size(84, 84), false}};
    // 0 means that no serial has been seen yet. The first step therefore just records its serial,
    // and its rebuilt value is not checked.
    uint64_t shown = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item->GetIndex());
        // SetItem takes a pointer it may write through, as the bound mark shows, so the const is
        // cast away. The fourth flag is false here.
        slot->SetItem(const_cast<CItem*>(s.item), true, true, false, false, false);
        EXPECT_EQ(slot->GetBtn()->getContentSize(), s.size);
        const uint64_t now = slot->GetBtn()->getNormalImage()->serial();
        if (shown != 0) { EXPECT_EQ(now != shown, s.rebuilt); }
        shown = now;
    }
}

TEST_F(ItemViewsTest, ZeroGreyRebuildsTheIconOnlyWhenTheCountCrossesZero) {
    CItemControl* slot = Slot(nullptr);
    ASSERT_NE(slot, nullptr);
    CItem potion(items::kPotion);
    potion.SetItemNum(0);
    // The fifth flag turns on greying at zero. The slot starts with a count of 0, so it is grey
    // before the first step.
    slot->SetItem(&potion, true, true, false, false, true);
    EXPECT_TRUE(slot->IsGrey());
    EXPECT_TRUE(IsGreyImage(slot->GetBtn()));
    struct Step {
        int count;
        bool grey, rebuilt;
    };
    // Each step starts from the count the last one left. 0 to 3 crosses and rebuilds in colour, 3
    // to 5 stays on the same side, 5 to 0 crosses back. 0 to 0 and 0 to -1 rebuild nothing, since
    // a negative count is grey just as zero is.
    const Step steps[] = {{3, false, true}, {5, false, false}, {0, true, true}, {0, true, false}, {-1, true, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        const uint64_t before = slot->GetBtn()->getNormalImage()->serial();
        slot->SetItemNum(s.count);
        EXPECT_EQ(slot->IsGrey(), s.grey);
        EXPECT_EQ(IsGreyImage(slot->GetBtn()), s.grey);
        EXPECT_EQ(slot->GetBtn()->getNormalImage()->serial() != before, s.rebuilt);
    }
}

TEST_F(ItemViewsTest, TheSameIconIsNotRebuiltAndChangeTestsFollowIconAndSockets) {
    CItemControl* slot = Slot(nullptr);
    ASSERT_NE(slot, nullptr);
    CItem sword(items::kSword);
    slot->SetItem(&sword, true, true, false, false, false);
    const uint64_t first = slot->GetBtn()->getNormalImage()->serial();
    slot->SetItem(&sword, true, true, false, false, false);
    EXPECT_EQ(slot->GetBtn()->getNormalImage()->serial(), first) << "the same item again rebuilds nothing";

    CItem empty;
    // An emptied item stands for a slot that shows nothing yet.
    empty.Empty(false);
    CItem socketed(items::kSword);
    socketed.SetPackSize(3);
    CItem gem(items::kGem);
    CItem gemmed(items::kSword);
    // The same pack size as the socketed sword, so that the last case differs from it by the gem
    // in socket 0 alone.
    gemmed.SetPackSize(3);
    CItem socketGem(items::kGem);
    gemmed.SetItemAt(0, &socketGem);
    struct Case {
        const char* what;
        const CItem* current;
        const CItem* next;
        bool icon, sockets;
    };
    // An empty current item or a null next one counts as a change in both tests. Sword and gem are
    // different records but count as the same icon, so neither test reports a change. The last
    // expectation is computed: the gem is a socket change if its socket image index is not 0.
    const Case cases[] = {
        {"nothing shown yet", &empty, &sword, true, true},
        {"no new item", &sword, nullptr, true, true},
        {"the same record", &sword, &sword, false, false},
        {"another record of the same icon number", &sword, &gem, false, false},
        {"another pack size", &sword, &socketed, false, true},
        {"another socket image", &socketed, &gemmed, false,
         CColorDefs::defineSocketImageIndex(gemmed.GetItemAt(0)) != 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CItemControl::IsUpdateIcon(c.current, c.next), c.icon);
        EXPECT_EQ(CItemControl::IsUpdateIconSocket(c.current, c.next), c.sockets);
    }
}

TEST_F(ItemViewsTest, ATouchOpensTheTooltipOrReachesTheWindow) {
    ClickRecorder* owner = ClickRecorder::create();
    window->addChild(owner);
    CItemControl* slot = Slot(owner);
    ASSERT_NE(slot, nullptr);
    CItem ring(items::kRing);
    slot->SetItem(&ring, true, true, false, false, false);
    host.frame(0);
    Tap(slot->GetBtn());
    EXPECT_TRUE(owner->clicks.empty()) << "with the tooltip on, the window never sees the touch";
    slot->SetTooltip(false);
    Tap(slot->GetBtn());
    // The list must hold exactly one 7. This also shows that the first touch, made while the
    // tooltip was on, was not delivered late.
    EXPECT_EQ(owner->clicks, std::vector<int>{7});
}

TEST_F(ItemViewsTest, TheGridLaysOutPagesOfSlotsAndPacksTheListedItems) {
    Put(0, items::kSword, 10);
    Put(3, items::kPotion, 11, 7);
    Put(4, items::kGem, 12, 2);
    Put(9, items::kRing, 13);
    CInventoryControl* grid = Grid(6, 4, 2);
    ASSERT_NE(grid, nullptr);
    // 6 columns x 4 rows x 2 pages make 48 icons, while GetSlot gives the 24 of a single page.
    ASSERT_EQ(grid->GetIconCount(), 48);
    EXPECT_EQ(grid->GetSlot(), 24);
    // Slots of 90 with gaps of 10: a page is 610 x 410.
    EXPECT_EQ(grid->GetViewSize(), Size(610, 410));
    EXPECT_EQ(grid->GetLayerSize(), Size(1220, 410));
    // Positions run left to right, then down, then to the next page. x is 10 + 100 per column +
    // 610 per page; y is 310 less 100 per row. Position 23 is column 5, row 3, so (510, 10);
    // position 24 opens the second page at 610 + 10 = 620.
    const struct {
        int position{};
        Vec2 at;
    } places[] = {{0, {10, 310}}, {1, {110, 310}}, {6, {10, 210}}, {23, {510, 10}}, {24, {620, 310}}};
    for (const auto& p : places) EXPECT_EQ(grid->GetItemIcon(p.position)->getPosition(), p.at) << p.position;

    EXPECT_EQ(Shown(grid), (std::vector<int>{0, 3, 4, 9})) << "packed from the first slot, tagged by key";
    // Icon 1 shows the potion, which lies at key 3: icons are addressed by position, not by key.
    EXPECT_EQ(Count(grid->GetItemIcon(1)), "7");
    // Lock buttons from the open count (30) up to the icons there are (48), at those positions.
    EXPECT_EQ(grid->GetLockButton(29), nullptr);
    ASSERT_NE(grid->GetLockButton(30), nullptr);
    // The tag is 30000 plus the position of the locked slot.
    EXPECT_EQ(grid->GetLockButton(30)->getTag(), 30030);
    EXPECT_EQ(grid->GetLockButton(30)->getPosition(), grid->GetItemIcon(30)->getPosition());
    ASSERT_NE(grid->GetLockButton(47), nullptr);
    // Opening ten more slots changes the bag; UpdateStatus then brings the grid's locks into line,
    // and the first one moves from 30 to 40.
    player.GetInventory()->SetPackCount(40);
    grid->UpdateStatus();
    EXPECT_EQ(grid->GetLockButton(39), nullptr) << "opened slots lose their locks";
    EXPECT_NE(grid->GetLockButton(40), nullptr);

    // 13 is the id given to the ring, not its key. It is shown on the fourth icon, so on the first
    // page, and pages count from 0.
    EXPECT_EQ(grid->FindItemPage(13), 0);
    CItem extra(items::kPotion);
    grid->PushItemAt(&extra, 0);
    EXPECT_EQ(grid->GetItem(0)->GetId(), 10u) << "an existing key keeps its item";
}

// A packed list set again holds exactly the items given at the keys 0, 1, 2 ..., whatever keys the list
// held before (a bound bag's slots with gaps, a longer or a shorter packed list).
TEST_F(ItemViewsTest, APackedListSetAgainHoldsTheItemsGivenAtTheFirstKeys) {
    for (int slot : {0, 2, 5}) Put(slot, items::kPotion, static_cast<unsigned>(20 + slot));
    CInventoryControl* grid = Grid(6, 4, 1);
    ASSERT_NE(grid, nullptr);
    // The list handed to the grid is made of bare pointers, so the items are owned here and must
    // live as long as the grid uses them.
    std::vector<std::unique_ptr<CItem>> held;
    std::vector<CItem*> all;
    for (int n = 0; n < 6; ++n) all.push_back(held.emplace_back(std::make_unique<CItem>(items::kRing)).get());
    const struct {
        const char* what;
        size_t count;
    } cases[] = {{"over a bag's keys with gaps", 4}, {"longer", 6}, {"shorter", 2}, {"none", 0}, {"again", 3}};
    // The cases share one grid and their order matters: each list is set over what the case before
    // left, starting with the bag's keys 0, 2 and 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CItem*> given(all.begin(), all.begin() + static_cast<long>(c.count));
        grid->SetPackedItems(given);
        std::vector<int> keys;
        std::vector<CItem*> items;
        for (const auto& [key, item] : grid->GetBagMap()) {
            keys.push_back(key);
            items.push_back(item);
        }
        std::vector<int> expected(c.count);
        for (size_t n = 0; n < c.count; ++n) expected[n] = static_cast<int>(n);
        EXPECT_EQ(keys, expected);
        // Pointers are compared, not contents: the grid keeps the items given, unlike a slot,
        // which copies.
        EXPECT_EQ(items, given);
    }
}

TEST_F(ItemViewsTest, IconsKeepTheirPicturesAcrossARefillAndNewSlotsGetTheirOwn) {
    Put(0, items::kSword, 40);
    Put(1, items::kPotion, 41, 5);
    Put(2, items::kGem, 42);
    CInventoryControl* grid = Grid(6, 4, 1);
    ASSERT_NE(grid, nullptr);
    auto pictures = [&] {
        std::vector<uint64_t> serials;
        for (int n = 0; n < 3; ++n) {
            Node* image = grid->GetItemIcon(n)->getNormalImage();
            // 0 stands for an icon without an image, which the checks below treat as a failure.
            serials.push_back(image ? image->serial() : 0);
        }
        return serials;
    };
    const std::vector<uint64_t> first = pictures();
    for (uint64_t serial : first) EXPECT_NE(serial, 0u);

    // Refilled in another order over the same slots, as the windows pack their lists again: the
    // pictures are the same icon's, and stay.
    grid->ClearInventory(false, false);
    // Pushed out of order on purpose: the grid still lists by key, so each icon gets the same item
    // as before and has no reason to change its picture.
    for (int key : {2, 0, 1}) grid->PushItemAt(player.GetInventory()->GetItemAt(key), key);
    grid->ItemAllSetting(nullptr);
    EXPECT_EQ(pictures(), first);
    EXPECT_EQ(Shown(grid), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Count(grid->GetItemIcon(1)), "5");

    // Laid out again over the same list (no clearing first): the new slots get pictures of their own.
    grid->MakeBagItem(CScrollControl::kDirectionHorizontal, 6, 4, 1, false, false);
    grid->ItemAllSetting(nullptr);
    for (uint64_t serial : pictures()) EXPECT_NE(serial, 0u) << "a new slot shows its item's picture";
    EXPECT_EQ(Shown(grid), (std::vector<int>{0, 1, 2}));
}

TEST_F(ItemViewsTest, FiltersShowTheirKinds) {
    Put(0, items::kSword, 20);
    Put(1, items::kPotion, 21);
    Put(2, items::kGem, 22);
    Put(3, items::kCostume, 23); // kind 7
    Put(4, items::kCard, 24);    // kind 10
    CItem* locked = Put(5, items::kRing, 25);
    locked->SetLock(true);
    CInventoryControl* grid = Grid(6, 4, 1, true);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetFilter(), CInventoryControl::kTabAll);
    struct Case {
        int filter;
        std::vector<int> keys;
    };
    // The costume at key 3 appears under none of the kind tabs, just in the full lists. The
    // unlocked filter is narrower than its name: it drops the locked ring, but also the potion,
    // gem, costume and card, which are not locked. A number that is no tab, 2000, lists
    // everything.
    const Case cases[] = {
        {CInventoryControl::kTabEquipment, {0, 5}},
        {CInventoryControl::kTabJewelry, {2}},
        {CInventoryControl::kTabPotion, {1}},
        {CInventoryControl::kTabEtc, {4}},
        {CInventoryControl::kTabUnlocked, {0}},
        {CInventoryControl::kTabAll, {0, 1, 2, 3, 4, 5}},
        {2000, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        grid->SetFilter(c.filter);
        EXPECT_EQ(Shown(grid), c.keys);
    }
    grid->SetFilter(CInventoryControl::kTabAll);
    std::vector<int> index{items::kGem};
    grid->SetFilterIndex(index);
    // The index filter is followed by a redraw before the icons are read, whereas SetFilter above
    // needed no such call.
    grid->ItemAllSetting(nullptr);
    EXPECT_EQ(Shown(grid), std::vector<int>{2});
}

TEST_F(ItemViewsTest, MarksFollowTheSelectionAcrossFilterTabs) {
    CItem* sword = Put(0, items::kSword, 30);
    CItem* potion = Put(1, items::kPotion, 31);
    CItem* gem = Put(2, items::kGem, 32);
    CInventoryControl* grid = Grid(6, 4, 1, true);
    ASSERT_NE(grid, nullptr);
    // Without this setting the test would not be entitled to expect the selection to outlive a tab
    // change.
    grid->SetSelectItemSave(true);
    EXPECT_EQ(grid->SetSelectedSpritePosMulti(sword), 1);
    EXPECT_EQ(grid->SetSelectedSpritePosMulti(gem), 1);
    // IsMarked takes a position on the grid, not a key. The two agree while all items show; under
    // the jewelry tab the gem of key 2 is at position 0.
    EXPECT_TRUE(grid->IsMarked(0));
    EXPECT_TRUE(grid->IsMarked(2));
    // Touch the jewelry tab and then the all tab, as the player does.
    host.frame(0);
    // GetTabControl gives the "all" tab, so its siblings are reached through the parent by their
    // filter number.
    Tap(grid->GetTabControl()->getParent()->getChildByTag(CInventoryControl::kTabJewelry));
    EXPECT_EQ(grid->GetFilter(), CInventoryControl::kTabJewelry);
    EXPECT_EQ(grid->GetSelectedItemCount(), 2) << "kept across the tab change";
    EXPECT_TRUE(grid->IsMarked(0)) << "the gem shows at position 0 and keeps its mark";
    Tap(grid->GetTabControl());
    EXPECT_EQ(grid->GetFilter(), CInventoryControl::kTabAll);
    EXPECT_EQ(grid->GetSelectedItemCount(), 2);
    EXPECT_TRUE(grid->IsMarked(0));
    EXPECT_FALSE(grid->IsMarked(1));
    EXPECT_TRUE(grid->IsMarked(2));
    std::vector<CItem*> selected;
    grid->GetSelectItemVector(&selected);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->GetId(), 30u);
    EXPECT_EQ(selected[1]->GetId(), 32u);

    // Selecting a single item replaces the whole multiple selection: the count falls from 2 to 1
    // and the marks at 0 and 2 go.
    grid->SetSelectedItem(potion);
    EXPECT_EQ(grid->GetSelectedItemCount(), 1);
    EXPECT_TRUE(grid->IsMarked(1));
    EXPECT_FALSE(grid->IsMarked(0));
    // A redraw of a bag with empty slots keeps the selection (an empty entry stands for it)...
    grid->ItemAllSetting(nullptr);
    EXPECT_EQ(grid->GetSelectedItem(), potion);
    // ...a list without empty entries that lost the item drops every mark.
    grid->ClearInventory(false, false);
    grid->PushItemAt(sword, 0);
    grid->ItemAllSetting(nullptr);
    EXPECT_EQ(grid->GetSelectedItem(), nullptr);
    EXPECT_EQ(grid->GetSelectedItemCount(), 0);
    EXPECT_FALSE(grid->IsMarked(0));
}

TEST_F(ItemViewsTest, TheCoolTimeOverlayComesOnTheIconsOfTheCoolingGroup) {
    Put(0, items::kSword, 40);
    CItem* potion = Put(1, items::kPotion, 41, 3);
    // This writes to the item's table record, not to the item alone, so the value is put back at
    // the end of the test.
    potion->GetProp()->itemKind2 = 14;
    CInventoryControl* grid = Grid(6, 4, 1, true);
    ASSERT_NE(grid, nullptr);
    host.frame(1.0f / 30);
    EXPECT_EQ(grid->GetItemIcon(1)->getChildByTag(CCoolTime::kOverlayTag), nullptr);
    CCoolTime::GetInstance()->SetTimer(14, 5.0f);
    // The timer is set between frames; the overlay is looked for after the next frame has run.
    host.frame(1.0f / 30);
    EXPECT_NE(grid->GetItemIcon(1)->getChildByTag(CCoolTime::kOverlayTag), nullptr);
    EXPECT_EQ(grid->GetItemIcon(0)->getChildByTag(CCoolTime::kOverlayTag), nullptr);
    // What is shown changes: the overlay follows the potion to the icon it is shown on now.
    grid->SetFilter(CInventoryControl::kTabPotion);
    grid->ItemAllSetting(nullptr);
    host.frame(1.0f / 30);
    EXPECT_EQ(Shown(grid), (std::vector<int>{1}));
    EXPECT_NE(grid->GetItemIcon(0)->getChildByTag(CCoolTime::kOverlayTag), nullptr);
    // A list bound again without the potion leaves no icon of the group cooling.
    grid->GetItemIcon(0)->removeChildByTag(CCoolTime::kOverlayTag);
    grid->ClearInventory(false, false);
    grid->PushItemAt(player.GetInventory()->GetItemAt(0), 0);
    host.frame(1.0f / 30);
    EXPECT_EQ(grid->GetItemIcon(0)->getChildByTag(CCoolTime::kOverlayTag), nullptr);
    potion->GetProp()->itemKind2 = 0;
}
