// The walk's costs, each beside its bound in the same run:
// - CPathFinder::Generate on a 512 x 512 grid (a fifth of the cells blocked, walls across it with one
//   gap each, limit 40,000), beside a plain binary-heap A* with the same steps, costs and estimate over
//   a plain copy of the same cell bytes (goal: at most 2 times, and under 50 ms a search);
// - CAutoPathFinder::GeneratePathNode across a 7 x 7 way-point mesh (goal: under 20 us);
// - CMover2D::MoveToTarget, one frame for 500 walking movers, beside the same rules written plainly over
//   500 mover-sized objects (goal: at most twice the plain rules).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "core/Ar.h"
#include "data/PropItem.h"
#include "world/Action.h"
#include "world/Attr.h"
#include "world/AutoPathFinder.h"
#include "world/Collision.h"
#include "world/Mover2D.h"
#include "world/PathFinder.h"
#include "world/VelocityInputs.h"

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
            for (int row = 0; row < kCells; ++row) map.SetBkgrBlock(row * kCells + walls[w], row == gaps[w] ? 0 : 1);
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
        PATHNODE* first = finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, body, nullptr, nullptr, 0,
                                          0, kLimit, false);
        benchmark::DoNotOptimize(first);
        nodes = finder.GetNodeCount();
        found = first != nullptr;
    }
    state.counters["nodes"] = nodes;
    state.counters["found"] = found;
}

void BM_PlainHeapAStar512(benchmark::State& state) {
    GridFixture& grid = Grid(state.range(0) != 0);
    const benchpath::PlainGrid cells(grid.map);
    const benchpath::PlainPoint to{grid.destination.x, grid.destination.z}, from{grid.mover.x, grid.mover.z};
    int result = 0;
    for (auto _ : state) {
        result = benchpath::PlainAStar(cells, to, from, kLimit);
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
            nodes[static_cast<size_t>(i)] =
                from->AddNode(static_cast<float>(10 + column * 200), static_cast<float>(10 + row * 200));
        }
        for (int i = 0; i < 49; ++i) {
            const int column = i % 7, row = i / 7;
            if (row < 6) nodes[static_cast<size_t>(i)]->LinkNode(nodes[static_cast<size_t>(i) + 7]);
            if (row < 6 && column < 6) nodes[static_cast<size_t>(i)]->LinkNode(nodes[static_cast<size_t>(i) + 8]);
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

// The bound: MoveToTarget's rules written plainly over 500 objects of the mover's own size, each
// allocated on its own as the movers are. Per frame: the model, status and freeze tests; with no target,
// the arrival test against the reach of the action in progress (an attack's or a skill's only), square
// root and all; the kept speed's three checks; the step along the line and the arrival on its main
// axis; and the position setter's zone tests before the position is stored.
struct PlainVec {
    float x, y, z;
};

// The action codes a walker keeps, as the mover keeps them.
constexpr int kActionNone = CAction::TYPE_NONE, kActionAttack = CAction::TYPE_ATTACK,
              kActionSkill = CAction::TYPE_SKILL;

struct PlainWalker {
    const void* pack = nullptr;
    const void* sprite = nullptr;
    const void* zone = nullptr;
    const void* activeObj = nullptr;
    int status = 0;
    bool freezing = false;
    unsigned target = 0;
    int primaryAction = kActionNone;
    PlainVec dst{}, position{};
    bool pathEmpty = true;
    PlainVec wayPoint{};
    // The kept speed: the generations it was worked out under.
    unsigned generation = 0, records = 0;
    const void* table = nullptr;
    float speed = 0;
    // The line walked: where the point is, its unit direction, the main axis's code and the ends.
    PlainVec current{}, direction{}, start{}, end{};
    int axis = 0;
};

struct alignas(CMover2D) MoverSized : PlainWalker {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainWalker)]{};
};
static_assert(sizeof(MoverSized) == sizeof(CMover2D));

void PlainStart(PlainWalker& w, int i) {
    w.position = {0, 0, static_cast<float>(i * 10)};
    w.dst = w.wayPoint = {100000, 0, static_cast<float>(i * 10)};
    w.pathEmpty = false;
    w.status = 1;
}

