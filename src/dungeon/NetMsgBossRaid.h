#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of boss raids. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgBossRaid : public CNetMsgHandler {
public:
    static CNetMsgBossRaid* GetInstance();

    void AddMessage() override {}
};
