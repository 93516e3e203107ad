// The server's clock as every message that carries it sets it: a time and a bias a date can hold are
// taken, anything else is refused with one log line and the clock keeps what it had.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "core/AppTimer.h"
#include "core/Ar.h"
#include "core/LocalTime.h"
#include "core/ServerClock.h"
#include "edition/ConnectManager.h"
#include "features/PropChargeEvent.h"
#include "messages/NetGame.h"
#include "net/NetAccount.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "support/RoadPackets.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

using umbtest::Body;
using umbtest::Bytes;

namespace {

size_t ClockLines(size_t since) {
    size_t lines = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(since))
        if (entry.text.rfind("clock:", 0) == 0) ++lines;
    return lines;
}

void DeliverGame(unsigned code, Bytes body) {
    const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
    ASSERT_FALSE(entry.IsEmpty()) << code;
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    entry.Call(ar, nullptr);
}

void DeliverAccount(unsigned code, Bytes body) {
    const CNetAccount::NetTargetPair entry = CNetAccount::GetHandler(code);
    ASSERT_FALSE(entry.IsEmpty()) << code;
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    entry.Call(ar);
}

class ServerClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        plat::core::Clock::setWallMicros(1704164645LL * 1000000); // 2024-01-02 03:04:05 UTC
        AddNetMsgHandler(CNetGameBase::GetInstance());
        // The blocked account's game message (21849) is taken only with a connection manager.
        m_pSavedManager = CConnectManager::GetInstance();
        m_pManager = static_cast<CConnectManager*>(CConnectManager::CreateObject());
        CConnectManager::SetInstance(m_pManager);
        m_user.SetId(77);
        m_user.SetName("Ann");
        m_user.ApplyActiveObj();
        CIdMgr::GetInstance()->Add(&m_user);
    }
    void TearDown() override {
        CIdMgr::GetInstance()->RemoveAll();
        SetServerTimeOffset(0);
        SetServerTimeZoneBias(0);
        g_NetGame.m_bFirstJoin = false;
        CConnectManager::SetInstance(m_pSavedManager);
        m_pManager->release();
    }
    CUser2D m_user;
    CConnectManager* m_pSavedManager = nullptr;
    CConnectManager* m_pManager = nullptr;
};

// Each message that carries the server's time, by what it carries.
struct Message {
    const char* name;
    bool hasBias;
    std::function<void(int64_t time, int bias)> deliver;
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): g_NetGame is used when a message is delivered
const Message kMessages[] = {
    {"2907", false, [](int64_t time, int) { DeliverGame(2907, Body().i64(time)); }},
    {"799", true,
     [](int64_t time, int bias) {
         g_NetGame.m_bFirstJoin = true;
         DeliverGame(799, Body().i32(bias).i64(time).u16(0).b(false).u32(0).b(false).b(false));
     }},
    {"18995", true,
     [](int64_t time, int bias) { DeliverAccount(18995, Body().u64(1900000000).i32(bias).i64(time).str("r")); }},
    {"21849", true,
     [](int64_t time, int bias) { DeliverGame(21849, Body().str("r").u64(1900000000).i32(bias).i64(time)); }},
};

TEST_F(ServerClockTest, EveryMessageTakesOnlyATimeAndABiasADateCanHold) {
    struct Case {
        int64_t time;
        int bias;
        bool taken;
    };
    const Case cases[] = {
        {1700000000, -540, true},
        {kMinServerTime, 0, true},
        {kMaxServerTime, 0, true},
        {1700000000, kMaxServerTimeZoneBias, true},
        {1700000000, -kMaxServerTimeZoneBias, true},
        {kMinServerTime - 1, 0, false},
        {kMaxServerTime + 1, 0, false},
        {100000000000000LL, 0, false}, // 1e14 s: three million years on
        {INT64_MIN, 0, false},
        {INT64_MAX, 0, false},
        {0, 0, false},
        {-1, 0, false},
        {1700000000, kMaxServerTimeZoneBias + 1, false},
        {1700000000, -kMaxServerTimeZoneBias - 1, false},
        {1700000000, INT_MIN, false},
        {1700000000, INT_MAX, false},
    };
    for (const Message& message : kMessages)
        for (const Case& c : cases) {
            // A message without a bias has nothing to refuse there.
            if (!message.hasBias && c.bias != 0) continue;
            SCOPED_TRACE(std::string(message.name) + " time " + std::to_string(c.time) + " bias " +
                         std::to_string(c.bias));
            SetServerTimeOffset(123);
            SetServerTimeZoneBias(7);
            const size_t logged = plat::core::Log::written();
            message.deliver(c.time, c.bias);
            if (c.taken) {
                EXPECT_NEAR(client_t(), static_cast<double>(c.time), 1.0);
                EXPECT_EQ(GetServerTimeZoneBias(), message.hasBias ? c.bias : 7);
                EXPECT_EQ(ClockLines(logged), 0u);
                // Every date the client makes from the clock it took fits its fields.
                const int today = CPropChargeEvent::Today();
                EXPECT_GE(today, 19991231);
                EXPECT_LE(today, 21000102);
            } else {
                EXPECT_EQ(GetServerTimeOffset(), 123) << "refused, never applied";
                EXPECT_EQ(GetServerTimeZoneBias(), 7);
                EXPECT_EQ(ClockLines(logged), 1u);
            }
        }
}

} // namespace
