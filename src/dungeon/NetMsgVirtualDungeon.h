#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of virtual dungeons. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgVirtualDungeon : public CNetMsgHandler {
public:
    static CNetMsgVirtualDungeon* GetInstance();

    void AddMessage() override {}
};
