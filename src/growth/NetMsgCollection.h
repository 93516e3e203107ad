#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of monster collections. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgCollection : public CNetMsgHandler {
public:
    static CNetMsgCollection* GetInstance();

    void AddMessage() override {}
};
