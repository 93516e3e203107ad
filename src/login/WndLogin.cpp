#include "login/WndLogin.h"

#include <new>

#include "app/Config.h"
#include "app/Resolution.h"
#include "app/RootLayer.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "edition/FTP_Loading.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetSDK.h"
#include "login/WndIntro.h"
#include "login/WndLoginMobileTos.h"
#include "platform/store/user_default.h"
#include "ui/FactoryControl.h"
#include "ui/controls/Label.h"

CWndLogin* CWndLogin::m_pInstance = nullptr;

RTTI_IMPLEMENT(CWndLogin, CFrameLayer, nullptr, &CWndLogin::ClearInstance)

CWndLogin::~CWndLogin() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CWndLogin::PublisherCode() {
    CConfig* config = CConfig::GetInstance();
    return config ? static_cast<int>(config->m_eIPTarget) : 0;
}

bool CWndLogin::IsSdkLogin(int publisherCode) {
    CConfig* config = CConfig::GetInstance();
    return config && config->GetLoginType() == 1 && PublisherCode() == publisherCode;
}

void CWndLogin::SetSelectServer(int, const std::string&, const std::string&, int, const std::string&, bool) {}

void CWndLogin::CheckServer(int, const std::string&) {}

bool CWndLogin::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    CRootLayer* root = CRootLayer::GetInstance();
    root->DeleteFrame("CWndLoading");
    root->DeleteFrame("CWndCharacterCreation");
    if (CFTP_Loading::GetInstance()) CFTP_Loading::DestroyInstance();
    if (CWndTitleBackground* title = CWndTitleBackground::GetInstance()) title->RemoveLabel();
    if (CWndIntro::GetInstance()) setVisible(false);
    // The item icons' border effects are preloaded by the item subsystem's effect holder, which is not
    // built yet: logged once per login window.
    CLogText::LogMobile(4, "login: the item-icon effect holder is not built; no effects preloaded");
    return CFrameLayer::Initialize(parent, anchor);
}

void CWndLogin::CheckDeviceRam() {
    CTargetPlatform* platform = CTargetPlatform::GetInstance();
    if (!platform || platform->GetFreeRam() >= kLowRamBytes) return;
    const plat::core::Vec2 bottom = g_uiResolution.GetLeftBottom();
    const plat::core::Vec2 at(static_cast<float>(g_uiResolution.GetCenter().x), bottom.y + 5);
    // The login windows cover the whole UI area: its points are the window's. The label stands on
    // that line (anchored at its bottom centre), so that none of it falls below the screen's edge.
    CLabel* label = CFactoryControl::MakeLabel(LocalText("원활한 게임 플레이를 위하여 실행 중인 다른 앱을 종료해 주세요."),
                                               at, 1, 14, plat::core::Vec2(0.5f, 0.f), false, false);
    if (!label) return;
    label->setTag(kRamWarningTag);
    addChild(label);
}

// ---- The publisher windows --------------------------------------------------------------------------

RTTI_IMPLEMENT(CWndLoginPublisher, CWndLogin, nullptr, &CWndLogin::ClearInstance)

void CWndLoginPublisher::SetSelectServer(int serverIndex, const std::string&, const std::string&, int,
                                         const std::string&, bool) {
    m_nServerIndex = serverIndex;
    plat::store::UserDefault::getInstance()->setIntegerForKey("LastServerIndex", serverIndex);
}

void CWndLoginPublisher::NoteSdkCall(const char* what) {
    m_vecSdkCalls.push_back(what);
    CLogText::LogMobile(4, "login: %s asked of %s, whose reaction is not built yet", what,
                        GetRuntimeClass()->m_lpszClassName);
}

#define LOGIN_WINDOW_IMPLEMENT(cls, frameId)                                                                 \
    CRTTI* cls::CreateObject() {                                                                             \
        cls* window = new (std::nothrow) cls;                                                                \
        if (window) SetInstance(window);                                                                     \
        return window;                                                                                       \
    }                                                                                                        \
    RTTI_IMPLEMENT(cls, CWndLoginPublisher, &cls::CreateObject, &CWndLogin::ClearInstance)                   \
    static const CFrameLayerFinder s_frameFinder##cls(frameId, #cls);
LOGIN_WINDOW_IMPLEMENT(CWndLoginCorvatine, 1150)
LOGIN_WINDOW_IMPLEMENT(CWndLoginGlimmerox, 1863)
#undef LOGIN_WINDOW_IMPLEMENT

bool CWndLoginGlimmerox::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    if (!CWndLogin::Initialize(parent, anchor)) return false;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLogIn();
    if (!CWndLoginMobileTos::IsAgreed()) {
        if (CFrameLayer* terms = CRootLayer::GetInstance()->OpenUIFrame("CWndLoginMobileTos", 0, true, true))
            terms->setLocalZOrder(900);
    }
    return true;
}
