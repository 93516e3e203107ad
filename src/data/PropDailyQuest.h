#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/PropBase.h"

// A daily quest.
struct PropDailyQuest {
    int nId = 0;
    int nValue4 = 0;
    int nValue8 = 0;
    float fExpRate = 0.0f; // experience = quest-reward experience of the level x rate, truncated
    int nGoal = 0;
    int nGold = 0;
    int nRewardItem = 0; // no item when this or the count is 0
    int nRewardCount = 0;
    std::string strName;
    std::string strDescription;
    // The file's second and third fields: the gold price of completing the quest at once and the
    // minutes a running quest takes.
    int GetImmediatePrice() const { return nValue4; }
    int GetDurationMinutes() const { return nValue8; }
};

// A reward for a number of daily quests completed in a day.
struct PropCompleteReward {
    int nId = 0; // the key the server grants it by
    int nRequiredCount = 0;
    int nRewardItem = 0;
    int nRewardCount = 0;
    int nGold = 0;
    int nTierPoints = 0;
};

// configure/propdailyquest.dat:
//   i32 free renewals per day; u8 n, n x i32 gold of the paid renewals; i32 daily maximum; i32 value60;
//   u32 quest slot count; u32 record count n, n records: u16 id, u32 value4, u16 value8, f32 exp rate,
//   u32 goal, u32 gold, u32 reward item, u32 reward count, lang name, lang description;
//   u32 completion reward count m, m records: u16 id, u16 required count, u32 reward item,
//   u32 reward count, u32 gold, u32 tier points
// A quest goes into slot `id`; an id outside the slots is dropped with a log line.
class CPropDailyQuest : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDailyQuest)
public:
    static constexpr unsigned kMinQuestBytes = 2 + 4 + 2 + 4 * 5 + 24;
    static constexpr unsigned kRewardBytes = 2 + 2 + 4 * 4;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecRecords.size()); }

    // Null outside the slots and where the file has no quest.
    const PropDailyQuest* GetDailyQuest(int id) const;
    // The cost of paid renewal n, n clamped into the list; 0 when the file lists no cost.
    int GetRenewGold(int n) const;
    int GetRenewFreeNum() const { return m_nRenewFreeNum; }
    int GetDailyMaxNum() const { return m_nDailyMaxNum; }
    // In file order.
    const std::vector<PropCompleteReward>& GetCompleteReward() const { return m_vecCompleteRewards; }

private:
    std::vector<std::unique_ptr<PropDailyQuest>> m_vecRecords;
    unsigned m_nSlotCount = 0;
    std::unordered_map<int, const PropDailyQuest*> m_mapQuests; // by id, below the slot count
    std::vector<PropCompleteReward> m_vecCompleteRewards;
    int m_nRenewFreeNum = 0;
    std::vector<int> m_vecRenewGold;
    int m_nDailyMaxNum = 0;
    int m_nValue60 = 0;
};
DECLARE_PROP_GLOBAL(CPropDailyQuest)
