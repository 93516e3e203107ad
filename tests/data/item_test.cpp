/*
 * Checks item records from the binary file up to the CItem objects that use them. Open writes a
 * file with records, text sheet and class skills and loads it into the CPropItem singleton. That
 * load also registers sounds with CSoundPlayer and class skills with prj, so the tests read
 * results from those shared objects too. The predicates are tested on a bare PropItem without any
 * file. The last test follows an item from its index to its record, its options and its pack
 * slots.
 */
#include <gtest/gtest.h>

#include "data/Project.h"
#include "data/PropItem.h"
#include "data_fixture.h"
#include "item/Item.h"
#include "shell/Config.h"
#include "shell/SoundPlayer.h"
#include "support/TableWriter.h"

namespace {

using umbtest::ItemRecord;

class ItemTable : public DataTest {
protected:
    // The returned table is the shared singleton, so a later Open changes what other users of
    // CPropItem see. An idTableSize of 0 does not mean a table without room: record 7 below is
    // found with the default.
    CPropItem* Open(const std::vector<ItemRecord>& records, uint32_t idTableSize = 0,
                    const std::vector<umbtest::SheetEntry>& sheet = {},
                    const std::vector<std::pair<uint8_t, uint16_t>>& skills = {}) {
        Write("configure/propitem.dat", umbtest::BuildItemFile(sheet, records, skills, idTableSize));
        CPropItem* table = CPropItem::GetInstance();
        table->SetFileName("configure/propitem.dat");
        EXPECT_TRUE(table->Load());
        return table;
    }
};

ItemRecord Item(int index) {
    ItemRecord record;
    record.prop.index = index;
    return record;
}

TEST_F(ItemTable, RecordFieldsReadBackFromTheFileLayout) {
    ItemRecord record = Item(7);
    PropItem& p = record.prop;
    p.groupId = 11;
    p.setItemId = 12;
    p.stackMax = -1; // 65535 in the low half
    p.unlimitedUse = 1;
    p.abilityMin = 140;
    p.abilityMax = 150;
    p.itemKind = 38;
    p.itemKind2 = 5;
    p.abilityExtra = 120;
    p.weight = 2.5f;
    p.price = 1000;
    p.attackStyle = 4;
    p.goodDeed = -1;
    p.coolTime = 1.5f;
    p.attrModif[1] = {7, 2, 3.0, 0};
    p.skillType = 10;
    // 60000 is above 32767, so a signed 16-bit read would turn it into -5536.
    p.reqSkill = 60000;
    p.reqRace = 2;
    p.reqClass2 = 5;
    p.socketColor = 3;
    p.equipPart = -1;
    // The three parts add up to 0x51. The 2 shifted by 5 is the range type that GetRangeType
    // returns.
    p.flags = 0x10 | 0x01 | (2 << 5);
    p.useTarget = 12;
    p.socketKind[3] = 58;
    p.level = 30;
    p.reqLevel = 25;
    p.grade = 4;
    p.trackSfx = 2;
    p.useTime = 60;
    p.activeSkill = -1;
    // Stored as a float in the file but kept as a whole number, with the fraction dropped: 90.9
    // becomes 90.
    record.buffTime = 90.9f;
    // All bits are set to show that just two of them survive. They land on bits 7 and 8, so the
    // flags become 0x51 + 0x180 = 0x1D1, and the range type in bits 5 and 6 still reads 2.
    record.flagsHigh = 0xFFFFFFFF;
    // The record stores text ids, not text. 40 to 43 are resolved through the sheet passed to
    // Open.
    record.sound1 = 40;
    record.summary = 41;
    record.dropRoute = 42;
    record.ids.name = 43;
    CPropItem* table =
        Open({record}, 0, {{0, 40, "Use.wav"}, {0, 41, "summary"}, {0, 42, "dropped by slimes"}, {0, 43, "Gem"}},
             {{1, 101}, {2, 202}});

    PropItem* item = table->GetPropItem(7);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "Gem");
    EXPECT_EQ(item->groupId, 11);
    EXPECT_EQ(item->setItemId, 12);
    EXPECT_EQ(item->stackMax, -1);
    EXPECT_EQ(item->unlimitedUse, 1);
    // GetValue reaches fields by number: 14 and 15 are the ability minimum and maximum, 12 is
    // abilityExtra.
    EXPECT_EQ(item->GetValue(14), 140);
    EXPECT_EQ(item->GetValue(15), 150);
    EXPECT_EQ(item->GetValue(12), 120);
    EXPECT_EQ(item->GetValue(13), 0);
    EXPECT_EQ(item->itemKind, 38);
    EXPECT_EQ(item->itemKind2, 5);
    EXPECT_FLOAT_EQ(item->weight, 2.5f);
    EXPECT_EQ(item->price, 1000);
    EXPECT_EQ(item->goodDeed, -1);
    EXPECT_EQ(item->buffTime, 90);
    EXPECT_FLOAT_EQ(item->coolTime, 1.5f);
    EXPECT_EQ(item->attrModif[1].nAttribute, 7);
    EXPECT_DOUBLE_EQ(item->attrModif[1].dValue, 3.0);
    EXPECT_EQ(item->reqSkill, 60000);
    EXPECT_EQ(item->reqRace, 2);
    EXPECT_EQ(item->socketColor, 3);
    EXPECT_EQ(item->equipPart, -1);
    EXPECT_EQ(item->flags, 0x10 | 0x01 | (2 << 5) | (3 << 7));
    EXPECT_TRUE(item->IsQuestItem());
    EXPECT_TRUE(item->IsNoTrade());
    EXPECT_FALSE(item->IsNoSale());
    EXPECT_EQ(item->GetRangeType(), 2);
    EXPECT_EQ(item->useTarget, 12);
    EXPECT_EQ(item->socketKind[3], 58);
    EXPECT_EQ(item->level, 30);
    EXPECT_EQ(item->reqLevel, 25);
    EXPECT_EQ(item->grade, 4);
    EXPECT_EQ(item->trackSfx, 2);
    EXPECT_EQ(item->activeSkill, -1);
    EXPECT_EQ(table->GetSummary(item), "summary");
    EXPECT_EQ(table->GetDropRoute(item), "dropped by slimes");
    EXPECT_EQ(item->sound1, CProject::kFirstSoundId);
    EXPECT_EQ(item->sound2, 0);
    // The sheet has "Use.wav", so sound names are put into lower case before they are registered.
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetSoundFile(item->sound1), "use.wav");
    // The class skills travel in the item file, but loading hands them to prj and not to the
    // table.
    ASSERT_EQ(prj.GetClassSkills().size(), 2u);
    EXPECT_EQ(prj.GetClassSkills()[1].wSkill, 202);
}

