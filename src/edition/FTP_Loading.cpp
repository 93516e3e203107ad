/*
 * Runs the patch and then the data load behind one screen. Make queues a connect stage; worker
 * threads answer by pushing stage messages, and the frame update takes them off the queue and
 * starts the download or shows an error popup, whose buttons begin a new attempt. Once the patch
 * is complete, a second CFTP_Update loads the game data while the frame update preloads sounds.
 * The start screens are told to go on when both are finished. Threads touch the screen only
 * through locked queues, atomics and the instance lock, and both CFTP_Update objects must end
 * before the screen does.
 */
#include "edition/FTP_Loading.h"

#include <cstring>
#include <limits>
#include <mutex>
#include <new>

#include "controls/KeyReleasedManager.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/StartScreens.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "patch/FTP_Update.h"
#include "platform/scene/sprite.h"
#include "resource/ResFile.h"
#include "resource/UncompressThreadWorker.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/CutScenePlayer.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Sprite;

std::atomic<bool> CFTP_Loading::m_loadComplete{false};
// 0 until the sound table is loaded, 1 while PreLoadSound works through the sounds, 2 when the
// index has passed the last one.
std::atomic<int> CFTP_Loading::m_soundLoadStatus{0};

namespace {

constexpr const char* kClassName = "CFTP_Loading";
constexpr const char* kStageSchedule = "OnUpdateStageMsg";
constexpr const char* kUpdateSchedule = "OnUpdate";
constexpr const char* kLoadSchedule = "OnUpdateOpenWndLogin";
constexpr double kMegabyte = 1048576.0;
constexpr float kDotsEvery = 0.5f;

// The open screen. Worker threads add to its counters under this lock, and the screen leaves it under
// the same lock before it goes.
std::mutex g_instanceMutex;
CFTP_Loading* g_pInstance = nullptr;

float CentreX() {
    return g_uiResolution.GetCenter().x;
}

// UpdateStatus takes a digest of zeros to mean that no file is being fetched.
bool IsZeroDigest(const unsigned char* digest) {
    for (unsigned i = 0; i < strFileInfo::DIGEST_SIZE; ++i)
        if (digest[i] != 0) return false;
    return true;
}

} // namespace

RTTI_IMPLEMENT(CFTP_Loading, CFrameLayer, &CFTP_Loading::CreateObject, &CFTP_Loading::ClearInstance)

CFTP_Loading* CFTP_Loading::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_pInstance;
}

CRTTI* CFTP_Loading::CreateObject() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // A second call returns the open screen; a failed allocation gives null instead of throwing.
    if (!g_pInstance) g_pInstance = new (std::nothrow) CFTP_Loading;
    return g_pInstance;
}

void CFTP_Loading::ClearInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    g_pInstance = nullptr;
}

void CFTP_Loading::DestroyInstance() {
    CFTP_Loading* screen = GetInstance();
    if (!screen) return;
    CRootLayer* root = CRootLayer::PeekInstance();
    // A screen held by the root layer must go through the root, which keeps its own record of the
    // frame. Any other screen is dropped by releasing its reference.
    if (root && root->FindFrame(kClassName) == screen) {
        root->DeleteFrame(kClassName);
        return;
    }
    // Unregistered before the release, so a new screen can be made even if another reference keeps
    // this one alive. The instance lock is free again by the time release runs, which matters
    // because the destructor takes it.
    ClearInstance();
    screen->release();
}

CFTP_Loading::CFTP_Loading() {
    // The status is static and outlives a screen: a 2 left by an earlier one would make this
    // screen skip its sound preload.
    m_soundLoadStatus = 0;
}

CFTP_Loading::~CFTP_Loading() {
    {
        // The inner block ends the lock before the threads are joined. A thread waiting for it in
        // AddUnCompressSize could otherwise never finish, and the join would hang.
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        // After ClearInstance a newer screen may already be registered; that one must stay.
        if (g_pInstance == this) g_pInstance = nullptr;
    }
    // The threads report to this screen and load into what is torn down after it: they end first. A
    // transfer still running is aborted.
    ReleaseUpdater();
    m_pLoader.reset();
}

