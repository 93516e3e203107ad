#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "core/Ar.h"
#include "core/ArEncryption.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "net/NetMobile.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"

using plat::core::Clock;
using umbtest::Bytes;
using umbtest::NetPacket;
using umbtest::ScriptedServer;

namespace {

// A connection that records what its handlers receive.
class RecordingConnection : public CNetMobile {
public:
    struct Message {
        unsigned short code;
        Bytes body;
    };
    std::vector<unsigned short> sys;
    std::vector<Message> user;
    std::vector<unsigned short> order; // system and user codes in the order they reached a handler
    bool handlerOffMainThread = false;
    std::function<void(unsigned short)> onSys;
    std::function<void(unsigned short, const unsigned char*, size_t)> onUser;

    void SysMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        if (!plat::core::isMainThread()) handlerOffMainThread = true;
        sys.push_back(static_cast<unsigned short>(data[0] | data[1] << 8));
        order.push_back(sys.back());
        (void)len;
        if (onSys) onSys(sys.back());
    }
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        if (!plat::core::isMainThread()) handlerOffMainThread = true;
        user.push_back({static_cast<unsigned short>(data[0] | data[1] << 8), Bytes(data + 2, data + len)});
        order.push_back(user.back().code);
        if (onUser) onUser(user.back().code, data + 2, len - 2);
    }
    size_t Count(unsigned short code) const { return static_cast<size_t>(std::count(sys.begin(), sys.end(), code)); }
};

// A request built the way every sender builds it.
// Whether the connection queued it.
bool SendRequest(CNetMobile& connection, unsigned short code, const Bytes& body) {
    CArEncryption ar(connection.IsEncryptionMode(), connection.GetEncryptionKey(), 4, false);
    ar.CAr::PutWord(0);
    ar.CAr::PutWord(code);
    if (!body.empty()) ar.Write(body.data(), static_cast<unsigned>(body.size()));
    if (connection.IsEncryptionMode()) ar.CAr::PutWord(0);
    ar.CAr::SetWord(0, static_cast<unsigned short>(ar.GetOffset()));
    int len = 0;
    unsigned char* buffer = ar.GetBuffer(&len);
    return connection.SendEncryption(buffer, static_cast<unsigned long>(len), 0, true, ar.GetChecksum());
}

// A plain request, as the packets that carry the player's text go.
void SendPlain(CNetMobile& connection, unsigned short code, const Bytes& body) {
    CAr ar;
    ar.PutWord(0);
    ar.PutWord(code);
    if (!body.empty()) ar.Write(body.data(), static_cast<unsigned>(body.size()));
    ar.SetWord(0, static_cast<unsigned short>(ar.GetOffset()));
    int len = 0;
    unsigned char* buffer = ar.GetBuffer(&len);
    connection.Send(buffer, static_cast<unsigned long>(len), 0);
}

Bytes Pattern(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 31 + (i >> 8));
    return b;
}

// Real-time bound on every wait of these tests; the waits end as soon as their condition holds.
constexpr auto kWait = std::chrono::seconds(5);

bool WaitUntil(const std::function<bool()>& done, std::chrono::duration<double> wait = kWait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A port on 127.0.0.1 that nobody listens on.
uint16_t ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    (void)bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    close(fd);
    return ntohs(addr.sin_port);
}

class NetMobileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useStepped();
        CNetMobile::ResetSleepTime();
    }
    void TearDown() override {
        EXPECT_FALSE(conn.handlerOffMainThread);
        Clock::useReal();
    }

    // Polls the connection until the condition holds.
    bool Poll(const std::function<bool()>& done) {
        return WaitUntil([&] {
            conn.ReceiveMessage();
            return done();
        });
    }

    void ConnectNow() {
        server->accept();
        ASSERT_TRUE(conn.Connect(ScriptedServer::host(), server->port(), BUFFER_LARGE, BUFFER_LARGE));
        ASSERT_TRUE(Poll([&] { return conn.IsConnected(); }));
        ASSERT_TRUE(server->waitIdle());
    }

    // Gives the connection its send key and waits until the server holds the answer.
    void KeyNow(unsigned short code, const Bytes& key) {
        server->sendSendKey(code, key).expectPacket(code, {});
        ASSERT_TRUE(Poll([&] { return conn.IsEncryptionMode(); }));
        ASSERT_TRUE(server->waitIdle());
    }

    std::unique_ptr<ScriptedServer> server = std::make_unique<ScriptedServer>();
    RecordingConnection conn;
};

} // namespace

TEST_F(NetMobileTest, ConnectsOnItsConnectorThread) {
    server->accept();
    ASSERT_TRUE(conn.Connect(ScriptedServer::host(), server->port(), BUFFER_LARGE, BUFFER_LARGE));
    EXPECT_FALSE(conn.Connect(ScriptedServer::host(), server->port())) << "a second connect while one is pending";
    EXPECT_FALSE(conn.IsConnected());
    ASSERT_TRUE(Poll([&] { return !conn.sys.empty(); }));
    EXPECT_EQ(conn.sys, (std::vector<unsigned short>{NETSYS_CONNECTED}));
    EXPECT_TRUE(conn.IsConnected());
    EXPECT_FALSE(conn.Connect(ScriptedServer::host(), server->port())) << "connect while connected";
    EXPECT_TRUE(server->waitIdle());
}

