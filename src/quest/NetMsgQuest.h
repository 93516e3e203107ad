#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of quests. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgQuest : public CNetMsgHandler {
public:
    static CNetMsgQuest* GetInstance();

    void AddMessage() override {}
};
