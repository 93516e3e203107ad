/*
 * Describes the punitive-force raids and gives access to them by list position. Load fills
 * m_records, and the getters hand out pointers to its records, the clear rewards being part of the
 * raid they belong to.
 */
#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

struct PropClearReward {
    int clears = 0;
    int itemIndex = 0;
    int itemCount = 0;
    bool operator==(const PropClearReward&) const = default;
};

// One punitive-force raid; its position in the list is its difficulty.
struct PropPunitiveForce {
    int recordNumber = 0;
    int minLevel = 0, maxLevel = 0;
    int zoneId = 0;
    // Does not set how many entries are read: Load fills all three clearRewards whatever this
    // says.
    int clearRewardCount = 0;
    int spare1[2] = {};
    int recommendedPower = 0;
    int rewardItems[5] = {};
    int spare2[5] = {};
    std::string name;
    PropClearReward clearRewards[3];
    bool operator==(const PropPunitiveForce&) const = default;
};

// configure/proppunitiveforce.dat: u32 count | {18 x u32 (the numbers above in order) | string name |
//   3 x (i32 clears, i32 item, i32 count)}
class CPropPunitiveForce : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropPunitiveForce)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_records.Clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    // The index is the difficulty, counted from 0, and not the recordNumber.
    PropPunitiveForce* GetPunitiveForceData(int index) const { return m_records.At(index); }
    // Accepts a null record, so the result of GetPunitiveForceData can be passed straight in.
    // Indexes 0 to 2 give a reward, others null; the pointer leads into the record and lasts no
    // longer than it.
    static const PropClearReward* GetPunitiveClearReward(const PropPunitiveForce* record, int index) {
        return record && index >= 0 && index < 3 ? &record->clearRewards[index] : nullptr;
    }
    const std::vector<PropPunitiveForce*>& GetPunitiveForceDataList() const { return m_records.Index(); }
    int GetPunitiveForceCount() const { return static_cast<int>(m_records.Index().size()); }

private:
    CPropPunitiveForce() = default;

    CRecordBlock<PropPunitiveForce> m_records;
};
DECLARE_PROP_GLOBAL(CPropPunitiveForce)
