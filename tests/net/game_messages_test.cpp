// The game connection's certification, waiting-order and character messages and its system messages,
// against scripted game and chatting servers.
#include "controls/LabelControl.h"
#include "controls/WndProgressBar.h"
#include "core/Timer.h"
#include "edition/WeftLarchLocalUser.h"
#include "login/LoginWindows.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterSelect.h"
#include "login/WndLogin.h"
#include "login/WndRaceSelect.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "login/WndWaitingConnection.h"
#include "net_road_fixture.h"
#include "platform/files/file_utils.h"
#include "platform/store/user_default.h"
#include "social/ChatManager.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using namespace nettest;

namespace {

bool Logged(const std::string& entry) {
    const auto& log = CRootLayer::GetInstance()->GetWindowLog();
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// The waiting position the queue window shows.
std::string QueuePosition() {
    CWndWaitingConnection* queue = CWndWaitingConnection::GetInstance();
    auto* label = queue ? dynamic_cast<CLabelControl*>(queue->GetNodeAt(CWndWaitingConnection::IDC_POSITION)) : nullptr;
    return label ? label->GetString() : std::string();
}

} // namespace

TEST_F(NetRoadTest, WaitingOrderConnectsTheChattingServerOnceAtZero) {
    ConnectGame();
    NetGame().m_nWaitingOrder = -1;
    game.sendPacket(4101, Body().u16(5));
    ASSERT_TRUE(Until([] { return CWndWaitingConnection::GetInstance() != nullptr; }));
    game.sendPacket(4101, Body().u16(3));
    ASSERT_TRUE(Until([] { return QueuePosition() == "3"; }));

    // Certification while waiting only refreshes the window.
    NetGame().m_nWaitingOrder = 2;
    NetGame().SendCertifyUser("hero", "password", 2, "t");
    EXPECT_EQ(QueuePosition(), "2");

    chatting.accept();
    game.sendPacket(4101, Body().u16(0))
        .expectPacket(16388,
                      Body().str("01.02.03.04").str("hero").str("password").u16(0xFFFF).u16(1).b(false).str("token-1"));
    ASSERT_TRUE(Until([] { return CNetChatting::GetInstance()->IsConnected(); }));
    EXPECT_TRUE(Settle(game));
    EXPECT_TRUE(Settle(chatting)); // the client can see its connect succeed before the server accepted
    EXPECT_EQ(CWndWaitingConnection::GetInstance(), nullptr) << "certification removes the waiting window";

    // A further 0 only shows the waiting window again.
    game.sendPacket(4101, Body().u16(0));
    ASSERT_TRUE(Until([] { return CWndWaitingConnection::GetInstance() != nullptr; }));
    EXPECT_EQ(chatting.connections(), 1u);
    EXPECT_EQ(game.receivedCount(), 2u) << "the key answer and one certification";
}

TEST_F(NetRoadTest, CharacterListOpensTheRightWindow) {
    ConnectGame();
    CharRecord pending;
    pending.slot = 0;
    pending.deletePending = 1;
    pending.deleteRemain = 30;
    CharRecord pendingNoTime = pending;
    pendingNoTime.slot = 1;
    pendingNoTime.deleteRemain = 0;
    CharRecord empty;
    empty.slot = 2;
    empty.id = 0;

    game.sendPacket(4096, CharList({pending, pendingNoTime, empty}, 4, 1, {0, 1}));
    ASSERT_TRUE(Until([] {
        return CWndCharacterSelect::GetInstance() && !CWndCharacterSelect::GetInstance()->GetCharListGroup().empty();
    }));
    const auto& list = CWndCharacterSelect::GetInstance()->GetCharListGroup();
    ASSERT_EQ(list.size(), 2u) << "the record with id 0 is dropped";
    EXPECT_NEAR(list[0].m_tmDeleteWait.GetRemainingTime(), 30.0, 1e-6);
    EXPECT_EQ(list[1].m_dDeleteWaitTime, 0.0) << "pending without time starts no countdown";
    EXPECT_EQ(CWndCharacterSelect::GetInstance()->GetIntergrationOpenRace(), 1);
    EXPECT_EQ(CWndRaceSelect::GetInstance(), nullptr);

    // No characters and no equipment: race select for slot 0, the select window hidden behind it.
    CRootLayer::GetInstance()->ClearWindowLog();
    game.sendPacket(4096, CharList({}, 4, 0, {}));
    ASSERT_TRUE(Until([] { return CWndRaceSelect::GetInstance() != nullptr; }));
    EXPECT_EQ(CWndRaceSelect::GetInstance()->GetSlot(), 0);
    EXPECT_TRUE(Logged("close CWndCharacterSelect"));

    // Every character inactive after a merge, with open race 0: the merged-server race choice.
    CharRecord merged;
    merged.merge = 2;
    game.sendPacket(4096, CharList({merged}, 4, 0, {0}));
    ASSERT_TRUE(Until([] { return CWndServerIntegratedRaceSelect::GetInstance() != nullptr; }));
    EXPECT_EQ(CWndServerIntegratedRaceSelect::GetInstance()->GetMergeList().size(), 1u);
}

TEST_F(NetRoadTest, CharacterListWhileReconnectingJoinsAtOnce) {
    ConnectGame();
    g_NetAccount.SetJoinSlot(4);
    Manager()->ClearConnectTo();
    // Reconnecting to the game server (target 3): straight back in with the remembered slot.
    Manager()->ConnectTo(CONNECTTO_GAME);
    ConnectGame();
    CRootLayer::GetInstance()->ClearWindowLog();
    game.sendPacket(4096, Bytes{0xFF}).expectPacket(4100, Body().u8(4).u8(1));
    EXPECT_TRUE(Settle(game));
    EXPECT_FALSE(Logged("open CWndCharacterSelect"));

    // After the zone asked for a character reset: back to the title, the body not read.
    NetGame().SetCharacterResetFromZone();
    game.sendPacket(4096, Bytes{0xFF});
    ASSERT_TRUE(Until([this] { return Manager()->GetConnectedPlace() == CONNECTTO_TITLE; }));
    EXPECT_FALSE(NetGame().m_bCharacterReset);
    EXPECT_FALSE(Logged("open CWndCharacterSelect"));
}

TEST_F(NetRoadTest, CharacterRequestsAndTheCreationAnswer) {
    game.setClientPlainCodes({276});
    ConnectGame();
    plat::store::UserDefault::getInstance()->setIntegerForKey("LastJoinSlotInt", 2);
    game.expectPacket(274, Body().u8(1).str("Nova").u8(1).u8(6).u8(9).u8(30).u8(4).u8(36).u8(51))
        .expectPacket(276, Body().str("Nova").b(false))
        .expectPacket(276, Body().str("Nova2").b(true))
        .expectPacket(281, Body().u8(1).str("Nova"))
        .expectPacket(286, Body().u8(2).str("Nova"))
        .expectPacket(287, Body().str("Nova"))
        .expectPacket(288, Body().str("Nova"))
        .expectPacket(4096, {})
        .expectPacket(4102, Body().u8(3))
        .expectPacket(21843, {});
    NetGame().SendCreateChar(1, "Nova", 1, 6, 9, 30, 4, 36, 51);
    NetGame().SendCheckSameName("Nova", false);
    NetGame().SendCheckSameName("Nova2", true);
    NetGame().SendDeleteChar(1, "Nova");
    NetGame().SendDeleteCharEx(3, "Nova"); // the stored slot, not the argument
    NetGame().SendDeleteCharWait("Nova");
    NetGame().SendDeleteCharWaitCancel("Nova");
    NetGame().SendCharList();
    NetGame().SendSelectCharLoadEquipment(3);
    NetGame().SendDisconnect();
    EXPECT_TRUE(Settle(game));
    const auto received = game.received();
    for (const umbtest::NetPacket& packet : received) {
        SCOPED_TRACE(packet.code);
        EXPECT_EQ(packet.scrambled, packet.code != 276) << "only the name check goes out plain";
    }

    // The creation answer with the creation window open joins with the new slot.
    CWndCharacterSelect::OpenCharCreateWnd(5, 2);
    ASSERT_NE(CWndCharacterCreation::GetInstance(), nullptr);
    EXPECT_EQ(CWndCharacterCreation::GetInstance()->GetRace(), 2);
    game.sendPacket(2732, Body().b(true).u64(0x5A5A00001234ULL).u8(5)).expectPacket(4100, Body().u8(5).u8(1));
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(g_pWeftLarchLocalUser.GetServerId(), "564") << "the low 12 bits of the id's low word";
    EXPECT_EQ(plat::store::UserDefault::getInstance()->getStringForKey("LastJoinSlot", ""), "slot01");
    {
        plat::store::UserDefault* defaults = plat::store::UserDefault::getInstance();
        EXPECT_NE(
            plat::files::FileUtils::getInstance()->getStringFromFile(defaults->getFilePath()).find("LastJoinSlot"),
            std::string::npos)
            << "flushed";
    }

    CWndCharacterSelect::OnCharCreate(5);
    EXPECT_EQ(CWndCharacterCreation::GetInstance(), nullptr);
    EXPECT_EQ(CWndCharacterSelect::GetInstance()->GetCurSlot(), 5);
}

TEST_F(NetRoadTest, MaintenanceAndTooManyConnections) {
    for (const ServerClosedCase& c : kServerClosedCases) {
        SCOPED_TRACE(c.code);
        ConnectGame();
        ConnectChatting();
        game.sendPacket(c.code);
        ASSERT_TRUE(Until([] { return CWndAlert::GetInstance() != nullptr; }));
        EXPECT_FALSE(CNetChatting::GetInstance()->IsConnected());
        // The connection manager heard of the close (its disconnect box), then the notice took the box.
        EXPECT_EQ(CWndAlert::GetInstance()->GetMessageCount(), 2u) << "the disconnect box's message came first";
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), c.text);
        EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
        Press(CWndAlert::ALERT_OK);
        EXPECT_EQ(CRootLayer::GetInstance()->IsQuitRequested(), c.okQuits);
        CNetGameBase::GetInstance()->Disconnect(false);
    }
}

