// The receive path of a connection over a real loopback socket, each beside the same bytes taken by a
// plain loop over the same kind of socket.
//
// BM_ReceiveMessage: each iteration the server writes one burst of 1,000 small packets and one packet
// of 500 records, as a zone entry brings them, with their bodies XOR-walked under the receive key the
// connection was given (as every packet of a keyed session comes). ReceiveMessage takes the burst (the
// counter "polls" says how many calls it needed), walks each body back and decodes every packet in its
// handler; BM_PlainDecodeLoop reads the same bytes with poll and recv, cuts them at their length words,
// walks the bodies with the same key and decodes the same fields, its walk and cursor written plainly.
// The difference per packet is the framework's overhead (goal: under 150 ns a packet, 0.15 ms a burst).
//
// BM_ReceiveLargeMessage: 10 MiB in 160 frames of the largest size, written by a server thread as fast
// as the client takes them; "busy_polls" counts the ReceiveMessage calls that took bytes (a client
// drawing 30 frames a second finds bytes at every poll while the message streams; goal: at most 30,
// a second of frames). BM_PlainRecvLargeMessage: a plain poll-and-recv loop over a socket of the same
// buffer size, cutting the same frames.
//
// BM_ReceiveFlood: a flood of 4-byte frames (length and code, no body), 1 MiB of them; "longest_poll_ms"
// is the slowest ReceiveMessage call (goal: under 5 ms) and "held_KB" the most the framer held.
// BM_PlainRecvFlood: the same frames cut by a plain loop.
//
// Burst (packets as the server sends them; bodies walked with the receive key):
//   1,000 x  u16 length 10 | u16 code 700 | i32 id | u16 value
//   1 x      u16 length    | u16 code 701 | u16 count 500 | 500 x (i32 id, u16 x, u16 y, u8 flag)
// Key message before the first burst (plain): u16 length 68 | u16 code 98 | 64 key bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetCrypt.h"
#include "net/NetMobile.h"

#include "plain_reader.h"

namespace {

constexpr int kSmallPackets = 1000;
constexpr int kRecords = 500;
constexpr int kPackets = kSmallPackets + 1;
constexpr int kSmallLength = 10;
constexpr int kRecordSize = 9;
constexpr int kLargeLength = 4 + 2 + kRecords * kRecordSize;
constexpr int kBurstSize = kSmallPackets * kSmallLength + kLargeLength;

void PutWord(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutInt(std::vector<unsigned char>& out, unsigned value) {
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// The receive key of the session; the connection stretches nothing (all 64 bytes are given).
const unsigned char* ReceiveKey() {
    static unsigned char key[QUORINNET::kSessionKeySize];
    static const bool made = [] {
        for (int i = 0; i < QUORINNET::kSessionKeySize; ++i) key[i] = static_cast<unsigned char>(i * 37 + 11);
        return true;
    }();
    (void)made;
    return key;
}

std::vector<unsigned char> KeyMessage() {
    std::vector<unsigned char> out;
    PutWord(out, 4 + QUORINNET::kSessionKeySize);
    PutWord(out, 98);
    out.insert(out.end(), ReceiveKey(), ReceiveKey() + QUORINNET::kSessionKeySize);
    return out;
}

// Walks the body (behind the code word) of every frame of the bytes, as the server sends them.
void WalkBodies(std::vector<unsigned char>& bytes) {
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const size_t length = bytes[at] | (bytes[at + 1] << 8);
        if (length > 4) QUORINNET::XorWalk(ReceiveKey(), bytes.data() + at + 4, static_cast<int>(length - 4));
        at += length;
    }
}

std::vector<unsigned char> Burst() {
    std::vector<unsigned char> out;
    for (int i = 0; i < kSmallPackets; ++i) {
        PutWord(out, kSmallLength);
        PutWord(out, 700);
        PutInt(out, static_cast<unsigned>(i));
        PutWord(out, static_cast<unsigned>(i * 3));
    }
    PutWord(out, kLargeLength);
    PutWord(out, 701);
    PutWord(out, kRecords);
    for (int i = 0; i < kRecords; ++i) {
        PutInt(out, static_cast<unsigned>(100000 + i));
        PutWord(out, static_cast<unsigned>(i));
        PutWord(out, static_cast<unsigned>(i * 2));
        out.push_back(static_cast<unsigned char>(i & 1));
    }
    WalkBodies(out);
    return out;
}

// The fields every handler of these packets reads, into a sum the compiler cannot drop. The archive is
// armed, as the game connection's handlers arm theirs.
long long Decode(unsigned char* packet, int len) {
    CArException guard("Packet Exception");
    CAr ar(packet, static_cast<unsigned>(len), 1);
    ar.SetException(&guard);
    long long sum = 0;
    try {
        const unsigned short code = ar.GetWord();
        if (code == 700) {
            sum += ar.GetInt();
            sum += ar.GetWord();
        } else if (code == 701) {
            const int count = ar.GetWord();
            for (int i = 0; i < count; ++i) {
                sum += ar.GetInt();
                sum += ar.GetWord();
                sum += ar.GetWord();
                sum += ar.GetByte();
            }
        }
    } catch (CArException*) {}
    return sum;
}

class BenchConnection : public CNetMobile {
public:
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        sum += Decode(data, static_cast<int>(len));
        ++packets;
    }
    long long sum = 0;
    int packets = 0;
};

// A listening socket on 127.0.0.1 with segments of a real network's size (with loopback's own 64 KB
// segments the client's 8 KB window would shut for tens of milliseconds after each read).
class Listener {
public:
    Listener() {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int segment = 1400;
        setsockopt(m_fd, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_fd, 4) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_port = ntohs(addr.sin_port);
    }
    ~Listener() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    unsigned short port() const { return m_port; }
    // The next connection, or -1 after a second.
    int accept() const {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) return -1;
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        const int one = 1;
        if (fd >= 0) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return fd;
    }

private:
    int m_fd = -1;
    unsigned short m_port = 0;
};

bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void SetPacketCounters(benchmark::State& state, double polls) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPackets);
    state.counters["polls"] = benchmark::Counter(polls, benchmark::Counter::kAvgIterations);
    state.counters["per_packet"] = benchmark::Counter(
        static_cast<double>(kPackets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReceiveMessage(benchmark::State& state) {
    Listener listener;
    BenchConnection connection;
    if (!listener.ok() || !connection.Connect("127.0.0.1", listener.port())) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const int server = listener.accept();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!connection.IsConnected() && std::chrono::steady_clock::now() < deadline) connection.ReceiveMessage();
    if (server < 0 || !connection.IsConnected()) {
        state.SkipWithError("the connection did not connect");
        if (server >= 0) ::close(server);
        return;
    }
    // The session's receive key first: every body after it is walked.
    if (!WriteAll(server, KeyMessage())) {
        state.SkipWithError("the server could not write");
        ::close(server);
        return;
    }
    while (!connection.IsDecryptMode() && connection.IsConnected() && std::chrono::steady_clock::now() < deadline)
        connection.ReceiveMessage();
    if (!connection.IsDecryptMode()) {
        state.SkipWithError("the receive key did not arrive");
        ::close(server);
        return;
    }
    const std::vector<unsigned char> burst = Burst();
    double polls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        connection.packets = 0;
        const bool written = WriteAll(server, burst);
        state.ResumeTiming();
        if (!written) {
            state.SkipWithError("the server could not write");
            break;
        }
        while (connection.packets < kPackets && connection.IsConnected()) {
            connection.ReceiveMessage();
            ++polls;
        }
    }
    benchmark::DoNotOptimize(connection.sum);
    SetPacketCounters(state, polls);
    ::close(server);
}
BENCHMARK(BM_ReceiveMessage);

