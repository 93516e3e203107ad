// The local game server's side of the event popup's pages, over a real connection on 127.0.0.1: the
// event state it sends after an entry, its answers to the exchange, the attendance claims, the growth
// support claim and the event-dungeon entry as the client takes them, the requests it leaves
// unanswered, and the scenario statements it refuses.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/NetMsgReward.h"
#include "event/RewardStateReset.h"
#include "event/SpecialAttendEvent.h"
#include "platform/core/clock.h"
#include "quest/quest_window_stage.h"
#include "support/EventAnswers.h"
#include "support/LocalServers.h"
#include "support/RewardLayouts.h"
#include "ui/RootLayer.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

// Runs the client against the local server. The reward states are cleared before and after each
// test, because the exchange, attendance and dungeon managers are shared instances that outlive
// it.
class EventAnswersTest : public QuestWindowStage {
protected:
    void SetUp() override {
        Start(RewardLayouts(), {});
        m_user.SetRace(1);
        ClearRewardStates();
    }
    // The popups are deleted first and the stage then settles, so they are gone before the states
    // are cleared. The base class takes down the stage itself and therefore comes last.
    void TearDown() override {
        for (const char* frame : {"CWndRewardPopup", "CWndEventDungeonResultPopup", "CWndEventDungeonResultPopup2"})
            CRootLayer::GetInstance()->DeleteFrame(frame);
        m_stage->Settle();
        ClearRewardStates();
        QuestWindowStage::TearDown();
    }
    // The client's packets taken in until `done` holds (at most 20 s of real time).
    static bool Answered(const std::function<bool()>& done) {
        // Nothing else takes in packets while a test waits, so each round first receives and then
        // asks the condition. The condition thus sees the state that the newest packet left.
        return waitUntil([&] {
            CNetGameBase::GetInstance()->ReceiveMessage();
            return done();
        });
    }
    // The date as one number in UTC, from the client's clock: 5 March 2024 gives 2024 * 10000 + 3
    // * 100 + 5 = 20240305. tm counts years from 1900 and months from 0, hence the two additions.
    static int Today() {
        const time_t now = static_cast<time_t>(plat::core::Clock::wallMicros() / 1000000);
        tm fields{};
        gmtime_r(&now, &fields);
        return (fields.tm_year + 1900) * 10000 + (fields.tm_mon + 1) * 100 + fields.tm_mday;
    }
};