TEST_F(NetRoadTest, LostChattingConnectionDropsTheGameConnection) {
    ConnectGame();
    ConnectChatting();
    chatting.close();
    ASSERT_TRUE(Until([] { return !CNetGameBase::GetInstance()->IsConnected(); }));
    EXPECT_FALSE(CNetChatting::GetInstance()->IsConnected());
    EXPECT_NE(m_dir.read("disconnect_log.txt").find("disconnect_id 2\n"), std::string::npos);
    EXPECT_TRUE(game.waitClientClosed());
}

TEST_F(NetRoadTest, ChattingConnectFailureDropsTheGameConnectionAndTellsTheManager) {
    ConnectGame();
    unsigned char failed[] = {NETSYS_CONNECT_FAILED, 0};
    CNetChatting::GetInstance()->SysMessageHandler(failed, sizeof(failed), 0);
    // The game server counts as failed: back to the title and a fresh login window.
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "접속 실패");
    EXPECT_NE(CWndMainTitle::GetInstance(), nullptr);
    EXPECT_NE(CWndLogin::GetInstance(), nullptr);
    ASSERT_TRUE(Until([] { return !CNetGameBase::GetInstance()->IsConnected(); }));
    EXPECT_NE(m_dir.read("disconnect_log.txt").find("disconnect_id 1\n"), std::string::npos);
    EXPECT_TRUE(game.waitClientClosed());
}