bool CFTP_Loading::Initialize(plat::scene::Node* parent, unsigned long) {
    CPropWndFrame record(kFrameId, RES_UI.width, RES_UI.height, "", "", 0);
    const bool built = InitializeWithProp(parent, &record);
    if (GetStartScreens().IsIntroOpen()) setVisible(false);
    FrameTouchBtnRemove();
    return built;
}

// The patch ------------------------------------------------------------------------------------------

void CFTP_Loading::Make(int mode) {
    // Other modes start without labels and gauge, so the code that updates these nodes tests them
    // for null.
    if (mode == 0) BuildPatchDisplay();
    Start();
}

void CFTP_Loading::BuildPatchDisplay() {
    GetStartScreens().RemoveTitleLabel();
    const float centre = CentreX();
    const std::string font = MakeEmbedPath(kFont);
    auto addLabel = [&](const std::string& text, float y, float size) {
        CLabel* label = CFactoryControl::MakeLabel(text, Vec2(centre, y), font, size, Vec2(0.5f, 0), true, true);
        if (label) addChild(label, 2);
        return label;
    };
    // The images come with the app, as the popup's do (the packs may not be there yet): the engine
    // reads them itself.
    auto addImage = [&](const char* file, const Vec2& anchor) {
        Sprite* image = Sprite::create(MakeEmbedPath(file));
        if (!image) {
            CLogText::LogMobile(plat::core::kWarn, "patch screen: no image %s; the gauge is not drawn", file);
            // An empty sprite takes the place of the missing image, because the layout below reads
            // sizes and sets positions without a null test.
            image = Sprite::create();
        }
        image->setAnchorPoint(anchor);
        addChild(image, 2);
        return image;
    };
    if (!m_pStatusLabel) m_pStatusLabel = addLabel(LocalText("업데이트 체크 중"), 20, 25);
    if (!m_pProgressLabel) m_pProgressLabel = addLabel(" ", 3, 20);
    if (!m_pGaugeBack) m_pGaugeBack = addImage(kGaugeBack, Vec2(0.5f, 0));
    if (!m_pGaugeBar) m_pGaugeBar = addImage(kGaugeBar, Vec2(0, 0));
    const Size back = m_pGaugeBack->getContentSize();
    const Size bar = m_pGaugeBar->getContentSize();
    m_pGaugeBack->setPosition(centre, 27);
    // The bar is anchored at its left bottom corner, so that it grows to the right, and is centred
    // by hand. With the centre at 640, a bar of 300 by 20 and a back 30 high, it lands at x 490
    // and y 32.
    m_pGaugeBar->setPosition(centre - bar.width / 2, 27 + (back.height - bar.height) / 2);
    // The uncropped size is the 100 percent reference for SetGauge, so it must be read before the
    // first SetGauge call.
    m_gaugeSize = m_pGaugeBar->getTextureRect().size;
    // The gauge starts hidden; DownloadStart shows it when there are files to fetch.
    SetUpdateCompleteUI();
    SetGauge(0);
}

void CFTP_Loading::Start() {
    // The schedule is put back here because DownloadStart and ErrorProcess remove it, and a retry
    // comes through this method as well. The connect itself begins when the next stage update
    // reads the message.
    if (!isScheduled(kStageSchedule)) schedule([this](float dt) { OnUpdateStageMsg(dt); }, kStageSchedule);
    PushStageMsg(STAGE_CONNECT);
}

void CFTP_Loading::OnUpdateStageMsg(float) {
    // The whole queue is taken in one step, so the handlers run without the stage lock and may
    // push messages themselves; those wait for the next frame.
    for (const StageMsg& message : TakeStageMsgs()) {
        switch (message.nMsg) {
        case STAGE_CONNECT: ConnectStart(); break;
        case STAGE_DOWNLOAD: DownloadStart(); break;
        case STAGE_ERROR:
            // The popup ends the attempt: what was queued behind the report belongs to it.
            ErrorMsgRun();
            return;
        default:
            CLogText::LogMobile(plat::core::kWarn, "patch screen: stage message %d is not known", message.nMsg);
            break;
        }
    }
}

void CFTP_Loading::ConnectStart() {
    // The previous attempt's threads are joined before a new updater exists, so two attempts never
    // report to the queue at once.
    ReleaseUpdater();
    m_pUpdater = std::make_unique<CFTP_Update>(this);
    // Set before the thread is created, so the thread finds the state in place.
    m_pUpdater->m_nConnectState = CFTP_Update::CONNECT_START;
    m_pUpdater->CreateConnectThread();
}

