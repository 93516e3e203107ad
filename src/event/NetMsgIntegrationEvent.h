#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of integration events. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgIntegrationEvent : public CNetMsgHandler {
public:
    static CNetMsgIntegrationEvent* GetInstance();

    void AddMessage() override {}
};