TEST_F(NetMobileTest, ClosedPortFailsAndTheConnectionCanTryAgain) {
    const uint16_t port = ClosedPort();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(conn.Connect(ScriptedServer::host(), port));
        ASSERT_TRUE(Poll([&] { return conn.sys.size() == static_cast<size_t>(attempt + 1); }));
        EXPECT_EQ(conn.sys.back(), NETSYS_CONNECT_FAILED);
        EXPECT_FALSE(conn.IsConnected());
    }
    conn.sys.clear();
    ConnectNow(); // and the same object connects when the server is there
    EXPECT_EQ(conn.sys, (std::vector<unsigned short>{NETSYS_CONNECTED}));
}

TEST_F(NetMobileTest, FramesArriveWholeWhateverTheServersWrites) {
    struct Case {
        const char* name;
        std::vector<size_t> writes;
    };
    const Case cases[] = {{"whole", {}}, {"8 KB writes", {8192}}, {"odd writes", {3, 8191, 5}}, {"byte by byte", {1}}};
    const std::vector<std::pair<uint16_t, Bytes>> packets = {
        {300, Pattern(20000, 1)}, {301, {}}, {302, Pattern(1024, 2)}, {303, Pattern(2, 3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server = std::make_unique<ScriptedServer>();
        conn.user.clear();
        ConnectNow();
        server->splitWrites(c.writes).sendPackets(packets);
        ASSERT_TRUE(Poll([&] { return conn.user.size() == packets.size(); }));
        for (size_t i = 0; i < packets.size(); ++i) {
            EXPECT_EQ(conn.user[i].code, packets[i].first);
            EXPECT_EQ(conn.user[i].body, packets[i].second);
        }
        conn.Disconnect(false);
    }
}

// The poll's budget runs on the stepped clock: frames that cost no time are handed out together in one
// poll, whatever the machine's speed; frames that each take more than the budget, one a poll.
TEST_F(NetMobileTest, FramesOfOneReadAreAllDispatchedInOnePollWithinItsBudget) {
    ConnectNow();
    server->sendPackets({{400, {1}}, {401, {2, 2}}, {402, {3, 3, 3}}}).delivered();
    ASSERT_TRUE(server->waitIdle());
    conn.ReceiveMessage();
    ASSERT_EQ(conn.user.size(), 3u);
    EXPECT_EQ(conn.user[0].code, 400);
    EXPECT_EQ(conn.user[2].body, (Bytes{3, 3, 3}));

    conn.user.clear();
    conn.onUser = [](unsigned short, const unsigned char*, size_t) {
        Clock::advance(1.5 * CNetMobile::kPollBudgetUs * 1e-6);
    };
    server->sendPackets({{500, {1}}, {501, {2}}, {502, {3}}}).delivered();
    ASSERT_TRUE(server->waitIdle());
    for (size_t poll = 1; poll <= 3; ++poll) {
        SCOPED_TRACE(poll);
        ASSERT_TRUE(WaitUntil([&] {
            conn.ReceiveMessage();
            return conn.user.size() >= poll;
        }));
        EXPECT_EQ(conn.user.size(), poll) << "one frame spent the poll's budget";
    }
    EXPECT_EQ(conn.user[2].code, 502);
}

// A frame of its length word alone holds no message: the client says so in one line and reads on.
TEST_F(NetMobileTest, AFrameWithoutACodeIsLoggedAndTheNextFrameArrives) {
    ConnectNow();
    const size_t logged = plat::core::Log::written();
    server->sendBytes({0x02, 0x00}).sendPacket(410, {7});
    ASSERT_TRUE(Poll([&] { return !conn.user.empty(); }));
    EXPECT_EQ(conn.user[0].code, 410);
    EXPECT_EQ(conn.user[0].body, (Bytes{7}));
    int lines = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
        if (entry.text.find("a frame of 2 bytes carries no message code") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(NetMobileTest, EverySendKeyIsAnsweredUnderTheNewKey) {
    struct Case {
        unsigned short code;
        size_t length;
    };
    for (const Case c : {Case{37, 64}, Case{49, 32}, Case{46, 58}, Case{53, 16}, Case{67, 20}}) {
        SCOPED_TRACE(c.code);
        server = std::make_unique<ScriptedServer>();
        ConnectNow();
        // Queued before the key: goes out plain, with no checksum slot.
        SendRequest(conn, 700, {1, 2, 3});
        EXPECT_FALSE(conn.IsEncryptionMode());
        server->expectPacket(700, {1, 2, 3});
        KeyNow(c.code, Pattern(c.length, static_cast<uint8_t>(c.code)));
        // After the key: scrambled with the stretched key and checked by the server.
        SendRequest(conn, 701, Pattern(300, 9));
        server->expectPacket(701, Pattern(300, 9));
        ASSERT_TRUE(server->waitIdle());
        const auto got = server->received();
        ASSERT_EQ(got.size(), 3u);
        EXPECT_FALSE(got[0].scrambled);
        EXPECT_TRUE(got[1].scrambled) << "the answer is the first packet under the new key";
        EXPECT_EQ(got[1].code, c.code);
        EXPECT_TRUE(got[2].scrambled);
        EXPECT_EQ(conn.GetEncryptionKey()[63], Pattern(c.length, static_cast<uint8_t>(c.code))[63 % c.length]);
        conn.Disconnect(false);
    }
}

TEST_F(NetMobileTest, PlainPacketsStayPlainUnderTheSendKey) {
    ConnectNow();
    KeyNow(37, Pattern(64, 5));
    server->setClientPlainCodes({543});
    SendPlain(conn, 543, {'h', 'i'});
    SendRequest(conn, 702, {7});
    server->expectPacket(543, {'h', 'i'}).expectPacket(702, {7});
    ASSERT_TRUE(server->waitIdle());
    EXPECT_FALSE(server->received()[1].scrambled);
}

TEST_F(NetMobileTest, ReceiveKeysWalkEveryLaterBodyExceptExcludedCodes) {
    for (unsigned short code : {98, 99, 100, 101, 102}) {
        SCOPED_TRACE(code);
        server = std::make_unique<ScriptedServer>();
        server->setServerPlainCodes({543});
        conn.user.clear();
        conn.AddExcludeEncryptionType(543);
        ConnectNow();
        server
            ->sendPacket(300, {1, 2}) // before the key: plain
            .sendReceiveKey(code, Pattern(64, static_cast<uint8_t>(code)))
            .sendPacket(301, Pattern(500, 4))
            .sendPacket(543, {'c', 'h', 'a', 't'})
            .sendReceiveKey(98, Pattern(64, 200)) // a later key arrives walked with the earlier one
            .sendPacket(302, Pattern(70, 6));
        ASSERT_TRUE(Poll([&] { return conn.user.size() == 4; }));
        EXPECT_EQ(conn.user[0].body, (Bytes{1, 2}));
        EXPECT_EQ(conn.user[1].body, Pattern(500, 4));
        EXPECT_EQ(conn.user[2].body, (Bytes{'c', 'h', 'a', 't'}));
        EXPECT_EQ(conn.user[3].body, Pattern(70, 6));
        EXPECT_TRUE(conn.IsDecryptMode());
        conn.Disconnect(false);
    }
}

TEST_F(NetMobileTest, ShortKeyMessageKeepsTheMissingBytesZero) {
    ConnectNow();
    // A 64-byte send key with only 10 bytes given: the rest stays as Connect left it (zero).
    server->sendPacket(37, Pattern(10, 1)).expectPacket(37);
    ASSERT_TRUE(Poll([&] { return conn.IsEncryptionMode(); }));
    const unsigned char* key = conn.GetEncryptionKey();
    EXPECT_EQ(Bytes(key, key + 10), Pattern(10, 1));
    EXPECT_EQ(Bytes(key + 10, key + 64), Bytes(54, 0));
    ASSERT_TRUE(server->waitIdle());
}

TEST_F(NetMobileTest, KeysEndWithTheConnection) {
    ConnectNow();
    KeyNow(53, Pattern(16, 1));
    server->sendReceiveKey(101, Pattern(16, 2));
    ASSERT_TRUE(Poll([&] { return conn.IsDecryptMode(); }));
    conn.Disconnect(false);
    EXPECT_FALSE(conn.IsEncryptionMode());
    EXPECT_FALSE(conn.IsDecryptMode());
    // The next connection starts plain both ways.
    conn.user.clear();
    ConnectNow();
    SendRequest(conn, 703, {1});
    server->expectPacket(703, {1}).sendPacket(304, {5, 6});
    ASSERT_TRUE(Poll([&] { return conn.user.size() == 1; }));
    EXPECT_EQ(conn.user[0].body, (Bytes{5, 6}));
    ASSERT_TRUE(server->waitIdle());
    EXPECT_FALSE(server->received().back().scrambled);
}

TEST_F(NetMobileTest, ServerSystemCodesReachTheKeyLogicBeforeTheHandler) {
    ConnectNow();
    // What the handler sees when each code reaches it: the key it carries is already in use.
    std::vector<std::pair<unsigned short, bool>> seen;
    conn.onSys = [&](unsigned short code) {
        seen.emplace_back(code, code == 98 ? conn.IsDecryptMode() : conn.IsEncryptionMode());
    };
    server->sendPacket(NETSYS_READY)
        .sendSendKey(37, Pattern(64, 3))
        .expectPacket(37)
        .sendReceiveKey(98, Pattern(64, 4))
        .sendPacket(NETSYS_READY);
    ASSERT_TRUE(Poll([&] { return seen.size() == 4; }));
    const std::vector<std::pair<unsigned short, bool>> expected = {
        {NETSYS_READY, false}, {37, true}, {98, true}, {NETSYS_READY, true}};
    EXPECT_EQ(seen, expected);
    ASSERT_TRUE(server->waitIdle());
    conn.onSys = nullptr;
}

TEST_F(NetMobileTest, FramesReceivedBeforeALossReachTheirHandlersBeforeClosed) {
    // Small enough to sit whole in the client's receive buffer, so that a reset discards none of it.
    const std::vector<std::pair<uint16_t, Bytes>> before = {{300, {1}}, {301, Pattern(1000, 2)}, {302, {}}};
    Bytes beforeBytes;
    for (const auto& [code, body] : before) {
        const Bytes f = ScriptedServer::frame(code, body);
        beforeBytes.insert(beforeBytes.end(), f.begin(), f.end());
    }
    auto withTail = [&](Bytes tail) {
        Bytes all = beforeBytes;
        all.insert(all.end(), tail.begin(), tail.end());
        const Bytes next = ScriptedServer::frame(306, {6});
        all.insert(all.end(), next.begin(), next.end()); // never framed: it lies behind the fault
        return all;
    };
    struct Case {
        const char* name;
        std::function<void(ScriptedServer&)> loss; // the frames, then the fault, before the client reads
        const char* logged;                        // the client's log line for what it dropped
    };
    const Case cases[] = {
        {"orderly close", [&](ScriptedServer& s) { s.sendPackets(before).close(); }, nullptr},
        {"reset", [&](ScriptedServer& s) { s.sendPackets(before).reset(); }, nullptr},
        {"close mid-frame", [&](ScriptedServer& s) { s.sendPackets(before).closeMidFrame(305, Pattern(100, 1), 40); },
         "ended inside a frame; its 40 of 104 bytes are dropped"},
        {"close inside a length word", [&](ScriptedServer& s) { s.sendPackets(before).sendBytes({7}).close(); },
         "ended inside a length word"},
        {"exceptional condition", [&](ScriptedServer& s) { s.sendPackets(before).sendUrgent(); }, nullptr},
        {"length word 0",
         [&](ScriptedServer& s) {
             s.sendBytes(withTail({0, 0, 9, 9}));
         },
         "frame length 0"},
        {"length word 1",
         [&](ScriptedServer& s) {
             s.sendBytes(withTail({1, 0, 9, 9}));
         },
         "frame length 1"},
        {"length word 3",
         [&](ScriptedServer& s) {
             s.sendBytes(withTail({3, 0, 9, 9}));
         },
         "frame length 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server = std::make_unique<ScriptedServer>();
        conn.sys.clear();
        conn.user.clear();
        ConnectNow();
        conn.order.clear();
        plat::core::Log::clear();
        c.loss(*server);
        ASSERT_TRUE(server->waitIdle()); // the frames and the fault are all pending at the next poll
        ASSERT_TRUE(Poll([&] { return conn.Count(NETSYS_CLOSED) > 0; }));
        EXPECT_EQ(conn.order, (std::vector<unsigned short>{300, 301, 302, NETSYS_CLOSED}));
        ASSERT_EQ(conn.user.size(), 3u);
        EXPECT_EQ(conn.user[1].body, Pattern(1000, 2));
        EXPECT_FALSE(conn.IsConnected());
        EXPECT_FALSE(conn.IsSocketOpen());
        EXPECT_FALSE(conn.ReceiveMessage());
        EXPECT_EQ(conn.Count(NETSYS_CLOSED), 1u);
        if (c.logged) { EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, c.logged)); }
    }
}

TEST_F(NetMobileTest, HandlerThatClosesTheConnectionKeepsItsPacket) {
    ConnectNow();
    // The handler of 300 drops the connection, then reads on in its packet (freed under it, ASan would
    // say); nothing behind it is dispatched on the closed connection.
    Bytes seen;
    conn.onUser = [&](unsigned short code, const unsigned char* body, size_t size) {
        if (code != 300) return;
        conn.Disconnect(false);
        seen.assign(body, body + size);
    };
    server->sendPackets({{300, Pattern(600, 1)}, {301, {1}}, {302, {2}}});
    ASSERT_TRUE(server->waitIdle());
    ASSERT_TRUE(Poll([&] { return !conn.user.empty(); }));
    EXPECT_EQ(seen, Pattern(600, 1));
    conn.ReceiveMessage();
    EXPECT_EQ(conn.user.size(), 1u);
    EXPECT_FALSE(conn.IsConnected());
    conn.onUser = nullptr;
}

namespace {

// Counts the frames of a flood (u32 sequence numbers) and checks that none is lost or reordered.
class FloodConnection : public CNetMobile {
public:
    uint32_t next = 0;
    bool inOrder = true;
    // The client's (stepped) time each frame takes to handle, as a slow phone's chat line does (0: none).
    double secondsPerFrame = 0;
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        if (secondsPerFrame > 0) Clock::advance(secondsPerFrame);
        uint32_t sequence = 0;
        if (len != 6) {
            inOrder = false;
            return;
        }
        std::memcpy(&sequence, data + 2, 4);
        if (sequence != next) inOrder = false;
        next = sequence + 1;
    }
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

// A server whose segments have a real network's size (the client's small window then stays full) and
// a flood connection connected to it.
class NetMobileFloodTest : public NetMobileTest {
protected:
    void ConnectFlood(bool failOnError = true, double timeoutSeconds = 5.0) {
        ScriptedServer::Options network;
        network.segmentBytes = 1400;
        network.failOnError = failOnError;
        network.timeoutSeconds = timeoutSeconds;
        server = std::make_unique<ScriptedServer>(network);
        server->accept();
        ASSERT_TRUE(flood.Connect(ScriptedServer::host(), server->port()));
        ASSERT_TRUE(WaitUntil([&] {
            flood.ReceiveMessage();
            return flood.IsConnected();
        }));
        ASSERT_TRUE(server->waitIdle());
    }
    FloodConnection flood;
};

// What one poll may run past its budget: the frame and the read it finished after the budget ran out.
constexpr double kSlack = 0.020;

// A poll that ignored its budget would run for most of the stream, many times the slack. With
// sanitizers on a loaded machine a single poll can still be slowed past the slack (work sharing its
// core counts as its CPU time), so one such poll is let pass, within a wider bound.
static void ExpectPollsWithinBudget(size_t overBudget, double longest, double budget) {
    EXPECT_LE(overBudget, 1u) << "longest poll " << longest << " s";
    EXPECT_LT(longest, budget + 5 * kSlack);
}

TEST_F(NetMobileFloodTest, FloodIsHandledWithinEachPollsBudgetAndHeldToOneRead) {
    // The budget on the real clock, as a device runs it: this test judges the polls' real work.
    Clock::useReal();
    // A flood of a fixed number of frames, however long a loaded machine takes to carry them; the
    // server fails the test if the client stops taking them for its whole time-out.
    ConnectFlood(true, 120);
    constexpr uint32_t kFrames = 200000; // 1.6 MB, some 200 reads
    server->floodFrames(900, kFrames);

    // Each call stands for one frame of the client. It is judged on what it did: the frames it
    // handled (at most kMaxFramesPerPoll, so at most that many frames' reads), the bytes it held, and
    // its CPU time, not its wall time: a loaded machine may preempt the test, but only the work of the
    // call counts against its budget.
    const double budget = CNetMobile::kPollBudgetUs * 1e-6;
    double longest = 0;
    size_t overBudget = 0;
    uint32_t mostFrames = 0;
    size_t mostHeld = 0;
    size_t calls = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const double before = ThreadCpuSeconds();
            const uint32_t first = flood.next;
            flood.ReceiveMessage();
            const double spent = ThreadCpuSeconds() - before;
            longest = std::max(longest, spent);
            if (spent >= budget + kSlack) ++overBudget;
            mostFrames = std::max(mostFrames, flood.next - first);
            mostHeld = std::max(mostHeld, flood.GetHeldBytes());
            ++calls;
            return flood.next == kFrames || !flood.IsConnected() || !flood.inOrder;
        },
        std::chrono::seconds(120)))
        << flood.next << " frames of " << kFrames;
    EXPECT_TRUE(flood.inOrder);
    EXPECT_EQ(flood.next, kFrames);
    EXPECT_TRUE(flood.IsConnected());
    EXPECT_TRUE(server->waitIdle());
    EXPECT_EQ(server->floodCount(), kFrames);
    EXPECT_LE(mostFrames, static_cast<uint32_t>(CNetMobile::kMaxFramesPerPoll));
    // A flood of this size needs many polls: one that took it all would have ignored its bounds.
    EXPECT_GE(calls, static_cast<size_t>(kFrames / CNetMobile::kMaxFramesPerPoll));
    // The budget is checked after each frame: one more frame and one read may run past it.
    ExpectPollsWithinBudget(overBudget, longest, budget);
    // One read's frames at most, and the one frame it cut.
    EXPECT_LE(mostHeld, static_cast<size_t>(QUORINNET::CPacketProcessor::kReadSize + 8));
}

namespace {

// Collects the frames of one code whole and checks their bytes.
class LargeMessageConnection : public CNetMobile {
public:
    size_t frames = 0;
    size_t bytes = 0;
    bool intact = true;
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        const Bytes expected = Pattern(len - 2, static_cast<uint8_t>(frames));
        intact = intact && std::equal(expected.begin(), expected.end(), data + 2);
        ++frames;
        bytes += len + 2;
    }
};

} // namespace

