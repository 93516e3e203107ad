// The connection manager against scripted account, game and chatting servers on loopback: the real
// connections raise their system messages (18 closed, 19 connect failed, 21 ready) and the root layer's
// frames run the manager; the windows it opens are read from the node tree.
#include "edition/ConnectManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "data/Project.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "hud/UILayer.h"
#include "login/LoginWindows.h"
#include "login/WndLogin.h"
#include "net/net_road_fixture.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "shell/SoundPlayer.h"
#include "social/ChatManager.h"
#include "support/LoginProbe.h"
#include "support/RecordingSdk.h"
#include "support/WindowProbe.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/ZoneLayer2D.h"

using namespace nettest;

namespace {

using RecordingSDK = umbtest::RecordingSdk;

using umbtest::AlertText;

class ConnectFlowTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp(); // the host runs the root scene with its UI layer
        root = CRootLayer::PeekInstance();
        ASSERT_NE(root, nullptr);
        prj.OpenProject(""); // the root layer serves the connections only once the game data are open
        InstallSDK();
        host.frame(kFrame);
    }

    void InstallSDK() {
        if (CTargetSDK* old = CTargetSDK::GetInstance()) old->release();
        sdk = new RecordingSDK;
        CTargetSDK::SetInstance(sdk);
    }

    // The edition of that target and login type, with the configuration saying the same.
    void Edition(int target, int loginType) {
        CConfig::GetInstance()->m_eIPTarget = static_cast<eIPTarget>(target);
        CConfig::GetInstance()->m_nLoginType = loginType;
        CTargetManager::GetInstance()->CreateTargetInstances(target, loginType);
        InstallSDK();
    }

    // Frames of the root layer (polls, then the manager, then the SDK layer) until the condition holds;
    // false after twenty seconds of real time. The client's clock stands still meanwhile: what the test
    // waits for comes from the servers and the connector thread, which a loaded machine may be slow to
    // schedule, and frames spun with time in them would run the client's own time-outs first (the
    // keep-alive ping, the waiting window's twenty seconds).
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            host.frame(0);
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
    }

    // A window of that class in the UI layer of the running scene.
    bool Shown(const std::string& name) const {
        for (plat::scene::Node* node : inspector.findByName(name))
            if (node->isVisible() && node->getParent() == CUILayer::GetInstance()) return true;
        return false;
    }

    void EnterField() {
        if (!CZoneLayer2D::GetInstance()) root->CreateIngameLayer();
    }

    // The game connection up (target 0), then closed by the server; the close reaches the manager
    // through the polls alone, before any update of the manager.
    void GameDrop() {
        ConnectGame();
        DropGame();
    }
    void DropGame() {
        game.close();
        ASSERT_TRUE(Until([] { return !CNetGameBase::GetInstance()->IsConnected(); }));
    }

    void ConnectAccount() {
        account.accept().sendSendKey(53, Key(5)).expectPacket(53, {});
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
        ASSERT_TRUE(Settle(account));
    }
    void DropAccount() {
        account.close();
        ASSERT_TRUE(Until([] { return !g_NetAccount.IsConnected(); }));
    }

    static constexpr float kFrame = 1.0f / 30;
    plat::host::Inspector inspector;
    CRootLayer* root = nullptr;
    RecordingSDK* sdk = nullptr;
};

// One queued message a frame, the target left alone while one is handled: the close-game box, then the
// version change, and only on the third frame the account connect the target asks for. The box's OK
// resets the chat type and sends the client back to the title.
TEST_F(ConnectFlowTest, OneMessageAFrameAndTheTargetWaits) {
    CChatManager::GetInstance()->SetChatType(3);
    account.accept();
    Manager()->AddMsg(CONNECTMSG_CLOSEGAME, "서버 점검");
    Manager()->AddMsg(CONNECTMSG_VERSIONCHANGE, " ");
    Manager()->SetConnectTo(CONNECTTO_ACCOUNT);

    host.frame(kFrame);
    EXPECT_EQ(AlertText(), "서버 점검");
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_ACCOUNT);
    host.frame(kFrame);
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"native SendVersionChange"});
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_ACCOUNT);
    EXPECT_EQ(account.connections(), 0u);
    host.frame(kFrame);
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_NONE);
    EXPECT_TRUE(root->IsWaitingPopup()) << "the account connect shows the waiting popup";
    ASSERT_TRUE(RunUntil([this] { return account.connections() == 1; }));

    Press(CWndAlert::ALERT_OK);
    EXPECT_EQ(CChatManager::GetInstance()->GetChatType(), 0);
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_TITLE);
}