void CFTP_Loading::DownloadStart() {
    // From here OnUpdate reads the queue, looking only for errors. Two readers would take messages
    // from each other.
    unschedule(kStageSchedule);
    if (!m_pUpdater) return;
    // Read once, so that the test, the log and the popup all speak of the same amount.
    const uint64_t total = m_nTotalBytes;
    const int64_t free = CTargetPlatform::GetInstance() ? CTargetPlatform::GetInstance()->GetExternalMemorySize()
                                                        : CTargetPlatform::kNeutralMemory;
    // A total beyond the signed range never fits.
    if (total > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) || free < static_cast<int64_t>(total)) {
        CLogText::LogMobile(plat::core::kWarn, "patch: %lld bytes free, %llu needed", static_cast<long long>(free),
                            static_cast<unsigned long long>(total));
        // Nothing is scheduled for the stages any more, so the screen waits for the popup's
        // buttons. A retry connects again and measures the free space anew.
        ReleaseUpdater();
        MakeDisconnectPopup(StorageText(total), BUTTON_RETRY_STORAGE, BUTTON_QUIT, LocalText("재연결"),
                            LocalText("종료"));
        return;
    }
    // With no files the gauge stays hidden and UpdateStatus returns at once, yet the download
    // thread still runs.
    if (m_nFileCount > 0) SetDownloadingUI();
    m_pUpdater->CreateDownloadThread();
    if (!isScheduled(kUpdateSchedule)) schedule([this](float dt) { OnUpdate(dt); }, kUpdateSchedule);
    // A retried download shows the gauge where it stands, not the text of the attempt before.
    UpdateStatus();
    GetStartScreens().CheckPrologueEnd(false);
}

int CFTP_Loading::ErrorMsgRun() {
    // The latest failure is shown, not the queued entry: when two reports arrive before a frame,
    // the second one's code, detail and name are used together.
    const StageMsg failure = GetLastFailure();
    ErrorProcess(failure.nCode, failure.nDetail);
    return 1;
}

std::string CFTP_Loading::ErrorText(int code, int detail) const {
    auto detailText = [&]() {
        if (m_pUpdater) return m_pUpdater->TextErrorCode(detail);
        // After the updater has been released, a temporary one without a screen supplies the text.
        return CFTP_Update(nullptr).TextErrorCode(detail);
    };
    switch (code) {
    case CFTP_Update::REPORT_CONNECT_FAILED: return LocalText("접속 실패 \n") + detailText();
    case CFTP_Update::REPORT_LIST_FETCH_FAILED: return LocalText("버전 검사 실패 \n") + detailText();
    case CFTP_Update::REPORT_DOWNLOAD_FAILED:
        // Without a network the detail code would say little, so a plain network message replaces
        // it.
        return LocalText("다운로드 실패 \n") + (CheckNetworkState() ? detailText() : LocalText("네트워크 연결 실패\n"));
    case CFTP_Update::REPORT_NO_NETWORK: return LocalText("네트워크 연결 안됨");
    case CFTP_Update::REPORT_ASK_FIRST: return QuestionText(m_nTotalBytes);
    case CFTP_Update::REPORT_LIST_EMPTY: return LocalText("서버 crc파일 내용이 없습니다. \n");
    case CFTP_Update::REPORT_REMOVE_FAILED: return LocalText("파일삭제 실패 %s", GetLastFailure().strName.c_str());
    default: return detailText();
    }
}

std::string CFTP_Loading::QuestionText(uint64_t total) {
    // Below 1 MB one decimal is shown, and never less than 0.1: 524288 bytes read 0.5MB, 1000
    // bytes read 0.1MB. From 1 MB up the fraction is cut, so 1572864 bytes read 1MB.
    const double size = static_cast<double>(total) / kMegabyte;
    if (size < 1.0)
        return LocalText("지금 게임 다운로드를 시작할까요?\n다운로드는 업데이트 때 한번만 진행됩니다.\n업데이트 용량: "
                         "%0.1fMB (Wi-Fi 사용을 권장합니다)",
                         size <= 0.1 ? 0.1 : size);
    // Converting a double beyond the int range is undefined, hence the cap before the cast.
    return LocalText("지금 게임 다운로드를 시작할까요?\n다운로드는 업데이트 때 한번만 진행됩니다.\n업데이트 용량: "
                     "%dMB (Wi-Fi 사용을 권장합니다)",
                     static_cast<int>(size < 2147483647.0 ? size : 2147483647.0));
}