TEST_F(NetMobileFloodTest, ATenMegabyteMessageIsReadOnWithinEachPollsBudget) {
    Clock::useReal(); // the polls' real work is judged, on the device's clock
    ScriptedServer::Options network;
    network.segmentBytes = 1400;
    network.timeoutSeconds = 30;
    server = std::make_unique<ScriptedServer>(network);
    server->accept();
    LargeMessageConnection large;
    ASSERT_TRUE(large.Connect(ScriptedServer::host(), server->port()));
    ASSERT_TRUE(WaitUntil([&] {
        large.ReceiveMessage();
        return large.IsConnected();
    }));
    ASSERT_TRUE(server->waitIdle());

    // 160 frames of the largest size: 10 MiB in one write, as a server sends a big message.
    constexpr size_t kFrames = 160;
    Bytes stream;
    for (size_t i = 0; i < kFrames; ++i) {
        const Bytes frame = ScriptedServer::frame(710, Pattern(65535 - 4, static_cast<uint8_t>(i)));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    server->sendBytes(stream);

    // Each call that takes bytes stands for one frame of the client (30 a second): a client drawing
    // its frames finds bytes waiting at every poll while the message streams in, and calls that find
    // none here only mean the test polled faster than the server wrote. CPU time counts against the
    // budget.
    const double budget = CNetMobile::kPollBudgetUs * 1e-6;
    double longest = 0;
    size_t polls = 0, mostHeld = 0, overBudget = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (large.frames < kFrames && large.IsConnected() && std::chrono::steady_clock::now() < giveUp) {
        const double before = ThreadCpuSeconds();
        const size_t had = large.bytes + static_cast<size_t>(large.GetPartialBytes());
        large.ReceiveMessage();
        const double spent = ThreadCpuSeconds() - before;
        longest = std::max(longest, spent);
        if (spent >= budget + kSlack) ++overBudget;
        mostHeld = std::max(mostHeld, large.GetHeldBytes());
        if (large.bytes + static_cast<size_t>(large.GetPartialBytes()) != had) ++polls;
    }
    EXPECT_EQ(large.frames, kFrames);
    EXPECT_EQ(large.bytes, stream.size());
    EXPECT_TRUE(large.intact);
    EXPECT_TRUE(large.IsConnected());
    // One read a poll took over 1,200 polls. The goal of a second of frames (30 polls) is the receive
    // benchmark's, in an optimised build; here sanitizers and a loaded machine slow the server's side
    // too, and the bound only tells reading on from one read a poll.
    EXPECT_LE(polls, 100u);
    ExpectPollsWithinBudget(overBudget, longest, budget);
    // The frames of one read, and the one frame being collected.
    EXPECT_LE(mostHeld, static_cast<size_t>(65535 + QUORINNET::CPacketProcessor::kReadSize));
    EXPECT_TRUE(server->waitIdle());
}

// A flood that takes the client longer than the ping time-out to work through, its frames each
// costing 300 us of the client's stepped time (a dozen frames a poll): the server's pong, written behind the
// flood, is awaited while the flood is still arriving and stops the watch in its turn; every frame
// arrives in order and the connection stays. Once the client has taken everything the server sent, a
// pong that did not come still closes the connection after the time-out, with a log line.
TEST_F(NetMobileFloodTest, APongBehindAFloodIsAwaitedWhileTheFloodIsWorkedThrough) {
    umbtest::TempDir dir; // the disconnect record of the time-out
    SetResourcePath(dir.path().c_str());
    ConnectFlood(true, 120);
    flood.SetKeepAlive(5.0, 10.0);
    flood.secondsPerFrame = 300e-6;
    server->setAutoReply(NETSYS_PING, NETSYS_PONG);
    const auto frame = [&] {
        Clock::advance(1.0 / 30);
        flood.ReceiveMessage();
    };
    // The ping goes out after 5 s without a request; the flood is on its way behind it.
    while (flood.GetPingWaitTime() == 0.0) frame();
    constexpr uint32_t kFrames = 10000;
    std::vector<std::pair<uint16_t, Bytes>> packets;
    for (uint32_t n = 0; n < kFrames; ++n) {
        Bytes body(4);
        std::memcpy(body.data(), &n, 4);
        packets.emplace_back(900, body);
    }
    server->sendPackets(packets);
    // A frame of the client is a thirtieth of a second of its clock once the flood reaches it.
    const size_t logged = plat::core::Log::written();
    const double pinged = Clock::steadySeconds();
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (flood.next == 0) {
                flood.ReceiveMessage();
            } else {
                frame();
            }
            return flood.next == kFrames || !flood.IsConnected();
        },
        std::chrono::seconds(120)));
    EXPECT_GT(Clock::steadySeconds() - pinged, 10.0) << "the flood outlasts the time-out on the client's clock";
    EXPECT_TRUE(flood.IsConnected()) << "dropped after " << flood.next << " frames";
    EXPECT_EQ(flood.next, kFrames);
    EXPECT_TRUE(flood.inOrder);
    // The pong came behind the last frame.
    ASSERT_TRUE(WaitUntil([&] {
        flood.ReceiveMessage();
        return flood.GetPingWaitTime() == 0.0;
    }));
    EXPECT_TRUE(plat::core::Log::entriesSince(logged).empty());

    // The server stops answering: caught up, the client closes after the time-out and says why.
    server->clearAutoReply(NETSYS_PING);
    while (flood.GetPingWaitTime() == 0.0 && flood.IsConnected()) frame();
    for (int n = 0; n < 10 * 30 + 2 && flood.IsConnected(); ++n) frame();
    EXPECT_FALSE(flood.IsConnected());
    size_t said = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
        if (entry.text.find("had no pong") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u);
}

