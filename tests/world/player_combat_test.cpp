// What the local player sees of its own fights: its focus ring, the HUD alarm when it is hit, the
// screen shake of its critical hits, and combat mode held for 7 seconds after the last switch.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "render/EarthQuake.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "world/AttrCtrl.h"
#include "world/HitDisplay.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// A launched host with the focus ring's pack and the alarm image; the local player and a monster,
// registered.
class PlayerCombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time moves only when a test advances it, so seconds of combat mode cost no waiting.
        plat::core::Clock::useStepped();
        // A failed launch ends the set-up here, yet TearDown still runs.
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path());
        // Points resource lookups at the temporary folder that receives the two images below.
        SetResourcePath(m_dir.path().c_str());
        m_dir.write(PrefixPath::gui + "/focus/char_target_self_select_focus.bin", BuildSprPack(GridSprPack(2, 1, 64)));
        m_dir.write(PrefixPath::gui + "/main_hud_alarm.png",
                    encodePng(std::vector<uint8_t>(8 * 8 * 4, 200), 8, 8, true));
        // Ids come before registration, and TearDown removes the movers by the same ids.
        m_me.SetId(0x1001);
        m_other.SetId(0x1002);
        m_monster.SetId(0x2001);
        for (CMover2D* mover : Movers()) {
            // A maximum of 100 lets the hit points in the cases be read as percentages.
            mover->GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 100);
            mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
            CIdMgr::GetInstance()->Add(mover);
        }
        // Makes this one the local player; the other player differs only in not being the active
        // object.
        m_me.ApplyActiveObj();
    }
    void TearDown() override {
        // Peeks for the layer and allows for none, as set-up may have stopped early.
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->removeChildByTag(CCtrl2D::kHudAlarmTag);
        // The movers are members of the fixture, so they leave the registry before they are
        // destroyed.
        for (CMover2D* mover : Movers()) CIdMgr::GetInstance()->RemoveKey(mover->GetId());
        CObj2D::ClearActiveObj();
        CIdMgr::DestroyInstance();
        CEarthQuake::DestroyInstance();
        CSprPack::ReleaseAllSprPackWithoutExcludeVector({});
    }
    std::vector<CMover2D*> Movers() { return {&m_me, &m_other, &m_monster}; }
    plat::scene::Node* Alarm() { return CRootLayer::GetInstance()->getChildByTag(CCtrl2D::kHudAlarmTag); }

    // Members are destroyed in reverse order: the movers go first, then the stage, the host and
    // last the folder.
    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_me;
    CUser2D m_other;
    CMover2D m_monster{CVector3(140, 0, 100), OBJTYPE_MOVER, 5, 10, CONTENT_MONSTER, "mover"};
};

// Counts direct children only. A lookup by tag would return a single node and could not reveal a
// duplicate.
int CountTagged(const plat::scene::Node& node, int tag) {
    int count = 0;
    for (const plat::scene::Node* child : node.getChildren())
        if (child->getTag() == tag) ++count;
    return count;
}

} // namespace

TEST_F(PlayerCombatTest, OnlyTheLocalPlayerWearsOneFocusRing) {
    m_me.ApplyInit();
    m_me.ApplyInit();
    m_other.ApplyInit();
    EXPECT_EQ(CountTagged(m_me, CUser2D::kFocusRingTag), 1) << "made again, never twice";
    EXPECT_EQ(m_me.getChildByTag(CUser2D::kFocusRingTag)->getLocalZOrder(), -999);
    EXPECT_EQ(CountTagged(m_other, CUser2D::kFocusRingTag), 0);
}

