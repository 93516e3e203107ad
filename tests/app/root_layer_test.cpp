/*
 * Drives CRootLayer, the layer at the head of the game's scene, through direct calls and through
 * frames and keys of a launched Host, and checks what it creates, steps, closes and clears. Some
 * tests run the layer's scene and release the layer at the end; others take it from GetInstance
 * and finish with DestroyInstance. The layer, the zone count, the active character and many
 * managers are shared by the whole process, so each test has to undo what it sets up. Probe
 * windows and a recording SDK make the layer's calls visible.
 */
#include "guide/ZoneIntroEffect.h"
#include "ui/RootLayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "combat/AIAutoCollect.h"
#include "combat/AIAutoHunt.h"
#include "combat/ReservedTrigger.h"
#include "combat/Shortcut.h"
#include "core/Rtti.h"
#include "data/Project.h"
#include "edition/TargetSDK.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/IntegrationEventChar.h"
#include "guide/GuideManager.h"
#include "hud/HudWindows.h"
#include "hud/UILayer.h"
#include "maps/HUDLayer.h"
#include "menus/WndMainMenu.h"
#include "net/NetAccount.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "quest/QuestManager.h"
#include "render/ScreenEffectLayer.h"
#include "shell/FrkISDK.h"
#include "shell/Resolution.h"
#include "shell/SleepMode.h"
#include "shop/CashShopMgr.h"
#include "social/ChatManager.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using plat::host::Host;

namespace {

using Steps = std::vector<std::string>;

// Window classes with the single-instance pattern, so that opening, clearing and deleting by class
// name can be seen.
#define PROBE_WINDOW(cls)                                                                                              \
    class cls : public CFrameLayer {                                                                                   \
        FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    };                                                                                                                 \
    FRAME_INSTANCE_IMPLEMENT(cls, CFrameLayer)

PROBE_WINDOW(CWndProbeChat)
PROBE_WINDOW(CWndProbeShop)

// Registered under the names the zone entry tells apart that have no window class of their own (the
// others, CWndChat and the like, are the game's).
const struct ProbeAlias {
    // Copies the probe's class record, renames the copy and registers it, so that opening a window
    // by the alias makes a probe window while the original record keeps its own name.
    ProbeAlias(const char* name, CRTTIRuntimeClass* of) : record(*of) {
        record.m_lpszClassName = name;
        RTTIClassInit(&record);
    }
    // RTTIClassInit is handed the address of this member, so the record must stay in place for as
    // long as classes are looked up by name. The static storage of kAliases sees to that.
    CRTTIRuntimeClass record;
} kAliases[] = {
    {"CWndInventory", &CWndProbeShop::classCWndProbeShop},
    {"CWndShop", &CWndProbeShop::classCWndProbeShop},
    {"CWndGameOut", &CWndProbeShop::classCWndProbeShop},
};

// The SDK bridge, noting the calls into the Android side.
struct SDK : CTargetSDK {
    void SendNativeCall(const char* name) override { calls.push_back(name); }
    Steps calls;
};

// A kit effect of one emitter in the shared particle system, from a file under the resource root; the
// caller destroys it. Its time tells how far the root layer stepped the kit.
plat::fork::frkiParticleEffect* KitEffect(const umbtest::TempDir& dir) {
    // The file has to be written before Create is asked for it by its path under the resource
    // root, which the callers set to this directory when they launch the host. They also make the
    // scene first, because that starts the kit and with it the shared particle system passed here.
    dir.write("fx/probe.psb", "emitter glow\nrate 10\n");
    return plat::fork::frkiParticleEffect::Create("fx/probe.psb", nullptr, FrkISDK::_frkparticlesystem);
}

// Accepts null. Both callers drop the effect before they release the root layer, because the end
// of that layer takes the particle kit down too.
void DropEffect(plat::fork::frkiParticleEffect* effect) {
    if (!effect) return;
    effect->Destroy();
    delete effect;
}

// The names come in the order of the frame map, not in the order of opening. The expected lists
// are therefore alphabetical: CWndLoading stands before CWndShop even when the shop was opened
// first.
Steps Names(const CRootLayer* root) {
    Steps names;
    for (const auto& [name, frame] : root->GetFrameMap()) names.push_back(name);
    return names;
}

} // namespace

