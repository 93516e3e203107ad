// One frame (the scheduler's updates, then the visit that records the draw list) of 2,000
// self-scheduled animated sprite-pack nodes looping a 16-frame section, beside the same frame of 2,000
// plain sprites of the same sheet whose frames a plain loop advances the same way
// (BM_PlainAdvancedSpritesFrame; goal: at most 1.5 times it), and of plain sprites that nothing updates
// (BM_PlainSpritesFrame).
//
// BM_AnimatedNodesFrame and BM_PlainSpritesFrame each run a scene of their own and report nodes per
// second. BM_AnimatedOverPlain holds both groups in one scene and times one frame of each in turn,
// every iteration, so that the ratio it reports (over_plain) is taken under the same load.
// BM_IdleUpdatesOverPlain does the same with plain sprites whose per-frame update does nothing: the
// part of the ratio that is the scheduler's own (its dispatch, and the references it holds on each
// node and the nodes above it while the update runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"

#include "scene_run.h"

namespace {

constexpr int kNodes = 2000;
constexpr int kFrames = 16;
constexpr float kDt = 1.0f / 60;

struct Fixture {
    umbtest::TempDir dir;
    CSprPack* pack = nullptr;
    Fixture() {
        SetResourcePath(dir.path().c_str());
        umbtest::SprPackSpec layout = umbtest::GridSprPack(kFrames, 1, 64);
        layout.sections[0].playMode = 1;
        layout.frameRate = 16;
        dir.write("sprite/loop.bin", umbtest::BuildSprPack(layout));
        pack = CSprPack::Load(dir.file("sprite/loop.bin").c_str(), true, false);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

plat::scene::Node* MakeAnimated(CSprPack* pack, int i) {
    CAniSpritePack* node = CAniSpritePack::CreateWithSprPack(pack, 0, true, true, false);
    node->SetFrame(static_cast<float>(i % kFrames)); // not all on the same frame
    return node;
}

plat::scene::Node* MakePlain(CSprPack* pack, int i) {
    return plat::scene::Sprite::createWithTexture(pack->GetTexture(), pack->GetAt(i % kFrames)->GetTextureRect());
}

// A plain sprite with a per-frame update that does nothing: what the scheduler costs by itself.
class CIdleSprite : public plat::scene::Sprite {
public:
    void update(float) override {}
};

plat::scene::Node* MakeIdle(CSprPack* pack, int i) {
    auto* sprite = new CIdleSprite;
    sprite->initWithTexture(pack->GetTexture(), pack->GetAt(i % kFrames)->GetTextureRect());
    sprite->autorelease();
    sprite->scheduleUpdate();
    return sprite;
}

// kNodes nodes of the maker in a grid under a new group node.
template <class Make> plat::scene::Node* Group(CSprPack* pack, Make make) {
    plat::scene::Node* group = plat::scene::Node::create();
    for (int i = 0; i < kNodes; ++i) {
        plat::scene::Node* node = make(pack, i);
        node->setPosition(static_cast<float>(i % 64) * 20, static_cast<float>(i / 64) * 20);
        group->addChild(node);
    }
    return group;
}

using benchscene::Start;
using benchscene::Stop;

// Frames of a scene of kNodes nodes of the maker, under one group node.
class NodeFrames {
public:
    template <class Make> explicit NodeFrames(Make make) {
        CSprPack* pack = Shared().pack;
        if (!pack) return;
        plat::scene::Scene* scene = plat::scene::Scene::create();
        m_group = Group(pack, make);
        scene->addChild(m_group);
        m_director = Start(scene);
    }
    ~NodeFrames() {
        if (m_director) Stop();
    }
    bool Ready(benchmark::State& state) const {
        if (!m_director) state.SkipWithError("the pack did not load");
        return m_director != nullptr;
    }
    plat::scene::Node* GroupNode() const { return m_group; }
    void DrawNodeFrame() {
        m_director->mainLoop(kDt);
        benchmark::DoNotOptimize(m_director->getRenderer()->drawList().data());
    }
    void Finish(benchmark::State& state) const {
        if (m_director->getRenderer()->drawList().size() != kNodes) state.SkipWithError("not every node was drawn");
        state.SetItemsProcessed(state.iterations() * kNodes);
    }

private:
    plat::scene::Node* m_group = nullptr;
    plat::scene::Director* m_director = nullptr;
};

template <class Make> void RunFrames(benchmark::State& state, Make make) {
    NodeFrames frames(make);
    if (!frames.Ready(state)) return;
    for (auto _ : state) frames.DrawNodeFrame();
    frames.Finish(state);
}

void BM_AnimatedNodesFrame(benchmark::State& state) {
    RunFrames(state, MakeAnimated);
}

void BM_PlainSpritesFrame(benchmark::State& state) {
    RunFrames(state, MakePlain);
}

// The bound of the animated frame: the same frames advanced on the same sprites by a plain loop (a
// frame position a sprite, moved by the sheet's 16 frames a second; its rectangle, from the section's
// rectangles read from the pack before the timing, set as the animated node's one setter does when the
// frame shown changes), then the same frame.
void BM_PlainAdvancedSpritesFrame(benchmark::State& state) {
    struct Advanced {
        plat::scene::Sprite* sprite;
        float frame;
        int shown;
    };
    NodeFrames frames(MakePlain);
    if (!frames.Ready(state)) return;
    std::vector<Advanced> sprites;
    for (int i = 0; i < kNodes; ++i)
        sprites.push_back({static_cast<plat::scene::Sprite*>(frames.GroupNode()->getChildren()[static_cast<size_t>(i)]),
                           static_cast<float>(i % kFrames), i % kFrames});
    // The section's frame rectangles and the step a frame, read from the pack once.
    std::vector<plat::core::Rect> rects;
    for (int frame = 0; frame < kFrames; ++frame) rects.push_back(Shared().pack->GetAt(frame)->GetTextureRect());
    const float step = Shared().pack->GetFramePer(kDt);
    for (auto _ : state) {
        for (Advanced& a : sprites) {
            a.frame += step;
            if (a.frame >= kFrames) a.frame -= kFrames;
            const int shown = static_cast<int>(a.frame);
            if (shown == a.shown) continue;
            a.shown = shown;
            const plat::core::Rect& rect = rects[static_cast<size_t>(shown)];
            a.sprite->setTextureRect(rect, false, rect.size);
        }
        frames.DrawNodeFrame();
    }
    frames.Finish(state);
}

// One frame of the scheduled group (its updates are the scheduler's only ones) and one of the plain
// group in turn.
template <class Make> void PairedWithPlain(benchmark::State& state, Make make) {
    CSprPack* pack = Shared().pack;
    if (!pack) {
        state.SkipWithError("the pack did not load");
        return;
    }
    plat::scene::Scene* scene = plat::scene::Scene::create();
    plat::scene::Node* scheduled = Group(pack, make);
    plat::scene::Node* plain = Group(pack, MakePlain);
    scene->addChild(scheduled);
    scene->addChild(plain);
    plat::scene::Director* director = Start(scene);
    plat::scene::Renderer* renderer = director->getRenderer();
    plat::scene::Scheduler* scheduler = director->getScheduler();
    using Clock = std::chrono::steady_clock;
    auto scheduledFrame = [&] {
        const auto start = Clock::now();
        scheduler->update(kDt);
        renderer->clear();
        scheduled->visit(renderer, plat::scene::AffineTransform::identity(), 0);
        renderer->finish();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    auto plainFrame = [&] {
        const auto start = Clock::now();
        renderer->clear();
        plain->visit(renderer, plat::scene::AffineTransform::identity(), 0);
        renderer->finish();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double scheduledSeconds = 0, plainSeconds = 0;
    bool scheduledFirst = true;
    for (auto _ : state) {
        if (scheduledFirst) {
            scheduledSeconds += scheduledFrame();
            plainSeconds += plainFrame();
        } else {
            plainSeconds += plainFrame();
            scheduledSeconds += scheduledFrame();
        }
        scheduledFirst = !scheduledFirst;
    }
    if (renderer->drawList().size() != kNodes) state.SkipWithError("not every node was drawn");
    state.counters["scheduled_us"] = scheduledSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["plain_us"] = plainSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["over_plain"] = plainSeconds > 0 ? scheduledSeconds / plainSeconds : 0;
    Stop();
}

void BM_AnimatedOverPlain(benchmark::State& state) {
    PairedWithPlain(state, MakeAnimated);
}

void BM_IdleUpdatesOverPlain(benchmark::State& state) {
    PairedWithPlain(state, MakeIdle);
}

} // namespace

BENCHMARK(BM_AnimatedNodesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSpritesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAdvancedSpritesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatedOverPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleUpdatesOverPlain)->Unit(benchmark::kMicrosecond);
