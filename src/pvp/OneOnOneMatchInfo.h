#pragma once
#include <cstdint>

class CAr;

// The player's duel state: the stored ranked-duel values, whether the last duel is over, the reward
// flags and whether the player is queued. The login block and the duel messages fill it.
class COneOnOneMatchInfo {
public:
    static COneOnOneMatchInfo* GetInstance(); // made on first use
    static COneOnOneMatchInfo* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static COneOnOneMatchInfo* m_pInstance;

    // The login block: i32 value 1, i32 value 2, i32 rank, i32 value 3, bool daily, bool weekly.
    void SerializeClient(CAr& ar);

    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nRank = 0;
    uint32_t m_nJoinValue = 0;
    int m_nValue3 = 0;
    bool m_bFinished = false;
    bool m_bDailyReward = false;
    bool m_bWeeklyReward = false;
    bool m_bMatching = false;
    bool m_bAutoReturned = false;

private:
    COneOnOneMatchInfo() = default;
};
