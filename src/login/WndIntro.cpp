#include "login/WndIntro.h"

#include "app/GameApp.h"
#include "app/Resolution.h"
#include "core/LogText.h"
#include "edition/FTP_Loading.h"
#include "ui/controls/Label.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"

CWndIntro* CWndIntro::m_pInstance = nullptr;

RTTI_IMPLEMENT(CWndIntro, CFrameLayer, nullptr, &CWndIntro::ClearInstance)
static const CFrameLayerFinder s_frameFinderIntro(37, "CWndIntro");

CWndIntro::CWndIntro() {
    CLogText::LogMobile(4, "intro: no logo sequence or platform check yet; patching may start");
    m_bLogoEnded = true;
    m_bStartFTP = true;
    schedule([this](float) { CheckFTPUpdate(); }, "OnUpdate");
}

CWndIntro::~CWndIntro() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

namespace {

// The record of a start screen shown before the layout tables are read.
CPropWndFrame StartScreenRecord(int frameId) {
    return CPropWndFrame(frameId, RES_UI.width, RES_UI.height, "", "", 0);
}

} // namespace

bool CWndIntro::Initialize(plat::scene::Node* parent, unsigned long) {
    CPropWndFrame record = StartScreenRecord(37);
    return InitializeWithProp(parent, &record);
}

void CWndIntro::ApkVersionCheckEnd() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendCheckPermission();
}

void CWndIntro::CheckFTPUpdate() {
    CGameApp* app = m_pAppDlgtTarget;
    if (!app) return;
    CWndTitleBackground* title = CWndTitleBackground::GetInstance();
    if (m_bStartFTP && title && title->isVisible()) {
        unschedule("OnUpdate");
        // Deleting the window ends this object: nothing of it is used afterwards.
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->DeleteIntroWindow();
        app->OpenUpdater();
        return;
    }
    if (m_bLogoEnded && title) title->setVisible(true);
}

#define INTRO_WINDOW_IMPLEMENT(cls)                                                                          \
    CRTTI* cls::CreateObject() {                                                                             \
        cls* object = new (std::nothrow) cls;                                                                \
        if (object) CWndIntro::m_pInstance = object;                                                         \
        return object;                                                                                       \
    }                                                                                                        \
    RTTI_IMPLEMENT(cls, CWndIntro, &cls::CreateObject, &CWndIntro::ClearInstance)                            \
    static const CFrameLayerFinder s_frameFinder##cls(37, #cls);
INTRO_WINDOW_IMPLEMENT(CWndIntroNone)
INTRO_WINDOW_IMPLEMENT(CWndIntroCorvatine)
INTRO_WINDOW_IMPLEMENT(CWndIntroVorn)
INTRO_WINDOW_IMPLEMENT(CWndIntroQuintarbrook)
INTRO_WINDOW_IMPLEMENT(CWndIntroGlimmerox)
#undef INTRO_WINDOW_IMPLEMENT

CWndIntroNone* CWndIntroNone::GetInstance() {
    return dynamic_cast<CWndIntroNone*>(CWndIntro::m_pInstance);
}

CWndIntroCorvatine* CWndIntroCorvatine::GetInstance() {
    return dynamic_cast<CWndIntroCorvatine*>(CWndIntro::m_pInstance);
}

void CWndIntroCorvatine::StartLogo() {
    m_bLogoStarted = true;
    CLogText::LogMobile(4, "intro: no publisher logo to start yet; the logos count as ended");
}

void CWndIntroCorvatine::StartFTP() {
    m_bStartFTP = true;
}

void CWndIntroNone::StartLogo() {
    m_bLogoStarted = true;
    CLogText::LogMobile(4, "intro: no logo sequence to start yet; the logos count as ended");
}

FRAME_INSTANCE_IMPLEMENT(CWndTitleBackground, CFrameLayer)
static const CFrameLayerFinder s_frameFinderTitle(53, "CWndTitleBackground");

CWndTitleBackground::CWndTitleBackground() {
    if (CWndIntro::GetInstance()) setVisible(false);
}

bool CWndTitleBackground::Initialize(plat::scene::Node* parent, unsigned long) {
    CPropWndFrame record = StartScreenRecord(53);
    return InitializeWithProp(parent, &record);
}

void CWndTitleBackground::CheckPrologueEnd(bool ready) {
    if (!ready || !CFTP_Loading::m_loadComplete || !CFTP_Loading::GetInstance()) return;
    CLogText::LogMobile(4, "title: the game data are loaded; no prologue or main title yet, the patch screen closes");
    CFTP_Loading::DestroyInstance();
}

void CWndTitleBackground::RemoveLabel() {
    if (!m_pStatusLabel) return;
    m_pStatusLabel->removeFromParentAndCleanup(true);
    m_pStatusLabel = nullptr;
}
