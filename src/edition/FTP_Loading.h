#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "patch/PatchScreen.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CFTP_Update;
class CLabel;
class CUIXmlManager;
namespace plat::scene {
class Sprite;
}

// The patch and data-loading screen (frame 42), shown over the title background between the intro and
// the main title. The updater step (CGameApp::OpenUpdater) opens it and calls Make(0).
//
// Patching: each attempt is a new CFTP_Update whose connect thread checks the server's file list and
// whose download thread fetches the files (patch/FTP_Update.h). The threads reach the main
// thread through the stage-message queue, drained every frame:
//   1001 start an attempt (the connect thread)         posted by Start
//   1002 check the free storage, start the download    posted by the connect thread at its end
//   1003 show the failure or the download question     posted by DownloadFailFromUpdater
// Every failure ends in a popup with "재연결" (a new attempt) and "종료" (quit); before the first download
// the player is asked, and "시작" agrees. While the files come, a gauge and a text show the bytes done
// of every attempt of this screen.
//
// Data load: once the patch is complete, Load starts a second patcher's data-load thread (packs data00
// to data05, the sound table, the window layout and font tables built aside, the game data) while the
// main thread installs the tables it hands over, preloads sounds 0 to 133 five a frame and cycles a
// loading text. When the data and the sounds are in, the title background is told
// (CWndTitleBackground::CheckPrologueEnd(true)), and it closes this screen.
//
// The unpack progress lives here too: the bytes to unpack and the bytes unpacked, added to by the
// uncompress worker and the data-loading thread while the main thread draws the ratio.
//
// Byte counts are 64-bit. What the threads write (the queue, the last failure, the last-done digest)
// is under the screen's lock or atomic; engine nodes change only on the main thread.
class CFTP_Loading : public CFrameLayer, public IPatchScreen {
    RTTI_DECLARE(CFTP_Loading)
public:
    static constexpr int kFrameId = 42;
    static constexpr int kSoundCount = 134; // sound ids 0 .. 133 are preloaded
    static constexpr int kSoundsPerFrame = 5;
    static constexpr const char* kFont = "font/kopubdotumbold.ttf";
    static constexpr const char* kGaugeBack = "updater/update_gauge_back.png";
    static constexpr const char* kGaugeBar = "updater/update_gauge_bar.png";

    // Stage messages: work the screen itself and the patch threads ask the main thread to do.
    enum : int {
        STAGE_CONNECT = 1001,
        STAGE_DOWNLOAD = 1002,
        STAGE_ERROR = 1003,
    };
    // Popup buttons.
    enum : int {
        BUTTON_QUIT = 100,
        BUTTON_RETRY = 99,
        BUTTON_START = 101,
        BUTTON_RETRY_STORAGE = 102,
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

    int GetFrameId() const override { return kFrameId; }
    // Built from a record made in code (frame 42 of the UI design size): the layout tables are read
    // only by the data load. Hidden while the intro is open; the full-area touch button is hidden.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    // Mode 0 builds the patch display first; then Start.
    void Make(int mode);
    // A new attempt: the stage messages are drained every frame and 1001 is posted.
    void Start();
    // The data load on a second patcher's thread (once; later calls do nothing).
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
    void DownloadFailFromUpdater(int code, int detail, std::string name) override;
    std::vector<StageMsg> TakeStageMsgs();
    StageMsg GetLastFailure() const;

    // The popup text of a failure (code, detail) or of the download question (1004).
    std::string ErrorText(int code, int detail) const;
    // "업데이트 중 %0.1fMB/%0.1fMB (%0.3f%%)" of the bytes done and the total.
    static std::string ProgressText(uint64_t done, uint64_t total);
    // The download question for a total of bytes.
    static std::string QuestionText(uint64_t total);
    // The storage-shortage text for a total of bytes.
    static std::string StorageText(uint64_t total);
    // Whether a network is usable: always.
    bool CheckNetworkState() const { return true; }
    // Every image and font path of the screen: as it is.
    static std::string MakeEmbedPath(const std::string& path) { return path; }
    // The data load after the patch has been started (by the first frame after the completion).
    bool IsDataLoadStarted() const { return m_bLoadStarted; }

    // Patch progress: written by the patch threads, read by the main thread.
    std::atomic<int> m_nFileCount{0};       // files on the download list of the running attempt
    std::atomic<uint64_t> m_nBytesDone{0};  // bytes of the files finished by every attempt of the screen
    std::atomic<uint64_t> m_nTotalBytes{0}; // the download list's bytes + m_nBytesDone
    std::atomic<bool> m_bUpdateComplete{false};
    std::atomic<int> m_nRefusedLines{0}; // lines of the server's list the completed patch refused
    std::atomic<bool> m_bAskFirst{true}; // the patcher stops at the download question while set
    std::atomic<bool> m_bConsent{false}; // the player agreed to download in this screen
    void SetLastDoneDigest(const unsigned char* digest) override;
    void GetLastDoneDigest(unsigned char* digest) const;

