/*
 * Holds the edition's publisher rules: name and chat checks, the account texts for the
 * connections, and the server list with its selection and auto-login. The network side reaches it
 * through CNetPublisherAnswers, which forwards to the current publisher. A received list is read
 * completely into local structures first, and then replaces m_vecServerGroup and m_vecServerList,
 * from which the windows, the lookups and AutoLogin work. Account name, chosen server name and the
 * select request go through g_NetAccount.
 */
#include "edition/TargetPublisher.h"

#include <algorithm>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "edition/ConnectManager.h"
#include "edition/PlayerFacts.h"
#include "edition/ServerListWindows.h"
#include "edition/TargetManager.h"
#include "edition/TargetSDK.h"
#include "features/NameRule.h"
#include "features/PropFiltering.h"
#include "net/NetAccount.h"
#include "net/NetPublisher.h"
#include "platform/core/log.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

CTargetPublisher* CTargetPublisher::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetPublisher, CRTTI, &CTargetPublisher::CreateObject, &CTargetPublisher::ClearInstance)

CRTTI* CTargetPublisher::CreateObject() {
    // m_pInstance is not set here, and the result is null when the allocation fails.
    return new (std::nothrow) CTargetPublisher;
}

namespace {

// The version every received server carries until the edition's hook sets one; the server list's own
// version text is not used.
constexpr const char* kUnsetVersion = "00.00.00.00";
// Compared with what GetNameLength counts for the client's language, not with the byte length of
// the text.
constexpr int kMaxCharacterName = 8;

std::string ClientVersion() {
    CConfig* config = CConfig::GetInstance();
    // Without a config the client has the same version text as a server no hook has touched, so
    // the two still compare equal.
    return config ? config->m_strVersion : std::string(kUnsetVersion);
}

} // namespace

// Returns false in every case, so a check can show its message and fail in one statement. The
// Korean literals at the callers are the keys handed to LocalText; editing one changes what is
// looked up.
bool CTargetPublisher::Refuse(const char* key) {
    CWndAlert::OpenWindow(LocalText(key), 1, nullptr, 300, 144, false, true, false, 0);
    return false;
}

int CTargetPublisher::Language() {
    CConfig* config = CConfig::GetInstance();
    return config ? config->GetLanguage() : 0;
}

// ---- Intro ------------------------------------------------------------------------------------------

void CTargetPublisher::OpenIntroWindow() {
    OPEN_UIFRAME(CTargetManager::GetInstance()->GetIntroWindowName(), 0, true, true);
}

void CTargetPublisher::DeleteIntroWindow() {
    if (CRootLayer* root = CRootLayer::PeekInstance())
        root->DeleteFrame(CTargetManager::GetInstance()->GetIntroWindowName().c_str());
    // Runs even without a root layer, and names CWndIntro whatever window name the target manager
    // supplied for the frame.
    CRTTIRuntimeClass::ClearInstance("CWndIntro");
}

// ---- Names and chat ---------------------------------------------------------------------------------

bool CTargetPublisher::CheckNameLength(const std::string& name) {
    const int length = GetNameLength(name, Language());
    // Lengths 2 to 8 pass. A length of 9 is refused here, while 1 and the empty name are refused
    // as too short below.
    if (length > kMaxCharacterName) return Refuse("이름 길이가 너무 깁니다.\n(알파벳8자, 한글8자이내)");
    if (length <= 1) return Refuse("이름 길이가 너무 짧습니다.\n(최소 2자, 최대 8자이내)");
    return true;
}

bool CTargetPublisher::CheckNameValid(const std::string& name) {
    // The guild check passes true as the last argument, so the two checks are not interchangeable.
    if (!IsValidName(name, Language(), false)) return Refuse("공백 또는 특수문자를 포함할 수 없습니다.");
    return true;
}

bool CTargetPublisher::CheckNameFiltering(const std::string& name) {
    CPropFiltering* filter = CPropFiltering::GetInstance();
    // Without a filter object the name passes; with one, a false answer means refusal.
    if (filter && !filter->FilteringCharName(name)) return Refuse("사용할 수 없는 단어를 포함하고 있습니다.");
    return true;
}

bool CTargetPublisher::CheckNameConsonantVowelRepeat(const std::string&, int, int, int) {
    return true;
}

bool CTargetPublisher::CheckChatAntiSpam(std::string&, int) {
    return true;
}