TEST_F(NetMobileFloodTest, FloodBehindAnExceptionalConditionCannotKeepTheConnectionOpen) {
    ConnectFlood(false); // the flood's writes fail once the client has closed
    server->sendUrgent().flood(900, 2.0);
    // What arrived before the condition is handed out, then at most kDrainBytes more are read.
    ASSERT_TRUE(WaitUntil([&] {
        flood.ReceiveMessage();
        return !flood.IsConnected();
    }));
    EXPECT_TRUE(flood.inOrder);
    EXPECT_LE(flood.next * 8u,
              static_cast<uint32_t>(QUORINNET::CNetSock::kDrainBytes + QUORINNET::CPacketProcessor::kReadSize));
}

TEST_F(NetMobileTest, DisconnectRaisesClosedOnlyWithNoticeAndOnlyWhenConnected) {
    conn.Disconnect(true);
    EXPECT_TRUE(conn.sys.empty());
    ConnectNow();
    conn.sys.clear();
    conn.Disconnect(true);
    EXPECT_EQ(conn.sys, (std::vector<unsigned short>{NETSYS_CLOSED})) << "raised at once, inside the call";
    EXPECT_TRUE(server->waitClientClosed());
    conn.ReceiveMessage();
    EXPECT_EQ(conn.sys.size(), 1u);

    server = std::make_unique<ScriptedServer>();
    ConnectNow();
    conn.sys.clear();
    conn.Disconnect(false);
    conn.ReceiveMessage();
    EXPECT_TRUE(conn.sys.empty());
}

