// The attacker's side of a decided hit: the attack or skill motion the server's decision plays, the
// hit at the motion's action point (the queued results of the hit order, the report to the server),
// the screen shake a skill frame carries, and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "render/AniSpritePack.h"
#include "render/EarthQuake.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/AttrCtrl.h"
#include "world/HitDisplay.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

constexpr uint16_t kPlayerIndex = 1, kMonster = 10;
constexpr int kStrike = 600, kPrayer = 601, kAxe = 700, kBlade = 701;
constexpr int kFrames = 6, kActionFrame = 2, kSkillMotion = 24, kShake = 3;

// One section of kFrames frames that plays once; its action point is frame kActionFrame, and that
// frame of the skill motion's pack carries a screen shake.
CSprPack* MakePack(int motion) {
    auto* pack = new CSprPack;
    pack->m_vFrames.resize(kFrames);
    if (motion == kSkillMotion) pack->m_vFrames[kActionFrame].m_byEarthquake = kShake;
    pack->SetSectionNum(1, 0);
    SprSection& section = pack->m_pSections[0];
    section.wFirstFrame = 0;
    section.wFrameCount = kFrames;
    section.byPlayMode = 5;
    section.byActionCount = 1;
    section.abyAction[0] = kActionFrame;
    pack->m_nFrameRate = 16;
    return pack;
}

// Every motion's pack, made on first need.
struct Packs {
    ~Packs() {
        for (auto& entry : packs) entry.second->release();
    }
    CSprPack* Get(int motion) {
        CSprPack*& pack = packs[motion];
        if (!pack) pack = MakePack(motion);
        return pack;
    }
    std::map<int, CSprPack*> packs;
};

// A mover drawn from in-memory packs that keeps the hit reports it would send.
template <class Base> struct Animated : Base {
    template <class... Args>
    explicit Animated(Packs& packs, Args&&... args) : Base(std::forward<Args>(args)...), packs(packs) {}
    CSprPack* LoadSprPack(int, int, int motion) override { return packs.Get(motion); }
    void OnSendHit(unsigned, int slot) override { reports.push_back(slot); }
    // The record's index the mover is, whatever index it shows.
    void SetPrimaryIndex(int index) { this->m_nPrimaryIndex = index; }
    Packs& packs;
    std::vector<int> reports;
};

struct RecordingDisplay : CHitDisplay {
    std::vector<std::string> shown;
    void AddHit(const CVector3&, int damage, bool, int, unsigned, bool, int, bool) override {
        shown.push_back("hit " + std::to_string(damage));
    }
    void AddCritical(const CVector3&, bool, unsigned, bool, bool) override { shown.push_back("critical"); }
    void AddMiss(const CVector3&, bool, unsigned, bool, bool) override { shown.push_back("miss"); }
    void AddHitSfx(int sfx, CCtrl2D*, CCtrl2D*) override { shown.push_back("sfx " + std::to_string(sfx)); }
};

struct SteppedClock {
    SteppedClock() { plat::core::Clock::useStepped(); }
};

MoverRecord Mover(int index) {
    MoverRecord record;
    record.prop.index = index;
    record.prop.moverKind = 1;
    record.prop.handlingType = 1;
    record.prop.attrValue8 = 100;
    record.ids.name = static_cast<uint32_t>(index);
    return record;
}

// A hand weapon of a weapon family (1..6) with weapon track 3.
// The player's record: drawn from equipment parts.
MoverRecord PartsMover(int index) {
    MoverRecord record = Mover(index);
    record.prop.partsModel = true;
    return record;
}

ItemRecord Weapon(int index, short family) {
    ItemRecord record;
    record.prop.index = index;
    record.prop.itemKind = 8;
    record.prop.itemKind2 = family;
    record.prop.trackSfx = 3;
    record.prop.equipPart = 15;
    record.prop.equipPart2 = -1;
    record.ids.name = static_cast<uint32_t>(index);
    return record;
}

ItemRecord Skill(int index, signed char attackStyle, short motion) {
    ItemRecord record;
    record.prop.index = index;
    record.prop.attackStyle = attackStyle;
    record.prop.motion = motion;
    record.prop.equipPart = -1;
    record.prop.equipPart2 = -1;
    record.ids.name = static_cast<uint32_t>(index);
    return record;
}

