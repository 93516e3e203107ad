/*
 * Runs the game connection: it makes the shared instance on first use, binds message codes to
 * handlers and reacts to connection events. A user packet goes from UserMessageHandler through
 * NetDispatchPacket to its entry in m_pfnEntries, while system codes go to the connect listener,
 * the waiting popup and the chatting connection. The tables are static but their entries name
 * handlers tied to one connection, so DestroyInstance empties them along with it. Binding or
 * emptying moves the generation on, which tells holders of a looked-up entry to fetch it again.
 */
#include "net/NetGameBase.h"

#include <new>
#include <utility>

#include "core/Singleton.h"
#include "core/UiWindows.h"
#include "data/LocalText.h"
#include "net/ConnectionScreen.h"
#include "net/NetChatting.h"
#include "net/NetConfig.h"
#include "net/NetConnectListener.h"
#include "net/NetDispatch.h"

CNetGameBase* CNetGameBase::m_pInstance = nullptr;
CNetGameBase* CNetGameBaseInstance = nullptr;
TNetTargetMap<CNetGameBase::NetTargetPair> CNetGameBase::m_pfnEntries;
unsigned CNetGameBase::m_nHandlersGeneration = 0;
TNetTargetMap<CNetGameBase::NetRunPair> CNetGameBase::m_pfnRunEntries;

namespace {

// Codes whose bodies the game server sends unwalked.
constexpr int kPlainCodes[] = {543,  2979, 276,  370,  369,  3130, 2733, 2734, 1072,
                               1084, 1100, 1103, 1062, 1092, 2106, 2108, 1540};

} // namespace

void OpenServerClosedNotice(unsigned short code) {
    IUiWindows* ui = GetUiWindows();
    if (!ui) return;
    if (code == NETSYS_TOO_MANY)
        ui->ShowAlert(LocalText("현재 IP로 허용된 접속 숫자를 초과하였습니다."), [](CEvent* event) {
            // The screen is looked up when the button is pressed, since it may have gone while the
            // alert was open.
            if (IConnectionScreen* screen = GetConnectionScreen()) screen->GameQuit(event);
        });
    else
        ui->ShowAlert(LocalText("점검중입니다."));
}

CNetGameBase* CNetGameBase::GetInstance() {
    if (!m_pInstance)
        CNetGameBaseInstance = MakeSingleton(m_pInstance, &CNetGameBase::DestroyInstance,
                                             [] { return new (std::nothrow) CNetGameBase(false); });
    return m_pInstance;
}

void CNetGameBase::DestroyInstance() {
    CNetGameBaseInstance = nullptr;
    // The pointer is already null while the destructor runs, and a second call deletes nothing.
    delete std::exchange(m_pInstance, nullptr);
    // The entries name handlers bound to the connection just freed; a new connection binds them anew.
    m_pfnEntries.clear();
    m_pfnRunEntries.clear();
    ++m_nHandlersGeneration;
}

// Forgets the pointers without deleting the object; unlike DestroyInstance it leaves the tables
// and the generation as they are.
void CNetGameBase::ClearInstance() {
    m_pInstance = CNetGameBaseInstance = nullptr;
}

CNetGameBase::CNetGameBase(bool) : CNetMobile(false) {
    Clear();
    for (int code : kPlainCodes) AddExcludeEncryptionType(code);
}

CNetGameBase::~CNetGameBase() = default;

void CNetGameBase::Clear() {
    CNetMobile::Clear();
}

void CNetGameBase::Close() {
    CNetMobile::Close();
}

bool CNetGameBase::ReceiveMessage() {
    return CNetMobile::ReceiveMessage();
}

CNetGameBase::NetTargetPair CNetGameBase::GetHandler(unsigned long code) {
    return NetFindTarget(m_pfnEntries, code);
}

void CNetGameBase::SetHandler(unsigned long code, const NetTargetPair& entry) {
    m_pfnEntries[code] = entry;
    // A run form left from the earlier binding would go on reading this code's records for the
    // replaced handler.
    m_pfnRunEntries.erase(code);
    ++m_nHandlersGeneration;
}

void CNetGameBase::SetHandler(unsigned long code, const NetTargetPair& entry, const NetRunPair& run) {
    m_pfnEntries[code] = entry;
    m_pfnRunEntries[code] = run;
    ++m_nHandlersGeneration;
}

CNetGameBase::NetRunPair CNetGameBase::GetRunHandler(unsigned long code) {
    return NetFindTarget(m_pfnRunEntries, code);
}

void CNetGameBase::UserMessageHandler(unsigned char* data, unsigned long len, unsigned) {
    CPacketException guard("Packet Exception");
    // The object argument is null because a packet arriving here comes with no object. The guard's
    // address tells this dispatch's short read from another's, which is rethrown.
    NetDispatchPacket(m_pfnEntries, data, len, &guard, "game",
                      [](const NetTargetPair& entry, CAr& ar) { entry.Call(ar, nullptr); });
}

void CNetGameBase::SysMessageHandler(unsigned char* data, unsigned long len, unsigned) {
    if (!data || len < 2) return;
    // The code is little-endian: bytes 0x45 0x00 give 69, the too-many-connections notice.
    const unsigned short code = static_cast<unsigned short>(data[0] | (data[1] << 8));
    INetConnectListener* manager = GetNetConnectListener();
    switch (code) {
    case NETSYS_CLOSED:
        // Chatting does not outlive the game connection, so it is dropped before the listener
        // hears of the close.
        CNetChatting::GetInstance()->Disconnect(false);
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->DeleteWaitingPopup();
        OnCloseListener();
        break;
    case NETSYS_CONNECT_FAILED:
        if (manager) manager->OnGameServerConnectFailed();
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->DeleteWaitingPopup();
        break;
    case NETSYS_SLOW:
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->OpenWaitingPopup();
        break;
    case NETSYS_READY:
        if (manager) manager->OnGameServerConnected();
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->DeleteWaitingPopup();
        break;
    case NETSYS_PONG:
        if (IConnectionScreen* screen = GetConnectionScreen()) screen->DeleteWaitingPopup();
        break;
    case NETSYS_MAINTENANCE:
    case NETSYS_TOO_MANY:
        CNetChatting::GetInstance()->Disconnect(false);
        OnCloseListener();
        OpenServerClosedNotice(code);
        break;
    default: break;
    }
}

bool CNetGameBase::ConnectToGameServer(const std::string& host, int port) {
    // Checked before the cast to 16 bits, where 65537 would wrap to port 1.
    if (port <= 0 || port > 0xFFFF) return false;
    if (!Connect(host.c_str(), static_cast<unsigned short>(port), BUFFER_LARGE, BUFFER_LARGE)) return false;
    INetConfig* config = GetNetConfig();
    SetKeepAlive(5.0, config ? config->GetKeepAliveTime() : 0);
    // Opened only once the connect has started; the ready, pong, failed or closed system message
    // takes it down.
    if (IConnectionScreen* screen = GetConnectionScreen()) screen->OpenWaitingPopup();
    return true;
}

void CNetGameBase::OnCloseListener() {
    if (INetConnectListener* manager = GetNetConnectListener()) manager->OnConnectionClosed(this);
}
