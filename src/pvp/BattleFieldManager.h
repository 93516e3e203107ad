#pragma once

class CAr;

// The battlefield state the player's login record carries: whether the player applied, and the re-entry
// value; and the phase the zone-join data tell. The field alarm's battlefield button follows the apply
// flag, and the tower its side, once they are built.
//
// Login-record block (SerializeClient, loading):
//   bool applied | i32 (not used) | u32 re-enter | i32 (not used)
class CBattleFieldManager {
public:
    static CBattleFieldManager* GetInstance(); // made on first use, registered with the teardown registry
    static void DestroyInstance();

    void SerializeClient(CAr& ar);
    bool IsApply() const { return m_bApply; }
    unsigned GetReEnter() const { return m_nReEnter; }
    // The zone-join data's battlefield state: the phase (2 waiting for the start, 10 ending, else
    // running), the phase's countdown in seconds and the side holding the tower (0 none, 1, 2).
    void SetZoneState(int status, double seconds, int towerSide);
    int GetStatus() const { return m_nStatus; }
    double GetTime() const { return m_dTime; }
    int GetTowerSide() const { return m_nTowerSide; }

private:
    CBattleFieldManager() = default;

    bool m_bApply = false;
    unsigned m_nReEnter = 0;
    int m_nStatus = 0;
    double m_dTime = 0;
    int m_nTowerSide = 0;

    static CBattleFieldManager* m_pInstance;
};
