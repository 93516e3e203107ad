// The walk's costs, each beside its bound in the same run:
// - CPathFinder::Generate on a 512 x 512 grid (a fifth of the cells blocked, walls across it with one
//   gap each, limit 40,000), beside a plain binary-heap A* with the same steps, costs and estimate over
//   the same cell bytes (goal: at most 5 times, and under 50 ms a search);
// - CAutoPathFinder::GeneratePathNode across a 7 x 7 way-point mesh (goal: under 1 ms);
// - CMover2D::MoveToTarget, one frame for 500 walking movers, beside a plain lerp loop moving 500
//   points along their lines at the same speed (goal: at most twice the loop).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "world/Attr.h"
#include "world/AutoPathFinder.h"
#include "core/Ar.h"
#include "world/Collision.h"
#include "world/Mover2D.h"
#include "world/PathFinder.h"

#include "path_bound.h"

namespace {

constexpr int kCells = 512;
using benchpath::kCell;
constexpr int kLimit = 40000;

struct GridFixture {
    CCollision map;
    CVector3 mover, destination;

    // Gaps far from the straight line (the search floods until the limit) or nearer it (found).
    explicit GridFixture(bool farGaps) {
        map.SetSize(kCells * kCell, kCells * kCell, kCell, kCell, 12, 12);
        std::mt19937 random(11);
        for (int i = 0; i < kCells * kCells; ++i)
            if (random() % 100 < 20) map.SetBkgrBlock(i, 1);
        // Walls across the field between the two, each with one gap.
        const int walls[] = {180, 220, 260};
        const int far[] = {60, 450, 60}, near[] = {170, 330, 170};
        const int* gaps = farGaps ? far : near;
        for (int w = 0; w < 3; ++w)
            for (int row = 0; row < kCells; ++row)
                map.SetBkgrBlock(row * kCells + walls[w], row == gaps[w] ? 0 : 1);
        mover = Free(150, 250);
        destination = Free(300, 256);
    }

    CVector3 Free(int column, int row) {
        map.SetBkgrBlock(row * kCells + column, 0);
        return CVector3(static_cast<float>(column * kCell + 12), 0, static_cast<float>(row * kCell + 12));
    }
};

GridFixture& Grid(bool farGaps) {
    static GridFixture floods(true), finds(false);
    return farGaps ? floods : finds;
}

void BM_PathFinderGenerate512(benchmark::State& state) {
    GridFixture& grid = Grid(state.range(0) != 0);
    const CRectI body(-12, -12, 12, 12);
    int nodes = 0;
    bool found = false;
    for (auto _ : state) {
        CPathFinder finder;
        PATHNODE* first = finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, body, nullptr, nullptr,
                                          0, 0, kLimit, false);
        benchmark::DoNotOptimize(first);
        nodes = finder.GetNodeCount();
        found = first != nullptr;
    }
    state.counters["nodes"] = nodes;
    state.counters["found"] = found;
}

void BM_PlainHeapAStar512(benchmark::State& state) {
    GridFixture& grid = Grid(state.range(0) != 0);
    int result = 0;
    for (auto _ : state) {
        result = benchpath::PlainAStar(grid.map, grid.destination, grid.mover, kLimit);
        benchmark::DoNotOptimize(result);
    }
    state.counters["found"] = result >= 0 ? 1 : 0;
}

