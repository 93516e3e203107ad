// What buffs do to their mover: stuns and blood drains play motions and stop the mover when they end,
// riding changes the speed and fades the rider in, the light follows its buffs, and the callbacks hear
// of both ends. The buffs arrive as the server sends them (785 add, 786 remove).
#include <gtest/gtest.h>

#include <vector>

#include "core/Ar.h"
#include "data/PropItem.h"
#include "data/data_fixture.h"
#include "messages/NetGame.h"
#include "platform/core/clock.h"
#include "support/NotingEffects.h"
#include "support/TableWriter.h"
#include "support/ZoneFixture.h"
#include "world/Attr.h"
#include "world/AttrCtrl.h"
#include "world/Buff.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"

namespace {

enum BuffIndex {
    kBloodDrain = 11, // the blood-drain buff
    kStun = 801,      // first modifier: attribute 13
    kRiding = 802,    // kind2 101, with an effect
    kEndEffect = 803, // kind2 628: only its effect when it ends
    kPlain = 804,     // nothing but a callback
    kUnseen = 5157,   // its owner leaves the target bar
};

class BuffEffects : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        plat::core::Clock::useStepped();
        struct Spec {
            int index;
            int attribute;
            short kind2;
            int sfx;
        };
        const Spec specs[] = {
            {kBloodDrain, 20, 0, 7},  {kStun, 13, 0, 0}, {kRiding, 0, 101, 9},
            {kEndEffect, 13, 628, 0}, {kPlain, 0, 0, 0}, {kUnseen, 0, 0, 0},
        };
        std::vector<umbtest::ItemRecord> records;
        for (const Spec& s : specs) {
            umbtest::ItemRecord record;
            record.prop.index = s.index;
            record.prop.groupId = s.index;
            record.prop.itemKind2 = s.kind2;
            record.prop.sfx = s.sfx;
            record.prop.attrModif[0].nAttribute = s.attribute;
            records.push_back(record);
        }
        Write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        mover.SetId(0x3001);
        mover.SetUserId(0x55);
        mover.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        mover.GetAttr()->SetCurValue(ATTR_SPEED, 120);
        mover.GetAttr()->SetCurValue(ATTR_RIDE_SPEED, 250);
    }

    // 785: u16 index, f32 duration, i64 key, u32 (not used)
    void Add(int index, uint64_t key) {
        CAr ar;
        ar.PutWord(static_cast<unsigned short>(index));
        ar.PutFloat(30.0f);
        ar.PutInt64(static_cast<int64_t>(key));
        ar.PutUnsigned(0);
        CAr in(const_cast<unsigned char*>(ar.GetBuffer()), ar.GetOffset(), 1);
        g_NetGame.OnAddBuff(in, &mover);
    }
    // 786: u16 index, u64 key
    void Remove(int index, uint64_t key) {
        CAr ar;
        ar.PutWord(static_cast<unsigned short>(index));
        ar.PutUInt64(key);
        CAr in(const_cast<unsigned char*>(ar.GetBuffer()), ar.GetOffset(), 1);
        g_NetGame.OnRemoveBuff(in, &mover);
    }
    // The motion the command queue plays, 0 when its action in progress is no motion.
    // The motion queued to play, other than the stand motion a stop queues; 0 for none.
    int PlayedMotion() const {
        const CAction* action = mover.GetCommand()->FindAction(CAction::TYPE_MOTION);
        const int motion = action && action->GetActionArgSize() > 0 ? action->GetActionArgAt(0).GetValue() : 0;
        return motion == mover.GetMotionWithTool(MTI_STAND) ? 0 : motion;
    }

    CUser2D mover;
};

} // namespace

