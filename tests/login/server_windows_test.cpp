// The server select window and the all-servers list, built from their layouts over the publisher
// layer's server list and pressed through the host.
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "edition/TargetPublisher.h"
#include "login/WndAllServerList.h"
#include "login/WndServerSelect.h"
#include "login_fixture.h"
#include "platform/scene/director.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "support/LoginProbe.h"

using namespace logintest;

namespace {

// Feeds server lists to the client as messages and opens either window over them. Receive fills
// the publisher layer, OpenSelect and OpenAll build a window from it, and IconOf and NameOn read
// the resulting nodes. A test that opens a window several times deletes it between cases, so that
// each case gets a window built from its own list.
class ServerWindowsTest : public LoginTest {
protected:
    // The list as the publisher layer keeps it after message 18974.
    static void Receive(const umbtest::ServerListMessage& message) {
        // The message code goes low byte first: 0x4A1E is 18974, so 0x1E comes before 0x4A. The
        // body follows directly behind these two bytes.
        std::vector<uint8_t> packet = {0x1E, 0x4A}; // 18974
        const std::vector<uint8_t> body = umbtest::BuildServerList(message);
        packet.insert(packet.end(), body.begin(), body.end());
        // The packet is handed straight to the message handler, so a list can be received without
        // a connection to the account server.
        g_NetAccount.UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    }

    // The argument 0 opens the server select window, while the call without an argument in OpenAll
    // opens the all-servers list. The list must be received first, as the window is built from it.
    // The result is null if no window opened, so callers assert on it.
    CWndServerSelect* OpenSelect(const umbtest::ServerListMessage& message) {
        Receive(message);
        CTargetPublisher::GetInstance()->OpenServerSelect(0);
        stage->Settle();
        return CWndServerSelect::GetInstance();
    }

    CWndAllServerList* OpenAll(const umbtest::ServerListMessage& message) {
        Receive(message);
        CTargetPublisher::GetInstance()->OpenServerSelect();
        stage->Settle();
        return CWndAllServerList::GetInstance();
    }

    static std::string IconOf(plat::scene::Node* node) {
        auto* sprite = dynamic_cast<plat::scene::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getDebugName() : "<none>";
    }

