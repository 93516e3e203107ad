#pragma once
#include <map>

// One duty mission of the player: its progress toward its goal and its state (1 and 2 are the two
// finished states).
struct DutyEventMission {
    int number = 0;
    int progress = 0;
    int goal = 0;
    int state = 0;
};

// The player's daily duty missions, by number, as the daily-mission messages report them.
class CDailyManager {
public:
    static CDailyManager* GetInstance();
    static void DestroyInstance();

    // Null when the player has no mission of that number.
    const DutyEventMission* GetDutyEventMission(int number) const;
    void SetDutyEventMission(const DutyEventMission& mission) { m_mapMission[mission.number] = mission; }
    void Clear() { m_mapMission.clear(); }

private:
    static CDailyManager* m_pInstance;
    std::map<int, DutyEventMission> m_mapMission;
};
