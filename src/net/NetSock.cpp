/*
 * Runs a non-blocking stream socket: connecting, whole-buffer writes, polled reads and the end of
 * the stream. CNetwork::Recv hands out frames already parsed and calls IOSelect only when none is
 * left; IOSelect makes at most one read through ReadOnce, which feeds the bytes to Parsing. Writes
 * and the closing of the descriptor share m_mtxWrite, and a session number raised by each close
 * keeps a packet meant for one socket off the next.
 */
#include "net/NetSock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <new>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "core/LogText.h"
#include "platform/core/log.h"

namespace QUORINNET {

std::atomic<int> CNetSock::s_nSendTimeoutMs{10000};

bool NetworkInit() {
    return true;
}

// The buffer is null when memory runs out; ReadOnce then reports the stream as ended.
CNetSock::CNetSock() : m_pReadBuffer(new (std::nothrow) char[kReadSize]) {
    Clear();
}

CNetSock::~CNetSock() {
    CloseSocket();
    delete[] m_pReadBuffer;
}

// Blocks the calling thread through name lookup and connect, and tries only the first address
// found. The socket turns non-blocking after it has connected.
bool CNetSock::Connet(const char* host, int port) {
    if (!host || port <= 0 || port > 65535) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        CLogText::LogMobile(plat::core::kWarn, "net: cannot resolve %s", host);
        return false;
    }
    const addrinfo& first = *found;
    const int fd = socket(first.ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool ok = fd >= 0;
    if (ok) {
        int rc = 0;
        do rc = connect(fd, first.ai_addr, first.ai_addrlen);
        while (rc != 0 && errno == EINTR);
        ok = rc == 0;
    }
    if (ok) {
        const int flags = fcntl(fd, F_GETFL, 0);
        ok = flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    }
    if (ok) {
        const int size = kReceiveBufferBytes;
        ok = setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) == 0;
    }
    freeaddrinfo(found);
    if (!ok) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    m_bEnded.store(false);
    m_bDraining.store(false);
    // Stored last, so that a thread that sees the new descriptor does not meet the previous
    // stream's end flags.
    m_nSocket.store(fd);
    return true;
}

bool CNetSock::CloseSocket() {
    const int fd = m_nSocket.load();
    if (fd < 0) return false;
    // Wakes a writer that waits for the socket to drain, so that the lock comes free at once.
    shutdown(fd, SHUT_RDWR);
    std::lock_guard<std::mutex> lock(m_mtxWrite);
    // Of two callers that both passed the first check, one gets the descriptor and the other -1,
    // so it is closed once. Closing under the lock keeps a running write from hitting a number the
    // system has reused.
    const int open = m_nSocket.exchange(-1);
    if (open < 0) return false;
    ::close(open);
    m_nSession.fetch_add(1);
    return true;
}

void CNetSock::Close() {
    CloseSocket();
    Clear();
}

bool CNetSock::Send(const char* data, int len) {
    return SendInSession(data, len, GetSession()) == SEND_WRITTEN;
}

// The session is compared under the write lock: a packet queued in session 3 is dropped once a
// close has made it 4, even if a new socket is open. After SEND_FAILED part of the buffer may
// already be on the wire.
CNetSock::SendResult CNetSock::SendInSession(const char* data, int len, unsigned session) {
    std::lock_guard<std::mutex> lock(m_mtxWrite);
    const int fd = m_nSocket.load();
    if (fd < 0 || session != m_nSession.load()) return SEND_DROPPED;
    return SendAll(fd, data, len) ? SEND_WRITTEN : SEND_FAILED;
}