// A drop in the field and the reconnect: the disconnect window; its reconnect (target 3) makes one
// connect at a time however many frames pass; the ready message resets the play and shows the loading
// window; the character list then joins with the remembered slot.
TEST_F(ConnectFlowTest, DropInTheFieldReconnectsOnceAndRejoins) {
    EnterField();
    GameDrop();
    EXPECT_TRUE(Shown("CWndDisconnect"));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);

    // Without the field (and no combination move) target 3 waits and does nothing.
    root->Reset();
    Manager()->ConnectTo(CONNECTTO_GAME);
    host.frames(3, kFrame);
    EXPECT_FALSE(bConnectTry);
    EXPECT_EQ(game.connections(), 1u);

    EnterField();
    g_NetAccount.SetJoinSlot(2);
    game.accept().sendSendKey(53, Key(3)).expectPacket(53, {});
    host.frame(kFrame);
    EXPECT_TRUE(bConnectTry);
    ASSERT_TRUE(Settle(game));
    // Connected, not yet ready: more frames start no second connect (which could not start and would
    // count as failed, back to the title).
    host.frames(5, kFrame);
    EXPECT_EQ(game.connections(), 2u);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_FALSE(Shown("CWndMainTitle"));
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_GAME);

    game.sendPacket(21);
    ASSERT_TRUE(RunUntil([this] { return Shown("CWndLoading"); }));
    EXPECT_FALSE(bConnectTry);
    EXPECT_EQ(CZoneLayer2D::GetInstance(), nullptr) << "the play was reset";
    EXPECT_FALSE(Shown("CWndDisconnect"));

    game.sendPacket(4096, Bytes{0xFF}).expectPacket(4100, Body().u8(2).u8(1));
    EXPECT_TRUE(Settle(game));
    EXPECT_TRUE(game.errors().empty());
}

// What a closed connection leads to, by the manager's flags and where the player is.
TEST_F(ConnectFlowTest, ClosedConnectionsByFlagsAndPlace) {
    g_NetAccount.m_strCombinationAddress = ScriptedServer::host();
    g_NetAccount.m_nCombinationGamePort = game.port();
    struct Case {
        const char* name;
        bool account; // the account connection closes, else the game connection
        bool mover, combination, field, loginWindow, kicked, serverCheck, gameConnected;
        const char* window; // opened, or none
        const char* alert;  // the box afterwards, or none
        eConnectTo target;
    };
    const Case cases[] = {
        {"in the field", false, false, false, true, false, false, false, false, "CWndDisconnect", nullptr,
         CONNECTTO_NONE},
        {"at the character screens", false, false, false, false, false, false, false, false, nullptr,
         "접속이 끊겼습니다.", CONNECTTO_NONE},
        {"at the login window", false, false, false, false, true, false, false, false, nullptr, nullptr,
         CONNECTTO_NONE},
        {"maintenance announced", false, false, false, true, false, false, true, false, "CWndCheckServer", nullptr,
         CONNECTTO_NONE},
        {"kicked in the field", false, false, false, true, false, true, false, false, nullptr,
         "운영자에 의해 접속이 종료되었습니다.", CONNECTTO_NONE},
        {"moving to another game server", false, true, false, true, false, false, false, false, nullptr, nullptr,
         CONNECTTO_GAME},
        {"moving to the combination server", false, true, true, true, false, false, false, false, nullptr, nullptr,
         CONNECTTO_COMBINATION},
        {"moving without a field", false, true, false, false, false, false, false, false, nullptr, nullptr,
         CONNECTTO_NONE},
        {"account: maintenance", true, false, false, false, false, false, true, false, "CWndCheckServer", nullptr,
         CONNECTTO_NONE},
        {"account: on to the game server", true, false, false, false, false, false, false, true, nullptr, nullptr,
         CONNECTTO_NONE},
        {"account: lost", true, false, false, false, false, false, false, false, nullptr, "접속이 끊겼습니다.",
         CONNECTTO_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->Reset();
        ClearAlert();
        CWndLogin::ClearInstance();
        Manager()->ClearConnectTo();
        if (c.field) EnterField();
        if (c.loginWindow) Manager()->OpenLoginWindow();
        if (!c.account || c.gameConnected) ConnectGame();
        if (c.account) ConnectAccount();
        Manager()->SetMoverServer(c.mover);
        g_NetAccount.m_bCombinationMode = c.combination;
        Manager()->m_bKickedByOperator = c.kicked;
        Manager()->m_bServerCheck = c.serverCheck;
        const size_t windows = root->GetFrameMap().size();

        if (c.account)
            DropAccount();
        else
            DropGame();

        if (c.window)
            EXPECT_TRUE(Shown(c.window));
        else
            EXPECT_EQ(root->GetFrameMap().size() - (CWndAlert::GetInstance() ? 1 : 0), windows)
                << "no window but the message box opens";
        EXPECT_EQ(AlertText(), c.alert ? c.alert : "<no message box>");
        EXPECT_EQ(Manager()->GetConnectedPlace(), c.target);
        Manager()->m_bServerCheck = false;
        Manager()->SetMoverServer(false);
        CNetGameBase::GetInstance()->Disconnect(false);
    }
}

// The disconnect box's text by the kick flags and the reason; a blocked account (its window shows the
// reason) gets none; every case clears the four flags and the reason.
TEST_F(ConnectFlowTest, DisconnectTextsByFlags) {
    struct Case {
        bool kicked, abnormal, otherDevice, blocked;
        const char* reason;
        const char* text; // null: no box
    };
    const Case cases[] = {
        {false, false, false, false, "", "접속이 끊겼습니다."},
        {true, false, false, false, "", "운영자에 의해 접속이 종료되었습니다."},
        {true, false, false, false, "도배 금지", "도배 금지"},
        {true, true, false, false, "", "비정상적인 거래 행위로 인해 운영자에 의해 접속이 종료되었습니다."},
        {true, true, false, false, "거래 정지", "거래 정지"},
        {false, false, true, false, "",
         "타 기기에서 접속하여 강제 종료합니다. 타 기기에서의 접속 여부를 확인해 주세요."},
        {true, false, true, false, "", "운영자에 의해 접속이 종료되었습니다."},
        {true, false, false, true, "abuse", nullptr},
    };
    CConnectManager* manager = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "blocked");
        ClearAlert();
        manager->m_bKickedByOperator = c.kicked;
        manager->m_bAbnormalTrade = c.abnormal;
        manager->m_bOtherDeviceLogin = c.otherDevice;
        manager->m_bBlockedAccount = c.blocked;
        manager->m_strKickReason = c.reason;
        manager->OpenDisconnectAlert();
        EXPECT_EQ(AlertText(), c.text ? c.text : "<no message box>");
        if (c.text) { EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1); }
        EXPECT_FALSE(manager->m_bKickedByOperator || manager->m_bAbnormalTrade || manager->m_bOtherDeviceLogin ||
                     manager->m_bBlockedAccount);
        EXPECT_EQ(manager->m_strKickReason, c.kicked ? "" : c.reason) << "only a kick uses up the reason";
        manager->m_strKickReason.clear();
    }
}

