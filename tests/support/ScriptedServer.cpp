/*
 * Plays the server end of a TCP connection on the loopback address, on a thread of its own. The
 * test thread queues steps; loop() runs them one at a time and, between them, keeps reading the
 * client through readSome, takeFrames and handleFrame, which record packets and answer them.
 * Replies and scripted packets pass through build and writeAll. m_mutex guards what both threads
 * touch, such as the steps, the received packets and the errors, while the socket, the keys and
 * the inbox belong to the server thread. Steps that write to a client need an accept() before
 * them.
 */
#include "ScriptedServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/NetCrypt.h"

namespace umbtest {
namespace {

using Clock = std::chrono::steady_clock;

// Key lengths of the key messages, by code (the server's copy of the protocol table).
const std::map<uint16_t, size_t> kSendKeyLength = {{37, 64}, {49, 32}, {46, 58}, {53, 16}, {67, 20}};
// A code missing from its table makes the key step fail before anything is sent. The length caps
// how much of the given key InstallKey copies before it starts repeating it.
const std::map<uint16_t, size_t> kReceiveKeyLength = {{98, 64}, {99, 32}, {100, 58}, {101, 16}, {102, 20}};

// The cast drops the bits pushed past the top, which the right shift has brought back at the
// bottom: 0x81 by 1 gives 0x102 | 0x01, cut to 0x03.
uint8_t RotateLeft(uint8_t x, int n) {
    return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

// Undoes one client step: rotation right by S[j], then XOR with the key byte.
uint8_t Unscramble(uint8_t x, uint8_t key) {
    return static_cast<uint8_t>(RotateLeft(x, QUORINNET::kScrambleShift[QUORINNET::ScrambleIndex(key)]) ^ key);
}

// The server's walk, written from the index formula: body byte i uses K[q*a + (a - 1 - r)].
void Walk(const uint8_t* key, uint8_t* body, size_t len) {
    // The first key byte sets the group size a, 1 to 9, and m is the number of whole groups in 64
    // bytes. With key[0] = 12, a is 4 and m is 16: body bytes 0 to 3 use K[3], K[2], K[1], K[0],
    // and byte 4 uses K[7]. With a = 5, m is 12, so K[60] to K[63] go unused and byte 60 starts
    // again at K[4].
    const size_t a = key[0] % 9 + 1;
    const size_t m = 64 / a;
    for (size_t i = 0; i < len; ++i) body[i] ^= key[((i / a) % m) * a + (a - 1 - i % a)];
}

// Fills the 64-byte slot by repeating the key's first n bytes, since the ciphers index all 64.
// With a length of 20, byte 20 repeats byte 0 and byte 63 repeats byte 3. An empty key skips the
// repetition, where % n would divide by zero.
void InstallKey(uint8_t* dst, const Bytes& key, size_t length) {
    std::memset(dst, 0, 64);
    const size_t n = std::min(length, key.size());
    std::memcpy(dst, key.data(), n);
    if (n > 0)
        for (size_t i = n; i < 64; ++i) dst[i] = dst[(i - n) % n];
}

// Reads a 16-bit number, low byte first; the caller makes sure that at + 1 is inside the buffer.
uint16_t Word(const Bytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

ScriptedServer::ScriptedServer() : ScriptedServer(Options{}) {}

ScriptedServer::ScriptedServer(Options options) : m_options(options) {
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers of parallel tests do not collide;
    // getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t size = sizeof addr;
    if (m_listenFd >= 0 && m_options.receiveBufferBytes > 0) // inherited by accepted sockets
        setsockopt(m_listenFd, SOL_SOCKET, SO_RCVBUF, &m_options.receiveBufferBytes, sizeof(int));
    if (m_listenFd >= 0 && m_options.segmentBytes > 0)
        setsockopt(m_listenFd, IPPROTO_TCP, TCP_MAXSEG, &m_options.segmentBytes, sizeof(int));
    if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_listenFd, 8) != 0 || getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
        throw std::runtime_error("scripted server: cannot listen on 127.0.0.1");
    m_port = ntohs(addr.sin_port);
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The thread starts last because loop() uses the descriptors and options set up above.
    m_thread = std::thread([this] { loop(); });
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set before both signals: wake() ends a poll and notify_all a wait on
        // m_changed, and whichever the thread was in, it must find m_stop set when it looks.
        m_stop = true;
    }
    wake();
    m_changed.notify_all();
    // The client socket belongs to the server thread, so it and the other descriptors are closed
    // only once that thread has ended.
    m_thread.join();
    closeClient(false);
    ::close(m_listenFd);
    ::close(m_wakeFd);
}

// The length word counts its own four header bytes: a body of 3 gives length 7, sent as 07 00. It
// holds 16 bits, so build refuses bodies that are too long before calling this.
Bytes ScriptedServer::frame(uint16_t code, const Bytes& body) {
    const size_t length = body.size() + 4;
    Bytes f(length);
    f[0] = static_cast<uint8_t>(length & 0xFF);
    f[1] = static_cast<uint8_t>(length >> 8);
    f[2] = static_cast<uint8_t>(code & 0xFF);
    f[3] = static_cast<uint8_t>(code >> 8);
    std::copy(body.begin(), body.end(), f.begin() + 4);
    return f;
}

// Packets with these codes are read as they are even when a send key is in force. The one
// exception is the six-byte answer to a pending key message, which handleFrame tests for first.
void ScriptedServer::setClientPlainCodes(std::set<uint16_t> codes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clientPlain = std::move(codes);
}

void ScriptedServer::setServerPlainCodes(std::set<uint16_t> codes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_serverPlain = std::move(codes);
}

// One reply is kept per code and a later call replaces it. A responder set for the same code takes
// precedence.
void ScriptedServer::setAutoReply(uint16_t code, uint16_t replyCode, Bytes replyBody) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_autoReply[code] = {replyCode, std::move(replyBody)};
}

// The responder runs on the server thread, without m_mutex held, so it may call the locking
// accessors, but what it shares with the test needs its own protection.
void ScriptedServer::setResponder(uint16_t code, std::function<Replies(const NetPacket&)> responder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responders[code] = std::move(responder);
}

void ScriptedServer::clearAutoReply(uint16_t code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_autoReply.erase(code);
}

// ---- Steps ------------------------------------------------------------------------------------------

ScriptedServer& ScriptedServer::add(std::function<bool()> step) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_steps.push_back(Step{std::move(step)});
    }
    // The thread may be sitting in a poll of up to a second. The eventfd keeps the signal until it
    // is read, so a wake sent just before the poll starts is not lost.
    wake();
    return *this;
}

