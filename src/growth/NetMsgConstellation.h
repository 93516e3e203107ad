#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of constellations. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgConstellation : public CNetMsgHandler {
public:
    static CNetMsgConstellation* GetInstance();

    void AddMessage() override {}
};