bool CTargetPublisher::CheckValidChatWord(const std::string&) {
    return true;
}

void CTargetPublisher::ReplaceIlligalTextToBlind(std::string& text, char) {
    // The caller's replacement character is ignored: the mask is '*' here as in
    // OnReplaceIlligalTextToBlind.
    if (CPropFiltering* filter = CPropFiltering::GetInstance()) filter->ReplaceIlligalTextToBlind(text, '*');
}

void CTargetPublisher::OnReplaceIlligalTextToBlind(std::string& text) {
    if (CPropFiltering* filter = CPropFiltering::GetInstance()) filter->ReplaceIlligalTextToBlind(text, '*');
}

bool CTargetPublisher::CheckGuildNameLength(const std::string& name) {
    // Tested before the length so that an empty name gets its own message. Unlike character names,
    // guild names have no upper limit in this check.
    if (name.empty()) return Refuse("길드명을 입력해주세요");
    if (GetNameLength(name, Language()) <= 1) return Refuse("길드명은 2글자 이상이어야 합니다");
    return true;
}

bool CTargetPublisher::CheckGuildNameValid(const std::string& name) {
    if (!IsValidName(name, Language(), true)) return Refuse("공백 또는 특수문자를 포함할 수 없습니다.");
    return true;
}

bool CTargetPublisher::CheckGuildNameSpace(const std::string&) {
    return true;
}

bool CTargetPublisher::CheckGuildNameSpaceMax(const std::string&, int) {
    return true;
}

bool CTargetPublisher::CheckChatExhibit() {
    return true;
}

bool CTargetPublisher::NameRuleCheck(const std::string& name) {
    // The && chain stops at the first failing check, and that check has already opened its alert,
    // so a bad name brings up one message rather than several. Reordering the calls changes which
    // message the player sees.
    return CheckNameValid(name) && CheckNameConsonantVowelRepeat(name, 4, 4, 0) && CheckNameLength(name) &&
           CheckNameFiltering(name);
}

// ---- Login ------------------------------------------------------------------------------------------

std::string CTargetPublisher::GetAccount() {
    return g_NetAccount.GetAccount();
}

std::string CTargetPublisher::GetPassword() {
    return g_NetAccount.GetPassword();
}

std::string CTargetPublisher::GetToken() {
    return g_NetAccount.GetThirdLogin();
}

// ---- Server list ------------------------------------------------------------------------------------

bool CTargetPublisher::SetServerList_Publisher(int, bool&, int&, std::string&, std::string& versionText, std::string&) {
    // OnServerList keeps a server only if this text equals the client's version. Filling in the
    // client's own version therefore lets all servers through, and a replacement that leaves the
    // unset text would have them dropped.
    versionText = ClientVersion();
    return true;
}

namespace {

// One server as 18974 carries it.
struct ReceivedServer {
    int load = 0;
    int serverIndex = 0;
    std::string name;
    int byteValue = 0;
    bool newFlag = false;
    bool flagA = false;
    bool flagB = false;
    bool recommended = false;
    int bracketNumber = 0;
    bool lastConnected = false;
    std::string detailText;
    int raceLimit = 0;
    int groupId = 0;
};

// Holds the message while it is being read, so that a broken one can be thrown away without
// touching the lists in use.
struct ReceivedList {
    std::string account;
    std::vector<SERVER_GROUP_INFO> groups;
    std::vector<ReceivedServer> servers;
};

// Message 18974, the server list (little-endian; texts with the archive's length prefix):
//   string  account id (replaces the account connection's)
//   u8      group count G, then G groups:
//             u16 group id | string group name | u16 sort value
//   u8      server count S, then S servers:
//             u8 load | u16 server index | string name | string version text (not used) |
//             u8 byte value | bool new | bool flag A | bool flag B | bool recommended |
//             i32 bracket number | bool last connected | string detail text | i8 race limit |
//             u16 group id
// Trailing bytes after the last server are left unread. False when the body ends before the last
// field the counts announce.
bool ReadServerList(CAr& ar, ReceivedList& list) {
    list.account = ar.GetString();
    const int groups = ar.GetByte();
    // The short-read test comes before an entry, not after it, so an entry cut in the middle is
    // still appended. The final return value rejects the list as a whole, and the counts in the
    // caller's log can include that partial entry.
    for (int i = 0; i < groups && !ar.IsShortRead(); ++i) {
        SERVER_GROUP_INFO group;
        group.m_nGroupId = ar.GetWord();
        group.m_strName = ar.GetString();
        group.m_nOrder = ar.GetWord();
        list.groups.push_back(std::move(group));
    }
    const int servers = ar.GetByte();
    for (int i = 0; i < servers && !ar.IsShortRead(); ++i) {
        ReceivedServer server;
        server.load = ar.GetByte();
        server.serverIndex = ar.GetWord();
        server.name = ar.GetString();
        // Read to move past the version text; without this call the fields after it would be taken
        // from the wrong place.
        ar.GetString();
        server.byteValue = ar.GetByte();
        server.newFlag = ar.GetBool();
        server.flagA = ar.GetBool();
        server.flagB = ar.GetBool();
        server.recommended = ar.GetBool();
        server.bracketNumber = ar.GetInt();
        server.lastConnected = ar.GetBool();
        server.detailText = ar.GetString();
        // The byte is signed on the wire: 255 becomes -1 instead of a large positive limit.
        server.raceLimit = static_cast<int8_t>(ar.GetByte());
        server.groupId = ar.GetWord();
        list.servers.push_back(std::move(server));
    }
    return !ar.IsShortRead();
}

} // namespace

