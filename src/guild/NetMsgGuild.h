#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of guilds. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgGuild : public CNetMsgHandler {
public:
    static CNetMsgGuild* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnGuildChangeCreateCost(CAr& ar, CObj2D* obj);
};
