// The account connection's alerts and blocks, and the chatting connection's chat lines.
#include "core/AppTimer.h"
#include "core/ServerClock.h"
#include "platform/core/log.h"

#include "data/PropText.h"
#include "edition/TargetSDK.h"
#include "login/WndBlockedAccount.h"
#include "login/WndLogin.h"
#include "net_road_fixture.h"
#include "social/ChatBlock.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/LoginProbe.h"
#include "ui/FrameLayer.h"
#include "ui/WndAlert.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include <cstdlib>
#include <ctime>

using namespace nettest;

namespace {

// Connects the account connection with keys; the server stops before its 21.
void AccountUp(ScriptedServer& account) {
    account.accept().sendSendKey(53, Key(5)).expectPacket(53, {});
}

} // namespace

TEST_F(NetRoadTest, ForceLoginQuestionYesLogsInAgainNoDisconnects) {
    {
        // configure/text.dat with the one text: size, count, id, colour, 12 broadcast flags, 12 texts.
        CAr table;
        table.PutUnsigned(0);
        table.PutUnsigned(1);
        table.PutInt(705);
        table.PutUnsigned(0);
        for (int i = 0; i < 12; ++i) table.PutBool(false);
        for (int i = 0; i < 12; ++i) table.PutString("already logged in");
        int len = 0;
        unsigned char* bytes = table.GetBuffer(&len);
        CAr ar(bytes, static_cast<unsigned>(len), 1);
        CPropText::GetInstance()->Load(ar);
        ASSERT_EQ(CPropText::GetInstance()->GetText(705), "already logged in");
    }
    umbtest::LoginProbe* login = umbtest::LoginProbe::Open();
    ASSERT_NE(login, nullptr);
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        AccountUp(account);
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
        ASSERT_TRUE(Settle(account));
        const int restarts = login->restarts;
        account.sendPacket(21840, Body().i32(705));
        ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 3);
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "already logged in");
        EXPECT_EQ(login->restarts, restarts + 1);
        EXPECT_TRUE(g_NetAccount.IsConnected()) << "the question keeps the connection";
        if (yes) {
            account.expectPacket(18999, Body().str("01.02.03.04").str("hero").str("password").b(false));
            Press(CWndAlert::ALERT_YES);
            EXPECT_TRUE(Settle(account));
            g_NetAccount.Disconnect(false);
        } else {
            Press(CWndAlert::ALERT_NO);
            EXPECT_FALSE(g_NetAccount.IsConnected());
            // With notice: the connection manager tells the player, and its OK lets them log in again.
            ASSERT_NE(CWndAlert::GetInstance(), nullptr) << "No disconnects with notice";
            EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "접속이 끊겼습니다.");
            Press(CWndAlert::ALERT_OK);
            EXPECT_EQ(login->restarts, restarts + 2);
        }
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    }
}

TEST_F(NetRoadTest, AlertsSetFlagsOrEndTheLogin) {
    AccountUp(account);
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
    ASSERT_TRUE(Settle(account));
    account.sendPacket(21840, Body().i32(4528));
    ASSERT_TRUE(Until([this] { return Manager()->m_bAbnormalTrade; }));
    EXPECT_TRUE(Manager()->m_bKickedByOperator);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "shown only when the connection closes";

    account.sendPacket(21840, Body().i32(77));
    ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "No Text");
    EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
    EXPECT_FALSE(g_NetAccount.IsConnected()) << "any other alert ends the connection";
}

// The account server's maintenance and too-many-connections notices: the connection manager hears of
// the closed account connection (its disconnect box), then the notice takes the box, whose OK quits the
// game only for 69.
TEST_F(NetRoadTest, AccountMaintenanceAndTooManyConnections) {
    for (const ServerClosedCase& c : kServerClosedCases) {
        SCOPED_TRACE(c.code);
        AccountUp(account);
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
        ASSERT_TRUE(Settle(account));
        account.sendPacket(c.code);
        ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndAlert::GetInstance()->GetMessageCount(), 2u) << "the disconnect box's message came first";
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), c.text);
        EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
        Press(CWndAlert::ALERT_OK);
        EXPECT_EQ(CRootLayer::GetInstance()->IsQuitRequested(), c.okQuits);
        g_NetAccount.Disconnect(false);
    }
}

