// The item messages from the game server applied to the player's container, as the dispatch hands
// them over: the body in an archive and the addressed object.
#include "combat/CoolTime.h"
#include "core/Language.h"
#include "item_fixture.h"
#include "itemuse/NetMsgItem.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "ui/ColorDefs.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace itemfix;

namespace {

// The fixture owns one player with its packs, a zone and a recorder of chat lines, and hangs them
// on the game's global objects for the length of a test. A test usually fills slots with Put,
// sends a message through Arrive or Deliver, then compares the container, the chat lines and
// g_vecNewItemId.
class ItemMessagesTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Cool times run on the clock: stepped, so a loaded machine cannot eat into them between lines.
        plat::core::Clock::useStepped();
        CContainer* c = m_player.GetContainer();
        // A bag's size and its open count are separate values: each pack gets its login size here,
        // and the next line opens 30 slots of the inventory. A test that needs a full inventory
        // lowers the open count instead of filling 30 slots.
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
        // Both the chat's own lists and the recorder start empty, because some tests compare the
        // whole of Lines() or look at its first entry.
        CChatManager::GetInstance()->ClearAllList();
        m_chat.Clear();
        g_vecNewItemId.clear();
    }
    // The global state reached here outlives the fixture, while the zone and the player are
    // members that die after this call. They are therefore unhooked first, and the new-item list
    // is emptied so that no id reaches the next test.
    void TearDown() override {
        g_vecNewItemId.clear();
        CChatManager::GetInstance()->ClearAllList();
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        // Cool times are kept in a singleton, so one started by a test would still be running in
        // the next. It goes before the clock turns real again.
        CCoolTime::DestroyInstance();
        plat::core::Clock::useReal();
        ItemTest::TearDown();
    }
    // Runs a handler over the bytes an archive holds.
    template <class Handler> void Deliver(Handler handler, const CAr& body, CObj2D* obj) {
        // The bytes are copied into a new reader, so the handler starts at the first one whatever
        // was done with the body before. How many bytes it consumed is not checked here.
        Reader reader(Bytes(body));
        (CNetMsgItem::GetInstance()->*handler)(reader.ar(), obj);
    }
    // The body of an arrival is one byte for the pack, then the full item record. It goes to
    // m_player in each case; a test that addresses someone else has to build the body itself.
    void Arrive(int pack, CItem& item) {
        CAr body;
        body.PutByte(static_cast<unsigned char>(pack));
        item.Serialize(body);
        Deliver(&CNetMsgItem::OnItem, body, &m_player);
    }
    // Fills a slot directly, past the handlers, so it adds no chat line and no new id. The local
    // item ends with this call; the pointer handed back is the one SetItemAt returns, and tests
    // keep it to look at the item after later messages.
    CItem* Put(int pack, int slot, int index, unsigned id, int count = 1) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        return m_player.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }
    CItem* Inv(int slot) { return m_player.GetInventory()->GetItemAt(slot); }
    std::vector<std::string> Lines() { return m_chat.Texts(); }
    // Every line the chat takes, in order, whatever its type.
    umbtest::ChatRecorder m_chat;

    CUser2D m_player;
    CZone2D m_zone;
};

// Builds the line expected for the player's own gain. A count of 1 is left out of the text, while
// 4 adds "4개 " before the verb. The whole string then goes through the particle change, since the
// particle depends on the character before it.
std::string Gained(const std::string& name, int count) {
    // The name takes the colour of the record's grade (0 in the sample table).
    const std::string colour = "<font color = '#" + CColorDefs::GetTextColorString(0) + "' >" + name +
                               "< /font >< font color ='#ffa200' >를(을) ";
    // The chat puts the particle that fits the character before it.
    return ChangeHangulPostPosition(
        colour + (count == 1 ? "" : std::to_string(count) + "개 ") + "획득했습니다.< /font >", true);
}

} // namespace

