/*
 * Checks a container of item packs together with the map that leads from an item's id to the slot
 * it lies in. The tests fill slots, then move, stack, socket, equip or serialize the items, and
 * ExpectExact compares the map with the slots after the changes. Most share the fixture's
 * container; the reading tests write packs into a CAr and read the bytes back through a Reader,
 * often into a second container. The last tests cover packs that are reached late and the two
 * process-wide hooks, the swap view and the item world, which are saved first and put back at the
 * end.
 */
#include <climits>

#include "core/ArException.h"
#include "core/Registered.h"
#include "item/ItemWorld.h"
#include "item_fixture.h"
#include "world/User2D.h"

using namespace itemfix;

namespace {

// Holds one container with its packs at their login sizes. The inventory has 144 slots, of which
// the first 30 are open, so a test can also lay an item in a closed slot such as 40 or 143.
class ContainerTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        for (int n = 0; n < CContainer::kPackCount; ++n) m_c[n].SetPackSize(CContainer::kLoginPackSizes[n]);
        m_c.GetInventory()->SetPackCount(30);
    }
    // Puts a new item into a slot of a pack; the slot.
    CItem* Put(int pack, int slot, int index, unsigned id, int count = 1) {
        // The item is built outside the container and handed to the slot, so it gets its id before
        // the map has to know it. An id of 0 is not looked up, which lets several slots hold items
        // without one. The result is null when the slot refuses the item, as a filled one does.
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        CItem* placed = m_c[pack].SetItemAt(slot, &item);
        ExpectExact(m_c);
        return placed;
    }
    CItem* Inv(int slot) { return m_c.GetInventory()->GetItemAt(slot); }
    // An empty slot reads as null through GetItemAt and counts as 0 here.
    int Count(int slot) {
        CItem* item = Inv(slot);
        return item ? item->GetItemNum() : 0;
    }

    CContainer m_c;
};

} // namespace

TEST_F(ContainerTest, IdsNameTheSlotsTheItemsLieIn) {
    CItem* sword = Put(CContainer::kInventory, 3, kSword, 501);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(m_c.GetItem(501), sword);
    // Packs carry ids of their own, their index plus one, so 1 is the id of the first pack and
    // must not come back as an item.
    EXPECT_EQ(m_c.GetItem(1), nullptr) << "the packs are never returned";
    EXPECT_EQ(m_c.GetItem(0), nullptr);
    // Changing the id of an item that already lies in a slot has to move its map entry too: 501
    // must stop working at the moment 502 starts.
    sword->SetId(502);
    ExpectExact(m_c);
    EXPECT_EQ(m_c.GetItem(501), nullptr);
    EXPECT_EQ(m_c.GetItem(502), sword);
    sword->Empty(true);
    ExpectExact(m_c);
    EXPECT_EQ(m_c.GetIdCount(), 0u);
}

TEST_F(ContainerTest, AFilledSlotIsNeverOverwritten) {
    Put(CContainer::kInventory, 0, kSword, 501);
    CItem other(kArmor);
    other.SetId(502);
    // The refusal is a null result, and neither side changes: the slot keeps the sword and its id,
    // the caller keeps the armor.
    EXPECT_EQ(m_c.GetInventory()->SetItemAt(0, &other), nullptr);
    ExpectExact(m_c);
    EXPECT_EQ(m_c.GetItem(501)->GetIndex(), kSword);
    EXPECT_FALSE(other.IsEmpty()) << "the refused item stays where it was";
}

// A move out of the guild bank says whether the item went into the inventory slot.
TEST_F(ContainerTest, AGuildBankMoveSaysWhetherItPlacedTheItem) {
    Put(CContainer::kInventory, 0, kSword, 501);
    const struct {
        const char* name;
        int pack, slot;
        bool placed;
    } cases[] = {{"an empty inventory slot", CContainer::kInventory, 3, true},
                 {"a filled inventory slot", CContainer::kInventory, 0, false},
                 {"the bank", CContainer::kBank, 3, false}};
    // Each case gets its own id, so finding it afterwards proves that this very case placed the
    // item. The bank case aims at an empty slot and still fails, because only the inventory is
    // accepted as a target.
    unsigned id = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CItem banked(kArmor);
        banked.SetId(++id);
        EXPECT_EQ(m_c.MoveItemFormGuildBank(&banked, c.pack, c.slot), c.placed);
        EXPECT_EQ(banked.IsEmpty(), c.placed) << "a placed item leaves its source";
        EXPECT_EQ(m_c.GetItem(id) != nullptr, c.placed);
    }
    EXPECT_EQ(Inv(0)->GetId(), 501u) << "the filled slot keeps its item";
    EXPECT_FALSE(m_c.MoveItemFormGuildBank(nullptr, CContainer::kInventory, 4));
}

