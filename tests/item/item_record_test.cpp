/*
 * Checks how items and bags are written to an archive and read back, and the values worked out
 * from a record. Maker functions build a weapon with sockets, a stack, an expiring item and a bag
 * that holds all three, and a round-trip template sends them through the forms. One serialize call
 * serves both directions: on a fresh archive it writes, on a reader's archive it reads. Later
 * tests feed cut or hand-built bytes and expect them to be refused or partly dropped, and the last
 * one reaches an item through the view interface.
 */
#include <functional>

#include "core/ServerClock.h"
#include "data/ItemView.h"
#include "item_fixture.h"

using namespace itemfix;

namespace {

// A weapon of level 7 with options, a spirit in slot 0 and gems in slots 1 and 2.
void MakeWeapon(CItem& weapon) {
    weapon.SetItem(kSword);
    weapon.SetId(11);
    weapon.SetOwnName("Dawn");
    weapon.SetColor(0x123456);
    weapon.SetSpecialLevel(7);
    weapon.SetFlagWord(0x0108); // unidentified, belonging type 1
    weapon.SetExtraInt(-5);
    weapon.SetLock(true);
    weapon.m_aAttrModif[1] = {3, 3, 12.5, 0};
    weapon.m_aAttrModifEx[0] = {44, 1, 2.25, 3};
    weapon.m_aAttrModifEx[1] = {45, 2, 0.5, 1};
    // Past 32 bits on purpose: squeezed through a 32-bit integer on reading, it would become 0 and
    // the second writing would differ from the first.
    weapon.SetSlateExp(1ull << 40);
    weapon.SetExtraValues(7, 9);
    // The size comes before the items, as the slots used below go up to 3. Slot 2 stays empty, so
    // the record has to carry slot numbers and not just a run of items.
    weapon.SetPackSize(4);
    CItem spirit(kSpirit), gem(kGem), mythic(kMythicGem);
    spirit.SetId(12);
    gem.SetId(13);
    gem.SetItemNum(3);
    mythic.SetId(14);
    weapon.SetItemAt(0, &spirit);
    weapon.SetItemAt(1, &gem);
    weapon.SetItemAt(3, &mythic);
}

void MakePotions(CItem& potions) {
    potions.SetItem(kPotion);
    potions.SetId(21);
    potions.SetItemNum(77);
}

void MakeTicket(CItem& ticket) {
    ticket.SetItem(kTicket);
    ticket.SetId(31);
    ticket.SetExpireTime(1735693200); // an hour after the stepped clock's start
}

// Six slots with four open, filled at 0, 2 and 5, so the forms meet gaps as well as an item beyond
// the open count. The bag must keep items of its own, since these locals end with the function.
void MakeBag(CBag& bag) {
    bag.SetPackSize(6);
    bag.SetPackCount(4);
    CItem weapon, potions, ticket;
    MakeWeapon(weapon);
    MakePotions(potions);
    MakeTicket(ticket);
    bag.SetItemAt(0, &weapon);
    bag.SetItemAt(2, &potions);
    bag.SetItemAt(5, &ticket); // a closed slot travels too
}

struct RoundTrip {
    const char* what;
    std::function<void(CItem&)> make;
};

// The rows cover the different tails a record can have: none at all, a colour, a name, a level, or
// the long weapon tail with sockets. A kind that gets a new tail needs a row here and one in the
// table of record sizes.
const RoundTrip kItems[] = {
    {"weapon with a spirit and gems in sockets", MakeWeapon},
    {"stack of potions", MakePotions},
    {"expiring item", MakeTicket},
    {"item without a prop",
     [](CItem& item) {
         // Index 9999 has no entry in the sample table, so the record has to be written and read
         // without a prop.
         item.SetItem(9999);
         item.SetId(5);
         item.SetItemNum(3);
     }},
    {"costume with a colour",
     [](CItem& item) {
         item.SetItem(kCostume);
         item.SetColor(0xFF00AA);
     }},
    {"card with its own name",
     [](CItem& item) {
         item.SetItem(kCard);
         item.SetOwnName("Ace");
         item.SetColor(9);
     }},
    {"named crystal",
     [](CItem& item) {
         item.SetItem(kCrystal);
         item.SetOwnName("Shard");
         item.SetSpecialLevel(4);
         item.m_aAttrModif[0] = {7, 3, 1.5, 0};
     }},
    {"scroll of level 3",
     [](CItem& item) {
         item.SetItem(kScroll);
         item.SetSpecialLevel(3);
     }},
    {"emblem with only a level",
     [](CItem& item) {
         item.SetItem(kEmblem);
         // The level takes one byte in this record, and 255 is the largest value it can hold; read
         // as a signed byte it would come back as -1.
         item.SetSpecialLevel(255);
     }},
};

// Writes `item` through a form, reads the bytes into `back` (all of them) and writes `back` again.
template <class T, class Form> void ExpectRoundTrip(T& item, T& back, const Form& form) {
    // Comparing bytes instead of fields covers whatever the form writes, including fields added
    // later. It cannot notice a field the form never writes, which is why other tests look at
    // values directly.
    CAr out;
    form(item, out);
    const std::string bytes = itemfix::Bytes(out);
    Reader reader(bytes);
    // A failed ASSERT leaves just this helper, and the calling test goes on with its next line.
    ASSERT_TRUE(form(back, reader.ar()));
    // Bytes left over would be taken as the start of whatever follows in a message, so a read that
    // succeeds must also end exactly at the end.
    EXPECT_EQ(reader.offset(), bytes.size());
    CAr again;
    form(back, again);
    EXPECT_EQ(itemfix::Bytes(again), bytes);
}

} // namespace

