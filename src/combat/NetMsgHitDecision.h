#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of hit decisions. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgHitDecision : public CNetMsgHandler {
public:
    static CNetMsgHitDecision* GetInstance();

    void AddMessage() override {}
};
