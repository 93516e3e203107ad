// The account server's server list as the publisher object reads, keeps and shows it.
#include "edition/ConnectManager.h"
#include "edition_fixture.h"
#include "login/WndAllServerList.h"
#include "login/WndLogin.h"
#include "login/WndServerSelect.h"
#include "net/NetAccount.h"
#include "platform/core/log.h"
#include "platform/store/user_default.h"
#include "support/LoginProbe.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "world/ZoneLayer2D.h"

using namespace editiontest;
using umbtest::ServerListMessage;
using umbtest::ServerListServer;

namespace {

class ServerListTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        publisher = UseEdition(3);
    }

    static umbtest::LoginProbe* OpenLogin() { return umbtest::LoginProbe::Open(); }

    // The servers handed to the login window, in the order of the calls. The last one is what the
    // window ends up showing.
    static std::vector<int> ShownIndexes(const umbtest::LoginProbe* login) {
        std::vector<int> indexes;
        for (const umbtest::LoginProbe::Shown& shown : login->shown) indexes.push_back(shown.serverIndex);
        return indexes;
    }

    static std::vector<int> Indexes(const std::vector<SERVER_LIST_INFO>& list) {
        std::vector<int> indexes;
        for (const SERVER_LIST_INFO& server : list) indexes.push_back(server.m_nServerIndex);
        return indexes;
    }

    // Belongs to the edition chosen last: a test that calls UseEdition again must store the new
    // pointer here.
    CTargetPublisher* publisher = nullptr;
};

TEST_F(ServerListTest, GroupsBySortValueServersInMessageOrderWithEveryField) {
    ServerListMessage message;
    message.account = "someone";
    // Each group is id, name and sort value. Sorted by 20, 10 and 15 they come out as New, Mid,
    // Old, an order that neither the ids nor the message would give.
    message.groups = {{1, "Old", 20}, {2, "New", 10}, {3, "Mid", 15}};
    ServerListServer server;
    server.load = 33;
    // Needs two bytes, so an index cut down to one byte would come back as 0x34 and be noticed.
    server.index = 0x1234;
    server.name = "Zenith";
    // 200 would turn into -56 if it were read as a signed byte. The bracket number of -5 below
    // tests the opposite case, a value that must keep its sign.
    server.byteValue = 200;
    server.isNew = true;
    server.flagA = true;
    server.flagB = false;
    server.recommended = true;
    server.bracketNumber = -5;
    server.lastConnected = true;
    server.detailText = "Hardcore";
    server.raceLimit = 2;
    server.groupId = 2;
    ServerListServer second;
    second.index = 7;
    second.raceLimit = -1;
    message.servers = {server, second};
    ASSERT_TRUE(ReceiveServerList(message));

    std::vector<std::string> groups;
    for (const SERVER_GROUP_INFO& group : publisher->GetServerGroups()) groups.push_back(group.m_strName);
    EXPECT_EQ(groups, (std::vector<std::string>{"New", "Mid", "Old"}));
    EXPECT_EQ(publisher->GetServerGroups()[0].m_nGroupId, 2);
    EXPECT_EQ(g_NetAccount.GetAccount(), "someone") << "the list names the account it is for";

    // The servers are not sorted as the groups are: 0x1234 stays ahead of 7 because it came first.
    ASSERT_EQ(Indexes(publisher->GetServerList()), (std::vector<int>{0x1234, 7}));
    const SERVER_LIST_INFO& kept = publisher->GetServerList()[0];
    // Some values change their name on the way: load is kept as m_nTraffic, byteValue as m_nInfo,
    // bracketNumber as m_nCharNumber and detailText as m_strCharName.
    EXPECT_EQ(kept.m_nGroupId, 2);
    EXPECT_EQ(kept.m_nTraffic, 33);
    EXPECT_EQ(kept.m_nInfo, 200);
    EXPECT_TRUE(kept.m_bNew);
    EXPECT_EQ(kept.m_nCharNumber, -5);
    EXPECT_EQ(kept.m_strName, "Zenith");
    EXPECT_TRUE(kept.m_bInfo1);
    EXPECT_FALSE(kept.m_bInfo2);
    EXPECT_TRUE(kept.m_bRecommend);
    EXPECT_TRUE(kept.m_bLastConnect);
    EXPECT_TRUE(kept.m_bActive);
    EXPECT_EQ(kept.m_strKeyText, "");
    EXPECT_EQ(kept.m_strCharName, "Hardcore");
    EXPECT_EQ(kept.m_nRaceLimit, 2);

    EXPECT_EQ(publisher->GetRaceLimit(0x1234), 2);
    EXPECT_EQ(publisher->GetRaceLimit(7), -1) << "the byte is signed: 0xFF limits every new character";
    EXPECT_TRUE(publisher->IsActiveServer(0x1234));
    EXPECT_TRUE(publisher->IsLastConnect());
    // An index that is not in the list is no error: it has no race limit and counts as not active.
    EXPECT_EQ(publisher->GetRaceLimit(99), 0);
    EXPECT_FALSE(publisher->IsActiveServer(99));
}

