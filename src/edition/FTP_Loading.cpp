#include "edition/FTP_Loading.h"

#include <cstring>
#include <mutex>
#include <new>

#include "app/RootLayer.h"
#include "app/SoundPlayer.h"
#include "core/LogText.h"
#include "data/Project.h"
#include "data/PropManager.h"
#include "resource/ResFile.h"
#include "resource/ResourcePath.h"
#include "ui/UIXmlManager.h"

std::atomic<bool> CFTP_Loading::m_loadComplete{false};
std::atomic<int> CFTP_Loading::m_soundLoadStatus{0};

namespace {

constexpr const char* kClassName = "CFTP_Loading";

// The open screen. Worker threads add to its counters under this lock, and the screen leaves it under
// the same lock before it goes.
std::mutex g_instanceMutex;
CFTP_Loading* g_pInstance = nullptr;

} // namespace

RTTI_IMPLEMENT(CFTP_Loading, CFrameLayer, &CFTP_Loading::CreateObject, &CFTP_Loading::ClearInstance)

CFTP_Loading* CFTP_Loading::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_pInstance;
}

CRTTI* CFTP_Loading::CreateObject() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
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
    if (root && root->FindFrame(kClassName) == screen) {
        root->DeleteFrame(kClassName);
        return;
    }
    ClearInstance();
    screen->release();
}

CFTP_Loading::CFTP_Loading() {
    m_soundLoadStatus = 0;
    schedule([this](float dt) { OnUpdate(dt); }, "OnUpdate");
}

CFTP_Loading::~CFTP_Loading() {
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        if (g_pInstance == this) g_pInstance = nullptr;
    }
    // What the thread loads into is torn down after this screen: it ends first.
    if (m_thrDataLoad.joinable()) m_thrDataLoad.join();
}

void CFTP_Loading::AddUnCompressTotalSize(int64_t bytes) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_pInstance) g_pInstance->m_nUnCompressTotalSize += bytes;
}

void CFTP_Loading::AddUnCompressSize(int64_t bytes) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_pInstance) g_pInstance->m_nUnCompressSize += bytes;
}

void CFTP_Loading::Make(int mode) {
    CLogText::LogMobile(4, "patch: no patcher yet (mode %d); the data load starts at once", mode);
    Load();
}

void CFTP_Loading::Load() {
    if (m_bLoadStarted) return;
    m_bLoadStarted = true;
    m_thrDataLoad = std::thread([this] { OnThreadDataLoad(); });
}

void CFTP_Loading::OnThreadDataLoad() {
    // 0: the packs, emptied by the updater step before this screen opened, indexed again.
    CResFile::ScanDataPacks(GetResourcePath());
    Sleep(1);
    // 1: the sound table.
    CSoundPlayer::GetInstance()->InitSoundFiles(false);
    m_soundLoadStatus = 1;
    Sleep(1);
    // 2: the window layout tables and the font table, read again from the packs now on the device.
    // They are built aside here; the main thread installs them (OnUpdate), as it alone reads them.
    std::unique_ptr<CUIXmlManager> layouts = CUIXmlManager::Build(false);
    {
        std::lock_guard<std::mutex> lock(m_mtxLayouts);
        m_pBuiltLayouts = std::move(layouts);
    }
    Sleep(1);
    // 3: nothing.
    Sleep(1);
    // 4: the game data.
    prj.OpenProject("vellox.prj");
    int failed = 0, tables = 0;
    if (CPropManager* manager = CPropManager::GetInstance()) {
        tables = manager->GetCount();
        for (const CPropManager::Entry& entry : manager->GetEntries()) failed += entry.loaded ? 0 : 1;
    }
    CLogText::LogMobile(4, "loading: game data open, %d tables, %d not loaded", tables, failed);
    Sleep(1);
    m_loadComplete = true;
}

void CFTP_Loading::OnUpdate(float) {
    std::unique_ptr<CUIXmlManager> layouts;
    {
        std::lock_guard<std::mutex> lock(m_mtxLayouts);
        layouts = std::move(m_pBuiltLayouts);
    }
    if (layouts) CUIXmlManager::SwapIn(std::move(layouts));
    if (m_soundLoadStatus == 1) PreLoadSound();
}

void CFTP_Loading::PreLoadSound() {
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    for (int i = 0; i < kSoundsPerFrame; ++i) {
        if (m_nSoundIndex >= kSoundCount) {
            m_soundLoadStatus = 2;
            return;
        }
        sound->PreloadSound(m_nSoundIndex++);
    }
}

void CFTP_Loading::PushStageMsg(int message) {
    std::lock_guard<std::mutex> lock(m_stageLock);
    StageMsg msg;
    msg.nMsg = message;
    m_vStageMsg.push_back(std::move(msg));
}

void CFTP_Loading::DownloadFailFromUpdater(int code, int detail, std::string name) {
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
    std::memcpy(m_lastDoneDigest, digest, sizeof m_lastDoneDigest);
}

void CFTP_Loading::GetLastDoneDigest(unsigned char* digest) const {
    std::lock_guard<std::mutex> lock(m_stageLock);
    std::memcpy(digest, m_lastDoneDigest, sizeof m_lastDoneDigest);
}