TEST_F(ItemTest, EveryFormWritesBackTheBytesItRead) {
    for (const RoundTrip& c : kItems) {
        SCOPED_TRACE(c.what);
        CItem item;
        c.make(item);
        item.SetModification();
        using Form = std::function<bool(CItem&, CAr&)>;
        const std::pair<const char*, Form> forms[] = {
            {"record", [](CItem& i, CAr& ar) { return i.Serialize(ar); }},
            {"modified record", [](CItem& i, CAr& ar) { return i.SerializeModif(ar); }},
            {"short record", [](CItem& i, CAr& ar) { return i.SerializeBot(ar); }},
            {"pack form", [](CItem& i, CAr& ar) { return i.SerializePack(ar); }},
        };
        for (const auto& [name, form] : forms) {
            SCOPED_TRACE(name);
            // A new target for each form, so that a value left by the form before cannot hide one
            // this form fails to read.
            CItem back;
            ExpectRoundTrip(item, back, form);
        }
    }
}

TEST_F(ItemTest, ABagAndItsFormsRoundTripWithTheirOpenCount) {
    CBag bag;
    MakeBag(bag);
    using Form = std::function<bool(CBag&, CAr&)>;
    const std::pair<const char*, Form> forms[] = {
        {"bag", [](CBag& b, CAr& ar) { return b.Serialize(ar); }},
        {"client", [](CBag& b, CAr& ar) { return b.SerializeClient(ar); }},
        {"pack", [](CBag& b, CAr& ar) { return b.SerializePack(ar); }},
    };
    for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name);
        CBag back;
        ExpectRoundTrip(bag, back, form);
        EXPECT_EQ(back.GetPackSize(), 6);
        EXPECT_EQ(back.GetPackCount(), 4);
        ASSERT_NE(back.GetItemAt(0), nullptr);
        // The gem sits two levels down, in socket 3 of the weapon in slot 0 of the bag, so this
        // checks that each form carries sockets along with the bag's items.
        EXPECT_EQ(back.GetItemAt(0)->GetItemAt(3)->GetIndex(), kMythicGem);
        EXPECT_TRUE(back.GetItemAt(0)->IsMythical());
    }
}

