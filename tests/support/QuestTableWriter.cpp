/*
 * Turns plain spec structs into the byte strings of the quest-area tables. Each builder fills a
 * TableFileWriter of its own and returns its bytes, so the builders share no state. The data carry
 * no field names or tags: the order of the writes is the format, and one field left out or swapped
 * shifts everything after it. BuildQuestFile appends the records made by BuildQuestRecord and
 * fills in an offset table afterwards. BuildQuestAreaFiles calls the file builders and maps
 * resource paths to their results, either without rows or with a small set of sample quests.
 */
#include "support/QuestTableWriter.h"

#include <algorithm>

#include "support/SampleFolder.h"
#include "support/SampleMovers.h"
#include "support/TableWriter.h"
#include "support/WorldFileWriter.h"

namespace umbtest {

namespace {

// The count takes one byte, so a list may hold at most 255 entries; an empty list is just a zero
// byte. The same limit holds for the other lists here whose count is written with U8.
void Pairs(TableFileWriter& out, const std::vector<IndexCount>& entries) {
    out.U8(static_cast<uint8_t>(entries.size()));
    for (const IndexCount& e : entries) {
        out.U16(e.first);
        out.U16(e.second);
    }
}

// The flag comes before the quest it speaks of. {false, 1, 2} names quest 2 of category 1 and asks
// for it to be done, not merely in progress.
void Conds(TableFileWriter& out, const std::vector<QuestCond>& conds) {
    out.U8(static_cast<uint8_t>(conds.size()));
    for (const QuestCond& c : conds) {
        out.Bool(c.inProgress);
        out.U16(c.category);
        out.U16(c.index);
    }
}

// A reward entry: item, count, then 28 bytes the reader skips (written as 0xEE so that a misaligned
// reader sees garbage, not zeros).
void RewardEntry(TableFileWriter& out, const IndexCount& e) {
    // Two 16-bit fields and the tail make 32 bytes for an entry.
    out.U16(e.first);
    out.U16(e.second);
    const std::string tail(28, '\xEE');
    out.Raw(tail.data(), tail.size());
}

// A length of 0 writes nothing, which the counted fillers at the end of a quest record rely on.
void Filler(TableFileWriter& out, size_t n) {
    const std::string bytes(n, '\xEE');
    out.Raw(bytes.data(), bytes.size());
}

// A bare record has its text in the first language column and empty strings in the others. It
// still writes kLanguageColumns strings, so a reader steps over the same number of fields.
void Lang(TableFileWriter& out, const QuestRecordSpec& q, const std::string& text) {
    if (!q.bare) return out.LangStrings(text);
    for (int c = 0; c < kLanguageColumns; ++c) out.Str(c == 0 ? text : std::string());
}

} // namespace

// A record stores neither its own length nor an end mark, so a reader finds the next record only
// by reading this one to its last field. Every conditional or counted part therefore has to agree
// with the count or flag written before it.
std::string BuildQuestRecord(const QuestRecordSpec& q) {
    TableFileWriter out;
    // The conditional makes a temporary string in both cases, and binding it to the reference
    // keeps it alive until the function returns.
    const std::string& skipped = q.bare ? std::string() : q.skippedText;
    out.U8(q.index);
    out.U8(static_cast<uint8_t>(q.links.size()));
    for (const auto& link : q.links) {
        out.U16(link.first);
        out.U8(link.second);
    }
    out.U16(q.sortOrder);
    out.U16(q.extraValue1);
    out.Str(q.extraText1);
    out.U16(q.extraValue2);
    out.U16(q.frameLink);
    out.U16(q.promotion);
    out.U8(q.summaryLink);
    out.F32(1.5f);
    // The flags go out as 24 bits, lowest byte first: 1u << 4 becomes 16, 0, 0. Bits 24 and above
    // are not stored.
    out.U8(static_cast<uint8_t>(q.flagBits));
    out.U8(static_cast<uint8_t>(q.flagBits >> 8));
    out.U8(static_cast<uint8_t>(q.flagBits >> 16));
    Filler(out, 2);
    out.Str(skipped);
    out.Bool(true);
    out.U8(q.extraByte);
    Filler(out, 2);
    out.Str(skipped);
    Filler(out, 2);
    out.Str(skipped);
    out.Str(q.endTag);
    Filler(out, 2);
    Lang(out, q, q.title);
    Lang(out, q, q.description);
    // Begin, progress and end lines share one struct but not one layout. Begin lines store the
    // trigger, slot and value, end lines only the trigger, and progress lines none of the three.
    out.U8(static_cast<uint8_t>(q.beginLines.size()));
    for (const QuestLine& line : q.beginLines) {
        out.Str(line.portrait);
        Lang(out, q, line.speaker);
        Lang(out, q, line.text);
        out.Str(line.extra);
        out.U8(line.trigger);
        out.U8(static_cast<uint8_t>(line.slot));
        // The cast keeps the low 16 bits, so a value of -1 would go out as 65535.
        out.U16(static_cast<uint16_t>(line.value));
    }
    out.Bool(true);
    out.Str(q.beginNpc);
    out.U16(q.beginZone);
    Conds(out, q.beginConds);
    out.U16(q.minLevel);
    out.U16(q.maxLevel);
    out.U8(q.race);
    out.U8(q.job);
    out.Bool(q.noBeginItems);
    // With the flag set the packs are left out altogether, not written as empty ones. Without it
    // each pack writes its count, even a zero, but the number of packs is not stored and a reader
    // has to know it.
    if (!q.noBeginItems) {
        for (const auto& pack : q.beginItems) {
            out.U8(static_cast<uint8_t>(pack.size()));
            for (const auto& e : pack) {
                out.U16(e.first);
                out.U8(e.second);
                // Comes from no spec field; each entry carries the same -7.
                out.I32(-7);
            }
        }
    }
    // Each entry is a count followed by 31 filler bytes per counted item, so 2 is followed by 62
    // bytes. The number of entries itself is not written.
    for (uint8_t n : q.skippedClassEntries) {
        out.U8(n);
        Filler(out, 31u * n);
    }
    out.Str(q.extraText2);
    Lang(out, q, q.targetText);
    out.Str(q.extraText3);
    Lang(out, q, q.extraText4);
    out.U8(static_cast<uint8_t>(q.progressLines.size()));
    for (const QuestLine& line : q.progressLines) {
        out.Str(line.portrait);
        Lang(out, q, line.speaker);
        Lang(out, q, line.text);
        out.Str(line.extra);
    }
    out.U16(q.linkedCategory);
    out.U16(q.linkedIndex);
    Lang(out, q, q.extraText5);
    out.U8(static_cast<uint8_t>(q.endLines.size()));
    for (const QuestLine& line : q.endLines) {
        out.Str(line.portrait);
        Lang(out, q, line.speaker);
        Lang(out, q, line.text);
        out.Str(line.extra);
        out.U8(line.trigger);
    }
    out.Bool(true);
    out.Str(q.endTag2);
    out.Str(q.endNpc);
    out.U16(q.endZone);
    out.Str(q.endPhase);
    out.U16(q.targetZone);
    out.Str(q.targetPhase);
    Conds(out, q.endConds);
    out.U16(q.endMinLevel);
    out.U16(q.endMaxLevel);
    out.U8(q.endCount);
    // Each pack has its own count, while the number of packs is left to the reader. A gather item
    // takes 14 bytes: source, item and count from the spec, with a marker value after the source
    // and a -1 at the end.
    for (const auto& pack : q.gather) {
        out.U8(static_cast<uint8_t>(pack.size()));
        for (const QuestGather& g : pack) {
            out.U16(g.source);
            out.U32(0xEEEEEEEE);
            out.U16(g.item);
            out.U16(g.count);
            out.I32(-1);
        }
    }
    Lang(out, q, q.endTargetName);
    Pairs(out, q.killTargets);
    Pairs(out, q.eventTargets);
    out.U16(q.endValue);
    out.Bool(q.targetsAreObjects);
    out.U8(q.subMission);
    // The two extra fields exist only for a nonzero sub-mission. A reader that takes them
    // regardless would run four bytes ahead.
    if (q.subMission != 0) {
        out.U16(q.subMissionValue);
        out.U16(q.subMissionTarget);
    }
    for (const auto& pack : q.rewards) {
        out.U8(static_cast<uint8_t>(pack.size()));
        for (const IndexCount& e : pack) RewardEntry(out, e);
    }
    out.I32(q.valueA);
    out.I32(q.valueB);
    // Fixed values that belong to no spec field. A reader that is off by one here would show 111
    // or 222 as a neighbouring value, which is easy to spot.
    out.I32(111);
    out.I32(222);
    out.I32(q.expMin);
    out.I32(q.expMax);
    out.I32(q.goldMin);
    out.I32(q.goldMax);
    out.I32(q.pointMin);
    out.I32(q.pointMax);
    out.I32(q.guildMin);
    out.I32(q.guildMax);
    out.I32(q.valueC);
    out.I32(q.valueD);
    Pairs(out, q.extraPack);
    // The count decides how many filler bytes follow: 3 gives 15 bytes here, and 12 for the next
    // count, which uses four bytes each.
    out.U8(q.skipped72);
    Filler(out, 5u * q.skipped72);
    out.U8(q.skipped73);
    Filler(out, 4u * q.skipped73);
    out.Str(skipped);
    return out.bytes();
}

// The file holds the start quests, the chapters, the level columns, an offset table and then the
// categories with their records. The offsets are known only while the categories are being
// written, so the table is reserved first and patched later.
std::string BuildQuestFile(const QuestFileSpec& spec) {
    TableFileWriter out;
    for (const auto& start : spec.startQuests) {
        out.U16(start.first);
        out.U16(start.second);
    }
    out.U8(spec.chapterSlots);
    out.U8(static_cast<uint8_t>(spec.chapters.size()));
    for (const QuestChapterSpec& chapter : spec.chapters) {
        // The slot is stored with the chapter, so chapters need not be listed in slot order, and
        // chapterSlots is written apart from their number.
        out.U8(chapter.slot);
        for (int race = 0; race < 3; ++race) {
            out.U8(chapter.lastQuests[race].first);
            out.U8(chapter.lastQuests[race].second);
            out.U8(static_cast<uint8_t>(chapter.raceValues[race].size()));
            for (uint8_t v : chapter.raceValues[race]) out.U8(v);
        }
        out.LangStrings(chapter.title);
        out.U8(static_cast<uint8_t>(chapter.rewards.size()));
        for (const IndexCount& e : chapter.rewards) RewardEntry(out, e);
    }

    // A count of 0 in the spec means one more than the highest slot: slots 1, 2 and 3 give 4, with
    // slot 0 left without a category. A count set in the spec is used as it is.
    uint16_t count = spec.categoryCount;
    if (count == 0)
        for (const QuestCategorySpec& c : spec.categories) count = std::max<uint16_t>(count, c.slot + 1);
    out.U16(count);
    out.U16(spec.indexValue);
    // Levels are stored as two columns, first all lower values and then all upper ones. With {1,
    // 30}, {1, 60} and {1, 60} in slots 1 to 3 this writes 0, 1, 1, 1 and then 0, 30, 60, 60. A
    // slot without an entry gets 0.
    for (int pass = 0; pass < 2; ++pass)
        for (uint16_t n = 0; n < count; ++n) {
            auto it = spec.levels.find(n);
            out.U16(it == spec.levels.end() ? 0 : (pass == 0 ? it->second.first : it->second.second));
        }
    // Remembers where the table starts and fills it with zeros; a slot that no category claims
    // keeps its 0.
    const size_t offsets = out.size();
    for (uint16_t n = 0; n < count; ++n) out.U32(0);

    for (const QuestCategorySpec& c : spec.categories) {
        // Offsets count from the start of the file. Slot 3 is patched 12 bytes into the table. A
        // category whose slot lies beyond the count is still written but has no offset, and of two
        // with the same slot the later one wins.
        if (c.slot < count) out.PatchU32(offsets + 4u * c.slot, static_cast<uint32_t>(out.size()));
        // Works like the category count: quests with the indexes 1 and 5 need 6 slots, because the
        // slots between them count as well.
        uint16_t slots = c.questSlots;
        if (slots == 0)
            for (const QuestRecordSpec& q : c.quests) slots = std::max<uint16_t>(slots, q.index + 1);
        out.U16(slots);
        // A negative questCount means the real number of quests. Any other value, 0 included, is
        // written as given, so a spec can state a number that differs from the records that
        // follow.
        out.U16(static_cast<uint16_t>(c.questCount >= 0 ? c.questCount : static_cast<int>(c.quests.size())));
        out.U16(c.number);
        out.U8(c.kind);
        out.U8(c.chapter);
        out.U8(c.race);
        out.U8(0xEE);
        out.LangStrings(c.name);
        for (const QuestRecordSpec& q : c.quests) {
            const std::string record = BuildQuestRecord(q);
            out.Raw(record.data(), record.size());
        }
    }
    return out.bytes();
}

// The slot count is written as passed and not compared with the ids. The sample data pass 4 for
// missions 1 to 3, the highest id plus one.
std::string BuildDailyMissionFile(uint32_t slots, const std::vector<DailyMissionSpec>& missions) {
    TableFileWriter out;
    out.U32(slots);
    out.U32(static_cast<uint32_t>(missions.size()));
    for (const DailyMissionSpec& m : missions) {
        out.I32(m.id);
        out.I32(m.value2);
        out.Bool(m.flag3);
        out.I32(m.type);
        out.I32(m.group);
        out.I32(m.frameId);
        out.U8(m.value32);
        out.I32(m.value33);
        out.I32(m.tabId);
        out.I32(m.value38);
        out.I32(m.minLevel);
        // One level per language, without a count in front; the reward triples further down are
        // stored the same way.
        for (int32_t level : m.languageLevels) out.I32(level);
        out.I32(m.goal);
        out.I32(m.gold);
        out.I32(m.exp);
        out.F32(m.rate);
        out.I32(m.cash);
        out.I32(m.value18);
        out.I32(m.rewardItem);
        out.I32(m.rewardCount);
        out.I32(m.contentIndex);
        for (const auto& triple : m.languageRewards)
            for (int32_t v : triple) out.I32(v);
        out.LangStrings(m.name);
        out.LangStrings(m.description);
    }
    return out.bytes();
}

std::string BuildDailyQuestFile(const DailyQuestFileSpec& spec) {
    TableFileWriter out;
    out.I32(spec.renewFreeNum);
    // The number of prices comes first, so 100, 200, 400 is written as 3 and then the three
    // amounts.
    out.U8(static_cast<uint8_t>(spec.renewGold.size()));
    for (int32_t gold : spec.renewGold) out.I32(gold);
    out.I32(spec.dailyMaxNum);
    out.I32(spec.value60);
    out.U32(spec.slots);
    out.U32(static_cast<uint32_t>(spec.quests.size()));
    for (const DailyQuestSpec& q : spec.quests) {
        out.U16(q.id);
        out.U32(q.value4);
        out.U16(q.value8);
        out.F32(q.expRate);
        out.U32(q.goal);
        out.U32(q.gold);
        out.U32(q.rewardItem);
        out.U32(q.rewardCount);
        out.LangStrings(q.name);
        out.LangStrings(q.description);
    }
    // The rewards have a row count but no slot count, unlike the quests above.
    out.U32(static_cast<uint32_t>(spec.rewards.size()));
    for (const CompleteRewardSpec& r : spec.rewards) {
        out.U16(r.id);
        out.U16(r.requiredCount);
        out.U32(r.rewardItem);
        out.U32(r.rewardCount);
        out.U32(r.gold);
        out.U32(r.tierPoints);
    }
    return out.bytes();
}

std::string BuildLocalQuestFile(uint16_t maxNum, uint16_t slots, const std::vector<LocalQuestSpec>& quests) {
    TableFileWriter out;
    out.U16(maxNum);
    out.U16(slots);
    out.U16(static_cast<uint16_t>(quests.size()));
    // No group that fits in a byte equals -1, so the first quest always carries its group name.
    int previousGroup = -1;
    for (const LocalQuestSpec& q : quests) {
        out.U16(q.id);
        out.U16(q.level);
        out.U8(q.race);
        out.U8(q.group);
        out.F32(q.expRate);
        out.U16(q.zone);
        out.U16(q.target);
        out.U16(q.goal);
        out.U32(q.gold);
        out.U16(q.rewardItem);
        out.U16(q.rewardCount);
        out.LangStrings(q.name);
        out.LangStrings(q.description);
        // The name is written only where the group changes. Groups 1, 1, 2 give a name after the
        // first and the third quest; 1, 2, 1 would give three names. A reader has to compare
        // groups in the same way to stay in step.
        if (q.group != previousGroup) out.LangStrings(q.groupName);
        previousGroup = q.group;
    }
    return out.bytes();
}

std::string BuildMenuLinkFile(uint32_t slots, const std::vector<MenuLinkSpec>& links) {
    TableFileWriter out;
    out.U32(slots);
    out.U32(static_cast<uint32_t>(links.size()));
    for (const MenuLinkSpec& l : links) {
        out.I32(l.id);
        out.I32(l.value4);
        out.Str(l.windowClass);
        out.U8(l.viaMainMenu);
        out.I32(l.openMode);
        out.I32(l.buttonId);
        out.I32(l.frameId);
        out.I32(l.listControlId);
        out.I32(l.listEntry);
        out.LangStrings(l.name);
        out.LangStrings(l.text);
    }
    return out.bytes();
}

std::string BuildSubQuestSummaryFile(const std::vector<SubQuestSummarySpec>& summaries) {
    TableFileWriter out;
    // Not a count: the row count is the second word. A reader that took the first one would ask
    // for 4008636142 rows.
    out.U32(0xEEEEEEEE);
    out.U32(static_cast<uint32_t>(summaries.size()));
    for (const SubQuestSummarySpec& s : summaries) {
        out.I32(s.value0);
        out.I32(s.key);
        out.I32(s.frameId);
        out.I32(s.tabId);
    }
    return out.bytes();
}

// Zones and names are two separate lists with their own counts. Only the names have a slot count,
// and a zone can stand in the first list without a row in the second.
std::string BuildWorldMapFile(const std::vector<WorldMapZoneSpec>& zones, uint16_t nameSlots,
                              const std::vector<WorldMapNameSpec>& names) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(zones.size()));
    // Sits between the zone count and the first zone, so it has to be skipped before the rows are
    // read.
    out.U16(0xEEEE);
    for (const WorldMapZoneSpec& z : zones) {
        out.I32(z.value0);
        out.I32(z.id);
        out.I32(z.replaceGold);
        out.U8(z.markKind);
        out.U8(z.mapGroup);
        out.U8(z.leader);
        out.Bool(z.listMark);
    }
    out.U32(static_cast<uint32_t>(names.size()));
    out.U16(nameSlots);
    for (const WorldMapNameSpec& n : names) {
        out.I32(n.id);
        out.LangStrings(n.name);
        out.LangStrings(n.description);
    }
    return out.bytes();
}

