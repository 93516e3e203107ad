// Archive throughput beside plain code doing the same:
//   BM_ArPutValues / BM_ArGetValues beside BM_PlainPutValues / BM_PlainGetValues: 64 rounds of an int, a
//     word, a byte and a 64-bit value written into (read from) an archive the compiler can see, as a
//     message or a request is built and a packet or table read; beside the same values stored into (taken
//     from) a kilobyte buffer through a cursor that tests its room before each value (goal: at most 1.5
//     times). BM_MemcpyValues, memcpy of the same 960 bytes, is the physical floor beside them.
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

// The bound of the puts: what a writer of these values must do, written plainly. A fresh kilobyte
// buffer as the archive's inline one, and per value the room test against its end, the little-endian
// bytes stored and the cursor moved.
struct PlainWriter {
    unsigned char bytes[1024]{};
    unsigned char* at = bytes;
    template <class T> void Put(T value) {
        if (static_cast<size_t>(bytes + sizeof bytes - at) < sizeof value) return;
        __builtin_memcpy(at, &value, sizeof value);
        at += sizeof value;
    }
};

void BM_PlainPutValues(benchmark::State& state) {
    for (auto _ : state) {
        PlainWriter out;
        benchmark::DoNotOptimize(out.bytes);
        for (int i = 0; i < kValues; ++i) {
            out.Put<int32_t>(i);
            out.Put<uint16_t>(static_cast<uint16_t>(i));
            out.Put<uint8_t>(static_cast<uint8_t>(i));
            out.Put<uint64_t>(static_cast<uint64_t>(i) << 33);
        }
        benchmark::DoNotOptimize(out.bytes);
        benchmark::DoNotOptimize(out.at);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueBytes));
}

// The bound of the gets: per value the test of the bytes left, the value taken and the cursor moved; a
// short read gives 0, as the archive's does.
void BM_PlainGetValues(benchmark::State& state) {
    std::vector<unsigned char> bytes(kValueBytes);
    unsigned char* at = bytes.data();
    for (int i = 0; i < kValues; ++i) {
        const int32_t a = i;
        const uint16_t b = static_cast<uint16_t>(i);
        const uint8_t c = static_cast<uint8_t>(i);
        const uint64_t d = static_cast<uint64_t>(i) << 33;
        std::memcpy(at, &a, 4), std::memcpy(at + 4, &b, 2), std::memcpy(at + 6, &c, 1), std::memcpy(at + 7, &d, 8);
        at += 15;
    }
    for (auto _ : state) {
        const unsigned char* in = bytes.data();
        const unsigned char* const end = in + bytes.size();
        auto take = [&in, end](auto value) {
            if (static_cast<size_t>(end - in) < sizeof value) return decltype(value){};
            __builtin_memcpy(&value, in, sizeof value);
            in += sizeof value;
            return value;
        };
        benchmark::DoNotOptimize(in);
        uint64_t sum = 0;
        for (int i = 0; i < kValues; ++i) {
            sum += static_cast<uint64_t>(take(int32_t{}));
            sum += take(uint16_t{});
            sum += take(uint8_t{});
            sum += take(uint64_t{});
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

// The scramble written plainly: each byte summed and exclusive-ored with the key byte of its place,
// the key taken from byte `index` on and wrapping after its 64th.
unsigned PlainScramble(unsigned char* bytes, unsigned n, const unsigned char* key, unsigned index) {
    unsigned char window[64];
    for (unsigned j = 0; j < 64; ++j) window[j] = key[(index + j) & 63];
    unsigned sum = 0;
    size_t i = 0;
    for (; i + 64 <= n; i += 64) { // whole blocks of the key's length: a loop the compiler makes wide
        unsigned char* block = bytes + i;
        for (size_t j = 0; j < 64; ++j) {
            const unsigned char byte = block[j];
            sum += byte;
            block[j] = byte ^ window[j];
        }
    }
    for (; i < n; ++i) {
        sum += bytes[i];
        bytes[i] ^= window[i & 63];
    }
    return sum;
}

// The request's bytes stored by hand into `buffer`, scrambled past the header, the length patched in;
// its length, and the sum of its plain bytes in `sum`.
unsigned HandRequest(unsigned char* buffer, const std::string& name, const std::string& label, unsigned& sum) {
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
    sum = PlainScramble(buffer + 4, length - 4, g_key, 0);
    at = Store<uint16_t>(at, 0); // the checksum slot
    Store<uint16_t>(buffer, static_cast<uint16_t>(at - buffer));
    return static_cast<unsigned>(at - buffer);
}

// The floor of the request: the same bytes stored at a pointer that nothing checks, then the same
// scramble pass over them, written plainly. Before the timing it checks once that its bytes and sum are
// the archive's.
void BM_HandRequestFloor(benchmark::State& state) {
    for (int i = 0; i < 64; ++i) g_key[i] = static_cast<unsigned char>(i * 11 + 3);
    alignas(16) unsigned char buffer[CAr::kInlineSize];
    const std::string& name = Name();
    const std::string& label = Label();
    unsigned sum = 0;
    const unsigned n = HandRequest(buffer, name, label, sum);
    CArEncryption ar(true, g_key, 4, false);
    if (n != BuildRequest(ar) || std::memcmp(ar.GetBuffer(), buffer, n) != 0 ||
        ar.GetChecksum() != static_cast<unsigned short>(sum))
        return state.SkipWithError("the hand-written request differs from the archive's");
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(HandRequest(buffer, name, label, sum));
        benchmark::DoNotOptimize(sum);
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
BENCHMARK(BM_PlainPutValues);
BENCHMARK(BM_PlainGetValues);
BENCHMARK(BM_MemcpyValues);
BENCHMARK(BM_ArEncryptionRequest);
BENCHMARK(BM_HandRequestFloor);
BENCHMARK(BM_MemcpyRequest);