ScriptedServer& ScriptedServer::accept() {
    return add([this] {
        closeClient(false);
        const auto deadline = Clock::now() + std::chrono::duration<double>(m_options.timeoutSeconds);
        for (;;) {
            pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                fail("accept: no client connected in time");
                return false;
            }
            poll(fds, 2, static_cast<int>(left.count()));
            // A wake here may only mean that another step was queued, so the wait goes on unless
            // the server is stopping; the deadline was fixed before the loop and is not extended.
            if (fds[1].revents & POLLIN) {
                uint64_t drained = 0;
                (void)!read(m_wakeFd, &drained, sizeof drained);
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) return false;
            }
            if (fds[0].revents & POLLIN) break;
        }
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            fail("accept failed");
            return false;
        }
        const int one = 1;
        // Without TCP_NODELAY the kernel could hold back and merge small writes, which would undo
        // the pieces asked for by splitWrites.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_clientFd = fd;
        // A new connection starts with no half frame, no split and no keys. m_received and
        // m_expected are left alone, so expectPacket keeps counting across reconnects.
        m_inbox.clear();
        m_split.clear();
        m_hasSendKey = m_pendingSendKey = m_hasReceiveKey = false;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clientClosed = false;
        ++m_connections;
        return true;
    });
}

// The frame is built when the step runs, not when it is queued, so it goes out under the key and
// plain codes in force at that point of the script.
ScriptedServer& ScriptedServer::sendPacket(uint16_t code, const Bytes& body) {
    return add([this, code, body] { return writeAll(build(code, body)); });
}

ScriptedServer& ScriptedServer::sendPackets(const std::vector<std::pair<uint16_t, Bytes>>& packets) {
    return add([this, packets] {
        // The frames are joined first so that they leave in one write and can reach the client
        // together; each is enciphered separately, its key walk starting afresh.
        Bytes all;
        for (const auto& [code, body] : packets) {
            const Bytes one = build(code, body);
            all.insert(all.end(), one.begin(), one.end());
        }
        return writeAll(all);
    });
}

