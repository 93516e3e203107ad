#pragma once
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One reward for accumulated minutes of play; the rewards of races 1 and 2 (entry 0 stays 0).
struct PropAccessTimeEvent {
    int id = 0;
    int minutes = 0;
    int rewardKind = 0; // 0 gold, 1 cash, 2 item
    int itemIds[3] = {};
    int amounts[3] = {};
    // The race's item id or amount for race 1 or 2; 0 for any other race.
    int GetItemId(int race) const { return race == 1 || race == 2 ? itemIds[race] : 0; }
    int GetItemNum(int race) const { return race == 1 || race == 2 ? amounts[race] : 0; }
    bool operator==(const PropAccessTimeEvent&) const = default;
};

// configure/propaccesstimeevent.dat: u32 count N (the only head word) |
//   N x {u16 id | u16 minutes | u16 kind | u32 race-1 item | u32 race-1 amount | u32 race-2 item | u32 race-2 amount}
class CPropAccessTimeEvent : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAccessTimeEvent)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_records.Clear();
        m_nMaxMinutes = 0;
    }
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    const std::vector<PropAccessTimeEvent*>& GetPropData() const { return m_records.Index(); }
    int GetMaxRewardTime() const { return m_nMaxMinutes; }

private:
    CPropAccessTimeEvent() = default;

    CRecordBlock<PropAccessTimeEvent> m_records;
    int m_nMaxMinutes = 0;
};
DECLARE_PROP_GLOBAL(CPropAccessTimeEvent)