bool CTargetPublisher::OnServerList(CAr& ar) {
    ReceivedList received;
    // Both refusals come before the first change to shared state, which is what lets the previous
    // groups, servers and account survive a bad message.
    if (!ReadServerList(ar, received)) {
        CLogText::LogMobile(plat::core::kError,
                            "server list: the message ends inside its %zu groups and %zu servers; refused, "
                            "the servers kept before stay",
                            received.groups.size(), received.servers.size());
        return false;
    }
    // A list with nothing in it would leave the player no server to pick: the last good one is worth more.
    if (received.groups.empty() && received.servers.empty()) {
        CLogText::LogMobile(plat::core::kError,
                            "server list: the account server sent an empty list (no groups, no servers); "
                            "refused, the servers kept before stay");
        return false;
    }

    if (GetPlayerFacts().InField()) CRootLayer::GetInstance()->Reset();
    m_vecServerGroup.clear();
    m_vecServerList.clear();
    g_NetAccount.SetCurrentAccount(received.account);

    m_vecServerGroup = std::move(received.groups);
    // The sort is stable, so groups with equal order values keep the sequence in which they were
    // sent: orders 2, 1, 1 put the second and third group first, in that order.
    std::stable_sort(m_vecServerGroup.begin(), m_vecServerGroup.end(),
                     [](const SERVER_GROUP_INFO& a, const SERVER_GROUP_INFO& b) { return a.m_nOrder < b.m_nOrder; });
    g_NetAccount.m_vecEnterInfo.clear();

    const std::string clientVersion = ClientVersion();
    CConnectManager* manager = CConnectManager::GetInstance();
    IServerListWindows& windows = GetServerListWindows();
    const bool login = windows.HasLoginWindow();
    int fallback = -1; // position in the kept list of the last recommended server
    bool preselected = false;
    for (ReceivedServer& server : received.servers) {
        // A name that fails the text check is blanked, but the server stays in the list and can
        // still be chosen by its index.
        if (!CTargetSDK::IsSdkText(server.name, kMaxServerNameBytes, "a server name of the server list (18974)"))
            server.name.clear();
        // The hook takes its arguments by reference. It works on a copy of the recommended flag,
        // while load and name are changed directly in the received entry and reach AddServerList
        // that way.
        bool recommended = server.recommended;
        std::string versionText = kUnsetVersion;
        std::string keyText;
        if (!SetServerList_Publisher(server.serverIndex, recommended, server.load, server.name, versionText, keyText) ||
            versionText != clientVersion)
            continue;
        // Inside the loop on purpose of order: the first server that passes the version test
        // triggers the check once, and the return skips the rest of the list and the window
        // updates.
        if (manager && manager->GetConnectedPlace() == CONNECTTO_GAME) {
            // Reconnecting to the game server: the list is only the occasion for the health check.
            g_NetAccount.GameServerHealthChecK();
            return true;
        }
        AddServerList(server.groupId, server.load, server.serverIndex, server.name, server.byteValue, server.newFlag,
                      server.bracketNumber, server.flagA, server.flagB, recommended, server.lastConnected, keyText,
                      server.detailText, server.raceLimit);
        // A reference into the vector, good until the next AddServerList may move the elements; it
        // is not used past this round.
        const SERVER_LIST_INFO& kept = m_vecServerList.back();
        const std::string icon = GetStateIconFileName(kept.m_nState);
        // Tests the flag as received, not the copy the hook may have changed. The index counts
        // kept servers, so skipped ones do not shift it.
        if (server.recommended) fallback = static_cast<int>(m_vecServerList.size()) - 1;
        // If several servers carry the flag, each one sets the login window in turn and the last
        // one stays shown.
        if (server.lastConnected) {
            preselected = true;
            if (login) windows.SetLoginServer(kept, icon);
        }
        if (login) windows.CheckLoginServer(kept.m_nServerIndex, icon);
    }

    if (!preselected && !m_vecServerList.empty() && login) {
        // With servers 0 and 2 recommended, entry 2 is chosen; with none recommended, entry 0. The
        // branch needs a non-empty list, which makes index 0 valid.
        const SERVER_LIST_INFO& chosen = m_vecServerList[fallback >= 0 ? static_cast<size_t>(fallback) : 0];
        windows.SetLoginServer(chosen, GetStateIconFileName(chosen.m_nState));
    }
    // Runs without a login window too, and also hands over an empty list when no server passed.
    windows.SetAllServerList(m_vecServerList);
    return true;
}