// The local player and a monster in one zone, registered, the monster the player's destination.
struct Fight : SteppedClock {
    Fight() {
        SetResourcePath(dir.path().c_str());
        dir.write("configure/propmover.dat", BuildMoverFile({{0xFF, kPlayerIndex, "Player"}, {0xFF, kMonster, "Wolf"}},
                                                            {PartsMover(kPlayerIndex), Mover(kMonster)}, 32));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        EXPECT_TRUE(CPropMover::GetInstance()->Load());
        dir.write(
            "configure/propitem.dat",
            BuildItemFile({{0, kStrike, "Strike"}, {0, kPrayer, "Prayer"}, {0, kAxe, "Axe"}, {0, kBlade, "Blade"}},
                          {Skill(kStrike, 2, kSkillMotion), Skill(kPrayer, 0, 0), Weapon(kAxe, 1), Weapon(kBlade, 2)}));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        EXPECT_TRUE(CPropItem::GetInstance()->Load());
        me.SetCategory(6, kPlayerIndex, 10, 0);
        me.InitProp(true);
        me.InitPosition(CVector3(100, 0, 100));
        for (CMover2D* mover : {static_cast<CMover2D*>(&me), static_cast<CMover2D*>(&monster)}) {
            mover->SetZone(&zone);
            mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
            mover->GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 100);
        }
        me.SetId(0x1001);
        monster.SetId(0x2001);
        me.ApplyActiveObj();
        CIdMgr::GetInstance()->Add(&me);
        CIdMgr::GetInstance()->Add(&monster);
        CHitDisplay::Set(&display);
    }
    ~Fight() {
        CHitDisplay::Set(nullptr);
        CIdMgr::GetInstance()->RemoveKey(me.GetId());
        CIdMgr::GetInstance()->RemoveKey(monster.GetId());
        CObj2D::ClearActiveObj();
        CIdMgr::DestroyInstance();
        CEarthQuake::DestroyInstance();
        CPropManager::DestroyInstance();
        CMover2D::ClearWeaponTrackFailures();
    }
    // The monster's hit on the slot, as the server decided it.
    void QueueHit(int slot) {
        AttackResult result;
        result.bHit = 1;
        result.dwAttackerId = me.GetId();
        result.dwTargetId = monster.GetId();
        me.AddDamage(slot, result);
    }
    // Frames of 1/16 s until the motion stopped (or 40 frames); the frame of each report.
    std::vector<int> PlayOut() {
        std::vector<int> at;
        size_t seen = me.reports.size();
        for (int frame = 0; frame < 40; ++frame) {
            me.OnUpdate(1.0f / 16);
            if (me.reports.size() != seen) at.push_back(frame), seen = me.reports.size();
            if (!me.GetAnimation().GetStatus() && me.GetMotion() != kSkillMotion && me.GetMotion() < 14) break;
        }
        return at;
    }
    // The attack as the player's battle state gives it: the monster its destination (a motion's end
    // stops the mover and clears it).
    void QueueAttack() {
        me.SetDst(&monster);
        me.GetCommand()->AddAction(CAction::TYPE_ATTACK, true);
        me.GetCommand()->AddActionArg(&monster);
    }
    void QueueSkill(int skill) {
        me.GetCommand()->AddAction(CAction::TYPE_SKILL, true);
        CActionArg arg;
        arg.SetSkillIndex(skill);
        me.GetCommand()->AddActionArg(arg);
        me.GetCommand()->AddActionArg(&monster);
    }

    TempDir dir;
    CZone2D zone;
    Packs packs;
    Animated<CUser2D> me{packs};
    Animated<CMover2D> monster{packs, CVector3(140, 0, 100), OBJTYPE_MOVER, 5, kMonster, CONTENT_MONSTER, "mover"};
    RecordingDisplay display;
};

} // namespace