    // The label of a server button with the tag (the name label carries the button's tag).
    static std::string NameOn(plat::scene::Node* button) {
        // Comparing the tags passes over the button's other labels, such as the race and ping
        // labels, which are looked up by tags of their own.
        for (plat::scene::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<CLabel*>(child); label && child->getTag() == button->getTag())
                return label->getString();
        return "<no name>";
    }
};

// The name is made from the index, so Server(3, 1) is "Server 3" in group 1. Tests use this to
// tell from a caption which server a button stands for. The default load of 10 leaves the server
// open.
umbtest::ServerListServer Server(uint16_t index, uint16_t group, uint8_t load = 10) {
    umbtest::ServerListServer server;
    server.index = index;
    server.groupId = group;
    server.load = load;
    server.name = "Server " + std::to_string(index);
    return server;
}

// ---- The server select window -----------------------------------------------------------------------

TEST_F(ServerWindowsTest, ShortcutsShowTheRecommendedOrTheLastUsedServer) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, bool>> marks; // (recommended, last used) per server
        int recommended;                          // list position of the recommended shortcut
        int last;                                 // list position of the last-used one, -1 none
    };
    // Positions count from 0. In the second case servers 0 and 2 are both recommended and the
    // later one wins, giving 2. Without a recommended mark the shortcut falls back to position 0,
    // whereas a missing last-used mark gives -1 and no shortcut for it.
    const Case cases[] = {
        {"no marks: the first server", {{false, false}, {false, false}}, 0, -1},
        {"two recommended: the later", {{true, false}, {false, false}, {true, false}}, 2, -1},
        {"a last-used server", {{true, false}, {false, true}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        umbtest::ServerListMessage message;
        message.groups = {{1, "One", 0}};
        for (size_t i = 0; i < c.marks.size(); ++i) {
            // Indices start at 1 while positions start at 0, so position 2 holds "Server 3". The
            // expected caption and the expected packet below both add 1 for this reason.
            message.servers.push_back(Server(static_cast<uint16_t>(i + 1), 1));
            message.servers.back().recommended = c.marks[i].first;
            message.servers.back().lastConnected = c.marks[i].second;
        }
        CWndServerSelect* select = OpenSelect(message);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->m_nRecommendServer, c.recommended);
        EXPECT_EQ(select->m_nLastServer, c.last);
        // The two shortcuts exclude each other: a last-used server hides the recommended button
        // and its mark, even when a recommended server exists, as in the third case.
        const bool lastShown = c.last != -1;
        EXPECT_EQ(select->GetNodeAt(CWndServerSelect::IDC_RECOMMEND)->isVisible(), !lastShown);
        EXPECT_EQ(select->GetNodeAt(CWndServerSelect::IDC_RECOMMEND_MARK)->isVisible(), !lastShown);
        for (int id : {CWndServerSelect::IDC_LAST, CWndServerSelect::IDC_LAST_MARK, CWndServerSelect::IDC_LAST_TEXT})
            EXPECT_EQ(select->GetNodeAt(id)->isVisible(), lastShown) << id;
        const int shortcut = lastShown ? CWndServerSelect::IDC_LAST : CWndServerSelect::IDC_RECOMMEND;
        EXPECT_EQ(Caption(select, shortcut), "Server " + std::to_string((lastShown ? c.last : c.recommended) + 1));

        // The shown shortcut asks for its server's channel and the buttons stay disabled.
        account.accept().sendSendKey(53, Key(1)).expectPacket(53, {});
        // Connects without a follow-up request and lets the key exchange finish, so that the next
        // packet the script sees is the one caused by the tap.
        ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
        ASSERT_TRUE(Settle(account));
        const int chosen = (lastShown ? c.last : c.recommended) + 1;
        // The request carries the server's own index, not its list position. In the third case the
        // last-used server is at position 1, so the message must hold 2. The expectation is set
        // before the tap that sends it.
        account.expectPacket(18966, Body().u16(static_cast<uint16_t>(chosen)).str("hero"));
        TapControl(select, shortcut);
        EXPECT_TRUE(Settle(account));
        // A successful pick disables the shortcut and the all-servers button, so no second server
        // can be asked for while the first request is open.
        EXPECT_FALSE(Enabled(select, shortcut));
        EXPECT_FALSE(Enabled(select, CWndServerSelect::IDC_ALL_SERVERS));
        EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("LastServerIndex"), chosen);
        // Closes the connection and waits until the server side has seen it, so that the accept()
        // of the next case meets a new connection and not the old one.
        g_NetAccount.Disconnect(false);
        ASSERT_TRUE(account.waitClientClosed());
        CRootLayer::GetInstance()->DeleteFrame("CWndServerSelect");
    }
}