// A packet dropped for want of a connection is not reported as sent: the caller is told.
TEST_F(NetMobileTest, NothingIsWrittenWhileNotConnected) {
    EXPECT_FALSE(SendRequest(conn, 704, {1})) << "no connection at all";
    server->accept();
    ASSERT_TRUE(conn.Connect(ScriptedServer::host(), server->port()));
    ASSERT_TRUE(server->waitIdle());
    EXPECT_FALSE(SendRequest(conn, 705, {2})) << "connecting: 17 not delivered yet";
    ASSERT_TRUE(Poll([&] { return conn.IsConnected(); }));
    EXPECT_TRUE(SendRequest(conn, 706, {3}));
    server->expectPacket(706, {3});
    ASSERT_TRUE(server->waitIdle());
    conn.Disconnect(false);
    EXPECT_FALSE(SendRequest(conn, 707, {4})) << "after close";
    ASSERT_TRUE(server->waitClientClosed());
    EXPECT_EQ(server->received().size(), 1u);
}

TEST_F(NetMobileTest, PacketsOfAClosedConnectionNeverReachTheNextOne) {
    // The first server stalls with a small window, so that most of a burst is still queued (or half
    // written) when the connection is closed; the next connection very likely gets the same descriptor.
    ScriptedServer::Options small;
    small.receiveBufferBytes = 4096;
    server = std::make_unique<ScriptedServer>(small);
    ConnectNow();
    server->stall();
    for (int i = 0; i < 300; ++i) SendRequest(conn, 708, Pattern(60000, static_cast<uint8_t>(i)));
    conn.Disconnect(false);

    auto next = std::make_unique<ScriptedServer>();
    next->accept();
    ASSERT_TRUE(conn.Connect(ScriptedServer::host(), next->port()));
    ASSERT_TRUE(Poll([&] { return conn.IsConnected(); }));
    SendRequest(conn, 709, {1});
    SendRequest(conn, 710, {2});
    next->expectPacket(709, {1}).expectPacket(710, {2});
    EXPECT_TRUE(next->waitIdle());
    server->resume();
}