TEST_F(PlayerCombatTest, TheAlarmFlashesOnceWhenTheLocalPlayerIsLowOnHitPoints) {
    struct Case {
        const char* name;
        bool onMe;
        int hp;
        int alarmOptions;
        bool alarm;
    };
    // The zone stands in view and no mail is open: the options alone never raise the alarm.
    const Case cases[] = {
        {"at 30 %", true, 30, 0, true},
        {"above 30 %", true, 31, 0, false},
        {"options on, in view", true, 80, 3, false},
        {"another player", false, 10, 3, false},
    };
    CClientOption* options = CClientOption::GetInstance();
    // The options are shared by the whole process, so both alarm bits are remembered here and put
    // back at the end.
    const int kept = (options->IsOptionAlarm(1) ? 1 : 0) | (options->IsOptionAlarm(2) ? 2 : 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both bits (1 and 2), so a case runs with its own options only.
        options->ClearOptionAlarm(3);
        options->SetOptionAlarm(c.alarmOptions);
        CUser2D& victim = c.onMe ? m_me : m_other;
        victim.GetAttr()->SetCurValue(CAttrCtrl::kHP, c.hp);
        CCtrl2D::HudPlayerAttackAlarm(&victim, &m_monster);
        plat::scene::Node* alarm = Alarm();
        ASSERT_EQ(alarm != nullptr, c.alarm);
        if (!alarm) continue;
        EXPECT_EQ(alarm->getLocalZOrder(), 9999999);
        EXPECT_EQ(alarm->getOpacity(), 0) << "it fades in from nothing";
        // Called again while the first alarm is still up.
        CCtrl2D::HudPlayerAttackAlarm(&victim, &m_monster);
        EXPECT_EQ(CountTagged(*CRootLayer::GetInstance(), CCtrl2D::kHudAlarmTag), 1) << "one alarm at a time";
        // Otherwise the next case would find this alarm and take it for its own.
        CRootLayer::GetInstance()->removeChildByTag(CCtrl2D::kHudAlarmTag);
    }
    options->ClearOptionAlarm(3);
    options->SetOptionAlarm(kept);
}

TEST_F(PlayerCombatTest, ALandedCriticalOfTheLocalPlayerShakesTheScreenAndRaisesTheVictimsAlarm) {
    struct Case {
        CCtrl2D* attacker;
        CCtrl2D* target;
        int flags;
        bool shakes;
        bool alarm;
    };
    const Case cases[] = {
        {&m_me, &m_monster, AttackResult::kCritical, true, false},
        {&m_me, &m_monster, 0, false, false},
        {&m_monster, &m_me, AttackResult::kCritical, false, true},
    };
    for (const Case& c : cases) {
        // Drops any shake left by the case before.
        CEarthQuake::DestroyInstance();
        // 20 of 100 is low enough for the alarm, for the monster too; only a hit on the local
        // player may raise it.
        c.target->GetAttr()->SetCurValue(CAttrCtrl::kHP, 20);
        AttackResult result;
        result.bHit = 1;
        result.nFlags = c.flags;
        result.dwAttackerId = c.attacker->GetId();
        result.dwTargetId = c.target->GetId();
        // The result is stored under index 0 first, and the effect call then names the same index.
        c.attacker->AddDamage(0, result);
        c.attacker->ApplyAttackEffect(0, 0);
        // Read directly because no instance at all is a valid answer for a case without a shake.
        const CEarthQuake* quake = CEarthQuake::m_pInstance;
        EXPECT_EQ(quake && quake->IsShaking(), c.shakes);
        if (c.shakes) { EXPECT_EQ(quake->GetAmplitude(), 15.0f); }
        EXPECT_EQ(Alarm() != nullptr, c.alarm);
        CRootLayer::GetInstance()->removeChildByTag(CCtrl2D::kHudAlarmTag);
    }
}

TEST_F(PlayerCombatTest, CombatModeIsHeldSevenSecondsAfterTheLastSwitchWhileNoAttackRuns) {
    struct Case {
        const char* name;
        double restartAt; // switched on again then (-1: not)
        double after;
        int primary;
        bool combat;
    };
    const Case cases[] = {
        {"held", -1, 6.9, CAction::TYPE_NONE, true},
        {"over", -1, 7.1, CAction::TYPE_NONE, false},
        {"over, attacking", -1, 7.1, CAction::TYPE_ATTACK, true},
        {"over, using a skill", -1, 7.1, CAction::TYPE_SKILL, true},
        {"switched on again", 6.0, 12.0, CAction::TYPE_NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An attack left from the case before would keep combat mode on.
        m_me.GetCommand()->ClearAction();
        // Switched off and on again, so that the hold counts from the current time.
        m_me.SetCombatMode(false, false);
        m_me.SetCombatMode(true, false);
        if (c.primary != CAction::TYPE_NONE) m_me.GetCommand()->AddAction(c.primary, true);
        if (c.restartAt >= 0) {
            plat::core::Clock::advance(c.restartAt);
            m_me.SetCombatMode(true, false);
            // Only the rest of the time: switched on again at 6 and checked at 12, the hold is 6
            // seconds old and still running, though 12 have passed since the first switch.
            plat::core::Clock::advance(c.after - c.restartAt);
        } else {
            plat::core::Clock::advance(c.after);
        }
        // Called directly, as no frame update runs here to end the hold.
        m_me.UpdateCombatModeHold();
        EXPECT_EQ(m_me.IsCombatMode(), c.combat);
    }
}
