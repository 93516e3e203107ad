/*
 * Loads small hand-made files into the tables of the growth features (slates, emojis, rewards,
 * pets, dungeons, events and more) and checks the records and the lookup rules built on them.
 * Typically a sample struct is altered, a builder turns it into bytes, LoadTable writes and loads
 * them, and the table's answers are compared with the struct. Zones, charge events and cash
 * packages arrive through a CAr stream instead, the last also through message handlers. Tables,
 * managers and the active player are global state, so the player must be applied before a lookup
 * that depends on it, and several tests destroy the managers they filled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "feature_tables_fixture.h"
#include "item/Item.h"
#include "net/NetGameBase.h"
#include "quest/DailyManager.h"
#include "shop/NetMsgCashShop.h"
#include "shop/PackageCashItemMgr.h"
#include "social/EmojiManager.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/TableWriter.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

namespace {

using namespace umbtest;

// Adds nothing to the fixture; the type of its own gives these tests their own suite name, by
// which they can be selected.
class GrowthTables : public DataTest {};

// Loads three slates of three levels each plus one repeated record, then checks level lookups,
// experience sums, synthesis recipes, item groups and the zone list that comes by stream.
TEST_F(GrowthTables, SlatesRoundTripWithCumulativeExperienceAndRecipes) {
    DevilDungeonFile file = SampleDevilDungeonFile(3);
    PropSlateInfo repeat = file.slates[1];
    // The changed value tells the repeat from the original, so the comparison below would fail if
    // the later record had replaced the first.
    repeat.materialExp = -1;
    file.slates.push_back(repeat); // slate 30000 level 2 again: the first stays
    auto* table = LoadTable<CPropDevilDungeon>("configure/propdevildungeon.dat", BuildDevilDungeonFile(file));
    EXPECT_EQ(table->GetHeader(), 7u);
    EXPECT_EQ(table->GetShop(), file.shop);
    // Stops at nine records because the tenth is the repeat, which the table must not return.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(*table->GetSlateInfo(file.slates[i].slateId, file.slates[i].level), file.slates[i]);
    EXPECT_EQ(table->GetSlateInfo(30000, 4), nullptr);
    EXPECT_EQ(table->GetSlateInfo(1, 1), nullptr);
    EXPECT_EQ(table->GetSlateInfoMaxLevel(30001)->level, 3);
    EXPECT_TRUE(table->IsSlateInfoMaxLevel(30001, 3));
    // A level above the top one counts as the maximum too, but an unknown slate does not, whatever
    // the level asked for.
    EXPECT_TRUE(table->IsSlateInfoMaxLevel(30001, 4));
    EXPECT_FALSE(table->IsSlateInfoMaxLevel(30001, 2));
    EXPECT_FALSE(table->IsSlateInfoMaxLevel(1, 9));
    EXPECT_EQ(table->GetExpAllLevel(30000), 300);
    // The 100 needed for level 1 plus the 40 already gained in level 2 make 140. An unknown slate
    // adds nothing, so the 40 comes back unchanged.
    EXPECT_EQ(table->GetExpCumulatLevel(30000, 2, 40), 140);
    EXPECT_EQ(table->GetExpCumulatLevel(1, 2, 40), 40);
    // The slate needs 300 in all and has 140, so 160 is missing: 300 covers that and 100 does not.
    // At level 3 nothing is missing, and even 1000 is refused.
    EXPECT_TRUE(table->CanSelectMtrlSlateItem(300, 30000, 2, 40)) << "lacks 160";
    EXPECT_FALSE(table->CanSelectMtrlSlateItem(100, 30000, 2, 40));
    EXPECT_FALSE(table->CanSelectMtrlSlateItem(1000, 30000, 3, 0)) << "at the top it lacks nothing";
    // Recipes of parents 0, 0, 1: the group recipes hold the first of 0 and the one of 1.
    ASSERT_EQ(table->GetGroupRecipes().size(), 2u);
    EXPECT_EQ(table->GetGroupRecipes()[0], file.recipes[0]);
    EXPECT_EQ(table->GetGroupRecipes()[1], file.recipes[2]);
    EXPECT_EQ(table->GetSlateSynthesisParent(0)->name, file.recipes[0].name);
    // This lookup reaches recipes that are not in the group list: recipe 2 is the second one of
    // parent 0.
    EXPECT_EQ(*table->GetSlateSynthesis(2), file.recipes[1]);
    // Compares addresses, since the answer points into the group list itself. The item lookup
    // searches that list alone, so the items of recipe 2 find nothing although the recipe was
    // loaded.
    EXPECT_EQ(table->GetSlateSynthesisItem(file.recipes[2].itemKey1, file.recipes[2].itemKey2),
              &table->GetGroupRecipes()[1]);
    EXPECT_EQ(table->GetSlateSynthesisItem(file.recipes[1].itemKey1, file.recipes[1].itemKey2), nullptr);

    // Three items for the group check: two whose slate and level have a record, and one of a known
    // slate at level 9, which has none. The missing record makes the answer false, as does a null
    // item.
    CItem a, b, c;
    a.SetIndex(30000);
    a.SetSpecialLevel(1);
    b.SetIndex(30002);
    b.SetSpecialLevel(3);
    c.SetIndex(30001);
    c.SetSpecialLevel(9);
    EXPECT_TRUE(table->IsSameGroup(&a, &a));
    EXPECT_TRUE(table->IsSameGroup(&a, &b)) << "groups 0 and 0";
    EXPECT_FALSE(table->IsSameGroup(&a, &c)) << "no record of level 9";
    EXPECT_FALSE(table->IsSameGroup(&a, nullptr));

    const std::vector<PropDevilDungeonZone> zones = {{{1, 2, 3}, "zone a"}, {{4, 5, 6}, "zone b"}};
    std::string body = BuildDevilDungeonZones(zones);
    // The stream reads from the buffer of `body`, so the string must stay unchanged until
    // SerializeClient has returned. It is refilled below only after that.
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    table->SerializeClient(ar);
    EXPECT_EQ(table->GetZones(), zones);
    body = BuildDevilDungeonZones({});
    CAr empty(body.data(), static_cast<unsigned>(body.size()), 1);
    // A stream without zones empties the list, so a new stream replaces the zones of the one
    // before.
    table->SerializeClient(empty);
    EXPECT_TRUE(table->GetZones().empty());
}

// Codes are kept per language column, and SetEmoji scans a chat line for the codes of the
// configured language. The finds and the rewritten line end up in the emoji manager.
TEST_F(GrowthTables, EmojiCodesPerLanguageAndTheScanOfAChatLine) {
    auto records = SampleEmojis(2);
    records[0].bare[2] = " ";     // no Japanese code
    records[1].info.flags[1] = 2; // English: offered, never found
    auto* table = LoadTable<CPropEmoji>("configure/propemoji.dat", BuildEmojiFile(records));
    ASSERT_EQ(table->GetEmojiInfo().size(), 2u);
    // A code of a single space is loaded as an empty one, so the expected record is adjusted
    // before comparing.
    records[0].info.codes[2].clear();
    EXPECT_EQ(*table->GetEmojiInfo()[0], records[0].info);
    EXPECT_EQ(*table->GetEmojiInfoData(2), records[1].info);
    EXPECT_EQ(table->GetEmojiInfoData(3), nullptr);

    CEmojiManager* manager = CEmojiManager::GetInstance();
    manager->ClearEmojiData();
    // Korean: one code twice with another between, behind a Hangul word.
    table->SetEmoji("안녕 (smile0_0)x(smile1_0)y(smile0_0)");
    // Three finds in the order of the line, the first code listed twice because it occurs twice.
    const auto& found = manager->GetEmojiData();
    ASSERT_EQ(found.size(), 3u);
    // Positions count characters, not UTF-8 bytes: two syllables and a space put the first code at
    // 3.
    EXPECT_EQ(found[0].nIndex, 3) << "each syllable one character";
    EXPECT_EQ(found[0].nLength, 10);
    EXPECT_EQ(found[1].pEmoji, table->GetEmojiInfo()[1]);
    // Positions refer to the rewritten line. A code of ten characters shrinks to five, so the
    // first fills 3 to 7, the x is at 8 and the second code starts at 9. In the same way the y is
    // at 14 and the third code at 15.
    EXPECT_EQ(found[1].nIndex, 9);
    EXPECT_EQ(found[2].nIndex, 15);
    // In the line each code has become two spaces, a dot and two spaces; the remaining space
    // before the first one is from the original text.
    EXPECT_EQ(manager->m_strText, "안녕   .  x  .  y  .  ");

    manager->ClearEmojiData();
    table->SetEmoji("(SMILE0_0)");
    EXPECT_TRUE(manager->GetEmojiData().empty()) << "codes are lower case";
    table->SetEmoji("");
    EXPECT_EQ(table->GetFound().size(), 0u);
    SetLanguage(1);
    // Both codes belong to column 1, but the second record has flag 2 there, so one find remains.
    table->SetEmoji("(smile1_1)(smile0_1)");
    ASSERT_EQ(manager->GetEmojiData().size(), 1u) << "a flag of 2 is never found";
    SetLanguage(2);
    // The find of the previous language has to go first, or the empty result below would say
    // nothing about this scan.
    manager->ClearEmojiData();
    table->SetEmoji("(smile0_2)");
    EXPECT_TRUE(manager->GetEmojiData().empty()) << "a single space is no code";
    SetLanguage(3);
    // With language 3 set, the codes of columns 0 and 1 are plain text and give no find.
    table->SetEmoji("(smile0_0)(smile0_1)dropped(dropped)");
    EXPECT_TRUE(manager->GetEmojiData().empty());
    // The finds hold pointers to records of the emoji table, so the manager is not left behind
    // with them.
    CEmojiManager::DestroyInstance();
}

// The red dot needs an active player who has reached an enabled reward that is not yet flagged as
// taken.
TEST_F(GrowthTables, LevelRewardsRoundTripAndTheRedDot) {
    auto rewards = SampleLevelRewards(3); // levels 10, 20, 30; flags 0, 1, 2
    rewards[0].enabled = false;
    auto* table = LoadTable<CPropLevelReward>("configure/proplevelreward.dat", BuildLevelRewardFile(rewards));
    EXPECT_EQ(Filled(table->GetPropData()), rewards);
    EXPECT_EQ(rewards[1].GetItemNum(0), 0);
    EXPECT_EQ(rewards[1].GetItemNum(3), 0);
    // Without an active player both questions are answered with no, and nothing is dereferenced.
    EXPECT_FALSE(table->IsReddotEnable()) << "no player";
    EXPECT_FALSE(table->IsVisibleSubmenu());
    CUser2D user;
    user.SetLevel(15);
    // The table asks the active object for its level, so the user has to be applied before the
    // level matters.
    user.ApplyActiveObj();
    EXPECT_FALSE(table->IsReddotEnable()) << "only the disabled reward is reached";
    user.SetLevel(90);
    // At level 90 the rewards of levels 20 and 30 are reached and not yet taken. Setting their
    // flags 1 and 2 below puts the dot out.
    EXPECT_TRUE(table->IsReddotEnable());
    CUserAddInfo::GetInstance()->SetLevelRewardFlag(1, true);
    CUserAddInfo::GetInstance()->SetLevelRewardFlag(2, true);
    EXPECT_FALSE(table->IsReddotEnable());
    EXPECT_FALSE(table->IsVisibleSubmenu());
    user.SetLevel(89);
    // The submenu follows another rule than the dot: with the same rewards taken it is hidden at
    // level 90 and shown at 89.
    EXPECT_TRUE(table->IsVisibleSubmenu());
    CUserAddInfo::DestroyInstance();
}

// The file holds one sheet of packages per language, and packages that share a key are grouped in
// file order.
TEST_F(GrowthTables, LevelPackagesBySheetAndKey) {
    LevelPackageFile file = SampleLevelPackageFile(4); // keys 100, 100, 101, 101
    auto* table = LoadTable<CPropLevelPackage>("configure/proplevelpackage.dat", BuildLevelPackageFile(file));
    ASSERT_EQ(table->GetLevelPackageItem(100)->packages.size(), 2u);
    EXPECT_EQ(*table->GetLevelPackageItem(101)->packages[1], file[0][3]);
    // The second argument picks a package within its key, counted from 1: package 2 of key 100 is
    // the second record, and 3 is past the end.
    EXPECT_EQ(*table->GetPropLevelPackage(100, 2), file[0][1]);
    EXPECT_EQ(table->GetPropLevelPackage(100, 3), nullptr);
    EXPECT_EQ(table->GetPropLevelPackage(9, 1), nullptr);
    // Sheet 1 gets just the two packages of key 101. After the language change and the reload, key
    // 100 must be gone, which shows both that sheet 1 was read and that the old contents were
    // dropped.
    file[1] = {file[0][2], file[0][3]};
    SetLanguage(1);
    table = LoadTable<CPropLevelPackage>("configure/proplevelpackage.dat", BuildLevelPackageFile(file));
    EXPECT_EQ(table->GetLevelPackageItem(100), nullptr) << "no sheet-0 package is left";
    EXPECT_EQ(table->GetLevelPackageItem(101)->packages.size(), 2u);
}

TEST_F(GrowthTables, CharacteristicsByIdAndLevel) {
    const CharacteristicFile file = SampleCharacteristicFile(7);
    auto* table = LoadTable<CPropCharacteristic>("configure/propcharacteristic.dat", BuildCharacteristicFile(file));
    EXPECT_EQ(Filled(table->GetList()), file.records);
    EXPECT_EQ(table->GetPageResetCoin(), 1201);
    EXPECT_EQ(table->GetHeader(1), 4);
    ASSERT_EQ(table->GetMapKey().at(1).levels.size(), 3u) << "records of one id that are not contiguous";
    // Levels count from 1. The seventh record of the file is level 3 of id 1, so it must join the
    // earlier records of that id although others stand between them.
    EXPECT_EQ(*table->GetPropCharacteristic(1, 3), file.records[6]);
    EXPECT_EQ(table->GetPropCharacteristic(1, 0), nullptr);
    EXPECT_EQ(table->GetPropCharacteristic(9, 1), nullptr);
}

TEST_F(GrowthTables, PunitiveForcesSpecialAndVirtualDungeonsRoundTrip) {
    const auto raids = SamplePunitiveForces(3);
    auto* punitive = LoadTable<CPropPunitiveForce>("configure/proppunitiveforce.dat", BuildPunitiveForceFile(raids));
    EXPECT_EQ(Filled(punitive->GetPunitiveForceDataList()), raids);
    EXPECT_EQ(punitive->GetPunitiveForceCount(), 3);
    // Raids are found by position, 0 to 2 here; the positions on either side of that range answer
    // null.
    EXPECT_EQ(punitive->GetPunitiveForceData(3), nullptr);
    EXPECT_EQ(punitive->GetPunitiveForceData(-1), nullptr);
    EXPECT_EQ(*CPropPunitiveForce::GetPunitiveClearReward(punitive->GetPunitiveForceData(1), 2),
              raids[1].clearRewards[2]);
    // Reward index 3 is past the raid's rewards. That and a null raid both give null, so a failed
    // raid lookup can be passed straight on.
    EXPECT_EQ(CPropPunitiveForce::GetPunitiveClearReward(punitive->GetPunitiveForceData(1), 3), nullptr);
    EXPECT_EQ(CPropPunitiveForce::GetPunitiveClearReward(nullptr, 0), nullptr);

    SpecialDungeonFile file = SampleSpecialDungeonFile(3);
    // A second row for the first dungeon's zone. The later row wins, which the answer of 99 for
    // item 1 confirms below.
    file.rewards.push_back({file.dungeons[0].zoneId, 1, 99}); // replaces the zone's row
    auto* special = LoadTable<CPropSpecialDungeon>("configure/propspecialdungeon.dat", BuildSpecialDungeonFile(file));
    EXPECT_EQ(special->GetDatas(), file.dungeons);
    EXPECT_EQ(special->GetClearMax(), 5);
    EXPECT_EQ(special->GetInviteMax(), 4);
    EXPECT_EQ(special->GetPropData(3), nullptr);
    const PropSpecialDungeon& d = file.dungeons[1];
    // The entry level itself is enough and one below it is not. An unknown zone cannot be entered
    // even at level 100.
    EXPECT_TRUE(special->IsEnterLevel(d.zoneId, d.entryLevel));
    EXPECT_FALSE(special->IsEnterLevel(d.zoneId, d.entryLevel - 1));
    EXPECT_FALSE(special->IsEnterLevel(-3, 100));
    EXPECT_EQ(special->GetRewardNum(d.zoneId, d.rewardItems[2]), 4);
    // An item that is not among the zone's rewards counts as 1, and so does any item of an unknown
    // zone; 0 is not the fallback.
    EXPECT_EQ(special->GetRewardNum(d.zoneId, 5), 1);
    EXPECT_EQ(special->GetRewardNum(file.dungeons[0].zoneId, 1), 99);
    EXPECT_EQ(special->GetRewardNum(-3, 1), 1);

    const VirtualDungeonFile virt = SampleVirtualDungeonFile(3);
    auto* dungeon = LoadTable<CPropVirtualDungeon>("configure/propvirtualdungeon.dat", BuildVirtualDungeonFile(virt));
    EXPECT_EQ(dungeon->GetDailyFreeTime(), 60);
    EXPECT_EQ(dungeon->GetExtensionTimeCash(), 5100);
    EXPECT_EQ(dungeon->GetExtensionTime(), 30);
    EXPECT_EQ(dungeon->GetExtensionTimeMax(), 600);
    EXPECT_EQ(dungeon->GetSuggestedItem(), virt.suggested);
}

// Checks pets, collections and composes against the file, then the collection filter and the pet
// lookup by mover.
TEST_F(GrowthTables, PetsRoundTripAndTakeTheirMoverFromTheItem) {
    const PetFile file = SamplePetFile(3);
    auto* table = LoadTable<CPropPet>("configure/proppet.dat", BuildPetFile(file));
    std::vector<PropPet> pets;
    // The table hands out pointers, so the records are copied to compare their values and not
    // their addresses.
    for (PropPet* pet : table->GetPetList()) pets.push_back(*pet);
    EXPECT_EQ(pets, file.pets);
    EXPECT_TRUE(pets[0].bonuses.empty());
    std::vector<PropPetCollection> collections;
    for (PropPetCollection* c : table->GetPetCollectionList()) collections.push_back(*c);
    EXPECT_EQ(collections, file.collections);
    // Composes are indexed from 0 while pets and collections are found by ids from 1, so the 2
    // here is the third compose and the 2 below is the second pet.
    EXPECT_EQ(*table->GetPetCompose(2), file.composes[2]);
    EXPECT_EQ(table->GetPetData(2)->name, file.pets[1].name);
    EXPECT_EQ(table->GetPetData(9), nullptr);
    EXPECT_EQ(table->GetPetCollectionData(3)->name, file.collections[2].name);
    // Marks collection 2 alone as done, which gives each filter another count out of three: 0
    // takes all 3, 1 takes the 1 that is done, 2 takes the 2 that are not, and the unknown filter
    // 3 takes none.
    auto doneOf = [](int id) { return id == 2; };
    EXPECT_EQ(table->GetPetCollectionFilterList(0, doneOf).size(), 3u);
    EXPECT_EQ(table->GetPetCollectionFilterList(1, doneOf).size(), 1u);
    EXPECT_EQ(table->GetPetCollectionFilterList(2, doneOf).size(), 2u);
    EXPECT_TRUE(table->GetPetCollectionFilterList(3, doneOf).empty());
    // The mover of a pet comes from its item's record. With no item table loaded the index stays
    // 0, and a lookup by mover finds nothing.
    EXPECT_EQ(table->GetPetDataByIndex(5), nullptr) << "no item table: the movers stay 0";
    EXPECT_EQ(table->GetPetData(1)->moverIndex, 0);
}

TEST_F(GrowthTables, TransformsRoundTripByIdItemAndRace) {
    const TransformFile file = SampleTransformFile(4);
    auto* table = LoadTable<CPropTransform>("configure/proptransform.dat", BuildTransformFile(file));
    EXPECT_EQ(Filled(table->GetArrayTransform()), file.cards);
    // Cards are found by ids from 1, so 0 is empty and 4 is the last of the four. Composes just
    // below count from 0.
    EXPECT_EQ(table->GetAt(0), nullptr);
    EXPECT_EQ(*table->GetAt(4), file.cards[3]);
    EXPECT_EQ(table->GetAt(5), nullptr);
    EXPECT_EQ(*table->GetComposeAt(1), file.composes[1]);
    EXPECT_EQ(table->GetPropTransformItemId(50002)->transformId, 3);
    EXPECT_EQ(table->GetPropTransformItemId(1), nullptr);
    EXPECT_EQ(*table->GetCollectionAt(2), file.collections[1]);
    EXPECT_EQ(table->GetRedrawingNum(), 3);
    EXPECT_EQ(table->GetGrade6CoinId(), 1302);
    // The list depends on the race of the active player, and without a player it is empty.
    EXPECT_TRUE(table->GetArrayCollection().empty()) << "no player: race 0";
    CUser2D user;
    user.SetRace(2);
    user.ApplyActiveObj();
    // Of the four collections, race 2 keeps those with ids 2 and 4. The filter for done ones then
    // finds id 4 alone.
    ASSERT_EQ(table->GetArrayCollection().size(), 2u);
    EXPECT_EQ(table->GetArrayCollection()[0]->collectionId, 2);
    EXPECT_EQ(table->GetCollectionFilterList(1, [](int id) { return id == 4; }).size(), 1u);
    // An unknown filter gives an empty list even when all collections are reported as done.
    EXPECT_TRUE(table->GetCollectionFilterList(5, [](int) { return true; }).empty());
}

// Both tables are indexed by id, with a size taken from the file and empty slots for the ids that
// have no record.
TEST_F(GrowthTables, GameNoticesAndRaceMissionsById) {
    auto notices = SampleGameNotices(3);
    // The ids are out of order and have gaps, so file order and id order differ. Id 25 is the last
    // one that a table of 26 can hold.
    notices[0].id = 3;
    notices[1].id = 1;
    notices[2].id = 25;
    for (auto& n : notices) n.timeDependent = n.id != 1;
    auto* table = LoadTable<CPropGameNotice>("configure/propgamenotice.dat", BuildGameNoticeFile(notices, 26));
    ASSERT_EQ(table->GetDatas().size(), 26u);
    // The filled slots come out by ascending id, 1, 3 and 25, not in file order. The extra
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(Filled(table->GetDatas()), (std::vector<PropGameNotice>{notices[1], notices[0], notices[2]}));
    EXPECT_EQ(table->GetData(2), nullptr);
    EXPECT_EQ(table->GetData(26), nullptr);
    EXPECT_EQ(table->GetData(-1), nullptr);
    // One bit for each time-dependent id: 3 and 25 are set, 1 is not.
    EXPECT_EQ(table->GetTimeDependentTypes(), (1u << 3) | (1u << 25));
    // A reload keeps the flags of the new file only.
    for (auto& n : notices) n.timeDependent = n.id == 1;
    // Now id 1 alone is time dependent. A mask that was added to and not rebuilt would still show
    // bits 3 and 25.
    table = LoadTable<CPropGameNotice>("configure/propgamenotice.dat", BuildGameNoticeFile(notices, 26));
    EXPECT_EQ(table->GetTimeDependentTypes(), 1u << 1);
    table->Clear();
    EXPECT_EQ(table->GetTimeDependentTypes(), 0u);

    const auto missions = SampleRaceMissions(3);
    auto* race = LoadTable<CPropRaceMission>("configure/propracemission.dat", BuildRaceMissionFile(missions, 5));
    EXPECT_EQ(Filled(race->GetDatas()), missions);
    EXPECT_EQ(race->GetDatas().size(), 5u);
    // Id 4 has a slot but no record, and 5 is the size and so the first id outside.
    EXPECT_EQ(race->GetRaceMission(4), nullptr);
    EXPECT_EQ(race->GetRaceMission(5), nullptr);
}

TEST_F(GrowthTables, LabyrinthsRoundTripAndDropSurplusWords) {
    LabyrinthFile file = SampleLabyrinthFile(3);
    auto* table = LoadTable<CPropLabyrinth>("configure/proplabyrinth.dat", BuildLabyrinthFile(file));
    // The areas are read by position, 0 to 2, whereas rewards are found by id: reward 2 is the
    // second record.
    for (int a = 0; a < 3; ++a) EXPECT_EQ(*table->GetSummary(a), file.areas[a]);
    EXPECT_EQ(table->GetSummary(1)->further[1], 8);
    EXPECT_EQ(table->GetSummary(3), nullptr);
    EXPECT_EQ(table->GetSummary(-1), nullptr);
    EXPECT_EQ(table->GetTableValue(), 42);
    EXPECT_EQ(Filled(table->GetArray()), file.labyrinths);
    EXPECT_EQ(*table->GetReward(2), file.rewards[1]);
    EXPECT_EQ(table->GetReward(9), nullptr);
    EXPECT_EQ(table->GetLabyrinth(3), nullptr);

    PropLabyrinthReward wide;
    wide.id = 9;
    wide.common = {1, 2, 3, 4, 5}; // two past the room of three
    wide.raceItems[1] = {7};
    // With this reward alone in the file and no labyrinths, the reload checks two things at once:
    // reading goes on past an empty list, and a list that is too long does not disturb what
    // follows it.
    file.rewards = {wide};
    file.labyrinths.clear();
    table = LoadTable<CPropLabyrinth>("configure/proplabyrinth.dat", BuildLabyrinthFile(file));
    ASSERT_NE(table->GetReward(9), nullptr) << "an empty first list still reads the rewards";
    // Words 4 and 5 are dropped but still consumed. Left unread, they would be taken for the next
    // list and the 7 would end up in the wrong place.
    EXPECT_EQ(table->GetReward(9)->common, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table->GetReward(9)->raceItems[1], (std::vector<int>{7})) << "the words after stay in step";
}

// Events, supports and campaigns are three lists of one file, each with its own key. An unknown
// campaign gives an empty name where the record lookups give null.
TEST_F(GrowthTables, EventPopupsByKey) {
    EventPopUpFile file = SampleEventPopUpFile(3);
    auto* table = LoadTable<CPropEventPopUp>("configure/propeventpopup.dat", BuildEventPopUpFile(file));
    for (const auto& e : file.events) EXPECT_EQ(*table->GetInfo(e.id), e);
    for (const auto& s : file.supports) EXPECT_EQ(*table->GetSupportProp(s.id), s);
    for (const auto& c : file.campaigns) EXPECT_EQ(*table->GetCampaignProp(c.campaignId), c);
    EXPECT_EQ(table->GetSupportMap().begin()->first, 1) << "ascending ids";
    EXPECT_EQ(table->GetCampaignName(2), file.campaigns[1].name);
    EXPECT_EQ(table->GetCampaignName(9), "");
    EXPECT_EQ(table->GetCampaignProp(9), nullptr);
    EXPECT_EQ(table->GetInfo(9), nullptr);
}

// One repeat is appended to each of the three lists, with the key kept and a field changed, so the
// result shows which of the two records stayed.
TEST_F(GrowthTables, EventPopupsLaterRecordOfAKeyReplacesTheEarlier) {
    EventPopUpFile file = SampleEventPopUpFile(3);
    PropEventPopUp event = file.events[0];
    event.title = "a later title";
    event.highlight = !event.highlight;
    file.events.push_back(event);
    PropEventSupport support = file.supports[1];
    support.itemCount = 99;
    file.supports.push_back(support);
    PropEventCampaign campaign = file.campaigns[2];
    campaign.name = "a later name";
    file.campaigns.push_back(campaign);
    auto* table = LoadTable<CPropEventPopUp>("configure/propeventpopup.dat", BuildEventPopUpFile(file));
    EXPECT_EQ(*table->GetInfo(event.id), event);
    EXPECT_EQ(*table->GetSupportProp(support.id), support);
    EXPECT_EQ(*table->GetCampaignProp(campaign.campaignId), campaign);
    EXPECT_EQ(*table->GetInfo(file.events[1].id), file.events[1]) << "the other keys keep theirs";
    // The file held four events, but the count gives the different keys, 3, and so do the maps.
    EXPECT_EQ(table->GetRecordCount(), 3);
    EXPECT_EQ(table->GetSupportMap().size(), 3u);
    EXPECT_EQ(table->GetEventMap().size(), 3u);
}

TEST_F(GrowthTables, BibleWarRoundTripsWithRatingsAndOrdinals) {
    BibleWarFile file = SampleBibleWarFile(3);
    // Two settings now share one bible id, so the lookup by bible has to choose: it returns
    // setting 2 and not setting 3.
    file.settings[2].bibleId = file.settings[1].bibleId;
    auto* table = LoadTable<CPropBibleWar>("configure/propbiblewar.dat", BuildBibleWarFile(file));
    EXPECT_EQ(table->GetSummary(), file.summary);
    // The words of the summary are counted from 1 in the file and from 0 in `values`, so the limit
    // asked for here is the fourth word.
    EXPECT_EQ(table->GetSummary().GetEntryLimit(2), file.summary.values[3]);
    EXPECT_EQ(table->GetBalanceBuffId(), 777u);
    EXPECT_EQ(Filled(table->GetArrayBibleWar()), file.wars);
    EXPECT_EQ(Filled(table->GetArrayBibleSetting()), file.settings);
    EXPECT_EQ(Filled(table->GetArrayBibleRating()), file.ratings) << "ordinals 0-6 per race";
    EXPECT_EQ(Filled(table->GetArrayBibleRegen()), file.regens);
    EXPECT_EQ(table->GetPropBibleSetting(file.settings[1].bibleId)->id, 2) << "the lower id wins";
    EXPECT_EQ(table->GetPropBibleSetting(1), nullptr);
    EXPECT_DOUBLE_EQ(file.settings[0].GetOptionValue(7), file.settings[0].optionValues[0]);
    // Seven ratings per race: race 1 has ids 1 to 7 and race 2 starts at 8. Id 10 is therefore
    // ordinal 2 of race 2, which is the attribute index expected on the next line.
    EXPECT_EQ(table->GetPropBibleRating(2, 250)->id, 10);
    EXPECT_EQ(table->GetBibleFindAttrIndex(2, 250), 2);
    EXPECT_EQ(table->GetPropBibleRating(1, 5000)->id, 7) << "past every bracket: the race's last";
    // Race 3 has no ratings. The record lookup gives null and the index falls back to 0, so a 0
    // alone does not tell a first bracket from a missing one.
    EXPECT_EQ(table->GetPropBibleRating(3, 5), nullptr);
    EXPECT_EQ(table->GetBibleFindAttrIndex(3, 5), 0);

    CUser2D user;
    user.ApplyActiveObj();
    // The player carries the debuff item's own buff, so the negative answer can come from nothing
    // but the missing zone.
    user.GetBuff()->Add(static_cast<int>(file.summary.values[6]), 0);
    EXPECT_FALSE(table->IsDebuff()) << "outside a bible-war zone";
}

// The bible-war debuff is any buff of the buff group of the summary's debuff item (dword 7): another item
// of that group counts, an item sharing only its refresh group does not.
TEST_F(GrowthTables, TheBibleWarDebuffIsABuffOfTheDebuffItemsGroup) {
    BibleWarFile file = SampleBibleWarFile(1);
    const int debuff = static_cast<int>(file.summary.values[6]);
    const int sameGroup = debuff + 1, sameRefresh = debuff + 2;
    auto* table = LoadTable<CPropBibleWar>("configure/propbiblewar.dat", BuildBibleWarFile(file));
    CPropItem* items = LoadTable<CPropItem>("configure/propitem.dat",
                                            umbtest::items::BuildPotionTable({debuff, sameGroup, sameRefresh}));
    // The groups are set in the loaded records, after the load. The third item shares refresh
    // group 7 but has buff group 51, which separates the two kinds of group.
    items->GetPropItem(debuff)->groupId = 50, items->GetPropItem(debuff)->refreshGroup = 7;
    items->GetPropItem(sameGroup)->groupId = 50;
    items->GetPropItem(sameRefresh)->groupId = 51, items->GetPropItem(sameRefresh)->refreshGroup = 7;
    // The zone must be of the bible-war type for IsDebuff to look at the buffs at all. It is
    // declared outside the loop, so it outlives each user that points to it.
    CZone2D zone;
    zone.SetInstanceType(CZone2D::kInstanceBibleWar);
    const struct {
        const char* what;
        int buff; // 0: none
        bool debuffed;
    } cases[] = {{"no buff", 0, false},
                 {"the debuff item itself", debuff, true},
                 {"another item of its buff group", sameGroup, true},
                 {"an item of its refresh group only", sameRefresh, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new user for each case, so that no buff of the case before is left on the player.
        CUser2D user;
        user.ApplyActiveObj();
        user.SetZone(&zone);
        if (c.buff != 0) user.GetBuff()->Add(c.buff, 0);
        EXPECT_EQ(table->IsDebuff(), c.debuffed);
        // The user ends with this pass of the loop, so the active object is cleared before it
        // would point at a destroyed one.
        CObj2D::ClearActiveObj();
    }
    // The item table is dropped here because other tests, such as the one for pets, count on none
    // being loaded.
    CPropItem::DestroyInstance();
}

TEST_F(GrowthTables, FiveBattleMatchRoundTripsByPosition) {
    FiveBattleMatchFile file = SampleFiveBattleMatchFile(2);
    // The file declares three slots for two infos. Slots count from 1, so slot 3 exists and is
    // zeroed, while 0 and 4 are outside and give null.
    file.infoSlots = 3;
    auto* table = LoadTable<CPropFiveBattleMatch>("configure/propfivebattlematch.dat", BuildFiveBattleMatchFile(file));
    EXPECT_EQ(table->GetSummary(), file.summary);
    EXPECT_EQ(*table->GetMatchInfo(1), file.infos[0]);
    EXPECT_EQ(*table->GetMatchInfo(3), PropFiveBattleMatchInfo()) << "past the count: a zeroed record";
    EXPECT_EQ(table->GetMatchInfo(0), nullptr);
    EXPECT_EQ(table->GetMatchInfo(4), nullptr);
    EXPECT_EQ(Filled(table->GetRewardInfo()), file.rewards);
    EXPECT_EQ(Filled(table->GetAdvantageBuffs()), file.buffs);
}

// Starts with a table that has not been loaded, then reads one event under several languages,
// whose columns override single values of the common record.
TEST_F(GrowthTables, DailyEventsStayEmptyUnregisteredAndReadTheirLayout) {
    CPropDailyEvent* table = CPropDailyEvent::GetInstance();
    // Before a load the type is -1; after it, an id without an event gives 0, as checked further
    // down.
    EXPECT_EQ(table->GetPropDailyEventType(0), -1);
    EXPECT_EQ(table->GetPropBtn(1), "");
    EXPECT_TRUE(table->IsAllClear());
    EXPECT_FALSE(table->LinkOpenDailyEventQuest(nullptr, true));

    DailyEventFile file;
    DailyEventRecord record;
    record.event.id = 2;
    record.event.listed = 1;
    record.event.enabled = true;
    record.event.category = 6;
    record.event.value6 = 11;
    record.event.value8 = 22;
    record.event.value9 = 33;
    record.event.value11 = 44;
    record.event.window = "CWndNone";
    record.event.text1 = "first";
    // One triple per language column, overriding value6, value8 and value9 in that order. A -1
    // leaves the common value, so column 3 changes the first to 61 and the last to 91 and keeps 22
    // in the middle.
    for (auto& triple : record.triples) triple = {-1, -1, -1};
    record.triples[3] = {61, -1, 91};
    // For value11 the mark for no override is 0 and not -1: column 3 keeps the common 44 and
    // column 1 replaces it with 55.
    record.value11[3] = 0;
    record.value11[1] = 55;
    file.events = {record};
    file.icons = {{4, "button.png", "icon.png"}};
    // The table is loaded again for each language because the overrides are applied while reading.
    // Column 0 has no override and shows the common values.
    for (int language : {0, 1, 3}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        table = LoadTable<CPropDailyEvent>("configure/propdailyevent.dat", BuildDailyEventFile(file));
        const PropDailyEvent* e = table->GetPropDailyEvent(2);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text1, language == 0 ? "first" : "column " + std::to_string(language));
        EXPECT_EQ(e->value11, language == 1 ? 55 : 44);
        EXPECT_EQ(e->value6, language == 3 ? 61 : 11);
        EXPECT_EQ(e->value8, 22) << "-1 keeps the common value";
        EXPECT_EQ(e->value9, language == 3 ? 91 : 33);
    }
    EXPECT_EQ(table->GetPropDailyEventType(2), 1);
    EXPECT_EQ(table->GetPropDailyEventType(0), 0);
    EXPECT_EQ(table->GetPropIcon(4), "icon.png");
    // Event 2 stands at 3 out of 5, so it is not all clear, the progress is 3 and 2 points remain.
    CDailyManager::GetInstance()->SetDutyEventMission({2, 3, 5, 0});
    EXPECT_FALSE(table->IsAllClear());
    int progress = 0, remaining = 0;
    table->GetRemainActivePoint(progress, remaining);
    EXPECT_EQ(progress, 3);
    EXPECT_EQ(remaining, 2);
    std::vector<int> ids;
    table->GetSortCategory(6, ids);
    EXPECT_TRUE(ids.empty());
    CDailyManager::DestroyInstance();
    CPropDailyEvent::DestroyInstance();
}

// Periods are filed against a given day, written as year, month and day in one number, so the test
// does not depend on the clock.
TEST_F(GrowthTables, ChargeEventsFileTheirRunningPeriods) {
    CPropChargeEvent* table = CPropChargeEvent::GetInstance();
    table->Clear();
    PropChargeEvent june;
    june.category = 1;
    june.step = 1;
    june.startYear = june.endYear = 2026;
    june.startMonth = june.endMonth = 6;
    june.startDay = 1;
    june.endDay = 30;
    // Same category and same end, but step 2 and a start on the 10th. The differing start shows
    // which of the two periods the category reports.
    PropChargeEvent later = june;
    later.step = 2;
    later.startDay = 10;
    PropChargeEvent other = june;
    other.category = 5;
    table->AddDataOn(june, 20260615);
    table->AddDataOn(later, 20260615);
    table->AddDataOn(other, 20260615);
    EXPECT_EQ(*table->GetChargeDateInfo(1), (ChargeDateInfo{20260610, 20260630})) << "the one filed later";
    EXPECT_EQ(table->GetPropChargeEventCategory(1)->size(), 2u);
    // Category 5 is reachable by category and step, but it gets no category list of its own.
    EXPECT_NE(table->GetPropChargeEvent(5, 1), nullptr) << "found, but in no category";
    EXPECT_EQ(table->GetChargeDateInfo(4), nullptr);
    EXPECT_EQ(table->GetChargeDateInfo(-1), nullptr);
    EXPECT_EQ(table->GetPropChargeEventCategory(4), nullptr);
    table->Clear();
    table->AddDataOn(june, 20260701);
    // The period ended on 30 June and the day given is 1 July, so no dates are entered. The
    // category still answers with a default record and not with null.
    EXPECT_EQ(*table->GetChargeDateInfo(1), ChargeDateInfo()) << "filed the day after its end";

    const std::string body = BuildChargeEventBody({june, other});
    CAr ar(const_cast<char*>(body.data()), static_cast<unsigned>(body.size()), 1);
    table->SerializeClient(ar);
    // The list holds the two events of the stream in their order; the period filed by hand before
    // is no longer in it.
    ASSERT_EQ(table->GetAll().size(), 2u);
    EXPECT_EQ(table->GetAll()[0], june);
    CPropChargeEvent::DestroyInstance();
}

// The package list starts from the login record and is then changed by message 1929, which adds or
// updates, and message 1930, which deletes.
TEST_F(GrowthTables, CashPackagesFollowTheLoginRecordAndTheirMessages) {
    CPackageCashItemMgr* packages = CPackageCashItemMgr::GetInstance();
    TableFileWriter login;
    login.I32(2);
    for (int id : {5412, 18007}) {
        login.I32(id);
        // The length is passed along because the literal contains zero bytes, at which a plain C
        // string would end. The eight bytes are the expiry with the lowest byte first, here 0x10.
        login.Raw("\x10\x00\x00\x00\x00\x00\x00\x00", 8);
        login.Bool(true);
        login.Bool(false);
        login.U32(5);
    }
    std::string bytes = login.bytes();
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    packages->SerializeClient(ar);
    ASSERT_EQ(packages->GetPackages().size(), 2u);
    EXPECT_EQ(packages->GetBankPackCount(), 36);
    // The last word of the record was 5, binary 101, so bit 2 is set.
    EXPECT_TRUE(packages->GetPackageCashItem(5412)->bits.GetAt(2));

    CUser2D user;
    // Sends a message body through the registered handler, as the network would. Code 1929 carries
    // a whole package record, 1930 nothing but the id.
    auto message = [&](int code, int id) {
        TableFileWriter out;
        out.I32(id);
        if (code == 1929) {
            out.Raw("\x20\x00\x00\x00\x00\x00\x00\x00", 8);
            out.Bool(false);
            out.Bool(true);
            out.U32(1);
        }
        std::string body = out.bytes();
        CAr in(body.data(), static_cast<unsigned>(body.size()), 1);
        CNetGameBase::GetHandler(static_cast<unsigned long>(code)).Call(in, &user);
    };
    // Registers the handlers and so has to come before the first message, which looks them up by
    // code.
    CNetMsgCashShop::GetInstance()->AddMessage();
    message(1929, 5412);
    ASSERT_EQ(packages->GetPackages().size(), 2u) << "updated in place";
    EXPECT_EQ(packages->GetPackages()[0].nExpire, 0x20);
    EXPECT_TRUE(packages->GetPackages()[0].bFlag2);
    message(1929, 18008);
    // The slot counts work out as 18 for package 5412, 18 for 18007 and 36 for 18008: 36 at login,
    // 72 with the new package, and 18 once the last two are deleted.
    EXPECT_EQ(packages->GetBankPackCount(), 72);
    message(1930, 777);
    EXPECT_EQ(packages->GetPackages().size(), 3u) << "deleting what is not owned changes nothing";
    message(1930, 18008);
    message(1930, 18007);
    EXPECT_EQ(packages->GetBankPackCount(), 18);
    // A login record with a count of 0 replaces the list, so packages of an earlier login do not
    // survive it.
    TableFileWriter none;
    none.I32(0);
    bytes = none.bytes();
    CAr empty(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    packages->SerializeClient(empty);
    EXPECT_TRUE(packages->GetPackages().empty());
    CPackageCashItemMgr::DestroyInstance();
}

// Files written by hand of records as short as the layouts allow (every text empty, no list entries):
// each record of the count is kept, none cut for want of bytes.
TEST_F(GrowthTables, FilesOfTheSmallestRecordsKeepEveryRecord) {
    constexpr int kRecords = 60; // enough that a minimum record one byte too long loses some
    // An empty text is a single zero length byte, written once per language column. In the
    // five-battle record the other fields take 21 bytes, and the texts fill it up to 33.
    const auto emptyTexts = [](TableFileWriter& out) {
        for (int column = 0; column < kLanguageColumns; ++column) out.U8(0);
    };
    // Each row pairs a writer with a reader that loads the bytes and returns the last record's id,
    // or -1 if it is missing. A count of bytes per record that is too high would cut the list
    // short and fail the row.
    const struct {
        const char* name;
        std::function<std::string()> bytes;
        std::function<int(const std::string&)> kept; // the id of the last record that reached its table
    } cases[] = {
        {"five-battle rewards of 33 bytes",
         [&] {
             TableFileWriter out;
             out.U16(1), out.U16(3), out.I32(0);
             out.U32(0), out.U32(0); // no match infos
             out.U32(kRecords), out.U32(kRecords);
             for (int i = 1; i <= kRecords; ++i) {
                 out.U8(static_cast<uint8_t>(i)), out.U8(1), out.F32(2.0f), out.U8(0), out.F32(12.5f), out.U8(1);
                 out.U32(500), out.U32(1), out.U8(3);
                 emptyTexts(out);
             }
             out.U32(0), out.U32(0); // no advantage buffs
             return out.bytes();
         },
         [&](const std::string& bytes) {
             auto* table = LoadTable<CPropFiveBattleMatch>("configure/propfivebattlematch.dat", bytes);
             const auto& rewards = table->GetRewardInfo();
             // Checks the number of rewards as well as the last id, so a list that is shortened or
             // padded is noticed too.
             return rewards.size() == kRecords ? static_cast<int>(rewards.back()->id) : -1;
         }},
        {"labyrinths of 27 bytes",
         [&] {
             TableFileWriter out;
             for (int word = 0; word < 12; ++word) out.U16(static_cast<uint16_t>(word)); // three areas
             out.U32(kRecords);
             for (int i = 1; i <= kRecords; ++i) {
                 // The record adds up to 27 bytes: 3 for id and type, 12 for six words, 10 for the
                 // next three values, 1 for the drop count and 1 for the empty text.
                 out.U16(static_cast<uint16_t>(i)), out.U8(1);
                 for (int word = 0; word < 6; ++word) out.U16(7);
                 out.U32(100), out.U32(2), out.U16(9);
                 out.U8(0); // no drops
                 out.Str("");
             }
             out.U32(0); // no rewards
             return out.bytes();
         },
         [&](const std::string& bytes) {
             auto* table = LoadTable<CPropLabyrinth>("configure/proplabyrinth.dat", bytes);
             // Labyrinths are found by position, so the last one is at kRecords - 1, unlike the
             // field bosses below, which are found by id.
             const PropLabyrinth* last = table->GetLabyrinth(kRecords - 1);
             return last ? last->id : -1;
         }},
        {"field bosses of 46 bytes",
         [&] {
             TableFileWriter out;
             // The id table needs one slot more than there are records, since the ids run from 1
             // to 60 and slot 0 stays empty.
             out.U16(kRecords + 1), out.U16(kRecords);
             for (int i = 1; i <= kRecords; ++i) {
                 out.U16(static_cast<uint16_t>(i)), out.U16(static_cast<uint16_t>(900 + i)), out.Bool(true);
                 out.U16(1), out.U16(2), out.I32(3), out.U16(4), out.U16(5), out.U16(6);
                 out.Str("");
                 out.U16(10);
                 // Twelve reward words make up 24 of the 46 bytes; the fields before them take 22,
                 // with 1 byte for the empty text.
                 for (int reward = 0; reward < 12; ++reward) out.U16(11);
             }
             out.U16(0), out.U16(0); // no rank bands
             return out.bytes();
         },
         [&](const std::string& bytes) {
             auto* table = LoadTable<CPropFieldBoss>("configure/propfieldboss.dat", bytes);
             const PropFieldBoss* last = table->GetPropFieldBoss(kRecords);
             return last ? last->id : -1;
         }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kept(c.bytes()), kRecords) << c.name;
}

// Slate levels written by hand: the cumulative experience walks the levels the file holds from level 1
// up, whatever their numbers (a top level at the int limit is read at once).
TEST_F(GrowthTables, SlateCumulativeExperienceWalksTheLevelsHeld) {
    const struct {
        int level;
        int exp;
    } levels[] = {{0x7FFFFFFF, 5}, {3, 40}, {1, 100}, {0, 9}, {0x7FFFFFF0, 7}};
    // Written field by field because the levels have to be out of order and far apart, which the
    // sample builder does not offer.
    TableFileWriter out;
    out.U32(7); // header
    out.U32(0); // no shop rows
    out.U32(static_cast<uint32_t>(std::size(levels)));
    for (const auto& l : levels) {
        out.I32(30000), out.I32(1), out.I32(l.level), out.I32(l.exp), out.I32(0), out.I32(0);
        for (int bonus = 0; bonus < 5; ++bonus) out.I32(0), out.I32(0), out.F32(0.0f);
    }
    out.U32(0); // no recipes
    auto* table = LoadTable<CPropDevilDungeon>("configure/propdevildungeon.dat", out.bytes());
    // A level's sum covers the levels below it, starting at 1: 3 has 100, the next one 100 + 40 =
    // 140 and the top one 147. The 9 of level 0 is left out. Counting through the numbers between
    // 3 and 0x7FFFFFF0 would take two billion steps, and stepping past the top would overflow an
    // int.
    const struct {
        int level;
        int cumulative;
    } expected[] = {{0, 0}, {1, 0}, {3, 100}, {0x7FFFFFF0, 140}, {0x7FFFFFFF, 147}};
    for (const auto& e : expected) {
        const PropSlateInfo* info = table->GetSlateInfo(30000, e.level);
        ASSERT_NE(info, nullptr) << e.level;
        EXPECT_EQ(info->cumulativeExp, e.cumulative) << e.level;
    }
    // The total is the sum at the top level, so the top level's own 5 is not part of it.
    EXPECT_EQ(table->GetExpAllLevel(30000), 147);
    // Level 3 starts at 100, and the 10 gained in it are added on top.
    EXPECT_EQ(table->GetExpCumulatLevel(30000, 3, 10), 110);
}

} // namespace
