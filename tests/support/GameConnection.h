#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/host/host.h"
#include "support/ScriptedServer.h"
#include "support/Wait.h"

namespace umbtest {

// The client's game connection to the scripted server, with the feature handlers bound; false when it
// did not connect in time. The server is told to accept first.
inline bool ConnectGameTo(ScriptedServer& game) {
    game.accept();
    CNetGameBase* connection = CNetGameBase::GetInstance();
    AddNetMsgHandler(connection);
    if (!connection->Connect(ScriptedServer::host(), game.port())) return false;
    return waitUntil([&] {
        connection->ReceiveMessage();
        return connection->IsConnected();
    });
}

// What the server received, in order, against what was expected (code and body each).
inline void ExpectReceived(ScriptedServer& game, const std::vector<std::pair<uint16_t, Bytes>>& expected) {
    ASSERT_TRUE(game.waitReceived(expected.size()));
    const std::vector<NetPacket> got = game.received();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(got[n].code, expected[n].first);
        EXPECT_EQ(got[n].body, expected[n].second);
    }
}

// Frames of no time until `done` holds (at most 10 s of real time), the game connection's packets taken
// in before each: the server's answers.
inline bool FramesUntilAnswered(plat::host::Host& host, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::yield();
        CNetGameBase::GetInstance()->ReceiveMessage();
        host.frame(0);
    }
    return done();
}

} // namespace umbtest
