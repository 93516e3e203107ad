// The aggro list as the fight feeds it: hits on the player's own character, deaths, the entry into the
// world, and the decay that waits while the player attacks.
#include <gtest/gtest.h>

#include "combat/Aggro.h"
#include "world/AttackResult.h"
#include "world/AttrCtrl.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

// Three players and a monster around the one aggro list. The list follows hits on the active
// character, so the same blow counts or not depending on who receives it.
struct AggroFeed : ::testing::Test {
    CUser2D me, rival, bystander;
    CMover2D monster;
    CAggro* aggro = nullptr;

    void SetUp() override {
        unsigned id = 0x4001;
        for (CCtrl2D* ctrl : {static_cast<CCtrl2D*>(&me), static_cast<CCtrl2D*>(&rival),
                              static_cast<CCtrl2D*>(&bystander), static_cast<CCtrl2D*>(&monster)}) {
            // Records are found by id, so the four must differ: me gets 0x4001, rival 0x4002,
            // bystander 0x4003 and monster 0x4004.
            ctrl->SetId(id++);
            ctrl->GetAttr()->SetCurValue(CAttrCtrl::kHP, 500);
        }
        // Makes this object the player's own character; the tests below rely on it for both damage
        // and death.
        me.ApplyActiveObj();
        aggro = CAggro::GetInstance();
        ASSERT_NE(aggro, nullptr);
    }
    // A hit of `damage` leaving the target `hpAfter`.
    static AttackResult Hit(int damage, int hpAfter = 400) {
        AttackResult result;
        result.nDamage = damage;
        result.nHPAfter = hpAfter;
        return result;
    }
    // Returns -1 for a missing record, so that it can be told from a record whose points are 0.
    int Points(const CCtrl2D& who) const {
        const ATTACKER* record = aggro->Find(who.GetId());
        return record ? record->nPoints : -1;
    }
};

} // namespace

TEST_F(AggroFeed, HitsOnThePlayerFromPlayersAddTheirDamage) {
    struct Case {
        const char* name;
        CCtrl2D* victim;
        CCtrl2D* attacker;
        int damage;
        int rivalPoints; // -1: no record
        int monsterPoints;
    };
    // The cases share one list and must run in this order: 70, then 70 + 30 = 100, unchanged by
    // the hit on the bystander, then 100 - 300 clamped to 0 with the record kept.
    const Case cases[] = {
        {"a monster's hit", &me, &monster, 70, -1, -1},
        {"a player's hit", &me, &rival, 70, 70, -1},
        {"a second hit adds", &me, &rival, 30, 100, -1},
        {"a hit on another player", &bystander, &rival, 50, 100, -1},
        {"a healing hit, clamped", &me, &rival, -300, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttackResult result = Hit(c.damage);
        c.victim->ApplyDamage(c.attacker, result);
        EXPECT_EQ(Points(rival), c.rivalPoints);
        EXPECT_EQ(Points(monster), c.monsterPoints);
    }
}

TEST_F(AggroFeed, DeathsAndTheEntryEmptyOrShortenTheList) {
    AttackResult hit = Hit(40);
    me.ApplyDamage(&rival, hit);
    me.ApplyDamage(&bystander, hit);
    AttackResult death = Hit(600, 0);
    rival.ApplyDeath(&me, death);
    EXPECT_EQ(Points(rival), -1) << "another player's death takes it off";
    EXPECT_EQ(Points(bystander), 40);
    // A killing blow is the hit (its damage joins the list), then the death, which empties it.
    me.ApplyDamage(&bystander, death);
    EXPECT_FALSE(me.IsDeath()) << "hit points 0 come with the death, not with the damage";
    // The 40 points from the first hit plus the 600 of the killing blow.
    EXPECT_EQ(Points(bystander), 640);
    EXPECT_TRUE(me.ApplyDeath(&bystander, death));
    EXPECT_TRUE(me.IsDeath());
    EXPECT_TRUE(aggro->GetMap().empty());
    EXPECT_FALSE(me.ApplyDeath(&bystander, death)) << "the dead do not die twice";
}

TEST_F(AggroFeed, RecordsWaitWhileThePlayerAttacks) {
    AttackResult hit = Hit(10);
    me.ApplyDamage(&rival, hit);
    CAction attack;
    attack.SetType(CAction::TYPE_ATTACK);
    me.GetCommand()->AddAction(attack);
    EXPECT_TRUE(aggro->IsAttacking());
    // 400 seconds is far more than a record's life of 180, so the record survives only because the
    // attack holds the countdown.
    for (int second = 0; second < 400; ++second) aggro->OnUpdate(1);
    ASSERT_NE(aggro->Find(rival.GetId()), nullptr);
    EXPECT_EQ(aggro->Find(rival.GetId())->nLife, 180);
    me.GetCommand()->DoStop(true);
    EXPECT_FALSE(aggro->IsAttacking());
    // Once the attack is stopped, 180 steps of one second use up the untouched life and the record
    // is removed.
    for (int second = 0; second < 180; ++second) aggro->OnUpdate(1);
    EXPECT_EQ(aggro->Find(rival.GetId()), nullptr);
}
