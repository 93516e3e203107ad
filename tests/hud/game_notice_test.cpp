// The notice badges: a type lit by its checker or by an event, a checked one lit again by the next
// evaluation that finds it, the half-hour and midnight passes, the access-time reward seen once, and
// the count the menu bar shows, hidden in the punitive-force zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "core/Rtti.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropItem.h"
#include "features/PropAccessTimeEvent.h"
#include "features/PropAchievement.h"
#include "features/PropGameNotice.h"
#include "features/PropLevelReward.h"
#include "features/PropSpecialDungeon.h"
#include "growth/AchievementMgr.h"
#include "hud/hud_fixture.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndSubMenu.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "questwindows/AchievementTab.h"
#include "shell/Resolution.h"
#include "social/Friends.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"
#include "ui/Label.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

#include "bench/heap_hooks.h"

// The allocations this thread makes while t_countingHeap is set (every form of operator new reaches
// benchheap::Allocated): the notice clock runs in every frame of the field, and a frame of the field
// allocates nothing.
namespace {
// Both are per thread, so allocations made by other threads while a pass is measured do not reach
// the count.
thread_local bool t_countingHeap = false;
thread_local long t_heapAllocations = 0;
} // namespace
// Runs inside operator new, so it must not allocate itself; it does no more than raise a counter,
// and that only while the flag is up.
void benchheap::Allocated(void*) {
    if (t_countingHeap) ++t_heapAllocations;
}
// Freeing is not counted: a pass that released memory would still read 0.
void benchheap::Freed(void*) {}

namespace {

// Stands in for the source of play time that type 4 reads. A test sets the minutes and the taken
// reward ids directly, then lets the manager find the change.
struct FakeRewards : IAccessTimeRewards {
    int minutes = 0;
    std::vector<int> taken;
    bool IsTaken(int reward) override {
        for (int t : taken)
            if (t == reward) return true;
        return false;
    }
    int GetPlayMinutes() override { return minutes; }
};

// A fixed day with the given hour and minute, so that the passes of a test differ in the time of
// day alone. tm_year counts from 1900 and tm_mon from 0; the fields not named stay 0.
tm At(int hour, int minute) {
    tm t{};
    t.tm_year = 126, t.tm_mon = 2, t.tm_mday = 14;
    t.tm_hour = hour, t.tm_min = minute;
    return t;
}

// Gives each test a fresh notice manager over a table with a record for every type, and a
// play-time source the test controls. SetUp does not call Init: a test first prepares the data its
// checkers read, then calls Init, which evaluates the types.
class GameNotices : public HudUiTest {
protected:
    void SetUp() override {
        HudUiTest::SetUp();
        // Records for types 1-25; types 2, 6 and 9 are evaluated again at each half hour.
        std::vector<PropGameNotice> records;
        for (int type = 1; type <= CGameNoticeMng::kTypes; ++type) {
            PropGameNotice r;
            r.id = type;
            // These three flags are why a half-hour pass is expected to make exactly 3
            // evaluations, against 25 at midnight.
            r.timeDependent = type == 2 || type == 6 || type == 9;
            records.push_back(r);
        }
        dir.write("configure/propgamenotice.dat", umbtest::BuildGameNoticeFile(records, 26));
        CPropGameNotice::GetInstance()->SetFileName("configure/propgamenotice.dat");
        ASSERT_TRUE(CPropGameNotice::GetInstance()->Load());
        // The source is static and outlives the test, while m_rewards is a member of the fixture.
        // The old pointer is kept so that TearDown can put it back before the fixture goes.
        m_pSavedRewards = CGameNoticeMng::GetAccessTimeRewards();
        CGameNoticeMng::SetAccessTimeRewards(&m_rewards);
        m_pNotices = CGameNoticeMng::GetInstance();
        ASSERT_NE(m_pNotices, nullptr);
    }
    void TearDown() override {
        // Null in the tests that never call MakeBar. Where there is a bar, it leaves the scene
        // before the notice manager and the friend list are destroyed.
        if (m_pBar) m_pBar->removeFromParentAndCleanup(true);
        CWndSubMenu::ClearInstance();
        CGameNoticeMng::DestroyInstance();
        CGameNoticeMng::SetAccessTimeRewards(m_pSavedRewards);
        CFriends::DestroyInstance();
        CPropGameNotice::DestroyInstance();
        CPropAccessTimeEvent::DestroyInstance();
        CAchievementMgr::DestroyInstance();
        CPropAchievement::DestroyInstance();
        // A test may have handed the world a zone from its own stack; the pointer must not reach
        // the next test.
        CWorld::GetInstance()->SetActZone(nullptr);
        HudUiTest::TearDown();
    }
    void MakeBar() {
        m_pBar = CWndSubMenu::create();
        ASSERT_NE(m_pBar, nullptr);
        scene->addChild(m_pBar);
    }
    // One waiting request is the condition that lights type 6, the easiest notice to switch on and
    // off here: Clear on the friend list takes it away again.
    void AddFriendRequest() {
        CFriends::RequireFriendInfo request;
        request.strName = "Brann";
        CFriends::GetInstance()->AddRequireFriendInfo(request);
    }
    // A missing button counts as not shown, so the tests that expect a hidden notice need no
    // separate null check.
    bool NoticeShown() const {
        CButtonControl* button = m_pBar->GetButton(CWndSubMenu::ID_NOTICE);
        return button && button->isVisible();
    }

