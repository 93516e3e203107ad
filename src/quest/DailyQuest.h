#pragma once
#include <cstdint>

class CAr;

// One daily-quest slot: state 0 empty, 1 offered, 2 accepted and running, 3 finished (reward to claim);
// the end time (client clock) at which a running quest finishes by itself.
struct DailyQuestInfo {
    int id = 0;
    int state = 0;
    int count = 0;
    uint64_t endTime = 0;
    int level = 0;
    bool IsProgress() const { return state == 2 || state == 3; }
    // Slot record (19 bytes): WORD id, BYTE state, INT count, INT64 end time, INT level.
    void Serialize(CAr& ar);
};

// The player's four daily-quest slots, today's free renewals and completions, and the 32 flags of the
// accumulated rewards taken.
class CDailyQuest {
public:
    static constexpr int kSlots = 4;

    static CDailyQuest* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // BYTE free renewals used, BYTE completed today, 4 slot records, DWORD flags.
    void SerializeClient(CAr& ar);
    // One slot's record; a position outside 0-3 reads nothing.
    void SerializeInfo(int position, CAr& ar);
    void OnDailyQuestSummaryCnt(int freeRenewals, int completed, uint32_t flags);
    void OnDailyQuestChangeCnt(int id, int count);
    DailyQuestInfo* GetDailyQuestInfo(int id);
    DailyQuestInfo* GetOrderDailyQuestInfo(int position);
    // A running slot finishes at its end time or at its goal.
    void CheckQuest(DailyQuestInfo* slot);
    bool IsRenewal() const;
    bool IsPossibleQuest() const;
    int GetDailActivityCnt() const;
    int GetCompleteQuestCnt() const { return m_nCompleted; }
    int GetFreeRenewalCnt() const { return m_nFreeRenewals; }
    bool GetRewardFlag(int n) const { return n >= 0 && n < 32 && ((m_dwFlags >> n) & 1) != 0; }
    void SetRewardFlag(int n) {
        if (n >= 0 && n < 32) m_dwFlags |= uint32_t{1} << n;
    }

    // The open daily-quest page of the quest book (a floor above) registers how it is refreshed after
    // the model changed; null: none.
    using PageRefresher = void (*)();
    static void SetPageRefresher(PageRefresher refresher);

    static CDailyQuest* m_pInstance;

private:
    static void RefreshPage();

    DailyQuestInfo m_aSlots[kSlots];
    int m_nFreeRenewals = 0;
    int m_nCompleted = 0;
    uint32_t m_dwFlags = 0;
};