TEST(RootLayer, SceneMakesTheSingletonWithTheParticleKitAndHoldsAnExtraReference) {
    // The baseline is taken before the host exists, and the inner block ends the host before the
    // count is compared again. A reference still held by the scene, the layer or the kit would
    // show up as a difference in the last line.
    const int64_t liveAtStart = plat::core::Ref::liveCount();
    {
        Host host;
        ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
        plat::scene::Scene* scene = CRootLayer::scene();
        ASSERT_NE(scene, nullptr);
        CRootLayer* root = CRootLayer::PeekInstance();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getParent(), scene);
        EXPECT_EQ(root->getOpacity(), 0);
        EXPECT_TRUE(root->isTouchEnabled());
        EXPECT_TRUE(root->isKeyboardEnabled());
        ASSERT_NE(FrkISDK::PeekInstance(), nullptr);
        ASSERT_NE(FrkISDK::_frkparticlesystem, nullptr) << "the kit was reset, which starts it";
        EXPECT_TRUE(plat::fork::frkiIntegrationLibIsOpen());
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(1.0f / 30);

        // The application's reference outlives the scene; dropping it destroys the layer and the kit.
        CRootLayer::ClearInstance();
        plat::scene::Director::destroyInstance();
        // This single reference is what keeps the pointer valid after the scene and the director
        // are gone. After the release below, root must not be used again.
        EXPECT_EQ(root->getReferenceCount(), 1u);
        EXPECT_NE(FrkISDK::PeekInstance(), nullptr);
        root->release();
        EXPECT_EQ(FrkISDK::PeekInstance(), nullptr);
    }
    EXPECT_EQ(plat::core::Ref::liveCount(), liveAtStart);
}

TEST(RootLayer, BeforeTheGameDataAreOpenOnlyTheClockIsServed) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    plat::scene::Director::getInstance()->runWithScene(CRootLayer::scene());
    plat::fork::frkiParticleEffect* effect = KitEffect(dir);
    ASSERT_NE(effect, nullptr);
    Steps trace;
    CRootLayer::SetUpdateTrace(&trace);
    host.frames(3, 1.0f / 30);
    // The trace is a pointer to a local vector, so it is unset as soon as the frames are done; an
    // update after the end of this test would otherwise write through a dangling pointer.
    CRootLayer::SetUpdateTrace(nullptr);
    // The scene starts in the first frame; its update runs from the second on.
    EXPECT_EQ(trace, (Steps{CRootLayer::kStepAppTime, CRootLayer::kStepSprite, CRootLayer::kStepAppTime,
                            CRootLayer::kStepSprite}));
    // The effect was made before the three frames, so a time of 0 shows that the two updates left
    // the kit alone and not that the effect came too late.
    EXPECT_EQ(effect->GetHandle()->time, 0) << "the kit is not stepped";
    DropEffect(effect);
    CRootLayer::PeekInstance()->release();
}

TEST(RootLayer, ZoneVisibilityIsCountedFromOne) {
    struct Case {
        std::vector<bool> calls;
        int count;
    };
    // One process-wide count: each case goes on from the last.
    const Case cases[] = {
        {{}, 1},
        {{false, false, true}, 0},
        {{true}, 1},
        {{false, true, true}, 2},
    };
    CRootLayer* root = CRootLayer::GetInstance();
    // Each show adds 1 and each hide takes 1 away. From 1, hide, hide, show gives 1 - 2 + 1 = 0;
    // one more show gives 1; then hide, show, show gives 1 - 1 + 2 = 2. The order of the cases
    // matters, as does the empty first one, which checks the starting value.
    for (const Case& c : cases) {
        for (bool show : c.calls) root->SetZoneVisible(show);
        EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), c.count);
    }
    CRootLayer::DestroyInstance();
    EXPECT_EQ(CRootLayer::PeekInstance(), nullptr);
}

