#pragma once
#include <string>

#include "core/Rtti.h"
#include "platform/core/ref.h"

class CNetMobile;

// Where the connection manager is taking the client.
enum eConnectTo : int {
    CONNECT_TO_NONE = 0,
    CONNECT_TO_TITLE = 1, // back to the title and the login
    CONNECT_TO_ACCOUNT = 2,
    CONNECT_TO_GAME = 3, // reconnecting to the game server
    CONNECT_TO_COMBINATION = 4,
    CONNECT_ON_COMBINATION = 5, // on the combination server
};

// The connection manager of the default edition: steps the road from the title to the account and game
// servers. Made by name at start-up (CTargetManager); null before that.
//
// So far it is told how the connections fare and keeps the flags the account server sets; the
// reconnect and disconnect-message flows come with the edition screens. The counters let the road be
// followed until then.
class CConnectManager : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CConnectManager)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CConnectManager* GetInstance() { return m_pInstance; }
    static CConnectManager* SetInstance(CConnectManager* object) { return m_pInstance = object; }

    // Once a frame from the root layer's update, after the connections were polled.
    virtual void OnUpdate() {}

    // The account server is ready: the default edition logs in with the publisher layer's account.
    virtual void ConnectSuccessToAccount();
    virtual void ConnectFailureToAccount() { ++m_nAccountFailures; }
    virtual void ConnectSuccessToGameServer() { ++m_nGameReady; }
    virtual void ConnectFailureToGameServer() { ++m_nGameFailures; }
    // A closed account or game connection.
    virtual void OnCloseListener(CNetMobile* connection);
    // Removes the edition's login window.
    virtual void DeleteLoginWindow();

    // Stores the target and drops the game and chatting connections, so that the manager reconnects.
    void ConnectTo(int target);
    void ClearConnectTo() { m_nConnectTo = CONNECT_TO_NONE; }
    int GetConnectedPlace() const { return m_nConnectTo; }

    // Set by the account server's alerts and block message; read by the disconnect message.
    bool m_bKickedByOperator = false;
    bool m_bAbnormalTrading = false;
    std::string m_strOperatorMessage;
    // Set by the change-character and rename flows before they reconnect; cleared by the character list.
    bool m_bCharacterSelectRequest = false;

    int m_nAccountFailures = 0;
    int m_nGameReady = 0;
    int m_nGameFailures = 0;
    int m_nClosed = 0;
    CNetMobile* m_pLastClosed = nullptr;

    static CConnectManager* m_pInstance;

protected:
    CConnectManager() = default;
    ~CConnectManager() override = default;

    int m_nConnectTo = CONNECT_TO_NONE;
};

// The connection managers of the publisher editions. They differ from the default only in the login
// sent once the account server is ready; everything else is the base's.
//   CConnectCorvatine      the account/password login, as the base
//   CConnectVorn,          with the SDK login (login type 1) the portal login, which needs the portal
//   CConnectQuintarbrook   user's id: until the portal user is built nothing is sent (logged);
//                          otherwise the base login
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
