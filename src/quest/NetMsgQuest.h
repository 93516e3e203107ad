#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CCtrl2D;
class CObj2D;

// The game connection's handler of quests. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgQuest : public CNetMsgHandler {
public:
    static CNetMsgQuest* GetInstance();

    void AddMessage() override {}

    // Asks the server to talk to an NPC (327, encrypted): str character key | bool.
    void SendRequestNPC(CCtrl2D* npc, bool talk);
    void SendRequestNPCWithCharacterKey(const std::string& key, bool talk);
};
