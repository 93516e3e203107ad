// Weather and day/night: the chatting server's weather starting rain, the option that keeps it off,
// splashes around a field position, and the sight overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Random.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "effects/EnvironmentalEff.h"
#include "net/NetChatting.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite3d.h"
#include "shell/ClientOption.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/FrkISDK.h"
#include "shell/Resolution.h"
#include "shell/SleepMode.h"
#include "support/HostScene.h"
#include "support/ImageFixtures.h"
#include "support/LocalServers.h"
#include "support/Wait.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"
#include "world/ZoneLayer2D.h"

using plat::core::Vec2;

namespace {

// An opaque white square: four bytes a pixel, all 255. A side of 8 makes 256 bytes.
std::string Png(int side) {
    return umbtest::encodePng(std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 255), side, side, true);
}

// Builds a root layer with a zone layer in it and takes the weather node from its singleton. Much
// of what it touches is global (resource path, UI size, root instance, options, caches), so
// TearDown has to undo it for the next test.
class WeatherTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        m_savedUi = RES_UI;
        // The expected positions follow from this size: the overlay's centre is (640, 360) and the
        // rain node stands at y 720.
        RES_UI = {1280, 720};
        dir.write("interface/main_hud_sight.png", Png(8));
        // Rain and snow get separate effect files, and the slash command test tells the two apart
        // by these names.
        dir.write("interface/_particle/c_bg_rain_.psb", "emitter rain\nrate 60\nlife 1\nvelocity -40 -600 0 20 40 0\n"
                                                        "position 640 0 0 640 0 0\nsize 2 24\n");
        dir.write("interface/_particle/c_bg_snow_.psb", "emitter snow\nrate 20\nlife 4\nvelocity 0 -80 0 30 10 0\n");
        dir.write("model/eff/c_bg_raindrop.png", Png(4));
        dir.write("model/eff/c_bg_snow.png", Png(4));
        root = CRootLayer::create();
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        // The root was made with create(), so both global pointers to it are set by hand; TearDown
        // clears both again.
        CRootLayer::m_pInstance = root;
        CRootLayerInstance = root;
        zone = CZoneLayer2D::create();
        ASSERT_NE(zone, nullptr);
        root->addChild(zone);
        env = CEnvironmentalEff::GetInstance();
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override {
        // A test that stops at a fatal check never reaches its own Disconnect, so the connection
        // is closed here too, before the scene is taken apart.
        CNetChatting::GetInstance()->Disconnect(false);
        scene->removeAllChildren();
        CRootLayer::ClearInstance();
        CRootLayerInstance = nullptr;
        FrkISDK::DestroyInstance();
        // Textures and cached models go after the nodes that used them have left the scene.
        CTextureManager::GetInstance()->ReleaseTexture();
        plat::gfx::TextureCache::getInstance()->removeAllTextures();
        plat::scene::Sprite3DCache::destroyInstance();
        // Drops the effect level a test has written, so the next one starts from a new options
        // object.
        CClientOption::DestroyInstance();
        RES_UI = m_savedUi;
        ClearResourcePath();
        HostSceneTest::TearDown();
    }
    // Looks the node up by tag on every call, because applying the weather can remove or replace
    // it. Null means no particles are shown, whatever kind is stored.
    FRKParticleNode3D* Weather() const {
        return dynamic_cast<FRKParticleNode3D*>(env->getChildByTag(CEnvironmentalEff::kTagWeather));
    }
    // The spawner is a tagged action on the weather node, separate from the particle node, so the
    // two can end at different moments.
    bool Spawning() const { return env->getActionByTag(CEnvironmentalEff::kTagSplashSpawner) != nullptr; }

    CRootLayer* root = nullptr;
    CZoneLayer2D* zone = nullptr;
    CEnvironmentalEff* env = nullptr;
    ResolutionSize m_savedUi{};
};

