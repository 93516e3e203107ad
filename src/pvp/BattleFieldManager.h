#pragma once
#include <string>
#include <vector>

#include "core/Timer.h"

class CAr;
class CBattleFieldTower;
class CZone2D;
class CWndBattleFieldNotice;

// One row of a battlefield ranking or result. Every number 0 and both strings empty when new.
struct BattleFieldUser {
    unsigned long long m_idUser = 0;
    int m_nState = 0;
    int m_nTally1 = 0;
    int m_nRank = 0;
    int m_nPrevRank = 0; // 0: the player took no part the week before
    int m_nSide = 0;     // 1 or 2
    int m_nWin = 0;
    int m_nLose = 0;
    int m_nTally2 = 0;
    int m_nTally3 = 0;
    int m_nTally4 = 0;
    int m_nScore = 0; // the in-battle ranking sorts by it, highest first
    int m_nLevel = 0;
    std::string m_strName;
    std::string m_strExtra;
};

// The battlefield, the global g_BattleFieldManager that lives for the whole run: the player's
// application, the two ranking lists, the current phase and its countdown, the tower most recently
// made (cleared when that tower goes) and the idle kick-out timer.
//
// Login-record block (SerializeClient, loading):
//   bool applied | i32 (not used) | u32 re-enter | i32 (not used)
class CBattleFieldManager {
public:
    static constexpr int kZoneA = 1250;
    static constexpr int kZoneB = 1251;

    void SerializeClient(CAr& ar);
    bool IsApply() const { return m_bApply; }
    unsigned GetReEnter() const { return m_nReEnter; }
    // The join-info message's values.
    void SetJoinInfo(bool apply, unsigned reEnter, int revivalCount);
    // The zone-join data's battlefield state: the phase (2 waiting for the start, 10 ending, else
    // running), the phase's countdown in seconds and the side holding the tower (0 none, 1, 2), which
    // the battlefield's tower takes when there is one.
    void SetZoneState(int status, double seconds, int towerSide);
    void SetStatus(int status, double seconds) {
        m_nStatus = status;
        m_dTime = seconds;
    }
    int GetStatus() const { return m_nStatus; }
    double GetTime() const { return m_dTime; }
    int GetTowerSide() const { return m_nTowerSide; }
    int GetRevivalCount() const { return m_nRevivalCount; }
    bool IsCanRevival() const { return m_nRevivalCount > 0; }
    // One revival spent: false, and nothing changed, with none left.
    bool LostRevivalCount();

    // The tower near the player (within 500 units on each axis) in a battlefield zone, or null.
    CBattleFieldTower* GetBattleFieldTower() const;
    CBattleFieldTower* GetTower() const { return m_pTower; }
    void SetTower(CBattleFieldTower* tower) { m_pTower = tower; }
    // A tower going: forgotten when it is the one kept.
    void ForgetTower(const CBattleFieldTower* tower) {
        if (m_pTower == tower) m_pTower = nullptr;
    }

    std::vector<BattleFieldUser> m_vecRanking;    // list 0, the ranking tab's
    std::vector<BattleFieldUser> m_vecRankingSub; // list 1, shown by nothing
    CTimer<double> m_KickOutTimer;                // runs out after the table's exit time without the player's input
    // A fresh run of the idle timer: the table's exit time (minutes).
    void RestartKickOutTimer();
    // A zone entered: the idle timer restarts in a battlefield, and a player taken out for idling is
    // told so once.
    void OnZoneEntered(CZone2D* zone);
    // A command of the player: in a battlefield the idle timer restarts.
    void OnPlayerCommand(CZone2D* zone);
    bool m_bKickedOut = false;

    // Back to the state of a fresh run (the tower pointer stays with its tower).
    void ResetState();

private:
    CBattleFieldTower* m_pTower = nullptr;
    bool m_bApply = false;
    unsigned m_nReEnter = 0;
    int m_nRevivalCount = 0;
    double m_dTime = 0;
    int m_nTowerSide = 0;
    int m_nStatus = 0;
};

extern CBattleFieldManager g_BattleFieldManager;

// The guided notice at the start of a battle (first arrow, second arrow, the end) and the end-of-battle
// countdown, in the window "CWndBattleFieldNotice". Made on first use, destroyed by the teardown registry.
class CBattleFieldNoticeManager {
public:
    static CBattleFieldNoticeManager* GetInstance();
    static CBattleFieldNoticeManager* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // Step 0, then the first arrow.
    void BeginStep();
    // 1 the first arrow, 2 the second, 3 the end (back to 0).
    void NextStep();
    void SetFirstArrow();
    void SetSecondArrow();
    void EndStep();
    void SetEndCount(double seconds);
    void SetNotice(const std::string& text);
    void SetctiveBattleField(bool active) { m_bActiveBattleField = active; }
    bool IsActiveBattleField() const { return m_bActiveBattleField; }
    int GetStep() const { return m_nStep; }
    // The first forced move into the battlefield advances the notice once a run.
    void OnForcedMove();
    bool IsMoveStepDone() const { return m_bMoveStepDone; }

private:
    CBattleFieldNoticeManager() = default;
    // The open notice window, opened (and raised by 200) when there is none; null when it cannot open.
    static CWndBattleFieldNotice* OpenNotice();

    int m_nStep = 0;
    bool m_bActiveBattleField = false;
    bool m_bMoveStepDone = false;

    static CBattleFieldNoticeManager* m_pInstance;
};