// The rows share one container and run in order, each building on the last. The sword holds slot
// 0, so potion 20 lands in slot 1 with 1 unit, the stack of 4 raises it to 5, and the record with
// id 20 sent again sets it to 9.
TEST_F(ItemMessagesTest, ArrivalsArePlacedThenAnnounced) {
    Put(CContainer::kInventory, 0, kSword, 10);
    struct Case {
        const char* what;
        int pack, index;
        unsigned id;
        int count;
        std::vector<std::string> lines; // the lines this arrival adds
        std::vector<unsigned> fresh;    // the ids it marks as new
    };
    const Case cases[] = {
        {"one potion into the first free slot", 1, kPotion, 20, 1, {Gained("Potion", 1)}, {20}},
        {"a stack merging into it is announced but not new", 1, kPotion, 21, 4, {Gained("Potion", 4)}, {}},
        {"a pack other than the inventory places nothing and announces nothing", 2, kRing, 22, 1, {}, {}},
        {"the same id again changes the item without a word", 1, kPotion, 20, 9, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder keeps the lines of earlier rows too, so the size before the message marks
        // where this row's own lines begin.
        const size_t before = Lines().size();
        g_vecNewItemId.clear();
        CItem item(c.index);
        item.SetId(c.id);
        item.SetItemNum(c.count);
        Arrive(c.pack, item);
        const std::vector<std::string> all = Lines();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.lines);
        EXPECT_EQ(g_vecNewItemId, c.fresh);
        ExpectExact(*m_player.GetContainer());
    }
    ASSERT_NE(Inv(1), nullptr);
    EXPECT_EQ(Inv(1)->GetId(), 20u);
    EXPECT_EQ(Inv(1)->GetItemNum(), 9) << "the changed record replaced the merged count";
    // The stack with id 21 merged into slot 1, so the slot after it has to stay empty.
    EXPECT_EQ(Inv(2), nullptr);
    EXPECT_EQ(m_chat.Lines().front().nChatType, 6);
}