TEST_F(NetMobileTest, ShortWritesAreCompleted) {
    // 6 MB checked byte for byte: with sanitizers on a loaded machine one packet can take longer than
    // the default wait of a step.
    ScriptedServer::Options slow;
    slow.timeoutSeconds = 60;
    server = std::make_unique<ScriptedServer>(slow);
    ConnectNow();
    KeyNow(37, Pattern(64, 3));
    // More than the socket buffers hold while the server stalls (the server's window does not grow while
    // it reads nothing, the client's send buffer stops at 4 MB): writes come back short and must be
    // continued, or the server would lose the framing.
    server->stall();
    const int count = 100;
    for (int i = 0; i < count; ++i) SendRequest(conn, 711, Pattern(60000, static_cast<uint8_t>(i)));
    for (int i = 0; i < count; ++i) server->expectPacket(711, Pattern(60000, static_cast<uint8_t>(i)));
    server->resume();
    EXPECT_TRUE(server->waitIdle());
    EXPECT_EQ(server->receivedCount(), static_cast<size_t>(count + 1));
    EXPECT_EQ(conn.Count(NETSYS_CLOSED), 0u);
}

TEST_F(NetMobileTest, WriteThatCannotCompleteClosesTheConnection) {
    struct Case {
        const char* name;
        bool reset;
    };
    for (const Case c : {Case{"server stalls past the send time-out", false}, Case{"server resets", true}}) {
        SCOPED_TRACE(c.name);
        ScriptedServer::Options small;
        small.receiveBufferBytes = 4096;
        server = std::make_unique<ScriptedServer>(small);
        conn.sys.clear();
        const int timeout = QUORINNET::CNetSock::GetSendTimeout();
        QUORINNET::CNetSock::SetSendTimeout(c.reset ? timeout : 100);
        ConnectNow();
        if (c.reset)
            server->reset();
        else
            server->stall();
        for (int i = 0; i < 300; ++i) SendRequest(conn, 712, Pattern(60000, static_cast<uint8_t>(i)));
        EXPECT_TRUE(Poll([&] { return conn.Count(NETSYS_CLOSED) == 1; }));
        EXPECT_FALSE(conn.IsConnected());
        QUORINNET::CNetSock::SetSendTimeout(timeout);
        server->resume();
    }
}

