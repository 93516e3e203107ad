#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of party loot dice. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgPartyDice : public CNetMsgHandler {
public:
    static CNetMsgPartyDice* GetInstance();

    void AddMessage() override {}
};
