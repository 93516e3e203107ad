#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "features/PropAccessTimeEvent.h"
#include "features/PropAchievement.h"
#include "features/PropAgitWar.h"
#include "features/PropAttendanceEvent.h"
#include "features/PropAuction.h"
#include "features/PropBattleField.h"
#include "features/PropBattleFieldShop.h"
#include "features/PropBibleWar.h"
#include "features/PropCashItem.h"
#include "features/PropCashShopView.h"
#include "features/PropCharacterTitle.h"
#include "features/PropCharacteristic.h"
#include "features/PropChargeEvent.h"
#include "features/PropCollection.h"
#include "features/PropConstellation.h"
#include "features/PropDestroyedSanctuary.h"
#include "features/PropDevilDungeon.h"
#include "features/PropEmoji.h"
#include "features/PropEventPopUp.h"
#include "features/PropFieldBoss.h"
#include "features/PropFiveBattleMatch.h"
#include "features/PropGameNotice.h"
#include "features/PropGuildDungeon.h"
#include "features/PropHookConnectReward.h"
#include "features/PropInfinityTower.h"
#include "features/PropLabyrinth.h"
#include "features/PropLevelPackage.h"
#include "features/PropLevelReward.h"
#include "features/PropLevelTable.h"
#include "features/PropOneOnOneMatch.h"
#include "features/PropPet.h"
#include "features/PropPunitiveForce.h"
#include "features/PropRaceMission.h"
#include "features/PropRelics.h"
#include "features/PropSiege.h"
#include "features/PropSpecialDungeon.h"
#include "features/PropTier.h"
#include "features/PropTransform.h"
#include "features/PropTreasureMap.h"
#include "features/PropVirtualDungeon.h"
#include "features/PropWeekEvent.h"
#include "guild/PropGuild.h"
#include "quest/PropDailyEvent.h"

