// A character's battle power: the attribute part over the battle rows, the skill part and the weapon
// slot rule.
#include <functional>

#include "data/PropItemAttribute.h"
#include "data/PropMisc.h"
#include "item/item_fixture.h"
#include "itemwindows/ItemWindowHooks.h"
#include "pvp/BattleMatchMgr.h"
#include "support/ItemTableWriter.h"
#include "world/Skill.h"
#include "world/User2D.h"

using namespace itemfix;

namespace {

class CharacterPower : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        m_rows = &CPropItemAttribute::GetInstance()->GetBattlePower();
        m_rows->clear();
        m_player.GetEquipment()->SetPackSize(22);
    }
    void TearDown() override {
        m_rows->clear();
        ItemTest::TearDown();
    }
    static PropItem& Prop(int index) {
        CItem item(index);
        return *item.GetProp();
    }
    // A sword in the weapon slot, so that nothing is taken off for the default weapon.
    void Wield() {
        CItem sword(kSword);
        sword.SetId(1);
        m_player.GetEquipment()->SetItemAt(15, &sword);
    }

    std::vector<BattlePower>* m_rows = nullptr;
    CUser2D m_player;
};

TEST_F(CharacterPower, AttributesCountByTheirGroupUpToTheFirstEmptyRow) {
    struct Case {
        const char* what;
        std::vector<BattlePower> rows;
        int race;
        int expected;
    };
    // Attribute values: 43 -> 2 (20 a point), 25 -> 3 (16), 9 -> 7 (1), 31 -> 3 (2.500001), 26 -> 5.
    const Case cases[] = {
        {"no rows", {}, 1, 0},
        {"a row of each group", {{1, 43, 0}, {2, 25, 0}, {3, 9, 0}}, 1, 40 + 48 + 7},
        {"a fraction is floored", {{1, 31, 0}}, 1, 7},
        {"a negative fraction is floored down", {{1, 31, 0}, {2, 47, 0}}, 1, 7 - 11},
        {"the first row of attribute 0 ends the walk", {{1, 43, 0}, {2, 0, 0}, {3, 25, 0}}, 1, 40},
        {"race 2 gets nothing for attribute 9", {{1, 9, 0}, {2, 43, 0}}, 2, 40},
        {"26 is an item option, not a character attribute", {{1, 26, 0}}, 1, 0},
    };
    Wield();
    m_player.GetAttr()->SetCurValue(43, 2);
    m_player.GetAttr()->SetCurValue(25, 3);
    m_player.GetAttr()->SetCurValue(9, 7);
    m_player.GetAttr()->SetCurValue(31, 3);
    m_player.GetAttr()->SetCurValue(26, 5);
    m_player.GetAttr()->SetCurValue(47, -0.51); // 20 a point: -10.2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *m_rows = c.rows;
        m_player.SetRace(c.race);
        EXPECT_EQ(g_BattleMatchMgr.GetBattlePowerCalcUserAttr(&m_player), c.expected);
        EXPECT_EQ(g_BattleMatchMgr.CalcBattleAttr(&m_player), c.expected);
    }
}

TEST_F(CharacterPower, SkillsAdd200ALevelButNotTheFirstOfEachListTheGuildSkillOrKinds0And9) {
    Prop(kPotion).skillType = 2;
    Prop(kPotion20).skillType = 0;
    Prop(kElixir).skillType = 9;
    Prop(kTonic).skillType = 4;
    CSkillManager* skills = m_player.GetSkill();
    skills->AddActiveSkill(kPotion, 3);   // the first of the list: skipped
    skills->AddActiveSkill(kPotion, 5);   // 1000
    skills->AddActiveSkill(kPotion20, 4); // kind 0
    skills->AddActiveSkill(kElixir, 4);   // kind 9
    skills->AddActiveSkill(kPotion, 0);   // not learnt
    skills->AddPassiveSkill(kTonic, 9);   // the first of the list: skipped
    skills->AddPassiveSkill(kTonic, 2);   // 400
    skills->AddPassiveSkill(4003, 6);     // the guild skill
    Wield();
    EXPECT_EQ(g_BattleMatchMgr.GetBattlePowerCalcUserSkill(&m_player), 1400);
    EXPECT_EQ(g_BattleMatchMgr.CalcBattleAttr(&m_player), 1400);
}

