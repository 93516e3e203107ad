#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/ResourcePath.h"
#include "data/Project.h"
#include "edition/ConnectManager.h"
#include "edition/FTP_Loading.h"
#include "edition/TargetLanguage.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "hud/UILayer.h"
#include "login/WndIntro.h"
#include "net/NetAccount.h"
#include "net/NetMobile.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "shell/FrkISDK.h"
#include "shell/Resolution.h"
#include "shell/Uncompress.h"
#include "social/SlashCommand.h"
#include "support/ConfigFixtures.h"
#include "support/HttpTestServer.h"
#include "support/PackWriter.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "ui/HelpControl.h"
#include "ui/RootLayer.h"
#include "world/IdMgr.h"
#include "world/ZoneThreadWorker.h"

using plat::host::Host;
using plat::scene::Director;

namespace {

using Steps = std::vector<std::string>;

Steps StepsOf(const std::string& phase) {
    Steps steps;
    const std::string prefix = phase + ": ";
    for (const std::string& line : CGameApp::GetStepLog())
        if (line.rfind(prefix, 0) == 0) steps.push_back(line.substr(prefix.size()));
    return steps;
}

const Steps kLaunchSteps = {
    "uncompress hook",   "help link hook",   "config",        "sprite caches",  "view",
    "local portal user", "animation",        "view size",     "resource root",  "clear colour",
    "resource folder",   "client version",   "network",       "random seed",    "scene",
    "slash commands",    "client text",      "sprite thread", "custom shaders", "zone worker",
    "contents",          "message handlers", "file hooks",    "intro",          "run scene",
};

// A device folder as the host lays it out: the writable folder, its Resource folder holding
// config.txt, acn.txt and a pack.
class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_resources = m_device.path() + "/Resource";
        ASSERT_TRUE(umbtest::WriteLaunchFolder(m_resources));
    }

    plat::host::HostFolders Folders() const { return {m_resources, "", m_device.path()}; }

    umbtest::TempDir m_device;
    std::string m_resources;
};

} // namespace

