// The item readers beside plain bounds:
// - the five login packs of a full character (361 slots, 300 of them full weapon records) decoded into
//   a container, beside a plain decode of the same bytes into a plain container of items of their own,
//   their records looked up and their ids registered (goal: at most twice it);
// - a copy of a weapon with 4 sockets, beside a memcpy of its record (goal: under 2 us);
// - a hostile 64 KB pack (every item a 255-slot pack with one socket at its last slot), decoded into a
//   bag; counter `peak_heap_mb` (goal: under 8 MB and 5 ms), beside a memcpy of the 64 KB.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "bounds.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "support/ItemFixtures.h"
#include "support/TempDir.h"

#include "item_table.h"
#include "plain_items.h"

// Live and peak bytes of the allocations made while counting is on (the hostile pack's heap figure;
// everything it allocates it frees before counting stops).
namespace {
bool g_counting = false;
long long g_liveBytes = 0;
long long g_peakBytes = 0;
} // namespace

#include "heap_hooks.h"
void benchheap::Allocated(void* p) {
    if (!g_counting) return;
    g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    if (g_liveBytes > g_peakBytes) g_peakBytes = g_liveBytes;
}
void benchheap::Freed(void* p) {
    if (g_counting) g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
}

namespace {

namespace items = umbtest::items;

void MakeWeapon(CItem& weapon, unsigned id, int sockets) {
    weapon.SetItem(items::kSword);
    weapon.SetId(id);
    weapon.SetOwnName("Dawnbringer");
    weapon.SetColor(0x123456);
    weapon.SetSpecialLevel(12);
    for (int i = 0; i < CItem::kBaseAttributes; ++i) weapon.m_aAttrModif[i] = {i + 1, 3, 10.0 + i, 0};
    for (int i = 0; i < CItem::kOptionAttributes; ++i) weapon.m_aAttrModifEx[i] = {40 + i, 1, 0.5 * i, 2};
    weapon.SetPackSize(sockets);
    for (int s = 0; s < sockets; ++s) {
        CItem gem(items::kGem);
        gem.SetId(id * 8 + static_cast<unsigned>(s));
        weapon.SetItemAt(s, &gem);
    }
}

// A full character: the five login packs with 300 weapons spread over their 361 slots.
std::string LoginPacks() {
    benchitems::LoadSampleItemTable();
    CContainer container;
    int placed = 0;
    for (int n = 0; n <= CContainer::kGemBank; ++n) {
        CBag& bag = container[n];
        bag.SetPackSize(CContainer::kLoginPackSizes[n]);
        for (int s = 0; s < bag.GetPackSize() && placed < 300; ++s, ++placed) {
            CItem weapon;
            MakeWeapon(weapon, 1000 + static_cast<unsigned>(placed), 0);
            bag.SetItemAt(s, &weapon);
        }
    }
    CAr ar;
    container.SerializeClient(ar);
    return items::Bytes(ar);
}

const std::string& TheLoginPacks() {
    static const std::string bytes = LoginPacks();
    return bytes;
}

void BM_DecodeLoginPacks(benchmark::State& state) {
    const std::string& bytes = TheLoginPacks();
    CContainer container;
    for (auto _ : state) {
        CAr ar(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        benchmark::DoNotOptimize(container.ReadLoginPacks(ar));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeLoginPacks);

// The bound: the same packs read plainly with a cursor into a plain container: five bags of slots, each
// slot an item of its own (allocated once and read into again) with the same fields and its sockets'
// slots; per item its table record looked up by index in a hash map for the kind of its tail, and its id
// registered in the container's hash map of ids.
void BM_DecodeLoginPacksFlat(benchmark::State& state) {
    const std::string& bytes = TheLoginPacks();
    const std::unordered_map<int, int> kinds{{items::kSword, CItem(items::kSword).GetProp()->itemKind},
                                             {items::kGem, CItem(items::kGem).GetProp()->itemKind}};
    benchplain::PlainContainer container;
    for (auto _ : state) {
        container.ids.clear();
        benchplain::PackReader reader{benchplain::Reader(bytes.data(), bytes.size()), kinds, container.ids};
        for (int n = 0; n < 5; ++n) {
            reader.in.Take<uint32_t>();
            reader.Pack(container.bags[n], &container.open[n]);
        }
        benchmark::DoNotOptimize(container.ids.size());
    }
    if (container.ids.size() != 300) state.SkipWithError("the bound did not read the 300 weapons");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeLoginPacksFlat);

void BM_CopyWeapon4Sockets(benchmark::State& state) {
    benchitems::LoadSampleItemTable();
    CItem weapon, copy;
    MakeWeapon(weapon, 7, 4);
    for (auto _ : state) benchmark::DoNotOptimize(copy.Copy(&weapon));
    CAr ar;
    weapon.Serialize(ar);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ar.GetOffset());
}
BENCHMARK(BM_CopyWeapon4Sockets);

void BM_MemcpyWeaponRecord(benchmark::State& state) {
    benchitems::LoadSampleItemTable();
    CItem weapon;
    MakeWeapon(weapon, 7, 4);
    CAr ar;
    weapon.Serialize(ar);
    CopyBuffers buffers(ar.GetOffset());
    for (auto _ : state) {
        buffers.copy();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ar.GetOffset());
}
BENCHMARK(BM_MemcpyWeaponRecord);

// 64 KB of items, each a 255-slot pack whose last slot holds one socket: the most slots and objects a
// reader can be asked to make per byte.
std::string HostilePack() {
    CAr ar;
    ar.PutUnsigned(2);
    ar.PutByte(255);
    ar.PutByte(255);
    const unsigned countAt = ar.GetOffset();
    ar.PutByte(0);
    int n = 0;
    while (ar.GetOffset() + 52 < (64u << 10) && n < 255) {
        ar.PutByte(static_cast<unsigned char>(n++));
        items::PutHead(ar, 1, 9999);
        ar.PutByte(255);
        ar.PutByte(1);
        ar.PutByte(254);
        items::PutHead(ar, 2, 9999);
        ar.PutByte(0);
    }
    ar.SetByte(countAt, static_cast<unsigned char>(n));
    // A bag form holds at most 255 entries; the rest of the 64 KB is more bags of the same shape.
    std::string one = items::Bytes(ar);
    std::string bytes;
    while (bytes.size() + one.size() <= (64u << 10)) bytes += one;
    return bytes;
}

void BM_HostilePack64K(benchmark::State& state) {
    benchitems::LoadSampleItemTable();
    const std::string bytes = HostilePack();
    long long peak = 0;
    for (auto _ : state) {
        g_liveBytes = g_peakBytes = 0;
        g_counting = true;
        {
            // Every bag read stays alive until the whole 64 KB is read.
            std::vector<std::unique_ptr<CBag>> bags;
            CAr ar(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
            while (ar.GetBytesLeft() > 0) {
                bags.push_back(std::make_unique<CBag>());
                if (!bags.back()->SerializeClient(ar)) break;
            }
            benchmark::DoNotOptimize(bags.data());
        }
        g_counting = false;
        if (g_peakBytes > peak) peak = g_peakBytes;
    }
    state.counters["peak_heap_mb"] = static_cast<double>(peak) / (1 << 20);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_HostilePack64K)->Unit(benchmark::kMillisecond);

void BM_Memcpy64K(benchmark::State& state) {
    CopyBuffers buffers(64 << 10);
    for (auto _ : state) {
        buffers.copy();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (64 << 10));
}
BENCHMARK(BM_Memcpy64K);

} // namespace
