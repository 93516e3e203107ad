// The player's battle state and the pet's idle state, driven as the world drives them: messages from
// the command queue and one AI update per frame on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "combat/AIPlayer.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "platform/core/clock.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/Attr.h"
#include "world/AttrCtrl.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/Skill.h"
#include "world/User2D.h"

namespace {

// A mover whose invincibility a test may set, as the around record does.
template <class Base> struct Target : Base {
    // The constructor leaves the mover ready to be a target: an id to find it by in the registry,
    // and 100 hit points, since one at zero counts as dead. The members belong to a base that
    // depends on the template argument, so they are reached through this.
    explicit Target(unsigned id) {
        this->SetId(id);
        this->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    }
    void SetInvincible(bool on) { this->m_byInvincible = on ? 1 : 0; }
};

// The stepped clock runs before the movers are built: their timers start on it.
struct SteppedClock {
    SteppedClock() { plat::core::Clock::useStepped(); }
};

// The player's own character with the player AI, a monster and another player, all registered.
struct Battle : ::testing::Test, SteppedClock {
    // C++ builds the bases before the members, so the SteppedClock base has switched the clock by
    // the time these movers and their timers are constructed. As a member below them it would run
    // too late.
    CUser2D player;
    Target<CMover2D> monster{0x2001};
    Target<CMover2D> second{0x2002};
    Target<CUser2D> rival{0x2003};

    void SetUp() override {
        player.SetId(0x1001);
        player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        player.GetAttr()->SetCurValue(ATTR_ATTACK_DELAY, 1500); // 1.5 s between attacks
        player.ApplyActiveObj();
        CIdMgr* ids = CIdMgr::GetInstance();
        for (CCtrl2D* ctrl : {static_cast<CCtrl2D*>(&player), static_cast<CCtrl2D*>(&monster),
                              static_cast<CCtrl2D*>(&second), static_cast<CCtrl2D*>(&rival)})
            ids->Add(ctrl);
        player.SetAIInterface(CAIPlayer::kKind);
        // A fatal failure in SetUp keeps the test body from running, so State() and the tests can
        // use the cast's result without checking it each time.
        ASSERT_NE(Ai(), nullptr);
    }
    void TearDown() override {
        // The registry is a singleton and outlives the fixture, while the movers are its members;
        // taking their ids out here leaves no entry for a destroyed mover to the next test.
        for (unsigned id : {0x1001u, 0x2001u, 0x2002u, 0x2003u}) CIdMgr::GetInstance()->RemoveKey(id);
        player.SetAIInterface(0);
    }

    CAIPlayer* Ai() { return dynamic_cast<CAIPlayer*>(player.GetAIBAse()); }
    CFSMBattlePlayer& State() { return Ai()->GetBattleState(); }
    // One frame of the player: the AI's update.
    void Frame() { player.UpdateAI(); }
    // The attack the command queue holds, by target id; 0 when it holds none.
    unsigned AttackTarget() {
        const CAction* action = player.GetCommand()->GetPrimaryAction();
        // Every other case reads as 0: an empty queue, another kind of action, or an attack with
        // no argument. That is unambiguous here because the fixture's ids are all nonzero.
        if (!action || action->GetType() != CAction::TYPE_ATTACK || action->GetActionArgSize() < 1) return 0;
        return action->GetActionArgAt(0).GetObjId();
    }
    // The attack motion ends: the character stands again.
    void FinishAttack() { player.GetCommand()->DoStop(true); }
};

} // namespace

