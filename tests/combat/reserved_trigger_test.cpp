// Reserved requests, stepped frame by frame as the zone layer steps them: a skill pressed too early
// fires once its cool time is over (within its 2 s), a touch is replayed, a counter-attack waits for
// the character to be free, a quest trace move starts the panel's move.
#include <gtest/gtest.h>

#include <vector>

#include "combat/AIPlayer.h"
#include "combat/CoolTime.h"
#include "combat/ReservedTrigger.h"
#include "controls/WndProgressBar.h"
#include "data/PropItem.h"
#include "data/data_fixture.h"
#include "platform/core/clock.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "support/TableWriter.h"
#include "world/AttrCtrl.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

constexpr int kSkill = 910; // a skill on its user, whose cool-time group is 55
constexpr int kCoolGroup = 55;

// Stepped mode makes the clock move only when a test advances it. As a base class it is
// constructed before the fixture's members, so the player and the attacker are already built under
// the stepped clock.
struct SteppedClock {
    SteppedClock() { plat::core::Clock::useStepped(); }
};

// Both characters are plain members registered by raw pointer in the id manager, and the trigger
// holder is a shared singleton. TearDown therefore has to undo both, or the next test would find a
// stale reservation or ids that lead to destroyed objects.
class Reserved : public DataTest, public SteppedClock {
protected:
    void SetUp() override {
        DataTest::SetUp();
        umbtest::ItemRecord skill;
        skill.prop.index = kSkill;
        skill.prop.itemKind2 = kCoolGroup;
        skill.prop.useTarget = 1;
        // The skill table holds this one record. A reservation for index 910 finds cool group 55
        // through it, which is the group whose timer the tests set.
        Write("configure/propitem.dat", umbtest::BuildItemFile({}, {skill}));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        player.SetId(0x5001);
        // Hit points above zero matter here: a character at 0 drops a reserved counter-attack, as
        // a later test shows.
        player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        player.ApplyActiveObj();
        attacker.SetId(0x5002);
        attacker.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        CIdMgr::GetInstance()->Add(&player);
        CIdMgr::GetInstance()->Add(&attacker);
        reserved = CReservedTrigger::GetInstance();
        ASSERT_NE(reserved, nullptr);
    }
    void TearDown() override {
        // The reservation goes first, while the objects it may refer to are still registered and
        // alive.
        reserved->Clear();
        CIdMgr::GetInstance()->RemoveKey(player.GetId());
        CIdMgr::GetInstance()->RemoveKey(attacker.GetId());
        DataTest::TearDown();
    }
    // One frame of 1/10 s.
    void Frame() {
        // The clock moves before the update, so code that reads the clock and code that takes the
        // passed delta agree on the same 0.1 s.
        plat::core::Clock::advance(0.1);
        reserved->OnUpdate(0.1f);
    }
    // The skill the player's command queue holds, 0 when its action in progress is no skill.
    int QueuedSkill() const {
        // The first argument of a skill action is the skill's index. An empty queue and an action
        // of another type both give 0, which the tests read as "not fired".
        const CAction* action = player.GetCommand()->GetPrimaryAction();
        return action && action->GetType() == CAction::TYPE_SKILL ? action->GetActionArgAt(0).GetValue() : 0;
    }

    CUser2D player;
    CMover2D attacker;
    CReservedTrigger* reserved = nullptr;
};

// A panel whose move is counted.
struct CountingPanel : CQuestTracePanel {
    // The base move is not called, so a fired trigger shows up only in the count.
    void NowMove() override { ++moves; }
    int moves = 0;
};

} // namespace

