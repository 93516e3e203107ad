#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of spirit summons. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgSpiritSummon : public CNetMsgHandler {
public:
    static CNetMsgSpiritSummon* GetInstance();

    void AddMessage() override {}
};
