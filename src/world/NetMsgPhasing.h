#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of phasing layers. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgPhasing : public CNetMsgHandler {
public:
    static CNetMsgPhasing* GetInstance();

    void AddMessage() override {}
};
