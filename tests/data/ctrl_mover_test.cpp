/*
 * Tests how the control and mover tables read their binary files: the control table takes in its
 * records at load, the mover table fetches a record when its id is first asked for. A test fills
 * record structs, has an umbtest builder lay them out as file bytes, and passes the bytes to
 * LoadTable, which writes them under the fixture's own root and loads the table singleton. The
 * answers are then compared with the structs. The table is one shared instance, so a second
 * LoadTable in a test reloads the same object unless it was destroyed in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "data/Project.h"
#include "data/PropCtrl.h"
#include "data/PropMover.h"
#include "data_fixture.h"
#include "shell/SoundPlayer.h"
#include "support/TableWriter.h"

namespace {

using umbtest::CtrlRecord;
using umbtest::MoverRecord;

// Overwrites bytes of a file in place, so a test can tell whether a table reads it again.
void Overwrite(const std::string& path, size_t at, const std::string& bytes) {
    // Opening with both in and out keeps the bytes already in the file; out alone would truncate
    // it. Binary mode keeps the platform from translating line ends, which would shift the
    // offsets.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(at));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using TableTest = DataTest;

TEST_F(TableTest, ControlTableReadsEveryRecordAtLoad) {
    CtrlRecord first;
    first.prop.index = 2;
    first.prop.ctrlKind = 43;
    first.prop.fragmentCount = 3;
    first.prop.handlingType = 4;
    first.prop.attrValue8 = -1;
    first.ids.name = 0x10000 + 10; // cut to 16 bits: id 10
    first.ids.desc = 11;
    CtrlRecord outside;
    outside.prop.index = 9; // not below the id-table size: dropped
    // A sheet entry is a language column, a text id and the text; column 0xFF stands for every
    // language. The closing 4 is the size of the id table, so ids 0 to 3 have a slot and the
    // record with index 9 has none.
    const std::string bytes = umbtest::BuildCtrlFile(
        {{0, 10, "Well"}, {0, 11, "A deep well"}, {0xFF, 12, "every language"}}, {first, outside}, 4);
    CPropCtrl* table = LoadTable<CPropCtrl>("configure/propctrl.dat", bytes);

    EXPECT_EQ(table->GetSize(), 4);
    EXPECT_EQ(table->GetRecordCount(), 1);
    // Three kinds of miss: 0, 1 and 3 have a slot but no record, 9 belongs to the dropped record,
    // and 4 and -1 lie just outside the table.
    for (int id : {0, 1, 3, 4, 9, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table->GetProp(id), nullptr);
    }
    PropCtrl* prop = table->GetProp(2);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->nameTextId, 10);
    EXPECT_EQ(prop->name, "Well");
    EXPECT_EQ(table->GetDesc(prop), "A deep well");
    // The record was given no help id, and the lookup answers an empty string.
    EXPECT_EQ(table->GetHelp(prop), "");
    EXPECT_EQ(prop->ctrlKind, 43);
    EXPECT_EQ(prop->fragmentCount, 3);
    EXPECT_EQ(prop->handlingType, 4);
    EXPECT_EQ(prop->attrValue8, -1);
    EXPECT_EQ(table->GetTextAt(12), ""); // the control table does not keep every-language entries
}

// Each load keeps exactly its own records, dropped ones between kept ones included (an index not below
// the size), and every id answers with its own record through loads of other record counts.
TEST_F(TableTest, ControlTableReloadsKeepEveryRecordInPlace) {
    struct Load {
        std::vector<int> indices; // in file order
        uint32_t size;
    };
    std::vector<int> many;
    for (int id = 1; id < 60; ++id) many.push_back(id);
    // The sizes go up and down on purpose. The last load repeats the first after tables of 60, so
    // a record left over from a larger load would show up. In the fourth load 60 and 61 are
    // dropped, which leaves five counted records: 5, 7, 2, 0 and 1.
    const Load loads[] = {{{1, 9, 3}, 4}, {many, 60}, {{}, 60}, {{5, 60, 7, 2, 0, 61, 1}, 60}, {{1, 9, 3}, 4}};
    for (const Load& load : loads) {
        SCOPED_TRACE(testing::Message() << load.indices.size() << " records, size " << load.size);
        std::vector<umbtest::SheetEntry> sheet;
        std::vector<CtrlRecord> records;
        for (const int index : load.indices) {
            CtrlRecord record;
            record.prop.index = index;
            record.prop.ctrlKind = index * 3;
            // Kind and text id are both derived from the index, so a record filed under the wrong
            // id is caught: index 7 has kind 21 and the text "control 7".
            record.ids.name = static_cast<uint32_t>(100 + index);
            records.push_back(record);
            sheet.push_back({0, static_cast<uint32_t>(100 + index), "control " + std::to_string(index)});
        }
        CPropCtrl* table =
            LoadTable<CPropCtrl>("configure/propctrl.dat", umbtest::BuildCtrlFile(sheet, records, load.size));
        // Index 0 lies inside the table and is counted as a record, yet GetProp(0) answers null.
        // That is why `held` below asks for id > 0 on top of this test.
        const auto inside = [&](int id) { return id >= 0 && static_cast<uint32_t>(id) < load.size; };
        EXPECT_EQ(table->GetRecordCount(), std::count_if(load.indices.begin(), load.indices.end(), inside));
        // Runs from -1 up to the size itself, so the first invalid id on either side is tried as
        // well.
        for (int id = -1; id <= static_cast<int>(load.size); ++id) {
            const bool held =
                id > 0 && inside(id) && std::find(load.indices.begin(), load.indices.end(), id) != load.indices.end();
            PropCtrl* prop = table->GetProp(id);
            if (!held) {
                EXPECT_EQ(prop, nullptr) << id;
                continue;
            }
            ASSERT_NE(prop, nullptr) << id;
            EXPECT_EQ(prop->index, id);
            EXPECT_EQ(prop->ctrlKind, id * 3);
            EXPECT_EQ(prop->name, "control " + std::to_string(id));
        }
    }
}

// Gives a mover record with distinct values in many fields, so that two swapped fields would be
// noticed. The level is 40 plus the index, which makes record 1 level 41. The name is text id 1,
// so a name appears when the sheet holds that entry.
MoverRecord Mover(int index, unsigned char kind, unsigned char rank) {
    MoverRecord record;
    record.prop.index = index;
    record.prop.moverKind = kind;
    record.prop.monsterRank = rank;
    record.prop.level = 40 + index;
    record.prop.race = 2;
    record.prop.attackSpeed = 900;
    record.prop.moveSpeed = 120;
    record.prop.itemIndex = 5000;
    record.prop.heightMin = -3;
    record.prop.heightMax = 70;
    record.prop.nameRule = 12;
    record.prop.combatMode = true;
    record.prop.moverExtraFloat = 1.5;
    record.ids.name = 1;
    return record;
}

TEST_F(TableTest, MoverTableReadsRecordsOnDemandOnce) {
    const std::string bytes = umbtest::BuildMoverFile({{0xFF, 1, "Slime"}}, {Mover(1, 5, 1), Mover(3, 6, 0)}, 5);
    CPropMover* table = LoadTable<CPropMover>("configure/propmover.dat", bytes);
    // Right after loading no record has been read, so GetSize is 0, while the id-table size and
    // the record count are already known.
    EXPECT_EQ(table->GetSize(), 0);
    EXPECT_EQ(table->GetIdTableSize(), 5);
    EXPECT_EQ(table->GetRecordCount(), 2);

    PropMover* slime = table->GetPropMover(1);
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->name, "Slime"); // an every-language entry is used by the on-demand tables
    EXPECT_EQ(slime->level, 41);
    EXPECT_EQ(slime->race, 2);
    EXPECT_EQ(slime->attackSpeed, 900);
    EXPECT_EQ(slime->moveSpeed, 120);
    EXPECT_EQ(slime->itemIndex, 5000);
    EXPECT_EQ(slime->heightMin, -3);
    EXPECT_EQ(slime->heightMax, 70);
    EXPECT_EQ(slime->nameRule, 12);
    EXPECT_TRUE(slime->combatMode);
    EXPECT_DOUBLE_EQ(slime->moverExtraFloat, 1.5);

    // Change the file under the open table: a record read once, and an id found empty once, are not
    // read again.
    const std::string path = m_dir.file("configure/propmover.dat");
    MoverRecord stronger = Mover(1, 5, 1);
    stronger.prop.level = 99;
    const std::string changed = umbtest::BuildMoverFile({{0xFF, 1, "Slime"}}, {stronger, Mover(3, 6, 0)}, 5);
    // Equal lengths matter because the new bytes go over the old ones in place: the records keep
    // their offsets, and a second read of record 1 would yield level 99.
    ASSERT_EQ(changed.size(), bytes.size());
    EXPECT_EQ(table->GetProp(2), nullptr);
    Overwrite(path, 0, changed);
    // The same pointer comes back and its level is still 41, so the answer came from memory and
    // not from the changed file.
    EXPECT_EQ(table->GetPropMover(1), slime);
    EXPECT_EQ(slime->level, 41);
    EXPECT_EQ(table->GetProp(2), nullptr);

    for (int id : {0, -1, 5, 6}) EXPECT_EQ(table->GetProp(id), nullptr);
}

TEST_F(TableTest, AgitCollisionMonsters) {
    const std::string bytes =
        umbtest::BuildMoverFile({}, {Mover(1, 5, 1), Mover(2, 6, 1), Mover(3, 5, 0), Mover(4, 4, 1)}, 5);
    CPropMover* table = LoadTable<CPropMover>("configure/propmover.dat", bytes);
    // Kinds 5 and 6 qualify when the rank is 1. Mover 3 fails on its rank, mover 4 on its kind,
    // and ids 0, 5 and -2 have no record.
    const std::pair<int, bool> cases[] = {{1, true},  {2, true},  {3, false}, {4, false},
                                          {0, false}, {5, false}, {-2, false}};
    for (const auto& [id, agit] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table->IsAgitCollisionMonster(id), agit);
    }
}

TEST_F(TableTest, SoundsGetIdsFrom1001AndAreRegistered) {
    MoverRecord record = Mover(1, 0, 0);
    // Slots 0 and 7 name the same text, so they must share one sound id; slot 3 gets the next one.
    // A slot whose text id is 0 keeps sound id 0.
    record.ids.sounds = {20, 0, 0, 21, 0, 0, 0, 20};
    const std::string bytes = umbtest::BuildMoverFile({{0, 20, "Attack.WAV"}, {0, 21, "hit.wav"}}, {record}, 2);
    CPropMover* table = LoadTable<CPropMover>("configure/propmover.dat", bytes);
    PropMover* prop = table->GetPropMover(1);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->soundIds[0], 1001);
    EXPECT_EQ(prop->soundIds[3], 1002);
    EXPECT_EQ(prop->soundIds[7], 1001);
    EXPECT_EQ(prop->soundIds[1], 0);
    // The file name is registered in lower case, although the sheet spells it "Attack.WAV".
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetSoundFile(1001), "attack.wav");
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetSoundFile(1002), "hit.wav");
}

TEST_F(TableTest, BrokenIndexedFilesGiveNoRecordsAndACutRecordKeepsWhatItHas) {
    umbtest::TableFileWriter offsetsPastEnd; // empty sheet, a million ids, nothing after
    offsetsPastEnd.U32(0);
    offsetsPastEnd.U32(1000000);
    offsetsPastEnd.U32(1);
    umbtest::TableFileWriter wildOffset; // id 1 points far past the end
    // The words are the sheet count, the id-table size, the record count and then one offset for
    // each id, here 0 for id 0 and the wild one for id 1.
    wildOffset.U32(0);
    wildOffset.U32(2);
    wildOffset.U32(1);
    wildOffset.U32(0);
    wildOffset.U32(0x7FFFFFF0);
    // LoadTable also expects Load to report success, so for both files the damage shows up first
    // as a null record.
    for (const std::string& bytes : {offsetsPastEnd.bytes(), wildOffset.bytes()}) {
        CPropMover* table = LoadTable<CPropMover>("configure/propmover.dat", bytes);
        EXPECT_EQ(table->GetProp(1), nullptr);
        // Dropping the instance makes the next file start from a new table instead of a reload.
        CPropMover::DestroyInstance();
    }
    // The file ends 6 bytes into the mover part's last two fields: the record is read, those fields and
    // the whole tail are 0.
    MoverRecord record = Mover(1, 5, 1);
    record.prop.heightMin = 7;
    record.prop.heightMax = 8;
    record.prop.nameRule = 12;
    record.prop.ctrlKind = 43;
    const std::string whole = umbtest::BuildMoverFile({}, {record}, 2);
    // Cuts the whole tail and the last 6 bytes of the mover part. heightMin stands before the cut
    // and keeps its 7, while heightMax, nameRule and the tail's ctrlKind come back as 0 although
    // the record was written with 8, 12 and 43.
    CPropMover* movers =
        LoadTable<CPropMover>("configure/propmover.dat", whole.substr(0, whole.size() - CPropCtrl::kTailSize - 6));
    PropMover* cut = movers->GetPropMover(1);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->moverKind, 5);
    EXPECT_EQ(cut->heightMin, 7);
    EXPECT_EQ(cut->heightMax, 0);
    EXPECT_EQ(cut->nameRule, 0);
    EXPECT_EQ(cut->ctrlKind, 0);
    // The same million-id header given to the control table leaves it with size 0, not with a
    // million empty slots.
    CPropCtrl* ctrl = LoadTable<CPropCtrl>("configure/propctrl.dat", offsetsPastEnd.bytes());
    EXPECT_EQ(ctrl->GetSize(), 0);
    EXPECT_EQ(ctrl->GetProp(1), nullptr);
}

} // namespace
