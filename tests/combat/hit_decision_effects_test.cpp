// What the hit decisions show and stop beyond the queued results: the miss labels and the skills'
// client-side effects of hits no attack motion carries, the effects the damage flags ask for, the
// weapon's record on a plain attack, the entries' own skill of a repeated hit, and the server's refusal
// of a command with the skill panel's direct-use mark.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/NetMsgHitDecision.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "item/Item.h"
#include "net/NetGameBase.h"
#include "support/NotingEffects.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/Action.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using umbtest::Asked;
using umbtest::Body;
using umbtest::Bytes;
using Miss = umbtest::CNotingHitDisplay::Miss;

namespace {

using CNotingPanel = umbtest::CNotingPanel;

class HitDecisionEffects : public ::testing::Test {
protected:
    static constexpr unsigned kPlayerId = 0x700, kMonsterId = 0x701, kOtherId = 0x702;
    static constexpr int kSkill = 1300, kSword = 1301;

    void SetUp() override {
        std::vector<umbtest::ItemRecord> records(2);
        records[0].prop.index = kSkill, records[0].prop.sfx = 31;
        records[1].prop.index = kSword, records[1].prop.itemKind = 8;
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        SetResourcePath(dir.path().c_str());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        AddNetMsgHandler(CNetGameBase::GetInstance());
        keptEffects = &WorldEffects();
        SetWorldEffects(&effects);
        CHitDisplay::Set(&display);
        keptPanel = CRegistered<ISkillPanelListener>::Find();
        CRegistered<ISkillPanelListener>::Set(&panel);
        const std::tuple<CMover2D*, unsigned, int> movers[] = {
            {&player, kPlayerId, 100}, {&monster, kMonsterId, 200}, {&other, kOtherId, 300}};
        for (auto [mover, id, x] : movers) {
            mover->SetId(id);
            mover->SetPosition(CVector3(static_cast<float>(x), 0, 50));
            mover->GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 500);
            mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 500);
            mover->AddToGlobalId();
        }
        player.ApplyActiveObj();
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CRegistered<ISkillPanelListener>::Set(keptPanel);
        CHitDisplay::Set(nullptr);
        SetWorldEffects(keptEffects);
        for (CMover2D* mover : {static_cast<CMover2D*>(&player), &monster, static_cast<CMover2D*>(&other)})
            mover->RemoveGlobalId();
        CIdMgr::DestroyInstance();
        CPropItem::DestroyInstance();
    }
    static void Deliver(unsigned code, const Bytes& body, CObj2D* attacker) {
        Bytes copy = body;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, attacker);
    }
    void Forget() {
        effects.asked.clear();
        display.misses.clear();
    }

    umbtest::TempDir dir;
    umbtest::CNotingEffects effects;
    IWorldEffects* keptEffects = nullptr;
    umbtest::CNotingHitDisplay display;
    CNotingPanel panel;
    ISkillPanelListener* keptPanel = nullptr;
    CUser2D player;
    CMover2D monster;
    CUser2D other;
};