bool CNetSock::SendAll(int fd, const char* data, int len) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::milliseconds(s_nSendTimeoutMs.load());
    while (len > 0) {
        // MSG_NOSIGNAL: a peer that has gone must end the connection, not the process.
        const ssize_t sent = ::send(fd, data, static_cast<size_t>(len), MSG_NOSIGNAL);
        if (sent > 0) {
            data += sent;
            len -= static_cast<int>(sent);
            // The limit runs from the last bytes accepted, not from the start: at 10000 ms, a peer
            // that takes some data every 9 seconds does not time out.
            deadline = clock::now() + std::chrono::milliseconds(s_nSendTimeoutMs.load());
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) {
            CLogText::LogMobile(plat::core::kWarn, "net: the server took no data for %d ms", s_nSendTimeoutMs.load());
            return false;
        }
        // Waits only for what remains of the limit. A time-out or a signal goes round the loop, so
        // send is tried once more before the limit is judged.
        pollfd p{fd, POLLOUT, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
    return true;
}

CNetSock::ReadResult CNetSock::ReadOnce(int& got) {
    got = 0;
    const int fd = m_nSocket.load();
    if (fd < 0 || !m_pReadBuffer) return READ_ENDED;
    ssize_t n = 0;
    do n = ::recv(fd, m_pReadBuffer, kReadSize, 0);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        got = static_cast<int>(n);
        // Bytes that Parsing refuses end the stream just as a closed peer does.
        return Parsing(m_pReadBuffer, got) ? READ_DATA : READ_ENDED;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return READ_NOTHING;
    return READ_ENDED; // 0: the peer closed; an error: reset or failed
}

bool CNetSock::Recv() {
    int got = 0;
    return ReadOnce(got) != READ_ENDED;
}

void CNetSock::EndWhenDrained() {
    // Only the call that starts the draining sets the allowance; an error seen again at the next
    // poll must not refill it.
    if (m_bDraining.exchange(true)) return;
    m_nDrainLeft = kDrainBytes;
}

bool CNetSock::EndStream() {
    // The exchange lets the dropped partial frame be logged once, however often the end is
    // reported.
    if (!m_bEnded.exchange(true)) {
        const int partial = GetPartialBytes();
        if (partial > 0 && GetPartialLength() > 0)
            CLogText::LogMobile(plat::core::kWarn,
                                "net: the stream ended inside a frame; its %d of %d bytes are dropped", partial,
                                GetPartialLength());
        else if (partial > 0)
            CLogText::LogMobile(plat::core::kWarn, "net: the stream ended inside a length word; its byte is dropped");
    }
    return false;
}

bool CNetSock::IOSelect() {
    m_nLastRead = 0;
    if (m_bEnded.load()) return false;
    const int fd = m_nSocket.load();
    if (fd < 0) return EndStream();
    // poll in place of select: select cannot watch a descriptor numbered FD_SETSIZE or above.
    pollfd p{fd, POLLIN | POLLPRI, 0};
    const int ready = poll(&p, 1, 0);
    // A failed poll, such as one cut short by a signal, counts as nothing to read; the next call
    // polls again.
    if (ready < 0) return true;
    if (p.revents & POLLNVAL) return EndStream();
    // An exceptional condition (urgent data) or an error ends the stream, but only behind the bytes
    // that arrived before it.
    if (p.revents & (POLLPRI | POLLERR)) EndWhenDrained();
    // Read after EndWhenDrained, so that the poll that finds the condition already counts as
    // draining.
    const bool draining = m_bDraining.load();
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
        int got = 0;
        switch (ReadOnce(got)) {
        case READ_DATA:
            m_nLastRead = got;
            // Bounds the draining: a peer that keeps sending cannot put off the end beyond
            // kDrainBytes.
            if (draining && m_nDrainLeft > 0 && (m_nDrainLeft -= got) <= 0) return EndStream();
            return true;
        case READ_ENDED: return EndStream();
        case READ_NOTHING: break;
        }
    }
    // While draining, finding nothing more to read means the earlier bytes are all taken, so the
    // stream ends here.
    return draining ? EndStream() : true;
}

bool CNetSock::WaitReadable(long us) {
    const int fd = m_nSocket.load();
    if (fd < 0 || us <= 0) return false;
    pollfd p{fd, POLLIN | POLLPRI, 0};
    // Splits microseconds into seconds and nanoseconds: 2500000 gives 2 s and 500000000 ns.
    const timespec wait{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    return ppoll(&p, 1, &wait, nullptr) > 0;
}

bool CNetwork::Recv(char*& data, int& len) {
    if (GetPacketCount() == 0) {
        const bool open = IOSelect();
        // The read may have brought only part of a frame, so the count is asked again. True with
        // data and len untouched means open but no whole frame yet, so the caller must set them
        // beforehand.
        if (GetPacketCount() == 0) return open;
    }
    GetPacket(data, len);
    return true;
}

} // namespace QUORINNET