TEST_F(ItemTest, RecordSizesFollowTheTail) {
    // Head 23 bytes; a pack form of size 0 is one byte.
    struct Case {
        const char* what;
        int index;
        size_t bytes;
    };
    const Case cases[] = {
        {"no prop", 9999, 23 + 1},
        {"potion: no tail", kPotion, 23 + 1},
        {"kind 7: a colour", kCostume, 23 + 4 + 1},
        {"kind 8: empty name and 114 fixed bytes", kSword, 23 + 1 + 114 + 1},
        {"second kind 75 over kind 8: only the level", kEmblem, 23 + 1 + 1},
        {"kind 37: the level", kScroll, 23 + 1 + 1},
    };
    // The last byte in each sum is the empty pack. The sword, for example, takes 23 for the head,
    // 1 for the empty name, 114 fixed and 1 for the pack, 139 in all, while the emblem stops at 25
    // although it is of kind 8 too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItem item(c.index);
        EXPECT_EQ(Written([&](CAr& ar) { item.Serialize(ar); }).size(), c.bytes);
    }
}

TEST_F(ItemTest, ReadingClampsTheCountToAPositiveStackLimit) {
    struct Case {
        int index;
        int expect;
    };
    // The potion's limit of 99 cuts the 120 down; the other three keep all 120.
    for (const Case& c : {Case{kPotion, 99}, Case{kElixir, 120}, Case{kTonic, 120}, Case{kDummy, 120}}) {
        SCOPED_TRACE(c.index);
        CItem item(c.index);
        item.SetItemNum(120);
        Reader reader(Written([&](CAr& ar) { item.Serialize(ar); }));
        CItem back;
        ASSERT_TRUE(back.Serialize(reader.ar()));
        EXPECT_EQ(back.GetItemNum(), c.expect);
    }
}

TEST_F(ItemTest, TheFlagWordReplacesTheBelongingOfTheProp) {
    CItem charm(kBoundCharm);
    EXPECT_EQ(charm.GetBelongingType(), 1);
    EXPECT_TRUE(charm.IsForbidTrade());
    charm.SetFlagWord(0x0000);
    // The fresh item takes its prop from the index it reads, and that prop says type 1. The flag
    // word has to be applied after it, or the 0 that was sent would be lost.
    Reader reader(Written([&](CAr& ar) { charm.Serialize(ar); }));
    CItem back;
    ASSERT_TRUE(back.Serialize(reader.ar()));
    EXPECT_EQ(back.GetBelongingType(), 0);
    EXPECT_FALSE(back.IsForbidTrade());
    back.SetQuestItem(true); // the item-level quest flag forbids trade although the prop allows it
    EXPECT_TRUE(back.IsForbidTrade());
}

TEST_F(ItemTest, TheClientFormIsTheIdAndThePack) {
    CItem weapon;
    MakeWeapon(weapon);
    const std::string client = Written([&](CAr& ar) { weapon.SerializeClient(ar); });
    const std::string pack = Written([&](CAr& ar) { weapon.SerializePack(ar); });
    // Id 11 as four bytes, lowest first. The length is given because the zero bytes would
    // otherwise end the string after the first character.
    EXPECT_EQ(client.substr(0, 4), std::string("\x0B\x00\x00\x00", 4));
    EXPECT_EQ(client.substr(4), pack);
    Reader reader(client);
    CItem back;
    EXPECT_TRUE(back.SerializeClient(reader.ar()));
    // The client form goes one way: called on a reading archive it returns true but moves nothing,
    // so a true result does not mean that the item was filled.
    EXPECT_EQ(reader.offset(), 0u) << "reading the client form reads nothing";
}

TEST_F(ItemTest, CopyDuplicatesTheRecordAndItsSockets) {
    CItem weapon, copy;
    MakeWeapon(weapon);
    ASSERT_TRUE(copy.Copy(&weapon));
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(copy.GetId(), 11u);
    EXPECT_EQ(Written([&](CAr& ar) { copy.Serialize(ar); }), Written([&](CAr& ar) { weapon.Serialize(ar); }));
    ASSERT_NE(copy.GetItemAt(1), nullptr);
    // The copied gem must point to the copy as its parent, not to the weapon it came from, which
    // may be gone before the copy is.
    EXPECT_EQ(copy.GetItemAt(1)->GetParent(), &copy);
    CItem empty;
    // Copying an empty item is a success, not a refusal: the target loses the weapon it held and
    // its four sockets.
    empty.Empty(true);
    ASSERT_TRUE(copy.Copy(&empty));
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetPackSize(), 0);
}