TEST_F(Reserved, ASkillPressedTooEarlyFiresWhenItsCoolTimeEndsWithinTwoSeconds) {
    struct Case {
        const char* name;
        int value;         // the shortcut's skill index
        float coolSeconds; // left on the skill's group when it is pressed
        double firesAt;    // seconds after the press; 0: it lapses unfired
    };
    const Case cases[] = {
        {"ready after 1.5 s", kSkill, 1.5f, 1.5},
        {"ready at once", kSkill, 0.0f, 0.1},
        {"ready only after 3 s: lapses", kSkill, 3.0f, 0},
        {"no skill in the shortcut: lapses", 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A skill queued by the previous case would otherwise be taken for this case's shot on its
        // first frame.
        player.GetCommand()->ClearAction();
        CCoolTime::GetInstance()->SetTimer(kCoolGroup, c.coolSeconds > 0 ? c.coolSeconds : 0);
        CShortcut shortcut{CShortcut::SHORTCUT_SKILL_INDEX, c.value, 0, ""};
        ASSERT_TRUE(CRTSkill::Reserve(shortcut));
        EXPECT_EQ(reserved->GetType(), CRTBase::TYPE_SKILL);
        ASSERT_NE(CRTSkill::GetTrigger(), nullptr);
        double firedAt = 0;
        // Thirty frames make 3.0 s, a full second past the 2 s a reservation lives, so a trigger
        // that never lapsed would still be there for the check below. Frames count from 1 because
        // the clock has already advanced by 0.1 s when the first update runs: a skill that is
        // ready at once fires at 0.1.
        for (int frame = 1; frame <= 30 && reserved->GetTrigger(); ++frame) {
            Frame();
            if (QueuedSkill() != 0 && firedAt == 0) firedAt = frame * 0.1;
        }
        EXPECT_EQ(reserved->GetTrigger(), nullptr) << "fired or lapsed, it is gone";
        if (c.firesAt > 0) {
            // The tolerance is one frame plus a little rounding: with 1.5 s of cool time, a shot
            // at frame 15 or 16 passes (1.5 or 1.6 s).
            EXPECT_NEAR(firedAt, c.firesAt, 0.11);
            EXPECT_EQ(QueuedSkill(), kSkill) << "pressed again, forced";
        } else {
            EXPECT_EQ(firedAt, 0) << "never fired";
        }
    }
}

TEST_F(Reserved, ASkillWaitsWhileTheMotionMayNotBeInterrupted) {
    CCoolTime::GetInstance()->SetTimer(kCoolGroup, 0);
    player.GetAttr()->SetFreezingTime(1.0f); // frozen: no motion may be interrupted
    ASSERT_TRUE(CRTSkill::Reserve({CShortcut::SHORTCUT_SKILL_INDEX, kSkill, 0, ""}));
    // Nine frames make 0.9 s, just inside the 1.0 s freeze. The reservation must still be held and
    // nothing queued.
    for (int frame = 0; frame < 9; ++frame) Frame();
    EXPECT_EQ(QueuedSkill(), 0);
    ASSERT_NE(reserved->GetTrigger(), nullptr);
    // Two more frames reach 1.1 s. The second leaves room for rounding in the summed tenths, and
    // the total stays well under the 2 s limit, so a failure here cannot be a lapse.
    Frame();
    Frame();
    EXPECT_EQ(QueuedSkill(), kSkill) << "fired once the freeze was over";
}

TEST_F(Reserved, TouchesNeedAPlaceOrAnObjectAndANewReservationReplacesTheOld) {
    // A default vector counts as no place and a mover without an id as no object. Each refusal
    // returns false and must leave the holder empty.
    EXPECT_FALSE(CRTTouchControl::Reserve(CVector3()));
    CMover2D noId;
    EXPECT_FALSE(CRTTouchControl::Reserve(&noId));
    EXPECT_FALSE(CRTCounterAttack::Reserve(&noId));
    EXPECT_EQ(reserved->GetTrigger(), nullptr);

    ASSERT_TRUE(CRTTouchControl::Reserve(CVector3(200, 0, 240)));
    ASSERT_TRUE(CRTTouchControl::Reserve(CVector3(300, 0, 120)));
    // The cast gives null for any other kind of trigger, so it checks the type as well as giving
    // access to the position.
    auto* touch = dynamic_cast<CRTTouchControl*>(reserved->GetTrigger());
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->GetPosition(), CVector3(300, 0, 120)) << "the second touch replaced the first";
    ASSERT_TRUE(CRTCounterAttack::Reserve(&attacker));
    EXPECT_EQ(reserved->GetType(), CRTBase::TYPE_COUNTER_ATTACK);
    // The typed getter gives null while the holder has a trigger of another kind, even though a
    // reservation exists.
    EXPECT_EQ(CRTSkill::GetTrigger(), nullptr);
    ASSERT_TRUE(CRTTouchControl::Reserve(&attacker));
    EXPECT_EQ(reserved->GetType(), CRTBase::TYPE_TOUCH_CONTROL) << "another kind replaces a counter-attack";
    reserved->Clear();
    // An empty holder reports the base type.
    EXPECT_EQ(reserved->GetType(), CRTBase::TYPE_BASE);
}

