/*
 * Text lookups of CScript are checked against small data tables that the tests build themselves.
 * The fixture writes a client text table and a script text table into a temporary resource folder
 * and loads them through their shared instances, so a name passes through the table as a key and
 * comes back translated or unchanged. Attribute names also depend on the active player's race, and
 * item texts on a loaded item table. The last two tests need no table, since they check number
 * formatting and fixed lookups.
 */
#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "item/Item.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/User2D.h"

namespace {

// Client texts that translate a few keys, and script texts with option names by race.
class ScriptGame : public ::testing::Test {
protected:
    // The resource path has to be set first, because the tables are loaded by names relative to it
    // and their files are written into the same temporary folder.
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        Load<CPropClientText>("configure/propclienttext.dat",
                              umbtest::BuildClientTextFile({{"슬레이어", "Slayer"},
                                                            {"일반", "Normal"},
                                                            {"퀘스트 아이템", "Quest item"},
                                                            {"기타", "Other"},
                                                            {"마나", "Mana"}}));
        umbtest::ScriptTextFile script;
        // Option 44 has a text for race 2 and one for race 0, so a test can tell which race a
        // lookup used. Option 0 has a text too, which must not show up.
        script.options = {{44, 2, "Vampire power"}, {44, 0, "Power"}, {0, 0, "ignored"}};
        script.classes = {{1, "sel_%d", "ui_%d", "Assault"}};
        Load<CPropScriptText>("configure/propscripttext.dat", umbtest::BuildScriptTextFile(script));
    }
    // The file must be on disk before the table is pointed at it and loaded. A failing ASSERT here
    // leaves just this helper, not the test that called it, though the test is still marked as
    // failed.
    template <class Table> void Load(const std::string& name, const std::string& bytes) {
        m_dir.write(name, bytes);
        Table::GetInstance()->SetFileName(name);
        ASSERT_TRUE(static_cast<CPropBase*>(Table::GetInstance())->Load());
    }

    umbtest::TempDir m_dir;
};

// Only five Korean keys have a text, so the other names come back as their keys. GetGuildAuth(1)
// stays Korean because its key ends in a space and so differs from "일반", which
// GetSpiritSlotGrade(7) does translate. For bonding, the flag goes before the type: type 2 gives
// "귀속중" with true and "착용시 귀속" with false.
TEST_F(ScriptGame, NamesAreClientTextsOfTheirKoreanKeys) {
    struct Case {
        std::string got, expect;
    };
    const Case cases[] = {
        {CScript::GetRaceName(1), "Slayer"},
        {CScript::GetRaceName(2), "뱀파이어"}, // a key without a text shows itself
        {CScript::GetRaceName(7), "공용"},
        {CScript::GetGender(1), "여성"},
        {CScript::GetGender(2), ""},
        {CScript::GetItemGender(5), "양성공용"},
        {CScript::GetItemTypeKind(8), "공격력"},
        {CScript::GetItemTypeKind(7), "N/A"},
        {CScript::GetItemBonding(true, 2), "귀속중"},
        {CScript::GetItemBonding(false, 2), "착용시 귀속"},
        {CScript::GetItemBonding(false, 1), ""},
        {CScript::GetGuildAuth(1), "일반 "},
        {CScript::GetGuildAuth(3), ""},
        {CScript::GetGuildAuth(9), "길드장"},
        {CScript::GetSpiritSlotGrade(7), "Normal"},
        {CScript::GetSpiritSlotGrade(3), "고급"},
        {CScript::GetClassName(1), "Assault"},
        {CScript::GetExitPhasingZoneString(), "위상존에서 퇴장하시겠습니까?\n퇴장시 진행중인 퀘스트가 삭제 됩니다."},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].got, cases[i].expect);
    }
}

// The race is read from the active object at the time of the call, so the same option 44 changes
// its name once a user of race 2 is active.
TEST_F(ScriptGame, AttributeNamesFollowTheActivePlayersRace) {
    EXPECT_EQ(CScript::GetAttribute(44), "Power"); // no player: race 0
    CUser2D user;
    user.ApplyActiveObj();
    user.SetRace(2);
    EXPECT_EQ(CScript::GetAttribute(44), "Vampire power");
    // The closing "!" depends on the opening text: with an empty prefix it is left out, with "* "
    // both are shown.
    EXPECT_EQ(CScript::GetAddOptionString(44, 1, 3, "", "!", 0), "Vampire power: +3"); // no prefix, no suffix
    EXPECT_EQ(CScript::GetAddOptionString(44, 1, 3, "* ", "!", 0), "* Vampire power: +3!");
    // A last argument of 5796 replaces the name of option 44 with the text of the key "마나", while
    // the number part stays as it was.
    EXPECT_EQ(CScript::GetAddOptionString(44, 1, 3, "", "", 5796), "Mana: +3");
    EXPECT_EQ(CScript::GetAddOptionString(44, 2, 3, "* ", "!", 0), ""); // a value type that shows nothing
    EXPECT_EQ(CScript::GetAddOptionString(0, 1, 3, "* ", "!", 0), "");  // "NONE"
}