// Goes out without a header or key, which lets a test send broken or partial frames; m_split still
// applies.
ScriptedServer& ScriptedServer::sendBytes(const Bytes& raw) {
    return add([this, raw] { return writeAll(raw); });
}

// An acknowledgement comes from the client's TCP stack, so this step proves that the bytes reached
// its machine's buffers, not that the program has read them.
ScriptedServer& ScriptedServer::delivered() {
    return add([this] {
        const auto deadline = Clock::now() + std::chrono::duration<double>(m_options.timeoutSeconds);
        for (;;) {
            int unacknowledged = 0; // bytes sent and not yet acknowledged, or not yet sent
            if (m_clientFd < 0 || ioctl(m_clientFd, SIOCOUTQ, &unacknowledged) != 0) {
                fail("delivered: no client connection");
                return false;
            }
            if (unacknowledged == 0) return true;
            if (Clock::now() >= deadline) {
                fail("delivered: " + std::to_string(unacknowledged) + " bytes not taken in by the client in time");
                return false;
            }
            // Paced by the wake descriptor, so that stopping the server ends the wait at once.
            pollfd wake{m_wakeFd, POLLIN, 0};
            poll(&wake, 1, 1);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) return false;
        }
    });
}

ScriptedServer& ScriptedServer::sendSendKey(uint16_t code, const Bytes& key) {
    return add([this, code, key] {
        const auto length = kSendKeyLength.find(code);
        if (length == kSendKeyLength.end()) {
            fail("sendSendKey: " + std::to_string(code) + " is no send-key code");
            return false;
        }
        if (!writeAll(build(code, key))) return false;
        // The key is only pending here. Packets the client sent before seeing the message are
        // still under the old key, so handleFrame goes on using that until the answer arrives.
        InstallKey(m_pendingKey, key, length->second);
        m_pendingCode = code;
        m_pendingSendKey = true;
        return true;
    });
}

ScriptedServer& ScriptedServer::sendReceiveKey(uint16_t code, const Bytes& key) {
    return add([this, code, key] {
        const auto length = kReceiveKeyLength.find(code);
        if (length == kReceiveKeyLength.end()) {
            fail("sendReceiveKey: " + std::to_string(code) + " is no receive-key code");
            return false;
        }
        // The key message itself still travels under the key the client held before it.
        if (!writeAll(build(code, key))) return false;
        // The switch is immediate in this direction: TCP keeps the order, so the client has the
        // key message before the first frame that build enciphers with the new key.
        InstallKey(m_receiveKey, key, length->second);
        m_hasReceiveKey = true;
        return true;
    });
}

