#include "support/FeatureTableWriter.h"

#include <algorithm>

#include "support/TableWriter.h"

namespace umbtest {

namespace {

// A distinct value for field k of record i that fits a byte, and one that fits a word.
int B(int i, int k) {
    return (i * 13 + k) % 250 + 1;
}
int W(int i, int k) {
    return (i * 97 + k * 7) % 65000 + 1;
}
int N(int i, int k) {
    return i * 1000 + k + 1;
}
float F(int i, int k) {
    return static_cast<float>(i) + static_cast<float>(k) * 0.25f + 0.5f;
}
std::string Text(const char* what, int i, int k = 0) {
    return std::string(what) + " " + std::to_string(i) + "." + std::to_string(k);
}

template <class T, class Slot> unsigned SlotsOf(unsigned slots, const std::vector<T>& records, Slot slot) {
    if (slots) return slots;
    unsigned most = 0;
    for (const T& record : records) most = std::max(most, static_cast<unsigned>(slot(record)) + 1);
    return most;
}

void Modif(TableFileWriter& out, const ItemAttrModif& modif) {
    out.I32(modif.nAttribute);
    out.I32(modif.nValueType);
    out.F32(static_cast<float>(modif.dValue));
}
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
    TableFileWriter out;
    out.U16(static_cast<uint16_t>(SlotsOf(file.slots, file.prices, [](const auto& p) { return p.record.id; })));
    out.U16(static_cast<uint16_t>(file.prices.size()));
    for (const auto& price : file.prices) {
        const PropCashItem& r = price.record;
        out.U16(static_cast<uint16_t>(r.id));
        out.U16(static_cast<uint16_t>(r.value2));
        out.U32(static_cast<uint32_t>(r.value3));
        out.U16(static_cast<uint16_t>(r.coinItem));
        out.U16(static_cast<uint16_t>(price.steps.size()));
        for (const auto& step : price.steps) {
            out.U32(static_cast<uint32_t>(step.base));
            for (int value : step.perLanguage) out.U32(static_cast<uint32_t>(value));
            out.U16(static_cast<uint16_t>(step.coins));
        }
        out.I32(r.value5);
        out.LangStrings(r.text1);
        out.LangStrings(r.text2);
    }
    out.U16(static_cast<uint16_t>(SlotsOf(file.eventSlots, file.events, [](const auto& e) { return e.values[0]; })));
    out.U16(static_cast<uint16_t>(file.events.size()));
    for (const auto& event : file.events)
        for (int value : event.values) out.I32(value);
    return out.bytes();
}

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
        for (int s = 0; s <= i % 3; ++s) {
            CashItemFile::Step step;
            step.base = N(i, 10 + s);
            step.perLanguage.fill(N(i, 20 + s));
            step.coins = W(i, 30 + s);
            price.steps.push_back(step);
            r.steps.emplace_back(step.base, step.coins);
        }
        r.first = r.steps.front();
        file.prices.push_back(price);
        PropTimeEvent event;
        for (int k = 0; k < 11; ++k) event.values[k] = N(i, k);
        event.values[0] = i;
        file.events.push_back(event);
    }
    return file;
}

// ---- level table ------------------------------------------------------------------------------------