TEST_F(BuffEffects, StunAndBloodDrainPlayTheirMotionsAndTheEndStandsTheMoverUp) {
    struct Case {
        const char* name;
        int index;
        uint64_t key;
        bool alive;
        int motion;      // played while the buff holds (0: none)
        bool clearsWalk; // the walk ends with the motion
    };
    const Case cases[] = {
        {"stun", kStun, 9, true, 20, true},
        {"stun on a dead mover", kStun, 9, false, 0, false},
        {"blood drain by another", kBloodDrain, 9, true, 22, true},
        {"blood drain cast on oneself", kBloodDrain, 0x55, true, 23, false},
        {"blood drain on a dead mover", kBloodDrain, 9, false, 0, false},
        {"a buff without those effects", kPlain, 9, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover.GetCommand()->DoStop(true);
        mover.GetAttr()->SetCurValue(CAttrCtrl::kHP, c.alive ? 100 : 0);
        mover.SetMoveStatus(1);
        Add(c.index, c.key);
        ASSERT_EQ(mover.GetBuff()->Getlength(), 1);
        EXPECT_EQ(PlayedMotion(), c.motion);
        if (c.motion != 0) { EXPECT_EQ(mover.GetMotion(), c.motion); }
        EXPECT_EQ(mover.IsMove(), !c.clearsWalk);
        mover.SetMoveStatus(0);
        Remove(c.index, c.key);
        EXPECT_EQ(mover.GetBuff()->Getlength(), 0);
        if (c.motion != 0) {
            EXPECT_EQ(PlayedMotion(), 0) << "the end stops the motion";
            EXPECT_EQ(mover.GetMotion(), mover.GetMotionWithTool(MTI_STAND)) << "and stands the mover up";
        }
    }
}

TEST_F(BuffEffects, RemovingAStunThatIsNotInTheListStillStopsTheMover) {
    mover.GetCommand()->DoMotion(27, false);
    Remove(kStun, 0);
    EXPECT_EQ(PlayedMotion(), 0);
    EXPECT_EQ(mover.GetMotion(), mover.GetMotionWithTool(MTI_STAND));
    // A kind2-628 buff ends with its effect only: its stun attribute does stop the mover first.
    Add(kEndEffect, 3);
    EXPECT_EQ(PlayedMotion(), 20);
    Remove(kEndEffect, 3);
    EXPECT_EQ(PlayedMotion(), 0);
}

// A walking rider steps at the riding speed from the frame the buff is on, and at its own again from
// the frame it is off; a buff the item table reads anew as a riding one counts from then.
TEST_F(BuffEffects, AWalkingRiderStepsAtTheSpeedOfTheFrame) {
    constexpr float kFrame = 0.1f;
    mover.SetPosition({0, 0, 50});
    mover.GetPath()->Push({100000, 0, 50});
    mover.SetDst(CVector3(100000, 0, 50));
    mover.SetMoveStatus(1);
    auto stepsBy = [&](float speed) {
        const float before = mover.GetPosition().x;
        mover.MoveToTarget(kFrame);
        return mover.GetPosition().x == before + speed * kFrame;
    };
    EXPECT_TRUE(stepsBy(120));
    EXPECT_TRUE(stepsBy(120));
    Add(kRiding, 4);
    EXPECT_TRUE(stepsBy(250)) << "mounted";
    Remove(kRiding, 4);
    EXPECT_TRUE(stepsBy(120)) << "dismounted";
    Add(kPlain, 5);
    EXPECT_TRUE(stepsBy(120));
    // The same table file read again, the plain buff's record now of the riding kind.
    umbtest::ItemRecord record;
    record.prop.index = kPlain;
    record.prop.groupId = kPlain;
    record.prop.itemKind2 = CBuff::kKind2Riding;
    Write("configure/propitem.dat", umbtest::BuildItemFile({}, {record}));
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    EXPECT_TRUE(stepsBy(250)) << "its record says riding now";
}

TEST_F(BuffEffects, RidingChangesTheSpeedAndFadesTheRiderIn) {
    EXPECT_DOUBLE_EQ(mover.GetAttr()->GetVelocity(), 120);
    Add(kRiding, 4);
    EXPECT_TRUE(mover.GetBuff()->IsRiding());
    EXPECT_TRUE(mover.GetBuff()->IsMorph());
    EXPECT_DOUBLE_EQ(mover.GetAttr()->GetVelocity(), 250) << "the riding speed";
    EXPECT_EQ(mover.getOpacity(), 0);
    EXPECT_NE(mover.getActionByTag(10), nullptr) << "fading in over half a second";
    Remove(kRiding, 4);
    EXPECT_FALSE(mover.GetBuff()->IsRiding());
    EXPECT_DOUBLE_EQ(mover.GetAttr()->GetVelocity(), 120);
    EXPECT_NE(mover.getActionByTag(10), nullptr) << "dismounting fades in too";

    // A read list applies its riding buff without the fade.
    mover.stopActionByTag(10);
    mover.setOpacity(255);
    mover.GetBuff()->Add(kRiding, 30, 4, 0, false, false);
    mover.GetBuff()->ApplyEffectAll();
    EXPECT_TRUE(mover.GetBuff()->IsRiding());
    EXPECT_EQ(mover.getOpacity(), 255);
    EXPECT_EQ(mover.getActionByTag(10), nullptr);
}

TEST_F(BuffEffects, AReadListAppliesEveryBuffItHeldWhateverTheCallbacksDo) {
    // More buffs than a few (20 of one index, each under its own key), the callback emptying the list
    // at the first: every buff the list held when the apply began is applied.
    int applied = 0;
    mover.GetBuff()->AddApplyCallbackFunc(kPlain, [&](bool on) {
        applied += on ? 1 : 0;
        mover.GetBuff()->DeleteAll();
    });
    for (uint64_t key = 1; key <= 20; ++key) mover.GetBuff()->Add(kPlain, 30, key, 1, false, false);
    ASSERT_EQ(mover.GetBuff()->Getlength(), 20);
    mover.GetBuff()->ApplyEffectAll();
    EXPECT_EQ(applied, 20);
    EXPECT_EQ(mover.GetBuff()->Getlength(), 0);
    // And a short list the same.
    applied = 0;
    for (uint64_t key = 1; key <= 3; ++key) mover.GetBuff()->Add(kPlain, 30, key, 1, false, false);
    mover.GetBuff()->ApplyEffectAll();
    EXPECT_EQ(applied, 3);
}

TEST_F(BuffEffects, CallbacksHearBothEndsAndRecordlessBuffsHaveNoEffects) {
    std::vector<bool> heard;
    mover.GetBuff()->AddApplyCallbackFunc(kPlain, [&](bool applied) { heard.push_back(applied); });
    mover.GetBuff()->AddApplyCallbackFunc(kPlain, [&](bool) { heard.push_back(false); }); // the first stays
    Add(kPlain, 1);
    Remove(kPlain, 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // An index without a record: the server's add (785) puts nothing in the list, plays no motion and
    // calls no callback; a buff with a record beside it is added. Its removal (786) still tells who waits
    // on the index, as a removal does for any buff.
    mover.GetBuff()->AddApplyCallbackFunc(990, [&](bool applied) { heard.push_back(applied); });
    Add(990, 1);
    EXPECT_EQ(mover.GetBuff()->Getlength(), 0);
    EXPECT_EQ(PlayedMotion(), 0);
    Add(kPlain, 2);
    EXPECT_EQ(mover.GetBuff()->Getlength(), 1);
    Remove(990, 1);
    EXPECT_EQ(mover.GetBuff()->Getlength(), 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));

    // One in the list by another way (the login record's list): no motion, but whoever waits on it still
    // hears both ends.
    mover.GetBuff()->Add(990, 30.0f, 3, 0, true, false);
    EXPECT_EQ(mover.GetBuff()->Getlength(), 2);
    EXPECT_EQ(PlayedMotion(), 0);
    Remove(990, 3);
    EXPECT_EQ(mover.GetBuff()->Getlength(), 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false, true, false}));
}

