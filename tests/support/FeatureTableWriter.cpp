/*
 * Makes the binary files of the feature tables for tests. A Build function turns a filled struct
 * into the file's bytes, and a Sample function, where a table has one, fills such a struct with n
 * records from index formulas, without random numbers or a clock, so the same n gives the same
 * bytes. The bytes carry no field names or tags: order and width of the writes are the whole
 * format, and a reader has to follow them exactly. BuildFeatureTableFiles at the end joins the
 * pairs and keys the results by file path.
 */
#include "support/FeatureTableWriter.h"

#include <algorithm>

#include "support/TableWriter.h"

namespace umbtest {

namespace {

// A distinct value for field k of record i that fits a byte, and one that fits a word.
int B(int i, int k) {
    // For i and k from 0 up the result lies in 1 to 250, so it is never zero and passes through a
    // uint8_t unchanged: B(0, 1) is 2 and B(1, 2) is 16. Values do meet across records, as B(0,
    // 13) and B(1, 0) are both 14, so a test should not use them as unique keys without checking.
    return (i * 13 + k) % 250 + 1;
}
// The result lies in 1 to 65000, which fits an unsigned 16-bit field: W(1, 2) is 97 + 14 + 1 =
// 112. It can exceed 32767, so a signed short needs a further reduction, as SampleAchievementFile
// does for its counts.
int W(int i, int k) {
    return (i * 97 + k * 7) % 65000 + 1;
}
// The number tells where it came from: N(2, 3) is 2004, record 2 and field 3, counted from 1. It
// is unique while k stays below 1000. From record 66 on it no longer fits 16 bits, so it suits the
// 32-bit fields and W the 16-bit ones.
int N(int i, int k) {
    return i * 1000 + k + 1;
}
// Steps of a quarter have an exact float form at these sizes, so a value written as a float and
// read back compares equal without a tolerance: F(2, 3) is 2 + 0.75 + 0.5 = 3.25. Four fields
// further equals one record further, so F(0, 4) and F(1, 0) are both 1.5.
float F(int i, int k) {
    return static_cast<float>(i) + static_cast<float>(k) * 0.25f + 0.5f;
}
// Gives texts such as "price 0.1" for record 0, text 1. Without k the last part is 0, as in "pet
// 3.0", so a record with two texts passes different k to keep them apart.
std::string Text(const char* what, int i, int k = 0) {
    return std::string(what) + " " + std::to_string(i) + "." + std::to_string(k);
}

// Gives the slot count for a table's header: the caller's number when it is not 0, else the
// highest key plus 1, which is what an array indexed by key needs. Keys 1, 2 and 3 give 4; no
// records give 0. A number given by the caller is not compared with the keys, so a test can
// announce fewer or more slots than the records use. A key of -1 becomes the largest unsigned
// value and the + 1 wraps it to 0.
template <class T, class Slot> unsigned SlotsOf(unsigned slots, const std::vector<T>& records, Slot slot) {
    if (slots) return slots;
    unsigned most = 0;
    for (const T& record : records) most = std::max(most, static_cast<unsigned>(slot(record)) + 1);
    return most;
}

// One bonus is written as two integers and a float, in this order. The value is narrowed from
// dValue to float here, which loses nothing for the quarter steps of F. Tables with a fixed number
// of bonuses call this with an empty ItemAttrModif to fill the unused places.
void Modif(TableFileWriter& out, const ItemAttrModif& modif) {
    out.I32(modif.nAttribute);
    out.I32(modif.nValueType);
    out.F32(static_cast<float>(modif.dValue));
}
// The value type runs from 0 to 6 and starts again: SampleModif(1, 9) has attribute 1010, type 2
// and value 3.75. Callers pass different k for the bonuses of one record, so two bonuses read in
// the wrong order show up.
ItemAttrModif SampleModif(int i, int k) {
    ItemAttrModif modif;
    modif.nAttribute = N(i, k);
    modif.nValueType = k % 7;
    modif.dValue = F(i, k);
    return modif;
}

} // namespace

// ---- cash prices ------------------------------------------------------------------------------------

std::string BuildCashItemFile(const CashItemFile& file) {
    // Two tables follow one another, prices and then time events, each headed by its slot count
    // and its record count. Both counts are 16 bits wide here, while many of the tables below use
    // 32, so a count above 65535 would be cut.
    TableFileWriter out;
    out.U16(static_cast<uint16_t>(SlotsOf(file.slots, file.prices, [](const auto& p) { return p.record.id; })));
    out.U16(static_cast<uint16_t>(file.prices.size()));
    for (const auto& price : file.prices) {
        const PropCashItem& r = price.record;
        out.U16(static_cast<uint16_t>(r.id));
        out.U16(static_cast<uint16_t>(r.value2));
        out.U32(static_cast<uint32_t>(r.value3));
        out.U16(static_cast<uint16_t>(r.coinItem));
        // The number of steps has to come before the steps, since it differs from price to price
        // and nothing marks the end of the list.
        out.U16(static_cast<uint16_t>(price.steps.size()));
        // A step is its base price, then the prices per language, then the coins. The array
        // perLanguage has a fixed length and gets no count in the file.
        for (const auto& step : price.steps) {
            out.U32(static_cast<uint32_t>(step.base));
            for (int value : step.perLanguage) out.U32(static_cast<uint32_t>(value));
            out.U16(static_cast<uint16_t>(step.coins));
        }
        out.I32(r.value5);
        out.LangStrings(r.text1);
        out.LangStrings(r.text2);
    }
    // The key of an event is its first value, which is also written again below as part of the
    // record.
    out.U16(static_cast<uint16_t>(SlotsOf(file.eventSlots, file.events, [](const auto& e) { return e.values[0]; })));
    out.U16(static_cast<uint16_t>(file.events.size()));
    for (const auto& event : file.events)
        for (int value : event.values) out.I32(value);
    return out.bytes();
}

// Price ids start at 1 and event keys at 0, so with n = 3 the headers announce 4 price slots and 3
// event slots, which covers a table with an empty slot 0 and one without.
CashItemFile SampleCashItemFile(int n) {
    CashItemFile file;
    for (int i = 0; i < n; ++i) {
        CashItemFile::Price price;
        PropCashItem& r = price.record;
        r.id = i + 1;
        r.value2 = W(i, 2);
        r.value3 = N(i, 3);
        r.coinItem = W(i, 4);
        r.value5 = N(i, 5);
        r.text1 = Text("price", i, 1);
        r.text2 = Text("price", i, 2);
        // Records have one, two or three steps in turn, so a reader that takes a fixed number of
        // steps gets out of line by the second record.
        for (int s = 0; s <= i % 3; ++s) {
            CashItemFile::Step step;
            step.base = N(i, 10 + s);
            step.perLanguage.fill(N(i, 20 + s));
            step.coins = W(i, 30 + s);
            price.steps.push_back(step);
            // The writer takes its steps from price.steps alone. The record keeps the same pairs
            // of base and coins beside them, so that it can be compared whole with one read from
            // the file; both lists have to be filled together.
            r.steps.emplace_back(step.base, step.coins);
        }
        // The list is never empty here, because the loop above runs at least once, for s = 0.
        // Without a step, front() would be undefined.
        r.first = r.steps.front();
        file.prices.push_back(price);
        PropTimeEvent event;
        for (int k = 0; k < 11; ++k) event.values[k] = N(i, k);
        // Replaces the number the loop has just set, because this value is the slot key. Left at
        // N(i, 0) it would be 2001 for record 2, and the header would announce 2002 slots instead
        // of 3.
        event.values[0] = i;
        file.events.push_back(event);
    }
    return file;
}

// ---- level table ------------------------------------------------------------------------------------

std::string BuildLevelTableFile(const LevelTableFile& file) {
    // The level rows have one 16-bit count and no slot count; the rewards after them have both, 32
    // bits wide.
    TableFileWriter out;
    // A rowCount other than 0 changes the announced number only: the rows written are still those
    // in levels. So a test can make a file whose header promises more or fewer rows than follow.
    out.U16(static_cast<uint16_t>(file.rowCount ? file.rowCount : static_cast<int>(file.levels.size())));
    for (const auto& row : file.levels) {
        out.I32(row.level);
        // The value is 64 bits wide and is copied as it lies in memory, so its byte order is that
        // of the machine running the test.
        out.Raw(&row.value, 8);
        out.I32(row.valueA);
        out.I32(row.valueB);
        out.I32(row.valueC);
        out.I32(row.decompositionCost);
    }
    out.U32(SlotsOf(file.rewardSlots, file.rewards, [](const auto& r) { return r.values[0]; }));
    out.U32(static_cast<uint32_t>(file.rewards.size()));
    for (const auto& row : file.rewards)
        for (int value : row.values) out.I32(value);
    return out.bytes();
}

// Levels and reward keys both start at 0, so the row's position, its level and its reward's slot
// are the same number.
LevelTableFile SampleLevelTableFile(int n) {
    LevelTableFile file;
    for (int i = 0; i < n; ++i) {
        PropLevelTable row;
        row.level = i;
        // The upper half differs by record and the lower half is 7 throughout: record 0 holds
        // 0x100000007 and record 1 0x200000007. A reader that keeps only 32 bits would see 7 in
        // each of them.
        row.value = 0x100000000ull * static_cast<unsigned>(i + 1) + 7;
        row.valueA = N(i, 1);
        row.valueB = N(i, 2);
        row.valueC = N(i, 3);
        row.decompositionCost = N(i, 4);
        file.levels.push_back(row);
        PropQuestReward reward;
        for (int k = 0; k < 13; ++k) reward.values[k] = N(i, k);
        // Set after the loop for the same reason as the event key of the cash prices: N would give
        // slot numbers in the thousands.
        reward.values[0] = i;
        file.rewards.push_back(reward);
    }
    return file;
}

// ---- guild ------------------------------------------------------------------------------------------

std::string BuildGuildFile(const GuildFile& file) {
    // The guild file is a run of sections: creation costs and donations, levels, attendance steps,
    // war days, rights, skills, missions. Their counts have different widths, 8 bits for the
    // attendance steps and the rights and 32 for the others, and the missions alone have a slot
    // count as well.
    TableFileWriter out;
    out.I32(file.createLevel);
    out.I32(file.createCost);
    for (int value : file.donation) out.I32(value);
    out.I32(file.missionMax);
    out.U32(static_cast<uint32_t>(file.levels.size()));
    for (const auto& level : file.levels) {
        out.I32(level.record.level);
        out.I32(level.record.contribution);
        // The values per language stand in the middle of the level, between its contribution and
        // its member limit, not at the end as a further block.
        for (int value : level.perLanguage) out.I32(value);
        out.I32(level.record.memberLimit);
        out.I32(level.record.value1);
        out.I32(level.record.value2);
        out.LangStrings(level.record.description);
    }
    // One byte holds the count, so at most 255 steps can be announced. With 256 the byte would be
    // 0 while the steps were still written, and the rest of the file would be read out of line.
    out.U8(static_cast<uint8_t>(file.attend.size()));
    for (const auto& step : file.attend) {
        out.U16(static_cast<uint16_t>(step.attendees));
        out.I32(step.value1);
        out.U16(static_cast<uint16_t>(step.value2));
        out.U32(step.value3);
        out.U32(step.value4);
    }
    out.U16(static_cast<uint16_t>(file.warDays));
    for (int value : file.warDaysPerLanguage) out.U16(static_cast<uint16_t>(value));
    out.U8(static_cast<uint8_t>(file.rights.size()));
    for (unsigned word : file.rights) out.U32(word);
    out.U32(static_cast<uint32_t>(file.skills.size()));
    // The field topLevel is not written. It follows from the other skill records, being true for
    // the highest level of a skill, and so it exists only in the struct.
    for (const auto& skill : file.skills)
        for (int value : {skill.recordNumber, skill.skillId, skill.level, skill.requiredGuildLevel, skill.contribution,
                          skill.seals, skill.buffItem})
            out.I32(value);
    out.U32(SlotsOf(file.missionSlots, file.missions, [](const auto& m) { return m.missionId; }));
    out.U32(static_cast<uint32_t>(file.missions.size()));
    for (const auto& m : file.missions) {
        out.I32(m.missionId);
        for (int value : m.values) out.I32(value);
        out.I32(m.gold);
        out.I32(m.guildExp);
        out.I32(m.guildPoints);
        out.Bool(m.flag);
        // Item and count alternate, three pairs per mission. An unused pair still has to be
        // written, since no count tells how many are in use.
        for (int r = 0; r < 3; ++r) {
            out.I32(m.rewardItems[r]);
            out.I32(m.rewardCounts[r]);
        }
        out.LangStrings(m.name);
        out.LangStrings(m.description);
    }
    return out.bytes();
}

// Fills the sections from one loop, so n sets the number of levels, attendance steps and missions,
// and 2n that of skills. The donations and the ten rights do not depend on n and are there even
// for n = 0.
GuildFile SampleGuildFile(int n) {
    GuildFile file;
    file.createLevel = 20;
    file.createCost = 100000;
    for (int k = 0; k < 12; ++k) file.donation[k] = N(0, 40 + k);
    file.missionMax = 3;
    file.warDays = 7;
    for (int i = 0; i < n; ++i) {
        GuildFile::Level level;
        level.record.level = i + 1;
        level.record.contribution = N(i, 1);
        level.record.memberLimit = 10 + i;
        level.record.value1 = N(i, 2);
        level.record.value2 = N(i, 3);
        level.record.description = Text("guild level", i);
        level.perLanguage.fill(N(i, 4));
        file.levels.push_back(level);
        PropGuildAttend step;
        step.attendees = 5 * (i + 1);
        step.value1 = N(i, 5);
        step.value2 = W(i, 6);
        step.value3 = static_cast<unsigned>(N(i, 7));
        step.value4 = static_cast<unsigned>(N(i, 8));
        file.attend.push_back(step);
        // Two levels for each skill, with record numbers that run on: i = 1 gives skill 101 with
        // level 1 as record 3 and level 2 as record 4.
        for (int l = 1; l <= 2; ++l) {
            PropGuildSkill skill;
            skill.recordNumber = 2 * i + l;
            skill.skillId = 100 + i;
            skill.level = l;
            skill.requiredGuildLevel = i + l;
            skill.contribution = N(i, 10 + l);
            skill.seals = l;
            skill.buffItem = N(i, 12 + l);
            // Level 2 is the last one made for a skill, so it is the top one. If the loop gets
            // more levels, this test has to follow it.
            skill.topLevel = l == 2;
            file.skills.push_back(skill);
        }
        PropGuildMission m;
        m.missionId = i + 1;
        for (int k = 0; k < 6; ++k) m.values[k] = N(i, 20 + k);
        m.gold = N(i, 26);
        m.guildExp = N(i, 27);
        m.guildPoints = N(i, 28);
        for (int r = 0; r < 3; ++r) {
            m.rewardItems[r] = N(i, 30 + r);
            m.rewardCounts[r] = r + 1;
        }
        m.name = Text("mission", i, 1);
        m.description = Text("mission", i, 2);
        m.flag = i % 2 == 0;
        file.missions.push_back(m);
    }
    // Shifts the two outer bits of a 32-bit word down. The first word is 0x80000001; from the
    // second on the low bit has dropped out, which leaves a single bit: 0x40000000, then
    // 0x20000000, down to 0x00400000 in the tenth. Words in the wrong order, or read as signed
    // numbers, are thus noticed.
    for (unsigned p = 0; p < 10; ++p) file.rights.push_back(0x80000001u >> p);
    return file;
}

// ---- sanctuary ----------------------------------------------------------------------------------------

std::string BuildSanctuaryFile(const SanctuaryFile& file) {
    // Three tables in a row: zones, the opening steps of the rewards, and the reward lists.
    TableFileWriter out;
    // The zones' slot count falls back to the number of records and not to the highest id plus 1,
    // as SlotsOf would give. Sample zone ids are 1, 1001, 2001 and so on, far above the number of
    // zones.
    out.U32(file.zoneSlots ? file.zoneSlots : static_cast<uint32_t>(file.zones.size()));
    out.U32(static_cast<uint32_t>(file.zones.size()));
    for (const auto& zone : file.zones) {
        const PropDestroyedSanctuary& r = zone.record;
        out.I32(r.zoneId);
        out.U8(static_cast<uint8_t>(r.firstByte));
        out.U8(static_cast<uint8_t>(r.dungeonKind));
        out.I32(r.values[0]);
        out.I32(r.values[1]);
        out.I32(r.requiredLevel);
        out.I32(r.thirdValue);
        // The soul cost and the costs of the two bands are words, while the hours of the bands are
        // single bytes, so widths change from one write to the next here.
        out.U16(static_cast<uint16_t>(r.baseSoul));
        out.I32(r.costRule);
        out.U8(static_cast<uint8_t>(r.band1Start));
        out.U8(static_cast<uint8_t>(r.band1End));
        out.U16(static_cast<uint16_t>(r.band1Cost));
        out.U8(static_cast<uint8_t>(r.band2Start));
        out.U8(static_cast<uint8_t>(r.band2End));
        out.U16(static_cast<uint16_t>(r.band2Cost));
        for (int value : r.eightValues) out.I32(value);
        out.Str(r.name);
        // The pairs per language come after the name, soul as a word and rule as a full integer,
        // in the same widths as baseSoul and costRule above.
        for (const auto& [soul, rule] : zone.perLanguage) {
            out.U16(static_cast<uint16_t>(soul));
            out.I32(rule);
        }
    }
    out.U32(SlotsOf(file.openSlots, file.opens, [](const auto& o) { return o.id; }));
    out.U32(static_cast<uint32_t>(file.opens.size()));
    for (const auto& open : file.opens) {
        out.U8(static_cast<uint8_t>(open.id));
        // These values may be negative. The step through int8_t keeps the sign in the byte: -5 is
        // written as 251, which a reader gets back as -5 only if it takes the byte as signed.
        for (int value : open.values) out.U8(static_cast<uint8_t>(static_cast<int8_t>(value)));
    }
    out.U32(static_cast<uint32_t>(file.lists.size()));
    out.U32(static_cast<uint32_t>(file.lists.size()));
    for (const auto& list : file.lists) {
        // The third key stands first in the file, before the first and the second. The sample
        // gives the three keys different values, so a reader that takes them in their natural
        // order fails.
        out.U8(static_cast<uint8_t>(list.thirdKey));
        out.U8(static_cast<uint8_t>(list.firstKey));
        out.U8(static_cast<uint8_t>(list.secondKey));
        for (unsigned value : list.values) out.U32(value);
    }
    return out.bytes();
}

// One zone, one opening step and one reward list per i. The steps' ids start at 0, so their table
// has exactly n slots.
SanctuaryFile SampleSanctuaryFile(int n) {
    SanctuaryFile file;
    for (int i = 0; i < n; ++i) {
        SanctuaryFile::Zone zone;
        PropDestroyedSanctuary& r = zone.record;
        r.zoneId = N(i, 0);
        r.firstByte = B(i, 1);
        r.dungeonKind = i % 5;
        r.values[0] = N(i, 2);
        r.values[1] = N(i, 3);
        r.requiredLevel = 10 + i;
        r.thirdValue = N(i, 4);
        r.baseSoul = W(i, 5);
        r.costRule = 1;
        // The two bands, 6 to 12 and 18 to 22, leave hours outside both, so a test can ask for a
        // cost inside the first, inside the second and in neither.
        r.band1Start = 6;
        r.band1End = 12;
        r.band1Cost = W(i, 6);
        r.band2Start = 18;
        r.band2End = 22;
        r.band2Cost = W(i, 7);
        for (int k = 0; k < 8; ++k) r.eightValues[k] = N(i, 10 + k);
        r.name = Text("sanctuary", i);
        file.zones.push_back(zone);
        PropRewardOpen open;
        open.id = i;
        // Odd k gives negative values. Sign and B are multiplied first and then divided by 3,
        // rounding towards zero: for i = 1, k = 0 gives 14 / 3 = 4 and k = 1 gives -15 / 3 = -5.
        // The largest size is 250 / 3 = 83, which fits the signed byte the writer uses.
        for (int k = 0; k < 5; ++k) open.values[k] = (k % 2 ? -1 : 1) * B(i, k) / 3;
        file.opens.push_back(open);
        PropRewardList list;
        list.firstKey = B(i, 1);
        list.secondKey = B(i, 2);
        list.thirdKey = B(i, 3);
        for (int k = 0; k < 12; ++k) list.values[k] = static_cast<unsigned>(N(i, 20 + k));
        file.lists.push_back(list);
    }
    return file;
}

// ---- character titles --------------------------------------------------------------------------------

std::string BuildCharacterTitleFile(const CharacterTitleFile& file) {
    // Two tables, the titles and the colours they can have, each with its own slot count and
    // record count.
    TableFileWriter out;
    out.U32(SlotsOf(file.titleSlots, file.titles, [](const auto& t) { return t.titleId; }));
    out.U32(static_cast<uint32_t>(file.titles.size()));
    for (const auto& t : file.titles) {
        out.I32(t.titleId);
        out.U32(t.value1);
        out.I32(t.value2);
        // Seven bonuses lie side by side as triples of attribute, apply kind and value. The struct
        // holds them as three arrays instead, so index b has to be the same in all three.
        for (int b = 0; b < 7; ++b) {
            out.I32(t.attributes[b]);
            out.I32(t.applyKinds[b]);
            out.F32(t.values[b]);
        }
        out.U8(t.value3);
        out.I32(t.value4);
        out.I32(t.value5);
        out.LangStrings(t.name);
        out.LangStrings(t.description);
    }
    // A colour's index is a single byte and serves as its slot key, so the table can reach 256
    // slots at most.
    out.U32(SlotsOf(file.colorSlots, file.colors, [](const auto& c) { return c.colorIndex; }));
    out.U32(static_cast<uint32_t>(file.colors.size()));
    for (const auto& c : file.colors) {
        out.U8(c.colorIndex);
        out.U32(c.color);
        out.U16(c.value);
    }
    return out.bytes();
}

// Title ids start at 1 and colour indices at 0. The casts follow the narrow types of the struct's
// fields; for an i above 255 the colour index would start again at 0 and two records would share a
// slot.
CharacterTitleFile SampleCharacterTitleFile(int n) {
    CharacterTitleFile file;
    for (int i = 0; i < n; ++i) {
        PropCharacterTitle t;
        t.titleId = static_cast<short>(i + 1);
        t.value1 = static_cast<unsigned short>(W(i, 1));
        t.value2 = N(i, 2);
        for (int b = 0; b < 7; ++b) {
            t.attributes[b] = N(i, 10 + b);
            t.applyKinds[b] = b;
            t.values[b] = F(i, b);
        }
        t.value3 = static_cast<unsigned char>(B(i, 3));
        t.value4 = N(i, 4);
        t.value5 = N(i, 5);
        t.name = Text("title", i, 1);
        t.description = Text("title", i, 2);
        file.titles.push_back(t);
        PropTitleColor c;
        c.colorIndex = static_cast<unsigned char>(i);
        // The top byte is set to FF and the number goes into the three lower ones: record 1 has N
        // = 1007 and so the colour 0xFF0003EF. Read as a signed integer the colour would be
        // negative.
        c.color = 0xFF000000u | static_cast<unsigned>(N(i, 6));
        c.value = static_cast<unsigned short>(W(i, 7));
        file.colors.push_back(c);
    }
    return file;
}

// ---- constellations ------------------------------------------------------------------------------------

std::string BuildConstellationFile(const std::vector<PropConstellation>& steps) {
    // This table has a record count only and no slot count, because a step is known by its three
    // numbers together and not by one id.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(steps.size()));
    for (const auto& s : steps) {
        out.U8(static_cast<uint8_t>(s.mainNumber));
        out.U8(static_cast<uint8_t>(s.subNumber));
        out.U8(static_cast<uint8_t>(s.level));
        // Writes the whole array of effects, the empty ones too, so records have one size apart
        // from their name. The field effectCount is not written; a reader has to work it out from
        // the effects.
        for (const auto& effect : s.effects) Modif(out, effect);
        for (int value : s.values) out.I32(value);
        out.LangStrings(s.name);
    }
    return out.bytes();
}

std::vector<PropConstellation> SampleConstellations(int n) {
    std::vector<PropConstellation> steps;
    for (int i = 0; i < n; ++i) {
        PropConstellation s;
        // Counts like a clock: five levels to a sub number and four sub numbers to a main number.
        // Record 27 is main 1, sub 1, level 3. Main and sub start at 0 and the level at 1, and no
        // combination comes twice.
        s.mainNumber = i / 20;
        s.subNumber = i / 5 % 4;
        s.level = i % 5 + 1;
        // One to six effects are filled from the front without a gap, and effectCount below is set
        // to the same number. The two lines have to change together.
        for (int k = 0; k <= i % 6; ++k) s.effects[k] = SampleModif(i, k);
        s.effectCount = i % 6 + 1;
        for (int k = 0; k < 6; ++k) s.values[k] = N(i, 10 + k);
        s.name = Text("star", i);
        steps.push_back(s);
    }
    return steps;
}

// ---- achievements ---------------------------------------------------------------------------------------

std::string BuildAchievementFile(const AchievementFile& file) {
    // Achievements and then the achievement levels, each table with slot count and record count.
    // In memory many fields are bytes or shorts, in the file most of them are full integers.
    TableFileWriter out;
    out.U32(SlotsOf(file.slots, file.achievements, [](const auto& a) { return a.id; }));
    out.U32(static_cast<uint32_t>(file.achievements.size()));
    for (const auto& a : file.achievements) {
        out.I32(a.id);
        out.U8(a.inUse);
        out.Bool(a.flag1);
        out.U8(a.value1);
        out.I32(a.group);
        out.I32(a.subKey);
        out.Bool(a.chain);
        out.I32(a.value2);
        out.I32(a.goal);
        out.I32(a.gold);
        out.Bool(a.flag2);
        // The casts give the braces one common type: a list that mixes int and short would not
        // compile in a range-based for. The order is the file's, so item and count alternate
        // before the other two values.
        for (int value : {a.item1, static_cast<int>(a.count1), a.item2, static_cast<int>(a.count2), a.value3,
                          static_cast<int>(a.points)})
            out.I32(value);
        out.LangStrings(a.name);
        out.LangStrings(a.description);
    }
    out.U32(SlotsOf(file.levelSlots, file.levels, [](const auto& l) { return l.level; }));
    out.U32(static_cast<uint32_t>(file.levels.size()));
    for (const auto& l : file.levels) {
        out.I32(l.level);
        out.I32(l.value);
    }
    return out.bytes();
}

// Achievement ids start at 1, so the table announces n + 1 slots; the levels start at 0 and
// announce n.
AchievementFile SampleAchievementFile(int n) {
    AchievementFile file;
    for (int i = 0; i < n; ++i) {
        PropAchievement a;
        a.id = static_cast<unsigned short>(i + 1);
        a.inUse = 1;
        a.flag1 = i % 2 == 0;
        a.value1 = static_cast<unsigned char>(B(i, 1));
        a.group = static_cast<unsigned char>(B(i, 2));
        // Group keys are bytes from B, sub keys run from 0 to 3, and the chain flag is set on
        // records 0, 3, 6 and so on, so chained and single achievements lie mixed in the file.
        a.subKey = static_cast<unsigned short>(i % 4);
        a.chain = i % 3 == 0;
        a.value2 = static_cast<unsigned char>(B(i, 3));
        a.goal = N(i, 4);
        a.gold = N(i, 5);
        a.flag2 = i % 2 == 1;
        a.item1 = N(i, 6);
        // W goes up to 65000, more than a signed short can hold. The remainder by 30000 keeps the
        // count from turning negative, and with it the integer that the writer makes of it. The
        // same holds for count2 and points.
        a.count1 = static_cast<short>(W(i, 7) % 30000);
        a.item2 = N(i, 8);
        a.count2 = static_cast<short>(W(i, 9) % 30000);
        a.value3 = N(i, 10);
        a.points = static_cast<short>(W(i, 11) % 30000);
        a.name = Text("achievement", i, 1);
        a.description = Text("achievement", i, 2);
        file.achievements.push_back(a);
        file.levels.push_back({i, N(i, 12)});
    }
    return file;
}

// ---- relics ------------------------------------------------------------------------------------------------

std::string BuildRelicsFile(const RelicsFile& file) {
    // Relics, altars and the slots' levels follow one another, and then three single settings
    // without a count.
    TableFileWriter out;
    out.U32(SlotsOf(file.relicSlots, file.relics, [](const auto& r) { return r.relicId; }));
    out.U32(static_cast<uint32_t>(file.relics.size()));
    for (const auto& r : file.relics) {
        out.U32(r.relicId);
        out.U32(r.nextRelicId);
        out.U16(r.word1);
        out.U8(r.byte1);
        out.U32(r.kind);
        out.U32(r.expToNext);
        out.U32(r.value1);
        // The three effects of a relic have word-sized attribute and kind, so Modif with its two
        // full integers cannot be used here.
        for (const auto& e : r.effects) {
            out.U16(e.attribute);
            out.U16(e.applyKind);
            out.F32(e.value);
        }
        out.U16(r.word2);
        out.LangStrings(r.name);
        out.LangStrings(r.description);
    }
    out.U32(SlotsOf(file.altarSlots, file.altars, [](const auto& a) { return a.altarId; }));
    out.U32(static_cast<uint32_t>(file.altars.size()));
    for (const auto& a : file.altars) {
        out.U32(a.altarId);
        out.U32(a.value);
        out.U8(a.value2);
    }
    // The count of slot levels is the only header of this list: a level's place in the list is the
    // slot it belongs to.
    out.I32(static_cast<int32_t>(file.slotLevels.size()));
    for (int level : file.slotLevels) out.I32(level);
    out.I32(file.setting1);
    out.I32(file.setting2);
    out.I32(file.invenMax);
    return out.bytes();
}

RelicsFile SampleRelicsFile(int n) {
    RelicsFile file;
    for (int i = 0; i < n; ++i) {
        PropRelics r;
        r.relicId = static_cast<unsigned>(i + 1);
        // Links the relics into one chain that ends in 0: with n = 3 the next ids are 2, 3 and 0.
        // So a walk along the chain meets every relic once and stops, and no link points outside
        // the table.
        r.nextRelicId = i + 1 < n ? static_cast<unsigned>(i + 2) : 0;
        r.word1 = static_cast<unsigned short>(W(i, 1));
        r.byte1 = static_cast<unsigned char>(B(i, 2));
        r.kind = static_cast<unsigned>(i % 4 + 1);
        r.expToNext = static_cast<unsigned>(N(i, 3));
        r.value1 = static_cast<unsigned>(N(i, 4));
        for (int k = 0; k < 3; ++k)
            r.effects[k] = {static_cast<unsigned short>(W(i, 5 + k)), static_cast<unsigned short>(k), F(i, k)};
        r.word2 = static_cast<unsigned short>(W(i, 9));
        r.name = Text("relic", i, 1);
        r.description = Text("relic", i, 2);
        file.relics.push_back(r);
        // Altars are numbered from 0, unlike the relics, which start at 1.
        file.altars.push_back(
            {static_cast<unsigned>(i), static_cast<unsigned>(N(i, 10)), static_cast<unsigned char>(B(i, 11))});
        // Gives 10, 20, 30 and so on, rising, so that the slots open one after another as the
        // level grows.
        file.slotLevels.push_back(10 * (i + 1));
    }
    file.setting1 = 11;
    file.setting2 = 22;
    file.invenMax = 50;
    return file;
}

// ---- infinity tower ----------------------------------------------------------------------------------------

std::string BuildInfinityTowerFile(const InfinityTowerFile& file) {
    // A list of skills with its count, then the tower values with none. Their number is fixed by
    // the struct's array, and a reader has to know it.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.skills.size()));
    for (const auto& s : file.skills) {
        out.U8(static_cast<uint8_t>(s.key));
        out.I32(s.value1);
        out.I32(s.value2);
        out.LangStrings(s.name);
    }
    for (int value : file.towerValues) out.I32(value);
    return out.bytes();
}

// The key is a byte from B: 1, 14, 27 and so on, neither dense nor equal to the position. The
// first key to come back is that of record 250, so a test that looks skills up by key should use
// no more than 250 records.
InfinityTowerFile SampleInfinityTowerFile(int n) {
    InfinityTowerFile file;
    for (int i = 0; i < n; ++i) file.skills.push_back({B(i, 0), N(i, 1), N(i, 2), Text("top skill", i)});
    for (int k = 0; k < 5; ++k) file.towerValues[static_cast<size_t>(k)] = N(0, 50 + k);
    return file;
}

// ---- battlefield --------------------------------------------------------------------------------------------

std::string BuildBattleFieldFile(const BattleFieldFile& file) {
    // The slot count falls back to the number of fields, although the sample's kinds go up to 250.
    // A test that needs other slots sets file.slots.
    TableFileWriter out;
    out.U32(file.slots ? file.slots : static_cast<uint32_t>(file.fields.size()));
    out.U32(static_cast<uint32_t>(file.fields.size()));
    for (const auto& f : file.fields) {
        out.U8(static_cast<uint8_t>(f.kind));
        // Ten integers in the file's order. SampleBattleFieldFile lists the same fields in the
        // same order, so the two lists should be changed together.
        for (int value : {f.headCount, f.value2, f.winningScore, f.duration, f.capacity, f.value6, f.winReward,
                          f.drawReward, f.lossReward, f.waitingTime})
            out.I32(value);
        out.LangStrings(f.text1);
        out.LangStrings(f.text2);
    }
    out.I32(file.setting1);
    out.I32(file.setting2);
    out.I32(file.exitTime);
    return out.bytes();
}

BattleFieldFile SampleBattleFieldFile(int n) {
    BattleFieldFile file;
    for (int i = 0; i < n; ++i) {
        PropBattleField f;
        f.kind = B(i, 0);
        // Pointers to the fields in the order they are written, so that one loop can number them:
        // for i = 0 headCount gets 2 and waitingTime 11. Two fields swapped by a reader then
        // differ by a known amount.
        int* values[] = {&f.headCount, &f.value2,    &f.winningScore, &f.duration,   &f.capacity,
                         &f.value6,    &f.winReward, &f.drawReward,   &f.lossReward, &f.waitingTime};
        for (int k = 0; k < 10; ++k) *values[k] = N(i, k + 1);
        f.text1 = Text("battlefield", i, 1);
        f.text2 = Text("battlefield", i, 2);
        file.fields.push_back(f);
    }
    file.setting1 = 5;
    file.setting2 = 6;
    file.exitTime = 3;
    return file;
}

// A slots value other than 0 goes into the header as it is; 0 makes the table just large enough
// for its highest id. No rows and no slots give a file of two zeros.
std::string BuildBattleFieldShopFile(const std::vector<PropBattleFieldShop>& rows, unsigned slots) {
    TableFileWriter out;
    out.U32(SlotsOf(slots, rows, [](const auto& r) { return r.id; }));
    out.U32(static_cast<uint32_t>(rows.size()));
    for (const auto& r : rows) {
        out.I32(r.id);
        out.I32(r.itemIndex);
        out.I32(r.price);
    }
    return out.bytes();
}

// Ids start at 0, so n rows take exactly n slots.
std::vector<PropBattleFieldShop> SampleBattleFieldShop(int n) {
    std::vector<PropBattleFieldShop> rows;
    for (int i = 0; i < n; ++i) rows.push_back({i, N(i, 1), N(i, 2)});
    return rows;
}

std::string BuildCashShopViewFile(const std::vector<PropCashShopView>& rows) {
    TableFileWriter out;
    // The slot count and the record count are the same number here, because view ids are not slot
    // numbers. A reader still has to take both.
    out.U32(static_cast<uint32_t>(rows.size()));
    out.U32(static_cast<uint32_t>(rows.size()));
    for (const auto& r : rows) {
        out.I32(r.value1);
        out.I32(r.viewId);
        out.I32(r.value3);
        // Fifteen pairs in the sample, and no count before them: unused pairs are written too, and
        // the struct's array decides how many there are.
        for (const auto& pair : r.pairs) {
            out.I32(pair[0]);
            out.I32(pair[1]);
        }
    }
    return out.bytes();
}

std::vector<PropCashShopView> SampleCashShopView(int n) {
    std::vector<PropCashShopView> rows;
    for (int i = 0; i < n; ++i) {
        PropCashShopView r;
        r.value1 = N(i, 0);
        r.viewId = i + 1;
        r.value3 = N(i, 2);
        // The first halves use numbers 10 to 24 and the second halves 30 to 44, so no value comes
        // twice in a record and a pair read the wrong way round is noticed.
        for (int p = 0; p < 15; ++p) r.pairs[p][0] = N(i, 10 + p), r.pairs[p][1] = N(i, 30 + p);
        rows.push_back(r);
    }
    return rows;
}

// ---- weekly schedule -------------------------------------------------------------------------------------------

std::string BuildWeekEventFile(const WeekEventFile& file) {
    // The file is a fixed row of sheets, and the number of sheets is not written. A sheet without
    // events still puts down its count of 0, which keeps the following sheet in its place.
    TableFileWriter out;
    for (const auto& sheet : file) {
        out.U32(static_cast<uint32_t>(sheet.size()));
        for (const auto& e : sheet) {
            out.I32(e.id);
            out.Bool(e.enabled);
            for (int value : {e.value1, e.showOrder, e.dailyLimit, e.kind, e.subKind, e.contentId}) out.I32(value);
            // The flags are written from index 0 on, while the sample sets days 1 to 7 and leaves
            // index 0 as it is. A reader has to skip or keep that first flag, or its days are
            // shifted by one.
            for (bool flag : e.dayFlags) out.Bool(flag);
            // Time windows are four plain integers each. The field hasWindows is not written, so a
            // reader has to find it out from the hours and minutes.
            for (const auto& w : e.windows)
                for (int value : {w.startHour, w.startMinute, w.endHour, w.endMinute}) out.I32(value);
        }
    }
    return out.bytes();
}

// Fills the first sheet alone; the others are written as empty ones, so a file from this sample
// also shows whether empty sheets are read properly.
WeekEventFile SampleWeekEventFile(int n) {
    WeekEventFile file;
    for (int i = 0; i < n; ++i) {
        PropWeekEvent e;
        e.id = i + 1;
        e.enabled = true;
        e.value1 = N(i, 1);
        e.showOrder = n - i; // the list comes back reversed
        e.dailyLimit = i % 3;
        // Nine kinds in turn, with the sub kind rising after each round: record 10 is kind 1, sub
        // kind 1. Kind and sub kind together name one event.
        e.kind = i % 9;
        e.subKind = i / 9;
        e.contentId = N(i, 2);
        // Neighbouring events run on opposite days: record 0 on days 2, 4 and 6, record 1 on days
        // 1, 3, 5 and 7. So on any day of the week about half of the events are running.
        for (int d = 1; d <= 7; ++d) e.dayFlags[d] = (d + i) % 2 == 0;
        // The evening window, 20:00 to 21:00, is put before the one at noon, 12:30 to 13:15, on
        // purpose of the order: file order is not time order, and code that takes the first window
        // for the next one gives a wrong answer.
        e.windows[0] = {20, 0, 21, 0};
        e.windows[1] = {12, 30, 13, 15};
        e.hasWindows = true;
        file[0].push_back(e);
    }
    return file;
}

// ---- duel and tier --------------------------------------------------------------------------------------------

std::string BuildOneOnOneMatchFile(const OneOnOneMatchFile& file) {
    // Titles, rewards and settings of the duel. Titles and rewards write their size twice, as slot
    // count and as record count; the settings have no count.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.titles.size()));
    out.U32(static_cast<uint32_t>(file.titles.size()));
    for (const auto& t : file.titles) {
        for (int value : {t.id, t.minPoints, t.percentLimit, t.value4}) out.I32(value);
        out.Str(t.icon);
        out.LangStrings(t.name);
    }
    out.U32(static_cast<uint32_t>(file.rewards.size()));
    out.U32(static_cast<uint32_t>(file.rewards.size()));
    for (const auto& r : file.rewards)
        for (int value : r.values) out.I32(value);
    for (int value : file.settings) out.I32(value);
    return out.bytes();
}

OneOnOneMatchFile SampleOneOnOneMatchFile(int n) {
    OneOnOneMatchFile file;
    // With n = 3 the titles need 3000, 2000 and 1000 points and have the percentages 5, 10 and 0.
    // The last one has no percentage limit value, so it stays for those who meet none of the
    // others.
    for (int i = 0; i < n; ++i) {
        // Titles from the best down: more points and a smaller top percentage first.
        file.titles.push_back({i + 1, 1000 * (n - i), i + 1 == n ? 0 : 5 * (i + 1), N(i, 4), Text("duel icon", i),
                               Text("duel title", i)});
        PropOneOnOneReward reward;
        for (int k = 0; k < 10; ++k) reward.values[k] = N(i, k);
        // The reward's first value is its number, counted from 1, and takes the place of the N
        // value set in the loop.
        reward.values[0] = i + 1;
        file.rewards.push_back(reward);
    }
    for (int k = 0; k < 14; ++k) file.settings[static_cast<size_t>(k)] = N(0, 60 + k);
    return file;
}

std::string BuildTierFile(const TierFile& file) {
    // The settings open this file, before the tiers and without a count, and the tiers have a
    // single count. The other tables with settings put them at the end or beside a count.
    TableFileWriter out;
    for (int value : file.settings) out.I32(value);
    out.U32(static_cast<uint32_t>(file.tiers.size()));
    for (const auto& t : file.tiers) {
        out.U8(static_cast<uint8_t>(t.race));
        out.U8(static_cast<uint8_t>(t.group));
        out.U8(static_cast<uint8_t>(t.level));
        out.U32(t.expGoal);
        out.Str(t.icon);
        // A tier has four places for bonuses. Missing ones are filled with an empty bonus, and a
        // fifth would be left out without a word, so the record keeps its size whatever the list
        // holds.
        for (size_t b = 0; b < 4; ++b) Modif(out, b < t.bonuses.size() ? t.bonuses[b] : ItemAttrModif());
        out.U32(t.gold);
        // Items and counts are tested against their own lists, so lists of different length are
        // still written without reading past the end; a missing half becomes 0.
        for (size_t r = 0; r < 3; ++r) {
            out.U32(r < t.rewardItems.size() ? static_cast<uint32_t>(t.rewardItems[r]) : 0);
            out.U32(r < t.rewardCounts.size() ? static_cast<uint32_t>(t.rewardCounts[r]) : 0);
        }
        out.LangStrings(t.title);
    }
    return out.bytes();
}

TierFile SampleTierFile(int n) {
    TierFile file;
    file.settings = {5000, 900, 40000, 60, 20, 0, 22, 30, 18026, 2, 300};
    for (int i = 0; i < n; ++i) {
        PropTier t;
        // Six records make a group: three races at level 1 and then the same three at level 2.
        // Record 4 is race 1, group 1, level 2, and record 7 is race 1, group 2, level 1. Race,
        // group and level together are unique.
        t.race = i % 3;
        t.group = i / 6 + 1;
        t.level = i % 6 / 3 + 1;
        t.expGoal = static_cast<unsigned>(N(i, 1));
        t.icon = Text("tier", i);
        // One to four bonuses, so the writer's padding is used for three records out of four.
        for (int b = 0; b <= i % 4; ++b) t.bonuses.push_back(SampleModif(i, b));
        t.gold = static_cast<unsigned>(N(i, 2));
        // None to three rewards. Both lists grow in the same step, joined by the comma, so item
        // and count stay at the same index.
        for (int r = 0; r < i % 4; ++r) t.rewardItems.push_back(N(i, 3 + r)), t.rewardCounts.push_back(r + 1);
        t.title = Text("tier title", i);
        file.tiers.push_back(t);
    }
    return file;
}

// ---- monster collection, siege, agit war -------------------------------------------------------------------

std::string BuildCollectionFile(const CollectionFile& file) {
    // Groups of monsters first, then the monsters themselves. Neither table has a slot count,
    // since both are found by ids that are not dense.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.groups.size()));
    for (const auto& g : file.groups) {
        out.I32(g.zoneId);
        // Ten places for monster ids, filled up with 0 when a group has fewer. So 0 cannot be used
        // as the id of a real monster here.
        for (size_t m = 0; m < 10; ++m) out.I32(m < g.monsters.size() ? g.monsters[m] : 0);
        out.I32(g.rewardGold);
        out.I32(g.value1);
        out.I32(g.value2);
    }
    out.U32(static_cast<uint32_t>(file.monsters.size()));
    for (const auto& m : file.monsters) {
        for (int value : {m.monsterId, m.value1, m.value2, m.collectionItem}) out.I32(value);
        out.Str(m.text);
        out.I32(m.value3);
        out.I32(m.value4);
        for (size_t b = 0; b < 2; ++b) Modif(out, b < m.bonuses.size() ? m.bonuses[b] : ItemAttrModif());
        // The number of levels is written and then exactly that many amounts. The loop goes by
        // levelCount and not by the array's size, so levelCount must not be larger than the array.
        out.U8(static_cast<uint8_t>(m.levelCount));
        for (int l = 0; l < m.levelCount; ++l) out.I32(m.levelAmounts[l]);
    }
    return out.bytes();
}

CollectionFile SampleCollectionFile(int n) {
    CollectionFile file;
    for (int i = 0; i < n; ++i) {
        PropCollectionGroup g;
        g.zoneId = N(i, 0);
        // One to ten monsters, with ids that belong to this group alone: group 2 starts at 2011.
        // Every tenth group is full and gets no padding.
        for (int m = 0; m <= i % 10; ++m) g.monsters.push_back(N(i, 10 + m));
        g.rewardGold = N(i, 1);
        g.value1 = N(i, 2);
        g.value2 = N(i, 3);
        file.groups.push_back(g);
        PropCollectionMonster m;
        // This is the id of the group's first monster, so a group always has one member that is
        // described in the second table. Its other members have no record there.
        m.monsterId = N(i, 10);
        m.value1 = N(i, 4);
        m.value2 = N(i, 5);
        m.collectionItem = N(i, 6);
        m.text = Text("monster", i);
        m.value3 = N(i, 7);
        m.value4 = N(i, 8);
        for (int b = 0; b <= i % 2; ++b) m.bonuses.push_back(SampleModif(i, b));
        // Goes from 0 to 5, so record 0 and each sixth one after it have no amounts at all. The
        // amounts themselves rise by tens, 10, 20, 30.
        m.levelCount = i % 6;
        for (int l = 0; l < m.levelCount; ++l) m.levelAmounts[l] = 10 * (l + 1);
        file.monsters.push_back(m);
    }
    return file;
}

std::string BuildSiegeFile(const SiegeFile& file) {
    // There is one summary and one info block, so they are written without a count. The reward
    // brackets after them are the only list in the file.
    TableFileWriter out;
    for (int value : file.summary.values) out.I32(value);
    out.F32(file.summary.rate);
    out.I32(file.summary.value);
    out.U16(file.summary.word);
    for (unsigned value : file.info.values) out.U32(value);
    // Item and count alternate in the file but are two arrays in the struct, hence the loop by
    // index and not by element.
    for (int r = 0; r < 4; ++r) {
        out.U32(file.info.rewardItems[r]);
        out.U32(file.info.rewardCounts[r]);
    }
    out.LangStrings(file.info.text1);
    out.LangStrings(file.info.text2);
    out.U32(static_cast<uint32_t>(file.info.rewards.size()));
    for (const auto& r : file.info.rewards) {
        out.U32(r.threshold);
        for (unsigned value : r.values) out.U32(value);
        out.Str(r.text);
    }
    return out.bytes();
}

// Summary and info do not depend on n: with n = 0 they are still complete and only the list of
// brackets is empty.
SiegeFile SampleSiegeFile(int n) {
    SiegeFile file;
    for (int k = 0; k < 6; ++k) file.summary.values[k] = N(0, k);
    file.summary.rate = 1.5f;
    file.summary.value = 77;
    file.summary.word = 88;
    file.info.values[0] = 11;
    file.info.values[1] = 12;
    for (int r = 0; r < 4; ++r)
        file.info.rewardItems[r] = static_cast<unsigned>(N(1, r)),
        file.info.rewardCounts[r] = static_cast<unsigned>(r + 1);
    file.info.text1 = "siege 1";
    file.info.text2 = "siege 2";
    for (int i = 0; i < n; ++i) {
        PropSiegeReward r;
        // With n = 3 the thresholds are 3000, 2000 and 1000. A search from the front can stop at
        // the first threshold that is not above the points: 2500 points stop at the second
        // bracket.
        r.threshold = static_cast<unsigned>(1000 * (n - i)); // descending: the highest bracket reached
        for (int k = 0; k < 4; ++k) r.values[k] = static_cast<unsigned>(N(i, k));
        r.text = Text("bracket", i);
        file.info.rewards.push_back(r);
    }
    return file;
}

std::string BuildAgitWarFile(const AgitWarFile& file) {
    // The field agitId is not among the bytes: a record's number is its position, counted from 1,
    // as the sample sets it. Reordering the records therefore renumbers them.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.agits.size()));
    out.U32(static_cast<uint32_t>(file.agits.size()));
    for (const auto& a : file.agits) {
        for (int value : {a.group, a.zoneId, a.value3, a.minLevel, a.maxLevel}) out.I32(value);
        for (int value : a.values) out.I32(value);
        out.Str(a.text);
        out.I32(a.value10);
        out.LangStrings(a.name);
    }
    out.I32(file.minSiegePoint);
    out.I32(file.minGuildLevel);
    out.I32(file.third);
    return out.bytes();
}

AgitWarFile SampleAgitWarFile(int n) {
    AgitWarFile file;
    for (int i = 0; i < n; ++i) {
        PropAgit a;
        a.agitId = i + 1;
        a.group = i % 2;
        a.zoneId = N(i, 1);
        a.value3 = N(i, 2);
        // The level bands touch without overlapping: 10 to 19, then 20 to 29, then 30 to 39. A
        // level from 10 on belongs to one record at most, which makes a search by level clear.
        a.minLevel = 10 * (i + 1);
        a.maxLevel = 10 * (i + 2) - 1;
        for (int k = 0; k < 4; ++k) a.values[k] = N(i, 3 + k);
        a.text = Text("agit text", i);
        a.value10 = N(i, 9);
        a.name = Text("agit", i);
        file.agits.push_back(a);
    }
    file.minSiegePoint = 500;
    file.minGuildLevel = 3;
    file.third = 9;
    return file;
}

// ---- event rewards -----------------------------------------------------------------------------------------

std::string BuildHookConnectRewardFile(const std::vector<HookConnectRecord>& records) {
    // A record is a language together with a reward, and both are needed to tell records apart.
    // The size is written twice, as slot count and record count.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(records.size()));
    out.U32(static_cast<uint32_t>(records.size()));
    for (const auto& [language, r] : records) {
        out.U8(static_cast<uint8_t>(language));
        out.U8(static_cast<uint8_t>(r.step));
        out.I32(r.value1);
        out.I32(r.value2);
        // Five places for items with their counts. Item and count are padded separately with 0,
        // and the count is only a word wide while the item is a full integer.
        for (size_t p = 0; p < 5; ++p) {
            out.I32(p < r.itemIds.size() ? r.itemIds[p] : 0);
            out.U16(p < r.itemCounts.size() ? static_cast<uint16_t>(r.itemCounts[p]) : 0);
        }
    }
    return out.bytes();
}

std::vector<HookConnectRecord> SampleHookConnectRewards(int n) {
    std::vector<HookConnectRecord> records;
    for (int i = 0; i < n; ++i) {
        PropHookConnectReward r;
        r.step = i + 1;
        r.value1 = N(i, 1);
        r.value2 = N(i, 2);
        for (int p = 0; p <= i % 5; ++p)
            r.itemIds.push_back(N(i, 3 + p)), r.itemCounts.push_back(static_cast<short>(p + 1));
        // The same reward is entered for languages 0 and 1, so n = 3 gives six records and the
        // steps 1, 1, 2, 2, 3, 3. A reader that does not separate the languages would see each
        // step twice.
        records.push_back({0, r});
        records.push_back({1, r});
    }
    return records;
}

std::string BuildAccessTimeEventFile(const std::vector<PropAccessTimeEvent>& rewards) {
    // A single count heads the table, and ids, minutes and reward kinds are words.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(rewards.size()));
    for (const auto& r : rewards) {
        out.U16(static_cast<uint16_t>(r.id));
        out.U16(static_cast<uint16_t>(r.minutes));
        out.U16(static_cast<uint16_t>(r.rewardKind));
        // Races are numbered 1 and 2, so the arrays are used from index 1. Index 0 is not written,
        // and a value put there is lost.
        for (int race = 1; race <= 2; ++race) {
            out.U32(static_cast<uint32_t>(r.itemIds[race]));
            out.U32(static_cast<uint32_t>(r.amounts[race]));
        }
    }
    return out.bytes();
}

std::vector<PropAccessTimeEvent> SampleAccessTimeEvents(int n) {
    std::vector<PropAccessTimeEvent> rewards;
    for (int i = 0; i < n; ++i) {
        PropAccessTimeEvent r;
        r.id = i;
        // Gives 30, 60, 90 minutes and so on, rising with the id, so the rewards are already in
        // the order in which they are reached.
        r.minutes = 30 * (i + 1);
        r.rewardKind = i % 3;
        for (int race = 1; race <= 2; ++race) r.itemIds[race] = N(i, race), r.amounts[race] = N(i, 10 + race);
        rewards.push_back(r);
    }
    return rewards;
}

std::string BuildAttendanceBody(const std::vector<AttendanceDay>& days, const std::vector<AttendanceDay>& serials) {
    // Two lists of days in the same form, the plain days and the serial ones, lie directly behind
    // one another. The byte count before each is the only thing that separates them, so it also
    // has to be written for an empty list, and neither may hold more than 255 days.
    TableFileWriter out;
    for (const auto* list : {&days, &serials}) {
        out.U8(static_cast<uint8_t>(list->size()));
        for (const auto& d : *list) {
            out.U16(static_cast<uint16_t>(d.key));
            // The rewards of races 1 and 2, item and then count; index 0 is left out, as in the
            // other tables by race.
            for (int race = 1; race <= 2; ++race) {
                out.U32(d.rewards[static_cast<size_t>(race)].first);
                out.U16(static_cast<uint16_t>(d.rewards[static_cast<size_t>(race)].second));
            }
            // Cash is written as a word but gold as a full 32-bit number, so a cash amount above
            // 65535 would be cut.
            out.U16(static_cast<uint16_t>(d.cash));
            out.U32(d.gold);
        }
    }
    return out.bytes();
}

// ---- field boss, guild dungeon, treasure map -----------------------------------------------------------------

std::string BuildFieldBossFile(const FieldBossFile& file) {
    // The bosses, then the bands of ranks with their bonus. Nearly everything here is a word, also
    // both kinds of count; only the flag, the shown number and the image differ.
    TableFileWriter out;
    out.U16(static_cast<uint16_t>(SlotsOf(file.slots, file.bosses, [](const auto& b) { return b.id; })));
    out.U16(static_cast<uint16_t>(file.bosses.size()));
    for (const auto& b : file.bosses) {
        out.U16(static_cast<uint16_t>(b.id));
        out.U16(static_cast<uint16_t>(b.monsterId));
        out.Bool(b.flag);
        out.U16(static_cast<uint16_t>(b.firstSpawnHour));
        out.U16(static_cast<uint16_t>(b.spawnInterval));
        out.I32(b.shownNumber);
        out.U16(static_cast<uint16_t>(b.moveCost));
        out.U16(static_cast<uint16_t>(b.rewardItem));
        out.U16(static_cast<uint16_t>(b.spare));
        out.Str(b.image);
        out.U16(static_cast<uint16_t>(b.zoneId));
        // The rewards have no count of their own: the whole array is written, so unused places go
        // in as 0.
        for (int reward : b.rewards) out.U16(static_cast<uint16_t>(reward));
    }
    out.U16(static_cast<uint16_t>(file.bands.size()));
    out.U16(static_cast<uint16_t>(file.bands.size()));
    for (const auto& band : file.bands)
        for (int value : {band.lowRank, band.highRank, band.count, band.bonus}) out.U16(static_cast<uint16_t>(value));
    return out.bytes();
}

FieldBossFile SampleFieldBossFile(int n) {
    FieldBossFile file;
    for (int i = 0; i < n; ++i) {
        PropFieldBoss b;
        b.id = i + 1;
        b.monsterId = W(i, 1);
        b.flag = i % 2 == 0;
        // Runs through the hours 0 to 23 and then starts again, so the hour is valid for any n.
        b.firstSpawnHour = i % 24;
        b.spawnInterval = 3;
        b.shownNumber = N(i, 2);
        b.moveCost = W(i, 3);
        b.rewardItem = W(i, 4);
        b.spare = W(i, 5);
        b.zoneId = W(i, 6);
        b.image = Text("boss", i);
        for (int k = 0; k < 12; ++k) b.rewards[k] = W(i, 10 + k);
        file.bosses.push_back(b);
    }
    // Three bands whatever n is. They join without a gap, rank 1, ranks 2 to 10 and ranks 11 to
    // 100, so a rank falls into one band only and rank 101 into none.
    file.bands = {{1, 1, 30, 10}, {2, 10, 20, 5}, {11, 100, 10, 0}};
    return file;
}

std::string BuildGuildDungeonFile(const std::vector<PropGuildDungeon>& dungeons) {
    TableFileWriter out;
    // The size stands for both slots and records, since the dungeons are found by dungeonId, which
    // is independent of their place in the file.
    out.U32(static_cast<uint32_t>(dungeons.size()));
    out.U32(static_cast<uint32_t>(dungeons.size()));
    for (const auto& d : dungeons) {
        // The integers are signed in memory and are written through a cast that keeps their bits,
        // in the file's order with the spare ones in between.
        for (int value : {d.rowNumber, d.spare1, d.guildLevel, d.bossIndex, d.dungeonId, d.summonLimit, d.summonCost,
                          d.spare2, d.spare3})
            out.U32(static_cast<uint32_t>(value));
        for (int value : d.rewardItems) out.U32(static_cast<uint32_t>(value));
        out.Str(d.image);
    }
    return out.bytes();
}

std::vector<PropGuildDungeon> SampleGuildDungeons(int n) {
    std::vector<PropGuildDungeon> dungeons;
    for (int i = 0; i < n; ++i) {
        PropGuildDungeon d;
        d.rowNumber = i + 1;
        d.spare1 = N(i, 1);
        d.guildLevel = i + 2;
        d.bossIndex = N(i, 2);
        // Ids go down from 100, so they stay positive for up to 100 records. The row number goes
        // up at the same time, so the two cannot be mistaken for one another.
        d.dungeonId = 100 - i; // the map comes back reversed
        d.summonLimit = i % 3 + 1;
        d.summonCost = N(i, 3);
        d.spare2 = N(i, 4);
        d.spare3 = N(i, 5);
        for (int k = 0; k < 5; ++k) d.rewardItems[k] = N(i, 10 + k);
        d.image = Text("guild boss", i);
        dungeons.push_back(d);
    }
    return dungeons;
}

std::string BuildTreasureMapFile(const std::vector<PropTreasureMap>& maps, unsigned slots) {
    // Without a given slot count the number of maps is used. The sample's ids are 1, 1001, 2001,
    // so a table indexed by id would need far more slots than that.
    TableFileWriter out;
    out.U32(slots ? slots : static_cast<uint32_t>(maps.size()));
    out.U32(static_cast<uint32_t>(maps.size()));
    for (const auto& m : maps) {
        out.U32(static_cast<uint32_t>(m.id));
        // The rewards are counted in one byte, so a map can have 255 of them at most. A map
        // without rewards writes the 0 and nothing more.
        out.U8(static_cast<uint8_t>(m.rewards.size()));
        for (const auto& r : m.rewards) {
            out.U32(static_cast<uint32_t>(r.value1));
            out.U32(static_cast<uint32_t>(r.value2));
        }
    }
    return out.bytes();
}

std::vector<PropTreasureMap> SampleTreasureMaps(int n) {
    std::vector<PropTreasureMap> maps;
    for (int i = 0; i < n; ++i) {
        PropTreasureMap m;
        m.id = N(i, 0);
        // None to three rewards in turn, starting with none: the first map is the empty case and
        // the next one already has to begin at the right byte.
        for (int r = 0; r < i % 4; ++r) m.rewards.push_back({N(i, 1 + r), r + 1});
        maps.push_back(m);
    }
    return maps;
}

// ---- auction -----------------------------------------------------------------------------------------------

std::string BuildAuctionFile(const AuctionFile& file) {
    // Three tables: the names of the category tree, the categories and the items. Their counts are
    // written twice, and the items use a word for the kind where the categories use a byte.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.names.size()));
    out.U32(static_cast<uint32_t>(file.names.size()));
    for (const auto& name : file.names) {
        // A fixed byte in front of each name, which comes from no field of the record. A reader
        // has to take it before the node id or the rest of the record is out of line.
        out.U8(1);
        out.I32(name.nodeId);
        out.I32(name.depth);
        out.LangStrings(name.name);
    }
    out.U32(static_cast<uint32_t>(file.categories.size()));
    out.U32(static_cast<uint32_t>(file.categories.size()));
    for (const auto& c : file.categories) {
        out.U8(static_cast<uint8_t>(c.kind));
        out.I32(c.id1);
        out.I32(c.id2);
        out.U8(static_cast<uint8_t>(c.id3));
        out.U32(static_cast<uint32_t>(c.gold));
    }
    out.U32(static_cast<uint32_t>(file.items.size()));
    out.U32(static_cast<uint32_t>(file.items.size()));
    for (const auto& item : file.items) {
        out.U16(static_cast<uint16_t>(item.kind));
        out.U32(static_cast<uint32_t>(item.itemIndex));
        out.U32(static_cast<uint32_t>(item.gold));
    }
    return out.bytes();
}

AuctionFile SampleAuctionFile(int n) {
    AuctionFile file;
    for (int i = 0; i < n; ++i) {
        file.names.push_back({i + 1, i % 3 + 1, Text("node", i)});
        // The three ids count in threes: record 13 has id1 = 2, id2 = 1 and id3 = 1. So the triple
        // is unique, while the kind runs on its own from 0 to 3.
        file.categories.push_back({i % 4, i / 9 + 1, i / 3 % 3, i % 3, N(i, 1)});
        file.items.push_back({i % 5, N(i, 2), N(i, 3)});
    }
    return file;
}

// ---- devil dungeon -----------------------------------------------------------------------------------------

std::string BuildDevilDungeonFile(const DevilDungeonFile& file) {
    // One header number, then shop, slates and recipes, each with a single count.
    TableFileWriter out;
    out.U32(file.header);
    out.U32(static_cast<uint32_t>(file.shop.size()));
    for (const auto& shop : file.shop)
        for (int value : shop.values) out.I32(value);
    out.U32(static_cast<uint32_t>(file.slates.size()));
    for (const auto& s : file.slates) {
        // The slate's cumulativeExp is not written, since it is the sum of the exp of the levels
        // below. A reader has to add it up while going through the levels in order.
        for (int value : {s.slateId, s.group, s.level, s.exp, s.materialExp, s.spare}) out.I32(value);
        for (const auto& bonus : s.bonuses) Modif(out, bonus);
    }
    out.U32(static_cast<uint32_t>(file.recipes.size()));
    for (const auto& r : file.recipes) {
        out.I32(r.synthesisId);
        for (int value : r.values) out.I32(value);
        for (int value : {r.itemKey1, r.itemKey2, r.parentId, r.parentValue}) out.I32(value);
        out.LangStrings(r.name);
    }
    return out.bytes();
}

DevilDungeonFile SampleDevilDungeonFile(int n) {
    DevilDungeonFile file;
    file.header = 7;
    for (int i = 0; i < n; ++i) {
        file.shop.push_back({{N(i, 1), N(i, 2), N(i, 3)}});
        // Three levels for each slate, one behind the other, so n = 2 gives six slate records with
        // the ids 30000 and 30001.
        for (int level = 1; level <= 3; ++level) {
            PropSlateInfo s;
            s.slateId = 30000 + i;
            s.group = i % 2;
            s.level = level;
            // The last level has 0, as there is no further level to reach. The cumulative values
            // below belong to these numbers: level 2 starts at 100 and level 3 at 100 + 200 = 300.
            // Whoever changes one has to change the other.
            s.exp = level < 3 ? 100 * level : 0;
            s.cumulativeExp = level == 1 ? 0 : level == 2 ? 100 : 300;
            s.materialExp = 10 * level;
            s.spare = N(i, level);
            for (int b = 0; b < 5; ++b) s.bonuses[b] = SampleModif(i, b + level);
            file.slates.push_back(s);
        }
        PropSlateSynthesis r;
        r.synthesisId = i + 1;
        for (int k = 0; k < 3; ++k) r.values[k] = N(i, 10 + k);
        r.itemKey1 = N(i, 20);
        r.itemKey2 = N(i, 21);
        // A recipe's parent comes earlier in the file: recipe 3 has parent 1, recipe 4 also 1 and
        // recipe 5 parent 2. Recipes 1 and 2 have parent 0, an id that no recipe has, which makes
        // them the roots. The parent's value follows the parent's number, not the recipe's.
        r.parentId = i / 2;
        r.parentValue = N(i / 2, 22);
        r.name = Text("recipe", i);
        file.recipes.push_back(r);
    }
    return file;
}

std::string BuildDevilDungeonZones(const std::vector<PropDevilDungeonZone>& zones) {
    // A message body and not a table file, so the count is one byte and there are no slots. It
    // does not belong to the files that BuildFeatureTableFiles collects.
    TableFileWriter out;
    out.U8(static_cast<uint8_t>(zones.size()));
    for (const auto& zone : zones) {
        for (int value : zone.values) out.I32(value);
        out.Str(zone.name);
    }
    return out.bytes();
}

// ---- emoji ---------------------------------------------------------------------------------------------

std::string BuildEmojiFile(const std::vector<EmojiRecord>& records) {
    // Number, picture and category are integers, and so are the flags, which take a full integer
    // each. The bracketed codes in info are not written, only the bare ones.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(records.size()));
    out.U32(static_cast<uint32_t>(records.size()));
    for (const auto& r : records) {
        for (int value : {r.info.id, r.info.pictureKind, r.info.category, r.info.pictureNumber}) out.I32(value);
        for (int flag : r.info.flags) out.I32(flag);
        for (const auto& code : r.bare) out.Str(code);
    }
    return out.bytes();
}

std::vector<EmojiRecord> SampleEmojis(int n) {
    std::vector<EmojiRecord> records;
    // Maps the four codes of the struct to the places of the strings in the file: code 3 comes
    // from string 4, and string 3 belongs to none of them.
    const int languages[] = {0, 1, 2, 4};
    for (int i = 0; i < n; ++i) {
        EmojiRecord r;
        r.info.id = i + 1;
        r.info.pictureKind = i % 2;
        r.info.category = i % 6 + 1;
        r.info.pictureNumber = N(i, 1);
        for (int l = 0; l < 4; ++l) {
            r.info.flags[l] = 1;
            // The file holds the bare form with a capital, "Smile0_0", and info.codes the form
            // expected after reading, "(smile0_0)", in brackets and small letters. A test can so
            // compare the two without computing the code itself.
            r.bare[static_cast<size_t>(languages[l])] = "Smile" + std::to_string(i) + "_" + std::to_string(l);
            r.info.codes[l] = "(smile" + std::to_string(i) + "_" + std::to_string(l) + ")";
        }
        // Place 3 gets a text although no code uses it. If a reader kept it, or did not skip it,
        // this word would appear among the codes.
        r.bare[3] = "dropped";
        records.push_back(r);
    }
    return records;
}

// ---- level rewards and packages -------------------------------------------------------------------------

std::string BuildLevelRewardFile(const std::vector<PropLevelReward>& rewards) {
    // One count and then the rewards. As in the other rewards by race, only indices 1 and 2 of the
    // arrays are written.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(rewards.size()));
    for (const auto& r : rewards) {
        out.U16(static_cast<uint16_t>(r.id));
        out.U32(static_cast<uint32_t>(r.rewardFlag));
        out.Bool(r.enabled);
        out.U16(static_cast<uint16_t>(r.requiredLevel));
        out.U16(static_cast<uint16_t>(r.rewardKind));
        for (int race = 1; race <= 2; ++race) {
            out.U32(static_cast<uint32_t>(r.itemIds[race]));
            out.U32(static_cast<uint32_t>(r.amounts[race]));
        }
    }
    return out.bytes();
}

std::vector<PropLevelReward> SampleLevelRewards(int n) {
    std::vector<PropLevelReward> rewards;
    for (int i = 0; i < n; ++i) {
        PropLevelReward r;
        r.id = i + 1;
        // The flag number starts at 0 while the id starts at 1, so code that takes one for the
        // other is off by one and fails.
        r.rewardFlag = i;
        r.enabled = true;
        r.requiredLevel = 10 * (i + 1);
        r.rewardKind = i % 3;
        for (int race = 1; race <= 2; ++race) r.itemIds[race] = N(i, race), r.amounts[race] = N(i, 5 + race);
        rewards.push_back(r);
    }
    return rewards;
}

std::string BuildLevelPackageFile(const LevelPackageFile& file) {
    // A fixed row of sheets, like the weekly schedule: each sheet writes its own count, but
    // nothing tells how many sheets there are.
    TableFileWriter out;
    for (const auto& sheet : file) {
        out.U32(static_cast<uint32_t>(sheet.size()));
        for (const auto& p : sheet) {
            out.I32(p.packageKey);
            out.U8(static_cast<uint8_t>(p.step));
            out.U16(static_cast<uint16_t>(p.value));
            // The rewards are counted in one byte, and the values inside a reward have no count.
            out.U8(static_cast<uint8_t>(p.rewards.size()));
            for (const auto& r : p.rewards)
                for (int value : r.values) out.I32(value);
        }
    }
    return out.bytes();
}

LevelPackageFile SampleLevelPackageFile(int n) {
    LevelPackageFile file;
    for (int i = 0; i < n; ++i) {
        PropLevelPackage p;
        // Two records make one package: record 3 is package 101, step 2. With an odd n the last
        // package has only its first step.
        p.packageKey = 100 + i / 2;
        p.step = i % 2 + 1;
        p.value = W(i, 1);
        // None, one or two rewards. For i = 2 and r = 1 the values are 2002, 2007, 2011 and 1, so
        // the four columns can be told apart.
        for (int r = 0; r < i % 3; ++r) p.rewards.push_back({{N(i, r), N(i, r + 5), N(i, r + 9), r}});
        file[0].push_back(p);
    }
    return file;
}

// ---- characteristics --------------------------------------------------------------------------------------

std::string BuildCharacteristicFile(const CharacteristicFile& file) {
    // Three single numbers stand before the count, so the number of records is the fourth value in
    // the file and not the first.
    TableFileWriter out;
    out.I32(file.header1);
    out.I32(file.header2);
    out.I32(file.resetCoin);
    out.U32(static_cast<uint32_t>(file.records.size()));
    for (const auto& c : file.records) {
        out.U16(static_cast<uint16_t>(c.id));
        out.U16(static_cast<uint16_t>(c.requiredLevel));
        out.U16(static_cast<uint16_t>(c.level));
        out.U32(c.pointCost);
        out.U32(c.goldCost);
        out.U16(static_cast<uint16_t>(c.icon));
        out.LangStrings(c.name);
        out.LangStrings(c.description);
        // Five places for effects at the end of the record, after the texts. Short lists are
        // filled up with empty effects and longer ones are cut at five.
        for (size_t e = 0; e < 5; ++e) Modif(out, e < c.effects.size() ? c.effects[e] : ItemAttrModif());
    }
    return out.bytes();
}

CharacteristicFile SampleCharacteristicFile(int n) {
    CharacteristicFile file;
    file.header1 = 3;
    file.header2 = 4;
    file.resetCoin = 1201;
    for (int i = 0; i < n; ++i) {
        PropCharacteristic c;
        c.id = i % 3 + 1; // ids interleave: 1, 2, 3, 1, 2, ...
        c.level = i / 3 + 1;
        // Uses the level from the line above, so the order of the two matters. Record 4 is trait 2
        // at level 2 and needs character level 20.
        c.requiredLevel = 10 * c.level;
        c.pointCost = static_cast<unsigned>(N(i, 1));
        c.goldCost = static_cast<unsigned>(N(i, 2));
        c.icon = W(i, 3);
        c.name = Text("trait", i, 1);
        c.description = Text("trait", i, 2);
        // One to five effects, so each fifth record fills the places completely and the others
        // leave some for the padding.
        for (int e = 0; e <= i % 5; ++e) c.effects.push_back(SampleModif(i, e));
        file.records.push_back(c);
    }
    return file;
}

// ---- punitive force, special and virtual dungeons ----------------------------------------------------------

std::string BuildPunitiveForceFile(const std::vector<PropPunitiveForce>& raids) {
    // Records have a fixed number of values apart from the name, so the five reward items, the
    // five spare values and the clear rewards are written without counts.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(raids.size()));
    for (const auto& r : raids) {
        // The two values of spare1 stand between the reward count and the recommended power and
        // are not a block of their own, unlike spare2 further down.
        for (int value : {r.recordNumber, r.minLevel, r.maxLevel, r.zoneId, r.clearRewardCount, r.spare1[0],
                          r.spare1[1], r.recommendedPower})
            out.U32(static_cast<uint32_t>(value));
        for (int value : r.rewardItems) out.U32(static_cast<uint32_t>(value));
        for (int value : r.spare2) out.U32(static_cast<uint32_t>(value));
        out.Str(r.name);
        for (const auto& c : r.clearRewards) {
            out.I32(c.clears);
            out.I32(c.itemIndex);
            out.I32(c.itemCount);
        }
    }
    return out.bytes();
}

std::vector<PropPunitiveForce> SamplePunitiveForces(int n) {
    std::vector<PropPunitiveForce> raids;
    for (int i = 0; i < n; ++i) {
        PropPunitiveForce r;
        r.recordNumber = i + 1;
        // Level bands of twenty that meet without overlapping: 1 to 20, 21 to 40, 41 to 60.
        r.minLevel = 20 * i + 1;
        r.maxLevel = 20 * (i + 1);
        r.zoneId = N(i, 1);
        r.clearRewardCount = N(i, 2);
        r.spare1[0] = N(i, 3);
        r.spare1[1] = N(i, 4);
        r.recommendedPower = N(i, 5);
        for (int k = 0; k < 5; ++k) r.rewardItems[k] = N(i, 10 + k), r.spare2[k] = N(i, 20 + k);
        r.name = Text("raid", i);
        // Rewards for one, two and three clears, with counts 2, 3 and 4. The number of clears and
        // the count differ, so reading them swapped does not go unnoticed.
        for (int c = 0; c < 3; ++c) r.clearRewards[c] = {c + 1, N(i, 30 + c), c + 2};
        raids.push_back(r);
    }
    return raids;
}

std::string BuildSpecialDungeonFile(const SpecialDungeonFile& file) {
    // Two limits, then the dungeons, then the reward list. A reward names its dungeon by zone id,
    // so the second list can be read without the first but is joined to it by that number.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.clearMax));
    out.U32(static_cast<uint32_t>(file.inviteMax));
    out.U32(static_cast<uint32_t>(file.dungeons.size()));
    for (const auto& d : file.dungeons) {
        // The order of these fifteen is the file's: shown2 and shown3 come last, far from shown1.
        for (int value :
             {d.recordNumber, d.entryLevel, d.zoneId, d.entryItem, d.shown1, d.spare, d.partySize, d.battlePower,
              d.rewardItems[0], d.rewardItems[1], d.rewardItems[2], d.spares[0], d.spares[1], d.shown2, d.shown3})
            out.U32(static_cast<uint32_t>(value));
        out.Str(d.image);
    }
    out.U32(static_cast<uint32_t>(file.rewards.size()));
    for (const auto& r : file.rewards)
        for (int value : {r.zoneId, r.itemIndex, r.count}) out.U32(static_cast<uint32_t>(value));
    return out.bytes();
}

SpecialDungeonFile SampleSpecialDungeonFile(int n) {
    SpecialDungeonFile file;
    file.clearMax = 5;
    file.inviteMax = 4;
    for (int i = 0; i < n; ++i) {
        PropSpecialDungeon d;
        // The order here is not the file's: shown2 and shown3 get the numbers next to shown1, yet
        // they are written at the end. So the numbers do not simply rise through the record, and a
        // reader that puts them in order of position is found out.
        int* values[] = {&d.recordNumber,   &d.entryLevel,     &d.zoneId,         &d.entryItem, &d.shown1,
                         &d.shown2,         &d.shown3,         &d.spare,          &d.partySize, &d.battlePower,
                         &d.rewardItems[0], &d.rewardItems[1], &d.rewardItems[2], &d.spares[0], &d.spares[1]};
        for (int k = 0; k < 15; ++k) *values[k] = N(i, k);
        d.image = Text("special", i);
        file.dungeons.push_back(d);
        // Takes zone and item from the dungeon just made, so this line has to come after the loop
        // that numbers them. The reward's item is the dungeon's third reward item, N(i, 12).
        file.rewards.push_back({d.zoneId, d.rewardItems[2], 3 + i});
    }
    return file;
}

std::string BuildVirtualDungeonFile(const VirtualDungeonFile& file) {
    // Single settings and one list. Words and 32-bit numbers alternate, with the cash price as the
    // wide one between the free time and the extension time.
    TableFileWriter out;
    out.U16(static_cast<uint16_t>(file.dailyFree));
    out.U32(static_cast<uint32_t>(file.extensionCash));
    out.U16(static_cast<uint16_t>(file.extensionTime));
    out.U16(static_cast<uint16_t>(file.extensionMax));
    out.U8(static_cast<uint8_t>(file.suggested.size()));
    for (int item : file.suggested) out.U32(static_cast<uint32_t>(item));
    return out.bytes();
}

VirtualDungeonFile SampleVirtualDungeonFile(int n) {
    VirtualDungeonFile file{60, 5100, 30, 600, {}};
    // Stops at 255 items because the writer counts them in one byte. With n = 300 the file holds
    // 255 items and a count that fits them.
    for (int i = 0; i < n && i < 255; ++i) file.suggested.push_back(N(i, 1));
    return file;
}

// ---- pets and transforms ---------------------------------------------------------------------------------------

std::string BuildPetFile(const PetFile& file) {
    // Two header numbers and then three tables: pets, compositions and collections. Each gets a
    // slot count from its own key, so the three can have different sizes.
    TableFileWriter out;
    out.U32(file.header1);
    out.U32(file.header2);
    out.U32(SlotsOf(file.petSlots, file.pets, [](const auto& p) { return p.petId; }));
    out.U32(static_cast<uint32_t>(file.pets.size()));
    for (const auto& p : file.pets) {
        out.U16(static_cast<uint16_t>(p.petId));
        out.U8(static_cast<uint8_t>(p.grade));
        out.U32(p.itemId);
        out.U16(static_cast<uint16_t>(p.lootingRange));
        out.U16(static_cast<uint16_t>(p.time));
        for (size_t b = 0; b < 5; ++b) Modif(out, b < p.bonuses.size() ? p.bonuses[b] : ItemAttrModif());
        out.LangStrings(p.name);
    }
    out.U32(SlotsOf(file.composeSlots, file.composes, [](const auto& c) { return c.key; }));
    out.U32(static_cast<uint32_t>(file.composes.size()));
    for (const auto& c : file.composes) {
        out.U16(static_cast<uint16_t>(c.key));
        out.U8(static_cast<uint8_t>(c.value1));
        out.U16(static_cast<uint16_t>(c.value2));
    }
    out.U32(SlotsOf(file.collectionSlots, file.collections, [](const auto& c) { return c.collectionId; }));
    out.U32(static_cast<uint32_t>(file.collections.size()));
    for (const auto& c : file.collections) {
        out.U16(static_cast<uint16_t>(c.collectionId));
        // A collection has five places for pets and five for bonuses. An empty pet place is 0,
        // which is free because the sample's pet ids start at 1.
        for (size_t p = 0; p < 5; ++p) out.U16(p < c.pets.size() ? static_cast<uint16_t>(c.pets[p]) : 0);
        for (size_t b = 0; b < 5; ++b) Modif(out, b < c.bonuses.size() ? c.bonuses[b] : ItemAttrModif());
        out.LangStrings(c.name);
    }
    return out.bytes();
}

PetFile SamplePetFile(int n) {
    PetFile file;
    file.header1 = 1;
    file.header2 = 2;
    for (int i = 0; i < n; ++i) {
        PropPet p;
        p.petId = i + 1;
        p.grade = i % 7 + 1;
        p.itemId = static_cast<unsigned>(40000 + i);
        p.lootingRange = W(i, 1);
        p.time = W(i, 2);
        // None to five bonuses, so both ends are covered: a pet without any and one that fills the
        // five places.
        for (int b = 0; b < i % 6; ++b) p.bonuses.push_back(SampleModif(i, b));
        p.name = Text("pet", i);
        file.pets.push_back(p);
        // The composition key starts at 0, whereas pet and collection ids start at 1. For the same
        // n this table has one slot less than the other two.
        file.composes.push_back({i, B(i, 1), W(i, 2)});
        PropPetCollection c;
        c.collectionId = i + 1;
        // Collection i asks for pets 1 to i % 5 + 1. That is never more than i + 1, so the pets it
        // names are in the file for any n.
        for (int m = 0; m <= i % 5; ++m) c.pets.push_back(m + 1);
        for (int b = 0; b <= i % 5; ++b) c.bonuses.push_back(SampleModif(i, 10 + b));
        c.name = Text("pet collection", i);
        file.collections.push_back(c);
    }
    return file;
}

std::string BuildTransformFile(const TransformFile& file) {
    // Cards, compositions and collections follow three single numbers. The slot counts here come
    // from the highest key and cannot be set by the caller, since SlotsOf gets 0.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.redraw));
    out.U32(static_cast<uint32_t>(file.grade5Coin));
    out.U32(static_cast<uint32_t>(file.grade6Coin));
    out.U32(SlotsOf(0, file.cards, [](const auto& t) { return t.transformId; }));
    out.U32(static_cast<uint32_t>(file.cards.size()));
    for (const auto& t : file.cards) {
        out.U16(static_cast<uint16_t>(t.transformId));
        out.U8(static_cast<uint8_t>(t.grade));
        out.U32(t.modelIndex);
        out.U8(static_cast<uint8_t>(t.race));
        // A class is a byte and a word side by side, three times, so the two arrays are
        // interleaved in the file.
        for (int c = 0; c < 3; ++c) {
            out.U8(static_cast<uint8_t>(t.classes[c]));
            out.U16(static_cast<uint16_t>(t.classWords[c]));
        }
        out.U32(t.itemId);
        out.U16(static_cast<uint16_t>(t.word));
        out.U32(t.skeletonId);
        out.U32(t.skinNumber);
        out.U32(t.sortOrder);
        for (const auto& bonus : t.bonuses) Modif(out, bonus);
        out.LangStrings(t.name);
    }
    out.U32(SlotsOf(0, file.composes, [](const auto& c) { return c.key; }));
    out.U32(static_cast<uint32_t>(file.composes.size()));
    for (const auto& c : file.composes) {
        out.U16(static_cast<uint16_t>(c.key));
        // Four values of one array in different widths: word, byte, byte, word. A loop over the
        // array would write the wrong size for two of them.
        out.U16(static_cast<uint16_t>(c.values[0]));
        out.U8(static_cast<uint8_t>(c.values[1]));
        out.U8(static_cast<uint8_t>(c.values[2]));
        out.U16(static_cast<uint16_t>(c.values[3]));
    }
    out.U32(SlotsOf(0, file.collections, [](const auto& c) { return c.collectionId; }));
    out.U32(static_cast<uint32_t>(file.collections.size()));
    for (const auto& c : file.collections) {
        out.U16(static_cast<uint16_t>(c.collectionId));
        out.U8(static_cast<uint8_t>(c.race));
        for (int member : c.members) out.U16(static_cast<uint16_t>(member));
        for (const auto& bonus : c.bonuses) Modif(out, bonus);
        out.LangStrings(c.name);
    }
    return out.bytes();
}

TransformFile SampleTransformFile(int n) {
    TransformFile file;
    file.redraw = 3;
    file.grade5Coin = 1301;
    file.grade6Coin = 1302;
    for (int i = 0; i < n; ++i) {
        PropTransform t;
        t.transformId = i + 1;
        t.itemId = static_cast<unsigned>(50000 + i);
        t.race = i % 2 + 1;
        for (int c = 0; c < 3; ++c) t.classes[c] = B(i, c), t.classWords[c] = W(i, c);
        t.word = W(i, 4);
        t.modelIndex = static_cast<unsigned>(N(i, 5));
        t.grade = i % 7 + 1;
        // Only odd records have a skeleton of their own; 0 covers the case without one.
        t.skeletonId = static_cast<unsigned>(i % 2 ? N(i, 6) : 0);
        t.skinNumber = static_cast<unsigned>(i % 3);
        // Falls from n to 1 while the id rises, so a list sorted by this field comes out in the
        // reverse of the file's order.
        t.sortOrder = static_cast<unsigned>(n - i);
        // One to seven bonuses are real and the rest are set to empty ones. The writer puts down
        // all of them, so the file shows no difference in length.
        for (int b = 0; b < 7; ++b) t.bonuses[b] = b <= i % 7 ? SampleModif(i, b) : ItemAttrModif();
        t.name = Text("transform", i);
        file.cards.push_back(t);
        // W and B are chosen to match the writer's widths, word, byte, byte, word. An N here would
        // be cut from the first records on where a byte is written.
        file.composes.push_back({i, {W(i, 7), B(i, 8), B(i, 9), W(i, 10)}});
        PropTransformCollection c;
        c.collectionId = i + 1;
        c.race = i % 2 + 1;
        // Each collection asks for cards 1 to 4, so with n below 4 some members have no card in
        // the file.
        for (int m = 0; m < 4; ++m) c.members[m] = m + 1;
        c.bonuses[0] = SampleModif(i, 11);
        c.bonuses[1] = SampleModif(i, 12);
        c.name = Text("transform collection", i);
        file.collections.push_back(c);
    }
    return file;
}

// ---- game notices, race missions, labyrinths ------------------------------------------------------------------

std::string BuildGameNoticeFile(const std::vector<PropGameNotice>& notices, unsigned slots) {
    // Slots come from the caller or from the highest id. The sample's ids start at 1, so slot 0
    // stays empty.
    TableFileWriter out;
    out.U32(SlotsOf(slots, notices, [](const auto& n) { return n.id; }));
    out.U32(static_cast<uint32_t>(notices.size()));
    for (const auto& n : notices) {
        for (int value : {n.id, n.shortcutFrame, n.shortcutTab, n.spare, n.contentId}) out.I32(value);
        // Two plain strings, icon and option label, come before the notice's own text, and the
        // flag for time closes the record after it.
        out.Str(n.icon);
        out.Str(n.optionLabel);
        out.LangStrings(n.text);
        out.Bool(n.timeDependent);
    }
    return out.bytes();
}

// Both cases of the time flag alternate, beginning with a notice that depends on the time.
// Shortcut frames are 1000 plus the index and the tab goes round from 0 to 2.
std::vector<PropGameNotice> SampleGameNotices(int n) {
    std::vector<PropGameNotice> notices;
    for (int i = 0; i < n; ++i)
        notices.push_back({i + 1, 1000 + i, i % 3, N(i, 1), N(i, 2), Text("notice icon", i), Text("notice", i),
                           Text("notice option", i), i % 2 == 0});
    return notices;
}

std::string BuildRaceMissionFile(const std::vector<PropRaceMission>& missions, unsigned slots) {
    // Both counts are words, also when the caller gives the slots, so the slot number must not
    // exceed 65535.
    TableFileWriter out;
    out.U16(static_cast<uint16_t>(SlotsOf(slots, missions, [](const auto& m) { return m.id; })));
    out.U16(static_cast<uint16_t>(missions.size()));
    for (const auto& m : missions) {
        out.U16(static_cast<uint16_t>(m.id));
        out.U32(m.zoneId);
        // Texts, items and monsters by race use indices 1 and 2, and index 0 is not written.
        out.Str(m.raceTexts[1]);
        out.Str(m.raceTexts[2]);
        out.U8(static_cast<uint8_t>(m.tierGroup));
        out.U8(static_cast<uint8_t>(m.tierStep));
        out.U8(static_cast<uint8_t>(m.kind));
        out.Bool(m.huntOnArrival);
        out.U32(m.collectItems[1]);
        out.U32(m.collectItems[2]);
        out.U16(static_cast<uint16_t>(m.collectCount));
        out.U32(m.huntMonsters[1]);
        out.U32(m.huntMonsters[2]);
        // The two entries of words are unsigned shorts and are cast so that the list has one type.
        // They are then written at 16 bits, like the two counts before them.
        for (int value : {m.huntCount, m.defeatCount, static_cast<int>(m.words[0]), static_cast<int>(m.words[1])})
            out.U16(static_cast<uint16_t>(value));
        for (unsigned value : {m.tierPoints, m.tierExp, m.gold, m.rewardItem, m.rewardCount}) out.U32(value);
        out.F32(m.expFactor);
        out.LangStrings(m.name);
        out.LangStrings(m.description);
    }
    return out.bytes();
}

std::vector<PropRaceMission> SampleRaceMissions(int n) {
    std::vector<PropRaceMission> missions;
    for (int i = 0; i < n; ++i) {
        PropRaceMission m;
        m.id = i + 1;
        m.zoneId = static_cast<unsigned>(N(i, 1));
        m.raceTexts[1] = Text("race one", i);
        m.raceTexts[2] = Text("race two", i);
        m.tierGroup = B(i, 2);
        m.tierStep = B(i, 3);
        // Three kinds in turn, while hunting on arrival switches with each record, so in six
        // records each kind is met with the flag and without it.
        m.kind = i % 3;
        m.huntOnArrival = i % 2 == 1;
        m.collectItems[1] = static_cast<unsigned>(N(i, 4));
        m.collectItems[2] = static_cast<unsigned>(N(i, 5));
        m.collectCount = W(i, 6);
        m.huntMonsters[1] = static_cast<unsigned>(N(i, 7));
        m.huntMonsters[2] = static_cast<unsigned>(N(i, 8));
        m.huntCount = W(i, 9);
        m.defeatCount = W(i, 10);
        m.words[0] = static_cast<unsigned short>(W(i, 11));
        m.words[1] = static_cast<unsigned short>(W(i, 12));
        m.tierPoints = static_cast<unsigned>(N(i, 13));
        m.tierExp = static_cast<unsigned>(N(i, 14));
        m.gold = static_cast<unsigned>(N(i, 15));
        m.rewardItem = static_cast<unsigned>(N(i, 16));
        m.rewardCount = static_cast<unsigned>(i + 1);
        // Record 0 has the factor 0.75, record 1 has 1.75: values with a fraction, so a reader
        // that takes the field as an integer is noticed.
        m.expFactor = F(i, 1);
        m.name = Text("race mission", i, 1);
        m.description = Text("race mission", i, 2);
        missions.push_back(m);
    }
    return missions;
}

std::string BuildLabyrinthFile(const LabyrinthFile& file) {
    // Begins with three areas that are not of equal size and then gives the labyrinths and their
    // reward lists, each with one count.
    TableFileWriter out;
    for (int a = 0; a < 3; ++a) {
        const PropLabyrinthSummary& area = file.areas[a];
        for (int value : {area.weeklyHours, area.chargeItem, area.third}) out.U16(static_cast<uint16_t>(value));
        // Only the middle area has these three further words, the last of which belongs to the
        // whole table. The areas therefore take 3, 6 and 3 words. The further values of the other
        // two areas are not written, and the sample keeps them at 0.
        if (a == 1) {
            out.U16(static_cast<uint16_t>(area.further[0]));
            out.U16(static_cast<uint16_t>(area.further[1]));
            out.U16(static_cast<uint16_t>(file.tableValue));
        }
    }
    out.U32(static_cast<uint32_t>(file.labyrinths.size()));
    for (const auto& l : file.labyrinths) {
        out.U16(static_cast<uint16_t>(l.id));
        out.U8(static_cast<uint8_t>(l.instanceType));
        for (int value : {l.shown1, l.spare1, l.spare2, l.zoneId, l.entryItem, l.entryItemCount})
            out.U16(static_cast<uint16_t>(value));
        out.U32(static_cast<uint32_t>(l.goldCost));
        out.U32(static_cast<uint32_t>(l.shown2));
        out.U16(static_cast<uint16_t>(l.rewardId));
        // Finds how many drops to write by going back over the zeros at the end: 5, 0, 7, 0, 0
        // gives 3, so a zero in the middle stays. The test for drops > 0 has to come first, or an
        // array of nothing but zeros would be read before its start.
        int drops = PropLabyrinth::kMaxDrops;
        while (drops > 0 && l.drops[drops - 1] == 0) --drops;
        out.U8(static_cast<uint8_t>(drops));
        for (int d = 0; d < drops; ++d) out.U16(static_cast<uint16_t>(l.drops[d]));
        out.Str(l.image);
    }
    out.U32(static_cast<uint32_t>(file.rewards.size()));
    for (const auto& r : file.rewards) {
        out.U16(static_cast<uint16_t>(r.id));
        // Three lists one after the other, each with its own byte count: the common items, then
        // those of race 1 and of race 2.
        for (const auto* list : {&r.common, &r.raceItems[1], &r.raceItems[2]}) {
            out.U8(static_cast<uint8_t>(list->size()));
            for (int item : *list) out.U16(static_cast<uint16_t>(item));
        }
    }
    return out.bytes();
}

LabyrinthFile SampleLabyrinthFile(int n) {
    LabyrinthFile file;
    // The two further values are set for area 1 alone, the one whose further words are written, so
    // the struct equals what can be read back.
    for (int a = 0; a < 3; ++a) file.areas[a] = {10 + a, 9000 + a, a, {a == 1 ? 7 : 0, a == 1 ? 8 : 0}};
    file.tableValue = 42;
    const int types[] = {24, 25, 28};
    for (int i = 0; i < n; ++i) {
        PropLabyrinth l;
        l.id = i + 1;
        l.instanceType = types[i % 3];
        l.shown1 = W(i, 1);
        l.spare1 = W(i, 2);
        l.zoneId = W(i, 3);
        l.entryItem = W(i, 4);
        l.entryItemCount = i % 3 + 1;
        l.goldCost = i % 2 ? 1000 : 0;
        l.rewardId = i + 1;
        l.spare2 = W(i, 5);
        l.shown2 = N(i, 6);
        // None to ten drops from the front. W is never 0, so the writer's search from the end
        // stops exactly behind the last drop set here.
        for (int d = 0; d < i % 11; ++d) l.drops[d] = W(i, 10 + d);
        l.image = Text("labyrinth", i);
        file.labyrinths.push_back(l);
        PropLabyrinthReward r;
        r.id = i + 1;
        // None to three common items, so the first reward begins with an empty list.
        for (int c = 0; c < i % 4; ++c) r.common.push_back(W(i, 20 + c));
        // The race lists get shorter as the drops get longer: record 3 has 3 drops and 8 items per
        // race. There is always at least one item, since i % 11 is 10 at most.
        for (int k = 0; k < 11 - i % 11; ++k)
            r.raceItems[1].push_back(W(i, 30 + k)), r.raceItems[2].push_back(W(i, 50 + k));
        file.rewards.push_back(r);
    }
    return file;
}

// ---- event popup ---------------------------------------------------------------------------------------------

std::string BuildEventPopUpFile(const EventPopUpFile& file) {
    // Three tables: the events, the growth supports and the campaigns. Their sizes are written
    // twice, and the last two are made of words while the events use full integers.
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.events.size()));
    out.U32(static_cast<uint32_t>(file.events.size()));
    for (const auto& e : file.events) {
        out.I32(e.id);
        out.I32(e.category);
        out.Str(e.picture);
        out.Str(e.icon);
        out.I32(e.value1);
        // The highlight is an integer in the file and is written as 5, not 1. A reader has to test
        // it against 0; one that compares with 1 would lose it.
        out.I32(e.highlight ? 5 : 0);
        for (int value : {e.value2, e.value3, e.summaryPage}) out.I32(value);
        out.LangStrings(e.title);
        out.LangStrings(e.categoryName);
    }
    out.U32(static_cast<uint32_t>(file.supports.size()));
    out.U32(static_cast<uint32_t>(file.supports.size()));
    // The flag goes in as 3 for the same reason, here as a word among the other six.
    for (const auto& s : file.supports)
        for (int value :
             {s.id, s.flag ? 3 : 0, s.requiredLevel, s.requiredTierGroup, s.requiredTierLevel, s.itemId, s.itemCount})
            out.U16(static_cast<uint16_t>(value));
    out.U32(static_cast<uint32_t>(file.campaigns.size()));
    out.U32(static_cast<uint32_t>(file.campaigns.size()));
    for (const auto& c : file.campaigns) {
        // The campaign's number comes second in the file, behind value1, while the sample's braces
        // put it last, after the name.
        out.U16(static_cast<uint16_t>(c.value1));
        out.U16(static_cast<uint16_t>(c.campaignId));
        out.LangStrings(c.name);
    }
    return out.bytes();
}

