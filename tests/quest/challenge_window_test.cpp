// The challenge window and its daily-mission page as a player meets them: opened through the window
// stack, the missions the game connection delivers (bodies written here by hand from their layout),
// taps through the host, and the claims judged on what a game server on 127.0.0.1 received.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Ar.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyMission.h"
#include "event/NetMsgDailyMission.h"
#include "event/NetMsgReward.h"
#include "features/PropAchievement.h"
#include "features/PropRaceMission.h"
#include "growth/AchievementMgr.h"
#include "pvp/NetMsgTier.h"
#include "quest/DailyMission.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/QuestHUD.h"
#include "quest/quest_window_stage.h"
#include "questwindows/AchievementTab.h"
#include "questwindows/RaceMissionTab.h"
#include "questwindows/WndChallenge.h"
#include "shell/FRKParticleNode3D.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/ItemViewImages.h"
#include "support/NoticeHook.h"
#include "support/QuestWindowLayouts.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "ui/ButtonControl.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// Daily missions 1-3 are the milestones (type 1, never listed; 3's goal 4 is the gauge's); 5 (goal 2,
// gold 300) has no window; 6 (goal 5) opens the quest book on its daily tab; 7 needs level 99; 8 is
// not shown. The player (level 10) holds all but 7's record... and 7 too.
class ChallengeWindowTest : public QuestWindowStage {
protected:
    // The stage is started first, then the mission table is written and loaded and its handlers
    // registered, so a test body finds a table but no held missions until it calls Hold. A failed
    // ASSERT here makes googletest skip the test body but still run TearDown.
    void SetUp() override {
        std::vector<UiWindow> layouts = QuestBookLayouts();
        for (const UiWindow& window : QuestMissionLayouts()) layouts.push_back(window);
        std::map<std::string, std::string> files = ItemViewImages();
        files[std::string("interface/") + kPromoParticle] = kPromoParticleText; // the milestones' effects
        Start(layouts, {}, files);
        std::vector<DailyMissionSpec> rows;
        // Returns a pointer into the vector so that a call can set one more field on the row it
        // just added. The next push_back may move the rows, so the pointer must be used in the
        // same statement and not kept.
        auto add = [&](int id, int type, int goal, int shown = 1) {
            DailyMissionSpec row;
            row.id = id, row.type = type, row.goal = goal, row.value2 = shown, row.gold = 100 * id;
            row.name = "Mission " + std::to_string(id), row.description = "Do it";
            rows.push_back(row);
            return &rows.back();
        };
        // The goals come out as 2, 3 and 4 for milestones 1, 2 and 3; the progress numbers in the
        // tests are chosen against these.
        for (int id = 1; id <= 3; ++id) add(id, 1, id + 1);
        add(5, 2, 2);
        // Only mission 6 gets a window to go to. The rows.back() on the next line is still this
        // row, so window 1411 and tab 1571 belong together.
        add(6, 2, 5)->frameId = 1411;
        rows.back().tabId = 1571;
        add(7, 2, 1)->minLevel = 99;
        add(8, 2, 1, 0);
        m_dir.write("configure/propdailymission.dat", BuildDailyMissionFile(10, rows));
        CPropDailyMission::GetInstance()->SetFileName("configure/propdailymission.dat");
        ASSERT_TRUE(CPropDailyMission::GetInstance()->Load());
        m_user.SetLevel(10);
        // Puts the daily-mission handlers in the table that Deliver looks them up in. Tests that
        // deliver tier or reward messages register those themselves.
        CNetMsgDailyMission::GetInstance()->AddMessage();
    }
    // Frames go first, because their pages work on the managers destroyed below, and each manager
    // goes before the table it draws on. These singletons outlive a test, so any one left standing
    // would carry its missions or records into the next. The base stage is taken down last.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndChallenge");
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        CDailyMission::DestroyInstance();
        CPropDailyMission::DestroyInstance();
        CRaceMission::DestroyInstance();
        CPropRaceMission::DestroyInstance();
        CAchievementMgr::DestroyInstance();
        CPropAchievement::DestroyInstance();
        CContentsOpenMgr::DestroyInstance();
        QuestWindowStage::TearDown();
    }
    // The login block's missions: {id, progress, state}.
    static void Hold(const std::vector<std::vector<int>>& missions) {
        // Layout: a u16 count, then u16 id, u16 progress and u8 state for each mission. {{6, 1,
        // 0}} becomes 1, 6, 1, 0 in seven bytes. Each inner vector must hold three numbers, as
        // they are read without a check. State 0 is under way, 1 claimable, 2 taken.
        Body body;
        body.u16(static_cast<unsigned>(missions.size()));
        for (const std::vector<int>& m : missions)
            body.u16(static_cast<unsigned>(m[0])).u16(static_cast<unsigned>(m[1])).u8(static_cast<unsigned>(m[2]));
        BodyReader in(body);
        CDailyMission::GetInstance()->SerializeClient(in.ar);
    }
    // Hands the body straight to the handler registered for the code, without going through the
    // socket, so the matching AddMessage must have run before. Settling afterwards lets the window
    // take in the change before the test looks at it.
    void Deliver(unsigned code, const Bytes& bytes) {
        BodyReader in(bytes);
        CNetGameBase::GetHandler(code).Call(in.ar, &m_user);
        m_stage->Settle();
    }
    // Gives null when the frame that comes back is not a CWndChallenge, so callers assert on the
    // result before using it.
    CWndChallenge* Open() {
        auto* window =
            dynamic_cast<CWndChallenge*>(CRootLayer::GetInstance()->OpenUIFrame("CWndChallenge", 0, true, false));
        m_stage->Settle();
        return window;
    }
    // Takes any frame layer, so the same helper taps the window's tabs, a page's buttons and a
    // button inside one list row. The ASSERT leaves only this helper: when the node is missing the
    // test is marked failed but its body carries on.
    void Tap(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr) << id;
        m_stage->Tap(node);
        m_stage->Settle();
    }
    // The list items carry the mission id as their tag, so this gives the listed ids in display
    // order.
    static std::vector<int> Rows(CTabDailyMission* page) {
        std::vector<int> ids;
        for (plat::scene::Node* item : page->List()->GetListItems()) ids.push_back(item->getTag());
        return ids;
    }
    // Finds the row by mission id, not by position. The result is null when the mission is not
    // listed or its panel holds another kind of layer.
    static CPanelDailyMission* Row(CTabDailyMission* page, int id) {
        auto* panel = dynamic_cast<CPanelControl*>(page->List()->FindItemAt(id));
        return panel ? dynamic_cast<CPanelDailyMission*>(panel->GetFrameLayer()) : nullptr;
    }
    // Checks only that the picture could be written; its content is compared with nothing. Tests
    // that call this turn rendering on first.
    void Shot(const std::string& name) {
        const std::string folder = ::testing::TempDir() + "umb_challenge_window";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(m_host.screenshot(folder + "/" + name + ".png"));
    }
};

} // namespace

