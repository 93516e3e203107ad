#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of daily missions. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgDailyMission : public CNetMsgHandler {
public:
    static CNetMsgDailyMission* GetInstance();

    void AddMessage() override {}
};
