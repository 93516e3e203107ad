#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of sieges. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgSiege : public CNetMsgHandler {
public:
    static CNetMsgSiege* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnSiegeGuildName(CAr& ar, CObj2D* obj);
    void OnSiegeGuildLeaderUserId(CAr& ar, CObj2D* obj);
};