// An item emptied and read again (a list's scratch item) takes the record of the index it reads, from
// the table as it stands: never the record of the index it held, nor one of a table read since.
TEST_F(ItemTest, AnEmptiedItemReadAgainTakesTheRecordOfWhatItReads) {
    // Builds the bytes from the table as it is at the time of the call. After the reload below,
    // the same index therefore gives the shorter record of a potion.
    auto bytesOf = [](int index) {
        CItem made(index);
        made.SetId(7);
        return Written([&](CAr& ar) { made.Serialize(ar); });
    };
    CItem item;
    auto readInto = [&item](const std::string& bytes) {
        // Init drops the prop held so far, so the read that follows has to look up the record for
        // the index it finds. True means the read succeeded and used up all the bytes.
        item.Init();
        Reader reader(bytes);
        return item.Serialize(reader.ar()) && reader.offset() == bytes.size();
    };
    ASSERT_TRUE(readInto(bytesOf(kSword)));
    ASSERT_NE(item.GetProp(), nullptr);
    EXPECT_EQ(item.GetProp()->itemKind, 8);
    item.Init();
    EXPECT_EQ(item.GetProp(), nullptr);
    EXPECT_FALSE(item.IsForbidSell());
    ASSERT_TRUE(readInto(bytesOf(kQuestNote)));
    ASSERT_NE(item.GetProp(), nullptr);
    EXPECT_EQ(item.GetProp()->index, kQuestNote);
    EXPECT_TRUE(item.IsQuestItem());
    ASSERT_TRUE(readInto(bytesOf(kSword)));
    // Compares pointers, not contents: the item must refer to the record that the table holds now.
    EXPECT_EQ(item.GetProp(), CPropItem::GetInstance()->GetPropItem(kSword));
    EXPECT_FALSE(item.IsQuestItem());

    // The table read again, the sword now a potion: the record held before is gone.
    Write("configure/propitem.dat", BuildPotionTable({kSword}));
    // The item still has the prop of the old table at this point. It must not be looked at again
    // before the next readInto, whose Init lets go of it.
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    ASSERT_TRUE(readInto(bytesOf(kSword)));
    ASSERT_NE(item.GetProp(), nullptr);
    EXPECT_EQ(item.GetProp(), CPropItem::GetInstance()->GetPropItem(kSword));
    EXPECT_EQ(item.GetProp()->itemKind, 15);
}

TEST_F(ItemTest, ValuesFromTheRecord) {
    struct Colour {
        int level;
        unsigned colour;
    };
    // The rows stand on the edges of the bands: no colour up to 5, then 6 to 9, 10 to 14, 15 to
    // 19, and 20 upwards. Moving a limit by one level breaks a row.
    for (const Colour& c :
         {Colour{5, 0}, Colour{6, 0xFFFFDE00}, Colour{9, 0xFFFFDE00}, Colour{10, 0xFF0055FF}, Colour{14, 0xFF0055FF},
          Colour{15, 0xFFAA00FF}, Colour{19, 0xFFAA00FF}, Colour{20, 0xFFFF0000}, Colour{99, 0xFFFF0000}}) {
        CItem sword(kSword);
        sword.SetSpecialLevel(c.level);
        EXPECT_EQ(sword.GetEnhanceColor(), c.colour) << c.level;
    }
    // Half a unit becomes 1, so a small price does not drop to nothing, and 1.9 becomes 1, so the
    // tenth is cut down, not rounded. The gem shows that 0 is still possible.
    EXPECT_EQ(CItem(kPotion).GetSellPrice(), 1); // a tenth of 5
    EXPECT_EQ(CItem(kSword).GetSellPrice(), 1);  // a tenth of 19
    EXPECT_EQ(CItem(kGem).GetSellPrice(), 0);
    CItem empty(kPotion);
    empty.SetItemNum(0);
    // Taking from an empty stack reports 0 and leaves 0; the count must not go negative.
    EXPECT_EQ(empty.AddItemNum(-3), 0);
    EXPECT_EQ(empty.GetItemNum(), 0);
    CItem potions(kPotion20);
    potions.SetItemNum(15);
    // 15 + 10 is held at the limit of 20, so 5 units go in and the stack is full.
    EXPECT_EQ(potions.AddItemNum(10), 5);
    EXPECT_EQ(potions.GetItemNum(), 20);
    EXPECT_TRUE(potions.IsFullStack());
}

