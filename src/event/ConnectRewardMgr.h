#pragma once
#include <cstdint>

#include "core/TemplateBitArray.h"

class CAr;

// The daily serial-connection counters the server reports with 1156.
class CConnectRewardMgr {
public:
    static CConnectRewardMgr* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CConnectRewardMgr* m_pInstance;

    void SetSerialDayCnt(uint8_t count) { m_bySerialDayCnt = count; }
    void SetSerialDayRewardFlag(uint8_t flag) { m_bySerialDayRewardFlag = flag; }
    uint8_t GetSerialDayCnt() const { return m_bySerialDayCnt; }
    uint8_t GetSerialDayRewardFlag() const { return m_bySerialDayRewardFlag; }
    // u32 | u32 | u8 serial day count | u8 serial reward flag. Nothing the server sends uses this form.
    void Serialize(CAr& ar);
    void Clear();

private:
    CConnectRewardMgr() = default;

    uint32_t m_dwValue1 = 0;
    uint32_t m_dwValue2 = 0;
    uint8_t m_bySerialDayCnt = 0;
    uint8_t m_bySerialDayRewardFlag = 0;
};

// The connection rewards: how many days the player has connected and which day's reward is taken.
class CHookConnectRewardMgr {
public:
    static CHookConnectRewardMgr* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CHookConnectRewardMgr* m_pInstance;

    // u8 first value | u8 connected count | u32 taken flags (flag n: the reward of day n taken). A reward
    // waits when a day of the reward table is not taken. False on a short block (what came whole stays).
    bool SerializeClient(CAr& ar);
    bool IsGetReward() const { return m_bRewardWaiting; }
    // The table has that day, the player has connected that many days and its reward is not taken.
    bool IsReward(int day) const;
    // 0: no such day in the table, or taken; 2: not connected that many days yet; 1: to claim.
    int IsRewardFlag(int day) const;
    int GetConnectedCount() const { return m_byConnectedCount; }
    bool GetTakenFlag(int day) const { return m_TakenFlags.GetAt(day); }
    void Clear();

private:
    CHookConnectRewardMgr() = default;

    uint8_t m_byFirstValue = 0;
    uint8_t m_byConnectedCount = 0;
    CTemplateBitArray<uint32_t> m_TakenFlags;
    bool m_bRewardWaiting = false;
};
