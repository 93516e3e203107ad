// The player's transform cards: the login block, the card, collection, equip and redraw messages, the
// presentation flags around the next card gain, the per-player quick slots and saved card, and the
// requests as the game server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "features/PropTransform.h"
#include "growth/NetMsgTransForm.h"
#include "growth/TransForm.h"
#include "growth/deliver.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/store/user_default.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// The player (user id 12345) as the active object, the transform handler's codes bound.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_player.SetId(0x7000);
        m_player.SetUserId(12345);
        m_player.ApplyActiveObj();
        CNetMsgTransForm::GetInstance()->AddMessage();
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CTransForm::DestroyInstance();
        CNetMsgTransForm::GetInstance()->Clear();
    }
    static CTransForm* Cards() { return CTransForm::GetInstance(); }

    CUser2D m_player;
};

// u16 n, n x (u16 card, u16 count) | u16 m, m x (u16 id, u32 flags, bool) | u16 r, r x (u32 serial,
// u32 card, i64 expiry, u8 used) | u16 equipped card, i32 seconds, bool trial
Bytes LoginBlock() {
    Body b;
    b.u16(3).u16(7).u16(2).u16(9).u16(0).u16(7).u16(5); // card 7 is repeated: its last count holds
    b.u16(2).u16(40).u32(0x0F).b(false).u16(40).u32(0xFF).b(true);
    b.u16(2).u32(11).u32(7).i64(2000000000).u8(1).u32(11).u32(9).i64(2000000001).u8(2);
    b.u16(0).i32(0).b(true);
    return b;
}

} // namespace

TEST_F(TransformTest, TheLoginBlockFillsCardsCollectionsAndRedrawsAndIsReadExactly) {
    Cards()->SetCountTransForm(99, 4); // from an earlier login: gone
    Bytes block = LoginBlock();
    block.push_back(0xAB);
    BodyReader in(block);
    ASSERT_TRUE(Cards()->SerializeClient(in.ar, false));
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";

    EXPECT_EQ(Cards()->GetCountTransForm(7), 5);
    EXPECT_EQ(Cards()->GetCountTransForm(9), 0);
    EXPECT_EQ(Cards()->GetCountMap().count(9), 1u) << "a count of 0 keeps its card";
    EXPECT_EQ(Cards()->GetCountTransForm(99), 0);
    ASSERT_EQ(Cards()->GetCollectionList().size(), 1u) << "a repeated collection is updated in place";
    const TransFormCollection* collection = Cards()->GetCollection(40);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->m_MemberFlags.GetData(), 0xFFu);
    EXPECT_TRUE(collection->m_bActive);
    ASSERT_EQ(Cards()->GetRedarwInfo().size(), 1u);
    EXPECT_EQ(Cards()->GetRedarwInfo().at(11).m_nTransformId, 9) << "a repeated serial keeps the last";
    EXPECT_EQ(Cards()->GetRedarwInfo().at(11).m_nRedrawUsed, 2);
    EXPECT_TRUE(Cards()->IsOwnedRedrawCard(9));
    EXPECT_FALSE(Cards()->IsOwnedRedrawCard(7));
    EXPECT_TRUE(Cards()->GetKeep());

    // Counts that cannot fit the bytes left are refused before anything of their list is stored.
    const struct {
        const char* what;
        Bytes body;
    } refused[] = {
        {"cards", Body().u16(0x4000).u16(1).u16(1)},
        {"collections", Body().u16(0).u16(900).u16(1)},
        {"redraw records", Body().u16(0).u16(0).u16(50).u32(1)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        Cards()->SetCountTransForm(5, 1);
        plat::core::Log::clear();
        BodyReader bad(c.body);
        EXPECT_FALSE(Cards()->SerializeClient(bad.ar, false));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", std::string(c.what) + " claimed"));
        EXPECT_EQ(Cards()->GetCountTransForm(1), 0);
    }
}

