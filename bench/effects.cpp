// The floating numbers of a fight, beside plain bounds.
//
// BM_NumbersUpdate: one zone-layer frame of 1,000 live numbers (half damage dealt to monsters, rising,
// popping and turning their flashing digits plain; half damage taken, falling and fading), timed over
// the first 20 frames of their lives and reported per number-frame. BM_PlainNumbersUpdate: the same
// rise, fall, fade, pop and placement over 1,000 plain records with their engine sprites, each told
// what changed (see its comment). Goals: at most twice the plain loop, and a frame (1,000 numbers)
// under 0.7 ms. The same two with 2,048 numbers (as many as may
// live at once) over their first, heaviest frame: goal, at most twice the plain loop.
//
// BM_PoolAdd: 1,000 damage numbers added into a pool whose 1,000 elements are all free, freed from
// numbers of the same form (each takes over its element's kept node and images); goal: the 1,000 under
// 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/ResourcePath.h"
#include "effects/HitEffect.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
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
// A fixed count of runs: each run's numbers are made anew outside the timing, which costs many times
// the frames timed, and the count the library would pick for the frames alone takes minutes.
constexpr int kNumberRuns = 200;
BENCHMARK(BM_NumbersUpdate)
    ->Args({kNumbers, kFrames})
    ->Args({CHitEffect::kMaxElems, 1})
    ->Iterations(kNumberRuns)
    ->Unit(benchmark::kMicrosecond);

// The bound: the same motions written plainly over plain records, each holding an engine sprite with
// a sprite a digit, and the same node writes. A rising number (on a monster's side) rises once its
// pause is over, pops (its scale from 1.8 down to 1), fades after its rise and, past 0.15 s, has its
// digits turned plain (the standard program, white, the plain digit picture); a falling one (on the
// player's side) falls and fades. Each frame a number's node is told only what changed: its place,
// scale and opacity, and in its first frame its visibility, anchor and place all. The nodes are made
// before the timing, as the numbers' pool keeps them.
struct PlainNumber {
    plat::scene::Sprite* node = nullptr;
    float x = 0, y = 0, offsetY = 0, step = 0, alpha = 1;
    double start = 0;
    bool down = false, first = true, plain = false;
    int limit = 0;
    float shownY = -1, shownScale = 0;
    uint8_t shownOpacity = 0;
};

// Arguments: the numbers, the frames.
void BM_PlainNumbersUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    std::vector<PlainNumber> numbers(static_cast<size_t>(count));
    plat::scene::Node* parent = plat::scene::Node::create();
    parent->retain();
    auto* digits = new plat::gfx::Texture2D();
    const uint8_t pixels[16 * 16 * 4] = {};
    digits->initWithData(pixels, sizeof pixels, plat::gfx::PixelFormat::RGBA8888, 16, 16);
    plat::scene::GLProgramState* standard = plat::scene::Sprite::create()->getGLProgramState();
    plat::scene::GLProgramState* flashing = standard;
    if (plat::scene::GLProgram* program = plat::scene::GLProgramCache::getInstance()->getGLProgram(
            plat::scene::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP))
        flashing = plat::scene::GLProgramState::create(program);
    if (standard) standard->retain();
    if (flashing) flashing->retain();
    for (int i = 0; i < count; ++i) {
        PlainNumber& n = numbers[static_cast<size_t>(i)];
        n.node = plat::scene::Sprite::create();
        parent->addChild(n.node);
        for (int k = 0, value = 100 + i; value > 0; ++k, value /= 10) {
            plat::scene::Sprite* digit = plat::scene::Sprite::createWithTexture(digits, plat::core::Rect(0, 0, 8, 16));
            digit->setPosition(static_cast<float>(8 * k), 0);
            n.node->addChild(digit);
        }
    }
    const plat::core::Rect plainDigit(8, 0, 8, 16);
    double now = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            PlainNumber& n = numbers[static_cast<size_t>(i)];
            const bool down = i % 2 != 0;
            n.x = static_cast<float>(200 + i % 800), n.y = static_cast<float>(200 + i % 400);
            n.offsetY = 0, n.step = down ? 4.0f : 1.0f, n.alpha = 1, n.start = now, n.down = down;
            n.limit = down ? -100 : 10, n.first = true, n.plain = false;
            n.shownY = -1, n.shownScale = 0, n.shownOpacity = 0;
            n.node->setVisible(false);
            n.node->setScale(down ? 0.75f : 2.0f);
            for (plat::scene::Node* digit : n.node->getChildren()) digit->setGLProgramState(flashing);
        }
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            now += kDt;
            for (PlainNumber& n : numbers) {
                const double t = now - n.start;
                float scale = n.shownScale, py = 0;
                if (n.down) {
                    if (n.offsetY < n.limit / 2.0f) n.alpha = std::max(0.0f, n.alpha - 3 * kDt);
                    n.offsetY = std::max(static_cast<float>(n.limit), n.offsetY - n.step);
                    scale = 0.75f;
                    py = static_cast<float>(static_cast<int>(n.y + n.offsetY));
                } else {
                    if (n.offsetY < n.limit) {
                        const int k = static_cast<int>(n.step);
                        n.offsetY =
                            std::min(static_cast<float>(k <= 1 ? 0 : k * (k - 1) / 2), static_cast<float>(n.limit));
                        n.step += (t < 0.23 ? 0 : 50) * kDt;
                    } else {
                        n.alpha = std::max(0.0f, n.alpha - kDt);
                    }
                    py = static_cast<float>(static_cast<int>(n.y + n.offsetY));
                    if (t <= 0.15) {
                        if (t < 0.1)
                            scale = 1.8f;
                        else if (scale <= 1.8f && scale > 1.0f)
                            scale = std::max(1.0f, scale - 0.9f);
                    } else {
                        n.alpha = std::max(0.0f, n.alpha - 0.03f);
                        py += 10.5f - 8;
                        if (t >= 0.2) scale = 1.0f;
                        if (!n.plain) {
                            n.plain = true;
                            for (plat::scene::Node* child : n.node->getChildren()) {
                                auto* digit = static_cast<plat::scene::Sprite*>(child);
                                digit->setGLProgramState(standard);
                                digit->setColor(plat::core::Color3B(255, 255, 255));
                                digit->setTextureRect(plainDigit);
                            }
                        }
                    }
                }
                const uint8_t opacity = static_cast<uint8_t>(n.alpha * 255);
                if (n.first) {
                    n.first = false;
                    n.node->setVisible(true);
                    n.node->setAnchorPoint(plat::core::Vec2(0, 1));
                    n.node->setPosition(plat::core::Vec2(n.x, py));
                    n.node->setScale(scale);
                    n.node->setOpacity(opacity);
                    n.shownY = py, n.shownScale = scale, n.shownOpacity = opacity;
                    continue;
                }
                if (py != n.shownY) n.node->setPosition(plat::core::Vec2(n.x, n.shownY = py));
                if (scale != n.shownScale) n.node->setScale(n.shownScale = scale);
                if (opacity != n.shownOpacity) n.node->setOpacity(n.shownOpacity = opacity);
            }
            benchmark::ClobberMemory();
        }
    }
    parent->release();
    if (standard) standard->release();
    if (flashing) flashing->release();
    digits->release();
    plat::core::PoolManager::drain();
    state.SetItemsProcessed(state.iterations() * count * frames);
}
BENCHMARK(BM_PlainNumbersUpdate)
    ->Args({kNumbers, kFrames})
    ->Args({CHitEffect::kMaxElems, 1})
    ->Iterations(kNumberRuns)
    ->Unit(benchmark::kMicrosecond);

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
