#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the charge (top-up) events: the events' table arrives by 2880 from
// either server; 2881 and 2882 carry the state and claim requests.
class CNetMsgChargeEvent : public CNetMsgHandler {
public:
    static CNetMsgChargeEvent* GetInstance();

    void AddMessage() override;

    // 2880: the charge-event table (layout at CPropChargeEvent::SerializeClient), replacing the last.
    void OnChargeEventData(CAr& ar, CObj2D* obj);
    // 2881: not read.
    void OnChargeEventInfo(CAr& ar, CObj2D* obj);
    // 2882: u8 result, u8, u32; read and dropped.
    void OnChargeEventReward(CAr& ar, CObj2D* obj);

    // 2881 out: no body.
    void SendChargeEventInfo();
    // 2882 out: u8, u8, u32, u32.
    void SendChargeEventReward(int first, int second, int third, int fourth);
};