TEST_F(ContainerTest, AMoveKeepsItsIdAndLeavesTheSourceEmpty) {
    CItem* potions = Put(CContainer::kInventory, 4, kPotion, 600, 30);
    // The second argument is the id for a split-off part. Moving all 30 units needs none, so 0 is
    // passed and the stack keeps 600 in its new slot.
    CItem* moved = m_c.MoveItem(potions, 0, 30, CContainer::kInventory, CContainer::kBank, 10);
    ASSERT_NE(moved, nullptr);
    ExpectExact(m_c);
    EXPECT_EQ(moved->GetId(), 600u);
    EXPECT_EQ(m_c.GetItem(600), moved);
    EXPECT_EQ(Inv(4), nullptr);
    EXPECT_EQ(m_c.GetBank()->GetItemSlotIndex(moved), 10);

    // A split takes the new id; the rest keeps the old one.
    CItem* part = m_c.MoveItem(moved, 601, 12, CContainer::kBank, CContainer::kInventory, 0);
    ASSERT_NE(part, nullptr);
    ExpectExact(m_c);
    // 12 of the 30 units went under the new id 601, which leaves 18 under 600.
    EXPECT_EQ(m_c.GetItem(601)->GetItemNum(), 12);
    EXPECT_EQ(m_c.GetItem(600)->GetItemNum(), 18);

    // Both slots are checked: the item must be in the source pack, the slot in the target.
    EXPECT_EQ(m_c.MoveItem(part, 0, 12, CContainer::kBank, CContainer::kInventory, 1), nullptr);
    // The bank has 72 slots, 0 to 71, so 72 is the first index past its end.
    EXPECT_EQ(m_c.MoveItem(part, 0, 12, CContainer::kInventory, CContainer::kBank, 72), nullptr);
    // The part holds 12 units. Asking for 13 refuses the whole move instead of moving the 12,
    // unlike MergeItemNum, which takes what is there.
    EXPECT_EQ(m_c.MoveItem(part, 0, 13, CContainer::kInventory, CContainer::kBank, 0), nullptr);
    ExpectExact(m_c);
}

TEST_F(ContainerTest, ExchangingTwoSlotsKeepsBothIds) {
    CItem* x = Put(CContainer::kInventory, 2, kSword, 701);
    CItem* y = Put(CContainer::kInventory, 5, kArmor, 702);
    // Both items are passed with the slots they lie in, and the exchange carries contents and ids
    // together, so the map must then point each id at the other slot.
    ASSERT_NE(m_c.GetInventory()->ChangePosItem(x, y, 2, 5), nullptr);
    ExpectExact(m_c);
    EXPECT_EQ(Inv(2)->GetIndex(), kArmor);
    EXPECT_EQ(Inv(2)->GetId(), 702u);
    EXPECT_EQ(Inv(5)->GetIndex(), kSword);
    EXPECT_EQ(Inv(5)->GetId(), 701u);
    // Items that are not in the slots named are refused.
    EXPECT_EQ(m_c.GetInventory()->ChangePosItem(Inv(5), Inv(2), 2, 5), nullptr);
    ExpectExact(m_c);
}

TEST_F(ContainerTest, MovingAWeaponCarriesItsSocketIds) {
    CItem weapon(kSword);
    weapon.SetId(801);
    weapon.SetPackSize(3);
    CItem gem(kGem);
    gem.SetId(802);
    // The gem goes into the weapon while the weapon is still outside the container. Its id can
    // therefore reach the map only when the weapon is placed, which has to register the sockets
    // along with the item.
    weapon.SetItemAt(1, &gem);
    CItem* placed = m_c.GetInventory()->SetItemAt(0, &weapon);
    ASSERT_NE(placed, nullptr);
    ExpectExact(m_c);
    EXPECT_EQ(m_c.GetItem(802), placed->GetItemAt(1));
    // A part of -1 leaves the choice of equipment slot to the container. The gem's entry must
    // follow the weapon into that slot, or 802 would lead to a socket that has been emptied.
    CItem* equipped = m_c.SetEquipItem(placed, -1);
    ASSERT_NE(equipped, nullptr);
    ExpectExact(m_c);
    EXPECT_EQ(m_c.GetItem(802), equipped->GetItemAt(1));
    // A socketed gem counts as equipped through the weapon that holds it.
    EXPECT_TRUE(m_c.IsEquipItem(m_c.GetItem(802)));
}

