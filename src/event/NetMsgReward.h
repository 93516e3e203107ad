#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of event rewards. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgReward : public CNetMsgHandler {
public:
    static CNetMsgReward* GetInstance();

    // 3217 out, no body: asks to leave the event dungeon.
    void SendEventDungeonOut();

    void AddMessage() override;

    // 2132 out: WORD achievement id, the claim of a complete achievement's reward.
    void SendAchievementRewardItem(int id);
    // 2128: WORD id, DWORD progress. 2133: BYTE n, n x (WORD id, DWORD progress); a count the bytes left
    // cannot hold is refused with one log line.
    void OnAchievementChange(CAr& ar, CObj2D* obj);
    void OnAchievementArrayChange(CAr& ar, CObj2D* obj);
    // One progress: stores it, refreshes the open achievement tab and, on completion, the notice.
    void AchievementChange(int id, int progress);
    // 2132 in, a granted reward: BOOL summary | with it: WORD level, DWORD exp, DWORD exp needed, WORD start
    // level, 3 x {WORD rank image, BYTE n, n x (WORD attribute, BYTE kind, DOUBLE value)} | without it:
    // DWORD exp | then WORD achievement id. Stores it and shows the achievement's rewards.
    void OnAchievementRewardItem(CAr& ar, CObj2D* obj);

    // Announcements the chatting connection passes on.
    void OnAttendEventPropInfo(CAr& ar, CObj2D* obj);
    void OnSpecialAttendEventInfo(CAr& ar, CObj2D* obj);
    void OnDailyEventChangeInfo(CAr& ar, CObj2D* obj);
    void OnPlayTimeEventData(CAr& ar, CObj2D* obj);
    void OnEventExchangeList(CAr& ar, CObj2D* obj);
    void OnEventDungeonChangeList(CAr& ar, CObj2D* obj);
};