TEST_F(NetMobileTest, KeepAliveModeSendsEveryIntervalWithoutTraffic) {
    ConnectNow();
    conn.SetKeepAlive(5.0, 0.0);
    auto step = [&](double seconds) {
        Clock::advance(seconds);
        conn.ReceiveMessage();
    };
    step(4.9);                   // t = 4.9: nothing yet
    step(0.2);                   // t = 5.1: keep-alive
    step(3.0);                   // t = 8.1
    SendRequest(conn, 713, {1}); // resets the timer: next keep-alive at 13.1
    step(4.9);                   // t = 13.0: nothing
    step(0.2);                   // t = 13.2: keep-alive
    step(30.0);                  // silence never disconnects: one more keep-alive
    SendRequest(conn, 714, {});  // marks the end of the sequence
    server->expectPacket(NETSYS_KEEPALIVE, {})
        .expectPacket(713, {1})
        .expectPacket(NETSYS_KEEPALIVE, {})
        .expectPacket(NETSYS_KEEPALIVE, {})
        .expectPacket(714, {});
    EXPECT_TRUE(server->waitIdle());
    EXPECT_TRUE(conn.IsConnected());
    EXPECT_EQ(conn.sys.size(), 1u); // only 17
}

// A connection's first requests go out through the room it was made with: a burst longer than the
// queue's first ring, of sizes on both sides of the first record's room, plain and then under a send
// key, reaches the server whole and in order.
TEST_F(NetMobileTest, AFreshConnectionsFirstBurstsArriveWholeAndInOrder) {
    ConnectNow();
    const size_t sizes[] = {0, 1, 200, 251, 252, 253, 300, 4000, 5000, 2, 252, 60000};
    auto burst = [&](unsigned short code) {
        for (int round = 0; round < 3; ++round)
            for (size_t i = 0; i < std::size(sizes); ++i) {
                const Bytes body = Pattern(sizes[i], static_cast<uint8_t>(round * 16 + i));
                ASSERT_TRUE(SendRequest(conn, code, body));
                server->expectPacket(code, body);
            }
    };
    burst(716);
    ASSERT_TRUE(server->waitIdle());
    KeyNow(37, Pattern(64, 5));
    burst(717);
    EXPECT_TRUE(server->waitIdle());
    EXPECT_EQ(server->receivedCount(), 2 * 3 * std::size(sizes) + 1);
    EXPECT_EQ(conn.Count(NETSYS_CLOSED), 0u);
}

