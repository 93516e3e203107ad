/*
 * Writes the game's data tables from records: the Build functions return a file's bytes,
 * BuildConfigureFiles gathers a whole set keyed by path, and WriteConfigureFolder saves such a set
 * below a root. Control, mover and item files share the layout of BuildIndexed, a text sheet, an
 * id table of offsets and then the records. Records hold text ids rather than texts, so the ids in
 * them have to match the sheet; SyntheticSheet and SyntheticIds do this by numbering alike.
 */
#include "support/TableWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/StringLength.h"
#include "data/Project.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemTableWriter.h"
#include "support/QuestTableWriter.h"
#include "support/SpriteDatWriter.h"

namespace umbtest {

void TableFileWriter::Str(const std::string& text) {
    // EncodeStringLength picks the width of the prefix and calls the matching writer. The length
    // counts bytes, not characters, so Korean or Japanese text counts more than its letters.
    EncodeStringLength(
        static_cast<unsigned>(text.size()), false, [this](uint8_t v) { U8(v); }, [this](uint16_t v) { U16(v); },
        [this](uint32_t v) { U32(v); }, [this](unsigned long long v) { Raw(&v, 8); });
    Raw(text.data(), text.size());
}

void TableFileWriter::LangStrings(const std::string& text, int column) {
    // All columns are written, since the format has a string for each language. The others get a
    // text naming their own column, so a reader that picks the wrong one shows which it took. A
    // `column` outside the range leaves the text out altogether.
    for (int c = 0; c < kLanguageColumns; ++c) Str(c == column ? text : "column " + std::to_string(c));
}

void TableFileWriter::LangTextId(uint32_t id, int column) {
    // Same idea as LangStrings, with ids: the other columns get numbers that differ from one
    // another, so that a wrong column doesn't lead to the right text.
    for (int c = 0; c < kLanguageColumns; ++c) U32(c == column ? id : 0x00ABCDEFu + static_cast<uint32_t>(c));
}

void WriteSheet(TableFileWriter& out, const std::vector<SheetEntry>& sheet) {
    out.U32(static_cast<uint32_t>(sheet.size()));
    for (const SheetEntry& entry : sheet) {
        // Column and id share one word, the column in the top 8 bits: column 2 with id 5 is
        // 0x02000005. Ids keep 24 bits, so they must stay at or below 0xFFFFFF.
        out.U32((entry.column << 24) | (entry.id & 0xFFFFFF));
        out.Str(entry.text);
    }
}

std::string BuildClientTextFile(const std::vector<ClientTextRecord>& records) {
    TableFileWriter out;
    // Both leading words carry the record count, as in BuildTextFile.
    out.U32(static_cast<uint32_t>(records.size()));
    out.U32(static_cast<uint32_t>(records.size()));
    for (const ClientTextRecord& record : records) {
        out.Str(record.key);
        out.LangStrings(record.text, record.column);
    }
    return out.bytes();
}

std::string BuildTextFile(const std::vector<TextRecord>& records) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(records.size()));
    out.U32(static_cast<uint32_t>(records.size()));
    for (const TextRecord& record : records) {
        out.I32(record.id);
        out.U32(record.colour);
        for (bool flag : record.broadcast) out.Bool(flag);
        out.LangStrings(record.text, record.column);
    }
    return out.bytes();
}

std::string BuildScriptTextFile(const ScriptTextFile& file) {
    TableFileWriter out;
    // Starts each of the four sections. An empty section still gets its head, so a file without
    // entries is four heads of 6 bytes, 24 in all.
    auto head = [&out](size_t count) {
        out.U32(static_cast<uint32_t>(count));
        out.U16(0);
    };
    head(file.options.size());
    for (const auto& option : file.options) {
        out.I32(option.option);
        out.I32(option.race);
        out.LangStrings(option.name);
    }
    // Grades and kinds have the same shape, a key and a name, and go out in this order. Pointers
    // are listed so that the vectors aren't copied.
    for (const auto* list : {&file.grades, &file.kinds}) {
        head(list->size());
        for (const auto& named : *list) {
            out.I32(named.key);
            out.LangStrings(named.name);
        }
    }
    head(file.classes.size());
    for (const auto& cls : file.classes) {
        out.I32(cls.cls);
        out.Str(cls.selectSpine);
        out.Str(cls.uiSpine);
        out.LangStrings(cls.name);
    }
    return out.bytes();
}

