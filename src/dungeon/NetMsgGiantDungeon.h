#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of giant dungeons. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgGiantDungeon : public CNetMsgHandler {
public:
    static CNetMsgGiantDungeon* GetInstance();

    void AddMessage() override {}
};