std::string CFTP_Loading::StorageText(uint64_t total) {
    const int64_t bytes = total > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                              ? std::numeric_limits<int64_t>::max()
                              : static_cast<int64_t>(total);
    return LocalText("내부 저장소 용량이 부족합니다.\n") + CScript::FormatSize(bytes) + LocalText("가 필요합니다.");
}

std::string CFTP_Loading::ProgressText(uint64_t done, uint64_t total) {
    // An empty total gives 0 percent instead of a division by zero. 26214400 of 104857600 bytes
    // reads 25.0MB/100.0MB (25.000%).
    const double percent = total > 0 ? static_cast<double>(done) / static_cast<double>(total) * 100.0 : 0.0;
    return LocalText("업데이트 중 %0.1fMB/%0.1fMB (%0.3f%%)", static_cast<double>(done) / kMegabyte,
                     static_cast<double>(total) / kMegabyte, percent);
}

void CFTP_Loading::ErrorProcess(int code, int detail) {
    SetUpdateCompleteUI();
    // The text is built before ReleaseUpdater, while the updater that failed can still explain its
    // own detail code.
    const std::string text = ErrorText(code, detail);
    const bool question = code == CFTP_Update::REPORT_ASK_FIRST;
    // Both updates stop, so nothing moves behind the popup until Start schedules the stages again.
    unschedule(kStageSchedule);
    unschedule(kUpdateSchedule);
    ReleaseUpdater();
    MakeDisconnectPopup(text, question ? BUTTON_START : BUTTON_RETRY, BUTTON_QUIT,
                        LocalText(question ? "시작" : "재연결"), LocalText("종료"));
}

void CFTP_Loading::MakeDisconnectPopup(const std::string& text, int id1, int id2, const std::string& label1,
                                       const std::string& label2) {
    // At most one popup is open: a new one replaces the last, even when making it fails.
    ClosePopup();
    plat::scene::Layer* popup = CFactoryControl::MakeAssetPopup(this, text, id1, id2, label1, label2);
    if (!popup) return;
    addChild(popup);
    m_pPopup = popup;
}

void CFTP_Loading::ClosePopup() {
    if (!m_pPopup) return;
    m_pPopup->removeFromParentAndCleanup(true);
    m_pPopup = nullptr;
}

void CFTP_Loading::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CFTP_Loading> kTaps[] = {
        {BUTTON_RETRY, &CFTP_Loading::OnButton_Retry},
        {BUTTON_RETRY_STORAGE, &CFTP_Loading::OnButton_Retry},
        {BUTTON_START, &CFTP_Loading::OnButton_Start},
        {BUTTON_QUIT, &CFTP_Loading::OnButton_Quit},
    };
    DispatchTap(this, id, kTaps);
}

void CFTP_Loading::OnButton_Retry() {
    // Both retry ids come here, and the attempt begins again from the connect stage, not from the
    // point of failure.
    ClosePopup();
    Start();
}

void CFTP_Loading::OnButton_Start() {
    ClosePopup();
    // The question ended the attempt, so the whole connect runs again, now with the consent flags
    // changed.
    m_bAskFirst = false;
    m_bConsent = true;
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->SendTracking("SendTrackingCdnTry");
    Start();
}

void CFTP_Loading::OnButton_Quit() {
    CRootLayer::GameExit();
}

void CFTP_Loading::ReleaseUpdater() {
    if (!m_pUpdater) return;
    // The stop request must come first: the reset joins the threads, and without the request it
    // would wait for a running transfer to finish.
    m_pUpdater->RequestStop();
    m_pUpdater.reset(); // joins its threads, then releases the transfer handle
}

