// The disconnect window, the waiting popup and the connection queue, from the game connection's loss
// and position messages to the player's presses.
#include "edition/WeftLarchLocalUser.h"
#include "login/WndDisconnect.h"
#include "login/WndWaitingConnection.h"
#include "login_fixture.h"
#include "support/LoginProbe.h"
#include "world/ZoneLayer2D.h"

using namespace logintest;

namespace {

class DisconnectTest : public LoginTest {
protected:
    static void EnterField() {
        if (!CZoneLayer2D::GetInstance()) CRootLayer::GetInstance()->CreateIngameLayer();
    }
    CWndDisconnect* OpenDisconnect() {
        auto* window = dynamic_cast<CWndDisconnect*>(OPEN_UIFRAME("CWndDisconnect", 0, true, true));
        stage->Settle();
        return window;
    }
};

// The server's other-device alert, then the loss of the game connection in the field: the window says
// why; opened again without the alert it keeps its layout's text.
TEST_F(DisconnectTest, AnotherDevicesLoginIsNamedWhenTheConnectionGoes) {
    ConnectGame();
    EnterField();
    game.sendPacket(21840, Body().u16(26)).close();
    ASSERT_TRUE(Until([] { return CWndDisconnect::GetInstance() != nullptr; }));
    CWndDisconnect* window = CWndDisconnect::GetInstance();
    EXPECT_EQ(LabelText(window, CWndDisconnect::IDC_MESSAGE),
              "타 기기에서 접속하여 강제 종료합니다. 타 기기에서의 접속 여부를 확인해 주세요.");
    EXPECT_FALSE(CConnectManager::GetInstance()->m_bOtherDeviceLogin) << "the flag is used once";
    EXPECT_EQ(window->getLocalZOrder(), CWndDisconnect::kZOrder);

    CRootLayer::GetInstance()->DeleteFrame("CWndDisconnect");
    window = OpenDisconnect();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LabelText(window, CWndDisconnect::IDC_MESSAGE), "서버와의 연결이 끊어졌습니다.");
}

// The reconnect button: the Corvatine SDK login asks its SDK to health-check the chosen server, the
// Glimmerox SDK login asks it to sign in again, every other edition reconnects at once. The login
// button goes back to the title, marking the portal user for a new login where the edition has one.
TEST_F(DisconnectTest, ReconnectAndBackToTheLoginByEdition) {
    struct Case {
        int target, loginType;
        std::vector<std::string> sdkCalls;
        eConnectTo afterConnect;
        bool reLogin;
    };
    const Case cases[] = {
        {4, 1, {"health 5"}, CONNECTTO_NONE, true},
        {7, 1, {"native SendReSignIn"}, CONNECTTO_NONE, false},
        {6, 1, {}, CONNECTTO_GAME, true},
        {3, 0, {}, CONNECTTO_GAME, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << "/" << c.loginType);
        Edition(c.target, c.loginType);
        RecordingSDK* sdk = RecordSDK();
        g_NetAccount.SetSelectedServer(5, "Five");
        g_pWeftLarchLocalUser.SetReLogin(false);
        CConnectManager* manager = CConnectManager::GetInstance();
        manager->ClearConnectTo();
        CWndDisconnect* window = OpenDisconnect();
        ASSERT_NE(window, nullptr);

        TapControl(window, CWndDisconnect::IDC_CONNECT);
        EXPECT_EQ(window->m_nConnectTarget, CONNECTTO_GAME);
        EXPECT_EQ(sdk->calls, c.sdkCalls);
        EXPECT_EQ(manager->GetConnectedPlace(), c.afterConnect);

        TapControl(window, CWndDisconnect::IDC_LOGIN);
        EXPECT_EQ(window->m_nConnectTarget, CONNECTTO_TITLE);
        EXPECT_EQ(manager->GetConnectedPlace(), CONNECTTO_TITLE);
        EXPECT_EQ(g_pWeftLarchLocalUser.IsReLogin(), c.reLogin);
        StopRecording();
        CRootLayer::GetInstance()->DeleteFrame("CWndDisconnect");
    }
}