std::string BuildMainSummaryPageFile(const std::vector<SummaryPageSpec>& pages) {
    TableFileWriter out;
    out.U32(0xEEEEEEEE);
    out.U32(static_cast<uint32_t>(pages.size()));
    for (const SummaryPageSpec& p : pages) {
        out.I32(p.pageIndex);
        out.Str(p.picture);
        out.I32(p.buttonId);
        out.I32(p.frameId);
        out.I32(p.tabId);
        out.I32(p.posX);
        out.I32(p.posY);
        out.I32(p.contentIndex);
        // One flag per language and no count, so the size of this array is part of the format.
        for (bool on : p.languages) out.Bool(on);
    }
    return out.bytes();
}

std::string BuildQuickSettingFile(const std::vector<QuickSettingSpec>& infos) {
    TableFileWriter out;
    out.U32(0xEEEEEEEE);
    out.U32(static_cast<uint32_t>(infos.size()));
    for (const QuickSettingSpec& i : infos) {
        out.I32(i.index);
        out.I32(i.itemKind2);
        out.Bool(i.autoOption);
        out.I32(i.useMode);
    }
    return out.bytes();
}

// The three sections have the same shape and no tag. Only their order, HUD parts, contents,
// windows, tells a reader which is which.
std::string BuildBlockWndFile(const BlockSectionSpec& huds, const BlockSectionSpec& contents,
                              const BlockSectionSpec& windows) {
    TableFileWriter out;
    for (const BlockSectionSpec* section : {&huds, &contents, &windows}) {
        uint32_t size = section->listSize;
        // Without a given size the section gets the highest number plus one: a single entry
        // numbered 7 makes 8. An empty section stays at 0.
        if (size == 0)
            for (const BlockEntrySpec& e : section->entries)
                size = std::max<uint32_t>(size, static_cast<uint32_t>(e.number) + 1);
        out.U32(size);
        out.U32(static_cast<uint32_t>(section->entries.size()));
        for (const BlockEntrySpec& e : section->entries) {
            out.I32(e.number);
            out.I32(e.frameId);
            // This count is a 32-bit value, unlike the one-byte counts in the quest records.
            out.I32(static_cast<int32_t>(e.zoneTypes.size()));
            for (int32_t type : e.zoneTypes) out.I32(type);
        }
    }
    return out.bytes();
}