// A 7 x 7 mesh of way points 200 units apart, each linked to its right, lower and lower-right
// neighbours, written as a node file would be and read back.
CAutoPathFinder& Mesh() {
    static CAutoPathFinder finder = [] {
        CAutoPathFinder edited;
        std::vector<CAutoPathNode*> nodes(49);
        nodes[0] = edited.CreateRoot(10, 10);
        for (int i = 1; i < 49; ++i) {
            const int column = i % 7, row = i / 7;
            CAutoPathNode* from = column ? nodes[static_cast<size_t>(i - 1)] : nodes[static_cast<size_t>(i - 7)];
            nodes[static_cast<size_t>(i)] = from->AddNode(static_cast<float>(10 + column * 200),
                                                          static_cast<float>(10 + row * 200));
        }
        for (int i = 0; i < 49; ++i) {
            const int column = i % 7, row = i / 7;
            if (row < 6) nodes[static_cast<size_t>(i)]->LinkNode(nodes[static_cast<size_t>(i + 7)]);
            if (row < 6 && column < 6) nodes[static_cast<size_t>(i)]->LinkNode(nodes[static_cast<size_t>(i + 8)]);
        }
        CAr file;
        edited.Write(file);
        CAutoPathFinder read;
        CAr ar(file.GetBuffer(), file.GetOffset(), 1);
        read.Read(ar);
        return read;
    }();
    return finder;
}

void BM_WayPointSearch7x7(benchmark::State& state) {
    CAutoPathFinder& mesh = Mesh();
    std::vector<CAutoPathNode*> path;
    for (auto _ : state) {
        path.clear();
        benchmark::DoNotOptimize(mesh.GeneratePathNode(path, 10, 10, 1210, 1210));
    }
    state.counters["nodes"] = static_cast<double>(path.size());
}

constexpr int kWalkers = 500;
constexpr float kFrame = 1.0f / 30;

// Each walker on a line of 100,000 units, 100 units a second; one that arrives starts again.
void StartWalk(CMover2D& mover, int i) {
    const CVector3 from(0, 0, static_cast<float>(i * 10)), to(100000, 0, static_cast<float>(i * 10));
    mover.SetPosition(from);
    mover.GetPath()->Clear();
    mover.GetPath()->Push(to);
    mover.SetDst(to);
    mover.SetMoveStatus(1);
}

void BM_MoveToTarget500(benchmark::State& state) {
    std::vector<CMover2D*> movers;
    for (int i = 0; i < kWalkers; ++i) {
        auto* mover = new CMover2D;
        mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        mover->GetAttr()->SetCurValue(ATTR_SPEED, 100);
        StartWalk(*mover, i);
        movers.push_back(mover);
    }
    for (auto _ : state)
        for (int i = 0; i < kWalkers; ++i) {
            CMover2D* mover = movers[static_cast<size_t>(i)];
            if (mover->MoveToTarget(kFrame) != 0 || mover->GetMoveStatus() == 0) StartWalk(*mover, i);
        }
    for (CMover2D* mover : movers) mover->release();
    state.counters["movers"] = kWalkers;
}

// The bound: per point the step along its unit direction, the distance left and the arrival snap.
void BM_PlainLerp500(benchmark::State& state) {
    struct Walker {
        CVector3 position, direction, end;
        float left = 0;
    };
    std::vector<Walker> walkers(kWalkers);
    auto start = [&](Walker& w, int i) {
        w.position = CVector3(0, 0, static_cast<float>(i * 10));
        w.end = CVector3(100000, 0, static_cast<float>(i * 10));
        CVector3 d = w.end - w.position;
        w.left = d.Distance();
        d.Normalize(1);
        w.direction = d;
    };
    for (int i = 0; i < kWalkers; ++i) start(walkers[static_cast<size_t>(i)], i);
    for (auto _ : state) {
        for (int i = 0; i < kWalkers; ++i) {
            Walker& w = walkers[static_cast<size_t>(i)];
            const float step = 100 * kFrame;
            w.left -= step;
            if (w.left <= 0) {
                w.position = w.end;
                start(w, i);
            } else {
                w.position += CVector3(w.direction.x * step, w.direction.y * step, w.direction.z * step);
            }
        }
        benchmark::DoNotOptimize(walkers.data());
    }
    state.counters["movers"] = kWalkers;
}

} // namespace

// Argument 1: the walls' gaps lie far off the line and the search runs into its limit; 0: it finds
// the way after some 10,000 nodes.
BENCHMARK(BM_PathFinderGenerate512)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHeapAStar512)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WayPointSearch7x7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveToTarget500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLerp500)->Unit(benchmark::kMicrosecond);