TEST_F(ContainerTest, AddStacksInSlotOrderAndTheRestGoesToTheFirstEmptySlot) {
    struct Case {
        const char* what;
        int units;
        int slot0, slot1, slot2; // counts after
        int returned;
    };
    // A stack of this potion holds 20, so slot 1 with 15 has room for 5 and slot 2 with 5 has room
    // for 15. Of 30 units, 5 and 15 top up the stacks and 10 are left for slot 0. Of 12 units, 5
    // go to slot 1 and 7 to slot 2, and the empty slot 0 is not touched although it comes first.
    // The slot returned is the one that took the last units.
    const Case cases[] = {
        {"30 units: both stacks topped up, 10 into slot 0", 30, 10, 20, 20, 0},
        {"12 units: slot 1 full, slot 2 takes the rest", 12, 0, 20, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the size also empties the pack, even when the size stays the same. The second
        // case relies on it: Put would be refused by the slots the first case filled.
        m_c.GetInventory()->SetPackSize(3);
        Put(CContainer::kInventory, 1, kPotion20, 0, 15);
        Put(CContainer::kInventory, 2, kPotion20, 0, 5);
        CItem item(kPotion20);
        item.SetItemNum(c.units);
        CItem* slot = m_c.GetInventory()->AddItem(&item, 0, 0);
        ExpectExact(m_c);
        EXPECT_EQ(Count(0), c.slot0);
        EXPECT_EQ(Count(1), c.slot1);
        EXPECT_EQ(Count(2), c.slot2);
        EXPECT_EQ(m_c.GetInventory()->GetItemSlotIndex(slot), c.returned);
        EXPECT_TRUE(item.IsEmpty());
    }
}

TEST_F(ContainerTest, StackingEdgeCases) {
    CBag* bag = m_c.GetInventory();
    // An unstackable item goes to the first empty slot at once.
    bag->SetPackSize(4);
    Put(CContainer::kInventory, 0, kArmor, 0);
    Put(CContainer::kInventory, 3, kSword, 0);
    CItem sword(kSword);
    // The sword already in slot 3 is passed over, and slot 1 is the first empty one.
    EXPECT_EQ(bag->GetItemSlotIndex(bag->AddItem(&sword)), 1);

    // TestAddItem: 10 units fit stacks with room 4 and 6 (the first of them); 11 need an empty slot.
    bag->SetPackSize(4);
    Put(CContainer::kInventory, 1, kPotion20, 0, 16);
    Put(CContainer::kInventory, 2, kPotion20, 0, 14);
    CItem ten(kPotion20), eleven(kPotion20);
    ten.SetItemNum(10);
    eleven.SetItemNum(11);
    // TestAddItem only answers and moves nothing, so the same two items can be asked about again
    // after the slots change. The 10 units fit exactly into 4 + 6.
    EXPECT_EQ(bag->TestAddItem(&ten), 1);
    EXPECT_EQ(bag->TestAddItem(&eleven), 0);
    Put(CContainer::kInventory, 0, kArmor, 0);
    Put(CContainer::kInventory, 3, kArmor, 0);
    // With armor in slots 0 and 3 there is no empty slot left for the eleventh unit, and -1 means
    // no room.
    EXPECT_EQ(bag->TestAddItem(&eleven), -1);

    // A limit of 0 stacks nothing; -1 takes everything into the first stack.
    bag->SetPackSize(3);
    Put(CContainer::kInventory, 0, kTonic, 0, 5);
    CItem tonic(kTonic);
    tonic.SetItemNum(4);
    // Slot 0 holds 5 tonics, yet the 4 new ones go to slot 1, since this item does not stack.
    EXPECT_EQ(bag->GetItemSlotIndex(bag->AddItem(&tonic)), 1);
    Put(CContainer::kInventory, 2, kElixir, 0, 500);
    CItem elixir(kElixir);
    elixir.SetItemNum(700);
    // The bag's three slots are now all taken, so the 700 elixirs can only join the 500 in slot 2.
    EXPECT_EQ(bag->GetItemSlotIndex(bag->AddItem(&elixir)), 2);
    EXPECT_EQ(Count(2), 1200);
    ExpectExact(m_c);
}

TEST_F(ContainerTest, MergeReplaceAndSocketNeverMoveMoreThanTheSourceHas) {
    CItem* stack = Put(CContainer::kInventory, 0, kPotion20, 901, 15);
    CItem* source = Put(CContainer::kInventory, 1, kPotion20, 902, 10);
    // The stack has room for 5 of the 10 units (20 less 15). The result is what stays behind in
    // the source, so 0 means that it was used up.
    EXPECT_EQ(stack->MergeItemNum(source, 10), 5);
    EXPECT_EQ(stack->GetItemNum(), 20);
    EXPECT_EQ(source->GetItemNum(), 5);
    ExpectExact(m_c);

    CItem* small = Put(CContainer::kInventory, 2, kPotion, 903, 3);
    CItem* big = Put(CContainer::kInventory, 3, kPotion, 904, 4);
    EXPECT_EQ(big->MergeItemNum(small, 50), 0);
    EXPECT_EQ(big->GetItemNum(), 7) << "only the 3 units the source had";
    EXPECT_TRUE(small->IsEmpty());
    ExpectExact(m_c);

    CItem* few = Put(CContainer::kInventory, 4, kPotion, 905, 2);
    // Slot 3 already holds the same potion, so the item is merged into it instead of being
    // refused. The 40 asked for is cut to the 2 units there are, and 7 + 2 makes 9.
    CItem* target = m_c.GetInventory()->ReplaceItem(few, 0, 40, 3);
    ASSERT_EQ(target, big);
    EXPECT_EQ(big->GetItemNum(), 9);
    EXPECT_TRUE(few->IsEmpty());
    ExpectExact(m_c);

    CItem* weapon = Put(CContainer::kInventory, 5, kSword, 906);
    weapon->SetPackSize(3);
    CItem* gems = Put(CContainer::kInventory, 6, kGem, 907, 2);
    // The 9 asked for is cut to the source's 2 gems. They take the new id 908 in the first socket,
    // and with the source used up its id 907 leaves the map.
    EXPECT_TRUE(weapon->AddSocket(gems, 9, 908));
    ExpectExact(m_c);
    ASSERT_NE(weapon->GetItemAt(0), nullptr);
    EXPECT_EQ(weapon->GetItemAt(0)->GetItemNum(), 2);
    EXPECT_EQ(m_c.GetItem(908), weapon->GetItemAt(0));
    EXPECT_EQ(m_c.GetItem(907), nullptr);
}

TEST_F(ContainerTest, SocketRules) {
    CItem* weapon = Put(CContainer::kInventory, 0, kSword, 0);
    weapon->SetPackSize(3);
    CItem gem(kGem);
    EXPECT_TRUE(weapon->CanInsertToSocket(&gem));
    EXPECT_TRUE(weapon->TestAddSocket(&gem, 1));
    CItem g1(kGem), g2(kGem);
    // Filling sockets 1 and 2 while 0 stays empty separates the two methods: TestAddSocket does
    // not look at socket 0, whereas AddSocket does use it.
    weapon->SetItemAt(1, &g1);
    weapon->SetItemAt(2, &g2);
    EXPECT_FALSE(weapon->TestAddSocket(&gem, 1)) << "only slots 1 and 2 count";
    EXPECT_TRUE(weapon->AddSocket(&gem, 1, 0)) << "slot 0 may still take it";
    weapon->SetPackSize(6);
    // Piercing only adds sockets: a weapon with 6 is not cut down to 4, while one with 2 is raised
    // to 4.
    EXPECT_FALSE(weapon->PiercingSocket(4));
    weapon->SetPackSize(2);
    EXPECT_TRUE(weapon->PiercingSocket(4));
    EXPECT_EQ(weapon->GetPackSize(), 4);
    // A socket holds no slots of its own.
    CItem* socket = weapon->GetPackItem(1);
    EXPECT_FALSE(socket->SetPackSize(2));
    ExpectExact(m_c);
}

TEST_F(ContainerTest, EquippingDisplacesIntoTheVacatedSlot) {
    // Slot 15 is where a sword is worn, so the new sword must push this one out. Its level of 9
    // shows later that the item itself was moved, not made anew from its index.
    CItem* old = Put(CContainer::kEquipment, 15, kSword, 1001);
    old->SetSpecialLevel(9);
    CItem* fresh = Put(CContainer::kInventory, 7, kSword, 1002);
    // The inventory is otherwise full: the displaced sword can only go where the new one was.
    for (int s = 0; s < 30; ++s)
        if (s != 7) Put(CContainer::kInventory, s, kArmor, 2000 + s);
    // The new sword has to leave slot 7 before the old one looks for room, because the other 29
    // open slots hold armor.
    CItem* worn = m_c.SetEquipItem(fresh, -1);
    ASSERT_NE(worn, nullptr);
    ExpectExact(m_c);
    EXPECT_EQ(m_c.GetItem(1002), worn);
    EXPECT_EQ(m_c.GetEquipment()->GetItemSlotIndex(worn), 15);
    ASSERT_NE(Inv(7), nullptr);
    EXPECT_EQ(Inv(7)->GetId(), 1001u);
    EXPECT_EQ(Inv(7)->GetSpecialLevel(), 9);

    // From outside the inventory with no room, nothing is equipped and nothing is lost.
    CItem* banked = Put(CContainer::kBank, 0, kSword, 1003);
    // Slot 7 now holds sword 1001, so all 30 open slots are taken. The bank slot that the new
    // sword would vacate is not offered to the displaced one, so the equip fails before anything
    // moves.
    EXPECT_EQ(m_c.SetEquipItem(banked, -1), nullptr);
    ExpectExact(m_c);
    EXPECT_EQ(m_c.GetItem(1003), banked);
    EXPECT_EQ(m_c.GetItem(1002), worn);
}

TEST_F(ContainerTest, EquippingUsesTheSecondPartWhenTheFirstIsTaken) {
    // This armor can be worn in slot 10 or 11. With 10 taken and 11 free, the container picks 11
    // rather than displacing item 1101.
    Put(CContainer::kEquipment, 10, kArmor, 1101);
    CItem* armor = Put(CContainer::kInventory, 0, kArmor, 1102);
    CItem* worn = m_c.SetEquipItem(armor, -1);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(m_c.GetEquipment()->GetItemSlotIndex(worn), 11);
    EXPECT_EQ(Inv(0), nullptr) << "nothing displaced";
    ExpectExact(m_c);
    CItem* costume = Put(CContainer::kEquipment, 2, kCostume, 1103);
    // A worn costume cannot be taken off, and the move out of the equipment is refused for the
    // same reason, although inventory slot 3 is empty.
    EXPECT_FALSE(m_c.CanUnequipItem(costume));
    EXPECT_FALSE(m_c.MoveItemAfterTest(costume, 0, 1, CContainer::kEquipment, CContainer::kInventory, 3));
}

TEST_F(ContainerTest, InventoryAddsAndCounts) {
    CItem potions(kPotion);
    potions.SetItemNum(5);
    EXPECT_EQ(m_c.AddItemToInventory(&potions, 2), nullptr);
    EXPECT_FALSE(potions.IsEmpty());
    EXPECT_NE(m_c.AddItemToInventory(&potions, -1), nullptr);
    ExpectExact(m_c);

    // Only partly fits: the stacks are topped up, the rest stays in the item.
    m_c.GetInventory()->SetPackSize(2);
    Put(CContainer::kInventory, 0, kPotion20, 0, 18);
    Put(CContainer::kInventory, 1, kPotion20, 0, 19);
    CItem more(kPotion20);
    more.SetItemNum(5);
    EXPECT_EQ(m_c.TestAddItemToInventory(&more), -1);
    // Null here does not mean that nothing happened. The stacks have room for 2 + 1 units, so 3 of
    // the 5 are taken and 2 stay in the item. A caller must look at the item's count to learn what
    // is left, or ask TestAddItemToInventory first, which says -1 and changes nothing.
    EXPECT_EQ(m_c.AddItemToInventory(&more), nullptr);
    EXPECT_EQ(more.GetItemNum(), 2);
    EXPECT_EQ(Count(0) + Count(1), 40);

    CItem* lamp = m_c.GetInventory()->GetPackItem(0);
    // The slot has to be emptied first, since Put cannot overwrite the potions in it.
    lamp->Empty(true);
    lamp = Put(CContainer::kInventory, 0, kUnlimited, 1201);
    // The call succeeds, yet the count stays at 1. Only for other items does a count of 0 empty
    // the slot.
    EXPECT_TRUE(m_c.SetItemNum(lamp, 0));
    EXPECT_EQ(lamp->GetItemNum(), 1) << "unlimited use keeps its count";
    CItem* rest = Inv(1);
    // The stack was put down without an id. It gets one now so that the check below can see the
    // entry leave the map with the item.
    rest->SetId(1202);
    EXPECT_TRUE(m_c.SetItemNum(rest, 0));
    EXPECT_EQ(Inv(1), nullptr);
    EXPECT_EQ(m_c.GetItem(1202), nullptr);
    ExpectExact(m_c);

    // An array of no items always fits, and its pointer may then be null.
    EXPECT_EQ(m_c.TestAddArrayToInventory(nullptr, 0), 1);
    m_c.GetInventory()->SetPackSize(144);
    CItem three[3];
    for (CItem& item : three) item.SetItem(kSword);
    EXPECT_EQ(m_c.TestAddArrayToInventory(three, 3), 1);
}

TEST_F(ContainerTest, SumsAndFindsFollowTheFilters) {
    Put(CContainer::kInventory, 0, kPotion, 1, 4);
    Put(CContainer::kEquipment, 2, kPotion, 2, 5);
    Put(CContainer::kBank, 0, kPotion, 3, 6);
    Put(CContainer::kMaterialBank, 0, kPotion, 4, 7);
    Put(CContainer::kInventory, 40, kPotion, 5, 8); // closed slot
    EXPECT_EQ(m_c.SumItemNum(kPotion, false, false, false), 0);
    // The three flags stand for inventory, equipment and bank. Unlike SumItemKind2, this sum
    // includes the closed slot 40: 4 + 8 makes 12. With all flags set, 5 and 6 are added for 23,
    // and the 7 in the material bank stay out.
    EXPECT_EQ(m_c.SumItemNum(kPotion, true, false, false), 12);
    EXPECT_EQ(m_c.SumItemNum(kPotion, true, true, true), 23);
    EXPECT_EQ(m_c.SumItemKind2(0, true, false, false), 4) << "open slots only";
    EXPECT_EQ(m_c.FindItem(kPotion, false, false, true)->GetId(), 3u);
    EXPECT_EQ(m_c.FindItemSlot(kPotion), 0);
    // 30 open slots less the one filled; the potion in closed slot 40 changes nothing.
    EXPECT_EQ(m_c.GetEmptyInventorySlotCount(), 29);
    // Stacks whose counts add up past an int give the largest int, never a negative sum.
    for (unsigned id : {6u, 7u}) {
        // Ids 6 and 7 go to slots 1 and 2. Two stacks of 2,000,000,000 come to 4,000,000,000, well
        // past the 2,147,483,647 an int can hold, so the sum has to stop at that limit.
        CItem* stack = Put(CContainer::kInventory, static_cast<int>(id) - 5, kPotion, id);
        ASSERT_NE(stack, nullptr);
        stack->SetItemNum(2000000000);
    }
    EXPECT_EQ(m_c.SumItemNum(kPotion, true, false, false), INT_MAX);
}

TEST_F(ContainerTest, TheLoginPacksReadBackAndEndWhereTheNextBlockBegins) {
    CItem weapon(kSword);
    weapon.SetId(3001);
    weapon.SetPackSize(2);
    CItem gem(kGem);
    gem.SetId(3002);
    weapon.SetItemAt(1, &gem);
    m_c.GetEquipment()->SetItemAt(15, &weapon);
    Put(CContainer::kInventory, 0, kPotion, 3003, 50);
    Put(CContainer::kInventory, 29, kTicket, 3004);
    // Slots 143, 71 and 59 are the last of their packs, so a reader that stops one slot early or
    // mixes up the sizes loses an item.
    Put(CContainer::kInventory, 143, kArmor, 3005); // a closed slot
    Put(CContainer::kBank, 71, kCard, 3006);
    Put(CContainer::kGemBank, 59, kGem, 3007, 20);
    Put(CContainer::kRepurchase, 0, kPotion, 3008); // not part of the login packs

    CAr ar;
    m_c.SerializeClient(ar);
    const unsigned end = ar.GetOffset();
    // This mark sits right behind the packs. If the read took one byte too few or too many, the
    // offset would differ from end and the mark would not read back.
    ar.PutUnsigned(0xC0FFEE); // the record's next block
    Reader reader(itemfix::Bytes(ar));

    // The packs are read into a user's own container so that the owner of a read item can be
    // checked as well.
    CUser2D user;
    CContainer& back = *user.GetContainer();
    ASSERT_TRUE(back.ReadLoginPacks(reader.ar()));
    EXPECT_EQ(reader.offset(), end);
    EXPECT_EQ(reader.ar().GetUnsigned(), 0xC0FFEEu);
    ExpectExact(back);
    const int sizes[] = {25, 144, 72, 60, 60, 14, 20};
    for (int n = 0; n < CContainer::kPackCount; ++n) EXPECT_EQ(back[n].GetPackSize(), sizes[n]) << n;
    EXPECT_EQ(back.GetInventory()->GetPackCount(), 30);
    // Of the 30 open slots, 0 and 29 are filled. The armor in closed slot 143 is read back but
    // does not lower the number.
    EXPECT_EQ(back.GetEmptyInventorySlotCount(), 28);
    for (unsigned id = 3001; id <= 3007; ++id) EXPECT_NE(back.GetItem(id), nullptr) << id;
    EXPECT_EQ(back.GetItem(3008), nullptr);
    EXPECT_EQ(back.GetItem(3002)->GetParent()->GetId(), 3001u);
    EXPECT_EQ(back.GetItem(3001)->GetOwner(), &user);
    EXPECT_TRUE(back.IsEquipItem(back.GetItem(3002)));

    CAr again;
    back.SerializeClient(again);
    // Writing the packs again must give the same bytes, which also covers fields not compared one
    // by one. The first buffer is cut at end to leave out the mark.
    EXPECT_EQ(itemfix::Bytes(again), itemfix::Bytes(ar).substr(0, end));
}

TEST_F(ContainerTest, TheBotFormReadsShortRecords) {
    CAr ar;
    // Every pack begins with its id, its size and its number of open slots. Only the inventory,
    // whose size is not 0, goes on with item data; for the others the next pack follows at once,
    // and a reader expecting more would lose its place.
    for (int n = 0; n < 5; ++n) {
        ar.PutUnsigned(static_cast<unsigned>(n + 1));
        ar.PutByte(n == 1 ? 144 : 0);
        ar.PutByte(n == 1 ? 30 : 0);
        if (n == 1) {
            ar.PutByte(1);
            ar.PutByte(5);
            ar.PutUnsigned(4001);
            ar.PutWord(kPotion);
            ar.PutWord(42);
        }
    }
    Reader reader(itemfix::Bytes(ar));
    CContainer back;
    ASSERT_TRUE(back.ReadLoginPacks(reader.ar(), true));
    // The read must use up the buffer exactly, with nothing left over from the four short records.
    EXPECT_EQ(reader.offset(), itemfix::Bytes(ar).size());
    ExpectExact(back);
    EXPECT_EQ(back.GetItem(4001)->GetItemNum(), 42);
    EXPECT_EQ(back.GetEquipment()->GetPackSize(), 25) << "a size of 0 leaves the pack as it was";
}

TEST_F(ContainerTest, ASizeOfZeroLeavesTheBag) {
    Put(CContainer::kInventory, 9, kPotion, 5001);
    CAr ar;
    ar.PutUnsigned(2);
    ar.PutByte(0);
    // The 77 follows a size of 0 and so must be read but not applied: the number of open slots
    // stays at 30.
    ar.PutByte(77);
    Reader reader(itemfix::Bytes(ar));
    ASSERT_TRUE(m_c.GetInventory()->SerializeClient(reader.ar()));
    EXPECT_EQ(m_c.GetInventory()->GetPackSize(), 144);
    EXPECT_EQ(m_c.GetInventory()->GetPackCount(), 30);
    ExpectExact(m_c);
    EXPECT_NE(m_c.GetItem(5001), nullptr);
}

TEST_F(ContainerTest, InfoAndAroundForms) {
    CItem* sword = Put(CContainer::kEquipment, 15, kSword, 6001);
    sword->SetSpecialLevel(12);
    Put(CContainer::kEquipment, 2, kCostume, 6002);
    Put(CContainer::kEquipment, 5, kRing, 6003); // slot 5 is not visible to others

    // The same method writes and reads, depending on the CAr it is given. Reading into a second
    // container and writing that again must reproduce the bytes, which shows that the two
    // directions agree.
    const std::string info = Written([&](CAr& ar) { m_c.SerializeInfo(ar); });
    Reader infoReader(info);
    CContainer select;
    ASSERT_TRUE(select.SerializeInfo(infoReader.ar()));
    ExpectExact(select);
    EXPECT_EQ(Written([&](CAr& ar) { select.SerializeInfo(ar); }), info);

    const std::string around = Written([&](CAr& ar) { m_c.SerializeAround(ar, true); });
    // One byte, 12 for each of the two visible items (the sword and the costume), and the two
    // trailing bytes: 27 in all. The ring in slot 5 would add 12 more.
    EXPECT_EQ(around.size(), 1u + 2 * 12 + 2);
    // The extra byte is there to be left alone: the offset must stop right before it.
    Reader aroundReader(around + "\x5A");
    CContainer other;
    ASSERT_TRUE(other.SerializeAround(aroundReader.ar(), true));
    EXPECT_EQ(aroundReader.offset(), around.size()) << "the trailing u16 is read with the list";
    EXPECT_EQ(other.GetEquipment()->GetPackSize(), 25);
    EXPECT_EQ(other.GetEquipment()->GetItemAt(15)->GetSpecialLevel(), 12);
    EXPECT_EQ(other.GetEquipment()->GetItemAt(5), nullptr);
    EXPECT_EQ(Written([&](CAr& ar) { other.SerializeAround(ar, true); }), around);
    // With false, the item list is left out and only the two trailing zero bytes are written.
    EXPECT_EQ(Written([&](CAr& ar) { m_c.SerializeAround(ar, false); }), std::string(2, '\0'));
}

TEST_F(ContainerTest, ReadingOverRegisteredItemsKeepsTheMapExact) {
    Put(CContainer::kInventory, 0, kPotion, 7001);
    Put(CContainer::kInventory, 1, kPotion, 7002);
    // A second pack form for the inventory whose one item reuses an id already held in the bank.
    Put(CContainer::kBank, 0, kGem, 7003);
    // This bag belongs to no container, so its potion can carry 7003 while the bank's gem holds
    // the same id.
    CBag fresh;
    fresh.SetPackSize(144);
    CItem potion(kPotion);
    potion.SetId(7003);
    fresh.SetItemAt(3, &potion);
    const std::string bytes = Written([&](CAr& ar) { fresh.SerializeClient(ar); });
    Reader reader(bytes);
    ASSERT_TRUE(m_c.GetInventory()->SerializeClient(reader.ar()));
    ExpectExact(m_c);
    // Reading replaces what the pack held, so the earlier potions must leave the map along with
    // their slots.
    EXPECT_EQ(m_c.GetItem(7001), nullptr);
    EXPECT_EQ(m_c.GetItem(7003)->GetIndex(), kPotion) << "the id moved to the slot read last";
    // An id names one slot only. The gem stays in the bank but loses its id to the potion,
    // otherwise the map could not be exact.
    EXPECT_EQ(m_c.GetBank()->GetItemAt(0)->GetId(), 0u);
}

TEST_F(ContainerTest, ALoginReadCutAnywhereLeavesTheMapExact) {
    CItem weapon(kSword);
    weapon.SetId(8001);
    weapon.SetPackSize(2);
    CItem gem(kGem);
    gem.SetId(8002);
    weapon.SetItemAt(1, &gem);
    m_c.GetInventory()->SetItemAt(3, &weapon);
    Put(CContainer::kInventory, 4, kPotion, 8003, 9);
    Put(CContainer::kBank, 0, kCard, 8004);
    CAr ar;
    m_c.SerializeClient(ar);
    const std::string bytes = itemfix::Bytes(ar);
    // The full length is left out because that read would succeed, and this test expects each read
    // to throw.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Reader reader(bytes.substr(0, length));
        CArException shortRead("cut");
        // With an exception set, running out of bytes throws this pointer. The object is a local
        // that outlives the read, so the catch has nothing to delete.
        reader.ar().SetException(&shortRead);
        CContainer back;
        bool thrown = false;
        try {
            back.ReadLoginPacks(reader.ar());
        } catch (CArException*) { thrown = true; }
        EXPECT_TRUE(thrown);
        ExpectExact(back);
    }
}