// A plain client socket connected to the listener, set up as the connection sets up its own:
// non-blocking, its receive buffer. -1 (the error given to the state) when none can be made.
int PlainClient(benchmark::State& state, const Listener& listener) {
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(listener.port());
    if (!listener.ok() || client < 0 || connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        state.SkipWithError("no loopback connection");
        if (client >= 0) ::close(client);
        return -1;
    }
    fcntl(client, F_SETFL, fcntl(client, F_GETFL, 0) | O_NONBLOCK);
    const int size = QUORINNET::CNetSock::kReceiveBufferBytes;
    setsockopt(client, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    return client;
}

// The bound's own walk and decode, written plainly: the key read in blocks of key[0] % 9 + 1 bytes,
// each block from its last byte down, and the same fields taken with a plain cursor.
constexpr int kPlainKeySize = 64;
static_assert(kPlainKeySize == QUORINNET::kSessionKeySize);

void PlainWalk(const unsigned char* key, unsigned char* body, int len) {
    const int blockSize = key[0] % 9 + 1, end = kPlainKeySize / blockSize * blockSize;
    int block = 0, offset = blockSize - 1;
    for (int i = 0; i < len; ++i) {
        body[i] ^= key[block + offset];
        if (--offset < 0) {
            offset = blockSize - 1;
            block += blockSize;
            if (block >= end) block = 0;
        }
    }
}

long long PlainDecode(const unsigned char* packet, int len) {
    benchplain::Reader in(packet, static_cast<size_t>(len));
    long long sum = 0;
    const uint16_t code = in.Take<uint16_t>();
    if (code == 700) {
        sum += in.Take<int32_t>();
        sum += in.Take<uint16_t>();
    } else if (code == 701) {
        const int count = std::min<int>(in.Take<uint16_t>(), static_cast<int>(in.Left() / kRecordSize));
        for (int i = 0; i < count; ++i) {
            sum += in.Take<int32_t>();
            sum += in.Take<uint16_t>();
            sum += in.Take<uint16_t>();
            sum += in.Take<uint8_t>();
        }
    }
    return sum;
}

void BM_PlainDecodeLoop(benchmark::State& state) {
    Listener listener;
    const int client = PlainClient(state, listener);
    if (client < 0) return;
    const int server = listener.accept();
    const std::vector<unsigned char> burst = Burst();
    const unsigned char* key = ReceiveKey();
    std::vector<unsigned char> buffer(kBurstSize + 8192);
    long long sum = 0;
    double polls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool written = server >= 0 && WriteAll(server, burst);
        state.ResumeTiming();
        if (!written) {
            state.SkipWithError("the server could not write");
            break;
        }
        size_t have = 0;
        size_t at = 0;
        int packets = 0;
        while (packets < kPackets) {
            pollfd p{client, POLLIN | POLLPRI, 0};
            ++polls;
            if (poll(&p, 1, 0) > 0) {
                const ssize_t got = ::recv(client, buffer.data() + have, 8192, 0);
                if (got > 0) have += static_cast<size_t>(got);
            }
            while (have - at >= 2) {
                const size_t length = buffer[at] | (buffer[at + 1] << 8);
                if (have - at < length) break;
                PlainWalk(key, buffer.data() + at + 4, static_cast<int>(length - 4));
                sum += PlainDecode(buffer.data() + at + 2, static_cast<int>(length - 2));
                at += length;
                ++packets;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    SetPacketCounters(state, polls);
    if (server >= 0) ::close(server);
    ::close(client);
}
BENCHMARK(BM_PlainDecodeLoop);

// A server end that writes whatever it is handed on a thread of its own, as fast as the client reads.
class Feeder {
public:
    explicit Feeder(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}
    ~Feeder() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
        ::close(m_fd);
    }
    void Feed(const std::vector<unsigned char>* bytes) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending = bytes;
        }
        m_changed.notify_all();
    }
    bool Failed() const { return m_failed.load(); }

private:
    void Run() {
        for (;;) {
            const std::vector<unsigned char>* bytes = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stop || m_pending; });
                if (m_stop) return;
                bytes = m_pending;
                m_pending = nullptr;
            }
            if (!WriteAll(m_fd, *bytes)) m_failed = true;
        }
    }
    int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::vector<unsigned char>* m_pending = nullptr;
    bool m_stop = false;
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

constexpr int kLargeFrames = 160;
constexpr size_t kFloodBytes = 1 << 20;

// 160 frames of 65,535 bytes (code 710, a counting body): 10 MiB.
const std::vector<unsigned char>& LargeMessage() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> out;
        for (int i = 0; i < kLargeFrames; ++i) {
            PutWord(out, 65535);
            PutWord(out, 710);
            for (int j = 0; j < 65535 - 4; ++j) out.push_back(static_cast<unsigned char>(i + j));
        }
        return out;
    }();
    return bytes;
}

// 1 MiB of 4-byte frames (code 702, no body).
const std::vector<unsigned char>& FloodFrames() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> out;
        while (out.size() < kFloodBytes) {
            PutWord(out, 4);
            PutWord(out, 702);
        }
        return out;
    }();
    return bytes;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class CountingConnection : public CNetMobile {
public:
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        bytes += len + 2;
        sum += data[len - 1];
    }
    size_t bytes = 0;
    long long sum = 0;
};

