// One frame of a scene of 10,000 sprites in nested nodes (the visit and the draw list it records),
// beside a plain loop that composes the same number of transforms: the bound the visit can approach.
// The frame also reports how many heap allocations it made (none once the draw list has its room).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"

using namespace plat::scene;

namespace {
std::atomic<long> g_allocations{0};
}

// Counting every allocation of the program: the replacements pair malloc with free themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 100;

static void BM_SceneFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    auto* texture = new plat::gfx::Texture2D();
    uint8_t pixels[4 * 4 * 4] = {};
    texture->initWithData(pixels, sizeof pixels, plat::gfx::PixelFormat::RGBA8888, 4, 4);
    texture->setDebugName("sheet");
    Scene* scene = Scene::create();
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setPosition(Vec2(static_cast<float>(g * 12), 30));
        group->setScale(1.01f);
        Node* inner = Node::create();
        inner->setRotation(static_cast<float>(g));
        group->addChild(inner);
        for (int i = 0; i < kPerGroup; ++i) {
            Sprite* s = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
            s->setPosition(Vec2(static_cast<float>(i), static_cast<float>(i % 7)));
            inner->addChild(s, i % 3);
        }
        scene->addChild(group);
    }
    director->runWithScene(scene);
    director->mainLoop(0);
    plat::core::PoolManager::drain();
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        director->mainLoop(1.0f / 30);
        benchmark::DoNotOptimize(director->getRenderer()->drawList().data());
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
    state.SetBytesProcessed(state.iterations() * kGroups * kPerGroup *
                            static_cast<int64_t>(sizeof(DrawCommand)));
    Director::destroyInstance();
    plat::core::PoolManager::drain();
    texture->release();
}

static void BM_PlainTransformLoop(benchmark::State& state) {
    std::vector<AffineTransform> locals(kGroups * kPerGroup);
    for (size_t i = 0; i < locals.size(); ++i)
        locals[i] = AffineTransform::make(1, 0, 0, 1, static_cast<float>(i % 100), static_cast<float>(i % 7));
    std::vector<Rect> out(locals.size());
    const AffineTransform parent = AffineTransform::make(0.99f, 0.1f, -0.1f, 0.99f, 12, 30);
    for (auto _ : state) {
        for (size_t i = 0; i < locals.size(); ++i)
            out[i] = (parent * locals[i]).applyToRect(Rect(0, 0, 4, 4));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
    state.SetBytesProcessed(state.iterations() * kGroups * kPerGroup *
                            static_cast<int64_t>(sizeof(DrawCommand)));
}

} // namespace

BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTransformLoop)->Unit(benchmark::kMicrosecond);
