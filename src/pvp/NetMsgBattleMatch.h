#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of battle matching. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgBattleMatch : public CNetMsgHandler {
public:
    static CNetMsgBattleMatch* GetInstance();

    void AddMessage() override {}
};
