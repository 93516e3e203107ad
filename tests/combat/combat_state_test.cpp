// Cool times, shortcut slots, buffs and the aggro list, on the stepped clock.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "combat/Aggro.h"
#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "data/data_fixture.h"
#include "messages/NetGame.h"
#include "platform/core/clock.h"
#include "platform/scene/node.h"
#include "platform/store/user_default.h"
#include "support/TableWriter.h"
#include "ui/RootLayer.h"
#include "world/Buff.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

// Takes the shortcut by value because Serialize both writes and reads the object, so it can't be
// called on the const rows of the case table. GetOffset is the number of bytes written so far,
// which marks the end of the copy.
std::vector<unsigned char> Written(CShortcut shortcut) {
    CAr ar;
    shortcut.Serialize(ar);
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(ar.GetBuffer());
    return std::vector<unsigned char>(begin, begin + ar.GetOffset());
}

// Time moves only when a test calls Clock::advance, so remaining times can be compared to within
// 1e-6 instead of with slack for real time passing.
struct Stepped : ::testing::Test {
    void SetUp() override { plat::core::Clock::useStepped(); }
};

// The stepped clock over a resource root whose item table holds the records `indexes` name.
struct SteppedWithItems : DataTest {
    // Writes an item table with one record per index, then points the CPropItem singleton at it
    // and loads it. It must return void for ASSERT_TRUE to compile, and a failed load ends only
    // this helper, not the test that called it.
    void Items(std::initializer_list<int> indexes) {
        plat::core::Clock::useStepped();
        std::vector<umbtest::ItemRecord> records;
        for (int index : indexes) {
            umbtest::ItemRecord record;
            record.prop.index = index;
            record.prop.groupId = index;
            records.push_back(record);
        }
        Write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
    }
};

} // namespace

TEST_F(Stepped, CoolTimeGroupsRunOutOnTheClock) {
    CCoolTime* cool = CCoolTime::GetInstance();
    // A group that was never started counts as run out, with 0 left. This needs group 4 to be
    // untouched by earlier tests in the process, since the timers live in a singleton.
    EXPECT_TRUE(cool->IsTimeOut(4));
    EXPECT_EQ(cool->GetRemainingTime(4), 0);
    cool->SetTimer(4, 0);
    EXPECT_EQ(cool->GetTimer(4), nullptr) << "ending a group without a timer creates nothing";

    cool->SetTimer(4, 60);
    plat::core::Clock::advance(30);
    EXPECT_FALSE(cool->IsTimeOut(4));
    EXPECT_NEAR(cool->GetRemainingTime(4), 30, 1e-6);
    // A duration of 0 ends a running timer by moving its end to now. The timer itself stays, so 2
    // seconds later the remaining time reads -2: it isn't clamped at 0.
    cool->SetTimer(4, 0);
    EXPECT_TRUE(cool->IsTimeOut(4));
    plat::core::Clock::advance(2);
    EXPECT_NEAR(cool->GetRemainingTime(4), -2, 1e-6);

    cool->SetTimer(5, 10);
    cool->SetEnable(false);
    cool->SetTimer(6, 10);
    EXPECT_TRUE(cool->IsTimeOut(6)) << "disabled: nothing starts";
    EXPECT_FALSE(cool->IsTimeOut(5)) << "a running timer keeps running";
    EXPECT_TRUE(cool->IsTimeOut(-1));
    // The switch belongs to the shared singleton. Left off, it would keep later tests from
    // starting any timer.
    cool->SetEnable(true);
}

