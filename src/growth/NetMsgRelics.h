#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of relics. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgRelics : public CNetMsgHandler {
public:
    static CNetMsgRelics* GetInstance();

    void AddMessage() override {}
};