namespace {

// Opens control, mover and item records alike; what is particular to movers and items goes between
// this and WriteTail.
void WriteHead(TableFileWriter& out, const PropCtrl& prop, const RecordTextIds& ids) {
    out.I32(prop.index);
    out.LangTextId(ids.name, ids.column);
}

// Closes the record with the fields common to all three kinds. The sounds are ids into the sheet,
// as is the description, which uses the same language column as the name.
void WriteTail(TableFileWriter& out, const PropCtrl& prop, const RecordTextIds& ids) {
    out.I32(prop.ctrlExtra1);
    out.I32(prop.ctrlKind);
    out.I32(prop.attrValue8);
    out.I32(prop.ctrlExtra2);
    out.I32(0);
    out.I32(prop.handlingType);
    out.I32(prop.fragmentCount);
    out.Bool(false);
    out.U32(prop.ctrlExtra3);
    for (uint32_t sound : ids.sounds) out.U32(sound);
    out.LangTextId(ids.desc, ids.column);
}

// Sheet, head, offsets, extra block, records.
std::string BuildIndexed(const std::vector<SheetEntry>& sheet, const std::vector<std::pair<int, std::string>>& records,
                         uint32_t idTableSize, const std::string& extra) {
    // A size of 0 asks for the smallest table that holds the largest index: records 3 and 7 give 8
    // slots. A size given by the caller is kept, even where it is too small for some records.
    if (idTableSize == 0)
        for (const auto& record : records)
            idTableSize = std::max<uint32_t>(idTableSize, static_cast<uint32_t>(record.first) + 1);
    TableFileWriter out;
    WriteSheet(out, sheet);
    out.U32(idTableSize);
    out.U32(static_cast<uint32_t>(records.size()));
    const size_t offsetsAt = out.size();
    // The offsets aren't known yet, so zeros hold their place. An id without a record keeps its 0.
    for (uint32_t i = 0; i < idTableSize; ++i) out.U32(0);
    // Stands between table and records. The offsets are read from out.size() afterwards, so they
    // allow for its length by themselves.
    out.Raw(extra.data(), extra.size());
    for (const auto& record : records) {
        // A record outside the table is still written and counted but gets no slot. Offsets count
        // from the start of the file, and the slot of id 3 lies at offsetsAt + 12. When two
        // records share an index, the later one takes the slot.
        if (record.first >= 0 && static_cast<uint32_t>(record.first) < idTableSize)
            out.PatchU32(offsetsAt + 4 * static_cast<size_t>(record.first), static_cast<uint32_t>(out.size()));
        out.Raw(record.second.data(), record.second.size());
    }
    return out.bytes();
}

} // namespace

std::string BuildCtrlRecord(const CtrlRecord& record) {
    // Nothing lies between head and tail: a control record is just the common fields.
    TableFileWriter out;
    WriteHead(out, record.prop, record.ids);
    WriteTail(out, record.prop, record.ids);
    return out.bytes();
}

// Fields carry no tags, so their order and widths are the format itself; moving one or changing
// its width shifts all that follows it in the record.
std::string BuildMoverRecord(const MoverRecord& record) {
    const PropMover& p = record.prop;
    TableFileWriter out;
    WriteHead(out, p, record.ids);
    out.I32(p.attrValue9);
    out.I32(p.attrValue44);
    out.I32(p.attrValue45);
    out.I32(p.level);
    out.Bool(p.preemptiveStrike);
    out.U8(p.race);
    out.U8(p.creatureType);
    out.U8(p.moverExtra1);
    out.U8(p.moverExtra2);
    out.U8(p.raceSkillImmune);
    out.I32(p.attackSpeed);
    out.I32(p.moveSpeed);
    out.U8(p.hitSoundKind);
    out.U8(p.mapFlag);
    out.U8(p.cardFlag);
    out.U8(p.sex);
    out.U8(p.monsterRank);
    out.I32(p.itemIndex);
    out.U8(p.moverKind);
    out.Bool(p.combatMode);
    out.F32(static_cast<float>(p.moverExtraFloat));
    out.Bool(p.partsModel);
    out.I32(p.heightMin);
    out.I32(p.heightMax);
    out.I32(p.nameRule);
    WriteTail(out, p, record.ids);
    return out.bytes();
}

