#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of five-versus-five battles. Bound by AddNetMsgHandler; the feature registers
// its codes in AddMessage.
class CNetMsgFiveBattleMatch : public CNetMsgHandler {
public:
    static CNetMsgFiveBattleMatch* GetInstance();

    void AddMessage() override {}
};
