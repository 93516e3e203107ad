// One frame of a scene of 10,000 sprites in nested nodes (the visit and the draw list it records),
// beside the same work in a plain loop: per sprite the composed transform, its corners and their box
// with plain compares, and one draw command in a list emptied each frame. Goal: the frame at most twice
// the loop. Argument 1: one sprite in 100 moves every frame (in both), so the nodes holding a moved
// sprite draw it afresh; argument 0: nothing moves.
// The frame also reports how many heap allocations it made (none once the draw list has its room and
// the nodes their packed runs of their children's draws).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/object_heap.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"

using namespace plat::scene;

namespace {
std::atomic<long> g_allocations{0};
// Every allocation so far, the nodes' heap's blocks (the benchmark's one thread) with the rest.
long Allocations() {
    return g_allocations.load() + static_cast<long>(plat::core::ObjectHeap::blocksGivenOnThisThread());
}
}

// Counting every allocation of the program.
#include "heap_hooks.h"
void benchheap::Allocated(void*) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
void benchheap::Freed(void*) {}

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 100;

// The sprite of each group that moves every frame when the scene moves, and its step that frame (back
// and forth by half a unit).
int MovingIndex(int group) {
    return (group * 7) % kPerGroup;
}
float MoveStep(int64_t frame) {
    return (frame & 1) ? -0.5f : 0.5f;
}

static void BM_SceneFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    auto* texture = new plat::gfx::Texture2D();
    uint8_t pixels[4 * 4 * 4] = {};
    texture->initWithData(pixels, sizeof pixels, plat::gfx::PixelFormat::RGBA8888, 4, 4);
    texture->setDebugName("sheet");
    const bool moving = state.range(0) != 0;
    std::vector<Sprite*> movers;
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
            if (i == MovingIndex(g)) movers.push_back(s);
        }
        scene->addChild(group);
    }
    director->runWithScene(scene);
    // The first frame draws the tree as it was built; the second, the first steady one, takes each
    // node's packed run of its sprites' draws (its one allocation), which the frames timed then use.
    director->mainLoop(0);
    director->mainLoop(0);
    plat::core::PoolManager::drain();
    const long allocationsBefore = Allocations();
    int64_t frame = 0;
    for (auto _ : state) {
        if (moving) {
            const float step = MoveStep(frame++);
            for (Sprite* s : movers) s->setPosition(s->getPosition() + Vec2(step, 0));
        }
        director->mainLoop(1.0f / 30);
        benchmark::DoNotOptimize(director->getRenderer()->drawList().data());
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
    state.SetBytesProcessed(state.iterations() * kGroups * kPerGroup * static_cast<int64_t>(sizeof(DrawCommand)));
    Director::destroyInstance();
    plat::core::PoolManager::drain();
    texture->release();
}

// The frame's work written plainly: for each sprite the composed transform (group, inner node and the
// sprite's own), its four corners, the box around them with plain compares, and one draw command with
// the fields a sprite's draw sets, appended to a list emptied each frame as the renderer's is.
static void BM_PlainTransformLoop(benchmark::State& state) {
    std::vector<AffineTransform> groups(kGroups);
    std::vector<AffineTransform> locals(kGroups * kPerGroup); // a sprite's own: its position less its anchor
    for (int g = 0; g < kGroups; ++g) {
        const float turn = static_cast<float>(g) * 3.14159265358979f / 180.0f;
        const AffineTransform outer = AffineTransform::make(1.01f, 0, 0, 1.01f, static_cast<float>(g * 12), 30);
        groups[g] =
            outer * AffineTransform::make(std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn), 0, 0);
        for (int i = 0; i < kPerGroup; ++i)
            locals[g * kPerGroup + i] =
                AffineTransform::make(1, 0, 0, 1, static_cast<float>(i) - 2, static_cast<float>(i % 7) - 2);
    }
    auto* texture = new plat::gfx::Texture2D();
    const Rect textureRect(0, 0, 4, 4);
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<DrawCommand> list;
    list.reserve(locals.size());
    const bool moving = state.range(0) != 0;
    int64_t frame = 0;
    for (auto _ : state) {
        if (moving) {
            const float step = MoveStep(frame++);
            for (int g = 0; g < kGroups; ++g) {
                AffineTransform& local = locals[g * kPerGroup + MovingIndex(g)];
                local = AffineTransform::make(1, 0, 0, 1, local.tx + step, local.ty);
            }
        }
        list.clear();
        for (int g = 0; g < kGroups; ++g) {
            const AffineTransform& parent = groups[g];
            for (int i = 0; i < kPerGroup; ++i) {
                const AffineTransform t = parent * locals[g * kPerGroup + i];
                DrawCommand& c = list.emplace_back();
                c.node = nullptr;
                c.globalZ = 0;
                c.texture = texture;
                c.corners[DrawCommand::BL] = t.apply({0, 0});
                c.corners[DrawCommand::BR] = t.apply({4, 0});
                c.corners[DrawCommand::TR] = t.apply({4, 4});
                c.corners[DrawCommand::TL] = t.apply({0, 4});
                for (int k = 0; k < 4; ++k) c.uv[k] = uv[k];
                float minX = c.corners[0].x, maxX = minX, minY = c.corners[0].y, maxY = minY;
                for (int k = 1; k < 4; ++k) {
                    const float x = c.corners[k].x, y = c.corners[k].y;
                    minX = x < minX ? x : minX, maxX = x > maxX ? x : maxX;
                    minY = y < minY ? y : minY, maxY = y > maxY ? y : maxY;
                }
                c.rect = Rect(minX, minY, maxX - minX, maxY - minY);
                c.textureRect = textureRect;
                c.blend = BlendFunc::ALPHA_PREMULTIPLIED;
                c.color = Color3B(255, 255, 255);
                c.opacity = 255;
            }
        }
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
    state.SetBytesProcessed(state.iterations() * kGroups * kPerGroup * static_cast<int64_t>(sizeof(DrawCommand)));
    texture->release();
}

} // namespace

BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTransformLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
