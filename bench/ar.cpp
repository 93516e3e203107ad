// Archive throughput beside memcpy of the same bytes: the ratio of the two bytes-per-second figures is
// what to watch (goal: the archive at least 1/8 of memcpy).
//   BM_ArPutValues / BM_ArGetValues beside BM_MemcpyValues: 64 rounds of an int, a word, a byte and a
//     64-bit value written into (read from) an archive the compiler can see, as a message or a request
//     is built and a packet or table read.
//   BM_ArEncryptionRequest beside BM_MemcpyRequest: a 1 KB request built as the requests build theirs,
//     typed puts into a local packet archive scrambling under a session key, framed and patched.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bounds.h"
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
    CopyBuffers buffers(kValueBytes);
    for (auto _ : state) {
        buffers.copy();
        benchmark::DoNotOptimize(buffers.to());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueBytes));
}

// A request listing 33 records, each an item id, a count, a slot, a serial, a position and a label: six
// typed puts and a string, about 1 KB in all. The strings are std::string objects made at run time, as
// the game's names and labels are, and are put as the requests put theirs.
constexpr int kRecords = 33;

const std::string& Name() {
    static const std::string name = "a character name";
    return name;
}

const std::string& Label() {
    static const std::string label = "potion x10";
    return label;
}

unsigned BuildRequest(CArEncryption& ar) {
    const std::string& label = Label();
    ar.CAr::PutWord(0);
    ar.CAr::PutWord(4100);
    ar.PutByte(2);
    ar.PutInt(0x1234567);
    ar.PutString(Name());
    ar.WriteCount(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        ar.PutInt(100000 + i);
        ar.PutShort(static_cast<short>(i * 3));
        ar.PutByte(static_cast<unsigned char>(i));
        ar.PutUInt64(0x0102030405060708ull + static_cast<unsigned long long>(i));
        ar.PutFloat(static_cast<float>(i) * 0.5f);
        ar.PutString(label);
    }
    ar.CAr::PutWord(0); // the checksum slot
    ar.CAr::SetWord(0, static_cast<unsigned short>(ar.GetOffset()));
    return ar.GetOffset();
}

unsigned char g_key[64];

unsigned RequestBytes() {
    CArEncryption ar(true, g_key, 4, false);
    return BuildRequest(ar);
}

void BM_ArEncryptionRequest(benchmark::State& state) {
    for (int i = 0; i < 64; ++i) g_key[i] = static_cast<unsigned char>(i * 11 + 3);
    for (auto _ : state) {
        CArEncryption ar(true, g_key, 4, false);
        BuildRequest(ar);
        benchmark::DoNotOptimize(ar.GetChecksum());
        benchmark::DoNotOptimize(ar.GetBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * RequestBytes()));
}

void BM_MemcpyRequest(benchmark::State& state) {
    CopyBuffers buffers(RequestBytes());
    for (auto _ : state) {
        buffers.copy();
        benchmark::DoNotOptimize(buffers.to());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * RequestBytes()));
}

} // namespace

BENCHMARK(BM_ArPutValues);
BENCHMARK(BM_ArGetValues);
BENCHMARK(BM_MemcpyValues);
BENCHMARK(BM_ArEncryptionRequest);
BENCHMARK(BM_MemcpyRequest);
