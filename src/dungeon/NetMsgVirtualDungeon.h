#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of virtual dungeons. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgVirtualDungeon : public CNetMsgHandler {
public:
    static CNetMsgVirtualDungeon* GetInstance();

    // 3153 out, no body: asks to leave the virtual dungeon.
    void SendVirtualDungeonOut();

    void AddMessage() override {}
};