// Follows the window from opening to deletion with one tab locked by the contents table. The zone
// counter must drop by exactly one while the window is open and return to its old value
// afterwards.
TEST_F(ChallengeWindowTest, TheWindowHidesTheZoneOnceAndALockedTabPutsTheAchievementsBack) {
    ContentsOpenRecord missions, races;
    // The daily-mission record keeps its default availability and only the race record is switched
    // off, which gives the test one tab that opens and one that is refused.
    missions.index = CWndChallenge::kContentDailyMission;
    races.index = CWndChallenge::kContentRaceMission, races.available = false;
    m_dir.write("configure/propcontentsopen.dat", BuildContentsOpenFile({missions, races}));
    CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
    ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());
    // The counter is shared by the whole root layer, so the test compares against its value just
    // before opening instead of a fixed number.
    const int before = CRootLayer::GetZoneVisibleCount();
    CWndChallenge* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before - 1);
    EXPECT_EQ(window->GetSelectTab(), CWndChallenge::kTabAchievement);
    Tap(window, CWndChallenge::kTabRaceMission);
    EXPECT_NE(CWndAlert::GetInstance(), nullptr) << "the lock is explained";
    // The alert is removed before the next tap so that the tap goes to the challenge window's own
    // tabs.
    CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
    m_stage->Settle();
    EXPECT_EQ(window->GetSelectTab(), CWndChallenge::kTabAchievement);
    Tap(window, CWndChallenge::kTabDailyMission);
    EXPECT_EQ(window->GetSelectTab(), CWndChallenge::kTabDailyMission);
    EXPECT_NE(CTabDailyMission::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndChallenge");
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before);
    EXPECT_EQ(CTabDailyMission::GetInstance(), nullptr) << "the page goes with the window";
}