std::string BuildLevelTableFile(const LevelTableFile& file) {
    TableFileWriter out;
    out.U16(static_cast<uint16_t>(file.rowCount ? file.rowCount : static_cast<int>(file.levels.size())));
    for (const auto& row : file.levels) {
        out.I32(row.level);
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

LevelTableFile SampleLevelTableFile(int n) {
    LevelTableFile file;
    for (int i = 0; i < n; ++i) {
        PropLevelTable row;
        row.level = i;
        row.value = 0x100000000ull * static_cast<unsigned>(i + 1) + 7;
        row.valueA = N(i, 1);
        row.valueB = N(i, 2);
        row.valueC = N(i, 3);
        row.decompositionCost = N(i, 4);
        file.levels.push_back(row);
        PropQuestReward reward;
        for (int k = 0; k < 13; ++k) reward.values[k] = N(i, k);
        reward.values[0] = i;
        file.rewards.push_back(reward);
    }
    return file;
}

// ---- guild ------------------------------------------------------------------------------------------

std::string BuildGuildFile(const GuildFile& file) {
    TableFileWriter out;
    out.I32(file.createLevel);
    out.I32(file.createCost);
    for (int value : file.donation) out.I32(value);
    out.I32(file.missionMax);
    out.U32(static_cast<uint32_t>(file.levels.size()));
    for (const auto& level : file.levels) {
        out.I32(level.record.level);
        out.I32(level.record.contribution);
        for (int value : level.perLanguage) out.I32(value);
        out.I32(level.record.memberLimit);
        out.I32(level.record.value1);
        out.I32(level.record.value2);
        out.LangStrings(level.record.description);
    }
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
    for (const auto& skill : file.skills)
        for (int value : {skill.recordNumber, skill.skillId, skill.level, skill.requiredGuildLevel,
                          skill.contribution, skill.seals, skill.buffItem})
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
        for (int r = 0; r < 3; ++r) {
            out.I32(m.rewardItems[r]);
            out.I32(m.rewardCounts[r]);
        }
        out.LangStrings(m.name);
        out.LangStrings(m.description);
    }
    return out.bytes();
}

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
        for (int l = 1; l <= 2; ++l) {
            PropGuildSkill skill;
            skill.recordNumber = 2 * i + l;
            skill.skillId = 100 + i;
            skill.level = l;
            skill.requiredGuildLevel = i + l;
            skill.contribution = N(i, 10 + l);
            skill.seals = l;
            skill.buffItem = N(i, 12 + l);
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
    for (unsigned p = 0; p < 10; ++p) file.rights.push_back(0x80000001u >> p);
    return file;
}

// ---- sanctuary ----------------------------------------------------------------------------------------

std::string BuildSanctuaryFile(const SanctuaryFile& file) {
    TableFileWriter out;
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
        for (const auto& [soul, rule] : zone.perLanguage) {
            out.U16(static_cast<uint16_t>(soul));
            out.I32(rule);
        }
    }
    out.U32(SlotsOf(file.openSlots, file.opens, [](const auto& o) { return o.id; }));
    out.U32(static_cast<uint32_t>(file.opens.size()));
    for (const auto& open : file.opens) {
        out.U8(static_cast<uint8_t>(open.id));
        for (int value : open.values) out.U8(static_cast<uint8_t>(static_cast<int8_t>(value)));
    }
    out.U32(static_cast<uint32_t>(file.lists.size()));
    out.U32(static_cast<uint32_t>(file.lists.size()));
    for (const auto& list : file.lists) {
        out.U8(static_cast<uint8_t>(list.thirdKey));
        out.U8(static_cast<uint8_t>(list.firstKey));
        out.U8(static_cast<uint8_t>(list.secondKey));
        for (unsigned value : list.values) out.U32(value);
    }
    return out.bytes();
}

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
    TableFileWriter out;
    out.U32(SlotsOf(file.titleSlots, file.titles, [](const auto& t) { return t.titleId; }));
    out.U32(static_cast<uint32_t>(file.titles.size()));
    for (const auto& t : file.titles) {
        out.I32(t.titleId);
        out.U32(t.value1);
        out.I32(t.value2);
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
    out.U32(SlotsOf(file.colorSlots, file.colors, [](const auto& c) { return c.colorIndex; }));
    out.U32(static_cast<uint32_t>(file.colors.size()));
    for (const auto& c : file.colors) {
        out.U8(c.colorIndex);
        out.U32(c.color);
        out.U16(c.value);
    }
    return out.bytes();
}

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
        c.color = 0xFF000000u | static_cast<unsigned>(N(i, 6));
        c.value = static_cast<unsigned short>(W(i, 7));
        file.colors.push_back(c);
    }
    return file;
}

// ---- constellations ------------------------------------------------------------------------------------

