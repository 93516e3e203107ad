#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace umbtest {

using Bytes = std::vector<uint8_t>;

// One packet from the client, as the server read it, with the client's scrambling undone.
struct NetPacket {
    uint16_t code = 0;
    Bytes body;             // the plain body, behind the code word
    bool scrambled = false; // came scrambled with the client's send key (and its checksum was right)
    uint64_t arrival = 0;   // the order of arrival among the packets every server of the process received
};

// A game server on 127.0.0.1 for tests, one client connection at a time, speaking the server's side of the
// protocol byte for byte:
//
//   frames     u16 length (itself included), u16 code, body; cut from the stream independently of the
//              client's own framer.
//   keys       sendSendKey(code, key) gives the client its send key. Packets the client queued before
//              the key come plain; the client's 6-byte answer (same code) is the first packet scrambled
//              with it, and every later packet is unscrambled (inverse rotation, XOR) and its checksum
//              checked, except the codes set with setClientPlainCodes. sendReceiveKey(code, key) gives
//              the client its receive key: every later packet the server sends has its body XOR-walked,
//              except the codes set with setServerPlainCodes. Keys shorter than 64 bytes are stretched as
//              the client does.
//   errors     a wrong checksum, an unexpected packet, a bad frame or a step that timed out is an error:
//              it fails the running test (ADD_FAILURE, unless Options::failOnError is off), is kept in
//              errors(), and aborts the rest of the script.
//
// The script: every step method appends a step and returns *this, so steps chain. Steps run in order
// on the server's own thread, started by the constructor; steps may be appended while it runs. Between
// steps (and while waiting in accept or expect) the server keeps reading what the client sends, so a
// client never blocks on a server that is idle. Waiting steps give up after Options::timeoutSeconds of
// real time. The destructor stops the thread and closes every socket.
//
//   ScriptedServer server;
//   server.accept().sendSendKey(53, key16).expectPacket(53).sendPacket(21);
//   client.Connect(server.host(), server.port(), 2, 2);
//   ... poll the client until it saw 21 ...
//   EXPECT_TRUE(server.waitIdle());
class ScriptedServer {
public:
    struct Options {
        double timeoutSeconds = 5.0;
        bool failOnError = true;
        // Receive buffer of the accepted connections (0: the system's); a small one makes the client's
        // writes back up quickly while the server stalls.
        int receiveBufferBytes = 0;
        // Largest segment of the accepted connections (0: the loopback's own, about 64 KB). Segments of
        // a real network's size (1,400) keep the client's small receive window full, so that the server
        // writes as fast as the client reads; with loopback segments the window stays shut for tens of
        // milliseconds after every read.
        int segmentBytes = 0;
    };

    ScriptedServer();
    explicit ScriptedServer(Options options);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    static const char* host() { return "127.0.0.1"; }
    uint16_t port() const { return m_port; }

    // A frame as it stands on the wire, plain: [length][code][body].
    static Bytes frame(uint16_t code, const Bytes& body = {});

    // Codes that the client sends plain even once it holds its send key (no scrambling, no checksum).
    void setClientPlainCodes(std::set<uint16_t> codes);
    // Codes whose bodies the server sends unwalked even once the client holds its receive key.
    void setServerPlainCodes(std::set<uint16_t> codes);
    // Whenever a packet with `code` arrives, answer at once with `reply` (e.g. 33 ping -> 34 pong).
    void setAutoReply(uint16_t code, uint16_t replyCode, Bytes replyBody = {});
    void clearAutoReply(uint16_t code);
    // Whenever a packet with `code` arrives, `responder` (run on the server thread) gives the packets to
    // answer with, in order; it takes precedence over an auto-reply of the same code.
    using Replies = std::vector<std::pair<uint16_t, Bytes>>;
    void setResponder(uint16_t code, std::function<Replies(const NetPacket&)> responder);

    // Sends packets at once from any thread while the server serves a connection (serveUntilClosed):
    // what a real server sends unasked, as objects come into view and leave it. Dropped when no
    // connection is being served.
    void push(const Replies& packets);