TEST_F(ItemTest, ExpiryReadsTheServerCorrectedClock) {
    // The stepped clock takes microseconds while expiry times are in seconds, hence the factor.
    // The LL makes the product 64 bits wide.
    plat::core::Clock::useStepped(1735689600LL * 1000000);
    SetServerTimeOffset(0);
    CItem ticket(kTicket);
    EXPECT_FALSE(ticket.CheckExpireTimeOver()) << "no expiry";
    // A negative expiry counts as over at any time, whereas an expiry that was never set does not.
    ticket.SetExpireTime(-1);
    EXPECT_TRUE(ticket.CheckExpireTimeOver());
    CItem potion(kPotion); // no use period: never over
    potion.SetExpireTime(-1);
    EXPECT_FALSE(potion.CheckExpireTimeOver());

    ticket.SetExpireTime(1735689600 + 100);
    EXPECT_FALSE(ticket.IsExpireTimeOver());
    // The offset is subtracted from the local time: minus 200 puts the corrected clock 200 s after
    // the start, past an expiry at 100 s.
    SetServerTimeOffset(-200); // the server is 200 s ahead: its clock says the ticket ran out
    EXPECT_TRUE(ticket.IsExpireTimeOver());
    EXPECT_EQ(ticket.GetExpireTimeStr(), "0");
    SetServerTimeOffset(0);
    // Now the clock itself moves, with no offset: 101 s after the start is one past the expiry.
    plat::core::Clock::advance(101);
    EXPECT_TRUE(ticket.IsExpireTimeOver());
}

// ---- Hostile records

TEST_F(ItemTest, ACutRecordIsRefusedAtEveryLength) {
    CItem weapon;
    MakeWeapon(weapon);
    const std::string bytes = Written([&](CAr& ar) { weapon.Serialize(ar); });
    // The weapon has a name, a long tail and nested socket records, so the cuts fall inside each
    // of these parts. The full length is left out, as that one would be accepted.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Reader reader(bytes.substr(0, length));
        CItem back;
        EXPECT_FALSE(back.Serialize(reader.ar()));
    }
}

TEST_F(ItemTest, NestingStopsAtTheSocket) {
    // A loose item whose socket carries a pack of its own: bytes no writer makes.
    CAr ar;
    auto head = [&ar](unsigned id, int index) { PutHead(ar, id, index); };
    // Index 9999 has no prop and so no tail, which lets the pack follow the head at once: its
    // size, the number of filled slots, then a slot number and a record for each.
    head(1, 9999);
    ar.PutByte(2); // two sockets
    ar.PutByte(1);
    ar.PutByte(0);
    head(2, 9999);
    ar.PutByte(3); // the socket's own pack: refused
    ar.PutByte(1);
    ar.PutByte(0);
    head(3, 9999);
    ar.PutByte(0);
    ar.PutUnsigned(0xABCD); // what follows in the message
    Reader reader(itemfix::Bytes(ar));
    CItem item;
    EXPECT_FALSE(item.Serialize(reader.ar()));
    EXPECT_TRUE(reader.ar().IsShortRead());
    // The refusal has to hold for the whole archive: without it, the caller would go on reading
    // from the middle of a nested record and take its bytes for message fields.
    EXPECT_EQ(reader.ar().GetUnsigned(), 0u) << "the rest of the archive is refused";
}

