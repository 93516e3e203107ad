// The root layer's window stack on a host: placement by kind with the opening animations, one window per
// class built once, the zone's block table, the waiting window on the stepped clock, lookups by frame
// id, the main-summary pages and the per-frame visibility rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PropBlockWnd.h"
#include "data/PropMainSummaryPage.h"
#include "edition/TargetManager.h"
#include "guide/GuideManager.h"
#include "hud/ComingManager.h"
#include "hud/HudWindows.h"
#include "hud/UILayer.h"
#include "itemwindows/ItemWindows.h"
#include "maps/HUDLayer.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "platform/host/host.h"
#include "questwindows/QuestWindows.h"
#include "questwindows/WndCharacterDialog.h"
#include "shell/Config.h"
#include "support/QuestTableWriter.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "system/WndNoticeSystem.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "ui/WndAlert.h"
#include "world/LoadManager.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {

constexpr int kProbeFrame = 32201;
constexpr int kFullFrame = 32202;

// A window of a 400 x 300 layout that counts its builds.
class CWndStackProbe : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndStackProbe)
public:
    int GetFrameId() const override { return kProbeFrame; }
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override {
        ++builds;
        return CFrameLayer::Initialize(parent, arg);
    }
    static inline int builds = 0;
};
FRAME_INSTANCE_IMPLEMENT(CWndStackProbe, CFrameLayer)

// A window as large as the UI area.
class CWndStackFull : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndStackFull)
public:
    int GetFrameId() const override { return kFullFrame; }
};
FRAME_INSTANCE_IMPLEMENT(CWndStackFull, CFrameLayer)

// The classes are found by their frame ids (the main-summary pages name frame ids).
const CFrameLayerFinder s_probeId(kProbeFrame, "CWndStackProbe");
const CFrameLayerFinder s_fullId(kFullFrame, "CWndStackFull");

umbtest::UiWindow Layout(int16_t id, int16_t width, int16_t height) {
    umbtest::UiWindow window;
    window.id = id;
    window.width = width;
    window.height = height;
    window.image = "";
    return window;
}

class WindowStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
        stage = std::make_unique<umbtest::WindowStage>(
            host, dir.path(),
            std::vector<umbtest::UiWindow>{Layout(kProbeFrame, 400, 300), Layout(kFullFrame, 1280, 720)});
        root = CRootLayer::PeekInstance();
        CWndStackProbe::builds = 0;
    }
    static size_t Actions(CFrameLayer* window) { return window->getNumberOfRunningActions(); }

    umbtest::TempDir dir;
    plat::host::Host host;
    std::unique_ptr<umbtest::WindowStage> stage;
    CRootLayer* root = nullptr;
};

// Kinds 0 to 4 place a 400 x 300 window in the 1280 x 720 UI area; 0, 3 and 4 animate it. Any other
// kind leaves it where it is.
TEST_F(WindowStackTest, WindowsArePlacedByKind) {
    struct Case {
        int kind = 0;
        Vec2 position;
        bool animated = false;
    };
    const Case cases[] = {
        {0, Vec2(440, 210), true}, {1, Vec2(440, 420), false}, {2, Vec2(440, 0), false},
        {3, Vec2(0, 210), true},   {4, Vec2(880, 210), true},  {9, Vec2(0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CFrameLayer* window = root->OpenUIFrame("CWndStackProbe", c.kind, false, true);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getParent(), CUILayer::GetInstance());
        EXPECT_EQ(Actions(window) > 0, c.animated);
        host.frames(21, 1.0f / 30);
        EXPECT_EQ(window->getPosition(), c.position) << "the animations end where the window was placed";
        EXPECT_EQ(window->getScale(), 1.0f);
        EXPECT_TRUE(root->DeleteFrame("CWndStackProbe"));
    }
    // Without `action` nothing plays.
    EXPECT_EQ(Actions(root->OpenUIFrame("CWndStackProbe", 0, false, false)), 0u);
    // A window as large as the area has nothing to zoom in from.
    CFrameLayer* full = root->OpenUIFrame("CWndStackFull", 0, false, true);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getPosition(), Vec2(0, 0));
    EXPECT_EQ(Actions(full), 0u);
}