// The box shows above the disconnect window; its OK lets the player log in again at an open login
// window, and otherwise goes back to the title.
TEST_F(ConnectFlowTest, DisconnectBoxStandsAboveTheDisconnectWindowAndItsOkGoesBack) {
    CFrameLayer* disconnect = OPEN_UIFRAME("CWndDisconnect");
    ASSERT_NE(disconnect, nullptr);
    disconnect->setLocalZOrder(7);
    Manager()->OpenDisconnectAlert();
    EXPECT_EQ(CWndAlert::GetInstance()->getLocalZOrder(), 8);
    Press(CWndAlert::ALERT_OK);
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_TITLE);

    Manager()->ClearConnectTo();
    umbtest::LoginProbe* login = umbtest::LoginProbe::Open();
    ASSERT_NE(login, nullptr);
    Manager()->OpenDisconnectAlert();
    Press(CWndAlert::ALERT_OK);
    EXPECT_EQ(login->restarts, 1);
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_NONE);
}

// Back to the title (target 1): the character screens and the play go, the title opens with its music,
// a fresh login window of the edition opens, ready to log in again, and the SDK hears tracking 1002.
// An edition naming a login window this client lacks gets the ID and password window (logged).
TEST_F(ConnectFlowTest, BackToTheTitleRebuildsTitleAndLoginWindow) {
    struct Case {
        int target, loginType;
        const char* window;
        bool fallback;
    };
    const Case cases[] = {{4, 0, "CWndLoginAccount", false},
                          {4, 1, "CWndLoginCorvatine", false},
                          {5, 1, "CWndLoginAccount", true},
                          {7, 0, "CWndLoginGlimmerox", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << "/" << c.loginType);
        Edition(c.target, c.loginType);
        plat::core::Log::clear();
        EnterField();
        OPEN_UIFRAME("CWndRaceSelect");
        OPEN_UIFRAME("CWndCharacterSelect");
        // The select window's popups, left open as the player goes back.
        const char* popups[] = {"CWndCharacterNameChange", "CWndCharacterDeletePopup",
                                "CWndServerIntegratedRaceSelectPopup2"};
        for (const char* popup : popups) {
            OPEN_UIFRAME(popup);
            EXPECT_TRUE(Shown(popup)) << popup;
        }
        Manager()->ConnectTo(CONNECTTO_TITLE);
        EXPECT_TRUE(Shown("CWndRaceSelect")) << "nothing happens before the next frame";
        host.frame(kFrame);
        EXPECT_FALSE(Shown("CWndRaceSelect"));
        EXPECT_FALSE(Shown("CWndCharacterSelect"));
        for (const char* popup : popups) EXPECT_FALSE(Shown(popup)) << popup << " outlived its road";
        EXPECT_EQ(CZoneLayer2D::GetInstance(), nullptr);
        EXPECT_TRUE(Shown("CWndMainTitle"));
        EXPECT_EQ(CSoundPlayer::GetInstance()->GetCurrentMusic(), MakePathWithDir("music", "01.intro.mp3"));
        EXPECT_TRUE(Shown(c.window));
        ASSERT_NE(CWndLogin::GetInstance(), nullptr);
        EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_NONE);
        EXPECT_EQ(sdk->calls, std::vector<std::string>{"tracking 1002 0"});
        EXPECT_EQ(plat::core::Log::contains("QUORINHALLS", "CWndLoginAccount used"), c.fallback);

        Manager()->DeleteLoginWindow();
        EXPECT_FALSE(Shown(c.window));
        EXPECT_EQ(CWndLogin::GetInstance(), nullptr);
        root->Reset();
    }
}

