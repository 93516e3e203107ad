#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/PropAchievement.h"
#include "data/PropCashItem.h"
#include "data/PropCharacterTitle.h"
#include "data/PropConstellation.h"
#include "data/PropDestroyedSanctuary.h"
#include "data/PropGuild.h"
#include "data/PropInfinityTower.h"
#include "data/PropLevelTable.h"
#include "data/PropRelics.h"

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

// Every feature table's file with n sample records (0: valid and empty), by name under the root.
std::map<std::string, std::string> BuildFeatureTableFiles(int n);

} // namespace umbtest
