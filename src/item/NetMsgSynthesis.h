#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of item synthesis. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgSynthesis : public CNetMsgHandler {
public:
    static CNetMsgSynthesis* GetInstance();

    void AddMessage() override {}
};