// A failed account connect (nothing listens) at the login window: the box, the target cleared, the
// login window ready again; without a login window nothing at all, the target kept.
TEST_F(ConnectFlowTest, FailedAccountConnectAtAndAwayFromTheLoginWindow) {
    g_NetAccount.ClearIPAddress();
    g_NetAccount.AddIPAddress(ScriptedServer::host(), 1);
    for (bool loginWindow : {false, true}) {
        SCOPED_TRACE(loginWindow);
        ClearAlert();
        umbtest::LoginProbe* login = loginWindow ? umbtest::LoginProbe::Open() : nullptr;
        Manager()->SetConnectTo(CONNECTTO_COMBINATION_DONE); // a target the update leaves alone
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_LOGIN, true));
        ASSERT_TRUE(RunUntil([] { return !CRootLayer::GetInstance()->IsWaitingPopup(); }));
        if (loginWindow) {
            EXPECT_EQ(AlertText(), "접속 실패");
            EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_NONE);
            EXPECT_EQ(login->restarts, 1);
            Press(CWndAlert::ALERT_OK);
        } else {
            EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
            EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_COMBINATION_DONE);
        }
    }
}

// A failed game connect (nothing listens at the channel's port): the play is reset, the combination
// move forgotten, the title and a login window open with a box without callback, the target cleared.
TEST_F(ConnectFlowTest, FailedGameConnectGoesBackToTheTitle) {
    EnterField();
    Manager()->SetConnectTo(CONNECTTO_COMBINATION_DONE);
    Bytes channel = Body().u16(7).u16(0).u8(0).str(ScriptedServer::host()).u16(1).u16(2);
    channel.insert(channel.begin(), {0x15, 0x4A}); // code 18965
    g_NetAccount.UserMessageHandler(channel.data(), static_cast<unsigned long>(channel.size()), 0);
    g_NetAccount.m_bCombinationMode = true; // the failure arrives with the next poll
    ASSERT_TRUE(RunUntil([] { return CWndAlert::GetInstance() != nullptr; }));
    EXPECT_EQ(AlertText(), "접속 실패");
    EXPECT_EQ(CZoneLayer2D::GetInstance(), nullptr);
    EXPECT_FALSE(g_NetAccount.m_bCombinationMode);
    EXPECT_TRUE(Shown("CWndMainTitle"));
    EXPECT_TRUE(Shown("CWndLoginAccount"));
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_NONE);
    EXPECT_FALSE(bConnectTry);
    // The box only tells: its OK closes it and changes nothing.
    Press(CWndAlert::ALERT_OK);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_NONE);
    EXPECT_TRUE(Shown("CWndLoginAccount"));
}

// The game server's ready: a reconnect (target 3 or 5) resets the play and shows the loading window;
// the first connect after the server list (target 0) leaves both alone.
TEST_F(ConnectFlowTest, ReadyGameServerResetsOnlyAReconnect) {
    for (eConnectTo target : {CONNECTTO_NONE, CONNECTTO_GAME, CONNECTTO_COMBINATION_DONE}) {
        SCOPED_TRACE(target);
        EnterField();
        Manager()->SetConnectTo(target);
        bConnectTry = true;
        Manager()->ConnectSuccessToGameServer();
        EXPECT_FALSE(bConnectTry);
        const bool reconnect = target != CONNECTTO_NONE;
        EXPECT_EQ(CZoneLayer2D::GetInstance() == nullptr, reconnect);
        EXPECT_EQ(Shown("CWndLoading"), reconnect);
        root->Reset();
    }
}

