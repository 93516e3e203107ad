// The player's pets: the pets block read from bytes written by hand, the summon bookkeeping (owned and
// not owned), the loot hand-off with its wait and cool time, the per-character settings, the pet
// messages, and the requests as the game server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "growth/NetMsgServantPet.h"
#include "growth/PetManager.h"
#include "growth/deliver.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/store/user_default.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// The store keys for user 4242, deleted one by one in TearDown. The order counts: the two grades
// and the saved pet come first, so quick slot n sits at index 3 + n, which the settings test
// relies on (slot 2 is kKeys[5]).
const char* const kKeys[] = {"4242_root_item_grade",  "4242_root_Equip_item_grade", "4242_pet_save",
                             "4242_pet_quick_slot_0", "4242_pet_quick_slot_1",      "4242_pet_quick_slot_2",
                             "4242_pet_quick_slot_3", "4242_pet_quick_slot_4",      "4242_pet_quick_slot_5"};

// The player (user id 4242) as the active object; the pet handler's codes bound.
class PetTest : public ::testing::Test {
protected:
    // The stepped clock lets the loot test move through seconds with advance() instead of waiting
    // for them. The player must be the active object before a setting is read or written, because
    // the store keys start with its user id.
    void SetUp() override {
        plat::core::Clock::useStepped();
        m_player.SetId(0x7000);
        m_player.SetUserId(4242);
        m_player.ApplyActiveObj();
        CNetMsgServantPet::GetInstance()->AddMessage();
    }
    // The pet manager, the message handler and the store outlast a single test, so what a test
    // left in them is dropped here. The active object is cleared while m_player still exists; the
    // fixture destroys that member only after TearDown.
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CPetManager::DestroyInstance();
        CNetMsgServantPet::GetInstance()->Clear();
        for (const char* key : kKeys) plat::store::UserDefault::getInstance()->deleteValueForKey(key);
    }
    static CPetManager* Pets() { return CPetManager::GetInstance(); }
    // Pets 12 (2 copies) and 13 (none left); collection 3; pet `summoned` for `seconds`.
    static Bytes Block(int summoned, int seconds, bool keep, unsigned objId) {
        // The block's layout is a pet count, then id and copies for each pet; a collection count,
        // then id, member flags and active flag for each; and last the summoned pet, its seconds,
        // the keep flag and its object id. With these values it is 30 bytes long.
        return Body()
            .u16(2)
            .u16(12)
            .u16(2)
            .u16(13)
            .u16(0)
            .u16(1)
            .u16(3)
            .u32(0x0F)
            .b(true)
            .u16(summoned)
            .i32(seconds)
            .b(keep)
            .u32(objId);
    }
    bool HasBuff(int index) { return m_player.GetBuff()->Find(index, 0) != nullptr; }

    CUser2D m_player;
};

} // namespace

// The good blocks are read one after another into the same manager, so each read has to replace
// the records of the one before: the list holds two pets every time, not four or six. The refused
// blocks follow on the state that the last good one left.
TEST_F(PetTest, ThePetsBlockIsReadExactlyAndNamesTheSummon) {
    // With 0 seconds left the id 12 in the block names no summon, yet the keep flag is still taken
    // over. Pet 40 is absent from the block's own pet list, so its summon needs a record apart
    // from the owned ones.
    const struct {
        const char* what;
        int summoned, seconds;
        bool keep;
        int summonedId; // 0: none
        bool temporary;
    } cases[] = {
        {"an owned pet summoned", 12, 300, false, 12, false},
        {"a pet not owned summoned", 40, 60, true, 40, true},
        {"no time left", 12, 0, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes block = Block(c.summoned, c.seconds, c.keep, 0x9001);
        // A marker byte behind the block. A reader that takes one byte too few or too many gets
        // something other than 0xAB in the next GetByte, or runs out of data.
        block.push_back(0xAB);
        BodyReader in(block);
        ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kPets, in.ar));
        EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";
        ASSERT_EQ(Pets()->GetUserPetList().size(), 2u);
        EXPECT_EQ(Pets()->GetUserPet(12)->m_nCount, 2);
        EXPECT_EQ(Pets()->GetUserPet(13)->m_nCount, 0) << "a record with no copies stays";
        ASSERT_NE(Pets()->GetUserPetCollection(3), nullptr);
        EXPECT_EQ(Pets()->GetUserPetCollection(3)->m_MemberFlags.GetData(), 0x0Fu);
        EXPECT_EQ(Pets()->GetKeep(), c.keep);
        UserPet* summon = Pets()->GetPetSummon();
        EXPECT_EQ(summon ? summon->m_nPetId : 0, c.summonedId);
        if (summon) {
            EXPECT_EQ(summon->m_dwObjId, 0x9001u);
            EXPECT_EQ(Pets()->GetUserPet(c.summoned) == nullptr, c.temporary);
            EXPECT_EQ(m_player.GetSummonPet(), c.summoned);
            EXPECT_TRUE(HasBuff(CPetManager::kSummonScroll));
        }
    }

    // Each count promises more records than the bytes behind it can hold: 500 pets at 4 bytes each
    // would need 2000 bytes and only 4 follow, and 9 collections are claimed with 2 bytes left.
    const struct {
        const char* what;
        Bytes block;
    } refused[] = {
        {"pets", Body().u16(500).u16(1).u16(1)},
        {"collections", Body().u16(0).u16(9).u16(1)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        plat::core::Log::clear();
        BodyReader bad(c.block);
        EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kPets, bad.ar));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", std::string(c.what) + " claimed"));
        // The last good block left two pets in the manager, so an empty list after the first
        // refusal shows that a refused block does not leave the old records standing.
        EXPECT_TRUE(Pets()->GetUserPetList().empty());
        EXPECT_EQ(Pets()->GetPetSummon(), nullptr);
    }
}

