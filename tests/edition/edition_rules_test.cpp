// The Quintarbrook, Corvatine and Glimmerox publisher rules.
#include "edition/PublisherServerInfo.h"
#include "edition/TargetPublisherEditions.h"
#include "edition_fixture.h"
#include "net/NetAccount.h"
#include "system/WndNoticeSystem.h"

using namespace editiontest;
using umbtest::ServerListMessage;

namespace {

// Exercises three publisher editions through the CTargetPublisher object that UseEdition returns,
// and checks what each rule leaves behind. Server lists go in as message bodies through
// ReceiveServerList and are read back from the publisher and from g_NetAccount. SDK traffic is
// caught by the recording bridge, which a test installs after its edition exists, because it takes
// the place of that edition's own. The chat tests run on the stepped clock set up by the base
// fixture, so waits are exact and pass only through explicit advances.
class QuintarbrookTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        publisher = UseEdition(IP_TARGET_QUINTARBROOK);
    }
    CTargetPublisher* publisher = nullptr;
};

TEST_F(QuintarbrookTest, OnlyServersThePublisherListsStayWithItsNamesLoadsAndMarks) {
    // The publisher's list: key, name, version, state, id, address, flag.
    CPublisherServerInfoList::m_vServerList = {
        {"k1", "Sakura", kVersion, 0, "1", "10.0.0.1", 0},   {"k2", "Momiji", kVersion, 1, "2", "10.0.0.2", 1},
        {"k3", "Kaede", kVersion, 2, "3", "10.0.0.3", 2},    {"k4", "Fuji", kVersion, 3, "4", "10.0.0.4", 0},
        {"k5", "Old", "00.00.00.01", 0, "5", "10.0.0.5", 1}, {"k6", "Odd", kVersion, 9, "6", "10.0.0.6", 0},
        {"k7", "Shut", kVersion, 3, "7", "10.0.0.7", 0},     {"k12", "Twelve", kVersion, 3, "12", "", 0},
    };
    // The account server's list: indexes 1 to 8 and 12, each recommended, loads chosen per case.
    ServerListMessage message = umbtest::ServerListOfLoads({30, 30, 30, 30, 30, 77, 255, 30, 30});
    // Moves the ninth server from index 9 to 12, so a match by position instead of index would
    // miss "Twelve", which is eighth in the publisher's list.
    message.servers[8].index = 12;
    // With the account server recommending all of them, a false in the expected rows shows that
    // the publisher's flag decides: only flag 1 gives a recommendation, 0 and 2 do not.
    for (umbtest::ServerListServer& server : message.servers) server.recommended = true;
    ASSERT_TRUE(ReceiveServerList(message));

    struct Kept {
        int index;
        const char* name;
        int load;
        int state;
        bool recommended;
        bool open;
    };
    // The publisher's state replaces the account server's load: 0 and 2 give 40, 1 gives 60, 3
    // gives 90. An unknown state such as 9 keeps the received load, here 77. A received 255 wins
    // over the publisher: "Shut" has state 3 like "Fuji", yet stays at 255 and closed instead of
    // becoming 90 and open.
    const Kept expected[] = {
        {1, "Sakura", 40, 0, false, true},  {2, "Momiji", 60, 1, true, true}, {3, "Kaede", 40, 0, false, true},
        {4, "Fuji", 90, 2, false, true},    {6, "Odd", 77, 2, false, true},   {7, "Shut", 255, 0, false, false},
        {12, "Twelve", 90, 2, false, true},
    };
    const std::vector<SERVER_LIST_INFO>& kept = publisher->GetServerList();
    // Must stop the test on a mismatch, since the loop below indexes the kept servers by the
    // expected count.
    ASSERT_EQ(kept.size(), std::size(expected)) << "5 is refused by its version, 8 is not listed";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Kept& e = expected[i];
        SCOPED_TRACE(e.index);
        EXPECT_EQ(kept[i].m_nServerIndex, e.index);
        EXPECT_EQ(kept[i].m_strName, e.name);
        EXPECT_EQ(kept[i].m_nTraffic, e.load);
        EXPECT_EQ(kept[i].m_nState, e.state);
        EXPECT_EQ(kept[i].m_bRecommend, e.recommended);
        EXPECT_EQ(kept[i].m_bActive, e.open);
        // The key text is the index in decimal, not the publisher's key: server 1 has "1", not
        // "k1".
        EXPECT_EQ(kept[i].m_strKeyText, std::to_string(e.index));
    }
    EXPECT_EQ(CTargetPublisher::GetStateIconFileName(kept[3].m_nState), "ui_server_status_busy.png");

    // Every listed server is remembered, the version-refused one too, in message order.
    std::vector<std::pair<int, std::string>> entered;
    for (const EnterInfo& info : g_NetAccount.m_vecEnterInfo)
        entered.emplace_back(info.m_nServerIndex, info.m_strServerId);
    const std::vector<std::pair<int, std::string>> listed = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
                                                             {5, "5"}, {6, "6"}, {7, "7"}, {12, "12"}};
    EXPECT_EQ(entered, listed);

    // The next list starts the remembered servers afresh.
    ASSERT_TRUE(ReceiveServerList(umbtest::ServerListOfLoads({10})));
    // The publisher's list is unchanged and still names server 1, so one entry means the eight
    // earlier ones were dropped; appending would give nine.
    ASSERT_EQ(g_NetAccount.m_vecEnterInfo.size(), 1u);
}

TEST_F(QuintarbrookTest, WithoutThePublishersListNoServerStays) {
    // Receiving still reports success when no server is kept, so callers cannot take true to mean
    // that there is a server to choose.
    ASSERT_TRUE(ReceiveServerList(umbtest::ServerListOfLoads({10, 20, 30})));
    EXPECT_TRUE(publisher->GetServerList().empty());
    EXPECT_TRUE(g_NetAccount.m_vecEnterInfo.empty());
}

