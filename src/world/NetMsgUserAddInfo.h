#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the player's extra state. Bound by AddNetMsgHandler; the feature registers
// its codes in AddMessage.
class CNetMsgUserAddInfo : public CNetMsgHandler {
public:
    static CNetMsgUserAddInfo* GetInstance();

    void AddMessage() override {}

    // 2785 out: u8 flag index | bool the client re-alert flag stored for it.
    void SendAddInfoClientReAlert(int index);
    // 2887 out: str the push registration id (or the publisher's account).
    void SendPushRegId(const std::string& id);

    // Announcements the chatting connection passes on.
    void OnEnterPushAlarm(CAr& ar, CObj2D* obj);
};