// Most values come from the property, but the buff time, the high flags, the sounds and the
// summary and drop-route texts are taken from the ItemRecord around it. Zeros written as constants
// hold the place of fields that have no source here, and must stay for the later ones to line up.
std::string BuildItemRecord(const ItemRecord& record) {
    const PropItem& p = record.prop;
    TableFileWriter out;
    WriteHead(out, p, record.ids);
    out.I32(p.groupId);
    out.I32(p.setItemId);
    // Going through uint16_t prevents sign extension: a value of -1 is written as 65535.
    out.I32(static_cast<uint16_t>(p.stackMax)); // the low half holds the value
    out.I32(p.unlimitedUse);
    out.I32(p.abilityMin);
    out.I32(p.abilityMax);
    out.I32(p.reqPromotion);
    out.I32(p.itemKind);
    out.I32(p.itemKind2);
    out.I32(p.abilityExtra);
    out.I32(p.morphId);
    out.F32(p.weight);
    out.I32(p.price);
    out.I32(p.learnItemCount);
    out.I32(p.range);
    out.I32(p.areaRange);
    out.I32(p.extra1);
    out.I32(p.attackStyle);
    out.I32(0);
    out.I32(p.goodDeed);
    out.F32(0);
    out.I32(0);
    out.I32(p.buffParam);
    out.I32(p.refreshGroup);
    out.I32(p.buffTimeStack);
    out.I32(p.buffType);
    out.F32(record.buffTime);
    out.F32(p.coolTime);
    // Each modifier takes three fields, attribute, value type and value, and the whole array is
    // written, unused entries included.
    for (const ItemAttrModif& modif : p.attrModif) {
        out.I32(modif.nAttribute);
        out.I32(modif.nValueType);
        out.F32(static_cast<float>(modif.dValue));
    }
    out.I32(0);
    out.I32(p.skillType);
    out.I32(p.passive);
    out.I32(p.reqMP);
    out.I32(p.reqSkill);
    out.I32(p.reqSkillLevel);
    out.I32(p.extra2);
    out.I32(p.extra3);
    out.I32(0);
    out.I32(0);
    out.U8(p.reqRace);
    out.U8(p.reqClass1);
    out.U8(p.reqClass2);
    out.I32(p.socketColor);
    out.I32(0);
    out.I32(p.equipPart2);
    out.I32(p.extra4);
    out.U32(record.flagsHigh);
    // The low five flags go out one by one, lowest bit first: flags of 5 give true, false, true,
    // false, false.
    for (unsigned bit = 0; bit < 5; ++bit) out.Bool((p.flags >> bit) & 1);
    out.I32(p.extra5);
    out.I32(p.equipPart);
    out.I32(p.fakeEquipPart);
    out.U8(static_cast<uint8_t>(p.GetRangeType()));
    out.I32(p.useTarget);
    for (short kind : p.socketKind) out.I32(kind);
    out.I32(p.level);
    out.I32(p.reqLevel);
    out.I32(p.grade);
    out.I32(p.motion);
    out.I32(p.extra6);
    out.I32(p.sfx);
    out.I32(p.trackSfx);
    out.I32(p.auraSfx);
    out.I32(p.useTime);
    out.I32(p.expireType);
    out.I32(0);
    out.U32(record.sound1);
    out.U32(record.sound2);
    out.U16(static_cast<uint16_t>(p.activeSkill));
    // One flag per language column, all false, ahead of the two texts.
    for (int i = 0; i < kLanguageColumns; ++i) out.Bool(false);
    out.LangTextId(record.summary, record.ids.column);
    out.LangTextId(record.dropRoute, record.ids.column);
    WriteTail(out, p, record.ids);
    return out.bytes();
}

std::string BuildCtrlFile(const std::vector<SheetEntry>& sheet, const std::vector<CtrlRecord>& records,
                          uint32_t idTableSize) {
    std::vector<std::pair<int, std::string>> built;
    // The index is kept beside the bytes because BuildIndexed needs it for the id table and
    // doesn't look inside a record.
    for (const auto& record : records) built.emplace_back(record.prop.index, BuildCtrlRecord(record));
    return BuildIndexed(sheet, built, idTableSize, {});
}