TEST_F(PetTest, SummonsMoveBetweenOwnedAndTemporaryRecords) {
    BodyReader in(Block(0, 0, false, 0));
    ASSERT_TRUE(Pets()->SerializeClient(in.ar));
    Pets()->SetPetSave(99);
    EXPECT_EQ(Pets()->GetPetSave(), 0) << "a pet not owned is not saved";

    // 2944: an owned pet is summoned and saved; a pet not owned gets a record of its own, not saved.
    Deliver(2944, Body().u8(0).u16(12).u32(0x9001));
    ASSERT_NE(Pets()->GetPetSummon(), nullptr);
    EXPECT_EQ(Pets()->GetPetSummon(), Pets()->GetUserPet(12));
    EXPECT_EQ(Pets()->GetPetSave(), 12);
    Deliver(2944, Body().u8(0).u16(50).u32(0x9002));
    EXPECT_EQ(Pets()->GetPetSummon()->m_nPetId, 50);
    // A count of 0 and no entry under GetUserPet(50) tell the temporary record from an owned one.
    // The saved pet stays 12, because only an owned pet may be saved.
    EXPECT_EQ(Pets()->GetPetSummon()->m_nCount, 0);
    EXPECT_EQ(Pets()->GetUserPet(50), nullptr);
    EXPECT_EQ(Pets()->GetPetSave(), 12);
    EXPECT_EQ(Pets()->GetUserPet(12)->m_dwObjId, 0x9001u) << "the earlier summon is not dismissed by a temporary one";
    Deliver(2944, Body().u8(3).u16(13).u32(0x9003)); // refused by the server
    EXPECT_EQ(Pets()->GetPetSummon()->m_nPetId, 50);
    Deliver(2944, Body().u8(0).u16(13).u32(0x9004));
    // Pet 13 has a record but no copies, and the summon still points at that record. What decides
    // between an owned and a temporary summon is whether the record exists, not its count.
    EXPECT_EQ(Pets()->GetPetSummon(), Pets()->GetUserPet(13)) << "the temporary record is released";

    // 2946 to the player sets the trial flag; to another player only its pet; 2945 clears both.
    CUser2D other;
    other.SetId(0x7100);
    Deliver(2946, Body().u16(13).i32(30).b(true), &m_player);
    EXPECT_TRUE(Pets()->GetKeep());
    // The keep flag in this body is false. If the handler applied it without looking at whom the
    // message is for, the player's own flag, set just before, would be lost. The same holds for
    // the delivery without a target further down.
    Deliver(2946, Body().u16(77).i32(30).b(false), &other);
    EXPECT_TRUE(Pets()->GetKeep());
    EXPECT_EQ(other.GetSummonPet(), 77);
    Deliver(2946, Body().u16(77).i32(30).b(false), nullptr);
    EXPECT_TRUE(Pets()->GetKeep());
    Deliver(2945, {});
    EXPECT_EQ(Pets()->GetPetSummon(), nullptr);
    EXPECT_EQ(Pets()->GetUserPet(13)->m_dwObjId, 0u);
    EXPECT_FALSE(Pets()->GetKeep());
    Deliver(2945, {}); // nothing summoned: nothing to do

    // A new record while a temporary pet is summoned leaves no reference to it.
    Deliver(2944, Body().u8(0).u16(60).u32(1));
    BodyReader again(Block(0, 0, false, 0));
    ASSERT_TRUE(Pets()->SerializeClient(again.ar));
    EXPECT_EQ(Pets()->GetPetSummon(), nullptr);

    // Counts and collections.
    Deliver(2951, Body().u16(12).u16(0));
    // 2951 carries a pet and its new count. Pet 12 goes to 0 and keeps its record, while the
    // unknown pet 14 gets a new one. 2950 has a result byte in front and adds pet 15 in the same
    // way.
    Deliver(2951, Body().u16(14).u16(5));
    Deliver(2950, Body().u8(0).u16(15).u16(1));
    // Collection 3 came active from the block and is switched off here, and collection 4 is new,
    // so the list ends with two entries and not three.
    Deliver(2949, Body().u16(3).u32(0xF0).b(false));
    Deliver(2949, Body().u16(4).u32(1).b(true));
    EXPECT_EQ(Pets()->GetUserPet(12)->m_nCount, 0);
    EXPECT_EQ(Pets()->GetUserPet(14)->m_nCount, 5);
    EXPECT_EQ(Pets()->GetUserPet(15)->m_nCount, 1);
    EXPECT_EQ(Pets()->GetUserPetCollectionList().size(), 2u);
    EXPECT_FALSE(Pets()->GetUserPetCollection(3)->m_bActive);
}