TEST_F(QuintarbrookTest, TrackingPauseResumeAndTheEventPageGoToTheSDK) {
    RecordingSDK* sdk = RecordSDK();
    publisher->SendTracking("SendTrackingVisitShop");
    publisher->OnSdkPause();
    publisher->OnSdkResume();
    publisher->OpenSDKIntro(); // no login reported: no event page
    sdk->m_bLogin = true;
    publisher->OpenSDKIntro();
    publisher->OpenSDKIntro(); // once per login
    // Six publisher calls leave four records. The first OpenSDKIntro finds no login, and the third
    // finds the flag already cleared by the second.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"native SendTrackingVisitShop", "native SendMsgOnPause",
                                                    "native SendMsgOnResume", "native OnEventView"}));
    EXPECT_FALSE(sdk->m_bLogin);
    g_NetAccount.SetDefaultAccountAndPassword("Hero", "PassWord", "");
    // The account comes back in lower case although it was set as "Hero".
    EXPECT_EQ(publisher->GetAccount(), "hero");
    EXPECT_EQ(publisher->GetPassword(), "") << "the edition has no player password";
}

class CorvatineTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        publisher = UseEdition(IP_TARGET_CORVATINE);
    }

    // The notices shown so far.
    static size_t Notices() {
        // The notice window may not exist before the first notice, which counts as zero.
        CWndNoticeSystem* notice = CWndNoticeSystem::GetInstance();
        return notice ? notice->GetNotices().size() : 0;
    }

    // Sends one chat line the way the rule expects: check first, then record the time only if the
    // line passed. Recording a refused line would restart the wait, and a player who kept trying
    // would never get through.
    bool Post(int type) {
        std::string text = "안녕";
        if (!publisher->CheckChatAntiSpam(text, type)) return false;
        publisher->RecordSendChatTime(type);
        return true;
    }

    CTargetPublisher* publisher = nullptr;
};

TEST_F(CorvatineTest, OneGeneralLineEveryFiveSecondsWithANoticeWhileASecondRemains) {
    using plat::core::Clock;
    struct Step {
        double advance;
        int type;
        bool passes;
        size_t notices; // after the step
    };
    // The clock stands at 0, 2.0, 3.9, 4.4, 5.0 and 8.5 seconds at the general lines. Had the
    // whisper at 2.0 started a wait, 2.6 seconds would remain at 4.4 and a third notice would
    // appear there. Had the refusal at 4.4 started one, the line at 5.0 would fail. The line that
    // passes at 5.0 starts the next wait, leaving 1.5 seconds at 8.5.
    const Step steps[] = {
        {0.0, 1, true, 0},  {2.0, 1, false, 1},                     // 3 s remain
        {0.0, 2, true, 1},                                          // a whisper passes and starts nothing
        {0.0, 3, true, 1},  {0.0, 4, true, 1},  {1.9, 1, false, 2}, // 1.1 s remain
        {0.5, 1, false, 2},                                         // 0.6 s remain: refused without a notice
        {0.6, 1, true, 2},                                          // 5 s after the first line
        {3.5, 1, false, 3},                                         // 1.5 s remain of the next 5
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Time moves before the line is posted, so a step with 0.0 happens at the same instant as
        // the one before it.
        Clock::advance(steps[i].advance);
        EXPECT_EQ(Post(steps[i].type), steps[i].passes);
        EXPECT_EQ(Notices(), steps[i].notices);
    }
    const CWndNoticeSystem::Notice& notice = CWndNoticeSystem::GetInstance()->GetNotices().back();
    EXPECT_EQ(notice.strText, "채팅 입력은 5초에 한번씩만 가능합니다.");
    EXPECT_EQ(notice.firstColour, plat::core::Color3B(255, 162, 2));
    EXPECT_EQ(notice.secondColour, plat::core::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(notice.fSeconds, 3.0f);
}

TEST_F(CorvatineTest, OtherLanguagesAreNeverTimed) {
    SetLanguage(1);
    // The clock does not move between these lines; in Korean the second would already be refused.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Post(1));
    EXPECT_EQ(Notices(), 0u);
    // Back in Korean, nothing was recorded meanwhile.
    SetLanguage(0);
    // Post called RecordSendChatTime after each of the four lines, so the recording itself has to
    // ignore other languages; otherwise this line, at the same clock time, would be refused.
    EXPECT_TRUE(Post(1));
}

TEST_F(CorvatineTest, TheIntroClearsTheSDKsLoginReport) {
    RecordingSDK* sdk = RecordSDK();
    sdk->m_bLogin = true;
    publisher->OpenSDKIntro();
    // The login report is used up as in the Quintarbrook edition, but no event page is requested.
    EXPECT_FALSE(sdk->m_bLogin);
    EXPECT_TRUE(sdk->calls.empty());
    publisher->SendTracking("SendTrackingExit");
    publisher->OnSdkPause();
    EXPECT_TRUE(sdk->calls.empty());
}

// Uses the base fixture directly, as one test needs no shared publisher. Only the tracking call
// reaches the bridge; pause, and the intro with no login reported, leave no record.
TEST_F(EditionTest, GlimmeroxTrackingGoesToTheSDK) {
    CTargetPublisher* publisher = UseEdition(IP_TARGET_GLIMMEROX);
    RecordingSDK* sdk = RecordSDK();
    publisher->SendTracking("SendTrackingExit");
    publisher->OnSdkPause();
    publisher->OpenSDKIntro();
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"native SendTrackingExit"});
}

} // namespace