TEST_F(WeatherTest, TheChattingServersWeatherStartsRainUnlessTheOptionKeepsEffectsOff) {
    for (int option : {2, 1}) {
        SCOPED_TRACE(option);
        CClientOption::GetInstance()->m_nEnvEffect = option;
        // Clears the kind left by the previous pass. Otherwise the wait below could end at once on
        // the old rain, before the server's message came.
        env->UpdateWeather(-1);
        umbtest::Scenario scenario = umbtest::LocalServers::SampleScenario();
        scenario.weather = CEnvironmentalEff::WEATHER_RAIN;
        // Lives until the end of the pass; the Disconnect at the bottom comes before it is
        // destroyed.
        umbtest::LocalServers servers(scenario);
        // The second pass finds the project already open.
        if (!prj.IsOpen()) prj.OpenProject("");
        ASSERT_TRUE(CNetChatting::GetInstance()->ConnectToChattingServer("127.0.0.1", servers.chattingPort()));
        // Frames of no time while the server's 3097 is on its way: however long a loaded machine
        // takes to carry it, the client's keep-alive and ping time-outs do not run meanwhile.
        ASSERT_TRUE(umbtest::waitUntil(
            [&] {
                host.frame(0);
                return env->GetWeather() == CEnvironmentalEff::WEATHER_RAIN;
            },
            std::chrono::seconds(60)))
            << "3097 reached the weather";
        // With level 1 the kind is still stored, as the wait has just shown, and the sight overlay
        // stays. What the option stops is the particles and the splashes.
        if (option == 1) {
            EXPECT_EQ(Weather(), nullptr) << "the option keeps the particles off";
            EXPECT_FALSE(Spawning()) << "and the splashes";
            EXPECT_TRUE(env->GetOverlay()->isVisible());
        } else {
            FRKParticleNode3D* rain = Weather();
            ASSERT_NE(rain, nullptr);
            EXPECT_EQ(rain->getLocalZOrder(), 10);
            EXPECT_EQ(rain->getPosition3D(), plat::scene::Vec3(0, 720, 0));
            EXPECT_FLOAT_EQ(rain->getScale(), 1.0f) << "the frame is as wide as the UI";
            // The spawner steps every 0.3 s of rain for as long as the rain lasts, each step a group of
            // splashes around the player, below the zone's objects.
            CUser2D player;
            // The spawner takes its place from the active object, so the player must be positioned
            // and made active before the first step. It is a local, hence the ClearActiveObj
            // further down before it goes out of scope.
            player.SetPosition(CVector3(1000, 0, 2000));
            player.ApplyActiveObj();
            // Counts the groups now in the object layer and checks the order and field position of
            // each one on the way.
            auto groups = [&] {
                int count = 0;
                for (plat::scene::Node* child : zone->GetObjLayer()->getChildren())
                    if (auto* drops = dynamic_cast<CRainDropSprite*>(child)) {
                        ++count;
                        EXPECT_EQ(drops->getLocalZOrder(), -100);
                        EXPECT_EQ(drops->GetFieldPosition().x, 1000);
                        EXPECT_EQ(drops->GetFieldPosition().z, 2000);
                    }
                return count;
            };
            std::vector<int> seen;
            // The third frame reaches 0.3 s and brings the first group, the sixth reaches 0.6 s
            // and brings the second. The first is still there at that point, so the count is 2.
            for (int i = 0; i < 6; ++i) {
                EXPECT_TRUE(Spawning()) << i;
                host.frame(0.1f);
                seen.push_back(groups());
            }
            EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1, 2})) << "one group every 0.3 s";
            CObj2D::ClearActiveObj();
            EXPECT_GT(rain->GetEffect()->GetEmitter(0)->GetParticleCount(), 0) << "the root layer steps the kit";
            env->RemoveWeather();
            // 0.4 s covers more than one spawner step of 0.3 s. The spawner is given that time to
            // notice that the rain has gone, so its end is not expected straight after
            // RemoveWeather.
            host.frames(4, 0.1f);
            EXPECT_FALSE(Spawning()) << "the spawner ends once the rain is gone";
        }
        CNetChatting::GetInstance()->Disconnect(false);
    }
}