std::string BuildConstellationFile(const std::vector<PropConstellation>& steps) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(steps.size()));
    for (const auto& s : steps) {
        out.U8(static_cast<uint8_t>(s.mainNumber));
        out.U8(static_cast<uint8_t>(s.subNumber));
        out.U8(static_cast<uint8_t>(s.level));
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
        s.mainNumber = i / 20;
        s.subNumber = i / 5 % 4;
        s.level = i % 5 + 1;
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

AchievementFile SampleAchievementFile(int n) {
    AchievementFile file;
    for (int i = 0; i < n; ++i) {
        PropAchievement a;
        a.id = static_cast<unsigned short>(i + 1);
        a.inUse = 1;
        a.flag1 = i % 2 == 0;
        a.value1 = static_cast<unsigned char>(B(i, 1));
        a.group = static_cast<unsigned char>(B(i, 2));
        a.subKey = static_cast<unsigned short>(i % 4);
        a.chain = i % 3 == 0;
        a.value2 = static_cast<unsigned char>(B(i, 3));
        a.goal = N(i, 4);
        a.gold = N(i, 5);
        a.flag2 = i % 2 == 1;
        a.item1 = N(i, 6);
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
        r.nextRelicId = i + 1 < n ? static_cast<unsigned>(i + 2) : 0;
        r.word1 = static_cast<unsigned short>(W(i, 1));
        r.byte1 = static_cast<unsigned char>(B(i, 2));
        r.kind = static_cast<unsigned>(i % 4 + 1);
        r.expToNext = static_cast<unsigned>(N(i, 3));
        r.value1 = static_cast<unsigned>(N(i, 4));
        for (int k = 0; k < 3; ++k) r.effects[k] = {static_cast<unsigned short>(W(i, 5 + k)), static_cast<unsigned short>(k), F(i, k)};
        r.word2 = static_cast<unsigned short>(W(i, 9));
        r.name = Text("relic", i, 1);
        r.description = Text("relic", i, 2);
        file.relics.push_back(r);
        file.altars.push_back({static_cast<unsigned>(i), static_cast<unsigned>(N(i, 10)), static_cast<unsigned char>(B(i, 11))});
        file.slotLevels.push_back(10 * (i + 1));
    }
    file.setting1 = 11;
    file.setting2 = 22;
    file.invenMax = 50;
    return file;
}

// ---- infinity tower ----------------------------------------------------------------------------------------

std::string BuildInfinityTowerFile(const InfinityTowerFile& file) {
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

InfinityTowerFile SampleInfinityTowerFile(int n) {
    InfinityTowerFile file;
    for (int i = 0; i < n; ++i) file.skills.push_back({B(i, 0), N(i, 1), N(i, 2), Text("top skill", i)});
    for (int k = 0; k < 5; ++k) file.towerValues[static_cast<size_t>(k)] = N(0, 50 + k);
    return file;
}

// ---- battlefield --------------------------------------------------------------------------------------------

std::string BuildBattleFieldFile(const BattleFieldFile& file) {
    TableFileWriter out;
    out.U32(file.slots ? file.slots : static_cast<uint32_t>(file.fields.size()));
    out.U32(static_cast<uint32_t>(file.fields.size()));
    for (const auto& f : file.fields) {
        out.U8(static_cast<uint8_t>(f.kind));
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
        int* values[] = {&f.headCount, &f.value2, &f.winningScore, &f.duration, &f.capacity, &f.value6,
                         &f.winReward, &f.drawReward, &f.lossReward, &f.waitingTime};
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

std::vector<PropBattleFieldShop> SampleBattleFieldShop(int n) {
    std::vector<PropBattleFieldShop> rows;
    for (int i = 0; i < n; ++i) rows.push_back({i, N(i, 1), N(i, 2)});
    return rows;
}

std::string BuildCashShopViewFile(const std::vector<PropCashShopView>& rows) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(rows.size()));
    out.U32(static_cast<uint32_t>(rows.size()));
    for (const auto& r : rows) {
        out.I32(r.value1);
        out.I32(r.viewId);
        out.I32(r.value3);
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
        for (int p = 0; p < 15; ++p) r.pairs[p][0] = N(i, 10 + p), r.pairs[p][1] = N(i, 30 + p);
        rows.push_back(r);
    }
    return rows;
}

// ---- weekly schedule -------------------------------------------------------------------------------------------

std::string BuildWeekEventFile(const WeekEventFile& file) {
    TableFileWriter out;
    for (const auto& sheet : file) {
        out.U32(static_cast<uint32_t>(sheet.size()));
        for (const auto& e : sheet) {
            out.I32(e.id);
            out.Bool(e.enabled);
            for (int value : {e.value1, e.showOrder, e.dailyLimit, e.kind, e.subKind, e.contentId}) out.I32(value);
            for (bool flag : e.dayFlags) out.Bool(flag);
            for (const auto& w : e.windows)
                for (int value : {w.startHour, w.startMinute, w.endHour, w.endMinute}) out.I32(value);
        }
    }
    return out.bytes();
}

WeekEventFile SampleWeekEventFile(int n) {
    WeekEventFile file;
    for (int i = 0; i < n; ++i) {
        PropWeekEvent e;
        e.id = i + 1;
        e.enabled = true;
        e.value1 = N(i, 1);
        e.showOrder = n - i; // the list comes back reversed
        e.dailyLimit = i % 3;
        e.kind = i % 9;
        e.subKind = i / 9;
        e.contentId = N(i, 2);
        for (int d = 1; d <= 7; ++d) e.dayFlags[d] = (d + i) % 2 == 0;
        e.windows[0] = {20, 0, 21, 0};
        e.windows[1] = {12, 30, 13, 15};
        e.hasWindows = true;
        file[0].push_back(e);
    }
    return file;
}

// ---- duel and tier --------------------------------------------------------------------------------------------

std::string BuildOneOnOneMatchFile(const OneOnOneMatchFile& file) {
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
    for (int i = 0; i < n; ++i) {
        // Titles from the best down: more points and a smaller top percentage first.
        file.titles.push_back({i + 1, 1000 * (n - i), i + 1 == n ? 0 : 5 * (i + 1), N(i, 4), Text("duel icon", i),
                               Text("duel title", i)});
        PropOneOnOneReward reward;
        for (int k = 0; k < 10; ++k) reward.values[k] = N(i, k);
        reward.values[0] = i + 1;
        file.rewards.push_back(reward);
    }
    for (int k = 0; k < 14; ++k) file.settings[static_cast<size_t>(k)] = N(0, 60 + k);
    return file;
}

std::string BuildTierFile(const TierFile& file) {
    TableFileWriter out;
    for (int value : file.settings) out.I32(value);
    out.U32(static_cast<uint32_t>(file.tiers.size()));
    for (const auto& t : file.tiers) {
        out.U8(static_cast<uint8_t>(t.race));
        out.U8(static_cast<uint8_t>(t.group));
        out.U8(static_cast<uint8_t>(t.level));
        out.U32(t.expGoal);
        out.Str(t.icon);
        for (size_t b = 0; b < 4; ++b) Modif(out, b < t.bonuses.size() ? t.bonuses[b] : ItemAttrModif());
        out.U32(t.gold);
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
        t.race = i % 3;
        t.group = i / 6 + 1;
        t.level = i % 6 / 3 + 1;
        t.expGoal = static_cast<unsigned>(N(i, 1));
        t.icon = Text("tier", i);
        for (int b = 0; b <= i % 4; ++b) t.bonuses.push_back(SampleModif(i, b));
        t.gold = static_cast<unsigned>(N(i, 2));
        for (int r = 0; r < i % 4; ++r) t.rewardItems.push_back(N(i, 3 + r)), t.rewardCounts.push_back(r + 1);
        t.title = Text("tier title", i);
        file.tiers.push_back(t);
    }
    return file;
}

// ---- monster collection, siege, agit war -------------------------------------------------------------------

std::string BuildCollectionFile(const CollectionFile& file) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.groups.size()));
    for (const auto& g : file.groups) {
        out.I32(g.zoneId);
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
        for (int m = 0; m <= i % 10; ++m) g.monsters.push_back(N(i, 10 + m));
        g.rewardGold = N(i, 1);
        g.value1 = N(i, 2);
        g.value2 = N(i, 3);
        file.groups.push_back(g);
        PropCollectionMonster m;
        m.monsterId = N(i, 10);
        m.value1 = N(i, 4);
        m.value2 = N(i, 5);
        m.collectionItem = N(i, 6);
        m.text = Text("monster", i);
        m.value3 = N(i, 7);
        m.value4 = N(i, 8);
        for (int b = 0; b <= i % 2; ++b) m.bonuses.push_back(SampleModif(i, b));
        m.levelCount = i % 6;
        for (int l = 0; l < m.levelCount; ++l) m.levelAmounts[l] = 10 * (l + 1);
        file.monsters.push_back(m);
    }
    return file;
}

