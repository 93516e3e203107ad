#pragma once
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One level-up reward; the rewards of races 1 and 2 (entry 0 stays 0).
struct PropLevelReward {
    int id = 0;
    int rewardFlag = 0; // the player's level-reward bit that records it as taken
    bool enabled = false;
    int requiredLevel = 0;
    int rewardKind = 0; // 0 gold, 1 cash, 2 item
    int itemIds[3] = {};
    int amounts[3] = {};
    int GetItemId(int race) const { return race == 1 || race == 2 ? itemIds[race] : 0; }
    int GetItemNum(int race) const { return race == 1 || race == 2 ? amounts[race] : 0; }
    bool operator==(const PropLevelReward&) const = default;
};

// configure/proplevelreward.dat: u32 count N (the only head word) | N x {u16 id | u32 flag | bool enabled |
//   u16 level | u16 kind | u32 race-1 item | u32 race-1 amount | u32 race-2 item | u32 race-2 amount}
class CPropLevelReward : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLevelReward)
public:
    static constexpr int kSubmenuLevel = 90;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_records.Clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    const std::vector<PropLevelReward*>& GetPropData() const { return m_records.Index(); }
    // An enabled reward whose level the active player reached and whose flag is not set.
    bool IsReddotEnable() const;
    bool IsVisibleSubmenu() const;

private:
    CPropLevelReward() = default;

    CRecordBlock<PropLevelReward> m_records;
};
DECLARE_PROP_GLOBAL(CPropLevelReward)