EventPopUpFile SampleEventPopUpFile(int n) {
    EventPopUpFile file;
    for (int i = 0; i < n; ++i) {
        // Category and category name both go by i % 3, so events of one category carry the same
        // name. With n = 4, events 1 and 4 share category 0.
        file.events.push_back({i + 1, i % 3, Text("picture", i), Text("icon", i), N(i, 1), i % 2 == 0, N(i, 2), N(i, 3),
                               i % 4, Text("event title", i), Text("category", i % 3)});
        // Ids go down from n to 1, so the file's order is the opposite of the id order, while the
        // required level rises along the file. Code that relies on either order is put to the
        // test.
        file.supports.push_back({n - i, i % 2 == 1, 10 * i, i % 3, i % 4, W(i, 1), i + 1});
        file.campaigns.push_back({W(i, 2), Text("campaign", i), i + 1});
    }
    return file;
}

// ---- bible war -----------------------------------------------------------------------------------------------

std::string BuildBibleWarFile(const BibleWarFile& file) {
    // The summary is a fixed row of numbers without a count. Then come wars, settings, ratings,
    // one single number and the points of return.
    TableFileWriter out;
    for (unsigned value : file.summary.values) out.U32(value);
    out.U32(SlotsOf(0, file.wars, [](const auto& w) { return w.id; }));
    out.U32(static_cast<uint32_t>(file.wars.size()));
    for (const auto& w : file.wars) {
        out.U16(static_cast<uint16_t>(w.id));
        for (unsigned value : w.values) out.U32(value);
    }
    out.U32(SlotsOf(0, file.settings, [](const auto& s) { return s.id; }));
    out.U32(static_cast<uint32_t>(file.settings.size()));
    for (const auto& s : file.settings) {
        out.U16(static_cast<uint16_t>(s.id));
        for (unsigned value : {s.group, s.bibleId, s.optionKind, s.optionParam}) out.U32(value);
        // The option values are doubles in memory and floats in the file. The sample uses F, whose
        // quarters survive the change.
        for (double value : s.optionValues) out.F32(static_cast<float>(value));
        for (const auto& position : s.positions) {
            // Positions are floats in memory but whole numbers in the file, and the cast drops a
            // fraction. The sample keeps to whole values for that reason to come back equal.
            out.I32(static_cast<int32_t>(position[0]));
            out.I32(static_cast<int32_t>(position[1]));
        }
    }
    out.U32(SlotsOf(0, file.ratings, [](const auto& r) { return r.id; }));
    out.U32(static_cast<uint32_t>(file.ratings.size()));
    for (const auto& r : file.ratings) {
        out.U16(static_cast<uint16_t>(r.id));
        out.U8(static_cast<uint8_t>(r.race));
        out.U8(static_cast<uint8_t>(r.grade));
        out.U32(r.minimum);
        out.U32(r.maximum);
        out.LangStrings(r.name);
    }
    // A single number between two tables. A reader has to take it after the last rating, or it
    // would use it as the slot count of the next table.
    out.U32(file.balanceBuff);
    out.U32(static_cast<uint32_t>(file.regens.size()));
    // Here the slot count is the number of records, unlike the three tables above, which work it
    // out from their highest id.
    out.U32(static_cast<uint32_t>(file.regens.size()));
    for (const auto& r : file.regens) {
        out.U16(static_cast<uint16_t>(r.id));
        out.U32(r.x);
        out.U32(r.y);
    }
    return out.bytes();
}