TEST_F(GameAppTest, LaunchRunsEveryStepInOrderAndBuildsTheScene) {
    const int64_t liveAtStart = plat::core::Ref::liveCount();
    {
        Host host;
        std::unique_ptr<plat::host::Application> app(umbrafel_create_application());
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(host.launch(std::move(app), Folders(), plat::core::Size(1920, 1080)));
        EXPECT_EQ(StepsOf("launch"), kLaunchSteps);
        // The launch registered the built-in slash commands.
        EXPECT_NE(SlashCommand::Find("fps"), nullptr);
        EXPECT_NE(SlashCommand::Find("zonevisible"), nullptr);
        ASSERT_NE(CGameApp::GetInstance(), nullptr);
        ASSERT_NE(CSprPack::m_threadWorker.GetThreadId(), nullptr);
        ASSERT_NE(CZoneThreadWorker::GetInstance()->GetThreadId(), nullptr);
        EXPECT_EQ(CZoneThreadWorker::GetInstance()->GetSleepTime(), 80);

        // The hooks and the view.
        EXPECT_TRUE(CResFile::Uncompress);
        ASSERT_TRUE(CHelpControl::GetFuncOpenURL());
        EXPECT_EQ(*CHelpControl::GetFuncOpenURL().target<void (*)(const std::string&)>(), &OpenURL);
        Director* director = Director::getInstance();
        EXPECT_EQ(director->getAnimationInterval(), static_cast<double>(1.0f / 30));
        EXPECT_FALSE(director->isDisplayStats());
        EXPECT_EQ(director->getClearColor().r, 104);
        EXPECT_EQ(director->getClearColor().a, 0);
        plat::scene::GLView* view = director->getOpenGLView();
        EXPECT_EQ(view->getDesignResolutionSize().width, 1280);
        EXPECT_EQ(view->getDesignResolutionSize().height, 720);
        EXPECT_EQ(view->getResolutionPolicy(), plat::scene::ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(RES_DEVICE.width, 1920);
        EXPECT_EQ(RES_DEVICE.height, 1080);

        // The root is the device's Resource folder: config.txt was read there before the root was
        // set, and files under it come from the packs through the engine's file utility.
        EXPECT_EQ(std::string(GetResourcePath()), m_resources + "/");
        EXPECT_EQ(CConfig::GetInstance()->GetLoginType(), 0);
        CResFile::ScanDataPacks(GetResourcePath());
        EXPECT_EQ(plat::files::FileUtils::getInstance()->getStringFromFile("ui/hello.txt"), "hello from the pack");

        // The root layer runs as the first scene once the first frame starts it.
        host.frame(1.0f / 30);
        plat::scene::Scene* scene = director->getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(CRootLayer::PeekInstance(), nullptr);
        EXPECT_EQ(CRootLayer::PeekInstance()->getParent(), scene);
        ASSERT_NE(CUILayer::GetInstance(), nullptr);
        EXPECT_EQ(CUILayer::GetInstance()->getParent(), CRootLayer::PeekInstance());
        EXPECT_EQ(CUILayer::GetInstance()->getLocalZOrder(), 100);
        // The default edition's intro over the title background, both on the UI layer; the intro
        // knows the application to call back.
        ASSERT_NE(CWndIntro::GetInstance(), nullptr);
        EXPECT_NE(dynamic_cast<CWndIntroNone*>(CWndIntro::GetInstance()), nullptr);
        EXPECT_EQ(CWndIntro::GetInstance()->GetAppDlgtTarget(), CGameApp::GetInstance());
        EXPECT_EQ(CWndIntro::GetInstance()->getParent(), CUILayer::GetInstance());
        ASSERT_NE(CWndTitleBackground::GetInstance(), nullptr);
        // Both are built by the window base from records made in code, the layout tables being read
        // only after patching: the UI design size with the full-area touch layer, no caption or image.
        for (CFrameLayer* screen : {static_cast<CFrameLayer*>(CWndIntro::GetInstance()),
                                    static_cast<CFrameLayer*>(CWndTitleBackground::GetInstance())}) {
            SCOPED_TRACE(screen->getName());
            EXPECT_EQ(screen->getContentSize(), plat::core::Size(1280, 720));
            EXPECT_NE(screen->GetFrameTouchBtn(), nullptr);
            EXPECT_EQ(screen->GetBackGround(), nullptr);
            EXPECT_FALSE(screen->IsCloseButton());
            EXPECT_EQ(CFrameLayer::FindFrame(screen->GetFrameId()), screen);
        }
        EXPECT_EQ(CRootLayer::PeekInstance()->GetWindowLog(),
                  (Steps{"open CWndIntroNone", "open CWndTitleBackground"}));
        EXPECT_NE(host.inspector().dump().find("== log launch\nlaunch: uncompress hook\n"), std::string::npos);

        host.shutdown();
        EXPECT_EQ(StepsOf("shutdown"),
                  (Steps{"active object", "patch screen", "root layer", "connections", "teardown registry",
                         "layout tables", "pack index", "loader threads", "UI textures", "object ids"}));
        EXPECT_EQ(CRootLayer::PeekInstance(), nullptr);
        EXPECT_EQ(FrkISDK::PeekInstance(), nullptr);
        EXPECT_TRUE(CResFile::IsEmpty());
        EXPECT_EQ(CSprPack::m_threadWorker.GetThreadId(), nullptr);
        EXPECT_EQ(CZoneThreadWorker::m_pInstance, nullptr);
        EXPECT_EQ(CIdMgr::m_pInstance, nullptr);
    }
    EXPECT_EQ(plat::core::Ref::liveCount(), liveAtStart);
}

// LoadConfig always leaves the Corvatine target; the login type picks the SDK bridge. Every edition
// object exists and is of the class the edition manager names.
TEST_F(GameAppTest, LaunchMakesEveryEditionObject) {
    struct Case {
        const char* target;
        const char* sdk;
    };
    const Case cases[] = {{"vd", "CTargetSDK"}, {"v", "CTargetSDK_Corvatine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        umbtest::ConfigFile config;
        config.ipTarget = c.target;
        umbtest::WriteConfigTxt(m_resources, config);
        plat::core::Log::clear();
        Host host;
        ASSERT_TRUE(host.launch(std::unique_ptr<plat::host::Application>(umbrafel_create_application()), Folders()));
        auto nameOf = [](const CRTTI* object) {
            return std::string(object ? object->GetRuntimeClass()->m_lpszClassName : "(null)");
        };
        EXPECT_EQ(nameOf(CTargetPlatform::GetInstance()), "CTargetPlatform_Android");
        EXPECT_EQ(nameOf(CConnectManager::GetInstance()), "CConnectCorvatine");
        EXPECT_EQ(nameOf(CTargetPublisher::GetInstance()), "CTargetPublisher_CorvaTine");
        EXPECT_EQ(nameOf(CTargetSDK::GetInstance()), c.sdk);
        EXPECT_EQ(nameOf(CTargetLanguage::GetInstance()), "CTargetLanguage_Kor");
        EXPECT_FALSE(plat::core::Log::contains("QUORINHALLS", "edition:"));
        host.shutdown();
        EXPECT_EQ(CConnectManager::GetInstance(), nullptr);
        EXPECT_EQ(CTargetSDK::GetInstance(), nullptr);
    }
}

// The road from the intro to the opened game data: the intro shows the title background, then hands
// over to the updater, whose patch check finds the device's list the server's (nothing to fetch) and
// whose data load indexes the packs and opens the game data on its thread; from then on the root layer
// polls the connections.
TEST_F(GameAppTest, IntroHandsOverToTheUpdaterWhichOpensTheGameData) {
    umbtest::WriteConfigureFolder(m_resources, umbtest::BuildConfigureFiles(umbtest::DataSetSize()));
    const std::string list = "\tdata00_00_0000.res\t0\t1\n";
    m_device.write("Resource/crc.txt", list);
    umbtest::HttpTestServer server;
    server.answer("/aos/00.00.00.00/crc.txt", 200, list);
    Host host;
    ASSERT_TRUE(host.launch(std::unique_ptr<plat::host::Application>(umbrafel_create_application()), Folders()));
    const std::string previousAddress = g_NetAccount.GetPatchAddress();
    const unsigned short previousPort = g_NetAccount.GetPatchPort();
    g_NetAccount.SetPatchAddress("127.0.0.1:" + std::to_string(server.port()), 0);
    std::vector<std::string> trace;
    CRootLayer::SetUpdateTrace(&trace);

    // The first frame starts the scene; the title background stays hidden while the intro plays its
    // logo (0.3 s, then 2 s); the default edition answers the permission check at once, so the update
    // after the logo shows the background and the next one hands over.
    host.frame(1.0f / 30);
    ASSERT_NE(CWndTitleBackground::GetInstance(), nullptr);
    EXPECT_FALSE(CWndTitleBackground::GetInstance()->isVisible());
    int frames = 1;
    while (!CWndTitleBackground::GetInstance()->isVisible() && frames < 200) {
        host.frame(1.0f / 30);
        ++frames;
    }
    EXPECT_TRUE(CWndTitleBackground::GetInstance()->isVisible());
    EXPECT_GE(frames, 69) << "the logo's 2.3 s at 30 frames a second";
    EXPECT_EQ(CFTP_Loading::GetInstance(), nullptr);

    host.frame(1.0f / 30);
    EXPECT_EQ(CWndIntro::GetInstance(), nullptr);
    ASSERT_NE(CFTP_Loading::GetInstance(), nullptr);
    EXPECT_TRUE(CFTP_Loading::GetInstance()->isVisible());
    EXPECT_EQ(CRootLayer::PeekInstance()->GetWindowLog(),
              (Steps{"open CWndIntroNone", "open CWndTitleBackground", "delete CWndIntroNone", "open CFTP_Loading"}));

    // The patch threads report to the main thread, which goes on frame by frame.
    ASSERT_TRUE(umbtest::waitUntil([&] {
        host.frame(1.0f / 30);
        return CFTP_Loading::m_loadComplete.load();
    }));
    EXPECT_EQ(server.requestsFor("/aos/00.00.00.00/crc.txt").size(), 1u);
    EXPECT_TRUE(prj.IsOpen());
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "loading: game data open"));
    // The pack index was emptied by the updater and filled again by the data load.
    EXPECT_EQ(plat::files::FileUtils::getInstance()->getStringFromFile("ui/hello.txt"), "hello from the pack");
    // Five sounds a frame are preloaded from the sound table.
    for (int i = 0; i < 30 && CFTP_Loading::m_soundLoadStatus != 2; ++i) host.frame(1.0f / 30);
    EXPECT_EQ(CFTP_Loading::m_soundLoadStatus.load(), 2);
    // With data and sounds in, the title background closes the patch screen.
    host.frame(1.0f / 30);
    EXPECT_EQ(CFTP_Loading::GetInstance(), nullptr);
    g_NetAccount.SetPatchAddress(previousAddress, previousPort);

    trace.clear();
    host.frame(1.0f / 30);
    EXPECT_NE(std::find(trace.begin(), trace.end(), CRootLayer::kStepAccount), trace.end());
    CRootLayer::SetUpdateTrace(nullptr);
}

