// The local servers' pushes written as scenario statements, and their request log's bodies in hex:
// a client on a real socket of 127.0.0.1 speaks to the chatting server as the game's client does.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/LocalServers.h"
#include "support/Wait.h"

using umbtest::Bytes;
using umbtest::LocalServers;
using umbtest::Scenario;

namespace {

// Follows a push from scenario text to the wire: Parse turns each statement into a Push record, a
// LocalServers built on the scenario sends them, and a Client reads the raw frames back from a
// socket. Parse errors and the choice of bodies withheld from the log are checked by direct calls,
// with no connection. In the socket test the timed push is received before the first request goes
// out, so it cannot land among the answers.
TEST(ScenarioPush, StatementsReadTheirMessageAndWhenItGoes) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("push 2145 0a0B01 after 585\n"
                                "push chatting 543 - after 599 once\n"
                                "push 3097 05 at 1.5\n",
                                scenario, error))
        << error;
    ASSERT_EQ(scenario.pushes.size(), 3u);
    const Scenario::Push& first = scenario.pushes[0];
    EXPECT_FALSE(first.chatting);
    EXPECT_EQ(first.code, 2145);
    EXPECT_EQ(first.body, (Bytes{0x0a, 0x0b, 0x01}));
    EXPECT_EQ(first.after, 585);
    EXPECT_FALSE(first.once);
    EXPECT_TRUE(scenario.pushes[1].chatting);
    EXPECT_TRUE(scenario.pushes[1].body.empty());
    EXPECT_TRUE(scenario.pushes[1].once);
    // A push that goes at a time waits for no request, which -1 marks. 1.5 has an exact binary
    // form, so plain equality is enough on the next line.
    EXPECT_EQ(scenario.pushes[2].after, -1);
    EXPECT_EQ(scenario.pushes[2].at, 1.5);

    // Shared by the cases whose shape or values are refused as a whole; a bad hex body has its own
    // message instead. 70000 belongs here because it does not fit a 16-bit code.
    const std::string usage = "push takes [chatting] a code, the body in hex (- for none) and after REQUEST [once] "
                              "or at SECONDS";
    const struct {
        const char* text;
        std::string error;
    } bad[] = {
        {"push 2145 0a0 after 585\n", "line 1: push: the body is not an even count of hex digits"},
        {"push 2145 0g after 585\n", "line 1: push: \"0g\" is not hex digits"},
        {"push 2145 0a\n", "line 1: " + usage},
        {"push 70000 0a after 585\n", "line 1: " + usage},
        {"push 2145 0a after 585 twice\n", "line 1: " + usage},
        {"push 2145 0a at -1\n", "line 1: " + usage},
        {"push 2145 0a at soon\n", "line 1: " + usage},
        {"push 2145 0a before 585\n", "line 1: " + usage},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(Scenario::Parse(c.text, scenario, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The choice rests on server and code together: 16388 is withheld for the game server but logged
// for the chatting server.
TEST(ScenarioPush, TheLogKeepsTheAccountPasswordAndTokenBodiesOut) {
    const struct {
        LocalServers::Server server;
        uint16_t code;
        bool out;
    } cases[] = {{LocalServers::kAccount, 18999, true},  {LocalServers::kAccount, 33, true},
                 {LocalServers::kGame, 16388, true},     {LocalServers::kGame, 16390, true},
                 {LocalServers::kGame, 4103, true},      {LocalServers::kGame, 53, true},
                 {LocalServers::kGame, 585, false},      {LocalServers::kChatting, 599, false},
                 {LocalServers::kChatting, 16388, false}};
    for (const auto& c : cases) EXPECT_EQ(LocalServers::BodyKeptOut(c.server, c.code), c.out) << c.code;
}

// A plain connection to a local server: frames out, frames back ([u16 length][u16 code][body]).
class Client {
public:
    // A constructor cannot use gtest's ASSERT macros, which return from the function, so the
    // outcome is kept for the test to assert through connected().
    explicit Client(uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(m_fd); }
    bool connected() const { return m_connected; }
    void send(uint16_t code, const Bytes& body) {
        Bytes frame = umbtest::ScriptedServer::frame(code, body);
        // A partial write counts as a failure too. ASSERT leaves only this function, so the
        // calling test runs on after it.
        ASSERT_EQ(::write(m_fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    }
    // The codes and bodies of the frames that came within the time-out, until `count` of them.
    std::vector<std::pair<uint16_t, Bytes>> receive(size_t count, std::chrono::milliseconds timeout) {
        // One deadline covers the whole call, so frames trickling in do not extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::vector<std::pair<uint16_t, Bytes>> frames;
        while (frames.size() < count) {
            // Every complete frame is taken out before the socket is read again. The count is not
            // checked in here, so frames that arrived together may make the result longer than
            // asked.
            while (m_inbox.size() >= 4) {
                // Little-endian, and the length includes the four header bytes: 05 00 19 0c 07 is
                // length 5, code 3097, body 07.
                const size_t length = m_inbox[0] | (m_inbox[1] << 8);
                // An unfinished frame stays in the inbox until more bytes come. A length below 4
                // must stop the loop as well: at 0 the erase would remove nothing and the loop
                // would never end.
                if (length < 4 || m_inbox.size() < length) break;
                frames.emplace_back(static_cast<uint16_t>(m_inbox[2] | (m_inbox[3] << 8)),
                                    Bytes(m_inbox.begin() + 4, m_inbox.begin() + static_cast<std::ptrdiff_t>(length)));
                m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<std::ptrdiff_t>(length));
            }
            if (frames.size() >= count) break;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{m_fd, POLLIN, 0};
            // A time-out or an interrupted poll goes back to the deadline check, which ends the
            // wait.
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            uint8_t block[4096];
            const ssize_t n = ::read(m_fd, block, sizeof block);
            // The peer closed or the read failed: the frames gathered so far are still returned.
            if (n <= 0) break;
            m_inbox.insert(m_inbox.end(), block, block + n);
        }
        return frames;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    // Outlives a receive call, since one read may bring the start of a frame that a later call
    // completes.
    Bytes m_inbox;
};

TEST(ScenarioPush, TheChattingServerPushesAfterARequestAndAtATimeAndLogsTheBodyInHex) {
    Scenario scenario = LocalServers::SampleScenario();
    std::string error;
    ASSERT_TRUE(Scenario::Parse("push chatting 3097 05 after 599\n"
                                "push chatting 2001 aa after 599 once\n"
                                "push chatting 3097 07 at 0.2\n",
                                scenario, error))
        << error;
    LocalServers servers(scenario);
    Client client(servers.chattingPort());
    ASSERT_TRUE(client.connected());
    // The push at a time comes by itself once the connection is taken.
    const auto first = client.receive(1, std::chrono::seconds(10));
    // Stops the test here if nothing came, before first[0] is read.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (std::pair<uint16_t, Bytes>{3097, {7}}));
    // Each request gets its pushes, the "once" one only the first time; a ping keeps its pong.
    client.send(599, {0x01, 0xff});
    client.send(599, {});
    client.send(33, {});
    const auto answers = client.receive(4, std::chrono::seconds(10));
    // The first 599 yields 3097 and 2001 in statement order, the second only 3097, and 33 yields
    // 34: four frames.
    EXPECT_EQ(answers, (std::vector<std::pair<uint16_t, Bytes>>{{3097, {5}}, {2001, {0xaa}}, {3097, {5}}, {34, {}}}));
    ASSERT_TRUE(umbtest::waitUntil([&] { return servers.RequestLog().size() >= 3; }));
    // Each line holds the server, the code and the body's size in bytes; the hex part follows only
    // when there is a body.
    EXPECT_EQ(servers.RequestLog(),
              (std::vector<std::string>{"chatting 599 2 hex 01ff", "chatting 599 0", "chatting 33 0"}));
    EXPECT_TRUE(servers.Errors().empty()) << testing::PrintToString(servers.Errors());
}

} // namespace