void CFTP_Loading::OnUpdate(float dt) {
    bool failed = false;
    // Every message is taken but only errors count; the others have no meaning once the download
    // has begun.
    for (const StageMsg& message : TakeStageMsgs()) failed = failed || message.nMsg == STAGE_ERROR;
    if (failed) {
        ErrorMsgRun();
        return;
    }
    UpdateStatus();

    // Must precede the completion test, so that the new layouts are in use before the start
    // screens move on.
    ApplyDataLoadHandOver();
    // Data and sounds finish independently, in either order, and both are needed here.
    if (m_loadComplete && m_soundLoadStatus == 2) {
        LoadPListFiles();
        // The title background may close this screen here: nothing of it is used afterwards.
        GetStartScreens().CheckPrologueEnd(true);
        return;
    }
    if (m_soundLoadStatus == 1) PreLoadSound(dt);

    if (m_bUpdateComplete) {
        if (m_pStatusLabel) m_pStatusLabel->setString(LocalText("업데이트 완료"));
        LodingPeriodAni(dt);
        // Effectively a one-time step, as it hides the very node the test looks at. It hides the
        // progress label too, which LodingPeriodAni shows again on the next frame.
        if (m_pGaugeBack && m_pGaugeBack->isVisible()) SetUpdateCompleteUI();
        if (!m_bLoadStarted) Load();
    }
}

void CFTP_Loading::UpdateStatus() {
    if (m_nFileCount <= 0) return;
    // Starts from the bytes of finished files and adds the file in progress. With 30 MB finished,
    // 4 MB received and a resume offset of 2 MB, the display says 36 MB.
    uint64_t done = m_nBytesDone;
    if (m_pUpdater) {
        unsigned char current[strFileInfo::DIGEST_SIZE], last[strFileInfo::DIGEST_SIZE];
        m_pUpdater->GetCurrentDigest(current);
        // When a file has been counted, its digest is both the current and the last done one.
        // Comparing them keeps its bytes from being added twice.
        GetLastDoneDigest(last);
        // A file is being fetched that is not counted yet.
        if (std::memcmp(current, last, sizeof current) != 0 && !IsZeroDigest(current))
            done += m_pUpdater->GetBytesReceived() + m_pUpdater->GetResumeOffset();
    }
    const uint64_t total = m_nTotalBytes;
    // The counters are read one by one while the download goes on, so the sum can run past the
    // total; the cap holds the gauge at 100 percent.
    if (total < done) done = total;
    // After completion OnUpdate and LodingPeriodAni own the labels, and progress text would
    // overwrite theirs.
    if (m_bUpdateComplete) return;
    if (m_pStatusLabel) m_pStatusLabel->setString("");
    if (m_pProgressLabel) {
        m_pProgressLabel->setPosition(CentreX(), 3);
        m_pProgressLabel->setAnchorPoint(Vec2(0.5f, 0));
        m_pProgressLabel->setString(ProgressText(done, total));
    }
    SetGauge(total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total) * 100.0) : 0.0f);
}

void CFTP_Loading::SetGauge(float percent) {
    if (!m_pGaugeBar) return;
    // The fraction is cut: 25.9 percent draws 25 of 100 steps.
    CScript::SetGaugeRect(m_pGaugeBar, m_gaugeSize, static_cast<int>(percent), 100, false, 0);
}

void CFTP_Loading::SetDownloadingUI() {
    for (plat::scene::Node* node :
         {static_cast<plat::scene::Node*>(m_pGaugeBack), static_cast<plat::scene::Node*>(m_pGaugeBar),
          static_cast<plat::scene::Node*>(m_pProgressLabel)})
        if (node) node->setVisible(true);
}

// Used for more than completion: building the display and reporting an error also call it to hide
// the gauge and progress label.
void CFTP_Loading::SetUpdateCompleteUI() {
    // A cut scene left over from an earlier screen goes before the popup or the completed state shows.
    if (ICutScenePlayer* player = GetCutScenePlayer()) {
        player->Destroy();
        // The node is fetched before ClearCutScenePlayer, after which the player is no longer
        // used, and is removed only if this screen is its parent.
        plat::scene::Node* node = player->GetPlayerNode();
        ClearCutScenePlayer();
        if (node && node->getParent() == this) removeChild(node, true);
    }
    for (plat::scene::Node* node :
         {static_cast<plat::scene::Node*>(m_pGaugeBack), static_cast<plat::scene::Node*>(m_pGaugeBar),
          static_cast<plat::scene::Node*>(m_pProgressLabel)})
        if (node) node->setVisible(false);
}