TEST_F(Reserved, ACounterAttackWaitsWhileTheCharacterAttacksAndDropsAGoneAttackerOrAFallenCharacter) {
    player.SetAIInterface(CAIPlayer::kKind);
    CAction attack;
    attack.SetType(CAction::TYPE_ATTACK);
    player.GetCommand()->AddAction(attack);
    ASSERT_TRUE(CRTCounterAttack::Reserve(&attacker));
    // Fifty frames are 5 s, far beyond the 2 s after which a reserved skill lapses.
    for (int frame = 0; frame < 50; ++frame) Frame();
    ASSERT_NE(reserved->GetTrigger(), nullptr) << "no time limit while the character attacks";
    EXPECT_FALSE(player.GetCommand()->IsAutoAttack());
    player.GetCommand()->ClearAction();
    Frame();
    EXPECT_EQ(reserved->GetTrigger(), nullptr);
    // The sample attacker has no table record and cannot be attacked: auto attack refuses it, the
    // reservation is done all the same.
    EXPECT_EQ(CZone2D::GetSelectObj(), &attacker);
    // The selected object is the trace a carried-out counter-attack leaves. It is reset so that
    // the null checks further down prove that the dropped ones did nothing.
    CZone2D::SetSelectObj(nullptr);

    ASSERT_TRUE(CRTCounterAttack::Reserve(&attacker));
    // The attacker object itself lives on and only its id is gone, so the drop depends on the id
    // lookup and not on the object's state.
    CIdMgr::GetInstance()->RemoveKey(attacker.GetId());
    Frame();
    EXPECT_EQ(reserved->GetTrigger(), nullptr) << "the attacker left: dropped";
    EXPECT_EQ(CZone2D::GetSelectObj(), nullptr) << "without an action";

    // A character that fell since the blow drops it without an action either.
    CIdMgr::GetInstance()->Add(&attacker);
    ASSERT_TRUE(CRTCounterAttack::Reserve(&attacker));
    player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    Frame();
    EXPECT_EQ(reserved->GetTrigger(), nullptr) << "the fallen character: dropped";
    EXPECT_EQ(CZone2D::GetSelectObj(), nullptr) << "without an action";
    EXPECT_FALSE(player.GetCommand()->IsAutoAttack());
    // The hit points and the AI go back to their starting values once the fallen case is checked.
    player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    player.SetAIInterface(0);
}

// A running progress bar holds a counter-attack back unless it allows one.
TEST_F(Reserved, AProgressBarHoldsACounterAttackUnlessItAllowsOne) {
    for (bool allows : {false, true}) {
        SCOPED_TRACE(allows);
        auto* bar = static_cast<CWndProgressBar*>(CWndProgressBar::CreateObject());
        ASSERT_NE(bar, nullptr);
        bar->SetProgressBar(60, allows);
        ASSERT_TRUE(CRTCounterAttack::Reserve(&attacker));
        for (int frame = 0; frame < 5; ++frame) Frame();
        // One comparison covers both passes: the trigger must be gone when the bar allows the
        // attack and still held when it does not.
        EXPECT_EQ(reserved->GetTrigger() == nullptr, allows);
        reserved->Clear();
        // The pass that allows the attack may leave the attacker selected, and the selection is
        // static, so it would outlast the test.
        CZone2D::SetSelectObj(nullptr);
        CWndProgressBar::ClearInstance();
        bar->release();
    }
    // This flag is static too and is set back to true for whatever runs next.
    CUser2D::m_counterattack = true;
}

TEST_F(Reserved, AQuestTraceMoveStartsThePanelsMoveAndReleasesIt) {
    struct Case {
        const char* name;
        bool check;
        bool held; // the player holds the panel's quest
        int moves;
    };
    // The quest is looked up only when the check is on: the first row moves without holding the
    // quest, the last one does not move. In every row the trigger is used up after one frame and
    // the panel released.
    const Case cases[] = {
        {"no quest check", false, false, 1},
        {"checked and held", true, true, 1},
        {"checked and gone", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuestManager::GetInstance()->ClearQuests();
        if (c.held) CQuestManager::GetInstance()->SetQuestStatus(QuestId(3, 7), 1);
        auto* panel = new CountingPanel;
        panel->SetQuestId(QuestId(3, 7));
        panel->SetQuestCheck(c.check);
        // The baseline is read before the reservation, so the test depends on the difference of
        // one and not on the panel's absolute count.
        const unsigned references = panel->getReferenceCount();
        ASSERT_TRUE(CRTQuestTraceMove::Reserve(panel));
        EXPECT_EQ(reserved->GetType(), CRTBase::TYPE_QUEST_TRACE_MOVE);
        EXPECT_EQ(panel->getReferenceCount(), references + 1) << "retained while reserved";
        Frame();
        EXPECT_EQ(reserved->GetTrigger(), nullptr);
        EXPECT_EQ(panel->moves, c.moves);
        EXPECT_EQ(panel->getReferenceCount(), references) << "released once fired";
        panel->release();
    }
    auto* panel = new CountingPanel;
    ASSERT_TRUE(CRTQuestTraceMove::Reserve(panel));
    reserved->Clear();
    // The one reference left is the test's own from the new expression, given back by the release
    // below.
    EXPECT_EQ(panel->getReferenceCount(), 1u) << "a cleared reservation releases its panel";
    EXPECT_EQ(panel->moves, 0);
    panel->release();
}
