#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of friends. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgFriend : public CNetMsgHandler {
public:
    static CNetMsgFriend* GetInstance();

    void AddMessage() override {}
};