// The game connection's own system messages: which ones take the waiting popup away or open it, and
// what the connection manager makes of them at the character screens (no zone, no login window, target
// 0): a close tells the player, a failed connect goes back to the title with a fresh login window, a
// ready with no reconnect pending leaves the road to certification.
TEST_F(NetRoadTest, GameSystemMessagesDriveTheWaitingPopupAndTheManager) {
    struct Case {
        uint16_t code;
        bool popupBefore;
        bool popupAfter;
        const char* alert; // the message box afterwards, or none
        bool loginWindow;
    };
    const Case cases[] = {
        {NETSYS_CLOSED, true, false, "접속이 끊겼습니다.", false},
        {NETSYS_CONNECT_FAILED, true, false, "접속 실패", true},
        {NETSYS_SLOW, false, true, nullptr, false},
        {NETSYS_READY, true, false, nullptr, false},
        {NETSYS_PONG, true, false, nullptr, false},
        {NETSYS_CONNECTED, true, true, nullptr, false},
        {NETSYS_KEEPALIVE, false, false, nullptr, false},
    };
    CRootLayer* root = CRootLayer::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ClearAlert();
        Manager()->DeleteLoginWindow();
        if (c.popupBefore)
            root->OpenWaitingPopup("");
        else
            root->DeleteWaitingPopup();
        unsigned char message[] = {static_cast<unsigned char>(c.code & 0xFF), static_cast<unsigned char>(c.code >> 8)};
        CNetGameBase::GetInstance()->SysMessageHandler(message, sizeof(message), 0);
        EXPECT_EQ(root->IsWaitingPopup(), c.popupAfter);
        EXPECT_EQ(CWndAlert::GetInstance() ? CWndAlert::GetInstance()->GetText() : "(none)",
                  c.alert ? c.alert : "(none)");
        EXPECT_EQ(CWndLogin::GetInstance() != nullptr, c.loginWindow);
        EXPECT_EQ(CWndLoading::GetInstance(), nullptr) << "no reconnect was pending";
        EXPECT_EQ(Manager()->GetConnectedPlace(), CONNECTTO_NONE);
    }
}