// The order of the rows matters: the dice state of 3 has to survive the ring for another player,
// so that the player's potions can use it up. Once it is 0, the third row brings the ordinary line
// of type 6 without the party line of type 3.
TEST_F(ItemMessagesTest, TheItemWonAtThePartysDiceIsToldToTheParty) {
    // Another player's item says nothing to the party; the player's own clears the dice state.
    CUser2D other;
    // The second player is not covered by SetUp, so its packs are sized and opened here in the
    // same way, or the ring would have no slot to go to.
    CContainer* c = other.GetContainer();
    for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    c->GetInventory()->SetPackCount(30);
    m_player.m_nDiceState = 3;
    const struct {
        const char* what;
        CObj2D* to;
        unsigned id;
        int count;
        std::vector<int> types; // the chat types of the lines added
        int diceAfter;
    } cases[] = {
        {"another player's ring", &other, 40, 1, {6}, 3},
        {"the player's two potions", &m_player, 41, 2, {6, 3}, 0},
        {"the next potion is the player's own", &m_player, 42, 1, {6}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const size_t before = Lines().size();
        CItem item(k.id == 40 ? kRing : kPotion);
        item.SetId(k.id);
        item.SetItemNum(k.count);
        // Built by hand rather than through Arrive, because the addressed object changes from row
        // to row.
        CAr body;
        body.PutByte(1);
        item.Serialize(body);
        Deliver(&CNetMsgItem::OnItem, body, k.to);
        std::vector<int> types;
        const auto& lines = m_chat.Lines();
        for (size_t i = before; i < lines.size(); ++i) types.push_back(lines[i].nChatType);
        EXPECT_EQ(types, k.types);
        EXPECT_EQ(m_player.m_nDiceState, k.diceAfter);
    }
    const auto& lines = m_chat.Lines();
    ASSERT_GE(lines.size(), 2u);
    // The rows add 1, 2 and 1 lines, four in all, so the second from the end is index 2: the party
    // line of the two potions. It differs from the player's own line in its second colour.
    EXPECT_EQ(
        lines[lines.size() - 2].strText,
        ChangeHangulPostPosition("<font color = '#" + CColorDefs::GetTextColorString(0) +
                                     "' >Potion< /font >< font color ='#54b5ff'>를(을) 2개 획득했습니다.< /font >",
                                 true));
}

TEST_F(ItemMessagesTest, WhatFindsNoRoomIsNeverAnnounced) {
    CBag* inventory = m_player.GetInventory();
    // With two open slots, the sword and the stack of 17 leave no free slot, so merging is the one
    // way in.
    inventory->SetPackCount(2);
    Put(CContainer::kInventory, 0, kSword, 10);
    Put(CContainer::kInventory, 1, kPotion20, 11, 17);
    CItem potions(kPotion20);
    potions.SetId(12);
    potions.SetItemNum(5);
    // The stack limit is 20: 17 + 5 would be 22, so 3 units fit and 2 find no place. The line has
    // to name 3, not the 5 that were sent.
    Arrive(1, potions);
    EXPECT_EQ(Lines(), (std::vector<std::string>{Gained("Potion 20", 3)})) << "only the 3 units that fitted";
    EXPECT_EQ(Inv(1)->GetItemNum(), 20);
    CItem sword(kSword);
    sword.SetId(13);
    Arrive(1, sword);
    EXPECT_EQ(Lines().size(), 1u) << "a full inventory takes nothing and nothing is said";
    // The refused sword must not be findable by its id either, or the container would know an item
    // that no slot holds.
    EXPECT_EQ(m_player.GetItem(13), nullptr);
    EXPECT_TRUE(g_vecNewItemId.empty());
    ExpectExact(*m_player.GetContainer());
}

TEST_F(ItemMessagesTest, ABagMessageMarksOnlyTheIdsItAdds) {
    Put(CContainer::kInventory, 0, kSword, 10);
    CBag sent;
    sent.SetPackSize(144);
    sent.SetPackCount(30);
    // Slot order and id order differ on purpose: slot 3 holds 31 and slot 5 holds 30, so the
    // ascending list expected below cannot come from a plain walk over the slots. Id 10 is already
    // the sword in slot 0 and arrives here as a potion.
    for (auto [slot, id] : {std::pair{0, 10u}, {3, 31u}, {5, 30u}}) {
        CItem item(kPotion);
        item.SetId(id);
        sent.SetItemAt(slot, &item);
    }
    // The body of a bag message is the pack number, a float, then the bag in its client form. The
    // handler reads them in this order.
    CAr body;
    body.PutByte(1);
    body.PutFloat(12.5f);
    sent.SerializeClient(body);
    Deliver(&CNetMsgItem::OnBag, body, &m_player);
    EXPECT_EQ(g_vecNewItemId, (std::vector<unsigned>{30, 31})) << "ascending, the known id left out";
    EXPECT_EQ(m_player.GetItem(10)->GetIndex(), kPotion);
    EXPECT_EQ(m_player.GetItem(31), Inv(3));
    ExpectExact(*m_player.GetContainer());

    // This body ends after the float, with no bag behind it. The inventory filled by the message
    // before has to stay as it was.
    CAr bad;
    bad.PutByte(7);
    bad.PutFloat(0);
    Deliver(&CNetMsgItem::OnBag, bad, &m_player);
    EXPECT_EQ(m_player.GetItem(31), Inv(3)) << "a pack number past 6 changes nothing";
}

TEST_F(ItemMessagesTest, MovesSplitsAndSwaps) {
    Put(CContainer::kInventory, 0, kPotion, 40, 10);
    Put(CContainer::kInventory, 1, kSword, 41);
    // Writes the fields in the order the handler reads them, with the count as a short and the
    // packs and the slot as single bytes. The container is checked after each move, refused ones
    // included.
    auto move = [&](unsigned id, unsigned newId, int count, int from, int to, int slot) {
        CAr body;
        body.PutUnsigned(id);
        body.PutUnsigned(newId);
        body.PutShort(static_cast<short>(count));
        body.PutByte(static_cast<unsigned char>(from));
        body.PutByte(static_cast<unsigned char>(to));
        body.PutByte(static_cast<unsigned char>(slot));
        body.PutBool(false);
        Deliver(&CNetMsgItem::OnMoveItem, body, &m_player);
        ExpectExact(*m_player.GetContainer());
    };
    // Takes 4 of the 10 potions to the bank: they become a stack with id 42, and the 6 that remain
    // keep id 40 and their place.
    move(40, 42, 4, 1, 2, 255);
    ASSERT_NE(m_player.GetItem(42), nullptr) << "the split part takes the new id";
    EXPECT_EQ(m_player.GetItem(42)->GetItemNum(), 4);
    EXPECT_EQ(m_player.GetBank()->GetItemAt(0), m_player.GetItem(42)) << "255: the bank's first free slot";
    EXPECT_EQ(m_player.GetItem(40)->GetItemNum(), 6);
    // The whole item moves here, so the new id is 0 and the sword keeps id 41 in its new slot.
    move(41, 0, 1, 1, 1, 7);
    EXPECT_EQ(Inv(7)->GetId(), 41u) << "the drag to slot 7, as the server confirms it";
    EXPECT_EQ(Inv(1), nullptr);
    move(41, 0, 1, 1, 9, 0);
    EXPECT_EQ(Inv(7)->GetId(), 41u) << "a pack that does not exist moves nothing";

    // The last two bytes are the slots after the swap: first the one the other item goes to, then
    // the one the first item goes to.
    auto swap = [&](unsigned id, unsigned other, int pack, int pack2, int otherSlot, int newSlot) {
        CAr body;
        body.PutUnsigned(id);
        body.PutUnsigned(other);
        body.PutByte(static_cast<unsigned char>(pack));
        body.PutByte(static_cast<unsigned char>(pack2));
        body.PutByte(static_cast<unsigned char>(otherSlot));
        body.PutByte(static_cast<unsigned char>(newSlot));
        Deliver(&CNetMsgItem::OnChangePosItem, body, &m_player);
        ExpectExact(*m_player.GetContainer());
    };
    swap(41, 40, 1, 2, 7, 0);
    EXPECT_EQ(Inv(7)->GetId(), 41u) << "two different packs change nothing";
    swap(41, 0xFFFFFFFFu, 1, 1, 7, 0);
    EXPECT_EQ(Inv(7)->GetId(), 41u) << "no other item, no change";
    // Before this call 40 lies in slot 0 and 41 in slot 7. The arguments send 40 to slot 7 and 41
    // to slot 0, so both must change places in one message.
    swap(41, 40, 1, 1, 7, 0);
    EXPECT_EQ(Inv(0)->GetId(), 41u);
    EXPECT_EQ(Inv(7)->GetId(), 40u);
}

TEST_F(ItemMessagesTest, CountsFlagsAndCoolTimes) {
    CItem* sword = Put(CContainer::kInventory, 0, kSword, 50);
    Put(CContainer::kInventory, 1, kPotion, 51, 5);
    CAr count;
    count.PutUnsigned(51);
    count.PutUnsigned(0);
    Deliver(&CNetMsgItem::OnItemNumber, count, &m_player);
    EXPECT_EQ(m_player.GetItem(51), nullptr) << "a count of 0 takes the item and its id";
    ExpectExact(*m_player.GetContainer());
    // The count is 32 bits: one past what an int holds is refused, never read as a negative count.
    Put(CContainer::kInventory, 2, kPotion, 52, 5);
    // The first value is one more than the largest int, the second would be -1 if read as signed.
    // Either one could pass for "zero or less" and remove the stack, so the test asks that the
    // item still exists with its 5 units.
    for (unsigned past : {0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(past);
        CAr huge;
        huge.PutUnsigned(52);
        huge.PutUnsigned(past);
        Deliver(&CNetMsgItem::OnItemNumber, huge, &m_player);
        ASSERT_NE(m_player.GetItem(52), nullptr);
        EXPECT_EQ(m_player.GetItem(52)->GetItemNum(), 5);
    }

    CAr off;
    off.PutUnsigned(50);
    off.PutBool(true);
    // The object is null here and in the next messages, yet the player's sword changes: the
    // handler must find the item by the id in the body and cannot rely on obj.
    Deliver(&CNetMsgItem::OnItemEnhanceDisable, off, nullptr);
    EXPECT_TRUE(sword->IsEnhanceDisable());
    CAr level;
    level.PutUnsigned(50);
    level.PutByte(7);
    Deliver(&CNetMsgItem::OnItemEhnaceLevel, level, nullptr);
    EXPECT_EQ(sword->GetSpecialLevel(), 7);

    CItem potion(kPotion);
    // The message carries just an item index, so the handler takes time and group from the table.
    // Changing the prop through this local item works because GetProp gives the table's own
    // record, not a copy.
    potion.GetProp()->coolTime = 12.0f;
    potion.GetProp()->itemKind2 = 14;
    CAr cool;
    cool.PutWord(kPotion);
    cool.PutBool(false);
    Deliver(&CNetMsgItem::OnCoolTime, cool, nullptr);
    EXPECT_NEAR(CCoolTime::GetInstance()->GetRemainingTime(14), 12.0, 0.01);
    CAr reset;
    // The same index with the flag set ends the cool time instead of starting it. The clock does
    // not run by itself, so the drop from 12 seconds can come from the reset alone.
    reset.PutWord(kPotion);
    reset.PutBool(true);
    Deliver(&CNetMsgItem::OnCoolTime, reset, nullptr);
    EXPECT_LE(CCoolTime::GetInstance()->GetRemainingTime(14), 0.0) << "the reset ends the group's cool time";
}

TEST_F(ItemMessagesTest, ShortBodiesStopTheHandler) {
    // A stack that the arriving potion could merge into is already there, so a record taken in
    // half-read could show up as a changed stack as well as a new item.
    Put(CContainer::kInventory, 0, kPotion, 60, 5);
    CItem potion(kPotion);
    potion.SetId(61);
    CAr whole;
    whole.PutByte(1);
    potion.Serialize(whole);
    const std::string bytes = Bytes(whole);
    // Tries each length from 0 up to one byte short of the whole body. The handler may return or
    // throw; what counts is that the container stays consistent, id 61 never appears and no line
    // is said.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        Reader reader(bytes.substr(0, cut));
        try {
            CNetMsgItem::GetInstance()->OnItem(reader.ar(), &m_player);
        } catch (...) {}
        ExpectExact(*m_player.GetContainer());
    }
    EXPECT_EQ(m_player.GetItem(61), nullptr);
    EXPECT_TRUE(Lines().empty());
}

namespace {

// The hook lambdas below capture nothing, so what they record has to live outside the test bodies.
// Each test resets its own variable before it installs its hook.
std::vector<unsigned> g_obtained;
int g_bankRefreshes = 0;

} // namespace

// Every item the inventory takes whole is told to the collection (which lights its badge for its coin
// items), a stack that only topped up another too; an item that found no room is not.
TEST_F(ItemMessagesTest, EveryItemTheInventoryTookIsToldToTheCollection) {
    CNetMsgItem::Hooks& hooks = CNetMsgItem::GetHooks();
    // The hooks outlive the test, so the earlier one is kept and put back at the end. An ASSERT
    // added in between would leave the function on failure and skip that last line.
    const auto kept = hooks.pfnNewItem;
    g_obtained.clear();
    hooks.pfnNewItem = [](const CItem* item) { g_obtained.push_back(item ? item->GetId() : 0); };
    CItem first(kPotion);
    first.SetId(30);
    first.SetItemNum(2);
    Arrive(CContainer::kInventory, first);
    // Same index as the first potion, and 2 + 3 stays under the stack limit, so the whole arrival
    // joins stack 30 and id 31 never becomes an item of its own.
    CItem merged(kPotion);
    merged.SetId(31);
    merged.SetItemNum(3);
    Arrive(CContainer::kInventory, merged);
    CItem elsewhere(kRing);
    elsewhere.SetId(32);
    Arrive(CContainer::kBank, elsewhere);
    EXPECT_EQ(g_obtained, (std::vector<unsigned>{30, 30})) << "the merge is told with the stack it joined";
    hooks.pfnNewItem = kept;
}

// Asking the server to remove an item, or a part of a stack, refreshes the open bank window after the
// request.
TEST_F(ItemMessagesTest, ARemovalRequestRefreshesTheBankWindow) {
    CNetMsgItem::Hooks& hooks = CNetMsgItem::GetHooks();
    const auto kept = hooks.pfnBankWindow;
    g_bankRefreshes = 0;
    hooks.pfnBankWindow = [] { ++g_bankRefreshes; };
    CItem* potion = Put(CContainer::kInventory, 0, kPotion, 40, 5);
    CNetMsgItem::GetInstance()->SendRemoveItem(potion);
    CNetMsgItem::GetInstance()->SendRemoveItemPiece(potion, 2);
    // A null item asks for nothing and must not refresh the window: three calls, two refreshes.
    CNetMsgItem::GetInstance()->SendRemoveItem(nullptr);
    EXPECT_EQ(g_bankRefreshes, 2);
    hooks.pfnBankWindow = kept;
}
