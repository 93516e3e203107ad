#pragma once
#include <cstdint>
#include <vector>

#include "core/TemplateBitArray.h"
#include "core/Timer.h"

class CAr;

// One reward step of a play-time period: its items with their counts.
struct CPlayTimeEventItem {
    int nStep = 0; // as received
    std::vector<int> vecItemIndex;
    std::vector<int> vecCount;
    bool IsHaveRewardItem() const { return !vecItemIndex.empty(); }
};

// One dated period of the play-time event with its five steps.
struct CPlayTimeEventInfo {
    static constexpr int kSteps = 5;
    int nStartDate = 0;
    int nEndDate = 0;
    CPlayTimeEventItem steps[kSteps];
};

// The periods of the play-time event in the order the server sent them.
class CPlayTimeEventMgr {
public:
    static CPlayTimeEventMgr* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CPlayTimeEventMgr* m_pInstance;

    // i32 n | n x {u32 start | u32 end | 5 x {u32 step | 3 x (u32 item, u32 count)}}; an entry is kept
    // when both are above 0. The list is replaced whole; a count the bytes cannot hold is refused (false,
    // the list left empty).
    bool SerializeClient(CAr& ar);
    // The first period holding the event date, or null.
    const CPlayTimeEventInfo* GetData() const;
    const std::vector<CPlayTimeEventInfo>& GetList() const { return m_vecInfo; }
    void Init() { m_vecInfo.clear(); }

private:
    CPlayTimeEventMgr() = default;

    std::vector<CPlayTimeEventInfo> m_vecInfo;
};

// The player's progress in the play-time event: the steps taken, the timer to the next step and the
// event's date.
class CPlayTimeEvent {
public:
    static constexpr int kSteps = CPlayTimeEventInfo::kSteps;

    static CPlayTimeEvent* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CPlayTimeEvent* m_pInstance;

    void Init();
    // The login block: u32 step flags | i32 seconds to the next step | u32 event date | the periods.
    bool SerializeClient(CAr& ar);
    // The progress alone (2937): u32 step flags | i32 seconds | u32 event date.
    bool SerializeClientInfo(CAr& ar);
    int GetEventDate() const { return m_nEventDate; }
    bool IsStepTaken(int step) const { return m_StepFlags.GetAt(step); }
    // Step `step` (0 to 4) can be claimed: a current period, the step not taken, its predecessor taken,
    // the timer run out and the step with items.
    bool IsGetReward(int step) const;
    // Some step with items can be claimed.
    bool IsGetReward() const;

private:
    CPlayTimeEvent() = default;

    CTemplateBitArray<uint32_t> m_StepFlags;
    CTimer<double> m_PlayTimer;
    int m_nEventDate = 0;
};
