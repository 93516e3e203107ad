#pragma once
#include <cstdint>

#include "core/TemplateBitArray.h"
#include "core/Timer.h"

class CAr;

// The player's attendance progress as the server reports it: the month's daily rewards, the serial
// attendance and the day's access-time rewards, with the play timer that measures the day's play. It
// holds no rules beyond simple queries: the reward tabs and the notice badges decide what is claimable.
class CAttendanceMgr {
public:
    static constexpr int kDaySeconds = 86400;
    // The notice types the state lights: a daily or serial attendance reward, an access-time reward.
    static constexpr int kAttendanceNotice = 3, kAccessTimeNotice = 4;

    static CAttendanceMgr* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CAttendanceMgr* m_pInstance;

    // The attendance state, little-endian:
    //   i32 reward flag | i32 month value (kept modulo 100) | i32 reward count | u8 serial day |
    //   u32 serial reward flags | with `table`: the attendance reward table
    // A short state keeps what was read before the cut; a whole one re-checks both notice types.
    void Serialize(CAr& ar, bool table);
    // i32 play seconds | u32 time reward flags; the play timer then starts from the seconds.
    void SerializeTimeReward(CAr& ar);
    void SetPlayTimer();
    // Whole seconds played today (never above a day), and whole minutes.
    int GetPlayTime() const;
    int GetMinPlayTime() const { return GetPlayTime() / 60; }
    // The day starts again from no play and no time reward taken.
    void ClearPlayTime();
    // The month's attendance forgotten (nothing taken, nothing to claim).
    void ClearAttendance();

    bool IsRewardFlag() const { return m_nRewardFlag == 1; }
    int GetMonth() const { return m_nMonth; }
    int GetRewardCnt() const { return m_nRewardCnt; }
    int GetSerialDay() const { return m_bySerialDay; }
    bool GetSerialRewardFlag(int n) const { return m_SerialRewardFlag.GetAt(n); }
    bool GetTimeRewardFlag(int n) const { return m_TimeRewardFlag.GetAt(n); }
    CTemplateBitArray<uint32_t> GetPlayTimeFlag() const { return m_TimeRewardFlag; }
    void SetPlayTimeFlag(uint32_t word) { m_TimeRewardFlag.SetData(word); }

private:
    CAttendanceMgr() { SetPlayTimer(); } // no play reported yet: the day counts from now

    int m_nMonth = 0;
    int m_nRewardCnt = 0;
    int m_nRewardFlag = 0;
    uint8_t m_bySerialDay = 0;
    CTemplateBitArray<uint32_t> m_SerialRewardFlag;
    int m_nPlaySeconds = 0;
    CTemplateBitArray<uint32_t> m_TimeRewardFlag;
    CTimer<double> m_PlayTimer;
};
