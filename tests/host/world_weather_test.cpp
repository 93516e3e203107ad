// Weather in the field, in the host against the local servers: the chatting server's weather (3097)
// makes rain fall over the screen and splashes spawn on the ground around the player every 0.3 s,
// under the day/night sight overlay; with the environment effects turned down to 1 the weather starts
// neither. The field with its rain is pictured against its golden.
#include "road_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/Random.h"
#include "effects/EnvironmentalEff.h"
#include "platform/fork/fork_sdk.h"
#include "platform/scene/sprite.h"
#include "shell/ClientOption.h"
#include "shell/FRKParticleNode3D.h"
#include "support/ImageFixtures.h"
#include "world/Collision.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"

namespace {

// RGBA pixels of a w x h picture from a function of the pixel.
template <class F> std::string Png(int w, int h, F pixel) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::array<uint8_t, 4> p = pixel(x, y);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    return umbtest::encodePng(rgba, w, h, true);
}

// The weather's files, as the artists would make them: the sight overlay (clear within 300 of its
// centre, darkening outward, so that at its wide scale of 1.9 only the screen's corners are shaded and
// at 1.1 most of its edge is dark), the rain of bluish drops falling from the top of the screen, a splash ring and
// a snow flake.
void WriteWeatherFiles(const std::string& resources) {
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(resources + "/" + name, std::ios::binary) << bytes;
    };
    write("interface/main_hud_sight.png", Png(1200, 680, [](int x, int y) {
              const float d = std::hypot(x - 600.0f, y - 340.0f);
              const float a = std::clamp((d - 300) / 160, 0.0f, 1.0f);
              return std::array<uint8_t, 4>{10, 10, 30, static_cast<uint8_t>(230 * a)};
          }));
    std::filesystem::create_directories(resources + "/interface/_particle");
    write("interface/_particle/c_bg_rain_.psb", "emitter rain\n"
                                                "texture fx_rain.png\n"
                                                "rate 300\n"
                                                "life 1.1\n"
                                                "position 640 0 0 660 0 0\n"
                                                "velocity -60 -700 0 10 60 0\n"
                                                "size 12\n"
                                                "colour 170 200 255 220\n");
    write("interface/_particle/c_bg_snow_.psb", "emitter snow\nrate 20\nlife 4\nvelocity 0 -80 0 30 10 0\n");
    std::filesystem::create_directories(resources + "/model/eff");
    write("model/eff/fx_rain.png", Png(8, 8, [](int x, int y) {
              const float d = std::hypot(x - 3.5f, y - 3.5f) / 4;
              return std::array<uint8_t, 4>{255, 255, 255, static_cast<uint8_t>(d < 1 ? 255 * (1 - d) : 0)};
          }));
    write("model/eff/c_bg_raindrop.png", Png(128, 64, [](int x, int y) {
              const float d = std::hypot((x - 63.5f) / 64, (y - 31.5f) / 32);
              const bool ring = d > 0.55f && d < 1.0f;
              return std::array<uint8_t, 4>{220, 235, 255, static_cast<uint8_t>(ring ? 255 : 0)};
          }));
    write("model/eff/c_bg_snow.png", Png(8, 8, [](int, int) { return std::array<uint8_t, 4>{255, 255, 255, 255}; }));
}

// A weather kind from the chatting server (3097: u8 kind), taken in frames of no time so that the
// weather's clocks start when it arrives.
void SendWeather(roadtest::Road& road, plat::host::Host& host, CEnvironmentalEff* env, int kind) {
    road.servers->PushChatting({{3097, umbtest::Body().u8(static_cast<unsigned>(kind))}});
    ASSERT_TRUE(umbtest::waitUntil([&] {
        host.frame(0);
        return env->GetWeather() == kind;
    })) << "3097 never reached the weather";
}

std::vector<CRainDropSprite*> Splashes(CZoneLayer2D* layer) {
    std::vector<CRainDropSprite*> groups;
    for (plat::scene::Node* child : layer->GetObjLayer()->getChildren())
        if (auto* drops = dynamic_cast<CRainDropSprite*>(child)) groups.push_back(drops);
    return groups;
}