std::string BuildMoverFile(const std::vector<SheetEntry>& sheet, const std::vector<MoverRecord>& records,
                           uint32_t idTableSize) {
    std::vector<std::pair<int, std::string>> built;
    for (const auto& record : records) built.emplace_back(record.prop.index, BuildMoverRecord(record));
    return BuildIndexed(sheet, built, idTableSize, {});
}

std::string BuildItemFile(const std::vector<SheetEntry>& sheet, const std::vector<ItemRecord>& records,
                          const std::vector<std::pair<uint8_t, uint16_t>>& classSkills, uint32_t idTableSize) {
    // Becomes the extra block between id table and records: a count, then 3 bytes per class skill,
    // so a single pair takes 5 bytes.
    TableFileWriter extra;
    extra.U16(static_cast<uint16_t>(classSkills.size()));
    for (const auto& skill : classSkills) {
        extra.U8(skill.first);
        extra.U16(skill.second);
    }
    std::vector<std::pair<int, std::string>> built;
    for (const auto& record : records) built.emplace_back(record.prop.index, BuildItemRecord(record));
    return BuildIndexed(sheet, built, idTableSize, extra.bytes());
}

namespace {

// Names and descriptions in every column (the reader keeps one), ids from `firstId`; sound files
// from a small set so names repeat as they do in the game's files.
std::vector<SheetEntry> SyntheticSheet(int records, uint32_t firstId, const char* what) {
    std::vector<SheetEntry> sheet;
    for (int i = 0; i < records; ++i)
        for (uint32_t column = 0; column < kLanguageColumns; ++column) {
            // Record i takes two ids, firstId + 2i for the name and the next for the description:
            // with firstId 1, record 3 has 7 and 8. SyntheticIds repeats this sum, so change both
            // together.
            sheet.push_back({column, firstId + 2 * static_cast<uint32_t>(i),
                             std::string(what) + " name " + std::to_string(i) + " / " + std::to_string(column)});
            sheet.push_back({column, firstId + 2 * static_cast<uint32_t>(i) + 1,
                             std::string(what) + " description of record " + std::to_string(i) +
                                 ", somewhat longer as descriptions are / " + std::to_string(column)});
        }
    // Sound names belong to no language: they are entered once, under column 0xFF, with ids 900000
    // to 900015.
    for (uint32_t s = 0; s < 16; ++s) sheet.push_back({0xFF, 900000 + s, "sound_" + std::to_string(s) + ".wav"});
    return sheet;
}

RecordTextIds SyntheticIds(int i, uint32_t firstId) {
    RecordTextIds ids;
    ids.name = firstId + 2 * static_cast<uint32_t>(i);
    ids.desc = ids.name + 1;
    // Both sounds stay within the 16 names of SyntheticSheet: record 12 gets numbers 12 and 1. The
    // sounds not set here keep their defaults.
    ids.sounds[0] = 900000 + static_cast<uint32_t>(i % 16);
    ids.sounds[3] = 900000 + static_cast<uint32_t>((i + 5) % 16);
    return ids;
}

} // namespace

std::string BuildFilteringFile(const std::vector<FilteringRecord>& records) {
    TableFileWriter out;
    out.U32(0);
    out.U32(static_cast<uint32_t>(records.size()));
    for (const FilteringRecord& record : records) {
        out.I32(record.kind);
        // A record of another kind consists of its kind alone. It still counts in the head, but
        // its words are dropped.
        if (record.kind != 1 && record.kind != 2) continue;
        for (const std::string& word : record.words) out.Str(word);
    }
    return out.bytes();
}

std::vector<FilteringRecord> SmallForbiddenWords() {
    // Words left unset below are empty and are written as such, since BuildFilteringFile writes
    // all the words of kinds 1 and 2.
    std::vector<FilteringRecord> records(4);
    records[0].kind = 1;
    records[0].words[0] = "bad";
    records[0].words[1] = "Bad";
    records[0].words[2] = "ばか";
    records[1].kind = 1;
    records[1].words[0] = "돈";
    records[2].kind = 2;
    records[2].words = {"GM", "gm", "gm"};
    records[3].kind = 2;
    records[3].words[0] = "운영자";
    records[3].words[1] = "admin";
    return records;
}

