#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of charge events. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgChargeEvent : public CNetMsgHandler {
public:
    static CNetMsgChargeEvent* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnChargeEventData(CAr& ar, CObj2D* obj);
};
