#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/Rtti.h"
#include "platform/core/ref.h"

class CEvent;
class CNetMobile;

// Where the connection manager is taking the client; the per-frame update acts on it.
enum eConnectTo : int {
    CONNECTTO_NONE = 0,
    CONNECTTO_TITLE = 1,       // back to the title with a fresh login window
    CONNECTTO_ACCOUNT = 2,     // connect to the account server again
    CONNECTTO_GAME = 3,        // reconnect to the game server (after a drop, a server move, a re-login)
    CONNECTTO_COMBINATION = 4, // connect to the combination (cross) server
    // The combination-server connect has started: the connect result and the character list treat it as
    // a reconnect.
    CONNECTTO_COMBINATION_DONE = 5,
};

// A queued connection message; the update handles one a frame.
enum eConnectErrorMsg : int {
    CONNECTMSG_CLOSEGAME = 0,     // the close-game popup with the queued text
    CONNECTMSG_KEEPALIVE = 1,     // keep-alives on the game and chatting connections
    CONNECTMSG_DISCONNECT = 2,    // drop the game connection with notice, disconnect log 3
    CONNECTMSG_CONNECTGAME = 3,   // connect to the game server the account connection names
    CONNECTMSG_VERSIONCHANGE = 4, // the version-change popup
};

// True while a game-server health check or reconnect that the update started is in flight; the game
// connection's connect results clear it.
extern bool bConnectTry;

// Decides what the client does when the account or game connection comes up, fails or closes, and
// turns requests (back to the title, reconnect to the game server, move to the combination server)
// into actions on the next frame. Windows, packet handlers and the Android side never reconnect by
// themselves: they set a target (ConnectTo) or queue a message (AddMsg), and OnUpdate acts.
//
// One object per run, made by name at start-up (CTargetManager): this class for the default edition,
// or an edition subclass that differs in the login sent once the account connection is ready.
//
// Main thread, except AddMsg and OnBackgroundSendKeepAlive, which the Android side may call from its
// own thread: the message queue is locked (the keep-alive only queues packets, which the connections
// lock themselves).
class CConnectManager : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CConnectManager)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CConnectManager* GetInstance() { return m_pInstance; }
    static CConnectManager* SetInstance(CConnectManager* object) { return m_pInstance = object; }

    // Target 0, no server move.
    void Initialize();

    // Deletes the reconnect wait window when it is open, stores the target and closes the game and
    // chatting connections without notice; the update acts on the target on the next frame.
    void ConnectTo(eConnectTo target);
    void SetConnectTo(eConnectTo target) { m_eConnectTo = target; }
    eConnectTo GetConnectedPlace() const { return m_eConnectTo; }
    void ClearConnectTo() { m_eConnectTo = CONNECTTO_NONE; }
    void SetMoverServer(bool on) { m_bMoverServer = on; }
    bool IsMoverServer() const { return m_bMoverServer; }

    // Queues a connection message with its text (one entry, so the two never part).
    void AddMsg(eConnectErrorMsg kind, std::string text);
    size_t GetMsgCount() const;
    // The queued messages, oldest first.
    std::vector<std::pair<eConnectErrorMsg, std::string>> GetQueuedMsgs() const;

    // Once a frame from the root layer's update: one queued message, else the target.
    void OnUpdate();
    // The account or the game connection closed (system message 18).
    void OnCloseListener(CNetMobile* connection);
    // Keep-alives on the game and then the chatting connection, while a player is in the field.
    void OnBackgroundSendKeepAlive();

    // A one-button box with `text` whose OK returns to the title.
    void CloseGamePopUp(std::string text);
    // The one-button box that tells why the connection ended (operator, abnormal trading, another
    // device, or plainly lost); none while the blocked-account window shows the reason. Clears the
    // four kick flags and the reason.
    void OpenDisconnectAlert();
    // Asks the SDK layer for the version change.
    void OpenVersionChangePopup();

    // Message-box callbacks.
    virtual void OnCloseAlertListener(CEvent* event);
    virtual void OnHealthCheckServerFail(CEvent* event);
    // Connect results, from the connections' system messages (19 failed, 21 ready).
    virtual void ConnectSuccessToAccount();
    virtual void ConnectFailureToAccount();
    virtual void ConnectSuccessToGameServer();
    virtual void ConnectFailureToGameServer();
    // Opens the edition's login window (the class the edition manager names) as the login window and
    // reports tracking event 1002; deletes it.
    virtual void OpenLoginWindow();
    virtual void DeleteLoginWindow();

    // A server move is under way: a closing game connection reconnects instead of alerting.
    bool m_bMoverServer = false;
    // The server closed the player's connection (alerts 25 and 4528 of both connections, their block
    // messages); with abnormal trading (4528); logged in on another device (26); a maintenance check
    // announced (27; the maintenance window clears it when it opens).
    bool m_bKickedByOperator = false;
    bool m_bAbnormalTrade = false;
    bool m_bOtherDeviceLogin = false;
    bool m_bServerCheck = false;
    // A reconnect asked for in order to reach character select (a renamed character, the settings'
    // account page); the character list clears it and opens the select window.
    bool m_bReturnToCharSelect = false;
    // The reason of a block message; empty otherwise.
    std::string m_strKickReason;
    // The blocked-account window already shows the reason: the disconnect box stays silent.
    bool m_bBlockedAccount = false;

    static CConnectManager* m_pInstance;

protected:
    CConnectManager() = default;
    ~CConnectManager() override = default;

private:
    struct Msg {
        eConnectErrorMsg kind{};
        std::string text;
    };
    bool PopMsg(Msg& msg);
    void HandleMsg(const Msg& msg);
    void UpdateTarget();
    void OpenWindow(const char* name);
    // A one-button box raised above the disconnect window when that is open.
    void OpenAlertAboveDisconnect(const std::string& text, void (CConnectManager::*callback)(CEvent*));

    eConnectTo m_eConnectTo = CONNECTTO_NONE;
    mutable std::mutex m_mtxMsg;
    std::deque<Msg> m_dqErrorMsg;
};

// The connection managers of the publisher editions. They differ from the default only in the login
// sent once the account connection is ready:
//   CConnectCorvatine      the account/password login, as the base
//   CConnectVorn,          with the SDK login (login type 1) the publisher-account login of the portal
//   CConnectQuintarbrook   user's id; otherwise the base login
//   CConnectGlimmerox      the Glimmerox SDK login with the SDK's user id
RTTI_SUBCLASS_DECLARE(CConnectCorvatine, CConnectManager)

class CConnectVorn : public CConnectManager {
    RTTI_DECLARE(CConnectVorn)
public:
    static CRTTI* CreateObject();
    void ConnectSuccessToAccount() override;
};

class CConnectQuintarbrook : public CConnectManager {
    RTTI_DECLARE(CConnectQuintarbrook)
public:
    static CRTTI* CreateObject();
    void ConnectSuccessToAccount() override;
};

class CConnectGlimmerox : public CConnectManager {
    RTTI_DECLARE(CConnectGlimmerox)
public:
    static CRTTI* CreateObject();
    void ConnectSuccessToAccount() override;
};
