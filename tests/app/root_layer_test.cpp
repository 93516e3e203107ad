#include "app/RootLayer.h"

#include <gtest/gtest.h>

#include "app/Resolution.h"
#include "app/SleepMode.h"
#include "core/Rtti.h"
#include "data/Project.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "render/FrkISDK.h"
#include "support/TempDir.h"

using plat::host::Host;

namespace {

using Steps = std::vector<std::string>;

// A root layer whose window map a test can fill.
class TestRootLayer : public CRootLayer {
public:
    static TestRootLayer* create() {
        auto* layer = new TestRootLayer();
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using CRootLayer::AddToFrameMap;
};

// A window class with a singleton pointer, so that clearing it by class name can be seen.
class CWndProbe : public plat::scene::Layer, public CRTTI {
    RTTI_DECLARE(CWndProbe)
public:
    static CRTTI* CreateObject() { return m_pInstance = new CWndProbe(); }
    static void ClearInstance() { m_pInstance = nullptr; }
    static CWndProbe* m_pInstance;
};
CWndProbe* CWndProbe::m_pInstance = nullptr;
RTTI_IMPLEMENT(CWndProbe, CRTTI, &CWndProbe::CreateObject, &CWndProbe::ClearInstance)

// A plain node standing for an open window of the given class name.
plat::scene::Node* OpenWindow(TestRootLayer* root, const std::string& name) {
    plat::scene::Node* window = plat::scene::Node::create();
    window->setName(name);
    root->addChild(window);
    root->AddToFrameMap(name, window);
    return window;
}

Steps Names(const CRootLayer* root) {
    Steps names;
    for (const auto& [name, frame] : root->GetFrameMap()) names.push_back(name);
    return names;
}

} // namespace

TEST(RootLayer, SceneMakesTheSingletonWithTheParticleKitAndHoldsAnExtraReference) {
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
        EXPECT_EQ(FrkISDK::PeekInstance()->GetResetCount(), 1);
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(1.0f / 30);

        // The application's reference outlives the scene; dropping it destroys the layer and the kit.
        CRootLayer::ClearInstance();
        plat::scene::Director::destroyInstance();
        EXPECT_EQ(root->getReferenceCount(), 1u);
        EXPECT_NE(FrkISDK::PeekInstance(), nullptr);
        root->release();
        EXPECT_EQ(FrkISDK::PeekInstance(), nullptr);
    }
    EXPECT_EQ(plat::core::Ref::liveCount(), liveAtStart);
}

TEST(RootLayer, BeforeTheGameDataAreOpenOnlyTheClockIsServed) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    plat::scene::Director::getInstance()->runWithScene(CRootLayer::scene());
    Steps trace;
    CRootLayer::SetUpdateTrace(&trace);
    host.frames(3, 1.0f / 30);
    CRootLayer::SetUpdateTrace(nullptr);
    // The scene starts in the first frame; its update runs from the second on.
    EXPECT_EQ(trace, (Steps{CRootLayer::kStepAppTime, CRootLayer::kStepAppTime}));
    EXPECT_EQ(FrkISDK::PeekInstance()->GetFrameCount(), 0);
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
    const Case cases[] = {
        {true, {"CWndAlert", "CWndLoading", "CWndRevival", "CWndWaiting"}},
        {false, {"CWndAlert", "CWndChat", "CWndLoading", "CWndMainMenu", "CWndRevival", "CWndWaiting"}},
    };
    const int64_t liveAtStart = plat::core::Ref::liveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special ? "special instance" : "field");
        TestRootLayer* root = TestRootLayer::create();
        root->retain();
        plat::core::PoolManager::drain();
        for (const std::string& name : open) OpenWindow(root, name);
        root->CloseFramesForZoneEntry(c.special);
        EXPECT_EQ(Names(root), c.left);
        for (const std::string& name : open) {
            const bool left = std::find(c.left.begin(), c.left.end(), name) != c.left.end();
            EXPECT_EQ(root->getChildByName(name) != nullptr, left) << name;
        }
        // Without an active character nothing closes.
        root->CloseFrameJoinZone();
        EXPECT_EQ(Names(root), c.left);
        root->release();
        plat::core::PoolManager::drain();
    }
    EXPECT_EQ(plat::core::Ref::liveCount(), liveAtStart);
}

TEST(RootLayer, SurvivorsOfEveryZoneEntry) {
    for (const char* name :
         {"CWndLoading", "CWndRevival", "CWndNoticeSystem", "CAttackPowerMgrUI", "CWndNoticeQuestSystem",
          "CWndTowerGuardianInfo", "CWndBossRaidGauge", "CWndWaiting", "CWndTraining", "CWndBossReward",
          "CWndQuestPopup", "CWndTierPvpHelpPopup", "CWndQuestRemoteTalk", "CWndContentsRemoteTalk"})
        EXPECT_FALSE(CRootLayer::IsClosedClass(name)) << name;
    for (const char* name : {"CWndMainMenu", "CWndChat", "CWndAlert", "", "cwndloading"})
        EXPECT_TRUE(CRootLayer::IsClosedClass(name)) << name;
}

TEST(RootLayer, ResetForgetsEveryWindowAndItsClassInstance) {
    const int64_t liveAtStart = plat::core::Ref::liveCount();
    {
        TestRootLayer* root = TestRootLayer::create();
        root->retain();
        plat::core::PoolManager::drain();
        auto* probe = static_cast<CWndProbe*>(CRTTIRuntimeClass::CreateObject("CWndProbe"));
        ASSERT_EQ(probe, CWndProbe::m_pInstance);
        root->AddToFrameMap("CWndProbe", probe);
        probe->release();
        OpenWindow(root, "CWndOther");
        root->Reset();
        EXPECT_TRUE(root->GetFrameMap().empty());
        EXPECT_EQ(CWndProbe::m_pInstance, nullptr);
        root->Reset(); // nothing left: nothing happens
        root->release();
        plat::core::PoolManager::drain();
    }
    EXPECT_EQ(plat::core::Ref::liveCount(), liveAtStart);
}

TEST(RootLayer, PointsForTheZone) {
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {umbtest::TempDir().path(), "", ""}));
    RES_DEVICE = {1280, 720};
    g_zoneResolution.SetResolution(1280, 720, true);
    struct Case {
        const char* what;
        plat::core::Vec2 got;
        plat::core::Vec2 expected;
    };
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
    CRootLayer::PeekInstance()->release();
}

TEST(RootLayer, OnceTheGameDataAreOpenEveryStepRunsInOrder) {
    umbtest::TempDir dir;
    Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    plat::scene::Director::getInstance()->runWithScene(CRootLayer::scene());
    host.frame(1.0f / 30);
    prj.OpenProject("");
    ASSERT_TRUE(prj.IsOpen());
    Steps trace;
    CRootLayer::SetUpdateTrace(&trace);
    host.frame(0.25f);
    CRootLayer::SetUpdateTrace(nullptr);
    EXPECT_EQ(trace, (Steps{CRootLayer::kStepAppTime, CRootLayer::kStepConnectManager,
                            CRootLayer::kStepWindowPriority, CRootLayer::kStepSDK, CRootLayer::kStepParticles,
                            CRootLayer::kStepSleepMode}));
    EXPECT_EQ(FrkISDK::PeekInstance()->GetFrameCount(), 1);
    EXPECT_DOUBLE_EQ(FrkISDK::PeekInstance()->GetTime(), 0.25);
    EXPECT_EQ(CSleepMode::GetInstance()->GetUpdateCount(), 1);
    CRootLayer::PeekInstance()->release();
}
