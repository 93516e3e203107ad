// The field's frame with many monsters: the sample world's meadow entered on a host with the player in
// it, its monsters brought by zone packets of around records (at most 500 a packet, read as the client
// reads them, each mover making its name label). A frame is the zone layer's update (every mover's
// update, the positions, the deletions and the draw order) and the scene's draw list recorded.
// - BM_FieldFrameMonsters/N: a steady frame among N monsters standing still; counter per_monster (seconds a monster).
//   Goal: linear, the 5,000 monsters' frame at most 1.3 times the 500's a monster.
// - BM_EnterField700Monsters: the frame that enters a field of 700 monsters: their packets read and
//   the first frame; counter allocs (the main thread's allocations). Goal: under 6 ms.
// - BM_PlainTouchedLines/N: the physical floor of the frame's growth with the monsters: per monster the
//   count of cache lines a cache simulation of the frame finds it reading (about 17 in the update's
//   passes and 5 in the draw at 5,000 monsters: first-level read misses a monster and frame), packed in one block a
//   monster, nothing else done; counter per_monster. Its own 5,000 to 500 ratio a monster is what the
//   working set alone costs.
// - BM_ClearFieldMonsters/N: a field of N monsters emptied at once, as a packet of deletions empties
//   it: every monster destroyed, in a shuffled order, the zone's deletion run (lists, field grid,
//   scene nodes, ids) and the objects freed; counter per_monster.
// - BM_PlainClear/N: its bound: the same removals over engine nodes of a mover's size in plain
//   structures: each object taken out of an id map, the list passes, its field cell's linked list and
//   the scene in one batch, then freed with its label and the 8 blocks a monster allocates besides
//   itself. Goal: linear, the 5,000 monsters' clear at most 2 times the bound's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Ar.h"
#include "messages/NetGame.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/renderer.h"
#include "support/UiBenchFolder.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/LangManager.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

#include "alloc_count.h"
#include "monster_field.h"

namespace {

constexpr uint16_t kSlime = 10, kPlayerIndex = 11;
constexpr float kFrame = 1.0f / 30;

struct MonsterField : benchfield::MonsterMeadow {
    MonsterField() {
        if (!zone || !layer) return;
        umbtest::MoverRecord slime = benchmovers::Record(kSlime, 2, 1);
        benchmovers::LoadMoverTables(dir, {slime, benchmovers::Record(kPlayerIndex, 1, 1)}, 64);
        dir.write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(3));
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        AddPlayer(kPlayerIndex);
    }

    // Zone packets bringing `count` monsters at random spots of the field, at most 500 a packet.
    std::vector<umbtest::Bytes> Packets(int count, std::mt19937& random) {
        return MonsterPackets(kSlime, count, random);
    }
    // One frame: the layer's update and the scene's draw list.
    size_t Frame() {
        layer->OnUpdate(kFrame);
        plat::scene::Renderer recorder;
        scene->visit(&recorder, plat::scene::AffineTransform::identity(), 0);
        recorder.finish();
        return recorder.drawList().size();
    }
    // Every monster destroyed and taken out by a frame, the pool drained as the host does.
    void Clear() {
        DestroyMonsters();
        Frame();
        plat::core::PoolManager::drain();
    }
};

MonsterField& Field() {
    static MonsterField* field = new MonsterField;
    return *field;
}

// The field, or null (the benchmark skipped) when it could not be entered.
MonsterField* ReadyField(benchmark::State& state) {
    MonsterField& f = Field();
    if (f.ready()) return &f;
    state.SkipWithError("no field or no player");
    return nullptr;
}