// A refused server choice (18963) says so and restarts the login; an operator's block message (21849)
// is kept for the disconnect message; the server addresses to ping (18961) go to the publisher SDK,
// whose earlier results are dropped; the results it then holds are reported back.
TEST_F(NetRoadTest, ServerRefusalOperatorMessageAndPingList) {
    umbtest::LoginProbe* login = umbtest::LoginProbe::Open();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(CWndLogin::GetInstance(), nullptr);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    ASSERT_NE(sdk, nullptr);
    sdk->m_vecPingTestResult.resize(1);
    AccountUp(account);
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
    ASSERT_TRUE(Settle(account));
    const int restarts = login->restarts;

    account.sendPacket(18963);
    ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "신규 생성이 제한된 서버입니다.");
    EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
    EXPECT_EQ(login->restarts, restarts + 1);

    account.sendPacket(21849, Body().str("see you later"))
        .sendPacket(18961, Body().u8(2).u16(7).str("10.0.0.7").u16(0xFFFE).str("10.0.0.9"));
    ASSERT_TRUE(Until([sdk] { return sdk->m_vecPingTestData.size() == 2; }));
    EXPECT_EQ(Manager()->m_strKickReason, "see you later");
    EXPECT_TRUE(Manager()->m_bKickedByOperator);
    EXPECT_EQ(sdk->m_vecPingTestData[0].m_nServerIndex, 7);
    EXPECT_EQ(sdk->m_vecPingTestData[0].m_strIpAddress, "10.0.0.7");
    EXPECT_EQ(sdk->m_vecPingTestData[1].m_nServerIndex, -2) << "the index is a signed word";
    EXPECT_EQ(sdk->m_vecPingTestData[1].m_strIpAddress, "10.0.0.9");
    EXPECT_TRUE(sdk->m_vecPingTestResult.empty());
    EXPECT_TRUE(g_NetAccount.IsConnected()) << "none of the three ends the connection";

    // The results go back as address, server index and the four figures.
    CPingTestResultData result;
    result.m_strIpAddress = "10.0.0.9";
    result.m_nServerIndex = -2;
    result.m_fResult1 = 1.5f;
    result.m_fResult2 = 2.5f;
    result.m_fResult3 = 3.5f;
    result.m_fResult4 = 4.5f;
    sdk->m_vecPingTestResult.push_back(result);
    account.expectPacket(18960,
                         Body().str("hero").u8(1).str("10.0.0.9").i32(-2).f32(1.5f).f32(2.5f).f32(3.5f).f32(4.5f));
    g_NetAccount.SendPingResultSend();
    EXPECT_TRUE(Settle(account));
}

// The account server's "ready" by connect type: the login (the default edition's, with the stored
// lower-case pair), the account-creation request, or nothing; the waiting popup goes in every case.
TEST_F(NetRoadTest, ReadyAnswersByConnectType) {
    g_NetAccount.m_strNewAccount = "Newbie";
    g_NetAccount.m_strNewPassword = "Secret";
    struct Case {
        eConnectType type;
        uint16_t code; // 0: nothing is sent
        Bytes body;
    };
    const Case cases[] = {
        {CONNECT_LOGIN, 18999, Body().str("01.02.03.04").str("hero").str("password").b(false)},
        {CONNECT_CREATE_ACCOUNT, 18992, Body().str("Newbie").str("Secret")},
        {CONNECT_NOTHING, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AccountUp(account);
        account.sendPacket(21);
        if (c.code) account.expectPacket(c.code, c.body);
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(c.type, true));
        EXPECT_TRUE(Settle(account));
        ASSERT_TRUE(Until([] { return !CRootLayer::GetInstance()->IsWaitingPopup(); }));
        // One more request shows that nothing else was queued before it.
        account.expectPacket(18961, Body().str("01.02.03.04").b(false));
        g_NetAccount.SendSelectServerIP();
        EXPECT_TRUE(Settle(account));
        g_NetAccount.Disconnect(false);
    }
}