TEST_F(ServerListTest, LoadGivesStateIconAndOpenFlag) {
    struct Case {
        uint8_t load;
        int state;
        const char* icon;
        bool open;
    };
    // The loads stand on both sides of each step: 50 and 51, 70 and 71, 254 and 255. A load of 255
    // means closed, yet its state is 0 with the icon of an almost empty server, so the open flag
    // and not the icon has to be asked.
    const Case cases[] = {
        {0, 0, "ui_server_status_normal1.png", true},    {50, 0, "ui_server_status_normal1.png", true},
        {51, 1, "ui_server_status_normal.png", true},    {70, 1, "ui_server_status_normal.png", true},
        {71, 2, "ui_server_status_busy.png", true},      {100, 2, "ui_server_status_busy.png", true},
        {101, 2, "ui_server_status_busy.png", true},     {254, 2, "ui_server_status_busy.png", true},
        {255, 0, "ui_server_status_normal1.png", false},
    };
    std::vector<uint8_t> loads;
    for (const Case& c : cases) loads.push_back(c.load);
    ASSERT_TRUE(ReceiveServerList(umbtest::ServerListOfLoads(loads)));
    ASSERT_EQ(publisher->GetServerList().size(), std::size(cases));
    // Case i can be compared with server i because the list keeps the order of the message.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(static_cast<int>(c.load));
        const SERVER_LIST_INFO& server = publisher->GetServerList()[i];
        EXPECT_EQ(server.m_nState, c.state);
        EXPECT_EQ(CTargetPublisher::GetStateIconFileName(server.m_nState), c.icon);
        EXPECT_EQ(server.m_bActive, c.open);
        EXPECT_EQ(publisher->IsActiveServer(server.m_nServerIndex), c.open);
    }
}

