// The speech balloons' frame beside plain code doing the same: 100 live balloons over 100 objects
// spread over the view and beyond its edges, swept and placed in one frame
// (CSpeechBallonManager::OnUpdate: the expiry sweep, each object's point, the clamp to the visible area,
// the node positions of the balloon and its arrow) beside a plain loop over 100 points doing the same
// rectangle arithmetic into an array. Goal: 100 balloons placed in under 100 us.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/shell/Resolution.h"
#include "hud/SpeechBallonManager.h"
#include "platform/gfx/texture_cache.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "core/ResourcePath.h"
#include "support/HudPeriphery.h"
#include "support/TempDir.h"
#include "support/UiBenchFolder.h"
#include "ui/LangManager.h"
#include "world/Obj2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

constexpr int kBallons = 100;

class Speaker : public CObj2D {
public:
    explicit Speaker(const CVector3& at) : CObj2D(0) { SetPosition(at); }
};

// A zone layer on a host with 100 speakers, each with a balloon of its own text.
struct Balloons {
    umbtest::TempDir dir;
    plat::host::Host host;
    CZone2D zone;
    std::vector<Speaker*> speakers;
    bool ready = false;

    Balloons() {
        if (!host.launch(nullptr, {dir.path(), "", ""})) return;
        plat::scene::Scene* scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(0);
        SetResourcePath(dir.path().c_str());
        for (const auto& [name, bytes] : umbtest::PeripheryImages()) dir.write(name, bytes);
        dir.write("interface/main_hud_sight.png", umbtest::UiBenchFolder::Png(8, 8)); // the layer's overlay
        // The language's fonts, read as the client reads them at start: each balloon makes its label.
        dir.write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(3));
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        g_zoneResolution.SetResolution(RES_ZONE.width, RES_ZONE.height, true);
        CZoneLayer2D* layer = CZoneLayer2D::create();
        scene->addChild(layer);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> x(-300, RES_ZONE.width + 300.0f), z(-200, RES_ZONE.height + 200.0f);
        for (int i = 0; i < kBallons; ++i) {
            speakers.push_back(new Speaker(CVector3(x(random), 0, z(random))));
            CSpeechBallonManager::GetInstance()->AddText(speakers.back(), ("line " + std::to_string(i)).c_str(), 8, true);
        }
        ready = CSpeechBallonManager::GetInstance()->GetBallons().size() == kBallons;
    }
    ~Balloons() {
        CSpeechBallonManager::DestroyInstance();
        for (Speaker* speaker : speakers) speaker->release();
        host.shutdown();
        CLangManager::DestroyInstance();
        ClearResourcePath();
    }
};

void BM_BallonFrame(benchmark::State& state) {
    Balloons balloons;
    if (!balloons.ready) {
        state.SkipWithError("the balloons were not made");
        return;
    }
    CSpeechBallonManager* manager = CSpeechBallonManager::GetInstance();
    for (auto _ : state) {
        manager->OnUpdate(1.0f / 30, &balloons.zone);
        benchmark::ClobberMemory();
    }
    int shown = 0;
    for (const CSpeechBallon* ballon : manager->GetBallons()) shown += ballon->isVisible() ? 1 : 0;
    state.counters["shown"] = shown;
    state.SetItemsProcessed(state.iterations() * kBallons);
}
BENCHMARK(BM_BallonFrame)->Unit(benchmark::kMicrosecond);

// The same placement over plain values: each point raised and offset, clamped into the area, the
// corner and the arrow's x written out.
void BM_PlainBallonFrame(benchmark::State& state) {
    struct Plain {
        float x, y;
        int w, h;
        bool shownOnce;
        float outX, outY, arrowX;
        bool visible;
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-300, 1580), y(-200, 920);
    std::vector<Plain> items(kBallons);
    for (Plain& p : items) p = {x(random), y(random), 120, 54, false, 0, 0, 0, false};
    const int left = -40, top = 0, right = 1320, bottom = 720, height = 720;
    for (auto _ : state) {
        for (Plain& p : items) {
            const int dx = -(p.w / 2);
            int l = static_cast<int>(p.x) + dx, t = static_cast<int>(p.y) - p.h - 40;
            int r = l + p.w, b = t + p.h;
            if (!(l < right && left < r && t < bottom && top < b) && !p.shownOnce) {
                p.visible = false;
                continue;
            }
            p.visible = true;
            int shift = 0;
            if (t < top) b += top - t, t = top;
            if (b > bottom) t -= b - bottom, b = bottom;
            if (l < left) shift = left - l, l += shift, r += shift;
            if (r > right) shift = right - r, l += shift, r += shift;
            p.shownOnce = true;
            p.outX = static_cast<float>(l);
            p.outY = static_cast<float>(height - t - p.h);
            p.arrowX = static_cast<float>(-dx - shift);
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBallons);
}
BENCHMARK(BM_PlainBallonFrame)->Unit(benchmark::kMicrosecond);

} // namespace