// A buff list read with the login record keeps only the buffs its bytes hold whole.
TEST_F(BuffEffects, ABuffListClaimingMoreThanItHoldsKeepsOnlyWhatItHolds) {
    struct Case {
        const char* label;
        unsigned claimed;
        size_t bytes; // of the entries that follow the count (16 a buff)
        int kept;
    };
    const Case cases[] = {
        {"two whole buffs", 2, 32, 2},
        {"three claimed, two and a half there", 3, 40, 2},
        {"two claimed, none there", 2, 0, 0},
        {"none", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // u8 count, then u32 item index, u32 seconds left, u64 key a buff.
        std::vector<unsigned char> bytes{static_cast<unsigned char>(c.claimed)};
        for (size_t i = 0; i < c.bytes; ++i)
            bytes.push_back(i % 16 == 0   ? static_cast<unsigned char>(kPlain & 0xFF)
                            : i % 16 == 1 ? static_cast<unsigned char>(kPlain >> 8)
                            : i % 16 == 4 ? 9
                                          : 0);
        CBuff buffs(&mover);
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        buffs.Serialize(ar);
        EXPECT_EQ(buffs.Getlength(), c.kept);
        for (int i = 0; i < buffs.Getlength(); ++i) EXPECT_EQ(buffs.GetItemAt(i), kPlain);
    }
}

// The drained side of a blood drain throws a fragment of model 801 (motion 11, 7 s) where it stands;
// the caster of its own drain throws none.
TEST_F(BuffEffects, TheDrainedSideThrowsAFragmentIntoItsZone) {
    CZone2D zone;
    ASSERT_TRUE(umbtest::LoadPlainZone(zone));
    mover.InitPosition(CVector3(120, 0, 80));
    mover.SetZone(&zone);
    umbtest::CNotingEffects effects;
    IWorldEffects* kept = &WorldEffects();
    SetWorldEffects(&effects);
    Add(kBloodDrain, 0x55);
    std::vector<umbtest::Asked> fragments;
    for (const umbtest::Asked& asked : effects.asked)
        if (asked.kind.rfind("fragment", 0) == 0) fragments.push_back(asked);
    EXPECT_TRUE(fragments.empty()) << "a drain cast on oneself";
    Remove(kBloodDrain, 0x55);
    effects.asked.clear();
    Add(kBloodDrain, 9);
    for (const umbtest::Asked& asked : effects.asked)
        if (asked.kind.rfind("fragment", 0) == 0) fragments.push_back(asked);
    EXPECT_EQ(fragments,
              (std::vector<umbtest::Asked>{{"fragment 3 11", 801, 0, nullptr, nullptr, CVector3(120, 0, 80)}}));
    SetWorldEffects(kept);
    mover.SetZone(nullptr);
}

// Buff 5157 takes its owner off the target bar; the bar keeps any other target.
TEST_F(BuffEffects, ABuffOfTheHiddenClearsTheTargetBarThatShowsItsOwner) {
    CUser2D other;
    CHudEvents::SetTarget(&other);
    Add(kUnseen, 9);
    EXPECT_EQ(CZone2D::GetSelectObj(), &other) << "another target stays";
    Remove(kUnseen, 9);
    CHudEvents::SetTarget(&mover);
    Add(kUnseen, 9);
    EXPECT_EQ(CZone2D::GetSelectObj(), nullptr);
}
