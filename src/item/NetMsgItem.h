#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of items. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgItem : public CNetMsgHandler {
public:
    static CNetMsgItem* GetInstance();

    void AddMessage() override {}
};
