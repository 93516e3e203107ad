// The event messages over real connections: the chatting server's announcements of the event buffs,
// the growth-support switch, the campaign's titles and list and the integration events, the requests
// as the game server receives them, and the collaboration claim's answers as the player sees them.
#include "../net/net_road_fixture.h"

#include <string>
#include <vector>

#include "data/LocalText.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/IntegrationEventChar.h"
#include "event/NetMsgCampaignEvent.h"
#include "event/NetMsgChargeEvent.h"
#include "event/NetMsgCollaboration.h"
#include "event/NetMsgIntegrationEvent.h"
#include "growth/deliver.h"
#include "support/EventPackets.h"
#include "support/GameConnection.h"
#include "ui/WndAlert.h"

using namespace nettest;

namespace {

// Sends event messages over test connections in both directions and checks what the receiving side
// holds. Announcements go from a fake chatting server through the registered handlers into the
// singleton event managers; requests go from the message classes to a fake game server that
// records their code and body. Two answers are also handed straight to their handlers to check how
// many bytes they read and which alert appears. Network delivery is asynchronous, so a test waits
// for a visible change before it reads the state. The managers and the alert are shared, so they
// are cleared before the network fixture is torn down.
class EventMessagesTest : public NetRoadTest {
protected:
    void TearDown() override {
        ClearAlert();
        CEventBuffMgr::DestroyInstance();
        CCampaignEventManager::DestroyInstance();
        CIntegrationEventChar::DestroyInstance();
        NetRoadTest::TearDown();
    }
};

} // namespace

TEST_F(EventMessagesTest, TheChattingServersAnnouncementsReachTheEventState) {
    ConnectChatting();
    Body integration;
    integration.i32(1).u32(4).u32(9).u32(0);
    // Each of the five goals is four numbers, two strings and ten more numbers. Goal 0 alone has a
    // non-zero second number, 10, which is read back below as its target.
    for (int g = 0; g < 5; ++g) {
        integration.u32(static_cast<unsigned>(g)).u32(g == 0 ? 10 : 0).u32(0).u32(0).str("").str("");
        for (int r = 0; r < 10; ++r) integration.u32(0);
    }
    chatting
        .sendPacket(2162, umbtest::EventBuffList({{.id = 3, .kind = 6, .rate = 1.5f, .start = 0, .end = 4000000000LL}}))
        .sendPacket(3224, {1})
        .sendPacket(3235, Body().str("Spring").str("Goals").str("Notice"))
        .sendPacket(3236, umbtest::CampaignEventList({{.id = 1001, .goal = 100}, {.id = 1002, .goal = 50}}))
        .sendPacket(3057, integration);
    // 3057 is sent last and one connection keeps its order, so once the integration event is there
    // the four earlier messages have arrived too.
    ASSERT_TRUE(Until([] { return CIntegrationEventChar::GetInstance()->GetApplyCount() == 1; }));
    ASSERT_TRUE(Settle(chatting));
    const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
    ASSERT_NE(buffs->GetInfo(3), nullptr) << "a list before any other use of the buffs is kept";
    EXPECT_EQ(buffs->GetInfo(3)->m_fValue[0], 1.5f);
    EXPECT_TRUE(buffs->IsContentOpenSupportOn());
    EXPECT_EQ(CCampaignEventManager::GetInstance()->GetTitle(), "Spring");
    EXPECT_EQ(CCampaignEventManager::GetInstance()->GetCampaignEventDataList().size(), 2u);
    EXPECT_EQ(CIntegrationEventChar::GetInstance()->GetApplyEventWithType(4)->m_Goal[0].m_nTarget, 10);

    // The switch goes off again; a list cut short keeps the buffs read before the cut.
    Bytes cut = umbtest::EventBuffList({{.id = 4, .kind = 6, .rate = 2.0f, .end = 4000000000LL}, {.id = 5}});
    // Three bytes off the end cut into the last 8-byte number of buff 5, so buff 4 is whole and
    // stays, and buff 5 is dropped.
    cut.resize(cut.size() - 3);
    chatting.sendPacket(3224, {0}).sendPacket(2162, cut);
    // Buff 3 is in the old list only, so its disappearance shows that the new list has been taken.
    ASSERT_TRUE(Until([] { return CEventBuffMgr::GetInstance()->GetInfo(3) == nullptr; }));
    ASSERT_TRUE(Settle(chatting));
    EXPECT_FALSE(buffs->IsContentOpenSupportOn());
    EXPECT_NE(buffs->GetInfo(4), nullptr);
    EXPECT_EQ(buffs->GetInfo(5), nullptr);
}