void BM_FieldFrameMonsters(benchmark::State& state) {
    MonsterField* field = ReadyField(state);
    if (!field) return;
    MonsterField& f = *field;
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    f.Clear();
    std::vector<umbtest::Bytes> packets = f.Packets(count, random);
    f.Read(packets);
    if (f.Monsters() != count) {
        state.SkipWithError("not every monster entered the field");
        return;
    }
    // The first frames lay the names out and settle the order.
    for (int i = 0; i < 3; ++i) f.Frame();
    for (auto _ : state) benchmark::DoNotOptimize(f.Frame());
    // Seconds per monster.
    state.counters["per_monster"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    f.Clear();
}

void BM_EnterField700Monsters(benchmark::State& state) {
    MonsterField* field = ReadyField(state);
    if (!field) return;
    MonsterField& f = *field;
    std::mt19937 random(9);
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Clear();
        std::vector<umbtest::Bytes> packets = f.Packets(700, random);
        state.ResumeTiming();
        const long before = Allocations();
        t_counting = true;
        f.Read(packets);
        f.Frame();
        t_counting = false;
        allocations += Allocations() - before;
        state.PauseTiming();
        if (f.Monsters() != 700) state.SkipWithError("not every monster entered the field");
        state.ResumeTiming();
    }
    f.Clear();
    state.counters["allocs"] = static_cast<double>(allocations) /
                               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_ClearFieldMonsters(benchmark::State& state) {
    MonsterField* field = ReadyField(state);
    if (!field) return;
    MonsterField& f = *field;
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(11);
    for (auto _ : state) {
        state.PauseTiming();
        f.Clear();
        std::vector<umbtest::Bytes> packets = f.Packets(count, random);
        f.Read(packets);
        f.Frame();
        std::vector<CObj2D*> monsters;
        for (CObj2D* obj : f.zone->GetObjList(5))
            if (obj != f.player) monsters.push_back(obj);
        std::shuffle(monsters.begin(), monsters.end(), random);
        if (static_cast<int>(monsters.size()) != count) state.SkipWithError("not every monster entered the field");
        state.ResumeTiming();
        for (CObj2D* obj : monsters) obj->SetDestroy();
        f.zone->UpdateDeletion();
        plat::core::PoolManager::drain();
        state.PauseTiming();
        if (f.Monsters() != 0) state.SkipWithError("monsters left in the field");
        state.ResumeTiming();
    }
    state.counters["per_monster"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bound's objects: engine nodes of a mover's size, each in a field cell's linked list, with its
// name label as a child and the blocks a monster's packet and first frame allocate for it besides.
constexpr int kPlainBlocks = 8;
constexpr int kPlainCell = 96;
constexpr size_t kMoverBytes = sizeof(CMover2D); // the size of a monster's object, to allocate as much
struct PlainMonster : plat::scene::Node {
    unsigned id = 0;
    float x = 0, z = 0;
    PlainMonster *prev = nullptr, *next = nullptr;
    std::unique_ptr<unsigned char[]> blocks[kPlainBlocks];
    unsigned char rest[kMoverBytes - sizeof(plat::scene::Node)] = {};
};

// Per object, in the deletions' order: its id taken out of an id map, the lists (the zone's and the
// scene's child list) emptied of the leaving objects in one pass each by a sorted lookup, the object
// unlinked from its field cell, its node taken off the scene in one batch and the object freed with its
// label and blocks. Goal: linear, the 5,000 monsters' clear at most 2 times the bound's.
void BM_PlainClear(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kColumns = 40, kRows = 40;
    std::mt19937 random(11);
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    for (auto _ : state) {
        state.PauseTiming();
        std::unordered_map<unsigned, PlainMonster*> ids;
        std::vector<PlainMonster*> list;
        std::vector<PlainMonster*> grid(static_cast<size_t>(kColumns * kRows), nullptr);
        for (int i = 0; i < count; ++i) {
            auto* obj = new PlainMonster;
            obj->autorelease();
            obj->id = 10000u + static_cast<unsigned>(i);
            obj->x = static_cast<float>(random() % (kColumns * kPlainCell));
            obj->z = static_cast<float>(random() % (kRows * kPlainCell));
            for (auto& block : obj->blocks) block = std::make_unique<unsigned char[]>(64);
            obj->addChild(plat::scene::Label::create());
            ids[obj->id] = obj;
            list.push_back(obj);
            PlainMonster*& head = grid[static_cast<size_t>(static_cast<int>(obj->z) / kPlainCell) * kColumns +
                                       static_cast<size_t>(static_cast<int>(obj->x) / kPlainCell)];
            if (head) head->prev = obj;
            obj->next = head, head = obj;
            obj->retain();
            layer->addChild(obj);
        }
        plat::core::PoolManager::drain();
        std::vector<PlainMonster*> order = list;
        std::shuffle(order.begin(), order.end(), random);
        state.ResumeTiming();
        std::vector<PlainMonster*> gone = order;
        std::sort(gone.begin(), gone.end());
        std::erase_if(list, [&gone](PlainMonster* obj) { return std::binary_search(gone.begin(), gone.end(), obj); });
        std::vector<plat::scene::Node*> nodes;
        nodes.reserve(order.size());
        for (PlainMonster* obj : order) {
            ids.erase(obj->id);
            PlainMonster*& head = grid[static_cast<size_t>(static_cast<int>(obj->z) / kPlainCell) * kColumns +
                                       static_cast<size_t>(static_cast<int>(obj->x) / kPlainCell)];
            if (head == obj) head = obj->next;
            if (obj->prev) obj->prev->next = obj->next;
            if (obj->next) obj->next->prev = obj->prev;
            obj->prev = obj->next = nullptr;
            nodes.push_back(obj);
        }
        layer->removeChildren(nodes);
        for (PlainMonster* obj : order) obj->release();
        plat::core::PoolManager::drain();
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (!list.empty() || !ids.empty() || layer->getChildrenCount() != 0)
            state.SkipWithError("objects left in the plain field");
        state.ResumeTiming();
    }
    layer->release();
    state.counters["per_monster"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor: per monster the lines the frame reads of it, laid out as closely as any layout could lay
// them: one block of those lines a monster, the blocks made one after another; per frame each line read
// and one written, as the update writes its mover. (The same count of lines spread over blocks of the
// mover's and the label's sizes costs more than the frame itself at 5,000 monsters: the frame's lines
// lie closer together than that, so only the packed form is a floor.)
void BM_PlainTouchedLines(benchmark::State& state) {
    constexpr size_t kLine = 64, kLinesRead = 22;
    struct alignas(kLine) Lines {
        unsigned char bytes[kLinesRead * kLine];
    };
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Lines>> monsters;
    for (int i = 0; i < count; ++i) monsters.push_back(std::make_unique<Lines>());
    for (auto _ : state) {
        unsigned sum = 0;
        for (const std::unique_ptr<Lines>& monster : monsters) {
            for (size_t k = 0; k < kLinesRead; ++k) sum += monster->bytes[k * kLine];
            ++monster->bytes[0];
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.counters["per_monster"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_FieldFrameMonsters)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterField700Monsters)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClearFieldMonsters)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlainClear)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(10);
// Last: its blocks, freed, would otherwise be where the field's monsters are made.
BENCHMARK(BM_PlainTouchedLines)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
