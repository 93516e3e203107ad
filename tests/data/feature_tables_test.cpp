/*
 * Loads feature tables from binary files built in memory and checks their lookups. A test fills a
 * file description or writes raw words, LoadTable turns the bytes into a singleton table, and the
 * answers are compared with the description. The first tests settle shared rules on language
 * columns, cut files and oversized heads; the round trips then take the tables one by one. Loaded
 * records such as a zone's baseSoul already hold the chosen language's value, so SetLanguage comes
 * before LoadTable and a change of language is followed by a new load.
 */
#include <gtest/gtest.h>

#include "core/ServerClock.h"
#include "feature_tables_fixture.h"
#include "guild/GuildManager.h"
#include "platform/core/log.h"
#include "support/FeatureTableWriter.h"
#include "support/TableWriter.h"

namespace {

using namespace umbtest;

class FeatureTable : public DataTest {
protected:
    // Loading CPropGuild also writes level rows into the CGuildManager singleton. They are cleared
    // here so that one test's rows do not reach the next.
    void TearDown() override {
        CGuildManager::GetInstance()->m_vecGuildLevel.clear();
        DataTest::TearDown();
    }
};

// ---- the conventions, once ------------------------------------------------------------------------------

TEST_F(FeatureTable, PerLanguageStringsKeepTheConfiguredColumnOnly) {
    struct Case {
        int language;
        int column; // where the file carries the text
        std::string expected;
    };
    // Language 11 reads the last of the twelve columns. Languages 12 and -1 have no column of
    // their own, and the text in column 0 must not serve as a fallback for them.
    const Case cases[] = {{0, 0, "name"}, {11, 11, "name"}, {1, 1, "name"}, {12, 0, ""}, {-1, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        TableFileWriter out;
        // One skill written by hand: a count of 1, the one-byte key 7, two integers, the strings,
        // then the five tower values 40 to 44. The values follow the strings, so skipping one
        // string too few or too many would spoil GetTowerValue(4).
        out.U32(1);
        out.U8(7);
        out.I32(1);
        out.I32(2);
        out.LangStrings("name", c.column);
        for (int k = 0; k < 5; ++k) out.I32(40 + k);
        auto* table = LoadTable<CPropInfinityTower>("configure/propinfinitytower.dat", out.bytes());
        ASSERT_NE(table->GetPropInfiniteTopSkill(7), nullptr);
        EXPECT_EQ(table->GetPropInfiniteTopSkill(7)->name, c.expected);
        EXPECT_EQ(table->GetTowerValue(4), 44) << "the eleven other strings are stepped over";
    }
}

// A file whose bytes end before its content is refused whole, in one log line: not loaded, and no
// record of it kept, not even the whole ones before the cut (a damaged install's table).
TEST_F(FeatureTable, ATruncatedFileIsRefusedAndCountsAsNotLoaded) {
    AchievementFile file = SampleAchievementFile(3);
    const std::string whole = BuildAchievementFile(file);
    auto* table = LoadTable<CPropAchievement>("configure/propachievement.dat", whole);
    ASSERT_NE(table->GetPropAchievement(1), nullptr);
    // Building record 1 alone measures where record 2 starts: the size of that file less the 8
    // bytes of the level list's head, which follows the records. The 50 bytes added below put the
    // cut inside record 2, with record 1 complete before it.
    const std::string one = BuildAchievementFile({4, {file.achievements[0]}, 0, {}});
    // Cut inside the second record's name.
    const size_t cut = one.size() - 8 /*levels head*/ + 30 + 20;
    // The log position is taken just before the second load, so lines written by the first load or
    // by earlier tests are not counted.
    const size_t logged = plat::core::Log::written();
    table = LoadTable<CPropAchievement>("configure/propachievement.dat", whole.substr(0, cut), false);
    EXPECT_EQ(table->GetSize(), 0);
    EXPECT_EQ(table->GetPropAchievement(1), nullptr) << "the record before the cut goes too";
    EXPECT_EQ(table->GetPropAchievementLevel(0), nullptr);
    size_t refused = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
        if (entry.text.find("refused, the table is not loaded") != std::string::npos) ++refused;
    EXPECT_EQ(refused, 1u);
}

TEST_F(FeatureTable, AnEmptyOrMissingFileLeavesEveryLookupMissing) {
    auto* titles = LoadTable<CPropCharacterTitle>("configure/propcharactertitle.dat", "", false);
    EXPECT_EQ(titles->GetCharacterTitle(0), nullptr);
    // No file of this name is written, so the test calls SetFileName and Load itself instead of
    // LoadTable, which takes the bytes to store. Afterwards the record lookup answers null and the
    // level lookup 0.
    CPropRelics* relics = CPropRelics::GetInstance();
    relics->SetFileName("configure/none.dat");
    EXPECT_FALSE(relics->Load());
    EXPECT_EQ(relics->GetPropRelics(0), nullptr);
    EXPECT_EQ(relics->GetRelicsSlotOpenLevel(0), 0);
}

TEST_F(FeatureTable, HostileHeadsAreRefusedWithoutWritingOutsideTheLists) {
    // A size word below the ids the records carry, a count beyond the bytes, a giant size word.
    CashItemFile prices = SampleCashItemFile(3);
    // Two slots hold ids 0 and 1 only. Record 1 is kept, records 2 and 3 are dropped, and the load
    // still succeeds, unlike that of a file that ends too early.
    prices.slots = 2; // ids 1..3
    auto* table = LoadTable<CPropCashItem>("configure/propcoinitem.dat", BuildCashItemFile(prices));
    EXPECT_NE(table->GetPropCash(1), nullptr);
    EXPECT_EQ(table->GetPropCash(2), nullptr) << "record 2 lies outside its two records' room";
    EXPECT_EQ(table->GetPropCash(3), nullptr);

    TableFileWriter huge;
    // Size word, record count, then four bytes that cover just the first record's id. The bytes
    // run out inside that record, so id 5 is not kept.
    huge.U32(0xFFFFFFFFu);
    huge.U32(0xFFFFFFF0u);
    huge.I32(5);
    auto* achievements = LoadTable<CPropAchievement>("configure/propachievement.dat", huge.bytes(), false);
    EXPECT_EQ(achievements->GetSize(), 0) << "the one record the bytes reach is cut short: the table is refused";
    EXPECT_EQ(achievements->GetPropAchievement(5), nullptr);
}

// ---- round trips ----------------------------------------------------------------------------------------

TEST_F(FeatureTable, CashPricesRoundTripAndPriceTheLanguage) {
    const CashItemFile file = SampleCashItemFile(4);
    auto* table = LoadTable<CPropCashItem>("configure/propcoinitem.dat", BuildCashItemFile(file));
    for (const auto& price : file.prices) {
        ASSERT_NE(table->GetPropCash(price.record.id), nullptr);
        EXPECT_EQ(*table->GetPropCash(price.record.id), price.record);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*table->GetPropTimeEvent(i), file.events[static_cast<size_t>(i)]);
    EXPECT_EQ(table->GetPropTimeEvent(4), nullptr);
    EXPECT_EQ(table->GetPropCash(0), nullptr);
    EXPECT_EQ(table->GetPropCash(-1), nullptr);
    EXPECT_EQ(table->GetPropCash(5), nullptr);
    // With a bool the lookup reads the first step, true for the base and false for the coins. With
    // an int it returns the base of the step with that number, so true does not mean step 1. Step
    // 3 and the unknown id 99 both give 0.
    EXPECT_EQ(table->GetCashItemPrice(3, true), file.prices[2].steps[0].base);
    EXPECT_EQ(table->GetCashItemPrice(3, false), file.prices[2].steps[0].coins);
    EXPECT_EQ(table->GetCashItemPrice(3, 2), file.prices[2].steps[2].base);
    EXPECT_EQ(table->GetCashItemPrice(3, 3), 0);
    EXPECT_EQ(table->GetCashItemPrice(99, true), 0);

    // English prices: column 1 when above 0, else the base; Korean: always the base.
    CashItemFile local;
    local.prices.resize(2);
    local.prices[0].record.id = 1;
    local.prices[0].steps = {{100, {}, 1}};
    local.prices[0].steps[0].perLanguage[1] = 120;
    local.prices[1].record.id = 2;
    local.prices[1].steps = {{100, {}, 1}};
    for (int language : {0, 1}) {
        SetLanguage(language);
        table = LoadTable<CPropCashItem>("configure/propcoinitem.dat", BuildCashItemFile(local));
        EXPECT_EQ(table->GetCashItemPrice(1, true), language == 1 ? 120 : 100);
        EXPECT_EQ(table->GetCashItemPrice(2, true), 100);
    }
    // The result differs from the 0 of an unknown id, so a caller can tell an item without steps
    // from one that does not exist.
    local.prices[1].steps.clear();
    table = LoadTable<CPropCashItem>("configure/propcoinitem.dat", BuildCashItemFile(local));
    EXPECT_EQ(table->GetCashItemPrice(2, true), -1) << "an empty ladder keeps its (-1, -1) first step";
}

TEST_F(FeatureTable, LevelRowsRoundTripByLevel) {
    LevelTableFile file = SampleLevelTableFile(4);
    // After these two edits the rows carry levels 0, 1, 3 and 1. The highest level is 3, so the
    // table has room for 0 to 3, and level 4 is the first to give null.
    file.levels[2].level = 3; // level 2 is skipped
    file.levels[3].level = 1; // and level 1 comes twice
    auto* table = LoadTable<CPropLevelTable>("configure/propleveltable.dat", BuildLevelTableFile(file));
    EXPECT_EQ(*table->GetPropLevelTable(0), file.levels[0]);
    EXPECT_EQ(*table->GetPropLevelTable(1), file.levels[3]) << "the later row of a level replaces the earlier";
    EXPECT_EQ(*table->GetPropLevelTable(3), file.levels[2]);
    for (const auto& row : file.rewards) EXPECT_EQ(*table->GetPropQuestReward(row.values[0]), row);
    EXPECT_EQ(*table->GetPropLevelTable(2), PropLevelTable()) << "a skipped level is a zeroed row";
    EXPECT_EQ(table->GetPropLevelTable(4), nullptr);
    EXPECT_EQ(table->GetPropQuestReward(-1), nullptr);
    EXPECT_EQ(table->GetPropQuestReward(4), nullptr);
    EXPECT_EQ(table->GetCostDecomposing(3), file.levels[2].decompositionCost);
    // Both zeros look alike to a caller: level 2 reads its zeroed row, while level 9 has no row at
    // all.
    EXPECT_EQ(table->GetCostDecomposing(2), 0);
    EXPECT_EQ(table->GetCostDecomposing(9), 0);
}

TEST_F(FeatureTable, GuildRoundTripsIntoTheGuildModel) {
    const GuildFile file = SampleGuildFile(3);
    auto* table = LoadTable<CPropGuild>("configure/propguild.dat", BuildGuildFile(file));
    // The manager receives its level rows by value, but m_vecGuildSkill holds pointers to skills
    // that the table owns.
    CGuildManager* guild = CGuildManager::GetInstance();
    EXPECT_EQ(guild->GetGuildCreateLevel(), 20);
    EXPECT_EQ(guild->GetGuildCreateCost(), 100000);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(guild->m_anDonation[k], file.donation[static_cast<size_t>(k)]);
    ASSERT_EQ(guild->m_vecGuildLevel.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(guild->m_vecGuildLevel[i], file.levels[i].record);
    std::vector<PropGuildSkill> skills;
    for (PropGuildSkill* skill : guild->m_vecGuildSkill) skills.push_back(*skill);
    EXPECT_EQ(skills, file.skills);
    std::vector<PropGuildAttend> attend = Filled(table->GetPropGuildAttendVector());
    EXPECT_EQ(attend, file.attend);
    EXPECT_EQ(Filled(table->GetDataMission()), file.missions);
    EXPECT_EQ(table->GetGuildMissionMaxNum(), 3);
    EXPECT_EQ(table->GetGuildWarDay(), 7);
    EXPECT_EQ(table->GetGuildMission(0), nullptr);
    EXPECT_EQ(table->GetGuildMission(4), nullptr);
    EXPECT_EQ(table->GetPropGuild(2)->memberLimit, 11);
    EXPECT_EQ(table->GetPropGuild(9), nullptr);
    // Attendance takes the highest row not above the number asked for. 4 is below every row and
    // gives null, 12 falls to the row of 10, and 100 stays on the row of 15.
    EXPECT_EQ(table->GetPropGuildAttend(4), nullptr);
    EXPECT_EQ(table->GetPropGuildAttend(12)->attendees, 10);
    EXPECT_EQ(table->GetPropGuildAttend(100)->attendees, 15);
    // The first argument is a position, the second a bit in that position's word of rights. The
    // words follow 0x80000001 shifted right by the position: position 0 has bits 31 and 0,
    // position 9 has bit 31 - 9 = 22. Positions run from 0 to 9, so 10 and -1 have no rights.
    EXPECT_TRUE(table->IsUseContent(0, 31));
    EXPECT_TRUE(table->IsUseContent(0, 0));
    EXPECT_FALSE(table->IsUseContent(0, 1));
    EXPECT_TRUE(table->IsUseContent(9, 22));
    EXPECT_FALSE(table->IsUseContent(10, 0));
    EXPECT_FALSE(table->IsUseContent(-1, 0));
    EXPECT_EQ(table->GetAuth(1).GetData(), 0x80000001u >> 1);
}

TEST_F(FeatureTable, GuildLanguageColumnsAndTopSkillLevels) {
    GuildFile file;
    file.levels.resize(2);
    file.levels[0].record.contribution = 50;
    // Filling all columns, column 0 too, shows that language 0 ignores them and keeps the base of
    // 50.
    file.levels[0].perLanguage.fill(70);
    file.levels[1].record.contribution = 50;
    file.levels[1].perLanguage.fill(-9999);
    file.warDays = 7;
    file.warDaysPerLanguage.fill(3);
    // For war days a column of 0 means no value of its own, whereas contribution uses -9999 for
    // that. Language 2 therefore falls back to 7 days but still takes 70 as contribution.
    file.warDaysPerLanguage[2] = 0;
    auto skill = [](int id, int level) {
        PropGuildSkill s;
        s.skillId = id;
        s.level = level;
        return s;
    };
    // The loader sets topLevel on the highest level of each skill id, here level 3 of skill 7 and
    // level 2 of skill 8.
    file.skills = {skill(7, 1), skill(7, 2), skill(7, 3), skill(8, 1), skill(8, 2)};
    file.rights.assign(12, 0xFFFFFFFFu); // two words more than positions
    struct Case {
        int language, contribution, warDays;
    };
    for (const Case& c : {Case{0, 50, 7}, Case{1, 70, 3}, Case{2, 70, 7}}) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        auto* table = LoadTable<CPropGuild>("configure/propguild.dat", BuildGuildFile(file));
        CGuildManager* guild = CGuildManager::GetInstance();
        EXPECT_EQ(guild->m_vecGuildLevel[0].contribution, c.contribution);
        EXPECT_EQ(guild->m_vecGuildLevel[1].contribution, 50) << "-9999 keeps the base";
        EXPECT_EQ(table->GetGuildWarDay(), c.warDays);
        std::vector<bool> top;
        for (PropGuildSkill* s : guild->m_vecGuildSkill) top.push_back(s->topLevel);
        EXPECT_EQ(top, (std::vector<bool>{false, false, true, false, true}));
        // Word 10 has all its bits set, so a true here would mean that rights were read beyond the
        // ten positions.
        EXPECT_FALSE(table->IsUseContent(10, 0));
    }
    // The manager only borrows its skill pointers, so destroying the table has to empty that list
    // as well.
    CPropGuild::DestroyInstance();
    EXPECT_TRUE(CGuildManager::GetInstance()->m_vecGuildSkill.empty()) << "no pointer into a freed table";
}

TEST_F(FeatureTable, SanctuaryZonesRoundTripWithHourBandsAndLanguageCosts) {
    SanctuaryFile file = SampleSanctuaryFile(3);
    file.zoneSlots = 5;
    auto* table = LoadTable<CPropDestroyedSanctuary>("configure/propintegrationreward.dat", BuildSanctuaryFile(file));
    ASSERT_EQ(table->GetSize(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*table->GetPropDestroyedSanctuary(i), file.zones[static_cast<size_t>(i)].record);
        EXPECT_EQ(*table->GetRewardOpen(i), file.opens[static_cast<size_t>(i)]);
        const PropRewardList& list = file.lists[static_cast<size_t>(i)];
        // Two calls must give the same address, which is the stored entry and not a copy made for
        // the call.
        EXPECT_EQ(table->GetRewardList(list.firstKey, list.secondKey, list.thirdKey),
                  &*table->GetRewardList(list.firstKey, list.secondKey, list.thirdKey));
        EXPECT_EQ(*table->GetRewardList(list.firstKey, list.secondKey, list.thirdKey), list);
    }
    EXPECT_EQ(*table->GetPropDestroyedSanctuary(4), PropDestroyedSanctuary());
    EXPECT_EQ(table->GetPropDestroyedSanctuary(5), nullptr);
    // Three zones fill slots 0 to 2 of five. Zone id 0 matches slot 3, the first unfilled one,
    // because its zoneId is 0 as well, so a result that is not null does not prove that the zone
    // exists.
    EXPECT_EQ(table->GetDestroyedSanctuaryZone(0), table->GetPropDestroyedSanctuary(3));
    EXPECT_EQ(table->GetDestroyedSanctuaryZoneTextId(file.zones[1].record.eightValues[2]),
              table->GetPropDestroyedSanctuary(1));
    EXPECT_EQ(table->GetDestroyedSanctuary(12, 2), table->GetPropDestroyedSanctuary(2));
    EXPECT_EQ(table->GetRewardList(999, 0, 0), nullptr);
    EXPECT_EQ(table->GetRewardOpen(-1), nullptr);

    PropDestroyedSanctuary zone;
    // Cost rule 1 turns the hour bands on. A band includes its start and excludes its end: 21 lies
    // in 18 to 22 and costs 5, while 22 is back at the base of 10. The second band would need an
    // hour that is both at least 22 and below 2, and there is none.
    zone.costRule = 1;
    zone.baseSoul = 10;
    zone.band1Start = 18;
    zone.band1End = 22;
    zone.band1Cost = 5;
    zone.band2Start = 22;
    zone.band2End = 2; // wraps: never applies
    zone.band2Cost = 1;
    EXPECT_EQ(CPropDestroyedSanctuary::GetUseSoulAt(&zone, 21), 5);
    EXPECT_EQ(CPropDestroyedSanctuary::GetUseSoulAt(&zone, 22), 10);
    EXPECT_EQ(CPropDestroyedSanctuary::GetUseSoulAt(&zone, 23), 10);
    EXPECT_EQ(CPropDestroyedSanctuary::GetUseSoulAt(&zone, 1), 10);
    zone.costRule = 2;
    EXPECT_EQ(CPropDestroyedSanctuary::GetUseSoulAt(&zone, 21), 10);
    EXPECT_EQ(table->GetUseSoul(nullptr), 0);

    SanctuaryFile costs;
    costs.zones.resize(3);
    costs.zones[0].record.requiredLevel = 25;
    costs.zones[0].record.zoneId = 1;
    costs.zones[0].record.baseSoul = 10;
    costs.zones[0].record.costRule = 1;
    // Language 1 replaces two fields of the record from this column: the base cost 10 becomes 7
    // and cost rule 1 becomes 2.
    costs.zones[0].perLanguage[1] = {7, 2};
    costs.zones[1].record.requiredLevel = 26;
    costs.zones[1].record.zoneId = 2;
    costs.zones[1].record.dungeonKind = 4;
    costs.zones[1].record.eightValues[2] = 900;
    costs.zones[2].record.zoneId = 3;
    for (int language : {0, 1}) {
        SetLanguage(language);
        table = LoadTable<CPropDestroyedSanctuary>("configure/propintegrationreward.dat", BuildSanctuaryFile(costs));
        EXPECT_EQ(table->GetPropDestroyedSanctuary(0)->baseSoul, language ? 7 : 10);
        EXPECT_EQ(table->GetPropDestroyedSanctuary(0)->costRule, language ? 2 : 1);
    }
    // The two queries take different keys. The first goes by zoneId, where zone 1 requires level
    // 25 and zone 2 level 26; the second goes by eightValues[2], which is 900 in the record whose
    // dungeonKind is 4.
    EXPECT_TRUE(table->IsFingerDestroyedSanctuaryZone(1));
    EXPECT_FALSE(table->IsFingerDestroyedSanctuaryZone(2));
    EXPECT_FALSE(table->IsFingerDestroyedSanctuaryZone(77));
    EXPECT_TRUE(table->IsInfinityTowerZone(900));
    EXPECT_FALSE(table->IsInfinityTowerZone(901));
}

TEST_F(FeatureTable, TitlesAndColoursRoundTripByNumber) {
    const CharacterTitleFile file = SampleCharacterTitleFile(3);
    auto* table = LoadTable<CPropCharacterTitle>("configure/propcharactertitle.dat", BuildCharacterTitleFile(file));
    for (const auto& t : file.titles) EXPECT_EQ(*table->GetCharacterTitle(t.titleId), t);
    for (const auto& c : file.colors) EXPECT_EQ(*table->GetTitleColor(c.colorIndex), c);
    EXPECT_EQ(table->GetCharacterTitle(4), nullptr);
    EXPECT_EQ(table->GetTitleColor(3), nullptr);
    EXPECT_EQ(table->GetTitleColor(-1), nullptr);
}

TEST_F(FeatureTable, ConstellationStepsRoundTripInsideTheLargestNumbers) {
    const std::vector<PropConstellation> steps = SampleConstellations(30);
    auto* table = LoadTable<CPropConstellation>("configure/propconstellation.dat", BuildConstellationFile(steps));
    for (const auto& s : steps) EXPECT_EQ(*table->GetPropConstellation(s.mainNumber, s.subNumber, s.level), s);
    EXPECT_EQ(table->GetMaxMain(), 1);
    // All three numbers have to match a step. Main 0, sub 0 has no level 0, and main 2 is above
    // the largest main number.
    EXPECT_EQ(table->GetPropConstellation(0, 0, 0), nullptr);
    EXPECT_EQ(table->GetPropConstellation(2, 0, 1), nullptr);
    EXPECT_EQ(table->GetPropConstellation(1, 3, 1), nullptr) << "inside the numbers, not in the map";
    EXPECT_FALSE(table->IsRandomModifValue(0, 0, 1)) << "one effect";
    EXPECT_TRUE(table->IsRandomModifValue(0, 0, 2));
}

TEST_F(FeatureTable, AchievementsRoundTripWithSubKeysAndNarrowFields) {
    AchievementFile file = SampleAchievementFile(5);
    auto* table = LoadTable<CPropAchievement>("configure/propachievement.dat", BuildAchievementFile(file));
    // Ids index the list directly, so ids 1 to 5 take six slots. Slot 0 is a default record and
    // not null, and 6 is the first id outside.
    EXPECT_EQ(table->GetSize(), 6);
    for (const auto& a : file.achievements) EXPECT_EQ(*table->GetPropAchievement(a.id), a);
    for (const auto& l : file.levels) EXPECT_EQ(*table->GetPropAchievementLevel(l.level), l);
    EXPECT_EQ(table->GetPropAchievementSubkey(0)->ids, (std::vector<int>{1, 5}));
    EXPECT_EQ(table->GetPropAchievementSubkey(9), nullptr);
    EXPECT_EQ(table->GetPropAchievement(0)->id, 0);
    EXPECT_EQ(table->GetPropAchievement(6), nullptr);
    EXPECT_EQ(table->GetPropAchievementLevel(9), nullptr);

    TableFileWriter wide; // an id above 65535 keeps its low 16 bits; the group its low 8
    // Room for ids 0 to 7. The id written below, 0x10007, fits only once it has been cut to 7, so
    // the cut has to come before the bounds check.
    wide.U32(8);
    wide.U32(1);
    wide.I32(0x10007);
    wide.U8(1);
    wide.U8(0);
    wide.U8(0);
    wide.I32(0x1FF);
    wide.I32(0x20003);
    wide.Bool(false);
    for (int k = 0; k < 3; ++k) wide.I32(0);
    wide.Bool(false);
    for (int k = 0; k < 6; ++k) wide.I32(0x10002);
    wide.LangStrings("");
    wide.LangStrings("");
    // These two words are the head of an empty level list. They are still needed, since a file
    // that ends early is refused.
    wide.U32(0);
    wide.U32(0);
    table = LoadTable<CPropAchievement>("configure/propachievement.dat", wide.bytes());
    EXPECT_EQ(table->GetPropAchievement(7)->group, 0xFF);
    EXPECT_EQ(table->GetPropAchievement(7)->subKey, 3);
    EXPECT_EQ(table->GetPropAchievement(7)->points, 2);
}

TEST_F(FeatureTable, RelicsRoundTripWithAltarsAndSlots) {
    const RelicsFile file = SampleRelicsFile(3);
    auto* table = LoadTable<CPropRelics>("configure/proprelics.dat", BuildRelicsFile(file));
    for (const auto& r : file.relics) EXPECT_EQ(*table->GetPropRelics(static_cast<int>(r.relicId)), r);
    for (const auto& a : file.altars) EXPECT_EQ(*table->GetPropRelicsAltar(static_cast<int>(a.altarId)), a);
    // Relic ids start at 1 but index the list directly, so entry 0 exists without data. After a
    // failed load the same id gives null, because there is no list.
    EXPECT_EQ(*table->GetPropRelics(0), PropRelics()) << "an unfilled entry is a zeroed record";
    EXPECT_EQ(table->GetPropRelics(4), nullptr);
    EXPECT_EQ(table->GetRelicsSlotOpenLevel(2), 30);
    EXPECT_EQ(table->GetRelicsSlotOpenLevel(3), 0);
    EXPECT_EQ(table->GetRelicsSlotOpenLevel(-1), 0);
    EXPECT_EQ(table->GetSetting(1), 22);
    EXPECT_EQ(table->GetRelicsInvenMax(), 50);
}

TEST_F(FeatureTable, InfinityTowerRoundTrips) {
    InfinityTowerFile file = SampleInfinityTowerFile(3);
    // A second row with the same key, told apart by value1. The list keeps both in file order and
    // the lookup returns the address of the earlier one; level rows do the opposite and let the
    // later one win.
    file.skills.push_back(file.skills[1]);
    file.skills.back().value1 = -5;
    auto* table = LoadTable<CPropInfinityTower>("configure/propinfinitytower.dat", BuildInfinityTowerFile(file));
    EXPECT_EQ(table->GetSkills(), file.skills);
    EXPECT_EQ(table->GetPropInfiniteTopSkill(file.skills[1].key), &table->GetSkills()[1]) << "the first wins";
    EXPECT_EQ(table->GetPropInfiniteTopSkill(255), nullptr);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(table->GetTowerValue(k), file.towerValues[static_cast<size_t>(k)]);
}

} // namespace
