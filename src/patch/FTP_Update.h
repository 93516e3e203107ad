#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "patch/HttpHeaders.h"
#include "patch/PatchList.h"
#include "patch/PatchScreen.h"

// The patch downloader: brings the resource files under the resource root up to date from the HTTP
// patch server before the game data are opened. The patch screen makes one object per attempt and
// drives it through two threads:
//   - the connect thread (OnUpdateConnect, states 99 to 105) checks that the server answers, fetches
//     the server's file list into "crc_server.txt", compares it with the device's "crc.txt" and either
//     posts stage message 1002 (start the download) or reports a code that the screen turns into a
//     message (a failure, or 1004: ask the player first);
//   - the download thread (OnUpdate) fetches the files of the download list one by one, continues a
//     file an earlier attempt began when its digest has not changed, refuses a file the server has
//     not been given yet, verifies every file by size and SHA-256 digest, and records progress in the
//     list files so that an interrupted patch goes on later. A file is written to a temporary name
//     beside it (kPatchPartSuffix) and renamed over it only once its size and digest are right, so a
//     bad download never costs the device its good copy; no transfer writes past the listed size, and an
//     interrupted one is continued from its temporary file. Files the new list withdraws are deleted
//     only once every listed file is in place.
// A second object of the screen runs the data-load thread (OnThreadDataLoad) once the patch is
// complete: it indexes the packs, builds the sound table, reads the window layout tables aside for the
// main thread to install and opens the game data.
//
// List files under the resource root: "crc.txt" (what the device holds; while a patch runs, lines
// with digest "0" mark files being replaced or removed), "crc_server.txt" (the list just fetched;
// moved over "crc.txt" when the patch completes) and "crc_resume.txt" (every file whose transfer
// began; deleted on completion). A failed HTTP status leaves its body in "httpErrorLog__<name>__.txt".
//
// All transfers of one object go through one libcurl easy handle, used by one thread at a time. Every
// local path is checked to lie under the resource root before anything is written, created or deleted
// there. The counters the screen draws from are atomic or read under a lock.
class CFTP_Update {
public:
    // Connect states; the screen sets CONNECT_START before it starts the connect thread.
    enum : int {
        CONNECT_START = 99,
        CONNECT_SERVER = 100,
        CONNECT_VERSION_CHECK = 101,
        CONNECT_LIST_SETTING = 103,
        CONNECT_WAIT = 104,
        CONNECT_END = 105,
    };
    // Results of a download step.
    enum : int { UPDATE_STOP = 5, UPDATE_ALL_DONE = 6, UPDATE_FILE_DONE = 7, UPDATE_RESTART_FILE = 10 };
    // Outcomes of the list check.
    enum : int {
        CHECK_FETCH_ALL = 1,
        CHECK_FETCH_DIFFERENCE = 2,
        CHECK_SAME_LISTS = 4,
        CHECK_LIST_FETCH_FAILED = 1001,
        CHECK_LIST_EMPTY = 1005,
    };
    // Codes reported to the screen (beside transfer results, which are reported as they are).
    enum : int {
        REPORT_CONNECT_FAILED = 1000,
        REPORT_LIST_FETCH_FAILED = 1001,
        REPORT_DOWNLOAD_FAILED = 1002,
        REPORT_NO_NETWORK = 1003,
        REPORT_ASK_FIRST = 1004,
        REPORT_LIST_EMPTY = 1005,
        REPORT_REMOVE_FAILED = -2000,
        DETAIL_SERVER_NOT_READY = -2001, // stale server copy, or a file that failed verification
        DETAIL_LIST_CUT = -2002,         // the server's list ended inside a line: it was cut short
        DETAIL_LIST_UNBOUNDED = -2003,   // the server's list came with neither a length nor a chunked end
    };
    // The largest file list the server may send; a longer one ends its transfer as oversize (63).
    static constexpr uint64_t kMaxListBytes = 8 << 20;
    static constexpr long kDefaultLowSpeedTime = 10;   // seconds below 1 byte per second end a transfer
    static constexpr long kDefaultConnectTimeout = 10; // seconds

    // Reports go to `screen`, which must outlive the object's threads (null: reports are only logged).
    explicit CFTP_Update(IPatchScreen* screen);
    // Joins the threads, then releases the transfer handle.
    ~CFTP_Update();
    CFTP_Update(const CFTP_Update&) = delete;
    CFTP_Update& operator=(const CFTP_Update&) = delete;

