#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of special dungeons. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgSpecialDungeon : public CNetMsgHandler {
public:
    static CNetMsgSpecialDungeon* GetInstance();

    // 3140 out, no body: asks to leave the special dungeon.
    void SendSpecialDungeonOut();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnSpecialDungeonCreate(CAr& ar, CObj2D* obj);
};