TEST_F(WindowStackTest, OneWindowPerClassBuiltOnce) {
    CFrameLayer* window = root->OpenUIFrame("CWndStackProbe", 0, false, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CWndStackProbe::GetInstance(), window);
    EXPECT_EQ(root->OpenUIFrame("CWndStackProbe", 0, false, true), window);
    EXPECT_EQ(CWndStackProbe::builds, 1);
    host.frames(21, 1.0f / 30);
    root->CloseFrame("CWndStackProbe");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(root->FindFrame("CWndStackProbe"), window) << "hidden, still open";
    EXPECT_EQ(root->OpenUIFrame("CWndStackProbe", 0, false, true), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Actions(window), 0u) << "shown again without its opening animation";
    EXPECT_EQ(CWndStackProbe::builds, 1);
    CPropWndFrame record(kProbeFrame, 200, 100);
    EXPECT_EQ(root->OpenUIFrameWithProp("CWndStackProbe", &record, 0, false), nullptr) << "open: only shown";

    EXPECT_FALSE(root->DeleteFrame("CWndNeverOpened"));
    EXPECT_EQ(root->OpenUIFrame("CWndNoSuchClass", 0, false, true), nullptr);
    EXPECT_EQ(root->FindFrame("CWndNoSuchClass"), nullptr);
    EXPECT_TRUE(root->DeleteFrame("CWndStackProbe"));
    EXPECT_EQ(CWndStackProbe::GetInstance(), nullptr);
    EXPECT_TRUE(CUILayer::GetInstance()->getChildren().empty()) << "deleted at once, off the node tree";
}

// A low device gives back, after every deleted window, the UI textures that only the cache holds and
// no queued load names; any other device keeps them for the next window.
TEST_F(WindowStackTest, ALowDeviceReleasesTheTexturesADeletedWindowLeftUnused) {
    CTextureManager* cache = CTextureManager::GetInstance();
    auto cached = [cache](const char* name) {
        auto* texture = new plat::gfx::Texture2D();
        const uint32_t pixel = 0xFFFFFFFF;
        EXPECT_TRUE(texture->initWithData(&pixel, sizeof pixel, plat::gfx::PixelFormat::RGBA8888, 1, 1));
        cache->Insert(name, texture); // the cache takes the one reference
    };
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        CConfig::GetInstance()->SetLowDevice(low);
        cached("interface/unused.png");
        cached("interface/queued.png");
        CLoadManager::GetInstance()->ResetCount();
        CLoadManager::GetInstance()->AddTextureFile("interface/queued.png", false);
        ASSERT_NE(root->OpenUIFrame("CWndStackProbe", 0, false, true), nullptr);
        ASSERT_TRUE(root->DeleteFrame("CWndStackProbe"));
        EXPECT_EQ(cache->Find("interface/unused.png") != nullptr, !low);
        EXPECT_NE(cache->Find("interface/queued.png"), nullptr) << "queued for loading: kept";
        cache->ReleaseTexture();
    }
    CConfig::GetInstance()->SetLowDevice(false);
    CLoadManager::GetInstance()->ResetCount();
}

