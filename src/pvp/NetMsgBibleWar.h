#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the bible war. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgBibleWar : public CNetMsgHandler {
public:
    static CNetMsgBibleWar* GetInstance();

    void AddMessage() override {}

    // 3201 out: bool kicked out (true when the idle kick-out ran out, false when the player leaves).
    void SendBibleWarGameOut(bool kickedOut);

    // Announcements the chatting connection passes on.
    void OnBibleWarState(CAr& ar, CObj2D* obj);
    void OnBibleWarChat(CAr& ar, CObj2D* obj);
    void OnBibleWarBIbleChange(CAr& ar, CObj2D* obj);
    void OnBibleWarRegenTowerChange(CAr& ar, CObj2D* obj);
    void OnBibleWarBuffInfo(CAr& ar, CObj2D* obj);
    void OnBibleWarBossLive(CAr& ar, CObj2D* obj);
    void OnBibleWarUserPos(CAr& ar, CObj2D* obj);
};