TEST(WorldWeather, TheChattingServersRainFallsAroundThePlayerUnlessEffectsAreTurnedDown) {
    roadtest::Road road("scripts/roads/objects.play");
    WriteWeatherFiles(road.ResourceFolder());
    road.AfterEnd([&road](plat::host::Host& host) {
        if (!host.enableRendering()) {
            ADD_FAILURE() << "no GL context for the field's picture";
            return;
        }
        CUser2D* player = CUser2D::GetActiveUser();
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        CEnvironmentalEff* env = CEnvironmentalEff::GetInstance();
        ASSERT_TRUE(player && layer && env);
        CZone2D* zone = player->GetZone();
        ASSERT_NE(zone, nullptr);
        // The sight overlay: in the middle of the screen, opening to its wide scale for the day.
        plat::scene::Sprite* overlay = env->GetOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->getLocalZOrder(), CEnvironmentalEff::kOverlayZOrder);
        host.frames(100, 1.0f / 30);
        EXPECT_FLOAT_EQ(overlay->getScale(), 1.9f);
        EXPECT_EQ(env->GetWeather(), 0) << "the login record's clear weather until the chatting server names one";
        EXPECT_EQ(env->getChildByTag(CEnvironmentalEff::kTagWeather), nullptr);

        // Rain: the particles over the screen and splash groups below the zone's objects, one every
        // 0.3 s, each around the player and never on a blocked or covered cell, between the ground and
        // the objects.
        unsigned long seed[16];
        for (int i = 0; i < 16; ++i) seed[i] = 1000u + 77u * static_cast<unsigned>(i);
        CRandom::Wellinit(seed);
        SendWeather(road, host, env, CEnvironmentalEff::WEATHER_RAIN);
        auto* rain = dynamic_cast<FRKParticleNode3D*>(env->getChildByTag(CEnvironmentalEff::kTagWeather));
        ASSERT_NE(rain, nullptr);
        EXPECT_NE(env->getActionByTag(CEnvironmentalEff::kTagSplashSpawner), nullptr);
        // The first group comes with the rain, the next ones every 0.3 s (each group is named once seen).
        std::vector<int> fresh;
        for (int i = 0; i < 6; ++i) {
            host.frame(0.1f);
            int n = 0;
            for (CRainDropSprite* drops : Splashes(layer))
                if (drops->getName() != "seen") drops->setName("seen"), ++n;
            fresh.push_back(n);
        }
        EXPECT_EQ(fresh, (std::vector<int>{1, 0, 1, 0, 0, 1})) << "at 0, 0.3 and 0.6 s";
        ASSERT_FALSE(Splashes(layer).empty());
        for (CRainDropSprite* drops : Splashes(layer)) {
            EXPECT_EQ(drops->getLocalZOrder(), -100);
            EXPECT_EQ(drops->GetFieldPosition(), player->GetPosition()) << "around the player";
            for (plat::scene::Node* splash : drops->getChildren()) {
                const CVector3 at(player->GetPosition().x + splash->getPositionX(), 0,
                                  player->GetPosition().z - splash->getPositionY());
                EXPECT_LT(std::fabs(at.x - player->GetPosition().x), 551);
                EXPECT_LT(std::fabs(at.z - player->GetPosition().z), 301);
                EXPECT_FALSE(zone->GetCollision()->IsCollision(CPoint3(at), 1, false)) << at.x << "," << at.z;
                EXPECT_FALSE(zone->IsCover(static_cast<int>(at.x), static_cast<int>(at.z))) << at.x << "," << at.z;
            }
        }
        int particles = 0;
        for (int i = 0; i < rain->GetEffect()->GetNumEmitters(); ++i)
            particles += rain->GetEffect()->GetEmitter(i)->GetParticleCount();
        EXPECT_GT(particles, 40) << "the root layer steps the rain";

        // The field with its rain: the objects (they move on their own clocks), the movement pad and the
        // skill panel over the field out of the picture, the water's clock at 10 s.
        layer->GetObjNode()->setVisible(false);
        {
            roadtest::HudHidden hud;
            CZoneRenderer* tiles = zone->GetRenderer();
            ASSERT_NE(tiles, nullptr);
            tiles->UpdateBackground(10.0f - tiles->GetElapsedTime());
            host.frame(0);
            umbtest::TempDir shots;
            ASSERT_TRUE(host.screenshot(shots.path() + "/rain.png"));
            const umbtest::Picture field = umbtest::readPicture(*host.renderer());
            EXPECT_TRUE(umbtest::matchesGolden(field, "field_rain.png", 8));
        }
        layer->GetObjNode()->setVisible(true);

        // Effects turned down to 1: a change to snow starts neither particles nor flakes; the overlay
        // stays.
        CClientOption::GetInstance()->m_nEnvEffect = 1;
        SendWeather(road, host, env, CEnvironmentalEff::WEATHER_SNOW);
        EXPECT_EQ(env->getChildByTag(CEnvironmentalEff::kTagWeather), nullptr);
        EXPECT_TRUE(overlay->isVisible());
        host.frames(12, 0.1f);
        EXPECT_EQ(env->getActionByTag(CEnvironmentalEff::kTagSplashSpawner), nullptr)
            << "the spawner's next step ended it";
        EXPECT_TRUE(Splashes(layer).empty()) << "the rain's splashes faded and none came";
        CClientOption::GetInstance()->m_nEnvEffect = 2;
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