TEST(RootLayer, ZoneEntryClosesWhatTheInstanceAllows) {
    const Steps open = {"CWndAlert",    "CWndChat",    "CWndInventory", "CWndLoading",
                        "CWndMainMenu", "CWndRevival", "CWndShop",      "CWndWaiting"};
    struct Case {
        bool special;
        Steps left;
    };
    // The inventory and the shop close in both cases, the chat and the main menu only in a special
    // instance. The other four stay open either way.
    const Case cases[] = {
        {true, {"CWndAlert", "CWndLoading", "CWndRevival", "CWndWaiting"}},
        {false, {"CWndAlert", "CWndChat", "CWndLoading", "CWndMainMenu", "CWndRevival", "CWndWaiting"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special ? "special instance" : "field");
        CRootLayer* root = CRootLayer::GetInstance();
        for (const std::string& name : open) ASSERT_NE(root->OpenUIFrame(name.c_str(), 0, true, true), nullptr);
        root->CloseFramesForZoneEntry(c.special);
        EXPECT_EQ(Names(root), c.left);
        // Without an active character nothing closes.
        root->CloseFrameJoinZone();
        EXPECT_EQ(Names(root), c.left);
        CRootLayer::DestroyInstance();
    }
}

TEST(RootLayer, SurvivorsOfEveryZoneEntry) {
    for (const char* name :
         {"CWndLoading", "CWndRevival", "CWndNoticeSystem", "CAttackPowerMgrUI", "CWndNoticeQuestSystem",
          "CWndTowerGuardianInfo", "CWndBossRaidGauge", "CWndWaiting", "CWndTraining", "CWndBossReward",
          "CWndQuestPopup", "CWndTierPvpHelpPopup", "CWndQuestRemoteTalk", "CWndContentsRemoteTalk"})
        EXPECT_FALSE(CRootLayer::IsClosedClass(name)) << name;
    // Names are compared exactly and with regard to case, so the lower-case spelling of a survivor
    // counts as closed, and so does an empty name. True does not settle the matter alone:
    // CWndAlert gives true here and still outlives the zone entry tested above.
    for (const char* name : {"CWndMainMenu", "CWndChat", "CWndAlert", "", "cwndloading"})
        EXPECT_TRUE(CRootLayer::IsClosedClass(name)) << name;
}

TEST(RootLayer, WindowsAreOpenedOncePerClassAndForgottenByResetAndDelete) {
    CRootLayer* root = CRootLayer::GetInstance();
    CFrameLayer* shop = root->OpenUIFrame("CWndProbeShop", 0, true, true);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(CWndProbeShop::GetInstance(), shop);
    // Closing hides the window but keeps the object, its map entry and its class instance, which
    // is why the next open returns the same pointer and makes it visible again.
    root->CloseFrame("CWndProbeShop");
    EXPECT_FALSE(shop->isVisible());
    EXPECT_EQ(root->OpenUIFrame("CWndProbeShop", 0, true, true), shop);
    EXPECT_TRUE(shop->isVisible());
    // A name without a registered class gives null on opening and false on deleting, and neither
    // adds an entry to the frame map.
    EXPECT_EQ(root->OpenUIFrame("CWndNoSuchWindow", 0, true, true), nullptr);
    EXPECT_FALSE(root->DeleteFrame("CWndNoSuchWindow"));

    ASSERT_NE(root->OpenUIFrame("CWndProbeChat", 0, true, true), nullptr);
    // Unlike closing, deleting removes the window for good: the class instance becomes null and
    // the map entry goes, so a pointer kept from the open call would dangle.
    EXPECT_TRUE(root->DeleteFrame("CWndProbeChat"));
    EXPECT_EQ(CWndProbeChat::GetInstance(), nullptr);
    EXPECT_EQ(root->FindFrame("CWndProbeChat"), nullptr);

    root->Reset();
    EXPECT_TRUE(root->GetFrameMap().empty());
    EXPECT_EQ(CWndProbeShop::GetInstance(), nullptr);
    root->Reset(); // nothing left: nothing happens
    // The log records requests, not successes: opening the unknown window is listed although it
    // gave null. The failed delete of that name is not listed, and neither reset adds a line.
    EXPECT_EQ(root->GetWindowLog(), (Steps{"open CWndProbeShop", "close CWndProbeShop", "open CWndProbeShop",
                                           "open CWndNoSuchWindow", "open CWndProbeChat", "delete CWndProbeChat"}));
    CRootLayer::DestroyInstance();
}

TEST(RootLayer, TheWindowLogKeepsTheMostRecentStepsOnly) {
    CRootLayer* root = CRootLayer::GetInstance();
    root->ClearWindowLog();
    // A server that opens and closes a window with every message.
    const size_t rounds = CRootLayer::kWindowLogLines;
    // Each round logs two lines, an open and a delete, so twice as many lines are written as the
    // log keeps and the older half must drop off the front.
    for (size_t i = 0; i < rounds; ++i) {
        ASSERT_NE(root->OpenUIFrame("CWndProbeChat", 0, true, true), nullptr);
        ASSERT_TRUE(root->DeleteFrame("CWndProbeChat"));
    }
    const auto& log = root->GetWindowLog();
    ASSERT_EQ(log.size(), CRootLayer::kWindowLogLines);
    // The kept part starts with an open because kWindowLogLines is even. With 4 lines kept the log
    // reads open, delete, open, delete; with 5 it would start with a delete, and this check would
    // have to change.
    EXPECT_EQ(log.front(), "open CWndProbeChat");
    EXPECT_EQ(log.back(), "delete CWndProbeChat");
    CRootLayer::DestroyInstance();
}

TEST(RootLayer, QuitHandlerActsOnOkAndCancelOnly) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    auto* sdk = new SDK();
    CTargetSDK::SetInstance(sdk);
    CRootLayer* root = CRootLayer::GetInstance();
    // 1077 and 1485 lie right beside the two ids the handler answers to, 1078 and 1484, so a
    // comparison that is off by one or takes a range would be caught.
    for (int id : {0, 1077, 1485}) {
        CEvent event(id);
        root->GameQuit(&event);
    }
    // A null event is accepted and has no more effect than an unknown id.
    root->GameQuit(nullptr);
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_FALSE(root->IsQuitRequested());
    CEvent cancel(1078);
    root->GameQuit(&cancel);
    EXPECT_EQ(sdk->calls, Steps{"SendMsgOnResume"});
    EXPECT_FALSE(root->IsQuitRequested());
    CEvent ok(1484);
    root->GameQuit(&ok);
    EXPECT_TRUE(root->IsQuitRequested());
    // The handler notes the request at once, but the host reports its end only after a frame has
    // been run.
    host.frame(1.0f / 30);
    EXPECT_TRUE(host.isEnded());
    // The SDK is taken out of its global place before the test gives up its own reference. That
    // reference is also what lets the test read sdk->calls up to this point.
    CTargetSDK::ClearInstance();
    sdk->release();
    CRootLayer::DestroyInstance();
}