// The item's own two sounds take their ids before the eight of the control tail; a name met again
// keeps its id, and a text id the sheet lacks gives no sound.
TEST_F(ItemTable, SoundsTakeIdsFrom1001ItemPartFirstThenTheTail) {
    ItemRecord record = Item(5);
    record.sound1 = 30;
    record.sound2 = 31;
    // Ids are given out in the order of first use: text 30 gets 1001, 31 gets 1002, then 32 gets
    // 1003. Slots 1 and 7 repeat 30 and 31 and reuse their ids, while 99 is not in the sheet.
    record.ids.sounds = {32, 30, 99, 0, 0, 0, 0, 31};
    CPropItem* table = Open({record}, 0, {{0, 30, "use.wav"}, {0, 31, "drop.wav"}, {0, 32, "swing.wav"}});
    PropItem* item = table->GetPropItem(5);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sound1, 1001);
    EXPECT_EQ(item->sound2, 1002);
    const std::pair<int, int> slots[] = {{0, 1003}, {1, 1001}, {2, 0}, {3, 0}, {7, 1002}};
    for (const auto& [slot, id] : slots) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(item->soundIds[static_cast<size_t>(slot)], id);
    }
    const std::pair<int, const char*> files[] = {{1001, "use.wav"}, {1002, "drop.wav"}, {1003, "swing.wav"}};
    for (const auto& [id, file] : files) EXPECT_EQ(CSoundPlayer::GetInstance()->GetSoundFile(id), file);
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetSoundFile(0), "");
}

TEST_F(ItemTable, OutOfRangeAndEmptyIdsAreNull) {
    CPropItem* table = Open({Item(1), Item(3)}, 4);
    // With room for four ids, 2 is in range but has no record, and 4 is the first id past the end.
    for (int id : {0, -1, 2, 4, 100}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table->GetPropItem(id), nullptr);
    }
    EXPECT_NE(table->GetPropItem(3), nullptr);
    // Repeated lookups must return the same address, so that callers can compare records by
    // pointer.
    EXPECT_EQ(table->GetPropItem(3), table->GetPropItem(3));
}

TEST_F(ItemTable, ItemPriceOfTheFirstQualifyingItemScaledByItsPriceType) {
    auto priced = [](int index, int abilityMin, int price) {
        ItemRecord record = Item(index);
        record.prop.abilityMin = abilityMin;
        record.prop.price = price;
        return record;
    };
    // The result is not needed because prj reads the same singleton. The scan goes from first to
    // last, both included, and stops at the first item whose abilityMin reaches the minimum: with
    // 10, item 10 fails at 5 and item 12 passes at 20.
    Open({priced(10, 5, 100), priced(12, 20, 333), priced(13, 30, 999)}, 16);
    struct Case {
        int first, last, minimum, priceType;
        bool scaling;
        int expected;
    };
    const Case cases[] = {
        {10, 13, 0, 1, true, 100},   // factor 1.0
        {10, 13, 10, 2, true, 399},  // 333 x 1.2 truncated; id 11 has no record
        {10, 13, 10, 6, true, 582},  // 333 x 1.75 truncated
        {10, 13, 10, 6, false, 333}, // the configuration leaves the price unscaled
        {10, 13, 31, 2, true, 0},    // nothing qualifies
        {13, 10, 0, 1, true, 0},     // an empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " min " << c.minimum);
        // The switch lives in the shared configuration, so each case sets it again instead of
        // relying on the value left by the case before.
        CConfig::GetInstance()->m_bItemPriceScaling = c.scaling;
        EXPECT_EQ(prj.GetItemPrice(c.first, c.last, c.minimum, c.priceType), c.expected);
    }
}