TEST_F(ServerWindowsTest, ShortcutCaptionsAndStateIconsByLoad) {
    struct Case {
        uint8_t load;
        int number;
        const char* caption;
        const char* icon;
        bool enabled;
    };
    // Loads 60 and 90 give the normal and busy icons. 150 and 255 share a third icon, but only 255
    // disables the button. The bracket appears for the positive numbers 3 and 1 and is left out
    // for 0 and -2.
    const Case cases[] = {
        {60, 3, "Server 1 [3]", "interface/ui_server_status_normal.png", true},
        {90, 0, "Server 1", "interface/ui_server_status_busy.png", true},
        {150, -2, "Server 1", "interface/ui_server_status_normal1.png", true},
        {255, 1, "Server 1 [1]", "interface/ui_server_status_normal1.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.load));
        umbtest::ServerListMessage message;
        message.groups = {{1, "One", 0}};
        // The single server carries no mark, so it falls to the recommended shortcut as the first
        // server, which is the button read below.
        message.servers = {Server(1, 1, c.load)};
        message.servers[0].bracketNumber = c.number;
        CWndServerSelect* select = OpenSelect(message);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(Caption(select, CWndServerSelect::IDC_RECOMMEND), c.caption);
        plat::scene::Node* button = select->GetNodeAt(CWndServerSelect::IDC_RECOMMEND);
        EXPECT_EQ(IconOf(button->getChildByName(CWndServerSelect::kSignName)), c.icon);
        EXPECT_EQ(Enabled(select, CWndServerSelect::IDC_RECOMMEND), c.enabled);
        CRootLayer::GetInstance()->DeleteFrame("CWndServerSelect");
    }
}

TEST_F(ServerWindowsTest, AnEmptyListAsksForANewClientAndOkEndsTheGame) {
    umbtest::ServerListMessage message;
    // The message has a group but no server: it is the missing servers that raise the alert, not a
    // missing message.
    message.groups = {{1, "One", 0}};
    CWndServerSelect* select = OpenSelect(message);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(AlertText(), "클라이언트버전과 일치하는 서버가 없습니다. 클라이언트를 다시 실행해 주세요");
    EXPECT_FALSE(select->m_bRecommendServer) << "nothing else is built";
    Press(CWndAlert::ALERT_OK);
    // Gives the game one frame after OK before the director is asked whether it has ended.
    host.frame(1.0f / 30);
    EXPECT_TRUE(plat::scene::Director::peekInstance()->isEnded());
}

// Publisher 4 with the SDK login has no way back; publisher 5 logs out through its SDK and goes back
// to the title half a second later; the others at once.
TEST_F(ServerWindowsTest, TheBackButtonByEdition) {
    struct Case {
        int target, loginType;
        bool shown;
        std::vector<std::string> sdkCalls;
    };
    const Case cases[] = {{4, 1, false, {}}, {5, 1, true, {"native OnLogout"}}, {3, 0, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The edition is set before the window opens, since whether the back button is shown
        // depends on it.
        Edition(c.target, c.loginType);
        RecordingSDK* sdk = RecordSDK();
        umbtest::ServerListMessage message;
        message.groups = {{1, "One", 0}};
        message.servers = {Server(1, 1)};
        CWndServerSelect* select = OpenSelect(message);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetNodeAt(CWndServerSelect::IDC_BACK)->isVisible(), c.shown);
        if (c.shown) {
            // Clears the place left by an earlier step. Otherwise a title already set by the
            // previous case could pass for the effect of this tap, and the delayed edition could
            // not be seen to wait.
            CConnectManager::GetInstance()->ClearConnectTo();
            TapControl(select, CWndServerSelect::IDC_BACK);
            EXPECT_EQ(sdk->calls, c.sdkCalls);
            const bool later = c.target == 5;
            EXPECT_EQ(CConnectManager::GetInstance()->GetConnectedPlace(), later ? CONNECTTO_NONE : CONNECTTO_TITLE);
            // 16 frames of 1/30 second make about 0.53 seconds, just past the half second of
            // publisher 5. For the others the place was already the title before these frames and
            // must stay so.
            host.frames(16, 1.0f / 30);
            EXPECT_EQ(CConnectManager::GetInstance()->GetConnectedPlace(), CONNECTTO_TITLE);
        }
        StopRecording();
        CRootLayer::GetInstance()->Reset();
    }
}

// ---- The all-servers list ---------------------------------------------------------------------------

TEST_F(ServerWindowsTest, GroupsBySortKeyWithTheirMarksAndNoRowForAnEmptyGroup) {
    umbtest::ServerListMessage message;
    // The groups arrive out of order, and the third value is the sort key: 30, 10, 20 come with
    // keys 3, 1, 2. The empty group has the lowest key, 0, so a row made for it would stand first
    // and shift all the names.
    message.groups = {{30, "Third", 3}, {10, "First", 1}, {20, "Second", 2}, {40, "Empty", 0}};
    message.servers = {Server(1, 20), Server(2, 10), Server(3, 30), Server(4, 10)};
    message.servers[0].isNew = true; // Second: new only
    // Group 10 gets its marks from two different servers: Server 2 is new and Server 4 is
    // recommended. The row gathers both, and recommended wins, so its new mark stays hidden.
    message.servers[1].isNew = true; // First: new and recommended
    message.servers[3].recommended = true;
    CWndAllServerList* all = OpenAll(message);
    ASSERT_NE(all, nullptr);
    auto* list = dynamic_cast<CListControl*>(all->GetNodeAt(CWndAllServerList::IDC_GROUP_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListItemCount(), 3);
    const char* names[] = {"First", "Second", "Third"};
    const bool recommended[] = {true, false, false};
    const bool isNew[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        // The list item is the outer node, and its tag is the key under which the list finds the
        // row's own window with the name and marks.
        CFrameLayer* row = list->FindFrameLayerAt(list->GetItemAt(i)->getTag());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(LabelText(row, CServerSelectPanel::IDC_NAME), names[i]);
        EXPECT_EQ(row->GetNodeAt(CServerSelectPanel::IDC_RECOMMEND_MARK)->isVisible(), recommended[i]);
        EXPECT_EQ(row->GetNodeAt(CServerSelectPanel::IDC_NEW_MARK)->isVisible(), isNew[i]);
    }
    // The first group's grid is shown: its two servers in list order.
    ASSERT_EQ(all->GetServerButtons().size(), 2u);
    EXPECT_EQ(NameOn(all->GetServerButtons()[0]), "Server 2");
    EXPECT_EQ(NameOn(all->GetServerButtons()[1]), "Server 4");

    // A tap on the third row shows its group.
    auto* third = dynamic_cast<CPanelControl*>(list->GetItemAt(2));
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->GetToggle(), nullptr);
    stage->Settle();
    // The toggle inside the row takes the tap. The grid is then filled again, so the buttons are
    // fetched anew and not kept from the first group.
    stage->Tap(third->GetToggle());
    ASSERT_EQ(all->GetServerButtons().size(), 1u);
    EXPECT_EQ(NameOn(all->GetServerButtons()[0]), "Server 3");
}

TEST_F(ServerWindowsTest, ServersOfNoNamedGroupShowInALastRowOfTheirOwn) {
    struct Case {
        const char* name;
        std::vector<umbtest::ServerListGroup> groups;
        std::vector<std::string> rows;
        std::vector<std::string> lastRowServers;
    };
    // In the second case group 77 has no entry, so Server 2 goes to an extra row with an empty
    // name behind "Named". With no groups at all, that nameless row is the only one and holds all
    // three servers.
    const Case cases[] = {
        {"a list without groups", {}, {""}, {"Server 1", "Server 2", "Server 3"}},
        {"one server's group unnamed", {{10, "Named", 0}}, {"Named", ""}, {"Server 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        umbtest::ServerListMessage message;
        message.groups = c.groups;
        message.servers = {Server(1, 10), Server(2, 77), Server(3, 10)};
        // Puts all three servers in one group for the case without groups, so that the nameless
        // row comes from the missing group entry and not from a stray server.
        if (c.groups.empty()) message.servers[1].groupId = 10;
        CWndAllServerList* all = OpenAll(message);
        ASSERT_NE(all, nullptr);
        ASSERT_EQ(all->GetServerList().size(), 3u) << "the list is taken";
        auto* list = dynamic_cast<CListControl*>(all->GetNodeAt(CWndAllServerList::IDC_GROUP_LIST));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetListItemCount(), static_cast<int>(c.rows.size()));
        for (size_t i = 0; i < c.rows.size(); ++i) {
            CFrameLayer* row = list->FindFrameLayerAt(list->GetItemAt(static_cast<int>(i))->getTag());
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(LabelText(row, CServerSelectPanel::IDC_NAME), c.rows[i]) << i;
        }
        // A tap on the last row shows the servers of no named group, in list order.
        auto* last = dynamic_cast<CPanelControl*>(list->GetItemAt(static_cast<int>(c.rows.size()) - 1));
        ASSERT_NE(last, nullptr);
        ASSERT_NE(last->GetToggle(), nullptr);
        stage->Settle();
        // The grid opens on the first row's servers. In the two-row case the tap is needed to
        // bring up Server 2, while in the one-row case it selects the row already shown.
        stage->Tap(last->GetToggle());
        std::vector<std::string> shown;
        for (plat::scene::MenuItemImage* button : all->GetServerButtons()) shown.push_back(NameOn(button));
        EXPECT_EQ(shown, c.lastRowServers);
        CRootLayer::GetInstance()->DeleteFrame("CWndAllServerList");
    }
}

TEST_F(ServerWindowsTest, TheGridsRowsColumnsAndContentHeight) {
    struct Case {
        int servers;
        float contentHeight;
    };
    // Three servers fill a row of 126, and the content is never lower than the view's 378. So 4
    // servers need 2 rows, 252, and stay at 378; 22 and 24 both need 8 rows, 1008; 25 start a
    // ninth, 1134.
    const Case cases[] = {{0, 378}, {3, 378}, {4, 378}, {22, 1008}, {24, 1008}, {25, 1134}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.servers);
        umbtest::ServerListMessage message;
        message.groups = {{1, "One", 0}, {2, "Other", 1}};
        // One server in another group keeps the whole list from being empty when the case has 0
        // servers, because an empty list would take the grid away altogether.
        message.servers = {Server(99, 2)};
        for (int i = 0; i < c.servers; ++i) message.servers.push_back(Server(static_cast<uint16_t>(i + 1), 1));
        CWndAllServerList* all = OpenAll(message);
        ASSERT_NE(all, nullptr);
        // Takes the group's id and builds the grid directly. This also reaches group 1 with 0
        // servers, which has no row that could be tapped.
        all->MakeServerList(1);
        CScrollControl* grid = all->GetServerScroll();
        ASSERT_NE(grid, nullptr);
        EXPECT_FLOAT_EQ(grid->GetLayerSize().height, c.contentHeight);
        EXPECT_FLOAT_EQ(grid->GetViewSize().height, 378);
        EXPECT_EQ(grid->getPositionX(), 305);
        const std::vector<plat::scene::MenuItemImage*>& buttons = all->GetServerButtons();
        ASSERT_EQ(buttons.size(), static_cast<size_t>(c.servers));
        const float columns[] = {5, 326, 647};
        for (size_t j = 0; j < buttons.size(); ++j) {
            EXPECT_FLOAT_EQ(buttons[j]->getPositionX(), columns[j % 3]) << j;
            // Heights count up from the bottom of the content, so the first row has the largest
            // value. With 25 servers it stands at 1134 - 118 = 1016 and the ninth at 1016 - 8 *
            // 126 = 8; with 4 servers the rows stand at 260 and 134.
            EXPECT_FLOAT_EQ(buttons[j]->getPositionY(), c.contentHeight - 118 - 126 * static_cast<float>(j / 3)) << j;
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndAllServerList");
    }
}

TEST_F(ServerWindowsTest, ServerButtonsShowNameRaceLimitStateAndCorner) {
    struct Case {
        int raceLimit{};
        const char* race{};
        plat::core::Color3B colour;
    };
    // The limit is shown as text: 2 for vampires closed to creation, 1 for slayers, -1 for any new
    // character, and 0 for creation allowed, which alone has the blue colour.
    const Case cases[] = {{2, "뱀파이어 생성 제한", {230, 0, 18}},
                          {1, "슬레이어 생성 제한", {230, 0, 18}},
                          {-1, "신규 생성 제한", {230, 0, 18}},
                          {0, "생성 가능", {128, 128, 255}}};
    umbtest::ServerListMessage message;
    message.groups = {{1, "One", 0}};
    for (size_t i = 0; i < 4; ++i) {
        // The fourth server alone gets load 255, which makes its button disabled below although
        // its race limit would allow creation.
        message.servers.push_back(Server(static_cast<uint16_t>(i + 1), 1, i == 3 ? 255 : 60));
        message.servers.back().raceLimit = static_cast<int8_t>(cases[i].raceLimit);
    }
    message.servers[0].bracketNumber = 5;
    // A negative number is shown in brackets here, as "Server 2 [-4]", while the select window's
    // shortcut leaves negative numbers out.
    message.servers[1].bracketNumber = -4;
    // Server 1 is marked both recommended and new, and Server 2 new only, so the two buttons show
    // which corner icon wins and that the new icon still appears on its own.
    message.servers[0].recommended = true;
    message.servers[0].isNew = true;
    message.servers[1].isNew = true;
    CWndAllServerList* all = OpenAll(message);
    ASSERT_NE(all, nullptr);
    const std::vector<plat::scene::MenuItemImage*>& buttons = all->GetServerButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].race);
        auto* race = dynamic_cast<CLabel*>(buttons[i]->getChildByTag(CWndAllServerList::kRaceLabelTag));
        ASSERT_NE(race, nullptr);
        EXPECT_EQ(race->getString(), cases[i].race);
        EXPECT_EQ(race->getColor(), cases[i].colour);
        EXPECT_FLOAT_EQ(race->getPositionY(), 36);
    }
    EXPECT_EQ(NameOn(buttons[0]), "Server 1 [5]");
    EXPECT_EQ(NameOn(buttons[1]), "Server 2 [-4]");
    EXPECT_EQ(NameOn(buttons[2]), "Server 3");
    EXPECT_FALSE(buttons[3]->isEnabled()) << "a server that is not open";
    EXPECT_TRUE(buttons[0]->isEnabled());
    // The corner icon: recommended before new.
    std::vector<std::string> icons;
    for (plat::scene::Node* child : buttons[0]->getChildren()) icons.push_back(IconOf(child));
    EXPECT_NE(std::find(icons.begin(), icons.end(), "interface/base/ui_server_recommend_icon.png"), icons.end());
    EXPECT_EQ(std::find(icons.begin(), icons.end(), "interface/base/ui_server_new_icon.png"), icons.end());
    EXPECT_NE(std::find(icons.begin(), icons.end(), "interface/ui_server_status_normal.png"), icons.end());
    icons.clear();
    for (plat::scene::Node* child : buttons[1]->getChildren()) icons.push_back(IconOf(child));
    EXPECT_NE(std::find(icons.begin(), icons.end(), "interface/base/ui_server_new_icon.png"), icons.end());
}

