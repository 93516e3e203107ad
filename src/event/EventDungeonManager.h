#pragma once

// The event dungeons. The client does not read the list of them from the server yet: none is open
// (IsEvent). While the player is in one, the current run: the target kill count, the kills so far and
// the seconds left when the last update came (stamped with client_t()); the event-dungeon HUD reads it.
class CEventDungeonManager {
public:
    static CEventDungeonManager* GetInstance() {
        static CEventDungeonManager instance;
        return &instance;
    }
    bool IsEvent() const { return false; }

    // The run entered: its target, its kills and its seconds left from now.
    void SetCurrentDungeon(int targetKillCount, int killCount, int seconds);
    // A kill-count message: stores the kills and shows target - kills on the open HUD.
    void UpdateUserInDungeonKillCount(int killCount);
    // Stored seconds + time of the last update - now; negative once the time has run out.
    int GetRemainTime() const;
    int GetTargetKillCount() const { return m_nTargetKillCount; }
    int GetKillCount() const { return m_nKillCount; }
    // The run forgotten (a root-layer reset).
    void Clear();

private:
    int m_nTargetKillCount = 0;
    int m_nKillCount = 0;
    int m_nSeconds = 0;
    double m_tUpdate = 0;
};
