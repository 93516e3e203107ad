#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/FrameLayer.h"

class CUIXmlManager;

// The patch and resource-loading screen, opened by the updater step (CGameApp::OpenUpdater). It checks
// for patches and downloads them (Make), then loads the game's data on a worker thread (Load) while the
// main thread keeps drawing; the title background closes it once loading is complete.
//
// The patcher and the screen's own drawing come with the patch screens. Until then Make goes straight
// to the data load (logged), and the data load does its steps that have an owner:
//   0  the resource packs data00 .. data05 are indexed under the resource root
//   1  the sound table is built (m_soundLoadStatus 1); the main thread then preloads the sounds, five a
//      frame (m_soundLoadStatus 2 once all are)
//   2  the window layout tables and the font table are read again, aside; the main thread installs
//      them on its next update
//   3  nothing
//   4  the game-data project is opened
// and then sets m_loadComplete.
//
// The unpack progress lives here too: the total of bytes to unpack and the bytes unpacked, added to by
// the uncompress worker and the data-loading thread while the main thread draws the ratio. So do what
// the patcher's threads report: the stage-message queue and the patch progress.
class CFTP_Loading : public CFrameLayer {
    RTTI_DECLARE(CFTP_Loading)
public:
    static constexpr int kSoundCount = 134; // sound ids 0 .. 133 are preloaded
    static constexpr int kSoundsPerFrame = 5;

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

    // The open screen, or null when it is not open. Any thread.
    static CFTP_Loading* GetInstance();
    // Makes the screen (an open one is returned as it is); the root layer opens it by this name.
    static CRTTI* CreateObject();
    static void ClearInstance();
    // Closes the screen: deleted from the root layer when it is open there, else released.
    static void DestroyInstance();

    // Patch check and download, then the data load. `mode` is the patcher's start mode.
    void Make(int mode);
    // Starts the data load on its thread (once; later calls do nothing).
    void Load();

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
    std::atomic<int> m_nFileCount{0};       // files on the download list of the running attempt
    std::atomic<uint64_t> m_nBytesDone{0};  // bytes of the files finished by every attempt of the screen
    std::atomic<uint64_t> m_nTotalBytes{0}; // the download list's bytes + m_nBytesDone
    std::atomic<bool> m_bUpdateComplete{false};
    std::atomic<bool> m_bAskFirst{true}; // the patcher stops at the download question while set
    std::atomic<bool> m_bConsent{false}; // the player agreed to download in this screen
    void SetLastDoneDigest(const unsigned char* digest);
    void GetLastDoneDigest(unsigned char* digest) const;

    // Set by the data-load thread once every step is done; never cleared.
    static std::atomic<bool> m_loadComplete;
    // 0 at construction, 1 once the sound table is built, 2 once every sound is preloaded.
    static std::atomic<int> m_soundLoadStatus;

protected:
    CFTP_Loading();
    ~CFTP_Loading() override;

private:
    void OnThreadDataLoad();
    // Every frame: the layout tables once built, and the sound preload.
    void OnUpdate(float dt) override;
    void PreLoadSound();

    std::atomic<int64_t> m_nUnCompressTotalSize{0};
    std::atomic<int64_t> m_nUnCompressSize{0};
    std::mutex m_mtxLayouts;
    std::unique_ptr<CUIXmlManager> m_pBuiltLayouts; // built by the data load, not installed yet
    std::thread m_thrDataLoad;
    bool m_bLoadStarted = false;
    int m_nSoundIndex = 0;

    mutable std::mutex m_stageLock; // guards the queue, the last failure and the last-done digest
    std::vector<StageMsg> m_vStageMsg;
    StageMsg m_lastFailure;
    unsigned char m_lastDoneDigest[32] = {};
};
