#pragma once
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One connection reward: a number of connections and up to five items.
struct PropHookConnectReward {
    int step = 0; // connections needed; the key
    int value1 = 0, value2 = 0;
    std::vector<int> itemIds;
    std::vector<short> itemCounts;
    bool operator==(const PropHookConnectReward&) const = default;
};

// configure/prophookconnectreward.dat: u32 size word (not used) | u32 count |
//   {u8 language | u8 step | i32 | i32 | 5 x (i32 item, u16 count)}
// Only the records of the configured language are kept, and of those the pairs with an item and a
// count above 0.
class CPropHookConnectReward : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropHookConnectReward)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_vecReward.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecReward.size()); }

    const std::vector<PropHookConnectReward>& GetPropHookData() const { return m_vecReward; }
    const PropHookConnectReward* GetPropHookConnectReward(int step) const {
        return FindFirst(m_vecReward, [step](const PropHookConnectReward& r) { return r.step == step; });
    }

private:
    CPropHookConnectReward() = default;

    std::vector<PropHookConnectReward> m_vecReward;
};
DECLARE_PROP_GLOBAL(CPropHookConnectReward)