// Every zone build applies the weather anew: an option turned off since takes the rain away. Moved
// into the phasing root, the weather node drops its weather and applies it again a tenth of a second
// later.
TEST_F(WeatherTest, AZoneBuildAppliesTheWeatherAnew) {
    CClientOption::GetInstance()->m_nEnvEffect = 2;
    env->UpdateWeather(CEnvironmentalEff::WEATHER_RAIN);
    ASSERT_NE(Weather(), nullptr);
    CClientOption::GetInstance()->m_nEnvEffect = 1;
    // Nothing has called UpdateWeather since the option changed; the build itself reads the option
    // again.
    zone->BuildZone(nullptr, true, "", false, 0);
    EXPECT_EQ(Weather(), nullptr) << "the option keeps it off now";
    EXPECT_EQ(env->GetWeather(), CEnvironmentalEff::WEATHER_RAIN) << "the kind stays for the next build";

    // The stored kind is enough: with the option back on, a build brings the rain without being
    // told the weather again.
    CClientOption::GetInstance()->m_nEnvEffect = 2;
    zone->BuildZone(nullptr, true, "", false, 0);
    ASSERT_NE(Weather(), nullptr);
    zone->CreateEnvironmentalEff();
    EXPECT_EQ(env->getParent(), zone->GetPhasingNode());
    EXPECT_EQ(env->getLocalZOrder(), CZoneLayer2D::kEnvironmentInPhasingZ);
    EXPECT_EQ(Weather(), nullptr) << "taken off while it moves";
    // 0.05 s is too early. The two frames after it make 0.15 s in total, clear of the 0.1 s limit,
    // so rounding at the limit does not matter.
    host.frame(0.05f);
    EXPECT_EQ(Weather(), nullptr);
    host.frames(2, 0.05f);
    EXPECT_NE(Weather(), nullptr) << "applied again after 0.1 s";
}

TEST_F(WeatherTest, SplashesAroundAFieldPositionGoWhenTheirSpritesHaveFaded) {
    // Bounds for one kind of splash. Scale and opacity are read before any frame has run, so they
    // are the starting values.
    struct Case {
        int kind;
        float minScale, maxScale;
        uint8_t startOpacity;
        float seconds; // after which every sprite is gone
    };
    for (const Case& c : {Case{CEnvironmentalEff::WEATHER_RAIN, 0.2f, 0.34f, 255, 0.7f},
                          Case{CEnvironmentalEff::WEATHER_SNOW, 0.2f, 0.49f, 0, 1.5f}}) {
        SCOPED_TRACE(c.kind);
        CRainDropSprite* drops = CRainDropSprite::create();
        ASSERT_NE(drops, nullptr);
        // InitInfo makes the splashes itself, so the count can be checked without stepping a
        // frame.
        drops->InitInfo(CVector3{1000, 0, 2000}, nullptr, c.kind);
        zone->GetObjLayer()->addChild(drops, -100);
        ASSERT_EQ(drops->getChildrenCount(), 4u) << "nothing covered or blocked: four splashes";
        // Field z runs opposite to the layer's y, so z 2000 becomes the zone's height less 2000,
        // while x is kept.
        EXPECT_EQ(drops->getPosition(), Vec2(1000, static_cast<float>(RES_ZONE.height) - 2000));
        for (plat::scene::Node* splash : drops->getChildren()) {
            EXPECT_GE(splash->getPositionX(), -550);
            EXPECT_LT(splash->getPositionX(), 550);
            // The y range excludes -300 and includes 300, the reverse of how x treats its ends;
            // negating a draw from -300 up to but not including 300 gives just that.
            EXPECT_GT(splash->getPositionY(), -300);
            EXPECT_LE(splash->getPositionY(), 300);
            EXPECT_GE(splash->getScale(), c.minScale);
            EXPECT_LE(splash->getScale(), c.maxScale);
            // Rain splashes start fully opaque, snow starts invisible and has to fade in first.
            EXPECT_EQ(splash->getOpacity(), c.startOpacity);
        }
        host.frame(0);
        // Two frames more than the lifetime: 9 frames or 0.9 s for rain, 17 frames or 1.7 s for
        // snow.
        host.frames(static_cast<int>(c.seconds * 10) + 2, 0.1f);
        // The group may be gone by now, so the layer is searched and the old pointer is not
        // touched.
        bool left = false;
        for (plat::scene::Node* child : zone->GetObjLayer()->getChildren())
            left = left || dynamic_cast<CRainDropSprite*>(child) != nullptr;
        EXPECT_FALSE(left) << "the group removed itself with its last sprite";
    }
}