int CTargetPublisher::GetServerState(int load) {
    // Loads up to 50 give state 0, 51 to 70 give 1, and 71 to 254 give 2. A load of 255, the
    // highest a byte can carry, falls through to 0 again, so the state alone does not tell it from
    // a quiet server.
    if (load <= 50) return 0;
    if (load <= 70) return 1;
    if (load <= 254) return 2;
    return 0;
}

void CTargetPublisher::AddServerList(int groupId, int load, int serverIndex, const std::string& name, int byteValue,
                                     bool newFlag, int bracketNumber, bool flagA, bool flagB, bool recommended,
                                     bool lastConnected, const std::string& keyText, const std::string& detailText,
                                     int raceLimit) {
    // Only servers of the client's own version are kept: the entry carries that version.
    SERVER_LIST_INFO server =
        MakeServerListInfo(groupId, load, serverIndex, name, byteValue, newFlag, bracketNumber, flagA, flagB,
                           recommended, lastConnected, ClientVersion(), GetServerState(load));
    // These three are not parameters of MakeServerListInfo and have to be filled in before the
    // entry is moved into the list. The detail text of the message ends up in m_strCharName.
    server.m_strKeyText = keyText;
    server.m_strCharName = detailText;
    server.m_nRaceLimit = raceLimit;
    m_vecServerList.push_back(std::move(server));
}

std::string CTargetPublisher::GetStateIconFileName(int state) {
    switch (state) {
    case 1: return "ui_server_status_normal.png";
    case 2: return "ui_server_status_busy.png";
    // Covers state 0 as well as values GetServerState does not produce.
    default: return "ui_server_status_normal1.png";
    }
}

const SERVER_LIST_INFO* CTargetPublisher::FindServer(int serverIndex) const {
    // Returns a pointer into m_vecServerList, which the next accepted server list clears, so it
    // must not be stored. With duplicate indexes the first entry wins.
    for (const SERVER_LIST_INFO& server : m_vecServerList)
        if (server.m_nServerIndex == serverIndex) return &server;
    return nullptr;
}

int CTargetPublisher::GetRaceLimit(int serverIndex) const {
    const SERVER_LIST_INFO* server = FindServer(serverIndex);
    // An unknown server answers 0 as well, so a caller cannot tell it from a server whose limit is
    // 0.
    return server ? server->m_nRaceLimit : 0;
}

bool CTargetPublisher::IsActiveServer(int serverIndex) const {
    const SERVER_LIST_INFO* server = FindServer(serverIndex);
    return server && server->m_bActive;
}

bool CTargetPublisher::IsLastConnect() const {
    return std::any_of(m_vecServerList.begin(), m_vecServerList.end(),
                       [](const SERVER_LIST_INFO& server) { return server.m_bLastConnect; });
}