TEST_F(ScriptGame, ItemKindTexts) {
    std::vector<umbtest::ItemRecord> records;
    // Collects records by index, kind, second kind and flags; the other fields keep their
    // defaults. The table is built from the finished list, so add() has no effect after the Load
    // below.
    auto add = [&records](int index, short kind, short kind2, unsigned short flags) {
        umbtest::ItemRecord record;
        record.prop.index = index;
        record.prop.itemKind = kind;
        record.prop.itemKind2 = kind2;
        record.prop.flags = flags;
        records.push_back(record);
    };
    add(1, 20, 0, 0x10); // a quest item of kind 20
    add(2, 31, 36, 0);
    add(3, 31, 40, 0x10);
    add(4, 33, 0, 0);
    add(5, 8, 0, 0);
    Load<CPropItem>("configure/propitem.dat", umbtest::BuildItemFile({}, records));
    struct Case {
        int index;
        std::string expect;
    };
    // Flag 0x10 does not decide alone: item 1 has it but its kind 20 gives "Other", while item 3,
    // with kinds 31 and 40, becomes "Quest item". Item 5 has a kind without a text and index 0 has
    // no record, and both give an empty string.
    const Case cases[] = {{1, "Other"}, {2, "증폭수정"}, {3, "Quest item"}, {4, "기능성 아이템"}, {5, ""}, {0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CItem item;
        item.SetIndex(c.index);
        EXPECT_EQ(CScript::GetItemKind(&item), c.expect);
    }
}

// The type chooses the format and the kind may turn the sign or force a percentage. Type 6
// multiplies by 100, so 0.125 becomes "12.50%". Kind 12 negates before the sign is judged, so
// -0.05 shows as "+5.00%", unlike kind 29. Type 8 shows decimals only when there is a fraction: 3
// gives "3%", 2.5 gives "2.50%".
TEST(ScriptOptionNumber, ValueTypesKindsAndSigns) {
    struct Case {
        int kind, type;
        float value;
        bool plus;
        const char* expect;
    };
    const Case cases[] = {
        {1, 2, 0, false, "+0"}, // zero always shows "+0"
        {1, 2, 5, true, ""},    // types 2, 5, 9, 10 ... show nothing
        {1, 11, 5, true, ""},
        {29, 1, -5, true, "5.00%"}, // the sign is judged before kind 29's negation
        {12, 6, -0.05f, true, "+5.00%"},
        {13, 6, 0.125f, false, "12.50%"},
        {1, 8, 3, true, "+3%"},
        {1, 8, 3, false, "3%"},
        {1, 8, 2.5f, false, "2.50%"},
        {1, 1, -3, true, "-3"},
        {79, 3, 0.5f, true, "+50.00%"}, // a rate kind
        {28, 4, 7, true, "+7.00%"},     // a percentage kind
        {1, 7, 1.25f, true, "+1.25"},
        {1, 1, 3e10f, false, "2147483647"}, // a value no int holds is cut, never undefined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type << " value " << c.value);
        EXPECT_EQ(CScript::GetOptionNumberString(c.kind, c.type, c.value, c.plus), c.expect);
    }
}

// For kind 9 the first attribute stays 25 and the second follows kind2: 10 gives 9, 12 gives 8,
// 638 gives 75, and the unmatched 99 gives -1.
TEST(ScriptLookups, AttributeTypesFactorsAndPositions) {
    struct Case {
        int kind, kind2, first, second;
    };
    const Case cases[] = {
        {8, 0, 44, 45},  {9, 10, 25, 9},  {9, 12, 25, 8}, {9, 638, 25, 75}, {9, 99, 25, -1},
        {54, 25, 9, 26}, {39, 27, 9, 25}, {68, 0, 57, 8}, {15, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.kind2);
        // Both start at -1, so for kind 15 the expected -1 holds whether the lookup writes it or
        // leaves the variables alone.
        int first = -1, second = -1;
        CScript::GetItemKindAttrType(c.kind, c.kind2, first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
    EXPECT_FLOAT_EQ(CScript::IG_GetValue(6), 1.75f);
    EXPECT_FLOAT_EQ(CScript::IG_GetValue(1), 1.0f);
    EXPECT_EQ(CScript::GetCharacteristicPos(13), 1);
    EXPECT_EQ(CScript::GetCharacteristicPos(3), 0);
}

} // namespace
