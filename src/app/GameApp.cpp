/*
 * Drives the client's life as the engine's application object: launch brings the subsystems up in
 * a fixed sequence, background and foreground slow the workers down and restore them, and the
 * destructor takes everything down. Launch ends with the intro on screen; the patch screen follows
 * later, when the intro calls OpenUpdater on this object. The configuration is loaded early
 * because the resource root, log files, client version and market id are all read from it. Every
 * phase appends to one shared step log.
 */
#include "app/GameApp.h"
#include "app/FloorsInstall.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/DestroyInstance.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/Project.h"
#include "edition/FTP_Loading.h"
#include "edition/TargetManager.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "hud/UILayer.h"
#include "login/WndIntro.h"
#include "login/WndLogin.h"
#include "login/WndTitleBackground.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetGameRequests.h"
#include "net/NetMobile.h"
#include "net/NetMsgHandler.h"
#include "net/NetSock.h"
#include "platform/core/log.h"
#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "render/Model3D.h"
#include "render/ShaderSprite.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "shell/ContentsManager.h"
#include "shell/FileHooks.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "shell/Uncompress.h"
#include "shop/CashShopMgr.h"
#include "system/SlashCommands.h"
#include "ui/FrameLayer.h"
#include "ui/HelpControl.h"
#include "ui/LangManager.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"
#include "world/IdMgr.h"
#include "world/Obj2D.h"
#include "world/ZoneThreadWorker.h"

using plat::scene::Director;
using plat::scene::GLView;

// An alias, not a copy: a write through either name changes the title background's flag.
bool& CGameApp::bFirstLogin = CWndTitleBackground::m_bFirstLogin;
CGameApp::ContextAttributes CGameApp::m_contextAttributes = {8, 8, 8, 8, 24, 8, 0};

namespace {

// A function-local static is built on first use and belongs to no application object, so the log
// source registered below can read it at any time.
std::vector<std::string>& StepLog() {
    static std::vector<std::string> log;
    return log;
}

// The scene built by the launch, run as the first scene once everything else is in place.
plat::scene::Scene* g_pFirstScene = nullptr;

constexpr float kAnimationInterval = 1.0f / 30; // 0.033333335 as a float
constexpr float kClearGrey = 0.40625f;
// The workers keep running in the background, only slower: with 200 ms of sleep between passes a
// worker makes at most 5 passes a second.
constexpr int kBackgroundSleepMs = 200;

} // namespace

CGameApp::CGameApp() {
    StepLog().clear();
    plat::host::Inspector::addLogSource("launch", [] { return StepLog(); });
    // The client's own lines of the Android log.
    plat::host::Inspector::addLogSource("client", [] {
        std::vector<std::string> lines;
        for (const plat::core::LogEntry& entry : plat::core::Log::entries())
            if (entry.tag == CLogText::kTag) lines.push_back(entry.text);
        return lines;
    });
}

CGameApp* CGameApp::GetInstance() {
    // The cast gives null both when there is no application and when the current one is of another
    // class.
    return dynamic_cast<CGameApp*>(plat::host::Application::getInstance());
}

const std::vector<std::string>& CGameApp::GetStepLog() {
    return StepLog();
}

void CGameApp::Step(const char* phase, const char* name) {
    StepLog().push_back(std::string(phase) + ": " + name);
}

void CGameApp::initGLContextAttrs() {
    // Colour 8/8/8/8, depth 24, stencil 8, no multisampling: fixed by the headless view.
}

