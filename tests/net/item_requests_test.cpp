// The item requests as the game server receives them.
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "item/Item.h"
#include "item_road_fixture.h"
#include "itemuse/NetMsgItem.h"
#include "itemuse/NetMsgSynthesis.h"
#include "net/NetGameBase.h"
#include "support/ItemFixtures.h"
#include "ui/WndAlert.h"
#include "world/Action.h"

using namespace nettest;
namespace items = umbtest::items;

namespace {

// Adds only a helper to the item fixture. The requests need no player or bag here: each test
// builds loose CItem objects on the stack and hands them straight to the senders.
class ItemRequestsTest : public ItemRoadTest {
protected:
    // A CItem made from a table index still needs the id and stack count that the expected bodies
    // repeat, so both are set together.
    static void Set(CItem& item, unsigned id, int count = 1) {
        item.SetId(id);
        item.SetItemNum(count);
    }
};

} // namespace

// The expectations are listed first, then the calls in the same order. Calls that must send
// nothing stand between the others, so a stray packet from one of them would arrive where a
// different one is expected.
TEST_F(ItemRequestsTest, EachRequestCarriesItsBody) {
    ConnectGame();
    CNetMsgItem* net = CNetMsgItem::GetInstance();
    CItem potions(items::kPotion);
    Set(potions, 901, 7);
    CItem sword(items::kSword);
    Set(sword, 902);
    game.expectPacket(584, Body().u16(items::kPotion))
        .expectPacket(531, Body().u32(901).i16(7).u8(1).u8(2).u8(255))
        .expectPacket(531, Body().u32(901).i16(3).u8(1).u8(1).u8(12))
        .expectPacket(534, Body().u16(2).u32(902).i16(1).u8(2).u8(1).u8(255).u32(901).i16(7).u8(2).u8(1).u8(255))
        .expectPacket(534, Body().u16(0))
        .expectPacket(346, Body().u8(1))
        .expectPacket(329, Body().u32(902))
        .expectPacket(375, Body().u32(901).i16(2))
        .expectPacket(556, {})
        .expectPacket(3133, Body().u8(6))
        .expectPacket(3134, Body().u8(8))
        .expectPacket(3150, Body().u32(904).u32(2))
        .expectPacket(2312, Body().u32(902).b(true))
        .expectPacket(2313, Body().u32(905))
        .expectPacket(2314, Body().u32(906).i64(-5))
        .expectPacket(2457, Body().u32(902))
        .expectPacket(1121, Body().u64(0x0102030405060708ull).u32(902))
        .expectPacket(317, Body().str("Bargains"))
        .expectPacket(572, Body().u32(902).u32(0))
        .expectPacket(598, Body().u32(902).i32(-3))
        .expectPacket(575, Body().u32(902).u8(1).b(true))
        .expectPacket(363, Body().u32(902))
        .expectPacket(363, Body().u32(902))
        .expectPacket(1365, Body().u32(902).u32(4).b(false))
        .expectPacket(1367, Body().u32(902).u8(3).u32(86).u8(2))
        .expectPacket(2456, Body().u32(907));
    net->SendUseItemIndex(0);
    net->SendUseItemIndex(9999); // no item record
    net->SendUseItemIndex(items::kPotion);
    // A count of -1 means the whole stack, so the body carries 7; the next call names 3 and the
    // body carries 3.
    net->SendMoveItem(&potions, -1, 1, 2, 255);
    net->SendMoveItem(&potions, 3, 1, 1, 12);
    net->SendMoveItemAll({&sword, &potions}, 2, 1, 255);
    net->SendMoveItemAll({&sword, nullptr}, 2, 1, 255); // a null entry cancels the request
    // Unlike a list with a null entry, an empty list still goes out, as a 534 whose count is 0.
    net->SendMoveItemAll({}, 2, 1, 255);
    net->SendItemArrange(1);
    net->SendRemoveItem(&sword);
    net->SendRemoveItemPiece(&potions, 2);
    net->SendMoveAllItemFromGiftBox();
    net->SendInventorySlotOpen(6);
    net->SendBankSlotOpen(8);
    net->SendSelectBoxItem(904, 2);
    net->SendItemLockFlag(902, true);
    net->SendItemRestoreList(905);
    net->SendItemRestore(906, -5);
    net->SendItemExpireTimeExtend(902);
    net->SendItemToolTipInfo(0x0102030405060708ull, 902);
    net->SendOpenShop("Bargains");
    net->SendEnhanceItem(&sword, 0);
    net->SendSpecialEnhanceItem(&sword, -3);
    net->SendExtractSocket(902, 1, true);
    // The second argument does not reach the body: 7 here and 0 on the next line both give a 363
    // holding only the item id.
    net->SendSocketPiercing(902, 7);
    net->SendSocketPiercing(902, 0);
    net->SendItemOptionAdd(&sword, 4, false);
    // The three values become u8 3, u32 86 and u8 2 after the item id, so their order in the
    // vector matters.
    const std::vector<int> choice{3, 86, 2};
    net->SendItemOptionChange(&sword, &choice);
    const std::vector<int> shortChoice{3};
    net->SendItemOptionChange(&sword, &shortChoice); // an incomplete choice is not sent
    net->SendUseTimeItem(907);
    EXPECT_TRUE(Settle(game)) << "the server received exactly these requests, in this order";
}

