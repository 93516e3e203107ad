#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of transforms. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgTransForm : public CNetMsgHandler {
public:
    static CNetMsgTransForm* GetInstance();

    void AddMessage() override {}
};
