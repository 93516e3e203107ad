#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of guild territory wars. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgAgitWar : public CNetMsgHandler {
public:
    static CNetMsgAgitWar* GetInstance();

    // 2961 out, no body: asks to leave the territory war's agit hall.
    void SendAgitWarGameOut();

    void AddMessage() override {}
    // 2979 out: u8 macro number (0 the free text, which is not sent).
    void SendAgitWarChatMacro(int number);

    // Announcements the chatting connection passes on.
    void OnAgitWarStatus(CAr& ar, CObj2D* obj);
    void OnAgitWarOccupyGuildInfo(CAr& ar, CObj2D* obj);
    void OnAgitWarStartGuildList(CAr& ar, CObj2D* obj);
};
