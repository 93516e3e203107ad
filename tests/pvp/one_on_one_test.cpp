// The one-on-one duel: the login block read from bytes written by hand, the duel's messages, the
// practice request through the field alarm pane (a blocked name refused at once), and the requests as
// the game server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "features/PropOneOnOneMatch.h"
#include "growth/deliver.h"
#include "menus/WndAlramField.h"
#include "messages/NetGameHooks.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "pvp/NetMsgOneOnOneMatch.h"
#include "pvp/OneOnOneMatchInfo.h"
#include "shell/Config.h"
#include "shell/SystemNotice.h"
#include "social/ChatBlock.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/NoticeHook.h"
#include "support/RecordingSdk.h"
#include "support/RoadPackets.h"
#include "ui/ui_node_fixture.h"
#include "world/LoginRecordBlocks.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

class OneOnOneTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        plat::core::Clock::useStepped();
        CNetMsgOneOnOneMatch::GetInstance()->AddMessage();
    }
    void TearDown() override {
        if (m_pAlarms) m_pAlarms->removeFromParentAndCleanup(true);
        COneOnOneMatchInfo::DestroyInstance();
        UiNodeTest::TearDown();
    }
    void MakeAlarms() {
        m_pAlarms = CWndAlramField::create();
        ASSERT_NE(m_pAlarms, nullptr);
        scene->addChild(m_pAlarms);
    }
    static COneOnOneMatchInfo* Duel() { return COneOnOneMatchInfo::GetInstance(); }

    CWndAlramField* m_pAlarms = nullptr;
};

} // namespace

TEST_F(OneOnOneTest, TheLoginBlockAndTheDuelMessagesKeepTheState) {
    Bytes block = Body().i32(1).i32(2).i32(3).i32(4).b(true).b(false).u8(0xAB);
    BodyReader in(block);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kOneOnOneMatch, in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";
    EXPECT_EQ(Duel()->m_nValue1, 1);
    EXPECT_EQ(Duel()->m_nValue2, 2);
    EXPECT_EQ(Duel()->m_nRank, 3);
    EXPECT_EQ(Duel()->m_nValue3, 4);
    EXPECT_TRUE(Duel()->m_bDailyReward);
    EXPECT_FALSE(Duel()->m_bWeeklyReward);

    MakeAlarms();
    EXPECT_EQ(Consumed(2856, Body().i32(17)), 4u);
    EXPECT_EQ(Duel()->m_nRank, 17);
    EXPECT_EQ(Consumed(2854, Body().b(false).b(true)), 2u);
    EXPECT_TRUE(Duel()->m_bWeeklyReward);
    EXPECT_EQ(Consumed(2858, Body().i32(9).b(true).b(true)), 6u);
    EXPECT_EQ(Duel()->m_nValue1, 9);
    EXPECT_EQ(Consumed(2848, Body().i32(1)), 0u);
    EXPECT_EQ(Consumed(2851, Body().i32(1)), 0u);
    // A result: r1 and r2 kept, the duel over, the duel button following the matching flag.
    for (bool matching : {true, false}) {
        SCOPED_TRACE(matching);
        Body result;
        for (int r = 0; r < 8; ++r) result.i32(100 + r);
        result.b(matching);
        EXPECT_EQ(Consumed(2853, result), 33u);
        EXPECT_EQ(Duel()->m_nValue1, 101);
        EXPECT_EQ(Duel()->m_nValue2, 102);
        EXPECT_TRUE(Duel()->m_bFinished);
        EXPECT_EQ(Duel()->m_bMatching, matching);
        EXPECT_EQ(m_pAlarms->IsOneOnOneMatchBtnVisible(), matching);
    }
    // Status 2 outside a duel zone changes nothing; the countdown and a cut status are taken.
    EXPECT_EQ(Consumed(2857, Body().i32(2).u32(0).u32(0)), 12u);
    EXPECT_EQ(Consumed(2859, {}), 0u);
}