TEST_F(Battle, AutoAttackStrikesAtOnceThenOnceEachAttackIntervalWhileTheTargetLives) {
    EXPECT_EQ(Ai()->GetCurrentStateId(), CFSMBattlePlayer::kStateId);
    player.SendAIMessage(kAIMsgExecute, kAIExecuteSetTarget, monster.GetId(), nullptr, nullptr);
    EXPECT_TRUE(player.GetCommand()->IsAutoAttack());

    Frame();
    EXPECT_EQ(AttackTarget(), monster.GetId()) << "a fresh state's timer has run out: the first attack at once";
    // While the attack plays, nothing new is ordered: the queue holds the attack (and the standing pose
    // its arrival in place queued behind it) as before.
    const int queued = player.GetCommand()->GetActionCount();
    // Two seconds is more than the 1.5 s delay, so the timer alone would allow a new attack here;
    // only the one still in the queue holds it back.
    plat::core::Clock::advance(2.0);
    Frame();
    EXPECT_EQ(player.GetCommand()->GetActionCount(), queued);
    EXPECT_EQ(AttackTarget(), monster.GetId());

    int attacks = 1;
    // The first attack came at time 0 and the clock already stands at 2.0. The loop's first frame,
    // at 2.05, therefore attacks at once and records a gap of 2.05, which is why the interval
    // check begins with the second gap.
    double lastAttack = 0, elapsed = 2.0;
    std::vector<double> gaps;
    FinishAttack();
    for (int frame = 0; frame < 200; ++frame) {
        plat::core::Clock::advance(0.05);
        elapsed += 0.05;
        Frame();
        if (AttackTarget() == 0) continue;
        ++attacks;
        gaps.push_back(elapsed - lastAttack);
        lastAttack = elapsed;
        FinishAttack();
    }
    // The 200 frames of 0.05 s span 10 s, enough for about seven attacks at 1.5 s, so five gaps
    // leave a margin. A frame can notice the timer up to one step late, hence the tolerance of
    // just over 0.05.
    ASSERT_GE(gaps.size(), 5u);
    // The second attack waited for the first one's motion (2 s here), each later one 1.5 s.
    for (size_t i = 1; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], 1.5, 0.051) << i;

    monster.GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    // Lets the attack timer run out first, so that the missing attack can only come from the
    // target's death.
    plat::core::Clock::advance(2.0);
    Frame();
    EXPECT_EQ(AttackTarget(), 0u) << "a dead target is dropped";
    EXPECT_FALSE(player.GetCommand()->IsAutoAttack());
}