bool CGameApp::applicationDidFinishLaunching() {
    const char* launch = "launch";
    // Set first, so that packed entries opened by any later step can already be inflated.
    CResFile::Uncompress = Uncompress_Local;
    Step(launch, "uncompress hook");
    CHelpControl::SetFuncOpenURL(&OpenURL);
    Step(launch, "help link hook");

    // May be null when the allocation fails. Each later use tests it, and launch then goes on with
    // defaults such as the root "/Resource".
    CConfig* config = CConfig::GetInstance();
    if (config) config->LoadConfig();
    Step(launch, "config");

    CSprPack::StaticConstructor();
    CModel3D::StaticConstructor();
    Step(launch, "sprite caches");

    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create("My Game");
        if (view) director->setOpenGLView(view);
    }
    Step(launch, "view");

    g_pWeftLarchLocalUser.Initialize();
    Step(launch, "local portal user");

    director->setDisplayStats(false);
    director->setAnimationInterval(kAnimationInterval);
    Step(launch, "animation");

    // Has to follow the view step: without a view the function returns early, and neither the
    // design size nor the resolutions are set.
    SetAppViewSize();
    Step(launch, "view size");

    const std::string root = config ? config->GetResourcePath() : std::string("/Resource");
    SetResourcePath(root.c_str());
    Step(launch, "resource root");

    // 0.40625 * 255 is 103.59, which lround takes to 104; a plain cast would cut it to 103.
    const auto grey = static_cast<uint8_t>(std::lround(kClearGrey * 255));
    director->setClearColor(plat::core::Color4B(grey, grey, grey, 0));
    Step(launch, "clear colour");

    // MakePath puts the resource root in front, so the root must be set by now; the empty name
    // yields the root folder itself.
    CreateDir(MakePath("", true).c_str());
    Step(launch, "resource folder");

    if (config && config->m_bLogFile) {
        CLogText::SetApplicationName();
        CLogText::SetWriteFile(true);
        CLogText::SetExecTimeLogFile(true);
        Step(launch, "log files");
    }

    if (config) UpdateClientVersion(*config, CTargetPlatform::GetInstance());
    Step(launch, "client version");

    QUORINNET::NetworkInit();
    Step(launch, "network");

    srand48(static_cast<long>(static_cast<uint32_t>(timeGetTime())));
    Step(launch, "random seed");

    g_pFirstScene = CRootLayer::scene();
    // scene() has recorded its layer as the singleton, which is what is peeked at here.
    // GetInstance would not do: with no layer recorded it builds one that belongs to no scene.
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        if (CUILayer* ui = CUILayer::CreateInstance()) root->addChild(ui, CUILayer::kRootZOrder);
    }
    Step(launch, "scene");

    InitInternalSlashCommand();
    Step(launch, "slash commands");

    // From the app's assets, so that texts work before any patching.
    if (!prj.LoadPropClientText())
        CLogText::LogMobile(plat::core::kWarn, "launch: no client texts in the app's assets");
    Step(launch, "client text");

    CSprPack::CreateLoadThread();
    Step(launch, "sprite thread");

    CShaderSprite::CreateCustomShader();
    Step(launch, "custom shaders");

    if (CZoneThreadWorker* zone = CZoneThreadWorker::GetInstance())
        zone->CreateThread(CZoneThreadWorker::kDefaultSleepTime);
    Step(launch, "zone worker");

    if (CContentsManager* contents = CContentsManager::GetInstance()) contents->RegisterAllContents();
    Step(launch, "contents");

    AddNetMsgHandler(CNetGameBase::GetInstance());
    Step(launch, "message handlers");

    // From here on the engine's loads by name go through GetData and GetMakePath, so the intro
    // windows opened next are already served that way.
    initStandardSetting();
    Step(launch, "file hooks");

    // Needs the root layer of the scene step. The windows are put in place before the scene runs.
    OpenIntro();
    Step(launch, "intro");

    if (g_pFirstScene) director->runWithScene(g_pFirstScene);
    g_pFirstScene = nullptr;
    Step(launch, "run scene");

    if (config && (config->m_eIPTarget == IP_TARGET_VORN || config->m_eIPTarget == IP_TARGET_QUINTARBROOK)) {
        CTargetPlatform* platform = CTargetPlatform::GetInstance();
        // Both objects are needed. If either is missing the market id stays as it was, though the
        // step is still recorded.
        if (CCashShopMgr* shop = CCashShopMgr::GetInstance(); shop && platform)
            shop->m_nMarketId = platform->GetMarketId();
        Step(launch, "market id");
    }
    return true;
}