// Takes the next packet not yet expected, in order of arrival, including one that came before this
// step ran. Nothing is skipped: with packets 5 and 9 received, expecting 9 first fails on 5.
ScriptedServer& ScriptedServer::expectPacket(uint16_t code) {
    return add([this, code] {
        const bool arrived = serveUntil([&] { return m_received.size() > m_expected; });
        if (!arrived) {
            // An error raised while reading, such as a wrong checksum, has already been reported
            // and is the real cause, so the missing packet is not reported on top of it.
            if (!aborted()) fail("expectPacket: no packet " + std::to_string(code) + " arrived");
            return false;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        const uint16_t got = m_received[m_expected++].code;
        lock.unlock();
        if (got != code) {
            fail("expectPacket: wanted code " + std::to_string(code) + ", got " + std::to_string(got));
            return false;
        }
        return true;
    });
}

ScriptedServer& ScriptedServer::expectPacket(uint16_t code, const Bytes& body) {
    expectPacket(code);
    return add([this, code, body] {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The step queued just before has moved m_expected past the packet, hence the - 1.
        const Bytes got = m_received[m_expected - 1].body;
        lock.unlock();
        if (got != body) {
            fail("expectPacket: packet " + std::to_string(code) + " has a body of " + std::to_string(got.size()) +
                 " bytes that differs from the " + std::to_string(body.size()) + " expected");
            return false;
        }
        return true;
    });
}

// Each write starts again at the first size, and the last one repeats: sizes 1 and 3 cut ten bytes
// into 1, 3, 3, 3. Sizes must be above zero for writeAll to advance. An empty list returns to
// whole writes.
ScriptedServer& ScriptedServer::splitWrites(std::vector<size_t> sizes) {
    return add([this, sizes] {
        m_split = sizes;
        return true;
    });
}

// Makes loop() wait without reading the socket, so the client's data piles up in the TCP buffers
// until resume().
ScriptedServer& ScriptedServer::stall() {
    return add([this] {
        std::lock_guard<std::mutex> lock(m_mutex);
        // resume() may be called before this step is reached; such a call was counted and cancels
        // one stall, where otherwise the script would hang waiting for a resume already given.
        if (m_earlyResumes > 0)
            --m_earlyResumes;
        else
            m_stalled = true;
        return true;
    });
}

ScriptedServer& ScriptedServer::closeMidFrame(uint16_t code, const Bytes& body, size_t bytesSent) {
    return add([this, code, body, bytesSent] {
        Bytes bytes = build(code, body);
        // With a body of 10 the frame is 14 bytes, so bytesSent = 5 sends the header and one body
        // byte. A value beyond the frame sends all of it.
        bytes.resize(std::min(bytesSent, bytes.size()));
        const bool ok = writeAll(bytes);
        closeClient(false);
        return ok;
    });
}

ScriptedServer& ScriptedServer::close() {
    return add([this] {
        closeClient(false);
        return true;
    });
}

ScriptedServer& ScriptedServer::reset() {
    return add([this] {
        closeClient(true);
        return true;
    });
}

ScriptedServer& ScriptedServer::sendUrgent(uint8_t byte) {
    // The byte travels outside the framing and without a key, as TCP urgent data.
    return add([this, byte] {
        if (m_clientFd < 0 || ::send(m_clientFd, &byte, 1, MSG_OOB | MSG_NOSIGNAL) != 1) {
            fail("sendUrgent: cannot send");
            return false;
        }
        return true;
    });
}

// A frame limit of 0 means no limit: the time alone ends the flood, and reaching it is no failure.
ScriptedServer& ScriptedServer::flood(uint16_t code, double seconds) {
    return floodUntil(code, seconds, 0);
}

ScriptedServer& ScriptedServer::floodFrames(uint16_t code, uint32_t frames) {
    return floodUntil(code, m_options.timeoutSeconds, frames);
}

// Frames are written here directly and not through build or writeAll, so neither the receive key
// nor splitWrites touches them. Each body is a sequence number counting from 0, by which a reader
// can tell lost or reordered frames.
ScriptedServer& ScriptedServer::floodUntil(uint16_t code, double seconds, uint32_t frames) {
    return add([this, code, seconds, frames] {
        if (m_clientFd < 0) {
            fail("flood with no client connected");
            return false;
        }
        constexpr size_t kFrame = 8; // length word, code, u32 sequence
        constexpr size_t kBatch = 4096;
        Bytes batch(kFrame * kBatch);
        uint32_t next = 0;
        size_t pending = 0; // bytes of the batch not yet written
        size_t at = 0;
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline) {
            if (pending == 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Stop and frame limit are looked at only between batches, when pending is 0 and
                // next is exact.
                if (m_stop || (frames != 0 && next >= frames)) break;
            }
            if (pending == 0) {
                const size_t count = frames == 0 ? kBatch : std::min<size_t>(kBatch, frames - next);
                for (size_t i = 0; i < count; ++i) {
                    uint8_t* f = batch.data() + i * kFrame;
                    const uint32_t sequence = next + static_cast<uint32_t>(i);
                    f[0] = kFrame;
                    f[1] = 0;
                    f[2] = static_cast<uint8_t>(code & 0xFF);
                    f[3] = static_cast<uint8_t>(code >> 8);
                    std::memcpy(f + 4, &sequence, 4);
                }
                pending = count * kFrame;
            }
            pollfd p{m_clientFd, POLLOUT, 0};
            // The short poll and the non-blocking send keep a client that has stopped reading from
            // holding this loop past its deadline.
            if (poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = ::send(m_clientFd, batch.data() + at, pending, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) {
                fail("flood: write to the client failed");
                return false;
            }
            at += static_cast<size_t>(n);
            pending -= static_cast<size_t>(n);
            if (pending == 0) {
                next += static_cast<uint32_t>(at / kFrame);
                at = 0;
            }
        }
        // Only whole frames count: the rest of a cut batch is completed so that the stream stays framed.
        while (pending % kFrame != 0) {
            // If 13 bytes of a 32768-byte batch went out, 32755 are pending and 32755 % 8 = 3 more
            // complete the second frame. This send may block, unlike those above.
            const size_t rest = pending % kFrame;
            const ssize_t n = ::send(m_clientFd, batch.data() + at, rest, MSG_NOSIGNAL);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
            pending -= static_cast<size_t>(n);
        }
        const uint32_t sent = next + static_cast<uint32_t>(at / kFrame);
        // Stored only when the flood ends, so floodCount() shows the previous value while one is
        // running and after a write error.
        m_floodCount.store(sent);
        if (frames != 0 && sent < frames) {
            fail("flood: the client did not take every frame in time");
            return false;
        }
        return true;
    });
}

uint32_t ScriptedServer::floodCount() const {
    return m_floodCount.load();
}

ScriptedServer& ScriptedServer::serveUntilClosed() {
    return add([this] {
        for (;;) {
            Replies pushed;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop || m_clientClosed) return true;
                // The queue is emptied under the lock and written after it is released, because
                // build takes m_mutex itself and the mutex is not recursive.
                pushed.swap(m_pushed);
            }
            if (m_clientFd < 0) return true;
            for (const auto& [code, body] : pushed)
                if (!writeAll(build(code, body))) return false;
            readSome(1000);
        }
    });
}

