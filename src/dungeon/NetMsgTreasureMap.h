#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of treasure maps. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgTreasureMap : public CNetMsgHandler {
public:
    static CNetMsgTreasureMap* GetInstance();

    void AddMessage() override {}
};
