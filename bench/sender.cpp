// The connections' sender threads.
//   BM_SenderScramble beside BM_MemcpyQueuedPacket: the sender's scramble of a queued 1 KB request
//     (CNetMobile::Encrypt on a packet the archive built and pre-scrambled), beside memcpy of its bytes.
//   BM_SenderThreadsIdle: three connections whose sender threads have nothing to send; the counter
//     cpu_percent is the processor time the process used over the wall time (goal: under 1%).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "bounds.h"
#include "core/ArEncryption.h"
#include "net/NetMobile.h"

namespace {

// A connection holding the send key of message 37, as after the server's key message.
struct KeyedConnection {
    CNetMobile connection;
    KeyedConnection() {
        unsigned char message[2 + CNetMobile::kKeySize] = {37, 0};
        for (int i = 0; i < CNetMobile::kKeySize; ++i) message[2 + i] = static_cast<unsigned char>(i * 37 + 1);
        connection.UpdateEndec(message, sizeof message, 0); // its answer is dropped: not connected
    }
};

// A 1 KB request framed by the packet recipe.
std::vector<unsigned char> QueuedPacket(CNetMobile& connection, unsigned short* checksum) {
    CArEncryption ar(connection.IsEncryptionMode(), connection.GetEncryptionKey(), 4, false);
    ar.CAr::PutWord(0);
    ar.CAr::PutWord(4100);
    for (int i = 0; i < 127; ++i) ar.PutUInt64(0x0102030405060708ull * static_cast<unsigned>(i));
    ar.CAr::PutWord(0);
    ar.CAr::SetWord(0, static_cast<unsigned short>(ar.GetOffset()));
    *checksum = ar.GetChecksum();
    return std::vector<unsigned char>(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

void BM_SenderScramble(benchmark::State& state) {
    KeyedConnection keyed;
    unsigned short checksum = 0;
    std::vector<unsigned char> packet = QueuedPacket(keyed.connection, &checksum);
    unsigned char key[CNetMobile::kKeySize];
    std::memcpy(key, keyed.connection.GetEncryptionKey(), sizeof key);
    for (auto _ : state) {
        // Scrambling the scrambled bytes again is the same work; the sender does it once per packet.
        if (!keyed.connection.Encrypt(key, packet.data(), static_cast<int>(packet.size()), true, checksum)) {
            state.SkipWithError("the connection is not in encryption mode");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packet.size()));
}

void BM_MemcpyQueuedPacket(benchmark::State& state) {
    KeyedConnection keyed;
    unsigned short checksum = 0;
    const size_t bytes = QueuedPacket(keyed.connection, &checksum).size();
    CopyBuffers buffers(bytes);
    for (auto _ : state) {
        buffers.copy();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_SenderThreadsIdle(benchmark::State& state) {
    std::vector<std::unique_ptr<CNetMobile>> connections;
    for (int i = 0; i < 3; ++i) connections.push_back(std::make_unique<CNetMobile>());
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the senders idle meanwhile
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        cpu += ProcessSeconds() - cpuBefore;
        wall += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
}

} // namespace

BENCHMARK(BM_SenderScramble);
BENCHMARK(BM_MemcpyQueuedPacket);
BENCHMARK(BM_SenderThreadsIdle)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
