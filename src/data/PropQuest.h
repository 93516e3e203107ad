#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/QuestDialogue.h"
#include "data/QuestId.h"

class CFileIO;

// A count with at most four object entries (items, monsters, field objects, events).
struct OBJPACK {
    static constexpr int kCapacity = 4;

    uint16_t wCount = 0;
    OBJNUM aEntry[kCapacity];

    // False (nothing stored) when the pack is full.
    bool Add(int index, int count);
    void Clear() { *this = OBJPACK(); }
};

// One quest condition: the named quest must be in progress (bProgress) or completed.
struct CONDQUEST {
    bool bProgress = false;
    int nCategory = 0;
    int nIndex = 0;
};

// The flag bits of a quest record (PROPQUEST::wFlags).
enum EQuestFlag : uint16_t {
    QUESTFLAG_A = 1 << 0,
    QUESTFLAG_NO_END_CONDITION = 1 << 1, // talk only
    QUESTFLAG_B = 1 << 2,
    QUESTFLAG_C = 1 << 3,
    QUESTFLAG_REMOTE_BEGIN = 1 << 4, // accept at once instead of playing the begin dialogue
    QUESTFLAG_REMOTE_END = 1 << 5,
    QUESTFLAG_D = 1 << 6,
    QUESTFLAG_E = 1 << 7,
    QUESTFLAG_F = 1 << 8,
    QUESTFLAG_TEST = 1 << 9, // available only in the quest model's test mode
    QUESTFLAG_G = 1 << 10,
    QUESTFLAG_H = 1 << 11,
    QUESTFLAG_DELIVER_ITEMS = 1 << 12,     // the gather items are handed to the end NPC
    QUESTFLAG_BEGIN_REMOTE_TALK = 1 << 13, // a begin dialogue line has a trigger
    QUESTFLAG_END_REMOTE_TALK = 1 << 14,   // an end dialogue line has a trigger
};

// Objective kinds of GetQuestIKind.
enum EQuestIKind {
    QUEST_IKIND_HUNT = 0,
    QUEST_IKIND_HUNT_DROP = 1,
    QUEST_IKIND_GATHER = 2,
    QUEST_IKIND_TALK = 3,
    QUEST_IKIND_EVENT = 4,
};

// Category kinds.
enum EQuestCategoryKind {
    QUEST_KIND_MAIN = 0,
    QUEST_KIND_GENERAL = 1,
    QUEST_KIND_DAILY = 2,
    QUEST_KIND_GUILD = 3,
    QUEST_KIND_REGIONAL = 4,
    QUEST_KIND_PROMOTION = 5,
    QUEST_KIND_COUNT = 6,
};

// Classes 0 to 8; class 0 applies to every class.
constexpr int kQuestClassCount = 9;
constexpr int kQuestRaceCount = 3;

// One quest of a category. Owned by its category: valid until CPropQuest::Clear.
struct PROPQUEST {
    PROPQUEST();

    bool HasFlag(uint16_t flag) const { return (wFlags & flag) != 0; }
    void SetFlag(uint16_t flag, bool on) { wFlags = on ? (wFlags | flag) : (wFlags & ~flag); }

    // Whether the quest has nothing to do before it can be handed in (see the .cpp for the order).
    bool IsEmptyEndCondition(bool deliverCounts) const;
    // The objective kind (EQuestIKind), with the active user's class for gather entries.
    int GetQuestIKind() const;
    int GetQuestRewardExpMin() const { return nExpMin; }
    int GetQuestRewardExpMax() const { return nExpMax; }
    // 0 begin zone (not yet held), 1 objective zone (in progress), 2 end zone; 0 for any other kind.
    int GetMoveZoneId(int kind) const;
    bool IsBeginRemoteTalk() const { return HasFlag(QUESTFLAG_BEGIN_REMOTE_TALK); }
    bool IsEndRemoteTalk() const { return HasFlag(QUESTFLAG_END_REMOTE_TALK); }
    bool IsTest() const { return HasFlag(QUESTFLAG_TEST); }