    // ---- Script steps -------------------------------------------------------------------------------
    // Waits for the next client connection; a connection still open is closed first. Key state and the
    // write split start afresh for every connection.
    ScriptedServer& accept();
    // One packet, framed, its body walked with the client's receive key when it holds one.
    ScriptedServer& sendPacket(uint16_t code, const Bytes& body = {});
    // Several packets in a single write (split as splitWrites says).
    ScriptedServer& sendPackets(const std::vector<std::pair<uint16_t, Bytes>>& packets);
    // Bytes as they stand, no framing and no walk.
    ScriptedServer& sendBytes(const Bytes& raw);
    // Waits until the client's end has acknowledged every byte written so far: they wait in its receive
    // queue, and one poll of the client reads them all. A write returns before a loaded machine has
    // moved its bytes over loopback, so "written" alone does not say that.
    ScriptedServer& delivered();
    // Send-key message `code` carrying `key` (the answer is awaited by expectPacket(code)).
    ScriptedServer& sendSendKey(uint16_t code, const Bytes& key);
    // Receive-key message `code` carrying `key`; later packets are walked with it.
    ScriptedServer& sendReceiveKey(uint16_t code, const Bytes& key);
    // The next packet not yet expected must have this code (and this plain body).
    ScriptedServer& expectPacket(uint16_t code);
    ScriptedServer& expectPacket(uint16_t code, const Bytes& body);
    // Later writes go out as separate writes of these sizes (the last size repeats); {1} sends byte by
    // byte, {} whole.
    ScriptedServer& splitWrites(std::vector<size_t> sizes);
    // Stops reading and running steps until resume(); the client's writes back up meanwhile. A resume()
    // that comes before its stall step has run cancels that stall.
    ScriptedServer& stall();
    // Sends the first `bytesSent` bytes of the packet, then closes.
    ScriptedServer& closeMidFrame(uint16_t code, const Bytes& body, size_t bytesSent);
    // Orderly close (the client reads end of stream).
    ScriptedServer& close();
    // Abortive close (the client sees a reset).
    ScriptedServer& reset();
    // One out-of-band byte: an exceptional condition on the client's socket.
    ScriptedServer& sendUrgent(uint8_t byte = 0x55);
    // Writes frames of `code` carrying a u32 sequence number (0, 1, 2, ...) as fast as the client takes
    // them, for `seconds` of real time; floodCount() then tells how many went out.
    ScriptedServer& flood(uint16_t code, double seconds);
    // The same flood of exactly `frames` frames, however long the client takes (up to the server's
    // time-out, a failure).
    ScriptedServer& floodFrames(uint16_t code, uint32_t frames);
    // Keeps serving (auto-replies, responders) until the client closes its end or the server stops,
    // with no time-out: the step of a server that waits for its client as long as it takes.
    ScriptedServer& serveUntilClosed();
    // Runs `action` on the server thread at this point of the script.
    ScriptedServer& run(std::function<void()> action);

    // ---- From the test's thread ---------------------------------------------------------------------
    // True once every step appended so far has run (or the script was aborted by an error).
    bool waitIdle();
    void resume();
    // Waits until at least `count` packets arrived in total.
    bool waitReceived(size_t count);
    // Waits until the client closed its end of the current connection.
    bool waitClientClosed();
    std::vector<NetPacket> received() const;
    size_t receivedCount() const;
    std::vector<std::string> errors() const;
    size_t connections() const;
    uint32_t floodCount() const;

private:
    struct Step {
        std::function<bool()> run; // false: the step failed (the error is recorded)
    };
    ScriptedServer& add(std::function<bool()> step);
    // frames 0: as many as `seconds` allow.
    ScriptedServer& floodUntil(uint16_t code, double seconds, uint32_t frames);
    void loop();
    // Reads until `done` holds (checked under the lock), the client closes or the time-out passes.
    bool serveUntil(const std::function<bool()>& done);
    bool readSome(int timeoutMs); // reads what is there (or waits up to timeoutMs); false on close
    void takeFrames();
    void handleFrame(const Bytes& frame);
    bool writeAll(const Bytes& bytes); // honours the write split
    Bytes build(uint16_t code, const Bytes& body);
    void fail(const std::string& what);
    void closeClient(bool abortive);
    bool waitFor(const std::function<bool()>& done);
    void wake();
    bool aborted() const;

    Options m_options;
    uint16_t m_port = 0;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    Replies m_pushed; // under m_mutex
    std::condition_variable m_changed;
    std::deque<Step> m_steps;
    bool m_running = false; // a step is running
    bool m_stalled = false;
    int m_earlyResumes = 0; // resume() calls that found no stall yet
    bool m_stop = false;
    bool m_aborted = false; // an error ended the running step and the rest of the script
    std::vector<NetPacket> m_received;
    std::vector<std::string> m_errors;
    bool m_clientClosed = false;
    size_t m_connections = 0;
    std::atomic<uint32_t> m_floodCount{0}; // read by the test thread without the lock
    std::set<uint16_t> m_clientPlain;
    std::set<uint16_t> m_serverPlain;
    std::map<uint16_t, std::pair<uint16_t, Bytes>> m_autoReply;
    std::map<uint16_t, std::function<Replies(const NetPacket&)>> m_responders;

    // Server thread only.
    int m_clientFd = -1;
    Bytes m_inbox;
    size_t m_expected = 0; // packets consumed by expectPacket
    std::vector<size_t> m_split;
    bool m_hasSendKey = false;
    uint8_t m_sendKey[64] = {};
    bool m_pendingSendKey = false;
    uint16_t m_pendingCode = 0;
    uint8_t m_pendingKey[64] = {};
    bool m_hasReceiveKey = false;
    uint8_t m_receiveKey[64] = {};
};

} // namespace umbtest