// Runs the daily page through its whole cycle: the login block, the sorted list, claims by
// milestone and by row, then three server updates that must show on the open page without
// reopening it.
TEST_F(ChallengeWindowTest, MissionsListClaimableFirstAndTheMilestonesClaimEveryClaimableOne) {
    ASSERT_TRUE(m_host.enableRendering());
    // With everything open, no contents table has to be loaded for the tab tap to succeed.
    CContentsOpenMgr::GetInstance()->SetOverrideAllOpen(true);
    // Sent out of order on purpose of the sort check. Missions 1 (2 of 2), 3 (4 of 4) and 5 (2 of
    // 2) are claimable; 2 stands at 1 of 3 and 6 at 1 of 5.
    Hold({{6, 1, 0}, {1, 2, 1}, {2, 1, 0}, {3, 4, 1}, {5, 2, 1}, {7, 0, 0}, {8, 0, 0}});
    CWndChallenge* window = Open();
    ASSERT_NE(window, nullptr);
    Tap(window, CWndChallenge::kTabDailyMission);
    CTabDailyMission* page = CTabDailyMission::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(page), (std::vector<int>{5, 6})) << "claimable first; milestones, level 99 and hidden ones left out";
    std::vector<int> order;
    for (const DailyMission& m : *CDailyMission::GetInstance()->GetDailyMissions()) order.push_back(m.id);
    // Claimable missions 1, 3 and 5 come first, then the rest, by id within each part. The model
    // also keeps the milestones, the level 99 mission and the hidden one; only the page filters
    // them out.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 2, 6, 7, 8})) << "the model keeps the sorted order";
    auto* cleared = dynamic_cast<CLabelControl*>(page->GetNodeAt(CTabDailyMission::kClearText));
    ASSERT_NE(cleared, nullptr);
    // The 4 is milestone 3's goal. Three missions are claimable, but 1 and 3 are milestones, which
    // leaves only 5 to count as cleared.
    EXPECT_EQ(cleared->GetString(), "1/4") << "mission 5 is cleared; milestones do not count";
    CPanelDailyMission* claimable = Row(page, 5);
    CPanelDailyMission* linked = Row(page, 6);
    ASSERT_NE(claimable, nullptr);
    ASSERT_NE(linked, nullptr);
    EXPECT_TRUE(claimable->GetNodeAt(CPanelDailyMission::kClaim)->isVisible());
    EXPECT_FALSE(linked->GetNodeAt(CPanelDailyMission::kClaim)->isVisible());
    EXPECT_TRUE(linked->GetNodeAt(CPanelDailyMission::kGo)->isVisible()) << "a linked mission under way goes there";
    // Effect 0 belongs to milestone 1, which is claimable, and effect 1 to milestone 2, which is
    // still one short of its goal of 3.
    EXPECT_TRUE(page->GetNodeAt(CTabDailyMission::kEffects[0])->isVisible());
    EXPECT_FALSE(page->GetNodeAt(CTabDailyMission::kEffects[1])->isVisible());
    // An effect that removed itself when finished would be gone from the page when a later update
    // has to show it again.
    for (int id : CTabDailyMission::kEffects) {
        auto* effect = dynamic_cast<FRKParticleNode3D*>(page->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(effect, nullptr) << id;
        EXPECT_FALSE(effect->IsAutoRemove()) << id << ": kept for the next refresh";
    }
    EXPECT_EQ(dynamic_cast<FRKParticleNode3D*>(page->GetNodeAt(CTabDailyMission::kEffects[0]))->GetState(),
              FRKParticleNode3D::STATE_RUNNING)
        << "a claimable milestone's effect is started";
    Shot("daily-missions");

    // One touch on a claimable milestone (3) claims 1 and 3; the row's claim button claims 5. (Mission
    // 2's slot shows its item instead.)
    Tap(page, CTabDailyMission::kMilestones[2]);
    Tap(claimable, CPanelDailyMission::kClaim);
    // Two taps must produce three packets, in the order 1, 3, 5. Each body is the mission id as a
    // 16-bit number, low byte first, so mission 5 arrives as 05 00.
    std::vector<NetPacket> got = Received(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].code, 1808);
    EXPECT_EQ(got[0].body, (Bytes{0x01, 0x00}));
    EXPECT_EQ(got[1].body, (Bytes{0x03, 0x00}));
    EXPECT_EQ(got[2].body, (Bytes{0x05, 0x00}));

    // 1809: milestone 1 taken, then mission 2 claimable; the page is rebuilt from the model each time.
    Deliver(1809, Body().b(true).u16(1).u16(2).u8(2));
    // After the leading true, the update carries id, progress and state as in Hold. State 2 swaps
    // milestone 1's effect for its taken mark.
    EXPECT_TRUE(page->GetNodeAt(CTabDailyMission::kTakenMarks[0])->isVisible());
    EXPECT_FALSE(page->GetNodeAt(CTabDailyMission::kEffects[0])->isVisible());
    Deliver(1809, Body().b(true).u16(2).u16(3).u8(1));
    // Progress 3 meets milestone 2's goal of 3 and the state is 1, so the effect that was hidden
    // at the start now shows.
    EXPECT_TRUE(page->GetNodeAt(CTabDailyMission::kEffects[1])->isVisible());
    Shot("daily-missions-milestones");
    // A new day empties every row's progress in place.
    Deliver(1809, Body().b(false));
    EXPECT_EQ(Rows(page), (std::vector<int>{5, 6})) << "not sorted again";
    // The row is looked up again instead of going through the earlier claimable pointer, since the
    // page has been rebuilt since then.
    auto* progress = dynamic_cast<CLabelControl*>(Row(page, 5)->GetNodeAt(CPanelDailyMission::kProgress));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetString(), "0/2");
}