    // Threads --------------------------------------------------------------------------------------
    // Start the thread unless it runs; a thread that cannot be made leaves the handle empty.
    void CreateConnectThread();
    void CreateDownloadThread();
    void CreateLoadThread();
    // Join the thread when it runs and clear the handle (not from the thread itself).
    void CloseConnectThread();
    void CloseDownloadThread();
    void CloseLoadThread();
    bool IsConnectThreadRunning() const { return m_pConnectThread != nullptr; }
    bool IsDownloadThreadRunning() const { return m_pDownloadThread != nullptr; }
    // Whether a thread of this object is still at work (started and its body not yet returned).
    bool IsWorking() const { return m_nWorkingThreads.load() > 0; }
    // Ends the work of the threads soon: a running transfer is aborted at its next progress call (at
    // least once a second) and no further step starts. For a screen that closes mid-patch.
    void RequestStop() { m_bStopRequested = true; }
    bool IsStopRequested() const { return m_bStopRequested.load(); }
    // The thread bodies: each step under the body's own lock.
    static int OnThreadConnect(void* patcher);
    static int OnThreadDownload(void* patcher);
    // The data load: packs, sound table, layout tables (handed to the screen), game data; then the
    // screen's m_loadComplete. 0.
    static int OnThreadDataLoad(void* patcher);

    // Steps ----------------------------------------------------------------------------------------
    // One step of the connect state machine: 1 to be called again, 0 to end the thread.
    int OnUpdateConnect(float dt);
    // Fetches and compares the lists; the outcome, with the transfer result in `error`.
    int VersionCheck(int& error);
    // Makes the download list for an outcome and publishes its size and byte total to the screen.
    void DownLoadListSetting(int outcome);
    // Works on the first entry of the download list: UPDATE_STOP, UPDATE_ALL_DONE, UPDATE_FILE_DONE or
    // UPDATE_RESTART_FILE.
    int OnUpdate(float dt);
    // Moves the server list over the local one and tells the screen; UPDATE_ALL_DONE.
    int UpdateComplete();
    bool CheckNetworkState() { return true; }
    int GetAPKVersion() const { return m_nAPKVersion; }
    // Reports -2000 with the name; no step of the patch calls it.
    void FileRemoveErrorSet(std::string name);
    // Gives the resource root and the folders and files under it mode 775; links are not followed.
    // No step of the patch calls it.
    void PermissionDir();

    // Lists ----------------------------------------------------------------------------------------
    // Reads MakePath(name) into the list (entries replace those of the same key); false when the file
    // cannot be opened. The reader's counts go to `read` when given.
    struct ListRead {
        int refused = 0;          // lines refused
        bool endedInLine = false; // the last line had no line end
    };
    bool CRC_Read(std::string name, PatchFileList* list, ListRead* read = nullptr);
    // Appends one line for the entry to the list file at a full path; false when it cannot be written.
    bool CRC_Update(std::string path, strFileInfo entry, bool blankDigest);
    // Fills the download list for an outcome: the server list for CHECK_FETCH_ALL; for
    // CHECK_FETCH_DIFFERENCE the entries whose digest differs from the local list or whose file is
    // missing or of another size. The local files the server no longer lists are marked in "crc.txt"
    // with a blank digest and deleted (only files under the resource root; never a folder). 0.
    int SetDownList(int outcome);
    static uint64_t GetTotalFileSize(const PatchFileList* list);
    // Whether the plain file of the key has the entry's size and digest. A file that cannot be read to
    // its end never matches.
    bool CheckSameFile(std::string key, strFileInfo* entry);
    // The same test of the file at a full path.
    static bool CheckSameFileAt(const std::string& path, const strFileInfo& entry);
    // Size of a plain file (packs are not looked in); -1 when it is missing or not a regular file.
    static int64_t GetFileSize(const char* path);
    // zlib crc32 of MakePath(name), or 0 when it cannot be opened. No step of the patch calls it.
    int GetFileCRC(const char* name);
    // The first line of MakePath(name), at most 259 characters with its newline; empty when missing.
    std::string GetVersion(std::string name);
    // "version.txt" and "versionserver.txt" have the same non-empty first line.
    bool VersionCompare();

    // Transfers ------------------------------------------------------------------------------------
    // Makes the transfer handle (-1 when it cannot be made) and asks for the base address once, the
    // body discarded; the libcurl result.
    int ConnectFTPServer();
    // Releases the transfer handle; called from another thread than the transfer threads, it joins
    // them first. 1.
    int CloseFTPServer();
    // Fetches base address + remote into MakePath(local) (the remote name when `local` is empty),
    // continuing at `resumeFrom`; the file may hold at most `size` bytes (the resume offset counts): a
    // body announced or arriving longer is stopped, its file deleted, and 63 returned. Otherwise 0, a
    // libcurl result, 1000 + the HTTP status for a status outside 200-299 (the page kept, at most
    // 64 KB, in the error log), or -1 without a handle. A body that is empty still leaves a
    // (zero-length) file.
    int FileDownStart(std::string remote, std::string local, uint64_t resumeFrom, uint64_t size);
    // Asks for the response headers of base address + remote alone (a HEAD request, so the connection
    // stays open for the next transfer); the libcurl result, or -1 without a handle.
    int FileHeaderGet(std::string remote, CHttpHeaders* headers);
    // Reads the first "Last-Modified" header (capital L) as YYYYMMDD and HHMMSS; leaves both as they
    // are when there is none or it is no valid HTTP date.
    static void FileHeaderDateGet(CHttpHeaders* headers, uint32_t& date, uint32_t& time);
    // The text the screen shows for a transfer result or a patch detail code.
    std::string TextErrorCode(int code);