// A move to the combination server: the close sets target 4, the next frame connects to the
// combination server's address (target 5), and its ready message is a reconnect.
TEST_F(ConnectFlowTest, MoveToTheCombinationServer) {
    EnterField();
    ConnectGame();
    g_NetAccount.m_strCombinationAddress = ScriptedServer::host();
    g_NetAccount.m_nCombinationGamePort = game.port();
    g_NetAccount.m_bCombinationMode = true;
    Manager()->SetMoverServer(true);
    game.close().accept().sendSendKey(53, Key(4)).expectPacket(53, {}).sendPacket(21);
    ASSERT_TRUE(RunUntil([this] { return Manager()->GetConnectedPlace() == CONNECTTO_COMBINATION_DONE; }));
    EXPECT_FALSE(Manager()->IsMoverServer());
    EXPECT_FALSE(Shown("CWndDisconnect")) << "a move reconnects instead of alerting";
    ASSERT_TRUE(RunUntil([this] { return Shown("CWndLoading"); }));
    EXPECT_EQ(game.connections(), 2u);
}

// The Android side's background handler: a queued disconnect drops the game connection with notice
// (the field's disconnect window follows) and writes disconnect log 3; keep-alives go to the game and
// the chatting server only while the player's character is in the field.
TEST_F(ConnectFlowTest, BackgroundDisconnectAndKeepAlive) {
    EnterField();
    ConnectGame();
    ConnectChatting();
    game.expectPacket(32, {}).expectPacket(4096, {});
    chatting.expectPacket(32, {});
    Manager()->OnBackgroundSendKeepAlive(); // no character: nothing
    CUser2D user;
    user.ApplyActiveObj();
    Manager()->AddMsg(CONNECTMSG_KEEPALIVE, " ");
    host.frame(kFrame);
    NetGame().SendCharList();
    EXPECT_TRUE(Settle(game));
    EXPECT_TRUE(Settle(chatting));

    Manager()->AddMsg(CONNECTMSG_DISCONNECT, " ");
    host.frame(kFrame);
    EXPECT_FALSE(CNetGameBase::GetInstance()->IsConnected());
    EXPECT_TRUE(Shown("CWndDisconnect"));
    EXPECT_NE(m_dir.read("disconnect_log.txt").find("disconnect_id 3\n"), std::string::npos);
    CObj2D::ClearActiveObj();
}

// The login each edition sends once the account server is ready.
TEST_F(ConnectFlowTest, EachEditionSendsItsLoginWhenTheAccountServerIsReady) {
    setenv("UMB_CORVATINE_LOGIN_KEYS", "ck,ck,ck,ck,ck", 1); // one key whatever the hour
    setenv("UMB_GLIMMEROX_LOGIN_KEYS", "gk,gk,gk,gk,gk", 1);
    g_NetAccount.LoadPublisherPasswords();
    g_pWeftLarchLocalUser.SetUserID("portal-9");
    struct Case {
        int target, loginType;
        Bytes login;
    };
    const Bytes plain = Body().str("01.02.03.04").str("hero").str("password").b(false);
    const Case cases[] = {
        {4, 1, plain},
        {5, 0, plain},
        {5, 1, Body().str("01.02.03.04").str("portal-9").str("ck").b(false)},
        {6, 1, Body().str("01.02.03.04").str("portal-9").str("ck").b(false)},
        {7, 1, Body().str("01.02.03.04").str("glim-1").str("gk").b(false).str("")},
        {3, 0, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << "/" << c.loginType);
        Edition(c.target, c.loginType);
        sdk->m_strSdkUserId = "glim-1";
        g_NetAccount.SetDefaultAccountAndPassword("Hero", "PassWord", "token-1");
        account.accept().sendSendKey(53, Key(5)).expectPacket(53, {}).sendPacket(21).expectPacket(18999, c.login);
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_LOGIN, false));
        EXPECT_TRUE(Settle(account));
        g_NetAccount.Disconnect(false);
    }
    unsetenv("UMB_CORVATINE_LOGIN_KEYS");
    unsetenv("UMB_GLIMMEROX_LOGIN_KEYS");
    g_NetAccount.LoadPublisherPasswords();
}

} // namespace