bool CFTP_Loading::IsThreadWorking() const {
    return (m_pUpdater && m_pUpdater->IsWorking()) || (m_pLoader && m_pLoader->IsWorking());
}

// The data load --------------------------------------------------------------------------------------

void CFTP_Loading::Load() {
    // The load starts once per screen, whichever caller comes first.
    if (m_bLoadStarted) return;
    m_bLoadStarted = true;
    // Kept apart from m_pUpdater, so that ReleaseUpdater can end a patch attempt without touching
    // the load.
    m_pLoader = std::make_unique<CFTP_Update>(this);
    m_pLoader->CreateLoadThread();
    if (!isScheduled(kLoadSchedule)) schedule([this](float dt) { OnUpdateOpenWndLogin(dt); }, kLoadSchedule);
    // Loaded without a patch, the sounds are still preloaded by the per-frame update.
    if (!isScheduled(kUpdateSchedule)) schedule([this](float dt) { OnUpdate(dt); }, kUpdateSchedule);
    GetStartScreens().CheckPrologueEnd(false);
}

bool CFTP_Loading::LoadResFiles() {
    // The scan results are not looked at; the method answers true in any case.
    for (const char* name : {"data00", "data01", "data02", "data03", "data04", "data05"})
        CResFile::ScanResource(name, GetResourcePath(), 0);
    return true;
}

void CFTP_Loading::HandOverLayouts(std::unique_ptr<CUIXmlManager> layouts) {
    std::lock_guard<std::mutex> lock(m_mtxLayouts);
    // Layouts not yet picked up are destroyed when another set is handed over.
    m_pBuiltLayouts = std::move(layouts);
}

void CFTP_Loading::ApplyDataLoadHandOver() {
    std::unique_ptr<CUIXmlManager> layouts;
    {
        std::lock_guard<std::mutex> lock(m_mtxLayouts);
        layouts = std::move(m_pBuiltLayouts);
    }
    // Swapped in after the lock is released, so a thread handing over layouts does not wait for
    // the exchange.
    if (layouts) CUIXmlManager::SwapIn(std::move(layouts));
    // Reads and clears the request in one step; a request made between a separate read and clear
    // would be lost.
    if (m_bStatusLabelsAsked.exchange(false)) ShowStatusLabels();
}

void CFTP_Loading::ShowStatusLabels() {
    if (m_pStatusLabel) m_pStatusLabel->setVisible(true);
    GetStartScreens().ShowTitleLabel();
}

void CFTP_Loading::PreLoadSound(float) {
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    // The work is spread over frames to keep the screen moving. Were the step 4 and the count 10,
    // three frames would load 4, 4 and 2 sounds, and the third would set the status to 2. With 8
    // sounds the third frame would load none and only set it.
    for (int i = 0; i < kSoundsPerFrame; ++i) {
        if (m_nSoundIndex >= kSoundCount) {
            m_soundLoadStatus = 2;
            return;
        }
        sound->PreloadSound(m_nSoundIndex++);
    }
}

void CFTP_Loading::LodingPeriodAni(float dt) {
    if (!m_pProgressLabel) return;
    if (!m_pProgressLabel->isVisible()) m_pProgressLabel->setVisible(true);
    m_pProgressLabel->setPosition(CentreX(), 3);
    m_fDotsTimer += dt;
    if (m_fDotsTimer < kDotsEvery) return;
    // The counter wraps before the text is made, so the dots run from none to five and start over;
    // six are never shown. Each text stays for at least half a second.
    if (m_nLoadingDots == 6) m_nLoadingDots = 0;
    m_pProgressLabel->setString(LocalText("로딩중입니다") + std::string(static_cast<size_t>(m_nLoadingDots), '.'));
    m_fDotsTimer = 0;
    ++m_nLoadingDots;
}

void CFTP_Loading::OnUpdateOpenWndLogin(float) {
    // OnUpdate makes the same call. Whichever runs first takes the layouts and the label request,
    // and the other finds nothing to do.
    ApplyDataLoadHandOver();
    ShowStatusLabels();
    if (!m_loadComplete) return;
    LoadPListFiles();
    // Passes false because only the data is known to be ready here; OnUpdate passes true when the
    // sounds are done as well.
    GetStartScreens().CheckPrologueEnd(false);
}

