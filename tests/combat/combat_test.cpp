// Actions and their wire form, skills, damage-over-time areas and the handlers of the hit decisions
// and the character-state messages with the object the zone packet may give them (or none).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "combat/AttackInfo.h"
#include "combat/DOTControl.h"
#include "combat/NetMsgHitDecision.h"
#include "core/Ar.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "platform/core/log.h"
#include "support/RoadPackets.h"
#include "support/WorldRecords.h"
#include "world/Action.h"
#include "world/AttrMask.h"
#include "world/Ctrl2D.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/Skill.h"
#include "world/User2D.h"

namespace {

using Bytes = std::vector<unsigned char>;
using umbtest::Body;
using umbtest::BodyReader;

Bytes Written(CAction& action) {
    CAr out;
    action.Serialize(out);
    return Bytes(out.GetBuffer(), out.GetBuffer() + out.GetOffset());
}

} // namespace

TEST(CombatActions, WireFormsAreByteExactAndRoundTrip) {
    struct Case {
        const char* name;
        CAction action;
        Bytes bytes;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, int type, unsigned hitOrder, std::vector<CActionArg> args, Bytes bytes) {
        CAction action;
        action.SetType(type);
        action.SetHitOrder(hitOrder);
        for (const CActionArg& arg : args) action.AddActionArg(arg);
        cases.push_back({name, action, bytes});
    };
    CActionArg obj, item, skill, point, value, none;
    obj.SetObj(nullptr);
    item.SetItemId(0x01020304);
    skill.SetSkillIndex(1002);
    point.SetPoint(12.7f, 3.0f, -8.9f);
    value.SetValue(-2);
    add("attack without arguments", CAction::TYPE_ATTACK, 2, {}, {1, 2, 0});
    add("stop with a point, no hit order", CAction::TYPE_STOP, 3, {point}, {7, 1, 4, 12, 0, 0xF8, 0xFF});
    add("skill with item, skill and value", CAction::TYPE_SKILL, 1, {item, skill, value},
        {4, 1, 3, 2, 4, 3, 2, 1, 3, 0xEA, 0x03, 5, 0xFE, 0xFF});
    add("move with an empty and an object argument", CAction::TYPE_MOVE, 0, {none, obj}, {8, 2, 0, 1, 0, 0, 0, 0});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.action), c.bytes);
        BodyReader in(c.bytes);
        CAction back;
        back.Serialize(in.ar);
        EXPECT_EQ(in.ar.GetOffset(), c.bytes.size());
        EXPECT_EQ(back.GetType(), c.action.GetType());
        ASSERT_EQ(back.GetActionArgSize(), c.action.GetActionArgSize());
        for (int i = 0; i < back.GetActionArgSize(); ++i) {
            CActionArg expected = c.action.GetActionArgAt(i);
            if (expected.IsPoint()) expected.SetPoint(12, 0, -8); // truncated, y not sent
            EXPECT_TRUE(back.GetActionArgAt(i).Compair(expected)) << i;
        }
        EXPECT_EQ(Written(back), c.bytes);
    }
}

TEST(CombatActions, ArgumentEdgeCases) {
    CActionArg a, b;
    a.SetItemId(9);
    b.SetObj(nullptr);
    CActionArg c = b;
    EXPECT_FALSE(a.Compair(b));
    EXPECT_TRUE(c.Compair(b));
    CActionArg cleared, unset;
    unset.SetValue(32767);
    EXPECT_FALSE(cleared.Compair(unset)) << "kinds differ";

    // A read keeps the old hit order for types without one.
    CAction action;
    action.SetHitOrder(3);
    BodyReader in({6, 0});
    action.Serialize(in.ar);
    EXPECT_EQ(action.GetHitOrder(), 3u);
}

TEST(CombatActions, MoreThanTenArgumentsAreReadWholeAndTenKept) {
    Bytes bytes = {1, 0, 12};
    for (int i = 0; i < 12; ++i) bytes.insert(bytes.end(), {5, static_cast<unsigned char>(i), 0});
    bytes.push_back(0xAB); // the next record
    BodyReader in(bytes);
    CAction action;
    action.Serialize(in.ar);
    EXPECT_EQ(action.GetActionArgSize(), 10);
    EXPECT_EQ(action.GetActionArgAt(9).GetValue(), 9);
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the stream stays aligned";
    CActionArgArray array;
    for (int i = 0; i < 11; ++i) array.Add(CActionArg());
    EXPECT_EQ(array.GetSize(), 10);
    array.SetSize(40);
    EXPECT_EQ(array.GetSize(), 10);
}

