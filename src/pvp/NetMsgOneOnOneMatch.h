#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of one-on-one matches. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgOneOnOneMatch : public CNetMsgHandler {
public:
    static CNetMsgOneOnOneMatch* GetInstance();

    void AddMessage() override {}
};