std::string BuildContentsOpenFile(const std::vector<ContentsOpenRecord>& records, uint32_t slots) {
    // With 0 given, the slots reach the largest index: records 2 and 9 give 10. The sum is done in
    // unsigned int, so index 255 gives 256 instead of wrapping to 0. Without records it stays 0.
    if (slots == 0)
        for (const ContentsOpenRecord& record : records) slots = std::max<uint32_t>(slots, record.index + 1u);
    TableFileWriter out;
    out.U32(slots);
    out.U32(static_cast<uint32_t>(records.size()));
    for (const ContentsOpenRecord& record : records) {
        out.U8(record.index);
        out.Bool(record.available);
        out.U32(record.questCategory);
        out.U32(record.questIndex);
        out.U32(record.openLevel);
        for (uint32_t level : record.languageLevels) out.U32(level);
        out.U32(record.textId);
        out.Bool(record.questActivity);
    }
    return out.bytes();
}

// A single record without any count, so the file's length depends only on the number of values.
std::string BuildGameConfigFile(const GameConfigRecord& record) {
    TableFileWriter out;
    for (int32_t value : record.values) out.I32(value);
    out.I32(record.coinItem1);
    out.I32(record.coinItem2);
    out.U8(record.byteValue);
    out.U8(record.soulChargeMax);
    out.U16(record.rageGaugeMax);
    out.U8(record.raceSkillRatio);
    return out.bytes();
}

