/*
 * Builds small feature tables in memory, loads them through the table classes and checks that the
 * rows come back equal and that lookups hit, miss and resolve duplicates as expected. Data runs
 * from a plain sample struct through a Build function to bytes, then through LoadTable to a table
 * pointer, which is taken anew after a reload. The attendance table differs: its body is read
 * through a CAr into the singleton. The configured language and the player's race decide what some
 * loads keep, so they have to be set before the load, not before the lookup.
 */
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <span>
#include <vector>

#include "data/LocalText.h"
#include "feature_tables_fixture.h"
#include "guild/GuildManager.h"
#include "item/Item.h"
#include "platform/core/log.h"
#include "support/FeatureTableWriter.h"
#include "support/TableWriter.h"
#include "world/User2D.h"

namespace {

using namespace umbtest;

// Sets only the weekday and the time of day; the date stays zeroed, so it suits checks that ignore
// the date. The weekday counts as in tm_wday, with 0 for Sunday.
tm At(int weekday, int hour, int minute, int second = 0) {
    tm t{};
    t.tm_wday = weekday;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

class FeatureTables : public DataTest {};

TEST_F(FeatureTables, BattlefieldsRoundTripByPosition) {
    BattleFieldFile file = SampleBattleFieldFile(3);
    auto* table = LoadTable<CPropBattleField>("configure/propbattlefield.dat", BuildBattleFieldFile(file));
    EXPECT_EQ(table->GetData(), file.fields);
    EXPECT_EQ(*table->GetPropSmallBattleField(), file.fields[1]);
    EXPECT_EQ(table->GetExitTime(), 3);
    EXPECT_EQ(table->GetSetting(1), 6);
    // One field is left while the file still announces two slots, so position 1 exists but has
    // nothing to fill it. The small battlefield is position 1, which is why this yields a default
    // entry and the single slot further down yields null.
    file.fields.resize(1);
    file.slots = 2;
    table = LoadTable<CPropBattleField>("configure/propbattlefield.dat", BuildBattleFieldFile(file));
    EXPECT_EQ(*table->GetPropSmallBattleField(), PropBattleField()) << "entry 1 stays zeroed";
    file.slots = 1;
    table = LoadTable<CPropBattleField>("configure/propbattlefield.dat", BuildBattleFieldFile(file));
    EXPECT_EQ(table->GetPropSmallBattleField(), nullptr) << "a list of one has no small battlefield";
}

TEST_F(FeatureTables, BattlefieldShopRoundTripsById) {
    // The ids leave gaps on purpose, and item 500 is sold under both id 1 and id 6 at different
    // prices.
    std::vector<PropBattleFieldShop> rows = {{1, 500, 10}, {4, 600, 20}, {6, 500, 30}};
    auto* table = LoadTable<CPropBattleFieldShop>("configure/propbattlefieldshop.dat", BuildBattleFieldShopFile(rows));
    const auto& shop = table->GetPropSmallBattleFieldShop();
    // The list is indexed by id, so its size is the highest id plus one: 6 + 1 = 7. Ids without a
    // row, such as 2, hold a default entry.
    ASSERT_EQ(shop.size(), 7u);
    EXPECT_EQ(shop[4], rows[1]);
    EXPECT_EQ(shop[2], PropBattleFieldShop());
    EXPECT_EQ(table->GetPriceBattleFieldShopItem(500), 10) << "the lower id wins";
    // An item that no row sells is priced 0, so a caller cannot tell it from a free one by the
    // price alone.
    EXPECT_EQ(table->GetPriceBattleFieldShopItem(700), 0);
}

TEST_F(FeatureTables, CashShopViewsRoundTrip) {
    const auto rows = SampleCashShopView(3);
    auto* table = LoadTable<CPropCashShopView>("configure/propcashshopview.dat", BuildCashShopViewFile(rows));
    EXPECT_EQ(table->GetData(), rows);
    // The argument is an id and not a position: id 2 is the second row, rows[1].
    EXPECT_EQ(*table->GetPropCashShopView(2), rows[1]);
    EXPECT_EQ(table->GetPropCashShopView(9), nullptr);
}

TEST_F(FeatureTables, WeekScheduleSheetsWindowsAndBibleWarCountdown) {
    WeekEventFile file = SampleWeekEventFile(3);
    auto* table = LoadTable<CPropWeekEvent>("configure/propweekevent.dat", BuildWeekEventFile(file));
    // The sample rows stand in descending show order, so the sorted table has to equal the sample
    // read backwards.
    std::vector<PropWeekEvent> sorted(file[0].rbegin(), file[0].rend());
    EXPECT_EQ(table->GetPropWeekEventVector(), sorted) << "sorted by show order";
    EXPECT_EQ(*table->GetPropWeekEvent(2), file[0][1]);
    EXPECT_EQ(table->GetPropWeekEvent(9), nullptr);

    // A sheet of the configured language replaces sheet 0; an empty one keeps it.
    WeekEventFile sheets;
    // Sheet 0 gets one row and sheet 2 gets two, so the record count alone tells which sheet was
    // used. Language 3 has no rows and must fall back to the one row of sheet 0.
    sheets[0] = {file[0][0]};
    sheets[2] = {file[0][1], file[0][2]};
    for (int language : {0, 2, 3}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        table = LoadTable<CPropWeekEvent>("configure/propweekevent.dat", BuildWeekEventFile(sheets));
        EXPECT_EQ(table->GetRecordCount(), language == 2 ? 2 : 1);
    }
    // The rows built below go into sheet 0, so the language returns to 0 before they are loaded.
    SetLanguage(0);

    PropWeekEvent bible;
    bible.id = 9;
    bible.enabled = true;
    bible.kind = 8;
    // The day flags sit one above tm_wday: Tuesday is 2 in a tm but 3 here. That is why At(2, ...)
    // matches below and At(3, ...) does not.
    bible.dayFlags[3] = true; // Tuesday
    bible.windows[0] = {20, 0, 21, 0};
    bible.hasWindows = true;
    PropWeekEvent always = bible;
    always.kind = 2;
    // The Tuesday flag and the 20:00 to 21:00 window are still set in this copy, so being open on
    // Sunday at 03:00 can only come from the any-time flag overriding both.
    always.dayFlags[PropWeekEvent::kAnyTime] = true;
    // Copied from the row that is open at any time, so that only the cleared enabled flag can make
    // kind 5 refuse.
    PropWeekEvent off = always;
    off.kind = 5;
    off.enabled = false;
    table = LoadTable<CPropWeekEvent>("configure/propweekevent.dat", BuildWeekEventFile({{{bible, always, off}}}));
    EXPECT_TRUE(table->CheckUseTimeAt(8, 0, At(2, 20, 0)));
    // The closing minute belongs to the window: 21:00 is still open and 21:01 is not.
    EXPECT_TRUE(table->CheckUseTimeAt(8, 0, At(2, 21, 0)));
    EXPECT_FALSE(table->CheckUseTimeAt(8, 0, At(2, 21, 1)));
    EXPECT_FALSE(table->CheckUseTimeAt(8, 0, At(3, 20, 30))) << "not a bible-war day";
    EXPECT_TRUE(table->CheckUseTimeAt(2, 0, At(0, 3, 0))) << "open at any time";
    EXPECT_FALSE(table->CheckUseTimeAt(5, 0, At(0, 3, 0))) << "disabled";
    // No row has kind 7, and a missing kind counts as closed.
    EXPECT_FALSE(table->CheckUseTimeAt(7, 0, At(0, 3, 0)));
    // The preset text shows whether the call wrote to it. From 19:55:30 to the opening at 20:00
    // are 270 seconds, shown as 04:30.
    std::string text = "kept";
    EXPECT_TRUE(table->GetBibleWarTimeAt(text, At(2, 19, 55, 30)));
    EXPECT_EQ(text, "04:30");
    text = "kept";
    // Ten minutes ahead is too early for the countdown: the call returns false and must leave the
    // caller's text as it was.
    EXPECT_FALSE(table->GetBibleWarTimeAt(text, At(2, 19, 50, 0)));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(table->CheckDailyCount(2, 0)) << "limit 0, nothing used";
    EXPECT_FALSE(table->CheckDailyCount(7, 0));
}

TEST_F(FeatureTables, DuelTitlesByPointsAndPercentage) {
    const OneOnOneMatchFile file = SampleOneOnOneMatchFile(3); // (3000, 5%), (2000, 10%), (1000, no limit)
    auto* table = LoadTable<CPropOneOnOneMatch>("configure/proponeononematch.dat", BuildOneOnOneMatchFile(file));
    EXPECT_EQ(table->GetTitles(), file.titles);
    EXPECT_EQ(table->GetRewards(), file.rewards);
    EXPECT_EQ(table->GetRequestTime(), file.settings[13]);
    // GetSetting counts from 1, so setting 1 is settings[0].
    EXPECT_EQ(table->GetSetting(1), file.settings[0]);
    // A title needs both the points and the rank percentage. Rank 5 of 200 is 2.5%, cut to 2,
    // within the 5% of the first title. Rank 15 is 7.5%, which misses 5% but fits 10%, and rank
    // 150 is 75%, which leaves only the title without a limit.
    EXPECT_EQ(table->GetOneOnOneTitle(5, 200, 3500), file.titles[0].name) << "2.5% counts as 2";
    EXPECT_EQ(table->GetOneOnOneTitle(15, 200, 3500), file.titles[1].name);
    EXPECT_EQ(table->GetRankIconFileName(150, 200, 3500), file.titles[2].icon);
    // 999 points are below the lowest threshold of 1000, so even the best rank earns no title.
    EXPECT_EQ(table->GetOneOnOneTitle(1, 200, 999), "");
    // With a total of 0 no percentage can be formed. The result is empty even though 3500 points
    // would be enough for the last title, which has no limit.
    EXPECT_EQ(table->GetOneOnOneTitle(1, 0, 3500), "") << "no total and a percentage condition";
    EXPECT_EQ(table->GetOneOnOneRewardRuby(12345), 0);
}

TEST_F(FeatureTables, TiersRoundTripByRaceAndGroupWithTheBuffClock) {
    TierFile file = SampleTierFile(12);
    auto* table = LoadTable<CPropTier>("configure/proptier.dat", BuildTierFile(file));
    // Filled leaves out the slots that no row occupies, so a table with gaps can be compared with
    // the rows it was built from.
    EXPECT_EQ(Filled(table->GetTiers()), file.tiers);
    ASSERT_EQ(table->GetVecTier(1).size(), 4u);
    EXPECT_EQ(*table->GetVecTier(1)[0], file.tiers[1]);
    EXPECT_TRUE(table->GetVecTier(3).empty());
    EXPECT_EQ(*table->GetPropTier(1, 2, 1), file.tiers[7]) << "key 1002, the first of level 1";
    EXPECT_EQ(table->GetPropTier(1, 9, 1), nullptr);
    EXPECT_EQ(table->GetPropTierTitle(0, 1, 2), file.tiers[3].title);
    EXPECT_EQ(table->GetPropTierGroup(2, 1)->tiers.size(), 2u);
    EXPECT_EQ(table->GetWantedGold(), 5000);
    EXPECT_EQ(table->GetHelpCallReturnTime(), 300);
    // Starts at -1 so that a call which fails to write it is noticed. The clock is given in
    // seconds since midnight.
    int soon = -1;
    // At 19:55 no buff runs, so the remaining time is 0 and the second result counts the 300
    // seconds to 20:00. At 20:30 there are 1800 seconds left until 21:00.
    EXPECT_EQ(table->GetRemainTierBuffTimeAt(19 * 3600 + 55 * 60, soon), 0);
    EXPECT_EQ(soon, 300);
    EXPECT_EQ(table->GetRemainTierBuffTimeAt(20 * 3600 + 30 * 60, soon), 1800);
    // The end is exclusive here, unlike the week schedule's closing minute: at 21:00 sharp nothing
    // remains, and no coming buff is announced either.
    EXPECT_EQ(table->GetRemainTierBuffTimeAt(21 * 3600, soon), 0);
    EXPECT_EQ(soon, 0);
}

TEST_F(FeatureTables, CollectionsRoundTripAndFindMonsters) {
    CollectionFile file = SampleCollectionFile(3);
    PropCollectionMonster many;
    many.monsterId = 77;
    // Five levels are the most a record may ask, so this row has to be accepted.
    many.levelCount = 5;
    file.monsters.push_back(many);
    std::string bytes = BuildCollectionFile(file);
    auto* table = LoadTable<CPropCollection>("configure/propcollection.dat", bytes);
    EXPECT_EQ(table->GetGroup(), file.groups);
    EXPECT_EQ(table->GetMonster(), file.monsters);
    // Comparing addresses proves that the lookup returns the table's own row and not a copy.
    // Either argument may be 0 to search by the other one alone; with both 0 there is nothing to
    // search for and the result is null.
    EXPECT_EQ(table->GetPropCollectionMonster(file.monsters[1].collectionItem, 0), &table->GetMonster()[1]);
    EXPECT_EQ(table->GetPropCollectionMonster(0, file.monsters[2].monsterId), &table->GetMonster()[2]);
    EXPECT_EQ(table->GetPropCollectionMonster(0, 0), nullptr);
    EXPECT_EQ(table->GetRewardGold(file.groups[2].zoneId), file.groups[2].rewardGold);
    EXPECT_EQ(table->GetRewardGold(-5), 0);
}

TEST_F(FeatureTables, SiegeRoundTripsWithItsBrackets) {
    const SiegeFile file = SampleSiegeFile(3); // thresholds 3000, 2000, 1000
    auto* table = LoadTable<CPropSiege>("configure/propsiege.dat", BuildSiegeFile(file));
    EXPECT_EQ(table->GetSummary(), file.summary);
    EXPECT_EQ(table->GetInfo(), file.info);
    // The bracket is the highest threshold that the points reach: 2500 falls to 2000, and 999 is
    // under the lowest, 1000, and gets null.
    EXPECT_EQ(table->GetSiegeReward(2500)->threshold, 2000u);
    EXPECT_EQ(table->GetSiegeReward(999), nullptr);
    auto item = table->GetSiegeRewardItem(2);
    EXPECT_EQ(item->GetIndex(), static_cast<int>(file.info.rewardItems[2]));
    EXPECT_EQ(item->GetItemNum(), 3);
    // A position outside the rewards still returns an item object, one with index 0. Callers have
    // to test the index, not the pointer.
    EXPECT_EQ(table->GetSiegeRewardItem(4)->GetIndex(), 0);
    EXPECT_EQ(table->GetSiegeRewardItem(-1)->GetIndex(), 0);
    EXPECT_EQ(table->GetPropSiegeList(1), 0);
}

TEST_F(FeatureTables, AgitsRoundTripByZoneAndPosition) {
    AgitWarFile file = SampleAgitWarFile(3);
    // Two agits now share a zone. The lookup by zone must return the earlier one, whose agit id is
    // 2.
    file.agits[2].zoneId = file.agits[1].zoneId;
    auto* table = LoadTable<CPropAgitWar>("configure/propagitwar.dat", BuildAgitWarFile(file));
    EXPECT_EQ(table->GetData(), file.agits);
    EXPECT_EQ(table->GetPropAgitFromZoneId(file.agits[1].zoneId)->agitId, 2) << "the earlier wins";
    EXPECT_EQ(table->GetPropAgitFromAgitId(1)->zoneId, file.agits[0].zoneId);
    EXPECT_EQ(table->GetPropAgitFromZoneId(-1), nullptr);
    EXPECT_EQ(table->m_nMinSiegePoint, 500);
    EXPECT_EQ(table->m_nMinGuildLevel, 3);
}

TEST_F(FeatureTables, ConnectionRewardsKeepTheirLanguageAndTheirPairs) {
    std::vector<HookConnectRecord> records = SampleHookConnectRewards(3);
    // The zero in the middle tests that items and counts are dropped as pairs. If only the item
    // went, item 7 would slide onto count 2 instead of its own 3.
    records[1].reward.itemIds = {5, 0, 7}; // the English record of step 1
    records[1].reward.itemCounts = {1, 2, 3};
    SetLanguage(1);
    auto* table =
        LoadTable<CPropHookConnectReward>("configure/prophookconnectreward.dat", BuildHookConnectRewardFile(records));
    ASSERT_EQ(table->GetPropHookData().size(), 3u);
    // The records alternate between languages, so the English record of the second step is
    // records[3], and only the three English ones are kept.
    EXPECT_EQ(table->GetPropHookData()[1], records[3].reward);
    EXPECT_EQ(table->GetPropHookConnectReward(1)->itemIds, (std::vector<int>{5, 7})) << "the pair of item 0 is dropped";
    EXPECT_EQ(table->GetPropHookConnectReward(1)->itemCounts, (std::vector<short>{1, 3}));
    // No record is in language 4. Unlike the week schedule, this table does not fall back to
    // another language, so the step is simply not found.
    SetLanguage(4);
    table =
        LoadTable<CPropHookConnectReward>("configure/prophookconnectreward.dat", BuildHookConnectRewardFile(records));
    EXPECT_EQ(table->GetPropHookConnectReward(1), nullptr);
}

TEST_F(FeatureTables, AccessTimeRewardsRoundTripWithTheirMaximum) {
    const auto rewards = SampleAccessTimeEvents(3);
    auto* table =
        LoadTable<CPropAccessTimeEvent>("configure/propaccesstimeevent.dat", BuildAccessTimeEventFile(rewards));
    EXPECT_EQ(Filled(table->GetPropData()), rewards);
    EXPECT_EQ(table->GetMaxRewardTime(), 90);
    EXPECT_EQ(rewards[1].GetItemId(0), 0);
    EXPECT_EQ(rewards[1].GetItemNum(3), 0);
    EXPECT_EQ(rewards[1].GetItemNum(2), rewards[1].amounts[2]);
    // Loading empty content must clear what the earlier load left: no rows, and a maximum of 0
    // instead of 90.
    table = LoadTable<CPropAccessTimeEvent>("configure/propaccesstimeevent.dat", "", false);
    EXPECT_TRUE(table->GetPropData().empty());
    EXPECT_EQ(table->GetMaxRewardTime(), 0);
}

TEST_F(FeatureTables, AttendanceFromTheServerKeepsThePlayersRace) {
    // The key 703 joins 7 and 3 as 7 * 100 + 3, which is how the lookups below find it with (7,
    // 3). The three item pairs are indexed by race, so race 2 gets item 22 and race 0 the empty
    // pair.
    AttendanceDay day{703, {{{0, 0}, {11, 1}, {22, 2}}}, 5, 600};
    AttendanceDay repeat = day;
    repeat.cash = 9;
    AttendanceDay serial{7, {{{0, 0}, {33, 3}, {44, 4}}}, 0, 100};
    std::string body = BuildAttendanceBody({day, repeat}, {serial});
    CPropAttendanceEvent* table = CPropAttendanceEvent::GetInstance();
    for (int race : {0, 2}) {
        SCOPED_TRACE(race);
        CUser2D user;
        if (race) {
            // The race is applied before Serialize because the table picks the item for the
            // current player while reading.
            user.SetRace(race);
            user.ApplyActiveObj();
        }
        // Every pass needs a new archive, since the first one has already been read to its end. It
        // reads from body's own buffer, so body has to outlive it.
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        table->Serialize(ar);
        ASSERT_NE(table->GetPropAttendanceEvent(7, 3), nullptr);
        EXPECT_EQ(table->GetPropAttendanceEvent(7, 3)->itemId, race ? 22u : 0u);
        EXPECT_EQ(table->GetPropAttendanceEvent(7, 3)->cash, 9u) << "the later record of a key";
        EXPECT_EQ(table->GetPropAttendanceEvent(7, 4), nullptr);
        // The same instance is loaded twice in this loop. A size that stays at 1 shows that a load
        // replaces the serial days and does not add to them.
        EXPECT_EQ(table->GetAttendanceSerialSize(), 1);
        EXPECT_EQ(table->GetPropAttendanceSerialDay(0), 7);
        EXPECT_EQ(table->GetPropAttendanceSerial(1), nullptr);
        EXPECT_EQ(table->GetPropAttendanceSerial(-1), nullptr);
    }
    // This table came from GetInstance and not from LoadTable, so the test itself drops it and its
    // rows.
    CPropAttendanceEvent::DestroyInstance();
}

TEST_F(FeatureTables, FieldBossesRoundTripByIdWithRankBands) {
    FieldBossFile file = SampleFieldBossFile(2);
    file.bosses[0].id = 2;
    file.bosses[1].id = 7;
    // Ten slots for ids 2 and 7 leave gaps, so the misses below cover three cases: an empty slot
    // (3), one past the end (10) and a negative id.
    file.slots = 10;
    auto* table = LoadTable<CPropFieldBoss>("configure/propfieldboss.dat", BuildFieldBossFile(file));
    EXPECT_EQ(Filled(table->GetPropFieldBossVector()), file.bosses);
    EXPECT_EQ(table->GetPropFieldBossVector().size(), 10u);
    EXPECT_EQ(table->GetVecBossReward(), file.bands);
    EXPECT_EQ(table->GetPropFieldBoss(3), nullptr);
    EXPECT_EQ(table->GetPropFieldBoss(10), nullptr);
    EXPECT_EQ(table->GetPropFieldBoss(-1), nullptr);
    EXPECT_EQ(table->FindPropFieldBoss(file.bosses[1].monsterId)->id, 7);
    // Rank 1 earns 30, or 40 with the bonus. Ranks 0 and 101 lie outside the bands and earn 0; the
    // bonus adds nothing there, as the case of rank 0 shows.
    const struct {
        int rank;
        bool bonus;
        int count;
    } cases[] = {{1, false, 30}, {1, true, 40}, {5, false, 20}, {11, true, 10}, {0, true, 0}, {101, false, 0}};
    for (const auto& c : cases) EXPECT_EQ(table->GetBossItemNum(c.rank, c.bonus), c.count) << c.rank;
}

TEST_F(FeatureTables, GuildDungeonsByIdWithTheLaterKept) {
    auto dungeons = SampleGuildDungeons(3);
    // Repeats the first dungeon, id 100, with a changed cost so that the surviving record can be
    // recognised.
    dungeons.push_back(dungeons[0]);
    dungeons.back().summonCost = -1;
    auto* table = LoadTable<CPropGuildDungeon>("configure/propguilddungeon.dat", BuildGuildDungeonFile(dungeons));
    EXPECT_EQ(*table->GetInfo(99), dungeons[1]);
    EXPECT_EQ(table->GetInfo(100)->summonCost, -1) << "the later one";
    // The samples run down from 100 to 98, while the map is ordered by id, so 98 comes first.
    EXPECT_EQ(table->GetInfo().begin()->first, 98);
    // Takes a boss index but returns the id of the dungeon that has it, or -1 when none does.
    EXPECT_EQ(table->GetBossIndex(dungeons[2].bossIndex), 98);
    EXPECT_EQ(table->GetBossIndex(-7), -1);
    EXPECT_EQ(table->GetInfo(1), nullptr);
}

TEST_F(FeatureTables, TreasureMapsRoundTrip) {
    const auto maps = SampleTreasureMaps(3);
    auto* table = LoadTable<CPropTreasureMap>("configure/proptreasuremap.dat", BuildTreasureMapFile(maps));
    EXPECT_EQ(table->GetData(), maps);
    // The first sample map has no rewards, which checks that an empty list is read without
    // shifting the maps after it.
    EXPECT_TRUE(table->GetPropTreasureMap(maps[0].id)->rewards.empty());
    EXPECT_EQ(table->GetPropTreasureMap(-1), nullptr);
}

TEST_F(FeatureTables, AuctionTreeNamesPathsAndKeys) {
    AuctionFile file;
    file.names = {{5, 2, "weapons"}, {5, 2, "arms"}};
    file.categories = {{1, 3, 0, 0, 100}, {1, 3, 12, 4, 200}, {1, 4, 12, 0, 300}};
    // Three categories and one valid item make the four entries expected below; an item of index 0
    // would name nothing.
    file.items = {{2, 0, 50}, {2, 18000, 60}};
    auto* table = LoadTable<CPropAuction>("configure/propauction.dat", BuildAuctionFile(file));
    ASSERT_EQ(table->GetData().size(), 4u) << "the item entry of index 0 is dropped";
    // Copies the ids into a vector because std::span has no equality operator to compare with.
    const auto path = [&](size_t at) {
        const std::span<const int> ids = table->GetData()[at].Path();
        return std::vector<int>(ids.begin(), ids.end());
    };
    EXPECT_EQ(path(0), (std::vector<int>{3}));
    // The path stops at the unused ids while the key is always filled up to four positions. An
    // item keeps its index in the last position, so 18000 gives the path {0, 18000} but the key
    // {0, 0, 0, 18000}.
    EXPECT_EQ(table->GetData()[0].key, (std::array<int, 4>{3, 0, 0, 0}));
    EXPECT_EQ(path(1), (std::vector<int>{3, 12, 4}));
    EXPECT_EQ(path(2), (std::vector<int>{4, 12}));
    EXPECT_EQ(path(3), (std::vector<int>{0, 18000}));
    EXPECT_EQ(table->GetData()[3].key, (std::array<int, 4>{0, 0, 0, 18000}));
    EXPECT_EQ(table->GetData()[3].gold, 60);
    EXPECT_EQ(table->GetText(5, 2), "arms") << "the later name";
    // Node and depth are not interchangeable: the swapped pair has no name.
    EXPECT_EQ(table->GetText(2, 5), "");
    // Returns the key of the first entry under 3, not that of the entry {3, 12, 4}, although the
    // latter agrees with more of the ids.
    EXPECT_EQ(table->GetAllKey({3, 12}), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(table->GetAllKey({9}), std::vector<int>());
    EXPECT_EQ(table->GetRegGold({3, 12, 4, 0}), 200);
    EXPECT_EQ(table->GetRegGold({3, 12, 4}), 0) << "three ids never match four positions";
    EXPECT_EQ(table->GetRegNoPayItemGold({3, 12}), 200) << "the first agreeing on two positions";
    EXPECT_EQ(table->GetRegNoPayItemGold({4, 12}), 300);
    EXPECT_EQ(table->GetRegNoPayItemGold({3, 9}), 0);
    EXPECT_TRUE(table->IsPayItem(18000));
    EXPECT_FALSE(table->IsPayItem(3));
}

// Names come in any order; the pairs that print alike joined ("1_23", "12_3") stay apart, the last name
// of a pair wins wherever its earlier ones stand, and a reload answers from the new file only.
TEST_F(FeatureTables, AuctionNamesOfMixedOrderAndReload) {
    AuctionFile file;
    file.names = {{12, 3, "c"}, {5, 2, "first"}, {1, 23, "a"},    {-1, 2, "neg"}, {5, 2, "second"},
                  {12, 1, "b"}, {5, 1, "d"},     {5, 2, "third"}, {1, 23, "a2"}};
    auto* table = LoadTable<CPropAuction>("configure/propauction.dat", BuildAuctionFile(file));
    // The misses probe around the stored pairs: (12, 2) lies between two depths of node 12, (1, 2)
    // is the start of 1_23 when printed, and (99, 1) and (-2, 2) lie beyond the highest and lowest
    // node.
    const struct {
        int node, depth;
        const char* text;
    } cases[] = {{12, 3, "c"}, {1, 23, "a2"}, {5, 2, "third"}, {5, 1, "d"}, {12, 1, "b"}, {-1, 2, "neg"},
                 {1, 2, ""},   {12, 2, ""},   {0, 0, ""},      {99, 1, ""}, {-2, 2, ""}};
    for (const auto& c : cases) EXPECT_EQ(table->GetText(c.node, c.depth), c.text) << c.node << "_" << c.depth;

    file.names = {{7, 1, "new"}};
    table = LoadTable<CPropAuction>("configure/propauction.dat", BuildAuctionFile(file));
    EXPECT_EQ(table->GetText(7, 1), "new");
    EXPECT_EQ(table->GetText(5, 2), "") << "no name of the earlier load stays";
    EXPECT_EQ(table->GetText(12, 3), "");
}

} // namespace

// A monster's level indexes its needed counts, of which a record holds five. The file's bytes are laid
// out by the writer and then patched by hand so that the middle monster asks six levels: that row is
// read in step and refused with a log line, the rows around it kept.
TEST_F(FeatureTables, ACollectionMonsterAskingMoreThanFiveLevelsIsRefused) {
    CollectionFile file;
    PropCollectionMonster first, middle, last;
    first.monsterId = 11, first.levelCount = 2, first.levelAmounts[0] = 5, first.levelAmounts[1] = 9;
    // Five levels make the writer lay out all five counts, which the offset of the level byte
    // below relies on.
    middle.monsterId = 12, middle.levelCount = 5;
    last.monsterId = 13, last.levelCount = 1, last.levelAmounts[0] = 7;
    file.monsters = {first, middle};
    // Building the file before the last monster is added gives the offset at which the middle
    // record ends, as the monsters close the file.
    const size_t middleEnd = BuildCollectionFile(file).size();
    file.monsters.push_back(last);
    std::string bytes = BuildCollectionFile(file);
    // The record ends with five counts of four bytes, and the level byte stands just before them,
    // 21 bytes back from its end. The assertion that follows stops the test if the layout changes,
    // before a wrong byte is patched.
    const size_t levelByte = middleEnd - 5 * 4 - 1;
    ASSERT_EQ(static_cast<uint8_t>(bytes[levelByte]), 5);
    bytes[levelByte] = 6;
    // The explicit length is needed because the literal holds zero bytes and would otherwise end
    // after the first. Without these four bytes a reader taking six counts would eat into the last
    // monster's record.
    bytes.insert(middleEnd, std::string("\x01\x00\x00\x00", 4)); // the sixth needed count

    // Emptied first so that the line found at the end can only come from this load.
    plat::core::Log::clear();
    auto* table = LoadTable<CPropCollection>("configure/propcollection.dat", bytes);
    ASSERT_EQ(table->GetMonster().size(), 2u);
    EXPECT_EQ(table->GetMonster()[0], first);
    // The last monster coming back intact proves that the refused row was read to its full length.
    EXPECT_EQ(table->GetMonster()[1], last);
    EXPECT_EQ(table->GetPropCollectionMonster(0, 12), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "monster 12 asks 6 levels, more than 5: refused"));
}
