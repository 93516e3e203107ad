#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAr;

// One local (area) quest of the player: state 0 offered, 1 in progress, 2 target reached (3 from the
// server counts as in progress); the level it asks for.
struct LocalQuestInfo {
    int id = 0;
    int state = 0;
    int count = 0;
    int level = 0;
    bool IsProgress() const { return state == 1 || state == 3; }
    // Entry record: WORD id, BYTE state, WORD count, WORD level (7 bytes).
    void Serialize(CAr& ar);
};

// The quest book's open local-quest page (a floor above) registers how the messages bring it up to
// date: an entry changed, removed (state 0) or rewarded (state 3), and the day's counter.
struct LocalQuestPageHooks {
    void (*update)(const LocalQuestInfo& entry) = nullptr;
    void (*updateCount)() = nullptr;
};

// The player's local quests of the day, in arrival order, and the number completed today.
class CLocalQuest {
public:
    static constexpr unsigned kEntryBytes = 7;

    static CLocalQuest* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // BYTE done count, BYTE n, n entry records (a count the bytes left cannot hold is refused).
    void SerializeClient(CAr& ar);
    void UpdateLocalQuest(const LocalQuestInfo& entry);
    void DeleteLocalQuest(int id);
    bool CompleteLocalQuest(int id);
    LocalQuestInfo* ChangeCount(int id, int count);
    void ResetDaily() { m_nDoneCount = 0; }
    LocalQuestInfo* GetLocalQuestInfo(int id) const;
    LocalQuestInfo GetLocalQuestInfoWithCompletion(int id) const;
    // An entry in progress whose table record's goal is reached turns 2.
    void CheckQuest(LocalQuestInfo* entry);
    bool IsPossibleQuest() const;
    int GetQuestCount() const { return static_cast<int>(m_vecEntries.size()) + m_nDoneCount; }
    int GetCompleteCount() const { return m_nDoneCount; }
    std::vector<const LocalQuestInfo*> GetQuests() const;
    void Clear();

    using PageHooks = LocalQuestPageHooks;
    static void SetPageHooks(PageHooks hooks);
    static void UpdatePage(const LocalQuestInfo& entry);
    static void UpdatePageCount();

    static CLocalQuest* m_pInstance;

private:
    std::vector<std::unique_ptr<LocalQuestInfo>> m_vecEntries;
    int m_nDoneCount = 0;
};

// One race-mission slot: its index 0 to 7, its progress and state (0 not accepted, 1 active, 2 complete
// with the reward to claim, 3 finished).
struct RaceMission {
    int index = 0;
    int count = 0;
    int state = 0;
};

// The player's eight race-mission slots.
class CRaceMission {
public:
    static constexpr int kSlots = 8;

    static CRaceMission* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void Init();
    // WORD n, n x (WORD index, WORD count, BYTE state); an index of 8 or more is read and dropped.
    void SerializeClient(CAr& ar);
    void ChangeInfo(int index, int count, int state);
    const RaceMission* GetRaceMission(int index) const;
    bool IsActivity(int index) const;
    // The progress text of a mission ("3/10 Wolf"; the enemy-race kills by their client text); empty for
    // none or a kind without one.
    std::string GetMissionString(const struct PropRaceMission* mission) const;

    static CRaceMission* m_pInstance;

private:
    CRaceMission() { Init(); }
    RaceMission m_aSlots[kSlots];
};