// Only a serveUntilClosed step sends these packets; pushed at other times, they stay queued until
// such a step runs. The wake ends its read wait so that they leave at once.
void ScriptedServer::push(const Replies& packets) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pushed.insert(m_pushed.end(), packets.begin(), packets.end());
    }
    wake();
}

// The action runs on the server thread, and the client is not read meanwhile. It must not wait for
// waitIdle(), which cannot come true while this step is still running.
ScriptedServer& ScriptedServer::run(std::function<void()> action) {
    return add([action] {
        action();
        return true;
    });
}

// ---- Test thread ------------------------------------------------------------------------------------

bool ScriptedServer::waitFor(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(m_options.timeoutSeconds);
    std::unique_lock<std::mutex> lock(m_mutex);
    // done is called with m_mutex held, so it must read members directly: calling received() or
    // another locking accessor from it would deadlock. The second call tells a fulfilled condition
    // from a wait ended by stopping.
    return m_changed.wait_until(lock, deadline, [&] { return done() || m_stop; }) && done();
}

bool ScriptedServer::waitIdle() {
    return waitFor([this] { return m_steps.empty() && !m_running; });
}

void ScriptedServer::resume() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only one of the two happens: a stall in force is lifted, otherwise the resume is saved
        // for a later stall.
        if (m_stalled)
            m_stalled = false;
        else
            ++m_earlyResumes;
    }
    wake();
    m_changed.notify_all();
}

bool ScriptedServer::waitReceived(size_t count) {
    return waitFor([&] { return m_received.size() >= count; });
}

// Becomes true when readSome sees the client's end or a read error, not when the script itself
// closes the socket; accept() sets it back.
bool ScriptedServer::waitClientClosed() {
    return waitFor([this] { return m_clientClosed; });
}

std::vector<NetPacket> ScriptedServer::received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

bool ScriptedServer::aborted() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_aborted;
}

size_t ScriptedServer::receivedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received.size();
}

std::vector<std::string> ScriptedServer::errors() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errors;
}

size_t ScriptedServer::connections() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

// ---- Server thread ----------------------------------------------------------------------------------

void ScriptedServer::wake() {
    const uint64_t one = 1;
    (void)!write(m_wakeFd, &one, sizeof one);
}

// Locks m_mutex, so callers must have released it. Clearing the queue also lets waitIdle() finish
// after an error.
void ScriptedServer::fail(const std::string& what) {
    if (m_options.failOnError) ADD_FAILURE() << "scripted server: " << what;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_errors.push_back(what);
    m_aborted = true;
    m_steps.clear(); // the rest of the script would only report the same fault again
    m_changed.notify_all();
}

