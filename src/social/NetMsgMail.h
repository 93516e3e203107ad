#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of mail. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgMail : public CNetMsgHandler {
public:
    static CNetMsgMail* GetInstance();

    void AddMessage() override {}
};