TEST_F(NetRoadTest, BlockedAccountShowsTheBlockAndTakesTheServerClock) {
    AccountUp(account);
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
    ASSERT_TRUE(Settle(account));
    const long long serverTime = 1700000000;
    account.sendPacket(18995, Body().u64(1700086400).i32(-540).i64(serverTime).str("abuse"));
    ASSERT_TRUE(Until([] { return CWndBlockedAccount::GetInstance() != nullptr; }));
    EXPECT_EQ(CWndBlockedAccount::GetInstance()->GetBlockEnd(), 1700086400);
    EXPECT_EQ(CWndBlockedAccount::GetInstance()->GetReason(), "abuse");
    EXPECT_EQ(GetServerTimeZoneBias(), -540);
    EXPECT_DOUBLE_EQ(GetServerTimeOffset(), AppTimer::GetRealTime() - static_cast<double>(serverTime));
    EXPECT_FALSE(g_NetAccount.IsConnected());
}

TEST_F(NetRoadTest, SameAccountAlwaysPicksTheSameAddress) {
    g_NetAccount.ClearIPAddress();
    for (unsigned short port : {1, 2, 3}) g_NetAccount.AddIPAddress(ScriptedServer::host(), port);
    // "ab" sums to 195: 195 % 3 = 0 -> the first address.
    ASSERT_NE(umbtest::LoginProbe::Open(), nullptr);
    for (const char* name : {"ab", "AB"}) {
        SCOPED_TRACE(name);
        g_NetAccount.SetDefaultAccountAndPassword(name, "x", "");
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_LOGIN, false));
        // Nobody listens there: the failed connect reaches the login window.
        ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "접속 실패");
        Press(CWndAlert::ALERT_OK);
    }
    g_NetAccount.ClearIPAddress();
    EXPECT_FALSE(g_NetAccount.ConnectToAccount(CONNECT_LOGIN, false)) << "no address to connect to";
}

TEST_F(NetRoadTest, ChatLinesBothWaysGoPlain) {
    chatting.setClientPlainCodes({543, 599});
    chatting.accept().sendSendKey(53, Key(7)).expectPacket(53, {});
    ASSERT_TRUE(CNetChatting::GetInstance()->ConnectToChattingServer(ScriptedServer::host(), chatting.port()));
    ASSERT_TRUE(Until([] { return CNetChatting::GetInstance()->IsEncryptionMode(); }));
    ASSERT_TRUE(Settle(chatting));

    CUser2D me;
    me.SetId(11);
    me.SetLevel(42);
    me.SetName("Hero");
    me.SetRace(2);
    me.ApplyActiveObj();
    CUser2D other;
    other.SetId(12);
    CIdMgr::GetInstance()->Add(&me);
    CIdMgr::GetInstance()->Add(&other);

    chatting.expectPacket(543, Body().u32(11).u16(42).str("").str("Hero").str("hi").u8(0).u8(2))
        .expectPacket(599, Body().u32(11).u8(2).str("Hero").str("all").i32(0));
    CNetChatting::GetInstance()->SendChat("hi");
    CNetChatting::GetInstance()->SendRaceChat("all");
    ASSERT_TRUE(Settle(chatting));
    for (const umbtest::NetPacket& packet : chatting.received())
        if (packet.code == 543 || packet.code == 599) { EXPECT_FALSE(packet.scrambled); }

    // Without an active zone there is no chat to show a line in.
    EXPECT_FALSE(
        CChatManager::GetInstance()->AddChat(" : early", 0xFFFFFF, 1, 0, "Other", 0, 12, true, "", 0, 0, false, false));
    EXPECT_TRUE(umbtest::ChatLinesOf(CHAT_WORLD).empty());
    CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);

    CChatBlock::GetInstance()->AddBlockUser(9, "Pest");
    chatting.sendPacket(543, Body().str("mine").str("Hero").u32(11).i32(3).u8(2))
        .sendPacket(543, Body().str("yours").str("Other").u32(12).i32(0).u8(2))
        .sendPacket(543, Body().str("spam").str("Pest").u32(13).i32(0).u8(0))
        .sendPacket(599, Body().i32(12).u8(1).str("not for me").str("Other").i32(0))
        .sendPacket(599, Body().i32(12).u8(2).str("race").str("Other").i32(5));
    ASSERT_TRUE(Until([] { return umbtest::ChatLinesOf(CHAT_WORLD).size() == 3; }));
    ASSERT_TRUE(Settle(chatting));
    const auto lines = umbtest::ChatLinesOf(CHAT_WORLD);
    ASSERT_EQ(lines.size(), 3u) << "the blocked sender and the other race's line are dropped";
    EXPECT_EQ(lines[0].strText, " : mine");
    EXPECT_EQ(umbtest::ChatRgb(lines[0]), 0x00FF00u);
    EXPECT_EQ(lines[0].nChatType, 1);
    EXPECT_EQ(lines[0].nLanguage, 3);
    EXPECT_EQ(lines[0].nRace, 2);
    EXPECT_EQ(umbtest::ChatRgb(lines[1]), 0xFFFFFFu);
    EXPECT_EQ(lines[2].strText, " : race");
    EXPECT_EQ(umbtest::ChatRgb(lines[2]), 0xFF4040u);
    EXPECT_EQ(lines[2].nChatType, 13);
    EXPECT_EQ(lines[2].nRace, 2);
    EXPECT_EQ(other.GetSpeech(), "race");
    EXPECT_EQ(me.GetSpeech(), "mine");
    CIdMgr::GetInstance()->RemoveAll();
    CWorld::GetInstance()->SetActZone(nullptr);
}