    uint16_t wFlags = QUESTFLAG_REMOTE_BEGIN | QUESTFLAG_REMOTE_END;
    std::vector<QuestId> vecLinkQuests;
    int nSortOrder = 0; // quest book order, lower first
    QuestId id;
    std::string strExtraText1;
    int nExtraValue1 = 0;
    int16_t sExtraValue2 = 0;
    uint8_t byExtraByte = 0;
    int16_t sFrameLink = 0;    // above 0: the daily menu link opened when the quest is added
    uint8_t bySummaryLink = 0; // key of the sub-quest summary table
    int nPromotion = 0;        // promotion step (GetPromoQuestList)
    std::string strTitle;
    std::string strExtraText2;
    std::string strDescription;
    std::vector<QuestDialogue> vecBeginDialogues;
    std::string strBeginTalkText;
    std::string strBeginNpc;
    int16_t sBeginZone = 0;
    int8_t chBeginQuestCount = 0;
    CONDQUEST aBeginQuests[4];
    int16_t sMinLevel = 0;
    int16_t sMaxLevel = 1000;
    int8_t chRace = 0;
    uint8_t byJob = 0;
    bool bNoBeginItems = true;
    OBJPACK aBeginItems[kQuestClassCount];
    std::string strTargetText;
    bool bHasEndTag = false;
    std::string strExtraText3;
    std::string strExtraText4;
    std::vector<QuestDialogue> vecProgressDialogues;
    std::string strExtraText5;
    int8_t chEndQuestCount = 0;
    CONDQUEST aEndQuests[4];
    int16_t sEndMinLevel = 0;
    int16_t sEndMaxLevel = 1000;
    int anGatherSources[kQuestClassCount][OBJPACK::kCapacity] = {}; // above 0: the monster that drops it
    OBJPACK aGatherItems[kQuestClassCount];
    OBJPACK packKillTargets;
    bool bTargetsAreObjects = false; // kill targets are field objects, not monsters
    std::string strEndNpc;
    bool bHasEndTag2 = false;
    int16_t sEndCount = 0;
    OBJPACK packEventTargets;
    int nEndValue = 0;
    int nSubMission = 0; // 0 none, 1 extra hunt, 4 basic attacks only, 6 do not die
    int nSubMissionValue = 0;
    int nSubMissionTarget = 0;
    int nEndZone = 0;
    std::string strEndPhase;
    int nTargetZone = 0;
    std::string strTargetPhase;
    std::vector<QuestDialogue> vecEndDialogues;
    uint8_t abyRewardCounts[kQuestClassCount] = {};
    OBJNUM aRewardItems[kQuestClassCount][4];
    int nExpMin = 0;
    int nExpMax = 0;
    int nGoldMin = 0;
    int nGoldMax = 0;
    int nRewardValueA = 0;
    int nRewardValueB = 0;
    int nPointMin = 0;
    int nPointMax = 0;
    int nGuildValueMin = 0;
    int nGuildValueMax = 0;
    int nRewardValueC = 0;
    int nRewardValueD = 0;
    OBJPACK packExtra;
    QuestId linkedQuest; // the quest whose dialogues the NPC talk falls back to
    std::string strEndTargetName;
};

// One quest category with its quests.
struct PROPQUESTCATEGORY {
    // Entry `index` of the quest slots; null outside them and where the file has no quest.
    PROPQUEST* GetPropQuest(int index) const;
    int GetSlotCount() const { return static_cast<int>(vecQuests.size()); }

    int16_t sNumber = 0;  // quest ids take this number
    int16_t sChapter = 0; // story chapter; 0 none
    int16_t sRace = 0;
    std::string strName;
    int nKind = 0; // EQuestCategoryKind
    int nQuestCount = 0;
    int nMinLevel = 0;
    int nMaxLevel = 0;
    std::vector<PROPQUEST> vecRecords; // owned; never resized after the slots point into it
    std::vector<PROPQUEST*> vecQuests; // by quest index
};

// One story chapter.
struct QUESTCHAPTER {
    static constexpr int kRewardCapacity = 4;

    std::vector<int> avecRaceValues[kQuestRaceCount];
    QuestId aLastQuests[kQuestRaceCount]; // per race: completing it completes the chapter
    std::string strTitle;
    int nRewardCount = 0;
    OBJNUM aRewards[kRewardCapacity];
};