BibleWarFile SampleBibleWarFile(int n) {
    BibleWarFile file;
    for (int k = 0; k < 15; ++k) file.summary.values[k] = static_cast<unsigned>(N(0, k));
    file.balanceBuff = 777;
    for (int i = 0; i < n; ++i) {
        file.wars.push_back({i + 1, {1u, 2u, 3u, static_cast<unsigned>(i)}});
        // The group is not set and keeps its default, though it is written like the other fields.
        PropBibleSetting s;
        s.id = i + 1;
        s.bibleId = static_cast<unsigned>(60000 + i);
        s.optionKind = static_cast<unsigned>(N(i, 1));
        s.optionParam = static_cast<unsigned>(i);
        for (int g = 0; g < 7; ++g) s.optionValues[g] = F(i, g);
        for (int r = 0; r < 3; ++r)
            s.positions[r][0] = static_cast<float>(100 * r + i), s.positions[r][1] = static_cast<float>(50 * r);
        file.settings.push_back(s);
        file.regens.push_back({i, static_cast<unsigned>(N(i, 2)), static_cast<unsigned>(N(i, 3))});
    }
    // Seven brackets for each of races 1 and 2 (ids 1-14), results 0-99, 100-199, ...
    for (int race = 1; race <= 2; ++race) {
        // The brackets have no gap and no overlap. For race 2 and p = 0 the id is 8, the grade 7
        // and the range 0 to 99; p = 6 gives id 14, grade 1 and 600 to 699. Grades fall as results
        // rise. The ordinal is the place within the race and is not written.
        for (int p = 0; p < 7; ++p) {
            PropBibleRating r;
            r.id = 7 * (race - 1) + p + 1;
            r.race = race;
            r.grade = 7 - p;
            r.minimum = static_cast<unsigned>(100 * p);
            r.maximum = static_cast<unsigned>(100 * p + 99);
            r.name = Text("rating", race, p);
            r.ordinal = p;
            file.ratings.push_back(r);
        }
    }
    return file;
}

