#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writers of configure/quest.dat and of the other quest-area tables (daily missions and quests, local
// quests, menu links, sub-quest summaries, world map, main summary pages, quick settings, window
// blocking) for tests, fuzz seeds and the sample folder. The fields are written in file order; text
// column groups carry the text in column 0 and other texts in the other columns (TableFileWriter).
namespace umbtest {

constexpr int kQuestClasses = 9;

using IndexCount = std::pair<uint16_t, uint16_t>;

// quest.dat ------------------------------------------------------------------------------------------

struct QuestLine {
    std::string portrait;
    std::string speaker;
    std::string text;
    std::string extra;
    uint8_t trigger = 0; // begin and end lines
    int8_t slot = 0;     // begin lines
    int16_t value = 0;   // begin lines
};

struct QuestCond {
    bool inProgress = false;
    uint16_t category = 0;
    uint16_t index = 0;
};

struct QuestGather {
    uint16_t source = 0;
    uint16_t item = 0;
    uint16_t count = 0;
};

// One quest record, every field in file order (skipped fields are written as zeros or as the given
// filler, so that a reader that does not skip them exactly goes astray).
struct QuestRecordSpec {
    uint8_t index = 1;
    std::vector<std::pair<uint16_t, uint8_t>> links;
    uint16_t sortOrder = 0;
    uint16_t extraValue1 = 0;
    std::string extraText1;
    uint16_t extraValue2 = 0;
    uint16_t frameLink = 0;
    uint16_t promotion = 0;
    uint8_t summaryLink = 0;
    uint32_t flagBits = 0; // the 24-bit field, bit i = bit (i % 8) of byte i / 8
    uint8_t extraByte = 0;
    std::string skippedText = "skipped"; // written into every skipped string
    bool bare = false;                   // text column groups as 12 empty strings (the smallest record)
    std::string endTag;
    std::string title = "title";
    std::string description;
    std::vector<QuestLine> beginLines;
    std::string beginNpc;
    uint16_t beginZone = 0;
    std::vector<QuestCond> beginConds;
    uint16_t minLevel = 0;
    uint16_t maxLevel = 0;
    uint8_t race = 0;
    uint8_t job = 0;
    bool noBeginItems = true;
    std::array<std::vector<std::pair<uint16_t, uint8_t>>, kQuestClasses> beginItems; // item, count
    std::array<uint8_t, kQuestClasses> skippedClassEntries{};                        // 31 bytes each
    std::string extraText2;
    std::string targetText;
    std::string extraText3;
    std::string extraText4;
    std::vector<QuestLine> progressLines;
    uint16_t linkedCategory = 0;
    uint16_t linkedIndex = 0;
    std::string extraText5;
    std::vector<QuestLine> endLines;
    std::string endTag2;
    std::string endNpc;
    uint16_t endZone = 0;
    std::string endPhase;
    uint16_t targetZone = 0;
    std::string targetPhase;
    std::vector<QuestCond> endConds;
    uint16_t endMinLevel = 0;
    uint16_t endMaxLevel = 0;
    uint8_t endCount = 0;
    std::array<std::vector<QuestGather>, kQuestClasses> gather;
    std::string endTargetName;
    std::vector<IndexCount> killTargets;
    std::vector<IndexCount> eventTargets;
    uint16_t endValue = 0;
    bool targetsAreObjects = false;
    uint8_t subMission = 0;
    uint16_t subMissionValue = 0; // written only when subMission is non-zero
    uint16_t subMissionTarget = 0;
    std::array<std::vector<IndexCount>, kQuestClasses> rewards;
    int32_t valueA = 0, valueB = 0;
    int32_t expMin = 0, expMax = 0;
    int32_t goldMin = 0, goldMax = 0;
    int32_t pointMin = 0, pointMax = 0;
    int32_t guildMin = 0, guildMax = 0;
    int32_t valueC = 0, valueD = 0;
    std::vector<IndexCount> extraPack;
    uint8_t skipped72 = 0; // entries of 5 bytes
    uint8_t skipped73 = 0; // entries of 4 bytes
};

struct QuestCategorySpec {
    uint16_t slot = 1;       // the index entry whose offset points at the record
    uint16_t questSlots = 0; // 0: one more than the largest quest index
    int questCount = -1;     // -1: the number of quests
    uint16_t number = 1;
    uint8_t kind = 0;
    uint8_t chapter = 0;
    uint8_t race = 0;
    std::string name = "category";
    std::vector<QuestRecordSpec> quests;
};

struct QuestChapterSpec {
    uint8_t slot = 0;
    std::array<std::pair<uint8_t, uint8_t>, 3> lastQuests{}; // per race: category, index
    std::array<std::vector<uint8_t>, 3> raceValues;
    std::string title = "chapter";
    std::vector<IndexCount> rewards; // item, count
};

struct QuestFileSpec {
    std::array<std::pair<uint16_t, uint16_t>, 4> startQuests{};
    uint8_t chapterSlots = 0;
    std::vector<QuestChapterSpec> chapters;
    uint16_t categoryCount = 0; // 0: one more than the largest category slot
    uint16_t indexValue = 0;
    std::map<uint16_t, std::pair<uint16_t, uint16_t>> levels; // category number -> min, max
    std::vector<QuestCategorySpec> categories;
};

std::string BuildQuestRecord(const QuestRecordSpec& quest);
// Index, then the category records in the order given, each at its offset.
std::string BuildQuestFile(const QuestFileSpec& spec);

// Daily missions and daily quests ---------------------------------------------------------------------

struct DailyMissionSpec {
    int32_t id = 0;
    int32_t value2 = 0;
    bool flag3 = false;
    int32_t type = 0;
    int32_t group = 0;
    int32_t frameId = 0;
    uint8_t value32 = 0;
    int32_t value33 = 0;
    int32_t tabId = 0;
    int32_t value38 = 0;
    int32_t minLevel = 0;
    std::array<int32_t, 12> languageLevels{};
    int32_t goal = 0, gold = 0, exp = 0;
    float rate = 0.0f;
    int32_t cash = 0, value18 = 0, rewardItem = 0, rewardCount = 0, contentIndex = 0;
    std::array<std::array<int32_t, 3>, 12> languageRewards{}; // cash, item, count; -1 keeps
    std::string name;
    std::string description;
    DailyMissionSpec() {
        for (auto& triple : languageRewards) triple = {-1, -1, -1};
    }
};
std::string BuildDailyMissionFile(uint32_t slots, const std::vector<DailyMissionSpec>& missions);

struct DailyQuestSpec {
    uint16_t id = 0;
    uint32_t value4 = 0;
    uint16_t value8 = 0;
    float expRate = 0.0f;
    uint32_t goal = 0, gold = 0, rewardItem = 0, rewardCount = 0;
    std::string name, description;
};
struct CompleteRewardSpec {
    uint16_t id = 0, requiredCount = 0;
    uint32_t rewardItem = 0, rewardCount = 0, gold = 0, tierPoints = 0;
};
struct DailyQuestFileSpec {
    int32_t renewFreeNum = 0;
    std::vector<int32_t> renewGold;
    int32_t dailyMaxNum = 0;
    int32_t value60 = 0;
    uint32_t slots = 0;
    std::vector<DailyQuestSpec> quests;
    std::vector<CompleteRewardSpec> rewards;
};
std::string BuildDailyQuestFile(const DailyQuestFileSpec& spec);

// Local quests, menu links, sub-quest summaries --------------------------------------------------------

struct LocalQuestSpec {
    uint16_t id = 0, level = 0;
    uint8_t race = 0, group = 0;
    float expRate = 0.0f;
    uint16_t zone = 0, target = 0, goal = 0;
    uint32_t gold = 0;
    uint16_t rewardItem = 0, rewardCount = 0;
    std::string name, description;
    std::string groupName; // written when the group differs from the previous record's
};
std::string BuildLocalQuestFile(uint16_t maxNum, uint16_t slots, const std::vector<LocalQuestSpec>& quests);

struct MenuLinkSpec {
    int32_t id = 0, value4 = 0;
    std::string windowClass;
    uint8_t viaMainMenu = 0;
    int32_t openMode = 0, buttonId = 0, frameId = 0, listControlId = 0, listEntry = 0;
    std::string name, text;
};
std::string BuildMenuLinkFile(uint32_t slots, const std::vector<MenuLinkSpec>& links);

struct SubQuestSummarySpec {
    int32_t value0 = 0, key = 0, frameId = 0, tabId = 0;
};
std::string BuildSubQuestSummaryFile(const std::vector<SubQuestSummarySpec>& summaries);

// World map ------------------------------------------------------------------------------------------

struct WorldMapZoneSpec {
    int32_t value0 = 1, id = 0, replaceGold = 0;
    uint8_t markKind = 0, mapGroup = 0, leader = 0;
    bool listMark = false;
};
// The sample's race mission 2 has its field in zone 1002, whose world-map entry (in no map group)
// prices an instant move there.
constexpr int32_t kSampleRaceFieldZone = 1002;
constexpr int32_t kSampleRaceFieldGold = 1500;
// The map window's zones (WorldFileWriter.h) in region 1 after zone 1: the base allows navigation, an
// instant move costs these amounts of gold.
constexpr int32_t kSampleMapBaseGold = 100;
constexpr int32_t kSampleMapFieldGold = 500;
struct WorldMapNameSpec {
    int32_t id = 0;
    std::string name, description;
};
std::string BuildWorldMapFile(const std::vector<WorldMapZoneSpec>& zones, uint16_t nameSlots,
                              const std::vector<WorldMapNameSpec>& names);

// Main summary pages and quick settings ---------------------------------------------------------------

struct SummaryPageSpec {
    int32_t pageIndex = 0;
    std::string picture;
    int32_t buttonId = 0, frameId = 0, tabId = 0, posX = 0, posY = 0, contentIndex = 0;
    std::array<bool, 12> languages{true, true, true, true, true, true, true, true, true, true, true, true};
};
std::string BuildMainSummaryPageFile(const std::vector<SummaryPageSpec>& pages);

struct QuickSettingSpec {
    int32_t index = 0, itemKind2 = 0;
    bool autoOption = false;
    int32_t useMode = 0;
};
std::string BuildQuickSettingFile(const std::vector<QuickSettingSpec>& infos);

// Window and content blocking ------------------------------------------------------------------------

struct BlockEntrySpec {
    int32_t number = 0, frameId = 0;
    std::vector<int32_t> zoneTypes;
};
struct BlockSectionSpec {
    uint32_t listSize = 0; // 0: one more than the largest number
    std::vector<BlockEntrySpec> entries;
};
std::string BuildBlockWndFile(const BlockSectionSpec& huds, const BlockSectionSpec& contents,
                              const BlockSectionSpec& windows);

// Every table above (file name under the root -> bytes), for the sample folder and
// BuildConfigureFiles: valid and empty, or with a few records each.
std::map<std::string, std::string> BuildQuestAreaFiles(bool withRecords);

} // namespace umbtest
