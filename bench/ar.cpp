// Archive throughput beside memcpy of the same bytes: the ratio of the two bytes-per-second figures is
// what to watch (goal: the archive at least 1/8 of memcpy).
//   BM_ArPutValues / BM_ArGetValues beside BM_MemcpyValues: 64 rounds of an int, a word, a byte and a
//     64-bit value written into (read from) an archive the compiler can see, as a message or a request
//     is built and a packet or table read.
//   BM_ArEncryptionRequest beside BM_MemcpyRequest: a 1 KB request built as the requests build theirs,
//     typed puts into a local packet archive scrambling under a session key, framed and patched.
//   BM_HandRequestFloor: the floor of that request (goal: the request at most 1.3 times it): the same
//     bytes stored by hand into a local buffer with no room checks, then the archive's scramble pass over
//     them past the header, and the length patched in.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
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
    ar.PutPlainWord(0);
    ar.PutPlainWord(4100);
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
    ar.PutPlainWord(0); // the checksum slot
    ar.SetPlainWord(0, static_cast<unsigned short>(ar.GetOffset()));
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

// The same bytes as BuildRequest, stored with plain copies at a pointer that nothing checks.
template <class T> unsigned char* Store(unsigned char* at, T value) {
    __builtin_memcpy(at, &value, sizeof value);
    return at + sizeof value;
}

unsigned char* StoreString(unsigned char* at, const std::string& text) {
    *at = static_cast<unsigned char>(text.size());
    __builtin_memcpy(at + 1, text.data(), text.size());
    return at + 1 + text.size();
}

void BM_HandRequestFloor(benchmark::State& state) {
    for (int i = 0; i < 64; ++i) g_key[i] = static_cast<unsigned char>(i * 11 + 3);
    alignas(16) unsigned char buffer[CAr::kInlineSize];
    const std::string& name = Name();
    const std::string& label = Label();
    bool checked = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer);
        unsigned char* at = buffer;
        at = Store<uint16_t>(at, 0);
        at = Store<uint16_t>(at, 4100);
        at = Store<uint8_t>(at, 2);
        at = Store<int32_t>(at, 0x1234567);
        at = StoreString(at, name);
        at = Store<uint16_t>(at, kRecords); // WriteCount's form below 0xFFFF
        for (int i = 0; i < kRecords; ++i) {
            at = Store<int32_t>(at, 100000 + i);
            at = Store<int16_t>(at, static_cast<int16_t>(i * 3));
            at = Store<uint8_t>(at, static_cast<uint8_t>(i));
            at = Store<uint64_t>(at, 0x0102030405060708ull + static_cast<unsigned long long>(i));
            at = Store<float>(at, static_cast<float>(i) * 0.5f);
            at = StoreString(at, label);
        }
        const unsigned length = static_cast<unsigned>(at - buffer);
        const unsigned sum = CArEncryption::Scramble(buffer + 4, length - 4, g_key, 0);
        at = Store<uint16_t>(at, 0); // the checksum slot
        Store<uint16_t>(buffer, static_cast<uint16_t>(at - buffer));
        if (!checked) { // the floor writes what the archive writes
            checked = true;
            CArEncryption ar(true, g_key, 4, false);
            const unsigned n = BuildRequest(ar);
            if (n != static_cast<unsigned>(at - buffer) || std::memcmp(ar.GetBuffer(), buffer, n) != 0 ||
                ar.GetChecksum() != static_cast<unsigned short>(sum))
                state.SkipWithError("the hand-written request differs from the archive's");
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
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
BENCHMARK(BM_HandRequestFloor);
BENCHMARK(BM_MemcpyRequest);
