#include "patch/FTP_Update.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/Sha256.h"
#include "core/StringUtil.h"
#include "data/Project.h"
#include "data/PropManager.h"
#include "net/NetAccount.h"
#include "platform/store/user_default.h"
#include "resource/ResFile.h"
#include "shell/Config.h"
#include "shell/SoundPlayer.h"
#include "ui/UIXmlManager.h"

namespace {

constexpr const char* kLocalList = "crc.txt";
constexpr const char* kServerList = "crc_server.txt";
constexpr const char* kResumeList = "crc_resume.txt";

// The patcher whose connect or download thread this is, if any.
thread_local const CFTP_Update* t_pTransferOwner = nullptr;

struct TransferOwnerScope {
    explicit TransferOwnerScope(const CFTP_Update* owner) { t_pTransferOwner = owner; }
    ~TransferOwnerScope() { t_pTransferOwner = nullptr; }
};

// Counts a thread body as at work until it returns.
struct WorkingScope {
    explicit WorkingScope(std::atomic<int>& count) : m_count(count) {}
    ~WorkingScope() { --m_count; }
    std::atomic<int>& m_count;
};

// Starts a thread of the object, counted as at work from now on; the handle stays empty (logged) when
// no thread can be made.
void StartThread(std::unique_ptr<std::thread>& handle, std::atomic<int>& working, int (*body)(void*), CFTP_Update* self,
                 const char* what) {
    if (handle) return;
    ++working;
    try {
        handle = std::make_unique<std::thread>(body, self);
    } catch (const std::exception& e) {
        --working;
        CLogText::LogMobile(plat::core::kError, "patch: the %s thread cannot be started: %s", what, e.what());
    }
}

void JoinThread(std::unique_ptr<std::thread>& handle) {
    if (!handle || handle->get_id() == std::this_thread::get_id()) return;
    if (handle->joinable()) handle->join();
    handle.reset();
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Deletes one of the patcher's list files; a path outside the resource root is left alone.
void RemoveListFile(const char* name) {
    const std::string path = MakePath(name);
    if (FileExists(path) && IsUnderResourceRoot(path)) std::remove(path.c_str());
}

// Creates a folder below the resource root unless that would leave the root: its deepest existing
// ancestor must resolve inside the root (a link there could lead anywhere). False when refused.
bool CreateDirUnderRoot(const std::string& relative) {
    const std::string path = MakePath(relative);
    std::string ancestor = path;
    while (!ancestor.empty() && !FileExists(ancestor)) {
        const size_t cut = ancestor.find_last_of('/', ancestor.size() > 1 ? ancestor.size() - 2 : 0);
        ancestor = cut == std::string::npos ? std::string() : ancestor.substr(0, cut + 1);
    }
    if (ancestor.empty() || !IsUnderResourceRoot(ancestor + (ancestor.back() == '/' ? "" : "/") + ".probe"))
        return false;
    CreateDir(path.c_str());
    return true;
}

} // namespace

CFTP_Update::CFTP_Update(IPatchScreen* screen) : m_pScreen(screen) {
    char version[256] = {};
    GetPatchEdition().GetAppVersion(version, sizeof version);
    // A platform that names no app version (no Java side) keeps the configured one: an empty version
    // would make the address ".../aos//".
    CConfig* config = CConfig::GetInstance();
    if (version[0] != '\0' && config) config->m_strVersion = StringFormat("%s", version);
    if (version[0] == '\0' && config) std::snprintf(version, sizeof version, "%s", config->m_strVersion.c_str());

    // The edition's SDK may name the patch server; every other edition takes the deployment setting.
    std::string address;
    address = GetPatchEdition().GetCDNAddress();
    if (address.empty()) address = g_NetAccount.GetPatchAddress();
    m_strBaseAddress = MakeBaseAddress(address, version);

    m_nAPKVersion = plat::store::UserDefault::getInstance()->getIntegerForKey("APKVersion", 0);
}

CFTP_Update::~CFTP_Update() {
    CloseConnectThread();
    CloseDownloadThread();
    CloseLoadThread();
    CloseFTPServer();
}

// Threads -------------------------------------------------------------------------------------------

void CFTP_Update::CreateConnectThread() {
    StartThread(m_pConnectThread, m_nWorkingThreads, &CFTP_Update::OnThreadConnect, this, "connect");
}

void CFTP_Update::CreateDownloadThread() {
    StartThread(m_pDownloadThread, m_nWorkingThreads, &CFTP_Update::OnThreadDownload, this, "download");
}

void CFTP_Update::CreateLoadThread() {
    StartThread(m_pLoadThread, m_nWorkingThreads, &CFTP_Update::OnThreadDataLoad, this, "data-load");
}

void CFTP_Update::CloseConnectThread() {
    JoinThread(m_pConnectThread);
}

void CFTP_Update::CloseDownloadThread() {
    JoinThread(m_pDownloadThread);
}

void CFTP_Update::CloseLoadThread() {
    JoinThread(m_pLoadThread);
}

bool CFTP_Update::IsTransferThread() const {
    return t_pTransferOwner == this;
}

int CFTP_Update::OnThreadConnect(void* patcher) {
    CFTP_Update* self = static_cast<CFTP_Update*>(patcher);
    const WorkingScope working(self->m_nWorkingThreads);
    const TransferOwnerScope owner(self);
    for (;;) {
        std::lock_guard<std::mutex> lock(self->m_connectLock);
        if (self->IsStopRequested()) return 0;
        if (self->OnUpdateConnect(0.0f) == 0) return 0;
    }
}

int CFTP_Update::OnThreadDownload(void* patcher) {
    CFTP_Update* self = static_cast<CFTP_Update*>(patcher);
    const WorkingScope working(self->m_nWorkingThreads);
    const TransferOwnerScope owner(self);
    for (;;) {
        if (self->IsStopRequested()) return 0;
        int result = 0;
        {
            std::lock_guard<std::mutex> lock(self->m_downloadLock);
            result = self->OnUpdate(0.0f);
        }
        if (result == UPDATE_FILE_DONE || result == UPDATE_RESTART_FILE) continue;
        if (result == UPDATE_ALL_DONE) self->CloseFTPServer();
        return 0;
    }
}

int CFTP_Update::OnThreadDataLoad(void* patcher) {
    CFTP_Update* self = static_cast<CFTP_Update*>(patcher);
    const WorkingScope working(self->m_nWorkingThreads);
    std::lock_guard<std::mutex> lock(self->m_loadLock);
    IPatchScreen* screen = self->m_pScreen;
    // The status labels stay shown; engine nodes change on the main thread, which is asked to.
    if (screen) screen->RequestStatusLabels();
    // 0: the packs, emptied by the updater step before the screen opened, indexed again.
    if (screen) screen->LoadResFiles();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 1: the sound table; the main thread then preloads the sounds.
    CSoundPlayer::GetInstance()->InitSoundFiles(false);
    GetPatchEdition().SoundTableLoaded();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 2: the window layout tables and the font table, read again from the packs now on the device. The
    // main thread alone reads the tables in use: the new ones are built aside and handed over.
    std::unique_ptr<CUIXmlManager> layouts = CUIXmlManager::Build(false);
    if (screen) screen->HandOverLayouts(std::move(layouts));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 3: nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 4: the game data.
    prj.OpenProject("vellox.prj");
    int failed = 0, tables = 0;
    if (CPropManager* manager = CPropManager::GetInstance()) {
        tables = manager->GetCount();
        for (const CPropManager::Entry& entry : manager->GetEntries()) failed += entry.loaded ? 0 : 1;
    }
    CLogText::LogMobile(plat::core::kInfo, "loading: game data open, %d tables, %d not loaded", tables, failed);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    GetPatchEdition().GameDataLoaded();
    return 0;
}

// Reports ------------------------------------------------------------------------------------------

int CFTP_Update::Report(int code, int detail, const std::string& name) {
    CLogText::LogMobile(code == REPORT_ASK_FIRST ? 4 : 6, "patch: code %d, detail %d, file \"%s\"", code, detail,
                        name.c_str());
    if (m_pScreen) m_pScreen->DownloadFailFromUpdater(code, detail, name);
    return 0;
}

void CFTP_Update::FileRemoveErrorSet(std::string name) {
    Report(REPORT_REMOVE_FAILED, REPORT_REMOVE_FAILED, name);
}

void CFTP_Update::SetCurrentFile(const std::string& key, const unsigned char* digest) {
    std::lock_guard<std::mutex> lock(m_currentLock);
    m_strCurrentFile = key;
    if (digest) std::memcpy(m_currentDigest, digest, sizeof m_currentDigest);
}

void CFTP_Update::GetCurrentDigest(unsigned char* digest) const {
    std::lock_guard<std::mutex> lock(m_currentLock);
    std::memcpy(digest, m_currentDigest, sizeof m_currentDigest);
}

std::string CFTP_Update::GetCurrentFile() const {
    std::lock_guard<std::mutex> lock(m_currentLock);
    return m_strCurrentFile;
}

void CFTP_Update::OnProgress(uint64_t total, uint64_t now) {
    if (total == 0) return;
    m_nTotalAnnounced = total;
    m_nBytesReceived = now;
}

// The connect thread ------------------------------------------------------------------------------

int CFTP_Update::OnUpdateConnect(float) {
    switch (m_nConnectState) {
    case CONNECT_START:
        if (!CheckNetworkState()) return Report(REPORT_NO_NETWORK, -1, "");
        m_nConnectState = CONNECT_SERVER;
        return 1;
    case CONNECT_SERVER: {
        // The first request only proves that the server answers: a write error of its body counts too.
        const int result = ConnectFTPServer();
        if (result != 0 && result != 23) return Report(REPORT_CONNECT_FAILED, result, "");
        m_nConnectState = CONNECT_VERSION_CHECK;
        return 1;
    }
    case CONNECT_VERSION_CHECK: {
        int detail = 0;
        m_nCheckOutcome = VersionCheck(detail);
        if (m_nCheckOutcome == CHECK_LIST_FETCH_FAILED) return Report(REPORT_LIST_FETCH_FAILED, detail, "");
        if (m_nCheckOutcome == CHECK_LIST_EMPTY) return Report(REPORT_LIST_EMPTY, 0, "");
        m_nConnectState = CONNECT_LIST_SETTING;
        return 1;
    }
    case CONNECT_LIST_SETTING:
        if (m_nCheckOutcome != CHECK_SAME_LISTS) {
            DownLoadListSetting(m_nCheckOutcome);
            // The screen asks the player and starts a new attempt once the player agrees.
            if (m_pScreen && m_pScreen->IsAskFirst()) return Report(REPORT_ASK_FIRST, -1, "");
        }
        m_nConnectState = CONNECT_WAIT;
        return 1;
    case CONNECT_WAIT: m_nConnectState = CONNECT_END; return 1;
    case CONNECT_END:
        m_nCheckOutcome = 0;
        if (m_pScreen) m_pScreen->PushDownloadStage();
        return 0;
    default: CLogText::LogMobile(plat::core::kError, "patch: connect state %d is not known", m_nConnectState); return 0;
    }
}

int CFTP_Update::VersionCheck(int& error) {
    CreateDir(MakePath("").c_str());
    // A damaged install is found before the lists are compared: its lines go, and the comparison
    // fetches those files again.
    m_nDamagedFiles = CheckInstall();
    const int outcome = FetchAndCompareLists(error);
    if (outcome == CHECK_LIST_FETCH_FAILED && m_nDamagedFiles > 0) {
        // Nothing can mend the install without the server's list: the screen says so, rather than the
        // game data's load going on with damaged files.
        CLogText::LogMobile(plat::core::kError,
                            "patch: %d installed files are damaged and the server's list cannot be had (%d)",
                            m_nDamagedFiles, error);
        error = DETAIL_INSTALL_DAMAGED;
    }
    return outcome;
}

int CFTP_Update::FetchAndCompareLists(int& error) {
    RemoveListFile(kServerList);

    const char* remote = CConfig::GetInstance()->IsLowDevice() ? "crc_low.txt" : "crc.txt";
    // A list past its bound ends as oversize (63); one whose connection closed before its announced
    // length ends with libcurl's partial-file result.
    error = FileDownStart(remote, kServerList, 0, kMaxListBytes);
    if (error != 0) return CHECK_LIST_FETCH_FAILED;
    // A list is whole only when the server said where it ends: one that ends where the connection
    // closed may have lost whole lines, and their files would be taken for withdrawn ones.
    if (!m_bBodyEndKnown) {
        CLogText::LogMobile(plat::core::kError,
                            "patch: the server's list came without a length or a chunked end: it is not used");
        RemoveListFile(kServerList);
        error = DETAIL_LIST_UNBOUNDED;
        return CHECK_LIST_FETCH_FAILED;
    }

    unsigned char localDigest[SHA256::DIGEST_SIZE], serverDigest[SHA256::DIGEST_SIZE];
    const bool localHashed = sha256ByFile(MakePath(kLocalList), localDigest);
    const bool serverHashed = sha256ByFile(MakePath(kServerList), serverDigest);

    m_mapLocal.clear();
    m_mapServer.clear();
    m_mapResume.clear();
    const bool localRead = CRC_Read(kLocalList, &m_mapLocal);
    ListRead server;
    const bool serverRead = CRC_Read(kServerList, &m_mapServer, &server);
    CRC_Read(kResumeList, &m_mapResume);
    m_nRefusedLines = server.refused;

    // Every line of a whole list ends with its line end: a last line without one is a list whose
    // transfer was cut (a server that closes the connection with no length announced). Acting on it
    // would take the missing files for withdrawn ones.
    if (server.endedInLine) {
        CLogText::LogMobile(plat::core::kError,
                            "patch: the server's list ends inside a line: it was cut short and is not used");
        error = DETAIL_LIST_CUT;
        return CHECK_LIST_FETCH_FAILED;
    }
    if (m_nRefusedLines > 0)
        CLogText::LogMobile(plat::core::kWarn,
                            "patch: %d lines of the server's list are refused; their files are not fetched",
                            m_nRefusedLines);

    // Two lists are the same only when both could be digested: two missing files are not.
    if (localHashed && serverHashed && std::memcmp(localDigest, serverDigest, sizeof localDigest) == 0) {
        CLogText::LogMobile(plat::core::kInfo, "patch: the server's list is the device's; nothing to fetch");
        return CHECK_SAME_LISTS;
    }
    // An empty or wholly refused server list would make every local file look withdrawn: it changes
    // nothing on the device.
    if (!serverRead || m_mapServer.empty()) return CHECK_LIST_EMPTY;
    CLogText::LogMobile(plat::core::kInfo,
                        localRead ? "patch: the server lists %d files; the device's list differs"
                                  : "patch: the server lists %d files; the device has no list",
                        static_cast<int>(m_mapServer.size()));
    return localRead ? CHECK_FETCH_DIFFERENCE : CHECK_FETCH_ALL;
}

void CFTP_Update::DownLoadListSetting(int outcome) {
    SetDownList(outcome);
    m_nFileCount = static_cast<int>(m_mapDownload.size());
    m_nTotalBytes = GetTotalFileSize(&m_mapDownload);
    CLogText::LogMobile(plat::core::kInfo, "patch: %d files to check and fetch, %llu bytes", m_nFileCount,
                        static_cast<unsigned long long>(m_nTotalBytes));
    if (m_pScreen) {
        m_pScreen->SetFileCount(m_nFileCount);
        // The bytes of files finished by earlier attempts stay counted, so the gauge goes on.
        m_pScreen->SetTotalBytes(m_nTotalBytes + m_pScreen->GetBytesDone());
    }
}

// The download thread ------------------------------------------------------------------------------

int CFTP_Update::OnUpdate(float) {
    if (m_mapDownload.empty()) return UpdateComplete();

    const std::string key = m_mapDownload.begin()->first;
    strFileInfo entry = m_mapDownload.begin()->second;
    m_nBytesReceived = 0;
    m_nTotalAnnounced = 0;
    SetCurrentFile(key, nullptr);

    const std::string localPath = MakePath(key);
    const std::string partPath = localPath + kPatchPartSuffix;
    if (!CreateDirUnderRoot(entry.strDir) || !IsUnderResourceRoot(localPath) || !IsUnderResourceRoot(partPath)) {
        CLogText::LogMobile(plat::core::kError, "patch: \"%s\" would lie outside the resource root", key.c_str());
        m_nTimeoutRetries = 0;
        Report(23, 23, key);
        return UPDATE_STOP;
    }

    // Until the file is verified, the local list holds no valid digest for it; the resume list tells a
    // later attempt what was being fetched.
    CRC_Update(MakePath(kLocalList), entry, true);
    CRC_Update(MakePath(kResumeList), entry, false);

    for (int pass = 0;; ++pass) {
        if (pass > 0) {
            Report(REPORT_DOWNLOAD_FAILED, DETAIL_SERVER_NOT_READY, key);
            return UPDATE_STOP;
        }
        m_nResumeOffset = 0;
        if (CheckSameFileAt(localPath, entry)) {
            RemoveUnderRoot(partPath);
            break;
        }
        SetCurrentFile(key, entry.digest);

        // The body goes to the temporary file beside the live one. An earlier attempt's temporary file
        // is continued when the resume list says it belongs to this very version and it is a true
        // beginning of the file; one already whole is verified as it is; anything else starts afresh.
        const auto resume = m_mapResume.find(key);
        const bool sameVersion = resume != m_mapResume.end() && resume->second.strDir == entry.strDir &&
                                 resume->second.strName == entry.strName && resume->second.SameDigest(entry.digest);
        const int64_t partial = GetFileSize(partPath.c_str());
        bool whole = false;
        if (sameVersion && partial > 0 && static_cast<uint64_t>(partial) < entry.nSize)
            m_nResumeOffset = static_cast<uint64_t>(partial);
        else if (sameVersion && partial >= 0 && static_cast<uint64_t>(partial) == entry.nSize)
            whole = CheckSameFileAt(partPath, entry);
        if (!whole && m_nResumeOffset == 0) RemoveUnderRoot(partPath);

        if (!whole) {
            CHttpHeaders headers;
            FileHeaderGet(key, &headers);
            uint32_t serverDate = 0, serverTime = 0;
            FileHeaderDateGet(&headers, serverDate, serverTime);
            // The server has not been given this version yet. Date and time are compared each on its own.
            if (serverDate != 0 && serverTime != 0 && entry.nDate >= serverDate && entry.nTime > serverTime) {
                Report(REPORT_DOWNLOAD_FAILED, DETAIL_SERVER_NOT_READY, key);
                return UPDATE_STOP;
            }

            const int result = Fetch(key, partPath, key, m_nResumeOffset, entry.nSize);
            if (result == 28 && m_nTimeoutRetries <= 2) {
                ++m_nTimeoutRetries;
                return UPDATE_RESTART_FILE;
            }
            // 33: the server did not deliver the requested range; the test below decides. On any other
            // failure the temporary file stays as the resumable beginning of the file (never longer
            // than its listed size), and the live file as it was.
            if (result != 0 && result != 33) {
                m_nTimeoutRetries = 0;
                Report(result, result, key);
                return UPDATE_STOP;
            }
        }
        if (CheckSameFileAt(partPath, entry)) {
            // The verified file takes the live name in one step: the old version stays whole until then.
            if (std::rename(partPath.c_str(), localPath.c_str()) == 0) break;
            CLogText::LogMobile(plat::core::kError, "patch: \"%s\" is verified but cannot take its name", key.c_str());
            RemoveUnderRoot(partPath);
            m_nTimeoutRetries = 0;
            Report(23, 23, key);
            return UPDATE_STOP;
        }
        CLogText::LogMobile(plat::core::kError, "patch: \"%s\" failed its size and digest test and is deleted",
                            key.c_str());
        RemoveUnderRoot(partPath);
    }

    CRC_Update(MakePath(kLocalList), entry, false);
    CLogText::LogMobile(plat::core::kInfo, "patch: %s verified, %llu bytes", key.c_str(),
                        static_cast<unsigned long long>(entry.nSize));
    m_nTimeoutRetries = 0;
    m_nResumeOffset = 0;
    if (m_pScreen) {
        m_pScreen->AddBytesDone(entry.nSize);
        m_pScreen->SetFileCount(m_nFileCount);
        unsigned char digest[strFileInfo::DIGEST_SIZE];
        GetCurrentDigest(digest);
        m_pScreen->SetLastDoneDigest(digest);
    }
    m_mapDownload.erase(key);
    return UPDATE_FILE_DONE;
}

int CFTP_Update::UpdateComplete() {
    const std::string local = MakePath(kLocalList);
    const std::string server = MakePath(kServerList);
    if (FileExists(server)) RemoveListFile(kLocalList);
    RemoveListFile(kResumeList);
    if (IsUnderResourceRoot(server) && IsUnderResourceRoot(local) && std::rename(server.c_str(), local.c_str()) != 0)
        CLogText::LogMobile(plat::core::kError, "patch: %s cannot be moved over %s", kServerList, kLocalList);
    // A list with refused lines is not the whole patch the server meant: the completion says so.
    if (m_nRefusedLines > 0)
        CLogText::LogMobile(plat::core::kWarn,
                            "patch: complete, but %d lines of the server's list were refused and their files "
                            "not fetched",
                            m_nRefusedLines);
    else
        CLogText::LogMobile(plat::core::kInfo, "patch: complete");
    if (m_pScreen) {
        m_pScreen->SetRefusedLines(m_nRefusedLines);
        m_pScreen->SetUpdateComplete();
        if (m_pScreen->HasConsent()) GetPatchEdition().SendTracking("SendTrackingPrivacyComplete");
    }
    return UPDATE_ALL_DONE;
}

bool CFTP_Update::RemoveResourceFile(const std::string& key) {
    return RemoveUnderRoot(MakePathWithDir("", key));
}

bool CFTP_Update::RemoveUnderRoot(const std::string& path) {
    if (!FileExists(path)) return true;
    if (!IsUnderResourceRoot(path)) {
        CLogText::LogMobile(plat::core::kError, "patch: \"%s\" lies outside the resource root and is not deleted",
                            path.c_str());
        return false;
    }
    // unlink, not remove: a folder of that name is never deleted.
    return ::unlink(path.c_str()) == 0;
}

// Permissions --------------------------------------------------------------------------------------

namespace {

int GiveMode775(const char* path, const struct stat* st, int kind, FTW*) {
    // Links are neither followed nor changed: their targets may lie anywhere.
    if ((kind == FTW_F && S_ISREG(st->st_mode)) || kind == FTW_D || kind == FTW_DP) ::chmod(path, 0775);
    return 0;
}

} // namespace

void CFTP_Update::PermissionDir() {
    const std::string root = MakePath("");
    if (root.empty()) return;
    ::nftw(root.c_str(), GiveMode775, 16, FTW_PHYS);
}