TEST(RootLayer, PointsForTheZone) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    RES_DEVICE = {1280, 720};
    g_zoneResolution.SetResolution(1280, 720, true);
    struct Case {
        const char* what = nullptr;
        plat::core::Vec2 got;
        plat::core::Vec2 expected;
    };
    // The initialisers below already call the conversions, so the device size and the zone
    // resolution must be set above them. With both at 1280x720 the scale is 1 and only the flip
    // shows: y = 700 becomes 720 - 700 = 20, while the rate point keeps its y of 180.
    const Case cases[] = {
        {"top left of the screen", ConvertPoint(plat::core::Vec2(0, 0)), {0, 720}},
        {"centre", ConvertPoint(plat::core::Vec2(640, 360)), {640, 360}},
        {"flipped against the device height", ConvertPoint(100.0f, 700.0f), {100, 20}},
        {"rate point, no flip", ConvertRatePt(640, 180), {640, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.got.x, c.expected.x);
        EXPECT_FLOAT_EQ(c.got.y, c.expected.y);
    }
}

TEST(RootLayer, GameExitEndsTheDirector) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    plat::scene::Director::getInstance()->runWithScene(CRootLayer::scene());
    host.frame(1.0f / 30);
    CRootLayer::PeekInstance()->menuCloseCallback(nullptr);
    host.frame(1.0f / 30);
    EXPECT_TRUE(host.isEnded());
    // The layer can still be reached after the director has ended, because the extra reference
    // taken with the scene is given up only here.
    CRootLayer::PeekInstance()->release();
}

