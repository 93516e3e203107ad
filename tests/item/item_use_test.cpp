// Required levels, the use rules, temporary copies and the container's lists and checks.
#include <functional>

#include "data/PropItem.h"
#include "item/ItemWorld.h"
#include "item_fixture.h"
#include "itemuse/ItemIcon.h"
#include "world/ItemRes2D.h"
#include "world/User2D.h"

using namespace itemfix;

namespace {

// Checks the rules for using items and the container's copying, searching and listing, with direct
// calls and no messages. The fixture makes m_player, level 40 and class 1, the active object,
// because required levels and the world interface read the active user. Items are placed in m_c, a
// container apart from the player's own, and Put checks it after each placement. Rules are varied
// by editing the records that items of one index share, so an edit outlives the item it was made
// through.
class ItemUseTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        m_player.SetLevel(40);
        m_player.SetClass(1);
        m_player.ApplyActiveObj();
        // The packs get their full size first, then 30 inventory slots are opened. Slots from 30
        // on exist but are closed, and tests use slot 40 for that.
        for (int n = 0; n < CContainer::kPackCount; ++n) m_c.GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        m_c.GetInventory()->SetPackCount(30);
    }
    void TearDown() override {
        // The active object is a member of the fixture, so it is cleared before the member goes.
        CObj2D::ClearActiveObj();
        ItemTest::TearDown();
    }
    // The reference stays valid after the local item ends, because the record is not part of the
    // item. A change through it is seen by all items of that index.
    static PropItem& Prop(int index) {
        CItem item(index);
        return *item.GetProp();
    }
    CItem* Put(int pack, int slot, int index, unsigned id, int count = 1, int level = 0) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        item.SetSpecialLevel(level);
        CItem* placed = m_c.GetBag(pack)->SetItemAt(slot, &item);
        ExpectExact(m_c);
        return placed;
    }

    CUser2D m_player;
    CContainer m_c;
};

} // namespace

