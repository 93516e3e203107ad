#pragma once
#include <string>
#include <vector>

#include "net/EnterInfo.h"
#include "net/NetMobile.h"
#include "net/NetTargetPair.h"

class CAr;

// What system message 21 (ready) of the account server leads to.
enum eConnectType : int { CONNECT_LOGIN = 0, CONNECT_NOTHING = 1, CONNECT_CREATE_ACCOUNT = 2 };

// The connection to the account (login) server: logs the player in, receives the server list, asks for
// the chosen game server's address and hands over to the game connection. One object, g_NetAccount,
// built at program start; its codes are registered by its constructor.
//
// The login and password travel in 18999 and 19007 and are never logged.
class CNetAccount : public CNetMobile {
public:
    using NetTargetPair = TNetTargetPair<CAr&>;

    static constexpr unsigned short kBuiltInAccountPort = 4412;
    static constexpr int kPublisherPasswords = 5;

    explicit CNetAccount(bool unused);
    ~CNetAccount() override;

    bool ReceiveMessage() override;
    void SysMessageHandler(unsigned char* data, unsigned long len, unsigned) override;
    const char* ConnectionName() const override { return "account"; }
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override;

    static NetTargetPair GetHandler(unsigned long code);

    // Endpoints, set by the configuration (CConfig::LoadConfig); this object is their one owner. Until
    // then the list holds the built-in host (SetBuiltInAccountHostHook) on port 4412.
    void ClearIPAddress();
    void AddIPAddress(std::string address, unsigned short port);
    void SetPatchAddress(std::string address, unsigned short port);
    const std::string& GetPatchAddress() const { return m_strPatchAddress; }
    unsigned short GetPatchPort() const { return m_nPatchPort; }

    // Keeps the login: the strings as given, lower-case copies of account and password (these are sent)
    // and the byte sum of the lower-case account, which picks the account-server address.
    void SetDefaultAccountAndPassword(const std::string& account, const std::string& password,
                                      const std::string& third);
    // Connects to the address the account picks. False when there is no address or the connect could
    // not start.
    bool ConnectToAccount(eConnectType type, bool showWaiting);

    // Requests.
    void SendLogin(const std::string& account, const std::string& password) { SendLoginForce(account, password); }
    void SendLoginForce(const std::string& account, const std::string& password);
    void SendLoginCorvatine(const std::string& account) { SendLoginCorvatineForce(account); }
    void SendLoginCorvatineForce(const std::string& account);
    void SendLoginGlimmerox(const std::string& account) { SendLoginGlimmeroxForce(account); }
    void SendLoginGlimmeroxForce(const std::string& account);
    void SendSelectServer(int server);
    void SendSelectServerIP();
    void SendPingResultSend();
    void SendCreateAccount(const std::string& account, const std::string& password);

    // Hand-over to the game connection.
    // For the Quintarbrook SDK login the SDK checks the chosen server first (its answer connects);
    // otherwise the connect starts at once. False when the connect could not start.
    bool GameServerHealthChecK();
    bool ConnectToGameServer();
    bool ConnectToCombinationServer();

    // The answer to the force-login question: Yes logs in again, anything else disconnects.
    void OnForceLogin(bool yes);
    void OnCloseListener();

    static void SetAutoLogin(bool on);
    static bool IsAutoLogin();

    // The publisher passwords of the Corvatine and Glimmerox logins: five entries each, read from the
    // environment settings UMB_CORVATINE_LOGIN_KEYS and UMB_GLIMMEROX_LOGIN_KEYS (the five entries
    // separated by commas). Read at construction; again when called. Never logged.
    void LoadPublisherPasswords();
    // The entry for the local hour of day modulo 5; empty when the setting is missing.
    std::string GetPublisherPassword(bool glimmerox) const;