TEST_F(TransformTest, TheEquippedCardOfTheLoginBlockAndOfAMoversMessageApplyTheTransformation) {
    Body login;
    login.u16(0).u16(0).u16(0).u16(31).i32(600).b(false);
    BodyReader in(login);
    ASSERT_TRUE(Cards()->SerializeClient(in.ar, false));
    EXPECT_EQ(m_player.GetTransFormId(), 31);
    EXPECT_TRUE(m_player.GetBuff()->IsBuff(CTransForm::kTransformItem)) << "600 seconds of the transform buff";
    // Without an item table each grant is a buff of its own: start the messages from none.
    m_player.GetBuff()->Delete(CTransForm::kTransformItem, 0);

    // 3187 addressed to a mover: the trial flag follows only the player's own.
    CUser2D other;
    other.SetId(0x7201);
    const struct {
        const char* who;
        CUser2D* mover;
        int card, seconds;
        bool keep;
        bool keepAfter;
    } cases[] = {
        {"the player, a trial card", &m_player, 44, 120, true, true},
        {"another player", &other, 45, 60, false, true},
        {"the player leaves it", &m_player, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        Deliver(3187, Body().u16(c.card).i32(c.seconds).b(c.keep), c.mover);
        EXPECT_EQ(c.mover->GetTransFormId(), c.card);
        EXPECT_EQ(c.mover->GetBuff()->IsBuff(CTransForm::kTransformItem), c.seconds > 0);
        EXPECT_EQ(Cards()->GetKeep(), c.keepAfter);
    }
    Deliver(3187, Body().u16(50).i32(10).b(true), nullptr); // no mover: nothing
    Deliver(3187, Body().u16(50).i32(10), &m_player);       // cut short: nothing
    EXPECT_EQ(m_player.GetTransFormId(), 0);
}

TEST_F(TransformTest, CountCollectionAndRedrawMessagesKeepTheStateCurrent) {
    Deliver(3184, Body().u8(0).u16(12).u16(3));
    EXPECT_EQ(Cards()->GetCountTransForm(12), 3);
    Deliver(3190, Body().u16(12).u16(1));
    EXPECT_EQ(Cards()->GetCountTransForm(12), 1);
    Deliver(3190, Body().u16(13)); // cut short: nothing stored
    EXPECT_EQ(Cards()->GetCountMap().count(13), 0u);
    Deliver(3188, Body().u16(5).u32(1).b(false));
    Deliver(3188, Body().u16(5).u32(3).b(true));
    ASSERT_NE(Cards()->GetCollection(5), nullptr);
    EXPECT_TRUE(Cards()->GetCollection(5)->m_bActive);
    EXPECT_EQ(Cards()->GetCollectionList().size(), 1u);

    // An owned card confirmed by 3186 becomes the saved one; another is not saved.
    Deliver(3186, Body().u8(0).u16(12));
    EXPECT_EQ(Cards()->GetTransformSave(), 12);
    Deliver(3186, Body().u8(0).u16(77));
    EXPECT_EQ(Cards()->GetTransformSave(), 12);

    // Redraw kinds: 0 drawn (the redraw button shows), 1 drawn again, 2 confirmed (gone: the result popup
    // opens, and building it clears the flag), others nothing.
    const struct {
        int kind, serial, card;
        size_t records;
        bool button;
    } steps[] = {
        {0, 3, 12, 1, true}, {1, 3, 14, 1, true}, {7, 4, 15, 1, true}, {2, 9, 0, 1, false}, {2, 3, 14, 0, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.kind);
        Deliver(3191, Body().u8(s.kind).u32(s.serial).u32(s.card).i64(5).u8(0));
        EXPECT_EQ(Cards()->GetRedarwInfo().size(), s.records);
        EXPECT_EQ(Cards()->GetShowRedrawBtn(), s.button);
    }
    Deliver(3185, {});
}

// Which presentation the next card gain takes, and how the flags move.
TEST_F(TransformTest, TheNextCardGainIsPresentedAsItsArmingAsked) {
    CNetMsgTransForm* handler = CNetMsgTransForm::GetInstance();
    using P = CNetMsgTransForm::Presentation;

    // A card item's use: the popup without its banner, then the banner flag is back to true.
    handler->ShowTransFormRewardData();
    Deliver(3184, Body().u8(0).u16(20).u16(1));
    EXPECT_EQ(handler->GetLastPresentation(), P::SynthesisPopup);
    EXPECT_EQ(handler->GetLastPresentedCard(), 20);
    EXPECT_FALSE(handler->GetLastPresentedFlag());
    EXPECT_TRUE(handler->GetResultFlag());
    EXPECT_FALSE(handler->IsShowReward());
    EXPECT_TRUE(handler->IsTransformSynthesisSkip()) << "the skip stays";

    // A second gain after one arming shows nothing.
    handler->Clear();
    handler->ShowTransFormRewardData();
    Deliver(3184, Body().u8(0).u16(21).u16(1));
    Deliver(3184, Body().u8(0).u16(22).u16(1));
    EXPECT_EQ(handler->GetLastPresentedCard(), 21);
    EXPECT_EQ(Cards()->GetCountTransForm(22), 1) << "the count is kept all the same";

    // An unarmed gain only counts.
    handler->Clear();
    Deliver(3184, Body().u8(0).u16(23).u16(2));
    EXPECT_EQ(handler->GetLastPresentation(), P::None);
    // A card without a table record, armed for the draw window, shows nothing.
    handler->Clear();
    handler->SendTransformCompose({1, 2}, false); // unbound: nothing goes out, the flags are set
    EXPECT_TRUE(handler->IsShowReward());
    Deliver(3184, Body().u8(0).u16(24).u16(1));
    EXPECT_EQ(handler->GetLastPresentation(), P::None);
    EXPECT_FALSE(handler->IsShowReward());
    // A new redraw record takes the popup while the skip is on, the draw window otherwise.
    handler->Clear();
    Deliver(3191, Body().u8(0).u32(1).u32(30).i64(5).u8(0));
    EXPECT_EQ(handler->GetLastPresentation(), P::DrawWindow);
    handler->ShowTransFormRewardData();
    Deliver(3191, Body().u8(0).u32(2).u32(31).i64(5).u8(0));
    EXPECT_EQ(handler->GetLastPresentation(), P::SynthesisPopup);
    EXPECT_EQ(handler->GetLastPresentedCard(), 31);
}

TEST_F(TransformTest, QuickSlotsAndTheSavedCardAreKeptPerPlayer) {
    EXPECT_EQ(Cards()->GetTransformQuickList(), std::vector<int>(6, 0));
    EXPECT_EQ(Cards()->GetTransformSave(), 0);
    Cards()->SetTransformQuick(8, 2);
    Cards()->SetTransformQuick(9, 6); // no such slot
    Cards()->SetTransformSave(8);
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("12345_transform_quick_slot_2"), 8);
    EXPECT_TRUE(store->hasKey("12345_transform_quick_slot_5"));
    EXPECT_EQ(store->getIntegerForKey("12345_transform_save"), 8);
    CTransForm::DestroyInstance();
    EXPECT_EQ(Cards()->GetTransformQuickList(), (std::vector<int>{0, 0, 8, 0, 0, 0})) << "outlasts the state";
    m_player.SetUserId(777);
    EXPECT_EQ(Cards()->GetTransformSave(), 0) << "another character's store";
    for (const char* key : {"12345_transform_save", "12345_transform_quick_slot_0", "12345_transform_quick_slot_1",
                            "12345_transform_quick_slot_2", "12345_transform_quick_slot_3",
                            "12345_transform_quick_slot_4", "12345_transform_quick_slot_5"})
        store->deleteValueForKey(key);

    const struct {
        int cls, type;
    } types[] = {{1, 1}, {3, 1}, {6, 1}, {8, 1}, {2, 2}, {7, 2}, {0, 0}, {4, 0}, {5, 0}, {9, 0}};
    for (const auto& t : types) EXPECT_EQ(CTransForm::GetAttackType(t.cls), t.type) << t.cls;
}