// Uses the one mission that has a window of its own, held at 1 of 5 so that its row offers the go
// button and not the claim button.
TEST_F(ChallengeWindowTest, TheGoButtonOpensTheMissionsWindowOnItsTabAndClosesTheChallenge) {
    CContentsOpenMgr::GetInstance()->SetOverrideAllOpen(true);
    Hold({{6, 1, 0}});
    CWndChallenge* window = Open();
    ASSERT_NE(window, nullptr);
    Tap(window, CWndChallenge::kTabDailyMission);
    ASSERT_NE(CTabDailyMission::GetInstance(), nullptr);
    CPanelDailyMission* linked = Row(CTabDailyMission::GetInstance(), 6);
    ASSERT_NE(linked, nullptr);
    Tap(linked, CPanelDailyMission::kGo);
    // The tap has closed the challenge window, so window, linked and the page must not be used
    // from here on.
    EXPECT_EQ(CWndChallenge::GetInstance(), nullptr);
    ASSERT_NE(CRootLayer::GetInstance()->FindFrame("CWndQuest"), nullptr);
    // The tab number comes from the mission row in SetUp, which shows that the link carries the
    // tab as well as the window.
    EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndQuest")->GetSelectTab(), 1571);
}

// Enters from the quest tracker instead of the window stack, then takes one mission through each
// button: 2 is claimed, 0 is accepted, and 3 is refused because of its tier.
TEST_F(ChallengeWindowTest, ARaceRowOpensTheRaceTabOnItsMissionWhoseButtonsClaimAndAccept) {
    ASSERT_TRUE(m_host.enableRendering());
    CContentsOpenMgr::GetInstance()->SetOverrideAllOpen(true);
    // Race missions 0-3 of zone 1, no tier needed but 3's (tier 9-1); 2 rewards tier points and gold.
    std::vector<PropRaceMission> records = SampleRaceMissions(4);
    // Clears tier needs and rewards from the sample records, so that what the page shows depends
    // only on the values set just below.
    for (int i = 0; i < 4; ++i) {
        records[i].id = i, records[i].kind = PropRaceMission::kHunt, records[i].tierGroup = 0, records[i].tierStep = 0;
        records[i].tierPoints = 0, records[i].tierExp = 0, records[i].gold = 0, records[i].rewardItem = 0;
        records[i].expFactor = 0, records[i].name = "Race " + std::to_string(i);
    }
    // Exactly two rewards, so the second reward slot must be visible and the third hidden.
    records[2].tierPoints = 40, records[2].gold = 900;
    records[3].tierGroup = 9, records[3].tierStep = 1;
    m_dir.write("configure/propracemission.dat", BuildRaceMissionFile(records, 8));
    CPropRaceMission::GetInstance()->SetFileName("configure/propracemission.dat");
    ASSERT_TRUE(CPropRaceMission::GetInstance()->Load());
    m_user.SetRace(1);
    // Must come before the Deliver below, which looks up the handler for 3162.
    CNetMsgTier::GetInstance()->AddMessage();
    // The HUD is created on its own here, so the test holds a reference to keep it alive while the
    // stage settles; the release at the end gives it back.
    CQuestHUD* hud = CQuestHUD::create();
    hud->retain();
    Deliver(3162, Body().u16(2).u16(10).u8(2));
    // The tracker rows are built from the missions held at this moment, so this has to follow the
    // delivery. In that message state 2 means complete and waiting for its reward, unlike a daily
    // mission, where 2 means already taken.
    hud->MakeNowQuestList();
    CRaceMissionTracePanel* traced = nullptr;
    for (CRaceMissionTracePanel* row : hud->GetRaceRows())
        if (row->GetSubjectId() == 2) traced = row;
    ASSERT_NE(traced, nullptr) << "the complete mission has its tracker row";
    // Calls the row's touch handler directly instead of tapping through the host. It has to open
    // the challenge window, switch to the race tab and select mission 2, all of which is checked
    // below.
    traced->OnTouchedPanel();
    m_stage->Settle();
    CWndChallenge* window = CWndChallenge::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSelectTab(), CWndChallenge::kTabRaceMission);
    CTabRaceMission* page = CTabRaceMission::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSelected(), 2);
    EXPECT_EQ(page->List()->GetListItemCount(), 4);
    // The two buttons exclude each other: a complete mission offers its reward, while the others
    // show the action button.
    EXPECT_FALSE(page->GetNodeAt(CTabRaceMission::kAction)->isVisible());
    EXPECT_TRUE(page->GetNodeAt(CTabRaceMission::kReward)->isVisible());
    EXPECT_TRUE(page->GetNodeAt(CTabRaceMission::kRewards[1])->isVisible()) << "tier points and gold";
    EXPECT_FALSE(page->GetNodeAt(CTabRaceMission::kRewards[2])->isVisible());
    Shot("race-missions");
    Tap(page, CTabRaceMission::kReward);

    // A row of a mission not taken: its detail's action button accepts.
    auto* first = dynamic_cast<CPanelControl*>(page->List()->FindItemAt(0));
    ASSERT_NE(first, nullptr);
    // Taps the list item itself, because the row was found by mission id in the list and not by a
    // node id that Tap could look up.
    m_stage->Tap(first);
    m_stage->Settle();
    EXPECT_EQ(page->GetSelected(), 0);
    Tap(page, CTabRaceMission::kAction);
    // The mission above the player's tier: its row and its button say so, and the button sends nothing.
    page->SelRaceMissionPanel(3);
    auto* locked = dynamic_cast<CPanelControl*>(page->List()->FindItemAt(3));
    ASSERT_NE(locked, nullptr);
    auto* tier = dynamic_cast<CLabelControl*>(locked->GetFrameLayer()->GetNodeAt(CTabRaceMissionPanel::kTier));
    ASSERT_NE(tier, nullptr);
    // The marker means "cannot be performed" and is appended to the tier text, so the test
    // searches for it instead of comparing the whole label.
    EXPECT_NE(tier->GetString().find("(수행불가)"), std::string::npos);
    Tap(page, CTabRaceMission::kAction);
    // Expected in tap order: the claim for mission 2, then the acceptance of mission 0. The tap on
    // locked mission 3 must not add a third.
    const std::vector<NetPacket> got = Received(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].code, 3161);
    EXPECT_EQ(got[0].body, (Bytes{0x02, 0x00}));
    EXPECT_EQ(got[1].code, 3160);
    EXPECT_EQ(got[1].body, (Bytes{0x00, 0x00}));
    hud->release();
}