TEST(GameAppEntryPoint, TheHostFindsTheLibrarysApplication) {
    plat::host::ApplicationFactory factory = plat::host::findApplicationFactory();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<plat::host::Application> app(factory());
    EXPECT_NE(dynamic_cast<CGameApp*>(app.get()), nullptr);
    EXPECT_EQ(CGameApp::GetInstance(), app.get());
    app.reset();
    EXPECT_EQ(CGameApp::GetInstance(), nullptr);
}

TEST_F(GameAppTest, LaunchWithoutConfigWritesOneAndGoesOn) {
    std::filesystem::remove(m_resources + "/config.txt");
    Host host;
    ASSERT_TRUE(host.launch(std::unique_ptr<plat::host::Application>(umbrafel_create_application()), Folders()));
    EXPECT_EQ(StepsOf("launch"), kLaunchSteps);
    EXPECT_EQ(CConfig::GetInstance()->m_eIPTarget, IP_TARGET_CORVATINE);
    EXPECT_TRUE(std::filesystem::exists(m_resources + "/config.txt"));
}

TEST_F(GameAppTest, BackgroundAndForegroundTwiceLeaveTheForegroundSleeps) {
    Host host;
    ASSERT_TRUE(host.launch(std::unique_ptr<plat::host::Application>(umbrafel_create_application()), Folders()));
    host.frame(1.0f / 30);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        host.background();
        EXPECT_EQ(CNetMobile::GetSleepTime(), 200);
        EXPECT_EQ(CZoneThreadWorker::GetInstance()->GetSleepTime(), 200);
        EXPECT_FALSE(Director::getInstance()->isAnimating());
        host.foreground();
        EXPECT_EQ(CNetMobile::GetSleepTime(), 1);
        EXPECT_EQ(CZoneThreadWorker::GetInstance()->GetSleepTime(), 80);
        EXPECT_TRUE(Director::getInstance()->isAnimating());
    }
    const Steps background = {"sender sleep", "zone worker sleep", "animation stopped", "music paused"};
    const Steps foreground = {"sender sleep", "zone worker sleep", "animation started", "music resumed", "server time"};
    Steps twice = background;
    twice.insert(twice.end(), background.begin(), background.end());
    EXPECT_EQ(StepsOf("background"), twice);
    twice = foreground;
    twice.insert(twice.end(), foreground.begin(), foreground.end());
    EXPECT_EQ(StepsOf("foreground"), twice);
}