TEST_F(WindowStackTest, AZoneThatBlocksTheFrameIdRefusesTheWindowWithANotice) {
    umbtest::BlockSectionSpec windows;
    windows.entries = {{1, kProbeFrame, {8}}};
    dir.write("configure/propblockwnd.dat", umbtest::BuildBlockWndFile({}, {}, windows));
    CPropBlockWnd::GetInstance()->SetFileName("configure/propblockwnd.dat");
    ASSERT_TRUE(CPropBlockWnd::GetInstance()->Load());
    CZone2D zone;
    zone.SetInstanceType(8);
    CWorld::GetInstance()->SetActZone(&zone);
    root->CreateIngameLayer(); // the notice shows on the HUD

    EXPECT_EQ(root->OpenUIFrame("CWndStackProbe", 0, false, true), nullptr);
    EXPECT_EQ(root->FindFrame("CWndStackProbe"), nullptr);
    EXPECT_EQ(CWndStackProbe::GetInstance(), nullptr);
    EXPECT_EQ(CWndStackProbe::builds, 0);
    ASSERT_NE(CWndNoticeSystem::GetInstance(), nullptr);
    const auto& notices = CWndNoticeSystem::GetInstance()->GetNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].strText,
              "현재 지역에서는 해당 기능을 사용할 수 없습니다.필드로 복귀 후 이용해 주시기 바랍니다.");
    EXPECT_EQ(notices[0].firstColour, plat::core::Color3B(255, 255, 128));
    EXPECT_EQ(notices[0].fSeconds, 3.0f);

    zone.SetInstanceType(0); // the field blocks nothing
    EXPECT_NE(root->OpenUIFrame("CWndStackProbe", 0, false, true), nullptr);
    CWorld::GetInstance()->SetActZone(nullptr);
}

// The waiting window shows only when the wait lasts longer than a second; 20 seconds later the game
// connection is dropped, disconnect reason 6 is noted and the player is told. Asking again meanwhile
// does not restart the count.
TEST_F(WindowStackTest, TheWaitingWindowShowsAfterASecondAndGivesUpAfterTwentyMore) {
    plat::core::Clock::useStepped();
    plat::files::FileUtils::getInstance()->setWritablePath(dir.path() + "/");
    CTargetManager::GetInstance()->CreateTargetInstances(IP_TARGET_CORVATINE, 0);
    umbtest::ScriptedServer game;
    game.accept();
    CNetGameBase* connection = CNetGameBase::GetInstance();
    ASSERT_TRUE(connection->ConnectToGameServer(umbtest::ScriptedServer::host(), game.port()));
    ASSERT_TRUE(umbtest::waitUntil([&] {
        connection->ReceiveMessage(); // only until the connect is reported: no frame polls it
        return connection->IsConnected();
    }));
    ASSERT_TRUE(root->IsWaitingPopup()) << "the connect asked for it";
    CFrameLayer* waiting = root->FindFrame("CWndWaiting");
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->isVisible());

    host.frames(9, 0.1f);
    EXPECT_FALSE(waiting->isVisible()) << "0.9 s";
    host.frames(2, 0.1f);
    EXPECT_TRUE(waiting->isVisible()) << "past 1 s";
    host.frames(90, 0.1f);
    root->OpenWaitingPopup(""); // already waiting: the count goes on
    host.frames(105, 0.1f);
    EXPECT_TRUE(connection->IsConnected()) << "under 20 s after it showed";
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    host.frames(10, 0.1f);
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_TRUE(game.waitClientClosed());
    EXPECT_FALSE(root->IsWaitingPopup());
    EXPECT_EQ(root->FindFrame("CWndWaiting"), nullptr);
    EXPECT_NE(dir.read("disconnect_log.txt").find("disconnect_id 6\n"), std::string::npos);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "접속이 끊겼습니다.");
}

TEST_F(WindowStackTest, FramesAndNodesByFrameId) {
    CFrameLayer* probe = root->OpenUIFrame("CWndStackProbe", 0, false, false);
    CFrameLayer* full = root->OpenUIFrame("CWndStackFull", 0, false, false);
    EXPECT_EQ(root->FindFrameWithFrameId(kProbeFrame), probe);
    EXPECT_EQ(root->FindFrameWithFrameId(kFullFrame), full);
    EXPECT_EQ(root->FindFrameWithFrameId(1), nullptr);
    EXPECT_EQ(root->FindNodeWithFrameId(kProbeFrame), probe);
    // In the game the HUD layer answers, even for a window of the UI layer.
    root->CreateIngameLayer();
    EXPECT_EQ(root->FindNodeWithFrameId(kProbeFrame), nullptr);
    CFrameLayer* hudWindow = root->OpenHUDFrame("CWndStackFull", false);
    EXPECT_EQ(hudWindow, full) << "already open: the same window";
}