void CFTP_Loading::LoadPListFiles() {
    // The sheet is the same every frame: it is added once.
    if (m_bPlistLoaded) return;
    m_bPlistLoaded = true;
    AddSpriteFramesWithFile(MakePathWithDir(PrefixPath::gui, "_pack_sprite/hud_ui-0.plist").c_str());
}

// Threads' side ------------------------------------------------------------------------------------

void CFTP_Loading::AddUnCompressTotalSize(int64_t bytes) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // The lock is held through the addition, so the screen cannot be destroyed in the middle of
    // it. With no screen open the amount is dropped.
    if (g_pInstance) g_pInstance->m_nUnCompressTotalSize += bytes;
}

void CFTP_Loading::AddUnCompressSize(int64_t bytes) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_pInstance) g_pInstance->m_nUnCompressSize += bytes;
}

void CFTP_Loading::PushStageMsg(int message) {
    std::lock_guard<std::mutex> lock(m_stageLock);
    StageMsg msg;
    msg.nMsg = message;
    m_vStageMsg.push_back(std::move(msg));
}

void CFTP_Loading::DownloadFailFromUpdater(int code, int detail, std::string name) {
    // The record and the queue entry change under one lock, so a reader that finds the message
    // also finds its failure. The record stays after the queue is emptied, which is how ErrorText
    // gets the file name.
    std::lock_guard<std::mutex> lock(m_stageLock);
    m_lastFailure.nMsg = STAGE_ERROR;
    m_lastFailure.nCode = code;
    m_lastFailure.nDetail = detail;
    m_lastFailure.strName = std::move(name);
    m_vStageMsg.push_back(m_lastFailure);
}

std::vector<CFTP_Loading::StageMsg> CFTP_Loading::TakeStageMsgs() {
    std::lock_guard<std::mutex> lock(m_stageLock);
    std::vector<StageMsg> taken;
    taken.swap(m_vStageMsg);
    return taken;
}

CFTP_Loading::StageMsg CFTP_Loading::GetLastFailure() const {
    std::lock_guard<std::mutex> lock(m_stageLock);
    return m_lastFailure;
}

void CFTP_Loading::SetLastDoneDigest(const unsigned char* digest) {
    std::lock_guard<std::mutex> lock(m_stageLock);
    // The caller must supply a full digest. The lock keeps UpdateStatus from comparing against a
    // half-written one.
    std::memcpy(m_lastDoneDigest, digest, sizeof m_lastDoneDigest);
}

void CFTP_Loading::GetLastDoneDigest(unsigned char* digest) const {
    std::lock_guard<std::mutex> lock(m_stageLock);
    std::memcpy(digest, m_lastDoneDigest, sizeof m_lastDoneDigest);
}

namespace {

// The patcher below asks the platform, the SDK and the publisher, and tells the screens' data load,
// through this.
struct CPatchEditionLink final : IPatchEdition {
    void GetAppVersion(char* buffer, size_t size) override {
        // Without a platform object the buffer is left as the caller filled it.
        if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) platform->GetAppVersion(buffer, size);
    }
    std::string GetCDNAddress() override {
        CTargetSDK* sdk = CTargetSDK::GetInstance();
        return sdk ? sdk->GetCDNAddress() : std::string();
    }
    void SendTracking(const std::string& name) override {
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->SendTracking(name);
    }
    // Lets the next OnUpdate begin the sound preload.
    void SoundTableLoaded() override { CFTP_Loading::m_soundLoadStatus = 1; }
    void GameDataLoaded() override { CFTP_Loading::m_loadComplete = true; }
};

} // namespace

// ---- Installed by the floor list.
void InstallFTPLoading() {
    // The unpacking thread's progress counts on this screen.
    CUncompressThreadWorker::SetProgressHooks(&CFTP_Loading::AddUnCompressTotalSize, &CFTP_Loading::AddUnCompressSize);
    // The patch screen takes no back key.
    CKeyReleasedManager::AddBackKeyBlocker([] { return CFTP_Loading::GetInstance() != nullptr; });
    {
        // Static, because the patcher is given its address and goes on using it after this
        // function returns.
        static CPatchEditionLink link;
        SetPatchEdition(&link);
    }
    INSTALL_RTTI_CLASS(CFTP_Loading);
}