// A login read over a container that holds items in every pack, cut at every length, armed or not:
// nothing of what the packs held survives (the packs past the cut, and the two packs the login does not
// carry, are left empty at their login sizes) and the map stays exact.
TEST_F(ContainerTest, ALoginReadOverFilledPacksLeavesNothingOfThemWhereverItIsCut) {
    Put(CContainer::kEquipment, 15, kSword, 8001);
    Put(CContainer::kInventory, 4, kPotion, 8002, 9);
    Put(CContainer::kGemBank, 59, kGem, 8003, 20);
    CAr ar;
    m_c.SerializeClient(ar);
    const std::string bytes = itemfix::Bytes(ar);
    for (bool armed : {false, true}) {
        for (size_t length = 0; length <= bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << (armed ? "armed, " : "unarmed, ") << length);
            CContainer back;
            for (int n = 0; n < CContainer::kPackCount; ++n) {
                // Each pack n gets a weapon with id 9000 + 10n in slot n and a gem with 9001 + 10n
                // in its socket, up to 9060 and 9061 for the last pack. The login's own ids stay
                // below 9000, so an id alone tells whether an item is a leftover.
                back[n].SetPackSize(CContainer::kLoginPackSizes[n]);
                CItem weapon(kSword);
                weapon.SetId(9000 + 10 * static_cast<unsigned>(n));
                weapon.SetPackSize(2);
                CItem gem(kGem);
                gem.SetId(9001 + 10 * static_cast<unsigned>(n));
                weapon.SetItemAt(1, &gem);
                ASSERT_NE(back[n].SetItemAt(n, &weapon), nullptr);
            }
            ExpectExact(back);
            Reader reader(bytes.substr(0, length));
            CArException shortRead("cut");
            if (armed) reader.ar().SetException(&shortRead);
            bool read = false;
            try {
                read = back.ReadLoginPacks(reader.ar());
            } catch (CArException*) {}
            // Here the full length is included, as the one case that may succeed. A short read
            // fails in both modes: unarmed it returns false, armed it throws and read keeps its
            // false.
            EXPECT_EQ(read, length == bytes.size());
            ExpectExact(back);
            for (int n = 0; n < CContainer::kPackCount; ++n) {
                EXPECT_EQ(back[n].GetPackSize(), CContainer::kLoginPackSizes[n]) << n;
                for (int s = 0; s < back[n].GetPackSize(); ++s) {
                    if (CItem* item = back[n].GetItemAt(s)) { EXPECT_LT(item->GetId(), 9000u) << n << " " << s; }
                }
            }
            // The ids are looked up as well as the slots, since a stale map entry could outlive
            // the item it pointed to. Gems in sockets are covered only here.
            for (unsigned id = 9000; id < 9070; ++id) EXPECT_EQ(back.GetItem(id), nullptr) << id;
        }
    }
}