TEST_F(ItemTest, SlotRecordsOutsideThePackOrTwiceForOneSlotAreDropped) {
    CAr ar;
    // The smallest nested record: a head and an empty pack. It suits indexes whose records have no
    // tail, such as the potion.
    auto leaf = [&](unsigned id, int index) {
        PutHead(ar, id, index);
        ar.PutByte(0);
    };
    PutHead(ar, 1, 9999);
    ar.PutByte(2); // pack size
    ar.PutByte(3); // three records
    ar.PutByte(1);
    leaf(2, kPotion);
    ar.PutByte(7); // outside the pack
    leaf(3, kPotion);
    ar.PutByte(1); // slot 1 a second time
    leaf(4, kGem);
    Reader reader(itemfix::Bytes(ar));
    CItem item;
    ASSERT_TRUE(item.Serialize(reader.ar()));
    // Dropped records must still be read to their end. If the one for slot 7 were left unread, its
    // bytes would be taken for the next slot number and record.
    EXPECT_EQ(reader.offset(), itemfix::Bytes(ar).size());
    ASSERT_NE(item.GetItemAt(1), nullptr);
    // The first record for a slot wins: the potion with id 2 stays and the gem with id 4 is
    // dropped.
    EXPECT_EQ(item.GetItemAt(1)->GetId(), 2u);
    EXPECT_EQ(item.GetUsedSlotCount(), 1);
}

TEST_F(ItemTest, AFilledCountTheBytesCannotHoldIsRefusedBeforeAnythingIsMade) {
    CAr ar;
    PutHead(ar, 1, 9999);
    // A nested record takes at least 25 bytes: the slot number, 23 for the head and 1 for its
    // pack. The 255 promised would need 6375, and nothing follows, so the count can be refused
    // before a single item is made.
    ar.PutByte(255);
    ar.PutByte(255); // 255 records promised, none there
    Reader reader(itemfix::Bytes(ar));
    CItem item;
    EXPECT_FALSE(item.Serialize(reader.ar()));
    EXPECT_EQ(item.GetUsedSlotCount(), 0);
}

TEST_F(ItemTest, TheTablesSeeTheRecordThroughTheViewItsFloorRegisters) {
    CItem sword(itemfix::kSword);
    sword.SetSpecialLevel(7);
    sword.SetQuestItem(true);
    sword.m_aAttrModifEx[0] = {12, 1, 3.5, 2};
    sword.m_aAttrModifEx[1] = {14, 0, 1.0, 0};
    // Tables use this interface without knowing the item class. The answers are compared with the
    // item's own fields, so a view that mixes up two of them is noticed.
    IItemView& view = ItemView();
    EXPECT_EQ(view.GetIndex(sword), itemfix::kSword);
    EXPECT_EQ(view.GetEnhanceLevel(sword), 7);
    EXPECT_TRUE(view.IsQuestItem(sword));
    ASSERT_NE(view.GetProp(sword), nullptr);
    EXPECT_EQ(view.GetProp(sword)->index, sword.GetProp()->index);
    EXPECT_EQ(view.GetCountAttrModifEx(sword), 2);
    EXPECT_EQ(view.GetAttrModifEx(sword, 0), sword.m_aAttrModifEx[0]);
    EXPECT_EQ(view.GetAttrModifEx(sword, 1), sword.m_aAttrModifEx[1]);
    // An item without an index has no prop, and the view has to cope with that: null for the prop
    // and false for the quest question.
    CItem empty;
    EXPECT_EQ(view.GetProp(empty), nullptr);
    EXPECT_FALSE(view.IsQuestItem(empty));

    ItemViewPtr made = NewViewItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetIndex(), 0);
    // A new item starts at index 0. Setting the index through the view must also make the prop
    // available, as the last check of the test asks.
    view.SetIndex(*made, itemfix::kSword);
    view.SetItemNum(*made, 4);
    EXPECT_EQ(made->GetIndex(), itemfix::kSword);
    EXPECT_EQ(made->GetItemNum(), 4);
    EXPECT_NE(made->GetProp(), nullptr);
}