// Tracing an active mission outside a normal zone is refused with the system toast: pale yellow on
// black, copied to the chat, 3 seconds behind the toasts already queued; nothing is sent.
TEST_F(ChallengeWindowTest, TracingOutsideANormalZoneIsRefusedWithTheSystemToast) {
    CContentsOpenMgr::GetInstance()->SetOverrideAllOpen(true);
    // One mission with no tier need, so the zone is the only thing that can stop the trace.
    std::vector<PropRaceMission> records = SampleRaceMissions(1);
    records[0].id = 0, records[0].kind = PropRaceMission::kHunt, records[0].tierGroup = 0, records[0].tierStep = 0;
    m_dir.write("configure/propracemission.dat", BuildRaceMissionFile(records, 8));
    CPropRaceMission::GetInstance()->SetFileName("configure/propracemission.dat");
    ASSERT_TRUE(CPropRaceMission::GetInstance()->Load());
    m_user.SetRace(1);
    CNetMsgTier::GetInstance()->AddMessage();
    Deliver(3162, Body().u16(0).u16(1).u8(1)); // mission 0 active
    // Static, so the hook's lambda can reach it without capturing anything. It would keep its
    // entries if the test were repeated in the same run, hence the clear.
    static std::vector<std::tuple<std::string, int, int, int, bool, float, bool>> s_toasts;
    s_toasts.clear();
    ScopedNoticeHook toasts(
        [](const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B, bool chat, float seconds,
           bool now) { s_toasts.emplace_back(text, colour.r, colour.g, colour.b, chat, seconds, now); });
    // The zone lives on this function's stack while the world holds a pointer to it, so the world
    // must be given null again before the function ends.
    CZone2D dungeon;
    dungeon.SetInstanceType(5);
    CWorld::GetInstance()->SetActZone(&dungeon);
    CWndChallenge* window = Open();
    ASSERT_NE(window, nullptr);
    window->SelectTab(CWndChallenge::kTabRaceMission);
    m_stage->Settle();
    CTabRaceMission* page = CTabRaceMission::GetInstance();
    ASSERT_NE(page, nullptr);
    page->SelRaceMissionPanel(0);
    // Counted right before the tap, so that traffic from opening the window does not disturb the
    // comparison.
    const size_t before = m_game.receivedCount();
    Tap(page, CTabRaceMission::kAction);
    // Done ahead of the assertions that follow, because a failed ASSERT returns at once and would
    // leave the world pointing at a dead zone.
    CWorld::GetInstance()->SetActZone(nullptr);
    ASSERT_EQ(s_toasts.size(), 1u);
    // The text says that tracking is not possible in the current field. The last two values are
    // the 3 second delay and the flag for showing it at once, which must be off.
    EXPECT_EQ(s_toasts[0],
              std::make_tuple(std::string("현재 필드에서는 추적을 할 수 없습니다."), 255, 255, 128, true, 3.0f, false));
    EXPECT_EQ(m_game.receivedCount(), before);
}

