// The item state messages about other holders and worn items, the service replies and the making
// messages, applied as the dispatch hands them over: the body in an archive and the addressed object.
#include "data/LocalText.h"
#include "data/PropSynthesis.h"
#include "enhance/WndMakingInfo.h"
#include "event/EventExchange.h"
#include "item_fixture.h"
#include "itemuse/EnhanceReplies.h"
#include "itemuse/NetMsgItem.h"
#include "itemuse/NetMsgSynthesis.h"
#include "messages/NetGame.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include <functional>

using namespace itemfix;

namespace {

// Feeds hand-built message bodies to the item and making handlers and checks the items, containers
// and windows they change. A test writes the fields into a CAr in reading order, Deliver runs one
// handler on a reader over those bytes, and the test then looks at the two users. Both users are
// registered in CIdMgr, so a body can name its mover by id, while m_player is also the active
// object. The manager, the active object, the exchange event, the enhance replies and the hooks
// are process-wide state, so what a test puts there has to be taken out again.
class ItemRepliesTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Both users get the same pack sizes, so an item can change holder or pack without running
        // out of slots. The sizes come first, then 30 of the inventory's slots are opened.
        for (CUser2D* user : {&m_player, &m_other}) {
            CContainer* c = user->GetContainer();
            for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
            c->GetInventory()->SetPackCount(30);
        }
        // The ids are set before the users are added to CIdMgr, and bodies name the second user as
        // 0x2001. No user gets 0x3001, which stands for an unknown mover further down.
        m_player.SetId(0x1001);
        m_other.SetId(0x2001);
        m_player.ApplyActiveObj();
        CIdMgr::GetInstance()->Add(&m_player);
        CIdMgr::GetInstance()->Add(&m_other);
        g_NetGame.m_vecItemEffect.clear();
    }
    void TearDown() override {
        g_NetGame.m_vecItemEffect.clear();
        // The manager was given the addresses of fixture members, so it has to go before they do.
        CIdMgr::DestroyInstance();
        CObj2D::ClearActiveObj();
        ItemTest::TearDown();
    }
    // Runs a handler over the bytes; the bytes it left unread.
    template <class Handler> size_t Deliver(Handler handler, const CAr& body, CObj2D* obj) {
        // The handler is a pointer to a member of CNetMsgItem and runs on the singleton, so
        // effects reach the same global state as in the client.
        Reader reader(Bytes(body));
        (CNetMsgItem::GetInstance()->*handler)(reader.ar(), obj);
        // 0 means the whole body was read. A handler that returns before its first read leaves the
        // full size, for example 2 for a body of two bytes.
        return Bytes(body).size() - reader.ar().GetOffset();
    }
    // The item built here is a local that ends with the call. Callers must work on the returned
    // pointer, which is the item held in the slot.
    CItem* Put(CUser2D& user, int pack, int slot, int index, unsigned id, int count = 1) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        return user.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }

    CUser2D m_player;
    CUser2D m_other;
};

} // namespace

