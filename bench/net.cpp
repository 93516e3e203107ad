// Framing and scrambling throughput, each beside memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "bounds.h"
#include "net/NetCrypt.h"
#include "net/PacketProcessor.h"

namespace {

// Measures how fast length-prefixed frames are cut out of a byte stream and how fast one full-size
// packet is scrambled and walked. The two stream benchmarks take the same generated bytes in 8 KB
// pieces, so their rates compare directly. The hook at the end raises g_allocations, and the
// framing benchmark reads it before and after each pass. The two cipher benchmarks share g_key,
// and each fills it before its loop, so neither depends on the other having run.
std::atomic<size_t> g_allocations{0};

// Mixed traffic: mostly small frames, some 1 KB, a few 20 KB.
std::vector<char> MixedStream(size_t* frames) {
    std::vector<char> stream;
    *frames = 0;
    const int lengths[] = {6, 6, 6, 6, 1024, 6, 6, 1024, 20000, 6};
    // Whole rounds only: ten frames take 22,090 bytes, so 48 rounds give 1,060,320 bytes and 480
    // frames. The stream thus ends on a frame boundary, and the same framer can be fed it again
    // from the start.
    while (stream.size() < (1u << 20)) {
        for (int length : lengths) {
            const size_t at = stream.size();
            stream.resize(at + static_cast<size_t>(length), static_cast<char>(length));
            // The length goes low byte first and counts these two bytes too: 20,000 is 0x4E20,
            // stored as 0x20, 0x4E.
            stream[at] = static_cast<char>(length & 0xFF);
            stream[at + 1] = static_cast<char>(length >> 8);
            ++*frames;
        }
    }
    return stream;
}

void BM_FramerMixedStream(benchmark::State& state) {
    size_t frames = 0;
    const std::vector<char> stream = MixedStream(&frames);
    QUORINNET::CPacketProcessor framer;
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = g_allocations.load();
        for (size_t pos = 0; pos < stream.size(); pos += 8192) {
            const int n = static_cast<int>(std::min<size_t>(8192, stream.size() - pos));
            framer.Parsing(stream.data() + pos, n);
            // One piece can complete many small frames or none at all, so packets are taken until
            // the framer gives null. Each is cleared before the next is asked for.
            for (;;) {
                char* data = nullptr;
                int len = 0;
                framer.GetPacket(data, len);
                if (!data) break;
                benchmark::DoNotOptimize(data);
                framer.ClearPacket();
            }
        }
        allocations += g_allocations.load() - before;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * frames);
}
BENCHMARK(BM_FramerMixedStream);

void BM_MemcpyMixedStream(benchmark::State& state) {
    size_t frames = 0;
    const std::vector<char> stream = MixedStream(&frames);
    CopyBuffers buffers(stream.size());
    std::memcpy(buffers.from(), stream.data(), stream.size());
    for (auto _ : state) {
        for (size_t pos = 0; pos < stream.size(); pos += 8192) {
            // Each piece lands at the start of the destination, and the clobber keeps the compiler
            // from dropping copies that the next one overwrites.
            std::memcpy(buffers.to(), buffers.from() + pos, std::min<size_t>(8192, stream.size() - pos));
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_MemcpyMixedStream);

constexpr int kPacket = 65535; // the largest packet: 64 KB

unsigned char g_key[QUORINNET::kSessionKeySize];

void BM_Encrypt(benchmark::State& state) {
    for (int i = 0; i < QUORINNET::kSessionKeySize; ++i) g_key[i] = static_cast<unsigned char>(i * 37 + 1);
    std::vector<unsigned char> packet(kPacket, 0x5A);
    for (auto _ : state) {
        QUORINNET::ScramblePacket(g_key, packet.data(), kPacket, true, 0x1234);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPacket);
}
BENCHMARK(BM_Encrypt);

void BM_Decrypt(benchmark::State& state) {
    for (int i = 0; i < QUORINNET::kSessionKeySize; ++i) g_key[i] = static_cast<unsigned char>(i * 37 + 4);
    std::vector<unsigned char> packet(kPacket, 0x5A);
    for (auto _ : state) {
        // The walk starts after the first two bytes, while the rate below counts the whole packet,
        // as the copy's does.
        QUORINNET::XorWalk(g_key, packet.data() + 2, kPacket - 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPacket);
}
BENCHMARK(BM_Decrypt);

void BM_Memcpy64K(benchmark::State& state) {
    CopyBuffers buffers(kPacket);
    for (auto _ : state) {
        buffers.copy();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPacket);
}
BENCHMARK(BM_Memcpy64K);

} // namespace

// Counts every allocation of the program, for the allocations-per-frame figure.
#include "heap_hooks.h"
void benchheap::Allocated(void*) {
    // Relaxed order is enough: this is a bare count, and no other data is published through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
void benchheap::Freed(void*) {}
