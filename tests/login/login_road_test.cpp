// The whole login road through the real windows, as a player walks it: the login window opened by the
// connection manager, its first connection and the server list, the all-servers list opened from the
// server button and a server picked there, the ID and password typed, the login pressed, the select
// request, the channel, the game and chatting servers, and the character list that opens character
// select.
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "login/WndAllServerList.h"
#include "login/WndCharacterSelect.h"
#include "login_fixture.h"
#include "platform/scene/menu_item.h"

using namespace logintest;

namespace {

// Two groups sent against their sort order; the recommended server of the first group, a busy new one
// in the second and the one last played on.
umbtest::ServerListMessage RoadList() {
    umbtest::ServerListMessage list;
    list.account = "hero";
    list.groups = {{7, "Classic", 20}, {3, "Fresh", 10}};
    umbtest::ServerListServer first;
    first.index = 11;
    first.name = "Aurora";
    first.groupId = 7;
    first.recommended = true;
    umbtest::ServerListServer busy;
    busy.index = 12;
    busy.name = "Borealis";
    busy.load = 90;
    busy.groupId = 3;
    busy.isNew = true;
    busy.raceLimit = 2;
    umbtest::ServerListServer last;
    last.index = 13;
    last.name = "Corona";
    last.groupId = 7;
    last.lastConnected = true;
    last.bracketNumber = 2;
    last.detailText = "Aria";
    list.servers = {first, busy, last};
    return list;
}

class LoginRoadTest : public LoginTest {
protected:
    // The road up to the character list, with "remember password" as the player leaves it.
    void Walk(bool rememberPassword) {
        const Bytes list = umbtest::BuildServerList(RoadList());
        // The first connection: the default word (empty) logs in and the list comes.
        account.accept()
            .sendSendKey(53, Key(1))
            .expectPacket(53, {})
            .sendPacket(21)
            .expectPacket(18999, Body().str("01.02.03.04").str("").str("").b(false))
            .sendPacket(18974, list);
        CConnectManager::GetInstance()->OpenLoginWindow();
        auto* login = dynamic_cast<CWndLoginAccount*>(CWndLogin::GetInstance());
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(Until([login] { return login->GetServerIndex() == 13; })) << "the last played server shows";
        ASSERT_TRUE(Settle(account));
        EXPECT_EQ(Caption(login, CWndLoginAccount::IDC_SERVER), "Corona");
        EXPECT_EQ(LabelText(login, CWndLoginAccount::IDC_SERVER_TEXT), "Aria [2]");

        // The server button opens the groups: "Fresh" first by its key; its busy server is picked.
        TapControl(login, CWndLoginAccount::IDC_SERVER);
        CWndAllServerList* all = CWndAllServerList::GetInstance();
        ASSERT_NE(all, nullptr);
        auto* groups = dynamic_cast<CListControl*>(all->GetNodeAt(CWndAllServerList::IDC_GROUP_LIST));
        ASSERT_NE(groups, nullptr);
        ASSERT_EQ(groups->GetListItemCount(), 2);
        EXPECT_EQ(groups->GetItemAt(0)->getTag(), 3);
        EXPECT_EQ(groups->GetItemAt(1)->getTag(), 7);
        ASSERT_EQ(all->GetServerButtons().size(), 1u);
        stage->Settle();
        stage->Tap(all->GetServerButtons()[0]);
        EXPECT_EQ(CWndAllServerList::GetInstance(), nullptr);
        EXPECT_EQ(login->GetServerIndex(), 12);
        EXPECT_EQ(Caption(login, CWndLoginAccount::IDC_SERVER), "Borealis");
        EXPECT_TRUE(Enabled(login, CWndLoginAccount::IDC_LOGIN));

        if (!rememberPassword) TapControl(login, CWndLoginAccount::IDC_SAVE_PASSWORD);
        TypeInto(login, CWndLoginAccount::IDC_ACCOUNT, "Hero");
        TypeInto(login, CWndLoginAccount::IDC_PASSWORD, "Secret");

        // The login: a new connection with the typed login (lower-cased), the list that answers it
        // sends the select request for the picked server, whose channel opens the game connection.
        const Bytes channel =
            Body().u16(12).u16(0).u8(0).str(ScriptedServer::host()).u16(game.port()).u16(chatting.port());
        account.accept()
            .sendSendKey(53, Key(2))
            .expectPacket(53, {})
            .sendPacket(21)
            .expectPacket(18999, Body().str("01.02.03.04").str("hero").str("secret").b(false))
            .sendPacket(18974, list)
            .expectPacket(18966, Body().u16(12).str("hero"))
            .sendPacket(18965, channel);
        game.accept()
            .sendSendKey(53, Key(3))
            .expectPacket(53, {})
            .sendPacket(21)
            .sendPacket(4103)
            .expectPacket(4103, Body().str("hero"))
            .sendPacket(4101, Body().u16(0));
        chatting.accept();
        TapControl(login, CWndLoginAccount::IDC_LOGIN);
        EXPECT_FALSE(Enabled(login, CWndLoginAccount::IDC_LOGIN));
        ASSERT_TRUE(Until([] { return CNetChatting::GetInstance()->IsConnected(); }));
        EXPECT_TRUE(Settle(account));
        EXPECT_EQ(login->GetServerIndex(), 12) << "the list answering the login changes nothing shown";

        nettest::CharRecord record;
        record.slot = 1;
        game.expectPacket(16388).sendPacket(4096, nettest::CharList({record}, 3, 0, {1}));
        ASSERT_TRUE(Until([] { return CWndCharacterSelect::GetInstance() != nullptr; }));
        EXPECT_TRUE(Settle(game));
        EXPECT_EQ(CWndLogin::GetInstance(), nullptr) << "the login window goes";
        EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndLoginAccount"), nullptr);
        EXPECT_EQ(CConfig::GetInstance()->m_strAccount, "Hero");
    }
};

TEST_F(LoginRoadTest, FromTheLoginWindowToCharacterSelectKeepingThePassword) {
    Walk(true);
    plat::store::SecureStore* secure = plat::store::SecureStore::getInstance();
    EXPECT_EQ(secure->getString("UserID"), "hero");
    EXPECT_EQ(secure->getString("Password"), "secret");
}

// The player turned "remember password" off: the certified login keeps the ID, never the password.
TEST_F(LoginRoadTest, FromTheLoginWindowToCharacterSelectForgettingThePassword) {
    Walk(false);
    plat::store::SecureStore* secure = plat::store::SecureStore::getInstance();
    EXPECT_EQ(secure->getString("UserID"), "hero");
    EXPECT_EQ(secure->getString("Password", "<none>"), "");
}

} // namespace