// ---- five-battle match ------------------------------------------------------------------------------------------

std::string BuildFiveBattleMatchFile(const FiveBattleMatchFile& file) {
    // A short summary, then infos, rewards and buffs. Only the infos can be given another slot
    // count by the caller; the other two write their size twice.
    TableFileWriter out;
    out.U16(static_cast<uint16_t>(file.summary.value1));
    out.U16(static_cast<uint16_t>(file.summary.dailyLimit));
    out.I32(file.summary.value3);
    out.U32(file.infoSlots ? file.infoSlots : static_cast<uint32_t>(file.infos.size()));
    out.U32(static_cast<uint32_t>(file.infos.size()));
    for (const auto& info : file.infos) {
        out.U8(static_cast<uint8_t>(info.bytes[0]));
        out.U8(static_cast<uint8_t>(info.bytes[1]));
        for (unsigned value : info.dwords) out.U32(value);
        out.U8(static_cast<uint8_t>(info.players));
        out.U16(static_cast<uint16_t>(info.word));
        for (unsigned value : info.more) out.U32(value);
    }
    out.U32(static_cast<uint32_t>(file.rewards.size()));
    out.U32(static_cast<uint32_t>(file.rewards.size()));
    for (const auto& r : file.rewards) {
        // Bytes and floats alternate in a reward, so rank and percent are written at full width
        // between single bytes. The id is one of the bytes, which limits the table to ids up to
        // 255.
        out.U8(static_cast<uint8_t>(r.id));
        out.U8(static_cast<uint8_t>(r.period));
        out.F32(r.rank);
        out.U8(static_cast<uint8_t>(r.value4));
        out.F32(r.percent);
        out.U8(static_cast<uint8_t>(r.rewardKind));
        out.U32(r.itemIndex);
        out.U32(r.itemCount);
        out.U8(static_cast<uint8_t>(r.icon));
        out.LangStrings(r.text);
    }
    out.U32(static_cast<uint32_t>(file.buffs.size()));
    out.U32(static_cast<uint32_t>(file.buffs.size()));
    for (const auto& b : file.buffs) {
        // Three bytes and then the three bonuses, not byte and bonus in pairs, although both
        // arrays use the same index in the sample.
        for (int value : b.bytes) out.U8(static_cast<uint8_t>(value));
        for (const auto& modif : b.modifs) Modif(out, modif);
        out.U32(b.closing);
    }
    return out.bytes();
}