// A sale of more ids than the count byte holds is refused whole (selling the first 255 would sell what
// the player did not see go); the other lists stop at 255.
TEST_F(ItemRequestsTest, ListsStopAt255AndTheirCountSaysSoButASaleOfMoreIsRefused) {
    ConnectGame();
    std::vector<unsigned long> ids;
    for (unsigned long id = 1; id <= 300; ++id) ids.push_back(id);
    Body sell;
    sell.u8(255);
    for (unsigned id = 1; id <= 255; ++id) sell.u32(id);
    Body decompose;
    decompose.u8(255);
    std::vector<int> parts;
    // One id more than the count byte can hold: the expected body has count 255 and ids 1 to 255,
    // and id 256 is dropped.
    for (int id = 1; id <= 256; ++id) parts.push_back(id);
    for (int id = 1; id <= 255; ++id) decompose.u32(static_cast<unsigned>(id));
    game.expectPacket(364, Body().u8(2).u32(11).u32(12)).expectPacket(362, decompose).expectPacket(362, Body().u8(0));
    // All 300 ids go in here. No 1371 is expected ahead of the 364, so even a shortened sale would
    // break the order.
    CNetMsgItem::GetInstance()->SendItemSell(ids);
    CNetMsgItem::GetInstance()->SendGemSynthesis({11, 12});
    CNetMsgItem::GetInstance()->SendDecomposingItem(&parts);
    // A null list is sent as a count of 0, not skipped.
    CNetMsgItem::GetInstance()->SendDecomposingItem(nullptr);
    // Cutting the list to ids 1 to 255 brings it to the largest count that fits, and the same call
    // now sends the whole sale.
    ids.resize(255);
    game.expectPacket(1371, sell);
    CNetMsgItem::GetInstance()->SendItemSell(ids);
    EXPECT_TRUE(Settle(game));
}

