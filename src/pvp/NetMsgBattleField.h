#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of battlefields. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgBattleField : public CNetMsgHandler {
public:
    static CNetMsgBattleField* GetInstance();

    void AddMessage() override {}
};