TEST_F(Battle, TheTargetIsDroppedByStopDeathOrInvincibilityOfAMonsterOnly) {
    struct Case {
        const char* name;
        std::function<void(Battle&)> event;
        bool player; // the target is the other player
        bool kept;
    };
    const Case cases[] = {
        {"stop auto attack (19)", [](Battle& b) { b.player.GetCommand()->StopAutoAttack(); }, false, false},
        {"the character dies (11)", [](Battle& b) { b.player.SendAIMessage(kAIMsgDie, 0, 0, nullptr, nullptr); }, false,
         false},
        {"the target leaves the registry",
         [](Battle& b) {
             CIdMgr::GetInstance()->RemoveKey(b.monster.GetId());
             b.Frame();
         },
         false, false},
        {"an invincible monster",
         [](Battle& b) {
             b.monster.SetInvincible(true);
             b.Frame();
         },
         false, false},
        {"an invincible player",
         [](Battle& b) {
             b.rival.SetInvincible(true);
             b.Frame();
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what an earlier case may have changed: the third takes the monster out of the
        // registry, and the last two leave a target invincible. Without it the cases would depend
        // on their order.
        CIdMgr::GetInstance()->Add(&monster);
        monster.SetInvincible(false);
        rival.SetInvincible(false);
        player.SetAIInterface(CAIPlayer::kKind);
        const unsigned target = c.player ? rival.GetId() : monster.GetId();
        player.SendAIMessage(kAIMsgExecute, kAIExecuteSetTarget, target, nullptr, nullptr);
        c.event(*this);
        EXPECT_EQ(State().GetTargetId(), c.kept ? target : 0u);
        EXPECT_EQ(Ai()->GetCurrentStateId(), CFSMBattlePlayer::kStateId) << "the battle state answers death itself";
        EXPECT_NE(Ai()->GetCurrentState(), nullptr);
    }
}

TEST_F(Battle, AnAttackStartOnASecondTargetMovesTheTargetWithoutRestartingTheTimer) {
    AIMSG start;
    start.dwMessage = kAIMsgAttackBegin;
    start.pObj1 = &monster;
    player.SendAIMessageWithAIMSG(&start);
    EXPECT_EQ(State().GetTargetId(), monster.GetId());
    EXPECT_NEAR(State().GetAttackTimer().GetRemainingTime(), 1.5, 1e-6) << "a first target arms the timer";
    // One of the 1.5 seconds passes, so a timer left running shows 0.5 and one armed afresh shows
    // 1.5, and the checks below can tell the two apart.
    plat::core::Clock::advance(1.0);
    start.pObj1 = &second;
    player.SendAIMessageWithAIMSG(&start);
    EXPECT_EQ(State().GetTargetId(), second.GetId());
    EXPECT_NEAR(State().GetAttackTimer().GetRemainingTime(), 0.5, 1e-6) << "the rhythm goes on";
    start.pObj1 = &second;
    player.SendAIMessageWithAIMSG(&start);
    EXPECT_NEAR(State().GetAttackTimer().GetRemainingTime(), 1.5, 1e-6) << "the same target again re-arms it";
    // A null object must not be taken for clearing the target, which is what the set-target
    // message does with id 0.
    start.pObj1 = nullptr;
    player.SendAIMessageWithAIMSG(&start);
    EXPECT_EQ(State().GetTargetId(), second.GetId()) << "an attack start without a target changes nothing";
}

TEST_F(Battle, ExecuteAndIsPossibleAnswers) {
    struct Case {
        const char* name;
        unsigned type, first, second;
        int answer;
    };
    // The rows are one script on one AI, so their order matters. Sub-code 1 answers 0 without a
    // target, then 1 after row two sets 0x2001, because a fresh timer has already run out.
    // Sub-code 4 gives back the id itself, and -1 means that no handler took the message.
    const Case cases[] = {
        {"can attack, no target", kAIMsgExecute, 1, 0, 0},
        {"set target", kAIMsgExecute, 3, 0x2001, 1},
        {"can attack, timer out", kAIMsgExecute, 1, 0, 1},
        {"sub-code 2", kAIMsgExecute, 2, 0, 0},
        {"target id", kAIMsgExecute, 4, 0, 0x2001},
        {"unknown sub-code", kAIMsgExecute, 9, 0, 1},
        {"is possible 1", 25, 1, 0, 1},
        {"is possible 2", 25, 2, 0, 0},
        {"no handler (type 7)", 7, 0, 0, -1},
        {"set target 0 clears it", kAIMsgExecute, 3, 0, 1},
        {"target id after clearing", kAIMsgExecute, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ai()->SendAIMessage(c.type, c.first, c.second), c.answer);
    }
    // With a target and a running timer, not yet.
    AIMSG start;
    start.dwMessage = kAIMsgAttackBegin;
    start.pObj1 = &monster;
    Ai()->SendAIMessage(start);
    // The attack start has set a target again after the table cleared it and has armed the timer
    // for 1.5 s, so this 0 comes from the running timer and not from a missing target.
    EXPECT_EQ(Ai()->SendAIMessage(kAIMsgExecute, 1), 0);
}

// While auto-hunting has a skill ready, the normal attack waits for it; without the hunt (or without a
// usable skill) the attack goes as usual.
TEST_F(Battle, AutoHuntingsReadySkillHoldsTheNormalAttackBack) {
    umbtest::TempDir dir;
    std::vector<umbtest::ItemRecord> records(2);
    records[0].prop.index = 5000, records[0].prop.skillType = 2, records[0].prop.range = 100;
    records[1].prop.index = 5100, records[1].prop.skillType = 2, records[1].prop.range = 100;
    dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
    SetResourcePath(dir.path().c_str());
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    player.GetSkill()->AddActiveSkill(5000, 1);
    player.GetSkill()->AddActiveSkill(5100, 1);
    // The hunt's skill slot 1 holds the second skill of the list.
    *CShortcutManager::GetInstance()->GetAt(1) = CShortcut{CShortcut::SHORTCUT_SKILL, 1, 0, ""};
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    struct Case {
        const char* name;
        bool hunting;
        bool attacks;
    };
    for (const Case& c : {Case{"hunting with a skill ready", true, false}, Case{"not hunting", false, true}}) {
        SCOPED_TRACE(c.name);
        hunt->SetAutoHunt(c.hunting);
        // Checked in both rounds, with the hunt on and off: the skill is usable either way, so the
        // hunting switch is the one thing that can explain the different outcome.
        ASSERT_EQ(hunt->FindValidSkill(nullptr, 0) != nullptr, true) << "the skill is usable";
        player.SendAIMessage(kAIMsgExecute, kAIExecuteSetTarget, monster.GetId(), nullptr, nullptr);
        Frame();
        EXPECT_EQ(AttackTarget(), c.attacks ? monster.GetId() : 0u);
        FinishAttack();
        // Longer than the 1.5 s delay, so the next round does not start on a running timer.
        plat::core::Clock::advance(2.0);
    }
    hunt->SetAutoHunt(false);
    // These singletons outlive the fixture, so the hunt, the shortcut and the loaded table are
    // dropped here and cannot reach a later test.
    CAIAutoHunt::DestroyInstance();
    CShortcutManager::DestroyInstance();
    player.GetSkill()->Clear();
    CPropItem::DestroyInstance();
}

TEST_F(Battle, AutoAttackIsRefusedWithoutAnAttackableTargetOrForAnotherMover) {
    // AutoAttack checks the target itself. The other tests send the set-target message instead,
    // which accepts the same monster that is refused below.
    EXPECT_FALSE(player.GetCommand()->AutoAttack(nullptr));
    // The sample monster has no table record: it is not attackable.
    EXPECT_FALSE(player.GetCommand()->AutoAttack(&monster));
    EXPECT_FALSE(monster.GetCommand()->AutoAttack(&player)) << "no AI, not the player's own";
    EXPECT_FALSE(monster.GetCommand()->IsAutoAttack());
}

TEST(AiFactory, KindsTwoAndSevenMakeThePlayerAndPetAis) {
    struct Case {
        int kind;
        unsigned state; // 0: no AI
    };
    // Each pair is a kind and the id of the state its AI starts in: 2 starts in state 13, 7 in
    // state 2. The other kinds give a null pointer.
    const Case cases[] = {{2, 13}, {7, 2}, {0, 0}, {1, 0}, {3, 0}, {255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CMover2D mover;
        std::unique_ptr<CAIBase> ai(CFactory::CreateAIInterface(c.kind, &mover));
        if (c.state == 0) {
            EXPECT_EQ(ai, nullptr);
            continue;
        }
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->GetOwner(), &mover);
        EXPECT_EQ(ai->GetCurrentStateId(), c.state);
        EXPECT_TRUE(ai->GetStateStack().empty());
        // The record's kind byte gives an object its AI; 0 and 255 give none.
        unsigned char kind = static_cast<unsigned char>(c.kind);
        CAr ar(&kind, 1, 1);
        mover.SerializeAIInterface(ar);
        ASSERT_NE(mover.GetAIBAse(), nullptr);
        EXPECT_EQ(mover.GetAIBAse()->GetCurrentStateId(), c.state);
    }
    CMover2D none;
    for (unsigned char kind : {0, 255}) {
        CAr ar(&kind, 1, 1);
        none.SerializeAIInterface(ar);
        EXPECT_EQ(none.GetAIBAse(), nullptr) << int(kind);
    }
}

TEST(PetIdle, AStandingPetPlaysItsIdleMotionEveryFiveToNineSecondsAWalkingOneNever) {
    plat::core::Clock::useStepped();
    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        CMover2D pet;
        pet.SetAIInterface(CAIPet::kKind);
        auto* ai = dynamic_cast<CAIPet*>(pet.GetAIBAse());
        ASSERT_NE(ai, nullptr);
        int motions = 0;
        double last = 0;
        for (int tenth = 1; tenth <= 600; ++tenth) {
            if (walking) { pet.GetCommand()->AddAction(CAction::TYPE_MOVE, true); }
            // The timer's end time moves only when the timer is armed again, so comparing it
            // before and after the update finds the exact frame of a re-arming.
            const double before = ai->GetIdleState().GetIdleTimer().GetEndTime();
            plat::core::Clock::advance(0.1);
            pet.UpdateAI();
            const double after = ai->GetIdleState().GetIdleTimer().GetEndTime();
            if (after == before) continue;
            // The timer was re-armed: a whole 5 to 9 seconds from now.
            const double gap = after - CTimer<double>::GetTime();
            EXPECT_GE(gap, 5.0 - 1e-9);
            EXPECT_LE(gap, 9.0 + 1e-9);
            EXPECT_NEAR(gap, std::round(gap), 1e-9);
            const CAction* action = pet.GetCommand()->GetPrimaryAction();
            if (walking) {
                EXPECT_EQ(action->GetType(), CAction::TYPE_MOVE) << "a walking pet keeps walking";
                // For a walking pet this counts re-armings without a motion, so that the final
                // check also proves its timer kept running.
                ++motions;
            } else {
                ASSERT_NE(action, nullptr);
                EXPECT_EQ(action->GetType(), CAction::TYPE_MOTION);
                EXPECT_EQ(action->GetActionArgAt(0).GetValue(), CFSMIdle::kIdleMotion);
                const double now = tenth * 0.1;
                if (motions > 0) { EXPECT_GE(now - last, 5.0 - 0.11); }
                last = now;
                ++motions;
                // Empties the queue so that the pet stands again and the next re-arming is judged
                // by a newly ordered motion, not by this one.
                pet.GetCommand()->ClearAction();
            }
        }
        // Six waits of the longest length, 9 s, take 54 s; the other 6 s cover the frames' delay.
        EXPECT_GE(motions, 6) << "60 s hold at least six re-armings";
        pet.SetAIInterface(0);
    }
}
