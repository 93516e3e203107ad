#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One race mission; per-race values are indexed by race 1 and 2 (index 0 stays empty).
struct PropRaceMission {
    static constexpr int kHunt = 0, kCollect = 1, kDefeat = 2;
    int id = 0;
    unsigned zoneId = 0;
    std::string raceTexts[3];
    int tierGroup = 0, tierStep = 0;
    int kind = 0;
    bool huntOnArrival = false;
    unsigned collectItems[3] = {};
    int collectCount = 0;
    unsigned huntMonsters[3] = {};
    int huntCount = 0;
    int defeatCount = 0;
    unsigned short words[2] = {};
    unsigned tierPoints = 0, tierExp = 0, gold = 0, rewardItem = 0, rewardCount = 0;
    float expFactor = 0.0f;
    std::string name, description;
    bool operator==(const PropRaceMission&) const = default;
};

// configure/propracemission.dat: u16 size word S | u16 count | {u16 id | u32 zone | 2 strings race
//   texts | u8 tier group | u8 tier step | u8 kind | bool | 2 x u32 items | u16 collect count |
//   2 x u32 monsters | 4 x u16 (hunt, defeat, word, word) | 5 x u32 (tier points, tier exp, gold, item,
//   count) | f32 exp factor | name, description (12 strings each)}, entry [id] of S
class CPropRaceMission : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropRaceMission)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_records.Clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    PropRaceMission* GetRaceMission(int id) const { return m_records.At(id); }
    const std::vector<PropRaceMission*>& GetDatas() const { return m_records.Index(); }

private:
    CPropRaceMission() = default;

    CRecordBlock<PropRaceMission> m_records;
};
DECLARE_PROP_GLOBAL(CPropRaceMission)