// `size` says how many synthetic records the larger tables get. Tables not sized by it get small
// or empty contents, so that the set still has a file for each registered name.
std::map<std::string, std::string> BuildConfigureFiles(const DataSetSize& size) {
    std::map<std::string, std::string> files;
    // Every registered table has a writer below; a table added without one gets an empty file.
    for (const std::string& name : CProject::GetTableFileNames()) files[name] = std::string();

    std::vector<CtrlRecord> ctrls;
    for (int i = 1; i <= size.ctrlRecords; ++i) {
        CtrlRecord record;
        record.prop.index = i;
        record.prop.ctrlKind = i % 50;
        // Indices start at 1 but text ids are worked out from 0, hence i - 1: record 1 gets name
        // id 1 and description id 2. The sheet below must be made with the same count and first
        // id.
        record.ids = SyntheticIds(i - 1, 1);
        ctrls.push_back(record);
    }
    // The table is one slot larger than the record count because index 0 is left unused.
    files["configure/propctrl.dat"] = BuildCtrlFile(SyntheticSheet(size.ctrlRecords, 1, "control"), ctrls,
                                                    static_cast<uint32_t>(size.ctrlRecords) + 1);

    std::vector<MoverRecord> movers;
    for (int i = 1; i <= size.moverRecords; ++i) {
        MoverRecord record;
        record.prop.index = i;
        record.prop.level = 1 + i % 99;
        record.prop.moveSpeed = 100;
        record.ids = SyntheticIds(i - 1, 1);
        movers.push_back(record);
    }
    files["configure/propmover.dat"] = BuildMoverFile(SyntheticSheet(size.moverRecords, 1, "mover"), movers,
                                                      static_cast<uint32_t>(size.moverRecords) + 1);

    std::vector<ItemRecord> items;
    for (int i = 1; i <= size.itemRecords; ++i) {
        ItemRecord record;
        record.prop.index = i;
        // Kinds cycle through 8 to 10: item 1 gets 9, item 2 gets 10, item 3 gets 8.
        record.prop.itemKind = static_cast<short>(8 + i % 3);
        record.prop.price = 10 * i;
        record.prop.stackMax = 1;
        record.prop.handlingType = size.itemHandlingType;
        record.ids = SyntheticIds(i - 1, 1);
        record.sound1 = 900000 + static_cast<uint32_t>(i % 16);
        items.push_back(record);
    }
    // Extra items bring their own indices, which may lie far beyond the synthetic ones. The id
    // table follows the largest: 60 items and an extra one at 500 need 501 slots.
    int largestItem = size.itemRecords;
    for (const ItemRecord& record : size.extraItems) {
        items.push_back(record);
        largestItem = std::max(largestItem, record.prop.index);
    }
    std::vector<SheetEntry> itemSheet = SyntheticSheet(size.itemRecords, 1, "item");
    for (SheetEntry& entry : itemSheet) {
        // Undoes the numbering of SyntheticSheet. Id 7 gives record 3 with no remainder, a name;
        // id 8 gives record 3 with remainder 1, a description, and is left as it is. Sound entries
        // are ruled out by their column. A replaced name is the same in all languages.
        const uint32_t record = (entry.id - 1) / 2;
        if (entry.column != 0xFF && (entry.id - 1) % 2 == 0 && record < size.itemNames.size())
            entry.text = size.itemNames[record];
    }
    // Continues the ids after the synthetic ones, which end at 2 * itemRecords. With 10 items the
    // first extra name is 21, its description 22 and the second name 23, so extraItems can refer
    // to them by these numbers.
    for (size_t n = 0; n < size.moreItemNames.size(); ++n)
        for (uint32_t column = 0; column < kLanguageColumns; ++column)
            itemSheet.push_back({column, 2 * static_cast<uint32_t>(size.itemRecords) + 1 + 2 * static_cast<uint32_t>(n),
                                 size.moreItemNames[n]});
    for (size_t n = 0; n < size.moreItemDescs.size(); ++n)
        for (uint32_t column = 0; column < kLanguageColumns; ++column)
            itemSheet.push_back({column, 2 * static_cast<uint32_t>(size.itemRecords) + 2 + 2 * static_cast<uint32_t>(n),
                                 size.moreItemDescs[n]});
    files["configure/propitem.dat"] =
        BuildItemFile(std::move(itemSheet), items, {{1, 101}}, static_cast<uint32_t>(largestItem) + 1);

    std::vector<ClientTextRecord> clientTexts;
    for (int i = 0; i < size.clientTexts; ++i)
        clientTexts.push_back({"key " + std::to_string(i) + " %d", "text " + std::to_string(i) + " %d"});
    files["configure/propclienttext.dat"] = BuildClientTextFile(clientTexts);
    // No records, but not an empty file: the two zero counts are there.
    files["configure/questtellertext.dat"] = BuildClientTextFile({});

    std::vector<TextRecord> texts;
    for (int i = 1; i <= size.texts; ++i) {
        TextRecord record;
        record.id = i;
        record.colour = 0xFFFFFFFF;
        record.text = "server text " + std::to_string(i);
        texts.push_back(record);
    }
    files["configure/text.dat"] = BuildTextFile(texts);
    files["configure/propscripttext.dat"] = BuildScriptTextFile({});

    TableFileWriter battle; // 13 settings, an unused word, no rows
    for (int i = 0; i < 13; ++i) battle.I32(0);
    battle.U16(0);
    battle.U16(0);
    files["configure/propbattlematch.dat"] = battle.bytes();
    files["configure/world.dat"] = std::string();
    files["configure/gameconfig.dat"] = BuildGameConfigFile();
    files["configure/sprite.dat"] = BuildSpriteDat(ManyModelsSpriteDat(size.moverRecords, 2));
    files["configure/propcontentsopen.dat"] = BuildContentsOpenFile({});
    files["configure/propfiltering.dat"] = BuildFilteringFile(SmallForbiddenWords());
    // These groups come last, so a file they bring replaces an entry of the same name made above.
    // The reference is not const, which lets the bytes be moved out of the temporary map.
    for (auto& [name, bytes] : BuildQuestAreaFiles(size.questArea)) files[name] = std::move(bytes);
    for (auto& [name, bytes] : BuildItemTableFiles(size.itemTableRows)) files[name] = std::move(bytes);
    for (auto& [name, bytes] : BuildFeatureTableFiles(size.featureRecords)) files[name] = std::move(bytes);
    return files;
}

bool WriteConfigureFolder(const std::string& root, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path path = std::filesystem::path(root) / name;
        std::error_code ec;
        // The error code keeps this from throwing and isn't looked at: if the folder is missing,
        // the stream below fails to open and the function returns false.
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Stops at the first failure; files written before it stay on disk.
        if (!out) return false;
    }
    return true;
}

} // namespace umbtest