FiveBattleMatchFile SampleFiveBattleMatchFile(int n) {
    FiveBattleMatchFile file;
    file.summary = {W(0, 1), 5, N(0, 2)};
    for (int i = 0; i < n; ++i) {
        PropFiveBattleMatchInfo info;
        info.bytes[0] = B(i, 0);
        info.bytes[1] = B(i, 1);
        for (int k = 0; k < 3; ++k) info.dwords[k] = static_cast<unsigned>(N(i, k));
        info.players = 5;
        info.word = W(i, 3);
        info.more[0] = static_cast<unsigned>(N(i, 4));
        info.more[1] = static_cast<unsigned>(N(i, 5));
        file.infos.push_back(info);
        // The percentages are steps of 12.5, exact as floats: 12.5, 25, 37.5. The eighth record
        // reaches 100, so a test that treats them as real shares should stay at n = 8 or below.
        file.rewards.push_back({i + 1, i % 3, static_cast<float>(i + 1), B(i, 6), 12.5f * static_cast<float>(i + 1),
                                i % 2 + 1, static_cast<unsigned>(N(i, 7)), static_cast<unsigned>(i + 1), B(i, 8),
                                Text("rank reward", i)});
        PropAdvantageBuff b;
        for (int k = 0; k < 3; ++k) b.bytes[k] = B(i, k), b.modifs[k] = SampleModif(i, k);
        b.closing = static_cast<unsigned>(N(i, 9));
        file.buffs.push_back(b);
    }
    return file;
}