void PlainSetLine(PlainWalker& w) {
    w.start = w.position, w.end = w.wayPoint, w.current = w.position;
    PlainVec d{w.end.x - w.start.x, w.end.y - w.start.y, w.end.z - w.start.z};
    const float square = d.x * d.x + d.y * d.y + d.z * d.z;
    if (square != 1.0f) {
        const float length = std::sqrt(square);
        d.x /= length, d.y /= length, d.z /= length;
    }
    w.direction = d;
    const float dx = w.end.x - w.start.x, dz = w.end.z - w.start.z;
    w.axis = std::fabs(dx) >= std::fabs(dz) ? (dx < 0 ? 0 : 1) : (dz < 0 ? 2 : 3);
}

bool PlainStepArrived(PlainWalker& w, float step) {
    w.current.x += w.direction.x * step;
    w.current.y += w.direction.y * step;
    w.current.z += w.direction.z * step;
    bool arrived = false;
    switch (w.axis) {
    case 0: arrived = w.current.x <= w.end.x || w.current.y < 0; break;
    case 1: arrived = w.current.x >= w.end.x || w.current.z < 0; break;
    case 2: arrived = w.current.z <= w.end.z || w.current.y < 0; break;
    default: arrived = w.current.z >= w.end.z || w.current.y < 0; break;
    }
    if (arrived) w.current = w.end;
    return arrived;
}

// What a kept speed is checked against, as the game keeps it: two generation counters that move when a
// speed's inputs or the tables' records change, and the item table's address.
unsigned g_plainInputsGeneration = 1;
std::atomic<unsigned> g_plainRecordsGeneration{1};
const void* g_plainItemTable = &g_plainRecordsGeneration;

float PlainSpeed(PlainWalker& w) {
    const unsigned generation = g_plainInputsGeneration;
    const unsigned records = g_plainRecordsGeneration.load(std::memory_order_acquire);
    const void* table = g_plainItemTable;
    if (w.generation != generation || w.records != records || w.table != table)
        w.generation = generation, w.records = records, w.table = table, w.speed = 100;
    return w.speed;
}

void BM_PlainMoveRules500(benchmark::State& state) {
    std::vector<MoverSized*> walkers;
    for (int i = 0; i < kWalkers; ++i) {
        walkers.push_back(new MoverSized{});
        PlainStart(*walkers.back(), i);
    }
    for (auto _ : state) {
        for (int i = 0; i < kWalkers; ++i) {
            PlainWalker& w = *walkers[static_cast<size_t>(i)];
            benchmark::DoNotOptimize(&w);
            if ((w.pack && !w.sprite) || w.status == 0 || (w.activeObj == &w && w.freezing)) continue;
            bool arrived = false;
            if (w.target == 0 && (w.dst.x != 0 || w.dst.y != 0 || w.dst.z != 0)) {
                const int reach = w.primaryAction == kActionAttack || w.primaryAction == kActionSkill ? 64 : 0;
                const float dx = w.dst.x - w.position.x, dy = w.dst.y - w.position.y, dz = w.dst.z - w.position.z;
                arrived = std::sqrt(dx * dx + dy * dy + dz * dz) <= static_cast<float>(reach);
            }
            if (w.status == 1 || arrived) {
                if (w.pathEmpty || arrived) {
                    w.status = 0;
                    PlainStart(w, i);
                    continue;
                }
                w.pathEmpty = true;
                PlainSetLine(w);
                PlainStepArrived(w, kFrame * PlainSpeed(w));
                w.status = 2;
            } else if (PlainStepArrived(w, kFrame * PlainSpeed(w))) {
                w.status = 1;
            }
            if (w.activeObj == &w && w.zone) continue;
            // The position setter: inside the field, moved or not, then the frame's footprint.
            if (w.zone && (w.current.x < 0 || w.current.z < 0)) continue;
            w.position = w.current;
            if (w.sprite && w.zone) benchmark::DoNotOptimize(w.position);
        }
    }
    for (MoverSized* w : walkers) delete w;
    state.counters["movers"] = kWalkers;
}

} // namespace

// Argument 1: the walls' gaps lie far off the line and the search runs into its limit; 0: it finds
// the way after some 10,000 nodes.
BENCHMARK(BM_PathFinderGenerate512)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHeapAStar512)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WayPointSearch7x7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveToTarget500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMoveRules500)->Unit(benchmark::kMicrosecond);
