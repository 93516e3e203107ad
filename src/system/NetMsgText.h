#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of server texts, system messages and broadcasts. Bound by AddNetMsgHandler;
// the feature registers its codes in AddMessage.
class CNetMsgText : public CNetMsgHandler {
public:
    static CNetMsgText* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnSystemMessage(CAr& ar, CObj2D* obj);
    void OnSystemMessageEx(CAr& ar, CObj2D* obj);
    void OnSystemMessageGM(CAr& ar, CObj2D* obj);
    void OnTextBroadCasting(CAr& ar, CObj2D* obj);
    void OnText(CAr& ar, CObj2D* obj);
    void OnTextBroadCastingLegacy(CAr& ar, CObj2D* obj);
};