TEST(CombatSkills, ListsReadAndLevelPositionsPastTheListAreRefused) {
    CSkillManager skills;
    CAr out;
    out.PutByte(2);
    out.PutWord(1000), out.PutChar(3);
    out.PutWord(1100), out.PutChar(0);
    out.PutByte(1);
    out.PutWord(2000), out.PutChar(1);
    out.PutByte(0);
    BodyReader in(Bytes(out.GetBuffer(), out.GetBuffer() + out.GetOffset()));
    skills.Serialize(in.ar, nullptr);
    ASSERT_EQ(skills.GetActiveLength(), 2);
    EXPECT_EQ(skills.GetActiveSkill(0)->GetCurrentIndex(), 1002);
    EXPECT_EQ(skills.GetActiveSkill(1)->GetCurrentIndex(), 1100);
    EXPECT_EQ(skills.GetActiveSkill(1)->GetId(), 1u);
    EXPECT_EQ(skills.GetPassiveLength(), 1);
    EXPECT_EQ(skills.GetActiveSkill(2), nullptr);
    EXPECT_EQ(skills.FindPassiveSkill(2000)->GetLevel(), 1);
    EXPECT_FALSE(skills.SetActiveLevel(nullptr, 2, 1));
    EXPECT_FALSE(skills.SetPassiveLevel(nullptr, 200, 1));
    EXPECT_FALSE(skills.SetPolymorphLevel(0, 1));
    CAr again;
    skills.Write(again);
    EXPECT_EQ(Bytes(again.GetBuffer(), again.GetBuffer() + again.GetOffset()), in.bytes);
    skills.InitLevel();
    EXPECT_EQ(skills.GetActiveSkill(1)->GetLevel(), 1);
    EXPECT_EQ(skills.GetPassiveSkill(0)->GetLevel(), 0);
}

TEST(CombatAttackInfo, DefaultsAndNullAttacker) {
    CAttackInfo info;
    EXPECT_EQ(info.m_fFactor, 1.0f);
    EXPECT_FALSE(info.m_bHasAttacker);
    info.SetSkill(true, 4, nullptr, nullptr, nullptr, true, false);
    EXPECT_TRUE(info.m_bSkill);
    EXPECT_EQ(info.m_nNumber, 4);
    EXPECT_FALSE(info.m_bPlayerSimilar);
    EXPECT_EQ(info.m_dAttr74, 0.0);
}

TEST(CombatDOT, SpawnRecordMovesTheAreaAndStartsItsLife) {
    std::unique_ptr<CObj2D> made(CFactory::CreateObj(25));
    auto* area = dynamic_cast<CDOTControl*>(made.get());
    ASSERT_NE(area, nullptr);
    CAr out;
    out.PutWord(7), out.PutWord(42), out.PutShort(500), out.PutShort(300), out.PutString("");
    out.PutByte(0), out.PutBool(false), out.PutByte(0), out.PutBool(false), out.PutBool(false);
    out.PutWord(100);
    out.PutUInt64(0x1122334455667788ull);
    BodyReader in(Bytes(out.GetBuffer(), out.GetBuffer() + out.GetOffset()));
    area->SerializeAround(in.ar);
    EXPECT_EQ(in.ar.GetOffset(), in.bytes.size());
    EXPECT_EQ(area->GetPosition(), CVector3(501, 0, 301));
    EXPECT_EQ(area->GetKey(), 0x1122334455667788ull);
    EXPECT_NEAR(area->GetLifeTimer().GetRemainingTime(), 1.0, 1e-3);
    EXPECT_EQ(area->GetClassType(), 25);
}