    // Handlers.
    void OnServerList(CAr& ar);
    void OnChannelInfo(CAr& ar);
    void OnSelectServerFail(CAr& ar);
    void OnAlert(CAr& ar);
    void OnBlockMsg(CAr& ar);
    void OnPassword(CAr& ar);
    void OnBlockedAccount(CAr& ar);
    void OnelectServerIP(CAr& ar);
    void OnPingResultFromServer(CAr& ar);

    const std::string& GetAccount() const { return m_strAccount; }
    // The account the requests name (the portal logins put the portal user's id here).
    void SetAccount(const std::string& account) { m_strAccount = account; }
    const std::string& GetPassword() const { return m_strPassword; }
    const std::string& GetThirdLogin() const { return m_strThirdLogin; }
    int GetSelectedServer() const { return m_nSelectServer; }
    const std::string& GetSelectedServerName() const { return m_strSelectServerName; }
    void SetSelectedServerName(std::string name) { m_strSelectServerName = std::move(name); }
    // The server picked in the all-servers list, before any request names it.
    void SetSelectedServer(int server, std::string name) {
        m_nSelectServer = server;
        m_strSelectServerName = std::move(name);
    }
    // The server list names the account it is for: it replaces the current (lower-case) account id.
    void SetCurrentAccount(std::string account) { m_strAccount = std::move(account); }
    int GetJoinSlot() const { return m_nJoinSlot; }
    void SetJoinSlot(int slot) { m_nJoinSlot = slot; }
    const std::string& GetGameServerAddress() const { return m_strGameServerAddress; }
    unsigned short GetGameServerPort() const { return m_nGameServerPort; }
    unsigned short GetChattingServerPort() const { return m_nChattingServerPort; }
    const std::vector<std::string>& GetAccountAddresses() const { return m_vecAccountAddress; }
    const std::vector<int>& GetAccountPorts() const { return m_vecAccountPort; }

    // Written by the game connection's combination-server message.
    std::string m_strCombinationAddress;
    unsigned short m_nCombinationGamePort = 0;
    unsigned short m_nCombinationChattingPort = 0;
    bool m_bCombinationMode = false;

    std::string m_strNewAccount; // sent by the account-creation request
    std::string m_strNewPassword;
    bool m_bHealthCheckRequested = false;
    // The Quintarbrook edition's servers of the last server list (emptied by every list); nothing
    // reads them.
    std::vector<EnterInfo> m_vecEnterInfo;

    // The list takes the built-in host, when it still waits for it and the hook is set.
    void TakeBuiltInAddress();

private:
    void SendPublisherLogin(const std::string& account, bool glimmerox);

    bool m_bBuiltInPending = false; // built before the built-in host's hook was set

    eConnectType m_eConnectType = CONNECT_LOGIN;
    std::string m_strPatchAddress;
    unsigned short m_nPatchPort = 80;
    std::vector<std::string> m_vecAccountAddress;
    std::vector<int> m_vecAccountPort;
    std::string m_strLoginAccount;
    std::string m_strLoginPassword;
    std::string m_strAccount;
    std::string m_strPassword;
    std::string m_strThirdLogin;
    int m_nAccountByteSum = 0;
    int m_nSelectServer = -1;
    int m_nJoinSlot = -1;
    std::string m_strSelectServerName;
    std::string m_strGameServerAddress;
    unsigned short m_nGameServerPort = 0;
    unsigned short m_nChattingServerPort = 0;
    std::vector<std::string> m_vecCorvatinePassword;
    std::vector<std::string> m_vecGlimmeroxPassword;

    static TNetTargetMap<NetTargetPair> m_pfnEntries;
};

extern CNetAccount g_NetAccount;

// The built-in account host, from the configuration's deployment settings; the configuration sets the
// hook when its floor is installed. The connection is built then too, in either order: whichever comes
// second puts the host into the list.
using AccountHostHook = std::string (*)();
void SetBuiltInAccountHostHook(AccountHostHook pfnHook);
