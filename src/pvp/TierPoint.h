#pragma once
#include <string>

#include "core/Timer.h"

class CAr;
class CTierLevel;

// The pending tier help call: a call for help the player may answer (state 1), or, after the move to
// help, the offer to return to the place before it (state 2). 0: none.
struct CTierHelpCall {
    int m_nState = 0;
    int m_nZoneId = 0; // state 1: where help is asked; state 2: the zone the player was moved to
    int m_nParam1 = 0; // kept as read
    int m_nParam2 = 0;
    int m_nLevel1 = 0;
    std::string m_strName1;
    int m_nLevel2 = 0;
    std::string m_strName2;
    bool m_bVariant = true;       // false: the call's second button picture
    CTimer<double> m_ReturnTimer; // state 2: until the return is allowed

    // Everything back to none, but the return timer keeps its value.
    void Init();
};

// The race war as the server reports it; only stored.
//   u8 state | u8 state 2 | i32 seconds | i32 seconds | i32 total of race 1 | i32 total of race 2
struct CRaceWar {
    int m_nState = 0;
    int m_nState2 = 0;
    int m_nTotalPoint[3] = {}; // by race; slot 0 stays 0
    CTimer<double> m_Timer1;
    CTimer<double> m_Timer2;

    void Init();
    void SerializeClient(CAr& ar);
    // i32 total of race 1 | i32 total of race 2
    void SerializeTotalPoint(CAr& ar);
};

// The player's tier standing: tier experience, the week's points and experience, the race war and the
// pending help call. Made on first use, kept across a reset of the root layer; the next login record
// replaces it.
//
// Login-record block (SerializeClient), little-endian:
//   u8 tier group | u8 tier level | u32 exp | u32 weekly points | u32 weekly exp
class CTierPoint {
public:
    static CTierPoint* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // The login read: the help call forgotten, then the tier info.
    void SerializeClient(CAr& ar);
    // The tier level goes to the active player's (dropped without one), then the three figures.
    void SerializeInfo(CAr& ar);
    void SerializeClientRaceWar(CAr& ar) { m_RaceWar.SerializeClient(ar); }
    void SerializeTotalPoint(CAr& ar) { m_RaceWar.SerializeTotalPoint(ar); }

    // 3084 in, little-endian:
    //   i32 zone, u16 kept, u16 kept, u16 level 1, string name 1, u16 level 2, string name 2, bool variant
    // A record cut short changes nothing (false, logged); a whole one becomes the pending call (state 1).
    bool SerializeHelpCall(CAr& ar);
    // 3062 in: bool offer, i32 zone. An offer starts the return wait of the tier table (state 2); no
    // offer ends it (state 0, the rest kept). Cut short: nothing changes (false, logged).
    bool SerializeHelpCallBeforeZone(CAr& ar);
    void ClearHelpCall() { m_TierHelpCall.Init(); }
    const CTierHelpCall& GetTierHelpCall() const { return m_TierHelpCall; }
    const CRaceWar& GetRaceWar() const { return m_RaceWar; }

    unsigned GetExp() const { return m_nExp; }
    int GetWeekPoint() const { return m_nWeekPoint; }
    int GetWeekExp() const { return m_nWeekExp; }
    void SetWeekPoint(int points) { m_nWeekPoint = points; }
    void SetWeekExp(int exp) { m_nWeekExp = exp; }
    CTierLevel* GetTierLevel() const { return m_pTierLevel; }

private:
    static inline CTierPoint* m_pInstance = nullptr;
    CTierLevel* m_pTierLevel = nullptr;
    unsigned m_nExp = 0;
    int m_nWeekPoint = 0;
    int m_nWeekExp = 0;
    CRaceWar m_RaceWar;
    CTierHelpCall m_TierHelpCall;
};
