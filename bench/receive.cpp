// The receive path of a connection over a real loopback socket, beside the same bytes walked by a
// plain decode loop over the same socket.
//
// Each iteration the server writes one burst: 1,000 small packets and one packet of 500 records, as a
// zone entry brings them. BM_ReceiveMessage takes the burst with one ReceiveMessage call (the counter
// "polls" says how many it needed) and decodes every packet in its handler; BM_PlainDecodeLoop reads
// the same bytes with poll and recv, cuts them at their length words and decodes the same fields.
// The difference per packet is the framework's overhead (goal: under 1 us).
//
// Burst (packets as the server sends them, plain):
//   1,000 x  u16 length 10 | u16 code 700 | i32 id | u16 value
//   1 x      u16 length    | u16 code 701 | u16 count 500 | 500 x (i32 id, u16 x, u16 y, u8 flag)
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetMobile.h"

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
    } catch (CArException*) {
    }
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
    state.counters["per_packet"] = benchmark::Counter(static_cast<double>(kPackets),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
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

void BM_PlainDecodeLoop(benchmark::State& state) {
    Listener listener;
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(listener.port());
    if (!listener.ok() || client < 0 || connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        state.SkipWithError("no loopback connection");
        if (client >= 0) ::close(client);
        return;
    }
    // The socket as the connection sets it up: non-blocking, an 8 KB receive buffer.
    fcntl(client, F_SETFL, fcntl(client, F_GETFL, 0) | O_NONBLOCK);
    const int size = 8192;
    setsockopt(client, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    const int server = listener.accept();
    const std::vector<unsigned char> burst = Burst();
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
                sum += Decode(buffer.data() + at + 2, static_cast<int>(length - 2));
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

} // namespace
