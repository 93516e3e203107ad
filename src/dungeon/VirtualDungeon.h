#pragma once
#include <cstdint>
#include <string>

class CAr;

// The virtual (training) dungeon's two budgets as the server last reported them, in seconds: the free
// time of the day and the charged time, with the client clock when they came or the player entered.
// Displays derive the running budgets; the stored figures never count down. Made on first use; the
// teardown registry destroys it. Main thread only.
//
// Bytes (the login record's block and 3154 in): i32 free seconds | i32 charged seconds.
class CVirtualDungeon {
public:
    static CVirtualDungeon* GetInstance();
    static void DestroyInstance();
    // The state goes with the pointer: nothing else holds it.
    static void ClearInstance() { DestroyInstance(); }

    void Init() { m_freeTime = m_cashTime = 0; }
    // Both budgets, then the stamp restarts. False, nothing kept, for a cut body.
    bool SerializeClient(CAr& ar);
    void InItTimeInfo();
    // For tests and the field's own road: both budgets as a report would set them.
    void SetTimes(int freeSeconds, int cashSeconds);

    int GetremainFreeTime() const { return m_freeTime; }
    int GetremainCashTime() const { return m_cashTime; }
    // The free seconds left now: free + stamp − now, negative once the free time ran out.
    int GetRemainTime() const;
    // The running budgets: free time left (0 once spent), and the charged time less the overrun.
    int GetRunningFreeTime() const;
    int GetRunningCashTime() const;

    // The time display of a training zone, under the field quick menu; one at a time.
    void CreateIngameHud();

private:
    CVirtualDungeon() = default;

    static CVirtualDungeon* m_pInstance;

    int32_t m_freeTime = 0;
    int32_t m_cashTime = 0;
    int32_t m_timeStamp = 0;
};

// "1시간 1분", "59분 59초", "59초": a time of day's hours and minutes, else minutes and seconds, else
// seconds; whole days are dropped and zero or less gives "".
std::string TimeToString(int seconds);
