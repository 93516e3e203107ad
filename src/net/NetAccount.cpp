/*
 * Runs the account connection: it picks an account server, logs in, lets the player choose a game
 * server and hands over to the game connection. SetDefaultAccountAndPassword must run before
 * ConnectToAccount, because the account's byte sum picks the address. SysMessageHandler turns
 * connection events into listener calls or the pending account creation, while UserMessageHandler
 * sends packets by code to the handlers the constructor entered in m_pfnEntries. OnChannelInfo
 * ends the account connection and stores the game address and ports, after which
 * GameServerHealthChecK connects or asks the SDK first. The lower-case account and the chosen
 * server index are shared by these steps.
 */
#include "net/NetAccount.h"

#include <cstdlib>
#include <ctime>

#include "core/AppTimer.h"
#include "core/Registered.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "core/UiWindows.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "net/AccountSdk.h"
#include "net/ConnectionScreen.h"
#include "net/NetConfig.h"
#include "net/NetConnectListener.h"
#include "net/NetDispatch.h"
#include "net/NetGameBase.h"
#include "net/NetGameRequests.h"
#include "net/NetLoginWindows.h"
#include "net/NetMsgHandler.h"
#include "net/NetPublisher.h"
#include "net/StoreKind.h"

// The map is defined before the object whose constructor fills it.
TNetTargetMap<CNetAccount::NetTargetPair> CNetAccount::m_pfnEntries;
CNetAccount g_NetAccount(false);

IMPLEMENT_REGISTERED_SLOT(StoreKindHook, s_pfnStoreKind, SetStoreKindHook)