// The quit confirmation's OK leaves the party match of the player's party before the game ends;
// without a character in the world nothing is sent.
TEST_F(NetRoadTest, QuitLeavesThePartyMatchOfThePlayersParty) {
    ConnectGame();
    CEvent ok(1484);
    CRootLayer::GetInstance()->GameQuit(&ok);
    EXPECT_TRUE(CRootLayer::GetInstance()->IsQuitRequested());

    CUser2D player;
    player.SetPartyId(0x01020304);
    player.ApplyActiveObj();
    game.expectPacket(2651, Body().i32(0x01020304).b(false).u8(0));
    CRootLayer::GetInstance()->GameQuit(&ok);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(game.receivedCount(), 2u) << "the key answer and one party-match request";
}

// 832 opens the progress bar (or restarts the open one) with the server's time and counter-attack mark.
TEST_F(NetRoadTest, AProgressBarOpensWithTheServersTime) {
    ConnectGame();
    game.sendPacket(832, Body().f32(2.5f).b(false));
    ASSERT_TRUE(Until([] { return CWndProgressBar::GetInstance() != nullptr; }));
    CWndProgressBar* bar = CWndProgressBar::GetInstance();
    EXPECT_EQ(bar->GetDuration(), 2.5f);
    EXPECT_NEAR(bar->GetRemainingTime(), 2.5, 1e-3);
    EXPECT_FALSE(CUser2D::m_counterattack);
    game.sendPacket(832, Body().f32(4.0f).b(true));
    ASSERT_TRUE(Until([] { return CWndProgressBar::GetInstance()->GetDuration() == 4.0f; }));
    EXPECT_EQ(CWndProgressBar::GetInstance(), bar) << "the open bar is restarted";
    EXPECT_TRUE(bar->IsCounterattack());
    EXPECT_TRUE(CUser2D::m_counterattack);
    CUser2D::m_counterattack = false;
    // A bar cut short opens nothing new.
    CRootLayer::GetInstance()->DeleteFrame("CWndProgressBar");
    game.sendPacket(832, Body().u16(0));
    CChatManager::GetInstance()->SetWhisperUserName("");
    game.sendPacket(2782, Body().b(true).str("Ann"));
    ASSERT_TRUE(Until([] { return CChatManager::GetInstance()->GetWhisperUserName() == "Ann"; }));
    EXPECT_EQ(CWndProgressBar::GetInstance(), nullptr);
}
