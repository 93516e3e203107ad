#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the destroyed sanctuary. Bound by AddNetMsgHandler; the feature registers
// its codes in AddMessage.
class CNetMsgDestroyedDungeon : public CNetMsgHandler {
public:
    static CNetMsgDestroyedDungeon* GetInstance();

    void AddMessage() override {}
};