// Covers both ways achievements are listed: a chain shows one step at a time, while a group
// without a chain shows all its entries. The claim is followed from the server's progress message
// to the row's replacement, and the rank popup is checked last.
TEST_F(ChallengeWindowTest, AchievementsListByGroupAndAClaimedStepGivesItsRowToTheNextStep) {
    ASSERT_TRUE(m_host.enableRendering());
    // Group 2: the chain 1, 2, 3 (sub key 1; goals 10, 20, 30). Group 3: 4 and 5, not a chain (sub key 2).
    AchievementFile file;
    // Achievements that share a sub key are treated as steps only when chain is set, which is the
    // difference between the two groups below.
    auto add = [&](int id, int group, int subKey, bool chain, int goal) {
        PropAchievement a;
        a.id = static_cast<unsigned short>(id), a.inUse = 1, a.group = static_cast<unsigned char>(group);
        a.subKey = static_cast<unsigned short>(subKey), a.chain = chain, a.goal = goal, a.gold = 100 * id;
        a.name = "Feat " + std::to_string(id), a.description = "Reach it";
        file.achievements.push_back(a);
    };
    add(1, 2, 1, true, 10);
    add(2, 2, 1, true, 20);
    add(3, 2, 1, true, 30);
    add(4, 3, 2, false, 5);
    add(5, 3, 2, false, 5);
    m_dir.write("configure/propachievement.dat", BuildAchievementFile(file));
    CPropAchievement::GetInstance()->SetFileName("configure/propachievement.dat");
    ASSERT_TRUE(CPropAchievement::GetInstance()->Load());
    // Rank 4 of base 3 (its icon 12), six records: 1 rewarded, 2 at 5 of 20.
    Body block;
    block.u16(4).u32(30).u32(100).u16(3).u16(11).u8(0).u16(12).u8(1).u16(1).u8(0).f64(5.0).u16(13).u8(0).u16(6);
    // Indexed by achievement id: 1 stands at 10 of 10, 2 at 5 of 20, the others at 0. Both flags
    // in a record are set only for id 1.
    const unsigned counts[6] = {0, 10, 5, 0, 0, 0};
    for (unsigned id = 0; id < 6; ++id) block.u16(id).u32(counts[id]).b(id == 1).b(id == 1);
    BodyReader in(block);
    CAchievementMgr::GetInstance()->Serialize(in.ar);
    // Registers the reward handlers that the deliveries of 2133 and 2132 below depend on.
    CNetMsgReward::GetInstance()->AddMessage();

    CWndChallenge* window = Open();
    ASSERT_NE(window, nullptr);
    // No tab is tapped first, because the achievement page is the one the window opens on.
    CTabAchievement* page = CTabAchievement::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCurrentGroup(), 2) << "no claim waits: the first group";
    EXPECT_EQ(page->GetListedIds(), (std::vector<int>{2})) << "one step of the chain; the rewarded one left out";
    EXPECT_EQ(page->GroupBadge(2), 0);
    EXPECT_EQ(window->GetBadge(), 0);

    // 2133: 2 reaches its goal and 4 too; both groups' badges show 1, the window's 1, never a count.
    Deliver(2133, Body().u8(2).u16(2).u32(20).u16(4).u32(5));
    // The message holds a count of 2, then id and new progress for each: 2 goes to 20 of 20 and 4
    // to 5 of 5, so one claim waits in each group.
    EXPECT_EQ(page->GroupBadge(2), 1);
    EXPECT_EQ(page->GroupBadge(3), 1);
    EXPECT_EQ(window->GetBadge(), 1);
    Shot("achievements");
    auto* panel = dynamic_cast<CPanelControl*>(page->List()->FindItemAt(2));
    ASSERT_NE(panel, nullptr);
    CFrameLayer* row = panel->GetFrameLayer();
    auto* claim = dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelAchievementList::kClaim));
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->IsEnabled());
    Tap(row, CPanelAchievementList::kClaim);
    EXPECT_FALSE(claim->IsEnabled()) << "a second press sends nothing until the answer";
    Tap(row, CPanelAchievementList::kClaim);
    // Two taps were made, yet one packet is expected: the first press disables the button, and
    // only the server's answer moves the row on.
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 2132);
    EXPECT_EQ(got[0].body, (Bytes{0x02, 0x00}));

    // The server grants it: the row turns into the chain's next step in place.
    Deliver(2132, Body().b(false).u32(60).u16(2));
    // Step 3 takes over the row of step 2. Its goal of 30 is not reached, so group 2's badge goes
    // out.
    EXPECT_EQ(page->GetListedIds(), (std::vector<int>{3}));
    EXPECT_EQ(page->GroupBadge(2), 0);
    EXPECT_EQ(window->GetBadge(), 1) << "group 3 still waits";
    // The grant brings up a reward popup; it is removed so that the next tap goes to the page.
    CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
    m_stage->Settle();
    // Group 3 lists both of its achievements, the claimable one first.
    Tap(page, CTabAchievement::kRadios[2]);
    // Both have sub key 2 but are not a chain, so neither hides the other. 4 is at 5 of 5 and
    // leads; 5 is still at 0.
    EXPECT_EQ(page->GetListedIds(), (std::vector<int>{4, 5}));
    Shot("achievements-group3");

    // The rank button: the base rank and the two above it, the current one (4, the second) selected
    // and marked, the others disabled.
    Tap(page, CTabAchievement::kRankButton);
    CWndAchievementLvPopup* popup = CWndAchievementLvPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->List(), nullptr);
    std::vector<int> tags;
    for (plat::scene::Node* item : popup->List()->GetListItems()) tags.push_back(item->getTag());
    EXPECT_EQ(tags, (std::vector<int>{3, 4, 5}));
    // The selection is given as the row's tag, which is the rank itself, so the second row reads 4
    // and not 1.
    EXPECT_EQ(popup->List()->GetSelectPanel(), 4);
    for (int level = 3; level <= 5; ++level) {
        // Adds the rank to any failure message from the loop, since the same checks run for three
        // rows.
        SCOPED_TRACE(level);
        auto* rankRow = dynamic_cast<CPanelControl*>(popup->List()->FindItemAt(level));
        ASSERT_NE(rankRow, nullptr);
        EXPECT_EQ(rankRow->GetFrameLayer()->GetNodeAt(CPanelAchievementLvPopup::kCurrent)->isVisible(), level == 4);
        auto* rank = dynamic_cast<CLabelControl*>(rankRow->GetFrameLayer()->GetNodeAt(CPanelAchievementLvPopup::kRank));
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->GetString(), std::to_string(level) + " 등급");
        // Only the second set holds a bonus, on its first line: every second line stays hidden.
        EXPECT_FALSE(rankRow->GetFrameLayer()->GetNodeAt(CPanelAchievementLvPopup::kBonusNames[1])->isVisible());
    }
    Shot("achievement-levels");
}