TEST_F(ItemUseTest, TheTotalRequiredLevelAddsTheItemsGemsAndThePlayersAttribute) {
    Prop(kSword).reqLevel = 40;
    // The reduction sits in the gem's record, so it can only count for a sword that has such a gem
    // in a socket.
    Prop(kGem).attrModif[1] = {CItem::kAttrReqLevelDown, 0, -3.0, 0};
    struct Case {
        const char* what;
        std::function<void(CItem&)> setup;
        int expected;
    };
    const Case cases[] = {
        {"the prop's level", [](CItem&) {}, 40},
        {"an option slot lowers it",
         [](CItem& sword) {
             // 40 - 5.5 is 34.5 and the expected level is 35, so the half level of the reduction
             // is not granted.
             sword.m_aAttrModifEx[4] = {CItem::kAttrReqLevelDown, 0, -5.5, 0};
         },
         35},
        {"a gem with an id lowers it",
         [](CItem& sword) {
             CItem gem(kGem);
             gem.SetId(77);
             sword.SetItemAt(1, &gem);
         },
         37},
        {"a gem without an id does not",
         [](CItem& sword) {
             CItem gem(kGem);
             sword.SetItemAt(1, &gem);
         },
         40},
        {"the player's weapon attribute", [this](CItem&) { m_player.GetAttr()->SetCurValue(93, -4.0); }, 36},
        {"the armour attribute leaves a weapon alone", [this](CItem&) { m_player.GetAttr()->SetCurValue(94, -4.0); },
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player outlives the rows, so both attributes start from 0 each time. Without this
        // the -4 of the weapon row would carry over and the armour row would give 36 where 40 is
        // expected.
        m_player.GetAttr()->SetCurValue(93, 0.0);
        m_player.GetAttr()->SetCurValue(94, 0.0);
        // A new sword for each row drops the options and gems of the row before.
        CItem sword(kSword);
        sword.SetPackSize(3);
        c.setup(sword);
        EXPECT_EQ(sword.GetCalcTotalReqLevel(), c.expected);
        // Both sides of the limit are tried: with a required level of 35, level 34 is refused and
        // 35 is enough.
        m_player.SetLevel(c.expected - 1);
        EXPECT_FALSE(sword.CanUseItem(&m_player));
        m_player.SetLevel(c.expected);
        EXPECT_TRUE(sword.CanUseItem(&m_player));
    }
    CObj2D::ClearActiveObj();
    CItem sword(kSword);
    EXPECT_EQ(sword.GetCalcTotalReqLevel(), 40) << "without a player only the player's part is 0";
    EXPECT_FALSE(sword.IsUseable()) << "no player, no use";
    EXPECT_EQ(CItemIcon::GetBuffReqLevelDown(&sword), 0);
}

TEST_F(ItemUseTest, WhoMayUseWhat) {
    struct Case {
        const char* what;
        int index;
        std::function<void(PropItem&, CItem&)> setup;
        bool expected;
    };
    // Each row starts from the unchanged record and alters only what it names, so the expected
    // answer depends on that change alone.
    const Case cases[] = {
        {"a weapon", kSword, [](PropItem&, CItem&) {}, true},
        {"a ring", kRing, [](PropItem&, CItem&) {}, true},
        {"a plain potion has no use", kPotion, [](PropItem&, CItem&) {}, false},
        {"a potion used on a target", kPotion, [](PropItem& p, CItem&) { p.useTarget = 1; }, true},
        {"a recipe used on a target", kPotion, [](PropItem& p, CItem&) { p.useTarget = 2, p.itemKind = 51; }, false},
        {"a spirit stone", kPotion, [](PropItem& p, CItem&) { p.itemKind = 43; }, true},
        {"a usable second kind", kPotion, [](PropItem& p, CItem&) { p.itemKind2 = 909; }, true},
        {"an event kind without its event", kPotion, [](PropItem& p, CItem&) { p.itemKind2 = 994; }, false},
        {"another race", kSword, [](PropItem& p, CItem&) { p.reqRace = 2; }, false},
        {"another class", kSword, [](PropItem& p, CItem&) { p.reqClass1 = 3; }, false},
        {"one of the two classes", kSword, [](PropItem& p, CItem&) { p.reqClass1 = 3, p.reqClass2 = 1; }, true},
        {"an unidentified weapon", kSword, [](PropItem&, CItem& item) { item.SetUnidentified(true); }, false},
        {"above the player's level", kSword, [](PropItem& p, CItem&) { p.reqLevel = 41; }, false},
    };
    // Race 1 makes the row that requires race 2 fail. The class rows rely on class 1 from SetUp,
    // which matches reqClass2 in the row where either class will do.
    m_player.SetRace(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItem item(c.index);
        // The record is shared by index, so it is copied before the change and written back after
        // the check. Otherwise the useTarget set for one potion row would still be there in the
        // later ones.
        const PropItem saved = *item.GetProp();
        c.setup(*item.GetProp(), item);
        EXPECT_EQ(item.CanUseItem(&m_player), c.expected);
        *item.GetProp() = saved;
    }
    CItem sword(kSword);
    EXPECT_FALSE(sword.CanUseItem(nullptr));
    EXPECT_FALSE(CItem(0).CanUseItem(&m_player));
}

TEST_F(ItemUseTest, AFieldItemGivesItsDropIndex) {
    CItemRes2D drop;
    drop.SetItem(CVector3(), 4, kPotion, 0);
    EXPECT_EQ(CItem(&drop).GetIndex(), kPotion);
    // The cast picks the constructor for field items, since a bare null could mean other
    // overloads. A null drop gives index 0.
    EXPECT_EQ(CItem(static_cast<CItemRes2D*>(nullptr)).GetIndex(), 0);
}

TEST_F(ItemUseTest, TheRecordsWorldIsTheOneRegisteredAbove) {
    // The questions go through the interface that the item records use, so this checks the
    // registered answers and not only the user's own getters.
    IItemWorld& world = ItemWorld();
    const CUser2D* player = world.GetActiveUser();
    ASSERT_NE(player, nullptr) << "the item use floor registers its answer when the library loads";
    m_player.SetRace(2);
    EXPECT_EQ(world.GetLevel(*player), 40);
    EXPECT_EQ(world.GetClass(*player), 1);
    EXPECT_EQ(world.GetRace(*player), 2);
    CItemRes2D drop;
    drop.SetItem(CVector3(), 4, kPotion, 0);
    EXPECT_EQ(world.GetGroundItemIndex(drop), kPotion);
    m_player.GetAttr()->SetCurValue(93, -4.0);
    // The reduction is returned with its sign, -4 for a weapon, and is added to the required
    // level. Without an active user it is 0.
    EXPECT_EQ(world.GetBuffReqLevelDown(CItem(kSword)), -4);
    CObj2D::ClearActiveObj();
    EXPECT_EQ(world.GetActiveUser(), nullptr);
    EXPECT_EQ(world.GetBuffReqLevelDown(CItem(kSword)), 0);
}

TEST_F(ItemUseTest, ATemporaryCopyLeavesTheSourceAndTheMapAlone) {
    CItem* sword = Put(CContainer::kInventory, 0, kSword, 501);
    sword->SetPackSize(2);
    CItem gem(kGem);
    gem.SetId(502);
    ASSERT_NE(sword->SetItemAt(0, &gem), nullptr);
    ExpectExact(m_c);

    // A loose pack takes a copy; the ids stay with the source.
    CBag loose;
    loose.SetPackSize(4);
    // The pack belongs to no container, so the copy can keep id 501 and its gem 502 without
    // clashing with the map, which must still lead to the originals.
    CItem* copy = loose.SetTempItemAt(2, sword, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetId(), 501u);
    EXPECT_EQ(copy->GetItemAt(0)->GetId(), 502u);
    EXPECT_FALSE(sword->IsEmpty());
    EXPECT_EQ(m_c.GetItem(501), sword);
    EXPECT_EQ(m_c.GetItem(502), sword->GetItemAt(0));
    ExpectExact(m_c);

    // Outside the pack the copy goes to the scratch item, linked like the source but out of the map.
    CItem scratch(kPotion);
    // Slot 9 lies outside the pack of 4, so the scratch item is overwritten, potion to sword, and
    // returned. Without a scratch item the same call returns null.
    CItem* intoScratch = loose.SetTempItemAt(9, sword, &scratch);
    EXPECT_EQ(intoScratch, &scratch);
    EXPECT_EQ(scratch.GetIndex(), kSword);
    EXPECT_EQ(scratch.GetParent(), m_c.GetInventory());
    EXPECT_EQ(m_c.GetItem(501), sword);
    ExpectExact(m_c);
    EXPECT_EQ(loose.SetTempItemAt(9, sword, nullptr), nullptr);

    // A second slot of the same container holding the same id is refused.
    EXPECT_EQ(m_c.GetBank()->SetTempItemAt(0, sword, nullptr), nullptr);
    EXPECT_EQ(m_c.GetBank()->GetItemAt(0), nullptr);
    ExpectExact(m_c);

    // A null item empties the slot and returns null.
    EXPECT_EQ(loose.SetTempItemAt(2, nullptr, nullptr), nullptr);
    EXPECT_EQ(loose.GetItemAt(2), nullptr);
}

TEST_F(ItemUseTest, APackFitsTheInventoryWhenItsItemsDo) {
    CBag* inventory = m_c.GetInventory();
    // The three open slots are all filled below, so new items can only fit by joining the stack of
    // 15 potions.
    inventory->SetPackCount(3);
    Put(CContainer::kInventory, 0, kPotion20, 1, 15);
    Put(CContainer::kInventory, 1, kSword, 2);
    Put(CContainer::kInventory, 2, kSword, 3);
    CItem box;
    box.SetPackSize(5);
    EXPECT_EQ(m_c.TestAddPackToInventory(&box), 1) << "an empty pack always fits";
    CItem potions(kPotion20);
    potions.SetItemNum(5);
    box.SetItemAt(3, &potions);
    // 15 + 5 = 20 fills the stack exactly, so no free slot is needed.
    EXPECT_EQ(m_c.TestAddPackToInventory(&box), 1) << "five more top the stack up to 20";
    CItem more(kPotion20);
    more.SetItemNum(1);
    // The extra potion lies in another slot of the box. The two amounts have to be counted
    // together, 5 + 1 = 6, because each would fit on its own.
    box.SetItemAt(4, &more);
    EXPECT_EQ(m_c.TestAddPackToInventory(&box), -1) << "the sixth unit has no room";
    EXPECT_EQ(m_c.TestAddPackToInventory(nullptr), 1);
}

TEST_F(ItemUseTest, ListsAndChecksSkipWhatIsExcluded) {
    // The last argument is the special level: the swords 10, 11 and 12 have levels 3, 1 and 5. The
    // checks below tell them apart by it.
    Put(CContainer::kEquipment, 15, kSword, 10, 1, 3);
    Put(CContainer::kInventory, 0, kSword, 11, 1, 1);
    Put(CContainer::kInventory, 1, kSword, 12, 1, 5);
    Put(CContainer::kInventory, 2, kPotion, 13, 7);
    Put(CContainer::kInventory, 3, kPotion20, 14, 2);
    Put(CContainer::kInventory, 40, kRing, 15); // a closed slot

    // The arguments are index, count, excluded ids and lowest level. Excluding 11 moves on to 12,
    // and so does asking for level 2, since 11 has only level 1.
    EXPECT_EQ(m_c.IsCheckInventoryItem(kSword, 1, {}, 0), 11u);
    EXPECT_EQ(m_c.IsCheckInventoryItem(kSword, 1, {11}, 0), 12u);
    EXPECT_EQ(m_c.IsCheckInventoryItem(kSword, 1, {}, 2), 12u);
    EXPECT_EQ(m_c.IsCheckInventoryItem(kSword, 1, {12}, 2), 0u);
    EXPECT_EQ(m_c.IsCheckInventoryItem(kPotion, 8, {}, 0), 0u) << "the count must be reached";
    EXPECT_EQ(m_c.IsCheckEquipItem(kSword, 1, {}, 0), 10u);

    EXPECT_EQ(m_c.IsGetItemCount(kSword, 3, {}, 1), 10u) << "equipment first";
    // An excluded sword still counts towards the three asked for and is only not returned. Without
    // 10 just two swords are left, yet 11 is the expected answer.
    EXPECT_EQ(m_c.IsGetItemCount(kSword, 3, {10}, 1), 11u);
    EXPECT_EQ(m_c.IsGetItemCount(kSword, 3, {}, 4), 0u) << "only one sword reaches level 4";

    std::vector<unsigned long> ids;
    std::vector<short> packs;
    // The two lists run in parallel: sword 10 in pack 0 and sword 12 in pack 1. Sword 11 is left
    // out, as its level 1 is below 3.
    m_c.FindItemIndex(kSword, 3, ids, packs);
    EXPECT_EQ(ids, (std::vector<unsigned long>{10, 12}));
    EXPECT_EQ(packs, (std::vector<short>{0, 1}));

    // The list starts with a value that no item has, so a call that only appended would be
    // noticed.
    std::vector<unsigned> kinds{999};
    EXPECT_EQ(m_c.GetItemKindList(15, kinds), 30);
    EXPECT_EQ(kinds, (std::vector<unsigned>{kPotion, kPotion20})) << "cleared, then each index once";
    m_c.GetItemKind2List(5, kinds);
    EXPECT_EQ(kinds, (std::vector<unsigned>{kPotion, kPotion20, kSword}));
    std::vector<unsigned> indexes;
    m_c.GetItemIndexList(kRing, indexes);
    EXPECT_TRUE(indexes.empty()) << "the ring lies in a closed slot";
    m_c.GetItemIndexList(kSword, indexes);
    EXPECT_EQ(indexes, (std::vector<unsigned>{kSword}));
}

TEST_F(ItemUseTest, SpiritsAreFoundInTheirItemsFirstSlot) {
    CItem* sword = Put(CContainer::kInventory, 0, kSword, 20);
    sword->SetPackSize(2);
    CItem spirit(kSpirit);
    spirit.SetId(21);
    ASSERT_NE(sword->SetItemAt(0, &spirit), nullptr);
    sword->GetItemAt(0)->m_nSpirit = 7;                          // the spirit value is not part of the record
    // The slot is beyond the 30 open ones, and this spirit lies there by itself, not in the first
    // slot of another item.
    CItem* loose = Put(CContainer::kInventory, 40, kSpirit, 22); // a closed slot
    loose->m_nSpirit = 9;

    EXPECT_EQ(m_c.FindSpirit(7, true, false, false)->GetId(), 21u);
    EXPECT_EQ(m_c.FindSpirit(9, true, false, false)->GetId(), 22u) << "all slots, closed ones too";
    // 0 asks for any spirit: neither has that value, and the first one found, 21, is returned.
    EXPECT_EQ(m_c.FindSpirit(0, true, false, false)->GetId(), 21u);
    // The spirit with value 7 is in the inventory, which only the first flag searches, so the
    // other two find nothing.
    EXPECT_EQ(m_c.FindSpirit(7, false, true, true), nullptr);
    EXPECT_EQ(m_c.FindEquipSpirit(7, true, false, false)->GetId(), 21u);
    EXPECT_EQ(m_c.FindEquipSpirit(9, true, false, false), nullptr) << "a loose spirit is no equipment's";
    // The sword lies in the inventory and nothing is worn, so the search of the equipment gives 0.
    EXPECT_EQ(m_c.FindEquipItem(kSword), 0);
}