namespace {

// IP target whose game servers are reached through the publisher's SDK.
constexpr int kIPTargetSdkServers = 6;

// Constant-initialised as well, so a hook installed before g_NetAccount is constructed is still
// here when the constructor looks for it.
AccountHostHook s_pfnBuiltInAccountHost = nullptr;
// Constant-initialised: tells whether g_NetAccount has been built when its floor is installed.
bool s_bAccountBuilt = false;

bool ProductTypeIsStore() {
    return GetStoreKind().nProductType == 2;
}

std::string ClientVersion() {
    INetConfig* config = GetNetConfig();
    return config ? config->GetClientVersion() : std::string("00.00.00.00");
}

double PingTimeout() {
    INetConfig* config = GetNetConfig();
    return config ? config->GetKeepAliveTime() : 0.0;
}

// Splits a comma-separated environment variable into exactly kPublisherPasswords entries, or
// returns none. Spaces are kept and an empty piece counts as an entry: "a,,b" gives "a", "" and
// "b".
std::vector<std::string> ReadPasswordSetting(const char* name) {
    std::vector<std::string> entries;
    const char* value = std::getenv(name);
    if (!value || !*value) return entries;
    std::string text(value);
    size_t start = 0;
    while (entries.size() < static_cast<size_t>(CNetAccount::kPublisherPasswords)) {
        const size_t comma = text.find(',', start);
        entries.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // A short table is dropped whole, because GetPublisherPassword takes the hour modulo the table
    // size and a different size would pick other entries.
    if (entries.size() != static_cast<size_t>(CNetAccount::kPublisherPasswords)) {
        CLogText::LogMobile(plat::core::kError, "account: %s must hold %d entries; the setting is not used", name,
                            CNetAccount::kPublisherPasswords);
        entries.clear();
    }
    return entries;
}

void RestartLoginWindow() {
    if (INetLoginWindows* windows = GetNetLoginWindows()) windows->RestartLogin();
}

void ShowAlert(const std::string& text) {
    if (IUiWindows* ui = GetUiWindows()) ui->ShowAlert(text);
}

} // namespace

SStoreKind GetStoreKind() {
    return s_pfnStoreKind ? s_pfnStoreKind() : SStoreKind{};
}

// Works in either order with the constructor: a hook set earlier is found by the constructor, a
// later one is applied here. The flag keeps this from touching g_NetAccount before it is built.
void SetBuiltInAccountHostHook(AccountHostHook pfnHook) {
    s_pfnBuiltInAccountHost = pfnHook;
    if (s_bAccountBuilt) g_NetAccount.TakeBuiltInAddress();
}

CNetAccount::CNetAccount(bool) : CNetMobile(false) {
    // Must be set before TakeBuiltInAddress, which returns at once when nothing is pending. If no
    // hook is installed yet, it stays set for SetBuiltInAccountHostHook.
    m_bBuiltInPending = true;
    TakeBuiltInAddress();
    s_bAccountBuilt = true;
    LoadPublisherPasswords();

    // The map is static but its entries bind this object, so constructing a second CNetAccount
    // would redirect the packets to that one.
    m_pfnEntries[18974] = NetTargetPair::Make(this, &CNetAccount::OnServerList);
    m_pfnEntries[18965] = NetTargetPair::Make(this, &CNetAccount::OnChannelInfo);
    m_pfnEntries[18963] = NetTargetPair::Make(this, &CNetAccount::OnSelectServerFail);
    m_pfnEntries[21840] = NetTargetPair::Make(this, &CNetAccount::OnAlert);
    m_pfnEntries[21849] = NetTargetPair::Make(this, &CNetAccount::OnBlockMsg);
    m_pfnEntries[19007] = NetTargetPair::Make(this, &CNetAccount::OnPassword);
    m_pfnEntries[18995] = NetTargetPair::Make(this, &CNetAccount::OnBlockedAccount);
    m_pfnEntries[18961] = NetTargetPair::Make(this, &CNetAccount::OnelectServerIP);
    m_pfnEntries[18960] = NetTargetPair::Make(this, &CNetAccount::OnPingResultFromServer);
}

CNetAccount::~CNetAccount() = default;

bool CNetAccount::ReceiveMessage() {
    return CNetMobile::ReceiveMessage();
}

CNetAccount::NetTargetPair CNetAccount::GetHandler(unsigned long code) {
    return NetFindTarget(m_pfnEntries, code);
}

void CNetAccount::UserMessageHandler(unsigned char* data, unsigned long len, unsigned) {
    // Unarmed: the account server may leave trailing fields off, and a short body reads as zeros. A
    // handler that would act on a missing value checks it itself (OnChannelInfo).
    NetDispatchPacket(m_pfnEntries, data, len, nullptr, "account",
                      [](const NetTargetPair& entry, CAr& ar) { entry.Call(ar); });
}

// Handles the connection's own events, whose code is the first two bytes, low byte first: 0x34
// 0x12 reads as 0x1234. Anything shorter than two bytes is ignored.
void CNetAccount::SysMessageHandler(unsigned char* data, unsigned long len, unsigned) {
    if (!data || len < 2) return;
    const unsigned short code = static_cast<unsigned short>(data[0] | (data[1] << 8));
    INetConnectListener* manager = GetNetConnectListener();
    switch (code) {
    case NETSYS_CLOSED:
        OnCloseListener();
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->DeleteWaitingPopup();
        break;
    case NETSYS_CONNECT_FAILED:
        if (manager) manager->OnAccountConnectFailed();
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->DeleteWaitingPopup();
        break;
    case NETSYS_READY:
        // The connect type set by ConnectToAccount decides what happens once the link is ready: a
        // login is left to the listener, while a new account is sent from here, since it could not
        // go out before this event.
        if (m_eConnectType == CONNECT_LOGIN) {
            if (manager) manager->OnAccountConnected();
        } else if (m_eConnectType == CONNECT_CREATE_ACCOUNT) {
            SendCreateAccount(m_strNewAccount, m_strNewPassword);
        }
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->DeleteWaitingPopup();
        break;
    case NETSYS_MAINTENANCE:
    case NETSYS_TOO_MANY:
        OnCloseListener();
        OpenServerClosedNotice(code);
        break;
    default: break;
    }
}

// ---- Endpoints and login ----------------------------------------------------------------------------

void CNetAccount::TakeBuiltInAddress() {
    // Clearing the flag makes sure the built-in address is added at most once, however often the
    // hook is set.
    if (!m_bBuiltInPending || !s_pfnBuiltInAccountHost) return;
    m_bBuiltInPending = false;
    m_vecAccountAddress.push_back(s_pfnBuiltInAccountHost());
    m_vecAccountPort.push_back(kBuiltInAccountPort);
}

void CNetAccount::ClearIPAddress() {
    // Dropping the pending flag too keeps a hook installed later from adding the built-in address
    // to a list that was cleared on purpose.
    m_bBuiltInPending = false;
    m_vecAccountAddress.clear();
    m_vecAccountPort.clear();
}

void CNetAccount::AddIPAddress(std::string address, unsigned short port) {
    // Address and port share an index, so both lists must grow and be cleared together;
    // ConnectToAccount reads the port at the address's index.
    m_vecAccountAddress.push_back(std::move(address));
    m_vecAccountPort.push_back(port);
}

void CNetAccount::SetPatchAddress(std::string address, unsigned short port) {
    m_strPatchAddress = std::move(address);
    m_nPatchPort = port;
}

// Keeps the login as typed and also in lower case. The lower-case account goes into the server
// choice and ping results, and both lower-case copies into a forced login.
void CNetAccount::SetDefaultAccountAndPassword(const std::string& account, const std::string& password,
                                               const std::string& third) {
    m_strLoginAccount = account;
    m_strLoginPassword = password;
    m_strThirdLogin = third;
    m_strAccount = account;
    MakeLower(m_strAccount);
    m_strPassword = password;
    MakeLower(m_strPassword);
    // Summed over the lower-case account, so that "Ab" and "ab" reach the same server. For "ab"
    // the sum is 97 + 98 = 195.
    m_nAccountByteSum = 0;
    for (unsigned char byte : m_strAccount) m_nAccountByteSum += byte;
}

bool CNetAccount::ConnectToAccount(eConnectType type, bool showWaiting) {
    SetKeepAlive(5.0, PingTimeout());
    m_eConnectType = type;
    // Checked before the popup opens, so this failure leaves no waiting popup behind; it also
    // keeps the modulo below from dividing by zero.
    if (m_vecAccountAddress.empty()) {
        CLogText::LogMobile(plat::core::kError, "account: no account-server address");
        return false;
    }
    // The same account gets the same server as long as the list does not change. With a sum of 195
    // and two addresses, 195 % 2 = 1 picks the second. The unsigned cast keeps the index from
    // being negative.
    const size_t index = static_cast<unsigned>(m_nAccountByteSum) % m_vecAccountAddress.size();
    if (IConnectionScreen* screen = GetConnectionScreen(); screen && showWaiting) screen->OpenWaitingPopup();
    const int port = m_vecAccountPort[index];
    return Connect(m_vecAccountAddress[index].c_str(), static_cast<unsigned short>(port), BUFFER_LARGE, BUFFER_LARGE);
}

void CNetAccount::LoadPublisherPasswords() {
    m_vecCorvatinePassword = ReadPasswordSetting("UMB_CORVATINE_LOGIN_KEYS");
    m_vecGlimmeroxPassword = ReadPasswordSetting("UMB_GLIMMEROX_LOGIN_KEYS");
}

// Picks the entry of the current local hour, wrapping when the table is shorter than the day: with
// 10 entries, 23 o'clock would give 23 % 10 = 3. An empty result makes SendPublisherLogin send
// nothing.
std::string CNetAccount::GetPublisherPassword(bool glimmerox) const {
    const std::vector<std::string>& table = glimmerox ? m_vecGlimmeroxPassword : m_vecCorvatinePassword;
    if (table.empty()) return "";
    const time_t now = static_cast<time_t>(AppTimer::GetRealTime());
    tm local{};
    localtime_r(&now, &local);
    return table[static_cast<size_t>(local.tm_hour) % table.size()];
}

// ---- Requests ---------------------------------------------------------------------------------------

// 18999: string version | string account | string password | bool product type is 2
void CNetAccount::SendLoginForce(const std::string& account, const std::string& password) {
    SendRequest(this, 18999, ClientVersion(), account, password, ProductTypeIsStore());
}

// 18999 of the publisher editions: the password is the edition's entry of the hour; Glimmerox's adds
// string push registration id.
void CNetAccount::SendPublisherLogin(const std::string& account, bool glimmerox) {
    const std::string password = GetPublisherPassword(glimmerox);
    if (password.empty()) {
        CLogText::LogMobile(plat::core::kError, "account: the %s login keys are not set; no login sent",
                            glimmerox ? "Glimmerox" : "Corvatine");
        return;
    }
    // Built step by step instead of through SendRequest, because the Glimmerox login carries one
    // more string at the end. Without a config that string is sent empty, so the field is still
    // present.
    CNetRequest packet(this, 18999);
    PutRequestValues(packet, ClientVersion(), account, password, ProductTypeIsStore());
    if (glimmerox) {
        INetConfig* config = GetNetConfig();
        PutRequestValues(packet, config ? config->GetRegistrationId().c_str() : "");
    }
    packet.Send();
}

void CNetAccount::SendLoginCorvatineForce(const std::string& account) {
    SendPublisherLogin(account, false);
}

void CNetAccount::SendLoginGlimmeroxForce(const std::string& account) {
    if (!account.empty()) SendPublisherLogin(account, true);
}

// 18966: u16 server index | string lower-case account
void CNetAccount::SendSelectServer(int server) {
    // Remembered for the SDK health check; OnChannelInfo replaces it with the server id from the
    // reply.
    m_nSelectServer = server;
    if (INetPublisher* publisher = GetNetPublisher()) publisher->FindServerName(server, m_strSelectServerName);
    SendRequest(this, 18966, static_cast<unsigned short>(server), m_strAccount);
}

// 18961: string version | bool product type is 2
void CNetAccount::SendSelectServerIP() {
    SendRequest(this, 18961, ClientVersion(), ProductTypeIsStore());
}

// 18960: string lower-case account | u8 count | count x (string address, i32 server index, 4 x f32)
void CNetAccount::SendPingResultSend() {
    const std::vector<CPingTestResultData>& results = GetAccountSdk().GetPingResults();
    // Without an SDK the results are empty, so no packet goes out.
    if (results.empty()) return;
    // The count travels in one byte. Of 300 results the first 255 are sent; a count of 300 cast to
    // a byte would read 44 and not match the entries that follow.
    const size_t count = std::min<size_t>(results.size(), 255);
    CNetRequest packet(this, 18960);
    PutRequestValues(packet, m_strAccount, static_cast<unsigned char>(count));
    for (size_t i = 0; i < count; ++i) {
        const CPingTestResultData& result = results[i];
        PutRequestValues(packet, result.m_strIpAddress, result.m_nServerIndex, result.m_fResult1, result.m_fResult2,
                         result.m_fResult3, result.m_fResult4);
    }
    packet.Send();
}

// 18992: string account | string password
void CNetAccount::SendCreateAccount(const std::string& account, const std::string& password) {
    SendRequest(this, 18992, account, password);
}

// ---- Hand-over --------------------------------------------------------------------------------------

bool CNetAccount::GameServerHealthChecK() {
    INetConfig* config = GetNetConfig();
    if (config && config->GetIPTarget() == kIPTargetSdkServers && config->GetLoginType() == 1) {
        if (m_bHealthCheckRequested) return true;
        m_bHealthCheckRequested = true;
        GetAccountSdk().SendHealthCheckServer(m_nSelectServer);
        return true;
    }
    return ConnectToGameServer();
}

bool CNetAccount::ConnectToGameServer() {
    // Leaves combination mode and clears the queue position on the game connection before
    // connecting. ConnectToCombinationServer also resets the position but leaves the mode flag as
    // it is.
    m_bCombinationMode = false;
    NetGame().m_nWaitingOrder = -1;
    return CNetGameBase::GetInstance()->ConnectToGameServer(m_strGameServerAddress, m_nGameServerPort);
}

bool CNetAccount::ConnectToCombinationServer() {
    NetGame().m_nWaitingOrder = -1;
    return CNetGameBase::GetInstance()->ConnectToGameServer(m_strCombinationAddress, m_nCombinationGamePort);
}

// Takes the answer to the question of alert 705: yes repeats the login with the stored lower-case
// account and the current password, no ends the connection.
void CNetAccount::OnForceLogin(bool yes) {
    if (yes)
        SendLoginForce(m_strAccount, m_strPassword);
    else
        Disconnect(true);
}

void CNetAccount::OnCloseListener() {
    if (INetConnectListener* manager = GetNetConnectListener()) manager->OnConnectionClosed(this);
}

void CNetAccount::SetAutoLogin(bool on) {
    if (INetPublisher* publisher = GetNetPublisher()) publisher->SetAutoLogin(on);
}

// The publisher holds the setting; without one a change is lost and this reads false.
bool CNetAccount::IsAutoLogin() {
    INetPublisher* publisher = GetNetPublisher();
    return publisher && publisher->IsAutoLogin();
}

// ---- Handlers ---------------------------------------------------------------------------------------

void CNetAccount::OnServerList(CAr& ar) {
    if (INetPublisher* publisher = GetNetPublisher()) publisher->OnServerList(ar);
}

// 18965: u16 server id | u16 | u8 | string address | u16 game port | u16 chatting port
void CNetAccount::OnChannelInfo(CAr& ar) {
    const unsigned short server = ar.GetWord();
    // This field and the next are not used, but must be read to bring the reader to the address.
    ar.GetWord();
    ar.GetByte();
    std::string address = ar.GetString();
    const unsigned short gamePort = ar.GetWord();
    const unsigned short chattingPort = ar.GetWord();
    // A body cut before the address (or one naming none) leaves nothing to connect to: the account
    // connection stays as it is.
    if (address.empty() || gamePort == 0) {
        CLogText::LogMobile(plat::core::kWarn, "account: channel info names no game server (%s, port %u)",
                            address.empty() ? "no host" : "a host", gamePort);
        return;
    }

    // State changes only from here on, after the checks, so a rejected packet keeps the earlier
    // server, address and ports.
    m_nSelectServer = server;
    Disconnect(false);
    m_strGameServerAddress = std::move(address);
    m_nGameServerPort = gamePort;
    m_nChattingServerPort = chattingPort;

    INetConfig* config = GetNetConfig();
    // Replaces the packet's host for SDK servers while keeping its port. Login type 1 looks the
    // server up by its decimal id, so server 12 is searched as "12"; other login types take the
    // environment variable when it is set and not empty. This must come before
    // GameServerHealthChecK, which may connect at once.
    if (config && config->GetIPTarget() == kIPTargetSdkServers) {
        if (config->GetLoginType() == 1) {
            GetAccountSdk().FindPublisherServerAddress(IntToStr(m_nSelectServer), m_strGameServerAddress);
        } else {
            const char* host = std::getenv("UMB_QUINTARBROOK_GAME_HOST");
            if (host && *host) m_strGameServerAddress = host;
        }
    }
    GameServerHealthChecK();
}

void CNetAccount::OnSelectServerFail(CAr&) {
    ShowAlert(LocalText("신규 생성이 제한된 서버입니다."));
    RestartLoginWindow();
}

// 21840: i32 text id
void CNetAccount::OnAlert(CAr& ar) {
    const int textId = ar.GetInt();
    // These two ids are kicks: the listener gets them, with true for 4528, and the return skips
    // the alert and the login restart.
    if (textId == 25 || textId == 4528) {
        if (INetConnectListener* manager = GetNetConnectListener()) manager->OnKickedByOperator(textId == 4528);
        return;
    }
    const std::string text = CPropText::GetInstance()->GetText(textId);
    // The connection is not closed here, because a yes sends the forced login over it. Other texts
    // are shown and the connection closes.
    if (textId == 705) {
        if (IUiWindows* ui = GetUiWindows()) ui->AskYesNo(text, [](bool yes) { g_NetAccount.OnForceLogin(yes); });
    } else {
        ShowAlert(text);
        Close();
    }
    RestartLoginWindow();
}

// 21849: string operator message
void CNetAccount::OnBlockMsg(CAr& ar) {
    std::string message = ar.GetString();
    if (INetConnectListener* manager = GetNetConnectListener()) manager->OnKickReason(std::move(message));
}

// 19007: string password
void CNetAccount::OnPassword(CAr& ar) {
    // Replaces the stored password exactly as received, without lower-casing, so a later forced
    // login sends this one. The password kept as typed does not change.
    m_strPassword = ar.GetString();
}

// 18995: u64 block end time | i32 time-zone offset (minutes) | i64 server time | string reason
void CNetAccount::OnBlockedAccount(CAr& ar) {
    const unsigned long long endTime = ar.GetUInt64();
    const int timeZone = ar.GetInt();
    const long long serverTime = ar.GetInt64();
    std::string reason = ar.GetString();

    // Applied before the window opens, so that time left until the block's end can be measured
    // against the server's clock.
    ApplyServerClock(serverTime, &timeZone, "the blocked account (18995)");
    if (INetLoginWindows* windows = GetNetLoginWindows())
        windows->ShowBlockedAccount(static_cast<int64_t>(endTime), reason);
    Close();
    RestartLoginWindow();
}

// 18961: u8 count | count x (i16 server index, string address)
void CNetAccount::OnelectServerIP(CAr& ar) {
    // One byte, so at most 255 servers. If the body ends early the remaining reads give zeros, and
    // the list still gets count entries.
    const int count = ar.GetByte();
    std::vector<CPingTestData> list;
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CPingTestData server;
        server.m_nServerIndex = ar.GetShort();
        server.m_strIpAddress = ar.GetString();
        list.push_back(std::move(server));
    }
    GetAccountSdk().StartPingTest(std::move(list));
}

// The reply to the ping results needs no action; the entry in m_pfnEntries still gives code 18960
// a handler.
void CNetAccount::OnPingResultFromServer(CAr&) {}
