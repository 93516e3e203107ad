// Texts the servers send that go on to the publisher's SDK: the store product and its payload (2053),
// the purchase key of a store verification (1943), the tracking event's name (2924) and the server names
// of the account server's list (18974). Each is
// sent over its real connection, clean and spoilt; a spoilt one is refused with one log line and never
// reaches the SDK.
#include <string>
#include <vector>

#include "edition/TargetPublisher.h"
#include "messages/NetGame.h"
#include "net_road_fixture.h"
#include "platform/core/log.h"
#include "shop/NetMsgCashShop.h"
#include "support/RecordingSdk.h"
#include "support/ServerListWriter.h"
#include "world/User2D.h"

using namespace nettest;

namespace {

// The longest text a frame carries with the message around it: some 64 KiB.
constexpr size_t kFrameFillingBytes = 65000;

// The zone packet (264) with one record of the player's own: u16 count | u16 length | u16 code with the
// player flag | body.
Bytes PlayerRecord(uint16_t code, const Bytes& body) {
    return Body().u16(1).u16(static_cast<unsigned>(body.size() + 4)).u16(code | 0x8000u).raw(body);
}

struct Spoilt {
    const char* label;
    std::string text;
};

// A clean text with each fault a server could send in it.
std::vector<Spoilt> SpoiltForms(const std::string& clean) {
    return {
        {"a control byte", clean + "\x01" + clean},
        {"a line feed", clean + "\n"},
        {"some 64 KiB", std::string(kFrameFillingBytes, 'x')},
        {"UTF-8 cut inside a character", clean + "\xEB\xB0"},
    };
}

class SdkWireTexts : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        m_player.SetUserId(77);
        m_player.SetName("Ann");
        m_player.ApplyActiveObj();
        CConfig::GetInstance()->m_eIPTarget = IP_TARGET_VORN; // the edition that tracks 2924
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        NetRoadTest::TearDown();
    }
    // The SDK's refusals logged since `logged`.
    static size_t SdkLines(size_t logged) {
        size_t lines = 0;
        for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
            if (entry.text.rfind("sdk:", 0) == 0) ++lines;
        return lines;
    }

    CUser2D m_player;
};

} // namespace

TEST_F(SdkWireTexts, TheGameServersTextsTheSdkCannotTakeAreRefusedWithOneLogLine) {
    ConnectGame();
    umbtest::ScopedRecordingSdk sdk;
    struct Case {
        std::string label;
        uint16_t code;
        Bytes body;
        std::vector<std::string> calls; // empty: refused
    };
    std::vector<Case> cases = {
        {"a clean product", 2053, Body().str("gem_10").str("{\"order\":7}"), {"purchase gem_10 {\"order\":7}"}},
        {"a Hangul tracking name", 2924, Body().str("레벨 10").b(true), {"clear status true", "tracking 레벨 10 0"}},
        {"a clean purchase key", 1943, Body().i32(0).str("order-7"), {"pop product order-7"}},
        {"the longest product id taken",
         2053,
         Body().str(std::string(CNetMsgCashShop::kMaxProductIdBytes, 'p')).str("{}"),
         {"purchase " + std::string(CNetMsgCashShop::kMaxProductIdBytes, 'p') + " {}"}},
    };
    for (const Spoilt& spoilt : SpoiltForms("gem_10")) {
        cases.push_back({std::string("product id with ") + spoilt.label, 2053, Body().str(spoilt.text).str("{}"), {}});
        cases.push_back({std::string("purchase key with ") + spoilt.label, 1943, Body().i32(0).str(spoilt.text), {}});
        cases.push_back({std::string("payload with ") + spoilt.label, 2053, Body().str("gem_10").str(spoilt.text), {}});
        cases.push_back(
            {std::string("tracking name with ") + spoilt.label, 2924, Body().str(spoilt.text).b(false), {}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        sdk.get()->calls.clear();
        const size_t logged = plat::core::Log::written();
        game.sendPacket(c.code == 2053 ? 264 : c.code, c.code == 2053 ? PlayerRecord(2053, c.body) : c.body);
        ASSERT_TRUE(Until([&] { return SdkLines(logged) > 0 || !sdk.get()->calls.empty(); }));
        EXPECT_EQ(sdk.get()->calls, c.calls);
        EXPECT_EQ(SdkLines(logged), c.calls.empty() ? 1u : 0u);
    }
}

TEST_F(SdkWireTexts, AServerNameTheSdkCannotTakeIsRefusedAndTheServerKeptWithoutIt) {
    account.accept().sendSendKey(53, Key(1)).expectPacket(53, {});
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
    ASSERT_TRUE(Until([] { return g_NetAccount.IsEncryptionMode(); }));
    struct Case {
        std::string label;
        std::string name;
        std::string kept;
    };
    std::vector<Case> cases = {{"a clean name", "Aurora", "Aurora"},
                               {"a Hangul name", "새벽", "새벽"},
                               {"the longest taken", std::string(CTargetPublisher::kMaxServerNameBytes, 'n'),
                                std::string(CTargetPublisher::kMaxServerNameBytes, 'n')}};
    for (const Spoilt& spoilt : SpoiltForms("Aurora")) cases.push_back({spoilt.label, spoilt.text, ""});
    uint16_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        umbtest::ServerListMessage list;
        list.groups = {{1, "Group", 0}};
        umbtest::ServerListServer server;
        server.index = ++index; // tells this list from the one before
        server.name = c.name;
        list.servers = {server};
        const size_t logged = plat::core::Log::written();
        account.sendPacket(18974, umbtest::BuildServerList(list));
        const auto& kept = CTargetPublisher::GetInstance()->GetServerList();
        ASSERT_TRUE(Until([&] { return !kept.empty() && kept[0].m_nServerIndex == index; }));
        EXPECT_EQ(kept[0].m_strName, c.kept);
        EXPECT_EQ(SdkLines(logged), c.kept.empty() ? 1u : 0u);
    }
}