// One hand-off is followed through its states: waiting for the answer, cooling down, free again,
// cancelled, and without a pet. GetLootingPet returns the pet only when it is free, and that same
// call starts the wait, so each successful call in the test changes the state for the lines after
// it.
TEST_F(PetTest, TheLootHandOffWaitsForItsAnswerAndShowsTheCoolTime) {
    BodyReader in(Block(12, 600, false, 0x9001));
    ASSERT_TRUE(Pets()->SerializeClient(in.ar));
    UserPet* pet = Pets()->GetPetSummon();
    ASSERT_NE(pet, nullptr);

    EXPECT_EQ(Pets()->GetLootingPet(0x500), pet);
    EXPECT_TRUE(Pets()->IsLootingItem());
    EXPECT_EQ(pet->m_dwLootItemId, 0x500u);
    EXPECT_EQ(Pets()->GetLootingPet(0x501), nullptr) << "one item at a time";
    // The wait ends somewhere between 9.5 and 10.1 seconds after the hand-off. Running out does
    // not by itself clear the item; it only turns IsLootWaitOver true.
    plat::core::Clock::advance(9.5);
    EXPECT_FALSE(Pets()->IsLootWaitOver());
    plat::core::Clock::advance(0.6);
    EXPECT_TRUE(Pets()->IsLootWaitOver());

    // The answer: 5 seconds of cool time, shown as the buff until the pet's cool time runs out.
    Deliver(2947, Body().i32(5));
    EXPECT_FALSE(Pets()->IsLootingItem());
    EXPECT_TRUE(HasBuff(CPetManager::kLootCoolBuff));
    EXPECT_EQ(Pets()->GetLootingPet(0x502), nullptr) << "cooling down";
    plat::core::Clock::advance(3.0);
    // The buff is taken away by OnUpdate and not by the clock alone, so each advance is followed
    // by an update. At 3.0 of the 5 seconds it stays, at 5.5 it goes.
    Pets()->OnUpdate(0.016f);
    EXPECT_TRUE(HasBuff(CPetManager::kLootCoolBuff));
    plat::core::Clock::advance(2.5);
    Pets()->OnUpdate(0.016f);
    EXPECT_FALSE(HasBuff(CPetManager::kLootCoolBuff));

    // A failed hand-off is cancelled at once; a cool time of 0 takes the buff away.
    ASSERT_EQ(Pets()->GetLootingPet(0x503), pet);
    Deliver(2952, {});
    EXPECT_FALSE(Pets()->IsLootingItem());
    EXPECT_TRUE(Pets()->IsLootWaitOver());
    // The next hand-off succeeds without moving the clock, so a cancelled one starts no cool time.
    // The 8 seconds that follow are then ended by an answer of 0, with no update in between.
    ASSERT_EQ(Pets()->GetLootingPet(0x504), pet);
    Deliver(2947, Body().i32(8));
    EXPECT_TRUE(HasBuff(CPetManager::kLootCoolBuff));
    Deliver(2947, Body().i32(0));
    EXPECT_FALSE(HasBuff(CPetManager::kLootCoolBuff));

    // Without a summoned pet nothing is handed off.
    Deliver(2945, {});
    EXPECT_EQ(Pets()->GetLootingPet(0x505), nullptr);
    // Nothing is compared after these two calls: an answer and a reset that arrive with no pet
    // summoned simply have to be tolerated.
    Deliver(2947, Body().i32(5));
    Pets()->InitLootingItem();
}