TEST_F(WindowStackTest, MainSummaryPagesCloseAllButTheOneKept) {
    std::vector<umbtest::SummaryPageSpec> pages(2);
    pages[0].buttonId = 1, pages[0].frameId = kProbeFrame;
    pages[1].buttonId = 2, pages[1].frameId = kFullFrame;
    dir.write("configure/propmainsummarypage.dat", umbtest::BuildMainSummaryPageFile(pages));
    CPropMainSummaryPage::GetInstance()->SetFileName("configure/propmainsummarypage.dat");
    ASSERT_TRUE(CPropMainSummaryPage::GetInstance()->Load());
    for (const char* name : {"CWndStackProbe", "CWndStackFull", "CWndCharacterInven"})
        ASSERT_NE(root->OpenUIFrame(name, 0, false, false), nullptr);
    root->DeleteAllMainSummaryPagesByFrameId(kFullFrame);
    EXPECT_EQ(root->FindFrame("CWndStackProbe"), nullptr);
    EXPECT_NE(root->FindFrame("CWndStackFull"), nullptr);
    EXPECT_EQ(root->FindFrame("CWndCharacterInven"), nullptr) << "the inventory goes whatever is kept";
    root->DeleteAllMainSummaryPages("");
    EXPECT_EQ(root->FindFrame("CWndStackFull"), nullptr);
}

// Every frame: the guide dialog hides the HUD and the windows it would cover; otherwise an item flying in
// hides an NPC dialogue, a guide not tied to a window hides the dialogue and both prompts, an NPC dialogue
// hides the equipment prompt and the notice, and the HUD shows with a visible zone unless the dialogue
// shows.
TEST_F(WindowStackTest, VisibilityRulesOfTheHudAndItsWindows) {
    root->CreateIngameLayer();
    CHUDLayer* hud = CHUDLayer::GetInstance();
    CFrameLayer* prompt = root->OpenUIFrame("CWndReadyToFitEquip", 0, false, false);
    CFrameLayer* notice = root->OpenUIFrame("CWndNoticeAttackpower", 0, false, false);
    root->UpdateWindowVisiblePriority();
    EXPECT_TRUE(hud->isVisible());
    EXPECT_TRUE(prompt->isVisible());

    CFrameLayer* dialogue = root->OpenUIFrame("CWndCharacterDialog", 0, false, false);
    root->UpdateWindowVisiblePriority();
    EXPECT_TRUE(dialogue->isVisible());
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(hud->isVisible()) << "the dialogue covers the HUD";

    CFrameLayer* guide = root->OpenUIFrame("CWndGuideDialog", 0, false, false);
    ASSERT_NE(guide, nullptr);
    root->UpdateWindowVisiblePriority();
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_FALSE(hud->isVisible());

    root->DeleteFrame("CWndGuideDialog");
    // An item flying into the HUD hides the dialogue; the two prompts stay as they were.
    CComingManager* coming = CComingManager::create();
    ASSERT_NE(coming, nullptr);
    coming->retain();
    coming->SetComingItem(true);
    root->UpdateWindowVisiblePriority();
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_FALSE(prompt->isVisible());
    coming->SetComingItem(false);
    root->UpdateWindowVisiblePriority();
    EXPECT_TRUE(dialogue->isVisible());
    // A guide not tied to a window hides the dialogue and both prompts.
    CGuideContent step;
    CGuideManager::GetInstance()->Start({step}, false, 7);
    root->DeleteFrame("CWndCharacterDialog");
    root->UpdateWindowVisiblePriority();
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_FALSE(notice->isVisible());
    CGuideManager::GetInstance()->Clear();
    root->UpdateWindowVisiblePriority();
    EXPECT_TRUE(prompt->isVisible()) << "the guide over, the prompts come back";
    coming->release();
    CComingManager::ClearInstance();
    CZoneLayer2D::GetInstance()->setVisible(false);
    root->UpdateWindowVisiblePriority();
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(hud->isVisible()) << "no visible zone, no HUD";
}

} // namespace
