#pragma once
#include <string>

#include "core/Timer.h"

class CAr;

// The pending tier help call: a call for help the player may answer (state 1), or, after the move to
// help, the offer to return to the place before it (state 2). 0: none.
struct CTierHelpCall {
    int m_nState = 0;
    int m_nZoneId = 0;  // state 1: where help is asked; state 2: the zone the player was moved to
    int m_nParam1 = 0;  // kept as read
    int m_nParam2 = 0;
    int m_nLevel1 = 0;
    std::string m_strName1;
    int m_nLevel2 = 0;
    std::string m_strName2;
    bool m_bVariant = true; // false: the call's second button picture
    CTimer<double> m_ReturnTimer; // state 2: until the return is allowed

    // Everything back to none, but the return timer keeps its value.
    void Init();
};

// The player's tier standing as the tier messages leave it; for now its help call. Made on first use,
// kept across a reset of the root layer; the next login record replaces it.
class CTierPoint {
public:
    static CTierPoint* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // 3084 in, little-endian:
    //   i32 zone, u16 kept, u16 kept, u16 level 1, string name 1, u16 level 2, string name 2, bool variant
    // A record cut short changes nothing (false, logged); a whole one becomes the pending call (state 1).
    bool SerializeHelpCall(CAr& ar);
    // 3062 in: bool offer, i32 zone. An offer starts the return wait of the tier table (state 2); no
    // offer ends it (state 0, the rest kept). Cut short: nothing changes (false, logged).
    bool SerializeHelpCallBeforeZone(CAr& ar);
    void ClearHelpCall() { m_TierHelpCall.Init(); }
    const CTierHelpCall& GetTierHelpCall() const { return m_TierHelpCall; }

private:
    static inline CTierPoint* m_pInstance = nullptr;
    CTierHelpCall m_TierHelpCall;
};