std::string BuildSiegeFile(const SiegeFile& file) {
    TableFileWriter out;
    for (int value : file.summary.values) out.I32(value);
    out.F32(file.summary.rate);
    out.I32(file.summary.value);
    out.U16(file.summary.word);
    for (unsigned value : file.info.values) out.U32(value);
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

SiegeFile SampleSiegeFile(int n) {
    SiegeFile file;
    for (int k = 0; k < 6; ++k) file.summary.values[k] = N(0, k);
    file.summary.rate = 1.5f;
    file.summary.value = 77;
    file.summary.word = 88;
    file.info.values[0] = 11;
    file.info.values[1] = 12;
    for (int r = 0; r < 4; ++r) file.info.rewardItems[r] = static_cast<unsigned>(N(1, r)), file.info.rewardCounts[r] = static_cast<unsigned>(r + 1);
    file.info.text1 = "siege 1";
    file.info.text2 = "siege 2";
    for (int i = 0; i < n; ++i) {
        PropSiegeReward r;
        r.threshold = static_cast<unsigned>(1000 * (n - i)); // descending: the highest bracket reached
        for (int k = 0; k < 4; ++k) r.values[k] = static_cast<unsigned>(N(i, k));
        r.text = Text("bracket", i);
        file.info.rewards.push_back(r);
    }
    return file;
}

std::string BuildAgitWarFile(const AgitWarFile& file) {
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
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(records.size()));
    out.U32(static_cast<uint32_t>(records.size()));
    for (const auto& [language, r] : records) {
        out.U8(static_cast<uint8_t>(language));
        out.U8(static_cast<uint8_t>(r.step));
        out.I32(r.value1);
        out.I32(r.value2);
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
        for (int p = 0; p <= i % 5; ++p) r.itemIds.push_back(N(i, 3 + p)), r.itemCounts.push_back(static_cast<short>(p + 1));
        records.push_back({0, r});
        records.push_back({1, r});
    }
    return records;
}