void ScriptedServer::loop() {
    for (;;) {
        std::function<bool()> step;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stop) return;
            if (m_stalled) {
                m_changed.wait(lock, [this] { return !m_stalled || m_stop; });
                continue;
            }
            if (!m_steps.empty()) {
                // Taking the step and setting m_running happen under one lock, otherwise
                // waitIdle() could see an empty queue before the last step has run. m_aborted is
                // cleared so that an earlier error does not end this step's serveUntil.
                step = std::move(m_steps.front().run);
                m_steps.pop_front();
                m_aborted = false;
                m_running = true;
            }
        }
        if (step) {
            // The result is not looked at: fail() is what drops the remaining steps, so a write
            // that returns false because the client has gone lets the script continue.
            step();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = false;
            m_changed.notify_all();
            continue;
        }
        readSome(1000); // idle: keep taking what the client sends; woken by a new step
    }
}

// done runs under m_mutex, as in waitFor. Reading here goes through readSome, so automatic replies
// and responders keep working while a step waits.
bool ScriptedServer::serveUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(m_options.timeoutSeconds);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (done()) return true;
            if (m_stop || m_aborted) return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || m_clientFd < 0) return false;
        readSome(static_cast<int>(left.count()));
    }
}

// Waits for either the client or a wake, whichever comes first, and returns false only when the
// connection has ended. A wake is drained so that the next poll can sleep again.
bool ScriptedServer::readSome(int timeoutMs) {
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_clientFd, POLLIN, 0}};
    const nfds_t count = m_clientFd >= 0 ? 2 : 1;
    poll(fds, count, timeoutMs);
    if (fds[0].revents & POLLIN) {
        uint64_t drained = 0;
        (void)!read(m_wakeFd, &drained, sizeof drained);
    }
    // A hang-up is read like data: recv first hands over what is still buffered and then reports
    // the end.
    if (count < 2 || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) return true;
    uint8_t buffer[16384];
    const ssize_t got = recv(m_clientFd, buffer, sizeof buffer, 0);
    if (got <= 0) {
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clientClosed = true;
        m_changed.notify_all();
        ::close(m_clientFd);
        m_clientFd = -1;
        return false;
    }
    m_inbox.insert(m_inbox.end(), buffer, buffer + got);
    takeFrames();
    return true;
}

// Cuts the inbox into frames, leaving an incomplete one for the next read. With 10 bytes holding a
// frame of 6 and the start of one of 8, the first is handled and 4 bytes stay.
void ScriptedServer::takeFrames() {
    size_t pos = 0;
    while (m_inbox.size() - pos >= 2) {
        const uint16_t length = Word(m_inbox, pos);
        // A length below the header size would leave pos standing or misaligned; where the next
        // frame begins is unknown after that, so the whole inbox is dropped.
        if (length < 4) {
            fail("client sent a frame of length " + std::to_string(length));
            m_inbox.clear();
            return;
        }
        if (m_inbox.size() - pos < length) break;
        handleFrame(Bytes(m_inbox.begin() + static_cast<std::ptrdiff_t>(pos),
                          m_inbox.begin() + static_cast<std::ptrdiff_t>(pos + length)));
        pos += length;
    }
    m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<std::ptrdiff_t>(pos));
}

