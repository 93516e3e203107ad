/*
 * Builds small table files in memory, loads them through the fixtures and checks what the lookups
 * answer for sets, suggestion groups, gem slots and costs, and item blocks. Row order in the built
 * files matters: several tests add a second fitting row so that a lookup taking the wrong one
 * shows. The equipment comparison also needs item records and an active player, and the block
 * rules need a running host and a loaded text, because a refusal can open a message box. Each test
 * loads its own tables, and the table-driven ones run a list of cases against one load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/PropItemBlock.h"
#include "data/PropSetItem.h"
#include "data/PropText.h"
#include "features/PropGem.h"
#include "item_tables_fixture.h"
#include "platform/host/host.h"
#include "support/ItemTableWriter.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace {

// The id is cut to 16 bits and the name to one byte less than the field, so a name too long for
// the field can't be given this way. `pieces` is copied slot for slot without a bound and must not
// be longer than the array in the record.
PropSetItem Set(int id, const char* name, std::vector<int> pieces = {}) {
    PropSetItem set;
    set.setId = static_cast<unsigned short>(id);
    std::strncpy(set.setName, name, sizeof set.setName - 1);
    for (size_t i = 0; i < pieces.size(); ++i) set.pieces[i] = pieces[i];
    return set;
}

// Id, kind and levels are cut to one byte, so they must lie in 0..255. Both level bounds belong to
// the group.
PropSuggestGroup Group(int id, int kind, int minLevel, int maxLevel, int set) {
    PropSuggestGroup group;
    group.groupId = static_cast<unsigned char>(id);
    group.groupKind = static_cast<unsigned char>(kind);
    group.minLevel = static_cast<unsigned char>(minLevel);
    group.maxLevel = static_cast<unsigned char>(maxLevel);
    // Each position names the same set, so the position given to a lookup decides only whether it
    // is in range, not which set comes back.
    for (short& s : group.suggestSets) s = static_cast<short>(set);
    group.groupName = "group " + std::to_string(id);
    return group;
}

class SetItemTable : public ItemTablesTest {
protected:
    CPropSetItem* Load(const umbtest::SetItemFile& file) {
        return LoadTable<CPropSetItem>("configure/propsetitem.dat", umbtest::BuildSetItemFile(file));
    }
};

TEST_F(SetItemTable, SetsAreFoundByIdAndKeepTheirFields) {
    umbtest::SetItemFile file;
    PropSetItem set = Set(7, "Dragon", {101, 102});
    // Above 0x7FFF on purpose: a reader that took the field as a signed 16-bit value would give a
    // negative number and fail the check.
    set.auraEffect2 = 0xBEEF;
    // Only the fifth effect is filled, with a different value in each of its columns, so a reader
    // that mixes up columns or stops short of the last index used here shows.
    set.effectAttr[4] = 44;
    set.effectValueType[4] = 8;
    set.effectValue[4] = 2.5f;
    set.effectPieces[4] = 3;
    file.sets = {Set(0, "zero"), set};
    file.groups = {Group(1, 0, 10, 20, 7)};
    CPropSetItem* table = Load(file);

    EXPECT_EQ(table->GetPropSetItem(0), nullptr); // even though the file has set 0
    ASSERT_NE(table->GetPropSetItem(7), nullptr);
    const PropSetItem& read = *table->GetPropSetItem(7);
    EXPECT_STREQ(read.setName, "Dragon");
    EXPECT_EQ(read.pieces[1], 102);
    EXPECT_EQ(read.auraEffect2, 0xBEEF);
    EXPECT_EQ(read.effectValueType[4], 8);
    EXPECT_FLOAT_EQ(read.effectValue[4], 2.5f);
    EXPECT_EQ(read.effectPieces[4], 3);
    EXPECT_EQ(table->GetPropSetItem(8), nullptr);
    EXPECT_EQ(table->GetPropSuggestGroup(1)->groupName, "group 1");
}

TEST_F(SetItemTable, LongNamesAreCutAtAWholeCharacterAndCountsPastTheSlotsAreDropped) {
    umbtest::SetItemFile file;
    std::string name(126, 'a');
    name += "\xEA\xB0\x80"; // a three-byte character across byte 127
    // The name starts empty and is patched into the finished bytes below, since Set would already
    // cut it to the field.
    PropSetItem longName = Set(1, "");
    file.sets = {longName, Set(2, "second"), Set(3, "past the slots")};
    // Three sets against two slots: the third is still in the file and has to be read past, or the
    // groups behind it would be read from the wrong place.
    file.setSlots = 2;
    file.groups = {Group(1, 0, 1, 9, 1), Group(2, 0, 1, 9, 2)};
    file.groupSlots = 1;
    std::string bytes = umbtest::BuildSetItemFile(file);
    // Put the long name into column 0 of the first set (after the u32 slots, u32 count, u16 id).
    umbtest::TableFileWriter nameColumn;
    nameColumn.Str(name);
    // The longer string pushes all later bytes back, so finding "second" and group 1 afterwards
    // also shows that the reader consumed the full 129 bytes of the name and not just the part it
    // kept.
    bytes.replace(10, 1, nameColumn.bytes()); // the empty name was a single 0 prefix byte
    CPropSetItem* table = LoadTable<CPropSetItem>("configure/propsetitem.dat", bytes);

    ASSERT_NE(table->GetPropSetItem(1), nullptr);
    // The three-byte character starts after 126 letters, so a cut at 127 bytes would leave its
    // first byte alone at the end. The whole character has to go, which leaves 126.
    EXPECT_EQ(std::string(table->GetPropSetItem(1)->setName), std::string(126, 'a'));
    EXPECT_STREQ(table->GetPropSetItem(2)->setName, "second");
    EXPECT_EQ(table->GetPropSetItem(3), nullptr);
    EXPECT_NE(table->GetPropSuggestGroup(1), nullptr); // the groups were still found after the extra set
    EXPECT_EQ(table->GetPropSuggestGroup(2), nullptr);
}

TEST_F(SetItemTable, SuggestionsPickTheFirstKindZeroGroupOfTheLevel) {
    umbtest::SetItemFile file;
    file.sets = {Set(1, "one"), Set(2, "two"), Set(3, "three")};
    // Group 1 comes first and spans levels 1 to 99, so it would win for each level tried below if
    // its kind were not looked at.
    file.groups = {Group(1, 1, 1, 99, 3), Group(2, 0, 30, 40, 2), Group(3, 0, 10, 35, 1), Group(4, 0, 0, 5, 9)};
    CPropSetItem* table = Load(file);

    struct Case {
        int level, position;
        int expectSet;   // 0: null
        int expectGroup; // the group id written, -1: untouched
    };
    const Case cases[] = {
        {33, 0, 2, 2},   // groups 2 and 3 both fit: file order
        {12, 8, 1, 3},   //
        {12, 9, 0, -1},  // position outside 0..8
        {12, -1, 0, -1}, //
        {50, 0, 0, -1},  // no group fits (group 1 is of kind 1)
        {3, 0, 0, 4},    // the group fits but names a set without a record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " position " << c.position);
        // Set back to -1 for each case, so an id written by the case before can't pass for a fresh
        // one. For level 3 the id 4 is written although the result is null, so a caller can't take
        // a written id as proof of a set.
        int groupId = -1;
        const PropSetItem* set = table->GetPropSuggestEquip(c.level, c.position, groupId);
        EXPECT_EQ(set ? set->setId : 0, c.expectSet);
        EXPECT_EQ(groupId, c.expectGroup);
    }
    // The 1 comes from group 1, which is of kind 1: unlike the suggestion lookup, the minimum does
    // not pass over other kinds.
    EXPECT_EQ(table->GetMinSuggestLevel(), 1); // 1, then 30 and 10 are larger, 0 is skipped
}

TEST_F(SetItemTable, SuggestedPiecesAreComparedWithTheWornEquipment) {
    // Pieces: 101 in slot 1 (abilities 50/60), 102 in slot 2 (40/40). Worn items to compare with.
    LoadItems({{101, 8, 0, 0, 0, 1, 50, 60},
               {102, 9, 0, 0, 0, 2, 40, 40},
               {201, 8, 0, 0, 0, 1, 50, 60},
               {202, 9, 0, 0, 0, 2, 40, 30},
               {203, 9, 0, 0, 0, 2, 60, 10},
               {204, 8, 0, 0, 0, 1, 49, 99}});
    umbtest::SetItemFile file;
    file.sets = {Set(5, "five", {101, 102, 0, 999})}; // 999 has no record: ignored
    file.groups = {Group(1, 0, 1, 99, 5)};
    CPropSetItem* table = Load(file);

    // Has to run before the player below is made active, as it checks the answer without one.
    EXPECT_FALSE(table->IsSuggestEquip(10, 0)); // no active player
    EXPECT_FALSE(table->IsCheckLevel());

    CUser2D user;
    user.ApplyActiveObj();
    user.SetLevel(1);
    CItem* equipment = user.GetEquipment();
    equipment->SetPackSize(4);
    auto wear = [&](int slot, int index) {
        CItem item(index);
        equipment->SetItemAt(slot, &item);
    };
    struct Case {
        const char* what;
        int slot1, slot2; // 0: empty
        bool expect;
    };
    // One worn value below that of the suggested piece is enough. Item 203 has 60 against 40 but
    // 10 against 40, so it still counts as worse; item 204 loses with 49 against 50 despite its 99
    // against 60. Only the equal pair gives false, and that case also shows that piece 999 is
    // ignored, since counting it as an empty or weaker slot would give true.
    const Case cases[] = {
        {"both slots empty", 0, 0, true},
        {"one slot empty", 201, 0, true},
        {"equal items", 201, 102, false},
        {"same first value, lower second", 201, 202, true},
        {"higher first value, lower second", 201, 203, true},
        {"lower first value", 204, 102, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        equipment->SetPackSize(4);
        if (c.slot1) wear(1, c.slot1);
        if (c.slot2) wear(2, c.slot2);
        EXPECT_EQ(table->IsSuggestEquip(10, 0), c.expect);
    }
    EXPECT_FALSE(table->IsSuggestEquip(100, 0)); // no group for the level
    // The only group starts at level 1, so level 1 just reaches the lowest suggested level and
    // level 0 falls below it.
    EXPECT_TRUE(table->IsCheckLevel());
    user.SetLevel(0);
    EXPECT_FALSE(table->IsCheckLevel());
}

TEST_F(ItemTablesTest, GemSlotsAndCostsTakeTheFirstMatchingRow) {
    umbtest::GemFile file;
    // The first two rows share the key 8, 3 and differ in the slot number, 2 and 4. The expected 2
    // shows that the first row wins, neither the last nor the largest. The two cost rows for 38, 1
    // do the same with 500 and 900, and a key without a row gives 0.
    file.slots = {{1, 8, 3, 2, 70}, {2, 8, 3, 4, 71}, {3, 9, 3, 1, 72}};
    file.gems = {{38, 1, 0, 500}, {38, 1, 0, 900}, {38, 2, 0, 1500}};
    CPropGem* gems = LoadTable<CPropGem>("configure/propgem.dat", umbtest::BuildGemFile(file));
    EXPECT_EQ(gems->GetMaxSlotNum(8, 3), 2);
    EXPECT_EQ(gems->GetMaxSlotNum(9, 3), 1);
    EXPECT_EQ(gems->GetMaxSlotNum(9, 4), 0);
    EXPECT_EQ(gems->GetGemCost(38, 1), 500);
    EXPECT_EQ(gems->GetGemCost(38, 2), 1500);
    EXPECT_EQ(gems->GetGemCost(39, 1), 0);
    EXPECT_EQ(gems->GetSlotCost(9, 4), 0);
}

// The item block table's refusals open the message box: the tests run it on a host.
class ItemBlockTable : public ItemTablesTest {
protected:
    void SetUp() override {
        ItemTablesTest::SetUp();
        // A failed launch returns from SetUp here, so the window stage is not built on a host that
        // isn't running.
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<umbtest::WindowStage>(m_host, m_dir.path());
        umbtest::TextRecord text;
        // The block rule in the alert test names this id, and its text is what the box must show.
        text.id = 31;
        text.text = "This item cannot be strengthened";
        LoadTable<CPropText>("configure/text.dat", umbtest::BuildTextFile({text}));
    }

    // Declared before the stage, which is built on it: members are destroyed in reverse order, so
    // the stage goes first.
    plat::host::Host m_host;
    std::unique_ptr<umbtest::WindowStage> m_stage;
};

TEST_F(ItemBlockTable, RulesMatchByItemOrSubKindAndBlockOnlyTheirUses) {
    const std::vector<PropItemBlock> rules = {
        {5, 1000, 0, true, false, false, 31}, // item 1000, enhancement
        {2, 0, 5, false, true, false, 32},    // every item of sub-kind 5, socketing
        {9, 1000, 0, false, false, true, 33}, // a later id: only reached when 5 does not block
        {7, 4000, 0, true, true, true, 34},   {7, 4001, 0, false, false, false, 35}, // replaces the rule of id 7
    };
    CPropItemBlock* table =
        LoadTable<CPropItemBlock>("configure/propitemblock.dat", umbtest::BuildItemBlockFile(rules));
    struct Case {
        int item, kind2;
        bool enhance, socket, option;
        bool expect;
    };
    // In the third case rule 5 matches item 1000 but does not block the option use, so the search
    // must go on to rule 9 instead of stopping at the first match. In the last case all three uses
    // are asked for item 4000: had the first rule of id 7 survived beside the second, it would
    // block.
    const Case cases[] = {
        {1000, 0, true, false, false, true},  {1000, 0, false, true, false, false}, // rule 5 only blocks enhancement
        {1000, 0, false, false, true, true},                                        // rule 9
        {2000, 5, false, true, false, true},                                        // sub-kind rule
        {2000, 5, true, false, false, false}, {3000, 0, false, true, false, false}, // another item of no sub-kind
        {4000, 0, true, true, true, false},                                         // replaced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " kind2 " << c.kind2);
        EXPECT_EQ(table->IsBlock(c.item, c.kind2, c.enhance, c.socket, c.option, false), c.expect);
    }
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr); // no alert asked, none shown
    EXPECT_EQ(table->GetInfo(7)->blockItem, 4001);
    EXPECT_EQ(table->GetInfo(8), nullptr);
}

TEST_F(ItemBlockTable, ABlockedUseShowsTheRuleTextInAnOkBox) {
    CPropItemBlock* table = LoadTable<CPropItemBlock>(
        "configure/propitemblock.dat", umbtest::BuildItemBlockFile({{1, 1000, 0, true, false, false, 31}}));
    // The alert is asked for here too, but socketing is not blocked by the rule, so no box may
    // open. Checking this first makes sure the box found below comes from the blocked call.
    EXPECT_FALSE(table->IsBlock(1000, 0, false, true, false, true));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_TRUE(table->IsBlock(1000, 0, true, false, false, true));
    CWndAlert* shown = CWndAlert::GetInstance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), "This item cannot be strengthened");
    EXPECT_EQ(shown->GetType(), 1);
    EXPECT_TRUE(m_stage->AlertControl(CWndAlert::ALERT_OK)->isVisible());
    EXPECT_FALSE(m_stage->AlertControl(CWndAlert::ALERT_CHECK)->isVisible());
    EXPECT_FALSE(m_stage->AlertControl(CWndAlert::ALERT_BLOCK)->isVisible());
    // The box asks nothing: its OK only closes it.
    EXPECT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_OK));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
}

} // namespace