void CTargetPublisher::OpenServerSelect() {
    // The window is opened first and filled second, because the list is delivered to it through
    // the window interface.
    OPEN_UIFRAME("CWndAllServerList", 0, true, true);
    GetServerListWindows().SetAllServerList(m_vecServerList);
}

void CTargetPublisher::OpenServerSelect(int) {
    // This overload ignores its argument and replaces the login, title and character screens with
    // CWndServerSelect, whereas the one without arguments just opens the all-servers window.
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->DeleteLoginWindow();
    CRootLayer* root = CRootLayer::GetInstance();
    root->DeleteFrame("CWndTitleBackground");
    root->DeleteFrame("CWndCharacterSelect");
    OPEN_UIFRAME("CWndServerSelect", 0, true, true);
    GetServerListWindows().FillServerSelect(m_vecServerGroup, m_vecServerList);
}

void CTargetPublisher::OnPingResult() {
    // The result goes out even without an SDK object; what follows merely shows the values in the
    // windows. The cast drops the fraction, so 35.9 is shown as 35.
    g_NetAccount.SendPingResultSend();
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk) return;
    for (const CPingTestResultData& result : sdk->m_vecPingTestResult)
        GetServerListWindows().PushPingResult(result.m_nServerIndex, static_cast<int>(result.m_fResult2));
}

void CTargetPublisher::AutoLogin() {
    // Turning auto-login off sends the player to the all-servers window: at most one more round.
    for (;;) {
        if (!IsAutoLogin()) {
            OpenServerSelect();
            return;
        }
        const SERVER_LIST_INFO* last = nullptr;
        // The first server that was last connected and has a non-zero m_nCharNumber is taken; the
        // last-connected flag alone is not enough.
        for (const SERVER_LIST_INFO& server : m_vecServerList)
            if (server.m_bLastConnect && server.m_nCharNumber != 0) {
                last = &server;
                break;
            }
        // A traffic value of 254 still logs in, 255 does not. After SetAutoLogin(false) the next
        // round finds auto-login off and opens the window.
        if (!last || last->m_nTraffic > 254) {
            // What the account connection's SetAutoLogin(false) does, on this object itself.
            SetAutoLogin(false);
            continue;
        }
        g_NetAccount.SetSelectedServerName(last->m_strName);
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        // The index is stored and flushed before the select request is sent, so it is already
        // saved whatever the server answers.
        store->setIntegerForKey("LastServerIndex", last->m_nServerIndex);
        store->flush();
        g_NetAccount.SendSelectServer(last->m_nServerIndex);
        return;
    }
}

namespace {

// The connections ask the edition's publisher, while there is one.
struct CNetPublisherAnswers final : INetPublisher {
    // These methods use GetInstance without a null test and rely on the hook to withhold the
    // interface while there is no publisher. Callers should therefore fetch it through the hook
    // for each use instead of keeping the pointer.
    std::string GetAccount() override { return CTargetPublisher::GetInstance()->GetAccount(); }
    std::string GetPassword() override { return CTargetPublisher::GetInstance()->GetPassword(); }
    std::string GetToken() override { return CTargetPublisher::GetInstance()->GetToken(); }
    void BlindIllegalText(std::string& text) override {
        CTargetPublisher::GetInstance()->OnReplaceIlligalTextToBlind(text);
    }
    // The result is dropped: the connection does not learn whether the list was accepted.
    void OnServerList(CAr& ar) override { CTargetPublisher::GetInstance()->OnServerList(ar); }
    bool FindServerName(int nServer, std::string& name) override {
        const SERVER_LIST_INFO* kept = CTargetPublisher::GetInstance()->FindServer(nServer);
        // For an unknown server `name` keeps what the caller had in it.
        if (!kept) return false;
        name = kept->m_strName;
        return true;
    }
    void SetAutoLogin(bool bOn) override { CTargetPublisher::GetInstance()->SetAutoLogin(bOn); }
    bool IsAutoLogin() override { return CTargetPublisher::GetInstance()->IsAutoLogin(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallTargetPublisher() {
    SetNetPublisherHook([]() -> INetPublisher* {
        // One shared object is enough because it has no state of its own; the publisher is looked
        // up on each call, so replacing it needs no new hook.
        static CNetPublisherAnswers answers;
        return CTargetPublisher::GetInstance() ? &answers : nullptr;
    });
    INSTALL_RTTI_CLASS(CTargetPublisher);
}