// A container whose packs are asked for one at a time, as a monster's is: each pack, whenever it is
// first reached, is the container's with its id; packs never reached count as empty in the sums, the
// finds, the checks and the id map; an item placed in a pack reached late is registered and found.
TEST(ContainerPacks, PacksReachedLateAreWholePacksAndThoseNeverReachedAreEmpty) {
    CContainer c(nullptr);
    // Only the inventory is reached before the loop below. The checks in between must cope with
    // the other packs not having been asked for yet.
    c.GetInventory()->SetPackSize(20);
    c.GetInventory()->SetPackCount(20);
    CItem potion(kPotion);
    potion.SetId(41);
    potion.SetItemNum(3);
    ASSERT_NE(c.GetInventory()->SetItemAt(0, &potion), nullptr);
    EXPECT_EQ(c.SumItemNum(kPotion, true, true, true), 3) << "the equipment and bank were never reached";
    EXPECT_EQ(c.FindItem(kPotion, false, true, true), nullptr);
    EXPECT_FALSE(c.CheckContainer(c.GetItem(41), CContainer::kBank));
    EXPECT_TRUE(c.CheckContainer(c.GetItem(41), CContainer::kInventory));
    std::string why;
    EXPECT_TRUE(c.IsIdMapExact(&why)) << why;
    c.LinkingAllItem();
    c.AddAllItemId();
    // Linking and registering again must not count the potion twice, and the packs' own ids are
    // not part of the count.
    EXPECT_EQ(c.GetIdCount(), 1u);

    for (int n = 0; n < CContainer::kPackCount; ++n) {
        SCOPED_TRACE(n);
        CBag* bag = c.GetBag(n);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag, &c[n]) << "the same pack whichever way it is asked for";
        EXPECT_EQ(bag->GetId(), static_cast<unsigned>(n + 1));
        EXPECT_EQ(bag->GetContainer(), &c);
    }
    // An index just outside either end gives null instead of a pack.
    EXPECT_EQ(c.GetBag(CContainer::kPackCount), nullptr);
    EXPECT_EQ(c.GetBag(-1), nullptr);

    c.GetBank()->SetPackSize(10);
    CItem sword(kSword);
    sword.SetId(42);
    // The bank was first reached after the ids had been registered, so this shows that a late pack
    // still reports its items to the container's map.
    CItem* placed = c.GetBank()->SetItemAt(4, &sword);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(c.GetItem(42), placed);
    EXPECT_TRUE(c.CheckContainer(placed, CContainer::kBank));
    EXPECT_EQ(c.SumItemNum(kSword, false, false, true), 1);
    EXPECT_TRUE(c.IsIdMapExact(&why)) << why;
    c.Free();
    EXPECT_EQ(c.GetIdCount(), 0u);
    // Free drops the slots as well as the ids, but the bank can still be asked for afterwards.
    EXPECT_EQ(c.GetBank()->GetPackSize(), 0);
}