// ---- server-fed and unregistered tables --------------------------------------------------------------------------

std::string BuildDailyEventFile(const DailyEventFile& file) {
    // The record wraps an event and adds the raw numbers that the event itself does not keep. Its
    // key lies one level deeper, in record.event.id.
    TableFileWriter out;
    out.U32(SlotsOf(file.slots, file.events, [](const auto& r) { return r.event.id; }));
    out.U32(static_cast<uint32_t>(file.events.size()));
    for (const auto& record : file.events) {
        const PropDailyEvent& e = record.event;
        out.I32(e.id);
        out.I32(e.listed);
        out.Bool(e.enabled);
        out.I32(e.category);
        out.I32(e.value1);
        out.Str(e.window);
        out.U8(e.viaMainMenu);
        out.I32(e.positionKind);
        out.I32(e.button);
        out.I32(e.value10);
        out.I32(e.value11);
        // Follows directly on the event's own value11: the array of the record continues that
        // value with further numbers of the same kind of field.
        for (int value : record.value11) out.I32(value);
        out.I32(e.value2);
        out.I32(e.value3);
        out.I32(e.value4);
        out.F32(e.value5);
        out.I32(e.value6);
        out.I32(e.value7);
        out.I32(e.value8);
        out.I32(e.value9);
        // The triples are written flat, three integers after three, without a count, just before
        // the two texts.
        for (const auto& triple : record.triples)
            for (int value : triple) out.I32(value);
        out.LangStrings(e.text1);
        out.LangStrings(e.text2);
    }
    // The icons have a record count only, since their key need not be dense, and their two strings
    // are the button's picture and the icon's.
    out.U32(static_cast<uint32_t>(file.icons.size()));
    for (const auto& icon : file.icons) {
        out.I32(icon.key);
        out.Str(icon.button);
        out.Str(icon.icon);
    }
    return out.bytes();
}