// Both variants return the same ten paths, so a caller can switch between them without any table
// going missing. The quests, chapters and links below refer to each other by number and have to be
// changed together.
std::map<std::string, std::string> BuildQuestAreaFiles(bool withRecords) {
    std::map<std::string, std::string> files;
    if (!withRecords) {
        files["configure/quest.dat"] = BuildQuestFile({});
        files["configure/propdailymission.dat"] = BuildDailyMissionFile(0, {});
        files["configure/propdailyquest.dat"] = BuildDailyQuestFile({});
        files["configure/proplocalquest.dat"] = BuildLocalQuestFile(0, 0, {});
        files["configure/propquestdailymenulink.dat"] = BuildMenuLinkFile(0, {});
        files["configure/propsubquestsummary.dat"] = BuildSubQuestSummaryFile({});
        files["configure/propworldmap.dat"] = BuildWorldMapFile({}, 0, {});
        files["configure/propmainsummarypage.dat"] = BuildMainSummaryPageFile({});
        files["configure/propquicksetting.dat"] = BuildQuickSettingFile({});
        files["configure/propblockwnd.dat"] = BuildBlockWndFile({}, {}, {});
        return files;
    }

    QuestFileSpec quest;
    // The pair {1, 1} matches quest 1 of the category in slot 1, and the chapter's last quest {1,
    // 2} matches quest 2 there. Both are defined below.
    quest.startQuests[0] = {1, 1};
    quest.chapterSlots = 2;
    QuestChapterSpec chapter;
    chapter.slot = 1;
    chapter.lastQuests[1] = {1, 2};
    chapter.rewards = {{501, 1}};
    quest.chapters.push_back(chapter);
    quest.levels[1] = {1, 30};
    QuestCategorySpec main;
    // The slot picks the place in the level columns and the offset table, while the number is
    // stored inside the category. The sample keeps them equal, and the keys of quest.levels follow
    // the slot.
    main.slot = main.number = 1;
    main.kind = 0;
    main.chapter = 1;
    main.race = 1;
    main.name = "Prologue";
    QuestRecordSpec first;
    first.index = 1;
    first.title = "A first step";
    first.description = "Talk to the elder.";
    first.flagBits = 1u << 4;
    first.beginLines = {{"elder", "Elder", "Welcome.", "", 0, 0, 0}};
    first.endTargetName = "Elder";
    first.expMin = first.expMax = 100;
    QuestRecordSpec second;
    second.index = 2;
    second.title = "Wolves";
    second.minLevel = 2;
    second.killTargets = {{kSampleWolf, 5}}; // five of the field's wolves
    second.rewards[0] = {{501, 1}};
    second.goldMin = 50;
    second.goldMax = 80;
    main.quests = {first, second};
    quest.categories.push_back(main);
    // A general category of the player's race (the quest book's sub-quest tab) with an errand the
    // scenario's player has done (2/5), and a daily category whose patrol begins once 1/2 is done.
    quest.levels[2] = {1, 60};
    QuestCategorySpec general;
    general.slot = general.number = 2;
    general.kind = 1;
    general.race = 1;
    general.name = "Errands";
    QuestRecordSpec slimes;
    slimes.index = 1;
    slimes.title = "Slime jelly";
    slimes.killTargets = {{kSampleSlime, 3}};
    slimes.goldMin = slimes.goldMax = 20;
    // The elder gives the errand and takes it back in a talk of its own (the run's session road).
    slimes.beginNpc = slimes.endNpc = "elder";
    slimes.endTargetName = "Elder";
    slimes.beginLines = {{"elder", "Elder", "Slimes have crept into the well again.", "", 0, 0, 0},
                         {"elder", "Elder", "Bring me the jelly of three of them.", "", 0, 0, 0}};
    slimes.endLines = {{"elder", "Elder", "Three jellies! The well is safe.", "", 0, 0, 0}};
    slimes.rewards[0] = {{kSamplePotion2, 2}};
    QuestRecordSpec errand;
    // Leaves the indexes 2 to 4 of this category unused, so its quest list has gaps.
    errand.index = 5;
    errand.title = "An old errand";
    general.quests = {slimes, errand};
    quest.categories.push_back(general);
    quest.levels[3] = {1, 60};
    QuestCategorySpec patrols;
    patrols.slot = patrols.number = 3;
    patrols.kind = 2;
    patrols.race = 1;
    patrols.name = "Patrols";
    QuestRecordSpec patrol;
    patrol.index = 1;
    patrol.title = "Patrol";
    patrol.flagBits = 1u << 2; // repeatable
    patrol.beginConds = {{false, 1, 2}};
    patrol.killTargets = {{kSampleGolem, 1}};
    patrols.quests = {patrol};
    quest.categories.push_back(patrols);
    files["configure/quest.dat"] = BuildQuestFile(quest);

    DailyMissionSpec mission;
    mission.id = 1;
    mission.type = 6;
    mission.goal = 3;
    mission.name = "Hunt";
    mission.rewardItem = kSamplePotion, mission.rewardCount = 1; // also the day's first milestone's reward
    // Missions 2 and 3 are the day's second and third milestones (type 1, never listed as rows).
    std::vector<DailyMissionSpec> missions = {mission};
    // Mission 2 has a goal of 2 and gives two potions; mission 3 has a goal of 4 and gives three.
    for (int id : {2, 3}) {
        DailyMissionSpec milestone;
        milestone.id = id, milestone.type = 1, milestone.goal = id == 2 ? 2 : 4, milestone.value2 = 1;
        milestone.rewardItem = kSamplePotion, milestone.rewardCount = id;
        milestone.name = "Milestone " + std::to_string(id);
        missions.push_back(milestone);
    }
    files["configure/propdailymission.dat"] = BuildDailyMissionFile(4, missions);

    DailyQuestFileSpec daily;
    daily.renewFreeNum = 1;
    daily.renewGold = {100, 200, 400};
    daily.dailyMaxNum = 5;
    daily.slots = 2;
    // The rows are filled by position, so a member added in the middle of the struct would shift
    // the values after it.
    daily.quests = {{1, 0, 0, 1.5f, 10, 100, 0, 0, "Daily hunt", "Hunt ten."}};
    daily.rewards = {{1, 3, 501, 1, 100, 5}};
    files["configure/propdailyquest.dat"] = BuildDailyQuestFile(daily);

    LocalQuestSpec local;
    local.id = 1;
    local.goal = 10;
    local.name = "Boars";
    local.groupName = "Meadow";
    files["configure/proplocalquest.dat"] = BuildLocalQuestFile(3, 2, {local});

    MenuLinkSpec link;
    link.id = 1;
    link.windowClass = "CWndQuest";
    files["configure/propquestdailymenulink.dat"] = BuildMenuLinkFile(2, {link});
    files["configure/propsubquestsummary.dat"] = BuildSubQuestSummaryFile({{0, 1, 100, 1}});
    files["configure/propworldmap.dat"] =
        BuildWorldMapFile({{1, 1, 500, 1, 1, 1, false},
                           {1, kSampleRaceFieldZone, kSampleRaceFieldGold, 0, 0, 0, false},
                           {1, kSampleMapBaseZone, kSampleMapBaseGold, 0, 1, 2, true},
                           {1, kSampleMapFieldZone, kSampleMapFieldGold, 0, 1, 3, false}},
                          kSampleMapFieldZone + 1,
                          {{1, "Aurora Field", "Green fields round a stone wall."},
                           {kSampleMapBaseZone, "Eslania Base", "The race's base."},
                           {kSampleMapFieldZone, "Rustle Field", "Grass and wolves."}});
    SummaryPageSpec page;
    page.buttonId = 1;
    page.picture = "btn_quest";
    page.frameId = 100;
    files["configure/propmainsummarypage.dat"] = BuildMainSummaryPageFile({page});
    // The potion slots: the HP potions (kind 14) may be used by themselves, the kind of the second potion
    // (33) may not.
    files["configure/propquicksetting.dat"] =
        BuildQuickSettingFile({{1, 15, true, 1}, {2, 14, true, 1}, {3, 33, false, 1}});
    BlockSectionSpec windows;
    windows.entries = {{1, 100, {8, 12}}};
    // The individual instances (type 5) show no phone row (HUD element 7).
    BlockSectionSpec huds;
    huds.entries = {{7, 0, {5}}};
    // The contents section is passed empty and still writes its size and its count of 0, which
    // keeps the windows in third place.
    files["configure/propblockwnd.dat"] = BuildBlockWndFile(huds, {}, windows);
    return files;
}

} // namespace umbtest