// The static quest data of configure/quest.dat.
//
// Load() reads only the index below and closes the file; a category with all its quests is read the
// first time a lookup reaches it (the file is opened again for that) and stays until Clear(). The zone
// layer runs Clear, SetFileName and Load on every entry into a field scene, which frees every record:
// callers keep QuestIds and look records up (GetQuest(id) and the QuestId overloads below), never
// keeping a PROPQUEST* or PROPQUESTCATEGORY* past the current frame. GetLoadCount tells the loads apart.
//
// File layout, little-endian; "lang" is 12 strings of which the configured column is kept:
//   index:
//     4 x (u16 category, u16 index)   start quests
//     u8 chapter slot count, u8 chapter record count n, n chapter records
//     u16 category count C, u16 index value
//     C x u16 min level, C x u16 max level, C x u32 category offset (0: none)
//   chapter record:
//     u8 slot; per race 0..2: u8 category, u8 index (last quest), u8 n, n x u8 value;
//     lang title; u8 reward count, per reward 32 bytes: u16 item, u16 count, 28 bytes skipped
//   category record (at its offset from the start of the file):
//     u16 quest slot count, u16 quest count, u16 number, u8 kind, u8 chapter, u8 race, u8 skipped,
//     lang name, quest count quest records (see ReadQuest in the .cpp for their fields)
//
// Counts are the file's claim: lists with a fixed capacity keep what fits and drop the rest with a log
// line; a quest index, chapter slot or category number outside its table is dropped (or read as level
// 0) with a log line; a file that ends early keeps what was read before its end.
class CPropQuest : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropQuest)
public:
    static constexpr int kStartQuestCount = 4;
    static constexpr int kPromotionCategory = 10;
    // Bytes of the smallest quest record (every list empty, every string empty, no begin items).
    static constexpr unsigned kMinQuestRecordBytes = 236;

    ~CPropQuest() override;

    // Opens the file name; false when it does not open (the table keeps what it held). Otherwise
    // frees what the table held, reads the index, runs Init and returns true; the file is closed.
    bool Load() override;
    int ReadFile(CFileIO& file);
    // Reads category `category` from the file opened anew; null when it does not open or the
    // category's offset is 0.
    PROPQUESTCATEGORY* ReadAt(int category);
    // Frees every chapter, category, record and the index: every lookup yields null until Load.
    void Clear() override;
    int GetRecordCount() const override { return m_nCategoryCount; }
    // Incremented by every Clear: a record pointer taken under one count is freed under the next.
    unsigned GetLoadCount() const { return m_nLoadCount; }

    // Null for 0 and numbers outside the category table; reads the category on first use. A category
    // that cannot be read is tried again on the next lookup.
    PROPQUESTCATEGORY* GetQuestCategory(int category);
    PROPQUEST* GetQuest(int category, int index);
    PROPQUEST* GetQuest(const QuestId& id) { return GetQuest(id.wCategory, id.wIndex); }
    // Slots of every category number, loaded or not (null until read).
    const std::vector<std::unique_ptr<PROPQUESTCATEGORY>>& GetCategoryVector() const { return m_vecCategories; }
    int GetCategorySize() const { return static_cast<int>(m_vecCategories.size()); }
    int GetChapterCount() const { return static_cast<int>(m_vecChapters.size()); }
    // 0 outside the category table.
    int GetMinLevelTable(int n) const;
    int GetMaxLevelTable(int n) const;

    bool IsMainQuest(int category) { return IsKind(category, QUEST_KIND_MAIN); }
    bool IsGeneralQuest(int category) { return IsKind(category, QUEST_KIND_GENERAL); }
    bool IsDailyQuest(int category) { return IsKind(category, QUEST_KIND_DAILY); }
    bool IsGuildQuest(int category) { return IsKind(category, QUEST_KIND_GUILD); }
    bool IsPromotionQuest(int category) { return IsKind(category, QUEST_KIND_PROMOTION); }
    // The first loaded side-quest category of the active user's race; reads nothing. Null without an
    // active user.
    PROPQUESTCATEGORY* GetSubQuest() const;

    // "[메인]" ... "[승직]" for kinds 0 to 5 (client texts); "" for any other kind.
    std::string GetTitleHead(int kind);
    std::string GetTitleHeadWithCategory(int category);
    // Category head, one blank, the title; "" for a missing quest.
    std::string MakeTitle(const QuestId& id);
    std::string MakeTitle(PROPQUEST* quest);

    PROPQUEST* GetStartQuest(int i);
    // An empty id outside 0..3.
    QuestId GetStartQuestId(int i) const;
    int GetStartQuestIndex(const QuestId& id) const;

    // The quests of category 10 with this promotion step and race, cached by the first call that finds
    // any: later calls get that list whatever they ask, until Clear.
    const std::vector<PROPQUEST*>& GetPromoQuestList(int promotion, int race);
    // The quest exists and its minimum level is 1 to 25: a move to its place costs nothing.
    bool IsFreeMove(int category, int index);

    QUESTCHAPTER* GetChapter(int n) const;
    QUESTCHAPTER* FindChapter(const QuestId& id);

    // The record predicates by id, so that callers need not hold a record. A missing quest gives
    // false, -1 or 0.
    bool IsEmptyEndCondition(const QuestId& id, bool deliverCounts);
    int GetQuestIKind(const QuestId& id);
    int GetMoveZoneId(const QuestId& id, int kind);

private:
    bool IsKind(int category, int kind);
    void ReadIndex(class CQuestFileReader& in);
    bool ReadCategory(class CQuestFileReader& in, int slot, PROPQUESTCATEGORY& category);
    bool ReadQuest(class CQuestFileReader& in, const PROPQUESTCATEGORY& category, PROPQUEST& quest);

    std::vector<std::unique_ptr<PROPQUESTCATEGORY>> m_vecCategories;
    std::vector<uint32_t> m_vecCategoryOffsets;
    int m_nCategoryCount = 0;
    int m_nIndexValue = 0;
    std::vector<int16_t> m_vecMinLevelTable;
    std::vector<int16_t> m_vecMaxLevelTable;
    QuestId m_aStartQuests[kStartQuestCount];
    std::vector<std::unique_ptr<QUESTCHAPTER>> m_vecChapters;
    std::vector<PROPQUEST*> m_vecPromoQuests;
    std::string m_astrTitleHead[QUEST_KIND_COUNT];
    unsigned m_nLoadCount = 0;
};
DECLARE_PROP_GLOBAL(CPropQuest)

// The text without markup: a '<' and everything up to and including the next '>' are dropped (to the
// end when no '>' follows); a '>' without a '<' before it stays.
std::string DeleteHTMLTag(const std::string& text);