std::string BuildChargeEventBody(const std::vector<PropChargeEvent>& events) {
    // A body and not a table: a byte for the count, no slots, at most 255 events.
    TableFileWriter out;
    out.U8(static_cast<uint8_t>(events.size()));
    for (const auto& e : events) {
        out.U8(static_cast<uint8_t>(e.category));
        out.U8(static_cast<uint8_t>(e.step));
        // Start and end are split into year as a word and month and day as bytes. The start date
        // is complete before the end date begins.
        out.U16(static_cast<uint16_t>(e.startYear));
        out.U8(static_cast<uint8_t>(e.startMonth));
        out.U8(static_cast<uint8_t>(e.startDay));
        out.U16(static_cast<uint16_t>(e.endYear));
        out.U8(static_cast<uint8_t>(e.endMonth));
        out.U8(static_cast<uint8_t>(e.endDay));
        out.U32(static_cast<uint32_t>(e.goal1));
        out.U32(static_cast<uint32_t>(e.goal2));
        // Ten pairs are written whether used or not, item in 32 bits and count in 16, so a record
        // has a constant size and a reader can go by the count of events alone.
        for (int r = 0; r < 10; ++r) {
            out.U32(static_cast<uint32_t>(e.rewardItems[r]));
            out.U16(static_cast<uint16_t>(e.rewardCounts[r]));
        }
    }
    return out.bytes();
}