// A pick shows the server in the login window, enables its buttons and closes the list; the select
// request waits for the login's start.
TEST_F(ServerWindowsTest, APickGoesToTheLoginWindowAndClosesTheList) {
    // The probe takes the login window's part and records what a pick passes to it. It is opened
    // before the list so that it is there when the pick is made.
    umbtest::LoginProbe* login = umbtest::LoginProbe::Open();
    ASSERT_NE(login, nullptr);
    umbtest::ServerListMessage message;
    message.groups = {{1, "One", 0}};
    message.servers = {Server(1, 1), Server(2, 1, 90)};
    message.servers[1].bracketNumber = 4;
    message.servers[1].detailText = "Aria";
    CWndAllServerList* all = OpenAll(message);
    ASSERT_NE(all, nullptr);
    // Drops whatever was recorded while the list opened, so that the counts below belong to the
    // tap alone.
    login->shown.clear();
    login->enabled.clear();
    account.accept().sendSendKey(53, Key(1)).expectPacket(53, {});
    ASSERT_TRUE(g_NetAccount.ConnectToAccount(CONNECT_NOTHING, false));
    ASSERT_TRUE(Settle(account));

    stage->Settle();
    stage->Tap(all->GetServerButtons()[1]);
    ASSERT_EQ(login->shown.size(), 1u);
    // The tapped button is at position 1, but the login window receives the server's index, 2.
    EXPECT_EQ(login->shown[0].serverIndex, 2);
    EXPECT_EQ(login->shown[0].name, "Server 2");
    EXPECT_EQ(login->shown[0].charText, "Aria");
    EXPECT_EQ(login->shown[0].number, 4);
    // The icon is passed without the "interface/" folder that the texture names read by IconOf
    // carry.
    EXPECT_EQ(login->shown[0].icon, "ui_server_status_busy.png");
    EXPECT_TRUE(login->shown[0].picked);
    EXPECT_EQ(login->enabled, std::vector<bool>{true});
    EXPECT_EQ(CWndAllServerList::GetInstance(), nullptr);
    EXPECT_EQ(g_NetAccount.GetSelectedServer(), 2);
    EXPECT_EQ(g_NetAccount.GetSelectedServerName(), "Server 2");
    // Settles the connection before counting, so that a select request sent by the pick would have
    // arrived and be counted.
    EXPECT_TRUE(Settle(account));
    EXPECT_EQ(account.received().size(), 1u) << "only the key answer: no select request";
}