// Writers of the feature tables under configure/ (PvP, growth, dungeons, events, shop, social and
// guild data) from their record structs, field by field in file order, each field cut to its width in
// the file. Per-language strings carry the record's text in column 0 and other texts in the other
// columns. Sample*() makes a file of n records whose every field holds a distinct value that survives
// the file's widths: the round-trip tests, the sample folder and the benchmarks use them.
namespace umbtest {

// configure/propcoinitem.dat. A step's per-language prices: column 0 the base price unless set.
struct CashItemFile {
    struct Step {
        int base = 0;
        std::array<int, 12> perLanguage{};
        int coins = 0;
    };
    struct Price {
        PropCashItem record; // steps and first are derived from `steps` below
        std::vector<Step> steps;
    };
    unsigned slots = 0; // 0: one more than the largest id
    std::vector<Price> prices;
    unsigned eventSlots = 0;
    std::vector<PropTimeEvent> events;
};
std::string BuildCashItemFile(const CashItemFile& file);
CashItemFile SampleCashItemFile(int n);

// configure/propleveltable.dat. rowCount 0: the number of rows; rewardSlots 0: one more than the
// largest level.
struct LevelTableFile {
    int rowCount = 0;
    std::vector<PropLevelTable> levels;
    unsigned rewardSlots = 0;
    std::vector<PropQuestReward> rewards;
};
std::string BuildLevelTableFile(const LevelTableFile& file);
LevelTableFile SampleLevelTableFile(int n);

// configure/propguild.dat.
struct GuildFile {
    int createLevel = 0, createCost = 0;
    std::array<int, 12> donation{};
    int missionMax = 0;
    struct Level {
        PropGuildLevel record;
        std::array<int, 12> perLanguage{}; // contributions; -9999 keeps the base
    };
    std::vector<Level> levels;
    std::vector<PropGuildAttend> attend;
    int warDays = 0;
    std::array<int, 12> warDaysPerLanguage{};
    std::vector<unsigned> rights;
    std::vector<PropGuildSkill> skills;
    unsigned missionSlots = 0;
    std::vector<PropGuildMission> missions;
};
std::string BuildGuildFile(const GuildFile& file);
GuildFile SampleGuildFile(int n);

// configure/propintegrationreward.dat. Zone slots 0: the number of zones.
struct SanctuaryFile {
    struct Zone {
        PropDestroyedSanctuary record;
        std::array<std::pair<int, int>, 12> perLanguage{}; // (soul, rule); (0, 0) keeps the base
    };
    unsigned zoneSlots = 0;
    std::vector<Zone> zones;
    unsigned openSlots = 0;
    std::vector<PropRewardOpen> opens;
    std::vector<PropRewardList> lists;
};
std::string BuildSanctuaryFile(const SanctuaryFile& file);
SanctuaryFile SampleSanctuaryFile(int n);

// configure/propcharactertitle.dat. Slots 0: one more than the largest id.
struct CharacterTitleFile {
    unsigned titleSlots = 0;
    std::vector<PropCharacterTitle> titles;
    unsigned colorSlots = 0;
    std::vector<PropTitleColor> colors;
};
std::string BuildCharacterTitleFile(const CharacterTitleFile& file);
CharacterTitleFile SampleCharacterTitleFile(int n);

std::string BuildConstellationFile(const std::vector<PropConstellation>& steps);
std::vector<PropConstellation> SampleConstellations(int n);

// configure/propachievement.dat. Slots 0: one more than the largest id or level.
struct AchievementFile {
    unsigned slots = 0;
    std::vector<PropAchievement> achievements;
    unsigned levelSlots = 0;
    std::vector<PropAchievementLevel> levels;
};
std::string BuildAchievementFile(const AchievementFile& file);
AchievementFile SampleAchievementFile(int n);

// configure/proprelics.dat. Slots 0: one more than the largest id.
struct RelicsFile {
    unsigned relicSlots = 0;
    std::vector<PropRelics> relics;
    unsigned altarSlots = 0;
    std::vector<PropRelicsAltar> altars;
    std::vector<int> slotLevels;
    int setting1 = 0, setting2 = 0, invenMax = 0;
};
std::string BuildRelicsFile(const RelicsFile& file);
RelicsFile SampleRelicsFile(int n);

struct InfinityTowerFile {
    std::vector<SkillData> skills;
    std::array<int, 5> towerValues{};
};
std::string BuildInfinityTowerFile(const InfinityTowerFile& file);
InfinityTowerFile SampleInfinityTowerFile(int n);

struct BattleFieldFile {
    unsigned slots = 0; // 0: the number of records
    std::vector<PropBattleField> fields;
    int setting1 = 0, setting2 = 0, exitTime = 0;
};
std::string BuildBattleFieldFile(const BattleFieldFile& file);
BattleFieldFile SampleBattleFieldFile(int n);

// Slots 0: one more than the largest id.
std::string BuildBattleFieldShopFile(const std::vector<PropBattleFieldShop>& rows, unsigned slots = 0);
std::vector<PropBattleFieldShop> SampleBattleFieldShop(int n);

std::string BuildCashShopViewFile(const std::vector<PropCashShopView>& rows);
std::vector<PropCashShopView> SampleCashShopView(int n);

// configure/propweekevent.dat: the records of each language sheet 0-11.
using WeekEventFile = std::array<std::vector<PropWeekEvent>, 12>;
std::string BuildWeekEventFile(const WeekEventFile& file);
WeekEventFile SampleWeekEventFile(int n);

struct OneOnOneMatchFile {
    std::vector<PropOneOnOneTitle> titles;
    std::vector<PropOneOnOneReward> rewards;
    std::array<int, 14> settings{};
};
std::string BuildOneOnOneMatchFile(const OneOnOneMatchFile& file);
OneOnOneMatchFile SampleOneOnOneMatchFile(int n);

// configure/proptier.dat. The bonuses and rewards are written as the four and three file slots: the
// record's lists first, then zeros.
struct TierFile {
    std::array<int, 11>
        settings{}; // wanted gold, limit point, limit exp, buff minutes, 4 start values, 3 help-call values
    std::vector<PropTier> tiers;
};
std::string BuildTierFile(const TierFile& file);
TierFile SampleTierFile(int n);

// configure/propcollection.dat. Monster lists are written as ten slots, bonuses as two: the record's
// entries, then zeros.
struct CollectionFile {
    std::vector<PropCollectionGroup> groups;
    std::vector<PropCollectionMonster> monsters;
};
std::string BuildCollectionFile(const CollectionFile& file);
CollectionFile SampleCollectionFile(int n);

struct SiegeFile {
    PropSiegeSummary summary;
    PropSiegeInfo info;
};
std::string BuildSiegeFile(const SiegeFile& file);
SiegeFile SampleSiegeFile(int n);

struct AgitWarFile {
    std::vector<PropAgit> agits; // agit ids are positions, not written
    int minSiegePoint = 0, minGuildLevel = 0, third = 0;
};
std::string BuildAgitWarFile(const AgitWarFile& file);
AgitWarFile SampleAgitWarFile(int n);

// configure/prophookconnectreward.dat: each record with its language; rewards written as five pairs.
struct HookConnectRecord {
    int language = 0;
    PropHookConnectReward reward;
};
std::string BuildHookConnectRewardFile(const std::vector<HookConnectRecord>& records);
std::vector<HookConnectRecord> SampleHookConnectRewards(int n);

std::string BuildAccessTimeEventFile(const std::vector<PropAccessTimeEvent>& rewards);
std::vector<PropAccessTimeEvent> SampleAccessTimeEvents(int n);

// The attendance body of message 2396: each day with the rewards of races 1 and 2.
struct AttendanceDay {
    unsigned key = 0;
    std::array<std::pair<unsigned, unsigned>, 3> rewards{}; // [race] = (item, count); [0] unused
    unsigned cash = 0, gold = 0;
};
std::string BuildAttendanceBody(const std::vector<AttendanceDay>& days, const std::vector<AttendanceDay>& serials);

struct FieldBossFile {
    unsigned slots = 0; // 0: one more than the largest id
    std::vector<PropFieldBoss> bosses;
    std::vector<PropBossRewardNum> bands;
};
std::string BuildFieldBossFile(const FieldBossFile& file);
FieldBossFile SampleFieldBossFile(int n);

std::string BuildGuildDungeonFile(const std::vector<PropGuildDungeon>& dungeons);
std::vector<PropGuildDungeon> SampleGuildDungeons(int n);

std::string BuildTreasureMapFile(const std::vector<PropTreasureMap>& maps, unsigned slots = 0);
std::vector<PropTreasureMap> SampleTreasureMaps(int n);

// configure/propauction.dat: names, category entries (ids 1-3), item entries.
struct AuctionFile {
    struct Name {
        int nodeId = 0, depth = 0;
        std::string name;
    };
    struct Category {
        int kind = 0, id1 = 0, id2 = 0, id3 = 0, gold = 0;
    };
    struct Item {
        int kind = 0, itemIndex = 0, gold = 0;
    };
    std::vector<Name> names;
    std::vector<Category> categories;
    std::vector<Item> items;
};
std::string BuildAuctionFile(const AuctionFile& file);
AuctionFile SampleAuctionFile(int n);

// configure/propdevildungeon.dat. Slate cumulative experience is not written.
struct DevilDungeonFile {
    unsigned header = 0;
    std::vector<PropSlateShop> shop;
    std::vector<PropSlateInfo> slates;
    std::vector<PropSlateSynthesis> recipes;
};
std::string BuildDevilDungeonFile(const DevilDungeonFile& file);
DevilDungeonFile SampleDevilDungeonFile(int n);
// The zone list of message 3038.
std::string BuildDevilDungeonZones(const std::vector<PropDevilDungeonZone>& zones);

// configure/propemoji.dat: each record with its bare codes per language 0-11.
struct EmojiRecord {
    PropEmojiInfo info; // codes are derived from `bare`
    std::array<std::string, 12> bare{};
};
std::string BuildEmojiFile(const std::vector<EmojiRecord>& records);
std::vector<EmojiRecord> SampleEmojis(int n);

std::string BuildLevelRewardFile(const std::vector<PropLevelReward>& rewards);
std::vector<PropLevelReward> SampleLevelRewards(int n);

using LevelPackageFile = std::array<std::vector<PropLevelPackage>, 12>;
std::string BuildLevelPackageFile(const LevelPackageFile& file);
LevelPackageFile SampleLevelPackageFile(int n);

// configure/propcharacteristic.dat: effects written as five slots, the record's first.
struct CharacteristicFile {
    int header1 = 0, header2 = 0, resetCoin = 0;
    std::vector<PropCharacteristic> records;
};
std::string BuildCharacteristicFile(const CharacteristicFile& file);
CharacteristicFile SampleCharacteristicFile(int n);

std::string BuildPunitiveForceFile(const std::vector<PropPunitiveForce>& raids);
std::vector<PropPunitiveForce> SamplePunitiveForces(int n);

struct SpecialDungeonFile {
    int clearMax = 0, inviteMax = 0;
    std::vector<PropSpecialDungeon> dungeons;
    std::vector<PropSpecialDungeonReward> rewards;
};
std::string BuildSpecialDungeonFile(const SpecialDungeonFile& file);
SpecialDungeonFile SampleSpecialDungeonFile(int n);

struct VirtualDungeonFile {
    int dailyFree = 0, extensionCash = 0, extensionTime = 0, extensionMax = 0;
    std::vector<int> suggested;
};
std::string BuildVirtualDungeonFile(const VirtualDungeonFile& file);
VirtualDungeonFile SampleVirtualDungeonFile(int n);

// configure/proppet.dat: bonuses as five slots, pets of a collection as five. Slots 0: one more than
// the largest id.
struct PetFile {
    unsigned header1 = 0, header2 = 0;
    unsigned petSlots = 0;
    std::vector<PropPet> pets;
    unsigned composeSlots = 0;
    std::vector<PropPetCompose> composes;
    unsigned collectionSlots = 0;
    std::vector<PropPetCollection> collections;
};
std::string BuildPetFile(const PetFile& file);
PetFile SamplePetFile(int n);

std::string BuildGameNoticeFile(const std::vector<PropGameNotice>& notices, unsigned slots = 0);
std::vector<PropGameNotice> SampleGameNotices(int n);

std::string BuildRaceMissionFile(const std::vector<PropRaceMission>& missions, unsigned slots = 0);
std::vector<PropRaceMission> SampleRaceMissions(int n);

struct LabyrinthFile {
    PropLabyrinthSummary areas[3];
    int tableValue = 0;
    std::vector<PropLabyrinth> labyrinths; // drops written up to the last non-zero one
    std::vector<PropLabyrinthReward> rewards;
};
std::string BuildLabyrinthFile(const LabyrinthFile& file);
LabyrinthFile SampleLabyrinthFile(int n);

struct TransformFile {
    int redraw = 0, grade5Coin = 0, grade6Coin = 0;
    std::vector<PropTransform> cards;
    std::vector<PropTransformCompose> composes;
    std::vector<PropTransformCollection> collections;
};
std::string BuildTransformFile(const TransformFile& file);
TransformFile SampleTransformFile(int n);

struct EventPopUpFile {
    std::vector<PropEventPopUp> events;
    std::vector<PropEventSupport> supports;
    std::vector<PropEventCampaign> campaigns;
};
std::string BuildEventPopUpFile(const EventPopUpFile& file);
EventPopUpFile SampleEventPopUpFile(int n);

// configure/propbiblewar.dat. Rating ordinals are not written; slots 0: one more than the largest id.
struct BibleWarFile {
    PropBibleWarSummary summary;
    std::vector<PropBibleWar> wars;
    std::vector<PropBibleSetting> settings;
    std::vector<PropBibleRating> ratings;
    unsigned balanceBuff = 0;
    std::vector<PropBibleRegen> regens;
};
std::string BuildBibleWarFile(const BibleWarFile& file);
BibleWarFile SampleBibleWarFile(int n);

struct FiveBattleMatchFile {
    PropFiveBattleMatchSummary summary;
    unsigned infoSlots = 0; // 0: the number of infos
    std::vector<PropFiveBattleMatchInfo> infos;
    std::vector<PropFiveBattleMatchReward> rewards;
    std::vector<PropAdvantageBuff> buffs;
};
std::string BuildFiveBattleMatchFile(const FiveBattleMatchFile& file);
FiveBattleMatchFile SampleFiveBattleMatchFile(int n);

// The file layout the daily event table reads (no such file is registered). Per-language columns:
// value 11 and the (6, 8, 9) triples of languages 0-11.
struct DailyEventRecord {
    PropDailyEvent event;
    std::array<int, 12> value11{};
    std::array<std::array<int, 3>, 12> triples{};
};
struct DailyEventFile {
    unsigned slots = 0; // 0: one more than the largest id
    std::vector<DailyEventRecord> events;
    std::vector<PropDailyEventIcon> icons;
};
std::string BuildDailyEventFile(const DailyEventFile& file);

// The charge-event body of message 2880.
std::string BuildChargeEventBody(const std::vector<PropChargeEvent>& events);

// Every feature table's file with n sample records (0: valid and empty), by name under the root.
std::map<std::string, std::string> BuildFeatureTableFiles(int n);

} // namespace umbtest