// The requests as the game server receives them, and the expiry check's reports.
TEST_F(TransformTest, RequestsReachTheServerInTheirBytes) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    game.accept();
    CNetGameBase* connection = CNetGameBase::GetInstance();
    AddNetMsgHandler(connection);
    ASSERT_TRUE(connection->Connect(ScriptedServer::host(), game.port()));
    ASSERT_TRUE(waitUntil([&] {
        connection->ReceiveMessage();
        return connection->IsConnected();
    }));
    CNetMsgTransForm* handler = CNetMsgTransForm::GetInstance();
    EXPECT_FALSE(handler->SendTransformAutoSummon()) << "no saved card";
    handler->SendTransformEquip(0x0102);
    handler->SendTransformCompose({3, 0x0405}, true);
    handler->SendTransformCompose({}, false);
    handler->SendTransformRedrawChange(0x01020304);
    handler->SendTransformRedrawConfirm(7);
    Cards()->SetTransformSave(9);
    EXPECT_TRUE(handler->SendTransformAutoSummon());
    // Two records expire now (at the clock's second), one a second later: the two are reported in
    // ascending serial and forgotten.
    const long long now = plat::core::Clock::wallMicros() / 1000000;
    BodyReader redraws(
        Body().u16(3).u32(30).u32(1).i64(now).u8(0).u32(20).u32(1).i64(now - 5).u8(0).u32(40).u32(1).i64(now + 1).u8(
            0));
    ASSERT_TRUE(Cards()->SetRedrawInfo(redraws.ar));
    Cards()->UpdateRedrawExpireTime();
    EXPECT_EQ(Cards()->GetRedarwInfo().size(), 1u);
    plat::store::UserDefault::getInstance()->deleteValueForKey("12345_transform_save");

    const std::vector<std::pair<uint16_t, Bytes>> expected = {
        {3186, {0x02, 0x01}},  {3189, {2, 0, 3, 0, 0x05, 0x04}},
        {3189, {0, 0}},        {3192, {0x04, 0x03, 0x02, 0x01}},
        {3193, {7, 0, 0, 0}},  {3186, {9, 0}},
        {3194, {20, 0, 0, 0}}, {3194, {30, 0, 0, 0}},
    };
    ASSERT_TRUE(game.waitReceived(expected.size()));
    const std::vector<NetPacket> got = game.received();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(got[n].code, expected[n].first);
        EXPECT_EQ(got[n].body, expected[n].second);
    }
    EXPECT_TRUE(handler->IsShowReward()) << "a compose arms the next gain";
    EXPECT_FALSE(handler->IsTransformSynthesisSkip()) << "the last compose asked for the draw window";
    connection->Disconnect(false);
}

