#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of devil dungeons. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgDevilDungeon : public CNetMsgHandler {
public:
    static CNetMsgDevilDungeon* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnDevilDungeonStartStatus(CAr& ar, CObj2D* obj);
    void OnDevilDungeonPropInfo(CAr& ar, CObj2D* obj);
};
