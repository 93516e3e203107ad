#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of event buffs. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgEventBuff : public CNetMsgHandler {
public:
    static CNetMsgEventBuff* GetInstance();

    void AddMessage() override {}
};