    FakeRewards m_rewards;
    IAccessTimeRewards* m_pSavedRewards = nullptr;
    CGameNoticeMng* m_pNotices = nullptr;
    CWndSubMenu* m_pBar = nullptr;
};

} // namespace

TEST_F(GameNotices, ATypeOutsideTheListOrBeforeTheFirstLoadChangesNothing) {
    EXPECT_EQ(CGameNoticeMngInstance, m_pNotices);
    // Passing true lights a type without its checker, as a later test shows, yet before Init there
    // is no state to set and the answer is still false.
    EXPECT_FALSE(m_pNotices->CheckGameNotice(6, true)) << "no states before the character's load";
    m_pNotices->Init();
    // The valid types run from 1 to 25, so 0 and 26 are the nearest values outside. The setter
    // returns nothing; that it wrote nowhere shows in the loop below, where the 25 real types are
    // still off.
    for (int type : {0, 26, -1}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(m_pNotices->CheckGameNotice(type, true));
        m_pNotices->SetGameNoticeType(type, GAME_NOTICE_ON);
    }
    for (int type = 1; type <= CGameNoticeMng::kTypes; ++type)
        EXPECT_EQ(m_pNotices->GetGameNoticeType(type), GAME_NOTICE_OFF);
}

TEST_F(GameNotices, EveryWindowOfTheTableMarksItsNoticesSeenAsItCloses) {
    struct Case {
        const char* window;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"CTabAchievement", {1}},
        {"CTabDailyMission", {2, 22}},
        {"CTabRewardAttend", {3}},
        {"CTabRewardTime", {4}},
        {"CTabRewardLevelup", {5}},
        {"CTabCommunityFriendRequest", {6}},
        {"CWndMainMonsterCollectWindow", {7, 8}},
        {"CTabDailyQuest", {9}},
        {"CWndCashShop", {10}},
        {"CWndMainPunitiveforceDungeon", {11}},
        {"CWndBattleMatch", {12, 20}},
        {"CTabMail", {13}},
        {"CTabMainQuestPromo", {14}},
        {"CWndCharacteristicInfo", {15}},
        {"CWndAddGuildPopup", {16}},
        {"CWndSkill", {17}},
        {"CWndMainSpecialDungeon", {19}},
        {"CWndMainVirtualDungeon", {21}},
        {"CTabRaceMission", {23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        m_pNotices->Init();
        // Every type is lit first, so a window that marks one notice too many fails as surely as
        // one that misses its own.
        for (int type = 1; type <= CGameNoticeMng::kTypes; ++type) m_pNotices->SetGameNoticeType(type, GAME_NOTICE_ON);
        // The window is made from its class name and released at once, without entering a scene,
        // so the marks come from its creation and destruction alone. A class that cannot be
        // created by name fails at the null check.
        auto* window = dynamic_cast<CFrameLayer*>(CRTTIRuntimeClass::CreateObject(c.window));
        ASSERT_NE(window, nullptr);
        window->release();
        for (int type = 1; type <= CGameNoticeMng::kTypes; ++type) {
            // For CTabDailyMission, types 2 and 22 must read checked and the other 23 must still
            // be on. Types 18, 24 and 25 belong to no window of the table and so stay on
            // throughout.
            const bool seen = std::find(c.types.begin(), c.types.end(), type) != c.types.end();
            EXPECT_EQ(m_pNotices->GetGameNoticeType(type), seen ? GAME_NOTICE_CHECKED : GAME_NOTICE_ON) << type;
        }
    }
    // The cash shop's and the weight's notices have no condition that lights them.
    m_pNotices->Init();
    for (int type : {10, 18}) {
        EXPECT_FALSE(m_pNotices->CheckGameNotice(type, false)) << type;
        EXPECT_EQ(m_pNotices->GetGameNoticeType(type), GAME_NOTICE_OFF) << type;
    }
}

TEST_F(GameNotices, ACheckedNoticeIsLitAgainByTheNextEvaluationThatFindsIt) {
    AddFriendRequest();
    m_pNotices->Init();
    EXPECT_EQ(m_pNotices->GetGameNoticeType(6), GAME_NOTICE_ON) << "the load evaluates every type";
    // Checked means seen: the type no longer shows, but its condition still holds because the
    // request is still waiting. The next evaluation therefore turns it back on.
    m_pNotices->SetGameNoticeType(6, GAME_NOTICE_CHECKED);
    EXPECT_FALSE(m_pNotices->IsShowGameNoticeMsg(6));
    EXPECT_TRUE(m_pNotices->CheckGameNotice(6, false));
    EXPECT_EQ(m_pNotices->GetGameNoticeType(6), GAME_NOTICE_ON);
    CFriends::GetInstance()->Clear();
    EXPECT_FALSE(m_pNotices->CheckGameNotice(6, false));
    // The request is gone and the evaluation just before found nothing, so this true can come only
    // from the argument, which passes over the checker.
    EXPECT_TRUE(m_pNotices->CheckGameNotice(6, true)) << "an event may set it on directly";
    // Without its record a lit type does not show.
    CPropGameNotice::GetInstance()->Clear();
    // Type 6 is still on from the call above, so this false comes from the missing record: showing
    // a notice needs both the state and the record.
    EXPECT_FALSE(m_pNotices->IsShowGameNoticeMsg(6));
}

TEST_F(GameNotices, EachHalfHourPassesOnceOverTheFlaggedTypesAndMidnightOverEvery) {
    m_pNotices->Init();
    struct Pass {
        int hour, minute;
        int evaluations;
    };
    // 10:30 evaluates the 3 flagged types once, and a second call in the same minute adds nothing.
    // Midnight is also a half hour, yet it expects 25 and not 28: the full pass takes the place of
    // the small one.
    const Pass passes[] = {
        {10, 29, 0}, {10, 30, 3}, {10, 30, 0}, {10, 31, 0}, {11, 0, 3}, {11, 30, 3}, {0, 0, 25}, {0, 0, 0},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(std::to_string(p.hour) + ":" + std::to_string(p.minute));
        // The counter runs on through the whole test, so each pass is judged by the difference.
        // The play minutes stay 0, which keeps type 4's own check on changed minutes from adding
        // to it.
        const int before = m_pNotices->GetEvaluationCount();
        m_pNotices->UpdateGameNotice_Time(At(p.hour, p.minute));
        EXPECT_EQ(m_pNotices->GetEvaluationCount() - before, p.evaluations);
    }
}

// The half-hour and midnight passes run in a frame of the field: over the achievements in use (the
// achievement checker, type 1, evaluated at midnight) they take nothing from the heap.
TEST_F(GameNotices, TheHalfHourAndMidnightPassesAllocateNothing) {
    dir.write("configure/propachievement.dat", umbtest::BuildAchievementFile(umbtest::SampleAchievementFile(12)));
    CPropAchievement::GetInstance()->SetFileName("configure/propachievement.dat");
    ASSERT_TRUE(CPropAchievement::GetInstance()->Load());
    // Asked for before the counting starts, so that nothing it may set up falls into a measured
    // pass.
    ASSERT_NE(AchievementState(), nullptr);
    m_pNotices->Init();
    const tm passes[] = {At(10, 29), At(10, 30), At(11, 0), At(11, 30), At(0, 0)};
    for (const tm& at : passes) {
        SCOPED_TRACE(std::to_string(at.tm_hour) + ":" + std::to_string(at.tm_min));
        const int before = m_pNotices->GetEvaluationCount();
        t_heapAllocations = 0;
        // The flag is up for this one call. The trace text above builds strings and the
        // expectations below may allocate as well, so both must stay outside the window.
        t_countingHeap = true;
        m_pNotices->UpdateGameNotice_Time(at);
        t_countingHeap = false;
        EXPECT_EQ(t_heapAllocations, 0);
        // Shows that the midnight pass really evaluated the 25 types; without it a pass that did
        // nothing would also count 0 allocations.
        if (at.tm_hour == 0) { EXPECT_EQ(m_pNotices->GetEvaluationCount() - before, CGameNoticeMng::kTypes); }
    }
}

TEST_F(GameNotices, TheAccessTimeRewardSeenStaysDarkUntilTheNextRowIsDue) {
    std::vector<PropAccessTimeEvent> rows(2);
    // Rows at 10 and 30 minutes leave a gap in which the play time can grow while the same reward
    // stays due. The times used below, 9:01 to 9:04, are off the half hour, so the evaluations
    // come from the changed minutes.
    rows[0].id = 1, rows[0].minutes = 10;
    rows[1].id = 2, rows[1].minutes = 30;
    dir.write("configure/propaccesstimeevent.dat", umbtest::BuildAccessTimeEventFile(rows));
    CPropAccessTimeEvent::GetInstance()->SetFileName("configure/propaccesstimeevent.dat");
    ASSERT_TRUE(CPropAccessTimeEvent::GetInstance()->Load());
    m_pNotices->Init();
    EXPECT_EQ(m_pNotices->GetGameNoticeType(4), GAME_NOTICE_OFF);

    m_rewards.minutes = 15;
    m_pNotices->UpdateGameNotice_Time(At(9, 1)); // the clock finds the minutes changed
    EXPECT_EQ(m_pNotices->GetGameNoticeType(4), GAME_NOTICE_ON);
    EXPECT_EQ(m_pNotices->GetDuePlayTime(), 10);
    // Marking type 4 as seen also stores the due time, here 10, as the checked play time. Later
    // evaluations compare against it.
    m_pNotices->SetGameNoticeType(4, GAME_NOTICE_CHECKED);
    EXPECT_EQ(m_pNotices->GetCheckedPlayTime(), 10);
    m_rewards.minutes = 20;
    // At 20 minutes the due row is still the one at 10, which equals the checked time, so the
    // evaluation turns the type off. At 30 the second row is due, 30 differs from 10, and the
    // notice lights again.
    m_pNotices->UpdateGameNotice_Time(At(9, 2));
    EXPECT_EQ(m_pNotices->GetGameNoticeType(4), GAME_NOTICE_OFF) << "the seen reward lights nothing again";
    EXPECT_TRUE(m_pNotices->GameNotice_Cumulative_Time(false)) << "the reward window's own badge still shows it";
    m_rewards.minutes = 30;
    m_pNotices->UpdateGameNotice_Time(At(9, 3));
    EXPECT_EQ(m_pNotices->GetGameNoticeType(4), GAME_NOTICE_ON);
    // Both taken: nothing is due.
    m_rewards.taken = {1, 2};
    EXPECT_FALSE(m_pNotices->CheckGameNotice(4, false));
    // At the table's largest reward time the clock stops asking.
    const int before = m_pNotices->GetEvaluationCount();
    // The minutes do change, from 30 to 31, but the last row lies at 30 and no later reward can
    // come due, so the count must stay where it was.
    m_rewards.minutes = 31;
    m_pNotices->UpdateGameNotice_Time(At(9, 4));
    EXPECT_EQ(m_pNotices->GetEvaluationCount(), before);
}

TEST_F(GameNotices, TheBarShowsTheCountOfLitNoticesExceptInThePunitiveForceAndBibleWarZones) {
    // The bar exists before Init, so the request found by the first evaluation must already appear
    // in its count.
    MakeBar();
    AddFriendRequest();
    m_pNotices->Init();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(m_pBar->GetNoticeCountLabel()->getString(), "1");
    // Unread mail in box 1 lights the mail notice through the bar.
    m_pBar->SetRemainMailData(1, true);
    EXPECT_EQ(m_pNotices->GetGameNoticeType(13), GAME_NOTICE_ON);
    EXPECT_EQ(m_pBar->GetNoticeCountLabel()->getString(), "2");
    // If box 0 were counted, the mail notice would stay lit after box 1 is emptied on the next
    // line.
    m_pBar->SetRemainMailData(0, true); // box 0 is no mail box
    m_pBar->SetRemainMailData(1, false);
    EXPECT_EQ(m_pNotices->GetGameNoticeType(13), GAME_NOTICE_OFF);

    CZone2D zone;
    for (int type : {21, 26}) {
        SCOPED_TRACE(type);
        zone.SetInstanceType(type);
        CWorld::GetInstance()->SetActZone(&zone);
        // The request still waits, so type 6 is lit here; the button is hidden by the zone's
        // instance type and not for want of a notice.
        m_pNotices->CheckGameNotice(6, false);
        EXPECT_FALSE(NoticeShown());
    }
    zone.SetInstanceType(0);
    // Type 10 has no condition and cannot light, so this call adds nothing to the count. It shows
    // that a check of one type refreshes the bar for all: the button returns with the 1 of type 6.
    m_pNotices->CheckGameNotice(10, false);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(m_pBar->GetNoticeCountLabel()->getString(), "1");
    // Turns lit notices to checked. The bar counts those that are on, so it falls to none and the
    // button goes, though the friend request is still there.
    m_pNotices->SetAllCheck();
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(m_pNotices->GetGameNoticeType(6), GAME_NOTICE_CHECKED);
}

TEST_F(GameNotices, ALevelRewardLightsOnceTheLevelReachesItUntilItIsTaken) {
    auto rewards = umbtest::SampleLevelRewards(3); // levels 10, 20, 30; flags 0, 1, 2
    // With the level-10 reward switched off, level 15 reaches a reward and must still stay dark.
    // Its bit also stays clear in the last case, where level 90 finds nothing to claim.
    rewards[0].enabled = false;
    dir.write("configure/proplevelreward.dat", umbtest::BuildLevelRewardFile(rewards));
    CPropLevelReward::GetInstance()->SetFileName("configure/proplevelreward.dat");
    ASSERT_TRUE(CPropLevelReward::GetInstance()->Load());
    CUser2D player;
    player.ApplyActiveObj();
    m_pNotices->Init();
    // A reward's flag is the number of its bit in taken: 0x2 is bit 1, the level-20 reward, and
    // 0x6 adds bit 2, the level-30 one. At level 25 with 0x2 the first is taken and the next not
    // reached, so nothing lights.
    const struct {
        const char* what;
        int level;
        unsigned long taken;
        bool lit;
    } cases[] = {
        {"only the disabled reward reached", 15, 0, false},
        {"the level-20 reward reached", 20, 0, true},
        {"it is taken", 25, 0x2, false},
        {"the level-30 reward reached", 30, 0x2, true},
        {"both taken", 90, 0x6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.SetLevel(c.level);
        CUserAddInfo::GetInstance()->UpdateLevelRewardFlag(c.taken);
        EXPECT_EQ(m_pNotices->CheckGameNotice(5, false), c.lit);
    }

    // The claim's answer evaluates it again.
    player.SetLevel(30);
    // Puts the notice back on, with level 30 reached and its bit clear, so that the handler has
    // something to turn off.
    CUserAddInfo::GetInstance()->UpdateLevelRewardFlag(0x2);
    ASSERT_TRUE(m_pNotices->CheckGameNotice(5, false));
    AddNetMsgHandler(CNetGameBase::GetInstance());
    // The answer carries a true and the new flags 0x6, which mark both rewards as taken. The
    // handler is called directly, and the test asks for no evaluation itself, so the change to off
    // must come from the handler.
    umbtest::Bytes claim = umbtest::Body().b(true).u32(0x6);
    CAr ar(claim.data(), static_cast<unsigned>(claim.size()), 1);
    CNetGameBase::GetHandler(3051).Call(ar, nullptr);
    EXPECT_EQ(m_pNotices->GetGameNoticeType(5), GAME_NOTICE_OFF);
    // player lives on this test's stack, so it must stop being the active object before it goes
    // out of scope.
    CObj2D::ClearActiveObj();
    CUserAddInfo::DestroyInstance();
    CPropLevelReward::DestroyInstance();
}

TEST_F(GameNotices, ANewSkillLightsUntilItIsSeenOrPlacedOnTheBar) {
    // Active skills 0-4 of skill kind 2, the last from level 40; a passive-kind skill between them.
    std::vector<umbtest::ItemRecord> items;
    // 9102 has kind 4 and drops out of the filtered list, which shifts the later places: 9103 is
    // fourth in the player's list but gets j 2. The save flag is j - 1, so 9100 and 9101 have none
    // and light nothing in these cases.
    for (const auto& [index, kind, level] :
         {std::tuple{9100, 2, 1}, {9101, 2, 1}, {9102, 4, 1}, {9103, 2, 1}, {9104, 3, 1}, {9105, 2, 40}}) {
        umbtest::ItemRecord r;
        r.prop.index = index;
        r.prop.skillType = kind;
        r.prop.reqLevel = static_cast<short>(level);
        items.push_back(r);
    }
    dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    CUser2D player;
    for (int index = 9100; index <= 9105; ++index) player.GetSkill()->AddActiveSkill(index, 1);
    player.ApplyActiveObj();
    // Filtered: 9100, 9101, 9103 (j 2, save flag 1), 9104 (j 3, flag 2), 9105 (j 4, flag 3).
    const struct {
        const char* what;
        int level;
        std::vector<int> seen;
        // Counted from 0 with 9102 included, 9104 stands at place 4 and 9105 at 5. With 9103 seen,
        // a bar value of 4 covers the one skill left and the notice stays dark; a value of 5
        // leaves 9104 uncovered.
        int barValue; // the value of shortcut slot 7, 0 none
        bool lit;
    } cases[] = {
        {"level 5 and below", 5, {}, 0, false},
        {"a reached skill not seen", 20, {}, 0, true},
        {"both reached skills seen", 20, {1, 2}, 0, false},
        {"one seen, the other on the bar", 20, {1}, 4, false},
        {"one seen, the bar holds another", 20, {1}, 5, true},
        {"the level-40 skill reached", 40, {1, 2}, 0, true},
    };
    CUserAddInfo* saved = CUserAddInfo::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.SetLevel(c.level);
        // The saved flags and the shortcut slot outlive a case, so both are set afresh each time;
        // otherwise a skill seen in one case would stay dark in the next.
        for (int flag = 0; flag < 8; ++flag) saved->SetDataClientSaveFlag(flag, false);
        for (int flag : c.seen) saved->SetDataClientSaveFlag(flag, true);
        CShortcutManager::GetInstance()->GetAt(7)->m_nValue = c.barValue;
        // Init starts the states over and evaluates them, so the result does not depend on whether
        // the case before left type 17 lit.
        m_pNotices->Init();
        EXPECT_EQ(m_pNotices->GetGameNoticeType(17) == GAME_NOTICE_ON, c.lit);
    }
    CShortcutManager::DestroyInstance();
    CObj2D::ClearActiveObj();
    CUserAddInfo::DestroyInstance();
    CPropItem::DestroyInstance();
}

TEST_F(GameNotices, AnEntryItemOfASpecialDungeonLightsOutsideTheDungeons) {
    std::vector<umbtest::ContentsOpenRecord> contents(1);
    contents[0].index = 3, contents[0].openLevel = 20;
    dir.write("configure/propcontentsopen.dat", umbtest::BuildContentsOpenFile(contents));
    CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
    ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());
    // Two dungeons of four rows: only the first row of each names the entry item the notice looks for.
    umbtest::SpecialDungeonFile file;
    for (int row = 0; row < 8; ++row) {
        PropSpecialDungeon d;
        // Rows 0 and 4 open the two dungeons and name 9200 and 9204; the others name 9300 plus
        // their row. So 9204 is the entry item of the second dungeon, while 9301 belongs to the
        // second row of the first.
        d.entryItem = row % 4 == 0 ? 9200 + row : 9300 + row;
        file.dungeons.push_back(d);
    }
    dir.write("configure/propspecialdungeon.dat", umbtest::BuildSpecialDungeonFile(file));
    CPropSpecialDungeon::GetInstance()->SetFileName("configure/propspecialdungeon.dat");
    ASSERT_TRUE(CPropSpecialDungeon::GetInstance()->Load());
    std::vector<umbtest::ItemRecord> items;
    for (int index : {9204, 9301}) {
        umbtest::ItemRecord r;
        r.prop.index = index;
        r.prop.stackMax = 99;
        items.push_back(r);
    }
    dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    CUser2D player;
    player.GetInventory()->SetPackSize(10);
    player.ApplyActiveObj();
    CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    m_pNotices->Init();
    // Each dark case changes one thing against the first: the item, the level (10 is under the 20
    // at which content 3 opens) or the instance type. Type 23 is there to show that 22 alone, and
    // not being in an instance, turns the notice off.
    const struct {
        const char* what;
        int level, item, instance;
        bool lit;
    } cases[] = {
        {"an entry item", 30, 9204, 0, true},
        {"the item of a later row", 30, 9301, 0, false},
        {"the content not open", 10, 9204, 0, false},
        {"inside a special dungeon", 30, 9204, 22, false},
        {"inside another instance", 30, 9204, 23, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.SetLevel(c.level);
        player.GetInventory()->SetPackSize(10);
        CItem item(c.item);
        item.SetId(0x9100);
        item.SetItemNum(1);
        // The same slot is used in every case, so the item replaces the one before; a 9204 left
        // over would light the case that holds 9301.
        player.GetInventory()->SetItemAt(2, &item);
        zone.SetInstanceType(c.instance);
        EXPECT_EQ(m_pNotices->CheckGameNotice(19, false), c.lit);
    }
    // The zone and the player are locals of this test, so the world and the active object let go
    // of them before they are destroyed.
    CWorld::GetInstance()->SetActZone(nullptr);
    CObj2D::ClearActiveObj();
    CContentsOpenMgr::DestroyInstance();
    CPropSpecialDungeon::DestroyInstance();
    CPropItem::DestroyInstance();
}
