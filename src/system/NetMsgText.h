#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of server texts, system messages and broadcasts. Bound by AddNetMsgHandler;
// the feature registers its codes in AddMessage.
class CNetMsgText : public CNetMsgHandler {
public:
    static CNetMsgText* GetInstance();

    void AddMessage() override;

    // 21840: the server's alert. Codes 25 and 4528 (operator kick, 4528 for abnormal trading), 26 (the
    // account logged in on another device) and 27 (maintenance) set the connection manager's flags,
    // which the closing connection reads; the texts of the other codes are logged until the text
    // messages show them.
    void OnAlertMessage(CAr& ar, CObj2D* obj);

    // Announcements the chatting connection passes on.
    void OnSystemMessage(CAr& ar, CObj2D* obj);
    void OnSystemMessageEx(CAr& ar, CObj2D* obj);
    void OnSystemMessageGM(CAr& ar, CObj2D* obj);
    void OnTextBroadCasting(CAr& ar, CObj2D* obj);
    void OnText(CAr& ar, CObj2D* obj);
    void OnTextBroadCastingLegacy(CAr& ar, CObj2D* obj);

    // A server text that a window answers itself: 12 (a new character's name is free) goes to the open
    // creation window, 24 (a changed name is free) to the open rename popup, 28 enables the login
    // window's button (and is shown). True when a window took the text; the caller shows the others.
    bool TextMessageHandler(int textId, unsigned colour, const std::string& text);
};