TEST(RootLayer, OnceTheGameDataAreOpenEveryStepRunsInOrder) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    plat::scene::Director::getInstance()->runWithScene(CRootLayer::scene());
    // This frame starts the scene without updating it, so that the one traced frame below gives
    // one full pass of steps.
    host.frame(1.0f / 30);
    prj.OpenProject("");
    ASSERT_TRUE(prj.IsOpen());
    plat::fork::frkiParticleEffect* effect = KitEffect(dir);
    ASSERT_NE(effect, nullptr);
    Steps trace;
    CRootLayer::SetUpdateTrace(&trace);
    host.frame(0.25f);
    CRootLayer::SetUpdateTrace(nullptr);
    // The first two steps are those that also run before the data are open; the eight after them
    // wait for the project. The comparison covers the order as well as the set, so a step that is
    // moved, added or dropped in the update has to be changed here too.
    EXPECT_EQ(trace,
              (Steps{CRootLayer::kStepAppTime, CRootLayer::kStepSprite, CRootLayer::kStepAccount, CRootLayer::kStepGame,
                     CRootLayer::kStepChatting, CRootLayer::kStepConnectManager, CRootLayer::kStepWindowPriority,
                     CRootLayer::kStepSDK, CRootLayer::kStepParticles, CRootLayer::kStepSleepMode}));
    EXPECT_FLOAT_EQ(effect->GetHandle()->time, 0.25f) << "one kit frame of the frame's time";
    EXPECT_GT(effect->GetEmitter(0)->GetParticleCount(), 0);
    DropEffect(effect);
    // The frame before the project was opened does not count, which leaves the traced one.
    EXPECT_EQ(CSleepMode::GetInstance()->GetUpdateCount(), 1);
    CRootLayer::PeekInstance()->release();
}

TEST(RootLayer, NoPacketIsReadBeforeTheGameDataAreOpen) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    plat::scene::Director::getInstance()->runWithScene(CRootLayer::scene());
    host.frame(1.0f / 30);
    umbtest::ScriptedServer account;
    account.accept().sendPacket(21); // ready
    // Earlier addresses are cleared so that the scripted server is the one address on the list.
    g_NetAccount.ClearIPAddress();
    g_NetAccount.AddIPAddress(umbtest::ScriptedServer::host(), account.port());
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_LOGIN, true));
    CRootLayer* root = CRootLayer::PeekInstance();
    // Connecting has already put up the waiting popup. Its closing is used below as the sign that
    // the ready message was read, so it must be open at this point.
    ASSERT_TRUE(root->IsWaitingPopup());

    // The server has connected and spoken; frames go by and the answer stays unread. No frame runs
    // while the server is slow to get there: frames spun meanwhile would run the waiting popup's
    // time-out in game time on a loaded machine.
    ASSERT_TRUE(account.waitIdle());
    host.frames(10, 1.0f / 30);
    EXPECT_TRUE(root->IsWaitingPopup());

    // Once the data are open the next frames read it: the ready message closes the waiting popup.
    prj.OpenProject("");
    // The condition runs the frames itself, because packets are read in the layer's update:
    // waiting without frames would not bring the answer in. The number of frames is left open,
    // since the arrival depends on the network thread and the machine.
    EXPECT_TRUE(umbtest::waitUntil([&] {
        host.frame(1.0f / 30);
        return !root->IsWaitingPopup();
    }));
    // The account connection is a global that outlives the layer, so it is closed here and not
    // left open for the next test.
    g_NetAccount.Disconnect(false);
    root->release();
}