namespace {

// The view set below is a lambda that captures nothing, so it notes its calls here. The list
// outlives a test and has to be cleared before use.
std::vector<std::pair<int, int>> g_swapsShown;

// The world as the item record asks it, noting whose motion follows an item that left the equipment.
struct CMotionNotingWorld final : CNoItemWorld {
    void SetMotionForActiveItem(CMover2D& mover) override { motions.push_back(&mover); }
    std::vector<CMover2D*> motions;
};

} // namespace

// The worn item an equip displaces goes into the inventory's first room (not back where the new item
// lay), and the item windows hear which inventory and equipment icons changed.
TEST_F(ContainerTest, TheDisplacedItemTakesTheInventorysFirstRoomAndTheViewsHearOfIt) {
    g_swapsShown.clear();
    const EquipSwapView kept = GetEquipSwapView();
    SetEquipSwapView(
        [](int inventorySlot, int equipmentSlot) { g_swapsShown.emplace_back(inventorySlot, equipmentSlot); });
    Put(CContainer::kEquipment, 15, kSword, 1001);
    CItem* fresh = Put(CContainer::kInventory, 7, kSword, 1002);
    // Slot 2 is the only gap before slot 7, so the first free slot and the one the new sword
    // leaves are different.
    for (int s = 0; s < 7; ++s)
        if (s != 2) Put(CContainer::kInventory, s, kArmor, 2000 + s);
    ASSERT_NE(m_c.SetEquipItem(fresh, -1), nullptr);
    ExpectExact(m_c);
    ASSERT_NE(Inv(2), nullptr);
    EXPECT_EQ(Inv(2)->GetId(), 1001u) << "the first free slot";
    EXPECT_EQ(Inv(7), nullptr);
    // The view is told the slot the new sword left and the slot it is worn in, 7 and 15, not slot
    // 2 where the old sword ended up.
    EXPECT_EQ(g_swapsShown, (std::vector<std::pair<int, int>>{{7, 15}}));
    // Nothing displaced: nothing to tell.
    CItem* armor = Put(CContainer::kInventory, 8, kArmor, 1003);
    // The second armor finds its equipment slot empty, so the view is not called and the list
    // keeps its one entry.
    ASSERT_NE(m_c.SetEquipItem(armor, -1), nullptr);
    EXPECT_EQ(g_swapsShown.size(), 1u);
    SetEquipSwapView(kept);
}

