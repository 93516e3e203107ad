#pragma once
#include <cstdint>
#include <map>

class CAr;

// One hell-garden zone's war record: the race holding the garden (0 none) and whether a war is fought.
struct HellgardenWarInfo {
    int32_t zone = 0;
    int32_t race = 0;
    bool isWar = false;
};

// The labyrinth state: the seconds left this week in each of the three timed areas (Menegroth,
// instance type 24; hell garden, 25; lost shelter, 28) as the server last set them, with one client
// clock stamp, and the hell-garden war records by zone.
//
// The times are signed 32-bit and may run below 0 between server updates; the accessors give them
// exactly, the windows show a negative time as 0.
//
// Bytes (the login record with the war list, 3171 without):
//   u32 Menegroth seconds | u32 hell-garden seconds | u32 lost-shelter seconds
//   [u8 count | count x {u32 zone | u8 race | bool war}]
class CLabyrinth {
public:
    static CLabyrinth* GetInstance(); // made on first use
    static void DestroyInstance();
    // The state goes with the pointer: nothing else holds it.
    static void ClearInstance() { DestroyInstance(); }
    void Init() {}

    // The times, and with `withWar` the war list that replaces every record. A cut body changes
    // nothing: it is logged and dropped whole. False for a cut body.
    bool SerializeClient(CAr& ar, bool withWar);
    // One war record, stored under its zone once all its fields were read. False for a cut record.
    bool SetHellgardenWarInfo(CAr& ar);
    // Kept, and told to the minimap's add-info panel when it is open.
    void SetHellgardenWarInfo(const HellgardenWarInfo& info);
    // The stamp restarts: times count down from now.
    void InItTimeInfo();

    // With `running`, the seconds left now (stored + stamp − client clock); without, the stored seconds.
    int32_t GetRemainTimeMenegroth(bool running) const { return Remain(m_menegrothTime, running); }
    int32_t GetRemainTimeHellgarden(bool running) const { return Remain(m_hellgardenTime, running); }
    int32_t GetRemainTimeLostshalter(bool running) const { return Remain(m_lostshalterTime, running); }
    // Each stores the seconds and restarts the stamp.
    void SetRemainTimeMenegroth(int seconds);
    void SetRemainTimeHellgarden(int seconds);
    void SetRemainTimeLostshalter(int seconds);

    // The record of that zone, or null. Valid until the next record for the zone or the next login.
    const HellgardenWarInfo* GetHellgardenWarInfo(int zone) const;
    bool IsHellgardenWar(int zone) const;
    const std::map<int32_t, HellgardenWarInfo>& GetHellgardenWars() const { return m_hellgardenWar; }

    // The first two hell-garden statues (kind 43, in id order) take their combat stance while a war is
    // on and their normal stance after it.
    static void OnUpdateStatue(bool warOn);

    // The client clock's low 32 bits, in seconds.
    static int32_t ClockNow();

    static CLabyrinth* m_pInstance;

private:
    CLabyrinth() = default;
    int32_t Remain(int32_t stored, bool running) const;

    int32_t m_menegrothTime = 0;
    int32_t m_hellgardenTime = 0;
    int32_t m_lostshalterTime = 0;
    int32_t m_timeStamp = 0;
    std::map<int32_t, HellgardenWarInfo> m_hellgardenWar;
};

// The seconds a window shows: a time below 0 is shown as 0.
inline int32_t LabyrinthShownTime(int32_t seconds) {
    return seconds < 0 ? 0 : seconds;
}
