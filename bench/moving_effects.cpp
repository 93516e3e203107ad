// Moving effects beside plain bounds.
//
// BM_ShotsReaim: one frame's aiming of 100 homing shots whose targets moved (each shot re-aims its
// running move at the target's body and turns to the heading). BM_PlainReaim: the same distance, end
// point and heading arithmetic over 100 plain records. Goal: the 100 under 0.2 ms.
//
// BM_BoltRegeneration: one regeneration of a lightning bolt, three chains of up to 64 segments (two of
// sprite frames of a 32-frame pack, one of lines). BM_PlainBoltWalk: the same random walk over plain
// segment records. Goal: under 50 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Geometry.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "render/effects/SfxMove.h"
#include "render/effects/ThunderBolt.h"
#include "core/ResourcePath.h"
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

// The shot's aiming over plain records: the target's body point, the rest of the way spread over what
// is left of the flight, the ground heading.
struct PlainShot {
    CVector3 position, target, start, delta;
    float progress, secondsPer256, rotation;
};

void BM_PlainReaim(benchmark::State& state) {
    std::vector<PlainShot> shots(kShots);
    for (int i = 0; i < kShots; ++i)
        shots[static_cast<size_t>(i)] = {CVector3(100, 20, static_cast<float>(100 + i)), CVector3(), CVector3(),
                                         CVector3(), 0.25f, 1.0f, 0};
    float step = 0;
    for (auto _ : state) {
        step = step > 100 ? 0 : step + 1;
        for (int i = 0; i < kShots; ++i) {
            PlainShot& s = shots[static_cast<size_t>(i)];
            s.target = CVector3(900 - step, 20, static_cast<float>(100 + 3 * i) + step);
            const CVector3 d = s.target - s.position;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const float left = 1.0f - s.progress;
            s.delta = CVector3(d.x / left, d.y / left, d.z / left);
            s.start = CVector3(s.position.x - s.delta.x * s.progress, s.position.y - s.delta.y * s.progress,
                               s.position.z - s.delta.z * s.progress);
            s.secondsPer256 = distance / 256.0f;
            s.rotation = static_cast<float>(static_cast<int>(GetAngleXZ(d.x, d.z)) % 360);
        }
        benchmark::DoNotOptimize(shots.data());
        benchmark::ClobberMemory();
    }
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

// The walk over plain records: aim, bend, frame section and step, as the bolt's chains take them.
struct PlainSegment {
    int section, startX, startY, endX, endY;
};

void BM_PlainBoltWalk(benchmark::State& state) {
    std::vector<PlainSegment> segments(3 * 64);
    for (auto _ : state) {
        for (int chain = 0; chain < 3; ++chain) {
            const int step = chain == 2 ? 10 : 16;
            int x = 0, y = 0;
            for (int i = 0; i < 64; ++i) {
                PlainSegment& s = segments[static_cast<size_t>(chain * 64 + i)];
                s.startX = x, s.startY = y;
                int a = static_cast<int>(CThunderBolt::GetAngleWithVec(static_cast<float>(-(128 + x)),
                                                                       static_cast<float>(720 - y)));
                a = static_cast<int>(CThunderBolt::NormalizeOverflow(a + static_cast<int>(lrand48() % 90) - 45, 360));
                s.section = static_cast<int>(CThunderBolt::NormalizeOverflow(a * 256 / 360 + 4, 256)) / 8;
                x = static_cast<int>(x + std::cos(a * 3.14159 / 180) * step);
                y = static_cast<int>(y + std::sin(a * 3.14159 / 180) * step);
                s.endX = x, s.endY = y;
                if (y - 720 >= -15 && y - 720 <= 15) break;
            }
        }
        benchmark::DoNotOptimize(segments.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainBoltWalk)->Unit(benchmark::kMicrosecond);

} // namespace
