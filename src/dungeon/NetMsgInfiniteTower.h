#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the infinite tower. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgInfiniteTower : public CNetMsgHandler {
public:
    static CNetMsgInfiniteTower* GetInstance();

    void AddMessage() override {}
};
