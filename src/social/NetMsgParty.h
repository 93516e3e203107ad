#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of parties. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgParty : public CNetMsgHandler {
public:
    static CNetMsgParty* GetInstance();

    void AddMessage() override {}
};