namespace {

struct FakePlatform : CTargetPlatform {
    explicit FakePlatform(std::string version) : version(std::move(version)) {}
    void GetAppVersion(char* buffer, size_t size) override { CopyToBuffer(version, buffer, size); }
    std::string version;
};

struct RecordingSDK : CTargetSDK {
    void SendHelpUrl(int page) override { pages.push_back(page); }
    std::vector<int> pages;
};

} // namespace

TEST(GameAppVersion, PlatformVersionOnlyForSdkLoginsOfTheServiceTargets) {
    struct Case {
        int loginType;
        eIPTarget target;
        const char* platformVersion;
        const char* expected;
    };
    const Case cases[] = {
        {1, IP_TARGET_CORVATINE, "3.1.7", "3.1.7"},         {1, IP_TARGET_VORN, "3.1.7", "3.1.7"},
        {1, IP_TARGET_QUINTARBROOK, "3.1.7", "3.1.7"},      {1, IP_TARGET_GLIMMEROX, "3.1.7", "00.00.00.00"},
        {1, IP_TARGET_DEVELOPMENT, "3.1.7", "00.00.00.00"}, {0, IP_TARGET_CORVATINE, "3.1.7", "00.00.00.00"},
        {1, IP_TARGET_CORVATINE, "", "00.00.00.00"},        {1, IP_TARGET_CORVATINE, nullptr, "00.00.00.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loginType) + " " + std::to_string(c.target) + " " +
                     (c.platformVersion ? c.platformVersion : "no platform"));
        CConfig* config = CConfig::GetInstance();
        config->m_strVersion = "00.00.00.00";
        config->m_nLoginType = c.loginType;
        config->m_eIPTarget = c.target;
        FakePlatform* platform = c.platformVersion ? new FakePlatform(c.platformVersion) : nullptr;
        CGameApp::UpdateClientVersion(*config, platform);
        EXPECT_EQ(config->m_strVersion, c.expected);
        if (platform) platform->release();
    }
    CConfig::DestroyInstance();
}

TEST(GameAppHelpLink, TheLeadingNumberIsTheHelpPage) {
    auto* sdk = new RecordingSDK();
    CTargetSDK::SetInstance(sdk);
    for (const char* text : {"123", "abc", "42x", "", "-7"}) OpenURL(text);
    EXPECT_EQ(sdk->pages, (std::vector<int>{123, 0, 42, 0, -7}));
    CTargetSDK::ClearInstance();
    sdk->release();
    OpenURL("5"); // no bridge: nothing to hand it to
}
