// Moving effects beside plain bounds.
//
// BM_ShotsReaim: one frame's aiming of 100 homing shots whose targets moved (each shot re-aims its
// running move at the target's body and turns to the heading). BM_PlainReaim: the same distance, end
// point and heading arithmetic over 100 plain records, each turning an engine node. Goal: at most 1.5
// times the bound, the 100 under 15 us.
//
// BM_BoltRegeneration: one regeneration of a lightning bolt, three chains of up to 64 segments (two of
// sprite frames of a 32-frame pack, one of lines). BM_PlainBoltWalk: the same random walk over plain
// segment records, with the same writes to engine sprites and nodes. Goal: at most 1.5 times the
// bound, under 50 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Geometry.h"
#include "core/ResourcePath.h"
#include "effects/SfxMove.h"
#include "effects/ThunderBolt.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "ui/ActionFactory.h"
#include "world/Mover2D.h"

namespace {

constexpr int kShots = 100;
constexpr float kDt = 1.0f / 30;

struct ShotFixture {
    std::vector<CMover2D*> sources, targets;
    std::vector<CShoot*> shots;
    ShotFixture() {
        plat::core::Clock::useStepped();
        for (int i = 0; i < kShots; ++i) {
            auto* source = new CMover2D();
            source->InitPosition(CVector3(100, 0, static_cast<float>(100 + i)));
            auto* target = new CMover2D();
            target->InitPosition(CVector3(900, 0, static_cast<float>(100 + 3 * i)));
            auto* shot = new CShoot(200, 5, target, source, CVector3(), source->GetPosition(), true, false, 1.0f, 0);
            shot->SetAction(2, 1.0f, 1.0f);
            sources.push_back(source);
            targets.push_back(target);
            shots.push_back(shot);
        }
    }
};

ShotFixture& Shots() {
    static ShotFixture fixture;
    return fixture;
}

void BM_ShotsReaim(benchmark::State& state) {
    ShotFixture& f = Shots();
    float step = 0;
    for (auto _ : state) {
        step = step > 100 ? 0 : step + 1;
        for (int i = 0; i < kShots; ++i) {
            CMover2D* target = f.targets[static_cast<size_t>(i)];
            target->InitPosition(CVector3(900 - step, 0, static_cast<float>(100 + 3 * i) + step));
            f.shots[static_cast<size_t>(i)]->Firing(kDt);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kShots);
}
BENCHMARK(BM_ShotsReaim)->Unit(benchmark::kMicrosecond);

// The shot's aiming over plain records and engine nodes: the target's body point, the running move's
// end put there with the rest of the way spread over what is left of the flight and its time from the
// distance, the ground heading worked out and the shot's node turned to it.
struct PlainPoint3 {
    float x, y, z;
};
struct PlainShot {
    PlainPoint3 position, target, start, delta;
    float progress, secondsPer256, duration;
    plat::scene::Node* node;
};

float PlainHeadingXZ(float x, float z) {
    float a = (360.0f - std::atan2(x, z) * 180.0f / 3.14159265f) + 180.0f;
    if (a >= 360.0f) a -= 360.0f;
    if (a < 0.0f) a += 360.0f;
    return a;
}

void BM_PlainReaim(benchmark::State& state) {
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    std::vector<PlainShot> shots(kShots);
    for (int i = 0; i < kShots; ++i) {
        PlainShot& s = shots[static_cast<size_t>(i)];
        s = {{100, 20, static_cast<float>(100 + i)}, {}, {}, {}, 0.25f, 1.0f, 0, plat::scene::Node::create()};
        layer->addChild(s.node);
    }
    const float bodyHeight = 20;
    float step = 0;
    for (auto _ : state) {
        step = step > 100 ? 0 : step + 1;
        for (int i = 0; i < kShots; ++i) {
            PlainShot& s = shots[static_cast<size_t>(i)];
            s.target = {900 - step, bodyHeight, static_cast<float>(100 + 3 * i) + step};
            const PlainPoint3 d{s.target.x - s.position.x, s.target.y - s.position.y, s.target.z - s.position.z};
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const float left = 1.0f - s.progress;
            s.duration = s.secondsPer256 * distance / 256.0f;
            s.delta = {d.x / left, d.y / left, d.z / left};
            s.start = {s.position.x - s.delta.x * s.progress, s.position.y - s.delta.y * s.progress,
                       s.position.z - s.delta.z * s.progress};
            const int heading = static_cast<int>(PlainHeadingXZ(d.x, d.z));
            s.node->setRotation(static_cast<float>(heading % 360));
        }
        benchmark::DoNotOptimize(shots.data());
        benchmark::ClobberMemory();
    }
    layer->release();
    plat::core::PoolManager::drain();
    state.SetItemsProcessed(state.iterations() * kShots);
}
BENCHMARK(BM_PlainReaim)->Unit(benchmark::kMicrosecond);

struct BoltFixture {
    umbtest::TempDir dir;
    CThunderBolt* bolt = nullptr;
    BoltFixture() {
        SetResourcePath(dir.path().c_str());
        dir.write("bolt.bin", umbtest::BuildSprPack(umbtest::GridSprPack(32, 1, 256)));
        CSprPack* pack = CSprPack::Load((dir.path() + "/bolt.bin").c_str(), false, false);
        bolt = new CThunderBolt(308, nullptr, nullptr, CVector3(300, 0, 300), CVector3());
        bolt->GetChain(0)->pack = pack;
        bolt->GetChain(1)->pack = pack;
        srand48(58);
    }
};

BoltFixture& Bolt() {
    static BoltFixture fixture;
    return fixture;
}

void BM_BoltRegeneration(benchmark::State& state) {
    BoltFixture& f = Bolt();
    for (auto _ : state) {
        for (int chain = 0; chain < CThunderBolt::kChains; ++chain)
            f.bolt->MakeLightningNode(f.bolt->GetChain(chain), 128, -720);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoltRegeneration)->Unit(benchmark::kMicrosecond);

// The bolt's walk over plain records and engine nodes: per segment the aim at the end, the random bend,
// the frame section and the step; a sprite chain's segment takes its frame's rectangle and anchor from
// a plain frame table and is placed, made opaque and additive and shown; the line chain's segment keeps
// its two ends and is shown. Every chain's segments are hidden first, as a regeneration starts.
struct PlainSegment {
    int section, startX, startY, endX, endY;
    plat::scene::Node* node;
};
struct PlainFrame {
    plat::core::Rect rect;
    plat::core::Vec2 anchor;
};

float PlainAngle(float x, float y) {
    if (x == 0 && y == 0) return 0;
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    double c = x / length;
    c = c > 1 ? 1 : c < -1 ? -1 : c;
    const double angle = std::acos(c) * 180.0 / 3.14159;
    return static_cast<float>(y < 0 ? 360.0 - angle : angle);
}

int PlainWrap(int a, int b) {
    const int r = a % b;
    return r < 0 ? (b + r) % b : r;
}

void BM_PlainBoltWalk(benchmark::State& state) {
    BoltFixture& f = Bolt();
    plat::gfx::Texture2D* texture = f.bolt->GetChain(0)->pack ? f.bolt->GetChain(0)->pack->GetTexture() : nullptr;
    std::vector<PlainFrame> frames;
    for (int i = 0; i < 32; ++i)
        frames.push_back({plat::core::Rect(static_cast<float>(i * 8), 0, 8, 8), plat::core::Vec2(0.5f, 0)});
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    std::vector<PlainSegment> segments(3 * 64);
    for (size_t i = 0; i < segments.size(); ++i) {
        segments[i].node = i < 2 * 64 ? plat::scene::Sprite::create() : plat::scene::Node::create();
        layer->addChild(segments[i].node);
    }
    plat::scene::BlendFunc additive;
    additive.src = plat::scene::kBlendOne;
    additive.dst = plat::scene::kBlendOne;
    const int height = 720, startX = 128;
    for (auto _ : state) {
        for (int chain = 0; chain < 3; ++chain) {
            for (int i = 0; i < 64; ++i) segments[static_cast<size_t>(chain) * 64 + i].node->setVisible(false);
            const int step = chain == 2 ? 10 : 16;
            int x = 0, y = 0;
            for (int i = 0; i < 64; ++i) {
                PlainSegment& s = segments[static_cast<size_t>(chain) * 64 + i];
                s.startX = x, s.startY = y;
                int a = static_cast<int>(PlainAngle(static_cast<float>(-(128 + x)), static_cast<float>(720 - y)));
                a = PlainWrap(a + static_cast<int>(lrand48() % 90) - 45, 360);
                s.section = PlainWrap(a * 256 / 360 + 4, 256) / 8;
                x = static_cast<int>(x + std::cos(a * 3.14159 / 180) * step);
                y = static_cast<int>(y + std::sin(a * 3.14159 / 180) * step);
                s.endX = x, s.endY = y;
                const plat::core::Vec2 from(static_cast<float>(startX + s.startX),
                                            static_cast<float>(height - s.startY));
                if (chain < 2) {
                    auto* sprite = static_cast<plat::scene::Sprite*>(s.node);
                    const PlainFrame& frame = frames[static_cast<size_t>(s.section) % frames.size()];
                    if (texture) sprite->setTexture(texture);
                    sprite->setTextureRect(frame.rect);
                    sprite->setAnchorPoint(frame.anchor);
                    sprite->setPosition(from);
                    sprite->setOpacity(255);
                    sprite->setBlendFunc(additive);
                }
                s.node->setVisible(true);
                if (y - 720 >= -15 && y - 720 <= 15) break;
            }
        }
        benchmark::DoNotOptimize(segments.data());
        benchmark::ClobberMemory();
    }
    layer->release();
    plat::core::PoolManager::drain();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainBoltWalk)->Unit(benchmark::kMicrosecond);

} // namespace