TEST_F(CharacterPower, ASkillReadsTheRecordOfTheTableLoadedSinceItsLastCount) {
    Prop(kPotion).skillType = 2;
    CSkillManager* skills = m_player.GetSkill();
    skills->AddActiveSkill(kPotion, 1); // the first of the list: skipped
    skills->AddActiveSkill(kPotion, 3);
    EXPECT_EQ(g_BattleMatchMgr.GetBattlePowerCalcUserSkill(&m_player), 600);
    // The table loaded again: its record of the skill has the file's kind, 0, and counts nothing.
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    ASSERT_EQ(Prop(kPotion).skillType, 0);
    EXPECT_EQ(g_BattleMatchMgr.GetBattlePowerCalcUserSkill(&m_player), 0);
    Prop(kPotion).skillType = 4;
    EXPECT_EQ(g_BattleMatchMgr.GetBattlePowerCalcUserSkill(&m_player), 600);
}

TEST_F(CharacterPower, AnEmptyWeaponSlotTakesOffTheDefaultWeaponsBasePart) {
    *m_rows = {{1, 43, 0}};
    m_player.GetAttr()->SetCurValue(43, 500);
    const int attributes = 500 * 20;
    const int unarmed = g_BattleMatchMgr.GetBattlePower_CalcItemBase(m_player.GetActiveItem());
    EXPECT_EQ(g_BattleMatchMgr.CalcBattleAttr(&m_player), attributes - unarmed);
    // Any item in slot 15, a weapon or not, takes nothing off.
    CItem ring(kRing);
    ring.SetId(2);
    m_player.GetEquipment()->SetItemAt(15, &ring);
    EXPECT_EQ(g_BattleMatchMgr.CalcBattleAttr(&m_player), attributes);
    EXPECT_EQ(g_BattleMatchMgr.CalcBattleAttr(nullptr), 0);
    EXPECT_EQ(CItemWindowHooks::UserPower(&m_player), attributes) << "the item windows reach it through their hooks";
}

} // namespace

namespace {

// An item's option part: its record's modifiers and its options only where a battle row names their
// kind, a seal's bonuses at its enhance level always, and its sockets' record modifiers by the rows.
TEST_F(CharacterPower, ASealAddsTheBonusesOfItsEnhanceLevelWhateverTheRows) {
    *m_rows = {{1, 0, 26}}; // only option kind 26 is a battle option
    umbtest::MiscFile misc;
    for (int level = 0; level < 3; ++level) {
        EnhanceSeal seal;
        seal.sealItem = kRing;
        seal.sealLevel = level;
        ItemAttrModif bonus;
        bonus.nAttribute = 17; // 8 a point, named by no row
        bonus.dValue = 10.0 * (level + 1);
        seal.sealAttrs = {bonus};
        misc.seals.push_back(seal);
    }
    ASSERT_NE(LoadTable<CPropMisc>("configure/propmisc.dat", umbtest::BuildMiscFile(misc)), nullptr);
    Prop(kRing).itemKind = CPropMisc::kSealKind;
    CItem seal(kRing);
    seal.m_aAttrModifEx[0].nAttribute = 26;
    seal.m_aAttrModifEx[0].dValue = 2.5; // 20 a point: 50
    seal.m_aAttrModifEx[1].nAttribute = 17;
    seal.m_aAttrModifEx[1].dValue = 100; // no row: nothing
    const struct { int level, power; } cases[] = {{0, 50 + 80}, {2, 50 + 240}, {3, 50}};
    for (const auto& c : cases) {
        seal.SetSpecialLevel(c.level);
        EXPECT_EQ(g_BattleMatchMgr.GetBattlePower_CalcItemOption(&seal), c.power) << c.level;
        EXPECT_EQ(g_BattleMatchMgr.GetBattleAttrItem(&seal), c.power) << "a seal has no base part";
    }
    // A negative fraction is floored down: 20 a point of -0.26 is -5.2, so -6.
    seal.m_aAttrModifEx[2].nAttribute = 26;
    seal.m_aAttrModifEx[2].dValue = -0.26;
    EXPECT_EQ(g_BattleMatchMgr.GetBattlePower_CalcItemOption(&seal), 50 - 6);
    seal.m_aAttrModifEx[2] = {};
    Prop(kRing).itemKind = 39;
    seal.SetSpecialLevel(0);
    EXPECT_EQ(g_BattleMatchMgr.GetBattlePower_CalcItemOption(&seal), 50) << "not a seal: no seal bonuses";
    CPropMisc::DestroyInstance();
}

} // namespace
