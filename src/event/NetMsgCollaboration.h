#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of collaboration events. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgCollaboration : public CNetMsgHandler {
public:
    static CNetMsgCollaboration* GetInstance();

    void AddMessage() override {}
};