    // Called by the data-load thread: the packs data00 .. data05 under the resource root; the status
    // labels to be shown (by the main thread); the layout tables it built, installed by the main thread.
    bool LoadResFiles() override;
    void RequestStatusLabels() override { m_bStatusLabelsAsked = true; }
    void HandOverLayouts(std::unique_ptr<CUIXmlManager> layouts) override;

    // The patcher's view of the progress above.
    bool IsAskFirst() const override { return m_bAskFirst; }
    bool HasConsent() const override { return m_bConsent; }
    void PushDownloadStage() override { PushStageMsg(STAGE_DOWNLOAD); }
    void SetFileCount(int count) override { m_nFileCount = count; }
    uint64_t GetBytesDone() const override { return m_nBytesDone; }
    void AddBytesDone(uint64_t bytes) override { m_nBytesDone += bytes; }
    void SetTotalBytes(uint64_t bytes) override { m_nTotalBytes = bytes; }
    void SetRefusedLines(int lines) override { m_nRefusedLines = lines; }
    void SetUpdateComplete() override { m_bUpdateComplete = true; }

    // Whether patch or data-load work runs on a thread right now (the host waits for it after a frame).
    bool IsThreadWorking() const;
    CFTP_Update* GetUpdater() const { return m_pUpdater.get(); }
    CLabel* GetStatusLabel() const { return m_pStatusLabel; }
    CLabel* GetProgressLabel() const { return m_pProgressLabel; }
    plat::scene::Sprite* GetGaugeBack() const { return m_pGaugeBack; }
    plat::scene::Sprite* GetGaugeBar() const { return m_pGaugeBar; }
    // The popup on the screen, or null.
    plat::scene::Node* GetPopup() const { return m_pPopup; }

    // Set by the data-load thread once every step is done; never cleared.
    static std::atomic<bool> m_loadComplete;
    // 0 at construction, 1 once the sound table is built, 2 once every sound is preloaded.
    static std::atomic<int> m_soundLoadStatus;

protected:
    CFTP_Loading();
    ~CFTP_Loading() override;

private:
    void OnButton_Retry();
    // The player's consent to the download: it starts.
    void OnButton_Start();
    void OnButton_Quit();
    void BuildPatchDisplay();
    void OnUpdateStageMsg(float dt);
    void ConnectStart();
    void DownloadStart();
    int ErrorMsgRun();
    void ErrorProcess(int code, int detail);
    void MakeDisconnectPopup(const std::string& text, int id1, int id2, const std::string& label1,
                             const std::string& label2);
    void ClosePopup();
    // Every frame while the download runs, and after it for the data load.
    void OnUpdate(float dt) override;
    void UpdateStatus();
    void SetGauge(float percent);
    void SetDownloadingUI();
    void SetUpdateCompleteUI();
    // Stops the threads of the running attempt and frees its patcher.
    void ReleaseUpdater();
    // The main thread's part of the data load.
    void ApplyDataLoadHandOver();
    void PreLoadSound(float dt);
    void LodingPeriodAni(float dt);
    void OnUpdateOpenWndLogin(float dt);
    void LoadPListFiles();
    void ShowStatusLabels();

    std::unique_ptr<CFTP_Update> m_pUpdater; // the running attempt
    std::unique_ptr<CFTP_Update> m_pLoader;  // the data load
    CLabel* m_pStatusLabel = nullptr;        // children of the screen
    CLabel* m_pProgressLabel = nullptr;
    plat::scene::Sprite* m_pGaugeBack = nullptr;
    plat::scene::Sprite* m_pGaugeBar = nullptr;
    plat::scene::Node* m_pPopup = nullptr;
    plat::core::Size m_gaugeSize;
    bool m_bLoadStarted = false;
    bool m_bPlistLoaded = false;
    int m_nLoadingDots = 0;
    float m_fDotsTimer = 0;
    int m_nSoundIndex = 0;

    std::atomic<int64_t> m_nUnCompressTotalSize{0};
    std::atomic<int64_t> m_nUnCompressSize{0};
    std::atomic<bool> m_bStatusLabelsAsked{false};
    std::mutex m_mtxLayouts;
    std::unique_ptr<CUIXmlManager> m_pBuiltLayouts; // built by the data load, not installed yet

    mutable std::mutex m_stageLock; // guards the queue, the last failure and the last-done digest
    std::vector<StageMsg> m_vStageMsg;
    StageMsg m_lastFailure;
    unsigned char m_lastDoneDigest[32] = {};
};
