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
    return files;
}

} // namespace umbtest