// Slot 255: no motion carries the hit, so a miss shows at once (where the own character is in it) and
// the single miss shows the skill's client-side effect too.
TEST_F(HitDecisionEffects, WithoutASlotMissesShowAtOnceAndTheSkillsEffectPlays) {
    const CVector3 atPlayer(100, 0, 50), atMonster(200, 0, 50), atOther(300, 0, 50);
    struct Case {
        const char* label;
        unsigned code;
        Bytes body;
        CObj2D* attacker;
        std::vector<Miss> misses;
        std::vector<Asked> asked;
    };
    const Case cases[] = {
        {"777 by the player",
         777,
         Body().u8(255).u32(kMonsterId).u16(kSkill),
         &player,
         {{atMonster, false}},
         {{"skill", kSkill, 255, &monster, &player, atMonster}}},
        {"777 on the player",
         777,
         Body().u8(255).u32(kPlayerId).u16(kSkill),
         &monster,
         {{atPlayer, true}},
         {{"skill", kSkill, 255, &player, &monster, atPlayer}}},
        {"777 between others",
         777,
         Body().u8(255).u32(kOtherId).u16(kSkill),
         &monster,
         {},
         {{"skill", kSkill, 255, &other, &monster, atOther}}},
        {"777 on a slot", 777, Body().u8(1).u32(kMonsterId).u16(kSkill), &player, {}, {}},
        // 775: the main target's skill effect, then a label for each missed entry the player is in.
        {"775",
         775,
         Body()
             .u8(255)
             .u32(kMonsterId)
             .u16(kSkill)
             .u8(3)
             .u32(kMonsterId)
             .b(false)
             .u8(0)
             .u32(kOtherId)
             .b(true)
             .u8(0)
             .u32(kOtherId)
             .b(false)
             .u8(0),
         &player,
         {{atMonster, false}, {atOther, false}},
         {{"skill", kSkill, 255, &monster, &player, atMonster}}},
        {"775 without a skill",
         775,
         Body().u8(255).u32(kMonsterId).u16(0).u8(1).u32(kPlayerId).b(false).u8(0),
         &monster,
         {{atPlayer, true}},
         {}},
        {"776",
         776,
         Body()
             .u8(255)
             .u32(kMonsterId)
             .u16(kSkill)
             .u32(0)
             .u8(2)
             .u32(kMonsterId)
             .b(false)
             .u8(0)
             .u32(kOtherId)
             .b(true)
             .u8(0),
         &player,
         {{atMonster, false}},
         {}},
        {"800",
         800,
         Body()
             .u8(255)
             .u32(kPlayerId)
             .u16(kSkill)
             .u8(3)
             .u16(kSkill)
             .b(false)
             .u8(0)
             .u16(kSkill)
             .b(true)
             .u8(0)
             .u16(kSkill)
             .b(false)
             .u8(0),
         &monster,
         {{atPlayer, true}, {atPlayer, true}},
         {}},
        {"800 between others",
         800,
         Body().u8(255).u32(kOtherId).u16(kSkill).u8(1).u16(kSkill).b(false).u8(0),
         &monster,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Forget();
        Deliver(c.code, c.body, c.attacker);
        EXPECT_EQ(display.misses, c.misses);
        EXPECT_EQ(effects.asked, c.asked);
    }
}

// Damage with flags bit 4 shows the skill's client-side effect on the target (attack index -1), when
// the attacker is known and the skill has a record.
TEST_F(HitDecisionEffects, DamageFlaggedForTheClientEffectShowsIt) {
    const CVector3 atMonster(200, 0, 50);
    struct Case {
        const char* label;
        unsigned code;
        Bytes body;
        CObj2D* attacker;
        std::vector<Asked> asked;
    };
    const Case cases[] = {
        {"778",
         778,
         Body().u32(kMonsterId).u32(450).u8(16).u16(kSkill).u16(0),
         &player,
         {{"skill", kSkill, -1, &monster, &player, atMonster}}},
        {"853",
         853,
         Body().u32(kMonsterId).u32(440).u8(16).u16(kSkill).u16(0).u16(200).u16(50),
         &player,
         {{"skill", kSkill, -1, &monster, &player, atMonster}}},
        {"778 without the flag", 778, Body().u32(kMonsterId).u32(430).u8(0).u16(kSkill).u16(0), &player, {}},
        // The record's own hit effect on the target (its first hit layer, 7); the record carries no
        // effect id, so the maker is asked for id 0 and shows nothing.
        {"778 with the hit-effect flag",
         778,
         Body().u32(kMonsterId).u32(420).u8(24).u16(kSkill).u16(0),
         &player,
         {{"sfx", 0, 7, &monster, &player, atMonster}}},
        {"778 without an attacker", 778, Body().u32(kMonsterId).u32(410).u8(16).u16(kSkill).u16(0), nullptr, {}},
        {"778 of a skill without a record", 778, Body().u32(kMonsterId).u32(400).u8(16).u16(999).u16(0), &player, {}},
        {"850 carries no flags", 850, Body().u32(kMonsterId).u32(390).u16(kSkill).u16(0), &player, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Forget();
        Deliver(c.code, c.body, c.attacker);
        EXPECT_EQ(effects.asked, c.asked);
    }
    EXPECT_EQ(monster.GetHP(), 390) << "every one of them applied its damage";
    // A death flagged for the hit effect shows it on the fallen target too.
    Forget();
    Deliver(779, Body().u32(kOtherId).u8(8).u16(kSkill).u16(0), &player);
    EXPECT_EQ(effects.asked, (std::vector<Asked>{{"sfx", 0, 7, &other, &player, CVector3(300, 0, 50)}}));
}

// A plain attack (skill 0) of a mover holding a weapon queues the weapon's record index.
TEST_F(HitDecisionEffects, APlainAttackRecordsTheWeaponsIndex) {
    CItem weapon(kSword);
    weapon.SetId(0x9001);
    other.GetEquipment()->SetPackSize(CContainer::kLoginPackSizes[CContainer::kEquipment]);
    other.GetEquipment()->SetItemAt(15, &weapon);
    ASSERT_NE(other.GetActiveItemProp(), nullptr);
    ASSERT_EQ(other.GetActiveItemProp()->index, kSword);
    struct Case {
        unsigned code;
        Bytes body;
    };
    const Case cases[] = {
        {773, Body().u8(1).u32(kMonsterId).u16(0).u8(0)},
        {777, Body().u8(1).u32(kMonsterId).u16(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Deliver(c.code, c.body, &other);
        ASSERT_EQ(other.GetDamage(1).size(), 1u);
        EXPECT_EQ(other.GetDamage(1)[0].nSkillIndex, kSword);
    }
    Deliver(773, Body().u8(2).u32(kMonsterId).u16(kSkill).u8(0), &other);
    ASSERT_EQ(other.GetDamage(2).size(), 1u);
    EXPECT_EQ(other.GetDamage(2)[0].nSkillIndex, kSkill) << "a skill keeps its own index";
}

// An action argument finds what it names in a mover: its item by id (kind 2), and the record of that
// item or of the skill (kind 3); any other kind, or an id the mover does not hold, finds nothing.
TEST_F(HitDecisionEffects, AnArgumentFindsTheMoversItemAndTheRecordItNames) {
    CItem weapon(kSword);
    weapon.SetId(0x9001);
    other.GetEquipment()->SetPackSize(CContainer::kLoginPackSizes[CContainer::kEquipment]);
    other.GetEquipment()->SetItemAt(15, &weapon);
    CItem* held = other.GetItem(0x9001);
    ASSERT_NE(held, nullptr);
    CActionArg item, missing, skill, value, object;
    item.SetItemId(0x9001);
    missing.SetItemId(0x9002);
    skill.SetSkillIndex(kSkill);
    value.SetValue(kSword);
    object.SetObj(&monster);
    struct Case {
        const char* label;
        const CActionArg& arg;
        CItem* item;
        const PropItem* record;
    };
    const Case cases[] = {
        {"the mover's item", item, held, CPropItem::GetInstance()->GetPropItem(kSword)},
        {"an id the mover does not hold", missing, nullptr, nullptr},
        {"a skill", skill, nullptr, CPropItem::GetInstance()->GetPropItem(kSkill)},
        {"a plain value", value, nullptr, nullptr},
        {"an object", object, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.arg.GetItem(&other), c.item);
        EXPECT_EQ(c.arg.GetItemOrSkillProp(&other), c.record);
    }
    EXPECT_EQ(item.GetItem(nullptr), nullptr);
}

// 800: the last entry skill that differs from the head's becomes the running action's first argument.
TEST_F(HitDecisionEffects, ARepeatedHitPlaysTheEntriesLastDifferingSkill) {
    struct Case {
        const char* label;
        std::vector<int> entries;
        int expected;
    };
    const Case cases[] = {
        {"7, 5, 9", {7, 5, 9}, 9},
        {"9, 7, 5", {9, 7, 5}, 7},
        {"all the head's", {5, 5}, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CAction* running = monster.GetCommand()->AddAction(CAction::TYPE_SKILL, true);
        ASSERT_NE(running, nullptr);
        CActionArg first;
        first.SetSkillIndex(1234);
        monster.GetCommand()->AddActionArg(first);
        Body body;
        body.u8(255).u32(kPlayerId).u16(5).u8(static_cast<unsigned>(c.entries.size()));
        for (int skill : c.entries) body.u16(static_cast<unsigned>(skill)).b(true).u8(0);
        Deliver(800, body, &monster);
        CActionArg expected;
        expected.SetSkillIndex(c.expected);
        const CAction* primary = monster.GetCommand()->GetPrimaryAction();
        ASSERT_NE(primary, nullptr);
        ASSERT_GT(primary->GetActionArgSize(), 0);
        EXPECT_TRUE(primary->GetActionArgAt(0).Compair(expected));
    }
}

// 847 stops only an attack, a skill or a walk to use a control; for the own player it shows why a
// skill from the button failed and clears the button's mark either way.
TEST_F(HitDecisionEffects, AResetCommandStopsOnlyWhatTheServerRefused) {
    struct Case {
        const char* label;
        int action;
        CMover2D* mover;
        bool direct;
        bool stops;
        std::vector<int> results;
        bool directAfter;
    };
    const Case cases[] = {
        {"an attack", CAction::TYPE_ATTACK, &player, true, true, {6}, false},
        {"a skill", CAction::TYPE_SKILL, &player, false, true, {}, false},
        {"a walk to a control", CAction::TYPE_USE_CTRL, &player, false, true, {}, false},
        {"a walk", CAction::TYPE_MOVE, &player, true, false, {6}, false},
        {"a motion", CAction::TYPE_MOTION, &player, false, false, {}, false},
        {"another mover's attack", CAction::TYPE_ATTACK, &monster, true, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(c.mover->GetCommand()->AddAction(c.action, true), nullptr);
        panel.direct = c.direct;
        panel.results.clear();
        const int stops = c.mover->GetCommand()->GetStopCount();
        Deliver(847, Body().u8(6), c.mover);
        EXPECT_EQ(c.mover->GetCommand()->GetStopCount() - stops, c.stops ? 1 : 0);
        EXPECT_EQ(panel.results, c.results);
        EXPECT_EQ(panel.direct, c.directAfter);
        c.mover->GetCommand()->DoStop(true);
    }
}

// A skill the server makes the own player use clears the button's direct-use mark; another mover's
// does not.
TEST_F(HitDecisionEffects, ASkillTheServerPlaysClearsTheButtonsMark) {
    panel.direct = true;
    Deliver(773, Body().u8(1).u32(kPlayerId).u16(kSkill).u8(0), &monster);
    EXPECT_TRUE(panel.direct);
    Deliver(773, Body().u8(1).u32(kMonsterId).u16(kSkill).u8(0), &player);
    EXPECT_FALSE(panel.direct);
}

// The race skills' buttons follow what they depend on: another mover's points, a buff, the selected
// target and the deletion of the selected object; the player's own points do not count. A level-up shows the outrage
// slots.
TEST_F(HitDecisionEffects, TheRaceSkillsFollowTargetsPointsBuffsAndDeletions) {
    struct Case {
        const char* label;
        std::function<void()> change;
        int checks;
    };
    const Case cases[] = {
        {"another mover's hit points", [&] { monster.GetAttr()->SetCurValue(CAttrCtrl::kHP, 300); }, 1},
        {"another mover's maximum", [&] { monster.GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 600); }, 1},
        {"another mover's speed", [&] { monster.GetAttr()->SetCurValue(ATTR_SPEED, 90); }, 0},
        {"the player's hit points", [&] { player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 300); }, 0},
        {"a buff added and removed",
         [&] {
             monster.GetBuff()->Add(kSkill, 10, 1, 0, true, false);
             monster.GetBuff()->Delete(kSkill, 1);
         },
         2},
        {"a target selected, the same again, none",
         [&] {
             CZone2D::SetSelectObj(&monster);
             CZone2D::SetSelectObj(&monster);
             CZone2D::SetSelectObj(nullptr);
         },
         2},
        // A deletion refreshes them for the selected (or focused) object only: its leaving the
        // selection is one refresh, the deletion's own the other.
        {"an object deleted", [&] { Deliver(772, {}, &other); }, 0},
        {"the selected object deleted",
         [&] {
             CZone2D::SetSelectObj(&monster);
             panel.raceChecks = 0;
             Deliver(772, {}, &monster);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        panel.raceChecks = 0;
        c.change();
        EXPECT_EQ(panel.raceChecks, c.checks);
    }
    panel.outrage.clear();
    panel.enableChecks = 0;
    Deliver(824, Body().u16(player.GetLevel()).u64(1).u64(2), &player);
    EXPECT_TRUE(panel.outrage.empty()) << "the same level shows nothing";
    EXPECT_EQ(panel.enableChecks, 1) << "the buttons are tinted anew all the same";
    Deliver(824, Body().u16(player.GetLevel() + 1).u64(1).u64(2), &player);
    EXPECT_EQ(panel.outrage, std::vector<bool>{true});
    EXPECT_EQ(panel.enableChecks, 2);
}

} // namespace