// A move out of the equipment that the server confirms sets the owner's motion for what it now holds;
// other moves leave it.
TEST_F(ContainerTest, AMoveOutOfTheEquipmentSetsTheOwnersMotionAgain) {
    CMotionNotingWorld world;
    // The world is a local of this test, so the registered one is remembered and put back before
    // the local goes away.
    IItemWorld* kept = CRegistered<IItemWorld>::Find();
    SetItemWorld(&world);
    CUser2D owner;
    CContainer& c = *owner.GetContainer();
    // This container belongs to the user, not to the fixture, and needs the same sizes and open
    // slots before items can be placed.
    for (int n = 0; n < CContainer::kPackCount; ++n) c[n].SetPackSize(CContainer::kLoginPackSizes[n]);
    c.GetInventory()->SetPackCount(30);
    CItem sword(kSword);
    sword.SetId(3001);
    CItem* worn = c.GetEquipment()->SetItemAt(15, &sword);
    ASSERT_NE(worn, nullptr);
    CItem potion(kPotion);
    potion.SetId(3002);
    CItem* bagged = c.GetInventory()->SetItemAt(0, &potion);
    EXPECT_TRUE(c.MoveItemAfterTest(bagged, 0, 1, CContainer::kInventory, CContainer::kBank, 3));
    EXPECT_TRUE(world.motions.empty()) << "a bag-to-bank move";
    EXPECT_TRUE(c.MoveItemAfterTest(worn, 0, 1, CContainer::kEquipment, CContainer::kInventory, 4));
    // One entry for two moves: the motion was set once, for the owner of the container, and only
    // by the move that left the equipment.
    EXPECT_EQ(world.motions, std::vector<CMover2D*>{&owner});
    SetItemWorld(kept);
}
