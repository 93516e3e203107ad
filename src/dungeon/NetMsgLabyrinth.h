#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the labyrinth. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgLabyrinth : public CNetMsgHandler {
public:
    static CNetMsgLabyrinth* GetInstance();

    // 3169 out, no body: asks to leave the labyrinth.
    void SendLabyrinthOut();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnHellgardenWarInfo(CAr& ar, CObj2D* obj);
};