// The publisher editions' logins: Corvatine's carries the edition's key of the hour, Glimmerox's adds
// the push registration id; a Glimmerox login without an account and a ping report without results
// send nothing (the next packet the server sees is the one after them).
TEST_F(NetRoadTest, PublisherLoginsAndTheRequestsThatSendNothing) {
    setenv("UMB_CORVATINE_LOGIN_KEYS", "ck,ck,ck,ck,ck", 1); // one key whatever the hour
    setenv("UMB_GLIMMEROX_LOGIN_KEYS", "gk,gk,gk,gk,gk", 1);
    g_NetAccount.LoadPublisherPasswords();
    CConfig::GetInstance()->m_strRegistrationId = "push-7";
    AccountUp(account);
    account.expectPacket(18999, Body().str("01.02.03.04").str("pub").str("ck").b(false))
        .expectPacket(18999, Body().str("01.02.03.04").str("pub").str("gk").b(false).str("push-7"));
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
    ASSERT_TRUE(Until([] { return g_NetAccount.IsEncryptionMode(); }));

    g_NetAccount.SendLoginGlimmeroxForce("");
    g_NetAccount.SendPingResultSend();
    g_NetAccount.SendLoginCorvatineForce("pub");
    g_NetAccount.SendLoginGlimmeroxForce("pub");
    EXPECT_TRUE(Settle(account));

    unsetenv("UMB_CORVATINE_LOGIN_KEYS");
    unsetenv("UMB_GLIMMEROX_LOGIN_KEYS");
    g_NetAccount.LoadPublisherPasswords();
}