TEST_F(NetMobileTest, NothingIsSentBeforeTheFirstSetKeepAlive) {
    ConnectNow();
    Clock::advance(100.0);
    conn.ReceiveMessage();
    SendRequest(conn, 715, {});
    server->expectPacket(715, {});
    EXPECT_TRUE(server->waitIdle());
}

TEST_F(NetMobileTest, PingModeWatchesThePong) {
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    ConnectNow();
    KeyNow(53, Pattern(16, 8));
    conn.SetKeepAlive(5.0, 10.0);
    auto step = [&](double seconds) {
        Clock::advance(seconds);
        conn.ReceiveMessage();
    };

    step(4.9);
    EXPECT_EQ(conn.GetPingWaitTime(), 0.0);
    step(0.2); // the ping leaves 5 s after the last packet
    server->expectPacket(NETSYS_PING, {});
    ASSERT_TRUE(server->waitIdle());
    EXPECT_TRUE(server->received().back().scrambled);

    // A pong after 1 s: no system message but the pong itself, which reaches the handler after the
    // ping watch was stopped.
    step(1.0);
    bool watchStoppedFirst = false;
    conn.onSys = [&](unsigned short code) {
        if (code == NETSYS_PONG) watchStoppedFirst = conn.GetPingWaitTime() == 0;
    };
    server->sendPacket(NETSYS_PONG);
    ASSERT_TRUE(Poll([&] { return conn.Count(NETSYS_PONG) == 1; }));
    EXPECT_TRUE(watchStoppedFirst);
    step(3.0);
    EXPECT_EQ(conn.Count(NETSYS_SLOW), 0u);

    // The next ping 5 s after the last one, then no pong: 20 once after 2 s, 18 after 10 s.
    step(2.1);
    server->expectPacket(NETSYS_PING, {});
    ASSERT_TRUE(server->waitIdle());
    step(1.9);
    conn.ReceiveMessage();
    EXPECT_EQ(conn.Count(NETSYS_SLOW), 0u);
    step(0.2);             // 2.1 s: raised ...
    conn.ReceiveMessage(); // ... and delivered at the next poll
    EXPECT_EQ(conn.Count(NETSYS_SLOW), 1u);
    step(5.0);
    conn.ReceiveMessage();
    EXPECT_EQ(conn.Count(NETSYS_SLOW), 1u);
    EXPECT_TRUE(conn.IsConnected());
    step(3.0); // 10.1 s
    EXPECT_EQ(conn.Count(NETSYS_CLOSED), 1u);
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_TRUE(server->waitClientClosed());
    const std::string log = dir.read("disconnect_log.txt");
    EXPECT_EQ(log.rfind("disconnect_id 7\ndisconnect_time ", 0), 0u) << log;
}

TEST_F(NetMobileTest, ByteCountsAndPingWatch) {
    ConnectNow();
    SendRequest(conn, 716, Pattern(10, 1)); // 14 bytes
    SendPlain(conn, 717, Pattern(100, 2));  // 104 bytes
    server->expectPacket(716).expectPacket(717);
    EXPECT_TRUE(server->waitIdle());
    EXPECT_TRUE(WaitUntil([&] { return conn.GetAccSendPacketSize() == 118u; }));
    server->sendPackets({{318, Pattern(6, 1)}, {33, {}}, {319, {}}}); // 8 + 2 + 2 bytes without length words
    ASSERT_TRUE(Poll([&] { return conn.user.size() == 2; }));
    EXPECT_EQ(conn.GetAccRecvPacketSize(), 12u);

    conn.SetKeepAlive(1.0, 10.0);
    Clock::advance(1.0);
    conn.ReceiveMessage();
    Clock::advance(0.75);
    EXPECT_NEAR(conn.GetPingWaitTime(), 0.75, 1e-6);
}

// In the background the sender pauses 200 ms after each packet; with a pause of a minute the test
// shows that the pause keeps the next packet back and that closing the connection ends it at once.
TEST_F(NetMobileTest, TheSendersPauseHoldsTheNextPacketButNotTheShutdown) {
    using SteadyClock = std::chrono::steady_clock;
    auto sender = std::make_unique<RecordingConnection>();
    server->accept();
    ASSERT_TRUE(sender->Connect(ScriptedServer::host(), server->port()));
    ASSERT_TRUE(WaitUntil([&] {
        sender->ReceiveMessage();
        return sender->IsConnected();
    }));
    ASSERT_TRUE(server->waitIdle());
    CNetMobile::SetSleepTime(60000);
    SendRequest(*sender, 720, {1});
    server->expectPacket(720, {1});
    ASSERT_TRUE(server->waitIdle());
    SendRequest(*sender, 721, {2}); // waits out the pause that the first packet began

    const SteadyClock::time_point closing = SteadyClock::now();
    sender.reset();
    EXPECT_LT(SteadyClock::now() - closing, std::chrono::seconds(20)) << "the sender slept out its pause";
    EXPECT_TRUE(server->waitClientClosed());
    EXPECT_EQ(server->received().size(), 1u) << "the second packet left before the pause ended";
}
