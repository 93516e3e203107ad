#pragma once
#include <ctime>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One charge (top-up) event.
struct PropChargeEvent {
    int category = 0; // 0-3; another value: only in the list of all events
    int startYear = 0, startMonth = 0, startDay = 0;
    int endYear = 0, endMonth = 0, endDay = 0;
    int goal1 = 0, goal2 = 0;
    int rewardItems[10] = {};
    int rewardCounts[10] = {};
    int step = 0;
    int StartDate() const { return startYear * 10000 + startMonth * 100 + startDay; }
    int EndDate() const { return endYear * 10000 + endMonth * 100 + endDay; }
    bool operator==(const PropChargeEvent&) const = default;
};

// The running period of one category as date numbers (year x 10000 + month x 100 + day); 0 when none.
struct ChargeDateInfo {
    int start = 0, end = 0;
    bool operator==(const ChargeDateInfo&) const = default;
};

// The charge events the server announces (the player's data at login, message 2880). No file.
//
// Wire, little-endian: u8 count | {u8 category | u8 step | u16 start year | u8 month | u8 day |
//   u16 end year | u8 month | u8 day | u32 goal 1 | u32 goal 2 | 10 x (u32 item, u16 count)}
class CPropChargeEvent : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropChargeEvent)
public:
    static constexpr int kCategories = 4;

    // False when the events the count claims were not all read (a count past the bytes, a cut).
    bool SerializeClient(CAr& ar);
    // Files an event; `today` is the date number its category's running period is judged on.
    void AddData(const PropChargeEvent& event);
    void AddDataOn(const PropChargeEvent& event, int today);
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecAll.size()); }

    const PropChargeEvent* GetPropChargeEvent(int category, int step) const;
    const ChargeDateInfo* GetChargeDateInfo(int category) const {
        return category >= 0 && category < kCategories ? &m_aDate[category] : nullptr;
    }
    const std::vector<PropChargeEvent>* GetPropChargeEventCategory(int category) const {
        return category >= 0 && category < kCategories ? &m_avecCategory[category] : nullptr;
    }
    const std::vector<PropChargeEvent>& GetAll() const { return m_vecAll; }
    static bool IsPropChargeEventTime(const PropChargeEvent& event);
    // Today's date number by the game clock.
    static int Today();

private:
    CPropChargeEvent() = default;

    std::vector<PropChargeEvent> m_vecAll;
    std::vector<PropChargeEvent> m_avecCategory[kCategories];
    ChargeDateInfo m_aDate[kCategories];
};
DECLARE_PROP_GLOBAL(CPropChargeEvent)
