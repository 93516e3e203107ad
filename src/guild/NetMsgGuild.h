#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of guilds. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgGuild : public CNetMsgHandler {
public:
    static CNetMsgGuild* GetInstance();

    // 2119 out, no body: asks to leave the guild dungeon.
    void SendGuildDungeonExit();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnGuildChangeCreateCost(CAr& ar, CObj2D* obj);
};