TEST_F(ItemTable, MissingFileGivesNullForEveryId) {
    CPropItem* table = CPropItem::GetInstance();
    table->SetFileName("configure/propitem.dat");
    EXPECT_FALSE(table->Load());
    EXPECT_EQ(table->GetPropItem(1), nullptr);
}

TEST(ItemPredicates, AnswerFromTheRecord) {
    PropItem item;
    EXPECT_TRUE(item.IsDefaultSkill());
    // A reqClass2 of 0 admits class 3 here; once it is 5, class 3 is turned away.
    EXPECT_TRUE(item.IsReqClass(3));
    item.reqClass2 = 5;
    EXPECT_TRUE(item.IsReqClass(5));
    EXPECT_FALSE(item.IsReqClass(3));
    struct Case {
        int skillType;
        bool polymorph, teleport, special;
    };
    // The groups overlap: type 10 is both a teleport and a special skill, while type 1 is special
    // only.
    for (const Case& c : {Case{6, true, false, false}, Case{10, false, true, true}, Case{1, false, false, true},
                          Case{2, false, false, false}}) {
        SCOPED_TRACE(c.skillType);
        item.skillType = c.skillType;
        EXPECT_EQ(item.IsPolyMorph(), c.polymorph);
        EXPECT_EQ(item.IsTeleportSkill(), c.teleport);
        EXPECT_EQ(item.IsSpecialSkill(), c.special);
    }
    for (int style = -1; style <= 6; ++style) {
        item.attackStyle = static_cast<signed char>(style);
        EXPECT_EQ(item.IsAttackStyle(), style >= 2 && style <= 5) << style;
    }
    item.useTime = 0;
    EXPECT_FALSE(item.IsUseTimeItem());
    item.useTime = 1;
    EXPECT_TRUE(item.IsUseTimeItem());
    // An entry counts only if it has both an attribute and a value. The first lacks a value and
    // the second an attribute, so the third is the one counted, even though it comes after them.
    item.attrModif[0] = {7, 0, 0.0, 0};
    item.attrModif[1] = {0, 0, 3.0, 0};
    item.attrModif[2] = {9, 0, 1.0, 0};
    EXPECT_EQ(item.GetAttrCount(), 1);
    item.passive = 1;
    EXPECT_FALSE(item.IsDefaultSkill());
}

TEST_F(ItemTable, ItemTakesItsRecordAndPackSlotsAreChecked) {
    ItemRecord record = Item(2);
    record.prop.attrModif[0] = {3, 1, 10.0, 0};
    // Without flags in the record, the later true from IsQuestItem can come only from the mark set
    // on the item itself.
    record.prop.flags = 0;
    Open({record}, 3);
    CItem item;
    EXPECT_EQ(item.GetProp(), nullptr);
    item.SetIndex(2);
    ASSERT_NE(item.GetProp(), nullptr);
    EXPECT_EQ(item.m_aAttrModif[0].nAttribute, 0); // the prop's base attributes stay the prop's
    EXPECT_FALSE(item.IsQuestItem());
    item.SetQuestItem(true);
    EXPECT_TRUE(item.IsQuestItem());

    item.m_aAttrModifEx[0].nAttribute = 4;
    item.m_aAttrModifEx[1].nAttribute = 5;
    item.m_aAttrModifEx[3].nAttribute = 6; // after a gap: not counted
    // The count stops at the first empty entry, unlike GetAttrCount, which looks past gaps.
    // Options therefore have to be filled from the front without holes.
    EXPECT_EQ(item.GetCountAttrModifEx(), 2);

    // Two slots, numbered 0 and 1. Storing into slot 2 is refused with null, and reading gives
    // null for the empty slot 0 just as for -1 and 2 outside the pack.
    item.SetPackSize(2);
    CItem child(2);
    EXPECT_NE(item.SetItemAt(1, &child), nullptr);
    EXPECT_EQ(item.SetItemAt(2, &child), nullptr);
    EXPECT_NE(item.GetItemAt(1), nullptr);
    for (int slot : {0, -1, 2}) EXPECT_EQ(item.GetItemAt(slot), nullptr) << slot;
}

} // namespace