TEST(NetAccountPasswords, PublisherPasswordsComeFromTheSettingAndAreNeverLogged) {
    const char* keys = "k0-aaaaaaaaaaaaaaaaaaaaaaaaaaaaa,k1-bbbb,k2-cccc,k3-dddd,k4-eeee";
    setenv("UMB_CORVATINE_LOGIN_KEYS", keys, 1);
    setenv("UMB_GLIMMEROX_LOGIN_KEYS", "g0,g1,g2,g3", 1); // four entries: not used
    g_NetAccount.LoadPublisherPasswords();
    const time_t now = static_cast<time_t>(AppTimer::GetRealTime());
    tm local{};
    localtime_r(&now, &local);
    const std::string expected[] = {"k0-aaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "k1-bbbb", "k2-cccc", "k3-dddd", "k4-eeee"};
    EXPECT_EQ(g_NetAccount.GetPublisherPassword(false), expected[local.tm_hour % 5]);
    EXPECT_EQ(g_NetAccount.GetPublisherPassword(true), "");
    for (const auto& entry : plat::core::Log::entries()) EXPECT_EQ(entry.text.find("k1-bbbb"), std::string::npos);

    unsetenv("UMB_CORVATINE_LOGIN_KEYS");
    unsetenv("UMB_GLIMMEROX_LOGIN_KEYS");
    g_NetAccount.LoadPublisherPasswords();
    EXPECT_EQ(g_NetAccount.GetPublisherPassword(false), "") << "nothing built in";
}

// A flood of 10,000 chat lines over the real chatting connection, each client frame a thirtieth of a
// second and each line 300 us of the client's clock (a slow phone's: a dozen lines a frame), the
// connection pinging as it does (10 s time-out): the flood outlasts the time-out on the client's clock,
// the server's pong, which it writes behind the flood, is noticed however many lines wait before it;
// every line arrives, in order, and the connection stays.
TEST_F(NetRoadTest, AFloodOfChatLinesKeepsTheConnectionAndEveryLineInOrder) {
    chatting.setAutoReply(33, 34);
    ConnectChatting();
    CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    umbtest::ChatRecorder recorder;
    // The cost of a line on a slow phone, on the client's clock.
    struct SlowLines final : IChatView {
        SlowLines() { CChatManager::GetInstance()->AddView(this); }
        ~SlowLines() {
            if (CChatManager* chat = CChatManager::m_pInstance) chat->RemoveView(this);
        }
        void AddChatItem(const CHAT_ITEM&, int) override { plat::core::Clock::advance(300e-6); }
    } slow;
    constexpr int kLines = 10000;
    std::vector<std::pair<uint16_t, Bytes>> flood;
    flood.reserve(kLines);
    for (int n = 0; n < kLines; ++n) {
        char text[96];
        std::snprintf(text, sizeof text, "flood line %05d of the chatting server, as long as a real line is", n);
        flood.emplace_back(543, Body().str(text).str("Other").u32(12).i32(0).u8(2));
    }
    // Five seconds of quiet first: the client's ping goes out as the flood starts.
    for (int frame = 0; frame < 5 * 30 - 2; ++frame) {
        plat::core::Clock::advance(1.0 / 30);
        Frame();
    }
    chatting.sendPackets(flood);
    const size_t logged = plat::core::Log::written();
    double flooded = 0; // the client's clock when the first line reached it
    // A frame of the client is a thirtieth of a second of its clock once the flood has reached it (the
    // server's writes take no time of the client's).
    size_t busyFrames = 0;
    ASSERT_TRUE(Until([&] {
        if (!recorder.Lines().empty()) {
            if (flooded == 0) flooded = plat::core::Clock::steadySeconds();
            plat::core::Clock::advance(1.0 / 30);
            ++busyFrames;
        }
        return recorder.Lines().size() >= static_cast<size_t>(kLines) || !CNetChatting::GetInstance()->IsConnected();
    })) << recorder.Lines().size()
        << " lines";
    EXPECT_TRUE(CNetChatting::GetInstance()->IsConnected())
        << "dropped after " << recorder.Lines().size() << " lines and " << busyFrames << " frames";
    EXPECT_GT(plat::core::Clock::steadySeconds() - flooded, CConfig::GetInstance()->GetKeepAliveTime())
        << "the flood outlasts the ping time-out on the client's clock";
    ASSERT_EQ(recorder.Lines().size(), static_cast<size_t>(kLines));
    for (int n = 0; n < kLines; ++n) {
        char text[32];
        std::snprintf(text, sizeof text, " : flood line %05d", n);
        if (recorder.Lines()[static_cast<size_t>(n)].strText.rfind(text, 0) != 0) {
            ADD_FAILURE() << "line " << n << " is " << recorder.Lines()[static_cast<size_t>(n)].strText;
            break;
        }
    }
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
        EXPECT_EQ(entry.text.find("pong"), std::string::npos) << entry.text;
    CWorld::GetInstance()->SetActZone(nullptr);
}
