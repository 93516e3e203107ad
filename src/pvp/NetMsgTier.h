#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of tiers and the race war. Bound by AddNetMsgHandler; the feature registers
// its codes in AddMessage.
class CNetMsgTier : public CNetMsgHandler {
public:
    static CNetMsgTier* GetInstance();

    // 3162 and 3163 (the race missions).
    void AddMessage() override;

    // Announcements the chatting connection passes on.
    void OnTierWeekPointClear(CAr& ar, CObj2D* obj);
    void OnRaceStatus(CAr& ar, CObj2D* obj);
    void OnRaceTotalPoint(CAr& ar, CObj2D* obj);
    void OnRaceWinRace(CAr& ar, CObj2D* obj);

    // 3162: WORD mission index, WORD count, BYTE state (1 active, 2 done): the race-mission model, then
    // the quest tracker.
    void OnRaceMissionChangeInfo(CAr& ar, CObj2D* obj);
    // 3163: every race-mission slot back to count 0, state 0.
    void OnRaceMissionReset(CAr& ar, CObj2D* obj);
    // 3164: WORD mission index, BYTE mode (0 walk there, 1 the paid move at once).
    void SendRaceMissionNavTarget(int index, int mode);
    // 3160: WORD mission index (accept). 3161: WORD mission index (reward claim). 3165: no body (leave
    // the mission field).
    void SendRaceMissionActivity(int index);
    void SendRaceMissionReward(int index);
    void SendRaceMissionOut();

    // 3084 in (the call for help, laid out in CTierPoint) and 3062 in (bool offer, i32 zone): the tier
    // state, then the quick menu's help-call button.
    void OnTierHelpCall(CAr& ar, CObj2D* obj);
    void OnHelpCallBeforeZone(CAr& ar, CObj2D* obj);
    // 3062 out: bool, true to go back to the place before the help; the pending call is forgotten.
    void SendHelpCallBeforeZone(bool goBack);
    // 3084 out: bool, true for the first help-call button of the death window (the second asks the guild).
    void SendTierHelpCall(bool first);
    // 3081 out: the opponent's name (string) and 64-bit id, put on the wanted list.
    void SendTierWantedRegister(const std::string& name, unsigned long long id);
};