TEST_F(ServerListTest, PreselectionGoesToLastConnectedElseLastRecommendedElseFirst) {
    struct Server {
        bool recommended, lastConnected;
    };
    struct Case {
        const char* name;
        std::vector<Server> servers;
        std::vector<int> shown; // indexes handed to the login window, in order
    };
    // With no flags the first server is handed over. Of two recommended servers only the later one
    // is, hence {3} and not {2, 3}. Last-connected servers are handed over one by one, so 1 and
    // then 3 arrive and 3 remains. One last-connected server is enough to keep the recommended one
    // from being handed over.
    const Case cases[] = {
        {"neither", {{false, false}, {false, false}, {false, false}}, {1}},
        {"recommended", {{false, false}, {true, false}, {true, false}}, {3}},
        {"two last connected", {{false, true}, {true, false}, {false, true}}, {1, 3}},
        {"last connected beats recommended", {{true, false}, {false, true}}, {2}},
        {"no servers", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        umbtest::LoginProbe* login = OpenLogin();
        ASSERT_NE(login, nullptr);
        ServerListMessage message = umbtest::ServerListOfLoads(std::vector<uint8_t>(c.servers.size(), 60));
        for (size_t i = 0; i < c.servers.size(); ++i) {
            message.servers[i].recommended = c.servers[i].recommended;
            message.servers[i].lastConnected = c.servers[i].lastConnected;
            // The indexes count from 1 and i from 0, so server 3 has i = 2 and the number 12,
            // which is the chosen + 9 expected below.
            message.servers[i].bracketNumber = static_cast<int>(i) + 10;
            message.servers[i].detailText = "detail";
        }
        ASSERT_TRUE(ReceiveServerList(message));
        EXPECT_EQ(ShownIndexes(login), c.shown);
        // The case without servers hands nothing over, and back() on an empty vector is undefined.
        if (!c.shown.empty()) {
            const int chosen = c.shown.back();
            const umbtest::LoginProbe::Shown& shown = login->shown.back();
            EXPECT_EQ(shown.name, "Server " + std::to_string(chosen));
            EXPECT_EQ(shown.charText, "detail");
            EXPECT_EQ(shown.number, chosen + 9);
            // Each server has a load of 60, which lies in the 51 to 70 step of this icon.
            EXPECT_EQ(shown.icon, "ui_server_status_normal.png");
            EXPECT_FALSE(shown.picked);
        }
        // The next case needs a new probe, since the servers shown in this one would otherwise
        // stand in front of its own.
        CRootLayer::GetInstance()->DeleteFrame("LoginProbe");
    }
}

TEST_F(ServerListTest, TheLoginWindowHearsTheStateIconOfEveryListedServer) {
    umbtest::LoginProbe* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(ReceiveServerList(umbtest::ServerListOfLoads({10, 60})));
    ASSERT_EQ(ShownIndexes(login), std::vector<int>{1});
    EXPECT_EQ(login->shown.back().icon, "ui_server_status_normal1.png");
    // The next list finds the servers busier: each state icon goes to the window.
    ServerListMessage busy = umbtest::ServerListOfLoads({90, 60});
    busy.servers[1].lastConnected = true;
    // Drops the icons reported for the first list, so that the comparison below sees the second
    // list alone. The shown servers are not cleared, which is why their last entry is read.
    login->checked.clear();
    ASSERT_TRUE(ReceiveServerList(busy));
    EXPECT_EQ(ShownIndexes(login).back(), 2);
    // A load of 90 is above 70 and busy, 60 is in the middle step. Both servers are reported, not
    // just the preselected one.
    const std::vector<std::pair<int, std::string>> icons = {{1, "ui_server_status_busy.png"},
                                                            {2, "ui_server_status_normal.png"}};
    EXPECT_EQ(login->checked, icons);
}

TEST_F(ServerListTest, EmptyListKeepsTheGroupsAndEmptiesTheOpenAllServersWindow) {
    // The window is opened before any list has come, so the servers it holds later must have been
    // passed on to it by the arriving list.
    publisher->OpenServerSelect();
    CWndAllServerList* all = CWndAllServerList::GetInstance();
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(ReceiveServerList(umbtest::ServerListOfLoads({10, 20})));
    EXPECT_EQ(Indexes(all->GetServerList()), (std::vector<int>{1, 2}));

    ServerListMessage none;
    // One group and no server is a valid list: it replaces the old servers with none. A list that
    // has neither groups nor servers is refused instead.
    none.groups = {{4, "Only", 0}};
    ASSERT_TRUE(ReceiveServerList(none));
    EXPECT_TRUE(publisher->GetServerList().empty());
    ASSERT_EQ(publisher->GetServerGroups().size(), 1u);
    EXPECT_EQ(publisher->GetServerGroups()[0].m_strName, "Only");
    EXPECT_TRUE(all->GetServerList().empty());
    EXPECT_FALSE(publisher->IsLastConnect());
}

TEST_F(ServerListTest, MalformedListIsRefusedWithALogLineAndTheKeptListStays) {
    ServerListMessage good = umbtest::ServerListOfLoads({10, 20});
    good.account = "first";
    // This accepted list is the one that has to survive each refusal below, together with its
    // account name.
    ASSERT_TRUE(ReceiveServerList(good));

    const std::vector<uint8_t> whole = umbtest::BuildServerList(umbtest::ServerListOfLoads({30, 40}));
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        const char* line;
    };
    std::vector<Case> cases;
    {
        ServerListMessage more = umbtest::ServerListOfLoads({30, 40});
        // Announces three servers while the body holds two, so the reader runs out of bytes at the
        // third.
        more.serverCount = 3;
        cases.push_back({"server count past the body", umbtest::BuildServerList(more), "ends inside"});
        ServerListMessage groups = umbtest::ServerListOfLoads({30});
        groups.groupCount = 5;
        cases.push_back({"group count past the body", umbtest::BuildServerList(groups), "ends inside"});
        cases.push_back(
            {"cut inside the last server", std::vector<uint8_t>(whole.begin(), whole.end() - 3), "ends inside"});
        // The text announces five letters and two follow.
        cases.push_back({"cut inside the account text", std::vector<uint8_t>{0x05, 'a', 'b'}, "ends inside"});
        cases.push_back({"empty body", {}, "ends inside"});
        // This body is complete and can be read to its end; it is refused for having no content,
        // so its log line differs from those of the cut bodies.
        ServerListMessage empty;
        cases.push_back({"no groups and no servers", umbtest::BuildServerList(empty), "an empty list"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, or a line logged for an earlier case would satisfy the checks of
        // this one.
        plat::core::Log::clear();
        EXPECT_FALSE(ReceiveServerList(c.body));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", std::string("server list: ")));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", c.line));
        EXPECT_EQ(Indexes(publisher->GetServerList()), (std::vector<int>{1, 2}));
        // The account name comes in the same message, and a refused list must not change it
        // either.
        EXPECT_EQ(g_NetAccount.GetAccount(), "first");
    }
}

