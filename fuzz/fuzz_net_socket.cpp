// Arbitrary server streams through a connection's whole receive path over a real loopback socket:
// poll and read, framing, session keys and the walk, system messages and dispatch, and the end of the
// stream (an orderly close or a reset) with whatever frame it cuts.
//
// Input: u32 seed (the sizes of the server's writes; bit 0 set ends with a reset, clear with a close),
// then the bytes the server sends.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "net/NetMobile.h"
#include "net/PacketProcessor.h"

namespace {

class FuzzConnection : public CNetMobile {
public:
    FuzzConnection() {
        AddExcludeEncryptionType(543);
        SetKeepAlive(5.0, 10.0);
    }

protected:
    void SysMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        fuzzsupport::ReadLikeAHandler(data, len);
    }
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        fuzzsupport::ReadLikeAHandler(data, len);
    }
};

int g_listener = -1;
unsigned short g_port = 0;

bool Listen() {
    if (g_listener >= 0) return true;
    // One log line kept, each write putting away the one before: an input's lines (an end of stream, a
    // bad frame) keep no memory past its end, and the fuzzer makes no leak scan after it.
    plat::core::Log::setCapacity(1);
    g_listener = fuzzsupport::ListenOnLoopback(g_port);
    return g_listener >= 0;
}

FuzzConnection& Connection() {
    static FuzzConnection* connection = new FuzzConnection; // lives as long as the process
    return *connection;
}

// Polls until the condition holds or the time has passed.
template <class Done>
bool PollUntil(FuzzConnection& connection, Done done, std::chrono::milliseconds time = std::chrono::seconds(1)) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        connection.ReceiveMessage();
    }
    return true;
}

// How long the harness waits for its own loopback connection. A slow or loaded machine (sanitizers, many
// fuzzing jobs) may take seconds to run the connector thread: an input that still finds no connection
// is skipped, never the end of the whole run.
constexpr std::chrono::seconds kConnectWait{30};

// Brings the connection back to idle (not connected, no connect pending) and drops connections an
// earlier input left in the listener's queue; false when it does not settle in time.
bool Settle(FuzzConnection& connection) {
    const bool idle = PollUntil(
        connection,
        [&] {
            if (connection.IsConnected()) connection.Disconnect(false);
            return !connection.IsConnected() && !connection.IsSocketOpen();
        },
        kConnectWait);
    for (pollfd queued{g_listener, POLLIN, 0}; poll(&queued, 1, 0) > 0 && (queued.revents & POLLIN);) {
        const int stale = ::accept4(g_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (stale < 0) break;
        ::close(stale);
    }
    return idle;
}

// Connects the client and returns the server's end of the connection; -1 when the connect does not
// come through in time (the input is then skipped).
int ConnectBothEnds(FuzzConnection& connection) {
    if (!Settle(connection)) return -1;
    // A connect still pending from an input that gave up answers false here: it settles next time.
    if (!connection.Connect("127.0.0.1", g_port)) return -1;
    pollfd waiting{g_listener, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(std::chrono::milliseconds(kConnectWait).count())) <= 0) return -1;
    const int server = ::accept4(g_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (server < 0) return -1;
    if (!PollUntil(
            connection, [&] { return connection.IsConnected(); }, kConnectWait)) {
        ::close(server);
        return -1;
    }
    return server;
}

// The frames of the stream, walked from their length words as the client's framer cuts them.
class FrameWalk {
public:
    FrameWalk(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // Where a piece that would end at `end` (inside the stream) ends instead: a piece that cuts a frame
    // longer than one read of the client goes on to that frame's end (or the stream's). The client
    // waits a while for the rest of such a frame, which only this thread sends after the poll: every
    // such cut would cost the whole wait. Frames of one read or less are cut anywhere, and a large
    // frame is still read by the client in reads of its own size.
    size_t PieceEnd(size_t end) {
        while (!m_broken && m_next <= end && m_next + 2 <= m_size) {
            const size_t length = m_data[m_next] | (m_data[m_next + 1] << 8);
            if (length < 2 || length == 3) {
                m_broken = true; // the client ends the stream there
                break;
            }
            m_start = m_next;
            m_next += length;
        }
        const bool inside = m_start < end && end < m_next;
        if (m_broken || !inside || m_next - m_start <= static_cast<size_t>(QUORINNET::CPacketProcessor::kReadSize))
            return end;
        return m_next < m_size ? m_next : m_size;
    }

    // Whether the stream ends inside a frame longer than one read of the client (once the piece that
    // reaches the end has been cut).
    bool EndsInsideLongFrame() const {
        return !m_broken && m_next > m_size &&
               m_next - m_start > static_cast<size_t>(QUORINNET::CPacketProcessor::kReadSize);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_start = 0; // the frame that holds the last piece end
    size_t m_next = 0;  // the start of the frame after it
    bool m_broken = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || !Listen()) return 0;
    uint32_t seed = 0;
    std::memcpy(&seed, data, 4);
    const bool reset = (seed & 1) != 0;
    data += 4;
    size -= 4;

    FuzzConnection& connection = Connection();
    const int server = ConnectBothEnds(connection);
    if (server < 0) {
        std::fprintf(stderr, "fuzz_net_socket: no loopback connection within %d s; the input is skipped\n",
                     static_cast<int>(kConnectWait.count()));
        return 0;
    }
    const int one = 1;
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    // The server writes in pieces of seeded sizes while the client polls; what the client sends (key
    // answers, pings) is read and dropped.
    size_t at = 0;
    FrameWalk frames(data, size);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (at < size && connection.IsConnected() && std::chrono::steady_clock::now() < deadline) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t r = seed >> 8;
        size_t piece = 1 + (r & 1 ? r % 16 : r % 8192);
        if (piece > size - at) piece = size - at;
        piece = frames.PieceEnd(at + piece) - at;
        const ssize_t sent = ::send(server, data + at, piece, MSG_NOSIGNAL);
        if (sent > 0) at += static_cast<size_t>(sent);
        char drain[4096];
        while (::recv(server, drain, sizeof drain, 0) > 0) {}
        // A stream that ends inside a long frame is closed at once: a poll before the close would wait
        // its whole time for the rest of that frame. The client meets the cut frame and the end together.
        if (at == size && frames.EndsInsideLongFrame()) break;
        connection.ReceiveMessage();
    }
    if (reset) {
        const linger hard{1, 0};
        setsockopt(server, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    ::close(server);
    // The end of the stream reaches the connection behind every frame it completed.
    PollUntil(connection, [&] { return !connection.IsConnected(); });
    connection.Disconnect(false);
    connection.ReceiveMessage(); // delivers a pending 18 (or nothing)
    // The kept line goes with the input: a line left for the next input to put away, or the log's
    // storage grown by one input and given back by the next, would have the fuzzer scan for a leak.
    plat::core::Log::clear();
    return 0;
}
