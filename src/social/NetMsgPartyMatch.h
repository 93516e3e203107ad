#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of party matching. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgPartyMatch : public CNetMsgHandler {
public:
    static CNetMsgPartyMatch* GetInstance();

    void AddMessage() override {}
};