TEST_F(EventAnswersTest, TheServerSendsTheEventStateAndAnswersEachPageAsItsStateAllows) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Scenario::Parse("exchange-event 7 \"Snow trade\"\n"
                                "exchange 3 804 2 3 805 1 gold 500\n"
                                "special-attend 11 \"Winter\" 2\n"
                                "special-attend 12 \"Welcome back\" 3 returning\n"
                                "event-dungeon 5 2 10 used 2\n",
                                scenario, error))
        << error;
    EventAnswers answers;
    answers.Reset(scenario.events);
    answers.Serve(m_game);
    m_game.serveUntilClosed();
    // The event state is pushed without a request, as it would follow an entry. The client has no
    // events until it arrives, so the test waits for the three managers before reading them.
    m_game.push(answers.StateAfterEntry());
    CEventExchange* exchange = CEventExchange::GetInstance();
    CSpecialAttendEvent* attend = CSpecialAttendEvent::GetInstance();
    CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
    ASSERT_TRUE(Answered([&] { return exchange->IsEvent() && dungeons->IsEvent() && attend->IsAttendEvent(true); }))
        << "2916, 3221 and 2920 after the entry";
    EXPECT_EQ(exchange->GetEventExchangeData().strName, "Snow trade");
    // The statement for slot 3 asks for 2 of item 804 and allows 3 exchanges, a limit the requests
    // below run into.
    EXPECT_EQ(exchange->GetEventExchangeData().slots[3].nMaterialCount, 2);
    // The two rewards are those of event 11. The returning event, 12 with its three, is held
    // beside it and has its own question and its own count.
    EXPECT_EQ(attend->GetEventData().m_vecReward.size(), 2u);
    EXPECT_TRUE(attend->IsAttendReturnEvent(true));
    ASSERT_NE(dungeons->GetEventDungeonInfo(5), nullptr);
    EXPECT_EQ(dungeons->GetEventDungeonInfo(5)->nKillTarget, 10);
    EXPECT_EQ(answers.DungeonsUsed(), (std::vector<std::pair<int32_t, uint8_t>>{{5, 2}}))
        << "the login record's entries";

    // Requests in turn; one left unanswered is seen by the answer to the next, which comes after it.
    CNetMsgReward* reward = CNetMsgReward::GetInstance();
    reward->SendEventExchangeItem(7, 3, 2);
    // Two of the three allowed exchanges are now used. A further 2 would make 4, so the server
    // gives no answer to the same request sent again.
    ASSERT_TRUE(Answered([&] { return exchange->GetExchangeCount(3) == 2; })) << "done: the counts";
    reward->SendEventExchangeItem(7, 3, 2); // past the limit of 3
    reward->SendEventExchangeItem(8, 3, 1); // another event
    reward->SendSpecialAttendEventReward();
    ASSERT_TRUE(Answered([&] { return attend->GetRewardCount() == 1; }));
    // The attendance answer has arrived, and the server takes requests in order. Both refused
    // exchanges have been handled by now, so an unchanged count is a real result and not just an
    // early look.
    EXPECT_EQ(exchange->GetExchangeCount(3), 2) << "refused exchanges change no count";
    EXPECT_EQ(attend->GetLastRewardDate(), Today());
    EXPECT_FALSE(attend->IsAttendEvent(true)) << "today is taken";
    reward->SendSpecialAttendEventReward(); // today again
    reward->SendSpecialAttendReturnEventReward();
    ASSERT_TRUE(Answered([&] { return attend->GetReturnRewardCount() == 1; }));
    // The second claim of the day was sent before the returning one, whose answer is already here.
    // The count would be 2 if it had been accepted.
    EXPECT_EQ(attend->GetRewardCount(), 1);
    reward->SendEventSupportReward(2);
    // The claim sets the flag of the grade sent and no other, so flag 1 is checked to be still
    // clear.
    ASSERT_TRUE(Answered([] { return CUserAddInfo::GetInstance()->GetDataEventSupportFlag(2); }));
    EXPECT_FALSE(CUserAddInfo::GetInstance()->GetDataEventSupportFlag(1));

    // Two of two entries are used, so the request with false is left unanswered. The one with true
    // is let in beyond the daily number, and its result popup marks the end of the run.
    reward->SendEventDungeonEnter(5, false); // both of today's entries used
    reward->SendEventDungeonEnter(5, true);
    ASSERT_TRUE(Answered([] { return CRootLayer::GetInstance()->FindFrame("CWndEventDungeonResultPopup") != nullptr; }))
        << "the run is cleared";
    // Only one of the two requests counted: the entries go from 2 to 3 and not to 4. The server's
    // own list below must give the same number.
    EXPECT_EQ(dungeons->GetUserDungeonInfo(5)->nUsed, 3);
    EXPECT_EQ(dungeons->GetKillCount(), 10);
    EXPECT_EQ(answers.DungeonsUsed(), (std::vector<std::pair<int32_t, uint8_t>>{{5, 3}}));

    std::vector<std::pair<uint16_t, Bytes>> sent;
    for (const NetPacket& packet : m_game.received()) sent.push_back({packet.code, packet.body});
    // The refused requests are in the list too: the client sends them without checking, and the
    // server decides. An exchange is the event id in four bytes, the slot in one and the count in
    // two, low byte first. Attendance claims have no body, so no date comes from the client.
    EXPECT_EQ(sent, (std::vector<std::pair<uint16_t, Bytes>>{{2917, {7, 0, 0, 0, 3, 2, 0}},
                                                             {2917, {7, 0, 0, 0, 3, 2, 0}},
                                                             {2917, {8, 0, 0, 0, 3, 1, 0}},
                                                             {2921, {}},
                                                             {2921, {}},
                                                             {3225, {}},
                                                             {3223, {2}},
                                                             {3216, {5, 0, 0, 0, 0}},
                                                             {3216, {5, 0, 0, 0, 1}}}));
}

TEST(EventAnswersScenario, WronglyWrittenStatementsAreRefusedWithWhatIsWrong) {
    // Each text breaks one rule: a part is missing, a name has no quotes, an id or a number of
    // days is 0, or a last word is unknown. Slot 20, level 300 and 300 entries are well formed but
    // out of range.
    for (const char* wrong :
         {"exchange-event 7", "exchange-event 0 \"A\"", "exchange 20 804 1 0 805 1", "exchange 0 804 1 0 805",
          "exchange 0 804 1 0 805 1 gold", "exchange 0 804 1 0 805 1 level 300", "special-attend 1 \"A\" 0",
          "special-attend 1 A 3", "special-attend 1 \"A\" 3 later", "event-dungeon 5 2", "event-dungeon 5 2 10 used",
          "event-dungeon 5 300 10"}) {
        SCOPED_TRACE(wrong);
        Scenario refused;
        std::string error;
        EXPECT_FALSE(Scenario::Parse(wrong, refused, error));
        EXPECT_NE(error.find("line 1: "), std::string::npos) << error;
    }
}

} // namespace