TEST_F(TransformTest, TheGradeListAndTheScrollCheckReadTheTableAndTheInventory) {
    TempDir dir;
    SetResourcePath(dir.path().c_str());
    TransformFile file;
    for (const auto& [id, grade] : std::vector<std::pair<int, int>>{{7, 3}, {9, 3}, {11, 4}}) {
        PropTransform card;
        card.transformId = id;
        card.grade = grade;
        file.cards.push_back(card);
    }
    dir.write("configure/proptransform.dat", BuildTransformFile(file));
    CPropTransform* table = CPropTransform::GetInstance();
    table->SetFileName("configure/proptransform.dat");
    ASSERT_TRUE(table->Load());
    for (const auto& [id, count] : std::vector<std::pair<int, int>>{{11, 1}, {9, 0}, {99, 5}, {7, 2}})
        Cards()->SetCountTransForm(id, count);
    EXPECT_EQ(Cards()->GetUserTransformGradeList(3), (std::vector<std::pair<int, int>>{{7, 2}, {9, 0}}))
        << "ascending, a count of 0 listed, a card without a record skipped";
    EXPECT_EQ(Cards()->GetUserTransformGradeList(4), (std::vector<std::pair<int, int>>{{11, 1}}));
    EXPECT_TRUE(Cards()->GetUserTransformGradeList(5).empty());
    CPropTransform::DestroyInstance();

    CBag* bag = m_player.GetContainer()->GetInventory();
    bag->SetPackSize(8);
    EXPECT_FALSE(Cards()->CheckTransformItem());
    CItem scroll(CTransForm::kTransformItem);
    scroll.SetId(5);
    scroll.SetItemNum(1);
    m_player.GetContainer()->GetEquipment()->SetPackSize(22);
    m_player.GetContainer()->GetEquipment()->SetItemAt(3, &scroll);
    EXPECT_FALSE(Cards()->CheckTransformItem()) << "only the inventory counts";
    CItem another(CTransForm::kTransformItem);
    another.SetId(6);
    another.SetItemNum(1);
    bag->SetItemAt(6, &another);
    EXPECT_TRUE(Cards()->CheckTransformItem());
}