// Every handler reads its whole body with no object, with a mover that is not in the zone, and cut
// one byte short (logged, no crash).
TEST(CombatMessages, EveryHandlerReadsItsWholeBodyWhateverTheObject) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    struct Case {
        unsigned code;
        Bytes body;
    };
    const Case cases[] = {
        {773, {0, 1, 0, 0, 0, 0, 0, 2, 5, 0, 6, 0}},
        {774, {0, 1, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}},
        {775, {0, 1, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 1, 2, 3, 0, 4, 0, 2, 0, 0, 0, 0, 0}},
        {776, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0}},
        {800, {0, 1, 0, 0, 0, 5, 0, 2, 7, 0, 1, 0, 9, 0, 0, 2, 1, 0, 1, 0}},
        {777, {0, 1, 0, 0, 0, 0, 0}},
        {778, {1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0}},
        {850, {1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}},
        {853, {1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0}},
        {779, {1, 0, 0, 0, 2, 0, 0, 0, 0, 5, 0, 6, 0}},
        {519, {3, 0}},
        {520, {0xFF, 0xFF}},
        {521, {1}},
        {798, {2, 10, 1, 2, 3, 4, 8, 1, 2, 3, 4}},
        {824, {5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
        {823, {4}},
        {861, {1}},
        {802, {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
        {768, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {767, {1, 0, 0, 0, 0, 0, 0, 0, 1}},
        {807, {1, 0, 0, 0, 0, 0, 0, 0}},
        {766, {1, 0, 0, 0, 0, 0, 0, 0}},
        {765, {1, 0, 0, 0, 0, 0, 0, 0}},
        {764, {1, 0, 0, 0, 0, 0, 0, 0}},
        {763, {1, 0, 0, 0, 0, 0, 0, 0}},
        {785, {1, 0, 0, 0, 128, 63, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {786, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {2810, {1, 0, 0, 0, 128, 63, 1, 0, 0, 0, 0, 0, 0, 0}},
        {2811, {1, 0, 0, 0, 1}},
        {526, {0, 1}},
        {326, {0, 1}},
        {289, {0, 1}},
        {524, {0, 1}},
        {832, {0, 0, 32, 64, 0}},
        {282, {1}},
        {851, {128, 0, 0, 0, 1}},
        {865, {1, 2, 0, 0, 0, 3, 0, 0, 0}},
        {795, {1, 2, 0, 0, 0, 3, 0, 0, 0}},
        {783, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}},
        {794, {1, 0, 2, 0, 0, 0, 128, 63}},
        {799, {0, 0, 0, 0, 0, 0, 0}},
    };
    CMover2D outsider; // a mover of no zone, with no attributes of its own
    outsider.SetId(4242);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(c.code);
        ASSERT_FALSE(entry.IsEmpty());
        for (CObj2D* obj : {static_cast<CObj2D*>(nullptr), static_cast<CObj2D*>(&outsider)}) {
            Bytes body = c.body;
            body.push_back(0xAB);
            BodyReader in(body);
            entry.Call(in.ar, obj);
            EXPECT_EQ(in.ar.GetOffset(), c.body.size());
            EXPECT_EQ(in.ar.GetByte(), 0xAB);
        }
        if (!c.body.empty()) {
            BodyReader cut(Bytes(c.body.begin(), c.body.end() - 1));
            entry.Call(cut.ar, &outsider);
        }
    }
    EXPECT_EQ(outsider.GetCommand()->GetAttackCount(), 0) << "no target in the zone, no attack";
}

TEST(CombatMessages, DamageAndDeathSetTheTargetsHitPoints) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    CStructure2D target;
    target.SetId(77);
    target.AddToGlobalId();
    target.GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 500);
    target.GetAttr()->SetCurValue(CAttrCtrl::kHP, 500);
    auto deliver = [](unsigned code, Bytes body, CObj2D* obj) {
        BodyReader in(std::move(body));
        CNetGameBase::GetHandler(code).Call(in.ar, obj);
    };
    deliver(778, {77, 0, 0, 0, 124, 1, 0, 0, 0, 0, 0, 0, 0}, nullptr);
    EXPECT_EQ(target.GetHP(), 380);
    deliver(779, {77, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr);
    EXPECT_TRUE(target.IsDeath()) << "779 without an attacker kills at once";
    // 798 HP 1 brings it back.
    Bytes revive = {1, CAttrCtrl::kHP, 0, 0, 0, 0};
    const uint32_t bits = MaskAttrValue(1.0f);
    for (int i = 0; i < 4; ++i) revive[2 + static_cast<size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    deliver(798, revive, &target);
    EXPECT_TRUE(target.IsLive());
    target.RemoveGlobalId();
    CIdMgr::DestroyInstance();
}

// Hit points from every message that carries them are held within what the HP bar and its labels
// print: 0 .. the maximum, the maximum itself within 1 .. INT32_MAX. A message whose points are held
// says so in one line, and a value past what an int holds in one line of its own as it is stored.
TEST(CombatMessages, HitPointsFromEveryMessageAreHeldWithinWhatTheBarsPrint) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    // 798's record: u8 count, then per value u8 attribute and the masked f32.
    const auto attributes = [](std::vector<std::pair<int, float>> values) {
        Body body;
        body.u8(static_cast<unsigned>(values.size()));
        for (auto [id, value] : values) body.u8(static_cast<unsigned>(id)).u32(MaskAttrValue(value));
        return Bytes(body);
    };
    // 853 is 778 with the knockback point behind it.
    const auto damage = [](int hpAfter) { return Bytes(Body().u32(77).i32(hpAfter).u8(0).u16(0).u16(0)); };
    const auto knockback = [](int hpAfter) {
        return Bytes(Body().u32(77).i32(hpAfter).u8(0).u16(0).u16(0).u16(10).u16(20));
    };
    struct Case {
        const char* label;
        double maxBefore;
        unsigned code;
        Bytes body;
        double hp, max;
        size_t lines; // the log lines that say what was held
    };
    const Case cases[] = {
        {"778 within", 200, 778, damage(120), 120, 200, 0},
        {"778 of 2.1e9", 200, 778, damage(2100000000), 200, 200, 1},
        {"778 of -1", 150, 778, damage(-1), 0, 150, 1},
        {"778 of INT_MIN", 150, 778, damage(INT32_MIN), 0, 150, 1},
        {"853 of 2.1e9", 200, 853, knockback(2100000000), 200, 200, 1},
        {"798 within", 200, 798, attributes({{ATTR_HP, 50}}), 50, 200, 0},
        {"798 hit points over the maximum", 200, 798, attributes({{ATTR_HP, 2.1e9f}}), 200, 200, 1},
        {"798 hit points below 0", 200, 798, attributes({{ATTR_HP, -1}}), 0, 200, 1},
        {"798 a maximum of 1e30", 200, 798, attributes({{ATTR_MAX_HP, 1e30f}, {ATTR_HP, 1e30f}}), 2147483647.0,
         2147483647.0, 2},
        {"798 a maximum of 0", 200, 798, attributes({{ATTR_MAX_HP, 0}, {ATTR_HP, 10}}), 1, 1, 1},
        {"798 a maximum below 0", 200, 798, attributes({{ATTR_MAX_HP, -5}}), 1, 1, 1},
        {"798 a new maximum and the points it lets", 200, 798, attributes({{ATTR_HP, 300}, {ATTR_MAX_HP, 300}}), 300,
         300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CMover2D monster;
        monster.SetId(77);
        monster.AddToGlobalId();
        monster.GetAttr()->SetCurValue(ATTR_MAX_HP, c.maxBefore);
        monster.GetAttr()->SetCurValue(ATTR_HP, c.maxBefore);
        const size_t logged = plat::core::Log::written();
        BodyReader in(c.body);
        CNetGameBase::GetHandler(c.code).Call(in.ar, c.code == 798 ? &monster : nullptr);
        EXPECT_EQ(monster.GetAttr()->GetValue(ATTR_HP), c.hp);
        EXPECT_EQ(monster.GetAttr()->GetValue(ATTR_MAX_HP), c.max);
        EXPECT_EQ(plat::core::Log::entriesSince(logged).size(), c.lines);
        monster.RemoveGlobalId();
    }
    CMover2D monster;
    monster.SetId(78);

    // The surrounding record of a mover (771's): masked f32 of attributes 10, 11, 8, 9, 16, 24, 76, 29,
    // u8 class, u16 level, u8 sex, u8 promotion, i32 alignment.
    Body around;
    for (float value : {5e9f, 10.0f, 300.0f, 0.0f, 100.0f, 0.0f, 1.0f, 0.0f}) around.u32(MaskAttrValue(value));
    around.u8(1).u16(3).u8(0).u8(1).i32(100);
    BodyReader record(around);
    const size_t logged = plat::core::Log::written();
    monster.GetAttr()->SerializeAround(record.ar);
    EXPECT_EQ(monster.GetAttr()->GetValue(ATTR_HP), 300);
    EXPECT_EQ(monster.GetAttr()->GetValue(ATTR_MP), 10) << "a magic point maximum of 0 is not known yet";
    EXPECT_EQ(plat::core::Log::entriesSince(logged).size(), 2u) << "stored within an int, then held";
    CIdMgr::DestroyInstance();
}

TEST(CombatMessages, HitDecisionQueuesOnTheSlotAndSlotsOutsideAreRefused) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    CMover2D attacker;
    attacker.SetId(10);
    CStructure2D target;
    target.SetId(11);
    target.AddToGlobalId();
    BodyReader in({2, 11, 0, 0, 0, 0, 0, 2, 0x10, 0, 0x20, 0});
    CNetGameBase::GetHandler(773).Call(in.ar, &attacker);
    ASSERT_EQ(attacker.GetDamage(2).size(), 1u);
    EXPECT_EQ(attacker.GetDamage(2)[0].vPos, CVector3(16, 0, 32));
    EXPECT_EQ(attacker.GetCommand()->GetLastAttackTarget(), 11u);
    EXPECT_EQ(attacker.GetCommand()->GetLastAttackSlot(), 2);
    BodyReader none({255, 11, 0, 0, 0, 0, 0, 0});
    CNetGameBase::GetHandler(773).Call(none.ar, &attacker);
    EXPECT_EQ(attacker.GetCommand()->GetAttackCount(), 1) << "slot 255 changes nothing";
    BodyReader outside({9, 11, 0, 0, 0, 0, 0, 0});
    CNetGameBase::GetHandler(773).Call(outside.ar, &attacker);
    EXPECT_TRUE(attacker.GetDamage(9).empty());
    target.RemoveGlobalId();
    CIdMgr::DestroyInstance();
}

// Each single hit decision (773, 774, the miss 777) leaves its one result on the slot, whatever the
// slot held; a slot played out keeps its room for the next hits.
TEST(CombatMessages, EachSingleHitDecisionLeavesItsOneResultOnTheSlot) {
    // Mover 10 attacks structure 11, the only registered control.
    struct Pair {
        CMover2D attacker;
        CStructure2D target;
        Pair() {
            AddNetMsgHandler(CNetGameBase::GetInstance());
            attacker.SetId(10);
            target.SetId(11);
            target.AddToGlobalId();
        }
        ~Pair() {
            target.RemoveGlobalId();
            CIdMgr::DestroyInstance();
        }
    } pair;
    CMover2D& attacker = pair.attacker;
    const struct {
        unsigned code;
        Bytes body;
        bool hit;
    } cases[] = {
        {773, {1, 11, 0, 0, 0, 0, 0, 0}, true},
        {774, {1, 11, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}, true},
        {777, {1, 11, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AttackResult earlier;
        earlier.dwTargetId = 99;
        for (int i = 0; i < 3; ++i) attacker.AddDamage(1, earlier);
        BodyReader in(c.body);
        CNetGameBase::GetHandler(c.code).Call(in.ar, &attacker);
        ASSERT_EQ(attacker.GetDamage(1).size(), 1u);
        EXPECT_EQ(attacker.GetDamage(1)[0].dwTargetId, 11u);
        EXPECT_EQ(attacker.GetDamage(1)[0].bHit != 0, c.hit);
        EXPECT_EQ(attacker.GetDamage(1)[0].dwAttackerId, 10u);
        attacker.ApplyAttackEffect(1, 0);
        EXPECT_TRUE(attacker.GetDamage(1).empty());
        EXPECT_GE(attacker.GetDamage(1).capacity(), 3u) << "the played slot keeps its room";
    }
}

namespace {

// Two monsters (10, 12) that strike a structure (11), registered while the fight lasts.
struct Fight {
    CMover2D a, b;
    CStructure2D target;
    Fight() {
        a.SetId(10);
        b.SetId(12);
        target.SetId(11);
        for (CCtrl2D* ctrl : {static_cast<CCtrl2D*>(&a), static_cast<CCtrl2D*>(&b), static_cast<CCtrl2D*>(&target)})
            ctrl->AddToGlobalId();
    }
    ~Fight() {
        for (CCtrl2D* ctrl : {static_cast<CCtrl2D*>(&a), static_cast<CCtrl2D*>(&b), static_cast<CCtrl2D*>(&target)})
            ctrl->RemoveGlobalId();
        CIdMgr::DestroyInstance();
    }
    // Every attack each monster recorded and every result on its slots, in words.
    std::string Played() {
        std::ostringstream out;
        for (CMover2D* mover : {&a, &b}) {
            const CMoverCommand* command = mover->GetCommand();
            out << mover->GetId() << ": attacks " << command->GetAttackCount() << ", last "
                << command->GetLastAttackTarget() << "/" << command->GetLastAttackSlot() << "/"
                << command->GetLastAttackSkill() << "\n";
            for (int slot = 0; slot < CCtrl2D::kMaxHitSlots; ++slot)
                for (const AttackResult& r : mover->GetDamage(slot)) out << "  slot " << slot << ": " << Describe(r);
        }
        return out.str();
    }
    // Every field of a result, in words.
    static std::string Describe(const AttackResult& r) {
        std::ostringstream out;
        out << "hit " << r.bHit << " " << r.dwAttackerId << ">" << r.dwTargetId << " at " << r.vPos.x << "," << r.vPos.y
            << "," << r.vPos.z << " hp " << r.nHPAfter << " damage " << r.nDamage << "/" << r.nSubDamage << " flags "
            << r.nFlags << " skill " << r.nSkillIndex << " select " << r.dwSelectId << " weapon " << r.bWeaponAttack
            << " raid " << r.bBossRaid << " type " << r.nDamageType << "\n";
        return out.str();
    }
};

// 773's body: slot, target id, skill, flags, then x and z when flags bit 1 is set.
Bytes Hit(unsigned slot, unsigned target, unsigned skill, unsigned flags, unsigned x = 0, unsigned z = 0) {
    umbtest::Body body;
    body.u8(slot).u32(target).u16(skill).u8(flags);
    if (flags & AttackResult::kHasPosition) body.u16(x).u16(z);
    return body;
}

// Plays the packet on a new fight (`before` sets it up): what the monsters were left with, then the
// log lines it wrote.
std::string PlayFight(const Bytes& packet, const std::function<void(Fight&)>& before = {}) {
    Fight fight;
    if (before) before(fight);
    const size_t logged = plat::core::Log::written();
    // A packet whose last record claims more bytes than are left refuses its rest: a short read.
    std::string played = umbtest::DeliverZonePacket(packet) ? "read whole\n" : "refused its rest\n";
    played += fight.Played();
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged)) played += entry.text + "\n";
    return played;
}

} // namespace

// A zone packet's run of hit decisions leaves every monster, slot and log line as the same records
// read one at a time do: whole hits with and without a point, an attacker or target the zone lacks,
// id 0, slots 255 and 9, records short of their fields, one longer than its fields, a skill, the
// player's record (no player: the object before it), another code between, and a record that claims
// more bytes than are left.
TEST(CombatMessages, AZonePacketsRunOfHitDecisionsPlaysAsEachRecordAlone) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    const Bytes packet = umbtest::ZonePacketBody({
        {773, false, 10, Hit(1, 11, 0, 2, 16, 32)},
        {773, false, 10, Hit(2, 11, 0, 0)},
        {773, false, 12, Hit(0, 11, 0, 4 | 8)},
        {773, false, 99, Hit(3, 11, 0, 0)},
        {773, false, 0, Hit(3, 11, 0, 0)},
        {773, false, 10, Hit(255, 11, 0, 0)},
        {773, false, 10, Hit(9, 11, 0, 0)},
        {773, false, 10, Hit(4, 77, 0, 0)},
        {773, false, 10, {5, 11, 0, 0, 0, 0, 0, 2}},
        {773, false, 12, {5, 11, 0}},
        {773, false, 12, Hit(5, 11, 0, 2, 1, 2), 3},
        {773, false, 12, Hit(3, 11, 1002, 0)},
        {773, true, 0, Hit(4, 11, 0, 2, 7, 8)},
        {773, false, 10, Hit(1, 11, 0, 0)},
        {774, false, 12, {2, 11, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}},
        {773, false, 12, Hit(2, 11, 0, 0)},
        {773, false, 10, Hit(0, 11, 0, 0), 0, 50},
    });
    ASSERT_FALSE(CNetGameBase::GetRunHandler(773).IsEmpty());
    ASSERT_EQ(CUser2D::GetActiveUser(), nullptr) << "the player's record goes to the object before it";
    const std::string run = PlayFight(packet);
    // The same records with 773 bound alone: each read through its own archive.
    CNetGameBase::SetHandler(773, CNetGameBase::GetHandler(773));
    const std::string alone = PlayFight(packet);
    AddNetMsgHandler(CNetGameBase::GetInstance());
    EXPECT_EQ(run, alone);
    for (const char* seen : {"refused its rest", "10: attacks 4, last 11/1/0", "12: attacks 6, last 11/2/0",
                             "slot 4: hit 1 12>11 at 7,0,8", "slot 5: hit 1 12>11 at 1,0,2",
                             "slot 9 of object 10 lies outside", "record 9 (sub-code 773) of 16 bytes is short",
                             "record 10 (sub-code 773) of 11 bytes is short", "record 17 (sub-code 773) claims"})
        EXPECT_NE(run.find(seen), std::string::npos) << seen << "\n" << run;
}

// A run's hit replaces whatever its slot held with the one result of the record, every field of it:
// an empty slot, a slot holding one result whose every field is set, a slot holding three. Each case
// is played with the run form and with 773 bound alone.
TEST(CombatMessages, ARunsHitLeavesOnlyItsOwnResultOnTheSlot) {
    AddNetMsgHandler(CNetGameBase::GetInstance());
    const AttackResult full{.bHit = 1,
                            .dwAttackerId = 77,
                            .dwTargetId = 78,
                            .vPos = CVector3(1, 2, 3),
                            .nHPAfter = 4,
                            .nDamage = 5,
                            .nFlags = 6,
                            .nSkillIndex = 7,
                            .dwSelectId = 8,
                            .bWeaponAttack = true,
                            .nSubDamage = 9,
                            .bBossRaid = true,
                            .nDamageType = 10};
    const struct {
        int slot;
        int held; // results on the slot before the packet
        unsigned flags, x, z;
        unsigned skill;
    } cases[] = {
        {0, 0, 2, 16, 32, 0}, {1, 1, 2, 5, 6, 0},     {2, 3, 2, 7, 9, 0},
        {3, 1, 0, 0, 0, 0},   {4, 3, 4 | 8, 0, 0, 0}, {5, 1, 0, 0, 0, 1002},
    };
    std::vector<umbtest::ZoneRecord> records;
    for (const auto& c : cases) records.push_back({773, false, 10, Hit(c.slot, 11, c.skill, c.flags, c.x, c.z)});
    const Bytes packet = umbtest::ZonePacketBody(records);
    const auto fill = [&](Fight& fight) {
        for (const auto& c : cases)
            for (int i = 0; i < c.held; ++i) fight.a.AddDamage(c.slot, full);
    };
    std::string expected = "read whole\n";
    {
        std::ostringstream out;
        out << "10: attacks " << std::size(cases) << ", last 11/5/1002\n";
        for (const auto& c : cases) {
            AttackResult r;
            r.bHit = 1;
            r.dwAttackerId = 10;
            r.dwTargetId = 11;
            if (c.flags & AttackResult::kHasPosition) r.vPos = CVector3(c.x, 0, c.z);
            r.nFlags = c.flags;
            r.nSkillIndex = c.skill;
            r.bWeaponAttack = c.skill == 0;
            out << "  slot " << c.slot << ": " << Fight::Describe(r);
        }
        out << "12: attacks 0, last 0/-1/0\n"; // 12 never attacks
        expected += out.str();
    }
    ASSERT_FALSE(CNetGameBase::GetRunHandler(773).IsEmpty());
    const std::string run = PlayFight(packet, fill);
    CNetGameBase::SetHandler(773, CNetGameBase::GetHandler(773));
    const std::string alone = PlayFight(packet, fill);
    AddNetMsgHandler(CNetGameBase::GetInstance());
    EXPECT_EQ(run, expected);
    EXPECT_EQ(alone, expected);
}
