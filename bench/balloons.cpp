// The speech balloons' frame beside plain code doing the same: 100 live balloons over 100 objects
// spread over the view and beyond its edges, swept and placed in one frame
// (CSpeechBallonManager::OnUpdate: the expiry sweep, each object's point, the clamp to the visible area,
// the node positions of the balloon and its arrow) beside the same frame's work written plainly over
// plain records and engine nodes. Goal: at most 2x its bound.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "hud/SpeechBallonManager.h"
#include "platform/core/clock.h"
#include "platform/gfx/texture_cache.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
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
            CSpeechBallonManager::GetInstance()->AddText(speakers.back(), ("line " + std::to_string(i)).c_str(), 8,
                                                         true);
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

// The bound: the same frame's work written plainly over plain records and engine nodes. Each speaker
// is an engine node (its visibility and its hiding child read as the path reads them) with a plain
// record of its place, its destroy flag and its raise; each balloon is an engine node holding its
// background, its arrow and its label, with a plain record of its end time and flags. Per frame: the
// clock read, every balloon swept for its end, its object's destroy flag and its removal; then per
// balloon its object's tests, its point from the object's place less the view's corner raised by the
// background's height, the rectangle tested against the area and clamped into it, and the balloon's
// and the arrow's positions written.
struct PlainSpeaker {
    plat::scene::Node* node;
    float x, y, z;
    int raise;
    bool destroyed;
};
struct PlainBallon {
    PlainSpeaker* speaker;
    plat::scene::Node* node;
    plat::scene::Node* background;
    plat::scene::Node* arrow;
    double end;
    bool timed, removed, visibleFlag, shownOnce;
};

void BM_PlainBallonFrame(benchmark::State& state) {
    Balloons balloons; // the same field and view as the path's
    if (!balloons.ready) {
        state.SkipWithError("the balloons were not made");
        return;
    }
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    std::vector<PlainSpeaker> speakers(kBallons);
    std::vector<PlainBallon> items(kBallons);
    const double now = plat::core::Clock::steadySeconds();
    for (int i = 0; i < kBallons; ++i) {
        const CVector3 at = balloons.speakers[static_cast<size_t>(i)]->GetPosition();
        plat::scene::Node* speaker = plat::scene::Node::create();
        layer->addChild(speaker);
        speakers[static_cast<size_t>(i)] = {speaker, at.x, at.y, at.z, 0, false};
        const CSpeechBallon* made = CSpeechBallonManager::GetInstance()->GetBallons()[static_cast<size_t>(i)];
        plat::scene::Node* node = plat::scene::Node::create();
        plat::scene::Node* background = plat::scene::Scale9Sprite::create();
        background->setContentSize(made->GetBackground()->getContentSize());
        plat::scene::Node* arrow = plat::scene::Sprite::create();
        node->addChild(background);
        node->addChild(arrow, 1, 10);
        node->addChild(plat::scene::Label::create());
        layer->addChild(node);
        items[static_cast<size_t>(i)] = {
            &speakers[static_cast<size_t>(i)], node, background, arrow, now + 8, true, false, true, false};
    }
    const CVector2 view = CVector2(balloons.zone.GetFieldPos().x, balloons.zone.GetFieldPos().z);
    const int left = g_zoneResolution.GetLeft(), top = g_zoneResolution.GetBottom();
    const int right = g_zoneResolution.GetRight(), bottom = g_zoneResolution.GetTop();
    const int height = RES_ZONE.height;
    for (auto _ : state) {
        const double clock = plat::core::Clock::steadySeconds();
        for (PlainBallon& p : items) {
            if (!p.node) continue;
            if (p.speaker->destroyed || p.removed || (p.timed && clock >= p.end)) {
                p.node->removeFromParentAndCleanup(true);
                p.node = nullptr;
            }
        }
        for (PlainBallon& p : items) {
            if (!p.node || !p.visibleFlag) continue;
            const PlainSpeaker& s = *p.speaker;
            if (s.destroyed || !s.node->isVisible() || s.node->getChildByTag(101)) {
                p.node->setVisible(false);
                continue;
            }
            const plat::core::Size size = p.background->getContentSize();
            const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
            const int dx = -static_cast<int>(size.width / 2);
            int l = static_cast<int>(s.x - view.x) + dx;
            int t = static_cast<int>((s.z - s.y) - view.y) - h - s.raise;
            int r = l + w, b = t + h;
            if (!(l < right && left < r && t < bottom && top < b) && !p.shownOnce) {
                p.node->setVisible(false);
                continue;
            }
            p.node->setVisible(true);
            int shift = 0;
            if (t < top) b += top - t, t = top;
            if (b > bottom) t -= b - bottom, b = bottom;
            if (l < left) shift = left - l, l += shift, r += shift;
            if (r > right) shift = right - r, l += shift, r += shift;
            p.shownOnce = true;
            p.node->setPosition(static_cast<float>(l), static_cast<float>(height - t - h));
            p.arrow->setPositionX(static_cast<float>(-dx - shift));
        }
        benchmark::ClobberMemory();
    }
    int shown = 0;
    for (const PlainBallon& p : items) shown += p.node && p.node->isVisible() ? 1 : 0;
    state.counters["shown"] = shown;
    layer->release();
    state.SetItemsProcessed(state.iterations() * kBallons);
}
BENCHMARK(BM_PlainBallonFrame)->Unit(benchmark::kMicrosecond);

} // namespace