void CGameApp::UpdateClientVersion(CConfig& config, CTargetPlatform* platform) {
    const bool sdkEdition = config.m_eIPTarget == IP_TARGET_CORVATINE || config.m_eIPTarget == IP_TARGET_VORN ||
                            config.m_eIPTarget == IP_TARGET_QUINTARBROOK;
    // Both conditions must hold: login type 1 on IP_TARGET_VORN goes on, while login type 0 on the
    // same target, or type 1 on a target not listed above, returns with the configured version
    // untouched.
    if (config.GetLoginType() != 1 || !sdkEdition) return;
    // Zeroed so that a null platform, or one that writes nothing, reads as an empty string and
    // falls into the branch that keeps the configured version.
    char version[128] = {};
    if (platform) platform->GetAppVersion(version, sizeof(version));
    // Login and certification send the version: an empty one would be refused, so a platform that
    // names none leaves the configured version in place.
    if (version[0] == '\0') {
        CLogText::LogMobile(plat::core::kWarn, "launch: the platform gives no app version, %s kept",
                            config.m_strVersion.c_str());
        return;
    }
    config.m_strVersion = version;
}

void CGameApp::SetAppViewSize() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    const plat::core::Size frame = view->getFrameSize();
    // Whole pixels: the cast drops any fraction. The ConvertPoint overload that takes two floats
    // flips y with this height, so at a height of 720 a y of 100 becomes 620.
    RES_DEVICE = {static_cast<int>(frame.width), static_cast<int>(frame.height)};
    view->setDesignResolutionSize(static_cast<float>(RES_DESIGN.width), static_cast<float>(RES_DESIGN.height),
                                  plat::scene::ResolutionPolicy::SHOW_ALL);
    CResolution::UpdateDeviceInfo();
    g_uiResolution.SetResolution(RES_UI.width, RES_UI.height, true);
    g_gameResolution.SetResolution(RES_GAME.width, RES_GAME.height, true);
    g_zoneResolution.SetResolution(RES_ZONE.width, RES_ZONE.height, true);
    g_hudResolution.SetResolution(RES_HUD.width, RES_HUD.height, true);
}

void CGameApp::initStandardSetting() {
    InstallResourceFileHooks();
}

void CGameApp::OpenIntro() {
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) {
        publisher->OpenIntroWindow();
    } else {
        // An edition whose publisher object is not built yet still shows its intro class.
        OPEN_UIFRAME(CTargetManager::GetInstance()->GetIntroWindowName(), 0, true, true);
    }
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->OpenUIFrame("CWndTitleBackground", 0, true, true);
    // Hands over this object as the opener, through which the intro later reaches OpenUpdater.
    if (CWndIntro* intro = CWndIntro::GetInstance()) intro->SetAppDlgtTarget(this);
}

void CGameApp::OpenUpdater() {
    // The patcher replaces packs: the index goes first.
    CResFile::FreeResource();
    CFrameLayer* frame = OPEN_UIFRAME("CFTP_Loading", 0, true, true);
    // A window that did not open and one of another class both end as null here, so the single
    // test below covers the two cases.
    CFTP_Loading* loading = dynamic_cast<CFTP_Loading*>(frame);
    if (!loading) {
        CLogText::LogMobile(plat::core::kError, "launch: the patch screen did not open; the game data stay closed");
        return;
    }
    CConfig* config = CConfig::GetInstance();
    // A missing configuration is treated like pack mode and takes the route with the patch check.
    if (!config || config->m_bPackMode)
        loading->Make(0); // check for patches, download, then load
    else
        loading->Load(); // load the data at once
    loading->setVisible(true);
    if (CWndLogin* login = CWndLogin::GetInstance()) login->setVisible(true);
}