void ScriptedServer::handleFrame(const Bytes& frame) {
    NetPacket packet;
    packet.code = Word(frame, 2);
    bool plainCode = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        plainCode = m_clientPlain.count(packet.code) > 0;
    }
    const uint8_t* key = nullptr;
    bool switchKey = false;
    // Six bytes are a header and a checksum slot with no body. A longer packet of the same code
    // does not count as the answer and is read under the old key.
    if (m_pendingSendKey && packet.code == m_pendingCode && frame.size() == 6) {
        key = m_pendingKey; // the answer to the key message: the first packet under the new key
        switchKey = true;
    } else if (m_hasSendKey && !plainCode) {
        key = m_sendKey;
    }
    if (key) {
        if (frame.size() < 6) {
            fail("packet " + std::to_string(packet.code) + " is too short for its checksum slot");
            return;
        }
        const size_t bodyLen = frame.size() - 6;
        // The checksum covers the two code bytes and the plain body, not the length word, so it
        // can be compared only after unscrambling.
        unsigned sum = frame[2] + frame[3];
        for (size_t i = 0; i < bodyLen; ++i) {
            const uint8_t plain = Unscramble(frame[4 + i], key[i % 64]);
            packet.body.push_back(plain);
            sum += plain;
        }
        // The slot holds the sum low byte first and continues the key positions of the body: after
        // 63 body bytes it uses key[63] and then key[0].
        const unsigned slot = Unscramble(frame[frame.size() - 2], key[bodyLen % 64]) |
                              (Unscramble(frame[frame.size() - 1], key[(bodyLen + 1) % 64]) << 8);
        if (slot != (sum & 0xFFFF)) {
            fail("packet " + std::to_string(packet.code) + " has a wrong checksum");
            return;
        }
        packet.scrambled = true;
        // The key is taken over only after the checksum has matched; a bad answer leaves the old
        // key and the pending one as they were.
        if (switchKey) {
            std::memcpy(m_sendKey, m_pendingKey, 64);
            m_hasSendKey = true;
            m_pendingSendKey = false;
        }
    } else {
        packet.body.assign(frame.begin() + 4, frame.end());
    }
    std::pair<uint16_t, Bytes> reply;
    bool autoReply = false;
    std::function<Replies(const NetPacket&)> responder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Numbered across the servers, so that a log of several servers keeps the order they were sent in.
        static std::atomic<uint64_t> arrivals{0};
        packet.arrival = ++arrivals;
        m_received.push_back(packet);
        const auto answer = m_responders.find(packet.code);
        if (answer != m_responders.end()) {
            // The answer is copied out and used after the lock is released, since build and
            // writeAll's error path lock m_mutex again.
            responder = answer->second;
        } else if (const auto it = m_autoReply.find(packet.code); it != m_autoReply.end()) {
            reply = it->second;
            autoReply = true;
        }
        m_changed.notify_all();
    }
    if (responder) {
        for (const auto& [code, body] : responder(packet)) writeAll(build(code, body));
    } else if (autoReply) {
        writeAll(build(reply.first, reply.second));
    }
}

Bytes ScriptedServer::build(uint16_t code, const Bytes& body) {
    // The length word would wrap, and the client would cut the stream at the wrong places.
    if (body.size() > 65535 - 4) {
        fail("a reply of code " + std::to_string(code) + " of " + std::to_string(body.size()) +
             " bytes does not fit a frame: not sent");
        return {};
    }
    Bytes f = frame(code, body);
    bool plainCode = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        plainCode = m_serverPlain.count(code) > 0;
    }
    // The walk starts behind the four header bytes, so length and code stay readable and the
    // client can cut the stream without a key.
    if (m_hasReceiveKey && !plainCode) Walk(m_receiveKey, f.data() + 4, f.size() - 4);
    return f;
}

bool ScriptedServer::writeAll(const Bytes& bytes) {
    if (m_clientFd < 0) {
        fail("write with no client connected");
        return false;
    }
    size_t pos = 0, piece = 0;
    while (pos < bytes.size()) {
        size_t size = bytes.size() - pos;
        if (!m_split.empty()) size = std::min(size, m_split[std::min(piece++, m_split.size() - 1)]);
        size_t done = 0;
        while (done < size) {
            // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise
            // SIGPIPE would by default end the whole test process.
            const ssize_t n = ::send(m_clientFd, bytes.data() + pos + done, size - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A client that has closed its end (it quit while an answer was on its way) is gone, as
                // a real server finds its players gone: no fault of the protocol.
                if (n < 0 && (errno == EPIPE || errno == ECONNRESET)) return false;
                fail("write to the client failed");
                return false;
            }
            done += static_cast<size_t>(n);
        }
        pos += size;
    }
    return true;
}

// Setting the descriptor to -1 makes a second call harmless, which accept() and the destructor
// rely on.
void ScriptedServer::closeClient(bool abortive) {
    if (m_clientFd < 0) return;
    if (abortive) {
        // Lingering for zero seconds makes close() discard unsent data and send a reset instead of
        // an orderly end.
        const linger hard{1, 0};
        setsockopt(m_clientFd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    ::close(m_clientFd);
    m_clientFd = -1;
}

} // namespace umbtest