TEST(Shortcut, WireBytesByType) {
    struct Case {
        CShortcut shortcut;
        std::vector<unsigned char> bytes;
    };
    // A type byte comes first, then little-endian values: type 1 adds 16 and 32 bits, types 2 and
    // 3 add 16 bits, and type 4 adds a length byte and its characters. Any other type is the lone
    // type byte, so the row of type 9 loses its 7, 7 and "x".
    const Case cases[] = {
        {{0, 0, 0, ""}, {0x00}},
        {{1, 0x1234, 0xA1B2C3D4, ""}, {0x01, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}},
        {{2, 3, 0, ""}, {0x02, 0x03, 0x00}},
        {{3, 0x0102, 0, ""}, {0x03, 0x02, 0x01}},
        {{4, 0, 0, "hi"}, {0x04, 0x02, 'h', 'i'}},
        {{9, 7, 7, "x"}, {0x09}},
        // The values are signed: the -1 of no item or skill stays -1.
        {{1, -1, 0, ""}, {0x01, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
        {{2, -1, 0, ""}, {0x02, 0xFF, 0xFF}},
        {{3, -32768, 0, ""}, {0x03, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcut.m_nType);
        const std::vector<unsigned char> bytes = Written(c.shortcut);
        EXPECT_EQ(bytes, c.bytes);
        CAr in(const_cast<unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        CShortcut back;
        back.Serialize(in);
        EXPECT_EQ(back.m_nType, c.shortcut.m_nType);
        // Only types 1 to 4 carry their values over the wire, so only they can be compared whole
        // after the round trip.
        if (c.shortcut.m_nType >= 1 && c.shortcut.m_nType <= 4) { EXPECT_EQ(back, c.shortcut); }
    }
}

TEST(Shortcut, AutoHuntFlagsLiveInTheUserDefaultsForSlotsZeroToSeven) {
    CShortcutManager* slots = CShortcutManager::GetInstance();
    EXPECT_FALSE(slots->GetAutoHuntCheck(0)) << "no player character";
    CUser2D player;
    player.SetUserId(77);
    player.ApplyActiveObj();
    // A missing key reads as true, so this holds only while the store has no value for user 77 and
    // slot 3.
    EXPECT_TRUE(slots->GetAutoHuntCheck(3)) << "never written: allowed";
    slots->SetAutoHuntCheck(3, false);
    EXPECT_FALSE(slots->GetAutoHuntCheck(3));
    EXPECT_TRUE(plat::store::UserDefault::getInstance()->hasKey("77_AutoHuntSlot_3"));
    // Slot 9 is out of range: the write is dropped without creating a key, and the read gives
    // false, not the true of a missing key.
    slots->SetAutoHuntCheck(9, true);
    EXPECT_FALSE(slots->GetAutoHuntCheck(9));
    EXPECT_FALSE(plat::store::UserDefault::getInstance()->hasKey("77_AutoHuntSlot_9"));
    EXPECT_EQ(slots->GetAt(25), slots->GetAt(0));
}

TEST_F(Stepped, BuffsWithoutARecordAreKeptAndMatchedByTheirOwnIndex) {
    CMover2D mover;
    CBuff* buffs = mover.GetBuff();
    buffs->Add(900001, 10, 5, 0, true, false);
    buffs->Add(900002, 10, 5, 0, true, false);
    ASSERT_EQ(buffs->Getlength(), 2) << "two record-less buffs are two buffs";
    EXPECT_FALSE(buffs->IsHaveStun());
    EXPECT_EQ(buffs->FindWithKind2(101), nullptr);
    // With no buff of that kind the rate is 1, which leaves whatever it multiplies unchanged.
    EXPECT_FLOAT_EQ(buffs->GetBuffItemKind2_Rate(101, 3), 1.0f);
    buffs->DeleteWithAttr(13);
    EXPECT_EQ(buffs->Getlength(), 2);
    EXPECT_NE(buffs->Find(900002, 0), nullptr) << "key 0 matches every key";
    buffs->Delete(900001, 6);
    EXPECT_EQ(buffs->Getlength(), 2) << "another caster's key";
    buffs->Delete(900001, 5);
    // The remaining buff moves up to position 0, and a position past the end reads as 0.
    ASSERT_EQ(buffs->Getlength(), 1);
    EXPECT_EQ(buffs->GetItemAt(0), 900002);
    EXPECT_EQ(buffs->GetItemAt(1), 0);
}

TEST_F(Stepped, ReadBuffsAreTimedFromNowAndNeverDropThemselves) {
    CMover2D mover;
    // After the count each buff takes 16 bytes. Bytes 4 to 7 hold the seconds left, here 30 and 0,
    // and the key starts at byte 8.
    unsigned char bytes[] = {2,                                               //
                             5, 0, 0, 0, 30, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, //
                             6, 0, 0, 0, 0,  0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    CAr ar(bytes, sizeof(bytes), 1);
    mover.GetBuff()->Serialize(ar);
    std::vector<CBuffElem>& list = mover.GetBuff()->GetBuffVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].IsVallid());
    EXPECT_FALSE(list[1].IsVallid()) << "0 seconds left: end time now";
    EXPECT_EQ(list[1].GetKey(), 2u);
    // At 31 seconds both buffs are past their end, yet Update keeps them. A buff read from the
    // wire has to be removed explicitly.
    plat::core::Clock::advance(31);
    mover.GetBuff()->Update();
    EXPECT_EQ(mover.GetBuff()->Getlength(), 2);
}

TEST(Aggro, OnlyPlayersNeverBelowZeroAndForgottenAfter180Seconds) {
    CAggro* aggro = CAggro::GetInstance();
    CUser2D me, rival;
    me.ApplyActiveObj();
    CMover2D monster;
    // Neither call may create a record: the monster is no player, and the rival's hit has 0
    // points.
    aggro->Add(&monster, 50);
    aggro->Add(&rival, 0);
    EXPECT_TRUE(aggro->GetMap().empty());
    aggro->Add(&rival, 40);
    // 40 - 100 would be -60. The total is held at 0, and the record stays until its life runs out.
    aggro->Add(&rival, -100);
    const ATTACKER* record = aggro->Find(rival.GetId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nPoints, 0) << "clamped, still kept";
    // 179 updates of one second bring the life from 180 to 1, the last value at which the record
    // still exists.
    for (int second = 0; second < 179; ++second) aggro->OnUpdate(1);
    ASSERT_NE(aggro->Find(rival.GetId()), nullptr);
    aggro->Add(&rival, 5);
    EXPECT_EQ(aggro->Find(rival.GetId())->nLife, 180) << "a new hit restores the full life";
    for (int second = 0; second < 180; ++second) aggro->OnUpdate(1);
    EXPECT_EQ(aggro->Find(rival.GetId()), nullptr);
}

// Attackers hit in no order of their ids each keep their own record: the ones hit later outlive the
// decay the earlier ones leave on, and a removed one takes no other with it.
TEST(Aggro, ManyAttackersKeepTheirOwnRecords) {
    CAggro* aggro = CAggro::GetInstance();
    // The aggro list is a singleton, so records from earlier tests must go before the size is
    // checked below.
    aggro->InitAggro();
    CUser2D me;
    me.ApplyActiveObj();
    const unsigned ids[] = {700, 120, 950, 300, 510, 121, 42};
    // Held by pointer so that the users stay at the same address while the vector grows; those
    // addresses go to Add and later to DeleteAggro.
    std::vector<std::unique_ptr<CUser2D>> rivals;
    for (unsigned id : ids) {
        rivals.push_back(std::make_unique<CUser2D>());
        rivals.back()->SetId(id);
        aggro->Add(rivals.back().get(), static_cast<int>(id));
        // After the loop the lives run from 173 for 700, hit first, up to 179 for 42, hit last.
        aggro->OnUpdate(1); // each rival hit a second after the one before
    }
    for (unsigned id : ids) {
        SCOPED_TRACE(id);
        ASSERT_NE(aggro->Find(id), nullptr);
        EXPECT_EQ(aggro->Find(id)->nPoints, static_cast<int>(id));
    }
    aggro->DeleteAggro(rivals[3].get());
    EXPECT_EQ(aggro->Find(300), nullptr);
    EXPECT_EQ(aggro->GetMap().size(), 6u);
    // 173 seconds more: the first rival has 180 - 7 - 173 = 0 left and goes; the others stay.
    for (int second = 0; second < 173; ++second) aggro->OnUpdate(1);
    EXPECT_EQ(aggro->Find(700), nullptr);
    for (unsigned id : {120u, 950u, 510u, 121u, 42u}) EXPECT_NE(aggro->Find(id), nullptr) << id;
    // 120 had 1 second left and goes now, while 950 drops from 2 to 1.
    aggro->OnUpdate(1);
    EXPECT_EQ(aggro->Find(120), nullptr);
    EXPECT_EQ(aggro->Find(950)->nLife, 1);
    EXPECT_EQ(aggro->Find(42)->nPoints, 42);
    aggro->InitAggro();
}

// The points are the server's damage values: two hits of 2^30 stay within an int, at its top.
TEST(Aggro, HugeHitsHoldAtTheTopOfAnInt) {
    CAggro* aggro = CAggro::GetInstance();
    CUser2D me, rival;
    me.ApplyActiveObj();
    aggro->Add(&rival, 1 << 30);
    // The sum of 2^31 is one more than an int can hold, so it stops at 2147483647.
    aggro->Add(&rival, 1 << 30);
    ASSERT_NE(aggro->Find(rival.GetId()), nullptr);
    EXPECT_EQ(aggro->Find(rival.GetId())->nPoints, std::numeric_limits<int>::max());
    // 2147483647 - 2147483648 = -1, which is held at 0. The smallest int has no positive
    // counterpart, so negating it on the way would overflow.
    aggro->Add(&rival, std::numeric_limits<int>::min());
    EXPECT_EQ(aggro->Find(rival.GetId())->nPoints, 0);
}

TEST(CoolTime, RootLayerResetForgetsEveryCoolTime) {
    // 100 seconds can't run out during the test, so only the reset explains the group being free
    // afterwards.
    CCoolTime::GetInstance()->SetTimer(3, 100);
    CRootLayer::GetInstance()->Reset();
    EXPECT_TRUE(CCoolTime::GetInstance()->IsTimeOut(3));
}

// 785 adds, 2810 renews and 786 removes a buff of the addressed mover.
TEST_F(SteppedWithItems, BuffMessagesDriveTheMoversBuffs) {
    // The message carries the index as 16 bits, so the record must be stored under the cut value:
    // 900003 & 0xFFFF = 48035.
    Items({900003 & 0xFFFF}); // the buff's record: the add needs one
    CMover2D mover;
    auto body = [](std::initializer_list<unsigned char> bytes) { return std::vector<unsigned char>(bytes); };
    // 785: u16 900003, f32 10.0, i64 4, u32 0
    std::vector<unsigned char> add = body({0xA3, 0xBB, 0x00, 0x00, 0x20, 0x41, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    add[0] = 900003 & 0xFF, add[1] = (900003 >> 8) & 0xFF;
    CAr addAr(add.data(), static_cast<unsigned>(add.size()), 1);
    g_NetGame.OnAddBuff(addAr, &mover);
    ASSERT_EQ(mover.GetBuff()->Getlength(), 1);
    // Kept now because the buff is gone by the time the last check compares it.
    const int index = mover.GetBuff()->GetItemAt(0);
    EXPECT_NEAR(mover.GetBuff()->GetBuffVector()[0].GetRemainingTime(), 10, 1e-6);

    // 6 of the 10 seconds are left here. The renewal counts its 30 from the current time, so the
    // result is 30 and not 36.
    plat::core::Clock::advance(4);
    // 2810: u16 index, f32 30.0, u64 4
    std::vector<unsigned char> renew = body({add[0], add[1], 0x00, 0x00, 0xF0, 0x41, 4, 0, 0, 0, 0, 0, 0, 0});
    CAr renewAr(renew.data(), static_cast<unsigned>(renew.size()), 1);
    g_NetGame.OnUpdateBuff(renewAr, &mover);
    EXPECT_NEAR(mover.GetBuff()->GetBuffVector()[0].GetRemainingTime(), 30, 1e-6);

    // 786: u16 index, u64 4
    std::vector<unsigned char> remove = body({add[0], add[1], 4, 0, 0, 0, 0, 0, 0, 0});
    CAr removeAr(remove.data(), static_cast<unsigned>(remove.size()), 1);
    // The key 4 in the body is the one the buff was added with; a different key would leave the
    // buff in place.
    g_NetGame.OnRemoveBuff(removeAr, &mover);
    EXPECT_EQ(mover.GetBuff()->Getlength(), 0);
    EXPECT_EQ(index, 900003 & 0xFFFF);
}
