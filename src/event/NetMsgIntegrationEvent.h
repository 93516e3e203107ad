#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the integration events (3056 to 3059 both ways). The chatting
// connection passes its 3057 on to the same reader.
class CNetMsgIntegrationEvent : public CNetMsgHandler {
public:
    static CNetMsgIntegrationEvent* GetInstance();

    void AddMessage() override;

    // 3056: bool, 3 x u32 (dropped), the event list, the progress list.
    void OnIntegrationEventGetReward(CAr& ar, CObj2D* obj);
    // 3057: the event list.
    void OnIntegrationEventUpdateEvent(CAr& ar, CObj2D* obj);
    // 3058: the progress list.
    void OnIntegrationEventUpdateCharInfo(CAr& ar, CObj2D* obj);
    // 3059: the ranking list.
    void OnIntegrationEventUpdateCharListInfo(CAr& ar, CObj2D* obj);

    // 3056 out: 3 x i32, a goal's claim.
    void SendIntegrationEventGetReward(int first, int second, int third);
    // 3057 and 3058 out: no body.
    void SendIntegrationEventUpdateEvent();
    void SendIntegrationEventUpdateCharInfo();
    // 3059 out: 3 x u32; nothing goes for a first argument of 0.
    void SendIntegrationEventUpdateCharListInfo(int first, int second, int third);
};