    // The base address from an address setting and the app version: the setting's own scheme when it
    // has "http://" or "https://", else "http://"; then "/aos/<version>/". Empty for any other scheme.
    static std::string MakeBaseAddress(const std::string& address, const std::string& version);
    // The key as a URL path: '\' becomes '/', every byte but letters, digits, "-._~" and '/' is
    // percent-escaped.
    static std::string EscapeRemoteName(const std::string& key);
    const std::string& GetBaseAddress() const { return m_strBaseAddress; }
    void SetBaseAddress(const std::string& address) { m_strBaseAddress = address; }
    void SetLowSpeedTime(long seconds) { m_nLowSpeedTime = seconds; }
    void SetConnectTimeout(long seconds) { m_nConnectTimeout = seconds; }

    // Progress of the running transfer, read by the main thread.
    uint64_t GetBytesReceived() const { return m_nBytesReceived.load(); }
    uint64_t GetTotalAnnounced() const { return m_nTotalAnnounced.load(); }
    uint64_t GetResumeOffset() const { return m_nResumeOffset.load(); }
    void GetCurrentDigest(unsigned char* digest) const;
    std::string GetCurrentFile() const;
    // Written by the progress callback of downloads.
    void OnProgress(uint64_t total, uint64_t now);

    int m_nConnectState = 0;
    int m_nCheckOutcome = 0;
    PatchFileList m_mapLocal;    // "crc.txt"
    PatchFileList m_mapServer;   // "crc_server.txt"
    PatchFileList m_mapDownload; // still to fetch; the smallest key first
    PatchFileList m_mapResume;   // "crc_resume.txt"
    int m_nFileCount = 0;        // entries of the download list when it was made
    uint64_t m_nTotalBytes = 0;  // their sizes added up
    int m_nTimeoutRetries = 0;   // restarts of the current file after a time-out in a row (0 to 3)
    int m_nRefusedLines = 0;     // lines of the server list that were refused (their files not fetched)

private:
    // Logs the report, passes it to the screen and returns 0 (the connect step's "end").
    int Report(int code, int detail, const std::string& name);
    void SetCurrentFile(const std::string& key, const unsigned char* digest);
    // Deletes the plain file of a key (or at a full path) when it lies under the resource root.
    bool RemoveResourceFile(const std::string& key);
    static bool RemoveUnderRoot(const std::string& path);
    bool IsTransferThread() const;
    // The transfer behind FileDownStart: the body to `bodyPath`, an error page to the error log named
    // after `logName`.
    int Fetch(const std::string& remote, const std::string& bodyPath, const std::string& logName, uint64_t resumeFrom,
              uint64_t limit);

    IPatchScreen* m_pScreen;
    std::string m_strBaseAddress;
    int m_nAPKVersion = 0;
    long m_nLowSpeedTime = kDefaultLowSpeedTime;
    long m_nConnectTimeout = kDefaultConnectTimeout;

    void* m_pCurl = nullptr; // the libcurl easy handle
    std::atomic<uint64_t> m_nBytesReceived{0};
    std::atomic<uint64_t> m_nTotalAnnounced{0};
    // The last fetched body's end was the server's to say (its length, met, or its chunked end), not
    // merely where the connection closed.
    bool m_bBodyEndKnown = false;
    std::atomic<uint64_t> m_nResumeOffset{0};
    mutable std::mutex m_currentLock; // guards the two below
    unsigned char m_currentDigest[strFileInfo::DIGEST_SIZE] = {};
    std::string m_strCurrentFile;

    std::vector<unsigned char> m_vReadBuffer; // GetFileCRC's blocks

    std::mutex m_connectLock;
    std::mutex m_downloadLock;
    std::mutex m_loadLock;
    std::unique_ptr<std::thread> m_pConnectThread;
    std::unique_ptr<std::thread> m_pDownloadThread;
    std::unique_ptr<std::thread> m_pLoadThread;
    std::atomic<int> m_nWorkingThreads{0};
    std::atomic<bool> m_bStopRequested{false};
};