TEST_F(ServerListTest, AListWithServersAndNoGroupsIsTakenAndPreselects) {
    umbtest::LoginProbe* login = OpenLogin();
    ServerListMessage message = umbtest::ServerListOfLoads({30, 40});
    // Missing groups alone are no reason to refuse a list, as long as there are servers in it.
    message.groups.clear();
    message.servers[1].recommended = true;
    ASSERT_TRUE(ReceiveServerList(message));
    EXPECT_TRUE(publisher->GetServerGroups().empty());
    EXPECT_EQ(Indexes(publisher->GetServerList()), (std::vector<int>{1, 2}));
    EXPECT_EQ(ShownIndexes(login), std::vector<int>{2}) << "the recommended server is preselected";
    EXPECT_TRUE(publisher->IsActiveServer(1));
}

TEST_F(ServerListTest, TheAccountConnectionHandsMessage18974Over) {
    // Low byte first: 0x4A1E is 74 * 256 + 30 = 18974. The rest of the packet is the same body
    // that the other tests hand over directly.
    std::vector<uint8_t> packet = {0x1E, 0x4A}; // 18974
    const std::vector<uint8_t> body = umbtest::BuildServerList(umbtest::ServerListOfLoads({5, 6, 7}));
    packet.insert(packet.end(), body.begin(), body.end());
    g_NetAccount.UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    EXPECT_EQ(Indexes(publisher->GetServerList()), (std::vector<int>{1, 2, 3}));

    // Cut short through the same road: refused there too.
    packet.resize(packet.size() - 1);
    // One byte is missing now, and the three servers of the complete packet must still be there.
    g_NetAccount.UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    EXPECT_EQ(Indexes(publisher->GetServerList()), (std::vector<int>{1, 2, 3}));
}

TEST_F(ServerListTest, ReconnectingToTheGameServerOnlyAsksForTheHealthCheck) {
    // The Quintarbrook SDK login edition health-checks through its SDK: the check is seen there.
    publisher = UseEdition(IP_TARGET_QUINTARBROOK, 1);
    // Taken after the change of edition, so that the recorder stands in for the SDK layer of the
    // edition under test.
    RecordingSDK* sdk = RecordSDK();
    CPublisherServerInfoList::m_vServerList = {{"k", "One", kVersion, 0, "1", "10.0.0.1", 0},
                                               {"k", "Two", kVersion, 0, "2", "10.0.0.2", 0}};
    umbtest::LoginProbe* login = OpenLogin();
    // Both the connect target and the chosen server have to be set before the list arrives,
    // because they decide what it is used for: here it sets off the health check of server 2,
    // recorded as "health 2".
    CConnectManager::GetInstance()->ConnectTo(CONNECTTO_GAME);
    g_NetAccount.SendSelectServer(2);

    ASSERT_TRUE(ReceiveServerList(umbtest::ServerListOfLoads({10, 20})));
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"health 2"}));
    EXPECT_TRUE(g_NetAccount.m_bHealthCheckRequested);
    // The list has two servers, but on this path they are not kept.
    EXPECT_TRUE(publisher->GetServerList().empty());
    EXPECT_TRUE(login->shown.empty()) << "nothing is preselected";
}

TEST_F(ServerListTest, AListWhileInAZoneEndsThePlayStateFirst) {
    CRootLayer* root = CRootLayer::GetInstance();
    // The zone layer must exist first, otherwise its absence after the list would prove nothing.
    root->CreateIngameLayer();
    ASSERT_NE(CZoneLayer2D::GetInstance(), nullptr);
    ASSERT_TRUE(ReceiveServerList(umbtest::ServerListOfLoads({10})));
    EXPECT_EQ(CZoneLayer2D::GetInstance(), nullptr);
    EXPECT_EQ(publisher->GetServerList().size(), 1u);
}