TEST_F(ItemRepliesTest, ItemsGoIntoTheInventoryFromOtherPacksAndSockets) {
    Put(m_player, CContainer::kBank, 3, kPotion, 70, 4);
    CItem* sword = Put(m_player, CContainer::kInventory, 0, kSword, 71);
    // Sockets are the sword's own pack, so three sockets mean a pack size of 3 and a gem is set
    // into one with SetItemAt.
    sword->SetPackSize(3);
    CItem gem(kGem);
    gem.SetId(72);
    sword->SetItemAt(1, &gem);

    // The body is the item's id and a signed pack byte, here 1 for the inventory. The stack has to
    // arrive with its count of 4 and leave bank slot 3 empty.
    CAr toBag;
    toBag.PutUnsigned(70);
    toBag.PutByte(1);
    Deliver(&CNetMsgItem::OnItemToInventory, toBag, &m_player);
    EXPECT_EQ(m_player.GetContainer()->GetBank()->GetItemAt(3), nullptr) << "what is placed leaves its slot";
    ASSERT_NE(m_player.GetItem(70), nullptr);
    EXPECT_EQ(m_player.GetItem(70)->GetItemNum(), 4);

    // The byte after the sword's id is the socket. Socket 2 holds nothing, so this message must
    // leave the gem in socket 1 alone, otherwise the next one would have nothing to move.
    CAr emptySocket;
    emptySocket.PutUnsigned(71);
    emptySocket.PutByte(2);
    emptySocket.PutByte(1);
    Deliver(&CNetMsgItem::OnSocketToInventory, emptySocket, &m_player);
    CAr fromSocket;
    fromSocket.PutUnsigned(71);
    fromSocket.PutByte(1);
    fromSocket.PutByte(1);
    Deliver(&CNetMsgItem::OnSocketToInventory, fromSocket, &m_player);
    EXPECT_EQ(sword->GetItemAt(1), nullptr);
    // The gem is looked up by its own id, 72, so this also shows that the container still finds it
    // once it has left the sword, now with the inventory as its parent.
    ASSERT_NE(m_player.GetItem(72), nullptr);
    EXPECT_EQ(m_player.GetItem(72)->GetIndex(), kGem);
    EXPECT_EQ(m_player.GetItem(72)->GetParent(), m_player.GetInventory());

    // 525: the holder's item goes; 944 the same by mover.
    Put(m_other, CContainer::kInventory, 2, kRing, 73);
    // No object is addressed here, so the holder can only be found through the 0x2001 in the body.
    // The ring is m_other's, and both containers are checked afterwards because the message must
    // not disturb the player's.
    CAr taken;
    for (unsigned v : {73u, 0u, 0x2001u, 0x2001u}) taken.PutUnsigned(v);
    taken.PutByte(0);
    taken.PutByte(0);
    EXPECT_EQ(Deliver(&CNetMsgItem::OnMoveItemFromContainer, taken, nullptr), 0u);
    EXPECT_EQ(m_other.GetItem(73), nullptr);
    ExpectExact(*m_player.GetContainer());
    ExpectExact(*m_other.GetContainer());
}

TEST_F(ItemRepliesTest, ThePackByteOfItemToInventoryIsSigned) {
    // The byte 0xFF is -1, which names the inventory as 1 does; any other pack places nothing.
    struct Case {
        uint8_t pack;
        bool placed;
    };
    // Read as signed, 0xFF is -1 and 0x81 is -127. Only 1 and -1 place the item. A test for any
    // negative value would wrongly let 0x81 through, and an unsigned read would refuse 0xFF as
    // 255.
    const Case cases[] = {{1, true}, {0xFF, true}, {0x81, false}, {2, false}, {0, false}};
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pack));
        // Id and bank slot advance together, 80 in slot 0 up to 84 in slot 4. Items of refused
        // cases stay in the bank, so a reused slot or id would mix the cases up.
        const unsigned id = 80u + static_cast<unsigned>(slot);
        Put(m_player, CContainer::kBank, slot, kRing, id);
        CAr body;
        body.PutUnsigned(id);
        body.PutByte(c.pack);
        EXPECT_EQ(Deliver(&CNetMsgItem::OnItemToInventory, body, &m_player), 0u);
        // A refused move must not lose the item: it has to be found by its id in either case, and
        // only its parent and its bank slot tell the cases apart.
        ASSERT_NE(m_player.GetItem(id), nullptr);
        EXPECT_EQ(m_player.GetItem(id)->GetParent() == m_player.GetInventory(), c.placed);
        EXPECT_EQ(m_player.GetContainer()->GetBank()->GetItemAt(slot) == nullptr, c.placed);
        ++slot;
    }
}