TEST_F(WeatherTest, TheSightOverlayAndTheRaceNotices) {
    plat::scene::Sprite* overlay = env->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), CEnvironmentalEff::kOverlayZOrder);
    EXPECT_EQ(overlay->getPosition(), Vec2(640, 360));
    // The overlay's scale is read after 3.1 s here and after the changes below, once it has
    // settled.
    host.frames(31, 0.1f);
    EXPECT_FLOAT_EQ(overlay->getScale(), 1.9f) << "normal sight: wide";

    CUser2D player;
    // The player's race is set and the player made active before the time changes.
    player.SetRace(1);
    player.ApplyActiveObj();
    env->UpdateEnvTime(CEnvironmentalEff::ENV_TIME_WEAK);
    EXPECT_EQ(env->GetEnvTime(), CEnvironmentalEff::ENV_TIME_WEAK);
    host.frames(31, 0.1f);
    EXPECT_FLOAT_EQ(overlay->getScale(), 1.1f);
    env->UpdateEnvTime(CEnvironmentalEff::ENV_TIME_WEAK); // the same time: nothing
    EXPECT_TRUE(env->IsRaceNotice());
    // Clears the notice flag while the time is weak. The switch to normal below is a real change
    // and sets it again.
    env->SetRavenpotion();
    EXPECT_FALSE(env->IsRaceNotice()) << "the next weak time shows no race notice";
    env->UpdateEnvTime(CEnvironmentalEff::ENV_TIME_NORMAL);
    EXPECT_TRUE(env->IsRaceNotice()) << "set again by the switch";

    // Without the zone's overlay attribute the overlay shows normal sight whatever the time.
    env->UpdateEnvTime(CEnvironmentalEff::ENV_TIME_WEAK);
    // The time is still weak, but applying the weather anew takes the overlay back to 1.9 instead
    // of 1.1.
    env->UpdateWeather(CEnvironmentalEff::WEATHER_NONE);
    host.frames(31, 0.1f);
    EXPECT_FLOAT_EQ(overlay->getScale(), 1.9f);
    env->SetVisibleEnvTimeSprite(false);
    EXPECT_FALSE(overlay->isVisible());
    // The active player is a local of this test and must be let go before it is destroyed.
    CObj2D::ClearActiveObj();
}

TEST_F(WeatherTest, SleepModeTakesTheRainAwayAndWakingBringsItBack) {
    CClientOption::GetInstance()->m_nEnvEffect = 2;
    env->UpdateWeather(CEnvironmentalEff::WEATHER_RAIN);
    ASSERT_NE(Weather(), nullptr);
    CSleepMode* sleep = CSleepMode::GetInstance();
    // Entering sleep mode overwrites the option in memory and applies it to the weather at once;
    // no frame is stepped before the checks.
    sleep->SetSleepMode(true);
    EXPECT_EQ(CClientOption::GetInstance()->m_nEnvEffect, 0);
    EXPECT_EQ(Weather(), nullptr) << "the weather follows the power-save effect level";
    // Waking reads the level from the stored options, not from what this test wrote. Both are 2
    // here, so the rain returns, and its kind was kept throughout.
    sleep->SetSleepMode(false);
    EXPECT_EQ(CClientOption::GetInstance()->m_nEnvEffect, 2) << "the stored level, 2 by default";
    ASSERT_NE(Weather(), nullptr) << "the rain is back";
    EXPECT_EQ(env->GetWeather(), CEnvironmentalEff::WEATHER_RAIN);
}

TEST_F(WeatherTest, TheSlashCommandAlternatesRainAndSnow) {
    CClientOption::GetInstance()->m_nEnvEffect = 0; // the command ignores the options
    // With no weather yet the first call gives rain; the second finds rain and turns it to snow.
    env->CreateRain();
    ASSERT_NE(Weather(), nullptr);
    EXPECT_EQ(env->GetWeather(), CEnvironmentalEff::WEATHER_RAIN);
    // Searches for the name within the string, so a folder in front of it does not matter.
    EXPECT_NE(Weather()->GetFile().find("c_bg_rain_.psb"), std::string::npos);
    env->CreateRain();
    ASSERT_NE(Weather(), nullptr);
    EXPECT_EQ(env->GetWeather(), CEnvironmentalEff::WEATHER_SNOW);
    EXPECT_NE(Weather()->GetFile().find("c_bg_snow_.psb"), std::string::npos);
    // Two children show that the snow took the rain's place and was not added beside it.
    EXPECT_EQ(env->getChildrenCount(), 2u) << "the overlay and one weather node";
}

} // namespace