TEST_F(ItemRequestsTest, AGemOfAKindTheItemHoldsIsNotSent) {
    ConnectGame();
    CItem sword(items::kSword);
    Set(sword, 910);
    sword.SetPackSize(3);
    CItem held(items::kGem);
    Set(held, 911);
    // The held gem sits in socket 1 of the 3 set above. It is what makes the first request below a
    // duplicate kind, although that request names no particular socket (255).
    sword.SetItemAt(1, &held);
    CItem sameKind(items::kMythicGem);
    Set(sameKind, 912); // a gem of the same second kind (0)
    CItem otherKind(items::kDamageCrystal);
    Set(otherKind, 913, 4); // a gem of second kind 34
    CItem crystal(items::kCrystal);
    Set(crystal, 914);
    game.expectPacket(567, Body().u32(910).u32(913).i16(4).u8(255))
        .expectPacket(567, Body().u32(910).u32(914).i16(1).u8(255));
    CNetMsgItem::GetInstance()->SendIntoSocket(&sword, &sameKind, 1, 255);
    // The third argument is the count that travels as the i16, here the whole stack of 4.
    CNetMsgItem::GetInstance()->SendIntoSocket(&sword, &otherKind, 4, 255);
    CNetMsgItem::GetInstance()->SendIntoSocket(&sword, &crystal, 1, 255);
    EXPECT_TRUE(Settle(game));
    ClearAlert();
}

TEST_F(ItemRequestsTest, UsesDealingAndMakingCarryTheirArguments) {
    ConnectGame();
    CNetMsgItem* net = CNetMsgItem::GetInstance();
    CActionArgArray three;
    CActionArg value;
    value.SetValue(items::kPotion);
    CActionArg target;
    target.SetItemId(77);
    three.Add(value);
    three.Add(target);
    // The same target is added twice on purpose: the array keeps duplicates, and the 585 body
    // repeats item 77.
    three.Add(target);
    CActionArgArray none;
    // 591 sends the count and the first argument only (kind 5, its i16 value).
    game.expectPacket(585, Body().u8(3).u8(5).i16(items::kPotion).u8(2).u32(77).u8(2).u32(77))
        .expectPacket(591, Body().u16(3).u8(5).i16(items::kPotion))
        .expectPacket(522,
                      Body().str("Mira").u32(500).u8(1).u32(11).u16(13).u8(2).b(true).u32(21).i16(23).u32(31).i16(-1))
        .expectPacket(522, Body().str("Oren").u32(0).u8(0).u8(1).b(false).i16(22).i16(23))
        .expectPacket(2432, Body().u32(4001).u16(3).u8(0xFF));
    // 585 carries every argument: kind 5 and its i16 value, then kind 2 and its u32 item id, twice.
    // An empty array sends nothing.
    net->SendUseItem(three);
    net->SendUseItem(none);
    net->SendUseItemAll(three, 3);
    // Each list goes out with its own count. Of {11, 12, 13} the body takes 11 and 13. With the
    // flag true, the second list sends its first number as a u32 (21) and its third as an i16
    // (23), so 0xFFFF arrives as -1.
    net->SendDealingItem("Mira", true, 500, {{11, 12, 13}}, {{21, 22, 23}, {31, 32, 0xFFFF}});
    // With the flag false, the second list sends its middle number as an i16 instead: {21, 22, 23}
    // gives 22 and 23. The empty first list is just a count of 0.
    net->SendDealingItem("Oren", false, 0, {}, {{21, 22, 23}});
    // The last argument is cut to one byte, so -1 is expected as 0xFF.
    CNetMsgSynthesis::GetInstance()->SendSynthesisStart(4001, 3, -1);
    EXPECT_TRUE(Settle(game));
}

TEST_F(ItemRequestsTest, ALinkedItemThatIsGoneOrWhoseOwnerLeftIsSaidInTheMessageBox) {
    ConnectGame();
    const struct {
        int result;
        const char* text;
    } cases[] = {{0, "해당 아이템이 이미 제거 되었습니다."},
                 {1, "해당 캐릭터가 접속을 종료하였습니다."},
                 {3, "해당 캐릭터가 접속을 종료하였습니다."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Here the server speaks first: the one-byte answer uses number 1121, the same as the
        // tooltip request, and no request has to come before it.
        game.sendPacket(1121, Body().u8(static_cast<uint8_t>(c.result)));
        // The answer arrives asynchronously, so the test waits for the box. The assertion also
        // stops the test before the next lines use a null window.
        ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), c.text);
        EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
        // The box must go before the next case, or the wait above would end at once on the old
        // window and its text.
        ClearAlert();
    }
}
