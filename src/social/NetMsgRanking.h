#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of rankings. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgRanking : public CNetMsgHandler {
public:
    static CNetMsgRanking* GetInstance();

    void AddMessage() override {}
};