TEST(RootLayer, InGameLayersAreBuiltInOrderAndFollowTheZoneCount) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    CRootLayer* root = CRootLayer::GetInstance();
    root->CreateIngameLayer();
    ASSERT_NE(CZoneLayer2D::GetInstance(), nullptr);
    ASSERT_NE(CScreenEffectLayer::GetInstance(), nullptr);
    ASSERT_NE(CHUDLayer::GetInstance(), nullptr);
    const auto& children = root->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], CZoneLayer2D::GetInstance());
    EXPECT_EQ(children[1], CScreenEffectLayer::GetInstance());
    EXPECT_EQ(children[2], CHUDLayer::GetInstance());

    // HUD windows are found by their tag.
    auto* window = new CWndProbeShop();
    CHUDLayer::GetInstance()->addChild(window, 0, 4102);
    // The HUD layer took its own reference in addChild. Giving up the one from new leaves that
    // layer as the owner, and the pointer stays valid for the comparison below.
    window->release();
    EXPECT_EQ(root->GetFrameLayerAt(4102), window);
    EXPECT_EQ(root->GetFrameLayerAt(4103), nullptr);
    CHUDLayer::GetInstance()->addChild(plat::scene::Node::create(), 0, 7); // not a window
    // The tag alone is not enough: a child with the right tag gives null when it is not a frame
    // layer.
    EXPECT_EQ(root->GetFrameLayerAt(7), nullptr);

    // The zone layer shows exactly while the count is above 0.
    const int start = CRootLayer::GetZoneVisibleCount();
    while (CRootLayer::GetZoneVisibleCount() > 0) root->SetZoneVisible(false);
    // The loop above hides the zone until the count is 0, whatever earlier tests left, and the
    // loop further down brings it back to start, so the shared count leaves this test as it came
    // in.
    EXPECT_FALSE(CZoneLayer2D::GetInstance()->isVisible());
    root->SetZoneVisible(true);
    EXPECT_TRUE(CZoneLayer2D::GetInstance()->isVisible());
    while (CRootLayer::GetZoneVisibleCount() < start) root->SetZoneVisible(true);
    CRootLayer::DestroyInstance();
}

