// The floating numbers of a fight, beside plain bounds.
//
// BM_NumbersUpdate: one zone-layer frame of 1,000 live numbers (half damage dealt to monsters, rising,
// popping and turning their flashing digits plain; half damage taken, falling and fading), timed over
// the first 20 frames of their lives and reported per number-frame. BM_PlainNumbersUpdate: the same
// rise, fall, fade, pop and placement arithmetic over 1,000 plain structs. Goals: at most 3 times the
// plain loop, and a frame (1,000 numbers) under 1 ms. The same two with 2,048 numbers (as many as may
// live at once) over their first, heaviest frame: goal, within a frame's budget (1/30 s).
//
// BM_PoolAdd: 1,000 damage numbers added into a pool whose 1,000 elements are all free, freed from
// numbers of the same form (each takes over its element's kept node and images); goal: the 1,000 under
// 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "render/effects/HitEffect.h"
#include "render/ShaderSprite.h"
#include "core/ResourcePath.h"
#include "resource/SprPack.h"
#include "support/HitEffectPack.h"
#include "support/TempDir.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr int kNumbers = 1000;
constexpr int kFrames = 20;
constexpr float kDt = 1.0f / 30;
// The pool's round of adds is one frame's.
static_assert(kNumbers <= CHitEffect::kMaxMadePerFrame);

// The numbers' machinery with their nodes under a plain node instead of the zone layer.
class BenchNumbers : public CHitEffect {
public:
    bool AddLayer(plat::scene::Node* node) override {
        if (!node) return false;
        m_parent->addChild(node);
        return true;
    }
    plat::scene::Node* m_parent = nullptr;
};

struct Fixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CUser2D user;
    plat::scene::Node* parent = nullptr;
    ~Fixture() {
        parent->removeAllChildren();
        parent->release();
        plat::core::PoolManager::drain();
    }
    Fixture() {
        plat::core::Clock::useStepped();
        SetResourcePath(dir.path().c_str());
        dir.write("interface/hit_effect.bin", umbtest::BuildHitEffectPack());
        CWorld::GetInstance()->SetActZone(&zone);
        user.SetZone(&zone);
        parent = plat::scene::Node::create();
        parent->retain();
        // The flashing digits' program, as the launch makes it.
        CShaderSprite::CreateCustomShader();
        srand48(7);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void AddFight(CHitEffect& numbers, int count = kNumbers, CUser2D* user = nullptr) {
    for (int i = 0; i < count; ++i) {
        // One frame makes at most its share of numbers: the next share comes a frame later, with no time
        // between them.
        if (user && i > 0 && i % CHitEffect::kMaxMadePerFrame == 0) numbers.OnUpdate(0, user);
        const CVector3 at(static_cast<float>(200 + i % 800), 0, static_cast<float>(200 + i % 400));
        if (i % 2 == 0)
            numbers.AddHit(at, static_cast<uint32_t>(100 + i), true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
        else
            numbers.AddHit(at, static_cast<uint32_t>(100 + i), false, 0, CHitEffect::HITCOLOR_RED, false, 0, false);
    }
}

// Arguments: the numbers, the frames.
void BM_NumbersUpdate(benchmark::State& state) {
    Fixture& f = Shared();
    BenchNumbers numbers;
    numbers.m_parent = f.parent;
    const int count = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        numbers.Clear();
        plat::core::PoolManager::drain();
        AddFight(numbers, count, &f.user);
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            plat::core::Clock::advance(kDt);
            numbers.OnUpdate(kDt, &f.user);
        }
    }
    if (numbers.LiveCount() != count) state.SkipWithError("numbers ended within the timed frames");
    numbers.Clear();
    state.SetItemsProcessed(state.iterations() * count * frames);
}
BENCHMARK(BM_NumbersUpdate)->Args({kNumbers, kFrames})->Args({CHitEffect::kMaxElems, 1})->Unit(benchmark::kMicrosecond);

// The same motions over plain records: rise with its pop and placement, or fall with its fade.
struct PlainNumber {
    float x, y, offsetY, step, alpha, scale, posX, posY;
    double start;
    bool down;
    int limit;
    uint8_t opacity;
};

// Arguments: the numbers, the frames.
void BM_PlainNumbersUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    std::vector<PlainNumber> numbers(static_cast<size_t>(count));
    double now = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            const bool down = i % 2 != 0;
            numbers[static_cast<size_t>(i)] = {static_cast<float>(i % 800), static_cast<float>(i % 400), 0,
                                               down ? 4.0f : 1.0f, 1, 1, 0, 0, now, down, down ? -100 : 10, 255};
        }
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            now += kDt;
            for (PlainNumber& n : numbers) {
                const double t = now - n.start;
                if (n.down) {
                    if (n.offsetY < n.limit / 2.0f) n.alpha = std::max(0.0f, n.alpha - 3 * kDt);
                    n.offsetY = std::max(static_cast<float>(n.limit), n.offsetY - n.step);
                    n.scale = 0.75f;
                } else if (n.offsetY < n.limit) {
                    const int k = static_cast<int>(n.step);
                    n.offsetY = std::min(static_cast<float>(k <= 1 ? 0 : k * (k - 1) / 2), static_cast<float>(n.limit));
                    n.step += (t < 0.23 ? 0 : 50) * kDt;
                } else {
                    n.alpha = std::max(0.0f, n.alpha - kDt);
                }
                n.posX = static_cast<float>(static_cast<int>(n.x));
                n.posY = static_cast<float>(static_cast<int>(n.y + n.offsetY));
                n.opacity = static_cast<uint8_t>(n.alpha * 255);
                if (!n.down) {
                    if (t < 0.1)
                        n.scale = 1.8f;
                    else if (n.scale <= 1.8f && t < 0.15)
                        n.scale = std::max(1.0f, n.scale - 0.9f);
                    else if (t >= 0.2)
                        n.scale = 1.0f;
                    if (t > 0.15) {
                        n.posY += 10.5f - 12;
                        if (t < 0.65) n.alpha = std::max(0.0f, n.alpha - 0.03f);
                    }
                    n.opacity = 255;
                }
            }
            benchmark::DoNotOptimize(numbers.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * count * frames);
}
BENCHMARK(BM_PlainNumbersUpdate)->Args({kNumbers, kFrames})->Args({CHitEffect::kMaxElems, 1})->Unit(benchmark::kMicrosecond);

void BM_PoolAdd(benchmark::State& state) {
    Fixture& f = Shared();
    BenchNumbers numbers;
    numbers.m_parent = f.parent;
    AddFight(numbers, kNumbers, &f.user);
    for (auto _ : state) {
        state.PauseTiming();
        // The numbers lived past the frame they were made in, as in a fight: that frame's end let the
        // pool's hold on their nodes go before they were freed.
        plat::core::PoolManager::drain();
        for (HitElem* e : numbers.GetElems()) numbers.EraseDamageMsg(e);
        numbers.OnUpdate(0, nullptr); // a frame between the rounds: each makes its own share
        state.ResumeTiming();
        for (int i = 0; i < kNumbers; ++i)
            numbers.AddHit(CVector3(300, 0, 300), static_cast<uint32_t>(100 + i), true, 0, CHitEffect::HITCOLOR_WHITE,
                           false, 0, false);
    }
    if (numbers.GetElems().size() != static_cast<size_t>(kNumbers)) state.SkipWithError("the pool grew");
    numbers.Clear();
    state.SetItemsProcessed(state.iterations() * kNumbers);
}
BENCHMARK(BM_PoolAdd)->Unit(benchmark::kMicrosecond);

} // namespace
