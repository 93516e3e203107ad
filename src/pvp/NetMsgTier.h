#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of tiers and the race war. Bound by AddNetMsgHandler; the feature registers
// its codes in AddMessage.
class CNetMsgTier : public CNetMsgHandler {
public:
    static CNetMsgTier* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnTierWeekPointClear(CAr& ar, CObj2D* obj);
    void OnRaceStatus(CAr& ar, CObj2D* obj);
    void OnRaceTotalPoint(CAr& ar, CObj2D* obj);
    void OnRaceWinRace(CAr& ar, CObj2D* obj);
};