TEST_F(ItemRepliesTest, WornItemsOfOtherMoversFollowTheServer) {
    CBag* worn = m_other.GetEquipment();
    struct Case {
        const char* what;
        unsigned mover;
        int index, slot;
        bool placed;
    };
    // The rows run in order on the same equipment. The second needs the sword of the first in slot
    // 15, and the ring it leaves there with level 4 is what the checks after the loop start from.
    const Case cases[] = {
        {"a sword put on slot 15", 0x2001, kSword, 15, true},
        {"a ring replaces what slot 15 held", 0x2001, kRing, 15, true},
        {"an index without a record changes nothing", 0x2001, 9999, 12, false},
        {"a slot past the equipment is refused", 0x2001, kSword, 200, false},
        {"an unknown mover changes nothing", 0x3001, kSword, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAr body;
        body.PutUnsigned(c.mover);
        body.PutWord(static_cast<unsigned short>(c.index));
        body.PutByte(static_cast<unsigned char>(c.slot));
        body.PutUnsigned(0xFF00FF);
        body.PutByte(4);
        // The refused rows must read the whole body too: mover, index, slot, colour and level.
        // Whether a message is applied does not change how much of it is consumed.
        EXPECT_EQ(Deliver(&CNetMsgItem::OnEquipFakeItem, body, nullptr), 0u);
        if (!c.placed) continue;
        ASSERT_NE(worn->GetItemAt(c.slot), nullptr);
        EXPECT_EQ(worn->GetItemAt(c.slot)->GetIndex(), c.index);
        EXPECT_EQ(worn->GetItemAt(c.slot)->GetColor(), 0xFF00FFu);
        EXPECT_EQ(worn->GetItemAt(c.slot)->GetSpecialLevel(), 4);
    }
    EXPECT_EQ(worn->GetItemAt(3), nullptr);

    CAr level;
    level.PutUnsigned(kRing); // the ring's record names part 12; the ring sits in 15, so nothing
    level.PutByte(9);
    // This message carries an index and a level but no slot, so the handler takes the slot from
    // the item's record. For the ring that is 12, which is empty, and the ring in 15 keeps its
    // level 4.
    Deliver(&CNetMsgItem::OnEquipEhnaceLevel, level, &m_other);
    EXPECT_EQ(worn->GetItemAt(15)->GetSpecialLevel(), 4);
    // The sword replaces the ring with level 0, so the 9 expected below can only come from the
    // level message.
    CAr sword;
    sword.PutUnsigned(0x2001);
    sword.PutWord(kSword);
    sword.PutByte(15);
    sword.PutUnsigned(0);
    sword.PutByte(0);
    Deliver(&CNetMsgItem::OnEquipFakeItem, sword, nullptr);
    CAr swordLevel;
    swordLevel.PutUnsigned(kSword);
    swordLevel.PutByte(9);
    Deliver(&CNetMsgItem::OnEquipEhnaceLevel, swordLevel, &m_other);
    EXPECT_EQ(worn->GetItemAt(15)->GetSpecialLevel(), 9) << "the part of the sword's record";

    // Taking an item off also carries the mover's full set effect. The value 31 is stored as sent,
    // and the separate effect message then replaces it with 8.
    CAr off;
    off.PutUnsigned(0x2001);
    off.PutByte(15);
    off.PutInt(31);
    EXPECT_EQ(Deliver(&CNetMsgItem::OnUnequipFakeItem, off, nullptr), 0u);
    EXPECT_EQ(worn->GetItemAt(15), nullptr);
    EXPECT_EQ(m_other.GetFullSetItemEffect(), 31);
    CAr set;
    set.PutInt(8);
    Deliver(&CNetMsgItem::OnFullSetItemEffect, set, &m_other);
    EXPECT_EQ(m_other.GetFullSetItemEffect(), 8);
}

TEST_F(ItemRepliesTest, ServiceRepliesChangeThePlayersItems) {
    // Three sockets leave room for both gem messages: the first fills socket 0 and the second must
    // go on to socket 1.
    CItem* sword = Put(m_player, CContainer::kInventory, 0, kSword, 80);
    sword->SetPackSize(3);
    Put(m_player, CContainer::kInventory, 1, kGem, 81, 5);
    Put(m_player, CContainer::kInventory, 2, kMythicGem, 82);

    // 567 with a new id splits that many off the stack into the first empty socket.
    CAr split;
    // The order is sword, gem stack, new id, then the count. Two of the five gems move under id
    // 90, so 3 stay in stack 81.
    for (unsigned v : {80u, 81u, 90u}) split.PutUnsigned(v);
    split.PutWord(2);
    EXPECT_EQ(Deliver(&CNetMsgItem::OnIntoSocket, split, nullptr), 0u);
    ASSERT_NE(sword->GetItemAt(0), nullptr);
    EXPECT_EQ(sword->GetItemAt(0)->GetId(), 90u);
    EXPECT_EQ(sword->GetItemAt(0)->GetItemNum(), 2);
    EXPECT_EQ(m_player.GetItem(81)->GetItemNum(), 3);
    // With 0 the socket item itself moves in.
    CAr whole;
    // Socket 0 is taken by gem 90, so item 82 lands in socket 1. It keeps its id and its inventory
    // slot becomes empty, since no copy stays behind.
    for (unsigned v : {80u, 82u, 0u}) whole.PutUnsigned(v);
    whole.PutWord(1);
    Deliver(&CNetMsgItem::OnIntoSocket, whole, nullptr);
    ASSERT_NE(sword->GetItemAt(1), nullptr);
    EXPECT_EQ(sword->GetItemAt(1)->GetId(), 82u);
    EXPECT_EQ(m_player.GetInventory()->GetItemAt(2), nullptr);
    ExpectExact(*m_player.GetContainer());

    CAr lock;
    lock.PutUnsigned(80);
    lock.PutBool(true);
    Deliver(&CNetMsgItem::OnItemLockFlag, lock, nullptr);
    EXPECT_TRUE(sword->IsLock());
    // The flag is a state to set and not a switch to flip. Sending the same body twice must leave
    // the sword locked.
    Deliver(&CNetMsgItem::OnItemLockFlag, lock, nullptr);
    EXPECT_TRUE(sword->IsLock()) << "the same state again changes nothing";

    CAr expiry;
    expiry.PutUnsigned(80);
    expiry.PutInt64(1'900'000'000);
    // The delivery to the other user has to come first. After the player's own delivery the sword
    // would already hold the new time and the check could not fail for the right reason.
    Deliver(&CNetMsgItem::OnItemExpireTimeExtend, expiry, &m_other);
    EXPECT_NE(sword->GetExpireTime(), 1'900'000'000) << "only addressed to the player's own object";
    Deliver(&CNetMsgItem::OnItemExpireTimeExtend, expiry, &m_player);
    EXPECT_EQ(sword->GetExpireTime(), 1'900'000'000);

    CAr durability;
    durability.PutUnsigned(80);
    durability.PutUnsigned(640);
    Deliver(&CNetMsgItem::OnItemDurability, durability, nullptr);
    EXPECT_EQ(sword->GetDurabilityValue(), 640u);

    CAr drop;
    drop.PutUnsigned(0x2001);
    drop.PutUnsigned(0x5001);
    drop.PutWord(300);
    drop.PutWord(420);
    // The message names only the mover, the dropped object and the target point. The effect's
    // start is the mover's position at delivery, so it must be set before: from (100, 200) to
    // (300, 420).
    m_other.setPosition(plat::core::Vec2(100, 200));
    Deliver(&CNetMsgItem::OnItemDropPosition, drop, nullptr);
    ASSERT_EQ(g_NetGame.m_vecItemEffect.size(), 1u);
    EXPECT_EQ(g_NetGame.m_vecItemEffect[0].m_dwObjId, 0x5001u);
    EXPECT_EQ(g_NetGame.m_vecItemEffect[0].m_vFrom, plat::core::Vec2(100, 200));
    EXPECT_EQ(g_NetGame.m_vecItemEffect[0].m_vTo, plat::core::Vec2(300, 420));
}

TEST_F(ItemRepliesTest, DecompositionMergesEntriesOfTheSameIndexAndBinding) {
    CAr body;
    // The second byte is the number of entries that follow, each an index, a count and a bound
    // flag.
    body.PutByte(0);
    body.PutByte(4);
    const struct {
        unsigned index, count;
        bool bound;
    } entries[] = {{5001, 2, false}, {5001, 3, false}, {5001, 1, true}, {6002, 7, false}};
    for (const auto& e : entries) {
        body.PutUnsigned(e.index);
        body.PutUnsigned(e.count);
        body.PutBool(e.bound);
    }
    Reader reader(Bytes(body));
    // The two unbound entries of 5001 add up, 2 + 3 = 5. The bound one stays apart with 1 although
    // its index is the same, and the result keeps the order in which the pairs first appear.
    EXPECT_EQ(CNetMsgItem::ReadDecomposed(reader.ar()),
              (std::vector<ITEM_INDEX>{{5001, 5, false, 0}, {5001, 1, true, 0}, {6002, 7, false, 0}}));
}

TEST_F(ItemRepliesTest, RepliesReadTheirWholeBody) {
    struct Case {
        const char* what;
        void (CNetMsgItem::*handler)(CAr&, CObj2D*);
        std::function<void(CAr&)> body;
    };
    // Each row pairs a handler with a body of the layout it reads. Only the reading is checked, so
    // a field added to or dropped from a handler shows up as unread bytes.
    const Case cases[] = {
        {"946 enhance", &CNetMsgItem::OnEnhanceResult, [](CAr& a) { a.PutWord(3); }},
        {"363 pierced", &CNetMsgItem::OnSocketPiercing, [](CAr& a) { a.PutByte(2); }},
        {"364 gem made", &CNetMsgItem::OnGemSynthesis, [](CAr& a) { a.PutUnsigned(200), a.PutBool(true); }},
        {"1365 option add", &CNetMsgItem::OnItemOptionAdd,
         [](CAr& a) { a.PutByte(1), a.PutByte(2), a.PutByte(3), a.PutFloat(1.5f); }},
        {
            "1367 options",
            &CNetMsgItem::OnItemOptionChange,
            [](CAr& a) {
                // The first byte is the number of options. Each option is four bytes and a float,
                // so the handler has to loop twice to reach the end.
                a.PutByte(2);
                for (int i = 0; i < 2; ++i) a.PutByte(0), a.PutByte(86), a.PutByte(1), a.PutByte(2), a.PutFloat(3);
            },
        },
        {"1371 sold", &CNetMsgItem::OnItemSell, [](CAr& a) { a.PutBool(true); }},
        {"522 dealing", &CNetMsgItem::OnDealingSuccess, [](CAr& a) { a.PutBool(true); }},
        {"2314 not restored says nothing", &CNetMsgItem::OnItemRestore, [](CAr& a) { a.PutBool(false); }},
        {"1121 a removed item", &CNetMsgItem::OnItemToolTipInfo, [](CAr& a) { a.PutByte(0); }},
        {"1121 a player who left", &CNetMsgItem::OnItemToolTipInfo, [](CAr& a) { a.PutByte(3); }},
        {
            "1121 the linked item",
            &CNetMsgItem::OnItemToolTipInfo,
            [](CAr& a) {
                // The first byte decides what follows: 0 and 3 stand alone, while 2 is followed by
                // a serialized item that has to be read to its end.
                a.PutByte(2);
                CItem linked(kRing);
                linked.SetId(99);
                linked.Serialize(a);
            },
        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAr body;
        c.body(body);
        EXPECT_EQ(Deliver(c.handler, body, &m_player), 0u);
    }
    CAr extract;
    extract.PutBool(true);
    extract.PutByte(1);
    EXPECT_EQ(Deliver(&CNetMsgItem::OnExtractSocket, extract, nullptr), 2u) << "read only while the socket tab is open";
}

TEST_F(ItemRepliesTest, AMakingResultIsReadOnlyForThePlayer) {
    CNetMsgSynthesis* net = CNetMsgSynthesis::GetInstance();
    // Deliver calls members of CNetMsgItem only, so the making messages get their own version,
    // again returning the unread bytes.
    auto deliver = [net](const CAr& body, CObj2D* obj) {
        Reader reader(Bytes(body));
        net->OnSynthesisResult(reader.ar(), obj);
        return Bytes(body).size() - reader.ar().GetOffset();
    };
    CAr failed;
    failed.PutByte(2);
    EXPECT_EQ(deliver(failed, &m_other), 1u) << "another user's result is not read";
    EXPECT_EQ(deliver(failed, nullptr), 1u);
    // The same one-byte body is read once it is addressed to the player. The handler therefore
    // compares the object before it reads anything.
    EXPECT_EQ(deliver(failed, &m_player), 0u);
    CAr mailed;
    mailed.PutByte(1);
    mailed.PutBool(true);
    CItem made(kSword);
    made.SetId(120);
    // Result 1 carries a flag and the made item. The item is read completely but not placed,
    // because placing it here as well would give the player item 120 twice.
    made.Serialize(mailed);
    EXPECT_EQ(deliver(mailed, &m_player), 0u);
    EXPECT_EQ(m_player.GetItem(120), nullptr) << "the made item comes with its own item message";

    EXPECT_EQ(CNetMsgSynthesis::ResultText(3), "");
    EXPECT_EQ(CNetMsgSynthesis::ResultText(7), LocalText("합성에 실패했으나 아이탬을 모두 돌려받았습니다."));
    // The exchange event is a singleton, so counts left by earlier code would otherwise show up in
    // the checks below.
    CEventExchange::GetInstance()->Clear();
    CAr limit;
    limit.PutUnsigned(4001);
    limit.PutWord(2);
    Reader reader(Bytes(limit));
    net->OnSynthesisLimitCnt(reader.ar(), nullptr);
    // Four bytes of recipe key and two of count make 6. No object is needed for this message.
    EXPECT_EQ(reader.ar().GetOffset(), 6u);
    // The count is kept by the exchange event, recipe by recipe; a later count replaces it and a cut
    // message changes nothing.
    EXPECT_EQ(CEventExchange::GetInstance()->GetMakeCount(4001), 2);
    EXPECT_EQ(CEventExchange::GetInstance()->GetMakeCount(4002), 0);
    CAr again;
    again.PutUnsigned(4001);
    again.PutWord(5);
    Reader againReader(Bytes(again));
    net->OnSynthesisLimitCnt(againReader.ar(), nullptr);
    EXPECT_EQ(CEventExchange::GetInstance()->GetMakeCount(4001), 5);
    // The key arrives without its count. Recipe 4002 has to stay at 0 and must not take a value
    // from a read past the end.
    CAr cut;
    cut.PutUnsigned(4002);
    Reader cutReader(Bytes(cut));
    net->OnSynthesisLimitCnt(cutReader.ar(), nullptr);
    EXPECT_EQ(CEventExchange::GetInstance()->GetMakeCount(4002), 0);

    // The open making window's selected recipe row follows its count; another recipe's count and a
    // count without a selection leave the row as it was.
    auto* pane = dynamic_cast<CWndMakingInfo*>(CWndMakingInfo::CreateObject());
    ASSERT_NE(pane, nullptr);
    PropSynthesis recipe;
    recipe.recipeKey = 4001;
    pane->SetSelectPropSynthesis(&recipe);
    // The shown count carries over from row to row. 7 for the selected recipe is shown, 3 for
    // recipe 4002 is not, 8 arrives while nothing is selected and leaves the 7, and 9 is shown
    // once the recipe is selected again.
    const struct {
        unsigned key;
        int count;
        bool selected;
        int shown;
    } counts[] = {{4001, 7, true, 7}, {4002, 3, true, 7}, {4001, 8, false, 7}, {4001, 9, true, 9}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.count);
        // The selection is set before the message is delivered, because the handler compares the
        // message's key with the recipe selected at that moment.
        pane->SetSelectPropSynthesis(c.selected ? &recipe : nullptr);
        CAr body;
        body.PutUnsigned(c.key);
        body.PutWord(static_cast<unsigned short>(c.count));
        Reader counted(Bytes(body));
        net->OnSynthesisLimitCnt(counted.ar(), nullptr);
        EXPECT_EQ(pane->GetSelMadeCount(), c.shown);
    }
    pane->release();
    EXPECT_EQ(CWndMakingInfo::GetInstance(), nullptr);
    CEventExchange::GetInstance()->Clear();
}

namespace {

// The enhance window's floor as the item messages tell it, noting the gem sockets and the items put on.
struct CNotingEnhance final : IEnhanceReplies {
    void OnEnhanceResult(unsigned) override {}
    void OnOptionChange(bool) override {}
    void OnDisassembleResult(const std::vector<ITEM_INDEX>&) override {}
    void OnSocketPiercing(int) override {}
    void OnSocketSynthesis(bool, int) override {}
    bool IsSocketTabOpen() override { return false; }
    void OnExtractSocket(bool, int) override {}
    void OnSocketEnchant(int socket) override { sockets.push_back(socket); }
    void OnPiercingSocket(CItem*) override {}
    void OnItemsChanged(CItem*) override {}
    // A null item is noted as 0, so an unexpected call without an item still shows in the list and
    // does not crash the test.
    void OnItemPutOn(CItem* item) override { putOn.push_back(item ? item->GetId() : 0); }
    std::vector<int> sockets;
    std::vector<unsigned> putOn;
};

// The hooks below are lambdas without captures, so they need a list they can reach without one. A
// test clears it before each step it checks.
std::vector<std::string> g_views;

} // namespace

// 567 tells the gem socket tab the socket the gem went into: the first empty one, or 0 when none is
// empty (a damage crystal topping up a full socket).
TEST_F(ItemRepliesTest, AGemIntoASocketNamesTheFirstEmptySocketOrSocketZero) {
    CNotingEnhance enhance;
    // The replies in place are kept and put back at the end, since the pointer set next is to a
    // local of this test.
    IEnhanceReplies* kept = GetEnhanceReplies();
    SetEnhanceReplies(&enhance);
    // The temporary item is only a way to reach the record shared by all items of this index. The
    // crystals placed below see the changed kind.
    CItem(kCrystal).GetProp()->itemKind2 = 34; // damage crystals top up the socket that holds them
    CItem* sword = Put(m_player, CContainer::kInventory, 0, kSword, 80);
    sword->SetPackSize(1);
    Put(m_player, CContainer::kInventory, 1, kCrystal, 81, 9);
    // Two of the nine crystals go in each time. The first message fills the single socket under id
    // 90. The second finds no empty socket and tops up the stack there, 2 + 2 = 4.
    for (unsigned newId : {90u, 91u}) {
        CAr body;
        for (unsigned v : {80u, 81u, newId}) body.PutUnsigned(v);
        body.PutWord(2);
        Deliver(&CNetMsgItem::OnIntoSocket, body, nullptr);
    }
    ASSERT_NE(sword->GetItemAt(0), nullptr);
    EXPECT_EQ(sword->GetItemAt(0)->GetItemNum(), 4) << "the second topped up the first";
    // The two zeros have different reasons: the first names the empty socket that was found, the
    // second is the answer when there is none.
    EXPECT_EQ(enhance.sockets, (std::vector<int>{0, 0}));
    SetEnhanceReplies(kept);
}

// An item put on from the bag (531, pack 1 to pack 0) reaches the gem socket tab; the attribute sheet
// and the equipment slot window follow every move before the views refresh; a move of many (534)
// redraws the figure; an expiry extended redraws the equipment tab; a swap in a pack counts the quest
// items again.
TEST_F(ItemRepliesTest, MovesExpiriesAndSwapsReachTheirViews) {
    CNotingEnhance enhance;
    IEnhanceReplies* kept = GetEnhanceReplies();
    SetEnhanceReplies(&enhance);
    CNetMsgItem::Hooks& hooks = CNetMsgItem::GetHooks();
    // The hooks are kept as a copy, because the reference above would show the replaced functions
    // when they are to be restored.
    const CNetMsgItem::Hooks keptHooks = hooks;
    g_views.clear();
    hooks.pfnItemMoved = [] { g_views.push_back("sheet and figure"); };
    hooks.pfnCostume = [] { g_views.push_back("figure"); };
    hooks.pfnExpiryExtended = [] { g_views.push_back("equipment tab"); };
    hooks.pfnQuestTracker = [](CItem* item) { g_views.push_back(item ? "tracker with an item" : "tracker"); };
    hooks.pfnItemWindows = [] { g_views.push_back("windows"); };
    Put(m_player, CContainer::kInventory, 0, kSword, 80);
    Put(m_player, CContainer::kInventory, 1, kPotion, 81, 3);
    Put(m_player, CContainer::kInventory, 2, kPotion, 82, 3);
    // Both move messages share this layout: the item's id comes first, and source pack, target
    // pack and target slot follow near the end.
    const auto move = [](CAr& body, unsigned id, int from, int to, int slot) {
        body.PutUnsigned(id), body.PutUnsigned(0), body.PutShort(1);
        body.PutByte(static_cast<unsigned char>(from)), body.PutByte(static_cast<unsigned char>(to));
        body.PutByte(static_cast<unsigned char>(slot)), body.PutBool(false);
    };
    CAr putOn;
    move(putOn, 80, CContainer::kInventory, CContainer::kEquipment, 15);
    Deliver(&CNetMsgItem::OnMoveItem, putOn, &m_player);
    EXPECT_EQ(enhance.putOn, std::vector<unsigned>{80});
    // The whole list is compared, so the order counts: sheet and figure first, then the tracker
    // with the moved item, then the windows.
    EXPECT_EQ(g_views, (std::vector<std::string>{"sheet and figure", "tracker with an item", "windows"}));
    g_views.clear();
    CAr banked;
    move(banked, 81, CContainer::kInventory, CContainer::kBank, 4);
    Deliver(&CNetMsgItem::OnMoveItemAll, banked, &m_player);
    // The potion goes from the inventory to the bank, so the list still holds only the sword from
    // the first move.
    EXPECT_EQ(enhance.putOn.size(), 1u) << "only an item put on from the bag";
    EXPECT_EQ(g_views.front(), "figure");
    g_views.clear();
    CAr expiry;
    expiry.PutUnsigned(80);
    expiry.PutInt64(1'900'000'000);
    Deliver(&CNetMsgItem::OnItemExpireTimeExtend, expiry, &m_player);
    EXPECT_EQ(g_views, std::vector<std::string>{"equipment tab"});
    g_views.clear();
    CAr swap;
    swap.PutUnsigned(82), swap.PutUnsigned(0xFFFFFFFF);
    for (int b : {1, 1, 5, 6}) swap.PutByte(static_cast<unsigned char>(b));
    Deliver(&CNetMsgItem::OnChangePosItem, swap, &m_player);
    // The tracker is called without an item here, unlike after a move, where it receives the item
    // that moved.
    EXPECT_EQ(g_views.back(), "tracker");
    hooks = keptHooks;
    SetEnhanceReplies(kept);
}
