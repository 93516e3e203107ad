#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of field bosses. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgFieldBoss : public CNetMsgHandler {
public:
    static CNetMsgFieldBoss* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnFieldBossRespawn(CAr& ar, CObj2D* obj);
};