// Every list position is checked: a pick outside the list, or of a server with a negative index,
// changes nothing; a refill without rows takes the old grid away.
TEST_F(ServerWindowsTest, PositionsOutsideTheListAndEmptyRefills) {
    umbtest::LoginProbe* login = umbtest::LoginProbe::Open();
    umbtest::ServerListMessage message;
    message.groups = {{1, "One", 0}};
    message.servers = {Server(1, 1)};
    CWndAllServerList* all = OpenAll(message);
    ASSERT_NE(all, nullptr);
    login->shown.clear();
    // The list holds one server, so position 0 is the only valid one. -1 and 1 are the nearest
    // values outside it on either side, and after each of them the list window must still be open.
    for (int position : {-1, 1, 1000}) {
        SCOPED_TRACE(position);
        all->OnClickServer(position);
        EXPECT_TRUE(login->shown.empty());
        EXPECT_NE(CWndAllServerList::GetInstance(), nullptr);
    }
    // Works on a copy that is then set as the new list. Position 0 is valid in it, so the refusal
    // below can only come from the negative index -3.
    std::vector<SERVER_LIST_INFO> negative = all->GetServerList();
    negative[0].m_nServerIndex = -3;
    all->SetAllServerList(negative);
    all->OnClickServer(0);
    EXPECT_TRUE(login->shown.empty());

    // Makes sure that a grid exists before the empty refill, so the null afterwards shows that it
    // was removed and not that it was never built.
    ASSERT_NE(all->GetServerScroll(), nullptr);
    all->SetAllServerList({});
    EXPECT_EQ(all->GetServerScroll(), nullptr) << "no row, no grid";
    EXPECT_TRUE(all->GetServerButtons().empty());

    CWndServerSelect* select = OpenSelect(message);
    ASSERT_NE(select, nullptr);
    // The select window checks positions in the same way. An accepted pick would have disabled the
    // shortcut, so a button that is still enabled shows that both were refused.
    for (int position : {-1, 1}) select->OnClickServer(position);
    EXPECT_TRUE(Enabled(select, CWndServerSelect::IDC_RECOMMEND)) << "nothing was chosen";
}

