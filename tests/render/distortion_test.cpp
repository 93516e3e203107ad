/*
 * Checks two timed effects on a zone layer: a full-zone distortion drawn from a capture, and a
 * shock wave that bends the background grid. Time moves only through the host's frames, so tests
 * step it in tenths of a second and look at the node tree between steps. The distortion hides the
 * zone's nodes while it runs and must show them again however it ends. The shock wave runs as an
 * action on the grid node, and its manager refuses a request while busy or on unsuitable devices.
 */
#include "render/DistortionLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "edition/TargetManager.h"
#include "edition/TargetPlatform.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/grid.h"
#include "platform/scene/layer.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "render/ShockWave.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "support/HostScene.h"
#include "world/ZoneLayer2D.h"

namespace {

constexpr float kFrame = 0.1f;

// A zone layer in a host-run scene, with something in each of its three drawn nodes.
class ZoneEffectTest : public HostSceneTest {
protected:
    // Each of the three nodes gets a coloured layer so that it issues exactly one draw command,
    // which is what the capture counts rely on. The option is set again for every test because
    // some tests leave it at 0.
    void SetUp() override {
        HostSceneTest::SetUp();
        m_zone = CZoneLayer2D::create();
        ASSERT_NE(m_zone, nullptr);
        scene->addChild(m_zone);
        for (plat::scene::Node* node : Nodes())
            node->addChild(plat::scene::LayerColor::create(plat::core::Color4B(200, 100, 50, 255), 64, 64));
        CClientOption::GetInstance()->m_nEnvEffect = 2;
    }
    // The zone leaves the scene and one more frame runs while the host is still up; only then does
    // the base fixture take the host down.
    void TearDown() override {
        scene->removeAllChildren();
        host.frame(0);
        HostSceneTest::TearDown();
    }
    std::vector<plat::scene::Node*> Nodes() const {
        return {m_zone->GetBkgrNode(), m_zone->GetObjLayer(), m_zone->GetPhasingNode()};
    }
    bool NodesVisible() const {
        for (plat::scene::Node* node : Nodes())
            if (!node->isVisible()) return false;
        return true;
    }
    // Not the opposite of NodesVisible: with some nodes shown and others hidden both return false,
    // so a half-restored zone fails either check.
    bool NodesHidden() const {
        for (plat::scene::Node* node : Nodes())
            if (node->isVisible()) return false;
        return true;
    }
    // Reads the type from the display sprite's shader uniform, thus what is drawn and not what was
    // asked for. A uniform that was never set gives -1, which matches neither type used here.
    int TypeShown() const {
        const auto* value = m_zone->GetDistortionLayer()->GetDisplaySprite()->getGLProgramState()->value("u_Type");
        return value ? value->i : -1;
    }
    bool Attached() const { return m_zone->GetRootNode()->getChildByName(CZoneLayer2D::kDistortionName) != nullptr; }