TEST(AttackMotions, TheDecidedHitLandsOnceAtTheActionPointOnItsOrder) {
    for (int order : {0, 2, 3}) {
        SCOPED_TRACE(order);
        Fight f;
        f.QueueAttack();
        f.QueueHit(order);
        ASSERT_TRUE(f.me.GetCommand()->DoAttack(&f.monster, order));
        EXPECT_EQ(f.me.GetMotion(), 14);
        EXPECT_TRUE(f.me.reports.empty()) << "nothing lands before the action point";
        const std::vector<int> at = f.PlayOut();
        ASSERT_EQ(at.size(), 1u) << "the hit lands once";
        EXPECT_GE(at[0], kActionFrame - 1);
        EXPECT_LE(at[0], kActionFrame + 1);
        EXPECT_EQ(f.me.reports, std::vector<int>{order});
        EXPECT_EQ(f.display.shown, std::vector<std::string>{"sfx 150"}) << "the common hit effect of a weapon";
        EXPECT_EQ(f.me.GetCommand()->GetServerActionOrder(), (order + 1) % 4);
        EXPECT_TRUE(f.me.GetDamage(order).empty());
    }
}

TEST(AttackMotions, APlayersAttacksTakeTheThreeMotionsInTurnAndOneOnALowDevice) {
    struct Case {
        bool lowDevice;
        std::vector<int> motions;
    };
    const Case cases[] = {{false, {14, 15, 16, 14}}, {true, {14, 14, 14, 14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowDevice);
        CConfig* config = CConfig::GetInstance();
        const bool wasLow = config->IsLowDevice();
        config->SetLowDevice(c.lowDevice);
        Fight f;
        std::vector<int> motions;
        for (int attack = 0; attack < 4; ++attack) {
            f.QueueAttack();
            f.QueueHit(attack);
            ASSERT_TRUE(f.me.GetCommand()->DoAttack(&f.monster, attack));
            motions.push_back(f.me.GetMotion());
            EXPECT_FALSE(f.me.GetCommand()->DoAttack(&f.monster, attack)) << "not while an attack motion plays";
            f.PlayOut();
        }
        EXPECT_EQ(motions, c.motions);
        EXPECT_EQ(f.me.reports, (std::vector<int>{0, 1, 2, 3}));
        config->SetLowDevice(wasLow);
    }
}

TEST(AttackMotions, AnAttackIsRefusedOffTheDestinationWhileFrozenOrDuringASkill) {
    struct Case {
        const char* name;
        std::function<void(Fight&)> setUp;
    };
    const Case cases[] = {
        {"another destination", [](Fight& f) { f.me.SetDst(&f.me); }},
        {"frozen", [](Fight& f) { f.me.GetAttr()->SetFreezingTime(5.0f); }},
        {"a skill is primary", [](Fight& f) { f.QueueSkill(kStrike); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f;
        f.QueueAttack();
        f.QueueHit(0);
        c.setUp(f);
        const int motion = f.me.GetMotion();
        EXPECT_FALSE(f.me.GetCommand()->DoAttack(&f.monster, 0));
        EXPECT_EQ(f.me.GetMotion(), motion);
        f.PlayOut();
        EXPECT_TRUE(f.me.reports.empty());
        EXPECT_EQ(f.me.GetDamage(0).size(), 1u) << "the results wait on their slot";
    }
    Fight f;
    EXPECT_FALSE(f.me.GetCommand()->DoAttack(nullptr, 0));
}

TEST(SkillMotions, ADecidedSkillPlaysOnTheExpectedOrderHitsAtItsActionPointAndShakes) {
    struct Case {
        int skill;
        int hitOrder; // the queue's hit order when the decision comes
        int order;
        bool plays;
        bool hits; // an attack-style skill lands the results
    };
    // An order of -1 takes any hit order, but no slot: the motion plays and shakes, and nothing lands.
    const Case cases[] = {
        {kStrike, 0, 0, true, true},   {kStrike, 2, 2, true, true},   {kStrike, 2, 1, false, false},
        {kStrike, 3, -1, true, false}, {kPrayer, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skill << " order " << c.order);
        Fight f;
        f.QueueSkill(c.skill);
        f.me.GetCommand()->CountHitOrder(c.hitOrder);
        f.QueueHit(c.order < 0 ? 0 : c.order);
        f.me.GetCommand()->DoUseSkill(c.skill, &f.monster, c.order);
        EXPECT_EQ(f.me.GetMotion() == kSkillMotion, c.plays);
        f.PlayOut();
        EXPECT_EQ(f.me.reports, c.hits ? std::vector<int>{c.order} : std::vector<int>{});
        if (c.plays) {
            ASSERT_NE(CEarthQuake::m_pInstance, nullptr) << "the action frame shakes the screen";
            EXPECT_EQ(CEarthQuake::m_pInstance->GetAmplitude(), kShake * 30.0f);
            EXPECT_EQ(CEarthQuake::m_pInstance->GetType(), 1);
        } else {
            EXPECT_EQ(CEarthQuake::m_pInstance, nullptr);
        }
    }
}

// A decided skill with a motion shows the mover in its own look (its primary index), not the one it
// is morphed into.
TEST(SkillMotions, ADecidedSkillPlaysInTheMoversOwnLook) {
    Fight f;
    f.me.SetPrimaryIndex(kPlayerIndex);
    f.me.SetCategory(6, kMonster, 10, 0); // shows another look
    ASSERT_TRUE(f.me.IsMorph());
    f.QueueSkill(kStrike);
    f.me.GetCommand()->DoUseSkill(kStrike, &f.monster, 0);
    EXPECT_EQ(f.me.GetMotion(), kSkillMotion);
    EXPECT_EQ(f.me.GetIndex(), kPlayerIndex) << "the skill plays in the mover's own look";
}

// A walk to use a skill ends in its use when the skill is no attack (an attack-style skill waits for
// the server's decision).
TEST(SkillMotions, ArrivingWithASkillThatIsNoAttackUsesIt) {
    struct Case {
        int skill;
        bool used;
    };
    for (const Case& c : {Case{kPrayer, true}, Case{kStrike, false}}) {
        SCOPED_TRACE(c.skill);
        Fight f;
        f.QueueSkill(c.skill);
        CMoverCommand* queue = f.me.GetCommand();
        queue->AddAction(CAction::TYPE_MOVE, false);
        queue->AddActionArg(&f.monster);
        queue->CountServerActionOrder(2);
        queue->Arrival(&f.monster, CVector3());
        EXPECT_TRUE(queue->IsPrimaryAction(CAction::TYPE_SKILL));
        EXPECT_EQ(queue->GetServerActionOrder() == -1, c.used) << "a use on arrival takes no order";
        EXPECT_TRUE(queue->IsWaitingServerResponseCommand() != c.used) << "a use disarms the timer";
    }
}

// The weapon's track at the hit of an attack motion: its pack is looked for once per mover model and
// motion slot; one that is not there is not looked for again, not even with another weapon in hand.
TEST(AttackMotions, AWeaponTrackThatIsNotThereIsLookedForOncePerModelAndSlot) {
    CConfig* config = CConfig::GetInstance();
    const bool wasLow = config->IsLowDevice();
    config->SetLowDevice(true); // every attack in the first motion: one track slot
    Fight f;
    const size_t start = plat::core::Log::written();
    auto lookups = [start] {
        int count = 0;
        for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(start))
            count += entry.text.find("weapon track") != std::string::npos;
        return count;
    };
    struct Step {
        const char* name;
        int weapon;
        int lookups;
    };
    const Step steps[] = {{"first attack", kAxe, 1}, {"again", kAxe, 1}, {"another weapon", kBlade, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        f.me.SetDefaultItem(step.weapon);
        f.QueueAttack();
        f.QueueHit(0);
        ASSERT_TRUE(f.me.GetCommand()->DoAttack(&f.monster, 0));
        f.PlayOut();
        ASSERT_NE(f.me.GetWeaponTrack(), nullptr);
        EXPECT_EQ(f.me.GetWeaponTrack()->getTag(), 50);
        EXPECT_EQ(f.me.GetWeaponTrack()->getParent(), &f.me);
        EXPECT_FALSE(f.me.GetWeaponTrack()->IsLoaded());
        EXPECT_EQ(lookups(), step.lookups);
    }
    config->SetLowDevice(wasLow);
}
