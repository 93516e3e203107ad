#pragma once
#include <vector>

class CAr;

// One daily mission of today: its table id, the progress reached and its state (0 in progress,
// 1 cleared with the reward to claim, 2 reward taken).
struct DailyMission {
    int id = 0;
    int progress = 0;
    int state = 0;
};

// Today's daily missions in the server's order, and the counts of missions whose reward waits.
class CDailyMission {
public:
    static CDailyMission* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // The mission list: WORD count, then per mission WORD id, WORD progress, BYTE state. A count the
    // bytes left cannot hold is refused (one log line) and leaves no mission.
    void SerializeClient(CAr& ar);
    void UpdateDailyMissionAt(const DailyMission& mission);
    void ResetDay();
    const std::vector<DailyMission>* GetDailyMissions() const { return &m_vecMissions; }
    // The list itself, for the challenge window's sort in place (the model keeps that order).
    std::vector<DailyMission>* GetDailyMissions() { return &m_vecMissions; }
    const DailyMission* GetDailyMissionAt(int id) const;
    // Missions with a table row of a kind other than 1 whose state is 1 or 2.
    int GetClearCount() const;
    // Counter 0 (table kinds other than 6), counter 1 (kind 6), counter 2 (all): missions at their goal
    // whose state is still 0.
    void SetRewardCount();
    int GetRewardCount(int counter) const { return counter >= 0 && counter < 3 ? m_anReward[counter] : 0; }
    void InitDailyMissionCount() { m_anReward[0] = m_anReward[1] = 0; }
    int AddDailyMissionCount(int type, int delta);
    void AddDailyMissionQuestsCount() { ++m_anReward[2]; }
    void DecDailyMissionQuestsCount() { --m_anReward[2]; }
    void ClearDailyMissionQuestsCount() { m_anReward[2] = 0; }

    static CDailyMission* m_pInstance;

private:
    std::vector<DailyMission> m_vecMissions;
    int m_anReward[3] = {};
};
