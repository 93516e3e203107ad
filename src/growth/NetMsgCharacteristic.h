#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of characteristics. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgCharacteristic : public CNetMsgHandler {
public:
    static CNetMsgCharacteristic* GetInstance();

    void AddMessage() override {}
};
