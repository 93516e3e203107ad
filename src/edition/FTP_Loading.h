#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The patch and resource-loading screen. So far: its unpack progress (the total of bytes to unpack and
// the bytes unpacked, added to by the uncompress worker and the patcher's data-loading thread while the
// main thread draws the ratio), and what the patch threads report to it: the stage-message queue and
// the patch progress.
class CFTP_Loading {
public:
    // Stage messages: work the screen itself and the patch threads ask the main thread to do.
    enum : int {
        STAGE_CONNECT = 1001,  // start a patch attempt (the connect thread)
        STAGE_DOWNLOAD = 1002, // the connect thread is done: check the storage, start the download
        STAGE_ERROR = 1003,    // the patcher reported a failure or the download question
    };
    // One queued stage message; a STAGE_ERROR carries the patcher's report.
    struct StageMsg {
        int nMsg = 0;
        int nCode = 0;
        int nDetail = 0;
        std::string strName;
    };

    // The open screen, or null when it is not open.
    static CFTP_Loading* GetInstance();
    // Opens the screen (an open one is returned as it is).
    static CFTP_Loading* CreateObject();
    static void DestroyInstance();

    // Add to the open screen's counters; nothing when no screen is open. Safe from any thread: the
    // screen cannot close while the count is added.
    static void AddUnCompressTotalSize(int64_t bytes);
    static void AddUnCompressSize(int64_t bytes);

    int64_t GetUnCompressTotalSize() const { return m_nUnCompressTotalSize.load(); }
    int64_t GetUnCompressSize() const { return m_nUnCompressSize.load(); }

    // The stage-message queue, safe from any thread. The main thread takes the queued messages in order
    // (the queue is emptied under the lock) and handles the copy.
    void PushStageMsg(int message);
    // Stores the report as the last failure and queues STAGE_ERROR with it.
    void DownloadFailFromUpdater(int code, int detail, std::string name);
    std::vector<StageMsg> TakeStageMsgs();
    StageMsg GetLastFailure() const;

    // Patch progress: written by the patch threads, read by the main thread. Byte counts are 64-bit.
    std::atomic<int> m_nFileCount{0};         // files on the download list of the running attempt
    std::atomic<uint64_t> m_nBytesDone{0};    // bytes of the files finished by every attempt of the screen
    std::atomic<uint64_t> m_nTotalBytes{0};   // the download list's bytes + m_nBytesDone
    std::atomic<bool> m_bUpdateComplete{false};
    std::atomic<bool> m_bAskFirst{true};      // the patcher stops at the download question while set
    std::atomic<bool> m_bConsent{false};      // the player agreed to download in this screen
    void SetLastDoneDigest(const unsigned char* digest);
    void GetLastDoneDigest(unsigned char* digest) const;

private:
    CFTP_Loading() = default;

    std::atomic<int64_t> m_nUnCompressTotalSize{0};
    std::atomic<int64_t> m_nUnCompressSize{0};

    mutable std::mutex m_stageLock; // guards the queue, the last failure and the last-done digest
    std::vector<StageMsg> m_vStageMsg;
    StageMsg m_lastFailure;
    unsigned char m_lastDoneDigest[32] = {};
};