TEST_F(PetTest, TheSettingsArePerCharacterAndReadOnlyWithAPlayer) {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    EXPECT_EQ(Pets()->GetRootingItemGrade(), 2) << "no key";
    // Stored grades below 2 are read as 2, the same value as without a key; 3 and 4 are read as
    // they are. The last row leaves 4 as the grade read last, which the check without a player
    // depends on.
    const struct { int stored, read; } grades[] = {{0, 2}, {1, 2}, {3, 3}, {4, 4}};
    for (const auto& g : grades) {
        store->setIntegerForKey("4242_root_item_grade", g.stored);
        store->setIntegerForKey("4242_root_Equip_item_grade", g.stored);
        EXPECT_EQ(Pets()->GetRootingItemGrade(), g.read) << g.stored;
        EXPECT_EQ(Pets()->GetRootingEquipItemGrade(), g.read) << g.stored;
    }
    Pets()->SetRootingEquipItemGrade(3);
    EXPECT_EQ(store->getIntegerForKey("4242_root_Equip_item_grade"), 3);
    // Without a player no key is read: the grade read last stands.
    CObj2D::ClearActiveObj();
    // If a missing player were treated as user 0, this key would be found and 9 returned. It is
    // not in kKeys, so the test deletes it itself.
    store->setIntegerForKey("0_root_item_grade", 9);
    EXPECT_EQ(Pets()->GetRootingItemGrade(), 4);
    store->deleteValueForKey("0_root_item_grade");
    m_player.ApplyActiveObj();

    Pets()->SetPetQuick(7, 2);
    Pets()->SetPetQuick(8, 6); // no such slot
    // Setting one slot writes all six keys, the empty slots included. The call for slot 6 is
    // ignored, since slots run from 0 to 5.
    for (int n = 0; n < CPetManager::kQuickSlots; ++n) EXPECT_TRUE(store->hasKey(kKeys[3 + n])) << n;
    EXPECT_EQ(store->getIntegerForKey("4242_pet_quick_slot_2"), 7);
    // With the manager destroyed, the list read next can only come from the store. The change of
    // user id after it shows that the slots are looked up again for the character and not kept
    // from the one before.
    CPetManager::DestroyInstance();
    EXPECT_EQ(Pets()->GetPetQuickList(), (std::vector<int>{0, 0, 7, 0, 0, 0})) << "outlasts the state";
    m_player.SetUserId(99);
    EXPECT_EQ(Pets()->GetPetQuickList(), std::vector<int>(6, 0)) << "another character";
    m_player.SetUserId(4242);
}

TEST_F(PetTest, RequestsReachTheServerInTheirBytes) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CNetMsgServantPet* handler = CNetMsgServantPet::GetInstance();
    EXPECT_FALSE(handler->SendPetAutoSummon()) << "no saved pet";
    // Both bytes differ in 0x0102, so the expected {2, 1} pins the order: low byte first. The loot
    // id 0x0A0B0C0D does the same for four bytes.
    handler->SendPetSummon(0x0102);
    handler->SendPetSummonCancel(12);
    handler->SendPetItemLooting(0x0A0B0C0D);
    // The body is a 16-bit count of 4 and then the four ids. The second argument is not part of
    // the request; it stays on this side and concerns the result popup.
    handler->SendPetSynthesis({1, 2, 3, 4}, true);
    // SetPetSave ignores a pet without a record, so pet 12 has to be owned before it can be saved
    // and summoned automatically.
    Pets()->UpdatePet(12, 1);
    Pets()->SetPetSave(12);
    EXPECT_TRUE(handler->SendPetAutoSummon());
    CNetMsgLegacy::GetInstance()->SendLoadLegacyInfo(5); // not bound: sends nothing
    ExpectReceived(game, {{2944, {2, 1}},
                          {2945, {12, 0}},
                          {2947, {0x0D, 0x0C, 0x0B, 0x0A}},
                          {2948, {4, 0, 1, 0, 2, 0, 3, 0, 4, 0}},
                          {2944, {12, 0}}});
    EXPECT_TRUE(CNetGameBase::GetHandler(2896).IsEmpty()) << "the legacy code stays unbound";
    CNetGameBase::GetInstance()->Disconnect(false);
}