// The connection connected to the listener, and the server's end; -1 when no connection came.
int ConnectTo(Listener& listener, CNetMobile& connection) {
    if (!listener.ok() || !connection.Connect("127.0.0.1", listener.port())) return -1;
    const int server = listener.accept();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!connection.IsConnected() && std::chrono::steady_clock::now() < deadline) connection.ReceiveMessage();
    if (server >= 0 && !connection.IsConnected()) {
        ::close(server);
        return -1;
    }
    return server;
}

// Takes the stream through ReceiveMessage; counters of the calls that took bytes and the slowest call.
void ReceiveStream(benchmark::State& state, const std::vector<unsigned char>& stream) {
    Listener listener;
    CountingConnection connection;
    const int server = ConnectTo(listener, connection);
    if (server < 0) {
        state.SkipWithError("no loopback connection");
        return;
    }
    Feeder feeder(server);
    double busy = 0, longest = 0, longestCpu = 0;
    size_t held = 0;
    for (auto _ : state) {
        connection.bytes = 0;
        feeder.Feed(&stream);
        while (connection.bytes < stream.size() && connection.IsConnected() && !feeder.Failed()) {
            const size_t before = connection.bytes + static_cast<size_t>(connection.GetPartialBytes());
            const auto started = std::chrono::steady_clock::now();
            const double startedCpu = ThreadCpuSeconds();
            connection.ReceiveMessage();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const double tookCpu = ThreadCpuSeconds() - startedCpu;
            if (connection.bytes + static_cast<size_t>(connection.GetPartialBytes()) != before) {
                ++busy;
                longest = std::max(longest, took);
                longestCpu = std::max(longestCpu, tookCpu);
            }
            held = std::max(held, connection.GetHeldBytes());
        }
        if (connection.bytes < stream.size()) {
            state.SkipWithError("the stream did not arrive whole");
            break;
        }
    }
    benchmark::DoNotOptimize(connection.sum);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
    state.counters["busy_polls"] = benchmark::Counter(busy, benchmark::Counter::kAvgIterations);
    // Wall time (what a frame of the client waits, the machine's other work included) and CPU time.
    state.counters["longest_poll_ms"] = longest * 1e3;
    state.counters["longest_poll_cpu_ms"] = longestCpu * 1e3;
    state.counters["held_KB"] = static_cast<double>(held) / 1024;
}

// The same stream through a plain loop: poll, recv of up to 64 KB, frames cut at their length words.
void PlainRecvStream(benchmark::State& state, const std::vector<unsigned char>& stream) {
    Listener listener;
    const int client = PlainClient(state, listener);
    if (client < 0) return;
    const int server = listener.accept();
    if (server < 0) {
        state.SkipWithError("no loopback connection");
        ::close(client);
        return;
    }
    Feeder feeder(server);
    std::vector<unsigned char> buffer(2 * 65536 + 65536);
    long long sum = 0;
    for (auto _ : state) {
        feeder.Feed(&stream);
        size_t received = 0, have = 0;
        while (received < stream.size() && !feeder.Failed()) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) break;
            const ssize_t got = ::recv(client, buffer.data() + have, 65536, 0);
            if (got <= 0) break;
            have += static_cast<size_t>(got);
            size_t at = 0;
            while (have - at >= 2) {
                const size_t length = buffer[at] | (buffer[at + 1] << 8);
                if (have - at < length) break;
                sum += buffer[at + length - 1];
                received += length;
                at += length;
            }
            std::memmove(buffer.data(), buffer.data() + at, have - at);
            have -= at;
        }
        if (received < stream.size()) {
            state.SkipWithError("the stream did not arrive whole");
            break;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
    ::close(client);
}

void BM_ReceiveLargeMessage(benchmark::State& state) {
    ReceiveStream(state, LargeMessage());
}
void BM_PlainRecvLargeMessage(benchmark::State& state) {
    PlainRecvStream(state, LargeMessage());
}
void BM_ReceiveFlood(benchmark::State& state) {
    ReceiveStream(state, FloodFrames());
}
void BM_PlainRecvFlood(benchmark::State& state) {
    PlainRecvStream(state, FloodFrames());
}

// Wall-clock time: the bytes come from the server thread.
BENCHMARK(BM_ReceiveLargeMessage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRecvLargeMessage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveFlood)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRecvFlood)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
