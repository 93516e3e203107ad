#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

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
// the uncompress worker and the data-loading thread while the main thread draws the ratio.
class CFTP_Loading : public CFrameLayer {
    RTTI_DECLARE(CFTP_Loading)
public:
    static constexpr int kSoundCount = 134; // sound ids 0 .. 133 are preloaded
    static constexpr int kSoundsPerFrame = 5;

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
};
