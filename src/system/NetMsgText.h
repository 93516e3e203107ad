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

    // A server text by its text id, already formatted. The windows waiting for an answer take theirs: 12
    // the name check of the creation window, 24 that of the rename popup, 28 the login window's buttons
    // again. True when a window took the text; the others are for the text display (logged until it is
    // built).
    bool TextMessageHandler(int textId, unsigned colour, const std::string& text);

    // Announcements the chatting connection passes on.
    void OnSystemMessage(CAr& ar, CObj2D* obj);
    void OnSystemMessageEx(CAr& ar, CObj2D* obj);
    void OnSystemMessageGM(CAr& ar, CObj2D* obj);
    void OnTextBroadCasting(CAr& ar, CObj2D* obj);
    void OnText(CAr& ar, CObj2D* obj);
    void OnTextBroadCastingLegacy(CAr& ar, CObj2D* obj);
};
