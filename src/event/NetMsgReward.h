#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of event rewards. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgReward : public CNetMsgHandler {
public:
    static CNetMsgReward* GetInstance();

    // The claims, each one request. Without a body: 1157 the serial connection, 2394 today's attendance,
    // 2398 the access-time rewards due, 2921 special attendance, 3225 the returning-player attendance,
    // 3217 leaving the event dungeon (its HUD closed first).
    void SendDailySerialConnectReward();
    void SendAttendEventRewardReq();
    void SendAccessTimeEventReward();
    void SendSpecialAttendEventReward();
    void SendSpecialAttendReturnEventReward();
    void SendEventDungeonOut();
    // 2397: BYTE the serial record's required day. 1158: BYTE reward number. 2936: BYTE step.
    // 3223: BYTE support reward number.
    void SendAttendEventSerialReward(int requiredDay);
    void SendHookConnectReward(int n);
    void SendPlayTimeEventReward(int n);
    void SendEventSupportReward(int index);
    // 2917: DWORD event id, BYTE slot, WORD count. 3216: DWORD dungeon id, BOOL use the ticket.
    void SendEventExchangeItem(int eventId, int slot, int count);
    void SendEventDungeonEnter(int dungeonId, bool useTicket);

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

    // 1156: BYTE serial day count, BYTE serial reward flag.
    void OnDailySerialConnect(CAr& ar, CObj2D* obj);
    // 2393, 2395 (BYTE result, BYTE day) and 2397 (BYTE serial slot) act only when addressed to the
    // local player (a sub-message of the player's zone packet).
    void OnAttendEventInfo(CAr& ar, CObj2D* obj);
    void OnAttendEventRewardResult(CAr& ar, CObj2D* obj);
    void OnAttendEventSerialRewardResult(CAr& ar, CObj2D* obj);
    // 2396: the attendance reward table replaced.
    void OnAttendEventPropInfo(CAr& ar, CObj2D* obj);
    // 2398: DWORD the new access-time flag word; the records whose flag changed are shown. 2399: the day
    // starts again.
    void OnAccessTimeEventReward(CAr& ar, CObj2D* obj);
    void OnAccessTimeEventInit(CAr& ar, CObj2D* obj);
    // 2722: DWORD gold, DWORD experience, DWORD cash; nothing shown when all are 0.
    void OnComingReward(CAr& ar, CObj2D* obj);
    void OnHookConnectReward(CAr& ar, CObj2D* obj);
    // 2920: the special attendance events. 2921 and 3225: DWORD id, BYTE count, DWORD date.
    void OnSpecialAttendEventInfo(CAr& ar, CObj2D* obj);
    void OnSpecialAttendEventReward(CAr& ar, CObj2D* obj);
    void OnSpecialAttendReturnEventReward(CAr& ar, CObj2D* obj);
    void OnDailyEventChangeInfo(CAr& ar, CObj2D* obj);
    // 2937: the player's play-time progress. 2938: the play-time periods.
    void OnPlayTimeEventMyInfo(CAr& ar, CObj2D* obj);
    void OnPlayTimeEventData(CAr& ar, CObj2D* obj);
    // 3147: BYTE n, n x (DWORD item id, WORD count) | BYTE m, m x (DWORD index, WORD count, BOOL bound,
    // WORD special level) | DWORD gold, experience, cash, tier points, tier experience, mileage.
    void OnRewardPopup(CAr& ar, CObj2D* obj);
    // 2917: BYTE result, BYTE slot, WORD count, then the exchange counts. 2916: the exchange event.
    void OnEventExchangeItem(CAr& ar, CObj2D* obj);
    void OnEventExchangeList(CAr& ar, CObj2D* obj);
    // The event dungeons: 3218 kills, 3219 INT id then the entry and the time, 3220 a new day, 3221 the
    // list, 3222 INT id, BOOL cleared.
    void OnEventDungeonChangeMonsterKill(CAr& ar, CObj2D* obj);
    void OnEventDungeonEnterInfo(CAr& ar, CObj2D* obj);
    void OnEventDungeonClearCount(CAr& ar, CObj2D* obj);
    void OnEventDungeonChangeList(CAr& ar, CObj2D* obj);
    void OnEventDungeonRewardInfo(CAr& ar, CObj2D* obj);
    // 3223: BOOL show, INT support number, DWORD support flags.
    void OnEventSupportReward(CAr& ar, CObj2D* obj);
};
