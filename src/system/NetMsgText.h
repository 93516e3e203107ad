#pragma once
#include <string>

#include "net/NetMsgHandler.h"
#include "platform/core/geometry.h"

class CAr;
class CEvent;
class CObj2D;

// The handler through which the game server (and, for some codes, the chatting server) makes the
// client show a text: a server text by id, formatted with the server's arguments, a literal string, a
// broadcast or an alert. TextMessageHandler decides per text id whether a window takes the text (the
// name checks of the creation and rename windows) or it is shown as usual. Bound by AddNetMsgHandler;
// the feature registers its codes in AddMessage.
class CNetMsgText : public CNetMsgHandler {
public:
    static CNetMsgText* GetInstance();

    void AddMessage() override;

    // 516: u16 text id; id 0: str the literal text; else the text's format arguments.
    void OnText(CAr& ar, CObj2D* obj);
    // 592: u16 text id, the text as it stands.
    void OnTextId(CAr& ar, CObj2D* obj);
    // 583: u16 text id, the text as it stands.
    void OnConnectNotice(CAr& ar, CObj2D* obj);
    // 594: u16 text id, format arguments; only texts whose record may be broadcast, never on the
    // character screens.
    void OnTextBroadCasting(CAr& ar, CObj2D* obj);
    // 21840: u16 alert code. Codes 25 and 4528 (operator kick, 4528 for abnormal trading), 26 (the
    // account logged in on another device) and 27 (maintenance) only set the connection manager's
    // flags, which the closing connection reads; the other codes carry their text's format arguments
    // and are shown in a message box.
    void OnAlertMessage(CAr& ar, CObj2D* obj);

    // 21841: str text | i32 error code (read, not used): an OK and Cancel box.
    void OnError(CAr& ar, CObj2D* obj);
    // 21842: str text; a leading "#" is dropped; a 5 s toast. Not on the character screens.
    void OnSystemMessage(CAr& ar, CObj2D* obj);
    // 863: u16 text id | bool (read, not used); the text as it stands in a 5 s toast.
    void OnSystemMessageEx(CAr& ar, CObj2D* obj);
    // 21844: str text | i32 mode: 0 the operator's toast only, 1 the chat line only, any other both.
    // Not on the character screens.
    void OnSystemMessageGM(CAr& ar, CObj2D* obj);
    // 2901: u16 text id, then only for a broadcast text 3071: i32 item index; the item's name in text
    // 3071 goes to the broadcast strip. Not on the character screens.
    void OnTextBroadCastingLegacy(CAr& ar, CObj2D* obj);
    // 21849: str reason | u64 ban end (s since 1970) | i32 server time-zone bias (min) | i64 server
    // time: the blocked-account window; the closing connection then shows no box of its own.
    void OnBlockMsg(CAr& ar, CObj2D* obj);

    // The reaction of a text id of its own: 12 (a new character's name is free) goes to the open
    // creation window, 24 (a changed name is free) to the open rename popup, 28 enables the login
    // window's button, disconnects and goes back to the login once its box is closed; 52, 175 and 176
    // raise the bag-full alert, 98 goes to the skill bar's message balloon, 316 to the open socket tab,
    // 1120 offers the identified item, 1466 and 3021 are operator toasts, 3017 opens a box in a siege,
    // and a few ids open a message box or are dropped. True when the caller is still to show the text
    // as usual, false when it was taken here.
    bool TextMessageHandler(int textId, const std::string& text);

    // The system toast with the text (pale yellow on black, also in the chat, 3 s, behind the toasts
    // already showing). The colour does not change the toast.
    void PutText(const std::string& text, plat::core::Color3B colour = plat::core::Color3B(255, 255, 128));

    // A message box's OK that ends the game.
    static void OnGameQuit(CEvent* event);

private:
    void ShowTextById(int textId, CAr* arguments, int code);
};
