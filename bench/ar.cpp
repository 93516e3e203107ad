// Archive throughput beside memcpy of the same bytes: the ratio of the two bytes-per-second figures is
// what to watch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/Ar.h"
#include "core/ArEncryption.h"

namespace {

constexpr int kValues = 64; // per pass: one int, one word, one byte and one 64-bit value each
constexpr size_t kValueBytes = kValues * (4 + 2 + 1 + 8);

void WriteValues(CAr& ar) {
    for (int i = 0; i < kValues; ++i) {
        ar.PutInt(i);
        ar.PutWord(static_cast<unsigned short>(i));
        ar.PutByte(static_cast<unsigned char>(i));
        ar.PutUInt64(static_cast<unsigned long long>(i) << 33);
    }
}

void BM_ArPutValues(benchmark::State& state) {
    for (auto _ : state) {
        CAr ar;
        WriteValues(ar);
        benchmark::DoNotOptimize(ar.GetBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueBytes));
}

void BM_ArGetValues(benchmark::State& state) {
    CAr source;
    WriteValues(source);
    std::vector<unsigned char> bytes(source.GetBuffer(), source.GetBuffer() + source.GetOffset());
    for (auto _ : state) {
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        uint64_t sum = 0;
        for (int i = 0; i < kValues; ++i) {
            sum += static_cast<uint64_t>(ar.GetInt());
            sum += ar.GetWord();
            sum += ar.GetByte();
            sum += ar.GetUInt64();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueBytes));
}

void BM_MemcpyValues(benchmark::State& state) {
    std::vector<unsigned char> from(kValueBytes, 7), to(kValueBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kValueBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueBytes));
}

void BM_ArEncryptionPacket(benchmark::State& state) {
    const size_t body = static_cast<size_t>(state.range(0));
    unsigned char key[64];
    for (int i = 0; i < 64; ++i) key[i] = static_cast<unsigned char>(i * 11 + 3);
    std::vector<unsigned char> payload(body, 0x5A);
    for (auto _ : state) {
        CArEncryption ar(true, key, 4, false);
        ar.CAr::PutWord(0);
        ar.CAr::PutWord(4100);
        ar.Write(payload.data(), static_cast<unsigned>(body));
        ar.CAr::PutWord(0);
        ar.CAr::SetWord(0, static_cast<unsigned short>(ar.GetOffset()));
        benchmark::DoNotOptimize(ar.GetChecksum());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body));
}

void BM_MemcpyPacket(benchmark::State& state) {
    const size_t body = static_cast<size_t>(state.range(0));
    std::vector<unsigned char> from(body, 0x5A), to(body + 6);
    for (auto _ : state) {
        std::memcpy(to.data() + 4, from.data(), body);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body));
}

} // namespace

BENCHMARK(BM_ArPutValues);
BENCHMARK(BM_ArGetValues);
BENCHMARK(BM_MemcpyValues);
BENCHMARK(BM_ArEncryptionPacket)->Arg(1000);
BENCHMARK(BM_MemcpyPacket)->Arg(1000);