// Going back to the server list clears what one character left behind, so the next login starts clean.
TEST(RootLayer, ResetClearsTheCharactersState) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    CRootLayer* root = CRootLayer::GetInstance();
    CUILayer* ui = CUILayer::CreateInstance();
    root->addChild(ui, CUILayer::kRootZOrder);
    root->CreateIngameLayer();
    ASSERT_NE(root->OpenUIFrame("CWndProbeShop", 0, true, true), nullptr);
    ui->addChild(plat::scene::Node::create()); // a waiting layer, say

    // The world and the active-character pointer will refer to these two locals. The zone is
    // declared first, so it is destroyed last and the player does not outlive the zone it points
    // to.
    CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    CUser2D player;
    player.SetZone(&zone);
    player.ApplyActiveObj();
    CUser2D::m_guideStart.SetAt(3, true);
    CUser2D::m_guideFinish.SetAt(95, true);
    CUser2D::m_setAttackedMeUsers.insert(0x1122334455667788ULL);
    CQuestManager::GetInstance()->SetQuestStatus(QuestId(1, 2), 1);
    umbtest::BodyReader titles(umbtest::Body().str("Spring").str("Goals").str("Notice"));
    ASSERT_TRUE(CCampaignEventManager::GetInstance()->SerializeCampaignEventDataTitle(titles.ar));
    // The managers are created here on purpose. Had they not existed before the reset, the null
    // checks after it would pass without showing anything.
    CEventBuffMgr::GetInstance();
    CIntegrationEventChar::GetInstance();
    CPlayerBot::GetInstance()->SetAutoHunt(true);
    // Its hunt and collecting, a shortcut and a touch it left for later.
    CAIAutoHunt::GetInstance()->SetStartAutoHuntPos(CVector3(40, 0, 40));
    CAIAutoCollect::GetInstance()->SetAutoCollect(true);
    ASSERT_TRUE(CShortcutManager::GetInstance()->SetAt(3, CShortcut{CShortcut::SHORTCUT_SKILL, 5, 0, ""}));
    ASSERT_TRUE(CRTTouchControl::Reserve(CVector3(60, 0, 60)));
    // A HUD window, kept by the HUD layer (not the window map) and known by its class's instance.
    ASSERT_NE(CRTTIRuntimeClass::CreateObject("CWndMainMenu"), nullptr);
    CHUDLayer::GetInstance()->addChild(CWndMainMenu::GetInstance());
    CWndMainMenu::GetInstance()->release(); // the layer keeps it
    // A forced guide under way, a whisper on the chat line, the store's prices.
    CGuideContent step;
    step.m_nFrameId = 1062;
    CGuideManager::GetInstance()->Start({step, step}, false, 7);
    CChatManager::GetInstance()->SetChatType(13);
    CChatManager::GetInstance()->SetWhisperUserName("Ariel");
    CCashShopMgr::GetInstance()->PushRePriceData("gem_100", "$0.99", 99);
    CCashShopMgr::GetInstance()->SetRePrice();
    // The zone intro layer, held here past the layers' removal: the reset forgets it all the same.
    CZoneIntroEffect* intro = CZoneIntroEffect::create();
    ASSERT_NE(intro, nullptr);
    intro->retain();
    CHUDLayer::GetInstance()->addChild(intro);

    root->Reset();
    EXPECT_EQ(CZoneIntroEffect::GetInstance(), nullptr);
    intro->release();
    EXPECT_TRUE(root->GetFrameMap().empty());
    EXPECT_EQ(CWndProbeShop::GetInstance(), nullptr);
    EXPECT_EQ(CWorld::GetInstance()->GetActZone(), nullptr);
    EXPECT_EQ(CUser2D::GetActiveUser(), nullptr);
    EXPECT_TRUE(CUser2D::m_guideStart.IsEmpty());
    EXPECT_TRUE(CUser2D::m_guideFinish.IsEmpty());
    EXPECT_TRUE(CUser2D::m_setAttackedMeUsers.empty());
    EXPECT_EQ(CZoneLayer2D::GetInstance(), nullptr);
    EXPECT_EQ(CScreenEffectLayer::GetInstance(), nullptr);
    EXPECT_EQ(CHUDLayer::GetInstance(), nullptr);
    // The UI layer is the one child that stays on the root. It is emptied, not removed, and the
    // three in-game layers are gone.
    ASSERT_EQ(root->getChildren().size(), 1u);
    EXPECT_EQ(root->getChildren()[0], ui);
    EXPECT_TRUE(ui->getChildren().empty());
    // The pointers are read directly because GetInstance creates a manager when there is none, as
    // the quest check further down relies on. Asking through it here could not give null.
    EXPECT_EQ(CQuestManager::m_pInstance, nullptr);
    EXPECT_EQ(CCampaignEventManager::m_pInstance, nullptr);
    EXPECT_EQ(CEventBuffMgr::m_pInstance, nullptr);
    EXPECT_EQ(CIntegrationEventChar::m_pInstance, nullptr);
    EXPECT_EQ(CPlayerBot::m_pInstance, nullptr);
    EXPECT_EQ(CAIAutoHunt::m_pInstance, nullptr);
    EXPECT_EQ(CAIAutoCollect::m_pInstance, nullptr);
    EXPECT_EQ(CWndMainMenu::GetInstance(), nullptr);
    // The guide, chat and shop managers are checked by their state and not by a null pointer, so
    // these lines hold whether the reset clears the object or replaces it.
    EXPECT_FALSE(CGuideManager::GetInstance()->IsRunning()) << "the guide is cancelled";
    EXPECT_EQ(CGuideManager::GetInstance()->GetCurrentCondition(), nullptr);
    EXPECT_EQ(CGuideManager::GetInstance()->GetId(), -1);
    EXPECT_EQ(CChatManager::GetInstance()->GetChatType(), 0);
    EXPECT_EQ(CChatManager::GetInstance()->GetWhisperUserName(), "");
    EXPECT_TRUE(CCashShopMgr::GetInstance()->m_vecRePrice.empty());
    // The next character's quest manager knows nothing of the last one's quests.
    EXPECT_EQ(CQuestManager::GetInstance()->GetQuestStatus(QuestId(1, 2)), 0);
    EXPECT_EQ(CCampaignEventManager::GetInstance()->GetTitle(), "");
    // Nor its hunt, its collecting, its shortcuts or its reserved touch.
    EXPECT_FALSE(CAIAutoCollect::GetInstance()->IsAutoCollect());
    EXPECT_EQ(CAIAutoHunt::GetInstance()->GetStartAutoHuntPos(), CVector3());
    // Slot 3 held the skill shortcut set above; an emptied slot must equal a shortcut built by
    // default.
    EXPECT_EQ(*CShortcutManager::GetInstance()->GetAt(3), CShortcut{});
    EXPECT_EQ(CReservedTrigger::GetInstance()->GetType(), CRTBase::TYPE_BASE);
    CRootLayer::DestroyInstance();
}

