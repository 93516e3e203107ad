#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of event rewards. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgReward : public CNetMsgHandler {
public:
    static CNetMsgReward* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnAttendEventPropInfo(CAr& ar, CObj2D* obj);
    void OnSpecialAttendEventInfo(CAr& ar, CObj2D* obj);
    void OnDailyEventChangeInfo(CAr& ar, CObj2D* obj);
    void OnPlayTimeEventData(CAr& ar, CObj2D* obj);
    void OnEventExchangeList(CAr& ar, CObj2D* obj);
    void OnEventDungeonChangeList(CAr& ar, CObj2D* obj);
};
