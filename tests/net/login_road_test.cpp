// The whole road from the account server to the join request, against three scripted servers.
#include "login/WndCharacterSelect.h"
#include "net_road_fixture.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "support/LoginLayouts.h"
#include "support/ServerListWriter.h"
#include "world/User2D.h"

using namespace nettest;

namespace {

// Two groups sent in the opposite of their sort order, a busy server and the one last played on.
umbtest::ServerListMessage TwoGroupServerList() {
    umbtest::ServerListMessage list;
    list.account = "hero";
    list.groups = {{3, "Classic", 20}, {7, "New", 10}};
    umbtest::ServerListServer busy;
    busy.load = 90;
    busy.index = 1;
    busy.name = "Aurora";
    busy.groupId = 7;
    busy.raceLimit = -1;
    umbtest::ServerListServer last;
    last.load = 20;
    last.index = 2;
    last.name = "Borealis";
    last.groupId = 3;
    last.lastConnected = true;
    last.bracketNumber = 3;
    last.detailText = "PvP";
    list.servers = {busy, last};
    return list;
}

std::vector<std::string> WaitingEntries() {
    std::vector<std::string> entries;
    for (const std::string& entry : CRootLayer::GetInstance()->GetWindowLog())
        if (entry.rfind("waiting", 0) == 0) entries.push_back(entry);
    return entries;
}

// The road with the character select window's layout: the list opens a window the player taps.
class LoginRoadTest : public NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::CharacterSelectLayouts(); }
};

} // namespace

