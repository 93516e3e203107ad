#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of pets. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgServantPet : public CNetMsgHandler {
public:
    static CNetMsgServantPet* GetInstance();

    void AddMessage() override {}
};
