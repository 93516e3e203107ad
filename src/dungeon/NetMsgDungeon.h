#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of dungeons. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgDungeon : public CNetMsgHandler {
public:
    static CNetMsgDungeon* GetInstance();

    void AddMessage() override {}
};