TEST_F(ServerWindowsTest, PingResultsShowOnTheirServersButtons) {
    umbtest::ServerListMessage message;
    message.groups = {{1, "One", 0}};
    message.servers = {Server(1, 1), Server(2, 1), Server(3, 1)};
    CWndAllServerList* all = OpenAll(message);
    ASSERT_NE(all, nullptr);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    CPingTestResultData first;
    first.m_nServerIndex = 1;
    // The time is cut to whole milliseconds, not rounded: 42.9 is shown as 42.
    first.m_fResult2 = 42.9f;
    CPingTestResultData second;
    second.m_nServerIndex = 2;
    second.m_fResult2 = 7.f;
    CPingTestResultData absent;
    absent.m_nServerIndex = 77;
    // Results are matched by server index and not by position. Server 3 has no result and shows
    // question marks, and the result for index 77 matches no server and changes no button.
    sdk->m_vecPingTestResult = {first, second, absent};
    // The results are stored in the SDK first, because this call carries none itself; it brings
    // the buttons of the open list up to date.
    CTargetPublisher::GetInstance()->OnPingResult();
    const char* expected[] = {"(42 ms)", "(7 ms)", "(??? ms)"};
    for (size_t i = 0; i < 3; ++i) {
        auto* ping = dynamic_cast<CLabel*>(all->GetServerButtons()[i]->getChildByTag(CWndAllServerList::kPingLabelTag));
        ASSERT_NE(ping, nullptr);
        EXPECT_EQ(ping->getString(), expected[i]);
    }
}

} // namespace