// A zone entry ends the last duel; a duel's zone data gives the duel its join value; the server's start
// in the duel's zone reports the fight to the edition that tracks it.
TEST_F(OneOnOneTest, ZoneEntriesEndTheLastDuelAndTheStartInADuelsZoneIsTracked) {
    AddNetMsgHandler(CNetGameBase::GetInstance()); // the game connection's own zone messages too
    Duel()->m_bFinished = true;
    netgame::JoinedZone(1, "");
    EXPECT_FALSE(Duel()->m_bFinished);
    // 799 of a later entry: bool duel, u32 join value, no battlefield, no further time.
    EXPECT_EQ(Consumed(799, Body().b(true).u32(7).b(false).b(false)), 7u);
    EXPECT_EQ(Duel()->m_nJoinValue, 7u);
    EXPECT_EQ(Consumed(799, Body().b(false).u32(9).b(false).b(false)), 7u);
    EXPECT_EQ(Duel()->m_nJoinValue, 7u) << "a zone that is no duel's keeps the value";

    CUser2D player;
    player.ApplyActiveObj();
    CZone2D zone;
    zone.SetInstanceType(9);
    player.SetZone(&zone);
    CConfig* config = CConfig::GetInstance();
    ASSERT_NE(config, nullptr);
    const eIPTarget kept = config->m_eIPTarget;
    for (const auto& [target, tracked] :
         {std::pair{IP_TARGET_VORN, true}, std::pair{static_cast<eIPTarget>(0), false}}) {
        SCOPED_TRACE(target);
        ScopedRecordingSdk sdk;
        config->m_eIPTarget = target;
        EXPECT_EQ(Consumed(2857, Body().i32(2).u32(0).u32(0)), 12u);
        EXPECT_EQ(sdk.get()->calls, tracked ? std::vector<std::string>{"tracking Fight in Duel Tournament 0"}
                                            : std::vector<std::string>{});
    }
    config->m_eIPTarget = kept;
    player.SetZone(nullptr);
    CObj2D::ClearActiveObj();
}

TEST_F(OneOnOneTest, APracticeRequestWaitsInTheAlarmPaneUnlessItsNameIsBlocked) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    // Without the alarm pane the request is not read.
    EXPECT_EQ(Consumed(2849, Body().str("Ab")), 0u);

    // The duel table's request time: 45 seconds.
    umbtest::OneOnOneMatchFile table = umbtest::SampleOneOnOneMatchFile(1);
    table.settings[13] = 45;
    dir.write("configure/proponeononematch.dat", umbtest::BuildOneOnOneMatchFile(table));
    CPropOneOnOneMatch::GetInstance()->SetFileName("configure/proponeononematch.dat");
    ASSERT_TRUE(CPropOneOnOneMatch::GetInstance()->Load());
    MakeAlarms();
    // The list's own toast is not what this test looks at.
    const umbtest::ScopedNoticeHook quiet(
        [](const std::string&, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {});
    CChatBlock::GetInstance()->AddBlockUser(77, "Zed");
    const struct {
        const char* what;
        std::string name;
        unsigned long long consumed;
        std::string pending;
        bool button;
    } steps[] = {
        {"a request", "Ab", 3, "Ab", true},
        {"a second while one waits: not read", "Cd", 0, "Ab", true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(Consumed(2849, Body().str(s.name)), s.consumed);
        EXPECT_EQ(m_pAlarms->GetPracticeRequester(), s.pending);
        EXPECT_EQ(m_pAlarms->IsPracticeBtnVisible(), s.button);
        EXPECT_DOUBLE_EQ(m_pAlarms->GetPracticeRequestTimer().GetRemainingTime(), 45) << "the taken request's time";
    }
    // No time limit: an hour later the request still waits for its answer, and another is not read.
    plat::core::Clock::advance(3600);
    EXPECT_EQ(Consumed(2849, Body().str("Cd")), 0u);
    EXPECT_EQ(m_pAlarms->GetPracticeRequester(), "Ab");
    EXPECT_TRUE(m_pAlarms->IsPracticeBtnVisible());
    m_pAlarms->AnswerOneOnOnePractice("Ab", true);
    EXPECT_TRUE(m_pAlarms->GetPracticeRequester().empty());
    EXPECT_FALSE(m_pAlarms->IsPracticeBtnVisible());
    EXPECT_EQ(Consumed(2849, Body().str("Zed")), 4u);
    EXPECT_TRUE(m_pAlarms->GetPracticeRequester().empty()) << "a blocked name is refused at once";
    EXPECT_FALSE(m_pAlarms->IsPracticeBtnVisible());
    Consumed(2849, Body().str("Ab"));
    m_pAlarms->AnswerOneOnOnePractice("Ab", false);

    CNetMsgOneOnOneMatch* handler = CNetMsgOneOnOneMatch::GetInstance();
    handler->SendOneOnOneMatchJoin(true);
    handler->SendOneOnOneMatchRequest("Ab");
    handler->SendOneOnOneMatchRankerInfo(5);
    handler->SendOneOnOneMatchResult(7);
    handler->SendOneOnOneMatchGetReward(false);
    handler->SendOneOnOneMatchCancel();
    ExpectReceived(game, {{2850, {1, 2, 'A', 'b'}},
                          {2850, {0, 3, 'Z', 'e', 'd'}},
                          {2850, {0, 2, 'A', 'b'}},
                          {2848, {1}},
                          {2849, {2, 'A', 'b'}},
                          {2851, {5, 0, 0, 0}},
                          {2853, {}},
                          {2854, {0}},
                          {2855, {}}});
    CChatBlock::DestroyInstance();
    CPropOneOnOneMatch::DestroyInstance();
    CNetGameBase::GetInstance()->Disconnect(false);
}