std::string BuildAccessTimeEventFile(const std::vector<PropAccessTimeEvent>& rewards) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(rewards.size()));
    for (const auto& r : rewards) {
        out.U16(static_cast<uint16_t>(r.id));
        out.U16(static_cast<uint16_t>(r.minutes));
        out.U16(static_cast<uint16_t>(r.rewardKind));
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
        r.minutes = 30 * (i + 1);
        r.rewardKind = i % 3;
        for (int race = 1; race <= 2; ++race) r.itemIds[race] = N(i, race), r.amounts[race] = N(i, 10 + race);
        rewards.push_back(r);
    }
    return rewards;
}

std::string BuildAttendanceBody(const std::vector<AttendanceDay>& days, const std::vector<AttendanceDay>& serials) {
    TableFileWriter out;
    for (const auto* list : {&days, &serials}) {
        out.U8(static_cast<uint8_t>(list->size()));
        for (const auto& d : *list) {
            out.U16(static_cast<uint16_t>(d.key));
            for (int race = 1; race <= 2; ++race) {
                out.U32(d.rewards[static_cast<size_t>(race)].first);
                out.U16(static_cast<uint16_t>(d.rewards[static_cast<size_t>(race)].second));
            }
            out.U16(static_cast<uint16_t>(d.cash));
            out.U32(d.gold);
        }
    }
    return out.bytes();
}

// ---- field boss, guild dungeon, treasure map -----------------------------------------------------------------

std::string BuildFieldBossFile(const FieldBossFile& file) {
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
    file.bands = {{1, 1, 30, 10}, {2, 10, 20, 5}, {11, 100, 10, 0}};
    return file;
}

std::string BuildGuildDungeonFile(const std::vector<PropGuildDungeon>& dungeons) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(dungeons.size()));
    out.U32(static_cast<uint32_t>(dungeons.size()));
    for (const auto& d : dungeons) {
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
    TableFileWriter out;
    out.U32(slots ? slots : static_cast<uint32_t>(maps.size()));
    out.U32(static_cast<uint32_t>(maps.size()));
    for (const auto& m : maps) {
        out.U32(static_cast<uint32_t>(m.id));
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
        for (int r = 0; r < i % 4; ++r) m.rewards.push_back({N(i, 1 + r), r + 1});
        maps.push_back(m);
    }
    return maps;
}

// ---- auction -----------------------------------------------------------------------------------------------

std::string BuildAuctionFile(const AuctionFile& file) {
    TableFileWriter out;
    out.U32(static_cast<uint32_t>(file.names.size()));
    out.U32(static_cast<uint32_t>(file.names.size()));
    for (const auto& name : file.names) {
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
        file.categories.push_back({i % 4, i / 9 + 1, i / 3 % 3, i % 3, N(i, 1)});
        file.items.push_back({i % 5, N(i, 2), N(i, 3)});
    }
    return file;
}

// ---- every table ---------------------------------------------------------------------------------------------

std::map<std::string, std::string> BuildFeatureTableFiles(int n) {
    std::map<std::string, std::string> files;
    files["configure/propcoinitem.dat"] = BuildCashItemFile(SampleCashItemFile(n));
    files["configure/propleveltable.dat"] = BuildLevelTableFile(SampleLevelTableFile(n));
    files["configure/propguild.dat"] = BuildGuildFile(SampleGuildFile(n));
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
    return files;
}

} // namespace umbtest