TEST_F(LoginRoadTest, AccountToJoinRequestByteForByte) {
    ASSERT_TRUE(umbtest::LoadClassRaces(m_dir));
    const std::string version = "01.02.03.04";
    account.accept()
        .sendSendKey(53, Key(1))
        .expectPacket(53, {})
        .sendPacket(21)
        .expectPacket(18999, Body().str(version).str("hero").str("password").b(false))
        .sendPacket(18974, umbtest::BuildServerList(TwoGroupServerList()));
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_LOGIN, true));
    ASSERT_TRUE(Until([] { return !CTargetPublisher::GetInstance()->GetServerList().empty(); }));
    ASSERT_TRUE(account.waitIdle());

    // The list as the login screens see it: groups by sort value, servers in message order.
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    ASSERT_EQ(publisher->GetServerGroups().size(), 2u);
    EXPECT_EQ(publisher->GetServerGroups()[0].m_strName, "New");
    EXPECT_EQ(publisher->GetServerGroups()[1].m_strName, "Classic");
    ASSERT_EQ(publisher->GetServerList().size(), 2u);
    const SERVER_LIST_INFO& first = publisher->GetServerList()[0];
    EXPECT_EQ(first.m_nServerIndex, 1);
    EXPECT_EQ(first.m_strName, "Aurora");
    EXPECT_EQ(first.m_nGroupId, 7);
    EXPECT_TRUE(first.m_bActive);
    EXPECT_EQ(first.m_nState, 2);
    EXPECT_EQ(first.m_nRaceLimit, -1);
    const SERVER_LIST_INFO& second = publisher->GetServerList()[1];
    EXPECT_EQ(second.m_nServerIndex, 2);
    EXPECT_TRUE(second.m_bLastConnect);
    EXPECT_EQ(second.m_strCharName, "PvP");
    EXPECT_EQ(second.m_nCharNumber, 3);
    EXPECT_TRUE(publisher->IsLastConnect());
    EXPECT_EQ(g_NetAccount.GetAccount(), "hero");

    const Bytes channel = Body().u16(2).u16(0).u8(0).str(ScriptedServer::host()).u16(game.port()).u16(chatting.port());
    account.expectPacket(18966, Body().u16(2).str("hero")).sendPacket(18965, channel);
    game.accept()
        .sendSendKey(53, Key(2))
        .expectPacket(53, {})
        .sendPacket(21)
        .sendPacket(4103)
        .expectPacket(4103, Body().str("hero"))
        .sendPacket(4101, Body().u16(0));
    chatting.accept();
    g_NetAccount.SendSelectServer(2);
    EXPECT_EQ(g_NetAccount.GetSelectedServerName(), "Borealis");

    // The channel info closes the account connection before the game connection starts.
    ASSERT_TRUE(Until([] { return CNetGameBase::GetInstance()->IsConnected(); }));
    EXPECT_FALSE(g_NetAccount.IsConnected());
    EXPECT_TRUE(account.waitClientClosed());
    EXPECT_EQ(g_NetAccount.GetSelectedServer(), 2);

    // Admitted at once: the chatting connection comes up and its "connected" certifies.
    ASSERT_TRUE(Until([] { return CNetChatting::GetInstance()->IsConnected(); }));
    CharRecord record;
    record.slot = 1;
    game.expectPacket(16388, Body().str(version).str("hero").str("password").u16(2).u16(1).b(false).str("token-1"))
        .sendPacket(4096, CharList({record}, 3, 0, {1}));
    ASSERT_TRUE(Until([] {
        CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
        return select && !select->GetCharListGroup().empty();
    }));
    ASSERT_TRUE(game.waitIdle());

    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    EXPECT_EQ(select->GetCharListGroup()[0].m_strName, "Aria");
    EXPECT_EQ(select->GetCharListGroup()[0].m_nLevel, 55);
    EXPECT_EQ(select->GetOpenSlot(), 3);
    ASSERT_NE(select->GetListUser(1), nullptr);
    ASSERT_NE(select->GetListUser(1)->GetEquipment()->GetItemAt(0), nullptr);
    EXPECT_EQ(select->GetListUser(1)->GetEquipment()->GetItemAt(0)->GetId(), 101u);
    EXPECT_EQ(NetGame().m_nFirstCharLevel, 55);
    EXPECT_EQ(WaitingEntries(), (std::vector<std::string>{"waiting on", "waiting off", "waiting on", "waiting off"}))
        << "the popup covers the account connect and the game connect";

    // The certified login is kept in the credential store only.
    plat::store::SecureStore* store = plat::store::SecureStore::getInstance();
    EXPECT_EQ(store->getString("UserID"), "hero");
    EXPECT_EQ(store->getString("Password"), "password");
    for (const std::string& key : plat::store::UserDefault::getInstance()->keys()) {
        EXPECT_NE(key, "UserID");
        EXPECT_NE(key, "Password");
    }

    // The last played character is selected; the start button enters the world with its server slot.
    EXPECT_EQ(select->GetCurSlot(), 0);
    game.expectPacket(4100, Body().u8(1).u8(1));
    stage->Settle();
    stage->Tap(select->GetControlAt(1090));
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(g_NetAccount.GetJoinSlot(), 1);
}

// Reconnecting to the game server (target 3) goes through the account server again; its server list
// is then only the occasion for the game server's health check, which reconnects the game connection.
TEST_F(NetRoadTest, ServerListDuringTheGameReconnectReconnectsTheGameServerAndKeepsNoList) {
    ConnectGame();
    ASSERT_TRUE(Settle(game));
    CConnectManager::GetInstance()->ConnectTo(CONNECTTO_GAME);
    EXPECT_FALSE(CNetGameBase::GetInstance()->IsConnected());

    game.accept().sendSendKey(53, Key(4)).expectPacket(53, {}).sendPacket(21);
    account.accept()
        .sendSendKey(53, Key(1))
        .expectPacket(53, {})
        .sendPacket(18974, umbtest::BuildServerList(TwoGroupServerList()));
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
    ASSERT_TRUE(Until([] { return CNetGameBase::GetInstance()->IsEncryptionMode(); }));
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(game.connections(), 2u);
    EXPECT_TRUE(CTargetPublisher::GetInstance()->GetServerList().empty());
    EXPECT_EQ(CTargetPublisher::GetInstance()->GetServerGroups().size(), 2u);
}
