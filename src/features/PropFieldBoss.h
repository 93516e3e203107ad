#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One field boss and its hourly spawn schedule.
struct PropFieldBoss {
    int id = 0;
    int monsterId = 0;
    bool flag = false;
    int firstSpawnHour = 0;
    int spawnInterval = 0; // hours
    int shownNumber = 0;
    int moveCost = 0; // gold of the instant move
    int rewardItem = 0;
    int spare = 0;
    int zoneId = 0;
    std::string image; // under "fieldboss/"
    int rewards[12] = {};
    bool operator==(const PropFieldBoss&) const = default;
};

// One rank band of the boss rewards.
struct PropBossRewardNum {
    int lowRank = 0, highRank = 0, count = 0, bonus = 0;
    bool operator==(const PropBossRewardNum&) const = default;
};

// configure/propfieldboss.dat:
//   u16 size word | u16 count | {u16 id | u16 monster | bool | u16 first hour | u16 interval | i32 |
//     u16 move cost | u16 reward item | u16 | string image | u16 zone | 12 x u16 rewards}, entry [id]
//   u16 size word (not used) | u16 band count | {4 x u16 low rank, high rank, count, bonus}
class CPropFieldBoss : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropFieldBoss)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_records.Clear();
        m_vecBand.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    PropFieldBoss* GetPropFieldBoss(int id) const { return m_records.At(id); }
    // The first boss in id order with that monster.
    const PropFieldBoss* FindPropFieldBoss(int monsterId) const;
    // The count of the first band holding the rank (plus its bonus); 0 for rank 0 or no band.
    int GetBossItemNum(int rank, bool bonus) const;
    const std::vector<PropFieldBoss*>& GetPropFieldBossVector() const { return m_records.Index(); }
    const std::vector<PropBossRewardNum>& GetVecBossReward() const { return m_vecBand; }

private:
    CPropFieldBoss() = default;

    CRecordBlock<PropFieldBoss> m_records;
    std::vector<PropBossRewardNum> m_vecBand;
};
DECLARE_PROP_GLOBAL(CPropFieldBoss)
