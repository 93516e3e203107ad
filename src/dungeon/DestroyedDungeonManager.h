#pragma once
#include <cstdint>

class CAr;

// The client's state of the destroyed-dungeon run (zone 1222): when it ends (client time, seconds), the
// value that comes with it and the last result. The destroyed-dungeon messages write it; the boss
// HUD's timer reads the seconds left every frame. The login record does not carry it.
class CDestroyedDungeonManager {
public:
    // Made on first use; null only when it cannot be allocated.
    static CDestroyedDungeonManager* GetInstance();
    static void DestroyInstance();
    // A root-layer reset: the manager goes (deleted), and the next GetInstance makes an empty one.
    static void ClearInstance() { DestroyInstance(); }

    // End time less the client time, in seconds: negative once the end has passed, and a large negative
    // number while no end time is known (0). Clamped to the int range.
    int GetRemainTimeSec() const;
    // Only while loading: run value, seconds left (i64, stored as an end time), result value (i64), the
    // four result values.
    void SerializeClient(CAr& ar);

    // 2817: the run value and the end time of `secondsLeft` from now.
    void SetUpdate(int runValue, int64_t secondsLeft);
    // 2819: the last result.
    void SetResult(const uint32_t values[4], int64_t value);
    // The result request clears the result first.
    void ClearResult();

    int GetRunValue() const { return m_nRunValue; }
    int64_t GetEndTime() const { return m_nEndTime; }
    int64_t GetResultValue() const { return m_nResultValue; }
    uint32_t GetResultValueAt(int index) const { return index >= 0 && index < 4 ? m_adwResult[index] : 0; }

private:
    CDestroyedDungeonManager() = default;

    int m_nRunValue = 0;
    int64_t m_nEndTime = 0;
    int64_t m_nResultValue = 0;
    uint32_t m_adwResult[4] = {};

    static CDestroyedDungeonManager* m_pInstance;
};