TEST_F(ServerListTest, ServerSelectWindowGetsTheGroupsAndServers) {
    // The four loads give the states 0, 1 and 2 and, with 255, a closed server; the checks further
    // down read the third and the fourth.
    ServerListMessage message = umbtest::ServerListOfLoads({10, 60, 90, 255});
    // The sort values are the reverse of the message order, so "A" must come first in the window
    // too.
    message.groups = {{1, "B", 2}, {2, "A", 1}};
    ASSERT_TRUE(ReceiveServerList(message));
    OpenLogin();
    // Opened next to the login window so that the closing of both can be seen.
    OPEN_UIFRAME("CWndCharacterSelect");
    publisher->OpenServerSelect();
    // Asked for a second time, now with an argument. The checks come after both calls, so the
    // repeat must leave the window and its lists filled.
    publisher->OpenServerSelect(7);

    CWndServerSelect* select = CWndServerSelect::GetInstance();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(CWndLogin::GetInstance(), nullptr) << "the login window is closed";
    EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndCharacterSelect"), nullptr);
    ASSERT_EQ(select->m_vServerGroupInfo.size(), 2u);
    EXPECT_EQ(select->m_vServerGroupInfo[0].m_strName, "A");
    EXPECT_EQ(Indexes(select->m_vServerListInfo), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(select->m_vServerListInfo[2].m_nState, 2);
    EXPECT_FALSE(select->m_vServerListInfo[3].m_bActive);
    EXPECT_TRUE(select->m_bRecommendServer) << "the shortcuts are built";
    ASSERT_NE(CWndAllServerList::GetInstance(), nullptr);
    EXPECT_EQ(Indexes(CWndAllServerList::GetInstance()->GetServerList()), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ServerListTest, AutoLoginSelectsTheLastConnectedOpenServerOrFallsBackToTheServerWindow) {
    struct Case {
        const char* name;
        bool autoLogin;
        uint8_t load;
        int bracket;
        int selected; // -1: the all-servers window opens instead
    };
    // The first row meets all conditions and each later row breaks just one: auto-login switched
    // on, a bracket number other than 0, and a load other than 255. Any one of them missing leads
    // to the all-servers window.
    const Case cases[] = {
        {"last connected and open", true, 60, 4, 2},
        {"auto-login off", false, 60, 4, -1},
        {"last connected without bracket number", true, 60, 0, -1},
        {"last connected but closed", true, 255, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerListMessage message = umbtest::ServerListOfLoads({10, c.load});
        // Server 2 carries the mark in each case, so a selection of server 1 could not pass for
        // the right answer.
        message.servers[1].lastConnected = true;
        message.servers[1].bracketNumber = c.bracket;
        ASSERT_TRUE(ReceiveServerList(message));
        publisher->SetAutoLogin(c.autoLogin);
        // The window and the stored index may be left from the case before; with both removed,
        // what is found after AutoLogin was put there by this case.
        CRootLayer::GetInstance()->DeleteFrame("CWndAllServerList");
        plat::store::UserDefault::getInstance()->deleteValueForKey("LastServerIndex");

        publisher->AutoLogin();
        if (c.selected > 0) {
            EXPECT_EQ(g_NetAccount.GetSelectedServer(), c.selected);
            EXPECT_EQ(g_NetAccount.GetSelectedServerName(), "Server 2");
            // The choice is also stored on the device, where it outlasts the login.
            EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("LastServerIndex"), 2);
            EXPECT_EQ(CWndAllServerList::GetInstance(), nullptr);
            // A successful selection leaves auto-login on, while the fallback below switches it
            // off, even in the cases that began with it on.
            EXPECT_TRUE(publisher->IsAutoLogin());
        } else {
            ASSERT_NE(CWndAllServerList::GetInstance(), nullptr);
            EXPECT_EQ(Indexes(CWndAllServerList::GetInstance()->GetServerList()), (std::vector<int>{1, 2}));
            EXPECT_FALSE(publisher->IsAutoLogin());
            // Falling back selects nothing, so no index may be stored either.
            EXPECT_FALSE(plat::store::UserDefault::getInstance()->hasKey("LastServerIndex"));
        }
    }
}

} // namespace
