/*
 * Tests the scripted server itself by talking to it over a bare loopback socket. Each test queues
 * a script of steps on the server, lets RawClient send and receive raw frames, and then looks at
 * the server's errors and counts once waitIdle reports that the script is over.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/NetCrypt.h"
#include "support/ScriptedServer.h"

using umbtest::Bytes;
using umbtest::ScriptedServer;

namespace {

// A bare client socket, to hand the server bytes no connection would write.
class RawClient {
public:
    explicit RawClient(uint16_t port) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        // The result is only stored here; a test asks connected() for it.
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawClient() { close(m_fd); }
    bool connected() const { return m_connected; }
    void send(const Bytes& bytes) {
        // A partial send counts as a failure; the frames are small enough to be expected to go out
        // in one call.
        ASSERT_EQ(::send(m_fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    Bytes receive(size_t n) {
        Bytes got(n);
        size_t have = 0;
        // TCP may deliver a frame in pieces, so this reads on until n bytes are there. It blocks
        // while the connection stays open and returns fewer bytes, possibly none, once the peer
        // closes or recv fails.
        while (have < n) {
            const ssize_t r = recv(m_fd, got.data() + have, n - have, 0);
            if (r <= 0) break;
            have += static_cast<size_t>(r);
        }
        got.resize(have);
        return got;
    }

private:
    int m_fd;
    bool m_connected = false;
};

} // namespace

TEST(ScriptedServer, ChecksKeyAnswersByteForByte) {
    Bytes key(16);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 17 + 3);
    // The 16 key bytes lie at the front and are stretched in place, so the buffer is larger than
    // the key.
    uint8_t stretched[64];
    std::copy(key.begin(), key.end(), stretched);
    QUORINNET::StretchKey(stretched, 16);
    Bytes good = {6, 0, 53, 0, 0, 0};
    QUORINNET::ScramblePacket(stretched, good.data(), 6, true, 0);
    Bytes bad = good;
    // One flipped bit behind the length and the code is enough for the checksum to fail.
    bad[4] ^= 0x01;

    struct Case {
        const char* name;
        Bytes answer;
        bool accepted;
    };
    for (const auto& c : {Case{"right checksum", good, true}, Case{"wrong checksum", bad, false}}) {
        SCOPED_TRACE(c.name);
        ScriptedServer::Options quiet;
        // Errors are expected here, so they are read through errors() instead of failing the test.
        quiet.failOnError = false;
        ScriptedServer server(quiet);
        server.accept().sendSendKey(53, key).expectPacket(53, {});
        RawClient client(server.port());
        ASSERT_TRUE(client.connected());
        // 20 bytes: two of length, two of code and the 16 of the key.
        EXPECT_EQ(client.receive(20), ScriptedServer::frame(53, key));
        client.send(c.answer);
        EXPECT_TRUE(server.waitIdle());
        EXPECT_EQ(server.errors().empty(), c.accepted);
        if (!c.accepted) { EXPECT_NE(server.errors()[0].find("checksum"), std::string::npos); }
    }
}

TEST(ScriptedServer, UnexpectedPacketAbortsTheScript) {
    ScriptedServer::Options quiet;
    quiet.failOnError = false;
    ScriptedServer server(quiet);
    server.accept().expectPacket(300, {1}).sendPacket(21);
    RawClient client(server.port());
    client.send(ScriptedServer::frame(300, {2}));
    EXPECT_TRUE(server.waitIdle());
    ASSERT_EQ(server.errors().size(), 1u);
    EXPECT_EQ(server.receivedCount(), 1u);
    // Closing ends the connection, so the receive below returns empty instead of waiting for bytes
    // that never come.
    server.close();
    EXPECT_TRUE(server.waitIdle());
    EXPECT_TRUE(client.receive(4).empty()) << "the script stopped before sending 21";
}

TEST(ScriptedServer, AnswersAutoRepliesAndWalksWhatItSends) {
    ScriptedServer server;
    server.setAutoReply(33, 34);
    Bytes key(64, 0);
    key[0] = 0; // block size 1: the walk XORs body byte i with key[i]
    for (size_t i = 1; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
    server.accept().sendReceiveKey(98, key).sendPacket(300, {0, 0, 0});
    RawClient client(server.port());
    EXPECT_EQ(client.receive(68), ScriptedServer::frame(98, key)); // the key itself travels plain
    // Code 300 is 0x012C and stays readable. The body was all zeros, so XOR with the key leaves
    // the key bytes 0, 1, 2 themselves.
    EXPECT_EQ(client.receive(7), (Bytes{7, 0, 0x2C, 0x01, 0, 1, 2}));
    // The client's frame goes out plain, as the key covers only what the server sends. The script
    // has no step for 33; the reply comes from setAutoReply and, having no body, shows no XOR.
    client.send(ScriptedServer::frame(33));
    EXPECT_EQ(client.receive(4), (Bytes{4, 0, 34, 0}));
    EXPECT_TRUE(server.waitIdle());
}