    CZoneLayer2D* m_zone = nullptr;
};

// Only the background hangs under the grid node, so an effect on that grid leaves the object and
// phasing nodes flat. Order -2 puts the grid node behind siblings of order 0.
TEST_F(ZoneEffectTest, TheZoneLayersNodeTree) {
    EXPECT_EQ(m_zone->GetGridNode()->getParent(), m_zone->GetRootNode());
    EXPECT_EQ(m_zone->GetGridNode()->getLocalZOrder(), -2);
    EXPECT_EQ(m_zone->GetBkgrNode()->getParent(), m_zone->GetGridNode());
    EXPECT_EQ(m_zone->GetObjLayer()->getParent(), m_zone->GetRootNode());
    EXPECT_EQ(m_zone->GetObjNode()->getParent(), m_zone->GetObjLayer());
    EXPECT_EQ(m_zone->GetPhasingNode()->getParent(), m_zone->GetRootNode());
    EXPECT_EQ(m_zone->GetBalloonLayer()->getLocalZOrder(), 4);
    EXPECT_EQ(m_zone->GetEffectLayer()->getLocalZOrder(), 5);
}

TEST_F(ZoneEffectTest, ADistortionCapturesTheZoneForOneSecond) {
    m_zone->StartDistortion(1);
    CDistortionLayer* layer = m_zone->GetDistortionLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(Attached());
    EXPECT_EQ(layer->getLocalZOrder(), 2);
    EXPECT_TRUE(NodesHidden()) << "the capture shows in their place";
    EXPECT_EQ(layer->GetRenderTexture()->getTexture()->getPixelsWide(), 1280);
    EXPECT_EQ(layer->GetRenderTexture()->getPixelFormat(), plat::gfx::PixelFormat::RGB888);
    EXPECT_TRUE(layer->GetDisplaySprite()->isFlippedY());
    // No frame has run yet: the start itself makes the first capture, so the zone does not go
    // blank between hiding its nodes and the next frame.
    EXPECT_EQ(layer->GetRenderTexture()->capture().size(), 3u) << "one command of each zone node";
    EXPECT_EQ(TypeShown(), 1);
    for (int i = 0; i < 9; ++i) host.frame(kFrame);
    EXPECT_TRUE(Attached());
    EXPECT_TRUE(NodesHidden());
    EXPECT_NEAR(layer->GetTime(), 0.9f, 1e-4);
    EXPECT_EQ(layer->GetRenderTexture()->capture().size(), 3u) << "captured anew each frame";
    // Two steps take the clock from 0.9 to about 1.1 s, clear of the one-second limit, so rounding
    // in the summed tenths cannot decide the outcome.
    host.frame(kFrame);
    host.frame(kFrame);
    EXPECT_FALSE(Attached()) << "the layer leaves the root node at the end";
    EXPECT_TRUE(NodesVisible());
    EXPECT_FALSE(layer->IsRunning());
}

TEST_F(ZoneEffectTest, ASecondStartShowsItsTypeWithItsClockRestarted) {
    m_zone->StartDistortion(1);
    CDistortionLayer* layer = m_zone->GetDistortionLayer();
    plat::scene::RenderTexture* texture = layer->GetRenderTexture();
    for (int i = 0; i < 5; ++i) host.frame(kFrame);
    m_zone->StartDistortion(0);
    EXPECT_EQ(m_zone->GetDistortionLayer(), layer) << "the layer and its texture are kept";
    EXPECT_EQ(layer->GetRenderTexture(), texture);
    EXPECT_EQ(TypeShown(), 0);
    EXPECT_EQ(layer->GetTime(), 0);
    host.frame(kFrame);
    EXPECT_NEAR(layer->GetTime(), 0.1f, 1e-5);
    EXPECT_TRUE(NodesHidden());
    // This brings the new clock to 0.9 s, but 1.4 s have passed since the first start. Had the
    // clock run on from 0.5 s, the layer would be gone by now.
    for (int i = 0; i < 8; ++i) host.frame(kFrame);
    EXPECT_TRUE(Attached()) << "a full second from the second start";
    for (int i = 0; i < 3; ++i) host.frame(kFrame);
    EXPECT_FALSE(Attached());
    EXPECT_TRUE(NodesVisible());
}

TEST_F(ZoneEffectTest, WithTheEnvironmentEffectOffThereIsNoDistortion) {
    CClientOption::GetInstance()->m_nEnvEffect = 0;
    m_zone->StartDistortion(1);
    // The layer is made by the first start that is allowed, so a refused first start leaves none.
    EXPECT_EQ(m_zone->GetDistortionLayer(), nullptr);
    EXPECT_TRUE(NodesVisible());
}

// Cut short, the distortion gives the zone its nodes back.
TEST_F(ZoneEffectTest, ADistortionCutShortGivesTheNodesBack) {
    struct Case {
        const char* label;
        bool zoneLeaves; // else a start with the option off
    };
    for (const Case& c : {Case{"a start with the option off", false}, Case{"the zone layer leaves", true}}) {
        SCOPED_TRACE(c.label);
        CClientOption::GetInstance()->m_nEnvEffect = 2;
        if (!m_zone->getParent()) scene->addChild(m_zone);
        m_zone->StartDistortion(0);
        host.frame(kFrame);
        ASSERT_TRUE(NodesHidden());
        // The checks below still read the zone after it has left the scene, which drops the
        // scene's reference, so the test holds one of its own until they are done.
        m_zone->retain();
        if (c.zoneLeaves) {
            m_zone->removeFromParent();
        } else {
            CClientOption::GetInstance()->m_nEnvEffect = 0;
            // A start refused by the option is more than a no-op: it also ends the distortion
            // already running.
            m_zone->StartDistortion(0);
            EXPECT_FALSE(Attached());
        }
        EXPECT_TRUE(NodesVisible());
        EXPECT_FALSE(m_zone->GetDistortionLayer()->IsRunning());
        // One more frame shows that no leftover update hides the nodes again.
        host.frame(kFrame);
        EXPECT_TRUE(NodesVisible());
        m_zone->release();
    }
}

// The shock wave: the manager is the HUD's child, the wave bends the zone's background grid.
class ShockWaveTest : public ZoneEffectTest {
protected:
    // The low-device flag sits in a singleton that this fixture does not destroy, so it is reset
    // before and after each test.
    void SetUp() override {
        ZoneEffectTest::SetUp();
        CConfig::GetInstance()->SetLowDevice(false);
    }
    void TearDown() override {
        CConfig::GetInstance()->SetLowDevice(false);
        CTargetManager::DestroyInstance();
        ZoneEffectTest::TearDown();
    }
    CShockWaveManager* MakeManager() {
        CShockWaveManager* manager = CShockWaveManager::create();
        if (manager) scene->addChild(manager);
        return manager;
    }
    // Requests a wave now; whether a new wave started.
    bool Request(CShockWaveManager* manager) {
        const size_t before = m_zone->GetGridNode()->getNumberOfRunningActions();
        const bool wasBusy = manager->IsBusy();
        manager->SetShockWaveEffect(plat::core::Vec2(300, 200), 350);
        return !wasBusy && manager->IsBusy() && m_zone->GetGridNode()->getNumberOfRunningActions() == before + 1;
    }
};

TEST_F(ShockWaveTest, OneWaveAtATime) {
    struct Case {
        const char* label;
        int framesBetween; // of 0.1 s
        int waves;
    };
    // After 0.3 s the first wave is still running and the second request is dropped, not queued;
    // after 0.7 s it has ended and a second one starts.
    const Case cases[] = {{"0.3 s apart", 3, 1}, {"0.7 s apart", 7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CShockWaveManager* manager = MakeManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(CShockWaveManager::GetInstance(), manager);
        int waves = Request(manager) ? 1 : 0;
        host.frame(0); // the wave's first step gives the grid node its grid
        EXPECT_NE(m_zone->GetGridNode()->getGrid(), nullptr);
        for (int i = 0; i < c.framesBetween; ++i) host.frame(kFrame);
        if (Request(manager)) ++waves;
        EXPECT_EQ(waves, c.waves);
        for (int i = 0; i < 8; ++i) host.frame(kFrame);
        EXPECT_FALSE(manager->IsBusy());
        EXPECT_EQ(m_zone->GetGridNode()->getGrid(), nullptr) << "the end takes the grid away";
        manager->removeFromParent();
        // The instance pointer is checked after a further frame, and it must be cleared by then so
        // that the next case can register its own manager.
        host.frame(0);
        EXPECT_EQ(CShockWaveManager::GetInstance(), nullptr);
    }
}

TEST_F(ShockWaveTest, RefusedOnListedModelsAndLowDevices) {
    // Has to come before m_pInstance is read, as this call creates the platform object behind it.
    CTargetManager::GetInstance()->CreateTargetInstances(4, 1);
    CTargetPlatform_Android* platform = CTargetPlatform_Android::m_pInstance;
    ASSERT_NE(platform, nullptr);
    struct Case {
        const char* label;
        std::string model;
        bool low;
        bool enabled;
    };
    // Model names are compared whole: a listed name followed by 300 more characters is treated as
    // an ordinary device.
    const Case cases[] = {
        {"an ordinary phone", "SM-G991N", false, true},
        {"LG-F460K", "LG-F460K", false, false},
        {"LG-F400S", "LG-F400S", false, false},
        {"a low device", "SM-G991N", true, false},
        {"a listed name with more after it", "LG-F460K" + std::string(300, 'x'), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform->m_strDeviceName = c.model;
        CConfig::GetInstance()->SetLowDevice(c.low);
        // The manager is made anew once both the name and the flag are set, so it cannot carry
        // over a decision from the previous case.
        CShockWaveManager* manager = MakeManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->IsEnabled(), c.enabled);
        manager->SetShockWaveEffect(plat::core::Vec2(300, 200), 350);
        EXPECT_EQ(manager->IsBusy(), c.enabled);
        EXPECT_EQ(m_zone->GetGridNode()->getNumberOfRunningActions(), c.enabled ? 1u : 0u);
        // The grid node outlives the manager, so the wave is ended here and the next case counts
        // that node's actions from zero. Refused cases make this call with no wave running.
        manager->EndShockWaveEffect();
        manager->removeFromParent();
        host.frame(0);
    }
}

// The ring at progress t: the centre rises by sin(t * 2 pi + radius * 0.1) * 240; a vertex 200 units
// straight above it is 360 away once the vertical distance counts 1.8 times, outside a radius of 350.
TEST_F(ShockWaveTest, TheRingLiftsVerticesNearItsCentre) {
    plat::scene::NodeGrid* grid = plat::scene::NodeGrid::create(plat::core::Rect(0, 0, 1600, 800));
    scene->addChild(grid);
    const plat::core::Vec2 centre(400, 200); // vertex (4, 2) of a 16 x 8 grid over 1600 x 800
    CShockWave* wave = CShockWave::create(0.6f, plat::core::Size(16, 8), centre, 350, 1, 240);
    ASSERT_NE(wave, nullptr);
    grid->runAction(wave);
    // The zero-length frame starts the action and sets up the grid; the three steps after it give
    // 0.3 / 0.6 = 0.5 progress.
    host.frame(0);
    for (int i = 0; i < 3; ++i) host.frame(0.1f); // t = 0.5
    auto* g = dynamic_cast<plat::scene::Grid3D*>(grid->getGrid());
    ASSERT_NE(g, nullptr);
    const float t = 0.5f;
    // The phase is pi + 350 * 0.1 = pi + 35, whose sine is about 0.428, so the centre stands near
    // 103.
    EXPECT_NEAR(g->getVertex(plat::core::Vec2(4, 2)).z, std::sin(t * 2 * 3.14159265f + 35) * 240, 0.5);
    ASSERT_EQ(g->getOriginalVertex(plat::core::Vec2(4, 4)), plat::scene::Vec3(400, 400, 0));
    EXPECT_EQ(g->getVertex(plat::core::Vec2(4, 4)).z, 0) << "200 above: outside the ring";
    // Away from the centre the remaining distance to the edge replaces the radius in the phase,
    // and its squared share of the radius damps the height: sin(pi + 25) * 240 * (250 / 350)^2 is
    // about 16.
    const float inside = 350 - 100; // vertex (5, 2): 100 to the right
    EXPECT_NEAR(g->getVertex(plat::core::Vec2(5, 2)).z,
                std::sin(t * 2 * 3.14159265f + inside * 0.1f) * 240 * (inside / 350) * (inside / 350), 0.5);
    CShockWave* copy = wave->clone();
    EXPECT_EQ(copy->getPosition(), centre);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.6f);
    EXPECT_EQ(copy->getGridSize(), plat::core::Size(16, 8));
}

} // namespace
