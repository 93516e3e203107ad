// The local chatting server announces a scenario's events as it connects: the buff list, the
// growth-support switch and the campaign's titles and list reach the client's state over a real
// connection, and a statement written wrongly is refused with what is wrong with it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "net/NetChatting.h"
#include "support/LocalServers.h"
#include "support/Wait.h"

namespace {

// The test runs one scenario from text to client state: the parser turns the statements into
// events, the local chatting server sends them on connect, and the client's message handling
// stores them in two managers. Those managers and the chatting connection are singletons, so
// teardown has to leave them empty for the next test. The second half uses no connection and feeds
// the parser statements it must refuse.
class EventPushesTest : public ::testing::Test {
protected:
    // The connection goes first, so that no late message can fill a manager that has just been
    // destroyed.
    void TearDown() override {
        CNetChatting::GetInstance()->Disconnect(false);
        CEventBuffMgr::DestroyInstance();
        CCampaignEventManager::DestroyInstance();
    }
};

} // namespace

TEST_F(EventPushesTest, TheChattingServerAnnouncesTheScenariosEventsOnConnect) {
    umbtest::Scenario scenario;
    std::string error;
    ASSERT_TRUE(umbtest::Scenario::Parse("event buff 1 6 1.5\n"
                                         "event buff 2 6 1.2 race 2 from 10 to 20\n"
                                         "event support on\n"
                                         "campaign \"Spring\" \"Goals\" \"Read on\"\n"
                                         "campaign event 1001 100\n"
                                         "campaign event 1002 50 race 2\n",
                                         scenario, error))
        << error;
    umbtest::LocalServers servers(scenario);
    ASSERT_TRUE(CNetChatting::GetInstance()->ConnectToChattingServer("127.0.0.1", servers.chattingPort()));
    // Messages are handled only when ReceiveMessage is called, so the condition pumps the
    // connection itself. It waits for both campaign events, and the buff checks below rely on the
    // buffs having arrived by then.
    ASSERT_TRUE(umbtest::waitUntil(
        [] {
            CNetChatting::GetInstance()->ReceiveMessage();
            return CCampaignEventManager::GetInstance()->GetCampaignEventDataList().size() == 2;
        },
        std::chrono::seconds(60)));
    const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
    ASSERT_EQ(buffs->GetEventBuffMap().size(), 2u);
    // 1.5 is exact in binary, so plain equality holds here.
    EXPECT_EQ(buffs->GetInfo(1)->m_fValue[0], 1.5f);
    EXPECT_EQ(buffs->GetInfo(2)->m_nRace, 2);
    EXPECT_EQ(buffs->GetInfo(2)->m_nStart, 10);
    EXPECT_EQ(buffs->GetInfo(2)->m_nEnd, 20);
    EXPECT_TRUE(buffs->IsContentOpenSupportOn());
    const CCampaignEventManager* campaign = CCampaignEventManager::GetInstance();
    EXPECT_EQ(campaign->GetCampaignTitle(), "Goals");
    EXPECT_EQ(campaign->GetCampaignEventData(1002)->m_nRace, 2);
    EXPECT_EQ(campaign->GetCampaignEventData(1001)->m_nGoal, 100);

    for (const char* wrong : {"event buff 1 6", "event buff 1 6 fast", "event buff 1 6 1.5 race", "event support off",
                              "campaign \"A\" \"B\"", "campaign event 1 2 race"}) {
        SCOPED_TRACE(wrong);
        umbtest::Scenario refused;
        EXPECT_FALSE(umbtest::Scenario::Parse(wrong, refused, error));
        EXPECT_NE(error.find("line 1: "), std::string::npos) << error;
    }
}
