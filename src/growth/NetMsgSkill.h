#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of skills. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgSkill : public CNetMsgHandler {
public:
    static CNetMsgSkill* GetInstance();

    void AddMessage() override {}
};
