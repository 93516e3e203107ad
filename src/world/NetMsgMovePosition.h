#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of position moves. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgMovePosition : public CNetMsgHandler {
public:
    static CNetMsgMovePosition* GetInstance();

    void AddMessage() override {}
};