// ---- every table ---------------------------------------------------------------------------------------------

std::map<std::string, std::string> BuildFeatureTableFiles(int n) {
    // The same n goes to all the samples, so it has to suit the narrowest of them: the guild's
    // attendance steps are counted in one byte, which allows 255. With n = 0 the files still exist
    // with their headers and fixed parts, such as the guild's ten rights and the fourteen ratings
    // of the bible war.
    std::map<std::string, std::string> files;
    files["configure/propcoinitem.dat"] = BuildCashItemFile(SampleCashItemFile(n));
    files["configure/propleveltable.dat"] = BuildLevelTableFile(SampleLevelTableFile(n));
    files["configure/propguild.dat"] = BuildGuildFile(SampleGuildFile(n));
    // The file name does not follow the struct here: the sanctuary data lies in
    // propintegrationreward.dat, as the cash prices lie in propcoinitem.dat. The path is what a
    // loader asks for, so it must not be changed to match the struct.
    files["configure/propintegrationreward.dat"] = BuildSanctuaryFile(SampleSanctuaryFile(n));
    files["configure/propcharactertitle.dat"] = BuildCharacterTitleFile(SampleCharacterTitleFile(n));
    files["configure/propconstellation.dat"] = BuildConstellationFile(SampleConstellations(n));
    files["configure/propachievement.dat"] = BuildAchievementFile(SampleAchievementFile(n));
    files["configure/proprelics.dat"] = BuildRelicsFile(SampleRelicsFile(n));
    files["configure/propinfinitytower.dat"] = BuildInfinityTowerFile(SampleInfinityTowerFile(n));
    files["configure/propbattlefield.dat"] = BuildBattleFieldFile(SampleBattleFieldFile(n));
    files["configure/propbattlefieldshop.dat"] = BuildBattleFieldShopFile(SampleBattleFieldShop(n));
    files["configure/propcashshopview.dat"] = BuildCashShopViewFile(SampleCashShopView(n));
    files["configure/propweekevent.dat"] = BuildWeekEventFile(SampleWeekEventFile(n));
    files["configure/proponeononematch.dat"] = BuildOneOnOneMatchFile(SampleOneOnOneMatchFile(n));
    files["configure/propcollection.dat"] = BuildCollectionFile(SampleCollectionFile(n));
    files["configure/propsiege.dat"] = BuildSiegeFile(SampleSiegeFile(n));
    files["configure/prophookconnectreward.dat"] = BuildHookConnectRewardFile(SampleHookConnectRewards(n));
    files["configure/propfieldboss.dat"] = BuildFieldBossFile(SampleFieldBossFile(n));
    files["configure/proptreasuremap.dat"] = BuildTreasureMapFile(SampleTreasureMaps(n));
    files["configure/propauction.dat"] = BuildAuctionFile(SampleAuctionFile(n));
    files["configure/propagitwar.dat"] = BuildAgitWarFile(SampleAgitWarFile(n));
    files["configure/proptier.dat"] = BuildTierFile(SampleTierFile(n));
    files["configure/propaccesstimeevent.dat"] = BuildAccessTimeEventFile(SampleAccessTimeEvents(n));
    files["configure/propguilddungeon.dat"] = BuildGuildDungeonFile(SampleGuildDungeons(n));
    files["configure/propdevildungeon.dat"] = BuildDevilDungeonFile(SampleDevilDungeonFile(n));
    files["configure/propemoji.dat"] = BuildEmojiFile(SampleEmojis(n));
    files["configure/proplevelreward.dat"] = BuildLevelRewardFile(SampleLevelRewards(n));
    files["configure/proplevelpackage.dat"] = BuildLevelPackageFile(SampleLevelPackageFile(n));
    files["configure/propcharacteristic.dat"] = BuildCharacteristicFile(SampleCharacteristicFile(n));
    files["configure/proppunitiveforce.dat"] = BuildPunitiveForceFile(SamplePunitiveForces(n));
    files["configure/propspecialdungeon.dat"] = BuildSpecialDungeonFile(SampleSpecialDungeonFile(n));
    files["configure/propvirtualdungeon.dat"] = BuildVirtualDungeonFile(SampleVirtualDungeonFile(n));
    files["configure/proppet.dat"] = BuildPetFile(SamplePetFile(n));
    files["configure/propgamenotice.dat"] = BuildGameNoticeFile(SampleGameNotices(n));
    files["configure/propracemission.dat"] = BuildRaceMissionFile(SampleRaceMissions(n));
    files["configure/proplabyrinth.dat"] = BuildLabyrinthFile(SampleLabyrinthFile(n));
    files["configure/proptransform.dat"] = BuildTransformFile(SampleTransformFile(n));
    files["configure/propeventpopup.dat"] = BuildEventPopUpFile(SampleEventPopUpFile(n));
    files["configure/propbiblewar.dat"] = BuildBibleWarFile(SampleBibleWarFile(n));
    files["configure/propfivebattlematch.dat"] = BuildFiveBattleMatchFile(SampleFiveBattleMatchFile(n));
    // The bodies for attendance, devil dungeon zones and charge events are not in the map, nor is
    // the daily event file; a test that needs one calls its Build function with its own records.
    return files;
}

} // namespace umbtest