// A fresh SDK server list while the window is open: the chosen server with the client's version
// reconnects; missing, or with another version, it goes back to the title.
TEST_F(DisconnectTest, AFreshServerListReconnectsOnlyToTheSameServerAndVersion) {
    struct Case {
        const char* name;
        const char* id;
        const char* version;
        eConnectTo target;
    };
    const Case cases[] = {{"listed", "5", "01.02.03.04", CONNECTTO_GAME},
                          {"another version", "5", "01.02.03.05", CONNECTTO_TITLE},
                          {"not listed", "6", "01.02.03.04", CONNECTTO_TITLE}};
    CWndDisconnect* window = OpenDisconnect();
    ASSERT_NE(window, nullptr);
    g_NetAccount.SetSelectedServer(5, "Five");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CConnectManager::GetInstance()->ClearConnectTo();
        CPublisherServerInfoList::m_vServerList = {{"k", "Five", c.version, 0, c.id, "127.0.0.1", 0}};
        window->OnServerList();
        EXPECT_EQ(CConnectManager::GetInstance()->GetConnectedPlace(), c.target);
    }
}

TEST_F(DisconnectTest, TheWaitingPopupStandsAboveTheDisconnectWindow) {
    CRootLayer* root = CRootLayer::GetInstance();
    root->OpenWaitingPopup("");
    ASSERT_NE(CWndWaiting::GetInstance(), nullptr);
    EXPECT_EQ(CWndWaiting::GetInstance()->getLocalZOrder(), CWndWaiting::kZOrder);
    root->DeleteWaitingPopup();

    ASSERT_NE(OpenDisconnect(), nullptr);
    root->OpenWaitingPopup("");
    ASSERT_NE(CWndWaiting::GetInstance(), nullptr);
    EXPECT_EQ(CWndWaiting::GetInstance()->getLocalZOrder(), 2001);
    root->DeleteWaitingPopup();
}

// The queue shows the chosen server and the position; leaving it never leaves the client without a
// target: the title from the game server, on to the game server during a move to the combination
// server, else the account server again, automatic login off.
TEST_F(DisconnectTest, TheQueueShowsThePositionAndItsCancelChoosesTheNextTarget) {
    struct Case {
        const char* name;
        eConnectTo current;
        bool combination;
        eConnectTo next;
        bool mover;
    };
    const Case cases[] = {{"from the game server", CONNECTTO_GAME, false, CONNECTTO_TITLE, false},
                          {"moving to the combination server", CONNECTTO_NONE, true, CONNECTTO_GAME, true},
                          {"otherwise", CONNECTTO_NONE, false, CONNECTTO_ACCOUNT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        umbtest::LoginProbe* login = umbtest::LoginProbe::Open();
        ASSERT_NE(login, nullptr);
        CConnectManager* manager = CConnectManager::GetInstance();
        manager->SetConnectTo(c.current);
        manager->SetMoverServer(false);
        g_NetAccount.m_bCombinationMode = c.combination;
        CTargetPublisher::GetInstance()->SetAutoLogin(true);
        g_NetAccount.SetSelectedServer(5, "Five");
        NetGame().m_nWaitingOrder = 12;
        auto* queue = dynamic_cast<CWndWaitingConnection*>(OPEN_UIFRAME("CWndWaitingConnection", 0, true, true));
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(LabelText(queue, CWndWaitingConnection::IDC_SERVER_NAME), "Five");
        EXPECT_EQ(LabelText(queue, CWndWaitingConnection::IDC_POSITION), "12");

        TapControl(queue, CWndWaitingConnection::IDC_CANCEL);
        EXPECT_EQ(login->enabled, std::vector<bool>{true});
        EXPECT_EQ(manager->GetConnectedPlace(), c.next);
        EXPECT_EQ(manager->IsMoverServer(), c.mover);
        EXPECT_EQ(CTargetPublisher::GetInstance()->IsAutoLogin(), c.current == CONNECTTO_GAME);
        EXPECT_EQ(CWndWaitingConnection::GetInstance(), nullptr) << "every target closes the queue";
        CRootLayer::GetInstance()->DeleteFrame("LoginProbe");
    }
}

} // namespace