TEST_F(EventMessagesTest, TheEventRequestsReachTheGameServerAsLaidOut) {
    ASSERT_TRUE(umbtest::ConnectGameTo(game));
    CNetMsgCampaignEvent::GetInstance()->SendCampaignEventReward(1001);
    CNetMsgIntegrationEvent* integration = CNetMsgIntegrationEvent::GetInstance();
    integration->SendIntegrationEventUpdateCharListInfo(0, 5, 6); // a first argument of 0 sends nothing
    integration->SendIntegrationEventUpdateCharListInfo(1, 2, 3);
    integration->SendIntegrationEventGetReward(7, 8, -1);
    integration->SendIntegrationEventUpdateEvent();
    integration->SendIntegrationEventUpdateCharInfo();
    CNetMsgChargeEvent::GetInstance()->SendChargeEventInfo();
    CNetMsgChargeEvent::GetInstance()->SendChargeEventReward(1, 2, 3, 4);
    CNetMsgCollaboration::GetInstance()->SendPairUserid("pal");
    CNetMsgCollaboration::GetInstance()->SendCollaborationReward(9);
    CNetMsgCollaboration::GetInstance()->SendCollaborationReward(10, 11);
    // Numbers travel lowest byte first: 1001 is 0x3E9, hence E9 03 00 00, and -1 is four FF bytes.
    // The first two arguments of 2882 take one byte each and the last two take four. The
    // collaboration claim goes out as 3005 with one argument and as 3008 with two.
    umbtest::ExpectReceived(game, {
                                      {3233, {0xE9, 0x03, 0x00, 0x00}},
                                      {3059, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
                                      {3056, {7, 0, 0, 0, 8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
                                      {3057, {}},
                                      {3058, {}},
                                      {2881, {}},
                                      {2882, {1, 2, 3, 0, 0, 0, 4, 0, 0, 0}},
                                      {3007, {3, 'p', 'a', 'l'}},
                                      {3005, {9, 0, 0, 0}},
                                      {3008, {10, 0, 0, 0, 11, 0, 0, 0}},
                                  });
}

TEST_F(EventMessagesTest, TheCollaborationAnswerShowsItsResultAndTheChargeAnswerChangesNothing) {
    const struct {
        int result;
        const char* text; // null: nothing shown
    } cases[] = {
        {0, nullptr},
        {1, "이미 받은 보상입니다."},
        {2, "페어ID가 등록되어 있지 않습니다."},
        {3, "보상이 없습니다."},
        {7, "알 수 없는 문제로 요청에 실패했습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        Body answer;
        // The result comes first, then a number, then a 16-bit count that must match the five
        // numbers added below.
        answer.u16(static_cast<unsigned>(c.result)).i32(4).u16(5);
        for (int n = 0; n < 5; ++n) answer.i32(n);
        const Bytes body = answer;
        EXPECT_EQ(umbtest::Consumed(3005, body), body.size());
        if (!c.text) {
            EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
            continue;
        }
        ASSERT_NE(CWndAlert::GetInstance(), nullptr);
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), LocalText(c.text));
        // Without this the alert of one case would still stand in the next, and the check for an
        // alert could pass on the old one.
        ClearAlert();
    }
    // A list the bytes cannot hold shows nothing.
    EXPECT_EQ(umbtest::Consumed(3005, Body().u16(1).i32(0).u16(900).i32(0)), 13u);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    // The body is 1 + 1 + 4 = 6 bytes, and it is read to its end whatever the result says.
    for (unsigned result : {0u, 1u, 255u}) EXPECT_EQ(umbtest::Consumed(2882, Body().u8(result).u8(0).u32(0)), 6u);
}
