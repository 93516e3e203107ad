#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ItemView.h"
#include "data/PropBase.h"
#include "data/TableRows.h"

class CItem;

struct PropSiegeSummary {
    int values[6] = {};
    float rate = 0.0f;
    int value = 0;
    unsigned short word = 0;
    void Init() { *this = PropSiegeSummary(); }
    bool operator==(const PropSiegeSummary&) const = default;
};

// One reward bracket: the first whose threshold a value reaches, in file order.
struct PropSiegeReward {
    unsigned threshold = 0;
    unsigned values[4] = {};
    std::string text;
    bool operator==(const PropSiegeReward&) const = default;
};

struct PropSiegeInfo {
    unsigned values[2] = {};
    unsigned unfilled = 0; // the file has no field for it
    unsigned rewardItems[4] = {};
    unsigned rewardCounts[4] = {};
    std::string text1, text2;
    std::vector<PropSiegeReward> rewards;
    void Init() { *this = PropSiegeInfo(); }
    bool operator==(const PropSiegeInfo&) const = default;
};

// configure/propsiege.dat (no head):
//   6 x i32 | f32 | i32 | u16 | 2 x u32 | 4 x (u32 item, u32 count) | text 1, text 2 (12 strings each) |
//   u32 bracket count M | M x {u32 threshold | 4 x u32 | string}
class CPropSiege : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSiege)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_summary.Init();
        m_info.Init();
    }
    int GetRecordCount() const override { return static_cast<int>(m_info.rewards.size()); }

    const PropSiegeSummary& GetSummary() const { return m_summary; }
    const PropSiegeInfo& GetInfo() const { return m_info; }
    const PropSiegeReward* GetSiegeReward(unsigned value) const;
    // A new item of reward pair 0-3 (the caller owns it); an empty item for another index.
    ItemViewPtr GetSiegeRewardItem(int index) const;
    int GetPropSiegeList(int) const { return 0; }

private:
    CPropSiege() = default;

    PropSiegeSummary m_summary;
    PropSiegeInfo m_info;
};
DECLARE_PROP_GLOBAL(CPropSiege)