TEST(RootLayer, ZoneEntryOfACharacterInAZoneClosesByTheZonesInstance) {
    struct Case {
        int instanceType;
        Steps left;
    };
    // Type 8 is treated as a special instance and loses the chat, type 0 as a field and keeps it.
    // The shop closes in both.
    const Case cases[] = {
        {8, {"CWndAlert", "CWndLoading"}},
        {0, {"CWndAlert", "CWndChat", "CWndLoading"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instanceType);
        CRootLayer* root = CRootLayer::GetInstance();
        for (const char* name : {"CWndAlert", "CWndChat", "CWndLoading", "CWndShop"})
            ASSERT_NE(root->OpenUIFrame(name, 0, true, true), nullptr);
        // Zone and player are made anew in each round, so every case starts with a character that
        // is in no zone. The player is declared last and so is destroyed first, while its zone
        // still exists.
        CZone2D zone;
        zone.SetInstanceType(c.instanceType);
        CUser2D player;
        player.ApplyActiveObj();
        root->CloseFrameJoinZone(); // not in a zone yet: nothing closes
        // An active character is not enough: all four windows stay until it also has a zone to
        // take the instance type from.
        EXPECT_EQ(Names(root).size(), 4u);
        player.SetZone(&zone);
        root->CloseFrameJoinZone();
        EXPECT_EQ(Names(root), c.left);
        CRootLayer::DestroyInstance();
    }
}

// The back key, pressed on the device: the root layer hands it to the back-key manager.
TEST(RootLayer, BackKeyClosesTheTopWindowOrAsksToLeave) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    plat::scene::Director::getInstance()->runWithScene(CRootLayer::scene());
    CRootLayer* root = CRootLayer::PeekInstance();
    CUILayer* ui = CUILayer::CreateInstance();
    root->addChild(ui, CUILayer::kRootZOrder);
    host.frame(1.0f / 30);
    auto* sdk = new SDK();
    CTargetSDK::SetInstance(sdk);

    // Outside the world back asks the Android side for the exit question, windows or not.
    ASSERT_NE(root->OpenUIFrame("CWndShop", 0, true, true), nullptr);
    // Key 6 reaches the layer as the back key.
    host.key(6);
    EXPECT_EQ(sdk->calls, Steps{"OnExitPopup"});
    host.key(4); // another key does nothing
    EXPECT_EQ(sdk->calls.size(), 1u);

    // In the world: a window without a close button stays, the game-out window is closed anyway, the
    // loading window on top takes the key.
    CUser2D player;
    // An active character is what counts as being in the world here; no zone has to be set.
    player.ApplyActiveObj();
    host.key(6);
    EXPECT_EQ(Names(root), Steps{"CWndShop"});
    ASSERT_NE(root->OpenUIFrame("CWndGameOut", 0, true, true), nullptr);
    host.key(6);
    EXPECT_EQ(Names(root), Steps{"CWndShop"});
    ASSERT_NE(root->OpenUIFrame("CWndLoading", 0, true, true), nullptr);
    // The raised z-order puts the loading window above the shop, so it is the top window that the
    // key goes to. It takes the key and stays open, and the shop below is not tried.
    root->FindFrame("CWndLoading")->setLocalZOrder(5);
    host.key(6);
    EXPECT_EQ(Names(root), (Steps{"CWndLoading", "CWndShop"}));
    // Still the one call from before the character was active: in the world, back did not ask the
    // exit question again.
    EXPECT_EQ(sdk->calls.size(), 1u);

    // While the patch screen is open back does nothing at all.
    root->DeleteFrame("CWndLoading");
    // The loading window was deleted first, since it takes the key itself and would hide the
    // effect of the patch screen.
    ASSERT_NE(root->OpenUIFrame("CFTP_Loading", 0, true, true), nullptr);
    ASSERT_NE(root->OpenUIFrame("CWndGameOut", 0, true, true), nullptr);
    host.key(6);
    // Even the game-out window stays, which the same key closed a moment ago without the patch
    // screen.
    EXPECT_EQ(Names(root), (Steps{"CFTP_Loading", "CWndGameOut", "CWndShop"}));

    CTargetSDK::ClearInstance();
    sdk->release();
    root->release();
}