void CGameApp::applicationDidEnterBackground() {
    const char* phase = "background";
    CNetMobile::SetSleepTime(kBackgroundSleepMs);
    Step(phase, "sender sleep");
    if (CZoneThreadWorker* zone = CZoneThreadWorker::GetInstance()) zone->SetSleepTime(kBackgroundSleepMs);
    Step(phase, "zone worker sleep");
    Director::getInstance()->stopAnimation();
    Step(phase, "animation stopped");
    CSoundPlayer::GetInstance()->PauseBackgroundMusic();
    Step(phase, "music paused");
}

void CGameApp::applicationWillEnterForeground() {
    const char* phase = "foreground";
    CNetMobile::ResetSleepTime();
    Step(phase, "sender sleep");
    if (CZoneThreadWorker* zone = CZoneThreadWorker::GetInstance()) zone->ResetSleepTime();
    Step(phase, "zone worker sleep");
    Director::getInstance()->startAnimation();
    Step(phase, "animation started");
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    // Muted music stays paused, but the step is recorded either way.
    if (!sound->IsMusicMute()) sound->ResumeBackgroundMusic();
    Step(phase, "music resumed");
    NetGame().SendServerTimeUpdate();
    Step(phase, "server time");
}

CGameApp::~CGameApp() {
    const char* phase = "shutdown";
    CObj2D::ClearActiveObj();
    Step(phase, "active object");

    // A patch screen may still be loading the game data on its thread: it is closed, and the thread
    // ended, before anything it loads into is torn down.
    CFTP_Loading::DestroyInstance();
    Step(phase, "patch screen");

    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        // The local pointer was taken beforehand, so the release still has its target once the
        // singleton is cleared. When the last reference goes, the layer's destructor drops the
        // open windows and deletes the zone.
        CRootLayer::ClearInstance();
        root->release(); // the reference CRootLayer::scene took for the application
    }
    Step(phase, "root layer");

    // The connections are closed ahead of the teardown registry, while the objects that own them
    // can still be reached.
    if (CNetGameBase* game = CNetGameBase::GetInstance()) game->Disconnect(false);
    if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->Disconnect(false);
    g_NetAccount.Disconnect(false);
    Step(phase, "connections");

    // Runs the destroy functions that singletons registered when they were created, CConfig's and
    // CContentsManager's among them. Configuration values must be read before this point: a later
    // GetInstance would build a new object with nothing loaded.
    DestroyAllocInstances();
    Step(phase, "teardown registry");

    CUIXmlManager::DestroyInstance();
    CLangManager::DestroyInstance();
    Step(phase, "layout tables");

    CResFile::FreeResource();
    Step(phase, "pack index");

    // For sprites and models alike the load thread is ended first and the static data torn down
    // after, so no thread is left working on caches that are gone.
    CSprPack::DeleteLoadThread();
    CSprPack::StaticDestructor();
    CModel3D::DeleteLoadThread();
    CModel3D::StaticDestructor();
    Step(phase, "loader threads");

    CTextureManager::GetInstance()->ReleaseTexture();
    Step(phase, "UI textures");

    // The object registry goes last: the teardown above may still look objects up by id.
    CIdMgr::DestroyInstance();
    Step(phase, "object ids");
}

void OpenURL(const std::string& text) {
    // atoi reads leading digits only: "15" and "15-a" both give page 15. Text without any gives 0,
    // which is still sent.
    const int page = std::atoi(text.c_str());
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendHelpUrl(page);
}

// C linkage keeps the symbol name unmangled, so the host can find it by this exact name. The
// floors go in before the object is made because launch opens windows by class name, which works
// only for registered classes. The result is null when the allocation fails.
extern "C" plat::host::Application* umbrafel_create_application() {
    InstallFloors();
    return new (std::nothrow) CGameApp();
}
